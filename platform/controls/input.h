#pragma once
// Mouse buttons, shift states, key codes and cursors as the class library
// names them; the control window translates Qt's input into these.

#include <cstdint>

#include "platform/classes/set.h"
#include "platform/classes/typinfo.h"

namespace platform {

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;

// Virtual key codes the system's key handlers compare with; letters and
// digits are their upper-case character codes.
constexpr std::uint16_t VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
                        VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
                        VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46,
                        VK_APPS = 93, VK_ADD = 107, VK_SUBTRACT = 109, VK_F1 = 112;

using TCursor = int;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6, crSizeNS = -7,
                  crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11, crDrag = -12, crNoDrop = -13,
                  crHSplit = -14, crVSplit = -15, crNo = -18, crHelp = -20, crHandPoint = -21, crSizeAll = -22;

} // namespace platform

PLATFORM_ENUM(platform::TMouseButton, "mbLeft", "mbRight", "mbMiddle")
PLATFORM_ENUM(platform::TShiftStateItem, "ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble")
