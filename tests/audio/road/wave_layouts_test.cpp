// test-labels: threads
// test-app: core
// Every integer PCM layout a wave file may declare, through the whole road
// (player, equaliser, spectrum analyser, scope pins, logger, sound output):
// samples of 1 up to 8, 16, 24 or 32 valid bits stored from the top of their
// slots as recorders write them, in wave and AVI files, of 1 to 64 channels.
// Each plays as the same slot values in the container's plain form do:
// "Output.wav" holds every frame, equal sample for sample, in a header sox
// and libsndfile read; the device and the scope get the same too. What
// "Output.wav" holds and the device took is the road's equaliser applied to
// the slot values written (as the equaliser reference computes it), and stays
// so when the file side's reads come short and the player tops its buffers
// up from further reads.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/wave_format.h"
#include "tests/audio/road/road_play.h"
#include "tests/audio/road/road_rig.h"
#include "tests/platform/avifile/avi_test_files.h"

namespace wave_layouts_test {

using namespace roadtest;
using Bytes = std::vector<std::uint8_t>;

constexpr int kLayoutFrames = 2500; // two whole buffers and a short last one

struct Layout {
    int container; // bits of a slot
    int valid;     // bits of a sample, from the top of its slot
    int channels;
    bool avi = false;
};

std::string Name(const Layout& L)
{
    return std::to_string(L.valid) + " valid bits in " + std::to_string(L.container) + ", " +
           std::to_string(L.channels) + " channels" + (L.avi ? ", AVI" : "");
}

// Tones and a little noise at 0.7 of full scale, quantised to the valid bits
// and stored from the top of each slot; 8-bit slots unsigned about 128.
Bytes SlotValues(const Layout& L)
{
    const int bytes = L.container / 8;
    Bytes data(static_cast<std::size_t>(kLayoutFrames) * L.channels * bytes);
    std::uint32_t noise = 7;
    std::size_t at = 0;
    for (int i = 0; i < kLayoutFrames; ++i) {
        for (int c = 0; c < L.channels; ++c) {
            noise = noise * 1664525u + 1013904223u;
            const double t = static_cast<double>(i) / kRate;
            const double v = 0.4 * std::sin(2 * M_PI * (200.0 + 150.0 * c) * t) + 0.25 * std::sin(2 * M_PI * 40.0 * t) +
                             0.05 * ((noise >> 8) / 8388608.0 - 1.0);
            const std::int64_t top = (std::int64_t{1} << (L.valid - 1)) - 1;
            const std::int64_t q = L.valid == 1 ? (v < 0 ? -1 : 0) : std::llround(v * static_cast<double>(top));
            std::uint64_t slot = static_cast<std::uint64_t>(q) << (L.container - L.valid);
            if (L.container == 8) slot += 128;
            for (int b = 0; b < bytes; ++b)
                data[at++] = static_cast<std::uint8_t>(slot >> (8 * b));
        }
    }
    return data;
}

// The extensible record of the layout, or (APlain) the same slots with as many
// valid bits as the slot has.
Bytes FormatRecord(const Layout& L, bool APlain)
{
    platform::WaveFormatExtensibleRecord x{};
    const auto block = static_cast<std::uint16_t>(L.channels * L.container / 8);
    x.Format = {platform::kWaveFormatExtensible,
                static_cast<std::uint16_t>(L.channels),
                kRate,
                static_cast<std::uint32_t>(kRate) * block,
                block,
                static_cast<std::uint16_t>(L.container),
                22};
    x.wValidBitsPerSample = static_cast<std::uint16_t>(APlain ? L.container : L.valid);
    x.dwChannelMask = L.channels >= 32 ? 0xFFFFFFFFu : (1u << L.channels) - 1;
    platform::WaveSubFormatFromTag(platform::kWaveFormatPcm, x.SubFormat);
    const auto* p = reinterpret_cast<const std::uint8_t*>(&x);
    return {p, p + sizeof x};
}

Bytes File(const Layout& L, bool APlain)
{
    const Bytes format = FormatRecord(L, APlain), data = SlotValues(L);
    if (!L.avi) return wavetest::Riff().Chunk("fmt ", format).Chunk("data", data).Get();
    avitest::AviBuilder avi;
    const auto block = static_cast<std::uint32_t>(L.channels * L.container / 8);
    const int audio = avi.Add({"auds", block, kRate * block, 0, block, format, kLayoutFrames});
    // In two chunks, so reads cross from one to the next.
    const std::size_t half = data.size() / 2 / block * block;
    avi.Data(audio, Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(half)));
    avi.Data(audio, Bytes(data.begin() + static_cast<std::ptrdiff_t>(half), data.end()));
    return avi.Get(avitest::Index::Idx1);
}

