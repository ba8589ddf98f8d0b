#pragma once
// TNZScopeChannel: the scope's channel. It owns a Y and an X input pin
// (queued sink pins, listed by the scope in InputPins and XInputPins under
// the channel's name), takes arriving buffers as its current data, in step
// with the other visible linked channels of its rate, and only marks that
// new data is present: the delivering thread never paints. The scope's
// refresh moves the data into the draw buffers (UpdateDrawData, sharing the
// storage), and the drawing and hit tests read only those.
//
// Data (applications write it through Data, any thread): FYDataBuffer,
// FXDataBuffer (the index ramp for Y-only data) and FGapsBuffer (ascending
// indexes where a separately added block starts, never 0), under the data
// section.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "data/queues/nz_queued_pins.h"
#include "scope/channels/column_reduction.h"
#include "scope/channels/display_channel.h"
#include "scope/markers/channel_marker.h"

class INZChannelScope;
class TNZChannelData;

enum TNZChannelShadeMode { csmZero, csmTop, csmBottom };
PLATFORM_ENUM(TNZChannelShadeMode, "csmZero", "csmTop", "csmBottom")

// (Sender, XValue, YValue, Canvas, Highlighted, DefaultDraw): one bar about
// to be drawn; clearing DefaultDraw leaves it to the handler.
using TNZSampleDrawEvent = platform::TEvent<platform::TObject*, double, double, platform::TCanvas*&, bool, bool&>;
// (Sender, ChannelIndex, ChannelData, DataSize, WasChanged).
using TNZChannelDrawEvent = platform::TEvent<platform::TObject*, int, const double*, int, bool>;

class TNZScopeChannel : public TNZDisplayChannel, public INZMarkerChannel {
    PLATFORM_CLASS(TNZScopeChannel, TNZDisplayChannel)
public:
    explicit TNZScopeChannel(platform::TCollection* Collection);
    ~TNZScopeChannel() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    // --- published ------------------------------------------------------------
    TNZGKComboRealIntComplexPairedQueuedSinkPin* InputPin() const { return FInputPin; }
    TNZGKQueuedIntegerRealSinkPin* XInputPin() const { return FXInputPin; }
    TNZChannelShadeMode ShadeMode() const { return FShadeMode; }
    void SetShadeMode(TNZChannelShadeMode Value);
    const TNZSampleDrawEvent& OnSampleDraw() const { return FSampleDraw; }
    void SetOnSampleDraw(const TNZSampleDrawEvent& Value) { FSampleDraw = Value; }
    const TNZChannelDrawEvent& OnChannelDraw() const { return FOnChannelDraw; }
    void SetOnChannelDraw(const TNZChannelDrawEvent& Value) { FOnChannelDraw = Value; }
    TNZScopeChannelMarkers* Markers() const { return FMarkers.get(); }
    void SetMarkers(TNZScopeChannelMarkers* Value);
    // The copy of Markers that the drawing and the mouse use, taken when
    // new data arrive.
    TNZScopeChannelMarkers* DrawMarkers() const { return FDrawMarkers.get(); }
    void SetDrawMarkers(TNZScopeChannelMarkers* Value);

    // --- public -------------------------------------------------------------------
    TNZChannelData* Data() const { return FData.get(); }
    int MarkerSampleCount() override;
    // The scope the channel belongs to; nil on another display.
    INZChannelScope* Scope() const { return FScope; }
    double SampleRate() const { return FSampleRate.load(); }
    bool FrequencyDomain() const { return FFrequencyDomain; }
    bool IntensityDomain() const { return FIntensityDomain; }
    bool InAxisDomain() const { return FInAxisDomain; }
    double AxisChannelSampleRate() override { return SampleRate(); }
    bool AxisChannelInFrequencyDomain() override { return FFrequencyDomain; }
    bool AxisChannelInIntensityDomain() override { return FIntensityDomain; }
    bool AxisChannelInAxisDomain() override { return FInAxisDomain; }
    // From the block extremes the draw data's copy took.
    bool AxisChannelYExtremes(const INZRealBuffer::Ptr& AValues, std::int32_t AFirst, std::int32_t ALast, double& AMin,
                              double& AMax) override;
    bool HasNewBuffer() const { return FHasNewBuffer.load(); }
    bool DataChanged() const { return FDataChanged; }

