// The display's rendering to other targets: the printer, the clipboard, a
// caller's bitmap, BMP and JPEG files. All draw the same scene as the
// screen in printing form (without toolbar, selection, highlight and focus
// frame) through DrawToCanvas.
#include <functional>
#include <memory>

#include "framework/components/rq_lock.h"
#include "platform/graphics/jpeg_file.h"
#include "platform/widgets/clipboard.h"
#include "platform/widgets/printer.h"
#include "scope/core/data_display.h"
#include "scope/toolbars/toolbar_dialogs.h"

using namespace platform;

bool TNZDataDisplay::DrawToCanvas(TCanvas* ACanvas, bool APrinting)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return false;
    const TRegion region = TRegion::Rect({0, 0, PlotWidth(), PlotHeight()});
    FBkgBitmap->Resize(PlotWidth(), PlotHeight());
    DrawScene(ACanvas, {0, 0, PlotWidth(), Height()}, APrinting, region);
    return true;
}

void TNZDataDisplay::CopyToBitmap(TBitmap* ABitmap)
{
    ABitmap->SetSize(Width(), Height());
    DrawToCanvas(ABitmap->Canvas(), true);
}

namespace {

// The picture of an export: the control's size in the screen's format.
// None when the scope could not be drawn (another thread holds it).
std::unique_ptr<TBitmap> ExportPicture(TNZDataDisplay* ADisplay)
{
    auto bitmap = std::make_unique<TBitmap>(ADisplay->Width(), ADisplay->Height(), pf32bit);
    if (!ADisplay->DrawToCanvas(bitmap->Canvas(), true)) return nullptr;
    return bitmap;
}

} // namespace

bool TNZDataDisplay::CopyToClipboard()
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    HandleNeeded();
    const std::unique_ptr<TBitmap> picture = ExportPicture(this);
    if (!picture) return false;
    CopyPictureToClipboard(*picture);
    return true;
}

bool TNZDataDisplay::SaveToBitmap(const std::string& FileName)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    HandleNeeded();
    const std::unique_ptr<TBitmap> picture = ExportPicture(this);
    if (!picture) return false;
    TFYBasicBitmap bitmap(picture->Width(), picture->Height());
    bitmap.SetPixelFormat(pf32bit);
    bitmap.Canvas()->SetCopyMode(TCopyMode::SrcCopy);
    bitmap.Canvas()->Draw(0, 0, *picture->Canvas());
    bitmap.SaveToFile(FileName);
    return true;
}

bool TNZDataDisplay::SaveToJpeg(const std::string& FileName)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    HandleNeeded();
    const std::unique_ptr<TBitmap> picture = ExportPicture(this);
    if (!picture) return false;
    SaveJpegFile(*picture, FileName, 90);
    return true;
}

void TNZDataDisplay::DoLayerDraw(TCanvas* ACanvas, unsigned, unsigned, float, float, bool)
{
    if (!Visible()) return;
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    TFYBasicBitmap bitmap(Width(), Height());
    bitmap.SetPixelFormat(pf32bit);
    DrawToCanvas(bitmap.Canvas(), false);
    ACanvas->CopyRect({Left(), Top(), Left() + Width(), Top() + Height()}, *bitmap.Canvas(), {0, 0, Width(), Height()});
}

TRQDrawLayerOperations TNZDataDisplay::GetOperations()
{
    TRQDrawLayerOperations operations = TRQControlDrawLayer::GetOperations();
    operations.Include(dlmInvertAlpha);
    return operations;
}

namespace {

// Restores the display's screen layout and Hold however printing ends.
struct TPrintRestore {
    std::function<void()> Restore;
    ~TPrintRestore() { Restore(); }
};

} // namespace

void TNZDataDisplay::Print(TPrinter* APrinter)
{
    TPrinter* printer = APrinter ? APrinter : NZPrinter();
    // The scope holds its picture still while it is printed.
    const bool wasHeld = Hold();
    SetHold(true);
    const TPrintRestore restoreHold{[this, wasHeld] { SetHold(wasHeld); }};

    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!printer->BeginDoc(GetPrintTitle())) throw EStreamError("Printing failed: the printer cannot be opened.");
    std::unique_ptr<TBitmap> bitmap;
    const TPrintRestore restoreLayout{[this, printer] {
        printer->EndDoc();
        FNeedsRecalc = true;
        FPrinting = false;
        InvalidateRefresh();
    }};
    FPrinting = true;
    FNeedsRecalc = true;
    const TSize page = printer->PageSize();
    const int printerDpiX = printer->PixelsPerInchX(), printerDpiY = printer->PixelsPerInchY();
    bitmap = std::make_unique<TBitmap>();
    const int screenDpi = ScreenPixelsPerInch;
    FPrintSize = {page.cx * screenDpi / printerDpiX, page.cy * screenDpi / printerDpiY};
    bitmap->SetPixelFormat(pf32bit);
    bitmap->SetSize(FPrintSize.cx, FPrintSize.cy);
    DrawToCanvas(bitmap->Canvas(), true);
    printer->StretchDrawPage(*bitmap);
}
