#include "data/common/format_real_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/base/format_settings.h"

using platform::DecimalSeparator;

namespace {

// The class library converts a value to at most 18 significant decimal
// digits before it formats.
constexpr int kMaxDigits = 18;

// Value as decimal digits: Digits holds the significant digits (no leading
// zero unless the value is 0), Exponent the position of the decimal point
// (value = 0.d1d2... x 10^Exponent).
struct DecimalDigits {
    std::string Digits;
    int Exponent = 0;
    bool Negative = false;
};

DecimalDigits ToDecimal(double value)
{
    DecimalDigits d;
    d.Negative = std::signbit(value) && value != 0;
    if (value == 0) {
        d.Digits = "0";
        return d;
    }
    // to_chars writes "d.ddd...e+XX" whatever the C library's locale is
    // (printf would write the locale's separator here).
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, kMaxDigits - 1);
    const char* e = std::find(text, written.ptr, 'e');
    for (const char* p = text; p != e; ++p)
        if (*p != '.') d.Digits.push_back(*p);
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), written.ptr, exponent);
    d.Exponent = exponent + 1;
    return d;
}

// Rounds to `count` significant digits, halves away from zero; a carry out of
// the first digit moves the exponent.
void RoundDigits(DecimalDigits& d, int count)
{
    if (count < 0) {
        d.Digits = "0";
        return;
    }
    if (static_cast<int>(d.Digits.size()) <= count) {
        d.Digits.append(count - d.Digits.size(), '0');
        return;
    }
    const bool up = d.Digits[count] >= '5';
    d.Digits.resize(count);
    if (!up) {
        if (d.Digits.empty()) d.Digits = "0";
        return;
    }
    int i = count - 1;
    while (i >= 0 && d.Digits[i] == '9')
        d.Digits[i--] = '0';
    if (i >= 0) {
        ++d.Digits[i];
    } else {
        d.Digits.insert(d.Digits.begin(), '1');
        if (count > 0) d.Digits.pop_back();
        ++d.Exponent;
    }
}

bool SpecialText(double value, std::string& text)
{
    if (std::isnan(value)) {
        text = "NAN";
        return true;
    }
    if (std::isinf(value)) {
        text = value < 0 ? "-INF" : "INF";
        return true;
    }
    return false;
}

// The general form the fixed format falls back to when the integer part has
// more digits than the precision: shortest mantissa, "E", plain exponent.
std::string GeneralText(DecimalDigits d)
{
    while (d.Digits.size() > 1 && d.Digits.back() == '0')
        d.Digits.pop_back();
    std::string text = d.Negative ? "-" : "";
    text += d.Digits[0];
    if (d.Digits.size() > 1) {
        text += DecimalSeparator();
        text.append(d.Digits, 1);
    }
    return text + "E" + std::to_string(d.Exponent - 1);
}

} // namespace

std::string FormatFixed(double Value, std::int32_t Decimals)
{
    std::string text;
    if (SpecialText(Value, text)) return text;
    Decimals = std::clamp(Decimals, 0, kMaxDigits);
    DecimalDigits d = ToDecimal(Value);
    if (d.Exponent > kMaxDigits) return GeneralText(d);
    // Digits kept: the integer part plus the decimals (none of them when the
    // value is below the last decimal's half).
    RoundDigits(d, d.Exponent + Decimals);
    std::string integer, fraction;
    // Build the digits around the decimal point from Digits and Exponent.
    const int intDigits = d.Exponent;
    for (int i = 0; i < intDigits; ++i)
        integer += i < static_cast<int>(d.Digits.size()) ? d.Digits[i] : '0';
    if (integer.empty()) integer = "0";
    for (int i = 0; i < Decimals; ++i) {
        const int index = intDigits + i;
        fraction += index >= 0 && index < static_cast<int>(d.Digits.size()) ? d.Digits[index] : '0';
    }
    const bool zero =
        integer.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
    text = d.Negative && !zero ? "-" : "";
    text += integer;
    if (Decimals > 0) {
        text += DecimalSeparator();
        text += fraction;
    }
    return text;
}

std::string FormatExponent(double Value, std::int32_t Digits)
{
    std::string text;
    if (SpecialText(Value, text)) return text;
    Digits = std::clamp(Digits, 1, kMaxDigits);
    DecimalDigits d = ToDecimal(Value);
    RoundDigits(d, Digits);
    const int exponent = Value == 0 ? 0 : d.Exponent - 1;
    text = d.Negative ? "-" : "";
    text += d.Digits[0];
    if (Digits > 1) {
        text += DecimalSeparator();
        text.append(d.Digits, 1);
    }
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return text + "E" + (exponent < 0 ? "-" : "+") + digits;
}

std::int32_t DecimalsForRange(std::int32_t Precision, bool FixedPrecision, double A, double B)
{
    if (FixedPrecision) return Precision;
    if (Precision <= 0) return 0;
    const double w = std::fabs(B - A);
    // A range wider than the largest double needs no decimals (and has no
    // whole logarithm).
    if (!std::isfinite(w)) return 0;
    std::int32_t n = 0;
    if (w != 0) n = Precision - (static_cast<std::int32_t>(std::trunc(std::log10(w))) + 1);
    if (w < 1) ++n;
    return std::max(n, 0);
}

void TrimExponent(const std::string& Text, std::int32_t Precision, std::string& Result)
{
    Result = Text;
    const auto e = Result.find('E');
    const std::string separator = DecimalSeparator();
    const auto d = Result.find(separator);
    // Positions count characters: a separator of several bytes is one.
    const std::size_t width = separator.size();
    if (e != std::string::npos && d != std::string::npos && d < e &&
        static_cast<std::int64_t>(Precision) < static_cast<std::int64_t>(e - d - (width - 1))) {
        const std::size_t from = d + width + static_cast<std::size_t>(std::max(Precision, 0));
        Result.erase(from, e - from);
    }
    for (auto p = Result.find("E0"); p != std::string::npos; p = Result.find("E0"))
        Result.erase(p + 1, 1);
}

void FormatRealValue(bool FixedPrecision, std::int32_t Precision, bool Scientific, double Value, double RangeMax,
                     double RangeMin, std::string& Text)
{
    if (!Scientific)
        Text = FormatFixed(Value, DecimalsForRange(Precision, FixedPrecision, RangeMin, RangeMax));
    else if (FixedPrecision)
        Text = FormatExponent(Value, Precision);
    else
        Text = FormatExponent(Value, 15);
    if (FixedPrecision && !Scientific && Text.find('E') != std::string::npos) {
        std::string trimmed;
        TrimExponent(Text, Precision, trimmed);
        Text = trimmed;
    }
}
