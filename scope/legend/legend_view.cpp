/*
 * Stacks the legend's groups in list order, scrolls them by FScrollPos and turns mouse input into
 * hover, clicks and scrolling. Draw and UpdateButtonHighlight each hand one running vertical
 * position through the groups, so both must start from matching places. UpdateButtonHighlight
 * records the scroll button or entry under the mouse; presses, the repeat timer and drawing then
 * act on that record. The scope's legend fills the list with one group for each display
 * collection, followed by the custom groups.
 */
#include "scope/legend/legend_view.h"

#include <algorithm>
#include <map>

#include "framework/components/rq_timer.h"
#include "platform/classes/filer.h"
#include "platform/classes/typinfo.h"
#include "scope/legend/custom_legend_items.h"

using namespace platform;

namespace {

// A scroll step in pixels. Up and down use the same step, so a position that is a multiple of 10
// comes back to exactly 0.
constexpr int ScrollStep = 10;
constexpr std::uint32_t FirstRepeat = 400, NextRepeats = 50;

} // namespace

// --- the legend machinery ------------------------------------------------------

const TClassInfo& TNZLegendView::StaticClassInfo()
{
    using T = TNZLegendView;
    static const TClassInfo& info = TClassBuilder<T>("TNZLegendView")
                                        .Property("Font", &T::Font, &T::SetFont)
                                        .Property("Buttons", &T::Buttons, &T::SetButtons)
                                        .Build();
    return info;
}

TNZLegendView::TNZLegendView(INZDisplayHost* ADisplay)
    : TNZOptionalView(ADisplay),
      FFont(std::make_unique<TFont>()),
      FButtonImages(std::make_unique<TNZDisplayButtonImages>(ADisplay)),
      FRepeatTimer(new TRQTimer(nullptr))
{
    FAlign = vaRight;
    FButtons = std::make_unique<TNZLegendViewButtonSettings>(this, TNotifyEvent([this](TObject*) {
                                                                 RecolorButtons();
                                                                 FSurface->InvalidateRefresh();
                                                             }));
    RecolorButtons();
    FFont->SetName("Arial");
    FFont->SetSize(8);
    FFont->SetColor(clWhite);
    // Hooked up only after the name, size and colour are set, so these first values do not ask for
    // a new layout during construction.
    FFont->OnChange = [this](TObject*) { FSurface->Recalculate(); };
    FRepeatTimer->SetEnabled(false);
    FRepeatTimer->SetOnTimer(TNotifyEvent([this](TObject*) { RepeatTimerTick(); }));
}

// The timer was made without an owner and is held by a plain pointer, so it has to be freed here.
TNZLegendView::~TNZLegendView() { Free(FRepeatTimer); }

namespace {

// A colour stored as an identifier ("clLime") or a number.
TColor ReadColor(TReader& Reader)
{
    if (Reader.NextValue() != vaIdent) return Reader.ReadInteger();
    static const std::map<std::string, TColor> names{
        {"clBlack", clBlack},   {"clMaroon", clMaroon},   {"clGreen", clGreen}, {"clOlive", clOlive},
        {"clNavy", clNavy},     {"clPurple", clPurple},   {"clTeal", clTeal},   {"clGray", clGray},
        {"clSilver", clSilver}, {"clRed", clRed},         {"clLime", clLime},   {"clYellow", clYellow},
        {"clBlue", clBlue},     {"clFuchsia", clFuchsia}, {"clAqua", clAqua},   {"clWhite", clWhite}};
    const std::string name = Reader.ReadIdent();
    const auto found = names.find(name);
    // Names must match the table exactly, case included; a name outside it, such as a system
    // colour, stops the reading with an error.
    if (found == names.end()) throw EReadError("Invalid property value: " + name);
    return found->second;
}

} // namespace

