#pragma once
// The ticks of one axis as data, before anything is painted: the major
// ticks walked outwards from a start value with the axis's step, kept a
// minimum pixel distance apart and inside the plot's extent, and the minor
// ticks spread between neighbouring majors. A painter (the axis's own tick
// and label, or the plot's grid lines) then takes the list in order. Pure
// arithmetic: no display, canvas or application needed.

#include <functional>
#include <vector>

#include "scope/axes/scale_map.h"

struct TNZTick {
    // A major tick's value; 0 for a minor tick, which only has a pixel.
    double Value = 0;
    int Pixel = 0;
    bool Minor = false;
    // A major tick at zero (its value rounds to nothing at this step).
    bool Zero = false;
    bool operator==(const TNZTick&) const = default;
};

struct TNZTickWalk {
    // The zoomed window's map; pixels count from the far end of the plot's
    // extent when FromEnd (a Y axis's bottom), from its start otherwise.
    TNZScaleMap Map;
    bool FromEnd = true;
    // The plot's extent along the axis: ticks land in [Lo, Hi).
    int Lo = 0, Hi = 0;
    double ZMin = 0, ZMax = 1;
    double Step = 1;
    // Pixels a tick must keep from the previous one.
    int Distance = 1;
    // The walk of an axis whose pixels grow with falling values: it starts
    // upwards and paints zero only once.
    bool Mirrored = false;
    // Every major tick (false: only the first in the window).
    bool AllTicks = true;
    int MinorCount = 0;
    // The walk's start value when given (a custom start); otherwise the
    // multiple of the step nearest zero inside the window.
    bool AutoStart = true;
    double StartFrom = 0;
    // A decascale walks whole decades: the step is scaled by the decade of
    // the value one further on.
    bool Decades = false;
    // Optional: asked for every major value, may change the step (signed as
    // the walk's direction) and veto the tick.
    std::function<void(double AValue, double& AStep, bool& ADraw)> OnStep;
    // Widens a step the event gave until ticks keep their distance.
    std::function<double(double AStep)> AdjustStep;
};

std::vector<TNZTick> GenerateTicks(const TNZTickWalk& AWalk);
