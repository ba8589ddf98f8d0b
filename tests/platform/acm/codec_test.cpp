// test-labels: codecs
// The codec service decodes what independent producers wrote to the samples
// independent decoders give, encodes what independent decoders read back, and
// keeps partial blocks between calls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/acm/acm_stream.h"
#include "platform/acm/codec_formats.h"
#include "platform/avifile/avi_file.h"
#include "platform/base/wave_format.h"
#include "tests/platform/avifile/service_wave.h"
#include "tests/platform/avifile/wave_test_files.h"

namespace codec_test {

using namespace platform;
using namespace platform::acm;
using platform::avifile::AviFile;
using platform::avifile::AviStream;

namespace {

struct StoredStream {
    std::vector<std::uint8_t> format;
    std::vector<std::uint8_t> data;
    WaveFormatFields fields;
};

StoredStream ReadStored(const std::string& path)
{
    StoredStream s;
    Ref<AviFile> file;
    EXPECT_EQ(AviFile::Open(path, avifile::kOpenRead, file), avifile::kOk) << path;
    if (!file) return s;
    Ref<AviStream> stream;
    file->GetStream(avifile::kStreamTypeAudio, 0, stream);
    std::int32_t size = 0;
    stream->ReadFormat(0, nullptr, &size);
    s.format.resize(static_cast<std::size_t>(size));
    stream->ReadFormat(0, s.format.data(), &size);
    std::int32_t bytes = 0, samples = 0;
    stream->Read(0, stream->Length(), nullptr, 0, &bytes, &samples);
    s.data.resize(static_cast<std::size_t>(bytes));
    stream->Read(0, stream->Length(), s.data.data(), bytes, &bytes, &samples);
    ReadWaveFormat(s.format.data(), s.format.size(), s.fields);
    return s;
}

std::vector<std::uint8_t> Pcm16Format(std::uint16_t channels, std::uint32_t rate)
{
    return MakeFormat(kWaveFormatPcm, rate, channels, 16);
}

// Converts data in pieces of piece bytes (start flag first, end flag last),
// with destinations sized by the size query, and returns everything produced.
std::vector<std::uint8_t> ConvertAll(AcmStream& stream, const std::vector<std::uint8_t>& data, std::size_t piece)
{
    std::vector<std::uint8_t> out;
    std::size_t at = 0;
    bool first = true;
    do {
        const std::size_t n = std::min(piece, data.size() - at);
        const bool last = at + n == data.size();
        std::uint32_t room = 0;
        EXPECT_EQ(stream.Size(static_cast<std::uint32_t>(n), room, kSizeSource), kOk);
        std::vector<std::uint8_t> dst(room);
        StreamHeader h;
        h.source = data.data() + at;
        h.sourceLength = static_cast<std::uint32_t>(n);
        h.destination = dst.data();
        h.destinationLength = room;
        const unsigned flags = kConvertBlockAlign | (first ? kConvertStart : 0) | (last ? kConvertEnd : 0);
        EXPECT_EQ(stream.Convert(h, flags), kOk);
        EXPECT_EQ(h.sourceLengthUsed, n);
        out.insert(out.end(), dst.begin(), dst.begin() + h.destinationLengthUsed);
        at += n;
        first = false;
    } while (at < data.size());
    // Whatever did not fit arrives with an empty call.
    for (;;) {
        std::vector<std::uint8_t> dst(65536);
        StreamHeader h;
        h.destination = dst.data();
        h.destinationLength = static_cast<std::uint32_t>(dst.size());
        EXPECT_EQ(stream.Convert(h, kConvertBlockAlign), kOk);
        if (h.destinationLengthUsed == 0) break;
        out.insert(out.end(), dst.begin(), dst.begin() + h.destinationLengthUsed);
    }
    return out;
}

std::vector<std::int16_t> AsSamples(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::int16_t> v(bytes.size() / 2);
    std::memcpy(v.data(), bytes.data(), v.size() * 2);
    return v;
}

// An independent decoder's 16-bit output of a file.
std::vector<std::int16_t> ReferenceDecode(const std::string& tool, const std::string& path, const std::string& raw)
{
    const std::string command = tool == "sox" ? "sox '" + path + "' -t raw -e signed -b 16 '" + raw + "'"
                                              : "ffmpeg -nostdin -y -i '" + path + "' -f s16le '" + raw + "'";
    EXPECT_TRUE(wavetest::Run(command)) << command;
    return AsSamples(wavetest::ReadBytes(raw));
}

struct DecodeCase {
    const char* name;
    const char* codec;
    int rate;
    int channels;
    const char* reference; // sox or ffmpeg
    int tolerance;         // largest sample difference allowed
};

class DecodeFromProducer : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeFromProducer, GivesTheIndependentDecodersSamples)
{
    const DecodeCase& c = GetParam();
    wavetest::ScratchDir dir;
    const std::string path = dir.File("in.wav");
    ASSERT_TRUE(wavetest::FfmpegTone(path, 6000, c.rate, c.channels, c.codec));
    if (std::string(c.name) == "mp3") {
        // ffmpeg stores MPEG data in "blocks" of 1152 bytes, which would leave
        // the tail of the data unread; wave files of other producers say 1.
        auto raw = wavetest::ReadBytes(path);
        ASSERT_EQ(std::memcmp(raw.data() + 12, "fmt ", 4), 0);
        raw[32] = 1;
        raw[33] = 0;
        wavetest::WriteBytes(path, raw);
    }
    const StoredStream s = ReadStored(path);
    ASSERT_FALSE(s.data.empty());
    const auto target = Pcm16Format(static_cast<std::uint16_t>(c.channels), static_cast<std::uint32_t>(c.rate));

