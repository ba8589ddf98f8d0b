// Malformed wave files are refused with an error code, from disk and from
// memory alike; nothing they claim is believed (run under ASan to see it).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/avifile/avi_file.h"
#include "platform/base/wave_format.h"
#include "tests/platform/avifile/malformed_waves.h"
#include "tests/platform/avifile/wave_test_files.h"

namespace wave_malformed_test {

using namespace platform;
using namespace platform::avifile;
using wavetest::GoodFile;
using wavetest::Riff;
using wavetest::Samples;
using wavetest::TinyChunks;

namespace {

class MalformedWave : public testing::TestWithParam<std::size_t> {};

TEST_P(MalformedWave, IsRefusedFromDiskAndFromMemory)
{
    const wavetest::Malformed& c = wavetest::MalformedWaves()[GetParam()];
    const auto bytes = c.bytes();
    wavetest::ScratchDir dir;
    const std::string path = dir.File("bad.wav");
    wavetest::WriteBytes(path, bytes);

    Ref<AviFile> file;
    const Result onDisk = AviFile::Open(path, kOpenRead, file);
    EXPECT_NE(onDisk, kOk);
    EXPECT_FALSE(file);
    const Result inMemory = AviFile::OpenMemory(bytes, file);
    EXPECT_NE(inMemory, kOk);
    EXPECT_EQ(onDisk, inMemory);
    // Opening an existing file for writing parses it the same way.
    EXPECT_NE(AviFile::Open(path, kOpenWrite | kOpenShareExclusive, file), kOk);
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedWave, testing::Range<std::size_t>(0, wavetest::MalformedWaves().size()),
                         [](const auto& info) { return std::string(wavetest::MalformedWaves()[info.param].name); });

TEST(WaveRead, MissingFileIsAnOpenError)
{
    wavetest::ScratchDir dir;
    Ref<AviFile> file;
    EXPECT_EQ(AviFile::Open(dir.File("Demo.wav"), kOpenRead, file), kErrFileOpen);
    EXPECT_FALSE(file);
}

// What the walk tolerates: sizes that only claim too much, padding, chunks it
// does not know, and many of them.
TEST(WaveRead, ToleratedOddities)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::int32_t length;
    };
    const std::vector<Case> cases = {
        {"DataLargerThanFileIsClamped",
         Riff().Fmt(kWaveFormatPcm, 2, 8000, 4, 16).Text("data").U32(0xFFFFFFF0u).Bytes(41).Get(), 10},
        {"RiffSizeZeroMeansTheFile",
         Riff(0, false).Fmt(kWaveFormatPcm, 2, 8000, 4, 16).Chunk("data", Samples(40)).Get(), 10},
        {"OddChunkIsPadded",
         Riff().Fmt(kWaveFormatPcm, 1, 8000, 1, 8).Chunk("abcd", Samples(3)).Chunk("data", Samples(5)).Get(), 5},
        {"ListSkipped",
         Riff().Fmt(kWaveFormatPcm, 1, 8000, 2, 16).Chunk("LIST", Samples(30)).Chunk("data", Samples(6)).Get(), 3},
        {"SixteenByteFmt", Riff().Fmt(kWaveFormatPcm, 1, 8000, 2, 16, false).Chunk("data", Samples(6)).Get(), 3},
        {"FiftyThousandTinyChunksThenData", TinyChunks(50000, true), 5},
        {"PartialLastBlockIgnored", Riff().Fmt(kWaveFormatPcm, 2, 8000, 4, 16).Chunk("data", Samples(10)).Get(), 2},
        {"FmtAfterData", Riff().Chunk("data", Samples(8)).Fmt(kWaveFormatPcm, 1, 8000, 2, 16).Get(), 4},
        // A recorder that never closed its file: the data's size still 0,
        // the RIFF size 0 or that of the headers alone.
        {"UnclosedDataRunsToTheEnd",
         Riff(0, false).Fmt(kWaveFormatPcm, 2, 8000, 4, 16).Text("data").U32(0).Bytes(41).Get(), 10},
        {"UnclosedDataPastTheHeadersRiffSize",
         Riff(36, false).Fmt(kWaveFormatPcm, 2, 8000, 4, 16, false).Text("data").U32(0).Bytes(40).Get(), 10},
        {"PipedSizesRunToTheEnd",
         Riff(0xFFFFFFFFu, false).Fmt(kWaveFormatPcm, 2, 8000, 4, 16).Text("data").U32(0xFFFFFFFFu).Bytes(40).Get(),
         10},
        // Nothing after an empty data chunk, or a RIFF size that says
        // another chunk follows it: an empty file.
        {"EmptyData", Riff().Fmt(kWaveFormatPcm, 2, 8000, 4, 16).Text("data").U32(0).Get(), 0},
        {"EmptyDataThenList",
         Riff().Fmt(kWaveFormatPcm, 2, 8000, 4, 16).Text("data").U32(0).Chunk("LIST", Samples(40)).Get(), 0},
    };
    for (const Case& c : cases) {
        Ref<AviFile> file;
        ASSERT_EQ(AviFile::OpenMemory(c.bytes, file), kOk) << c.name;
        Ref<AviStream> stream;
        ASSERT_EQ(file->GetStream(kStreamTypeAudio, 0, stream), kOk) << c.name;
        EXPECT_EQ(stream->Length(), c.length) << c.name;
        // The clamped data reads to its real end and no further.
        std::vector<std::uint8_t> buffer(1024);
        std::int32_t bytes = 0, samples = 0;
        EXPECT_EQ(stream->Read(0, 1000, buffer.data(), 1024, &bytes, &samples), kOk) << c.name;
        EXPECT_EQ(samples, c.length) << c.name;
    }
}

