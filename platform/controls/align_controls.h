#pragma once
// The class library's alignment of controls inside an area: top-aligned
// controls from the top down in the order given, then bottom-aligned from
// the bottom up, left, right, and last the client-aligned ones over what is
// left. Hidden controls and those without an alignment keep their bounds.
// A window control lays out its children with it; a form whose window is
// not a control lays out the controls it places with it too.

#include <vector>

#include "platform/controls/control.h"

namespace platform {

void AlignControls(const std::vector<TControl*>& Controls, TRect Area);

} // namespace platform
