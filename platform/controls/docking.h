#pragma once
// Docking as far as the drag needs it: where a dockable control dragged to a
// screen point would dock. The control's side (ManualDock, ManualFloat, the
// small tool window a floating control lives in) is in docking.cpp.

#include "platform/controls/control.h"

namespace platform {

// The windowed control with DockSite set nearest above the control under
// ScreenPos, leaving out Dragged and everything inside it; null when there
// is none (a drop there floats Dragged).
TWinControl* DockSiteAt(const TPoint& ScreenPos, const TControl* Dragged);

} // namespace platform