TEST(WaveRead, StreamQueriesOutsideTheStream)
{
    Ref<AviFile> file;
    ASSERT_EQ(AviFile::OpenMemory(GoodFile(), file), kOk);
    Ref<AviStream> stream;
    EXPECT_EQ(file->GetStream(kStreamTypeText, 0, stream), kErrNoData);
    EXPECT_FALSE(stream);
    EXPECT_EQ(file->GetStream(kStreamTypeAudio, 1, stream), kErrNoData);
    ASSERT_EQ(file->GetStream(kStreamTypeAudio, 0, stream), kOk);

    std::vector<std::uint8_t> buffer(16);
    std::int32_t bytes = -1, samples = -1;
    EXPECT_EQ(stream->Read(-1, 1, buffer.data(), 16, &bytes, &samples), kErrBadParam);
    EXPECT_EQ(stream->Read(100, 4, buffer.data(), 16, &bytes, &samples), kOk);
    EXPECT_EQ(samples, 0);
    EXPECT_EQ(stream->Read(0, 4, buffer.data(), 3, &bytes, &samples), kErrBufferTooSmall);
    // The buffer's room limits the read to whole blocks.
    EXPECT_EQ(stream->Read(0, 4, buffer.data(), 9, &bytes, &samples), kOk);
    EXPECT_EQ(samples, 2);
    EXPECT_EQ(bytes, 8);
    // Without a buffer only the sizes are reported.
    EXPECT_EQ(stream->Read(98, 10, nullptr, 0, &bytes, &samples), kOk);
    EXPECT_EQ(samples, 2);
    EXPECT_EQ(bytes, 8);
    // Reading is refused for writing.
    EXPECT_EQ(stream->Write(0, 1, buffer.data(), 4, kKeyFrame, nullptr, nullptr), kErrReadOnly);
    // Time: 100 samples of 4 bytes at 32000 bytes per second are 12.5 ms.
    EXPECT_EQ(stream->SampleToTime(100), 12);
    EXPECT_EQ(stream->TimeToSample(1000), 8000);
}

} // namespace

} // namespace wave_malformed_test
