#include "platform/graphics/colors.h"

#include <algorithm>
#include <cctype>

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

bool IdentToColor(const std::string& Ident, TColor& Color)
{
    static const struct {
        const char* Name;
        TColor Value;
    } names[] = {
        {"clBlack", clBlack},       {"clMaroon", clMaroon},     {"clGreen", clGreen},
        {"clOlive", clOlive},       {"clNavy", clNavy},         {"clPurple", clPurple},
        {"clTeal", clTeal},         {"clGray", clGray},         {"clSilver", clSilver},
        {"clRed", clRed},           {"clLime", clLime},         {"clYellow", clYellow},
        {"clBlue", clBlue},         {"clFuchsia", clFuchsia},   {"clAqua", clAqua},
        {"clWhite", clWhite},       {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
        {"clCream", 0xF0FBFF},      {"clMedGray", 0xA4A0A0},    {"clNone", clNone},
        {"clDefault", clDefault},   {"clHighlight", clHighlight}, {"clBtnFace", clBtnFace},
        {"clWindow", clWindow},     {"clWindowText", clWindowText},
    };
    for (const auto& n : names)
        if (Ident.size() == std::char_traits<char>::length(n.Name) &&
            std::equal(Ident.begin(), Ident.end(), n.Name,
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); })) {
            Color = n.Value;
            return true;
        }
    return false;
}

} // namespace platform
