/*
 * Draws channel markers and ties them to their marker group and to the data view. Draw lays down a
 * highlight pass when one is due, then the crosshair lines, symbol and label, and records the
 * point in FDrawPoint, which MarkerHitTest later compares with the mouse. Shape, pens and label
 * come from FGroup, and while a marker has a group it must also be in that group's list;
 * SetMarkerGroup keeps the two in step. Highlight and drag state is read from the data view, whose
 * pointers to a marker the destructor clears. Points are kept with X along the X axis and
 * exchanged for a vertical display.
 */
#include "scope/markers/channel_marker.h"

#include <algorithm>
#include <string>

#include "data/common/display_marker.h"
#include "platform/classes/errors.h"
#include "platform/classes/typinfo.h"
#include "scope/display/display_host.h"
#include "scope/display/highlighting.h"
#include "scope/markers/marker_chart.h"
#include "scope/markers/marker_group.h"
#include "scope/views/data_view.h"

using namespace platform;
using S = TNZDisplayMarkerShape;

const TClassInfo& TNZDisplayMarker::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayMarker>("TNZDisplayMarker").Build();
    return info;
}

// Null when there is no owner or the owner is a display without marker support, so callers must
// test the result.
INZMarkerChart* TNZDisplayMarker::Chart() const { return dynamic_cast<INZMarkerChart*>(FOwner); }

// A chart that is not null implies an owner that is not null, which is why FOwner needs no test of
// its own here.
TNZScopeDataView* TNZDisplayMarker::DataView() const { return Chart() ? FOwner->GetDataView() : nullptr; }

void TNZDisplayMarker::Changed()
{
    if (FGroup && FGroup->Display()) FGroup->Display()->Recalculate();
}

// Paints from back to front: the highlight, the crosshair lines, then the symbol with its label.
// Without a group there is nothing to take a shape or pen from, so nothing is drawn and FDrawPoint
// keeps its former value.
void TNZDisplayMarker::Draw(TCanvas* ACanvas, const TRect& DispRect, int X, int Y, double APosition, double AValue,
                            bool Printing)
{
    if (!FGroup) return;
    TNZDisplayMarkerCrosshairLines* lines = FGroup->CrosshairLines();
    // Each visible crosshair line from the plot's edge to the marker, its
    // pen AExtra pixels wider. A vertical display draws the symbol at the
    // exchanged point, so the lines meet it there.
    const bool vertical = FOwner && FOwner->GetIsVertical();
    const int mx = vertical ? Y : X, my = vertical ? X : Y;
    auto drawLines = [&](bool AOwnPen, TColor AColor, int AExtra) {
        const std::pair<TNZDisplayMarkerCrosshairLine*, std::pair<TPoint, TPoint>> parts[] = {
            {lines->Left(), {{DispRect.Left, my}, {mx, my}}},
            {lines->Top(), {{mx, DispRect.Top}, {mx, my}}},
            {lines->Right(), {{DispRect.Right, my}, {mx, my}}},
            {lines->Bottom(), {{mx, DispRect.Bottom}, {mx, my}}},
        };
        for (const auto& [line, ends] : parts) {
            if (!line->Visible()) continue;
            if (AOwnPen) ACanvas->SetPen(line->Pen());
            // The width comes from the line's own pen in both passes. With AExtra 2 a line of
            // width 1 is first drawn 3 wide, and the second pass covers its middle, leaving a
            // highlight edge on both sides.
            ACanvas->Pen()->SetWidth(line->Pen()->Width() + AExtra);
            if (!AOwnPen) {
                ACanvas->Pen()->SetStyle(psSolid);
                ACanvas->Pen()->SetColor(AColor);
            }
            ACanvas->MoveTo(ends.first.X, ends.first.Y);
            ACanvas->LineTo(ends.second.X, ends.second.Y);
        }
    };
    // The highlight goes under the normal drawing, so it shows as a rim around lines and symbol.
    // Paper output leaves it out, as hover and drag state belong to the screen.
    if (!Printing && (GetIsHighlighted() || GetIsMoved())) {
        const TColor colour = GetHighlightColor();
        ACanvas->Brush()->SetStyle(bsSolid);
        ACanvas->Brush()->SetColor(colour);
        ACanvas->Pen()->SetStyle(psSolid);
        ACanvas->Pen()->SetColor(colour);
        drawLines(false, colour, 2);
        ACanvas->Pen()->SetStyle(psSolid);
        ACanvas->Pen()->SetColor(colour);
        const S shape = FGroup->Shape();
        const bool lineLike = shape == S::msPlus || shape == S::msCross || shape == S::msStar || shape == S::msHLine ||
                              shape == S::msVLine;
        // A shape made of bare strokes gets no thicker when its size grows, so its pen is widened
        // by 2 instead. The other shapes get their rim from the AGrow of 1 passed below.
        ACanvas->Pen()->SetWidth(FGroup->Pen()->Width() + (lineLike ? 2 : 0));
        DrawMarker(ACanvas, X, Y, APosition, AValue, 1);
    }
    drawLines(true, 0, 0);
    // The passes above leave their own pen and brush on the canvas, so the group's must be
    // selected again before the symbol is drawn.
    ACanvas->SetBrush(FGroup->Brush());
    ACanvas->SetPen(FGroup->Pen());
    // Stored before any exchange for a vertical display; MarkerHitTest relies on that. DrawMarker
    // does not set it, so a drag ghost does not move the spot where the marker can be hit.
    FDrawPoint = {X, Y};
    DrawMarker(ACanvas, X, Y, APosition, AValue, 0);
}

