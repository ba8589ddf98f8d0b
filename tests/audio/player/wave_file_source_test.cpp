// The player's file side: formats taken as they are or decoded, lengths,
// positions inside decoded streams, the formats it refuses, and why a file
// could not be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "audio/player/wave_file_source.h"
#include "data/common/nz_exception.h"
#include "platform/avifile/avi_file.h"
#include "platform/base/wave_format.h"
#include "tests/platform/avifile/avi_test_files.h"
#include "tests/platform/avifile/malformed_waves.h"
#include "tests/platform/avifile/service_wave.h"
#include "tests/platform/avifile/wave_test_files.h"

using namespace platform;
using Status = TKRWaveFileSource::TOpenStatus;
using wavetest::Riff;

namespace {

std::vector<std::int16_t> ReadAllFrames(TKRWaveFileSource& s, int piece)
{
    const int channels = s.ProducedFormat().Format.nChannels;
    std::vector<std::int16_t> all;
    std::vector<std::int16_t> buffer(static_cast<std::size_t>(piece * channels));
    for (int guard = 0; guard < 100000; ++guard) {
        const int got = s.ReadData(buffer.data(), buffer.size() * sizeof buffer[0], piece);
        EXPECT_GE(got, 0);
        if (got <= 0) break;
        EXPECT_LE(got, piece);
        all.insert(all.end(), buffer.begin(), buffer.begin() + got * channels);
    }
    return all;
}

std::vector<std::int16_t> FfmpegDecode(const std::string& path, const std::string& raw)
{
    EXPECT_TRUE(wavetest::Run("ffmpeg -nostdin -y -i '" + path + "' -f s16le '" + raw + "'"));
    const auto bytes = wavetest::ReadBytes(raw);
    std::vector<std::int16_t> v(bytes.size() / 2);
    std::memcpy(v.data(), bytes.data(), v.size() * 2);
    return v;
}

// An AVI file made by ffmpeg from the given inputs and options.
bool FfmpegAvi(const std::string& path, const std::string& inputsAndOptions)
{
    return wavetest::Run("ffmpeg -nostdin -y " + inputsAndOptions + " -f avi '" + path + "'");
}

TEST(WaveFileSource, SixteenBitPcmGoesOutAsItIs)
{
    wavetest::ScratchDir dir;
    const std::string path = dir.File("pcm.wav");
    ASSERT_TRUE(wavetest::Run("sox -D -r 44100 -n -b 16 -c 2 '" + path + "' synth 1000s sine 440"));
    TKRWaveFileSource s;
    ASSERT_EQ(s.Open(path).Status, Status::Opened);
    const auto& f = s.ProducedFormat();
    EXPECT_FALSE(s.Decoding());
    EXPECT_EQ(f.Format.wFormatTag, kWaveFormatExtensible);
    EXPECT_EQ(f.Format.cbSize, 22);
    EXPECT_EQ(f.wValidBitsPerSample, 16);
    EXPECT_EQ(f.dwChannelMask, 3u);
    std::uint8_t pcmGuid[16];
    WaveSubFormatFromTag(kWaveFormatPcm, pcmGuid);
    EXPECT_EQ(std::memcmp(f.SubFormat, pcmGuid, 16), 0);
    EXPECT_EQ(s.Length(), 1000);
    EXPECT_EQ(s.FrameDelay(1024), 23);

    // The frames are the file's own bytes, whatever the piece size.
    const auto raw = wavetest::ReadBytes(path);
    const auto frames = ReadAllFrames(s, 1024);
    ASSERT_EQ(frames.size(), 2000u);
    EXPECT_EQ(std::memcmp(frames.data(), raw.data() + raw.size() - 4000, 4000), 0);
    s.ResetPosition(990);
    EXPECT_EQ(ReadAllFrames(s, 7).size(), 20u);
}

// Frames are read ahead of the play position in larger runs: whatever the
// piece size, and after moving the position back or ahead, the frames are
// exactly the file's, across every run boundary.
TEST(WaveFileSource, ReadAheadKeepsEveryPieceSizeExact)
{
    wavetest::ScratchDir dir;
    const std::string path = dir.File("noise.wav");
    ASSERT_TRUE(wavetest::Run("sox -D -r 44100 -n -b 16 -c 2 '" + path + "' synth 100000s whitenoise"));
    const auto raw = wavetest::ReadBytes(path);
    ASSERT_GE(raw.size(), 400000u);
    const std::uint8_t* data = raw.data() + raw.size() - 400000;
    for (const int piece : {1, 7, 1024, 16384, 16385, 40000}) {
        SCOPED_TRACE(piece);
        TKRWaveFileSource s;
        ASSERT_EQ(s.Open(path).Status, Status::Opened);
        const auto frames = ReadAllFrames(s, piece);
        ASSERT_EQ(frames.size(), 200000u);
        EXPECT_EQ(std::memcmp(frames.data(), data, 400000), 0);
        for (const int at : {99990, 16383, 5, 70000}) {
            s.ResetPosition(at);
            const auto rest = ReadAllFrames(s, piece);
            ASSERT_EQ(rest.size(), static_cast<std::size_t>(100000 - at) * 2) << "from " << at;
            EXPECT_EQ(std::memcmp(rest.data(), data + static_cast<std::size_t>(at) * 4, rest.size() * 2), 0)
                << "from " << at;
        }
    }
}

// A file cut short while it plays ends where its data now ends: every frame
// still in the file when it is read is given out (the last, part-filled read
// too), as it was stored, and nothing after the cut is made up.
TEST(WaveFileSource, AFileCutShortWhilePlayingGivesEveryFrameStillInIt)
{
    wavetest::ScratchDir dir;
    constexpr std::size_t kFrames = 100000, kFrameBytes = 4;
    struct Cut {
        std::size_t readBefore; // frames read before the cut
        std::size_t keptBytes;  // data bytes the cut leaves
        int piece;              // frames asked for per read
    };
    const Cut cuts[] = {
        {0, 50000 * kFrameBytes, 1024},      // before the first read, within a read-ahead
        {0, 50000 * kFrameBytes + 3, 1024},  // inside a frame: whole frames only
        {30000, 70001 * kFrameBytes, 1024},  // mid-run, one frame past a buffer's start
        {30000, 70001 * kFrameBytes, 40000}, // reads larger than the read-ahead
        {0, 16384 * kFrameBytes - 1, 16385}, // a read of one frame more than there is
        {0, 3 * kFrameBytes, 7},             // less than one read
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE("read " + std::to_string(c.readBefore) + ", kept " + std::to_string(c.keptBytes) + " bytes, " +
                     std::to_string(c.piece) + " a read");
        const std::string path = dir.File("cut.wav");
        ASSERT_TRUE(wavetest::Run("sox -D -r 44100 -n -b 16 -c 2 '" + path + "' synth " + std::to_string(kFrames) +
                                  "s whitenoise"));
        const auto raw = wavetest::ReadBytes(path);
        ASSERT_GE(raw.size(), kFrames * kFrameBytes);
        const std::size_t header = raw.size() - kFrames * kFrameBytes;
        TKRWaveFileSource s;
        ASSERT_EQ(s.Open(path).Status, Status::Opened);
        std::vector<std::int16_t> frames;
        std::vector<std::int16_t> buffer(static_cast<std::size_t>(c.piece) * 2);
        while (frames.size() / 2 < c.readBefore) {
            const int got = s.ReadData(buffer.data(), buffer.size() * sizeof buffer[0], c.piece);
            ASSERT_GT(got, 0);
            frames.insert(frames.end(), buffer.begin(), buffer.begin() + got * 2);
        }
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(header + c.keptBytes)), 0);
        const auto rest = ReadAllFrames(s, c.piece);
        frames.insert(frames.end(), rest.begin(), rest.end());
        // Frames read ahead before the cut were read while they were there.
        const std::size_t kept = c.keptBytes / kFrameBytes;
        EXPECT_GE(frames.size() / 2, kept) << "frames still in the file were lost";
        ASSERT_LE(frames.size() * 2, raw.size() - header);
        EXPECT_EQ(std::memcmp(frames.data(), raw.data() + header, frames.size() * 2), 0);
        if (c.readBefore == 0) {
            EXPECT_EQ(frames.size() / 2, kept);
        }
    }
}

