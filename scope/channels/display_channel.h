#pragma once
// TNZDisplayChannel: one trace of the display, whatever feeds it: colour,
// width, point marks, mode and mouse cursor; its X and Y axes (never nil
// after construction: nil means the display's main axis); the data, draw and
// screen buffers that the scope channel fills and the drawing reads; the
// lists through which element links, highlight zones and channel links
// point at it; its legend symbol; and the crossing queries over what was
// last drawn.
//
// Sections: the data section guards the current data (X, Y, gaps), the
// draw section the draw, screen and scaled buffers. Order: the display's
// lock, the scope's all-channel section, data section, draw section.
//
// The axis indexes are stored as "AxisIndex_" (Y, then X) and resolved
// after loading when the axes did not exist yet.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/buffers/integer_buffer.h"
#include "data/buffers/real_buffer.h"
#include "framework/locks/critical_section.h"
#include "platform/classes/filer.h"
#include "platform/controls/control.h"
#include "scope/channels/point_zone.h"
#include "scope/channels/scope_points.h"
#include "scope/axes/axis_channel.h"
#include "scope/display/scene_items.h"

class TNZDisplayAxis;
class INZAxisNumbering;
class TNZScopeDataView;

enum TNZScopeChannelMode { cmLine, cmStep, cmBar, cmPoint };
PLATFORM_ENUM(TNZScopeChannelMode, "cmLine", "cmStep", "cmBar", "cmPoint")

class TNZDisplayChannel;

// What a channel link (the fill between two channels) offers the channels it
// joins.
class INZChannelLinkEnd {
public:
    virtual ~INZChannelLinkEnd() = default;
    // AChannel is going away: the link lets go of it and leaves its list.
    virtual void ChannelRemoved(TNZDisplayChannel* AChannel) = 0;
    // The link binds its channels from their stored indexes.
    virtual void ResolveChannels() = 0;
};

using TNZScopeRealPoints = std::vector<double>;
// (AData, PX, PY, AXValue, AYValue, AVertical): one crossing of a channel.
using TNZPointAtValueProc =
    std::function<void(void* AData, int PX, int PY, double AXValue, double AYValue, bool AVertical)>;

// The drawing callback: (AData, ACanvas, AColor, APrinting, AScaledY,
// AScaledX, ACount, AXValues, AYValues, AYOffset, ARect).
using TNZChannelDrawCallback = std::function<void(
    void* AData, platform::TCanvas* ACanvas, platform::TColor AColor, bool APrinting,
    const platform::Ref<INZIntegerBuffer>& AScaledY, const platform::Ref<INZIntegerBuffer>& AScaledX, int ACount,
    const double* AXValues, const double* AYValues, double AYOffset, const platform::TRect& ARect)>;

class TNZDisplayChannel : public TNZSceneItem, public INZAxisChannel {
    PLATFORM_CLASS(TNZDisplayChannel, TNZSceneItem)
public:
    // What the axes read of the channel (its binding keeps it in their lists).
    bool AxisChannelVisible() override { return Visible(); }
    TNZDisplayAxis* AxisChannelXAxis() override { return GetXAxis(); }
    TNZDisplayAxis* AxisChannelYAxis() override { return GetYAxis(); }
    INZRealBuffer::Ptr AxisChannelYDrawBuffer() override { return FYDrawDataBuffer; }
    INZRealBuffer::Ptr AxisChannelXDrawBuffer() override { return FXDrawDataBuffer; }
    double AxisChannelSampleRate() override { return 0; }
    bool AxisChannelInFrequencyDomain() override { return false; }
    bool AxisChannelInIntensityDomain() override { return false; }
    bool AxisChannelInAxisDomain() override { return false; }
    void AxisChannelXDataRange(double& AMin, double& AMax, std::int32_t& ACount) override
    {
        int count = 0;
        GetXDataRange(AMin, AMax, count);
        ACount = count;
    }

    explicit TNZDisplayChannel(platform::TCollection* Collection);
    ~TNZDisplayChannel() override;
    void AfterConstruction() override;
    // The channel links hear of the channel while it still has its place.
    void BeforeDestruction() override;

