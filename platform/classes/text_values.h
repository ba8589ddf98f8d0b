#pragma once
// The text forms of single values in stored descriptions, shared by the
// reader and the writer so that what is written reads back exactly.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/classes/typinfo.h"

namespace platform {

// 'text' with quotes doubled; control characters and DEL as #n outside the
// quotes; other bytes (UTF-8 text) as they are. The empty string is ''.
std::string QuoteString(std::string_view Value);

// The shortest text that reads back to the same value of the given
// precision, always with "." or an exponent ("1.0", "-0.0", "1e+300");
// infinities as INF and -INF, NaN as NAN.
std::string FormatFloat(long double Value, TFloatType Type);

// Reads a float or integer text (or INF, -INF, NAN) into the given
// precision, rounding once; nothing on malformed text or overflow. A value
// too small for the precision becomes its nearest subnormal or zero.
std::optional<long double> ParseFloat(std::string_view Text, TFloatType Type);

// Decimal or $hex with an optional sign; nothing on malformed text or
// outside the 64-bit range ($hex may use all 64 bits).
std::optional<std::int64_t> ParseInteger(std::string_view Text);

// Appends the UTF-8 form of a code point (at most 0x10FFFF).
void AppendUtf8(std::string& Out, char32_t CodePoint);
// The code point when Text is exactly one UTF-8 character (or one byte that
// is not UTF-8 on its own); false otherwise.
bool SingleCodePoint(const std::string& Text, char32_t& CodePoint);

} // namespace platform