// An AVI file's extensible PCM goes out as it is: its channel mask and
// sub-format kept, its frames the bytes ffmpeg reads from it.
TEST(WaveFileSource, ExtensiblePcmOfAnAviFileGoesOutAsItIs)
{
    wavetest::ScratchDir dir;
    const std::string path = dir.File("ext.avi");
    ASSERT_TRUE(FfmpegAvi(path, "-f lavfi -i sine=frequency=441:sample_rate=48000 -af "
                                "aformat=channel_layouts=5.1,atrim=end_sample=3000 -c:a pcm_s24le"));
    ASSERT_TRUE(wavetest::Run("ffmpeg -nostdin -y -i '" + path + "' -f s24le '" + dir.File("ref.raw") + "'"));
    const auto expected = wavetest::ReadBytes(dir.File("ref.raw"));
    TKRWaveFileSource s;
    ASSERT_EQ(s.Open(path).Status, Status::Opened);
    EXPECT_FALSE(s.Decoding());
    const auto& f = s.ProducedFormat();
    EXPECT_EQ(f.Format.nChannels, 6);
    EXPECT_EQ(f.Format.wBitsPerSample, 24);
    EXPECT_EQ(f.wValidBitsPerSample, 24);
    EXPECT_EQ(f.dwChannelMask, 0x3Fu);
    EXPECT_EQ(s.Length(), 3000);
    EXPECT_EQ(s.FrameDelay(1024), 21);
    std::vector<std::uint8_t> frames(expected.size() + 18);
    EXPECT_EQ(s.ReadData(frames.data(), frames.size(), 3001), 3000);
    frames.resize(expected.size());
    EXPECT_EQ(frames, expected);
}

