#pragma once
// The display's pen: the class library's pen under the family's class name,
// so stored descriptions name it; its colour is the pen's own.

#include "platform/graphics/pen.h"

class TNZDisplayPen : public platform::TPen {
    PLATFORM_CLASS(TNZDisplayPen, platform::TPen)
public:
    TNZDisplayPen() = default;
};
