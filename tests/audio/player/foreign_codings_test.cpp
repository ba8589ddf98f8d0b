// Coded streams as other programs lay them out, through the player's file
// side: MPEG layer 3 behind a large ID3v2 tag or padding, IMA ADPCM of every
// code width, ADPCM ending inside a block, extensible formats with their
// speakers. The length announced and the frames given are ffmpeg's decode of
// the same file (MPEG audio: of the file without what was put in front).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "audio/player/wave_file_source.h"
#include "platform/acm/mpeg_frames.h"
#include "platform/base/wave_format.h"
#include "tests/platform/avifile/avi_test_files.h"
#include "tests/platform/avifile/wave_test_files.h"

namespace foreign_codings_test {

using namespace platform;
using avitest::Bytes;
using avitest::Put16;
using avitest::Put32;
using Status = TKRWaveFileSource::TOpenStatus;

struct Decoded {
    std::vector<std::int16_t> samples;
    int channels = 1;
    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

Decoded Ffmpeg(const std::string& path, int channels, const std::string& raw)
{
    Decoded d;
    d.channels = channels;
    EXPECT_TRUE(wavetest::Run("ffmpeg -nostdin -y -i '" + path + "' -f s16le '" + raw + "'")) << path;
    const Bytes bytes = wavetest::ReadBytes(raw);
    d.samples.resize(bytes.size() / 2);
    std::memcpy(d.samples.data(), bytes.data(), d.samples.size() * 2);
    return d;
}

Decoded Played(TKRWaveFileSource& s)
{
    Decoded d;
    d.channels = s.ProducedFormat().Format.nChannels;
    std::vector<std::int16_t> buffer(static_cast<std::size_t>(4096 * d.channels));
    for (;;) {
        const int got = s.ReadData(buffer.data(), buffer.size() * 2, 4096);
        if (got <= 0) break;
        d.samples.insert(d.samples.end(), buffer.begin(), buffer.begin() + got * d.channels);
    }
    return d;
}

// Opens the file and plays it to its end: the frames and samples must be the
// reference's, and so must the announced length where the file states it.
void ExpectPlaysAs(TKRWaveFileSource& s, const std::string& path, const Decoded& reference, const std::string& what,
                   bool lengthStated = true)
{
    const auto r = s.Open(path);
    ASSERT_EQ(r.Status, Status::Opened) << what << TKRWaveFileSource::OpenErrorText(r, "x.wav");
    if (lengthStated) {
        EXPECT_EQ(s.Length(), static_cast<std::int64_t>(reference.Frames())) << what;
    }
    const Decoded played = Played(s);
    EXPECT_EQ(played.Frames(), reference.Frames()) << what;
    EXPECT_TRUE(played.samples == reference.samples) << what;
}

// The fmt and data chunks' payloads of a wave file.
void SplitWave(const Bytes& file, Bytes& fmt, Bytes& data)
{
    for (std::size_t at = 12; at + 8 <= file.size();) {
        std::uint32_t size;
        std::memcpy(&size, &file[at + 4], 4);
        const std::size_t n = std::min<std::size_t>(size, file.size() - at - 8);
        const Bytes payload(file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                            file.begin() + static_cast<std::ptrdiff_t>(at + 8 + n));
        if (std::memcmp(&file[at], "fmt ", 4) == 0) fmt = payload;
        if (std::memcmp(&file[at], "data", 4) == 0) data = payload;
        at += 8 + n + (n & 1);
    }
}

Bytes Wave(const Bytes& fmt, const Bytes& data)
{
    return wavetest::Riff().Chunk("fmt ", fmt).Chunk("data", data).Get();
}

// Bytes as a picture's: random, with MPEG layer 3 frame headers (128 kbit/s,
// 44.1 kHz) strewn through them every kilobyte, which no frame follows.
Bytes PictureBytes(std::size_t n)
{
    std::mt19937 random(7);
    Bytes b(n);
    for (auto& x : b)
        x = static_cast<std::uint8_t>(random());
    for (std::size_t at = 100; at + 4 <= n; at += 1024) {
        const std::uint8_t header[4] = {0xFF, 0xFB, 0x90, 0x64};
        std::memcpy(&b[at], header, 4);
    }
    return b;
}

// An ID3v2.3 tag holding one picture frame of pictureBytes, with the bytes
// of inside at its middle (MPEG frames, which a tag may hold as any bytes).
Bytes Id3Tag(std::size_t pictureBytes, const Bytes& inside)
{
    Bytes frame;
    const char mime[] = "\0image/png\0\3\0";
    frame.insert(frame.end(), mime, mime + sizeof mime - 1);
    Bytes picture = PictureBytes(pictureBytes);
    std::copy(inside.begin(), inside.end(), picture.begin() + static_cast<std::ptrdiff_t>(pictureBytes / 2));
    frame.insert(frame.end(), picture.begin(), picture.end());
    Bytes tag = {'I', 'D', '3', 3, 0, 0};
    const std::uint32_t body = static_cast<std::uint32_t>(10 + frame.size());
    for (int shift = 21; shift >= 0; shift -= 7)
        tag.push_back(static_cast<std::uint8_t>((body >> shift) & 0x7F));
    const char id[] = "APIC";
    tag.insert(tag.end(), id, id + 4);
    for (int shift = 24; shift >= 0; shift -= 8)
        tag.push_back(static_cast<std::uint8_t>(frame.size() >> shift));
    tag.push_back(0);
    tag.push_back(0);
    tag.insert(tag.end(), frame.begin(), frame.end());
    return tag;
}

// ffmpeg's MPEG layer 3 in a wave file (no byte rate, no header frame),
// with what is put in front of its frames in the data chunk: the length is
// the frames there, and decoding starts at the first.
TEST(ForeignCodings, Mp3BehindATagOrPaddingPlaysAllItsFrames)
{
    wavetest::ScratchDir dir;
    const std::string plain = dir.File("plain.wav");
    ASSERT_TRUE(
        wavetest::Run("sox -n -r 44100 -c 2 -b 16 '" + dir.File("in.wav") + "' synth 3 sine 440 sine 660 vol 0.5"));
    ASSERT_TRUE(wavetest::Run("ffmpeg -nostdin -y -i '" + dir.File("in.wav") + "' -c:a libmp3lame '" + plain + "'"));
    Bytes fmt, data;
    SplitWave(wavetest::ReadBytes(plain), fmt, data);
    ASSERT_GE(fmt.size(), 16u);
    const Decoded reference = Ffmpeg(plain, 2, dir.File("plain.raw"));
    ASSERT_GT(reference.Frames(), 100000u);
    // Three frames from the middle of the data, in a row, for a tag to hold.
    const Bytes frames(data.begin() + 20000, data.begin() + 22000);

    struct Case {
        const char* name;
        Bytes front;
    };
    // (ffmpeg's own decode of the last loses the first frame to the false
    // headers before it.)
    const Case cases[] = {
        {"as ffmpeg writes it", {}},
        {"behind a tag with a picture of 300 kB", Id3Tag(300 * 1000, frames)},
        {"behind a tag with a picture of 1.1 MB", Id3Tag(1100 * 1000, frames)},
        {"behind 1.1 MB of zeros", Bytes(1100 * 1000, 0)},
        {"behind 100 kB of picture bytes without their tag", PictureBytes(100 * 1000)},
    };
    for (const Case& c : cases) {
        Bytes stored = c.front;
        stored.insert(stored.end(), data.begin(), data.end());
        const std::string path = dir.File("front.wav");
        wavetest::WriteBytes(path, Wave(fmt, stored));
        TKRWaveFileSource s;
        ExpectPlaysAs(s, path, reference, c.name);
    }
}

// An AVI stream of a chunk a frame (as writers store variable-rate MPEG audio)
// whose first chunks hold no frame, as a recording's blank or damaged start:
// the open decodes far enough to find its audio.
TEST(ForeignCodings, AnAviStreamWhoseFirstChunksHoldNoFramePlays)
{
    wavetest::ScratchDir dir;
    const std::string plain = dir.File("plain.wav");
    ASSERT_TRUE(wavetest::FfmpegTone(plain, 3 * 44100, 44100, 2, "-c:a libmp3lame"));
    Bytes fmt, data;
    SplitWave(wavetest::ReadBytes(plain), fmt, data);
    const Decoded reference = Ffmpeg(plain, 2, dir.File("plain.raw"));

    std::vector<Bytes> frames;
    platform::acm::MpegFrameHeader h;
    for (std::size_t at = 0; at + 4 <= data.size() && platform::acm::ReadMpegFrameHeader(&data[at], h);) {
        const std::size_t end = std::min(data.size(), at + h.bytes);
        frames.emplace_back(data.begin() + static_cast<std::ptrdiff_t>(at),
                            data.begin() + static_cast<std::ptrdiff_t>(end));
        at = end;
    }
    ASSERT_GT(frames.size(), 100u);
    constexpr std::size_t kBlankChunks = 40; // about 16 kB
    avitest::Stream audio;
    audio.type = "auds";
    audio.scale = 1152;
    audio.rate = 44100;
    audio.format = fmt;
    audio.statedLength = static_cast<std::uint32_t>(kBlankChunks + frames.size());
    avitest::AviBuilder avi;
    const int stream = avi.Add(audio);
    for (std::size_t i = 0; i < kBlankChunks; ++i)
        avi.Data(stream, Bytes(418, 0));
    for (const Bytes& frame : frames)
        avi.Data(stream, frame);
    const std::string path = dir.File("blank start.avi");
    wavetest::WriteBytes(path, avi.Get(avitest::Index::Idx1));

    // The stream header's length counts the blank chunks too.
    TKRWaveFileSource s;
    ExpectPlaysAs(s, path, reference, "blank start", false);
}

// A stored block's bytes of IMA ADPCM: per channel a 4-byte header (a
// sample, a step index), then the codes, random.
Bytes ImaBlocks(int channels, int block, int blocks, int tail)
{
    std::mt19937 random(11);
    Bytes data;
    for (int b = 0; b <= blocks; ++b) {
        Bytes one;
        for (int c = 0; c < channels; ++c)
            one.insert(one.end(), {0, 0, 20, 0});
        while (one.size() < static_cast<std::size_t>(block))
            one.push_back(static_cast<std::uint8_t>(random()));
        if (b == blocks) one.resize(static_cast<std::size_t>(tail));
        data.insert(data.end(), one.begin(), one.end());
    }
    return data;
}

Bytes CodedFormat(std::uint16_t tag, int channels, std::uint32_t rate, int block, int bits, std::uint16_t perBlock)
{
    Bytes f;
    Put16(f, tag);
    Put16(f, static_cast<std::uint32_t>(channels));
    Put32(f, rate);
    Put32(f, 0);
    Put16(f, static_cast<std::uint32_t>(block));
    Put16(f, static_cast<std::uint32_t>(bits));
    Put16(f, 2);
    Put16(f, perBlock);
    return f;
}

// A wave file ffmpeg wrote with its data cut to whole blocks and tail bytes.
Bytes FfmpegCut(const wavetest::ScratchDir& dir, const std::string& codec, int channels, int blocks, int tail)
{
    const std::string path = dir.File("coded.wav");
    EXPECT_TRUE(wavetest::FfmpegTone(path, 44100, 44100, channels, codec));
    Bytes fmt, data;
    SplitWave(wavetest::ReadBytes(path), fmt, data);
    std::uint16_t block;
    std::memcpy(&block, &fmt[12], 2);
    data.resize(static_cast<std::size_t>(blocks) * block + static_cast<std::size_t>(tail));
    return Wave(fmt, data);
}

// 4-channel mu-law in an extensible format naming the speakers of mask.
Bytes ExtensibleMuLaw(std::uint32_t mask)
{
    Bytes f;
    Put16(f, kWaveFormatExtensible);
    Put16(f, 4);
    Put32(f, 8000);
    Put32(f, 32000);
    Put16(f, 4);
    Put16(f, 8);
    Put16(f, 22);
    Put16(f, 8);
    Put32(f, mask);
    std::uint8_t guid[16];
    WaveSubFormatFromTag(kWaveFormatMuLaw, guid);
    f.insert(f.end(), guid, guid + 16);
    std::mt19937 random(5);
    Bytes data(4 * 1000);
    for (auto& x : data)
        x = static_cast<std::uint8_t>(random());
    return Wave(f, data);
}

// Block codings end where ffmpeg's decode ends and give its samples: IMA
// ADPCM of 2 to 5 bits a code (a block's frames from the code width, or from
// the count stored beside it), ADPCM whose last block is cut short, and an
// extensible format keeps the speakers it names.
TEST(ForeignCodings, BlockCodingsGiveTheFramesFfmpegDecodes)
{
    wavetest::ScratchDir dir;
    struct Case {
        const char* name;
        Bytes file;
        int channels;
        std::uint32_t mask; // of the produced format
    };
    const auto ima = [](int bits, int channels, int block, int blocks, int tail, std::uint16_t perBlock) {
        return Wave(CodedFormat(kWaveFormatImaAdpcm, channels, 44100, block, bits, perBlock),
                    ImaBlocks(channels, block, blocks, tail));
    };
    const Case cases[] = {
        // 1 + (1024 - 8) / 24 * 32 frames a block of 3-bit codes.
        {"IMA 3-bit stereo, its count stored", ima(3, 2, 1024, 40, 0, 1345), 2, 3},
        {"IMA 3-bit stereo, no count stored, a partial block", ima(3, 2, 1024, 40, 100, 0), 2, 3},
        {"IMA 2-bit mono, a partial block", ima(2, 1, 512, 30, 77, 0), 1, 1},
        {"IMA 5-bit stereo", ima(5, 2, 2048, 20, 0, 0), 2, 3},
        {"IMA 4-bit stereo of ffmpeg, a partial block", FfmpegCut(dir, "-c:a adpcm_ima_wav", 2, 20, 100), 2, 3},
        {"IMA 4-bit mono of ffmpeg, a block's header and one code", FfmpegCut(dir, "-c:a adpcm_ima_wav", 1, 9, 8), 1,
         1},
        {"MS ADPCM stereo of ffmpeg, 13 bytes of a last block", FfmpegCut(dir, "-c:a adpcm_ms", 2, 20, 13), 2, 3},
        {"MS ADPCM mono of ffmpeg, 8 bytes of a last block", FfmpegCut(dir, "-c:a adpcm_ms", 1, 12, 8), 1, 1},
        {"extensible mu-law of four speakers", ExtensibleMuLaw(0x33), 4, 0x33},
    };
    for (const Case& c : cases) {
        const std::string path = dir.File("block.wav");
        wavetest::WriteBytes(path, c.file);
        const Decoded reference = Ffmpeg(path, c.channels, dir.File("block.raw"));
        ASSERT_GT(reference.Frames(), 0u) << c.name;
        TKRWaveFileSource s;
        ExpectPlaysAs(s, path, reference, c.name);
        EXPECT_EQ(s.ProducedFormat().dwChannelMask, c.mask) << c.name;
    }
}

// A file the service opens but that holds no audio says so.
TEST(ForeignCodings, AVideoOnlyAviSaysItHoldsNoAudio)
{
    wavetest::ScratchDir dir;
    const std::string path = dir.File("video.avi");
    ASSERT_TRUE(wavetest::Run("ffmpeg -nostdin -y -f lavfi -i testsrc=size=64x48:rate=5 -t 1 -f avi '" + path + "'"));
    TKRWaveFileSource s;
    const auto r = s.Open(path);
    EXPECT_EQ(r.Status, Status::StreamError);
    EXPECT_EQ(TKRWaveFileSource::OpenErrorText(r, "Demo.wav"),
              "Can't open stream : Demo.wav . (the file holds no audio stream)");
}

} // namespace foreign_codings_test
