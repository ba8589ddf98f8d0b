// test-labels: codecs
// Wave files from independent producers (sox, ffmpeg) open with the stream
// information the player relies on, and read back the samples libsndfile reads.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/avifile/avi_file.h"
#include "platform/base/wave_format.h"
#include "tests/platform/avifile/wave_test_files.h"

namespace wave_read_test {

using namespace platform;
using namespace platform::avifile;

namespace {

struct Opened {
    Ref<AviFile> file;
    Ref<AviStream> stream;
    StreamInfo info;
    std::vector<std::uint8_t> format;
    WaveFormatFields fields;
};

void OpenForReading(const std::string& path, Opened& o)
{
    ASSERT_EQ(AviFile::Open(path, kOpenRead, o.file), kOk) << path;
    ASSERT_EQ(o.file->GetStream(kStreamTypeAudio, 0, o.stream), kOk);
    ASSERT_EQ(o.stream->Info(o.info), kOk);
    std::int32_t size = 0;
    ASSERT_EQ(o.stream->ReadFormat(0, nullptr, &size), kOk);
    o.format.resize(static_cast<std::size_t>(size));
    ASSERT_EQ(o.stream->ReadFormat(0, o.format.data(), &size), kOk);
    ASSERT_TRUE(ReadWaveFormat(o.format.data(), o.format.size(), o.fields));
}

struct PcmCase {
    const char* name;
    const char* soxFormat; // sox output options
    int channels;
    int bytesPerSample;
    std::uint16_t tag;
    std::size_t formatSize;
};

class PcmFromSox : public testing::TestWithParam<PcmCase> {};

TEST_P(PcmFromSox, OpensWithItsStreamInformationAndReadsLikeLibsndfile)
{
    const PcmCase& c = GetParam();
    wavetest::ScratchDir dir;
    const std::string path = dir.File("in.wav");
    constexpr int kFrames = 1000;
    ASSERT_TRUE(wavetest::Run(std::string("sox -D -r 22050 -n ") + c.soxFormat + " -c " + std::to_string(c.channels) +
                              " '" + path + "' synth 1000s sine 440 sine 300"));
    Opened o;
    OpenForReading(path, o);
    const int block = c.channels * c.bytesPerSample;
    EXPECT_EQ(o.fields.head.wFormatTag, c.tag);
    EXPECT_EQ(o.format.size(), c.formatSize);
    EXPECT_EQ(o.fields.head.nChannels, c.channels);
    EXPECT_EQ(o.info.dwScale, static_cast<std::uint32_t>(block));
    EXPECT_EQ(o.info.dwRate, static_cast<std::uint32_t>(22050 * block));
    EXPECT_EQ(o.info.dwStart, 0u);
    EXPECT_EQ(o.info.dwLength, static_cast<std::uint32_t>(kFrames));
    EXPECT_EQ(o.stream->Length(), kFrames);

    // Every frame as libsndfile reads it, as 32-bit integers scaled the same
    // way from every width; ours are raw little-endian bytes.
    SF_INFO sfInfo{};
    SNDFILE* sf = sf_open(path.c_str(), SFM_READ, &sfInfo);
    ASSERT_NE(sf, nullptr);
    std::vector<int> expected(static_cast<std::size_t>(kFrames * c.channels));
    EXPECT_EQ(sf_readf_int(sf, expected.data(), kFrames), kFrames);
    sf_close(sf);

    // Read in pieces that do not divide the length, to see the short last read.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kFrames * block));
    std::int32_t at = 0;
    for (;;) {
        std::int32_t gotBytes = 0, gotSamples = 0;
        ASSERT_EQ(o.stream->Read(at, 300, bytes.data() + at * block, 300 * block, &gotBytes, &gotSamples), kOk);
        if (gotSamples == 0) break;
        EXPECT_EQ(gotBytes, gotSamples * block);
        EXPECT_EQ(gotSamples, std::min(300, kFrames - at));
        at += gotSamples;
    }
    ASSERT_EQ(at, kFrames);
    for (int i = 0; i < kFrames * c.channels; ++i) {
        std::int32_t v = 0;
        const std::uint8_t* s = bytes.data() + static_cast<std::size_t>(i) * c.bytesPerSample;
        if (c.bytesPerSample == 1) {
            v = (static_cast<std::int32_t>(s[0]) - 128) << 24;
        } else {
            std::uint32_t u = 0;
            for (int k = 0; k < c.bytesPerSample; ++k)
                u |= static_cast<std::uint32_t>(s[k]) << (8 * (4 - c.bytesPerSample + k));
            v = static_cast<std::int32_t>(u);
        }
        ASSERT_EQ(v, expected[static_cast<std::size_t>(i)]) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, PcmFromSox,
                         testing::Values(PcmCase{"u8", "-b 8 -e unsigned", 1, 1, kWaveFormatPcm, 16},
                                         PcmCase{"s16", "-b 16 -e signed", 2, 2, kWaveFormatPcm, 16},
                                         PcmCase{"s24", "-b 24 -e signed", 2, 3, kWaveFormatExtensible, 40},
                                         PcmCase{"s32", "-b 32 -e signed", 2, 4, kWaveFormatExtensible, 40},
                                         PcmCase{"s16x4", "-b 16 -e signed", 4, 2, kWaveFormatExtensible, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaveRead, ExtensibleFormatKeepsItsStoredBytes)
{
    wavetest::ScratchDir dir;
    const std::string path = dir.File("x.wav");
    ASSERT_TRUE(wavetest::Run("sox -D -r 48000 -n -b 24 -e signed -c 2 '" + path + "' synth 10s sine 440"));
    Opened o;
    OpenForReading(path, o);
    // The bytes of the file's fmt chunk, found independently by position: sox
    // writes "fmt " right after the RIFF header.
    const auto raw = wavetest::ReadBytes(path);
    ASSERT_EQ(std::memcmp(raw.data() + 12, "fmt ", 4), 0);
    ASSERT_EQ(o.format.size(), 40u);
    EXPECT_EQ(std::memcmp(o.format.data(), raw.data() + 20, 40), 0);
    EXPECT_EQ(o.fields.codingTag, kWaveFormatPcm);
    EXPECT_EQ(o.fields.validBits, 24);
    EXPECT_EQ(o.fields.channelMask, 3u);
}

struct CodedCase {
    const char* name;
    const char* codec; // ffmpeg options
    int rate;
    int channels;
    std::uint16_t tag;
    std::uint16_t codingTag;
    int framesPerBlock; // 0: the data is not in fixed blocks of frames
    int frames;
};

class CodedFromFfmpeg : public testing::TestWithParam<CodedCase> {};

TEST_P(CodedFromFfmpeg, OpensWithTheStoredBlockSizeAndRate)
{
    const CodedCase& c = GetParam();
    wavetest::ScratchDir dir;
    const std::string path = dir.File("in.wav");
    const int kFrames = c.frames;
    ASSERT_TRUE(wavetest::FfmpegTone(path, kFrames, c.rate, c.channels, c.codec));
    Opened o;
    OpenForReading(path, o);
    EXPECT_EQ(o.fields.head.wFormatTag, c.tag);
    EXPECT_EQ(o.fields.codingTag, c.codingTag);
    EXPECT_EQ(o.fields.head.nChannels, c.channels);
    EXPECT_EQ(o.fields.head.nSamplesPerSec, static_cast<std::uint32_t>(c.rate));
    EXPECT_EQ(o.info.dwScale, o.fields.head.nBlockAlign);
    EXPECT_EQ(o.info.dwRate, o.fields.head.nAvgBytesPerSec);
    if (c.framesPerBlock > 0) {
        // Whole blocks, the last one padded by the producer.
        EXPECT_EQ(o.info.dwLength, static_cast<std::uint32_t>((kFrames + c.framesPerBlock - 1) / c.framesPerBlock));
    } else {
        // Whole blocks of the data chunk, which ffmpeg writes last.
        const auto raw = wavetest::ReadBytes(path);
        const char id[] = "data";
        const auto at = std::search(raw.begin(), raw.end(), id, id + 4);
        ASSERT_NE(at, raw.end());
        std::uint32_t dataBytes = 0;
        std::memcpy(&dataBytes, &*(at + 4), 4);
        EXPECT_EQ(o.info.dwLength, dataBytes / o.info.dwScale);
        EXPECT_GT(o.info.dwLength, 0u);
    }
    // A read that asks for more than the stream holds gets the rest.
    std::vector<std::uint8_t> all(static_cast<std::size_t>(o.info.dwLength + 10) * o.info.dwScale);
    std::int32_t bytes = 0, samples = 0;
    ASSERT_EQ(o.stream->Read(0, static_cast<std::int32_t>(o.info.dwLength + 10), all.data(),
                             static_cast<std::int32_t>(all.size()), &bytes, &samples),
              kOk);
    EXPECT_EQ(samples, static_cast<std::int32_t>(o.info.dwLength));
    EXPECT_EQ(bytes, samples * static_cast<std::int32_t>(o.info.dwScale));
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, CodedFromFfmpeg,
    testing::Values(
        CodedCase{"ima", "-c:a adpcm_ima_wav", 22050, 2, kWaveFormatImaAdpcm, kWaveFormatImaAdpcm, 1017, 4000},
        CodedCase{"msadpcm", "-c:a adpcm_ms", 22050, 1, kWaveFormatMsAdpcm, kWaveFormatMsAdpcm, 2036, 4000},
        CodedCase{"alaw", "-c:a pcm_alaw", 8000, 1, kWaveFormatALaw, kWaveFormatALaw, 1, 4000},
        CodedCase{"mulaw", "-c:a pcm_mulaw", 8000, 2, kWaveFormatMuLaw, kWaveFormatMuLaw, 1, 4000},
        CodedCase{"gsm", "-c:a libgsm_ms", 8000, 1, kWaveFormatGsm610, kWaveFormatGsm610, 320, 4000},
        CodedCase{"mp3", "-c:a libmp3lame -b:a 64k", 44100, 1, kWaveFormatMpegLayer3, kWaveFormatMpegLayer3, 0, 44100},
        CodedCase{"float", "-c:a pcm_f32le", 44100, 2, kWaveFormatExtensible, kWaveFormatIeeeFloat, 1, 4000}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The stream's byte rate where the format states none (writers of
// variable-rate streams leave it 0): what the blocks give where they hold
// fixed frames, else a block a frame (the player measures MPEG audio through
// the codec service); a stated rate is kept. The service reads no audio to
// open a file.
TEST(WaveRead, AStreamWithoutAByteRateGetsOneFromItsBlocks)
{
    wavetest::ScratchDir dir;
    struct Case {
        const char* name;
        const char* codec; // ffmpeg's options; "" for a PCM tone
        bool zeroRate;     // the stored rate set to 0
        bool dataZeroed;   // the data chunk's bytes set to 0 (no MPEG frame left)
    };
    const Case cases[] = {
        {"pcm", "", true, false},
        {"ima", "-c:a adpcm_ima_wav", true, false},
        {"mp3 of a variable rate", "-c:a libmp3lame -q:a 6", false, false},
        {"mp3 without frames", "-c:a libmp3lame -q:a 6", false, true},
        {"mp3 of a stated rate", "-c:a libmp3lame -b:a 64k", false, false},
    };
    for (const Case& c : cases) {
        const std::string path = dir.File("in.wav");
        ASSERT_TRUE(wavetest::FfmpegTone(path, 22050, 22050, 2, c.codec)) << c.name;
        auto raw = wavetest::ReadBytes(path);
        const char id[] = "data";
        const auto data = std::search(raw.begin(), raw.end(), id, id + 4) + 8;
        if (c.zeroRate) std::fill(raw.begin() + 28, raw.begin() + 32, 0);
        if (c.dataZeroed) std::fill(data, raw.end(), 0);
        wavetest::WriteBytes(path, raw);

        Opened o;
        OpenForReading(path, o);
        const WaveFormatEx& h = o.fields.head;
        std::uint64_t expected = h.nAvgBytesPerSec;
        if (std::string(c.name) == "pcm")
            expected = std::uint64_t{h.nSamplesPerSec} * h.nBlockAlign;
        else if (std::string(c.name) == "ima")
            expected = std::uint64_t{h.nSamplesPerSec} * h.nBlockAlign / 1017;
        else if (expected == 0)
            expected = std::uint64_t{h.nSamplesPerSec} * h.nBlockAlign;
        EXPECT_NE(expected, 0u) << c.name;
        EXPECT_EQ(o.info.dwRate, expected) << c.name;
    }
}

} // namespace wave_read_test