// How sox and libsndfile see a file: frames, channels and bits.
struct Reading {
    long soxFrames = -1;
    int soxBits = -1;
    long sndfileFrames = -1;
    int sndfileChannels = -1;
};

// One figure "sox --i" gives (-s frames, -b bits); -1 when it reads nothing.
long SoxInfo(const std::string& APath, const char* AOption)
{
    long n = -1;
    if (FILE* p = ::popen(("sox --i " + std::string(AOption) + " '" + APath + "' 2>/dev/null").c_str(), "r")) {
        if (std::fscanf(p, "%ld", &n) != 1) n = -1;
        ::pclose(p);
    }
    return n;
}

Reading ReadBy(const std::string& APath)
{
    Reading r;
    r.soxFrames = SoxInfo(APath, "-s");
    r.soxBits = static_cast<int>(SoxInfo(APath, "-b"));
    SF_INFO info{};
    if (SNDFILE* sf = sf_open(APath.c_str(), SFM_READ, &info)) {
        r.sndfileFrames = info.frames;
        r.sndfileChannels = info.channels;
        sf_close(sf);
    }
    return r;
}

// What the road writes of a layout: the stored road's equaliser applied to
// the slot values written, each slot filtered as a value of its container
// (8-bit slots about 127, as the equaliser takes them) and limited to its
// range.
Bytes Equalised(const Layout& L)
{
    const int bytes = L.container / 8;
    const Bytes written = SlotValues(L);
    std::vector<std::int64_t> values(written.size() / bytes);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint32_t slot = 0;
        for (int b = 0; b < bytes; ++b)
            slot |= std::uint32_t{written[i * bytes + b]} << (8 * b);
        const int unused = 32 - L.container;
        values[i] = L.container == 8 ? std::int64_t{slot} - 127 : static_cast<std::int32_t>(slot << unused) >> unused;
    }
    const double high = L.container == 8 ? 128.0 : static_cast<double>((std::int64_t{1} << (L.container - 1)) - 1);
    const double low = L.container == 8 ? -127.0 : -high;
    const std::vector<std::int64_t> filtered =
        eqref::FilterInterleaved(values, L.channels, RoadTaps(kStoredGains), low, high);
    Bytes out(written.size());
    for (std::size_t i = 0; i < filtered.size(); ++i) {
        const auto slot = static_cast<std::uint32_t>(L.container == 8 ? filtered[i] + 127 : filtered[i]);
        for (int b = 0; b < bytes; ++b)
            out[i * bytes + b] = static_cast<std::uint8_t>(slot >> (8 * b));
    }
    return out;
}

// Whether two runs of a layout's frames are the same, byte for byte; the
// first difference told as its frame and channel.
::testing::AssertionResult SameFrames(const Bytes& AGot, const Bytes& AWant, const Layout& L)
{
    const std::size_t slot = L.container / 8, frame = L.channels * slot;
    if (AGot.size() != AWant.size())
        return ::testing::AssertionFailure()
               << AGot.size() / frame << " frames where " << AWant.size() / frame << " were due";
    const auto [got, want] = std::mismatch(AGot.begin(), AGot.end(), AWant.begin());
    if (got == AGot.end()) return ::testing::AssertionSuccess();
    const auto at = static_cast<std::size_t>(got - AGot.begin());
    return ::testing::AssertionFailure() << "they differ at frame " << at / frame << ", channel " << at % frame / slot
                                         << " (" << int{*got} << " for " << int{*want} << " in byte " << at % slot
                                         << " of the slot)";
}

