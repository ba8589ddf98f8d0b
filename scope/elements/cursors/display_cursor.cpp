/*
 * Keeps a crosshair cursor of the chart: its stored position, its drawing, the mouse hit test and
 * the drag. Drawing and hit testing both build a mapping with PrepareMapping and let LinePixel
 * turn the stored value into a pixel; ValueAt goes the other way, from the mouse to a snapped axis
 * value, for the drag preview and for MoveTo. The data view holds the state shared by all cursors:
 * which one is dragged or highlighted, and whether the X line (FVMoveCursor) or the Y line
 * (FHMoveCursor) is the active part. In the helpers AXLine picks the line that marks an X value,
 * which runs across the screen when the chart is vertical. Cursor links refer to cursors by
 * pointer, so a cursor detaches them before it is destroyed.
 */
#include "scope/elements/cursors/display_cursor.h"

#include <algorithm>

#include "platform/classes/typinfo.h"
#include "scope/axes/display_axis.h"
#include "scope/axes/x_axis.h"
#include "scope/axes/y_axis.h"
#include "scope/base/least_used.h"
#include "scope/channels/display_channel.h"
#include "scope/display/display_host.h"
#include "scope/display/highlighting.h"
#include "scope/elements/cursors/cursor_link.h"
#include "scope/elements/element_chart.h"
#include "scope/views/data_view.h"

using namespace platform;

// An axis that is neither of the two scope types, or a null axis, fails both casts and leaves
// AValue as it was, so callers need not check the axis first.
void SnapCursorValue(TNZDisplayAxis* AAxis, double& AValue)
{
    if (auto* x = dynamic_cast<TNZBasicScopeXAxis*>(AAxis))
        x->SnapToSample(AValue);
    else if (auto* y = dynamic_cast<TNZBasicScopeYAxis*>(AAxis))
        y->SnapToSample(AValue);
}

const TClassInfo& TNZDisplayCursorPosition::StaticClassInfo()
{
    using C = TNZDisplayCursorPosition;
    // The class info is built on the first call and kept for the life of the program; later calls
    // return the same object.
    static const TClassInfo& info = TClassBuilder<C>("TNZDisplayCursorPosition")
                                        .Property("X", &C::X, &C::SetX)
                                        .Property("Y", &C::Y, &C::SetY)
                                        .Build();
    return info;
}

TNZDisplayCursorPosition::TNZDisplayCursorPosition(TNZDisplayCursor* AOwner) : TRQPersistent(AOwner), FOwner(AOwner) {}

// The limit is applied on reading only and FX keeps what was set. With FX at 1000 and data up to
// 800 this returns 800; once the data reaches 2000 it returns 1000 again. At design time, or
// without a display or an X axis, there is no range to apply and the stored value is returned.
double TNZDisplayCursorPosition::X() const
{
    INZDisplayHost* display = FOwner->Display();
    if (!display || display->Control()->ComponentState().Contains(csDesigning)) return FX;
    TNZDisplayAxis* axis = FOwner->EffectiveXAxis();
    if (!axis) return FX;
    // The cursor's X is kept in the axis's tick units, so the axis's full
    // data range is taken in those units too (in frequency or time units a
    // cursor at 1000 Hz must not read as the last bin's index).
    const double a = axis->DataToTick(axis->DataFullMin()), b = axis->DataToTick(axis->DataFullMax());
    // The two converted ends are put in order first, since the comparisons below need lo <= hi:
    // ends of 10 and -5 give lo = -5 and hi = 10.
    const double lo = std::min(a, b), hi = std::max(a, b);
    if (FX > hi) return hi;
    if (FX < lo) return lo;
    return FX;
}

// The value is snapped before it is handed to Setter, so the stored Y is the snapped one and not
// the value asked for. The write lock spans both steps.
void TNZDisplayCursorPosition::SetY(double Value)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    SnapCursorValue(FOwner->EffectiveYAxis(), Value);
    FLock->Setter(FY, Value);
}

void TNZDisplayCursorPosition::PropertyChanged()
{
    if (INZDisplayHost* display = FOwner->Display()) display->PostRefresh();
}

