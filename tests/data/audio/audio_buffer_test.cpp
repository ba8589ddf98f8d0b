// The audio buffer: its header bytes, sizes, masks, sample access, resizing
// and the speaker-mapped copy with width conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/audio/audio_buffer.h"
#include "data/buffers/block_buffer.h"

using platform::Ref;

namespace {

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

TEST(AudioBuffer, HeaderBytesOfAStereo16BitBuffer)
{
    auto a = TKRAudioBuffer::CreateSize(44100, 16, 2, 1024);
    auto bytes = TNZBlockBuffer::CreateUniversal(a);
    ASSERT_EQ(bytes->GetByteSize(), 4136u);
    const std::uint8_t* h = bytes->Read();
    EXPECT_EQ(U16(h + 0), 0xFFFE);
    EXPECT_EQ(U16(h + 2), 2);
    EXPECT_EQ(U32(h + 4), 44100u);
    EXPECT_EQ(U32(h + 8), 176400u);
    EXPECT_EQ(U16(h + 12), 4);
    EXPECT_EQ(U16(h + 14), 16);
    EXPECT_EQ(U16(h + 16), 22);
    EXPECT_EQ(U16(h + 18), 16);
    EXPECT_EQ(U32(h + 20), 3u);
    const std::uint8_t pcm[16] = {0x01, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    EXPECT_EQ(std::memcmp(h + 24, pcm, 16), 0);
    EXPECT_EQ(a->GetSize(), 1024u);
    EXPECT_EQ(a->GetByteSize(), 4096u);
    EXPECT_EQ(a->Read(), h + 40);
}

TEST(AudioBuffer, EmptyDefaultAndValidBitsInWiderContainers)
{
    auto e = TKRAudioBuffer::Create();
    EXPECT_EQ(e->GetSize(), 0u);
    EXPECT_EQ(e->GetByteSize(), 0u);
    EXPECT_EQ(e->GetChannels(), 1u);
    EXPECT_EQ(e->GetSampleBitWidth(), 8u);
    EXPECT_EQ(e->GetSampleRate(), 11025u);
    EXPECT_EQ(e->GetChannelMask(), SpeakerBit(spFrontLeft));

    auto a = TKRAudioBuffer::CreateSize(22050, 20, 2, 10);
    TKRWaveFormatExtensible f{};
    a->GetWaveFormat(f);
    EXPECT_EQ(a->GetSampleBitWidth(), 24u);
    EXPECT_EQ(a->GetBitsPerSample(), 20u);
    EXPECT_EQ(f.Format.nBlockAlign, 6);
    EXPECT_EQ(f.Format.nAvgBytesPerSec, 132300u);
}

// A buffer made from a header has room for the frame the header counts and
// for each of its channels' containers, whatever the valid bits say; the
// valid bits travel as they were.
TEST(AudioBuffer, MadeFromAHeaderItIsSizedByTheContainers)
{
    struct Case {
        std::uint16_t channels, bits, valid, blockAlign;
        std::uint32_t container, step; // the buffer's
    };
    const Case cases[] = {
        {2, 32, 24, 8, 32, 8},      // valid bits fewer than the container's
        {1, 32, 16, 4, 32, 4},      //
        {2, 16, 8, 4, 16, 4},       //
        {2, 24, 16, 6, 24, 6},      //
        {2, 20, 20, 6, 24, 6},      // bits not whole bytes: the container rounds up
        {2, 16, 24, 4, 24, 6},      // more valid bits than the container: room for them
        {2, 16, 16, 8, 16, 8},      // frames padded beyond the channels: kept
        {2, 32, 24, 4, 32, 8},      // frames too short for the channels: every container fits
        {1, 0, 0, 0, 8, 1},         // no bits at all: a byte each
        {64, 16, 12, 128, 16, 128}, //
    };
    for (const Case& c : cases) {
        TKRWaveFormatExtensible h{};
        FillWaveFormat(h, 48000, 16, c.channels, 0);
        h.Format.wBitsPerSample = c.bits;
        h.Format.nBlockAlign = c.blockAlign;
        h.Samples.wValidBitsPerSample = c.valid;
        auto a = TKRAudioBuffer::CreateWaveFormat(&h, 3);
        const std::string name =
            std::to_string(c.valid) + " in " + std::to_string(c.bits) + ", block " + std::to_string(c.blockAlign);
        EXPECT_EQ(a->GetSampleBitWidth(), c.container) << name;
        EXPECT_EQ(a->GetBitsPerSample(), c.valid) << name;
        EXPECT_EQ(a->GetDataStep(), c.step) << name;
        EXPECT_EQ(a->GetSize(), 3u) << name;
        EXPECT_EQ(a->GetByteSize(), 3 * c.step) << name;
        EXPECT_EQ(a->GetSampleRate(), 48000u) << name;
        TKRWaveFormatExtensible f{};
        a->GetWaveFormat(f);
        EXPECT_EQ(f.Format.nAvgBytesPerSec, 48000 * c.step) << name;
        EXPECT_GE(f.Format.nBlockAlign, c.channels * c.container / 8) << name;
    }
    // A frame its 16-bit block align cannot hold is refused.
    TKRWaveFormatExtensible wide{};
    FillWaveFormat(wide, 8000, 16, 1, 1);
    wide.Format.nChannels = 40000;
    try {
        TKRAudioBuffer::CreateWaveFormat(&wide, 1);
        ADD_FAILURE() << "no range error";
    } catch (const platform::ERangeError& e) {
        EXPECT_STREQ(e.what(), "Frame size out of range = 80000");
    }
    // Slots wider than 32 bits cannot be addressed as samples: no buffer.
    for (const std::uint16_t bits : {40, 48, 64}) {
        TKRWaveFormatExtensible h{};
        FillWaveFormat(h, 8000, 16, 2, 3);
        h.Format.wBitsPerSample = bits;
        h.Format.nBlockAlign = static_cast<std::uint16_t>(2 * bits / 8);
        const std::string expected = "Sample width out of range = " + std::to_string(bits);
        try {
            TKRAudioBuffer::CreateWaveFormat(&h, 4);
            ADD_FAILURE() << bits << ": no range error";
        } catch (const platform::ERangeError& e) {
            EXPECT_EQ(e.what(), expected);
        }
        EXPECT_THROW(TKRAudioBuffer::CreateSize(8000, bits, 2, 4), platform::ERangeError) << bits;
    }
}

// Samples are values of their container's width, whatever the valid bits:
// a sample stored from the top of its slot reads as the plain form's value,
// in its own channel's slot, and arithmetic works at the container's width.
TEST(AudioBuffer, SamplesWithFewerValidBitsAreValuesOfTheirContainers)
{
    struct Case {
        std::uint16_t bits, valid;
        std::int32_t value;   // stored in channel 1 of frame 1, read back as is
        std::int32_t doubled; // channel 1 after adding the buffer to itself
    };
    const Case cases[] = {
        {16, 8, -256, -512},              // 8 valid bits in 16: not a byte per channel
        {16, 12, 0x7FF0, 32767},          // saturates at 16 bits
        {24, 16, 0x123400, 0x246800},     // read unsigned at 24 bits, as any 24-bit sample
        {32, 24, 0x12345600, 0x2468AC00}, //
        {32, 16, -65536, -131072},        //
    };
    for (const Case& c : cases) {
        TKRWaveFormatExtensible h{};
        FillWaveFormat(h, 8000, c.bits, 2, 3);
        h.Samples.wValidBitsPerSample = c.valid;
        auto a = TKRAudioBuffer::CreateWaveFormat(&h, 2);
        a->Zero();
        a->SetSample(1, 1, c.value);
        const std::string name = std::to_string(c.valid) + " in " + std::to_string(c.bits);
        EXPECT_EQ(a->GetSample(1, 1), c.value) << name;
        EXPECT_EQ(a->GetSample(1, 0), 0) << name << ": written into the other channel";
        EXPECT_EQ(a->GetSample(0, 1), 0) << name;
        // The value's bytes in channel 1's slot of frame 1, little-endian.
        const std::uint8_t* slot = a->Read() + a->GetDataStep() + c.bits / 8;
        std::int64_t stored = 0;
        for (int b = c.bits / 8 - 1; b >= 0; --b)
            stored = stored << 8 | slot[b];
        EXPECT_EQ(stored, c.value & ((std::int64_t{1} << c.bits) - 1)) << name;
        auto same = TKRAudioBuffer::CreateEx(*a);
        a->Add(same);
        EXPECT_EQ(a->GetSample(1, 1), c.doubled) << name;
    }
}

TEST(AudioBuffer, SpeakerMasks)
{
    const TKRSpeakers fl = SpeakerBit(spFrontLeft), fr = SpeakerBit(spFrontRight), fc = SpeakerBit(spFrontCenter),
                      sub = SpeakerBit(spSubwoofer);
    EXPECT_EQ(TKRAudioBuffer::CreateSizeEx(8000, 16, 2, 1, fl | fr | fc | sub)->GetChannelMask(), fl | fr);
    EXPECT_EQ(TKRAudioBuffer::CreateSizeEx(8000, 16, 2, 1, fc)->GetChannelMask(), fc);
    EXPECT_EQ(TKRAudioBuffer::CreateSizeEx(8000, 16, 3, 1, 0)->GetChannelMask(), 7u);
    const std::uint8_t none[4] = {};
    EXPECT_EQ(TKRAudioBuffer::CreateDataEx(none, 8000, 8, 2, 1, 0)->GetChannelMask(), 0u);
    // Reference: the shift count taken modulo 32.
    for (int channels : {31, 32, 33}) {
        const TKRSpeakers expected = (TKRSpeakers{1} << (channels % 32)) - 1;
        EXPECT_EQ(TKRAudioBuffer::CreateSize(8000, 8, channels, 0)->GetChannelMask(), expected) << channels;
    }
}

TEST(AudioBuffer, SampleAccessAndRangeErrors)
{
    auto a = TKRAudioBuffer::CreateSize(8000, 24, 2, 2);
    a->SetSample(1, 1, -1);
    EXPECT_EQ(a->GetSample(1, 1), 16777215);
    auto b16 = TKRAudioBuffer::CreateSize(8000, 16, 1, 1);
    b16->SetSample(0, 0, -2);
    EXPECT_EQ(b16->GetSample(0, 0), -2);
    try {
        a->GetSample(5, 2);
        ADD_FAILURE() << "no range error";
    } catch (const platform::ERangeError& e) {
        EXPECT_STREQ(e.what(), "Channel out of range = 2");
    }
    try {
        a->GetSample(2, 0);
        ADD_FAILURE() << "no range error";
    } catch (const platform::ERangeError& e) {
        EXPECT_STREQ(e.what(), "Index out of range = 2");
    }
}

TEST(AudioBuffer, ResizeKeepsHeaderAndLeavesSharersAlone)
{
    auto a = TKRAudioBuffer::CreateSize(8000, 16, 1, 4);
    for (int i = 0; i < 4; ++i)
        a->SetSample(i, 0, i + 1);
    TNZSmartBuffer* block = a->DataContainer();
    a->Resize(2, true);
    EXPECT_EQ(a->DataContainer(), block);
    EXPECT_EQ(a->GetSize(), 2u);
    auto other = TKRAudioBuffer::CreateEx(*a);
    a->Resize(100, true);
    EXPECT_NE(a->DataContainer(), block);
    EXPECT_EQ(a->GetSize(), 100u);
    EXPECT_EQ(a->GetSampleRate(), 8000u);
    EXPECT_EQ(a->GetSample(1, 0), 2);
    EXPECT_EQ(other->GetSize(), 2u);
    EXPECT_EQ(other->DataContainer(), block);
}

TEST(AudioBuffer, CopyStereoToFivePointOneFillsTheSilentColumns)
{
    auto s = TKRAudioBuffer::CreateSize(8000, 16, 2, 3);
    for (int i = 0; i < 3; ++i) {
        s->SetSample(i, 0, 100 + i);
        s->SetSample(i, 1, -100 - i);
    }
    const TKRSpeakers five = SpeakerBit(spFrontLeft) | SpeakerBit(spFrontRight) | SpeakerBit(spFrontCenter) |
                             SpeakerBit(spBackLeft) | SpeakerBit(spBackRight);
    auto d = TKRAudioBuffer::CreateSizeEx(8000, 16, 5, 4, five);
    d->SetValue(77);
    s->CopyTo(0, d, 1, 3);
    for (int f = 1; f < 4; ++f) {
        EXPECT_EQ(d->GetSample(f, 0), 100 + f - 1);
        EXPECT_EQ(d->GetSample(f, 1), -100 - (f - 1));
        for (int c = 2; c < 5; ++c)
            EXPECT_EQ(d->GetSample(f, c), 0) << f << "," << c;
    }
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(d->GetSample(0, c), 77); // outside the copied frames
}

// Channels without a speaker position are copied too, paired in their order:
// those past the 18 positions, all of a buffer without a mask, and those a
// mask names too few speakers for.
TEST(AudioBuffer, CopyPairsChannelsWithoutASpeakerByTheirOrder)
{
    struct Case {
        const char* what;
        int channels;
        TKRSpeakers fromMask, toMask;
        int fromBits, toBits;
    };
    const Case cases[] = {
        {"20 channels, every speaker", 20, 0xFFFFF, 0xFFFFF, 16, 16},
        {"19 channels, every speaker", 19, 0x7FFFF, 0x7FFFF, 24, 24},
        {"64 channels, no mask", 64, 0, 0, 32, 32},
        {"6 channels, two speakers named", 6, 3, 3, 16, 16},
        {"32 channels, no mask, 16 to 32 bits", 32, 0, 0, 16, 32},
        {"20 channels, 8 to 16 bits", 20, 0xFFFFF, 0xFFFFF, 8, 16},
    };
    constexpr int kFrames = 5;
    for (const Case& c : cases) {
        // Made with the masks exactly as given (an empty one stays empty).
        const std::vector<std::uint8_t> zeros((kFrames + 1) * c.channels * 4);
        auto s = TKRAudioBuffer::CreateDataEx(zeros.data(), 8000, c.fromBits, c.channels, kFrames, c.fromMask);
        auto same = TKRAudioBuffer::CreateDataEx(zeros.data(), 8000, c.toBits, c.channels, kFrames + 1, c.toMask);
        const int base = c.fromBits == 8 ? 1 : 100;
        for (int f = 0; f < kFrames; ++f)
            for (int ch = 0; ch < c.channels; ++ch)
                s->SetSample(f, ch, base + ch + f);
        same->SetValue(7);
        s->CopyTo(0, same, 1, kFrames);
        // What the one copy of a single channel gives, through the width conversion.
        auto one = TKRAudioBuffer::CreateSize(8000, c.fromBits, 1, 1);
        auto converted = TKRAudioBuffer::CreateSize(8000, c.toBits, 1, 1);
        for (int f = 0; f < kFrames; ++f)
            for (int ch = 0; ch < c.channels; ++ch) {
                one->SetSample(0, 0, base + ch + f);
                one->CopyTo(0, converted, 0, 1);
                ASSERT_EQ(same->GetSample(f + 1, ch), converted->GetSample(0, 0))
                    << c.what << ": frame " << f << ", channel " << ch;
            }
        for (int ch = 0; ch < c.channels; ++ch)
            EXPECT_EQ(same->GetSample(0, ch), 7) << c.what << ": outside the copied frames, channel " << ch;
    }
}

// Between buffers of unequal channel counts, every destination channel that
// no source channel pairs with is silent, whether it has a speaker or not; the
// pairs follow the speakers, then the channels without one in their order.
TEST(AudioBuffer, CopySilencesEveryUnpairedDestinationChannel)
{
    constexpr int kSilent = -1;
    struct Case {
        const char* what;
        int fromChannels;
        TKRSpeakers fromMask;
        int toChannels;
        TKRSpeakers toMask;
        int toBits;
        std::vector<int> fromColumn; // for each destination channel: its source channel, or kSilent
    };
    const TKRSpeakers fl = SpeakerBit(spFrontLeft), fr = SpeakerBit(spFrontRight), fc = SpeakerBit(spFrontCenter),
                      bl = SpeakerBit(spBackLeft);
    const Case cases[] = {
        {"2 to 4, no masks", 2, 0, 4, 0, 16, {0, 1, kSilent, kSilent}},
        {"2 to 4, no masks, 8 bits", 2, 0, 4, 0, 8, {0, 1, kSilent, kSilent}},
        {"4 to 2, no masks", 4, 0, 2, 0, 16, {0, 1}},
        {"stereo to 4 channels naming two speakers", 2, fl | fr, 4, fl | fr, 16, {0, 1, kSilent, kSilent}},
        {"stereo to 4 channels naming two speakers, 24 bits", 2, fl | fr, 4, fl | fr, 24, {0, 1, kSilent, kSilent}},
        {"stereo to 4 channels without speakers", 2, fl | fr, 4, 0, 32, {kSilent, kSilent, kSilent, kSilent}},
        {"stereo to left, centre, back left", 2, fl | fr, 3, fl | fc | bl, 16, {0, kSilent, kSilent}},
        {"centre to stereo", 1, fc, 2, fl | fr, 16, {kSilent, kSilent}},
        {"5.1 to stereo", 6, 0x3F, 2, fl | fr, 16, {0, 1}},
        {"3 without speakers to 2 named and 3 not", 3, 0, 5, fl | fr, 16, {kSilent, kSilent, 0, 1, 2}},
        {"20 to 22 channels, every speaker", 20, 0xFFFFF, 22, 0x3FFFFF, 16, {0,  1,  2,  3,  4,       5,      6,  7,
                                                                             8,  9,  10, 11, 12,      13,     14, 15,
                                                                             16, 17, 18, 19, kSilent, kSilent}},
    };
    constexpr int kFrames = 3;
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> zeros((kFrames + 1) * std::max(c.fromChannels, c.toChannels) * 4);
        auto s = TKRAudioBuffer::CreateDataEx(zeros.data(), 8000, 16, c.fromChannels, kFrames, c.fromMask);
        auto d = TKRAudioBuffer::CreateDataEx(zeros.data(), 8000, c.toBits, c.toChannels, kFrames + 1, c.toMask);
        for (int f = 0; f < kFrames; ++f)
            for (int ch = 0; ch < c.fromChannels; ++ch)
                s->SetSample(f, ch, 1000 * (ch + 1) + f);
        d->SetValue(7);
        const std::int32_t old = d->GetSample(0, 0);
        s->CopyTo(0, d, 1, kFrames);
        const std::int32_t silence = c.toBits == 8 ? 127 : 0;
        ASSERT_EQ(c.fromColumn.size(), static_cast<std::size_t>(c.toChannels)) << c.what;
        for (int ch = 0; ch < c.toChannels; ++ch) {
            EXPECT_EQ(d->GetSample(0, ch), old) << c.what << ": outside the copied frames, channel " << ch;
            for (int f = 0; f < kFrames; ++f) {
                std::int32_t expected = silence;
                if (const int from = c.fromColumn[static_cast<std::size_t>(ch)]; from != kSilent) {
                    // The one sample through the width conversion alone.
                    auto one = TKRAudioBuffer::CreateSize(8000, 16, 1, 1);
                    auto converted = TKRAudioBuffer::CreateSize(8000, c.toBits, 1, 1);
                    one->SetSample(0, 0, 1000 * (from + 1) + f);
                    one->CopyTo(0, converted, 0, 1);
                    expected = converted->GetSample(0, 0);
                }
                EXPECT_EQ(d->GetSample(f + 1, ch), expected) << c.what << ": frame " << f << ", channel " << ch;
            }
        }
    }
}

TEST(AudioBuffer, WidthConversionTable)
{
    struct Case {
        int fromBits;
        std::int32_t in;
        int toBits;
        std::int64_t expected; // as GetSample reads the destination
    };
    // References computed here from the full-scale formulas.
    const Case cases[] = {
        {8, 127, 24, (127 - 127) * 8388607LL / 127},
        {8, 255, 24, (255 - 127) * 8388607LL / 127 & 0xFFFFFF},
        {8, 0, 16, 0 * 257 - 32768},
        {8, 255, 16, 255 * 257 - 32768},
        {16, 32767, 24, 32767LL * 8388607 / 32767},
        {16, -32767, 32, -32767LL * 2147483647 / 32767},
        {16, 1000, 24, 1000LL * 8388607 / 32767},
        {24, 8388607, 8, 8388607LL * 127 / 8388607 + 127},
        {24, 4000000, 16, 4000000LL * 32767 / 8388607},
        {32, 2147483647, 16, 32767},
        {32, -1000000000, 24, (-1000000000LL * 8388607 / 2147483647) & 0xFFFFFF},
    };
    for (const Case& c : cases) {
        auto s = TKRAudioBuffer::CreateSize(8000, c.fromBits, 1, 1);
        if (c.fromBits == 24 && c.in < 0) FAIL();
        s->SetSample(0, 0, c.in);
        auto d = TKRAudioBuffer::CreateSize(8000, c.toBits, 1, 1);
        s->CopyTo(0, d, 0, 1);
        EXPECT_EQ(d->GetSample(0, 0), static_cast<std::int32_t>(c.expected))
            << c.fromBits << "->" << c.toBits << " " << c.in;
    }
}

TEST(AudioBuffer, FormatTests)
{
    TKRWaveFormatExtensible f{};
    FillWaveFormat(f, 44100, 16, 2, 3);
    EXPECT_TRUE(IsStandardWaveFormat(&f));
    auto g = f;
    g.dwChannelMask = 7;
    EXPECT_FALSE(IsStandardWaveFormat(&g));
    FillWaveFormat(g, 48000, 16, 2, 3);
    EXPECT_FALSE(IsStandardWaveFormat(&g));
    FillWaveFormat(g, 44100, 24, 2, 3);
    EXPECT_FALSE(IsStandardWaveFormat(&g));
    FillWaveFormat(g, 44100, 16, 1, 3);
    EXPECT_TRUE(IsStandardWaveFormat(&g));

    TKRWaveFormatExtensible a{}, b{};
    FillWaveFormat(a, 8000, 16, 2, 3);
    FillWaveFormat(b, 8000, 14, 2, 1);
    b.Format.wFormatTag = 1;
    EXPECT_TRUE(SameWaveFormat(a, b));
    FillWaveFormat(b, 8000, 32, 1, 1);
    EXPECT_EQ(a.Format.nBlockAlign, b.Format.nBlockAlign);
    EXPECT_FALSE(SameWaveFormat(a, b));
}

TEST(AudioBuffer, PackedTwentyFourBitHelpers)
{
    std::uint8_t p[3];
    SetInt24(-1, p);
    EXPECT_EQ(GetInt24(p), -1);
    SetInt24(8388607, p);
    EXPECT_EQ(GetInt24(p), 8388607);
    SetInt24(-8388609, p); // low 23 bits kept, sign forced
    EXPECT_EQ(p[2], 0xFF);
}

} // namespace

