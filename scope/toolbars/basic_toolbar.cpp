/*
 * Paints glyph buttons inside the display's own picture and turns mouse presses into commands.
 * PlacedButtons computes the cells afresh on each call, and painting, pressing and releasing all
 * use it, so what is drawn and what is hit agree. A press goes through the internal button's
 * Click, which asks the published settings' handler first and then runs the command. Button state
 * changes are not painted directly: they set flags and invalidate the display, and Draw picks the
 * look from the flags and the current mouse position. Entering the view freezes the rectangle that
 * the position getters return, and leaving releases it.
 */
#include "scope/toolbars/basic_toolbar.h"

#include "platform/classes/typinfo.h"
#include "scope/display/display_host.h"

using namespace platform;

// --- the published settings of one button ---------------------------------

const TClassInfo& TNZDisplayToolBarButton::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZDisplayToolBarButton>("TNZDisplayToolBarButton")
            .Property("Visible", &TNZDisplayToolBarButton::Visible, &TNZDisplayToolBarButton::SetVisible)
            .Default(true)
            .Property("OnClick", &TNZDisplayToolBarButton::OnClick, &TNZDisplayToolBarButton::SetOnClick)
            .Build();
    return info;
}

TNZDisplayToolBarButton::TNZDisplayToolBarButton(INZDisplayHost* AOwner)
    : TRQPersistent(AOwner->Control(), AOwner->Control()->Lock()), FOwner(AOwner)
{}

void TNZDisplayToolBarButton::SetVisible(bool Value)
{
    FLock->Setter(FVisible, Value, [this] { FOwner->InvalidateRefresh(); });
}

void TNZDisplayToolBarButton::PerformClick()
{
    // There is no executor until an internal button has been built on these settings. Going
    // through Click means a disabled button stays inert and OnClick is asked here too, just as for
    // a mouse press.
    if (FExecutor) FExecutor->Click();
}

// --- the internal button ---------------------------------------------------

TNZDisplayIntToolBarButton::TNZDisplayIntToolBarButton(TNZDisplayToolBarButton* ASettings, TCommand ACommand,
                                                       int AImageIndex)
    : FImageIndex(AImageIndex), FOnClick(std::move(ACommand)), FButtonSettings(ASettings)
{
    // Links the two objects both ways, so the settings must not be null. If a second button is
    // built on the same settings, PerformClick reaches that one.
    FButtonSettings->FExecutor = this;
}

void TNZDisplayIntToolBarButton::Click()
{
    if (!FEnabled) return;
    // Set before the handler and the command run, so a redraw during either can already show the
    // pressed look. The flag outlasts this call; MouseUp, a press on another button or Hide clears
    // it.
    FClicked = true;
    bool handled = false;
    if (FButtonSettings->OnClick()) {
        FButtonSettings->Display()->InvalidateRefresh();
        FButtonSettings->OnClick()(FButtonSettings, handled);
    }
    // A handler that leaves handled false only adds to the command; one that sets it replaces the
    // command.
    if (!handled && FOnClick) FOnClick();
}

bool TNZDisplayIntToolBarButton::IsVisible() const { return FVisible && FButtonSettings->Visible(); }

TNZDisplayIntToolBarButton* TNZDisplayIntToolBarButtonList::Add(std::unique_ptr<TNZDisplayIntToolBarButton> AButton)
{
    FList.push_back(std::move(AButton));
    return FList.back().get();
}

// PlacedButtons divides this count by the number of rows, so hiding a button through its settings
// leaves the row length as it was.
int TNZDisplayIntToolBarButtonList::GetCountVisible() const
{
    int n = 0;
    for (const auto& button : FList)
        if (button->FVisible) ++n;
    return n;
}

// --- the toolbar base ------------------------------------------------------