const TClassInfo& TNZDisplayCursorMouseCursor::StaticClassInfo()
{
    using C = TNZDisplayCursorMouseCursor;
    static const TClassInfo& info = TClassBuilder<C>("TNZDisplayCursorMouseCursor")
                                        .Property("Horizontal", &C::Horizontal, &C::SetHorizontal)
                                        .Default(0)
                                        .Property("Vertical", &C::Vertical, &C::SetVertical)
                                        .Default(0)
                                        .Property("Both", &C::Both, &C::SetBoth)
                                        .Default(0)
                                        .Build();
    return info;
}

const TClassInfo& TNZDisplayCursor::StaticClassInfo()
{
    using C = TNZDisplayCursor;
    // PublishMouseEvents takes the unfinished builder and adds to it, so it has to wrap the
    // property chain before Build() closes it.
    static const TClassInfo& info =
        PublishMouseEvents(TClassBuilder<C>("TNZDisplayCursor")
                               .Property("Position", &C::Position, &C::SetPosition)
                               .Property("Color", &C::Color, &C::SetColor)
                               .Property("CanDrag", &C::CanDrag, &C::SetCanDrag)
                               .Default(true)
                               .Property("MouseCursors", &C::MouseCursors, &C::SetMouseCursors)
                               .Property("Channels", &C::Channels, &C::SetChannels)
                               .Property("Kind", &C::Kind, &C::SetKind))
            .Build();
    return info;
}

// The base constructor runs first, so the inherited FOwner can already be passed on to the channel
// links.
TNZDisplayCursor::TNZDisplayCursor(TCollection* Collection)
    : TNZOptionalAxesDisplayCollectionItem(Collection),
      FPosition(std::make_unique<TNZDisplayCursorPosition>(this)),
      FMouseCursors(std::make_unique<TNZDisplayCursorMouseCursor>(this)),
      FChannels(std::make_unique<TNZDisplayCursorChannelLinks>(this, FOwner))
{}

void TNZDisplayCursor::BeforeDestruction()
{
    // Every link that uses this cursor moves to another one or drops it,
    // while the cursor still has its place among the cursors.
    while (FLinks.Count() > 0) {
        // The count tells whether CursorRemoved took the link off this cursor's list. If it did
        // not, the link is removed here; otherwise link 0 would be picked again on every pass and
        // the loop would not end.
        const int count = FLinks.Count();
        TNZDisplayCursorLink* link = FLinks.GetItem(0);
        link->CursorRemoved(this);
        if (FLinks.Count() == count) FLinks.Remove(link);
    }
    FChannels->Clear();
    inherited::BeforeDestruction();
}

// The view outlives a single cursor and compares these pointers when it draws or tests for hover,
// so those that still name this cursor are cleared here.
TNZDisplayCursor::~TNZDisplayCursor()
{
    if (TNZScopeDataView* view = DataView()) {
        if (view->FDraggedCursor == this) view->FDraggedCursor = nullptr;
        if (view->FExtHighlightCursor == this) view->FExtHighlightCursor = nullptr;
        view->Forget(this);
    }
}

void TNZDisplayCursor::AfterConstruction()
{
    inherited::AfterConstruction();
    // The number is the collection's count at this moment, not the cursor's Index().
    if (Collection()) SetName("Cursor" + std::to_string(Collection()->Count()));
}

// Gives null when the cursor has no collection or sits in one of another class; MoveTo checks for
// this before it raises the event.
TNZDisplayCursors* TNZDisplayCursor::Cursors() const { return dynamic_cast<TNZDisplayCursors*>(Collection()); }

void TNZDisplayCursor::SetColor(TColor Value)
{
    FLock->Setter(FColor, Value, [this] { FOwner->InvalidateRefresh(); });
}

void TNZDisplayCursor::SetCanDrag(bool Value)
{
    FLock->Setter(FCanDrag, Value, [this] { FOwner->InvalidateRefresh(); });
}

// The inner block releases the write lock before the refresh is requested. The cursor keeps its
// own FChannels object and only assigns to it, so the links' ties to this cursor stay intact.
void TNZDisplayCursor::SetChannels(TNZDisplayCursorChannelLinks* Value)
{
    {
        const Ref<IGKLockSection> section = FLock->WriteLock();
        FChannels->Assign(Value);
    }
    FOwner->InvalidateRefresh();
}

