#pragma once
// TNZScope: the scope display: it makes the channels, element collections,
// legend, main axes and data view (in the order that sets the views'
// layout: title, legend, X axis, Y axis, data view), moves the channels' new
// data into their drawing buffers on the refresh tick, and draws the scene
// in its fixed order.
//
// Lock order: the control's lock, then FAllChannelSection, then a channel's
// data section, then its draw section.

#include <cstdint>
#include <mutex>

#include "scope/core/data_chart.h"

class TNZScope : public TNZDataChart {
    PLATFORM_CLASS(TNZScope, TNZDataChart)
public:
    explicit TNZScope(platform::TComponent* AOwner);
    ~TNZScope() override;

    bool Vertical() const { return FVertical; }
    void SetVertical(bool Value);
    bool GetIsVertical() const override { return FVertical; }
    std::uint32_t SizeLimit() const { return FSizeLimit; }
    void SetSizeLimit(std::uint32_t Value);

    // After reading: a main Y axis stored with Min = Max shows -Max .. Max.
    void Loaded() override;
    bool ProcessNewData() override;
    void Recalculate() override;
    void Invalidate() override;
    void StreamStarted() override;
    void DrawScene(platform::TCanvas* ACanvas, const platform::TRect& ARect, bool APrinting,
                   const platform::TRegion& ARegion) override;

private:
    // The data view's clip: the four strips around it are excluded.
    void ClipToDataView(platform::TCanvas* ACanvas, const platform::TRegion& ARegion);

    bool FInDraw = false;
    bool FVertical = false;
    std::uint32_t FSizeLimit = 0;
    std::mutex FAllChannelSection;
};