    // --- published ---------------------------------------------------------
    int XAxisIndex() const { return GetXAxisIndex(); }
    void SetXAxisIndex(int Value);
    int YAxisIndex() const { return GetYAxisIndex(); }
    void SetYAxisIndex(int Value);
    platform::TColor Color() const { return FColor; }
    void SetColor(platform::TColor Value);
    std::int32_t Width() const { return FWidth; }
    // Clamped to 1 .. 2000.
    void SetWidth(std::int32_t Value);
    TNZScopePoints* Points() const { return FPoints.get(); }
    void SetPoints(TNZScopePoints* Value);
    TNZScopeChannelMode ChannelMode() const { return FChannelMode; }
    void SetChannelMode(TNZScopeChannelMode Value);
    platform::TCursor MouseCursor() const { return FMouseCursor; }
    void SetMouseCursor(platform::TCursor Value);

    // --- axes --------------------------------------------------------------
    TNZDisplayAxis* GetXAxis() const;
    TNZDisplayAxis* GetYAxis() const;
    // nil binds the display's main axis.
    void SetXAxis(TNZDisplayAxis* Value) { BindAxis(false, Value); }
    void SetYAxis(TNZDisplayAxis* Value) { BindAxis(true, Value); }
    int GetXAxisIndex() const;
    int GetYAxisIndex() const;
    // An axis being destroyed: the channel falls back to the main axis.
    void ReleaseAxis(TNZDisplayAxis* AAxis) override;
    // Binds the indexes read from a form (after loading, or when an axis
    // re-applies its bindings).
    void ApplyAxisIndexes();
    // The chart's axis numbering; nil on a display without one.
    INZAxisNumbering* AxisNumbering() const;
    TNZScopeDataView* DataView() const;
    // The plot's first pixel along X (left, or top when vertical).
    int GetPlotBegin() const;

    // --- lists of the elements that point at the channel --------------------
    void AddChannelLink(INZChannelLinkEnd* ALink);
    void RemoveChannelLink(INZChannelLinkEnd* ALink);
    void ResolveChannelLinks();
    int ChannelLinkCount() const { return static_cast<int>(FChannelLinks.size()); }
    // Element links are freed with the channel.
    void AddElementLink(platform::TObject* ALink);
    void RemoveElementLink(platform::TObject* ALink);
    int ElementLinkCount() const { return static_cast<int>(FLinkList.size()); }
    void AddHighlightZone(INZPointZone* ALink);
    void RemoveHighlightZone(INZPointZone* ALink);
    const std::vector<INZPointZone*>& HighlightZones() const { return FHighlightZonesList; }

    // --- notifications -------------------------------------------------------
    // The display's Recalculate.
    void Invalidate();
    // The drawing's cache is reset (the scope channel's own).
    virtual void InvalidateChannel() {}
    void Changed() override;

    // --- drawing, range and hit test (the scope channel's) ---------------------
    virtual void DrawChannel(platform::TCanvas* ACanvas, platform::TColor AColor, bool APrinting,
                             const platform::TRect& ARect, const TNZChannelDrawCallback& ACallback, void* AData) = 0;
    virtual void GetXDataRange(double& AMin, double& AMax, int& ACount) = 0;
    // Distance in pixels from (X, Y) to the drawn channel; 10000 when
    // nothing is near.
    virtual double ChannelHitTest(int X, int Y, int& AEndIndex, int& ABeginIndex, double& AFraction,
                                  std::uint8_t& AKind, platform::TPoint& APoint) = 0;
    virtual void PaintChannel(platform::TCanvas* ACanvas, platform::TColor AColor, bool APrinting,
                              const platform::TRect& ARect) = 0;

    // --- legend ------------------------------------------------------------------
    platform::TColor GetLegendColor() override { return FColor; }
    bool DrawLegendSymbol(platform::TCanvas* ACanvas, int X, int Y) override;
    // Hovered in the plot area, or highlighted from the legend while the
    // legend button shows it.
    bool GetIsHighlighted() override;
    void SetLegendHighlight(bool AValue) override;

    // --- crossings over the last drawing (main thread) -----------------------------
    TNZScopeRealPoints GetYPointsAtValue(double XValue);
    TNZScopeRealPoints GetXPointsAtValue(double YValue);
    void ForEachYPointAtValue(void* AData, double AValue, const TNZPointAtValueProc& ACallback);
    void ForEachXPointAtValue(void* AData, double AValue, const TNZPointAtValueProc& ACallback);

