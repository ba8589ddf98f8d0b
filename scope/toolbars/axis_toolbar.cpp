/*
 * Supplies an axis with zoom buttons on top of the basic toolbar, which does the layout, painting
 * and mouse handling. The constructor pairs each published settings object with an internal button
 * and a command. Three commands go to the axis, and the fourth switches the display's shared zoom
 * mode to this axis's direction. Before each painting the buttons' enabled states are read again
 * from the axis and the zoom mode, and a later press is tested against those stored states.
 */
#include "scope/toolbars/axis_toolbar.h"

#include "platform/classes/typinfo.h"
#include "scope/display/display_host.h"
#include "scope/display/display_zoom.h"
#include "scope/views/data_view.h"
#include "scope/views/display_component.h"

using namespace platform;

namespace {

constexpr int ZoomInGlyph = 4, ZoomOutGlyph = 5, ZoomOffGlyph = 6, HorizontalOneDirGlyph = 16, VerticalOneDirGlyph = 17;

} // namespace

const TClassInfo& TNZAxisToolBar::StaticClassInfo()
{
    using T = TNZAxisToolBar;
    static const TClassInfo& info = TClassBuilder<T>("TNZAxisToolBar")
                                        .Property("Buttons", &T::ButtonSettings, &T::SetButtonSettings)
                                        .Property("_Buttons", &T::GetPlaceholder, &T::SetPlaceholder)
                                        .Build();
    return info;
}

// The commands keep the raw axis pointer, so the axis must stay alive as long as a button can be
// clicked.
TNZAxisToolBar::TNZAxisToolBar(INZToolBarAxis* AAxis)
    : TNZAxisToolBar(AAxis, {[AAxis] { AAxis->ToolBarZoomIn(); }, [AAxis] { AAxis->ToolBarZoomOut(); },
                             [AAxis] { AAxis->ToolBarZoomOff(); }})
{}

TNZAxisToolBar::TNZAxisToolBar(INZToolBarAxis* AAxis, TCommands ACommands)
    : TNZBasicDisplayToolBar(AAxis->ToolBarAxisView()->Display()),
      FAxis(AAxis),
      FButtons(std::make_unique<TNZAxisToolBarButtons>(AAxis->ToolBarAxisView()->Display()))
{
    // The list owns the button; the pointer handed back is only a shortcut for UpdateButtons. The
    // order of the calls below is the layout order.
    auto add = [this](TNZDisplayToolBarButton* settings, int glyph, TNZDisplayIntToolBarButton::TCommand command) {
        return FButtonList.Add(std::make_unique<TNZDisplayIntToolBarButton>(settings, std::move(command), glyph));
    };
    FZoomInButton = add(FButtons->ZoomIn(), ZoomInGlyph, std::move(ACommands.ZoomIn));
    FZoomOutButton = add(FButtons->ZoomOut(), ZoomOutGlyph, std::move(ACommands.ZoomOut));
    FZoomOffButton = add(FButtons->ZoomOff(), ZoomOffGlyph, std::move(ACommands.ZoomOff));
    FZoomOneDirButton =
        add(FButtons->ZoomOneDir(), HorizontalOneDirGlyph, [this] { FDisplay->Zooming()->SetMode(OwnDirection()); });
}

// The settings go first, while the base's button list still points at them. That works because
// destroying an internal button does not touch its settings.
TNZAxisToolBar::~TNZAxisToolBar() { FButtons.reset(); }

TNZDisplayZoomMode TNZAxisToolBar::OwnDirection() const { return FAxis->ToolBarAxisIsX() ? zmXAxis : zmYAxis; }

bool TNZAxisToolBar::IsVisible() const
{
    return TNZBasicDisplayToolBar::IsVisible() && FAxis->ToolBarAxisView()->IsVisible();
}

// This is a number of rows: 4 puts the four buttons in one column, 1 puts them side by side.
int TNZAxisToolBar::GetLayoutMode() const { return FAxis->ToolBarAxisIsVertical() ? 4 : 1; }

int TNZAxisToolBar::GetToolBarLeft() const
{
    if (FViewLocked) return FViewRect.Left;
    const TRect axis = FAxis->ToolBarAxisView()->DrawRect();
    // A left or right axis fixes x from its own edge; other axes start at the data view's left, or
    // at 0 without one. With axis.Right 500 and 16-pixel buttons, x is 500 - 16 - 3 = 481.
    switch (FAxis->ToolBarAxisView()->GetViewAlign()) {
    case vaLeft: return axis.Left + 3;
    case vaRight: return axis.Right - FButtonImages->ButtonsUp()->Width() - 3;
    default: return FDisplay->GetDataView() ? FDisplay->GetDataView()->Left() : 0;
    }
}

int TNZAxisToolBar::GetToolBarTop() const
{
    if (FViewLocked) return FViewRect.Top;
    const TRect axis = FAxis->ToolBarAxisView()->DrawRect();
    switch (FAxis->ToolBarAxisView()->GetViewAlign()) {
    case vaTop: return axis.Top + 3;
    case vaBottom: return axis.Bottom - FButtonImages->ButtonsUp()->Height() - 3;
    default: return FDisplay->GetDataView() ? FDisplay->GetDataView()->Top() : 0;
    }
}

void TNZAxisToolBar::UpdateButtons()
{
    FZoomInButton->FEnabled = FAxis->ToolBarAxisCanZoomIn();
    FZoomOutButton->FEnabled = FAxis->ToolBarAxisCanZoomOut();
    FZoomOffButton->FEnabled = FAxis->ToolBarAxisIsZoomed();
    // Disabled while the mouse zoom already works in this direction, since a click would change
    // nothing.
    FZoomOneDirButton->FEnabled = FDisplay->Zooming()->Mode() != OwnDirection();
    FZoomOneDirButton->FImageIndex = FAxis->ToolBarAxisIsVertical() ? VerticalOneDirGlyph : HorizontalOneDirGlyph;
}

void TNZAxisToolBar::Draw(TCanvas* ACanvas)
{
    UpdateButtons();
    TNZBasicDisplayToolBar::Draw(ACanvas);
}
