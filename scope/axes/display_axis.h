#pragma once
// TNZDisplayAxis: the base of every axis. It keeps the limits (Min, Max)
// and a zoom window clamped into the configured ranges, derives and caches
// full and zoomed limits in three value spaces (data, tick, real scale),
// and converts between values and pixels of the plot area for linear and
// signed-log scales in either direction. The four conversions differ by a
// pixel here and there on purpose: each keeps its own rounding.

#include <memory>
#include <string>
#include <vector>

#include "scope/axes/axis_values.h"
#include "scope/axes/cached_limits.h"
#include "scope/axes/optional_axis.h"
#include "scope/core/display_types.h"

using TNZCustomAxisLabelEvent = platform::TEvent<platform::TObject*, double, std::string&>;

class TNZDisplayAxis : public TNZTrackingOptionalAxis {
    PLATFORM_CLASS(TNZDisplayAxis, TNZTrackingOptionalAxis)
public:
    TNZDisplayAxis(TNZDataDisplay* ADisplay, bool AIsXAxis);
    ~TNZDisplayAxis() override;

    bool IsXAxis() const { return FIsXAxis; }

    // Published settings.
    TNZAxisValue* Min() const { return FMin.get(); }
    void SetMin(TNZAxisValue* Value);
    TNZMaxAxisValue* Max() const { return FMax.get(); }
    void SetMax(TNZMaxAxisValue* Value);
    TNZAxisFormat* Format() const { return FFormat.get(); }
    TNZDisplayAxisZoom* Zooming() const { return FZooming.get(); }
    platform::TColor Color() const { return FColor; }
    void SetColor(platform::TColor Value);
    platform::TFont* GetFont() const override { return &FFont; }
    bool Reversed() const { return FReversed; }
    virtual void SetReversed(bool Value);
    const TNZCustomAxisLabelEvent& OnCustomLabel() const { return FOnCustomLabel; }
    void SetOnCustomLabel(const TNZCustomAxisLabelEvent& Value);

    // A main axis's additional axes, in order.
    int AdditionalAxisCount() const { return static_cast<int>(FAdditionalAxes.size()); }
    TNZDisplayAxis* AdditionalAxis(int Index) const { return FAdditionalAxes.at(static_cast<std::size_t>(Index)); }
    void AddAdditionalAxis(TNZDisplayAxis* AAxis) { FAdditionalAxes.push_back(AAxis); }
    void RemoveAdditionalAxis(TNZDisplayAxis* AAxis);

    // Orientation.
    virtual bool GetPixelReversed() const { return GetDrawReversed(); }
    virtual bool GetValueDirectionReversed() const { return GetValueReversed(); }
    bool GetValueReversed() const override { return FReversed; }
    bool GetDrawReversed() const override { return FReversed; }
    bool GetLogScale() const override { return GetScaleMode() != smLinear; }

    // Value and pixel mapping.
    virtual void GetValueRange(double& AOffset, double& AFactor, double AMin, double AMax) const;
    int ScaleToPixel(double AValue);
    virtual double PixelToAxisValue(int APixel, const platform::TRect& ARect, double AMin, double AMax) const;
    double PixelToScale(int APosition);
    // False outside the data view, AxisPos then unchanged.
    bool GetValueAt(int X, int Y, double& AxisPos);
    int GetDataViewStart() const;
    int GetDataViewLength() const;

    // Conversions between the full ranges; each returns its argument when
    // the source range is empty.
    double TickToData(double X);
    double RealToTick(double X);
    double RealToData(double X);
    double DataSpanToTick(double X);