std::vector<Layout> Layouts()
{
    std::vector<Layout> all;
    for (int container : {8, 16, 24, 32})
        for (int valid = 1; valid <= container; ++valid)
            all.push_back({container, valid, 2});
    // Other channel counts, and AVI files' audio, on the layouts that broke.
    for (const Layout& L : {Layout{32, 24, 1}, Layout{16, 8, 1}, Layout{24, 16, 6}, Layout{32, 20, 6}, Layout{8, 5, 6},
                            Layout{32, 24, 64}, Layout{16, 12, 64}})
        all.push_back(L);
    for (const Layout& L : {Layout{32, 24, 2, true}, Layout{16, 8, 1, true}, Layout{24, 16, 2, true},
                            Layout{32, 32, 2, true}, Layout{24, 20, 6, true}})
        all.push_back(L);
    return all;
}

TEST(WaveLayouts, EveryLayoutPlaysAsItsPlainFormThroughTheWholeRoad)
{
    wavetest::ScratchDir kept;
    for (const Layout& L : Layouts()) {
        SCOPED_TRACE(Name(L));
        const Played layout = Play(File(L, false), kLayoutFrames);
        const Played plain = Play(File(L, true), kLayoutFrames);
        const Bytes data = ChunkOf(layout.output, "data"), want = ChunkOf(plain.output, "data");
        const std::size_t frameBytes = static_cast<std::size_t>(L.channels) * (L.container / 8);
        EXPECT_EQ(data.size(), kLayoutFrames * frameBytes) << "not every frame in Output.wav";
        EXPECT_EQ(want.size(), kLayoutFrames * frameBytes) << "not every frame in the plain form's Output.wav";
        if (data.size() != want.size() || data.empty()) continue;
        EXPECT_TRUE(SameFrames(data, want, L)) << "Output.wav differs from the plain form's";
        EXPECT_NE(Bytes(data.size(), data[0]), data) << "Output.wav is one value throughout";
        const Bytes equalised = Equalised(L);
        EXPECT_TRUE(SameFrames(data, equalised, L)) << "Output.wav is not the equalised samples written";
        // The same header as the plain form's: its slots and as many valid bits.
        EXPECT_EQ(ChunkOf(layout.output, "fmt "), ChunkOf(plain.output, "fmt "));
        const std::string path = kept.File("Output.wav");
        wavetest::WriteBytes(path, layout.output);
        const Reading read = ReadBy(path);
        EXPECT_EQ(read.soxFrames, kLayoutFrames) << "sox does not read Output.wav";
        EXPECT_EQ(read.soxBits, L.container);
        EXPECT_EQ(read.sndfileFrames, kLayoutFrames) << "libsndfile does not read Output.wav";
        EXPECT_EQ(read.sndfileChannels, L.channels);

        EXPECT_EQ(layout.sent.size(), data.size()) << "the device did not get every frame";
        EXPECT_TRUE(layout.sent == plain.sent) << "the device got other samples than from the plain form";
        EXPECT_TRUE(SameFrames(layout.sent, equalised, L)) << "the device did not get the equalised samples written";
        EXPECT_EQ(layout.spectra, plain.spectra);
        EXPECT_GE(layout.spectra, kLayoutFrames / 256);
        EXPECT_EQ(layout.lastSpectrum, plain.lastSpectrum) << "the scope got another spectrum";
    }
}

// The whole table once more, every read of the file side cut short: the
// buffers the player tops up carry every channel of every frame, once and
// in order.
TEST(WaveLayouts, EveryLayoutPlaysAsWrittenWhenTheFileSideReadsShort)
{
    for (const Layout& L : Layouts()) {
        SCOPED_TRACE(Name(L));
        const Played played = Play(File(L, false), kLayoutFrames, Reads::cutShort);
        EXPECT_GT(played.shortReads, 0) << "no read came short";
        const Bytes equalised = Equalised(L);
        EXPECT_TRUE(SameFrames(ChunkOf(played.output, "data"), equalised, L))
            << "Output.wav is not the equalised samples written";
        EXPECT_TRUE(SameFrames(played.sent, equalised, L)) << "the device did not get the equalised samples written";
        EXPECT_GE(played.spectra, kLayoutFrames / 256);
    }
}

} // namespace wave_layouts_test
