/*
 * Prints through one QPrinter that lives as long as the object and a QPainter that lives only
 * while a document is open. The painter pointer is thus the open state: drawing does nothing and
 * sizes are 0 without it.
 */
#include "platform/widgets/printer.h"

#include <QPainter>
#include <QPrinter>

namespace platform {

TPrinter::TPrinter() : FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

TPrinter::~TPrinter() { EndDoc(); }

void TPrinter::SetPdfFile(const std::string& FileName)
{
    FPrinter->setOutputFormat(QPrinter::PdfFormat);
    FPrinter->setOutputFileName(QString::fromStdString(FileName));
}

bool TPrinter::BeginDoc(const std::string& Title)
{
    // A document still open is finished first, before the title changes.
    EndDoc();
    FPrinter->setDocName(QString::fromStdString(Title));
    auto painter = std::make_unique<QPainter>();
    // The painter stays local until it has begun, so a failed start leaves Printing() false.
    if (!painter->begin(FPrinter.get())) return false;
    FPainter = std::move(painter);
    return true;
}

void TPrinter::EndDoc()
{
    if (!FPainter) return;
    FPainter->end();
    FPainter.reset();
}

bool TPrinter::Printing() const { return FPainter != nullptr; }

TSize TPrinter::PageSize() const
{
    if (!FPainter) return {};
    const QRect page = FPainter->viewport();
    return {page.width(), page.height()};
}

int TPrinter::PixelsPerInchX() const { return FPainter ? FPrinter->logicalDpiX() : 0; }

int TPrinter::PixelsPerInchY() const { return FPainter ? FPrinter->logicalDpiY() : 0; }

void TPrinter::StretchDrawPage(const TBitmap& Picture)
{
    if (!FPainter) return;
    const QRect page = FPainter->viewport();
    FPainter->drawImage(QRect(0, 0, page.width(), page.height()), Picture.Image());
}

} // namespace platform
