#pragma once
// Number-to-text formatting of the display's axis labels, with the class
// library's formatting rules rather than printf's: the fixed form rounds
// halves away from zero, the exponent form writes n significant digits and an
// exponent with a sign and at least three digits, and the decimal separator
// is the process's setting (platform/base/format_settings.h), whatever the C
// library's current locale is.

#include <cstdint>
#include <string>

// Format("%.<Decimals>f", Value).
std::string FormatFixed(double Value, std::int32_t Decimals);
// Format("%.<Digits>e", Value); Format("%e") is Digits 15.
std::string FormatExponent(double Value, std::int32_t Digits);

std::int32_t DecimalsForRange(std::int32_t Precision, bool FixedPrecision, double A, double B);
void TrimExponent(const std::string& Text, std::int32_t Precision, std::string& Result);
void FormatRealValue(bool FixedPrecision, std::int32_t Precision, bool Scientific, double Value, double RangeMax,
                     double RangeMin, std::string& Text);
