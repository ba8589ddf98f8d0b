#pragma once
// The X axes. They keep data values (sample positions in the channels'
// buffers) apart from tick values (what the axis writes: sample numbers,
// times or frequencies in a unit such as kHz or mSec). The ticks mode
// chooses the meaning; in the automatic mode the first visible channel that
// declares a domain decides it. The axis also tracks the number of samples
// on show and the X range of the channels' own X data. Its zoom window
// holds tick values: ZoomTo takes ticks, ZoomToData takes data values.
//
// A channel's stream start may mark the domain and the rate stale on the
// delivering thread; that only raises a flag, and the main thread, which
// alone reads the cached rate values, drops them at its next read.

#include <atomic>
#include <memory>

#include "scope/axes/display_axis.h"
#include "scope/views/grid_settings.h"

class INZDisplayHost;

enum TNZDisplayAxisTicksMode { atmAuto, atmAxis, atmBufferSamples, atmFrequency, atmIntensity, atmTime, atmManual };

class TNZBasicDisplayXAxis : public TNZDisplayAxis {
    PLATFORM_CLASS(TNZBasicDisplayXAxis, TNZDisplayAxis)
public:
    explicit TNZBasicDisplayXAxis(INZDisplayHost* ADisplay);

    virtual std::int32_t GetFirstSample() { return 0; }
    virtual std::int32_t GetLastSample();
    virtual double GetFirstValue() { return GetFirstSample(); }
    virtual double GetLastValue() { return GetLastSample(); }
    // 0 counts as 1024.
    virtual void SetSampleCount(std::int32_t ACount);
    std::int32_t Samples() const { return FSamples; }

    platform::TSize GetDefaultRect() const override;
    int GetStartMargin() const override;
    int GetEndMargin() const override;
    TNZViewAlign GetViewAlign() const override;
    // An X axis sits above or below the plot: vaLeft is stored as vaTop,
    // vaRight as vaBottom.
    void SetAlign(TNZViewAlign AValue) override;
    int GetAxisLength() const override;
    double GetScaleRange(bool ALog) const override;
    int GetLabelsHeight() const override;
    int GetLabelsWidth() const override;
    bool GetIsVerticalAxis() const override;
    bool GetPixelReversed() const override;
    bool GetValueDirectionReversed() const override { return !FReversed; }
    void UpdateSamples() override;
    void MouseMove(platform::TShiftState Shift, int X, int Y, bool& AHandled) override;
    void WheelZoomAt(const platform::TPoint& APoint, double AFactor) override;
    void Draw(TNZDisplayDrawPart ADrawPart, platform::TCanvas* ACanvas, bool Vertical, bool Printing) override;
    double CalculateStep() override;
    std::string GetAxisLabelText() override;

protected:
    double GetDataZoomedMin() override;
    double GetDataZoomedMax() override;

    double FStep = 1.0;
    std::int32_t FSamples = 0;
    platform::TPoint FOldMousePos{-1000, -1000};
    mutable int FTrackSize = 0;
};

class TNZDisplayXAxis : public TNZBasicDisplayXAxis {
    PLATFORM_CLASS(TNZDisplayXAxis, TNZBasicDisplayXAxis)
public:
    using TNZBasicDisplayXAxis::TNZBasicDisplayXAxis;
    bool GetLogScale() const override { return FScaleMode != smLinear; }

protected:
    TNZScaleMode FScaleMode = smLinear;
};

// The number of samples on show: taken from the channels (Autosize) or fixed.
class TNZScopeMaxSample : public TRQPersistentNotify {
    PLATFORM_CLASS(TNZScopeMaxSample, TRQPersistentNotify)
public:
    using TRQPersistentNotify::TRQPersistentNotify;
    bool Autosize() const { return FAutoScale; }
    void SetAutosize(bool Value) { FLock->Setter(FAutoScale, Value); }
    std::uint32_t Value() const { return FValue; }
    void SetValue(std::uint32_t Value) { FLock->Setter(FValue, Value, {}, true); }

private:
    bool FAutoScale = true;
    std::uint32_t FValue = 1024;
};

// The power of ten of the axis's unit: chosen from the rate, or given.
class TNZScopeXAxisUnitScale : public TRQPersistent {
    PLATFORM_CLASS(TNZScopeXAxisUnitScale, TRQPersistent)
public:
    TNZScopeXAxisUnitScale(TRQPersistent* AOwner, TNZDisplayAxis* AAxis);
    bool AutoScale() const { return FAutoScale; }
    void SetAutoScale(bool Value) { FLock->Setter(FAutoScale, Value); }
    std::int32_t Exponent() const { return FExponent; }
    void SetExponent(std::int32_t Value) { FLock->Setter(FExponent, Value); }

protected:
    void PropertyChanged() override;

private:
    TNZDisplayAxis* FAxis;
    bool FAutoScale = true;
    std::int32_t FExponent = 0;
};

class TNZBasicScopeXAxis : public TNZDisplayXAxis {
    PLATFORM_CLASS(TNZBasicScopeXAxis, TNZDisplayXAxis)
public:
    explicit TNZBasicScopeXAxis(INZDisplayHost* AScope);

