#include "platform/graphics/pen.h"

#include "platform/classes/typinfo.h"

namespace platform {

const TClassInfo& TPen::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TPen>("TPen")
                                        .Property("Color", &TPen::Color, &TPen::SetColor)
                                        .Default(clBlack)
                                        .Property("Mode", &TPen::Mode, &TPen::SetMode)
                                        .Default(pmCopy)
                                        .Property("Style", &TPen::Style, &TPen::SetStyle)
                                        .Default(psSolid)
                                        .Property("Width", &TPen::Width, &TPen::SetWidth)
                                        .Default(1)
                                        .Build();
    return info;
}

void TPen::SetColor(TColor Value)
{
    if (Value == FColor) return;
    FColor = Value;
    Changed();
}

void TPen::SetWidth(int Value)
{
    // A negative width is refused; 0 draws one pixel wide, like 1.
    if (Value < 0 || Value == FWidth) return;
    FWidth = Value;
    Changed();
}

void TPen::SetStyle(TPenStyle Value)
{
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}

void TPen::SetMode(TPenMode Value)
{
    if (Value == FMode) return;
    FMode = Value;
    Changed();
}

void TPen::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TPen*>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    FColor = source->FColor;
    FWidth = source->FWidth;
    FStyle = source->FStyle;
    FMode = source->FMode;
    Changed();
}

void TPen::Changed()
{
    if (OnChange) OnChange(this);
}

} // namespace platform
