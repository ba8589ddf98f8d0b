#pragma once
// The chart's highlight and trail settings: per element kind, whether it
// reacts to hovering in the plot or in the legend and in which colour; the
// point and label that follow the mouse along a channel; the colour and font
// of the trails dragged elements leave. Any highlight change makes the chart
// re-evaluate and redraw its highlights.
//
// The published names "HiglightLegendButton", "HiglightFromLegend" and
// "HiglightFromMouse" are stored in forms exactly so.

#include <memory>

#include "data/common/nz_optional_label.h"
#include "platform/graphics/font.h"
#include "scope/display/view_settings.h"

class INZDisplayHost;

class TNZDisplayItemHighlighting : public TNZDisplayPersistent {
    PLATFORM_CLASS(TNZDisplayItemHighlighting, TNZDisplayPersistent)
public:
    explicit TNZDisplayItemHighlighting(INZDisplayHost* AOwner, bool AFromMouse = true);

    bool HiglightLegendButton() const { return FHiglightLegendButton; }
    void SetHiglightLegendButton(bool Value) { FLock->Setter(FHiglightLegendButton, Value); }
    bool HiglightFromLegend() const { return FHiglightFromLegend; }
    void SetHiglightFromLegend(bool Value) { FLock->Setter(FHiglightFromLegend, Value); }
    bool HiglightFromMouse() const { return FHiglightFromMouse; }
    void SetHiglightFromMouse(bool Value) { FLock->Setter(FHiglightFromMouse, Value); }
    platform::TColor Color() const { return FColor; }
    void SetColor(platform::TColor Value) { FLock->Setter(FColor, Value); }

    // The kind takes part in the data view's hit test.
    bool IsHighlightActive() const { return FHiglightLegendButton || FHiglightFromMouse; }

protected:
    void PropertyChanged() override;

    bool FHiglightLegendButton = true;
    bool FHiglightFromLegend = true;
    bool FHiglightFromMouse = true;
    platform::TColor FColor = 0xFF00;
};

// Channels and channel links: hovering them in the plot does not highlight
// them by default.
class TNZChannelItemHighlighting : public TNZDisplayItemHighlighting {
    PLATFORM_CLASS(TNZChannelItemHighlighting, TNZDisplayItemHighlighting)
public:
    explicit TNZChannelItemHighlighting(INZDisplayHost* AOwner) : TNZDisplayItemHighlighting(AOwner, false) {}
};

class TNZDisplayOptionalHighlighting : public TNZDisplayPersistent {
    PLATFORM_CLASS(TNZDisplayOptionalHighlighting, TNZDisplayPersistent)
public:
    using TNZDisplayPersistent::TNZDisplayPersistent;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FLock->Setter(FEnabled, Value); }
    platform::TColor Color() const { return FColor; }
    void SetColor(platform::TColor Value) { FLock->Setter(FColor, Value); }

protected:
    bool FEnabled = true;
    platform::TColor FColor = 255;
};

// The marked point and value label that follow the mouse along a channel.
// Its point label's text is the template of the mouse-hit label.
class TNZChannelMouseHitPoint : public TNZDisplayOptionalHighlighting {
    PLATFORM_CLASS(TNZChannelMouseHitPoint, TNZDisplayOptionalHighlighting)
public:
    explicit TNZChannelMouseHitPoint(INZDisplayHost* AOwner);
    ~TNZChannelMouseHitPoint() override;

    TNZOptionalLabel* PointLabel() const { return FPointLabel.get(); }
    void SetPointLabel(TNZOptionalLabel* Value);
    bool UseChannelColor() const { return FUseChannelColor; }
    void SetUseChannelColor(bool Value) { FLock->Setter(FUseChannelColor, Value); }

protected:
    void PropertyChanged() override;

private:
    std::unique_ptr<TNZOptionalLabel> FPointLabel;
    bool FUseChannelColor = true;
};

class TNZDisplayHighlighting : public TRQPersistent {
    PLATFORM_CLASS(TNZDisplayHighlighting, TRQPersistent)
public:
    explicit TNZDisplayHighlighting(INZDisplayHost* AOwner);
    ~TNZDisplayHighlighting() override;

    TNZChannelItemHighlighting* Channels() const { return FChannels.get(); }
    TNZChannelItemHighlighting* ChannelLinks() const { return FChannelLinks.get(); }
    TNZDisplayItemHighlighting* Markers() const { return FMarkers.get(); }
    TNZDisplayItemHighlighting* Zones() const { return FZones.get(); }
    TNZDisplayItemHighlighting* Ellipses() const { return FEllipses.get(); }
    TNZDisplayItemHighlighting* Cursors() const { return FCursors.get(); }
    TNZDisplayItemHighlighting* Labels() const { return FLabels.get(); }
    TNZDisplayItemHighlighting* CursorLinks() const { return FCursorLinks.get(); }
    TNZChannelMouseHitPoint* MouseHitPoint() const { return FMouseHitPoint.get(); }

    // Each writer copies into the part of that name, then the chart
    // re-evaluates its highlights.
    void SetChannels(TNZChannelItemHighlighting* Value) { Copy(FChannels.get(), Value); }
    void SetChannelLinks(TNZChannelItemHighlighting* Value) { Copy(FChannelLinks.get(), Value); }
    void SetMarkers(TNZDisplayItemHighlighting* Value) { Copy(FMarkers.get(), Value); }
    void SetZones(TNZDisplayItemHighlighting* Value) { Copy(FZones.get(), Value); }
    void SetEllipses(TNZDisplayItemHighlighting* Value) { Copy(FEllipses.get(), Value); }
    void SetCursors(TNZDisplayItemHighlighting* Value) { Copy(FCursors.get(), Value); }
    void SetLabels(TNZDisplayItemHighlighting* Value) { Copy(FLabels.get(), Value); }
    void SetCursorLinks(TNZDisplayItemHighlighting* Value) { Copy(FCursorLinks.get(), Value); }
    void SetMouseHitPoint(TNZChannelMouseHitPoint* Value) { Copy(FMouseHitPoint.get(), Value); }

private:
    void Copy(platform::TPersistent* Part, platform::TPersistent* Value);

    INZDisplayHost* FOwner;
    std::unique_ptr<TNZChannelItemHighlighting> FChannels, FChannelLinks;
    std::unique_ptr<TNZDisplayItemHighlighting> FMarkers, FZones, FEllipses, FCursors, FLabels, FCursorLinks;
    std::unique_ptr<TNZChannelMouseHitPoint> FMouseHitPoint;
};

class TNZDisplayTrails : public TRQPersistent {
    PLATFORM_CLASS(TNZDisplayTrails, TRQPersistent)
public:
    explicit TNZDisplayTrails(INZDisplayHost* AScope);

    platform::TColor Color() const { return FColor; }
    void SetColor(platform::TColor Value);
    platform::TFont* Font() const { return &FFont; }
    void SetFont(platform::TFont* Value) { FFont.Assign(Value); }

private:
    platform::TColor FColor = 0xFFFFFF;
    mutable platform::TFont FFont;
    INZDisplayHost* FScope;
};
