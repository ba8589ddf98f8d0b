// test-labels: codecs
// The frames of MPEG audio counted over a stream's bytes: the header frame an
// encoder writes first (Xing, Info, VBRI) is no audio.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/acm/mpeg_frames.h"

namespace mpeg_frames_test {

using Bytes = std::vector<std::uint8_t>;

struct Layout {
    const char* name;
    std::uint8_t header[4];
    std::size_t frameBytes; // 144 (72 for MPEG 2) times the bit rate over the sampling rate
    std::uint32_t samples;
};

// Layer III frames: MPEG 1 at 128 kbit/s and 44.1 kHz, stereo and mono, and
// MPEG 2 at 64 kbit/s and 22.05 kHz, stereo.
const Layout kLayouts[] = {
    {"MPEG 1 stereo", {0xFF, 0xFB, 0x90, 0x44}, 144 * 128000 / 44100, 1152},
    {"MPEG 1 mono", {0xFF, 0xFB, 0x90, 0xC4}, 144 * 128000 / 44100, 1152},
    {"MPEG 2 stereo", {0xFF, 0xF3, 0x80, 0x44}, 72 * 64000 / 22050, 576},
};

// ACount frames of silence-like payload; the frame AMarked holds ATag at AAt.
Bytes Frames(const Layout& ALayout, int ACount, int AMarked, const char* ATag, std::size_t AAt)
{
    Bytes data;
    for (int i = 0; i < ACount; ++i) {
        Bytes frame(ALayout.frameBytes, 0);
        std::memcpy(frame.data(), ALayout.header, 4);
        if (i == AMarked) std::memcpy(frame.data() + AAt, ATag, 4);
        data.insert(data.end(), frame.begin(), frame.end());
    }
    return data;
}

// The count over AData in reads at multiples of AGranule; ALargestRead, where
// given, the most bytes one read asked for.
platform::acm::MpegFrameCount Count(const Bytes& AData, std::uint32_t AGranule = 1, std::size_t* ALargestRead = nullptr)
{
    const platform::acm::StreamBytesReader read = [&](std::uint64_t at, std::uint8_t* into, std::size_t n) {
        EXPECT_EQ(at % AGranule, 0u) << "a read inside a granule";
        EXPECT_TRUE(n % AGranule == 0 || at + n >= AData.size()) << "a read of part of a granule";
        if (ALargestRead) *ALargestRead = std::max(*ALargestRead, n);
        const std::size_t got = std::min<std::size_t>(n, AData.size() - at);
        std::memcpy(into, AData.data() + at, got);
        return static_cast<std::int64_t>(got);
    };
    return platform::acm::CountMpegFrames(read, AData.size(), AGranule);
}

// Where each tag stands: after the side information (17 or 32 bytes for
// MPEG 1 mono or stereo, 9 or 17 for MPEG 2), or at 36 for VBRI.
std::size_t TagAt(const Layout& ALayout, const std::string& ATag)
{
    if (ATag == "VBRI") return 36;
    const bool mpeg1 = (ALayout.header[1] & 0x08) != 0, mono = (ALayout.header[3] >> 6) == 3;
    return 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
}

TEST(MpegFrames, AnEncodersHeaderFrameFirstIsNoAudio)
{
    constexpr int kFrames = 10;
    for (const Layout& layout : kLayouts)
        for (const char* tag : {"Xing", "Info", "VBRI"}) {
            SCOPED_TRACE(std::string(layout.name) + ", " + tag);
            const auto first = Count(Frames(layout, kFrames, 0, tag, TagAt(layout, tag)));
            EXPECT_EQ(first.frames, kFrames - 1u);
            EXPECT_EQ(first.samples, (kFrames - 1u) * layout.samples);
            EXPECT_EQ(first.firstFrame, layout.frameBytes);
            // The same bytes in a later frame are audio that happens to hold them.
            const auto later = Count(Frames(layout, kFrames, 3, tag, TagAt(layout, tag)));
            EXPECT_EQ(later.frames, std::uint64_t{kFrames});
            EXPECT_EQ(later.firstFrame, 0u);
            // Elsewhere in the first frame they are no header frame's.
            const auto elsewhere = Count(Frames(layout, kFrames, 0, tag, TagAt(layout, tag) + 1));
            EXPECT_EQ(elsewhere.frames, std::uint64_t{kFrames});
        }
}

TEST(MpegFrames, AHeaderFrameBehindAnId3TagIsNoAudio)
{
    const Layout& layout = kLayouts[0];
    Bytes data = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 35};
    data.resize(45, 0);
    const Bytes frames = Frames(layout, 6, 0, "Info", TagAt(layout, "Info"));
    data.insert(data.end(), frames.begin(), frames.end());
    const auto count = Count(data);
    EXPECT_EQ(count.frames, 5u);
    EXPECT_EQ(count.firstFrame, 45 + layout.frameBytes);
}

// The bytes read at once stay within 1 MiB whatever the granule a stream
// header states: a hostile one must not size the reads.
TEST(MpegFrames, ReadsStayWithinAMebibyteWhateverTheGranule)
{
    const Layout& layout = kLayouts[0];
    constexpr int kFrames = 6000; // 2.5 MB
    const Bytes data = Frames(layout, kFrames, -1, "", 0);
    for (const std::uint32_t granule : {1u, 1152u, 0xFFFFu}) {
        std::size_t largest = 0;
        EXPECT_EQ(Count(data, granule, &largest).frames, std::uint64_t{kFrames}) << granule;
        EXPECT_LE(largest, std::size_t{1} << 20) << granule;
    }
    // Samples larger than a wave format's block are not read at all.
    std::size_t largest = 0;
    EXPECT_EQ(Count(data, 0x80000000u, &largest).frames, 0u);
    EXPECT_EQ(largest, 0u);
}

} // namespace mpeg_frames_test
