#pragma once
// TNZScope: the scope display: it makes the channels, element collections,
// legend, main axes and data view (in the order that sets the views'
// layout: title, legend, X axis, Y axis, data view), moves the channels' new
// data into their drawing buffers on the refresh tick, and draws the scene
// in its fixed order.
//
// Lock order: the control's lock, then FAllChannelSection, then a channel's
// data section, then its draw section.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "scope/channels/channel_scope.h"
#include "scope/core/data_chart.h"

class TGKPinList;
class TNZScopeChannel;

class TNZScope : public TNZDataChart, public INZChannelScope {
    PLATFORM_CLASS(TNZScope, TNZDataChart)
public:
    explicit TNZScope(platform::TComponent* AOwner);
    ~TNZScope() override;

    bool Vertical() const { return FVertical; }
    void SetVertical(bool Value);
    bool GetIsVertical() const override { return FVertical; }
    std::uint32_t SizeLimit() const override { return FSizeLimit.load(); }
    void SetSizeLimit(std::uint32_t Value);

    // One Y and one X input pin per channel, at the channel's index.
    TGKPinList* InputPins() const override { return FInputPins; }
    TGKPinList* XInputPins() const override { return FXInputPins; }
    // Makes the vote and the takes of all channels one step.
    std::recursive_mutex& AllChannelSection() override { return FAllChannelSection; }
    // Whether AChannel may take ASize samples at ARate now: every other
    // channel agrees; those then take what they hold queued.
    bool SynchronizeChannelSizes(TNZScopeChannel* AChannel, std::uint32_t ASize, double ARate) override;
    // Every channel records whether its pins are linked.
    void UpdateChannelConnections() override;

    // After reading: a main Y axis stored with Min = Max shows -Max .. Max.
    void Loaded() override;
    bool ProcessNewData() override;
    // The value label at the mouse-hit point: "%X : %Y" unless a handler of
    // OnCustomMouseHitLabel gives another text (through SetLabelText).
    std::string FormatMouseHitLabel() override;
    std::string GetMouseHitLabel() override;
    void SetLabelText(const std::string& AValue);
    // (Sender, XValue, YValue, var AxisLabel).
    using TNZCustomMouseLabelEvent = platform::TEvent<platform::TObject*, double, double, std::string&>;
    const TNZCustomMouseLabelEvent& OnCustomMouseHitLabel() const { return FOnCustomMouseHitLabel; }
    void SetOnCustomMouseHitLabel(const TNZCustomMouseLabelEvent& Value);
    void Recalculate() override;
    void Invalidate() override;
    void StreamStarted() override;
    // The chart's highlight settings, as the markers, elements and channels
    // ask for them.
    TNZDisplayHighlighting* Highlighting() const override { return TNZDataChart::Highlighting(); }
    // Every channel maps its samples again at the next drawing.
    void ScaleChanged() override;
    void DrawScene(platform::TCanvas* ACanvas, const platform::TRect& ARect, bool APrinting,
                   const platform::TRegion& ARegion) override;

private:
    // The data view's clip: the four strips around it are excluded.
    void ClipToDataView(platform::TCanvas* ACanvas, const platform::TRegion& ARegion);

    bool FInDraw = false;
    bool FVertical = false;
    std::atomic<std::uint32_t> FSizeLimit{0};
    std::recursive_mutex FAllChannelSection;
    TGKPinList* FInputPins = nullptr;
    TGKPinList* FXInputPins = nullptr;
    TNZCustomMouseLabelEvent FOnCustomMouseHitLabel;
    bool FNewText = false;
    std::string FNewLabelText;
};
