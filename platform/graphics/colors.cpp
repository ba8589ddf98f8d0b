#include "platform/graphics/colors.h"

namespace platform {

namespace {

// The resolved values of the system colours the controls use; the others
// read as the window-text colour.
TColor SystemColorValue(int index)
{
    switch (index) {
    case 5: return clWhite;          // window
    case 13: return RGB(0, 120, 215); // highlight
    case 14: return clWhite;         // highlight text
    case 15: return RGB(240, 240, 240); // button face
    case 16: return RGB(160, 160, 160); // button shadow
    case 17: return RGB(109, 109, 109); // grey text
    case 20: return clWhite;         // button highlight
    default: return clBlack;
    }
}

} // namespace

TColor ColorToRGB(TColor Color)
{
    if (Color < 0) return SystemColorValue(Color & 0xFF);
    return Color & 0xFFFFFF;
}

QColor ToQColor(TColor Color)
{
    const TColor c = ColorToRGB(Color);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TColor FromQRgb(unsigned rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

} // namespace platform
