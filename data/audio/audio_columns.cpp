/*
 * Moves one channel at a time between interleaved buffers: a pointer marks its first sample and
 * the step leads from frame to frame, so neighbouring channels stay untouched. A copy between
 * equal widths moves raw bytes; otherwise it takes a bound primitive where the pair has one, and
 * else reads, rescales and writes sample by sample. Nothing here checks widths, pointers or frame
 * counts, so callers must settle these first.
 */
#include "data/audio/audio_columns.h"

#include <cstring>

#include "data/audio/wave_format.h"
#include "primitives/binding/kr_basic_dispatcher.h"

namespace ipp = KRBasicDispatcher;

// memcpy avoids any alignment demand on P. Widths other than 8, 16 and 24 fall to the default and
// read four bytes, so the caller must stop an unsupported width.
std::int32_t ReadAudioSample(std::uint32_t ContainerBits, const std::uint8_t* P)
{
    switch (ContainerBits) {
    case 8: return *P;
    case 16: {
        std::int16_t v;
        std::memcpy(&v, P, 2);
        return v;
    }
    case 24: return GetInt24(P);
    default: {
        std::int32_t v;
        std::memcpy(&v, P, 4);
        return v;
    }
    }
}

void WriteAudioSample(std::uint32_t ContainerBits, std::uint8_t* P, std::int32_t Value)
{
    switch (ContainerBits) {
    case 8: *P = static_cast<std::uint8_t>(Value); break;
    case 16: {
        // Narrowing wraps and does not clip: 40000 is stored as -25536.
        const auto v = static_cast<std::int16_t>(Value);
        std::memcpy(P, &v, 2);
        break;
    }
    case 24: SetInt24(Value, P); break;
    default: std::memcpy(P, &Value, 4); break;
    }
}

namespace {

constexpr std::int64_t kFull16 = 32767;
constexpr std::int64_t kFull24 = 8388607;
constexpr std::int64_t kFull32 = 2147483647;

// The conversions computed per sample; "/" truncates toward zero.
std::int32_t Convert(std::uint32_t from, std::uint32_t to, std::int64_t s)
{
    const auto full = [](std::uint32_t bits) { return bits == 16 ? kFull16 : bits == 24 ? kFull24 : kFull32; };
    // 8-bit samples are centred on 127, so 254 gives 127 * 8388607 / 127 = 8388607 and 127 gives
    // 0.
    if (from == 8) return static_cast<std::int32_t>((s - 127) * kFull24 / 127); // only 8 -> 24 comes here
    if (to == 8) return static_cast<std::int32_t>(s * 127 / kFull24 + 127);     // only 24 -> 8
    // The product needs 64 bits. Half scale from 24 to 16 bits: 4194304 * 32767 / 8388607
    // truncates to 16383.
    return static_cast<std::int32_t>(s * full(to) / full(from));
}

} // namespace

void CopyAudioColumn(const AudioColumnLayout& From, const std::uint8_t* Src, const AudioColumnLayout& To,
                     std::uint8_t* Dst, std::uint32_t Count)
{
    const int ss = static_cast<int>(From.Step), ds = static_cast<int>(To.Step);
    const IppiSize column{1, static_cast<int>(Count)};
    const std::uint32_t f = From.ContainerBits, t = To.ContainerBits;
    if (f == t) {
        for (std::uint32_t i = 0; i < Count; ++i)
            std::memcpy(Dst + std::size_t{i} * ds, Src + std::size_t{i} * ss, f / 8);
        return;
    }
    // The full-range mappings between 8-bit and the 16- and 32-bit widths are
    // the bound image primitives on a one-sample-wide region.
    if (f == 8 && t == 16) {
        ipp::ippiScale_8u16s_C1R(Src, ss, reinterpret_cast<Ipp16s*>(Dst), ds, column);
        return;
    }
    if (f == 8 && t == 32) {
        ipp::ippiScale_8u32s_C1R(Src, ss, reinterpret_cast<Ipp32s*>(Dst), ds, column);
        return;
    }
    if (f == 16 && t == 8) {
        ipp::ippiScale_16s8u_C1R(reinterpret_cast<const Ipp16s*>(Src), ss, Dst, ds, column, ippAlgHintFast);
        return;
    }
    if (f == 32 && t == 8) {
        ipp::ippiScale_32s8u_C1R(reinterpret_cast<const Ipp32s*>(Src), ss, Dst, ds, column, ippAlgHintFast);
        return;
    }
    for (std::uint32_t i = 0; i < Count; ++i)
        WriteAudioSample(t, Dst + std::size_t{i} * ds, Convert(f, t, ReadAudioSample(f, Src + std::size_t{i} * ss)));
}

// Value is stored as given, without adding the 8-bit offset, so silence must be passed as 127 at
// that width.
void FillAudioColumn(const AudioColumnLayout& To, std::uint8_t* Dst, std::uint32_t Count, std::int32_t Value)
{
    const int ds = static_cast<int>(To.Step);
    const IppiSize column{1, static_cast<int>(Count)};
    switch (To.ContainerBits) {
    case 8: ipp::ippiSet_8u_C1R(static_cast<Ipp8u>(Value), Dst, ds, column); break;
    case 16: ipp::ippiSet_16s_C1R(static_cast<Ipp16s>(Value), reinterpret_cast<Ipp16s*>(Dst), ds, column); break;
    case 32: ipp::ippiSet_32s_C1R(Value, reinterpret_cast<Ipp32s*>(Dst), ds, column); break;
    default:
        for (std::uint32_t i = 0; i < Count; ++i)
            SetInt24(Value, Dst + std::size_t{i} * ds);
        break;
    }
}
