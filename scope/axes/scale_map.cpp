#include "scope/axes/scale_map.h"

#include "scope/base/scope_math.h"

TNZScaleMap::TNZScaleMap(double AMin, double AMax, int ALength, bool ALog, bool AReversed)
    : FLog(ALog), FReversed(AReversed)
{
    // A reversed window is mapped as the mirrored one (-AMax .. -AMin) and
    // the factor turned; the signed logarithm is odd, so both scales agree.
    const double e = AReversed ? -AMin : AMax;
    const double f = AReversed ? -AMax : AMin;
    // The window's width in halves: a window reaching beyond half the
    // largest double at both ends still gets a finite factor.
    const double g = HalfSpan(Scaled(f), Scaled(e));
    if (g != 0) {
        FFactor = (ALength - 1) * 0.5 / g;
        FOffset = -Scaled(f) * FFactor;
    } else {
        FOffset = (ALength - 1) * 0.5;
        FFactor = 1.0;
    }
    if (AReversed) FFactor = -FFactor;
}

double TNZScaleMap::Scaled(double AValue) const { return FLog ? SLog(AValue) : AValue; }

double TNZScaleMap::Unscaled(double AScaled) const { return FLog ? SLogInverse(AScaled) : AScaled; }

double TNZScaleMap::invTransform(double APixel) const { return Unscaled((APixel - FOffset) / FFactor); }
