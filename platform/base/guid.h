#pragma once
// A 16-byte GUID as the system uses it to identify data types and interfaces.
// The text form is the braced upper-case one: {2BFF1BE1-1698-4CFA-A427-9E0801C5B357}.

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Guid {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::array<std::uint8_t, 8> Data4{};

    // Parses the braced form (hex digits of either case); nothing else is accepted.
    static std::optional<Guid> Parse(std::string_view text);
    // For GUIDs written in code; a malformed literal throws std::invalid_argument.
    static Guid FromString(std::string_view text);

    std::string ToString() const;
    bool IsNull() const { return *this == Guid{}; }

    // The 16 bytes in their in-memory order (Data1..Data3 little-endian).
    std::array<std::uint8_t, 16> Bytes() const;
    // The GUID whose Bytes() these 16 are, as files store it.
    static Guid FromBytes(const std::uint8_t* bytes);

    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;
};

} // namespace platform
