#pragma once
// The small types that filters, audio components, the display and its
// editors share: enumerations with their stored names, and the error,
// warning and caption events of the components.

#include <cstdint>
#include <string>

#include "platform/classes/method.h"
#include "platform/classes/typinfo.h"

// The window of the FIR design.
enum class TNZWindowType : std::uint8_t { wtRect, wtBartlett, wtBlackman, wtHamming, wtHanning, wtKaiser };
enum class TNZFourierNormalization : std::uint8_t { fnNone, fnNormalize, fnNormalizeSqrt };
enum class TNZDisplayMarkerShape : std::uint8_t {
    msPoint,
    msCircle,
    msSquare,
    msDiamond,
    msPlus,
    msCross,
    msStar,
    msTriangleUp,
    msTriangleDown,
    msTriangleLeft,
    msTriangleRight,
    msHLine,
    msVLine,
};
enum class TNZCoordinateMode : std::uint8_t {
    cmLeftTop,
    cmLeftBottom,
    cmLeftCenter,
    cmRightTop,
    cmRightBottom,
    cmRightCenter,
    cmTopCenter,
    cmBottomCenter,
    cmCenter,
};

PLATFORM_ENUM(TNZWindowType, "wtRect", "wtBartlett", "wtBlackman", "wtHamming", "wtHanning", "wtKaiser")
PLATFORM_ENUM(TNZFourierNormalization, "fnNone", "fnNormalize", "fnNormalizeSqrt")
PLATFORM_ENUM(TNZDisplayMarkerShape, "msPoint", "msCircle", "msSquare", "msDiamond", "msPlus", "msCross", "msStar",
              "msTriangleUp", "msTriangleDown", "msTriangleLeft", "msTriangleRight", "msHLine", "msVLine")
PLATFORM_ENUM(TNZCoordinateMode, "cmLeftTop", "cmLeftBottom", "cmLeftCenter", "cmRightTop", "cmRightBottom",
              "cmRightCenter", "cmTopCenter", "cmBottomCenter", "cmCenter")

// (Sender, ErrorText, ErrorCode, var Handled): a handler that sets Handled
// keeps the component from raising ENZException.
using TNZErrorEvent = platform::TEvent<platform::TObject*, const std::string&, std::int32_t, bool&>;
using TNZWarningEvent = platform::TEvent<platform::TObject*, const std::string&, std::int32_t>;
using TNZTextCaptionEvent = platform::TEvent<platform::TObject*, const std::string&>;