void TNZDisplayMarker::DrawMarker(TCanvas* ACanvas, int X, int Y, double APosition, double AValue, int AGrow)
{
    if (!FGroup) return;
    const bool vertical = FOwner && FOwner->GetIsVertical();
    DrawDisplayMarker(ACanvas, X, Y, FGroup->Shape(), static_cast<std::int32_t>(FGroup->Size()), AGrow, vertical);
    // A grown symbol is a rim or a drag ghost; stopping here keeps the label from being written
    // again for it.
    if (AGrow != 0 || !FGroup->Labels()->Visible()) return;
    // DrawDisplayMarker is told about the vertical display itself, but the label code works in
    // screen coordinates and needs the point exchanged first.
    if (vertical) std::swap(X, Y);
    ACanvas->SetFont(FGroup->Labels()->Font());
    // A clear brush keeps the text from filling a box over the curve behind it.
    ACanvas->Brush()->SetStyle(bsClear);
    DrawMarkerLabel(ACanvas, X, Y, APosition, AValue);
}

// Places the text by its measured size, one switch for each axis. With the marker at (50, 100), a
// text of 30 x 12, CX 4, CY 0 and cmRightTop, the text starts at (54, 88): 4 pixels to the right,
// its bottom level with the marker. CX and CY push the text away from the marker on the left,
// right, top and bottom sides; in the centred cases they are a plain shift to the right or down.
void TNZDisplayMarker::DrawMarkerLabel(TCanvas* ACanvas, int X, int Y, double APosition, double AValue)
{
    if (!FOwner) return;
    const std::string text = FOwner->FormatValueLabel({X, Y}, FGroup->Labels()->Text(), APosition, AValue, "");
    // An empty text means no label; it needs no measuring or placing.
    if (text.empty()) return;
    const TSize size = ACanvas->TextExtent(text);
    const TNZDisplayMarkerPosition* p = FGroup->Labels()->Position();
    using M = TNZCoordinateMode;
    int x = 0, y = 0;
    switch (p->CoordinateMode()) {
    case M::cmLeftTop:
    case M::cmTopCenter:
    case M::cmRightTop: y = Y - size.cy - p->CY(); break;
    case M::cmLeftBottom:
    case M::cmBottomCenter:
    case M::cmRightBottom: y = Y + p->CY(); break;
    case M::cmLeftCenter:
    case M::cmCenter:
    case M::cmRightCenter: y = Y + p->CY() - size.cy / 2; break;
    }
    switch (p->CoordinateMode()) {
    case M::cmLeftTop:
    case M::cmLeftCenter:
    case M::cmLeftBottom: x = X - size.cx - p->CX(); break;
    case M::cmRightTop:
    case M::cmRightCenter:
    case M::cmRightBottom: x = X + p->CX(); break;
    case M::cmTopCenter:
    case M::cmCenter:
    case M::cmBottomCenter: x = X + p->CX() - size.cx / 2; break;
    }
    ACanvas->TextOut(x, y, text);
}

