/*
 * Checks the two steps beneath the filter bank on their own: the design that turns bands into 41
 * taps, and the kernel that runs taps over interleaved integer samples in place. The design is
 * held against the textbook formulas and against layouts with equal frequencies. The kernel is
 * held against the direct-form reference, then against single samples with one tap, where each
 * expected value can be worked out by hand. Each channel needs its own FIR state, which carries
 * the history from one call to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "audio/equalizer/equalizer_taps.h"
#include "audio/equalizer/fir_sample_filter.h"
#include "equalizer_reference.h"
#include "primitives/binding/kr_dispatcher.h"

namespace {

// One FIR state per channel over the same taps, freed with the object.
class States {
public:
    // Each state is allocated from the same taps. No delay line is passed, so the history starts
    // at zero, as it does in the reference filter.
    States(const std::vector<double>& taps, int channels) : states_(channels, nullptr)
    {
        for (auto& s : states_)
            KRDispatcher::ippsFIRInitAlloc_64f(&s, taps.data(), static_cast<int>(taps.size()), nullptr);
    }
    ~States()
    {
        for (auto* s : states_)
            KRDispatcher::ippsFIRFree_64f(s);
    }
    // The array belongs to this object, so the pointer must not be used after the object has gone.
    IppsFIRState_64f* const* Get() const { return states_.data(); }

private:
    std::vector<IppsFIRState_64f*> states_;
};

using eqref::kFreqs;

TEST(EqualizerKernel, TapsOfFiveBandsMatchTheTextbookDesign)
{
    // Indexed like kFreqs, so each band keeps its own gain when the loop below shuffles the pairs.
    const std::vector<double> gains{1.0, 0.5, 2.0, 0.25, 1.5};
    std::vector<TKREqualizerBand> bands;
    // Given out of order: the design sorts by frequency.
    for (int i : {3, 0, 4, 1, 2})
        bands.push_back({kFreqs[i], gains[i]});
    TNZAReal taps;
    DesignEqualizerTaps(taps, bands, 41, TNZWindowType::wtHamming, 44100, 1);
    const auto want = eqref::EqualizerTaps(41, kFreqs, gains, 44100);
    // Stops the test here on a wrong size, since the loop below indexes all 41 taps.
    ASSERT_EQ(taps.size(), 41u);
    // The tolerance allows for a few last-bit differences from another order of summing, and for
    // no real difference in the design.
    for (int i = 0; i < 41; ++i)
        EXPECT_NEAR(taps[i], want[i], 1e-15) << "tap " << i;
}

// Bands that share a frequency: each gives finite taps, and a middle band
// whose neighbours share its frequency has no width, so its gain changes
// nothing.
TEST(EqualizerKernel, EqualBandFrequenciesGiveFiniteTapsAndABandWithoutWidthAddsNothing)
{
    const std::vector<std::vector<double>> layouts = {{100, 100, 100, 250, 500},
                                                      {31.25, 62.5, 62.5, 62.5, 500},
                                                      {500, 500, 500, 500, 500},
                                                      {62.5, 62.5, 125, 250, 500}};
    for (const auto& freqs : layouts) {
        // Only the gain of band 2 varies between calls, so two results can differ through that
        // band alone.
        auto design = [&](double AMiddleGain) {
            std::vector<TKREqualizerBand> bands;
            for (std::size_t i = 0; i < freqs.size(); ++i)
                bands.push_back({freqs[i], i == 2 ? AMiddleGain : 1.0});
            TNZAReal taps;
            DesignEqualizerTaps(taps, bands, 41, TNZWindowType::wtHamming, 44100, 1);
            return taps;
        };
        const TNZAReal taps = design(1.0);
        ASSERT_EQ(taps.size(), 41u);
        // The textbook width of a band is the product of its two gaps divided by their sum. With
        // three equal frequencies that is 0 * 0 / 0, a NaN that would spread to every tap.
        for (double t : taps)
            ASSERT_TRUE(std::isfinite(t)) << "bands from " << freqs[0] << " to " << freqs[4];
        // True for the second and third layouts, where bands 1 to 3 coincide. The comparison is
        // exact: tripling the gain may not move even the last bit of a tap.
        if (freqs[1] == freqs[3]) {
            EXPECT_EQ(design(3.0), taps) << "a band without width changed the taps";
        }
    }
}

TEST(EqualizerKernel, FlatGainsFilterEverySampleAsTheDirectForm)
{
    TNZAReal taps;
    std::vector<TKREqualizerBand> bands;
    for (double f : kFreqs)
        bands.push_back({f, 1.0});
    DesignEqualizerTaps(taps, bands, 41, TNZWindowType::wtHamming, 44100, 1);
    const auto refTaps = eqref::EqualizerTaps(41, kFreqs, {1, 1, 1, 1, 1}, 44100);

    // Stereo: a loud square-ish wave with full-scale extremes on the left,
    // a slow ramp on the right.
    const int frames = 3000;
    std::vector<std::int16_t> in(frames * 2);
    for (int f = 0; f < frames; ++f) {
        // The -32768 half of the wave lies beyond the symmetric limit of -32767 that the outputs
        // are held to.
        in[2 * f] = static_cast<std::int16_t>((f / 37) % 2 ? 32767 : -32768);
        in[2 * f + 1] = static_cast<std::int16_t>((f * 97) % 20001 - 10000);
    }
    // The reference filters all 3000 frames in one go, so it also shows whether the split into two
    // calls below leaves a seam.
    const auto want = eqref::Filter16(in, 2, refTaps);

    States states(taps, 2);
    std::vector<std::int16_t> data = in;
    // Two buffers: the filter state carries over between them.
    auto* bytes = reinterpret_cast<std::uint8_t*>(data.data());
    FilterInterleavedSamples(bytes, 1024, 2, 16, states.Get());
    // A stereo 16-bit frame takes 4 bytes, so this starts at frame 1024 and covers the other 1976.
    // It must use the same states: with fresh ones the first 40 frames here would miss their
    // history.
    FilterInterleavedSamples(bytes + 1024 * 4, frames - 1024, 2, 16, states.Get());
    int mismatches = 0;
    for (std::size_t i = 0; i < data.size(); ++i)
        if (data[i] != want[i] && ++mismatches <= 5)
            ADD_FAILURE() << "sample " << i << ": " << data[i] << " vs " << want[i];
    EXPECT_EQ(mismatches, 0);
}

// One sample through one tap, so the expected value is just in * tap, limited and rounded. For 8
// bits, `in` and `expected` are the stored bytes, with the centre of 127 still in them.
struct SampleCase {
    std::uint32_t bits;
    std::int64_t in;
    double tap;
    std::int64_t expected;
};

// Stores the low bits / 8 bytes of the two's complement value, lowest first: -3 in 16 bits gives
// FD FF.
std::vector<std::uint8_t> Pack(std::uint32_t bits, std::int64_t v)
{
    std::vector<std::uint8_t> b(bits / 8);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i));
    return b;
}

std::int64_t Unpack(std::uint32_t bits, const std::vector<std::uint8_t>& b)
{
    std::uint64_t u = 0;
    for (std::size_t i = 0; i < b.size(); ++i)
        u |= std::uint64_t{b[i]} << (8 * i);
    // 8-bit samples are unsigned and need no sign.
    if (bits == 8) return static_cast<std::int64_t>(u);
    // Moves the sample's top bit up to bit 63, then shifts back down with the sign: for 24 bits
    // the shift is 40, and 0x800001 comes out as -8388607.
    const int shift = 64 - static_cast<int>(bits);
    return static_cast<std::int64_t>(u << shift) >> shift;
}

TEST(EqualizerKernel, SaturatesSymmetricallyAndRoundsHalvesToEven)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const SampleCase cases[] = {
        // The most negative sample clips to the symmetric limit.
        {16, -32768, 1.0, -32767},
        {16, 32767, 1.0, 32767},
        {16, 30000, 2.0, 32767},
        {24, -8388608, 1.0, -8388607},
        {32, -2147483647 - 1, 1.0, -2147483647},
        {32, 2000000000, 2.0, 2147483647},
        // Halves go to the even neighbour.
        {16, 3, 0.5, 2},
        {16, 5, 0.5, 2},
        {16, -3, 0.5, -2},
        {16, 7, 0.5, 4},
        // 8-bit samples are centred on 127: silence stays, extremes clip.
        {8, 127, 0.3, 127},
        {8, 0, 1.0, 0},
        {8, 255, 1.0, 255},
        {8, 255, 2.0, 255},
        {8, 0, 2.0, 0},
        {8, 130, 0.5, 128}, // 127 + 1.5 -> 128.5 -> 128
        // A NaN result is silence, infinities saturate.
        {16, 100, kNaN, 0},
        {16, 100, kInf, 32767},
        {16, -100, kInf, -32767},
        {24, 5, kNaN, 0},
        {24, -5, kInf, -8388607},
        {32, 5, kNaN, 0},
        {32, 5, kInf, 2147483647},
        {32, -5, kInf, -2147483647},
        {8, 130, kNaN, 127},
        {8, 130, kInf, 255},
        {8, 100, kInf, 0},
        {8, 127, kInf, 127}, // 0 x inf is NaN
    };
    for (const auto& c : cases) {
        // A fresh state for each case, so that no NaN or infinity from an earlier one can linger.
        // A single tap keeps no past samples in the sum.
        States states({c.tap}, 1);
        auto bytes = Pack(c.bits, c.in);
        FilterInterleavedSamples(bytes.data(), 1, 1, c.bits, states.Get());
        EXPECT_EQ(Unpack(c.bits, bytes), c.expected) << c.bits << "-bit " << c.in << " x " << c.tap;
    }
}

TEST(EqualizerKernel, OtherWidthsAreLeftAlone)
{
    // A tap of 0.5 would change the bytes if the kernel did treat them as a sample; 40 bits make
    // one frame of exactly five bytes.
    States states({0.5}, 1);
    std::vector<std::uint8_t> bytes{1, 2, 3, 4, 5};
    const auto before = bytes;
    FilterInterleavedSamples(bytes.data(), 1, 1, 40, states.Get());
    EXPECT_EQ(bytes, before);
}

} // namespace
