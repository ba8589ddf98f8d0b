#pragma once
// The display's zoom settings (published Zooming): which mouse and key
// gestures zoom, the selection's pen colour, whether zooming holds the
// display, and which axes the wheel and the selection act on.

#include "scope/base/display_types.h"
#include "scope/display/view_settings.h"

class TNZBasicDisplayZoom : public TNZDisplayPersistent {
    PLATFORM_CLASS(TNZBasicDisplayZoom, TNZDisplayPersistent)
public:
    using TNZDisplayPersistent::TNZDisplayPersistent;
    bool MouseWheelEnabled() const { return FMouseWheelEnabled; }
    void SetMouseWheelEnabled(bool Value) { FMouseWheelEnabled = Value; }

protected:
    bool FMouseWheelEnabled = true;
};

class TNZDisplayZoom : public TNZBasicDisplayZoom {
    PLATFORM_CLASS(TNZDisplayZoom, TNZBasicDisplayZoom)
public:
    using TNZBasicDisplayZoom::TNZBasicDisplayZoom;

    bool MouseZoom() const { return FMouseZoom; }
    void SetMouseZoom(bool Value) { FMouseZoom = Value; }
    bool KeyboardZoom() const { return FKeyboardZoom; }
    void SetKeyboardZoom(bool Value) { FKeyboardZoom = Value; }
    platform::TColor SelectionColor() const { return FSelectionColor; }
    void SetSelectionColor(platform::TColor Value) { FSelectionColor = Value; }
    bool HoldOnZoom() const { return FHoldOnZoom; }
    void SetHoldOnZoom(bool Value) { FHoldOnZoom = Value; }
    bool HoldOnPan() const { return FHoldOnPan; }
    void SetHoldOnPan(bool Value) { FHoldOnPan = Value; }
    TNZDisplayZoomMode Mode() const { return FMode; }
    // Under the write lock; refreshes the display when it changed.
    void SetMode(TNZDisplayZoomMode Value);

private:
    bool FMouseZoom = true;
    bool FKeyboardZoom = true;
    platform::TColor FSelectionColor = platform::clWhite;
    bool FHoldOnZoom = true;
    bool FHoldOnPan = false;
    TNZDisplayZoomMode FMode = zmBoth;
};
