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
    // The class library turns a solid brush clear when it is given clNone,
    // and a clear brush solid again when it is given a colour.
    if (Value == FColor) return;
    FColor = Value;
    if (Value == clNone) FStyle = bsClear;
    else if (FStyle == bsClear) FStyle = bsSolid;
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
