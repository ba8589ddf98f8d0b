#pragma once
// The scope's main X and Y axes as far as they are built now: their
// orientation, limits from Min and Max, the zoom window, the axis length and
// the step rules of each kind. Their drawing, auto-scaling, sample windows
// and units arrive with the axes themselves.

#include "scope/axes/display_axis.h"

class TNZScopeAxis : public TNZDisplayAxis {
    PLATFORM_CLASS(TNZScopeAxis, TNZDisplayAxis)
public:
    using TNZDisplayAxis::TNZDisplayAxis;

    platform::TSize GetDefaultRect() const override { return {0, 0}; }
    TNZScaleMode GetScaleMode() const override { return FScaleMode; }
    void SetScaleMode(TNZScaleMode Value) override;
    int GetAxisLength() const override { return GetDataViewLength(); }
    double GetScaleRange(bool ALog) const override;
    void IntZoomTo(double AMin, double AMax, TNZZoomOperation Operation, bool NotifyPin) override;

protected:
    double GetAutoMin() override { return FMin->Value(); }
    double GetAutoMax() override { return FMax->Value(); }
    double GetDataZoomedMin() override { return FZoomed ? FZoomMin : DataFullMin(); }
    double GetDataZoomedMax() override { return FZoomed ? FZoomMax : DataFullMax(); }

    TNZScaleMode FScaleMode = smLinear;
};

class TNZScopeXAxis : public TNZScopeAxis {
    PLATFORM_CLASS(TNZScopeXAxis, TNZScopeAxis)
public:
    explicit TNZScopeXAxis(TNZDataDisplay* ADisplay);
    bool GetIsVerticalAxis() const override;
    bool GetPixelReversed() const override;
    bool GetValueDirectionReversed() const override { return !FReversed; }
    int GetLabelsWidth() const override;
    // A new automatic step at every call.
    double CalculateStep() override;
};

class TNZScopeYAxis : public TNZScopeAxis {
    PLATFORM_CLASS(TNZScopeYAxis, TNZScopeAxis)
public:
    explicit TNZScopeYAxis(TNZDataDisplay* ADisplay);
    bool GetIsVerticalAxis() const override;
    bool GetPixelReversed() const override;
    bool GetHorizontalAlign() const override { return true; }
    int GetVerticalAlign() const override { return 2; }
    int GetLabelsWidth() const override { return GetLabelsHeight(); }
    // The automatic step is kept while the scale stays the same.
    double CalculateStep() override;

private:
    double FStep = 1.0;
};
