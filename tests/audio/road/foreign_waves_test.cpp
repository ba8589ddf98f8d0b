// test-labels: threads
// test-app: core
// Wave and AVI files as other programs write them, through the whole road:
// stored formats without a byte rate (variable-rate MP3, PCM written so),
// A-law and mu-law under an extensible record, ADPCM data that ends inside a
// block, each written here by the project's own writer over data ffmpeg
// coded. "Output.wav" holds, frame for frame, the road's equaliser applied
// to what ffmpeg decodes of the same file. Files the road cannot play are
// refused with the reason in words, and leave no frames behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/acm/mpeg_frames.h"
#include "platform/base/wave_format.h"
#include "tests/audio/road/road_play.h"
#include "tests/audio/road/road_rig.h"
#include "tests/platform/avifile/avi_test_files.h"
#include "tests/platform/avifile/service_wave.h"
#include "tests/platform/avifile/wave_test_files.h"

namespace foreign_waves_test {

using namespace roadtest;
using Bytes = std::vector<std::uint8_t>;
namespace avi = platform::avifile;

constexpr int kFrames = 11025; // a quarter of a second

// ffmpeg's coding of a tone of AChannels channels (a pitch each), as the
// output options give it, read back as bytes.
Bytes Ffmpeg(const wavetest::ScratchDir& ADir, int AChannels, const std::string& AOutput)
{
    std::string exprs;
    for (int c = 0; c < AChannels; ++c)
        exprs += (c ? "|" : "") + std::string("0.6*sin(") + std::to_string(220 + 110 * c) + "*2*PI*t)";
    const std::string path = ADir.File("coded");
    EXPECT_TRUE(wavetest::Run("ffmpeg -nostdin -y -f lavfi -i \"aevalsrc=exprs=" + exprs +
                              ":s=44100:d=" + std::to_string(kFrames / 44100.0) + "\" " + AOutput + " '" + path + "'"));
    return wavetest::ReadBytes(path);
}

// The bytes the project's wave writer makes of a format record and data.
Bytes Written(const wavetest::ScratchDir& ADir, const Bytes& AFormat, const Bytes& AData)
{
    const std::string path = ADir.File("written.wav");
    std::filesystem::remove(path);
    wavetest::WriteThroughService(path, AFormat, AData);
    return wavetest::ReadBytes(path);
}

// The frames of MPEG audio data, each on its own.
std::vector<Bytes> MpegFrames(const Bytes& AData)
{
    std::vector<Bytes> frames;
    for (std::size_t at = 0; at + 4 <= AData.size();) {
        platform::acm::MpegFrameHeader h;
        if (!platform::acm::ReadMpegFrameHeader(&AData[at], h)) {
            ++at;
            continue;
        }
        const std::size_t end = std::min(AData.size(), at + h.bytes);
        frames.emplace_back(AData.begin() + static_cast<std::ptrdiff_t>(at),
                            AData.begin() + static_cast<std::ptrdiff_t>(end));
        at = end;
    }
    return frames;
}

// An extensible record over A-law or mu-law samples.
Bytes CompandedExtensible(std::uint16_t ATag, std::uint16_t AChannels, std::uint32_t AMask)
{
    platform::WaveFormatExtensibleRecord x{};
    x.Format = {platform::kWaveFormatExtensible, AChannels, 44100, 44100u * AChannels, AChannels, 8, 22};
    x.wValidBitsPerSample = 8;
    x.dwChannelMask = AMask;
    platform::WaveSubFormatFromTag(ATag, x.SubFormat);
    const auto* p = reinterpret_cast<const std::uint8_t*>(&x);
    return {p, p + sizeof x};
}

// A wave file of ffmpeg's ADPCM whose data stops ALeft bytes into its last
// block: the data chunk's size true to it, or (ACut) the file cut there with
// the size of the whole data kept.
Bytes AdpcmEndingInsideABlock(const wavetest::ScratchDir& ADir, const char* ACodec, std::size_t ALeft, bool ACut)
{
    const Bytes coded = Ffmpeg(ADir, 2, std::string("-c:a ") + ACodec + " -f wav");
    const Bytes format = ChunkOf(coded, "fmt "), data = ChunkOf(coded, "data");
    std::uint16_t block;
    std::memcpy(&block, &format[12], 2);
    const std::size_t end = data.size() / block * block - block + ALeft;
    if (!ACut) return Written(ADir, format, Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(end)));
    Bytes file = Written(ADir, format, data);
    file.resize(file.size() - (data.size() - end));
    return file;
}

