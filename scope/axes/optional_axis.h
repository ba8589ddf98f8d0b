#pragma once
// The tick machinery every axis shares: the automatic major step (the
// smallest of 1, 2, 2.5, 5, 10, ... that keeps labels apart), a given step
// widened until ticks keep their distance, and the axis's settings turned
// into a tick walk (see tick_generator.h) whose ticks are then handed to a
// painter (the axis's own tick-and-label painter, or the plot area's grid
// painters).

#include <functional>

#include "platform/graphics/font.h"
#include "scope/axes/axis_ticks.h"
#include "scope/axes/tick_generator.h"
#include "scope/views/optional_view.h"

class TNZOptionalAxis : public TNZOptionalView {
    PLATFORM_CLASS(TNZOptionalAxis, TNZOptionalView)
public:
    using TNZOptionalView::TNZOptionalView;

    virtual TNZScaleMode GetScaleMode() const { return smLinear; }
    virtual void SetScaleMode(TNZScaleMode) {}
    virtual int GetAxisLength() const = 0;
    // The zoomed range's width, in signed-log units when ALog.
    virtual double GetScaleRange(bool ALog) const = 0;
    // Extent of a label across the axis: the height of "Xg" in the axis font.
    virtual int GetLabelsHeight() const;
    // Extent of a label along the axis, margin included.
    virtual int GetLabelsWidth() const = 0;
    virtual platform::TFont* GetFont() const = 0;

    double CalculateAutoStep();
    // A given step doubled until ticks are further apart than the minimum
    // distance (1 pixel for mtmOverride, the label height + 2 otherwise).
    double AdjustStep(TNZMajorTicksMode AMode, bool ARestrict, double AStep) const;
    bool IsStepValid() const;
    void InvalidateValidStep() { FValidStep = false; }

protected:
    bool FValidStep = false;
    double FOldRangeWidth = 0;
    int FOldSizeWidth = 0;
    TNZScaleMode FOldScaleMode = smLinear;
};

class TNZTrackingOptionalAxis;

// (Sender, ACanvas, APixel, AValue, AMinor, ALabelOffset, AZero)
using TNZTickPainter = std::function<void(TNZTrackingOptionalAxis*, platform::TCanvas*, int, double, bool, int, bool)>;
using TNZCustomStepEvent = platform::TEvent<platform::TObject*, double, double&, bool&>;

class TNZTrackingOptionalAxis : public TNZOptionalAxis {
    PLATFORM_CLASS(TNZTrackingOptionalAxis, TNZOptionalAxis)
public:
    explicit TNZTrackingOptionalAxis(INZDisplayHost* ADisplay);

    bool TrackCursor() const { return FTrackCursor; }
    void SetTrackCursor(bool Value) { FLock->Setter(FTrackCursor, Value); }
    platform::TColor TrackColor() const { return FTrackColor; }
    void SetTrackColor(platform::TColor Value) { FLock->Setter(FTrackColor, Value); }
    TNZMajorTicks* MajorTicks() const { return &FMajorTicks; }
    void SetMajorTicks(TNZMajorTicks* Value) { FMajorTicks.Assign(Value); }
    TNZMinorTicks* MinorTicks() const { return &FMinorTicks; }
    void SetMinorTicks(TNZMinorTicks* Value) { FMinorTicks.Assign(Value); }
    const TNZCustomStepEvent& OnCustomStep() const { return FOnCustomStep; }
    void SetOnCustomStep(const TNZCustomStepEvent& Value);

    virtual int GetLabelMargin() const { return 3; }
    virtual void FormatTickLabel(std::string& AText, double AValue) = 0;
    virtual double CalculateStep() = 0;
    virtual void StepChanged() = 0;
    virtual bool GetIsVerticalAxis() const = 0;
    virtual bool GetLogScale() const { return false; }
    virtual bool GetValueReversed() const { return false; }
    virtual bool GetDrawReversed() const { return false; }
    virtual bool GetHorizontalAlign() const { return false; }
    virtual int GetVerticalAlign() const { return 3; }
    // The direction code of growing values: 0 left to right, 1 right to
    // left, 2 bottom to top, 3 top to bottom.
    int GetLabelAlign() const;

    // The ticks of the zoomed window [AZMin, AZMax] as AMap places them,
    // as data; AGrid: for the plot's grid rather than the axis's labels.
    std::vector<TNZTick> AxisTicks(const TNZScaleMap& AMap, bool AFromEnd, bool AGrid, bool AMirrored, double AZMax,
                                   double AZMin, bool AAllTicks, int AMinDistance);
    // The ticks handed to APainter in order, majors with ALabelOffset.
    void PaintTicks(const std::vector<TNZTick>& ATicks, int ALabelOffset, platform::TCanvas* ACanvas,
                    const TNZTickPainter& APainter);
    // The axis's own tick-and-label painter.
    void DrawTickMark(platform::TCanvas* ACanvas, int APixel, double AValue, bool AMinor, int ALabelOffset, bool AZero);
    void DrawTrackLine(platform::TCanvas* ACanvas, int ATrackSize);

    void ControlMouseEnter() override;
    void ControlMouseLeave() override;

protected:
    void PropertyChanged() override;
    // The data view's extent along the axis.
    void ViewExtent(int& ALo, int& AHi) const;

    bool FTrackCursor = true;
    platform::TColor FTrackColor = platform::clRed;
    bool FMouseIsIn = false;
    mutable TNZMajorTicks FMajorTicks;
    mutable TNZMinorTicks FMinorTicks;
    TNZCustomStepEvent FOnCustomStep;
};
