/*
 * Publishes the zoom settings and holds the one setter that does more than store its value. The
 * defaults declared here repeat the initial field values in the header, so a new default has to be
 * entered in both places.
 */
#include "scope/display/display_zoom.h"

#include "platform/classes/typinfo.h"
#include "scope/display/display_host.h"

using namespace platform;

const TClassInfo& TNZBasicDisplayZoom::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZBasicDisplayZoom>("TNZBasicDisplayZoom")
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
    // The section is held until the method returns, so the comparison, the store and the refresh
    // request form one step under the lock. Setting the current mode again returns before
    // InvalidateRefresh and causes no redraw.
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (Value == FMode) return;
    FMode = Value;
    FOwner->InvalidateRefresh();
}
