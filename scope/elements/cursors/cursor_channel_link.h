#pragma once
// Cursor-channel links: how a cursor marks its crossings with one channel:
// a small shape (Shape, Size, Pen, Brush, or the channel's colour) where the
// cursor's line crosses the drawn channel, and the channel's value written
// beside it (ChannelLabel).

#include <memory>
#include <string>

#include "data/common/nz_display_brush.h"
#include "data/common/nz_filter_types.h"
#include "platform/graphics/pen.h"
#include "scope/elements/channel_links/element_channel_link.h"
#include "scope/views/display_labels.h"

// What a cursor hands to the crossing callback of one link's channel.
struct TNZScopePaintStruct {
    platform::TCanvas* ACanvas = nullptr;
    // The crossing of a drag preview: drawn with the current pen and a clear
    // brush.
    bool Trail = false;
    // "%Y" for the vertical line, "%X" for the horizontal one.
    std::string DefaultText;
    int ChannelIndex = 0;
};

class TNZDisplayCursorChannelLink : public TNZDisplayElementChannelLink {
    PLATFORM_CLASS(TNZDisplayCursorChannelLink, TNZDisplayElementChannelLink)
public:
    explicit TNZDisplayCursorChannelLink(platform::TCollection* Collection);
    ~TNZDisplayCursorChannelLink() override;

    TNZDisplayLabel* ChannelLabel() const { return FChannelLabel.get(); }
    void SetChannelLabel(TNZDisplayLabel* Value) { FChannelLabel->Assign(Value); }
    bool UseChannelColor() const { return FUseChannelColor; }
    void SetUseChannelColor(bool Value);
    platform::TPen* Pen() const { return FPen.get(); }
    void SetPen(platform::TPen* Value) { FPen->Assign(Value); }
    std::uint32_t Size() const { return FSize; }
    void SetSize(std::uint32_t Value);
    TNZDisplayMarkerShape Shape() const { return FShape; }
    void SetShape(TNZDisplayMarkerShape Value);
    TNZDisplayBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TNZDisplayBrush* Value) { FBrush->Assign(Value); }

    // One crossing at the screen point (PX, PY) with the channel's values
    // there (AX in the channel's data units).
    void DrawCrossing(const TNZScopePaintStruct& APaint, int PX, int PY, double AX, double AY, bool AVertical);

private:
    void Redraw();

    std::unique_ptr<TNZDisplayLabel> FChannelLabel;
    bool FUseChannelColor = true;
    std::unique_ptr<platform::TPen> FPen;
    std::uint32_t FSize = 3;
    TNZDisplayMarkerShape FShape = TNZDisplayMarkerShape::msCircle;
    std::unique_ptr<TNZDisplayBrush> FBrush;
};

class TNZDisplayCursorChannelLinks : public TNZDisplayElementChannelLinks {
    PLATFORM_CLASS(TNZDisplayCursorChannelLinks, TNZDisplayElementChannelLinks)
public:
    TNZDisplayCursorChannelLinks(TRQCollectionItem* ACursor, INZDisplayHost* ADisplay);

    // Nil, adding nothing, while the chart has no channels.
    TNZDisplayCursorChannelLink* Add() { return static_cast<TNZDisplayCursorChannelLink*>(AddIfChannels()); }
    TNZDisplayElementChannelLink* AddLink() override { return Add(); }
    TNZDisplayCursorChannelLink* GetItem(int Index) const
    {
        return static_cast<TNZDisplayCursorChannelLink*>(Items(Index));
    }
};
