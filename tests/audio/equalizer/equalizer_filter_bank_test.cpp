/*
 * Drives the equaliser's filter bank through open, process and close, and checks the samples it
 * writes. A gain change on the bands only marks the bank through a callback; the next call that
 * processes a buffer asks a second callback for the current settings and rebuilds the taps before
 * it filters. Results are compared with a plain reference filter, with a second bank given the
 * same input, or with sums in quadruple precision. Filtering in place overwrites the input, so the
 * tests copy it first wherever they need it again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "audio/equalizer/equalizer_filter_bank.h"
#include "audio/equalizer/graphic_equalizer_channels.h"
#include "equalizer_reference.h"
#include "framework/components/rq_component.h"
#include "primitives/filters/exact_fir.h"

namespace {

using eqref::kFreqs;

// The mark callback holds `this`, so it reaches the bank of this very object; the tests build it
// in place and hand it on by reference. Band order follows kFreqs, so index i here and gains[i] in
// the reference mean the same band.
struct Bands {
    Bands() : owner(nullptr), channels(&owner, TRQLock::Create(), [this] { bank.MarkRecalc(); })
    {
        for (int i = 0; i < 5; ++i)
            channels.Add();
    }
    // Read anew at each call, so settings asked for after a gain change carry the new gain. The
    // Hamming window is the one the reference taps use.
    EqualizerSettings Settings() const { return {channels.EnabledBands(), TNZWindowType::wtHamming, 1.0}; }

    // Declaration order matters: the channels take the owner's address and their callback uses the
    // bank, so both must be built before the channels and destroyed after them.
    TRQComponent owner;
    EqualizerFilterBank bank;
    TKRGraphicEqualizerChannels channels;
};

// Repeatable pseudo-noise within -25000 .. 25000, which leaves room below full scale. With seed 1,
// sample 0 is 104729 % 50001 - 25000 = 4727 - 25000 = -20273.
std::vector<std::int16_t> Signal(int frames, int channels, int seed)
{
    std::vector<std::int16_t> s(frames * channels);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(((i * 7919 + seed * 104729) % 50001) - 25000);
    return s;
}

// Filters `data` in place. The size must be a whole number of frames, since the division by
// `channels` would drop a partial one. The settings go in as a callback, so the bank can fetch
// them when it has to rebuild its taps.
void Process(EqualizerFilterBank& bank, std::vector<std::int16_t>& data, int channels, const Bands& bands)
{
    bank.Process(reinterpret_cast<std::uint8_t*>(data.data()), static_cast<std::uint32_t>(data.size() / channels),
                 [&] { return bands.Settings(); });
}

TEST(GraphicEqualizerChannels, NewBandsGoUpByOctaves)
{
    Bands b;
    ASSERT_EQ(b.channels.Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(b.channels.Items(i)->Frequency(), kFreqs[i]);
    // The sixth band doubles the highest one so far: 500 becomes 1000.
    EXPECT_DOUBLE_EQ(b.channels.Add()->Frequency(), 1000);
    EXPECT_EQ(b.channels.EnabledBandCount(), 6);
    b.channels.Items(2)->SetEnabled(false);
    EXPECT_EQ(b.channels.EnabledBandCount(), 5);
    // New bands start at unit gain; the later tests rely on this when they give the reference
    // gains of {1, 1, 1, 1, 1}.
    EXPECT_DOUBLE_EQ(b.channels.Items(0)->Coefficient(), 1.0);
}

TEST(EqualizerFilterBank, ChangesWhileClosedMarkNothing)
{
    Bands b;
    b.channels.Items(0)->SetCoefficient(0.5);
    EXPECT_FALSE(b.bank.NeedsRecalc());
    // Opening takes the settings as an argument, so the 0.5 set above is already in them and no
    // mark has to be left over from the closed state.
    b.bank.Open({2, 16, 44100}, b.Settings());
    EXPECT_FALSE(b.bank.NeedsRecalc());
    b.channels.Items(0)->SetCoefficient(0.25);
    EXPECT_TRUE(b.bank.NeedsRecalc());
    b.bank.Close();
    // With the bank closed again there are no taps to renew, so the change must leave no mark that
    // would outlive the next opening.
    b.channels.Items(0)->SetCoefficient(0.75);
    EXPECT_FALSE(b.bank.NeedsRecalc());
}

TEST(EqualizerFilterBank, RecalculatesBeforeTheNextBufferAndPrimesWithTheRecentInput)
{
    Bands b;
    const int channels = 2;
    b.bank.Open({channels, 16, 44100}, b.Settings());
    auto first = Signal(300, channels, 1);
    // Needed twice later: as the reference's input, and as the history that primes the second
    // filter. By then `first` holds output.
    const auto firstIn = first;
    Process(b.bank, first, channels, b);
    EXPECT_EQ(first, eqref::Filter16(firstIn, channels, eqref::EqualizerTaps(41, kFreqs, {1, 1, 1, 1, 1}, 44100)));

    const std::vector<double> gains{2.0, 0.5, 1.0, 0.0, 1.5};
    // Each setter marks the bank while it is open, but the taps are rebuilt only inside the next
    // Process call, before its first frame is filtered.
    for (int i = 0; i < 5; ++i)
        b.channels.Items(i)->SetCoefficient(gains[i]);
    auto second = Signal(200, channels, 2);
    const auto secondIn = second;
    Process(b.bank, second, channels, b);

    // The new filter starts from the last 20 input frames of the first buffer.
    std::vector<std::int16_t> joined(firstIn.end() - 20 * channels, firstIn.end());
    joined.insert(joined.end(), secondIn.begin(), secondIn.end());
    // The reference starts from zeros ahead of the joined frames. Its 41 taps reach 40 frames
    // back, so the first frame of the second buffer sees 20 real frames and 20 zeros, which is the
    // state the rebuilt filter must start from.
    const auto want = eqref::Filter16(joined, channels, eqref::EqualizerTaps(41, kFreqs, gains, 44100));
    // The first 20 frames of `want` only replay the history; 20 * 2 = 40 samples are skipped to
    // line up with the second buffer.
    EXPECT_EQ(second, std::vector<std::int16_t>(want.begin() + 20 * channels, want.end()));
    // Processing the buffer has used up the mark, so the following buffer would keep these taps
    // and their history.
    EXPECT_FALSE(b.bank.NeedsRecalc());
}

TEST(EqualizerFilterBank, ShortBuffersKeepTheHistoryInTimeOrder)
{
    Bands b;
    b.bank.Open({1, 16, 44100}, b.Settings());
    const auto input = Signal(64, 1, 3);
    // Buffers of 7 frames: the history wraps several times.
    std::vector<std::int16_t> all;
    // Nine buffers of 7 make 63 frames, which leaves frame 63 for the buffer after the gain
    // change.
    for (int start = 0; start < 63; start += 7) {
        std::vector<std::int16_t> part(input.begin() + start, input.begin() + start + 7);
        Process(b.bank, part, 1, b);
        // Taken from `input` again because `part` now holds filtered samples, while the history is
        // made of unfiltered ones.
        all.insert(all.end(), input.begin() + start, input.begin() + start + 7);
    }
    // The gain change makes the next buffer start a new filter from the stored history. If those
    // frames came back in storage order instead of time order, the taps would meet the wrong
    // samples and the last output would differ.
    b.channels.Items(4)->SetCoefficient(3.0);
    std::vector<std::int16_t> last{input[63]};
    Process(b.bank, last, 1, b);
    // Frames 43 to 62, oldest first, followed by frame 63; only the last of the 21 reference
    // outputs belongs to the buffer under test.
    std::vector<std::int16_t> joined(all.end() - 20, all.end());
    joined.push_back(input[63]);
    const auto want = eqref::Filter16(joined, 1, eqref::EqualizerTaps(41, kFreqs, {1, 1, 1, 1, 3}, 44100));
    EXPECT_EQ(last[0], want.back());
}

// Filtering from a source apart gives the bytes filtering in place gives,
// and leaves the source as it was; a closed bank writes nothing.
TEST(EqualizerFilterBank, FiltersFromASourceApartAsInPlace)
{
    struct Case {
        std::uint32_t channels, bits; // 8 and 16 bits: the exact sums; 24: the states
    };
    const Case cases[] = {{2, 16}, {1, 16}, {3, 16}, {2, 8}, {2, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels of " << c.bits << " bits");
        Bands inPlace, apart;
        inPlace.bank.Open({c.channels, c.bits, 44100}, inPlace.Settings());
        apart.bank.Open({c.channels, c.bits, 44100}, apart.Settings());
        // For two channels of 16 bits this is 1500 * 2 * 16 / 8 = 6000 bytes.
        const std::uint32_t frames = 1500, bytes = frames * c.channels * c.bits / 8;
        std::vector<std::uint8_t> source(bytes);
        // Raw bytes from 0 to 250, without regard to sample borders; every byte pattern is a valid
        // integer sample at each of these widths.
        for (std::size_t i = 0; i < source.size(); ++i)
            source[i] = static_cast<std::uint8_t>((i * 7919 + 13) % 251);
        std::vector<std::uint8_t> want = source;
        const std::vector<std::uint8_t> kept = source;
        // A filler unlike the expected output, so that bytes the bank fails to write show up in
        // the comparison.
        std::vector<std::uint8_t> got(bytes, 0xEE);
        // Two buffers, so that the history carries over too.
        for (std::uint32_t at = 0; at < frames; at += 1000) {
            // The loop gives a buffer of 1000 frames and then one of 500, and both banks get the
            // same split.
            const std::uint32_t n = std::min(1000u, frames - at);
            const std::size_t offset = std::size_t{at} * c.channels * c.bits / 8;
            inPlace.bank.Process(want.data() + offset, n, [&] { return inPlace.Settings(); });
            EXPECT_TRUE(
                apart.bank.Process(source.data() + offset, got.data() + offset, n, [&] { return apart.Settings(); }));
        }
        EXPECT_EQ(got, want);
        EXPECT_EQ(source, kept);
        apart.bank.Close();
        std::vector<std::uint8_t> untouched(bytes, 0xEE);
        EXPECT_FALSE(apart.bank.Process(source.data(), untouched.data(), frames, [&] { return apart.Settings(); }));
        EXPECT_EQ(untouched, std::vector<std::uint8_t>(bytes, 0xEE));
    }
}

TEST(EqualizerFilterBank, EightBitSilenceStaysAtTheCentre)
{
    Bands b;
    b.bank.Open({1, 8, 44100}, b.Settings());
    // 8-bit samples are centred on 127, not 128: the filter sees 127 - 127 = 0, its sum stays 0,
    // and adding the centre gives 127 back. Any drift would show as an offset in silence.
    std::vector<std::uint8_t> silence(500, 127);
    b.bank.Process(silence.data(), 500, [&] { return b.Settings(); });
    for (std::size_t i = 0; i < silence.size(); ++i)
        ASSERT_EQ(silence[i], 127) << "frame " << i;
}

// The gain a slider at `position` (0 .. 40) of the main form gives.
double SliderGain(int position) { return static_cast<double>(static_cast<long double>(40 - position) * 0.1L); }

// Each output against a filter summed in quadruple precision from silence:
// the doubles within an ulp, the samples equal wherever that sum is not
// within 1e-9 of a rounding tie.
TEST(EqualizerFilterBank, OutputsMatchAQuadPrecisionFilterExceptAtRoundingTies)
{
    struct Case {
        std::uint32_t bits;
        // Slider positions, one per band, turned into gains by SliderGain: 30 gives (40 - 30) *
        // 0.1 = 1, 0 gives 4 and 40 gives 0, which mutes the band.
        int positions[5];
    };
    const Case cases[] = {
        {16, {30, 30, 30, 30, 30}},
        {16, {0, 40, 25, 10, 39}},
        {16, {35, 20, 5, 38, 12}},
        {8, {0, 40, 25, 10, 39}},
    };
    // Buffers of uneven sizes: single frames, short ones and one longer than
    // the filter's pass.
    const std::uint32_t sizes[] = {1, 7, 1024, 3001, 40, 2};
    // A fixed seed, so a failing frame comes back at the same place on the next run.
    std::mt19937 rng(5);
    for (const Case& c : cases) {
        Bands b;
        for (int i = 0; i < 5; ++i)
            b.channels.Items(i)->SetCoefficient(SliderGain(c.positions[i]));
        const std::uint32_t channels = 2, bytes = c.bits / 8;
        // The gains are set before this call and stay put afterwards, so the taps read below hold
        // for all six buffers.
        b.bank.Open({channels, c.bits, 44100}, b.Settings());
        const std::vector<double> taps = b.bank.Taps();
        const std::int32_t limit = c.bits == 8 ? 127 : 32767;
        const std::int32_t centre = c.bits == 8 ? 127 : 0;
        std::uniform_int_distribution<std::int32_t> noise(-limit, limit);

        std::uint32_t frames = 0;
        for (std::uint32_t n : sizes)
            frames += n;
        // Noise, full-scale steps and silence, in stretches.
        std::vector<double> in(std::size_t{frames} * channels);
        // The index counts samples, not frames: 300 samples of noise, then 300 that flip between
        // the limits every 50, then 300 zeros, and round again. The steps push the larger gains
        // into clipping.
        for (std::size_t i = 0; i < in.size(); ++i) {
            const std::size_t stretch = (i / 300) % 3;
            in[i] = stretch == 0 ? noise(rng) : stretch == 1 ? ((i / 50) % 2 ? limit : -limit) : 0;
        }
        std::vector<std::uint8_t> data(in.size() * bytes);
        for (std::size_t i = 0; i < in.size(); ++i) {
            // The conversion to unsigned keeps the two's complement bits, and the loop stores them
            // low byte first: -2 in 16 bits becomes FE FF. For 8 bits, -127 + 127 is stored as 0.
            const auto v = static_cast<std::uint32_t>(static_cast<std::int32_t>(in[i]) + centre);
            for (std::uint32_t k = 0; k < bytes; ++k)
                data[i * bytes + k] = static_cast<std::uint8_t>(v >> (8 * k));
        }
        std::uint32_t at = 0;
        for (std::uint32_t n : sizes) {
            // The six calls filter in place and must join up as one run from silence, because the
            // sums below are taken over the whole signal at once.
            b.bank.Process(data.data() + std::size_t{at} * channels * bytes, n, [&] { return b.Settings(); });
            at += n;
        }

        own::ExactFirPlan plan;
        ASSERT_TRUE(own::MakeExactFirPlan(taps.data(), static_cast<int>(taps.size()), static_cast<int>(c.bits), plan));
        int mismatches = 0, ties = 0;
        for (std::uint32_t ch = 0; ch < channels; ++ch) {
            // One zero for each tap but the first stands for the silence before frame 0, so that
            // the first output already has a full window of input behind it.
            std::vector<double> v(taps.size() - 1, 0.0);
            for (std::uint32_t f = 0; f < frames; ++f)
                v.push_back(in[std::size_t{f} * channels + ch]);
            std::vector<double> exact(frames);
            own::ExactFirBlock(plan, v.data(), static_cast<int>(frames), exact.data());
            for (std::uint32_t f = 0; f < frames; ++f) {
                // A tap has 53 significant bits and a sample at most 16, so each product fits
                // exactly into the 113 bits here; only the additions can round, far below the last
                // bit of a double.
                __float128 sum = 0;
                for (std::size_t j = 0; j < taps.size() && j <= f; ++j)
                    sum += static_cast<__float128>(taps[j]) * in[std::size_t{f - j} * channels + ch];
                const double want = static_cast<double>(sum);
                // The gap from |want| to the next larger double. For a sum of zero it is the
                // smallest subnormal number.
                const double ulp = std::nextafter(std::fabs(want), INFINITY) - std::fabs(want);
                // Every deviation is counted, but only the first three are printed; the sample
                // check below shares the counter.
                if (std::fabs(exact[f] - want) > ulp && ++mismatches <= 3)
                    ADD_FAILURE() << "frame " << f << ": " << exact[f] << " vs " << want;

                // Taking the floor makes negative ties look like positive ones: -2.5 - (-3) = 0.5.
                const double fraction = want - std::floor(want);
                if (std::fabs(fraction - 0.5) < 1e-9) {
                    ++ties;
                    // Skips only the comparison of the stored sample; the double from the exact
                    // filter has been checked already.
                    continue;
                }
                // 8-bit samples clip to 0 .. 255 around the centre.
                const double low = c.bits == 8 ? -127 : -limit, high = c.bits == 8 ? 128 : limit;
                // Limiting comes before rounding, so an overshoot of 40000 becomes 32767 instead
                // of wrapping. In 8 bits the upper limit is 128, because 127 + 128 = 255.
                const auto sample = static_cast<std::int32_t>(std::nearbyint(std::clamp(want, low, high)));
                std::uint32_t u = 0;
                const std::size_t i = std::size_t{f} * channels + ch;
                for (std::uint32_t k = 0; k < bytes; ++k)
                    u |= std::uint32_t{data[i * bytes + k]} << (8 * k);
                // Undoes the packing: 8-bit values lose the centre, while 16-bit ones get their
                // sign back through int16_t, so FFFE reads as -2.
                const std::int32_t got = c.bits == 8 ? static_cast<std::int32_t>(u) - centre
                                                     : static_cast<std::int16_t>(static_cast<std::uint16_t>(u));
                if (got != sample && ++mismatches <= 3)
                    ADD_FAILURE() << c.bits << "-bit frame " << f << " channel " << ch << ": " << got << " vs "
                                  << sample;
            }
        }
        EXPECT_EQ(mismatches, 0) << c.bits << "-bit, gains of positions " << c.positions[0] << " " << c.positions[1];
        // Bounds what the tie rule may skip: fewer than 20 of the 4075 * 2 = 8150 samples in each
        // case, so the test cannot pass by leaving most of them out.
        EXPECT_LT(ties, 20);
    }
}

} // namespace
