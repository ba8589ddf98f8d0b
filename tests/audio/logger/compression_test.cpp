// test-app: core
// Compressed logs: the stored candidate formats survive the form description,
// empty candidates leave the log uncompressed, and a CD stream logged as GSM
// 6.10, IMA ADPCM or A-law decodes back, through the codec service and through
// ffmpeg, to the input's duration within one block.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/player/wave_file_source.h"
#include "audio/logger/kr_acm_compressor.h"
#include "platform/acm/codec_formats.h"
#include "platform/classes/filer.h"
#include "tests/audio/logger/logger_rig.h"

namespace {

using namespace loggertest;
using LoggerCompression = streams_test::StreamsTest;

TEST_F(LoggerCompression, ANewLoggerHasCompressionOffAndOneEmptyCandidate)
{
    auto* logger = platform::Create<TKRWaveLogger>(nullptr);
    EXPECT_FALSE(logger->Compression()->Enabled());
    ASSERT_EQ(logger->Compression()->Compressions()->Count(), 1);
    EXPECT_EQ(logger->Compression()->Compressions()->Items(0)->GetDisplayName(), "[ Empty ]");
    platform::Free(logger);
}

TEST_F(LoggerCompression, FormatDataRoundTripsThroughTheFormDescription)
{
    const auto gsm = platform::acm::MakeFormat(platform::kWaveFormatGsm610, 8000, 1);
    // An empty record would mean that no such format was found, and the rest of the test would
    // compare nothing useful.
    ASSERT_FALSE(gsm.empty());
    auto* logger = platform::Create<TKRWaveLogger>(nullptr);
    // The description is written for a named component, as a form would store it.
    logger->SetName("KRWaveLogger1");
    logger->Compression()->SetEnabled(true);
    logger->Compression()->Compressions()->Items(0)->Format()->SetFormat(gsm.data(), static_cast<int>(gsm.size()));
    // An empty candidate has to survive the round trip too, in its place after the filled one.
    logger->Compression()->Compressions()->Add(); // stays empty
    const std::string text = platform::WriteComponentToText(logger);
    EXPECT_NE(text.find("FormatData"), std::string::npos) << text;
    platform::Free(logger);

    auto* back = platform::Create<TKRWaveLogger>(nullptr);
    // A new logger already has one empty candidate. Clearing the list first means the count of 2
    // below can come only from the text.
    back->Compression()->Compressions()->Clear();
    platform::ReadComponentFromText(text, back);
    EXPECT_TRUE(back->Compression()->Enabled());
    ASSERT_EQ(back->Compression()->Compressions()->Count(), 2);
    // Compares the whole record, extra bytes included, and not just the tag and rate.
    EXPECT_EQ(back->Compression()->Compressions()->Items(0)->Format()->FormatData(), gsm);
    EXPECT_FALSE(back->Compression()->Compressions()->Items(0)->Format()->IsEmpty());
    EXPECT_TRUE(back->Compression()->Compressions()->Items(1)->Format()->IsEmpty());
    const std::string name = back->Compression()->Compressions()->Items(0)->GetDisplayName();
    EXPECT_NE(name.find(" [ Mono, 8000 Hz  ] "), std::string::npos) << name;
    platform::Free(back);
}

TEST_F(LoggerCompression, EnabledWithOnlyEmptyCandidatesLogsUncompressed)
{
    wavetest::ScratchDir dir;
    const std::string file = dir.File("Output.wav");
    // 1000 frames of the rig's default stream, at 4 bytes a frame.
    const auto a = Pattern(4 * 1000, 21);
    {
        // The inner scope frees the logger before the file is read back.
        Rig rig(file);
        rig.logger->Compression()->SetEnabled(true);
        rig.Log({a});
        EXPECT_TRUE(rig.errors.empty());
    }
    const Chunk c = ReadChunks(file);
    // The 18-byte record is the one used for plain PCM, so its size together with the unchanged
    // data shows that no codec took part.
    EXPECT_EQ(c.fmt.size(), 18u);
    EXPECT_EQ(c.data, a);
}

// Frames ffmpeg decodes from a file, -1 when it cannot.
long FfmpegFrames(const std::string& wav, const std::string& raw, int channels)
{
    // A failed run returns -1, which is far from any expected length here and so fails the
    // comparison in the caller.
    if (!wavetest::Run("ffmpeg -nostdin -y -i '" + wav + "' -f s16le -c:a pcm_s16le '" + raw + "'")) return -1;
    // The output is 16-bit, so a frame takes 2 bytes per channel: 4000 bytes of stereo are 1000
    // frames.
    return static_cast<long>(wavetest::ReadBytes(raw).size() / (2 * channels));
}

struct CodecCase {
    const char* name;
    std::uint16_t tag;
    std::uint32_t rate;
    std::uint16_t channels;
    // Also the tolerance of the duration checks, since a codec works in whole blocks. 0 means that
    // the value is read from the format record.
    long block; // frames of one block
};

TEST_F(LoggerCompression, CdStreamLoggedCompressedDecodesToItsDuration)
{
    const CodecCase cases[] = {
        {"GSM 6.10", platform::kWaveFormatGsm610, 8000, 1, 320},
        {"IMA ADPCM", platform::kWaveFormatImaAdpcm, 22050, 2, 0},
        {"A-law", platform::kWaveFormatALaw, 8000, 1, 1},
    };
    for (const CodecCase& k : cases) {
        SCOPED_TRACE(k.name);
        const auto target = platform::acm::MakeFormat(k.tag, k.rate, k.channels);
        ASSERT_FALSE(target.empty());
        platform::WaveFormatFields tf;
        ASSERT_TRUE(platform::ReadWaveFormat(target.data(), target.size(), tf));
        long block = k.block;
        if (block == 0) { // IMA: samples per block in the extra bytes
            ASSERT_GE(tf.extraSize, 2u);
            // Little-endian 16-bit value, low byte first: the bytes F9 03 would give 249 + 768 =
            // 1017.
            block = tf.extra[0] | tf.extra[1] << 8;
        }
        wavetest::ScratchDir dir;
        const std::string file = dir.File("Output.wav");
        // 23284 frames, chosen so that the converted length is no whole number of blocks: at 8000
        // Hz it is about 4223.9 frames, or 13.2 blocks of 320.
        const int inputFrames = 22050 + 1234;
        {
            Rig rig(file);
            rig.logger->Compression()->SetEnabled(true);
            rig.logger->Compression()->Compressions()->Items(0)->Format()->SetFormat(target.data(),
                                                                                     static_cast<int>(target.size()));
            rig.Start();
            // Odd buffer sizes, so blocks straddle buffers.
            int sent = 0;
            for (int n : {1000, 777, 4096, 333}) {
                // The margin keeps at least 333 frames back for the final Send. Here 22 buffers of
                // 1000 and one of 777 reach 22777, which leaves 507.
                while (sent + n <= inputFrames - 333) {
                    rig.Send(Pattern(4 * n, 30 + sent));
                    sent += n;
                }
            }
            rig.Send(Pattern(4 * (inputFrames - sent), 99));
            // The last partial block is still inside the codec until the stream stops, so the file
            // is not read before this.
            rig.Stop();
            EXPECT_TRUE(rig.errors.empty());
        }
        const Chunk c = ReadChunks(file);
        // Must match before the durations are compared, because those are worked out from the
        // candidate's rate and channels.
        ASSERT_EQ(c.fmt, target) << "the candidate's format is not the stored one";
        // The input length converted to the target rate; for the IMA case 23284 * 22050 / 44100 =
        // 11642 frames.
        const double want = static_cast<double>(inputFrames) * k.rate / 44100.0;
        const long viaFfmpeg = FfmpegFrames(file, dir.File("out.raw"), k.channels);
        EXPECT_LE(std::abs(viaFfmpeg - want), block) << "ffmpeg frames " << viaFfmpeg << " want " << want;
        // Second, independent decoding: the player's own source opens the compressed file and
        // reports its length in frames.
        TKRWaveFileSource source;
        ASSERT_EQ(source.Open(file).Status, TKRWaveFileSource::TOpenStatus::Opened);
        EXPECT_LE(std::abs(source.Length() - want), block) << "codec service frames " << source.Length();
    }
}

} // namespace

