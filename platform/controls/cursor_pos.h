#pragma once
// Where the mouse pointer is on the screen, for controls that follow it
// between events (leaving a control without a leave event, hit tests from a
// timer).

#include "platform/graphics/geometry.h"

namespace platform {

// The pointer's screen position in P; false (P unchanged) when there is no
// GUI application to ask, as in console programs and tests without a screen.
bool GetScreenCursorPos(TPoint& P);

} // namespace platform
