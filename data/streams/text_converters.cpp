/*
 * Turns integers, date-times and reals into text for the string converters. The functions keep no
 * state of their own, but their output follows process settings: the C locale for dates and the
 * shown decimal separator for reals. Values with no ordinary text are handled first, so the digit
 * and calendar arithmetic sees only finite input.
 */
#include "data/streams/text_converters.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "framework/components/plain_class_info.h"
#include "platform/base/format_settings.h"

using platform::DecimalSeparator;

GK_PLAIN_CLASS_INFO(TNZGKIntegerToStringFormatConverter)
GK_PLAIN_CLASS_INFO(TNZGKRealToStringFormatConverter)
GK_PLAIN_CLASS_INFO(TNZGKTimeToStringFormatConverter)

std::string IntegerText(std::int32_t AValue) { return std::to_string(AValue); }

std::string DateTimeToStr(TDateTime AValue)
{
    using namespace std::chrono;
    if (!std::isfinite(AValue) || std::fabs(AValue) > 3e6) return {}; // beyond year 9999 either way
    // Truncating towards zero and taking the fraction's magnitude makes -1.25 day -1 at 06:00,
    // which is 29 December 1899.
    double whole = std::trunc(AValue);
    auto ms = static_cast<std::int64_t>(std::llround(std::fabs(AValue - whole) * 86400000.0));
    if (ms >= 86400000) { // rounding reached the next midnight
        ms = 0;
        whole += AValue < 0 ? -1 : 1;
    }
    const year_month_day date{sys_days{1899y / December / 30} + days{static_cast<int>(whole)}};
    std::tm parts{};
    parts.tm_year = static_cast<int>(date.year()) - 1900;
    parts.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    parts.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    // Leftover milliseconds are cut off: 45296789 gives 12:34:56.
    parts.tm_hour = static_cast<int>(ms / 3600000);
    parts.tm_min = static_cast<int>(ms / 60000 % 60);
    parts.tm_sec = static_cast<int>(ms / 1000 % 60);
    parts.tm_wday = static_cast<int>(weekday{sys_days{date}}.c_encoding());
    char text[128];
    // The test is on milliseconds, so half a second past midnight still prints a time.
    const std::size_t length = std::strftime(text, sizeof text, ms == 0 ? "%x" : "%x %X", &parts);
    return std::string(text, length);
}

std::string FloatToStr(double AValue)
{
    if (std::isnan(AValue)) return "NAN";
    if (std::isinf(AValue)) return AValue > 0 ? "INF" : "-INF";
    if (AValue == 0) return "0";
    // 15 significant digits: d.dddddddddddddde[+-]x, with '.' whatever the C
    // library's locale (the shown separator is put in below).
    char raw[40];
    // Rounding happens here, before the exponent is read, so 999999999999999.9 becomes 1 with
    // exponent 15 and prints as "1E15".
    const auto written = std::to_chars(raw, raw + sizeof raw, AValue, std::chars_format::scientific, 14);
    std::string text(raw, written.ptr);
    const bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    const std::size_t e = text.find('e');
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so a plus is skipped.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    // Leaves out the point at index 1: 1234.5 gives the digits "12345" once the zeros are trimmed,
    // with exponent 3.
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out;
    if (exponent >= 15 || exponent < -5) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += DecimalSeparator() + digits.substr(1);
        out += "E" + std::to_string(exponent);
    } else if (exponent < 0) {
        out =
            std::string("0") + DecimalSeparator() + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        // Exponent 3 means four integer digits: "12345" splits after "1234", while 1500, trimmed
        // to "15", gets two zeros back.
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole)
            out = digits + std::string(whole - digits.size(), '0');
        else
            out = digits.substr(0, whole) + DecimalSeparator() + digits.substr(whole);
    }
    return negative ? "-" + out : out;
}
