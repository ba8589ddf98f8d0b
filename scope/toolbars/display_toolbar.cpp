/*
 * Builds the display's toolbar, places it and ties its buttons to the display. The constructor
 * pairs each button with a settings object, a glyph number and a command; a command acts on the
 * display, and UpdateButtons reads the resulting state back at the next Draw, so the toolbar keeps
 * no copy of hold, zoom or navigation state. The left and top edges are worked out on request from
 * Position and the area it refers to. Print and Save run their dialogs with the display held.
 */
#include "scope/toolbars/display_toolbar.h"

#include <algorithm>
#include <cctype>

#include "platform/classes/typinfo.h"
#include "scope/display/display_host.h"
#include "scope/display/display_zoom.h"
#include "scope/toolbars/toolbar_dialogs.h"
#include "scope/views/data_view.h"

using namespace platform;

// --- position --------------------------------------------------------------

const TClassInfo& TNZToolBarPosition::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZToolBarPosition>("TNZToolBarPosition")
            .Property("HostView", &TNZToolBarPosition::HostView, &TNZToolBarPosition::SetHostView)
            .Default(thvDisplay)
            .Build();
    return info;
}

// A new toolbar sits 3 pixels in from the right and top edges of the whole display, since
// FHostView starts as thvDisplay.
TNZToolBarPosition::TNZToolBarPosition(TPersistent* AOwner, const Ref<IRQLock>& ALock, TNotifyEvent AOnChange)
    : TNZCoordinateOffset(AOwner, ALock, std::move(AOnChange))
{
    FCoordinateMode = TNZCoordinateMode::cmRightTop;
    FCX = 3;
    FCY = 3;
}

void TNZToolBarPosition::SetHostView(TNZToolBarHostView Value)
{
    {
        // The inner block ends the write section before PropertyChanged is called. A section that
        // isn't held or an unchanged value returns early, without a notification.
        const Ref<IGKLockSection> section = FLock->WriteLock();
        if (!RQSectionHeld(section) || Value == FHostView) return;
        FHostView = Value;
    }
    PropertyChanged();
}

// --- the twelve settings objects ----------------------------------------------