// The audio of an AVI file with a video stream before it: the first audio
// stream is found and decodes as ffmpeg decodes it.
TEST(WaveFileSource, TheAudioBesideAVideoStreamDecodes)
{
    wavetest::ScratchDir dir;
    const std::string path = dir.File("av.avi");
    ASSERT_TRUE(FfmpegAvi(path, "-f lavfi -i color=size=32x32:rate=10:duration=1 -f lavfi -i "
                                "sine=frequency=441:sample_rate=22050:duration=1 -c:v mjpeg -c:a adpcm_ima_wav"));
    TKRWaveFileSource s;
    ASSERT_EQ(s.Open(path).Status, Status::Opened);
    EXPECT_TRUE(s.Decoding());
    EXPECT_EQ(s.StreamInfo().fccType, platform::avifile::kStreamTypeAudio);
    const auto expected = FfmpegDecode(path, dir.File("ref.raw"));
    EXPECT_EQ(static_cast<std::size_t>(s.Length()), expected.size());
    EXPECT_EQ(ReadAllFrames(s, 1024), expected);
}

TEST(WaveFileSource, TwelveBitPcmSitsInSixteenBitContainers)
{
    wavetest::ScratchDir dir;
    const std::string path = dir.File("12.wav");
    wavetest::WriteBytes(path, Riff().Fmt(kWaveFormatPcm, 1, 8000, 2, 12).Chunk("data", wavetest::Samples(20)).Get());
    TKRWaveFileSource s;
    ASSERT_EQ(s.Open(path).Status, Status::Opened);
    EXPECT_EQ(s.ProducedFormat().Format.wBitsPerSample, 16);
    EXPECT_EQ(s.ProducedFormat().wValidBitsPerSample, 12);
    EXPECT_EQ(s.ProducedFormat().dwChannelMask, 1u);
    EXPECT_EQ(s.Length(), 10);
}

