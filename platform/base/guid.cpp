/*
 * Converts a GUID between its fields, the braced text and the 16 stored bytes. Parse checks the
 * fixed frame of the text first and then reads each group of hex digits at its known position;
 * FromString takes the same path but throws where Parse returns nothing. Bytes and FromBytes undo
 * each other and work by shifts, so the stored order is the same on any machine.
 */
#include "platform/base/guid.h"

#include <cstdio>
#include <stdexcept>

namespace platform {
namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads `digits` hex digits starting at text[pos]; nullopt on any non-hex character.
std::optional<std::uint32_t> ReadHex(std::string_view text, std::size_t pos, int digits)
{
    std::uint32_t value = 0;
    for (int i = 0; i < digits; ++i) {
        // No bounds check here: the caller must know that pos + digits lies within the text, as
        // Parse does once the length is 38.
        const int v = HexValue(text[pos + i]);
        if (v < 0) return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(v);
    }
    return value;
}

} // namespace

std::optional<Guid> Guid::Parse(std::string_view text)
{
    // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
    if (text.size() != 38 || text.front() != '{' || text.back() != '}' || text[9] != '-' || text[14] != '-' ||
        text[19] != '-' || text[24] != '-')
        return std::nullopt;
    Guid g;
    auto d1 = ReadHex(text, 1, 8);
    auto d2 = ReadHex(text, 10, 4);
    auto d3 = ReadHex(text, 15, 4);
    if (!d1 || !d2 || !d3) return std::nullopt;
    g.Data1 = *d1;
    g.Data2 = static_cast<std::uint16_t>(*d2);
    g.Data3 = static_cast<std::uint16_t>(*d3);
    // Where each digit pair of Data4 starts: 20 and 22 before the dash at 24, then six pairs from
    // 25 to 35, the last ending just before the brace at 37.
    static constexpr std::size_t kBytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        auto b = ReadHex(text, kBytePos[i], 2);
        if (!b) return std::nullopt;
        g.Data4[i] = static_cast<std::uint8_t>(*b);
    }
    return g;
}

Guid Guid::FromString(std::string_view text)
{
    if (auto g = Parse(text)) return *g;
    throw std::invalid_argument("malformed GUID text: " + std::string(text));
}

std::string Guid::ToString() const
{
    char buf[39];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", Data1, Data2, Data3, Data4[0],
                  Data4[1], Data4[2], Data4[3], Data4[4], Data4[5], Data4[6], Data4[7]);
    return buf;
}

std::array<std::uint8_t, 16> Guid::Bytes() const
{
    std::array<std::uint8_t, 16> b{};
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<std::uint8_t>(Data1 >> (8 * i));
    for (int i = 0; i < 2; ++i)
        b[4 + i] = static_cast<std::uint8_t>(Data2 >> (8 * i));
    for (int i = 0; i < 2; ++i)
        b[6 + i] = static_cast<std::uint8_t>(Data3 >> (8 * i));
    for (int i = 0; i < 8; ++i)
        b[8 + i] = Data4[i];
    return b;
}

Guid Guid::FromBytes(const std::uint8_t* b)
{
    Guid g;
    // b[3] is widened to unsigned first: promoted to int, a byte of 0x80 or more would be shifted
    // into the sign bit.
    g.Data1 = b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    g.Data2 = static_cast<std::uint16_t>(b[4] | b[5] << 8);
    g.Data3 = static_cast<std::uint16_t>(b[6] | b[7] << 8);
    for (int i = 0; i < 8; ++i)
        g.Data4[i] = b[8 + i];
    return g;
}

} // namespace platform