void TNZDisplayCursor::SetKind(TNZDisplayCursorKind Value)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    // Compared under the lock, so that setting the same kind again causes no redraw.
    if (Value == FKind) return;
    FKind = Value;
    FOwner->InvalidateRefresh();
}

// A cursor counts as hovered for any of three reasons: the mouse is over it, its legend entry
// highlights it, or it is being dragged. Without a view the answer is false, which also keeps
// GetIsHighlighted from going on to the chart.
bool TNZDisplayCursor::IsHovered() const
{
    const TNZScopeDataView* view = DataView();
    return view &&
           (view->FHighlightedItem == this || view->FExtHighlightCursor == this || view->FDraggedCursor == this);
}

bool TNZDisplayCursor::GetIsHighlighted()
{
    return IsHovered() && Chart()->Highlighting()->Cursors()->HiglightLegendButton();
}

// Switching on depends on the HiglightFromLegend option, but switching off does not, so a
// highlight can still be cleared after the option has been turned off.
void TNZDisplayCursor::SetLegendHighlight(bool AValue)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    TNZScopeDataView* view = DataView();
    if (!AValue)
        view->FExtHighlightCursor = nullptr;
    else if (Chart()->Highlighting()->Cursors()->HiglightFromLegend())
        view->FExtHighlightCursor = this;
}

bool TNZDisplayCursor::GetIsDragged()
{
    const TNZScopeDataView* view = DataView();
    return view && view->FDraggedCursor == this;
}

void TNZDisplayCursor::Changed()
{
    if (FOwner) FOwner->Recalculate();
}

void TNZDisplayCursor::ResolveLinks()
{
    for (int i = 0; i < FLinks.Count(); ++i)
        FLinks.GetItem(i)->ResolveCursors();
}

namespace {

// The pixels a line may take along its direction when the cursors stay in
// view: the X line from the near edge to the far edge - 1, the Y line to the
// far edge itself when drawn and to far - 1 when hit-tested.
void LineRange(const TNZElementMapping& M, bool AXLine, bool AHit, int& ALow, int& AHigh)
{
    // True when the line's pixel is a Y coordinate on screen: the Y line of a normal chart or the
    // X line of a vertical one.
    const bool alongY = AXLine == M.Vertical;
    ALow = alongY ? M.Rect.Top : M.Rect.Left;
    // With Left 10 and Right 210, the X line of a normal chart may take 10 to 209. With Top 0 and
    // Bottom 100, its Y line may take 0 to 100 when drawn and 0 to 99 when hit-tested.
    AHigh = (alongY ? M.Rect.Bottom : M.Rect.Right) - ((AXLine || AHit) ? 1 : 0);
}

} // namespace

// Without CursorsStayInView the pixel may lie outside the plot and AClamped stays false. With it,
// a line at 250 in a range of 10 to 209 is moved to 209 and AClamped is set; Draw then dots the
// line and leaves out its crossings.
int TNZDisplayCursor::LinePixel(const TNZElementMapping& M, bool AXLine, bool AHit, bool& AClamped) const
{
    int p = AXLine ? XPixel(M, FPosition->X()) : YPixel(M, FPosition->Y());
    AClamped = false;
    if (Chart()->CursorsStayInView()) {
        int lo = 0, hi = 0;
        LineRange(M, AXLine, AHit, lo, hi);
        if (p < lo || p > hi) {
            p = std::clamp(p, lo, hi);
            AClamped = true;
        }
    }
    return p;
}

// The inverse of LinePixel for a mouse point. Both the preview and MoveTo come through here, so
// the value shown during a drag is snapped in the same way as the one that gets stored.
double TNZDisplayCursor::ValueAt(const TRect& DispRect, bool AXLine, const TPoint& AMouse) const
{
    const TNZElementMapping m = PrepareMapping(DispRect, false, false);
    const bool alongY = AXLine == m.Vertical;
    const int pixel = alongY ? AMouse.Y : AMouse.X;
    TNZDisplayAxis* axis = AXLine ? EffectiveXAxis() : EffectiveYAxis();
    double value = AXLine ? axis->PixelToAxisValue(pixel, DispRect, m.XMin, m.XMax)
                          : axis->PixelToAxisValue(pixel, DispRect, m.YMin, m.YMax);
    SnapCursorValue(axis, value);
    return value;
}