struct Case {
    const char* name;
    std::function<Bytes(const wavetest::ScratchDir&)> make;
    int channels;
    int tolerance; // of our decoder against ffmpeg's, in the samples' units
};

std::vector<Case> Cases()
{
    return {
        {"PCM stating no byte rate",
         [](const wavetest::ScratchDir& d) {
             const Bytes coded = Ffmpeg(d, 2, "-c:a pcm_s16le -f wav");
             Bytes format = ChunkOf(coded, "fmt "), data = ChunkOf(coded, "data");
             std::fill(format.begin() + 8, format.begin() + 12, 0); // nAvgBytesPerSec
             return Written(d, format, data);
         },
         2, 0},
        {"MP3 of a variable rate in a wave file, stating no byte rate",
         [](const wavetest::ScratchDir& d) {
             return Written(d, wavetest::MpegLayer3Format(2, 0),
                            Ffmpeg(d, 2, "-c:a libmp3lame -q:a 4 -f mp3 -write_xing 0 -id3v2_version 0"));
         },
         2, 2},
        {"MP3 of a variable rate in an AVI file, stating no byte rate",
         [](const wavetest::ScratchDir& d) {
             const auto frames =
                 MpegFrames(Ffmpeg(d, 1, "-c:a libmp3lame -q:a 6 -f mp3 -write_xing 0 -id3v2_version 0"));
             Bytes format = wavetest::MpegLayer3Format(1, 0);
             format[12] = 1; // nBlockAlign: a chunk a frame
             format[13] = 0;
             avitest::AviBuilder file;
             const int audio = file.Add({"auds", 1152, 44100, 0, 0, format, static_cast<std::uint32_t>(frames.size())});
             for (const Bytes& frame : frames)
                 file.Data(audio, frame);
             return file.Get(avitest::Index::Idx1);
         },
         1, 2},
        {"A-law of 6 channels under an extensible record",
         [](const wavetest::ScratchDir& d) {
             return Written(d, CompandedExtensible(platform::kWaveFormatALaw, 6, 0x3F), Ffmpeg(d, 6, "-f alaw"));
         },
         6, 0},
        {"mu-law of 8 channels under an extensible record",
         [](const wavetest::ScratchDir& d) {
             return Written(d, CompandedExtensible(platform::kWaveFormatMuLaw, 8, 0x63F), Ffmpeg(d, 8, "-f mulaw"));
         },
         8, 0},
        {"IMA ADPCM whose data ends inside a block",
         [](const wavetest::ScratchDir& d) { return AdpcmEndingInsideABlock(d, "adpcm_ima_wav", 301, false); }, 2, 0},
        {"Microsoft ADPCM of a file cut inside its last block",
         [](const wavetest::ScratchDir& d) { return AdpcmEndingInsideABlock(d, "adpcm_ms", 500, true); }, 2, 0},
    };
}

std::vector<std::int16_t> Samples16(const Bytes& ABytes)
{
    std::vector<std::int16_t> v(ABytes.size() / 2);
    std::memcpy(v.data(), ABytes.data(), v.size() * 2);
    return v;
}