    // From another scope channel: its data and draw data (shared) and its
    // published properties.
    void Assign(platform::TPersistent* Source) override;
    // Moves the channel; its two pin entries move with it.
    void SetIndex(int Value) override;
    void Changed() override;
    void InvalidateChannel() override;
    // A scale of its axes changed (direction, mode): the next drawing
    // maps every sample again.
    void ScaleChanged();
    // The channel's rate or domain changed: its X axis evaluates its domain
    // (units, caption, limits) again. Safe on any thread.
    void InvalidateXDomain();
    void GetXDataRange(double& AMin, double& AMax, int& ACount) override;

    // --- intake (see channel_intake.cpp) -----------------------------------------------
    TGKNotifyResult YPinOperation(TGKBasicPin* Pin, PDataTypeID DataType,
                                  const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);
    TGKNotifyResult XPinOperation(TGKBasicPin* Pin, PDataTypeID DataType,
                                  const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);
    // Either pin's handling under the scope's lock; a refused control
    // operation waits for the next hold.
    void PinOperation(bool AXPin, const platform::Ref<IGKNotifyOperation>& Operation);
    // Under ASection, the caller's hold of the scope's lock. False when the
    // hold was lost during the start's queries (a stop came meanwhile): the
    // start did not finish and is the caller's to keep.
    bool YOperation(const platform::Ref<IGKNotifyOperation>& Operation, const platform::Ref<IGKLockSection>& ASection);
    void XOperation(const platform::Ref<IGKNotifyOperation>& Operation);
    void TakeYBuffer(const platform::Ref<INZDataBuffer>& ABuffer);
    void TakeXYBuffers(const platform::Ref<INZData>& AX, const platform::Ref<INZData>& AY);
    void TakeQueuedBuffer();
    void TakeQueuedIfReady();
    // This channel's vote on whether another channel may take ASize samples
    // at ARate now.
    bool CanTakeSamples(std::uint32_t ASize, double ARate);
    void TakeSynchronised();
    void UpdateConnections();
    // Starts, stops and ignores that arrived while another thread held the
    // scope's stop lock, run now (the lock held). Those not run when the hold
    // is lost meanwhile wait for the next one; false then, and the scope is
    // the stopper's.
    bool ReplayPendingControls();
    bool ReplayPendingControls(const platform::Ref<IGKLockSection>& ASection);
    // Back at the head of the controls waiting for the next hold, in order.
    void KeepPendingControls(std::vector<std::pair<bool, platform::Ref<IGKNotifyOperation>>> AControls);
    void AddGap(std::int32_t AIndex);
    void ShiftGaps(std::uint32_t ACount);
    // The scope's sample limit was lowered to ALimit: longer data is cut.
    void ApplySizeLimit(std::uint32_t ALimit);
    // The refresh's move of the data into the draw buffers (main thread,
    // under the scope's lock and all-channel section).
    virtual void UpdateDrawData();

    // --- drawing (channel_drawing.cpp) and hit test (channel_hit_test.cpp) -----------
    void DrawChannel(platform::TCanvas* ACanvas, platform::TColor AColor, bool APrinting, const platform::TRect& ARect,
                     const TNZChannelDrawCallback& ACallback, void* AData) override;
    void PaintChannel(platform::TCanvas* ACanvas, platform::TColor AColor, bool APrinting,
                      const platform::TRect& ARect) override;
    // The scene's drawing of the channel in its own colours.
    void Draw(platform::TCanvas* ACanvas, const platform::TRect& ARect, bool APrinting) override;
    double ChannelHitTest(int X, int Y, int& AEndIndex, int& ABeginIndex, double& AFraction, std::uint8_t& AKind,
                          platform::TPoint& APoint) override;
    // The mouse-hit point and its label when this channel holds it.
    virtual void DrawMouseHitPoint(platform::TCanvas* ACanvas);

protected:
    friend class TNZChannelData;