// Tests against the point of the last Draw, so a marker must have been drawn before it can be hit.
// ClearDrawData puts X at kNotDrawn, which the test for a negative X rejects.
bool TNZDisplayMarker::MarkerHitTest(int X, int Y) const
{
    if (FDrawPoint.X < 0 || !FGroup) return false;
    const int px = FDrawPoint.X, py = FDrawPoint.Y;
    // Very small symbols are treated as size 3, so that a marker of size 1 can still be caught
    // with the mouse.
    const int d = std::max<int>(static_cast<int>(FGroup->Size()), 3);
    const TRect box = MarkerHitBox(FGroup->Shape(), px, py, d);
    // The mouse comes in screen coordinates while FDrawPoint does not. On a vertical display a
    // marker stored at (120, 40) appears at (40, 120), so the mouse at (40, 120) is turned into
    // (120, 40) before the test.
    if (FOwner && FOwner->GetIsVertical()) std::swap(X, Y);
    return box.Contains({X, Y});
}

const TClassInfo& TNZScopeChannelMarker::StaticClassInfo()
{
    using C = TNZScopeChannelMarker;
    // MarkerGroup is not stored as a property; DefineProperties writes the group's index in its
    // place.
    static const TClassInfo& info = TClassBuilder<C>("TNZScopeChannelMarker")
                                        .Property("Position", &C::Position, &C::SetPosition)
                                        .Property("OnDragged", &C::OnDragged, &C::SetOnDragged)
                                        .Property("MarkerGroup", &C::MarkerGroup, &C::SetMarkerGroup)
                                        .Stored(false)
                                        .Property("OnMouseDown", &C::OnMouseDown, &C::OnMouseDown)
                                        .Property("OnMouseUp", &C::OnMouseUp, &C::OnMouseUp)
                                        .Property("OnClick", &C::OnClick, &C::OnClick)
                                        .Build();
    return info;
}

// Enters the default group's list as well as setting FGroup, since the group reaches its markers
// through that list. On an owner that has no marker groups the marker stays without a group.
TNZScopeChannelMarker::TNZScopeChannelMarker(TCollection* Collection) : TNZDisplayMarker(Collection)
{
    if (TNZScopeMarkerGroups* groups = Groups()) {
        TNZScopeMarkerGroup* group = groups->GetDefaultMarkerGroup();
        FGroup = group;
        group->AddMarker(this);
    }
}

// Takes the marker out of everything that points to it. When the group itself is freeing its
// markers, FGroup is already null and the list is left alone. The view's highlighted and dragged
// pointers are cleared so that the next mouse move or repaint does not use a freed marker.
TNZScopeChannelMarker::~TNZScopeChannelMarker()
{
    if (FOwner) FOwner->Recalculate();
    if (TNZScopeMarkerGroup* group = MarkerGroup()) group->RemoveMarker(this);
    if (TNZScopeDataView* view = DataView()) {
        if (view->FHighlightedMarker == this) view->FHighlightedMarker = nullptr;
        if (view->FDraggedMarker == this) view->FDraggedMarker = nullptr;
        view->Forget(this);
    }
}

void TNZScopeChannelMarker::AfterConstruction()
{
    inherited::AfterConstruction();
    if (Collection()) SetName("Marker" + std::to_string(Collection()->Count()));
}

TNZScopeMarkerGroups* TNZScopeChannelMarker::Groups() const
{
    const INZMarkerChart* chart = Chart();
    return chart ? chart->MarkerGroups() : nullptr;
}

void TNZScopeChannelMarker::SetPosition(std::int32_t Value)
{
    FLock->Setter(FPosition, Value, [this] {
        if (FOwner) FOwner->InvalidateRefresh();
    });
}

TNZScopeMarkerGroup* TNZScopeChannelMarker::MarkerGroup() const { return static_cast<TNZScopeMarkerGroup*>(FGroup); }

// Moves the marker from one group's list to the other's under the write lock. Null is ignored.
// Returning early for the same group keeps the marker's place in the list, and with it the order
// in which overlapping markers are hit.
void TNZScopeChannelMarker::SetMarkerGroup(TNZScopeMarkerGroup* AGroup)
{
    if (!AGroup) return;
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (AGroup == FGroup) return;
    if (TNZScopeMarkerGroup* old = MarkerGroup()) old->RemoveMarker(this);
    FGroup = AGroup;
    AGroup->AddMarker(this);
}

int TNZScopeChannelMarker::GetMarkerGroupIndex() const
{
    const TNZScopeMarkerGroups* groups = Groups();
    return groups && FGroup ? groups->IndexOf(FGroup) : -1;
}

void TNZScopeChannelMarker::SetMarkerGroupIndex(int AIndex)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    TNZScopeMarkerGroups* groups = Groups();
    if (!groups || AIndex < 0 || groups->Count() == 0) return;
    // The index is cut to the last group: with three groups, 7 gives group 2. SetMarkerGroup
    // enters the write lock again while it is held here.
    SetMarkerGroup(groups->GetItem(std::min(AIndex, groups->Count() - 1)));
}

