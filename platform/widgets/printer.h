#pragma once
// TPrinter: the class library's printer, as the display prints: one page
// at a time, a picture stretched over the page's printable area. Made for
// high resolution on the system's default printer; without one Qt writes a
// PDF file. The printer keeps its settings (the print dialog's choices)
// from one document to the next.

#include <memory>
#include <string>

#include "platform/graphics/bitmap.h"

class QPainter;
class QPrinter;

namespace platform {

class TPrinter {
public:
    TPrinter();
    // Ends an open document.
    ~TPrinter();

    // Sends the next documents to a PDF file instead of the printer.
    void SetPdfFile(const std::string& FileName);
    // Opens a document titled Title; false when the printer cannot be opened.
    bool BeginDoc(const std::string& Title);
    // Ends the document (nothing when none is open).
    void EndDoc();
    bool Printing() const;

    // The open page's printable area in printer pixels and the printer's
    // pixels per inch (0 while no document is open).
    TSize PageSize() const;
    int PixelsPerInchX() const;
    int PixelsPerInchY() const;
    // Draws Picture stretched over the whole printable area of the page.
    void StretchDrawPage(const TBitmap& Picture);

    // The Qt printer, for the platform's own print dialog.
    QPrinter* Native() const { return FPrinter.get(); }

private:
    std::unique_ptr<QPrinter> FPrinter;
    std::unique_ptr<QPainter> FPainter;
};

} // namespace platform
