/*
 * Describes the pen to the property system and guards changes to its settings. The setters go
 * through Update, which stores a value and fires OnChange only when it differs, whereas Assign
 * writes the fields itself and notifies once at the end.
 */
#include "platform/graphics/pen.h"

#include "platform/graphics/color_type.h"
#include "platform/classes/typinfo.h"

namespace platform {

const TClassInfo& TPen::StaticClassInfo()
{
    // The defaults repeat the field initialisers in the class, so the two must be changed
    // together.
    static const TClassInfo& info = TClassBuilder<TPen>("TPen")
                                        .Property("Color", &TPen::Color, &TPen::SetColor)
                                        .Type(TColorTypeInfo())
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

void TPen::SetColor(TColor Value) { Update(FColor, Value); }

void TPen::SetWidth(int Value)
{
    // A negative width is refused; 0 draws one pixel wide, like 1.
    if (Value >= 0) Update(FWidth, Value);
}

void TPen::SetStyle(TPenStyle Value) { Update(FStyle, Value); }

void TPen::SetMode(TPenMode Value) { Update(FMode, Value); }

void TPen::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TPen*>(Source);
    // A null source or one that is not a pen is left to the base class, with no field touched
    // here.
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

} // namespace platform