    // Rebuilds the X ramp for AM Y values (data section held).
    void RebuildRamp(std::uint32_t AM);
    void SetNewBuffer() { FHasNewBuffer.store(true); }
    void ClearGaps();
    IGKNZQueuedPin* YQueue() const;
    TNZGKQueuedPinImpl* YQueueImpl() const;
    TNZGKQueuedPinImpl* XQueueImpl() const;

    // The drawing's scene and paint callbacks and their trace.
    void SceneDrawCallback(platform::TCanvas* ACanvas, bool APrinting, int ACount, double AYOffset,
                           const platform::TRect& ARect);
    void PaintDrawCallback(platform::TCanvas* ACanvas, platform::TColor AColor, bool APrinting, int ACount,
                           double AYOffset, const platform::TRect& ARect);
    void DrawTrace(platform::TCanvas* ACanvas, platform::TColor AColor, double AYOffset, const platform::TRect& ARect,
                   bool AColored, bool AHighlightPass);
    // The trace in each mode, over the first ACount drawn points.
    void DrawLines(platform::TCanvas* ACanvas, platform::TColor AColour, int ACount);
    void DrawSteps(platform::TCanvas* ACanvas, platform::TColor AColour, int ACount);
    void DrawSticks(platform::TCanvas* ACanvas, double AYOffset, const platform::TRect& ARect, int ACount,
                    bool AHighlightPass);
    void DrawDots(platform::TCanvas* ACanvas, platform::TColor AColour, int ACount, bool AHighlightPass);
    // A drawn point on the picture (X and Y swapped when vertical).
    platform::TPoint DrawnPoint(int AIndex) const;

    // The screen buffers, step by step: the plot and the axes' mappings, the
    // part of the data on screen, whether the cached buffers still hold for
    // them, each sample's pixel along X (returning the first column's offset
    // when reduced) and across, the reduction to a minimum and a maximum per
    // column, and the cache's new key.
    struct TDrawGeometry;
    struct TScreenRange;
    // Brings the screen buffers up to date for a drawing in ARect and hands
    // ADraw the screen samples drawn and the Y axis's offset; a failure goes
    // to the application's exception handler.
    void DrawScreenBuffers(const platform::TRect& ARect, const std::function<void(int ADrawn, double AYOffset)>& ADraw);
    TDrawGeometry DrawGeometry(const platform::TRect& ARect);
    TScreenRange ScreenRange(const TDrawGeometry& G);
    bool DrawKeyChanged(const TDrawGeometry& G, const TScreenRange& R, bool& AXChanged);
    std::int32_t MapX(const TDrawGeometry& G, const TScreenRange& R);
    // The first column's offset from the plot's when reduced (0 when not).
    static std::int32_t ColumnOffset(const TDrawGeometry& G, const TScreenRange& R);
    void MapY(const TDrawGeometry& G, const TScreenRange& R);
    void ReduceToColumns(const TDrawGeometry& G, const TScreenRange& R);
    void KeepDrawKey(const TDrawGeometry& G, const TScreenRange& R, std::int32_t AColumnOffset);
    // A reduced trace is drawn from its columns alone: each sample's pixels
    // are mapped only for what asks for them (hit tests, crossings, markers,
    // zone marks), with the mapping of the drawing that left them out.
    void MapScreenSamples() override;
    void MapXSamples();
    void MapYSamples();
    // The point marks after the trace: the channel's Points, or inside a
    // zone whose link shows points, that link's.
    void DrawPointMarks(platform::TCanvas* ACanvas, platform::TColor AColor, bool AColored, bool AHighlightPass);
    // The screen sample a drawn point stands for (a column's extreme when
    // the drawing is downsampled).
    int DrawnPointSample(int APoint) const;
    bool IsDrawnHighlighted() const;

