#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "audio/equalizer/equalizer_filter_bank.h"
#include "audio/equalizer/graphic_equalizer_channels.h"
#include "equalizer_reference.h"
#include "framework/components/rq_component.h"

namespace {

using eqref::kFreqs;

struct Bands {
    Bands() : owner(nullptr), channels(&owner, TRQLock::Create(), [this] { bank.MarkRecalc(); })
    {
        for (int i = 0; i < 5; ++i)
            channels.Add();
    }
    EqualizerSettings Settings() const { return {channels.EnabledBands(), TNZWindowType::wtHamming, 1.0}; }

    TRQComponent owner;
    EqualizerFilterBank bank;
    TKRGraphicEqualizerChannels channels;
};

std::vector<std::int16_t> Signal(int frames, int channels, int seed)
{
    std::vector<std::int16_t> s(frames * channels);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(((i * 7919 + seed * 104729) % 50001) - 25000);
    return s;
}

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
    EXPECT_DOUBLE_EQ(b.channels.Add()->Frequency(), 1000);
    EXPECT_EQ(b.channels.EnabledBandCount(), 6);
    b.channels.Items(2)->SetEnabled(false);
    EXPECT_EQ(b.channels.EnabledBandCount(), 5);
    EXPECT_DOUBLE_EQ(b.channels.Items(0)->Coefficient(), 1.0);
}

TEST(EqualizerFilterBank, ChangesWhileClosedMarkNothing)
{
    Bands b;
    b.channels.Items(0)->SetCoefficient(0.5);
    EXPECT_FALSE(b.bank.NeedsRecalc());
    b.bank.Open({2, 16, 44100}, b.Settings());
    EXPECT_FALSE(b.bank.NeedsRecalc());
    b.channels.Items(0)->SetCoefficient(0.25);
    EXPECT_TRUE(b.bank.NeedsRecalc());
    b.bank.Close();
    b.channels.Items(0)->SetCoefficient(0.75);
    EXPECT_FALSE(b.bank.NeedsRecalc());
}

TEST(EqualizerFilterBank, RecalculatesBeforeTheNextBufferAndPrimesWithTheRecentInput)
{
    Bands b;
    const int channels = 2;
    b.bank.Open({channels, 16, 44100}, b.Settings());
    auto first = Signal(300, channels, 1);
    const auto firstIn = first;
    Process(b.bank, first, channels, b);
    EXPECT_EQ(first, eqref::Filter16(firstIn, channels, eqref::EqualizerTaps(41, kFreqs, {1, 1, 1, 1, 1}, 44100)));

    const std::vector<double> gains{2.0, 0.5, 1.0, 0.0, 1.5};
    for (int i = 0; i < 5; ++i)
        b.channels.Items(i)->SetCoefficient(gains[i]);
    auto second = Signal(200, channels, 2);
    const auto secondIn = second;
    Process(b.bank, second, channels, b);

    // The new filter starts from the last 20 input frames of the first buffer.
    std::vector<std::int16_t> joined(firstIn.end() - 20 * channels, firstIn.end());
    joined.insert(joined.end(), secondIn.begin(), secondIn.end());
    const auto want = eqref::Filter16(joined, channels, eqref::EqualizerTaps(41, kFreqs, gains, 44100));
    EXPECT_EQ(second, std::vector<std::int16_t>(want.begin() + 20 * channels, want.end()));
    EXPECT_FALSE(b.bank.NeedsRecalc());
}

TEST(EqualizerFilterBank, ShortBuffersKeepTheHistoryInTimeOrder)
{
    Bands b;
    b.bank.Open({1, 16, 44100}, b.Settings());
    const auto input = Signal(64, 1, 3);
    // Buffers of 7 frames: the history wraps several times.
    std::vector<std::int16_t> all;
    for (int start = 0; start < 63; start += 7) {
        std::vector<std::int16_t> part(input.begin() + start, input.begin() + start + 7);
        Process(b.bank, part, 1, b);
        all.insert(all.end(), input.begin() + start, input.begin() + start + 7);
    }
    b.channels.Items(4)->SetCoefficient(3.0);
    std::vector<std::int16_t> last{input[63]};
    Process(b.bank, last, 1, b);
    std::vector<std::int16_t> joined(all.end() - 20, all.end());
    joined.push_back(input[63]);
    const auto want = eqref::Filter16(joined, 1, eqref::EqualizerTaps(41, kFreqs, {1, 1, 1, 1, 3}, 44100));
    EXPECT_EQ(last[0], want.back());
}

TEST(EqualizerFilterBank, EightBitSilenceStaysAtTheCentre)
{
    Bands b;
    b.bank.Open({1, 8, 44100}, b.Settings());
    std::vector<std::uint8_t> silence(500, 127);
    b.bank.Process(silence.data(), 500, [&] { return b.Settings(); });
    for (std::size_t i = 0; i < silence.size(); ++i)
        ASSERT_EQ(silence[i], 127) << "frame " << i;
}

} // namespace
