// Audio sample arithmetic: per-width results (wrap against saturation),
// speaker matching, storage handling and channel extraction.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "data/audio/audio_buffer.h"

using platform::Ref;

namespace {

// Makes a one-channel buffer at 8000 Hz with one frame for each listed value, in list order.
// Values are raw slot values of the given width, so 8-bit silence is written as 127, not 0.
Ref<TKRAudioBuffer> Mono(int bits, std::initializer_list<std::int32_t> samples)
{
    auto b = TKRAudioBuffer::CreateSize(8000, bits, 1, static_cast<std::int32_t>(samples.size()));
    int i = 0;
    for (auto s : samples)
        b->SetSample(i++, 0, s);
    return b;
}

TEST(AudioSampleOps, BufferWithBufferPerWidth)
{
    struct Case {
        int bits;
        std::int32_t d, s;
        void (TKRAudioBuffer::*op)(const IKRAudioBuffer::Ptr&);
        std::int32_t expected;
    };
    // At 8 bits the arithmetic works on distances from 127: 200 and 100 are 73 and -27, their sum
    // 46 is stored as 173, and 10 * 10 gives 227. A divisor of 127 counts as zero there and yields
    // silence, while 32 bits keeps the dividend 7. Sums saturate at 16 bits but wrap at 32, and
    // 100 / -7 truncates to -14.
    const Case cases[] = {
        {8, 127, 127, &TKRAudioBuffer::Add, 127},
        {8, 200, 100, &TKRAudioBuffer::Add, 173},
        {8, 137, 137, &TKRAudioBuffer::Multiply, 227},
        {8, 50, 127, &TKRAudioBuffer::Divide, 127},
        {16, 30000, 10000, &TKRAudioBuffer::Add, 32767},
        {16, -30000, 10000, &TKRAudioBuffer::Subtract, -32768},
        {32, 2147483647, 1, &TKRAudioBuffer::Add, -2147483647 - 1},
        {32, 7, 0, &TKRAudioBuffer::Divide, 7},
        {24, 100, -7, &TKRAudioBuffer::Divide, -14},
    };
    for (const Case& c : cases) {
        auto d = Mono(c.bits, {c.d});
        ((*d).*c.op)(Mono(c.bits, {c.s}));
        std::int32_t got = d->GetSample(0, 0);
        // GetSample reads 24-bit slots unsigned, so -14 would come back as 16777202; GetInt24
        // extends the sign.
        if (c.bits == 24) got = GetInt24(d->Read());
        EXPECT_EQ(got, c.expected) << c.bits << ": " << c.d << " op " << c.s;
    }
}

TEST(AudioSampleOps, ColumnsMatchBySpeaker)
{
    auto stereo = TKRAudioBuffer::CreateSize(8000, 16, 2, 2);
    stereo->SetValue(10);
    // A one-channel source goes into both destination channels, frame by frame: 10 + 2 = 12 on
    // each side of frame 1.
    stereo->Add(Mono(16, {1, 2}));
    EXPECT_EQ(stereo->GetSample(1, 0), 12);
    EXPECT_EQ(stereo->GetSample(1, 1), 12);

    const TKRSpeakers fl = SpeakerBit(spFrontLeft), fr = SpeakerBit(spFrontRight), fc = SpeakerBit(spFrontCenter);
    auto d = TKRAudioBuffer::CreateSizeEx(8000, 16, 3, 1, fl | fr | fc);
    d->SetValue(0);
    // The source's second column is the front center, which is the third column of the
    // destination. The 9 must therefore land at index 2, and front right, which has no partner,
    // keeps its 0.
    auto s = TKRAudioBuffer::CreateSizeEx(8000, 16, 2, 1, fl | fc);
    s->SetSample(0, 0, 5);
    s->SetSample(0, 1, 9);
    d->Add(s);
    EXPECT_EQ(d->GetSample(0, 0), 5);
    EXPECT_EQ(d->GetSample(0, 1), 0);
    EXPECT_EQ(d->GetSample(0, 2), 9);
}

TEST(AudioSampleOps, ValueAndChannelFormsSaturateOrWrap)
{
    // The same sum differs by form at 32 bits: AddValue stops at the maximum, AddChannelValue
    // wraps round to the minimum.
    auto whole = Mono(32, {2147483647});
    whole->AddValue(1);
    EXPECT_EQ(whole->GetSample(0, 0), 2147483647);
    auto channel = Mono(32, {2147483647});
    channel->AddChannelValue(0, 1);
    EXPECT_EQ(channel->GetSample(0, 0), -2147483647 - 1);

    auto zero8 = Mono(8, {1, 2});
    // SetValue takes a signed level, so 0 is stored as 127 at 8 bits. SetChannelValue stores the
    // raw number, which leaves a real 0 in channel 1 below.
    zero8->SetValue(0);
    EXPECT_EQ(zero8->GetSample(1, 0), 127);
    auto stereo8 = TKRAudioBuffer::CreateSize(8000, 8, 2, 2);
    stereo8->SetValue(0);
    stereo8->SetChannelValue(1, 0);
    EXPECT_EQ(stereo8->GetSample(0, 0), 127);
    EXPECT_EQ(stereo8->GetSample(0, 1), 0);

    auto keep = Mono(16, {9});
    keep->DivideValue(0);
    EXPECT_EQ(keep->GetSample(0, 0), 9);
}

TEST(AudioSampleOps, ChannelValueOnSharedStorageKeepsEverythingElse)
{
    auto a = TKRAudioBuffer::CreateSize(8000, 16, 2, 2);
    a->SetSample(0, 0, 1);
    a->SetSample(0, 1, 2);
    a->SetSample(1, 0, 3);
    a->SetSample(1, 1, 4);
    auto other = TKRAudioBuffer::CreateEx(*a);
    // The write has to leave the shared container, and the new one must also carry channel 0,
    // which the operation itself does not touch.
    a->AddChannelValue(1, 5);
    EXPECT_EQ(a->GetSample(0, 0), 1);
    EXPECT_EQ(a->GetSample(1, 0), 3);
    EXPECT_EQ(a->GetSample(0, 1), 7);
    EXPECT_EQ(a->GetSample(1, 1), 9);
    EXPECT_EQ(other->GetSample(0, 1), 2);
}

TEST(AudioSampleOps, AmplifyRoundsHalfToEvenAndSkipsUnity)
{
    auto a = Mono(16, {3, 5, -5});
    auto shared = TKRAudioBuffer::CreateEx(*a);
    // A factor of 1.0 returns before the storage is made private, so both handles still share one
    // container.
    a->Amplify(1.0);
    EXPECT_EQ(a->DataContainer(), shared->DataContainer());
    a->Amplify(0.5);
    EXPECT_NE(a->DataContainer(), shared->DataContainer());
    // Halves go to the even neighbour: 1.5 becomes 2, 2.5 becomes 2 and -2.5 becomes -2.
    EXPECT_EQ(a->GetSample(0, 0), static_cast<std::int32_t>(std::nearbyint(1.5)));
    EXPECT_EQ(a->GetSample(0, 0), 2);
    EXPECT_EQ(a->GetSample(1, 0), 2);
    EXPECT_EQ(a->GetSample(2, 0), -2);
    EXPECT_EQ(shared->GetSample(1, 0), 5);
}

TEST(AudioSampleOps, TwentyFourBitSetValueWritesNothingPastTheData)
{
    // Lengths of 3, 6, 9, 12 and 15 bytes leave every remainder modulo 4, so a fill that stores
    // whole 32-bit words would show up in the sentinel.
    for (int n = 1; n <= 5; ++n) {
        auto a = TKRAudioBuffer::CreateSize(8000, 24, 1, n);
        a->Resize(static_cast<std::uint32_t>(n + 1), true); // room for a sentinel in the same block
        a->Resize(static_cast<std::uint32_t>(n), true);
        // This pointer stays valid across SetValue because the handle is the sole owner and is
        // written in place.
        std::uint8_t* data = a->Modify();
        const std::uint8_t sentinel[3] = {0x11, 0x22, 0x33};
        std::memcpy(data + 3 * n, sentinel, 3);
        a->SetValue(-2);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(data[3 * i], 0xFE) << n;
            EXPECT_EQ(data[3 * i + 1], 0xFF) << n;
            EXPECT_EQ(data[3 * i + 2], 0xFF) << n;
        }
        EXPECT_EQ(std::memcmp(data + 3 * n, sentinel, 3), 0) << n;
    }
}

TEST(AudioSampleOps, ChannelExtraction)
{
    auto a = TKRAudioBuffer::CreateSize(8000, 16, 2, 1024);
    for (int i = 0; i < 1024; ++i) {
        a->SetSample(i, 0, i);
        a->SetSample(i, 1, -i);
    }
    Ref<INZRealBuffer> right;
    a->ChannelToReal(1, right);
    ASSERT_TRUE(right);
    ASSERT_EQ(right->GetSize(), 1024u);
    EXPECT_EQ(right->GetItem(1023), -1023.0);
    Ref<INZIntegerBuffer> none;
    // A stereo buffer has channels 0 and 1 only; asking for channel 2 raises nothing and leaves
    // the reference empty.
    a->ChannelToInteger(2, none);
    EXPECT_FALSE(none);
    // Extraction removes the 8-bit offset, so the stored 127 comes out as 0.0.
    auto silence = Mono(8, {127});
    Ref<INZRealBuffer> zero;
    silence->ChannelToReal(0, zero);
    EXPECT_EQ(zero->GetItem(0), 0.0);
}

} // namespace