    std::unique_ptr<AcmStream> stream;
    ASSERT_EQ(AcmStream::Open(s.format.data(), s.format.size(), target.data(), target.size(), stream), kOk);
    // Seven stored blocks at a time, as a player reads them.
    const auto decoded = AsSamples(ConvertAll(*stream, s.data, 7u * s.fields.head.nBlockAlign));
    const auto expected = ReferenceDecode(c.reference, path, dir.File("ref.raw"));
    ASSERT_EQ(decoded.size(), expected.size());
    int worst = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
        worst = std::max(worst, std::abs(decoded[i] - expected[i]));
    EXPECT_LE(worst, c.tolerance);

    // A second stream after the start flag decodes the same again.
    const auto again = AsSamples(ConvertAll(*stream, s.data, 1000));
    EXPECT_EQ(again, decoded);
}

INSTANTIATE_TEST_SUITE_P(Codecs, DecodeFromProducer,
                         // sox rounds the IMA steps in its own way; the others agree to the sample.
                         testing::Values(DecodeCase{"ima", "-c:a adpcm_ima_wav", 22050, 2, "sox", 32},
                                         DecodeCase{"msadpcm", "-c:a adpcm_ms", 11025, 1, "sox", 0},
                                         DecodeCase{"alaw", "-c:a pcm_alaw", 8000, 1, "sox", 0},
                                         DecodeCase{"mulaw", "-c:a pcm_mulaw", 8000, 2, "sox", 0},
                                         DecodeCase{"gsm", "-c:a libgsm_ms", 8000, 1, "sox", 0},
                                         DecodeCase{"mp3", "-c:a libmp3lame -b:a 64k", 44100, 1, "ffmpeg", 1},
                                         DecodeCase{"float", "-c:a pcm_f32le", 44100, 2, "ffmpeg", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tone of 16-bit PCM made by sox, without its random dither, so that every
// run codes the same samples.
std::vector<std::uint8_t> SoxTone(const wavetest::ScratchDir& dir, int frames, int rate, int channels)
{
    const std::string raw = dir.File("tone.raw");
    EXPECT_TRUE(wavetest::Run("sox -D -r " + std::to_string(rate) + " -n -t raw -e signed -b 16 -c " +
                              std::to_string(channels) + " '" + raw + "' synth " + std::to_string(frames) +
                              "s sine 440 vol 0.5"));
    return wavetest::ReadBytes(raw);
}

double Correlation(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b, std::size_t n)
{
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += double(a[i]) * b[i];
        aa += double(a[i]) * a[i];
        bb += double(b[i]) * b[i];
    }
    return ab / std::sqrt(aa * bb);
}

struct EncodeCase {
    const char* name;
    std::uint16_t tag;
    int rate;
    int channels;
    double minCorrelation; // of the first frames against the input (codecs with a delay: 0)
    int tolerance;         // our decoder against the independent one
};

class EncodeForReaders : public testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeForReaders, WritesFilesIndependentDecodersReadBack)
{
    const EncodeCase& c = GetParam();
    wavetest::ScratchDir dir;
    constexpr int kFrames = 10000;
    const auto pcm = SoxTone(dir, kFrames, c.rate, c.channels);
    ASSERT_EQ(pcm.size(), static_cast<std::size_t>(kFrames * c.channels * 2));
    const auto source = Pcm16Format(static_cast<std::uint16_t>(c.channels), static_cast<std::uint32_t>(c.rate));

    // The standard record the service suggests for the tag.
    std::vector<std::uint8_t> target(MaxFormatSize());
    WaveFormatEx wanted{};
    wanted.wFormatTag = c.tag;
    std::memcpy(target.data(), &wanted, sizeof wanted);
    ASSERT_EQ(SuggestFormat(source.data(), source.size(), target.data(), target.size(), kSuggestTag), kOk);
    WaveFormatFields t;
    ASSERT_TRUE(ReadWaveFormat(target.data(), target.size(), t));
    target.resize(kWaveFormatExSize + t.head.cbSize);

    std::unique_ptr<AcmStream> stream;
    ASSERT_EQ(AcmStream::Open(source.data(), source.size(), target.data(), target.size(), stream), kOk);
    // Buffers of 1024 frames, as the logger gets them.
    const auto coded = ConvertAll(*stream, pcm, 1024u * 2 * c.channels);
    ASSERT_FALSE(coded.empty());
    const std::string path = dir.File("coded.wav");
    wavetest::WriteThroughService(path, target, coded);

    const auto back = ReferenceDecode(c.tag == kWaveFormatMpegLayer3 ? "ffmpeg" : "sox", path, dir.File("back.raw"));
    // Every input frame comes back; block codecs pad the last block, MPEG adds its delay.
    EXPECT_GE(back.size(), static_cast<std::size_t>(kFrames * c.channels));
    EXPECT_LE(back.size(), static_cast<std::size_t>((kFrames + 4000) * c.channels));
    if (c.minCorrelation > 0) {
        EXPECT_GT(Correlation(back, AsSamples(pcm), static_cast<std::size_t>(kFrames * c.channels)), c.minCorrelation);
    }

    // Our own decoder reads the same file to the same samples.
    const StoredStream s = ReadStored(path);
    std::unique_ptr<AcmStream> decoder;
    ASSERT_EQ(AcmStream::Open(s.format.data(), s.format.size(), source.data(), source.size(), decoder), kOk);
    if (c.tag != kWaveFormatMpegLayer3) {
        const auto ours = AsSamples(ConvertAll(*decoder, s.data, 4096));
        ASSERT_EQ(ours.size(), back.size());
        int worst = 0;
        for (std::size_t i = 0; i < ours.size(); ++i)
            worst = std::max(worst, std::abs(ours[i] - back[i]));
        EXPECT_LE(worst, c.tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Codecs, EncodeForReaders,
                         testing::Values(EncodeCase{"ima", kWaveFormatImaAdpcm, 22050, 2, 0.98, 32},
                                         EncodeCase{"msadpcm", kWaveFormatMsAdpcm, 11025, 1, 0.98, 0},
                                         EncodeCase{"alaw", kWaveFormatALaw, 8000, 1, 0.999, 0},
                                         EncodeCase{"mulaw", kWaveFormatMuLaw, 8000, 2, 0.999, 0},
                                         EncodeCase{"gsm", kWaveFormatGsm610, 8000, 1, 0.9, 0},
                                         EncodeCase{"mp3", kWaveFormatMpegLayer3, 44100, 2, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Source bytes in pieces that split blocks and frames give the same output as
// one piece: partial blocks wait inside the stream.
TEST(Codec, PartialBlocksWaitForTheNextCall)
{
    wavetest::ScratchDir dir;
    const auto pcm = SoxTone(dir, 5000, 22050, 2);
    const auto source = Pcm16Format(2, 22050);
    const auto ima = MakeFormat(kWaveFormatImaAdpcm, 22050, 2);
    std::unique_ptr<AcmStream> encoder, decoder;
    ASSERT_EQ(AcmStream::Open(source.data(), source.size(), ima.data(), ima.size(), encoder), kOk);
    const auto whole = ConvertAll(*encoder, pcm, pcm.size());
    EXPECT_EQ(ConvertAll(*encoder, pcm, 333), whole);
    ASSERT_EQ(AcmStream::Open(ima.data(), ima.size(), source.data(), source.size(), decoder), kOk);
    const auto decoded = ConvertAll(*decoder, whole, whole.size());
    EXPECT_EQ(ConvertAll(*decoder, whole, 101), decoded);
    // 5000 frames in blocks of 1017: five blocks.
    EXPECT_EQ(decoded.size(), 5u * 1017 * 4);
}

// A last block cut short, as a writer that stops inside one or a cut file
// leaves it, gives the frames of the whole codes it holds, as an independent
// decoder gives them; a piece too short for its header gives none.
TEST(Codec, APartialLastAdpcmBlockGivesTheFramesOfItsWholeCodes)
{
    wavetest::ScratchDir dir;
    const auto pcm = SoxTone(dir, 5000, 22050, 2);
    const auto source = Pcm16Format(2, 22050);
    for (const std::uint16_t tag : {kWaveFormatImaAdpcm, kWaveFormatMsAdpcm}) {
        const auto format = MakeFormat(tag, 22050, 2);
        std::unique_ptr<AcmStream> encoder, decoder;
        ASSERT_EQ(AcmStream::Open(source.data(), source.size(), format.data(), format.size(), encoder), kOk);
        ASSERT_EQ(AcmStream::Open(format.data(), format.size(), source.data(), source.size(), decoder), kOk);
        const auto whole = ConvertAll(*encoder, pcm, pcm.size());
        WaveFormatFields f;
        ASSERT_TRUE(ReadWaveFormat(format.data(), format.size(), f));
        const std::size_t block = f.head.nBlockAlign;
        // Cut to leave of the last block: one byte, its headers, some codes, all but a byte.
        for (const std::size_t left : {std::size_t{1}, std::size_t{14}, std::size_t{301}, block - 1}) {
            const std::vector<std::uint8_t> data(whole.begin(),
                                                 whole.end() - static_cast<std::ptrdiff_t>(block - left));
            const std::string path = dir.File("cut.wav");
            wavetest::WriteThroughService(path, format, data);
            const auto expected = ReferenceDecode("ffmpeg", path, dir.File("ref.raw"));
            EXPECT_EQ(AsSamples(ConvertAll(*decoder, data, 7 * block)), expected)
                << tag << ", " << left << " bytes left";
        }
    }
}

// A-law and mu-law under an extensible record (as writers store them for
// more than two channels) decode as under their own tags.
TEST(Codec, ExtensibleCompandedSamplesDecodeAsUnderTheirOwnTag)
{
    struct Case {
        std::uint16_t tag, channels;
    };
    for (const Case c : {Case{kWaveFormatALaw, 6}, Case{kWaveFormatMuLaw, 8}, Case{kWaveFormatALaw, 2}}) {
        std::vector<std::uint8_t> data(1000u * c.channels);
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
        WaveFormatExtensibleRecord x{};
        x.Format = {kWaveFormatExtensible, c.channels, 8000, 8000u * c.channels, c.channels, 8, 22};
        x.wValidBitsPerSample = 8;
        x.dwChannelMask = (1u << c.channels) - 1;
        WaveSubFormatFromTag(c.tag, x.SubFormat);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&x);
        const std::vector<std::uint8_t> extensible(bytes, bytes + sizeof x);
        std::vector<std::uint8_t> plain(bytes, bytes + kWaveFormatExSize);
        plain[0] = static_cast<std::uint8_t>(c.tag);
        plain[1] = plain[16] = plain[17] = 0;
        const auto target = Pcm16Format(c.channels, 8000);
        std::unique_ptr<AcmStream> fromExtensible, fromPlain;
        ASSERT_EQ(AcmStream::Open(extensible.data(), extensible.size(), target.data(), target.size(), fromExtensible),
                  kOk)
            << c.tag << ", " << c.channels << " channels";
        ASSERT_EQ(AcmStream::Open(plain.data(), plain.size(), target.data(), target.size(), fromPlain), kOk);
        const auto decoded = ConvertAll(*fromExtensible, data, 999);
        EXPECT_EQ(decoded.size(), data.size() * 2);
        EXPECT_EQ(decoded, ConvertAll(*fromPlain, data, 999)) << c.tag << ", " << c.channels << " channels";
    }
}

// 44 100 Hz stereo to 8000 Hz mono GSM through PCM: the suggested PCM forms
// differ, so the chain has three steps, each a stream of its own.
TEST(Codec, ThreeStepChainToGsm)
{
    wavetest::ScratchDir dir;
    constexpr int kFrames = 44100;
    const auto pcm = SoxTone(dir, kFrames, 44100, 2);
    const auto from = Pcm16Format(2, 44100);
    const auto to = MakeFormat(kWaveFormatGsm610, 8000, 1);
    std::vector<std::uint8_t> a(kWaveFormatExSize), b(kWaveFormatExSize);
    WaveFormatEx pcmTag{};
    pcmTag.wFormatTag = kWaveFormatPcm;
    std::memcpy(a.data(), &pcmTag, sizeof pcmTag);
    std::memcpy(b.data(), &pcmTag, sizeof pcmTag);
    ASSERT_EQ(SuggestFormat(from.data(), from.size(), a.data(), a.size(), kSuggestTag), kOk);
    ASSERT_EQ(SuggestFormat(to.data(), to.size(), b.data(), b.size(), kSuggestTag), kOk);
    EXPECT_EQ(a, from);
    EXPECT_EQ(b, Pcm16Format(1, 8000));

    std::unique_ptr<AcmStream> step1, step2, step3;
    ASSERT_EQ(AcmStream::Open(from.data(), from.size(), a.data(), a.size(), step1), kOk);
    ASSERT_EQ(AcmStream::Open(a.data(), a.size(), b.data(), b.size(), step2), kOk);
    ASSERT_EQ(AcmStream::Open(b.data(), b.size(), to.data(), to.size(), step3), kOk);
    // Stereo 44 100 Hz PCM straight into GSM is not a conversion.
    std::unique_ptr<AcmStream> direct;
    EXPECT_EQ(AcmStream::Open(from.data(), from.size(), to.data(), to.size(), direct), kErrNotPossible);

    const auto s1 = ConvertAll(*step1, pcm, 4096);
    EXPECT_EQ(s1, pcm);
    const auto s2 = ConvertAll(*step2, s1, 4096);
    // One second at 8000 Hz, give or take the resampler's edge.
    EXPECT_NEAR(static_cast<double>(s2.size()) / 2, 8000, 16);
    const auto s3 = ConvertAll(*step3, s2, 2048);
    EXPECT_EQ(s3.size() % 65, 0u);
    EXPECT_EQ(s3.size() / 65, (s2.size() / 2 + 319) / 320);
}

TEST(Codec, FloatAndWidePcmToSixteenBits)
{
    // Extensible float: 0.5, -1.0, 1.0 and beyond full scale.
    WaveFormatExtensibleRecord x{};
    x.Format = {kWaveFormatExtensible, 1, 48000, 48000 * 4, 4, 32, 22};
    x.wValidBitsPerSample = 32;
    x.dwChannelMask = 4;
    WaveSubFormatFromTag(kWaveFormatIeeeFloat, x.SubFormat);
    const float values[] = {0.5f, -1.0f, 1.0f, 2.0f, 0.25f, 0.0f};
    std::vector<std::uint8_t> data(sizeof values);
    std::memcpy(data.data(), values, sizeof values);
    const auto out16 = Pcm16Format(1, 48000);
    std::unique_ptr<AcmStream> s;
    ASSERT_EQ(AcmStream::Open(&x, sizeof x, out16.data(), out16.size(), s), kOk);
    const auto got = AsSamples(ConvertAll(*s, data, data.size()));
    const std::vector<std::int16_t> expected = {16384, -32768, 32767, 32767, 8192, 0};
    EXPECT_EQ(got, expected);

    // Packed 24-bit stereo: the high 16 bits of each value (within one step).
    const auto in24 = MakeFormat(kWaveFormatPcm, 8000, 2, 24);
    const std::int32_t wide[] = {0x123456, -0x400000, 0x7FFFFF, -0x800000};
    std::vector<std::uint8_t> packed;
    for (std::int32_t v : wide)
        for (int k = 0; k < 3; ++k)
            packed.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    const auto stereo16 = Pcm16Format(2, 8000);
    ASSERT_EQ(AcmStream::Open(in24.data(), in24.size(), stereo16.data(), stereo16.size(), s), kOk);
    const auto narrow = AsSamples(ConvertAll(*s, packed, 5));
    ASSERT_EQ(narrow.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(narrow[i], wide[i] / 256.0, 1.0) << i;
}

TEST(Codec, RefusedPairs)
{
    const auto pcm = Pcm16Format(2, 44100);
    const auto gsm = MakeFormat(kWaveFormatGsm610, 8000, 1);
    std::unique_ptr<AcmStream> s;
    // Decoding changes neither rate nor channels; an unknown tag has no codec.
    EXPECT_EQ(AcmStream::Open(gsm.data(), gsm.size(), pcm.data(), pcm.size(), s), kErrNotPossible);
    auto unknown = gsm;
    unknown[0] = 0x99;
    const auto mono8k = Pcm16Format(1, 8000);
    EXPECT_EQ(AcmStream::Open(unknown.data(), unknown.size(), mono8k.data(), mono8k.size(), s), kErrNotPossible);
    // A record that is not a format.
    EXPECT_EQ(AcmStream::Open(pcm.data(), 10, mono8k.data(), mono8k.size(), s), kErrInvalidParam);
    // An IMA record whose block does not hold its header.
    auto ima = MakeFormat(kWaveFormatImaAdpcm, 8000, 1);
    ima[12] = 3;
    ima[13] = 0;
    EXPECT_EQ(AcmStream::Open(ima.data(), ima.size(), mono8k.data(), mono8k.size(), s), kErrNotPossible);
    // A-law frames are one byte per channel, whatever a record claims.
    auto alaw = MakeFormat(kWaveFormatALaw, 8000, 1);
    alaw[12] = 0x20;
    alaw[13] = 0x4E;
    EXPECT_EQ(AcmStream::Open(alaw.data(), alaw.size(), mono8k.data(), mono8k.size(), s), kErrNotPossible);
    EXPECT_FALSE(s);
}

TEST(Codec, CatalogueOfTheChooser)
{
    EXPECT_EQ(MaxFormatSize(), 50u);
    FormatTagDetails d;
    ASSERT_EQ(GetFormatTagDetails(kWaveFormatGsm610, d), kOk);
    EXPECT_EQ(d.name, "GSM 6.10");
    EXPECT_EQ(GetFormatTagDetails(0x1234, d), kErrNotPossible);
    std::uint32_t largest = 0;
    for (std::uint16_t tag : ListedFormatTags()) {
        ASSERT_EQ(GetFormatTagDetails(tag, d), kOk);
        EXPECT_GT(d.standardFormats, 0u) << tag;
        largest = std::max(largest, d.formatSize);
        // Every listed format encodes from the PCM the service suggests for it.
        for (const FormatDetails& f : EnumerateFormats(tag)) {
            std::vector<std::uint8_t> pcm(kWaveFormatExSize);
            WaveFormatEx want{};
            want.wFormatTag = kWaveFormatPcm;
            std::memcpy(pcm.data(), &want, sizeof want);
            ASSERT_EQ(SuggestFormat(f.format.data(), f.format.size(), pcm.data(), pcm.size(), kSuggestTag), kOk);
            std::unique_ptr<AcmStream> s;
            EXPECT_EQ(AcmStream::Open(pcm.data(), pcm.size(), f.format.data(), f.format.size(), s), kOk)
                << tag << " " << f.description;
            if (tag != kWaveFormatPcm) {
                EXPECT_EQ(AcmStream::Open(f.format.data(), f.format.size(), pcm.data(), pcm.size(), s), kOk)
                    << tag << " " << f.description;
            }
        }
    }
    EXPECT_EQ(largest, MaxFormatSize());
}

} // namespace

} // namespace codec_test
