/*
 * Turns mouse events into the plot area's state and leaves decisions about elements, channels and
 * axes to the scene. A move stores the position and then runs the hit test, which updates the
 * highlight. A press the scene does not take sets FLeftMouseDown; a left release the scene does
 * not take clears it and, in zoom mode, zooms. While that flag is set the scene is not hit-tested.
 * Each scene call is guarded, so the view also works before SetScene.
 */
#include "scope/views/data_view_mouse.h"

#include "platform/classes/typinfo.h"
#include "scope/display/display_host.h"

using namespace platform;

const TClassInfo& TNZScopeDataViewMouse::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopeDataViewMouse>("TNZScopeDataViewMouse").Build();
    return info;
}

TNZScopeDataViewMouse::TNZScopeDataViewMouse(INZDisplayHost* ADisplay) : TNZCustomColorDisplayView(ADisplay) {}

// Item and marker are compared as pointers, so moving about inside one element causes no redraw
// here. A change of the highlighted channel alone does not count.
void TNZScopeDataViewMouse::UpdateHighlight()
{
    const TObject* oldItem = FHighlightedItem;
    const TNZScopeChannelMarker* oldMarker = FHighlightedMarker;
    MouseHitTest();
    if (oldItem != FHighlightedItem || oldMarker != FHighlightedMarker) FDisplay->InvalidateRefresh();
}

TRect TNZScopeDataViewMouse::ElementRect() const
{
    TRect r = DrawRect();
    // With Bottom at 200 the elements get 199; the other three edges stay as they are.
    r.Bottom -= 1;
    return r;
}

void TNZScopeDataViewMouse::ApplyElementCursor(TCursor ACursor)
{
    if (!FElementCursorChanged && ACursor == FDisplay->Control()->Cursor()) return;
    // Saved only on the first change: going straight from one element to another must not store
    // the first one's cursor as the control's own. With own cursor A and elements asking for B,
    // then C, FOwnCursor stays A.
    if (!FElementCursorChanged) FOwnCursor = FDisplay->Control()->Cursor();
    FDisplay->Control()->SetCursor(ACursor);
    FElementCursorChanged = true;
}

void TNZScopeDataViewMouse::RestoreCursor()
{
    if (!FElementCursorChanged) return;
    FElementCursorChanged = false;
    FDisplay->Control()->SetCursor(FOwnCursor);
}

void TNZScopeDataViewMouse::MouseHitTest()
{
    FHighlightedChannel = nullptr;
    TObject* old = FHighlightedItem;
    // During a drag the mouse may pass over other elements; none of them is to light up, and the
    // mouse cursor is left as it is.
    if (FDraggedCursor || FDraggedLink) {
        SwitchMouseHover(FHighlightedItem, nullptr);
        FHighlightedItem = nullptr;
        FHighlightedMarker = nullptr;
        return;
    }
    FHighlightedItem = nullptr;
    FHighlightedMarker = nullptr;
    const TPoint p = FCurrentMousePoint;
    // On a hit the scene has set the highlight itself, so the code below runs just for a miss: the
    // old item hears that the mouse left, and the control gets its own cursor back.
    if (FScene && DrawRect().Contains(p) && !FLeftMouseDown && FScene->SceneHitTest(*this, p, old)) return;
    if (FScene) FScene->SceneMouseLeft(old);
    SwitchMouseHover(old, FHighlightedItem);
    RestoreCursor();
}

void TNZScopeDataViewMouse::MouseMove(TShiftState Shift, int X, int Y, bool& AHandled)
{
    TNZCustomColorDisplayView::MouseMove(Shift, X, Y, AHandled);
    if (FScene) FScene->SceneTrackMouse(*this, X, Y);
    FCurrentMousePoint = {X, Y};
    if (FScene && FLeftMouseDown && FDisplay->NavigateMode() == nmPan && !FDraggedCursor && !FDraggedLink)
        FScene->ScenePan({X, Y});
    if (FLeftMouseDown || FLeftMouseItemDown) FDisplay->InvalidateRefresh();
    UpdateHighlight();
}

void TNZScopeDataViewMouse::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool AInView,
                                      bool& AHandled)
{
    TNZCustomColorDisplayView::MouseDown(Button, Shift, X, Y, AInView, AHandled);
    if (AHandled) return;
    // Comes before the AInView test, so a press outside the plot area reaches the axes as a pan
    // start too.
    if (FScene) FScene->ScenePanStart(X, Y);
    if (!AInView) return;
    FLeftMouseDownPoint = {X, Y};
    if (!FScene || !FScene->SceneMouseDown(*this, Button, Shift, X, Y, AInView, AHandled)) FLeftMouseDown = true;
}

void TNZScopeDataViewMouse::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, bool AInView)
{
    TNZCustomColorDisplayView::MouseUp(Button, Shift, X, Y, AInView);
    if (FScene && FScene->SceneMouseUp(*this, Button, Shift, X, Y, AInView)) return;
    if (Button != mbLeft) return;
    if (FLeftMouseDown) {
        FLeftMouseDown = false;
        if (FDisplay->NavigateMode() == nmZoom) ApplyMouseZoom(X, Y);
    }
}

void TNZScopeDataViewMouse::ControlMouseLeave()
{
    TNZCustomColorDisplayView::ControlMouseLeave();
    FExtHighlightZone = nullptr;
    FExtHighlightChannel = nullptr;
    FExtHighlightCursor = nullptr;
    FExtHighlightCursorLink = nullptr;
    FExtHighlightTextLabel = nullptr;
    FExtHighlightMarkerGroup = nullptr;
    FHighlightedItem = nullptr;
    FHighlightedChannel = nullptr;
    FHighlightedMarker = nullptr;
    // Puts the point far to the left of the plot area, so a hit test run while the mouse is away
    // finds nothing there.
    FCurrentMousePoint.X = -1000;
}

void TNZScopeDataViewMouse::ControlMouseEnter()
{
    TNZCustomColorDisplayView::ControlMouseEnter();
    FCurrentMousePoint = FDisplay->Control()->GetMousePos();
}

bool TNZScopeDataViewMouse::MouseZoomWindow(TNZRealRanges& ARanges) const
{
    return FScene && FScene->SceneZoomWindow(*this, ARanges);
}

void TNZScopeDataViewMouse::ApplyMouseZoom(int X, int Y)
{
    if (FScene) FScene->SceneApplyMouseZoom(*this, X, Y);
}

void TNZScopeDataViewMouse::SwitchMouseHover(TObject* AOld, TObject* ANew)
{
    if (AOld != ANew && FScene) FScene->SceneSwitchHover(AOld, ANew);
}

void TNZScopeDataViewMouse::Forget(const TObject* AItem)
{
    if (FHighlightedItem == AItem) FHighlightedItem = nullptr;
    if (FExtHighlightMarkerGroup == AItem) FExtHighlightMarkerGroup = nullptr;
    if (FMouseDownElement && FMouseDownElement == AItem) FMouseDownElement = nullptr;
}
