/*
 * Pushes synthetic 16-bit PCM through an EqualizerPipeline and checks what comes out: stream
 * times, sample values, clipping and the open state of the filters. Bands are set up first, then
 * the stream starts with its rate, bits and channels, buffers are sent, and the received ones are
 * read back by index. Where exact samples matter, the same input goes through the reference filter
 * in eqref and the two results must agree bit for bit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "equalizer_pipeline.h"
#include "equalizer_reference.h"

namespace {

std::vector<std::int16_t> FullScaleSignal(int frames, int channels, int seed)
{
    std::vector<std::int16_t> s(frames * channels);
    // The step 7919 is odd, so no value repeats within 65536 samples and the signal covers the
    // whole 16-bit range. With seed 1, s[0] is 104729 % 65536 - 32768 = 6425 and s[1] is 14344.
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(((i * 7919 + seed * 104729) % 65536) - 32768);
    return s;
}

TEST(GraphicEqualizer, StampsBuffersWithTheirStreamTime)
{
    EqualizerPipeline p;
    p.Start(44100, 16, 2);
    p.Send16(FullScaleSignal(1024, 2, 1), 2);
    p.Send16(FullScaleSignal(1024, 2, 2), 2);
    ASSERT_EQ(p.Received(), 2u);
    // 1024 frames at 44100 Hz: 10 240 000 000 div 44 100 = 232 199.
    const std::int64_t step = 1024LL * 10000000 / 44100;
    THBTimeStamp* first = p.received[0]->GetTimeStamp();
    THBTimeStamp* second = p.received[1]->GetTimeStamp();
    ASSERT_TRUE(first->Available());
    EXPECT_EQ(first->BeginTime(), 0);
    EXPECT_EQ(first->EndTime(), 232199);
    EXPECT_EQ(second->BeginTime(), step);
    // Twice the truncated step, 2 * 232199. Dividing all 2048 frames at once would give 464399, so
    // the end time is pinned as a sum of per-buffer durations.
    EXPECT_EQ(second->EndTime(), 464398);
}

TEST(GraphicEqualizer, OneEnabledBandPassesBuffersBitIdentical)
{
    EqualizerPipeline p;
    // Starts at 1 so that item 0 stays the one enabled band.
    for (int i = 1; i < 5; ++i)
        p.eq->Channels()->Items(i)->SetEnabled(false);
    p.Start(44100, 16, 2);
    const auto in = FullScaleSignal(700, 2, 3);
    p.Send16(in, 2);
    ASSERT_EQ(p.Received(), 1u);
    EXPECT_EQ(p.Samples16(0), in);
}

TEST(GraphicEqualizer, FlatGainsEqualTheDirectFormFirAndTheSenderKeepsItsBuffer)
{
    EqualizerPipeline p;
    p.Start(44100, 16, 2);
    const auto first = FullScaleSignal(1024, 2, 4), second = FullScaleSignal(1024, 2, 5);
    auto sent = p.Send16(first, 2);
    p.Send16(second, 2);
    ASSERT_EQ(p.Received(), 2u);
    // The reference filters both buffers as one signal. The equalizer must therefore carry its
    // history over the boundary at frame 1024; restarting from silence would change the first
    // frames of the second buffer.
    std::vector<std::int16_t> all = first;
    all.insert(all.end(), second.begin(), second.end());
    const auto want =
        eqref::Filter16(all, 2, eqref::EqualizerTaps(41, {31.25, 62.5, 125, 250, 500}, {1, 1, 1, 1, 1}, 44100));
    auto got = p.Samples16(0);
    const auto got2 = p.Samples16(1);
    got.insert(got.end(), got2.begin(), got2.end());
    EXPECT_EQ(got, want);
    // Copy-on-write: the sender's handle still holds the input.
    const auto* own = reinterpret_cast<const std::int16_t*>(sent->Read());
    EXPECT_EQ(std::vector<std::int16_t>(own, own + first.size()), first);
}

TEST(GraphicEqualizer, MostNegativeSampleClipsToTheSymmetricLimit)
{
    EqualizerPipeline p;
    p.Start(44100, 16, 1);
    // A constant -32768 settles at the filter's DC gain times the input;
    // whatever the taps give, no output may go below -32767.
    p.Send16(std::vector<std::int16_t>(400, -32768), 1);
    ASSERT_EQ(p.Received(), 1u);
    const auto out = p.Samples16(0);
    const auto want = eqref::Filter16(std::vector<std::int16_t>(400, -32768), 1,
                                      eqref::EqualizerTaps(41, {31.25, 62.5, 125, 250, 500}, {1, 1, 1, 1, 1}, 44100));
    EXPECT_EQ(out, want);
    // Holds the limit on its own, even if the reference clipped differently.
    for (auto s : out)
        ASSERT_GE(s, -32767);
}

TEST(GraphicEqualizer, StopClosesTheFiltersAndAGainChangeMarksOnlyWhileOpen)
{
    EqualizerPipeline p;
    p.eq->Channels()->Items(0)->SetCoefficient(0.5);
    // A gain set before the stream starts leaves no mark, since no filters are open yet.
    EXPECT_FALSE(p.eq->FilterBank().NeedsRecalc());
    p.Start(44100, 16, 2);
    EXPECT_TRUE(p.eq->FilterBank().Opened());
    p.eq->Channels()->Items(0)->SetCoefficient(0.25);
    EXPECT_TRUE(p.eq->FilterBank().NeedsRecalc());
    p.source->Notify(platform::Ref<IGKNotifyOperation>(new TGKStopOperation));
    EXPECT_FALSE(p.eq->FilterBank().Opened());
}

// A buffer whose frames are narrower than the stream announced (16-bit
// samples in a 32-bit stream) is filtered as far as its own bytes hold the
// stream's frames, and never past them (the sanitizer's run sees to that).
TEST(GraphicEqualizer, ABufferNarrowerThanItsStreamIsFilteredInsideItsOwnBytes)
{
    EqualizerPipeline p;
    p.Start(44100, 32, 2);
    // These are 4000 bytes, which hold 500 frames of the 8-byte stream format rather than 1000.
    const auto in = FullScaleSignal(1000, 2, 6);
    p.Send16(in, 2);
    ASSERT_EQ(p.Received(), 1u);
    const auto out = p.Samples16(0);
    ASSERT_EQ(out.size(), in.size());
    EXPECT_NE(out, in) << "not filtered at all";
}

} // namespace
