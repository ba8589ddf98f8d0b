#pragma once
// Cuts text to a byte limit without splitting a UTF-8 character, for names that
// a fixed-size field or the kernel holds.

#include <cstddef>
#include <string>

namespace platform {

inline std::string CutUtf8(const std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) return text;
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

} // namespace platform
