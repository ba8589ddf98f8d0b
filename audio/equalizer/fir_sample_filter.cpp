#include "audio/equalizer/fir_sample_filter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "primitives/binding/kr_dispatcher.h"

namespace {

// The filter's result as a sample value: NaN (taps of a degenerate design)
// is silence, infinities saturate like every other value beyond the range.
// Converting NaN to an integer has no defined result, so it never gets there.
double Limited(double y, double ALow, double AHigh)
{
    return std::isnan(y) ? std::clamp(0.0, ALow, AHigh) : std::clamp(y, ALow, AHigh);
}

struct Unsigned8 {
    static constexpr std::uint32_t kBytes = 1;
    static double Read(const std::uint8_t* p) { return static_cast<double>(*p) - 127.0; }
    static void Write(std::uint8_t* p, double y)
    {
        *p = static_cast<std::uint8_t>(std::nearbyint(Limited(y, -127.0, 128.0) + 127.0));
    }
};

// Little-endian signed samples of kBytes bytes, limited to ±kLimit.
template <std::uint32_t Bytes, std::int32_t Limit>
struct SignedPcm {
    static constexpr std::uint32_t kBytes = Bytes;
    static double Read(const std::uint8_t* p)
    {
        std::uint32_t u = 0;
        for (std::uint32_t b = 0; b < Bytes; ++b)
            u |= static_cast<std::uint32_t>(p[b]) << (8 * b);
        // Sign-extend from the sample's top bit.
        const std::uint32_t shift = 32 - 8 * Bytes;
        return static_cast<double>(static_cast<std::int32_t>(u << shift) >> shift);
    }
    static void Write(std::uint8_t* p, double y)
    {
        const auto v = static_cast<std::int32_t>(std::nearbyint(Limited(y, -double(Limit), double(Limit))));
        const auto u = static_cast<std::uint32_t>(v);
        for (std::uint32_t b = 0; b < Bytes; ++b)
            p[b] = static_cast<std::uint8_t>(u >> (8 * b));
    }
};

template <class Sample>
void Run(std::uint8_t* data, std::uint32_t frames, std::uint32_t channels, IppsFIRState_64f* const* states)
{
    const std::size_t frameBytes = std::size_t{channels} * Sample::kBytes;
    for (std::uint32_t c = 0; c < channels; ++c) {
        std::uint8_t* p = data + std::size_t{c} * Sample::kBytes;
        for (std::uint32_t f = 0; f < frames; ++f, p += frameBytes) {
            double y = 0;
            KRDispatcher::ippsFIROne_64f(Sample::Read(p), &y, states[c]);
            Sample::Write(p, y);
        }
    }
}

} // namespace

void FilterInterleavedSamples(std::uint8_t* AData, std::uint32_t AFrames, std::uint32_t AChannels,
                              std::uint32_t ABitsPerSample, IppsFIRState_64f* const* AStates)
{
    if (ABitsPerSample <= 8)
        Run<Unsigned8>(AData, AFrames, AChannels, AStates);
    else if (ABitsPerSample <= 16)
        Run<SignedPcm<2, 32767>>(AData, AFrames, AChannels, AStates);
    else if (ABitsPerSample == 24)
        Run<SignedPcm<3, 8388607>>(AData, AFrames, AChannels, AStates);
    else if (ABitsPerSample == 32)
        Run<SignedPcm<4, 2147483647>>(AData, AFrames, AChannels, AStates);
}
