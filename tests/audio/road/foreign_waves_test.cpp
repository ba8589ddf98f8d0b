// test-labels: threads
// test-app: core
// Wave and AVI files as other programs write them, through the whole road:
// made by ffmpeg and sox as they write them (formats without a byte rate,
// variable-rate MP3 in wave and AVI files, MP3 behind ffmpeg's ID3v2 tag and
// Xing header or behind padding, A-law and mu-law of many channels, a file
// piped out with its sizes unknown), and files as they are left when their
// writer stopped (a recording never closed, ADPCM data that ends inside a
// block) or as some writers order them (fmt after data), edited from what
// ffmpeg wrote. "Output.wav" holds, frame for frame, the road's equaliser
// applied to what ffmpeg decodes of the same file. Files the road cannot play
// are refused with the reason in words, and leave no frames behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/wave_format.h"
#include "tests/audio/road/road_play.h"
#include "tests/audio/road/road_rig.h"
#include "tests/platform/avifile/avi_test_files.h"
#include "tests/platform/avifile/service_wave.h"
#include "tests/platform/avifile/wave_test_files.h"

namespace foreign_waves_test {

using namespace roadtest;
using Bytes = std::vector<std::uint8_t>;

constexpr int kFrames = 11025; // a quarter of a second

// The lavfi source of a tone of AChannels channels, a pitch each.
std::string Tone(int AChannels)
{
    std::string exprs;
    for (int c = 0; c < AChannels; ++c)
        exprs += (c ? "|" : "") + std::string("0.6*sin(") + std::to_string(220 + 110 * c) + "*2*PI*t)";
    return "-f lavfi -i \"aevalsrc=exprs=" + exprs + ":s=44100:d=" + std::to_string(kFrames / 44100.0) + "\"";
}

// ffmpeg's coding of the tone, as the output options give it, read back as bytes.
Bytes Ffmpeg(const wavetest::ScratchDir& ADir, int AChannels, const std::string& AOutput)
{
    const std::string path = ADir.File("coded");
    EXPECT_TRUE(wavetest::Run("ffmpeg -nostdin -y " + Tone(AChannels) + " " + AOutput + " '" + path + "'"));
    return wavetest::ReadBytes(path);
}

// What ffmpeg writes to a pipe: it cannot go back to put the sizes in.
Bytes FfmpegPiped(const wavetest::ScratchDir& ADir, int AChannels, const std::string& AOutput)
{
    const std::string path = ADir.File("piped");
    EXPECT_TRUE(wavetest::Run("ffmpeg -nostdin " + Tone(AChannels) + " " + AOutput + " pipe:1 2>/dev/null | tee '" +
                              path + "'"));
    return wavetest::ReadBytes(path);
}

// sox's coding of a tone of AChannels channels, as the output options give it.
Bytes Sox(const wavetest::ScratchDir& ADir, int AChannels, const std::string& AOutput)
{
    const std::string path = ADir.File("coded.wav");
    EXPECT_TRUE(wavetest::Run("sox -n -r 44100 -c " + std::to_string(AChannels) + " " + AOutput + " '" + path +
                              "' synth " + std::to_string(kFrames / 44100.0) + " sine 220-660 gain -4"));
    return wavetest::ReadBytes(path);
}

std::uint32_t Get32(const Bytes& AFile, std::size_t AAt)
{
    std::uint32_t v;
    std::memcpy(&v, &AFile[AAt], 4);
    return v;
}

void Put32(Bytes& AFile, std::size_t AAt, std::uint32_t AValue) { std::memcpy(&AFile[AAt], &AValue, 4); }

// Where a chunk's header stands in a RIFF file (found by a plain walk).
std::size_t ChunkAt(const Bytes& AFile, const char* AId)
{
    for (std::size_t at = 12; at + 8 <= AFile.size();) {
        if (std::memcmp(&AFile[at], AId, 4) == 0) return at;
        const std::uint32_t size = Get32(AFile, at + 4);
        at += 8 + size + (size & 1);
    }
    ADD_FAILURE() << "no " << AId << " chunk";
    return 0;
}

// A whole chunk: its header, payload and pad byte.
Bytes WholeChunk(const Bytes& AFile, const char* AId)
{
    const std::size_t at = ChunkAt(AFile, AId);
    const std::uint32_t size = Get32(AFile, at + 4);
    return Bytes(AFile.begin() + static_cast<std::ptrdiff_t>(at),
                 AFile.begin() +
                     static_cast<std::ptrdiff_t>(std::min<std::size_t>(AFile.size(), at + 8 + size + (size & 1))));
}

// ffmpeg's file with its data chunk's payload replaced (the data chunk is
// the last one it writes), the sizes made true to it.
Bytes WithData(Bytes AFile, const Bytes& AData)
{
    const std::size_t at = ChunkAt(AFile, "data");
    AFile.resize(at + 8);
    AFile.insert(AFile.end(), AData.begin(), AData.end());
    Put32(AFile, at + 4, static_cast<std::uint32_t>(AData.size()));
    Put32(AFile, 4, static_cast<std::uint32_t>(AFile.size() - 8));
    return AFile;
}

// The frames of MPEG-1 layer 3 data at 44100 Hz, each on its own, found
// from their headers' bit rate and padding bit.
std::vector<Bytes> Mp3Frames(const Bytes& AData)
{
    static constexpr int kKbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    std::vector<Bytes> frames;
    for (std::size_t at = 0; at + 4 <= AData.size();) {
        const int kbps = kKbps[AData[at + 2] >> 4];
        // Sync, MPEG-1, layer 3, 44100 Hz.
        if (AData[at] != 0xFF || (AData[at + 1] & 0xFE) != 0xFA || ((AData[at + 2] >> 2) & 3) != 0 || kbps == 0) {
            ++at;
            continue;
        }
        const std::size_t bytes = 144000u * kbps / 44100 + ((AData[at + 2] >> 1) & 1);
        const std::size_t end = std::min(AData.size(), at + bytes);
        frames.emplace_back(AData.begin() + static_cast<std::ptrdiff_t>(at),
                            AData.begin() + static_cast<std::ptrdiff_t>(end));
        at = end;
    }
    return frames;
}

// ffmpeg's ADPCM wave file whose data stops ALeft bytes into its last block:
// the data chunk's size and the RIFF size true to it, as a writer stopping
// there leaves them, or (ACut) the file cut there with the sizes of the whole.
Bytes AdpcmEndingInsideABlock(const wavetest::ScratchDir& ADir, const char* ACodec, std::size_t ALeft, bool ACut)
{
    Bytes file = Ffmpeg(ADir, 2, std::string("-c:a ") + ACodec + " -f wav");
    const Bytes format = ChunkOf(file, "fmt "), data = ChunkOf(file, "data");
    std::uint16_t block;
    std::memcpy(&block, &format[12], 2);
    const std::size_t end = data.size() / block * block - block + ALeft;
    if (!ACut) return WithData(file, Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(end)));
    file.resize(file.size() - (data.size() - end));
    return file;
}