void TNZLegendView::DefineProperties(TFiler& Filer)
{
    TNZOptionalView::DefineProperties(Filer);
    // Older forms kept the scroll buttons' look flat on the legend; read only.
    TNZLegendViewButtonSettings* b = FButtons.get();
    Filer.DefineProperty(
        "MouseOverBorderColor", [b](TReader& R) { b->SetMouseOverBorderColor(ReadColor(R)); }, nullptr, false);
    Filer.DefineProperty(
        "MouseOverButtonColor", [b](TReader& R) { b->SetMouseOverColor(ReadColor(R)); }, nullptr, false);
    Filer.DefineProperty(
        "MouseDownBorderColor", [b](TReader& R) { b->SetMouseDownBorderColor(ReadColor(R)); }, nullptr, false);
    Filer.DefineProperty(
        "MouseDownButtonColor", [b](TReader& R) { b->SetMouseDownColor(ReadColor(R)); }, nullptr, false);
    Filer.DefineProperty(
        "ButtonsEnabled", [b](TReader& R) { b->SetEnabled(R.ReadBoolean()); }, nullptr, false);
}

// Takes out the pointer only: the group is not deleted and no new layout is requested. A group
// that is not in the list changes nothing.
void TNZLegendView::RemoveGroup(TNZBasicLegendGroup* AGroup)
{
    FGroupsList.erase(std::remove(FGroupsList.begin(), FGroupsList.end(), AGroup), FGroupsList.end());
}

void TNZLegendView::RecolorButtons()
{
    const TNZLegendViewButtonSettings& b = *FButtons;
    // The colours are told apart by position alone, so their order must stay as it is.
    FButtonImages->LoadAndRecolor({b.GlyphColor(), b.ButtonColor(), b.BorderColor(), b.MouseOverColor(),
                                   b.MouseOverBorderColor(), b.MouseDownColor(), b.MouseDownBorderColor(),
                                   b.DisabledColor()});
    FSurface->InvalidateRefresh();
}

int TNZLegendView::GetContentHeight()
{
    TCanvas* canvas = FSurface->GetDrawCanvas();
    bool first = false;
    int height = 0;
    for (TNZBasicLegendGroup* group : FGroupsList)
        height += group->GetGroupHeight(canvas, first);
    return height;
}

// Compares the bottom of the content at the present scroll position with the plot height. With a
// plot of 300, a top of 20 and content of 350 it is true until FScrollPos reaches 70. At the end
// it is false although entries are hidden above, which is why callers also look at FScrollPos.
bool TNZLegendView::Overflows() { return FSurface->PlotHeight() < GetContentHeight() + DrawRect().Top - FScrollPos; }

TRect TNZLegendView::UpButtonRect() const
{
    const TRect view = DrawRect();
    const int w = FButtonImages->ButtonsUp()->Width(), h = FButtonImages->ButtonsUp()->Height();
    const int right = view.Right - 3;
    return {right - w, view.Top, right, view.Top + h};
}

TRect TNZLegendView::DownButtonRect() const
{
    const TRect view = DrawRect();
    const int w = FButtonImages->ButtonsUp()->Width(), h = FButtonImages->ButtonsUp()->Height();
    const int right = view.Right - 3;
    return {right - w, view.Bottom - h - 3, right, view.Bottom - 3};
}

void TNZLegendView::UpdateButtonHighlight(int X, int Y)
{
    // Turning the buttons off also stops the hover test of the entries, because this return comes
    // before it.
    if (!FButtons->Enabled()) return;
    const int old = FHighlightButtonID;
    FHighlightButtonID = 0;
    const bool overflows = Overflows();
    if (overflows || FScrollPos > 0) {
        if (UpButtonRect().Contains({X, Y})) FHighlightButtonID = 1;
        if (DownButtonRect().Contains({X, Y})) FHighlightButtonID = 2;
    }
    if (FHighlightButtonID != old) InvalidateView();
    TCanvas* canvas = FSurface->GetDrawCanvas();
    canvas->SetFont(FFont.get());
    // Starts one pixel above Draw's first row because Draw lifts the highlight plate by one, so
    // the hit area and the plate coincide. With a text height of 13 and a top of 20 this gives 28,
    // where Draw starts at 29 and paints the plate around 28.
    int yPos = std::max(canvas->TextHeight("Xg") + 1, 6) / 2 + DrawRect().Top + 1 - FScrollPos;
    // Over a scroll button no entry is hit.
    for (TNZBasicLegendGroup* group : FGroupsList)
        group->ButtonHitTest(FHighlightButtonID != 0 ? -100 : X, Y, yPos);
    // A button that cannot scroll does not stay highlighted.
    if ((FHighlightButtonID == 2 && !overflows) || (FHighlightButtonID == 1 && FScrollPos <= 0)) FHighlightButtonID = 0;
}

