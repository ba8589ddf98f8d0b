/*
 * Holds the shared look of markers and the list of markers that use it. Changes to brush, pen,
 * crosshair lines or label run through one handler to Redraw, which asks the display to refresh. A
 * scope group also hit-tests its markers, passes legend hovering on to the data view, and frees
 * its markers when it is cleared or destroyed. The collection gives a new group its colour and
 * supplies the default group that new markers join.
 */
#include "scope/markers/marker_group.h"

#include <algorithm>

#include "data/common/display_marker.h"
#include "platform/classes/typinfo.h"
#include "scope/base/least_used.h"
#include "scope/display/display_host.h"
#include "scope/display/highlighting.h"
#include "scope/markers/channel_marker.h"
#include "scope/markers/marker_chart.h"
#include "scope/views/data_view.h"

using namespace platform;
using S = TNZDisplayMarkerShape;

const TClassInfo& TNZDisplayMarkerPosition::StaticClassInfo()
{
    using C = TNZDisplayMarkerPosition;
    static const TClassInfo& info = TClassBuilder<C>("TNZDisplayMarkerPosition")
                                        .Property("CX", &C::CX, &C::SetCX)
                                        .Default(4)
                                        .Property("CoordinateMode", &C::CoordinateMode, &C::SetCoordinateMode)
                                        .Default(static_cast<int>(TNZCoordinateMode::cmRightTop))
                                        .Build();
    return info;
}

// The same values are declared as property defaults above, and the two must be changed together.
// The fields are set directly because AOnChange may lead to an owner that is not finished yet.
TNZDisplayMarkerPosition::TNZDisplayMarkerPosition(TPersistent* AOwnerProperty, const Ref<IRQLock>& ALock,
                                                   TNotifyEvent AOnChange)
    : TNZCoordinateOffset(AOwnerProperty, ALock, std::move(AOnChange))
{
    FCoordinateMode = TNZCoordinateMode::cmRightTop;
    FCX = 4;
}

const TClassInfo& TNZMarkerGroupLabel::StaticClassInfo()
{
    using C = TNZMarkerGroupLabel;
    static const TClassInfo& info =
        TClassBuilder<C>("TNZMarkerGroupLabel").Property("Position", &C::Position, &C::SetPosition).Build();
    return info;
}

TNZMarkerGroupLabel::TNZMarkerGroupLabel(TPersistent* AOwnerProperty, const Ref<IRQLock>& ALock, TNotifyEvent AOnChange)
    : TNZOptionalLabel(AOwnerProperty, ALock, std::move(AOnChange))
{
    // A change of the placement is a change of the label.
    FPosition =
        std::make_unique<TNZDisplayMarkerPosition>(this, FLock, TNotifyEvent([this](TObject*) { PropertyChanged(); }));
}

TNZMarkerGroupLabel::~TNZMarkerGroupLabel() = default;

const TClassInfo& TNZDisplayMarkerGroup::StaticClassInfo()
{
    using C = TNZDisplayMarkerGroup;
    static const TClassInfo& info =
        PublishMouseEvents(TClassBuilder<C>("TNZDisplayMarkerGroup")
                               .Property("Brush", &C::Brush, &C::SetBrush)
                               .Property("Pen", &C::Pen, &C::SetPen)
                               .Property("Shape", &C::Shape, &C::SetShape)
                               .Default(static_cast<int>(S::msPlus))
                               .Property("CrosshairLines", &C::CrosshairLines, &C::SetCrosshairLines)
                               .Property("Size", &C::Size, &C::SetSize)
                               .Default(3)
                               .Property("Labels", &C::Labels, &C::SetLabels)
                               .Property("CanDrag", &C::CanDrag, &C::SetCanDrag)
                               .Default(false))
            .Build();
    return info;
}

TNZDisplayMarkerGroup::TNZDisplayMarkerGroup(TCollection* Collection)
    : TNZSceneItem(Collection), FBrush(std::make_unique<TNZDisplayBrush>()), FPen(std::make_unique<TPen>())
{
    const TNotifyEvent redraw([this](TObject*) { Redraw(); });
    // Black is in no palette entry, so a new group does not count itself
    // when the collection picks its colour.
    FBrush->SetColor(clBlack);
    // Attached after the brush has its first colour, so that setting it does not ask for a redraw.
    FBrush->OnChange = redraw;
    FPen->OnChange = redraw;
    FCrosshairLines = std::make_unique<TNZDisplayMarkerCrosshairLines>(this, redraw);
    FLabels = std::make_unique<TNZMarkerGroupLabel>(this, FLock, redraw);
}