// Lines start one pixel inside the rectangle, and the X line runs one pixel further than the Y
// line. From Top 0 to Bottom 100, an upright X line goes from 1 to 100 and an upright Y line from
// 1 to 99.
void TNZDisplayCursor::DrawLine(TCanvas* ACanvas, const TNZElementMapping& M, bool AXLine, int APixel) const
{
    const TRect& r = M.Rect;
    if (AXLine != M.Vertical) {
        // A line across the plot from top to bottom.
        ACanvas->MoveTo(APixel, r.Top + 1);
        ACanvas->LineTo(APixel, AXLine ? r.Bottom : r.Bottom - 1);
    } else {
        ACanvas->MoveTo(r.Left + 1, APixel);
        ACanvas->LineTo(AXLine ? r.Right : r.Right - 1, APixel);
    }
}

void TNZDisplayCursor::DrawHighlight(TCanvas* ACanvas, const TNZElementMapping& M, bool AXLine)
{
    if (!IsHovered()) return;
    const TNZScopeDataView* view = DataView();
    // Only the active line gets the configured highlight colour; the cursor's other line gets a
    // fixed colour that depends on whether the cursor is being dragged.
    const bool part = AXLine ? view->FVMoveCursor : view->FHMoveCursor;
    bool clamped = false;
    const int p = LinePixel(M, AXLine, false, clamped);
    ACanvas->Pen()->SetStyle(psSolid);
    ACanvas->Pen()->SetWidth(3);
    ACanvas->Pen()->SetColor(part ? Chart()->Highlighting()->Cursors()->Color()
                                  : (view->FDraggedCursor == this ? 0x8080 : 0x8000));
    DrawLine(ACanvas, M, AXLine, p);
    // The width goes back to 1 so that the three-pixel pen does not carry over into later drawing.
    ACanvas->Pen()->SetWidth(1);
}

void TNZDisplayCursor::DrawPreview(TCanvas* ACanvas, const TNZElementMapping& M, bool AXLine)
{
    const TNZScopeDataView* view = DataView();
    // Only the line that is being moved has a preview; with a cursor dragged by its X line alone,
    // the Y line returns here.
    if (view->FDraggedCursor != this || !(AXLine ? view->FVMoveCursor : view->FHMoveCursor)) return;
    const TPoint mouse = view->FCurrentMousePoint;
    const double candidate = ValueAt(M.Rect, AXLine, mouse);
    // The preview line stands at the snapped value, so it can be some pixels away from the mouse.
    const int cp = AXLine ? XPixel(M, candidate) : YPixel(M, candidate);
    TNZDisplayTrails* trails = Chart()->Trails();
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->Pen()->SetStyle(psDot);
    ACanvas->Pen()->SetColor(trails->Color());
    DrawLine(ACanvas, M, AXLine, cp);
    // The crossings are worked out for the new value on the moved axis and the stored value on the
    // other, and are marked as a trail.
    DrawCrossings(ACanvas, M, AXLine, AXLine ? candidate : FPosition->X(), AXLine ? FPosition->Y() : candidate, true);
    const double position = AXLine ? FPosition->X() : FPosition->Y();
    // The stroke and its distance label are left out when the snapped value has not changed, and
    // also when both lines move at once.
    if (candidate == position || (view->FVMoveCursor && view->FHMoveCursor)) return;
    bool clamped = false;
    const int p = LinePixel(M, AXLine, false, clamped);
    // The stroke joins the two lines at the mouse, across the lines.
    const bool acrossX = AXLine != M.Vertical;
    if (acrossX) {
        ACanvas->MoveTo(p, mouse.Y);
        ACanvas->LineTo(cp, mouse.Y);
    } else {
        ACanvas->MoveTo(mouse.X, p);
        ACanvas->LineTo(mouse.X, cp);
    }
    std::string text;
    (AXLine ? EffectiveXAxis() : EffectiveYAxis())->FormatTickLabel(text, candidate - position);
    ACanvas->SetFont(trails->Font());
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Brush()->SetColor(FOwner->Color());
    const TSize size = ACanvas->TextExtent(text);
    const TRect& r = M.Rect;
    int x = 0, y = 0;
    if (acrossX) {
        // Centres the text between the lines and keeps it inside the plot. With lines at 100 and
        // 200 and a text 40 wide, x is 150 - 20 = 130; if Right is 160 it becomes 120. The left
        // limit is applied last, so a text wider than the plot starts at its left edge.
        x = std::max(std::min((p + cp) / 2 - size.cx / 2, r.Right - size.cx), static_cast<int>(r.Left));
        y = mouse.Y - size.cy;
    } else {
        // Measured on a fixed sample with a capital and a descender, so the height does not depend
        // on the label's characters.
        const int h = ACanvas->TextHeight("Xg");
        x = mouse.X + 5;
        y = std::max(std::min((p + cp) / 2 - h / 2, r.Bottom - h), static_cast<int>(r.Top));
    }
    ACanvas->TextOut(x, y, text);
    ACanvas->Brush()->SetStyle(bsClear);
}