// The entry's cursor is only shown, never stored, and what comes back is
// the user's cursor as the display keeps it: a copy taken on the way in
// could be another view's cursor, or one the user has since replaced.
void TNZLegendView::SetEntryCursor(TCursor ACursor)
{
    FCursorChanged = true;
    FSurface->ShowToolCursor(ACursor);
}

// May be called at any time: without an entry cursor on show it does nothing.
void TNZLegendView::RestoreCursor()
{
    if (!FCursorChanged) return;
    FCursorChanged = false;
    FSurface->RestoreToolCursor();
}

// A fixed size wins over the contents; otherwise the widest group decides, and an empty list gives
// 0. The -1 leaves the height open.
TSize TNZLegendView::GetDefaultRect() const
{
    if (!FViewSize.AutoSize()) return {static_cast<std::int32_t>(FViewSize.Size()), -1};
    int width = 0;
    for (TNZBasicLegendGroup* group : FGroupsList)
        width = std::max(width, group->GetDefaultSize().cx);
    return {width, -1};
}

void TNZLegendView::InvalidateView()
{
    // The legend is part of the display's cached picture.
    FSurface->InvalidateRefresh();
}

void TNZLegendView::MouseMove(TShiftState Shift, int X, int Y, bool& AHandled)
{
    TNZOptionalView::MouseMove(Shift, X, Y, AHandled);
    UpdateButtonHighlight(X, Y);
}

void TNZLegendView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool AInView, bool& AHandled)
{
    TNZOptionalView::MouseDown(Button, Shift, X, Y, AInView, AHandled);
    if (Button != mbLeft) return;
    // Refreshed at the point of the press, so the click does not depend on an earlier mouse move.
    UpdateButtonHighlight(X, Y);
    if (FHighlightButtonID == 1 || FHighlightButtonID == 2) {
        if (FHighlightButtonID == 1) {
            if (FScrollPos > 0) FScrollPos -= ScrollStep;
        } else {
            FScrollPos += ScrollStep;
        }
        InvalidateView();
        FRepeatTimer->SetInterval(FirstRepeat);
        FRepeatTimer->SetEnabled(true);
        return;
    }
    // A handler may change the groups; walk a copy.
    const std::vector<TNZBasicLegendGroup*> groups = FGroupsList;
    for (std::size_t position = 0; position < groups.size(); ++position) {
        TNZBasicLegendGroup* group = groups[position];
        // Stays set while the click is handled, so a repaint in the meantime shows the entry
        // pressed.
        group->FMuseDownItemIndex = group->FHighlightedItemIndex;
        const int item = group->FMuseDownItemIndex;
        if (item < 0) continue;
        AHandled = true;
        bool handled = false;
        if (group->OnItemClick()) group->OnItemClick()(group, item, handled);
        // The group's place in the list and the entry's index in its collection name what to open:
        // the third zone gives 3 and 2. Hidden entries count in that index.
        if (!handled && group->GetOpensProperties()) FSurface->ShowProperties(static_cast<int>(position), item);
        group->FMuseDownItemIndex = -1;
    }
}

// The first tick comes after the long delay and switches to the short one; the next press sets the
// long one again. Mouse moves keep updating FHighlightButtonID, so leaving the button pauses the
// scrolling and coming back resumes it. At either end the timer runs on without effect until the
// button is released.
void TNZLegendView::RepeatTimerTick()
{
    FRepeatTimer->SetInterval(NextRepeats);
    if (FHighlightButtonID == 1 && FScrollPos > 0) {
        FScrollPos -= ScrollStep;
        InvalidateView();
    } else if (FHighlightButtonID == 2 && Overflows()) {
        FScrollPos += ScrollStep;
        InvalidateView();
    }
}

