/*
 * Converts single values to and from their stored text: strings are quoted, floats printed and
 * parsed, integers parsed, and code points encoded to and decoded from UTF-8. ParseFloat takes the
 * named values first, passes "$" texts to ParseInteger, and screens the rest with Plain before
 * ParseAs calls the C library. Bad input is reported through an empty optional or false, and the
 * one piece of lasting state is the cached C locale.
 */
#include "platform/classes/text_values.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

#include "platform/classes/component.h"

namespace platform {

// Quotes open lazily and close before a control character, so the bytes a, 10, b become 'a'#10'b',
// and it's becomes 'it''s'.
std::string QuoteString(std::string_view Value)
{
    if (Value.empty()) return "''";
    std::string out;
    out.reserve(Value.size() + 2);
    bool inQuotes = false;
    for (char ch : Value) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the c < 32
        // test below.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 32 || c == 127) {
            if (inQuotes) {
                out += '\'';
                inQuotes = false;
            }
            out += '#';
            out += std::to_string(c);
            continue;
        }
        if (!inQuotes) {
            out += '\'';
            inQuotes = true;
        }
        if (ch == '\'') out += '\'';
        out += ch;
    }
    if (inQuotes) out += '\'';
    return out;
}

namespace {

// The digits depend on T: the float nearest 0.1 prints as "0.1", but the same value widened to
// double needs "0.10000000149011612". FormatFloat therefore narrows before calling.
template <class T>
std::string Shortest(T v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

locale_t CLocale()
{
    // The process locale may use another decimal separator; the text form
    // always uses ".".
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Converts straight to T, because parsing at a wider precision and narrowing afterwards could
// round twice.
template <class T>
std::optional<long double> ParseAs(const std::string& text)
{
    char* end = nullptr;
    errno = 0;
    T v;
    if constexpr (std::is_same_v<T, float>)
        v = strtof_l(text.c_str(), &end, CLocale());
    else if constexpr (std::is_same_v<T, double>)
        v = strtod_l(text.c_str(), &end, CLocale());
    else
        v = strtold_l(text.c_str(), &end, CLocale());
    // The end test rejects leftovers such as the "e" of "1e". Overflow arrives as infinity, so
    // "1e400" read as a double gives nothing.
    if (end != text.c_str() + text.size() || std::isinf(v) || std::isnan(v)) return std::nullopt;
    // ERANGE with a finite result is an underflow: the result is already the
    // correctly rounded subnormal or zero.
    return static_cast<long double>(v);
}

bool Plain(std::string_view t)
{
    // Digits with an optional sign, ".", exponent: what strto* takes beyond
    // this (hex floats, "infinity", blanks) is not a number here.
    if (t.empty()) return false;
    // This checks characters, not their order: "1-2" passes here and fails in ParseAs, where the
    // conversion stops at the second sign.
    for (char c : t)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) return false;
    return true;
}

} // namespace

std::string FormatFloat(long double Value, TFloatType Type)
{
    if (std::isnan(Value)) return "NAN";
    if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
    std::string s;
    switch (Type) {
    case ftSingle: s = Shortest(static_cast<float>(Value)); break;
    case ftExtended: s = Shortest(Value); break;
    default: s = Shortest(static_cast<double>(Value)); break;
    }
    // A whole number prints without a point, so "1" becomes "1.0" and the tokenizer still sees a
    // float. "1e+300" already has an exponent and stays.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

std::optional<long double> ParseFloat(std::string_view Text, TFloatType Type)
{
    if (SameText(Text, "NAN")) return std::numeric_limits<long double>::quiet_NaN();
    if (SameText(Text, "INF") || SameText(Text, "+INF")) return std::numeric_limits<long double>::infinity();
    if (SameText(Text, "-INF")) return -std::numeric_limits<long double>::infinity();
    // The second character is tested too because a sign may come first: "-$10" gives -16. A text
    // like "5$1" also goes this way and is refused by ParseInteger.
    if (!Text.empty() && (Text.front() == '$' || (Text.size() > 1 && Text[1] == '$'))) {
        const auto i = ParseInteger(Text);
        if (!i) return std::nullopt;
        return static_cast<long double>(*i);
    }
    if (!Plain(Text)) return std::nullopt;
    const std::string text(Text);
    switch (Type) {
    case ftSingle: return ParseAs<float>(text);
    case ftExtended: return ParseAs<long double>(text);
    default: return ParseAs<double>(text);
    }
}

std::optional<std::int64_t> ParseInteger(std::string_view Text)
{
    bool negative = false;
    if (!Text.empty() && (Text.front() == '-' || Text.front() == '+')) {
        negative = Text.front() == '-';
        Text.remove_prefix(1);
    }
    // The magnitude is read unsigned since that of the lowest value, 9223372036854775808, does not
    // fit the signed type. from_chars takes no sign for unsigned types, so "--5" fails after one
    // sign is removed.
    std::uint64_t magnitude = 0;
    if (!Text.empty() && Text.front() == '$') {
        Text.remove_prefix(1);
        const auto r = std::from_chars(Text.data(), Text.data() + Text.size(), magnitude, 16);
        if (Text.empty() || r.ec != std::errc() || r.ptr != Text.data() + Text.size()) return std::nullopt;
        // $hex is the bit pattern: $FFFFFFFFFFFFFFFF is -1.
        const auto v = static_cast<std::int64_t>(magnitude);
        // Negating the lowest value would overflow, so "-$8000000000000000" is refused, while
        // "-$FFFFFFFFFFFFFFFF" gives 1.
        if (negative && v == std::numeric_limits<std::int64_t>::min()) return std::nullopt;
        return negative ? -v : v;
    }
    const auto r = std::from_chars(Text.data(), Text.data() + Text.size(), magnitude, 10);
    if (Text.empty() || r.ec != std::errc() || r.ptr != Text.data() + Text.size()) return std::nullopt;
    constexpr auto maxPositive = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (!negative) {
        if (magnitude > maxPositive) return std::nullopt;
        return static_cast<std::int64_t>(magnitude);
    }
    if (magnitude > maxPositive + 1) return std::nullopt;
    // The lowest value is returned directly, because its magnitude cannot be made a positive int64
    // and then negated.
    return magnitude == maxPositive + 1 ? std::numeric_limits<std::int64_t>::min()
                                        : -static_cast<std::int64_t>(magnitude);
}

// The lead byte's high bits give the length and each further byte carries six bits: 0xE9 becomes
// 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
void AppendUtf8(std::string& out, char32_t CodePoint)
{
    const auto cp = static_cast<std::uint32_t>(CodePoint);
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool SingleCodePoint(const std::string& text, char32_t& cp)
{
    if (text.empty()) return false;
    const auto b0 = static_cast<unsigned char>(text[0]);
    // The shifts compare the lead patterns 110xxxxx, 1110xxxx and 11110xxx; 0 marks a byte that
    // cannot start a character, such as 0x80.
    const std::size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
    if (len == 0) {
        if (text.size() != 1) return false;
        cp = b0;
        return true;
    }
    if (text.size() != len) return false;
    // Drops the length bits of the lead byte, then the loop adds six bits per byte: 0xC3 0xA9
    // gives 3, then 3 * 64 + 0x29 = 0xE9. cp is written on success alone.
    std::uint32_t v = len == 1 ? b0 : len == 2 ? (b0 & 0x1Fu) : len == 3 ? (b0 & 0x0Fu) : (b0 & 0x07u);
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80) return false;
        v = (v << 6) | (b & 0x3Fu);
    }
    cp = static_cast<char32_t>(v);
    return true;
}

} // namespace platform