// An IMA ADPCM file (wave or AVI) decodes to every frame of its blocks,
// through reads that split blocks, and a position inside a block starts at
// that block.
TEST(WaveFileSource, ImaAdpcmDecodesToItsLengthAndSeeksThroughBlocks)
{
    for (const char* container : {"wav", "avi"}) {
        SCOPED_TRACE(container);
        wavetest::ScratchDir dir;
        const std::string path = dir.File(std::string("ima.") + container);
        ASSERT_TRUE(wavetest::FfmpegTone(path, 5000, 22050, 2, "-c:a adpcm_ima_wav", container));
        const auto expected = FfmpegDecode(path, dir.File("ref.raw"));
        TKRWaveFileSource s;
        ASSERT_EQ(s.Open(path).Status, Status::Opened);
        EXPECT_TRUE(s.Decoding());
        EXPECT_EQ(s.ProducedFormat().Format.wBitsPerSample, 16);
        EXPECT_EQ(s.ProducedFormat().Format.nBlockAlign, 4);
        EXPECT_EQ(s.Length(), 5 * 1017);
        EXPECT_EQ(static_cast<std::size_t>(s.Length()) * 2, expected.size());
        EXPECT_EQ(ReadAllFrames(s, 1024), expected);

        for (std::int64_t at : {std::int64_t{0}, std::int64_t{1017}, std::int64_t{3000}, std::int64_t{5084}}) {
            s.ResetPosition(at);
            const auto rest = ReadAllFrames(s, 300);
            ASSERT_EQ(rest.size(), expected.size() - static_cast<std::size_t>(at) * 2) << at;
            EXPECT_TRUE(std::equal(rest.begin(), rest.end(), expected.begin() + at * 2)) << at;
        }
    }
}

TEST(WaveFileSource, FloatAndOtherCodecsDecodeToSixteenBits)
{
    struct Case {
        const char* codec;
        int rate, channels;
    };
    for (const Case& c : {Case{"-c:a pcm_f32le", 44100, 2}, Case{"-c:a pcm_mulaw", 8000, 1},
                          Case{"-c:a libgsm_ms", 8000, 1}, Case{"-c:a adpcm_ms", 11025, 2}}) {
        wavetest::ScratchDir dir;
        const std::string path = dir.File("in.wav");
        ASSERT_TRUE(wavetest::FfmpegTone(path, 3000, c.rate, c.channels, c.codec)) << c.codec;
        const auto expected = FfmpegDecode(path, dir.File("ref.raw"));
        TKRWaveFileSource s;
        ASSERT_EQ(s.Open(path).Status, Status::Opened) << c.codec;
        EXPECT_TRUE(s.Decoding());
        EXPECT_EQ(s.Length() * c.channels, static_cast<std::int64_t>(expected.size())) << c.codec;
        const auto frames = ReadAllFrames(s, 1024);
        ASSERT_EQ(frames.size(), expected.size()) << c.codec;
        for (std::size_t i = 0; i < frames.size(); ++i)
            ASSERT_NEAR(frames[i], expected[i], 1) << c.codec << " " << i;
    }
}

TEST(WaveFileSource, FrameDelayOfDecodedStreams)
{
    wavetest::ScratchDir dir;
    const std::string path = dir.File("ima.wav");
    ASSERT_TRUE(wavetest::FfmpegTone(path, 3000, 44100, 2, "-c:a adpcm_ima_wav"));
    TKRWaveFileSource s;
    ASSERT_EQ(s.Open(path).Status, Status::Opened);
    EXPECT_EQ(s.FrameDelay(1024), 23);
    EXPECT_EQ(s.FrameDelay(441), 10);
}

