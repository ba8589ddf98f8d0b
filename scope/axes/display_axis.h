#pragma once
// TNZDisplayAxis: the base of every axis. It keeps the limits (Min, Max)
// and a zoom window clamped into the configured ranges, derives and caches
// full and zoomed limits in three value spaces (data, tick, real scale),
// and converts between values and pixels of the plot area for linear and
// signed-log scales in either direction through its value map (scale_map.h).
// The four conversions differ by a pixel here and there on purpose: each
// keeps its own rounding.

#include <memory>
#include <string>
#include <vector>

#include "data/buffers/real_buffer.h"
#include "platform/classes/filer.h"
#include "scope/axes/axis_button_settings.h"
#include "scope/axes/axis_element.h"
#include "scope/axes/axis_values.h"
#include "scope/axes/cached_limits.h"
#include "scope/axes/optional_axis.h"
#include "scope/axes/scale_map.h"
#include "scope/base/display_types.h"
#include "scope/toolbars/toolbar_axis.h"
#include "scope/views/display_labels.h"

class INZAxisChannel;
class TNZAxisToolBar;
class TNZDisplayGridDirectionalLinesSettings;

using TNZCustomAxisLabelEvent = platform::TEvent<platform::TObject*, double, std::string&>;

class TNZDisplayAxis : public TNZTrackingOptionalAxis, public INZToolBarAxis {
    PLATFORM_CLASS(TNZDisplayAxis, TNZTrackingOptionalAxis)
public:
    TNZDisplayAxis(INZDisplayHost* ADisplay, bool AIsXAxis);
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
    TNZDisplayTitleLabel* AxisLabel() const { return FAxisLabel.get(); }
    void SetAxisLabel(TNZDisplayTitleLabel* Value) { FAxisLabel->Assign(Value); }
    TNZViewButtonSettings* Button() const { return FButton.get(); }
    void SetButton(TNZViewButtonSettings* Value) { FButton->Assign(Value); }
    void SetFont(platform::TFont* Value) { FFont.Assign(Value); }
    // The axis's own toolbar (zoom in, out, off and in one direction).
    TNZAxisToolBar* ToolBar() const { return FToolBar.get(); }
    void SetToolBar(TNZAxisToolBar* Value);
    // The caption the axis shows.
    virtual std::string GetAxisLabelText() { return {}; }
    // The grid lines the plot area draws at this axis's major ticks (none).
    virtual TNZDisplayGridDirectionalLinesSettings* GetGridSettings() const { return nullptr; }

    // The channels bound to this axis, in binding order.
    void AssociateChannel(INZAxisChannel* AChannel);
    void DissociateChannel(INZAxisChannel* AChannel);
    const std::vector<INZAxisChannel*>& AssociatedChannels() const { return FAssociatedChannels; }

    // A main axis's additional axes, in order.
    int AdditionalAxisCount() const { return static_cast<int>(FAdditionalAxes.size()); }
    TNZDisplayAxis* AdditionalAxis(int Index) const { return FAdditionalAxes.at(static_cast<std::size_t>(Index)); }
    void AddAdditionalAxis(TNZDisplayAxis* AAxis) { FAdditionalAxes.push_back(AAxis); }
    void RemoveAdditionalAxis(TNZDisplayAxis* AAxis);

    // The elements bound to this axis: released when the axis goes.
    TNZAssociatedElementList& AssociatedElements() { return FAssociatedElements; }
    // Every associated element binds again by its stored axis indexes.
    void ApplyAssociatedIndexes();

    // Orientation.
    virtual bool GetPixelReversed() const { return GetDrawReversed(); }
    virtual bool GetValueDirectionReversed() const { return GetValueReversed(); }
    bool GetValueReversed() const override { return FReversed; }
    bool GetDrawReversed() const override { return FReversed; }
    bool GetLogScale() const override { return GetScaleMode() != smLinear; }

    // Value and pixel mapping. The map of the window [AMin, AMax] over the
    // data view, in this axis's scale and value direction.
    TNZScaleMap ValueMap(double AMin, double AMax) const;
    // The map's offset and factor.
    void GetValueRange(double& AOffset, double& AFactor, double AMin, double AMax) const;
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
    // The inverse of TickToData: a data value as a tick value.
    double DataToTick(double X);
    // Zooms about the value under APoint, which keeps its pixel.
    virtual void WheelZoomAt(const platform::TPoint& /*APoint*/, double /*AFactor*/) {}
    // Moves a zoomed window by the mouse travel since StartMousePan.
    virtual void MousePan(const platform::TPoint& /*APoint*/) {}
    void StartMousePan(int X, int Y);
    virtual void AxisHook() {}
    // The axis toolbar's commands.
    void ToolBarZoomIn() override;
    void ToolBarZoomOut() override;
    void ToolBarZoomOff() override;
    // What the axis toolbar reads of its axis.
    TNZDisplayView* ToolBarAxisView() override { return this; }
    bool ToolBarAxisIsX() override { return IsXAxis(); }
    bool ToolBarAxisIsVertical() override { return GetIsVerticalAxis(); }
    bool ToolBarAxisCanZoomIn() override { return GetCanZoomIn(); }
    bool ToolBarAxisCanZoomOut() override { return GetCanZoomOut(); }
    bool ToolBarAxisIsZoomed() override { return IsZoomed(); }