const TClassInfo& TNZBasicDisplayToolBar::StaticClassInfo()
{
    using T = TNZBasicDisplayToolBar;
    // Each declared default equals the initial value of its field in the class; change the two
    // together.
    static const TClassInfo& info =
        TClassBuilder<T>("TNZBasicDisplayToolBar")
            .Property("Visible", &T::Visible, &T::SetVisible)
            .Default(true)
            .Property("AutoHide", &T::AutoHide, &T::SetAutoHide)
            .Default(true)
            .Property("GlyphColor", &T::GlyphColor, &T::SetGlyphColor)
            .Default(0xFFFF)
            .Property("BorderColor", &T::BorderColor, &T::SetBorderColor)
            .Default(0x8000)
            .Property("ButtonColor", &T::ButtonColor, &T::SetButtonColor)
            .Default(0)
            .Property("MouseOverBorderColor", &T::MouseOverBorderColor, &T::SetMouseOverBorderColor)
            .Default(0xFF00)
            .Property("MouseOverButtonColor", &T::MouseOverButtonColor, &T::SetMouseOverButtonColor)
            .Default(0x8000)
            .Property("MouseDownBorderColor", &T::MouseDownBorderColor, &T::SetMouseDownBorderColor)
            .Default(0xFFFF)
            .Property("MouseDownButtonColor", &T::MouseDownButtonColor, &T::SetMouseDownButtonColor)
            .Default(0x8080)
            .Property("DisabledColor", &T::DisabledColor, &T::SetDisabledColor)
            .Default(0x8000)
            .Property("Cursor", &T::Cursor, &T::SetCursor)
            .Default(crHandPoint)
            .Build();
    return info;
}

TNZBasicDisplayToolBar::TNZBasicDisplayToolBar(INZDisplayHost* ADisplay)
    : TNZDisplayComponent(ADisplay), FButtonImages(std::make_unique<TNZDisplayButtonImages>(ADisplay))
{
    // The colour fields already hold their initial values here, so the images exist before
    // anything asks for a button's width or height.
    RecolorButtons();
}

TNZBasicDisplayToolBar::~TNZBasicDisplayToolBar() = default;

void TNZBasicDisplayToolBar::SetVisible(bool Value)
{
    FLock->Setter(FVisible, Value, [this] { FDisplay->InvalidateRefresh(); });
}

void TNZBasicDisplayToolBar::SetAutoHide(bool Value)
{
    FLock->Setter(FAutoHide, Value, [this] { FDisplay->InvalidateRefresh(); });
}

// AField refers to the member behind the property, which lets all the colour setters share this
// path. One changed colour rebuilds the whole set of images.
void TNZBasicDisplayToolBar::SetColorProp(TColor& AField, TColor AValue)
{
    FLock->Setter(AField, AValue, [this] { RecolorButtons(); });
}

void TNZBasicDisplayToolBar::SetCursor(TCursor Value)
{
    // Held until the method returns. No redraw is needed because the cursor is not part of the
    // picture; MouseMove reads the new value the next time it shows the tool cursor.
    const Ref<IGKLockSection> section = FLock->WriteLock();
    FCursor = Value;
}

void TNZBasicDisplayToolBar::RecolorButtons()
{
    // The order matters and the compiler cannot check it, as all the entries are colours: in each
    // pair the button colour comes before the border colour.
    FButtonImages->LoadAndRecolor({FGlyphColor, FButtonColor, FBorderColor, FMouseOverButtonColor,
                                   FMouseOverBorderColor, FMouseDownButtonColor, FMouseDownBorderColor,
                                   FDisabledColor});
    FDisplay->InvalidateRefresh();
}

int TNZBasicDisplayToolBar::ToolBarWidth() const
{
    int sum = 0;
    for (int i = 0; i < FButtonList.Count(); ++i)
        if (FButtonList.Items(i)->FVisible) sum += FButtonImages->ButtonsUp()->Width() + 1;
    // Each button counts its width plus a one-pixel gap, and the sum is split over the rows. Four
    // 16-pixel buttons in two rows give 4 * 17 / 2 = 34.
    return sum / GetLayoutMode();
}

int TNZBasicDisplayToolBar::ToolBarHeight() const
{
    // Two rows of 16-pixel buttons give 2 * 17 + 1 = 35.
    return GetLayoutMode() * (FButtonImages->ButtonsUp()->Height() + 1) + 1;
}

int TNZBasicDisplayToolBar::GetToolBarLeft() const
{
    if (FViewLocked) return FViewRect.Left;
    // Keeps the toolbar 2 pixels off the plot's right edge: a plot 600 wide and a toolbar 34 wide
    // give 564.
    return FDisplay->PlotWidth() - ToolBarWidth() - 2;
}

