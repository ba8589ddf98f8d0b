#pragma once
// The Y axes. TNZBasicDisplayYAxis gives a value axis its geometry (left or
// right of the plot, turned with a vertical display), its wheel zoom about
// the value under the mouse and its track-mark repaints; TNZDisplayYAxis
// adds the scale mode. TNZBasicScopeYAxis follows the data of its channels:
// unless zoomed, its range is the channels' extremes over the sample window
// their X axes show, widened by a margin, steadied over a history of the
// last refreshes and moved inwards only past a threshold.
//
// The history is emptied when a stream starts, on the thread that delivers
// it; that thread only raises a flag, and the main thread, which alone
// reads and writes the history, empties it at its next use.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "scope/axes/auto_scaling.h"
#include "scope/axes/axis_channel.h"
#include "scope/axes/display_axis.h"
#include "scope/views/grid_settings.h"

class INZDisplayHost;

class TNZBasicDisplayYAxis : public TNZDisplayAxis {
    PLATFORM_CLASS(TNZBasicDisplayYAxis, TNZDisplayAxis)
public:
    explicit TNZBasicDisplayYAxis(INZDisplayHost* ADisplay);

    int GetStartMargin() const override;
    int GetEndMargin() const override;
    TNZViewAlign GetViewAlign() const override;
    // A Y axis sits left or right of the plot: vaTop is stored as vaLeft,
    // vaBottom as vaRight.
    void SetAlign(TNZViewAlign AValue) override;
    int GetAxisLength() const override;
    int GetLabelsHeight() const override;
    int GetLabelsWidth() const override;
    bool GetIsVerticalAxis() const override;
    bool GetPixelReversed() const override;
    void MouseMove(platform::TShiftState Shift, int X, int Y, bool& AHandled) override;
    void WheelZoomAt(const platform::TPoint& APoint, double AFactor) override;

protected:
    platform::TPoint FOldMousePos{-1000, -1000};
};

class TNZDisplayYAxis : public TNZBasicDisplayYAxis {
    PLATFORM_CLASS(TNZDisplayYAxis, TNZBasicDisplayYAxis)
public:
    using TNZBasicDisplayYAxis::TNZBasicDisplayYAxis;
    TNZScaleMode ScaleMode() const { return FScaleMode; }
    bool GetHorizontalAlign() const override { return true; }
    int GetVerticalAlign() const override { return 2; }
    bool GetLogScale() const override { return FScaleMode != smLinear; }

protected:
    TNZScaleMode FScaleMode = smLinear;
};

class TNZBasicScopeYAxis : public TNZDisplayYAxis {
    PLATFORM_CLASS(TNZBasicScopeYAxis, TNZDisplayYAxis)
public:
    explicit TNZBasicScopeYAxis(INZDisplayHost* AScope);

    TNZScopeAutoScaling* AutoScaling() const { return FAutoScaling.get(); }
    void SetAutoScaling(TNZScopeAutoScaling* Value) { FAutoScaling->Assign(Value); }
    TNZDisplayAxisCursorSettings* CursorSettings() const { return FCursorSettings.get(); }
    void SetCursorSettings(TNZDisplayAxisCursorSettings* Value);
    TNZDisplayGridDirectionalLinesSettings* DataView() const { return FDataView.get(); }
    void SetDataView(TNZDisplayGridDirectionalLinesSettings* Value) { FDataView->Assign(Value); }
    TNZDisplayGridDirectionalLinesSettings* GetGridSettings() const override { return FDataView.get(); }
    TNZScaleMode GetScaleMode() const override { return FScaleMode; }
    void SetScaleMode(TNZScaleMode Value) override;
    void InvalidateStep() override;
    double CalculateStep() override;
    double GetScaleRange(bool ALog) const override;
    platform::TSize GetDefaultRect() const override;
    std::string GetAxisLabelText() override;

    // Zoom operations, under the axis's write lock.
    void ZoomBy(double AValue, bool SaveHistory = true);
    void ZoomToData(double AMin, double AMax, bool SaveHistory = true);
    void ZoomTo(double AMin, double AMax, bool SaveHistory = true);
    void DoZoomToData(bool SaveHistory, double AMin, double AMax);
    void IntZoomTo(double YMin, double YMax, TNZZoomOperation Operation, bool NotifyPin) override;
    void MousePan(const platform::TPoint& APoint) override;
    void MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y, bool AInRect,
                   bool& AHandled) override;

    // Auto-scaling history: emptied at a stream start (any thread), grown
    // by one entry per refresh with new data (main thread).
    void ResetHistory() override { FHistoryResetPending = true; }
    void AddHistory() override;
    std::uint32_t HistorySize();
    double GetDataMin();
    double GetDataMax();

    double ScaleToData(double X) const { return X; }
    // The pixel of a value inside the data view (zones).
    int ValueToPixel(double AValue);
    // A cursor's value moved onto the nearest sample of the bound channels.
    void SnapToSample(double& AValue);

    void Draw(TNZDisplayDrawPart ADrawPart, platform::TCanvas* ACanvas, bool Vertical, bool Printing) override;
    void DefineProperties(platform::TFiler& Filer) override;

protected:
    double GetAutoMin() override;
    double GetAutoMax() override;
    double GetDataZoomedMin() override;
    double GetDataZoomedMax() override;

    // Whether a visible bound channel has more than one value to draw.
    bool HasChannelData(std::size_t AMinCount);
    void ApplyPendingReset();

    double FStep = 1.0;
    INZDisplayHost* FScope;
    std::unique_ptr<TNZScopeAutoScaling> FAutoScaling;
    std::unique_ptr<TNZDisplayAxisCursorSettings> FCursorSettings;
    std::uint32_t FValBufIndex = 0;
    std::uint32_t FValBufSize = 0;
    mutable int FTrackSize = 0;
    double FCurrentMin = 0;
    double FCurrentMax = 0;
    std::unique_ptr<TNZDisplayGridDirectionalLinesSettings> FDataView;
    std::atomic<bool> FHistoryResetPending{false};

private:
    // One bound channel's extremes over its X axis's sample window, kept
    // while the channel draws the same values over the same window: the
    // minimum and the maximum are asked for once per channel draw, and each
    // would otherwise read every channel's values again.
    struct TChannelExtremes {
        INZAxisChannel* Channel = nullptr;
        // A second handle on the values: it shares their storage, so a write
        // through the channel's handle moves that handle to storage of its
        // own and the values no longer match.
        INZRealBuffer::Ptr Values;
        std::int32_t First = 0, Last = 0;
        double Min = 0, Max = 0;
    };
    // The extremes of AChannel's AValues over [AFirst, ALast), from the
    // cache when they are still the same.
    void ChannelExtremes(INZAxisChannel* AChannel, const INZRealBuffer::Ptr& AValues, std::int32_t AFirst,
                         std::int32_t ALast, double& AMin, double& AMax);
    double DataExtreme(bool AMax, double AEmptyValue);

    std::mutex FExtremesSection;
    std::vector<TChannelExtremes> FChannelExtremes;
};
