#include "platform/graphics/brush.h"

#include "platform/graphics/color_type.h"
#include "platform/classes/typinfo.h"

namespace platform {

const TClassInfo& TBrush::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TBrush>("TBrush")
                                        .Property("Color", &TBrush::Color, &TBrush::SetColor)
                                        .Type(TColorTypeInfo())
                                        .Default(clWhite)
                                        .Property("Style", &TBrush::Style, &TBrush::SetStyle)
                                        .Default(bsSolid)
                                        .Build();
    return info;
}

void TBrush::SetColor(TColor Value)
{
    // clNone cannot be painted, so it makes the brush clear; any other
    // colour keeps the style: a clear brush given a colour stays clear (a
    // caller that fills sets the style itself).
    if (Value == FColor) return;
    FColor = Value;
    if (Value == clNone) FStyle = bsClear;
    Changed();
}

void TBrush::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TBrush*>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    FColor = source->FColor;
    FStyle = source->FStyle;
    Changed();
}

} // namespace platform