const TClassInfo& TNZDisplayToolBarButtons::StaticClassInfo()
{
    using T = TNZDisplayToolBarButtons;
// Publishes each button under two names: the plain one reaches the settings object, the one with a
// leading underscore goes to the placeholder accessors.
#define NZ_BUTTON_PROPS(Name)                                                                                          \
    .Property(#Name, &T::Name, &T::Set##Name).Property("_" #Name, &T::GetPlaceholder, &T::SetPlaceholder)
    static const TClassInfo& info = TClassBuilder<T>("TNZDisplayToolBarButtons") NZ_BUTTON_PROPS(Setup)
                                        NZ_BUTTON_PROPS(Hold) NZ_BUTTON_PROPS(ZoomOff) NZ_BUTTON_PROPS(ZoomPrevious)
                                            NZ_BUTTON_PROPS(ZoomNext) NZ_BUTTON_PROPS(ZoomIn) NZ_BUTTON_PROPS(ZoomOut)
                                                NZ_BUTTON_PROPS(ZoomMode) NZ_BUTTON_PROPS(XYZoomOn)
                                                    NZ_BUTTON_PROPS(Copy) NZ_BUTTON_PROPS(Print) NZ_BUTTON_PROPS(Save)
                                                        .Build();
#undef NZ_BUTTON_PROPS
    return info;
}

TNZDisplayToolBarButtons::TNZDisplayToolBarButtons(INZDisplayHost* AOwner)
    : TRQPersistent(AOwner->Control(), AOwner->Control()->Lock())
{
    // Every slot is filled here and the setters only assign into the existing object, so the
    // pointers handed out by the getters stay the same until destruction.
    for (auto* slot : {&FSetup, &FHold, &FZoomOff, &FZoomPrevious, &FZoomNext, &FZoomIn, &FZoomOut, &FZoomMode,
                       &FXYZoomOn, &FCopy, &FSave, &FPrint})
        *slot = std::make_unique<TNZDisplayToolBarButton>(AOwner);
}

TNZDisplayToolBarButtons::~TNZDisplayToolBarButtons()
{
    // The reverse of the order in which the members are declared, which is also the order they
    // would be destroyed in by themselves.
    for (auto* slot : {&FSave, &FPrint, &FCopy, &FXYZoomOn, &FZoomMode, &FZoomOut, &FZoomIn, &FZoomNext, &FZoomPrevious,
                       &FZoomOff, &FHold, &FSetup})
        slot->reset();
}

// --- the toolbar -------------------------------------------------------------

const TClassInfo& TNZDisplayToolBar::StaticClassInfo()
{
    using T = TNZDisplayToolBar;
    static const TClassInfo& info = TClassBuilder<T>("TNZDisplayToolBar")
                                        .Property("Position", &T::Position, &T::SetPosition)
                                        .Property("Buttons", &T::ButtonSettings, &T::SetButtonSettings)
                                        .Property("_Buttons", &T::GetPlaceholder, &T::SetPlaceholder)
                                        .Build();
    return info;
}

TNZDisplayToolBar::TNZDisplayToolBar(INZDisplayHost* ADisplay) : TNZBasicDisplayToolBar(ADisplay)
{
    // Any change of the position reports here and makes the display refresh, so the toolbar is
    // drawn at its new place.
    FPosition = std::make_unique<TNZToolBarPosition>(this, FLock,
                                                     TNotifyEvent([this](TObject*) { FDisplay->InvalidateRefresh(); }));
    FButtons = std::make_unique<TNZDisplayToolBarButtons>(ADisplay);
    TNZDisplayToolBarButtons& b = *FButtons;
    INZDisplayHost* d = FDisplay;
    // The list takes ownership of the button, and the member pointers set below only refer to it.
    // The glyph number is the index of the picture in the glyph sheet, such as 2 for the run
    // triangle.
    auto add = [this](TNZDisplayToolBarButton* settings, int glyph, TNZDisplayIntToolBarButton::TCommand command) {
        return FButtonList.Add(std::make_unique<TNZDisplayIntToolBarButton>(settings, std::move(command), glyph));
    };
    // Run and Hold get the same settings object, so a change to the Hold settings applies to both.
    // ZoomMode and PanMode share theirs in the same way.
    FRunButton = add(b.Hold(), 2, [d] { d->SetHold(false); });
    // Captures this and not the button pointers, because FHoldButton gets its value only after add
    // has returned. By the time of a click both pointers are set.
    FHoldButton = add(b.Hold(), 3, [this, d] {
        d->SetHold(true);
        FRunButton->FClicked = true;
        FHoldButton->FClicked = true;
    });
    FZoomModeButton = add(b.ZoomMode(), 14, [d] { d->SetNavigateMode(nmZoom); });
    FPanModeButton = add(b.ZoomMode(), 15, [d] { d->SetNavigateMode(nmPan); });
    add(b.Copy(), 9, [d] { d->CopyToClipboard(); });
    add(b.Print(), 7, [this] { PrintCommand(); });
    add(b.Save(), 8, [this] { SaveCommand(); });
    FSetupButton = add(b.Setup(), 10, [d] { d->ShowSetup(); });
    // The two factors are reciprocal: zooming in and then out multiplies to 0.5 * 2.0 = 1.
    FZoomInButton = add(b.ZoomIn(), 4, [d] { d->ZoomBy(0.5); });
    FZoomOutButton = add(b.ZoomOut(), 5, [d] { d->ZoomBy(2.0); });
    FZoomOffButton = add(b.ZoomOff(), 6, [d] { d->ZoomOff(); });
    FZoomPrevButton = add(b.ZoomPrevious(), 11, [d] { d->UndoZoom(); });
    FZoomNextButton = add(b.ZoomNext(), 12, [d] { d->RedoZoom(); });
    FXYZoomOnButton = add(b.XYZoomOn(), 13, [d] { d->Zooming()->SetMode(zmBoth); });
    // Hides one button of each pair from the start, so that twelve of the fourteen count as
    // visible even before the first UpdateButtons.
    FRunButton->FVisible = false;
    FZoomModeButton->FVisible = false;
}

TNZDisplayToolBar::~TNZDisplayToolBar()
{
    FButtons.reset();
    FPosition.reset();
}

TRect TNZDisplayToolBar::ReferenceArea() const
{
    // Left, top, width and height of the area the position is measured in.
    if (FPosition->HostView() == thvDataView && FDisplay->GetDataView()) {
        const TNZDisplayView* view = FDisplay->GetDataView();
        return {view->Left(), view->Top(), view->Width(), view->Height()};
    }
    return {0, 0, FDisplay->PlotWidth(), FDisplay->PlotHeight()};
}

int TNZDisplayToolBar::GetToolBarLeft() const
{
    // While the view is locked, the stored rectangle decides and the position settings aren't
    // consulted.
    if (FViewLocked) return FViewRect.Left;
    const int w = ToolBarWidth();
    const TRect area = ReferenceArea();
    // Right holds the width here, not a coordinate, as ReferenceArea fills it.
    const int l0 = area.Left, w0 = area.Right;
    switch (FPosition->CoordinateMode()) {
    case TNZCoordinateMode::cmLeftTop:
    case TNZCoordinateMode::cmLeftBottom:
    case TNZCoordinateMode::cmLeftCenter: return l0 + FPosition->CX();
    case TNZCoordinateMode::cmRightTop:
    case TNZCoordinateMode::cmRightBottom:
    // With an area from 0 of width 400, a toolbar 100 wide and CX 3, this gives 0 + 400 - 3 - 100
    // + 1 = 298.
    case TNZCoordinateMode::cmRightCenter: return l0 + w0 - FPosition->CX() - w + 1;
    // Centred modes subtract CX, so a positive offset moves the toolbar left: the same numbers
    // give 150 - 3 + 1 = 148.
    default: return l0 + (w0 - w) / 2 - FPosition->CX() + 1;
    }
}

int TNZDisplayToolBar::GetToolBarTop() const
{
    if (FViewLocked) return FViewRect.Top;
    const int hb = FButtonImages->ButtonsUp()->Height() + 1;
    // There can't be more rows than visible buttons: a layout mode of 2 gives two rows for twelve
    // buttons but one row for a single button.
    const int rows = std::min(FButtonList.GetCountVisible(), GetLayoutMode());
    const TRect area = ReferenceArea();
    const int t0 = area.Top, h0 = area.Bottom;
    switch (FPosition->CoordinateMode()) {
    case TNZCoordinateMode::cmLeftTop:
    case TNZCoordinateMode::cmRightTop:
    case TNZCoordinateMode::cmTopCenter: return t0 + FPosition->CY();
    case TNZCoordinateMode::cmLeftBottom:
    case TNZCoordinateMode::cmRightBottom:
    // Each row takes the image height plus one. Two rows of images 16 high take 34, so a height of
    // 300 and CY 3 give 300 - 3 - 34 + 1 = 264 below the area's top.
    case TNZCoordinateMode::cmBottomCenter: return t0 + h0 - FPosition->CY() - rows * hb + 1;
    default: return t0 + (h0 - rows * hb) / 2 - FPosition->CY() + 1;
    }
}

void TNZDisplayToolBar::UpdateButtons()
{
    INZDisplayHost* d = FDisplay;
    FRunButton->FVisible = d->Hold();
    FHoldButton->FVisible = !d->Hold();
    // The visible button is the one that leads to the other mode: ZoomMode shows while panning,
    // PanMode while zooming.
    FZoomModeButton->FVisible = d->NavigateMode() == nmPan;
    FPanModeButton->FVisible = d->NavigateMode() == nmZoom;
    FZoomInButton->FEnabled = d->CanZoomIn();
    FZoomOutButton->FEnabled = d->CanZoomOut();
    FZoomOffButton->FEnabled = d->GetIsZoomed();
    FZoomPrevButton->FEnabled = d->CanUndoZoom();
    FZoomNextButton->FEnabled = d->CanRedoZoom();
    // A click sets zmBoth, so the button is disabled once that mode is already in force.
    FXYZoomOnButton->FEnabled = d->Zooming()->Mode() != zmBoth;
}

void TNZDisplayToolBar::Draw(TCanvas* ACanvas)
{
    UpdateButtons();
    TNZBasicDisplayToolBar::Draw(ACanvas);
}

namespace {

// Sets Hold for the time of a dialog and gives it its old value back,
// whatever happens in between.
class THoldForDialog {
public:
    // The old value is read in the initialiser list, before the body sets Hold. A display that was
    // already held therefore stays held after the dialog.
    explicit THoldForDialog(INZDisplayHost* ADisplay) : FDisplay(ADisplay), FWasHeld(ADisplay->Hold())
    {
        FDisplay->SetHold(true);
    }
    ~THoldForDialog() { FDisplay->SetHold(FWasHeld); }
    // A copy would restore Hold a second time when it is destroyed.
    THoldForDialog(const THoldForDialog&) = delete;
    THoldForDialog& operator=(const THoldForDialog&) = delete;

private:
    INZDisplayHost* FDisplay;
    bool FWasHeld;
};

std::string UpperExtension(const std::string& AFileName)
{
    const std::size_t slash = AFileName.find_last_of("/\\");
    const std::size_t dot = AFileName.find_last_of('.');
    // A dot before the last slash belongs to a folder: "runs.v2/plot" has no extension, while
    // "runs.v2/plot.jpg" gives ".JPG".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = AFileName.substr(dot);
    // The parameter is unsigned char because toupper is undefined for negative values other than
    // EOF, which a plain char above 127 may become.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
    return ext;
}

} // namespace

bool NZIsJpegFileName(const std::string& AFileName)
{
    const std::string ext = UpperExtension(AFileName);
    return ext == ".JPG" || ext == ".JPEG";
}

void TNZDisplayToolBar::PrintCommand()
{
    // Lives until the function returns, so Hold is still set while Print runs and is restored on
    // every way out.
    const THoldForDialog hold(FDisplay);
    TNZPrintDialogRequest request{NZPrinter(), FDisplay};
    if (NZExecutePrintDialog(request)) FDisplay->Print(request.Printer);
}

void TNZDisplayToolBar::SaveCommand()
{
    const THoldForDialog hold(FDisplay);
    TNZSaveDialogRequest request{
        "Bitmap (*.bmp)|*.bmp|JPEG File Interchange Format (*.jpg)|*.jpg", "bmp", {}, FDisplay};
    // A cancelled dialog writes nothing, and the destructor of hold still restores the old state.
    if (!NZExecuteSaveDialog(request)) return;
    if (NZIsJpegFileName(request.FileName))
        FDisplay->SaveToJpeg(request.FileName);
    else
        FDisplay->SaveToBitmap(request.FileName);
}
