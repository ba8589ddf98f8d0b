/*
 * Publishes the zoom settings as stored properties and keeps the stack of saved axis zoom states.
 * The display uses one such list for undo and one for redo: it adds a state before a zoom changes
 * the axes and takes the newest back to restore it.
 */
#include "scope/core/display_zoom.h"

#include "platform/classes/typinfo.h"
#include "scope/axes/axis_zoom_state.h"
#include "scope/core/data_display.h"

using namespace platform;

const TClassInfo& TNZBasicDisplayZoom::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZBasicDisplayZoom>("TNZBasicDisplayZoom")
            .Property("MouseWheelEnabled", &TNZBasicDisplayZoom::MouseWheelEnabled,
                      &TNZBasicDisplayZoom::SetMouseWheelEnabled)
            .Default(true)
            .Build();
    return info;
}

const TClassInfo& TNZDisplayZoom::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZDisplayZoom>("TNZDisplayZoom")
            .Property("MouseZoom", &TNZDisplayZoom::MouseZoom, &TNZDisplayZoom::SetMouseZoom)
            .Default(true)
            .Property("KeyboardZoom", &TNZDisplayZoom::KeyboardZoom, &TNZDisplayZoom::SetKeyboardZoom)
            .Default(true)
            .Property("SelectionColor", &TNZDisplayZoom::SelectionColor, &TNZDisplayZoom::SetSelectionColor)
            .Default(clWhite)
            .Property("HoldOnZoom", &TNZDisplayZoom::HoldOnZoom, &TNZDisplayZoom::SetHoldOnZoom)
            .Default(true)
            .Property("HoldOnPan", &TNZDisplayZoom::HoldOnPan, &TNZDisplayZoom::SetHoldOnPan)
            .Default(false)
            .Property("Mode", &TNZDisplayZoom::Mode, &TNZDisplayZoom::SetMode)
            .Default(zmBoth)
            .Build();
    return info;
}

void TNZDisplayZoom::SetMode(TNZDisplayZoomMode Value)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    // Setting the mode already in use triggers no redraw.
    if (Value == FMode) return;
    FMode = Value;
    FOwner->InvalidateRefresh();
}

namespace {
constexpr std::size_t kMaxZoomSteps = 100;
} // namespace

TNZDisplayZoomList::TNZDisplayZoomList() = default;
TNZDisplayZoomList::~TNZDisplayZoomList() = default;

void TNZDisplayZoomList::Add(std::unique_ptr<TNZAxisZoomList> AAxisList)
{
    // Only the newest state is compared, so a zoom that changed nothing adds no empty undo step,
    // while A, B, A still keeps all three.
    if (!FList.empty() && FList.back()->IsEqual(*AAxisList)) return;
    FList.push_back(std::move(AAxisList));
    // The 101st state pushes out the oldest, so the latest 100 can be undone.
    if (FList.size() > kMaxZoomSteps) FList.erase(FList.begin());
}

std::unique_ptr<TNZAxisZoomList> TNZDisplayZoomList::Get()
{
    // Hands the newest state over to the caller, or null from an empty list; UndoZoom and RedoZoom
    // dereference the result and so ask HasItems first.
    if (FList.empty()) return nullptr;
    std::unique_ptr<TNZAxisZoomList> last = std::move(FList.back());
    FList.pop_back();
    return last;
}

void TNZDisplayZoomList::Clear()
{
    FList.clear();
}