    TNZGKComboRealIntComplexPairedQueuedSinkPin* FInputPin = nullptr;
    TNZGKQueuedIntegerRealSinkPin* FXInputPin = nullptr;
    INZChannelScope* FScope;
    platform::Ref<INZIntegerBuffer> FGapsBuffer;
    // The last index ramp made (data section), shared by the X data of the
    // same length.
    platform::Ref<INZRealBuffer> FRamp;
    bool FDataChanged = false;
    TNZChannelShadeMode FShadeMode = csmZero;
    std::atomic<bool> FHasNewBuffer{false};
    std::atomic<double> FSampleRate{0.0};
    bool FFrequencyDomain = false;
    bool FIntensityDomain = false;
    bool FInAxisDomain = false;
    // The drawing's cache key (-1: recompute).
    std::int32_t FCurrentDataSize = -1, FCurrentDownsampledDataSize = -1, FCurrentWidth = -1, FCurrentHeight = -1;
    std::int32_t FCurrentXBegin = -1, FCurrentYBegin = -1, FCurrentXDataOffset = -1;
    double FCurrentXMin = -1, FCurrentXMax = -1;
    double FCurrentAxisXMin = -1, FCurrentAxisXMax = -1, FCurrentAxisYMin = -1, FCurrentAxisYMax = -1;
    // The axes' offsets and factors the pixels were mapped with.
    double FCurrentXOffset = 0, FCurrentXFactor = 0, FCurrentYOffset = 0, FCurrentYFactor = 0;
    bool FCurrentXLogarithmic = false, FCurrentYLogarithmic = false;
    bool FCurrentXReversed = false, FCurrentYReversed = false;
    std::int32_t FXDrawMinValue = -1, FXDrawMaxValue = -1, FYDrawMinValue = -1, FYDrawMaxValue = -1;
    // The pixel mapping of the screen samples a drawing left for later (X
    // and Y apart, as a drawing may map one and keep the other).
    struct {
        bool XPending = false, YPending = false;
        int XCount = 0, YCount = 0;
        bool LogX = false, LogY = false;
        // Linear X: column t = v * XFactor, pixel t + XShift, real t * XSpan / XLast;
        // logarithmic X: XScale and XRealToData apart.
        double XFactor = 0, XScale = 0, XRealToData = 1, XShift = 0, XSpan = 1, XLast = 1;
        double YBase = 0, YFactor = 0;
    } FSampleMapping;
    // The extremes of the X draw data, known until new draw data arrive.
    struct {
        bool Known = false;
        // The draw data's X values are the channel's index ramp.
        bool Ramp = false;
        const double* Values = nullptr;
        int Count = 0;
        double Min = 0, Max = 0;
    } FXRange;
    // The block extremes of Y data set whole, with a handle sharing the
    // values they were taken of: those values stay as they are (a write
    // through any other handle copies them first), so the extremes hold for
    // any Y buffer on the same storage with the same size. The data's (data
    // section) and the drawing's.
    struct TYBlocks {
        platform::Ref<INZRealBuffer> Values;
        TNZBlockExtremes Extremes;
    };
    std::shared_ptr<const TYBlocks> FYBlocks, FYDrawBlocks;
    std::unique_ptr<TNZChannelData> FData;
    // Freed before the data.
    std::unique_ptr<TNZScopeChannelMarkers> FMarkers, FDrawMarkers;
    TNZSampleDrawEvent FSampleDraw;
    TNZChannelDrawEvent FOnChannelDraw;
    // Control operations refused by the lock, per pin (X: true), in order.
    std::mutex FPendingSection;
    std::vector<std::pair<bool, platform::Ref<IGKNotifyOperation>>> FPendingControls;
    bool FXPinActive = false;
    bool FYIsConnected = false;
    bool FXIsConnected = false;
};
