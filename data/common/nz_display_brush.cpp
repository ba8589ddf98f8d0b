/*
 * Holds a second colour beside the platform brush's own and passes it down whenever the style is
 * not clear.
 */
#include "data/common/nz_display_brush.h"

#include "platform/graphics/color_type.h"

const platform::TClassInfo& TNZDisplayBrush::StaticClassInfo()
{
    static const platform::TClassInfo& info =
        platform::TClassBuilder<TNZDisplayBrush>("TNZDisplayBrush")
            .Property("Color", &TNZDisplayBrush::Color, &TNZDisplayBrush::SetColor)
            .Type(platform::TColorTypeInfo())
            .Property("Style", &TNZDisplayBrush::Style, &TNZDisplayBrush::SetStyle)
            .Build();
    return info;
}

void TNZDisplayBrush::SetColor(platform::TColor Value)
{
    FDisplayColor = Value;
    // For a clear brush the colour waits in FDisplayColor until SetStyle chooses another style.
    if (platform::TBrush::Style() != platform::bsClear) platform::TBrush::SetColor(Value);
}

void TNZDisplayBrush::SetStyle(platform::TBrushStyle Value)
{
    platform::TBrush::SetStyle(Value);
    if (Value != platform::bsClear) platform::TBrush::SetColor(FDisplayColor);
}

void TNZDisplayBrush::Assign(platform::TPersistent* Source)
{
    if (auto* brush = dynamic_cast<platform::TBrush*>(Source)) {
        // Style and painting colour stay as they are; the copied colour is painted with after a
        // later SetStyle to a non-clear style.
        FDisplayColor = brush->platform::TBrush::Color();
        return;
    }
    platform::TBrush::Assign(Source);
}