std::vector<std::uint8_t> ExtensibleFile(std::size_t formatBytes, std::uint16_t subTag, bool standardTail)
{
    WaveFormatExtensibleRecord x{};
    x.Format = {kWaveFormatExtensible, 2, 8000, 32000, 4, 16, 22};
    x.wValidBitsPerSample = 16;
    x.dwChannelMask = 3;
    WaveSubFormatFromTag(subTag, x.SubFormat);
    if (!standardTail) x.SubFormat[10] ^= 0xFF;
    std::vector<std::uint8_t> fmt(reinterpret_cast<const std::uint8_t*>(&x),
                                  reinterpret_cast<const std::uint8_t*>(&x) + formatBytes);
    if (formatBytes < 40) {
        fmt[16] = static_cast<std::uint8_t>(formatBytes - 18);
        fmt[17] = 0;
    }
    return Riff().Chunk("fmt ", fmt).Chunk("data", wavetest::Samples(64)).Get();
}

std::vector<std::uint8_t> ExtensiblePcmFile(std::uint16_t channels, std::uint16_t blockAlign, std::uint16_t bits,
                                            std::uint16_t validBits)
{
    WaveFormatExtensibleRecord x{};
    x.Format = {kWaveFormatExtensible, channels, 8000, 8000u * blockAlign, blockAlign, bits, 22};
    x.wValidBitsPerSample = validBits;
    x.dwChannelMask = (1u << channels) - 1;
    WaveSubFormatFromTag(kWaveFormatPcm, x.SubFormat);
    const auto* fmt = reinterpret_cast<const std::uint8_t*>(&x);
    return Riff().Chunk("fmt ", {fmt, fmt + sizeof x}).Chunk("data", wavetest::Samples(8u * blockAlign)).Get();
}

// Formats the player must not pass on as integer PCM nor play as noise, each
// refused before a buffer is made, with why in words where the samples are
// what it cannot carry.
TEST(WaveFileSource, RefusesWhatItCannotPlay)
{
    using namespace wavetest;
    struct Refused {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason; // after the message, in parentheses; "" for none
    };
    const std::vector<Refused> cases = {
        {"CompressedWithoutDecoder", Riff().Fmt(0x0099, 1, 8000, 20, 0, true, 0).Chunk("data", Samples(40)).Get(),
         " (no decoder for format 0x0099)"},
        {"TagZero", Riff().Fmt(0, 1, 8000, 20, 0, true, 0).Chunk("data", Samples(40)).Get(),
         " (no decoder for format 0x0000)"},
        {"ImaOfSixBitCodes",
         Riff().Fmt(kWaveFormatImaAdpcm, 1, 8000, 256, 6, true, 0).Chunk("data", Samples(512)).Get(),
         " (IMA ADPCM format 0x0011 with 6-bit codes; its decoder takes codes of 2 to 5 bits)"},
        {"MpegLayer2", Riff().Fmt(0x0050, 2, 44100, 1, 0, true, 0).Chunk("data", Samples(40)).Get(),
         " (no decoder for MPEG audio layer 1 or 2 format 0x0050)"},
        {"ExtensibleAc3", ExtensibleFile(40, 0x2000, true), " (no decoder for AC-3 format 0x2000)"},
        {"ExtensibleShort", ExtensibleFile(18, kWaveFormatPcm, true), " (an extensible format without its sub-format)"},
        {"ExtensibleTruncatedExtra", ExtensibleFile(30, kWaveFormatPcm, true),
         " (an extensible format without its sub-format)"},
        {"ExtensibleOtherSubFormat", ExtensibleFile(40, kWaveFormatPcm, false),
         " (no decoder for the sub-format {00000001-0000-0010-8000-FFAA00389B71})"},
        {"ExtensibleALawOfTwoBytesAChannel", ExtensibleFile(40, kWaveFormatALaw, true),
         " (A-law format 0x0006 in a layout its decoder cannot take)"},
        {"Mp3OverDataThatIsNoMp3",
         Riff().Chunk("fmt ", MpegLayer3Format(2, 0)).Chunk("data", std::vector<std::uint8_t>(4000, 0)).Get(),
         " (none of its data decodes as MPEG audio layer 3 format 0x0055)"},
        {"Mp3OverTwoMegabytesWithoutAFrame",
         Riff().Chunk("fmt ", MpegLayer3Format(2, 0)).Chunk("data", std::vector<std::uint8_t>(2 << 20, 0xFF)).Get(),
         " (none of its data decodes as MPEG audio layer 3 format 0x0055)"},
        {"AbsurdRate", Riff().Fmt(kWaveFormatPcm, 1, 2000000000u, 2, 16).Chunk("data", Samples(8)).Get(),
         " (2000000000 frames a second, more than 1000000)"},
        {"AbsurdChannels", Riff().Fmt(kWaveFormatPcm, 200, 8000, 400, 16).Chunk("data", Samples(800)).Get(),
         " (200 channels, more than 64)"},
        {"BlockAlignNotTheFrame", Riff().Fmt(kWaveFormatPcm, 2, 8000, 3, 16).Chunk("data", Samples(9)).Get(),
         " (frames of 3 bytes for 2 channels of 16-bit slots)"},
        {"ExtensibleBlockAlignNotTheFrame", ExtensiblePcmFile(1, 3, 32, 24),
         " (frames of 3 bytes for 1 channel of 32-bit slots)"},
        {"SixtyFourBitIntegers", Riff().Fmt(kWaveFormatPcm, 1, 8000, 8, 64).Chunk("data", Samples(16)).Get(),
         " (64-bit integer samples, wider than 32 bits)"},
        {"MoreValidBitsThanTheSlot", ExtensiblePcmFile(2, 4, 16, 24), " (24 valid bits in 16-bit slots)"},
        {"NoValidBits", ExtensiblePcmFile(2, 8, 32, 0), " (0 valid bits in 32-bit slots)"},
    };
    wavetest::ScratchDir dir;
    for (const Refused& c : cases) {
        const std::string path = dir.File(std::string(c.name) + ".wav");
        wavetest::WriteBytes(path, c.bytes);
        TKRWaveFileSource s;
        const auto r = s.Open(path);
        EXPECT_EQ(r.Status, Status::StreamError) << c.name;
        EXPECT_EQ(TKRWaveFileSource::OpenErrorText(r, "x.wav"), std::string("Can't open stream : x.wav .") + c.reason)
            << c.name;
        EXPECT_NE(r.Code, 0u) << c.name;
        EXPECT_FALSE(s.IsOpen()) << c.name;
        std::int16_t buffer[64];
        EXPECT_EQ(s.ReadData(buffer, sizeof buffer, 8), 0) << c.name;
    }
}