    // The cached limits.
    double DataFullMin() { return FDataTotal.Full().Min().GetValue(); }
    double DataFullMax() { return FDataTotal.Full().Max().GetValue(); }
    double DataZoomedMin() { return FDataTotal.Zoomed().Min().GetValue(); }
    double DataZoomedMax() { return FDataTotal.Zoomed().Max().GetValue(); }
    double TickFullMin() { return FScaleTick.Full().Min().GetValue(); }
    double TickFullMax() { return FScaleTick.Full().Max().GetValue(); }
    double TickZoomedMin() { return FScaleTick.Zoomed().Min().GetValue(); }
    double TickZoomedMax() { return FScaleTick.Zoomed().Max().GetValue(); }
    double RealFullMin() { return FScaleTotalReal.Full().Min().GetValue(); }
    double RealFullMax() { return FScaleTotalReal.Full().Max().GetValue(); }
    double RealZoomedMin() { return FScaleTotalReal.Zoomed().Min().GetValue(); }
    double RealZoomedMax() { return FScaleTotalReal.Zoomed().Max().GetValue(); }
    double CurrentMin() { return DataZoomedMin(); }
    double CurrentMax() { return DataZoomedMax(); }
    virtual void InvalidateCachedValues(bool AFull);
    virtual void InvalidateStep();

    // Zoom.
    bool IsZoomed() const { return FZoomed; }
    double ZoomMin() const { return FZoomMin; }
    double ZoomMax() const { return FZoomMax; }
    // Scales the zoom window about its centre by AValue.
    void IntZoom(TNZZoomOperation Operation, double AValue);
    virtual void IntZoomTo(double AMin, double AMax, TNZZoomOperation Operation, bool NotifyPin) = 0;
    virtual void ZoomByValue(double AValue) { IntZoom(zoZoom, AValue); }
    void ClampZoom();
    virtual bool GetCanZoomIn();
    virtual bool GetCanZoomOut();
    void ResetAxisZoom();

    // Ticks and labels.
    void FormatTickLabel(std::string& AText, double AValue) override;
    // From inside OnCustomLabel: the label's text.
    void SetTickText(const std::string& AValue);
    void StepChanged() override;
    // The axis's ticks into APainter (its own or the grid's).
    void EnumerateTicks(bool AFromEnd, platform::TCanvas* ACanvas, bool AGrid, bool AAllTicks,
                        const TNZTickPainter& AVerticalAxisPainter, const TNZTickPainter& AHorizontalAxisPainter);

    // Refresh-cycle steps of the X and Y axes.
    virtual void UpdateSamples() {}
    virtual void AddHistory() {}
    virtual void ResetHistory() {}
    virtual void PanBy(double) {}
    virtual void PanHook(double) {}

protected:
    // The limits the kinds of axis define.
    virtual double GetAutoMin() = 0;
    virtual double GetAutoMax() = 0;
    virtual double GetDataZoomedMin() = 0;
    virtual double GetDataZoomedMax() = 0;
    virtual double GetTickMin() { return DataFullMin(); }
    virtual double GetTickMax() { return DataFullMax(); }
    virtual double GetScaleMin() { return DataFullMin(); }
    virtual double GetScaleMax() { return DataFullMax(); }
    virtual double GetZoomedScaleMin();
    virtual double GetZoomedScaleMax();
    virtual double GetZoomedRealMin();
    virtual double GetZoomedRealMax();
    void ValueChanged();

    std::unique_ptr<TNZAxisValue> FMin;
    std::unique_ptr<TNZMaxAxisValue> FMax;
    bool FReversed = false;
    std::unique_ptr<TNZAxisFormat> FFormat;
    std::unique_ptr<TNZDisplayAxisZoom> FZooming;
    platform::TColor FColor = platform::clWhite;
    mutable platform::TFont FFont;
    double FZoomMin = 0;
    double FZoomMax = 0;
    bool FZoomed = false;
    TNZLimitCachedMinMaxValue FDataTotal;
    TNZLimitCachedMinMaxValue FScaleTotalReal;
    TNZLimitCachedMinMaxValue FScaleTick;
    TNZCustomAxisLabelEvent FOnCustomLabel;
    bool FNewText = false;
    std::string FNewTickText;

private:
    bool FIsXAxis;
    std::vector<TNZDisplayAxis*> FAdditionalAxes;
};