int TNZBasicDisplayToolBar::GetToolBarTop() const
{
    if (FViewLocked) return FViewRect.Top;
    return 3;
}

TRect TNZBasicDisplayToolBar::DoGetDrawRect() const
{
    if (FViewLocked) return FViewRect;
    const int left = GetToolBarLeft(), top = GetToolBarTop();
    return {left, top, left + ToolBarWidth(), top + ToolBarHeight()};
}

// Four 16 by 16 buttons in two rows from (564, 3) get cells at (564, 3), (581, 3), (564, 20) and
// (581, 20). The result is a copy, so a command that changes the layout does not disturb a loop
// over it.
std::vector<TNZBasicDisplayToolBar::TPlacedButton> TNZBasicDisplayToolBar::PlacedButtons() const
{
    std::vector<TPlacedButton> placed;
    const int w = FButtonImages->ButtonsUp()->Width(), h = FButtonImages->ButtonsUp()->Height();
    const int perRow = FButtonList.GetCountVisible() / GetLayoutMode();
    const int left = GetToolBarLeft();
    int x = left, y = GetToolBarTop();
    for (int i = 0; i < FButtonList.Count(); ++i) {
        TNZDisplayIntToolBarButton* button = FButtonList.Items(i);
        // A skipped button leaves no gap, because x moves on only for placed ones. With one of
        // four hidden through its settings, two rows hold two buttons and one.
        if (!button->IsVisible()) continue;
        placed.push_back({button, {x, y, x + w, y + h}});
        x += w + 1;
        // Fewer visible buttons than rows make perRow 0; the test avoids a division by zero and
        // the buttons then stay in a single row.
        if (perRow > 0 && placed.size() % static_cast<std::size_t>(perRow) == 0) {
            x = left;
            y += h + 1;
        }
    }
    return placed;
}

void TNZBasicDisplayToolBar::Draw(TCanvas* ACanvas)
{
    const TPoint mouse = FDisplay->Control()->GetMousePos();
    // Worked out anew at each drawing; ViewMouseLeave reads it to decide whether a hover look has
    // to be removed.
    FHasHighlighted = false;
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Brush()->SetColor(FDisplay->Color());
    ACanvas->Pen()->SetStyle(psSolid);
    ACanvas->Pen()->SetColor(FDisplay->Color());
    for (const TPlacedButton& placed : PlacedButtons()) {
        const TNZDisplayIntToolBarButton& button = *placed.Button;
        ACanvas->FillRect(placed.Cell);
        const TImageList* list = FButtonImages->ButtonsUp();
        if (!button.FEnabled) {
            list = FButtonImages->ButtonsDisabled();
        } else if (placed.Cell.Contains(mouse)) {
            // The pressed look needs the mouse on the cell as well as the flag, so a button held
            // down while the mouse moves off it is drawn normal.
            list = button.FClicked ? FButtonImages->ButtonsDown() : FButtonImages->ButtonsMouse();
            FHasHighlighted = true;
        }
        list->Draw(ACanvas, placed.Cell.Left, placed.Cell.Top, button.FImageIndex);
    }
}

void TNZBasicDisplayToolBar::InvalidateToolBar()
{
    // The toolbar is part of the display's cached picture, so its cells are
    // redrawn with the picture.
    FDisplay->InvalidateRefresh();
}

void TNZBasicDisplayToolBar::MouseMove(TShiftState Shift, int X, int Y, bool& AHandled)
{
    TNZDisplayComponent::MouseMove(Shift, X, Y, AHandled);
    if (!IsVisible()) return;
    if (!DrawRect().Contains({X, Y})) return;
    // The cursor is only shown, never stored: the user's own stays the
    // display's, which leaving gives back.
    if (!FDisplay->ToolCursorShown()) FDisplay->ShowToolCursor(FCursor);
    // Draw finds the hovered button itself, so each move over the toolbar asks for a new picture
    // instead of tracking which button changed.
    InvalidateToolBar();
}

void TNZBasicDisplayToolBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool AInView,
                                       bool& AHandled)
{
    TNZDisplayComponent::MouseDown(Button, Shift, X, Y, AInView, AHandled);
    if (AHandled || Button != mbLeft) return;
    for (const TPlacedButton& placed : PlacedButtons()) {
        TNZDisplayIntToolBarButton& button = *placed.Button;
        // A disabled button does not take the press: AHandled stays false unless another cell
        // claims it.
        if (!button.FEnabled) continue;
        if (placed.Cell.Contains({X, Y})) {
            AHandled = true;
            button.Click();
            InvalidateToolBar();
        } else if (button.FClicked) {
            // The loop does not stop at the hit, so a button still marked as pressed from before
            // is released here and one at most stays down.
            button.FClicked = false;
            InvalidateToolBar();
        }
    }
}

// The command already ran on the press, so the release only removes the pressed look, wherever the
// mouse is by then.
void TNZBasicDisplayToolBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, bool AInView)
{
    TNZDisplayComponent::MouseUp(Button, Shift, X, Y, AInView);
    if (Button != mbLeft) return;
    for (const TPlacedButton& placed : PlacedButtons()) {
        if (!placed.Button->FClicked) continue;
        placed.Button->FClicked = false;
        InvalidateToolBar();
    }
}

void TNZBasicDisplayToolBar::ViewMouseEnter()
{
    TNZDisplayComponent::ViewMouseEnter();
    // The rectangle must be taken before the lock is set, because a locked toolbar answers with
    // FViewRect itself. Entering again while locked therefore keeps the frozen place.
    FViewRect = DoGetDrawRect();
    FViewLocked = true;
    if (IsVisible()) InvalidateToolBar();
}

void TNZBasicDisplayToolBar::ViewMouseLeave()
{
    TNZDisplayComponent::ViewMouseLeave();
    if (!IsVisible()) return;
    // Unlocked before the redraw is requested, so the next drawing uses the current position, for
    // instance after the plot changed its width.
    FViewLocked = false;
    if (FHasHighlighted) InvalidateToolBar();
    // Undoes the ShowToolCursor of MouseMove; skipped when no tool cursor is showing.
    if (FDisplay->ToolCursorShown()) FDisplay->RestoreToolCursor();
}

// Walks the whole list, not just the placed buttons as MouseUp does, so a button that was hidden
// while pressed is reset too. It does not request a redraw.
void TNZBasicDisplayToolBar::Hide()
{
    for (int i = 0; i < FButtonList.Count(); ++i)
        FButtonList.Items(i)->FClicked = false;
}

// --- an axis toolbar's button settings ---------------------------------------

const TClassInfo& TNZAxisToolBarButtons::StaticClassInfo()
{
    using T = TNZAxisToolBarButtons;
    static const TClassInfo& info = TClassBuilder<T>("TNZAxisToolBarButtons")
                                        .Property("ZoomIn", &T::ZoomIn, &T::SetZoomIn)
                                        .Property("ZoomOut", &T::ZoomOut, &T::SetZoomOut)
                                        .Property("ZoomOff", &T::ZoomOff, &T::SetZoomOff)
                                        .Property("ZoomOneDir", &T::ZoomOneDir, &T::SetZoomOneDir)
                                        .Property("_ZoomIn", &T::GetPlaceholder, &T::SetPlaceholder)
                                        .Property("_ZoomOut", &T::GetPlaceholder, &T::SetPlaceholder)
                                        .Property("_ZoomOff", &T::GetPlaceholder, &T::SetPlaceholder)
                                        .Property("_ZoomOneDir", &T::GetPlaceholder, &T::SetPlaceholder)
                                        .Build();
    return info;
}

// The four settings share one display, and each stays without an executor until a toolbar builds
// its internal button.
TNZAxisToolBarButtons::TNZAxisToolBarButtons(INZDisplayHost* AOwner)
    : TRQPersistent(AOwner->Control(), AOwner->Control()->Lock()),
      FZoomIn(std::make_unique<TNZDisplayToolBarButton>(AOwner)),
      FZoomOut(std::make_unique<TNZDisplayToolBarButton>(AOwner)),
      FZoomOff(std::make_unique<TNZDisplayToolBarButton>(AOwner)),
      FZoomOneDir(std::make_unique<TNZDisplayToolBarButton>(AOwner))
{}

// Frees the settings in the reverse of the order they were built, the same order in which the
// members would go by themselves.
TNZAxisToolBarButtons::~TNZAxisToolBarButtons()
{
    FZoomOneDir.reset();
    FZoomOff.reset();
    FZoomOut.reset();
    FZoomIn.reset();
}