void TNZDisplayCursor::Draw(TCanvas* ACanvas, const TRect& DispRect, bool)
{
    if (!Visible()) return;
    const TNZElementMapping m = PrepareMapping(DispRect, true, true);
    TNZScopeDataView* view = DataView();
    // A highlight from the legend has no mouse position to pick a line, so both lines are made
    // active. The flags belong to the view and stay set after this draw.
    if (view->FExtHighlightCursor) {
        view->FVMoveCursor = true;
        view->FHMoveCursor = true;
    }
    const bool xLine = FKind != ckHorizontal, yLine = FKind != ckVertical;
    // The highlight drawn last lies on top where the two cross: the X line's when it is active,
    // otherwise the Y line's.
    if (view->FVMoveCursor) {
        if (yLine) DrawHighlight(ACanvas, m, false);
        if (xLine) DrawHighlight(ACanvas, m, true);
    } else {
        if (xLine) DrawHighlight(ACanvas, m, true);
        if (yLine) DrawHighlight(ACanvas, m, false);
    }
    ACanvas->Pen()->SetStyle(psSolid);
    for (bool x : {true, false}) {
        if (x ? !xLine : !yLine) continue;
        bool clamped = false;
        const int p = LinePixel(m, x, false, clamped);
        // A dotted line shows that the cursor's true place is outside the view and the line is
        // only held at the edge.
        ACanvas->Pen()->SetStyle(clamped ? psDot : psSolid);
        ACanvas->Pen()->SetWidth(1);
        ACanvas->Pen()->SetColor(FColor);
        ACanvas->Brush()->SetStyle(bsClear);
        DrawLine(ACanvas, m, x, p);
        // At the edge the pixel no longer stands for the cursor's value, so crossings marked there
        // would not lie on the line.
        if (!clamped) DrawCrossings(ACanvas, m, x, FPosition->X(), FPosition->Y(), false);
        DrawPreview(ACanvas, m, x);
        // DrawPreview may leave a dotted pen behind; this also makes sure that the canvas is left
        // with a solid one after the last pass.
        ACanvas->Pen()->SetStyle(psSolid);
    }
}

void TNZDisplayCursor::DrawCrossings(TCanvas* ACanvas, const TNZElementMapping&, bool AXLine, double AX, double AY,
                                     bool ATrail)
{
    TNZDisplayAxis* xAxis = EffectiveXAxis();
    TNZDisplayAxis* yAxis = EffectiveYAxis();
    for (int i = 0; i < FChannels->Count(); ++i) {
        TNZDisplayCursorChannelLink* link = FChannels->GetItem(i);
        TNZDisplayChannel* channel = link->Channel();
        // A link whose channel is not set, or whose channel is hidden, has no curve to mark.
        if (!channel || !channel->Visible()) continue;
        TNZScopePaintStruct paint;
        paint.ACanvas = ACanvas;
        paint.Trail = ATrail;
        // The line's own value is known, so by default the label shows the other coordinate: Y on
        // the X line and X on the Y line.
        paint.DefaultText = AXLine ? "%Y" : "%X";
        paint.ChannelIndex = link->Index();
        const auto mark = [link](void* AData, int PX, int PY, double X, double Y, bool AVertical) {
            link->DrawCrossing(*static_cast<TNZScopePaintStruct*>(AData), PX, PY, X, Y, AVertical);
        };
        // The X line's value is kept in the axis's tick units; the channel
        // is searched in its data units.
        if (AXLine && channel->GetXAxis() == xAxis)
            channel->ForEachYPointAtValue(&paint, xAxis->TickToData(AX), mark);
        else if (!AXLine && channel->GetYAxis() == yAxis)
            channel->ForEachXPointAtValue(&paint, AY, mark);
    }
}