// The group is carried over by index, not by pointer, because the source may belong to another
// chart with groups of its own. A source without a group gives -1, which changes nothing.
void TNZScopeChannelMarker::Assign(TPersistent* ASource)
{
    inherited::Assign(ASource);
    if (auto* source = dynamic_cast<TNZScopeChannelMarker*>(ASource))
        SetMarkerGroupIndex(source->GetMarkerGroupIndex());
}

void TNZScopeChannelMarker::DefineProperties(TFiler& Filer)
{
    inherited::DefineProperties(Filer);
    Filer.DefineProperty(
        "MarkerGroupIndex", [this](TReader& Reader) { SetMarkerGroupIndex(Reader.ReadInteger()); },
        [this](TWriter& Writer) { Writer.WriteInteger(GetMarkerGroupIndex()); }, true);
}

// True for the marker under the mouse and for every marker of a group highlighted from outside,
// such as by its legend entry.
bool TNZScopeChannelMarker::GetIsHighlighted()
{
    const TNZScopeDataView* view = DataView();
    return view && FGroup && (view->FExtHighlightMarkerGroup == FGroup || view->FHighlightedMarker == this);
}

TColor TNZScopeChannelMarker::GetHighlightColor()
{
    const INZMarkerChart* chart = Chart();
    return chart ? chart->Highlighting()->Markers()->Color() : clWhite;
}

// Pressing the mouse on a marker is not yet a move; the view's drag position must differ from the
// marker's own, which stays unchanged meanwhile.
bool TNZScopeChannelMarker::GetIsMoved()
{
    const TNZScopeDataView* view = DataView();
    return view && view->FDraggedMarker == this && FPosition != view->FDraggedMarkerPosition;
}

void TNZScopeChannelMarker::DrawDragGhost(TCanvas* ACanvas, int X, int Y, double APosition, double AValue)
{
    const INZMarkerChart* chart = Chart();
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->Pen()->SetStyle(psDot);
    ACanvas->Pen()->SetColor(chart ? chart->Trails()->Color() : clWhite);
    // Any AGrow other than 0 leaves out the label, so the ghost is an outline alone, 2 pixels
    // larger than the symbol.
    DrawMarker(ACanvas, X, Y, APosition, AValue, 2);
}

const TClassInfo& TNZScopeChannelMarkers::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopeChannelMarkers>("TNZScopeChannelMarkers").Build();
    return info;
}

TNZScopeChannelMarkers::TNZScopeChannelMarkers(TRQCollectionItem* AChannel, INZDisplayHost* AChart)
    : TNZDisplayCollection(AChannel, AChart, &TNZScopeChannelMarker::StaticClassInfo()), FChannel(AChannel)
{}

// The index is checked before Add, so a bad one raises the error without leaving a stray marker
// behind. With no groups at all, every index is refused. Add first puts the marker into the
// default group and SetMarkerGroup then moves it.
TNZScopeChannelMarker* TNZScopeChannelMarkers::AddMarkerAt(int AMarkerGroupIndex, int XValue)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    const auto* chart = dynamic_cast<INZMarkerChart*>(FOwner);
    TNZScopeMarkerGroups* groups = chart ? chart->MarkerGroups() : nullptr;
    if (!groups || AMarkerGroupIndex < 0 || AMarkerGroupIndex >= groups->Count())
        throw EListError("Index out of range : " + std::to_string(AMarkerGroupIndex));
    TNZScopeChannelMarker* marker = Add();
    marker->SetMarkerGroup(groups->GetItem(AMarkerGroupIndex));
    if (FChannel) marker->SetChannelIndex(FChannel->Index());
    marker->SetPosition(XValue);
    return marker;
}

// Samples count from 0, so a channel holding 100 of them has its last at 99 and the marker goes to
// 100, the sample still to come. An owner that is not an INZMarkerChannel gives position 0.
TNZScopeChannelMarker* TNZScopeChannelMarkers::AddMarkerAtCurrentPos(int AMarkerGroupIndex)
{
    auto* channel = dynamic_cast<INZMarkerChannel*>(FChannel);
    const int next = channel ? channel->MarkerSampleCount() : 0;
    return AddMarkerAt(AMarkerGroupIndex, next);
}

void TNZScopeChannelMarkers::Update(TCollectionItem* Item)
{
    TNZDisplayCollection::Update(Item);
    if (FOwner) FOwner->InvalidateRefresh();
}