TEST(AudioBuffer, ReadUniversalReadsTheDeliveredHandleItselfWhenItIsAudio)
{
    // A reader that only reads gets the handle it was given when that is an
    // audio handle; any other handle on audio storage becomes a new audio
    // handle, as CreateUniversal makes one; other storage is refused alike.
    Ref<TKRAudioBuffer> audio = TKRAudioBuffer::CreateSizeEx(8000, 16, 2, 4, 0);
    Ref<INZData> plain = TNZBlockBuffer::CreateUniversal(audio); // knows nothing of the header
    Ref<INZData> notAudio = TNZBlockBuffer::CreateSize(12);
    struct Case {
        const char* Name;
        Ref<INZData> Given;
        bool Same;    // the given handle comes back
        bool Refused; // raises as CreateUniversal does
    };
    const Case cases[] = {
        {"an audio handle", audio, true, false},
        {"a plain handle on audio storage", plain, false, false},
        {"a handle on other storage", notAudio, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Refused) {
            EXPECT_THROW(TKRAudioBuffer::ReadUniversal(c.Given), platform::EInvalidCast);
            EXPECT_THROW(TKRAudioBuffer::CreateUniversal(c.Given), platform::EInvalidCast);
            continue;
        }
        const Ref<TKRAudioBuffer> read = TKRAudioBuffer::ReadUniversal(c.Given);
        ASSERT_TRUE(read);
        EXPECT_EQ(static_cast<INZData*>(read.get()) == c.Given.get(), c.Same);
        // Either way the same samples and format, as CreateUniversal reads them.
        const Ref<TKRAudioBuffer> made = TKRAudioBuffer::CreateUniversal(c.Given);
        EXPECT_EQ(read->Read(), made->Read());
        EXPECT_EQ(read->GetDataByteSize(), made->GetDataByteSize());
        EXPECT_EQ(read->GetSize(), made->GetSize());
    }
}