    // --- buffers (read by the elements on the main thread) ---------------------------
    TGKCriticalSection& DataSection() { return FDataCriticalSection; }
    TGKCriticalSection& DrawSection() { return FDrawCriticalSection; }
    bool IsRamp() const { return FIsRamp.load(); }
    // The current data, read under the data section.
    const platform::Ref<INZRealBuffer>& XData() const { return FXDataBuffer; }
    const platform::Ref<INZRealBuffer>& YData() const { return FYDataBuffer; }
    const platform::Ref<INZRealBuffer>& XDrawData() const { return FXDrawDataBuffer; }
    const platform::Ref<INZRealBuffer>& YDrawData() const { return FYDrawDataBuffer; }
    const platform::Ref<INZIntegerBuffer>& DrawGaps() const { return FDrawGapsBuffer; }
    const platform::Ref<INZRealBuffer>& XScreenData() const { return FXScreenDataBuffer; }
    const platform::Ref<INZRealBuffer>& YScreenData() const { return FYScreenDataBuffer; }
    // Each screen sample's pixels (and real X), mapped on first use after a
    // drawing that reduced the samples to columns.
    const platform::Ref<INZIntegerBuffer>& ScaledX()
    {
        MapScreenSamples();
        return FScaledIntDrawBufferX;
    }
    const platform::Ref<INZIntegerBuffer>& ScaledY()
    {
        MapScreenSamples();
        return FScaledIntDrawBufferY;
    }
    const platform::Ref<INZRealBuffer>& ScaledRealX()
    {
        MapScreenSamples();
        return FScaledRealDrawBufferX;
    }
    const platform::Ref<INZIntegerBuffer>& DownsampledX() const { return FDownsampledIntDrawBufferX; }
    const platform::Ref<INZIntegerBuffer>& DownsampledY() const { return FDownsampledIntDrawBufferY; }
    std::int32_t ScreenStartIndex() const { return FScreenStartIndex; }
    std::int32_t ScreenUsedWidth() const { return FScreenUsedWidth; }

    void DefineProperties(platform::TFiler& Filer) override;

protected:
    void PropertyChanged() override;
    bool IsVertical() const;
    // Maps the screen samples a drawing left unmapped (the scope channel's
    // drawing maps a reduced trace's samples only when asked for them).
    virtual void MapScreenSamples() {}
    // The shape of the point settings' Shape in the cell (L, T, R, B), as the
    // legend and the marks draw it (U: the stroke end inset).
    static void DrawPointShape(platform::TCanvas* ACanvas, int AShape, int Left, int Top, int Right, int Bottom, int X,
                               int Y, int U);

    platform::TColor FColor = 0;
    std::int32_t FWidth = 1;
    TNZDisplayAxis* FXAxis = nullptr;
    std::int32_t FXAxisIndex = 0;
    TNZDisplayAxis* FYAxis = nullptr;
    std::int32_t FYAxisIndex = 0;
    std::unique_ptr<TNZScopePoints> FPoints;
    TNZScopeChannelMode FChannelMode = cmLine;
    platform::TCursor FMouseCursor = 0;
    std::vector<platform::TObject*> FLinkList;
    std::vector<INZPointZone*> FHighlightZonesList;
    std::atomic<bool> FIsRamp{false};
    platform::Ref<INZIntegerBuffer> FDrawGapsBuffer;
    platform::Ref<INZIntegerBuffer> FDownsampledGapsBuffer;
    TGKCriticalSection FDrawCriticalSection;
    TGKCriticalSection FDataCriticalSection;
    platform::Ref<INZRealBuffer> FXDataBuffer, FYDataBuffer;
    platform::Ref<INZRealBuffer> FXDrawDataBuffer, FYDrawDataBuffer;
    platform::Ref<INZRealBuffer> FXScreenDataBuffer, FYScreenDataBuffer;
    platform::Ref<INZIntegerBuffer> FScaledIntDrawBufferX, FScaledIntDrawBufferY;
    platform::Ref<INZRealBuffer> FScaledRealDrawBufferX;
    platform::Ref<INZIntegerBuffer> FDownsampledIntDrawBufferX, FDownsampledIntDrawBufferY;
    std::int32_t FScreenStartIndex = 0;
    std::int32_t FScreenUsedWidth = 0;
    std::vector<INZChannelLinkEnd*> FChannelLinks;

private:
    friend class TNZScopeChannels; // gives a new channel its palette colour without the setter

    // Every channel link lets go of the channel.
    void TellChannelLinks();
    void BindAxis(bool AY, TNZDisplayAxis* Value);
    void ReadAxisIndexes(platform::TReader& Reader);
    void WriteAxisIndexes(platform::TWriter& Writer);
    // Shared by the two crossing iterators: pairs of screen samples whose
    // queried coordinate (X when AAlongX) crosses AValue.
    template <class F>
    void ForEachCrossing(bool AAlongX, double AValue, int AFirst, int ALast, bool ALog, F AFound);
};
