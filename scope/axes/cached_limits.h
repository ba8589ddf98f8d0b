#pragma once
// Cached axis limits: a limit computed by the axis (walking the channels'
// data) is kept until invalidated, so a paint computes it once rather than
// at every use. A recomputation reports how far the value moved.

#include <functional>

using TNZGetLimitEvent = std::function<double()>;
using TNZChangeLimitEvent = std::function<void(double AChange)>;

class TNZDisplayCachedValue {
public:
    explicit TNZDisplayCachedValue(TNZGetLimitEvent AGetLimit) : FGetLimit(std::move(AGetLimit)) {}

    void Invalidate() { FPopulated = false; }
    double GetValue();
    bool Cache() const { return FCahce; }
    // Off: every read recomputes.
    void SetCache(bool Value) { FCahce = Value; }

    TNZChangeLimitEvent OnChange;

private:
    bool FPopulated = false;
    double FValue = 0.0;
    TNZGetLimitEvent FGetLimit;
    bool FCahce = true;
};

class TNZScaleCachedMinMaxValue {
public:
    TNZScaleCachedMinMaxValue(TNZGetLimitEvent AGetMin, TNZGetLimitEvent AGetMax)
        : FMin(std::move(AGetMin)), FMax(std::move(AGetMax))
    {}
    void Invalidate()
    {
        FMin.Invalidate();
        FMax.Invalidate();
    }
    TNZDisplayCachedValue& Min() { return FMin; }
    TNZDisplayCachedValue& Max() { return FMax; }

private:
    TNZDisplayCachedValue FMin;
    TNZDisplayCachedValue FMax;
};

class TNZLimitCachedMinMaxValue {
public:
    TNZLimitCachedMinMaxValue(TNZGetLimitEvent AGetFullMin, TNZGetLimitEvent AGetFullMax,
                              TNZGetLimitEvent AGetZoomedMin, TNZGetLimitEvent AGetZoomedMax)
        : FFull(std::move(AGetFullMin), std::move(AGetFullMax)),
          FZoomed(std::move(AGetZoomedMin), std::move(AGetZoomedMax))
    {}
    void Invalidate()
    {
        FFull.Invalidate();
        FZoomed.Invalidate();
    }
    TNZScaleCachedMinMaxValue& Full() { return FFull; }
    TNZScaleCachedMinMaxValue& Zoomed() { return FZoomed; }

private:
    TNZScaleCachedMinMaxValue FFull;
    TNZScaleCachedMinMaxValue FZoomed;
};