// A read never copies more frames than the room it is given holds, whatever
// it is asked for: whole frames only, none without room for one.
TEST(WaveFileSource, AReadStaysInsideTheRoomItIsGiven)
{
    wavetest::ScratchDir dir;
    const std::string path = dir.File("ext.wav");
    wavetest::WriteBytes(path, ExtensiblePcmFile(2, 8, 32, 24)); // 8 frames of 8 bytes
    struct Read {
        std::size_t room;
        int asked, got;
    };
    for (const Read& c :
         {Read{64, 8, 8}, Read{63, 8, 7}, Read{24, 8, 3}, Read{7, 8, 0}, Read{0, 8, 0}, Read{64, 3, 3}}) {
        TKRWaveFileSource s;
        ASSERT_EQ(s.Open(path).Status, Status::Opened);
        std::vector<std::uint8_t> buffer(c.room + 16, 0xA5);
        EXPECT_EQ(s.ReadData(buffer.data(), c.room, c.asked), c.got) << c.room << " bytes, " << c.asked << " asked";
        EXPECT_TRUE(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(c.room), buffer.end(),
                                [](std::uint8_t b) { return b == 0xA5; }))
            << c.room << " bytes: written past the room";
    }
}

// An AVI stream that starts later than 0 starts at its frame, which the
// header's scale and rate give; one whose start no stream position reaches,
// however large the header's numbers, is refused with why.
TEST(WaveFileSource, AStreamStartsAtItsFrameOrIsRefusedPastTheLastPosition)
{
    wavetest::ScratchDir dir;
    const std::string raw = dir.File("tone.mp3");
    ASSERT_TRUE(wavetest::Run("ffmpeg -nostdin -y -f lavfi -i sine=frequency=441:sample_rate=44100:duration=0.5 "
                              "-c:a libmp3lame -b:a 64k -f mp3 -write_xing 0 -id3v2_version 0 '" +
                              raw + "'"));
    const auto mp3 = wavetest::ReadBytes(raw);
    ASSERT_FALSE(mp3.empty());
    struct Case {
        const char* name;
        std::uint32_t scale, rate, start;
        std::int64_t startFrame; // -1: refused
    };
    const Case cases[] = {
        // A byte stream of 8000 bytes a second starting one second in.
        {"one second in", 1, 8000, 8000, 44100},
        {"half a second in, in 1152-frame units", 1152, 44100, 19, 19 * 1152},
        // Starts that still leave the stream positions for its data.
        {"a start past every position", 1, 1, 0x7FFF0000, -1},
        {"a start whose frame overflows 64 bits", 0xFFFFFFFFu, 1, 0x7FFF0000, -1},
        // Starts that leave the stream no positions at all, its length cut to
        // nothing: the start is still the reason.
        {"a start at the last position, in 1152-frame units", 1152, 44100, 0x7FFFFFFF, -1},
        {"a start at the last position, in bytes", 1, 8000, 0x7FFFFFFF, -1},
    };
    for (const Case& c : cases) {
        avitest::AviBuilder avi;
        avi.Add({"auds", c.scale, c.rate, c.start, 1, wavetest::MpegLayer3Format(1, 8000),
                 static_cast<std::uint32_t>(mp3.size())});
        avi.Data(0, mp3);
        const std::string path = dir.File("start.avi");
        wavetest::WriteBytes(path, avi.Get(avitest::Index::Idx1));
        TKRWaveFileSource s;
        const auto r = s.Open(path);
        if (c.startFrame < 0) {
            EXPECT_EQ(r.Status, Status::StreamError) << c.name;
            EXPECT_EQ(TKRWaveFileSource::OpenErrorText(r, "x.wav"),
                      "Can't open stream : x.wav . (a stream that starts past frame 2147483647)")
                << c.name;
            EXPECT_FALSE(s.IsOpen()) << c.name;
            continue;
        }
        ASSERT_EQ(r.Status, Status::Opened) << c.name << ": " << TKRWaveFileSource::OpenErrorText(r, "x.wav");
        EXPECT_EQ(s.AudioStart(), c.startFrame) << c.name;
        EXPECT_GT(ReadAllFrames(s, 1024).size(), 0u) << c.name;
    }
}