// One case through the road: Output.wav against the equaliser applied to
// what ffmpeg decodes of the same file.
void PlaysAsFfmpegDecodesIt(const Case& c)
{
    wavetest::ScratchDir dir;
    const Bytes demo = c.make(dir);
    const std::string path = dir.File("demo.wav");
    wavetest::WriteBytes(path, demo);
    ASSERT_TRUE(wavetest::Run("ffmpeg -nostdin -y -i '" + path + "' -f s16le '" + dir.File("ref.raw") + "'"));
    const std::vector<std::int16_t> decoded = Samples16(wavetest::ReadBytes(dir.File("ref.raw")));
    const int frames = static_cast<int>(decoded.size()) / c.channels;
    ASSERT_GT(frames, kFrames * 9 / 10) << "ffmpeg decodes too little";

    const Played played = Play(demo, frames);
    EXPECT_EQ(played.refusal, "");
    const std::vector<std::int16_t> output = Samples16(ChunkOf(played.output, "data"));
    const std::vector<double> taps = RoadTaps(kStoredGains);
    const auto want = eqref::Filter16(decoded, c.channels, taps);
    ASSERT_EQ(output.size(), want.size())
        << "Output.wav holds " << output.size() / c.channels << " frames of " << frames;
    // A decoder's difference grows through the equaliser by at most its taps' sum.
    double gain = 0;
    for (double t : taps)
        gain += std::abs(t);
    const int allowed = static_cast<int>(std::ceil(c.tolerance * gain)) + (c.tolerance ? 1 : 0);
    for (std::size_t i = 0; i < want.size(); ++i)
        ASSERT_LE(std::abs(output[i] - want[i]), allowed)
            << "Output.wav differs at frame " << i / c.channels << ", channel " << i % c.channels;
    EXPECT_NE(std::vector<std::int16_t>(output.size(), output[0]), output) << "Output.wav is one value throughout";
    EXPECT_EQ(played.sent.size(), output.size() * 2) << "the device did not get every frame";
}

TEST(ForeignWaves, EachPlaysThroughTheWholeRoadAsFfmpegDecodesIt)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        PlaysAsFfmpegDecodesIt(c);
    }
}

// What the road cannot play is refused as it opens, the reason in words, and
// leaves no frames behind.
TEST(ForeignWaves, WhatTheRoadCannotPlayIsRefusedWithItsReason)
{
    struct Refused {
        const char* name;
        std::function<Bytes(const wavetest::ScratchDir&)> make;
        const char* message;
    };
    const Refused cases[] = {
        {"a wave file with 64-bit sizes",
         [](const wavetest::ScratchDir& d) { return Ffmpeg(d, 2, "-c:a pcm_s16le -rf64 always -f wav"); },
         "Can't open file : Demo.wav . (an RF64 wave file, which this program does not read) - 2147762278 - 80044066"},
        {"AC-3 in an AVI file", [](const wavetest::ScratchDir& d) { return Ffmpeg(d, 2, "-c:a ac3 -f avi"); },
         "Can't open stream : Demo.wav . (no decoder for AC-3 format 0x2000) - 512 - 200"},
        {"MPEG layer 2 in an AVI file", [](const wavetest::ScratchDir& d) { return Ffmpeg(d, 2, "-c:a mp2 -f avi"); },
         "Can't open stream : Demo.wav . (no decoder for MPEG audio layer 1 or 2 format 0x0050) - 512 - 200"},
        {"an MP3 record over data that is no MP3",
         [](const wavetest::ScratchDir& d) {
             Bytes noise(20000);
             for (std::size_t i = 0; i < noise.size(); ++i)
                 noise[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
             return Written(d, wavetest::MpegLayer3Format(2, 0), noise);
         },
         "Can't open stream : Demo.wav . (none of its data decodes as MPEG audio layer 3 format 0x0055) - 512 - 200"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        wavetest::ScratchDir dir;
        const Played played = Play(c.make(dir), kFrames);
        EXPECT_EQ(played.refusal, c.message);
        EXPECT_EQ(ChunkOf(played.output, "data"), Bytes{}) << "frames in Output.wav";
        EXPECT_EQ(played.sent, Bytes{}) << "frames sent to the device";
    }
}

} // namespace foreign_waves_test