    TNZDisplayAxisTicksMode TicksMode() const { return FTicksMode; }
    void SetTicksMode(TNZDisplayAxisTicksMode Value);
    TNZDisplayAxisCursorSettings* CursorSettings() const { return FCursorSettings.get(); }
    void SetCursorSettings(TNZDisplayAxisCursorSettings* Value);
    TNZScopeMaxSample* MaxSample() const { return FMaxSample.get(); }
    void SetMaxSample(TNZScopeMaxSample* Value) { FMaxSample->Assign(Value); }
    TNZScopeXAxisUnitScale* UnitScale() const { return FUnitScale.get(); }
    void SetUnitScale(TNZScopeXAxisUnitScale* Value) { FUnitScale->Assign(Value); }
    TNZDisplayGridDirectionalLinesSettings* DataView() const { return FDataView.get(); }
    void SetDataView(TNZDisplayGridDirectionalLinesSettings* Value) { FDataView->Assign(Value); }
    TNZDisplayGridDirectionalLinesSettings* GetGridSettings() const override { return FDataView.get(); }
    TNZScaleMode GetScaleMode() const override { return FScaleMode; }
    void SetScaleMode(TNZScaleMode Value) override;
    void InvalidateView() override;
    std::string GetAxisLabelText() override;

    // Zoom operations, under the axis's write lock. ZoomTo takes tick
    // values, ZoomToData data values (sample positions).
    void ZoomBy(double AValue, bool SaveHistory = true);
    void ZoomToData(double AMin, double AMax, bool SaveHistory = true);
    void ZoomTo(double AMin, double AMax, bool SaveHistory = true);
    void IntZoomTo(double YMin, double YMax, TNZZoomOperation Operation, bool NotifyPin) override;
    void MousePan(const platform::TPoint& APoint) override;
    void MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y, bool AInRect,
                   bool& AHandled) override;
    // A recomputation moved the full tick minimum: the window moves with it.
    void PanBy(double ADelta) override;

    // Modes and units.
    bool IsTimeMode() const { return FTicksMode == atmTime; }
    bool IsFrequencyMode();
    bool IsIntensityMode();
    bool IsAxisMode();
    bool GetInFrequencyDomain();
    bool GetInIntensityDomain();
    bool GetInAxisDomain();
    double GetSampleRate() { return CachedRate(FSampleRate); }
    double GetMaxFrequency() { return CachedRate(FMaxFreq); }
    double GetMaxTime() { return CachedRate(FMaxTime); }
    // The power of ten of the frequency and time units.
    int FrequencyExponent();
    int TimeExponent();
    // Any thread: the channels' rate or domain changed.
    void InvalidateDomain();
    void InvalidateMaxTime() { FMaxTime.Invalidate(); }

    // The X range of the channels' own X data.
    double GetCurrentMin();
    double GetCurrentMax();
    void CalculateMinMax();
    virtual double GetAutoMinFrequency() { return 0; }
    virtual double GetAutoMinTime() { return 0; }

    std::int32_t GetFirstSample() override;
    std::int32_t GetLastSample() override;
    double GetFirstValue() override { return GetCurrentMin(); }
    double GetLastValue() override { return GetCurrentMax(); }
    void SetSampleCount(std::int32_t ACount) override;
    void InvalidateCachedValues(bool AFull) override;

    // Conversions for the channels, zones and cursors.
    double ValueToSample(double X);
    double ScaleSpanToData(double X);
    int ValueToPixel(double AValue);
    void SnapToSample(double& AValue);
    void DefineProperties(platform::TFiler& Filer) override;

protected:
    double GetAutoMin() override;
    double GetAutoMax() override;
    double GetDataZoomedMin() override;
    double GetDataZoomedMax() override;
    double GetTickMin() override;
    double GetTickMax() override;
    double GetScaleMin() override;
    double GetScaleMax() override;

    // Reads a rate value after dropping stale ones the delivering thread
    // asked for.
    double CachedRate(TNZDisplayCachedValue& AValue);
    void ApplyPendingDomain();
    void UpdateDomain();
    // 0 in time and frequency modes, else the channels' X start.
    double AutoStart();
    double ComputeSampleRate();
    double ComputeMaxFrequency();
    double ComputeMaxTime();

    TNZDisplayAxisTicksMode FTicksMode = atmAuto;
    std::unique_ptr<TNZDisplayAxisCursorSettings> FCursorSettings;
    INZDisplayHost* FScope;
    std::unique_ptr<TNZScopeMaxSample> FMaxSample;
    std::unique_ptr<TNZScopeXAxisUnitScale> FUnitScale;
    std::unique_ptr<TNZDisplayGridDirectionalLinesSettings> FDataView;
    bool FMinMaxCalculated = false;
    double FCurrentMin = 0;
    double FCurrentMax = 0;
    TNZDisplayCachedValue FMaxFreq;
    TNZDisplayCachedValue FMaxTime;
    bool FDomainValid = false;
    bool FInFreqencyDomain = false;
    bool FInIntensityDomain = false;
    bool FInAxisDomain = false;
    TNZDisplayCachedValue FSampleRate;
    std::atomic<bool> FDomainStale{false};
};

PLATFORM_ENUM(TNZDisplayAxisTicksMode, "atmAuto", "atmAxis", "atmBufferSamples", "atmFrequency", "atmIntensity",
              "atmTime", "atmManual")