struct Case {
    const char* name;
    std::function<Bytes(const wavetest::ScratchDir&)> make;
    int channels;
    int tolerance;      // of our decoder against ffmpeg's, in the samples' units
    std::uint32_t mask; // the speakers Output.wav names, where the file names them
};

std::vector<Case> Cases()
{
    return {
        {"PCM stating no byte rate",
         [](const wavetest::ScratchDir& d) {
             Bytes file = Ffmpeg(d, 2, "-c:a pcm_s16le -f wav");
             Put32(file, ChunkAt(file, "fmt ") + 8 + 8, 0); // nAvgBytesPerSec
             return file;
         },
         2, 0, 0},
        {"PCM piped out by ffmpeg, its sizes unknown",
         [](const wavetest::ScratchDir& d) { return FfmpegPiped(d, 2, "-c:a pcm_s16le -f wav"); }, 2, 0, 0},
        {"PCM of a recording never closed: the RIFF and data sizes still 0",
         [](const wavetest::ScratchDir& d) {
             Bytes file = Ffmpeg(d, 2, "-c:a pcm_s16le -f wav");
             Put32(file, 4, 0);
             Put32(file, ChunkAt(file, "data") + 4, 0);
             return file;
         },
         2, 0, 0},
        {"PCM whose fmt chunk follows its data",
         [](const wavetest::ScratchDir& d) {
             const Bytes file = Ffmpeg(d, 2, "-c:a pcm_s16le -f wav");
             Bytes moved(file.begin(), file.begin() + 12);
             for (const char* id : {"LIST", "data", "fmt "}) {
                 const Bytes chunk = WholeChunk(file, id);
                 moved.insert(moved.end(), chunk.begin(), chunk.end());
             }
             Put32(moved, 4, static_cast<std::uint32_t>(moved.size() - 8));
             return moved;
         },
         2, 0, 0},
        {"MP3 of a variable rate in a wave file, stating no byte rate",
         [](const wavetest::ScratchDir& d) { return Ffmpeg(d, 2, "-c:a libmp3lame -q:a 4 -f wav"); }, 2, 2, 0},
        {"MP3 as ffmpeg writes an MP3 file (ID3v2 tag, Xing header) in a wave file",
         [](const wavetest::ScratchDir& d) {
             const Bytes mp3 = Ffmpeg(d, 2, "-c:a libmp3lame -q:a 4 -f mp3");
             return WithData(Ffmpeg(d, 2, "-c:a libmp3lame -q:a 4 -f wav"), mp3);
         },
         2, 2, 0},
        {"MP3 after 64 KiB of padding in a wave file",
         [](const wavetest::ScratchDir& d) {
             const Bytes file = Ffmpeg(d, 2, "-c:a libmp3lame -q:a 4 -f wav");
             Bytes data(64 * 1024, 0);
             const Bytes frames = ChunkOf(file, "data");
             data.insert(data.end(), frames.begin(), frames.end());
             return WithData(file, data);
         },
         2, 2, 0},
        {"MP3 of a variable rate in an AVI file, as ffmpeg writes it",
         [](const wavetest::ScratchDir& d) { return Ffmpeg(d, 1, "-c:a libmp3lame -q:a 6 -f avi"); }, 1, 2, 0},
        {"MP3 of a variable rate in an AVI file, a chunk a frame of nBlockAlign 1, stating no byte rate",
         [](const wavetest::ScratchDir& d) {
             const auto frames =
                 Mp3Frames(Ffmpeg(d, 1, "-c:a libmp3lame -q:a 6 -f mp3 -write_xing 0 -id3v2_version 0"));
             Bytes format = wavetest::MpegLayer3Format(1, 0);
             format[12] = 1; // nBlockAlign: a chunk a frame
             format[13] = 0;
             avitest::AviBuilder file;
             const int audio = file.Add({"auds", 1152, 44100, 0, 0, format, static_cast<std::uint32_t>(frames.size())});
             for (const Bytes& frame : frames)
                 file.Data(audio, frame);
             return file.Get(avitest::Index::Idx1);
         },
         1, 2, 0},
        {"A-law of 6 channels under an extensible record",
         [](const wavetest::ScratchDir& d) { return Ffmpeg(d, 6, "-c:a pcm_alaw -f wav"); }, 6, 0, 0x3F},
        {"mu-law of 8 channels under an extensible record",
         [](const wavetest::ScratchDir& d) { return Ffmpeg(d, 8, "-c:a pcm_mulaw -f wav"); }, 8, 0, 0x63F},
        {"A-law of 6 channels as sox writes it", [](const wavetest::ScratchDir& d) { return Sox(d, 6, "-e a-law"); }, 6,
         0, 0},
        {"IMA ADPCM whose data ends inside a block",
         [](const wavetest::ScratchDir& d) { return AdpcmEndingInsideABlock(d, "adpcm_ima_wav", 301, false); }, 2, 0,
         0},
        {"Microsoft ADPCM of a file cut inside its last block",
         [](const wavetest::ScratchDir& d) { return AdpcmEndingInsideABlock(d, "adpcm_ms", 500, true); }, 2, 0, 0},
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
    // The speakers the file names stay with its decoded channels.
    if (c.mask != 0) {
        const Bytes format = ChunkOf(played.output, "fmt ");
        ASSERT_GE(format.size(), 24u) << "Output.wav names no speakers";
        EXPECT_EQ(Get32(format, 20), c.mask) << "the speakers of Output.wav";
    }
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
             return WithData(Ffmpeg(d, 2, "-c:a libmp3lame -q:a 4 -f wav"), noise);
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
