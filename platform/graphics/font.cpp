/*
 * Describes the font to the property system, converts between pixel height and point size, and
 * builds the Qt font for drawing. FHeight alone holds the size: points are worked out from it on
 * request, and its sign decides how ToQFont reads it. Colour and orientation do not enter the
 * QFont, so drawing code has to apply them itself.
 */
#include "platform/graphics/font.h"

#include <cmath>

#include <QFontMetrics>

#include "platform/graphics/color_type.h"
#include "platform/graphics/font_faces.h"
#include "platform/classes/typinfo.h"

namespace platform {

namespace {

// Rounded a * b / c, as the class library scales between points and pixels.
int MulDiv(int a, int b, int c) { return static_cast<int>(std::lround(static_cast<double>(a) * b / c)); }

} // namespace

const TClassInfo& TFont::StaticClassInfo()
{
    // The defaults given here equal the field initialisers in the class; change both together.
    static const TClassInfo& info = TClassBuilder<TFont>("TFont")
                                        .Property("Color", &TFont::Color, &TFont::SetColor)
                                        .Type(TColorTypeInfo())
                                        .Default(clWindowText)
                                        .Property("Height", &TFont::Height, &TFont::SetHeight)
                                        .Property("Name", &TFont::Name, &TFont::SetName)
                                        .Property("Orientation", &TFont::Orientation, &TFont::SetOrientation)
                                        .Default(0)
                                        .Property("Style", &TFont::Style, &TFont::SetStyle)
                                        .Build();
    return info;
}

// A height of -11 gives 8.25, rounded to 8 points; a positive height comes out as a negative size.
int TFont::Size() const { return -MulDiv(FHeight, 72, ScreenPixelsPerInch); }

// 8 points make 10.67 pixels, stored as -11.
void TFont::SetSize(int Value) { SetHeight(-MulDiv(Value, ScreenPixelsPerInch, 72)); }

void TFont::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TFont*>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    // Copied straight into the fields, so OnChange fires once, with all values in place, even when
    // nothing differed.
    FName = source->FName;
    FHeight = source->FHeight;
    FColor = source->FColor;
    FStyle = source->FStyle;
    FOrientation = source->FOrientation;
    Changed();
}

QFont TFont::ToQFont() const
{
    QFont font;
    font.setFamilies(FontFamilies(FName));
    font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setBold(FStyle.Contains(fsBold));
    font.setItalic(FStyle.Contains(fsItalic));
    font.setUnderline(FStyle.Contains(fsUnderline));
    font.setStrikeOut(FStyle.Contains(fsStrikeOut));
    if (FHeight < 0) {
        font.setPixelSize(-FHeight);
    } else if (FHeight > 0) {
        // A positive height is the whole cell (ascent + descent): scale the
        // character size so the cell comes out at that height.
        font.setPixelSize(FHeight);
        // If 16 pixels give a cell of 18, the size becomes 16 * 16 / 18, rounded to 14.
        const int cell = QFontMetrics(font).height();
        if (cell > 0) font.setPixelSize(std::max(1, MulDiv(FHeight, FHeight, cell)));
    } else {
        font.setPixelSize(MulDiv(8, ScreenPixelsPerInch, 72)); // the default font size
    }
    return font;
}

} // namespace platform