TEST(WaveFileSource, MissingAndMalformedFilesAreFileErrors)
{
    wavetest::ScratchDir dir;
    TKRWaveFileSource s;
    const auto missing = s.Open(dir.File("Demo.wav"));
    EXPECT_EQ(missing.Status, Status::FileError);
    EXPECT_EQ(missing.Code, avifile::kErrFileOpen);
    // The message the player reports, with the code as the file service gives it.
    const std::string text = TKRWaveFileSource::OpenErrorText(missing, "Demo.wav");
    EXPECT_EQ(text, "Can't open file : Demo.wav . (no such file)");
    EXPECT_EQ(ENZException::ErrorMessage(text, static_cast<std::int32_t>(missing.Code)),
              "Can't open file : Demo.wav . (no such file) - 2147762287 - 8004406F");
    // The file opened: the reason says whether it is no wave file at all or
    // one whose header is damaged (it begins as a wave file, as far as it goes).
    const std::set<std::string> notWave = {"Empty", "NotRiff", "NotWave"};
    // A wave file with 64-bit sizes says what it is.
    std::vector<std::uint8_t> rf64 = Riff().Chunk("ds64", std::vector<std::uint8_t>(28)).Get();
    std::memcpy(rf64.data(), "RF64", 4);
    wavetest::WriteBytes(dir.File("rf64.wav"), rf64);
    const auto wide = s.Open(dir.File("rf64.wav"));
    EXPECT_EQ(wide.Status, Status::FileError);
    EXPECT_EQ(TKRWaveFileSource::OpenErrorText(wide, "Demo.wav"),
              "Can't open file : Demo.wav . (an RF64 wave file, which this program does not read)");
    for (const auto& m : wavetest::MalformedWaves()) {
        const std::string path = dir.File(std::string(m.name) + ".wav");
        wavetest::WriteBytes(path, m.bytes());
        const auto r = s.Open(path);
        EXPECT_EQ(r.Status, Status::FileError) << m.name;
        EXPECT_EQ(TKRWaveFileSource::OpenErrorText(r, "Demo.wav"),
                  notWave.count(m.name) ? "Can't open file : Demo.wav . (not a wave file)"
                                        : "Can't open file : Demo.wav . (the file's header is damaged)")
            << m.name;
        EXPECT_FALSE(s.IsOpen());
    }
    // An AVI file cut inside its header list.
    avitest::AviBuilder avi;
    avi.Add({"auds", 1, 8000, 0, 4, avitest::PcmFormat(2, 8000, 16), 10});
    avi.Data(0, wavetest::Samples(40));
    auto cut = avi.Get(avitest::Index::Idx1);
    cut.resize(60);
    wavetest::WriteBytes(dir.File("cut.avi"), cut);
    const auto r = s.Open(dir.File("cut.avi"));
    EXPECT_EQ(r.Status, Status::FileError);
    EXPECT_EQ(TKRWaveFileSource::OpenErrorText(r, "Demo.wav"),
              "Can't open file : Demo.wav . (the file's header is damaged)");
}