void TNZLegendView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, bool AInView)
{
    TNZOptionalView::MouseUp(Button, Shift, X, Y, AInView);
    if (Button != mbLeft) return;
    // A running timer is also what makes DrawScrollButton choose the pressed picture, so stopping
    // it needs a repaint.
    if (FRepeatTimer->Enabled()) {
        FRepeatTimer->SetEnabled(false);
        InvalidateView();
    }
    for (TNZBasicLegendGroup* group : FGroupsList)
        group->FMuseDownItemIndex = -1;
}

void TNZLegendView::MouseWheelDown(TShiftState, const TPoint& MousePos)
{
    if (!Overflows()) return;
    FScrollPos += ScrollStep;
    InvalidateView();
    // The entries have moved under a mouse that stood still, so the hover has to be worked out
    // again.
    UpdateButtonHighlight(MousePos.X, MousePos.Y);
}

void TNZLegendView::MouseWheelUp(TShiftState, const TPoint& MousePos)
{
    if (FScrollPos <= 0) return;
    FScrollPos -= ScrollStep;
    InvalidateView();
    UpdateButtonHighlight(MousePos.X, MousePos.Y);
}

void TNZLegendView::ControlMouseLeave()
{
    TNZOptionalView::ControlMouseLeave();
    for (TNZBasicLegendGroup* group : FGroupsList)
        if (group->FHighlightedItemIndex >= 0) group->FHighlightedItemIndex = -1;
    // ButtonHitTest restores the cursor only when it sees a hovered entry being left; the indexes
    // were just cleared, so it must be done here.
    RestoreCursor();
    InvalidateView();
}

void TNZLegendView::ViewMouseEnter()
{
    // Entering and leaving both repaint because Draw shows the scroll buttons only while the mouse
    // is in the view.
    TNZOptionalView::ViewMouseEnter();
    InvalidateView();
}

void TNZLegendView::ViewMouseLeave()
{
    TNZOptionalView::ViewMouseLeave();
    InvalidateView();
}

// Disabled comes before highlighted, so a button that cannot scroll looks disabled even under the
// mouse.
void TNZLegendView::DrawScrollButton(TCanvas* ACanvas, const TRect& ARect, int AGlyph, int AButtonID, bool AEnabled)
{
    const TImageList* list = FButtonImages->ButtonsUp();
    if (!AEnabled)
        list = FButtonImages->ButtonsDisabled();
    else if (FHighlightButtonID == AButtonID)
        list = FRepeatTimer->Enabled() ? FButtonImages->ButtonsDown() : FButtonImages->ButtonsMouse();
    list->Draw(ACanvas, ARect.Left, ARect.Top, AGlyph);
}

void TNZLegendView::Draw(TNZDisplayDrawPart, TCanvas* ACanvas, bool Vertical, bool Printing)
{
    const TRect view = DrawRect();
    ACanvas->SetFont(FFont.get());
    if (!FBackground.UseControlColor()) {
        ACanvas->Brush()->SetStyle(bsSolid);
        ACanvas->Brush()->SetColor(FBackground.Color());
        ACanvas->FillRect(view);
    }
    const int a = std::max(ACanvas->TextHeight("Xg") + 1, 6);
    int yPos = a / 2 + view.Top + 2 - FScrollPos;
    int lastYPos = yPos;
    const int height = FSurface->PlotHeight();
    // Entries scrolled up must not paint over what lies above the legend.
    ACanvas->ExcludeClipRect({0, 0, FSurface->PlotWidth(), view.Top - 2});
    for (TNZBasicLegendGroup* group : FGroupsList) {
        // The rest of the groups would start below the plot.
        if (lastYPos >= height) break;
        group->Draw(ACanvas, Vertical, Printing, yPos, lastYPos);
    }
    // Lifts the exclusion again, or it would also cut off what is painted later on this canvas.
    ACanvas->SelectClipRgn(nullptr);
    // Both buttons appear together once either direction can scroll; the one that cannot is drawn
    // disabled. At the top of a long legend that is the up button.
    if (FMouseIsInView && (FScrollPos > 0 || lastYPos > height)) {
        DrawScrollButton(ACanvas, UpButtonRect(), 1, 1, FScrollPos > 0);
        DrawScrollButton(ACanvas, DownButtonRect(), 0, 2, Overflows());
    }
}

