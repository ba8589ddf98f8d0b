#pragma once
// One channel of interleaved samples as a column: a sample of ContainerBits
// every Step bytes. Column reads and writes of every width, the column copy
// with width conversion and the column fill, shared by the audio buffer's
// copy and its sample arithmetic.

#include <cstdint>

struct AudioColumnLayout {
    std::uint32_t ContainerBits; // 8, 16, 24 or 32
    std::uint32_t Step;          // bytes per frame
    std::int32_t Silence() const { return ContainerBits == 8 ? 127 : 0; }
};

// The sample at P: the raw unsigned byte at 8 bits, else signed (24 bits
// sign-extended).
std::int32_t ReadAudioSample(std::uint32_t ContainerBits, const std::uint8_t* P);
// Stores the low bytes of Value (24 bits through SetInt24).
void WriteAudioSample(std::uint32_t ContainerBits, std::uint8_t* P, std::int32_t Value);

// Count samples from a column of one width into a column of another,
// converted by the full-scale mapping of the two widths.
void CopyAudioColumn(const AudioColumnLayout& From, const std::uint8_t* Src, const AudioColumnLayout& To,
                     std::uint8_t* Dst, std::uint32_t Count);
void FillAudioColumn(const AudioColumnLayout& To, std::uint8_t* Dst, std::uint32_t Count, std::int32_t Value);