// Both results can be true where the lines cross, and the cursor can then be dragged in both
// directions. Invisible cursors and those with CanDrag off are never hit.
bool TNZDisplayCursor::HitTest(bool& AVertical, bool& AHorizontal, const TRect& DispRect, int X, int Y)
{
    AVertical = false;
    AHorizontal = false;
    if (!Visible() || !FCanDrag) return false;
    const TNZElementMapping m = PrepareMapping(DispRect, false, false);
    // In a vertical chart the X line's pixel is a Y coordinate. Swapping the mouse point once lets
    // both tests below compare X with the X line and Y with the Y line.
    if (m.Vertical) std::swap(X, Y);
    bool clamped = false;
    if (FKind != ckHorizontal) {
        const int p = LinePixel(m, true, true, clamped);
        // Both bounds are exclusive, so a line at 100 is hit from 98 to 102. A line held at the
        // edge is tested at that edge, where it is drawn, and can be dragged back from there.
        AVertical = p - 3 < X && X < p + 3;
    }
    if (FKind != ckVertical) {
        const int p = LinePixel(m, false, true, clamped);
        AHorizontal = p - 3 < Y && Y < p + 3;
    }
    return AVertical || AHorizontal;
}

// AVertical moves the X line and AHorizontal the Y line. The two flags come in the opposite order
// to HitTest's, and as both are bool a swapped call still compiles.
void TNZDisplayCursor::MoveTo(bool AHorizontal, bool AVertical, const TRect& DispRect, int X, int Y)
{
    const TNZRealPoint old{FPosition->X(), FPosition->Y()};
    const double x = AVertical ? ValueAt(DispRect, true, {X, Y}) : old.X;
    const double y = AHorizontal ? ValueAt(DispRect, false, {X, Y}) : old.Y;
    // When snapping leads back to the old place, nothing is stored and no event is raised.
    if (x == old.X && y == old.Y) return;
    FPosition->SetX(x);
    FPosition->SetY(y);
    TNZDisplayCursors* cursors = Cursors();
    // Raised once, after both coordinates are set, so a handler does not see a half-finished move.
    // The new place is read back from FPosition and therefore includes the snapping and the limit
    // to the data range.
    if (cursors && cursors->OnPositionChange)
        cursors->OnPositionChange(FOwner ? FOwner->Control() : nullptr, Index(), old,
                                  TNZRealPoint{FPosition->X(), FPosition->Y()});
}

const TClassInfo& TNZDisplayCursors::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZDisplayCursors>("TNZDisplayCursors")
            .Property("OnPositionChange", &TNZDisplayCursors::OnPositionChange, &TNZDisplayCursors::OnPositionChange)
            .Build();
    return info;
}

// The class info passed on tells the base collection which class its items have.
TNZDisplayCursors::TNZDisplayCursors(TComponent* AOwner, const Ref<IRQLock>& ALock)
    : TNZSceneCollection(AOwner, ALock, &TNZDisplayCursor::StaticClassInfo())
{}

void TNZDisplayCursors::NewItemCreated(TCollectionItem* Item)
{
    TNZSceneCollection::NewItemCreated(Item);
    if (auto* cursor = dynamic_cast<TNZDisplayCursor*>(Item)) {
        // The new cursor takes the palette colour that is least used among the cursors of this
        // collection; the lambda counts how many of them have a given colour.
        cursor->SetColor(LeastUsedColor(kNZElementPalette, [this](TColor c) {
            int n = 0;
            for (int i = 0; i < Count(); ++i)
                if (auto* k = dynamic_cast<TNZDisplayCursor*>(Items(i)); k && k->Color() == c) ++n;
            return n;
        }));
    }
    // Done last, when the new cursor already has its colour.
    if (FOwner) FOwner->Recalculate();
}
