#pragma once
// The small types the display's parts share: draw parts, view alignment,
// navigation and zoom modes, and points and ranges in data units.

#include <cstdint>

#include "platform/classes/typinfo.h"

enum TNZDisplayDrawPart { ddpBackground, ddpForeground, ddpFeatures, ddpText };
// A fixed underlying type: the data view reports the value 4, past the names.
enum TNZViewAlign : int { vaTop, vaBottom, vaLeft, vaRight };
// The alignment the data view reports: it fills what the bars leave.
constexpr TNZViewAlign vaFill = static_cast<TNZViewAlign>(4);
enum TNZDisplayNavigateMode { nmZoom, nmPan };
enum TNZDisplayZoomMode { zmBoth, zmXAxis, zmYAxis };
enum TNZZoomOperation { zoUndo, zoRedo, zoMouseWheel, zoZoom, zoZoomOff };

struct TNZRealPoint {
    double X = 0;
    double Y = 0;
};

struct TNZRealRanges {
    double XOldMin = 0, YOldMin = 0, XOldMax = 0, YOldMax = 0;
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
};

PLATFORM_ENUM(TNZDisplayDrawPart, "ddpBackground", "ddpForeground", "ddpFeatures", "ddpText")
PLATFORM_ENUM(TNZViewAlign, "vaTop", "vaBottom", "vaLeft", "vaRight")
PLATFORM_ENUM(TNZDisplayNavigateMode, "nmZoom", "nmPan")
PLATFORM_ENUM(TNZDisplayZoomMode, "zmBoth", "zmXAxis", "zmYAxis")