// --- the scope's legend ------------------------------------------------------------

const TClassInfo& TNZScopeLegendView::StaticClassInfo()
{
    using T = TNZScopeLegendView;
// For Zones this publishes "Zones" with its own getter and setter, and "_Zones" with the shared
// placeholder pair.
#define NZ_GROUP_PROPS(Name)                                                                                           \
    .Property(#Name, &T::Name, &T::Set##Name).Property("_" #Name, &T::GetPlaceholder, &T::SetPlaceholder)
    static const TClassInfo& info = TClassBuilder<T>("TNZScopeLegendView") NZ_GROUP_PROPS(Channels)
                                        NZ_GROUP_PROPS(ChannelLinks) NZ_GROUP_PROPS(MarkerGroups) NZ_GROUP_PROPS(Zones)
                                            NZ_GROUP_PROPS(Cursors) NZ_GROUP_PROPS(CursorLinks) NZ_GROUP_PROPS(Labels)
                                                .Property("Ellipses", &T::Ellipses, &T::SetEllipses)
                                                .Property("CustomGroups", &T::CustomGroups, &T::SetCustomGroups)
                                                .Build();
#undef NZ_GROUP_PROPS
    return info;
}

TNZScopeLegendView::TNZScopeLegendView(INZDisplayHost* ADisplay, const TCollections& ACollections)
    : TNZLegendView(ADisplay)
{
    auto group = [this](TCollection* collection, const char* caption, bool opens = true) {
        return std::make_unique<TNZLegendGroup>(this, collection, caption, opens);
    };
    FChannels = group(ACollections.Channels, "Channels");
    FChannelLinks = group(ACollections.ChannelLinks, "Channel Links");
    FMarkerGroups = group(ACollections.MarkerGroups, "Marker Groups");
    FZones = group(ACollections.Zones, "Zones");
    FEllipses = group(ACollections.Ellipses, "Ellipses");
    FCursors = group(ACollections.Cursors, "Cursors");
    FCursorLinks = group(ACollections.CursorLinks, "Cursor Links");
    // The settings dialog has no page for text labels: their entries open
    // nothing (their place in the list would name the X axes' page).
    FLabels = group(ACollections.Labels, "Labels", false);
    FCustomGroups = std::make_unique<TNZLegendGroupCollection>(this);
    // The order matters: a click passes the group's position on to choose the settings page, so
    // Channels must stay at 0 and Cursors at 5. A new group put in between would shift the pages
    // of those after it.
    for (TNZLegendGroup* g : {FChannels.get(), FChannelLinks.get(), FMarkerGroups.get(), FZones.get(), FEllipses.get(),
                              FCursors.get(), FCursorLinks.get(), FLabels.get()})
        AddGroup(g);
}

TNZScopeLegendView::~TNZScopeLegendView()
{
    // Custom groups go first: each leaves the legend's group list as its item is destroyed, and
    // that list belongs to the base class, which is still whole here.
    FCustomGroups.reset();
    for (auto* g :
         {&FLabels, &FCursorLinks, &FCursors, &FEllipses, &FZones, &FMarkerGroups, &FChannelLinks, &FChannels})
        g->reset();
}

// Copies the contents, so the legend keeps its own collection object and the link back to itself.
void TNZScopeLegendView::SetCustomGroups(TNZLegendGroupCollection* Value) { FCustomGroups->Assign(Value); }
