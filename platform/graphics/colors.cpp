#include "platform/graphics/colors.h"

#include <limits>
#include <utility>
#include <vector>

#include "platform/classes/typinfo.h"
#include "platform/graphics/color_type.h"

namespace platform {

namespace {

// The resolved values of the system colours the controls use; the others
// read as the window-text colour.
TColor SystemColorValue(int index)
{
    switch (index) {
    case 5: return clWhite;             // window
    case 13: return RGB(0, 120, 215);   // highlight
    case 14: return clWhite;            // highlight text
    case 15: return RGB(240, 240, 240); // button face
    case 16: return RGB(160, 160, 160); // button shadow
    case 17: return RGB(109, 109, 109); // grey text
    case 20: return clWhite;            // button highlight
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

TColor FromQRgb(unsigned rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

namespace {

// The colour names a stored form may give, in the order the writer prefers
// them when two name one value.
const std::vector<std::pair<std::string, std::int64_t>>& ColorNames()
{
    static const std::vector<std::pair<std::string, std::int64_t>> names = {
        {"clBlack", clBlack},         {"clMaroon", clMaroon},
        {"clGreen", clGreen},         {"clOlive", clOlive},
        {"clNavy", clNavy},           {"clPurple", clPurple},
        {"clTeal", clTeal},           {"clGray", clGray},
        {"clSilver", clSilver},       {"clRed", clRed},
        {"clLime", clLime},           {"clYellow", clYellow},
        {"clBlue", clBlue},           {"clFuchsia", clFuchsia},
        {"clAqua", clAqua},           {"clWhite", clWhite},
        {"clMoneyGreen", 0xC0DCC0},   {"clSkyBlue", 0xF0CAA6},
        {"clCream", 0xF0FBFF},        {"clMedGray", 0xA4A0A0},
        {"clNone", clNone},           {"clDefault", clDefault},
        {"clHighlight", clHighlight}, {"clBtnFace", clBtnFace},
        {"clWindow", clWindow},       {"clWindowText", clWindowText},
    };
    return names;
}

} // namespace

bool IdentToColor(const std::string& Ident, TColor& Color)
{
    std::int64_t value = 0;
    if (!IdentToInt(TColorTypeInfo(), Ident, value)) return false;
    Color = static_cast<TColor>(value);
    return true;
}

const TTypeInfo* TColorTypeInfo()
{
    static const TTypeInfo info =
        TTypeInfo::IntegerWithConsts("TColor", otSLong, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max(), ColorNames());
    return &info;
}

} // namespace platform