// The handlers capture this group, so they are detached before brush and pen go. Lines and label
// are released here explicitly, while the lock they share is held.
TNZDisplayMarkerGroup::~TNZDisplayMarkerGroup()
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    FBrush->OnChange = {};
    FPen->OnChange = {};
    FCrosshairLines.reset();
    FLabels.reset();
}

void TNZDisplayMarkerGroup::AfterConstruction()
{
    inherited::AfterConstruction();
    if (Collection()) SetName("MarkerGroup" + std::to_string(Collection()->Count()));
}

INZMarkerChart* TNZDisplayMarkerGroup::Chart() const { return dynamic_cast<INZMarkerChart*>(FOwner); }

TNZScopeDataView* TNZDisplayMarkerGroup::DataView() const { return Chart() ? FOwner->GetDataView() : nullptr; }

void TNZDisplayMarkerGroup::Redraw()
{
    if (FOwner) FOwner->InvalidateRefresh();
}

// The inner block ends the write lock before Redraw, so the display is not called with the lock
// held.
void TNZDisplayMarkerGroup::SetShape(TNZDisplayMarkerShape Value)
{
    {
        const Ref<IGKLockSection> section = FLock->WriteLock();
        FShape = Value;
    }
    Redraw();
}

void TNZDisplayMarkerGroup::SetSize(std::uint32_t Value)
{
    FLock->Setter(FSize, Value, [this] { Redraw(); });
}

void TNZDisplayMarkerGroup::Changed()
{
    if (FOwner) FOwner->Recalculate();
}

// Uses a fixed size of 3 instead of the group's Size, so that a group with large markers still
// fits its legend row.
bool TNZDisplayMarkerGroup::DrawLegendSymbol(TCanvas* ACanvas, int X, int Y)
{
    ACanvas->SetBrush(FBrush.get());
    ACanvas->SetPen(FPen.get());
    const bool vertical = FOwner && FOwner->GetIsVertical();
    // A single pixel would be lost in the legend: a point is a small dot there.
    if (FShape == S::msPoint) {
        ACanvas->Brush()->SetStyle(bsSolid);
        ACanvas->Brush()->SetColor(FPen->Color());
        // With X 10 and Y 20 the dot's box runs from (15, 19) to (18, 22), 3 pixels each way
        // around (16, 20), the same centre as the other shapes have. It is filled with the pen's
        // colour, not the brush's.
        ACanvas->Ellipse(X + 5, Y - 1, X + 8, Y + 2);
        return true;
    }
    // Centred in the 7 x 7 box around (X + 6, Y).
    DrawMarkerShape(ACanvas, TurnedMarkerShape(FShape, vertical), X + 6, Y, 3, 0, TNZMarkerAnchor::Centre);
    return true;
}

const TClassInfo& TNZScopeMarkerGroup::StaticClassInfo()
{
    using C = TNZScopeMarkerGroup;
    static const TClassInfo& info = TClassBuilder<C>("TNZScopeMarkerGroup")
                                        .Property("MouseCursor", &C::MouseCursor, &C::SetMouseCursor)
                                        .Default(crHandPoint)
                                        .Build();
    return info;
}

TNZScopeMarkerGroup::TNZScopeMarkerGroup(TCollection* Collection) : TNZDisplayMarkerGroup(Collection) {}

// The markers are freed while the group, its owner and the view can still be reached, since their
// destructors use the owner and the view. The view drops its pointers to the group last.
TNZScopeMarkerGroup::~TNZScopeMarkerGroup()
{
    if (FOwner) FOwner->Recalculate();
    Clear();
    if (TNZScopeDataView* view = DataView()) view->Forget(this);
}

// Destroys the markers themselves, not just their entries, so pointers to them held elsewhere
// become invalid. The group stays usable, with an empty list.
void TNZScopeMarkerGroup::Clear()
{
    // A marker that no longer knows its group does not write back into the
    // list being emptied.
    std::vector<TNZScopeChannelMarker*> markers;
    markers.swap(FMarkersList);
    for (TNZScopeChannelMarker* marker : markers)
        marker->ForgetGroup();
    for (TNZScopeChannelMarker* marker : markers)
        Free(marker);
}

// Does not look for duplicates or set the marker's own group; the caller sets FGroup and must have
// left the former group first.
void TNZScopeMarkerGroup::AddMarker(TNZScopeChannelMarker* AMarker) { FMarkersList.push_back(AMarker); }

