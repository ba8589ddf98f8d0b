#pragma once
// The value/pixel map of one axis over one value window: the window's scale
// (linear, or signed-log for a logarithmic axis), its direction and the
// length of the plot along the axis. transform gives the distance in pixels
// of a value from the window's origin end (its minimum, or its maximum when
// the values run reversed), unrounded; invTransform is its inverse. Each
// user rounds and places the result itself, so drawing keeps the pixels it
// always had. A plain value: no display, canvas or application needed.

class TNZScaleMap {
public:
    TNZScaleMap() = default;
    // [AMin, AMax] over ALength pixels (the ends at 0 and ALength - 1). An
    // empty window maps 0 to the middle, one pixel a unit: callers widen an
    // empty window before they map through it.
    TNZScaleMap(double AMin, double AMax, int ALength, bool ALog, bool AReversed);

    double Offset() const { return FOffset; }
    // Pixels a scale unit; negative when the values run reversed.
    double Factor() const { return FFactor; }
    bool Log() const { return FLog; }
    bool Reversed() const { return FReversed; }

    // A value in scale units: its signed logarithm on a logarithmic scale.
    double Scaled(double AValue) const;
    double Unscaled(double AScaled) const;
    double transform(double AValue) const { return FOffset + FFactor * Scaled(AValue); }
    double invTransform(double APixel) const;

private:
    double FOffset = 0;
    double FFactor = 1;
    bool FLog = false;
    bool FReversed = false;
};