// What stands where the file should be: the message keeps its text and adds
// the reason a user can act on. Nothing here may wait: a FIFO's open would
// wait for a writer, so a stuck open is released by opening its other end
// and reported, rather than hanging the test.
TEST(WaveFileSource, AFileThatCannotBeOpenedSaysWhy)
{
    wavetest::ScratchDir dir;
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> make; // false: the case cannot be made here
        const char* message;
    };
    const std::vector<Case> cases = {
        {"missing", [](const std::string&) { return true; }, "Can't open file : Demo.wav . (no such file)"},
        {"in a missing folder", nullptr, "Can't open file : Demo.wav . (no such file)"},
        {"a folder", [](const std::string& p) { return std::filesystem::create_directory(p); },
         "Can't open file : Demo.wav . (a folder, not a file)"},
        {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
         "Can't open file : Demo.wav . (not a regular file)"},
        {"a device", [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()) == 0; },
         "Can't open file : Demo.wav . (not a regular file)"},
        {"unreadable",
         [](const std::string& p) {
             wavetest::WriteBytes(p, Riff().Fmt(1, 2, 44100, 4, 16).Chunk("data", wavetest::Samples(64)).Get());
             // The system lets its administrator read anything.
             return ::chmod(p.c_str(), 0) == 0 && ::geteuid() != 0;
         },
         "Can't open file : Demo.wav . (permission denied)"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string folder = dir.File(std::to_string(i));
        std::filesystem::create_directory(folder);
        const std::string path = c.make ? folder + "/Demo.wav" : folder + "/none/Demo.wav";
        if (c.make && !c.make(path)) {
            std::cout << "[ skipped  ] " << c.name << ": cannot be made here\n";
            continue;
        }
        auto opening = std::async(std::launch::async, [&] {
            TKRWaveFileSource s;
            return s.Open(path);
        });
        if (opening.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << c.name << ": the open waits";
            const int other = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
            opening.wait();
            ::close(other);
            continue;
        }
        const auto r = opening.get();
        EXPECT_EQ(r.Status, Status::FileError) << c.name;
        EXPECT_EQ(r.Code, avifile::kErrFileOpen) << c.name;
        EXPECT_EQ(TKRWaveFileSource::OpenErrorText(r, "Demo.wav"), c.message) << c.name;
    }
}

} // namespace