namespace {

TEST(AcmCompressor, OneStepWhenThePcmFormsAgreeAndThreeWhenTheyDiffer)
{
    const auto cd = platform::acm::MakeFormat(platform::kWaveFormatPcm, 44100, 2, 16);
    const auto gsm = platform::acm::MakeFormat(platform::kWaveFormatGsm610, 8000, 1);
    const auto alawCd = platform::acm::MakeFormat(platform::kWaveFormatALaw, 44100, 2);
    ASSERT_FALSE(cd.empty());
    ASSERT_FALSE(gsm.empty());
    ASSERT_FALSE(alawCd.empty());
    TKRAcmCompressor c;
    ASSERT_TRUE(c.OpenCompressor(cd.data(), cd.size(), gsm.data(), gsm.size()));
    // The input is 44100 Hz stereo and GSM here wants 8000 Hz mono, so the PCM has to be converted
    // on the way to the codec.
    EXPECT_EQ(c.StepCount(), 3);
    // Opens again on the same object without closing it, so the earlier chain of three steps must
    // be replaced and not added to.
    ASSERT_TRUE(c.OpenCompressor(cd.data(), cd.size(), alawCd.data(), alawCd.size()));
    EXPECT_EQ(c.StepCount(), 1);
    EXPECT_TRUE(c.HasStreams());
    c.CloseCompressor();
    EXPECT_FALSE(c.HasStreams());
}

TEST_F(LoggerCompression, AStopWithAWorkerWritesEveryQueuedBufferFirst)
{
    wavetest::ScratchDir dir;
    const std::string file = dir.File("Output.wav");
    std::vector<std::uint8_t> all;
    {
        Rig rig(file);
        // Set before Start, so that the worker is there when the first buffer arrives.
        rig.logger->Threading()->SetEnabled(true);
        rig.Start();
        // Without this check the test could pass on the direct path and prove nothing about the
        // queue.
        ASSERT_NE(rig.logger->FilterThread(), nullptr);
        for (int i = 0; i < 40; ++i) {
            const auto b = Pattern(4 * 256, 50 + i);
            // Keeps the expected bytes in sending order; each buffer has its own seed, so a lost
            // or swapped one changes the result.
            all.insert(all.end(), b.begin(), b.end());
            rig.Send(b);
        }
        rig.Stop();
        // Stop has to drain the queue and end the worker before it returns, since nothing here
        // waits for it.
        EXPECT_EQ(rig.logger->FilterThread(), nullptr);
        EXPECT_TRUE(rig.errors.empty());
    }
    EXPECT_EQ(ReadChunks(file).data, all);
}

} // namespace
