#include "data/streams/text_converters.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "data/common/format_real_value.h"
#include "framework/components/plain_class_info.h"

GK_PLAIN_CLASS_INFO(TNZGKIntegerToStringFormatConverter)
GK_PLAIN_CLASS_INFO(TNZGKRealToStringFormatConverter)

std::string IntegerText(std::int32_t AValue) { return std::to_string(AValue); }

std::string FloatToStr(double AValue)
{
    if (std::isnan(AValue)) return "NAN";
    if (std::isinf(AValue)) return AValue > 0 ? "INF" : "-INF";
    if (AValue == 0) return "0";
    // 15 significant digits: d.dddddddddddddde[+-]x
    char raw[40];
    std::snprintf(raw, sizeof raw, "%.14e", AValue);
    std::string text(raw);
    const bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out;
    if (exponent >= 15 || exponent < -5) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += DecimalSeparator() + digits.substr(1);
        out += "E" + std::to_string(exponent);
    } else if (exponent < 0) {
        out = std::string("0") + DecimalSeparator() + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole)
            out = digits + std::string(whole - digits.size(), '0');
        else
            out = digits.substr(0, whole) + DecimalSeparator() + digits.substr(whole);
    }
    return negative ? "-" + out : out;
}