// A marker that is not in the list is ignored.
void TNZScopeMarkerGroup::RemoveMarker(TNZScopeChannelMarker* AMarker)
{
    const auto it = std::find(FMarkersList.begin(), FMarkersList.end(), AMarker);
    if (it != FMarkersList.end()) FMarkersList.erase(it);
}

// Where markers overlap, the one that joined the group first wins. On a miss SelectedMarker is
// left untouched, so callers should go by the return value.
bool TNZScopeMarkerGroup::HitTest(int X, int Y, TNZScopeChannelMarker*& SelectedMarker) const
{
    for (TNZScopeChannelMarker* marker : FMarkersList)
        if (marker->MarkerHitTest(X, Y)) {
            SelectedMarker = marker;
            return true;
        }
    return false;
}

// This is about the legend entry; markers ask the view themselves. A view that is not null implies
// a chart, so Chart() can be used without a test.
bool TNZScopeMarkerGroup::GetIsHighlighted()
{
    const TNZScopeDataView* view = DataView();
    return view && (view->FHighlightedItem == this || view->FExtHighlightMarkerGroup == this) &&
           Chart()->Highlighting()->Markers()->HiglightLegendButton();
}

// Setting this one pointer in the view highlights all the group's markers, because they compare
// their group with it. Clearing does not depend on the option, so a highlight cannot stay behind
// if the option is switched off during a hover.
void TNZScopeMarkerGroup::SetLegendHighlight(bool AValue)
{
    TNZScopeDataView* view = DataView();
    if (!view) return;
    if (!AValue)
        view->FExtHighlightMarkerGroup = nullptr;
    else if (Chart()->Highlighting()->Markers()->HiglightFromLegend())
        view->FExtHighlightMarkerGroup = this;
    view->InvalidateView();
}

void TNZScopeMarkerGroup::DoMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool AInView,
                                      bool& AHandled)
{
    FMouseDown = true;
    inherited::DoMouseDown(Button, Shift, X, Y, AInView, AHandled);
}

// A release counts if the press was on this group too; a button pressed elsewhere and released
// here fires nothing. The flag is cleared first, so a handler that causes another release does not
// run twice.
void TNZScopeMarkerGroup::DoMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, bool AInView)
{
    if (!FMouseDown) return;
    FMouseDown = false;
    inherited::DoMouseUp(Button, Shift, X, Y, AInView);
}

const TClassInfo& TNZScopeMarkerGroups::StaticClassInfo()
{
    using C = TNZScopeMarkerGroups;
    static const TClassInfo& info =
        TClassBuilder<C>("TNZScopeMarkerGroups").Property("OnClick", &C::OnClick, &C::SetOnClick).Build();
    return info;
}

TNZScopeMarkerGroups::TNZScopeMarkerGroups(TComponent* AOwner, const Ref<IRQLock>& ALock)
    : TNZSceneCollection(AOwner, ALock, &TNZScopeMarkerGroup::StaticClassInfo())
{}

// One handler on the collection is enough. Otherwise a single group that can be dragged or has a
// mouse handler makes the answer true, and an empty collection gives false.
bool TNZScopeMarkerGroups::WantsMarkerClicks() const
{
    if (FOnClick) return true;
    for (int i = 0; i < Count(); ++i) {
        const TNZScopeMarkerGroup* g = GetItem(i);
        if (g->CanDrag() || g->OnMouseDown || g->OnMouseUp || g->OnClick) return true;
    }
    return false;
}

// Does not return null for an empty collection: it adds a group, which changes the collection as a
// side effect.
TNZScopeMarkerGroup* TNZScopeMarkerGroups::GetDefaultMarkerGroup()
{
    return Count() > 0 ? GetItem(Count() - 1) : Add();
}

void TNZScopeMarkerGroups::NewItemCreated(TCollectionItem* Item)
{
    TNZSceneCollection::NewItemCreated(Item);
    auto* group = dynamic_cast<TNZDisplayMarkerGroup*>(Item);
    if (!group) return;
    // Counts how many groups have each palette colour in their brush and takes the least used.
    // With two groups in one colour, one in a second and none in a third, the third is less used
    // than the others. The brush is still black during the count and gets the pen's colour
    // afterwards; setting it earlier would make the new group count itself.
    group->Pen()->SetColor(LeastUsedColor(kNZElementPalette, [this](TColor c) {
        int n = 0;
        for (int i = 0; i < Count(); ++i)
            if (GetItem(i)->Brush()->Color() == c) ++n;
        return n;
    }));
    group->Brush()->SetColor(group->Pen()->Color());
    if (FOwner) FOwner->Recalculate();
}