    // Drawing: the axis line and ticks, the caption, the caption button.
    virtual void DrawAxis(platform::TCanvas* ACanvas, bool ADrawLine, bool AVertical);
    // The axis toolbar's part of the drawing (none while printing).
    void Draw(TNZDisplayDrawPart ADrawPart, platform::TCanvas* ACanvas, bool Vertical, bool Printing) override;
    // Ticks and labels without the axis line.
    void DrawEx(TNZDisplayDrawPart ADrawPart, platform::TCanvas* ACanvas, bool Vertical) override;
    void DrawVerticalAxisLabel(platform::TCanvas* ACanvas, platform::TFont* AFont, bool APrinting);
    void DrawHorizontalAxisLabel(platform::TCanvas* ACanvas, platform::TFont* AFont, bool APrinting);
    // The caption's rectangle; AFromText measures a turned caption's
    // thickness from its own text rather than from "Xg".
    platform::TRect CaptionRect(platform::TCanvas* ACanvas, bool AFromText);
    void ButtonHitTest(int X, int Y, bool AForceInvalidate);
    bool LabelButtonShown() const { return FLabelButtonShown; }
    bool LabelButtonDown() const { return FLabelButtonDown; }
    bool MousePanning() const { return FLeftMouseButtonDown; }

    // Mouse.
    void MouseMove(platform::TShiftState Shift, int X, int Y, bool& AHandled) override;
    void MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y, bool AInRect,
                   bool& AHandled) override;
    void MouseUp(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y, bool AInView) override;
    void MouseWheelDown(platform::TShiftState Shift, const platform::TPoint& MousePos) override;
    void MouseWheelUp(platform::TShiftState Shift, const platform::TPoint& MousePos) override;
    void ViewMouseEnter() override;
    void ViewMouseLeave() override;

    // Ticks and labels.
    void FormatTickLabel(std::string& AText, double AValue) override;
    // From inside OnCustomLabel: the label's text.
    void SetTickText(const std::string& AValue);
    void StepChanged() override;
    // A tick label's text.
    std::string LabelOf(double AValue);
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
    // The placement of an axis aligned AAlign: a vertical display turns
    // every axis a quarter (bottom to left, left to bottom, right to top,
    // top to right).
    TNZViewAlign TurnedAlign(TNZViewAlign AAlign) const;
    // The cached zoomed tick window, widened by 1 on each side when empty.
    void ZoomedTickWindow(double& AMin, double& AMax);
    // An ordered window at least 0.0001 wide, clamped, in force.
    void SetZoomWindow(double AMin, double AMax);
    // A public zoom: an undo step when asked, the change, a redraw and the
    // report of the main axes' windows before and after.
    template <class Change>
    void ZoomFramed(bool SaveHistory, Change AChange);
    // The width of a label's text in the axis font.
    int LabelWidth(double AValue);
    // The preferred size of an axis view: the widest label + 16 by the
    // height of "Xg" + 16, both grown by the caption's height when it
    // shows; or the fixed ViewSize. Sets the track mark's length (along the
    // width of a Y axis, AYAxis, in a plain display; across otherwise).
    platform::TSize AutoSizedRect(int ALabelWidth, int& ATrackSize, bool AYAxis);
    // The whole axis view: background, track mark, line, ticks and labels,
    // the caption (turned or straight) and the toolbar.
    void DrawFrame(TNZDisplayDrawPart ADrawPart, platform::TCanvas* ACanvas, bool Vertical, bool Printing,
                   bool ATurnedCaption, int ATrackSize);
    // After the view's mouse-down: a left press inside the axis that opened
    // no dialog starts a pan.
    void BeginMousePan(platform::TMouseButton Button, int X, int Y, bool AInRect, bool& AHandled);
    // AValue moved onto the nearest value of ABuffer when it lies strictly
    // inside the buffer's range (the first of equally near values); true
    // when it moved.
    static bool SnapToNearest(const INZRealBuffer::Ptr& ABuffer, double& AValue);
    // Older forms' "FixedPrecision", "Precision" and "Logarithmic".
    void DefineLegacyFormat(platform::TFiler& Filer);
    static std::vector<double> ReadFloatList(platform::TReader& Reader);
    // The caption's font, the lit button when shown, then a clear brush for the text.
    void DrawCaptionBase(platform::TCanvas* ACanvas, platform::TFont* AFont, bool APrinting, const platform::TRect& R);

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
    std::unique_ptr<TNZDisplayTitleLabel> FAxisLabel;
    std::unique_ptr<TNZViewButtonSettings> FButton;
    std::unique_ptr<TNZAxisToolBar> FToolBar;
    std::vector<INZAxisChannel*> FAssociatedChannels;
    double FMouseZoomMin = 0;
    double FMouseZoomMax = 0;
    bool FLeftMouseButtonDown = false;
    bool FLabelButtonShown = false;
    bool FLabelButtonDown = false;
    bool FDialogShown = false;

private:
    void ZoomStarted(bool SaveHistory, TNZRealRanges& AOld);
    void ZoomFinished(const TNZRealRanges& AOld);
    TNZAssociatedElementList FAssociatedElements;
    bool FIsXAxis;
    std::vector<TNZDisplayAxis*> FAdditionalAxes;
};

template <class Change>
void TNZDisplayAxis::ZoomFramed(bool SaveHistory, Change AChange)
{
    const platform::Ref<IGKLockSection> section = FLock->WriteLock();
    TNZRealRanges old;
    ZoomStarted(SaveHistory, old);
    AChange();
    FZoomed = true;
    ZoomFinished(old);
}
