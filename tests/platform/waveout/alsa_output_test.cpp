// test-labels: threads
// test-program: own
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/waveout/wave_out.h"
#include "tests/support/alsa_config.h"
#include "wave_callbacks.h"

// The ALSA backend on a configuration the test writes (no sound card needed).
using namespace platform::waveout;
using wavetest::Callbacks;
using wavetest::FormatRecord;

namespace {

class AlsaOutput : public ::testing::Test {
protected:
    void SetUp() override { SetBackend(nullptr); }
    testsupport::ScopedAlsaConfiguration alsa_{"waveout-alsa"};
};

} // namespace

TEST_F(AlsaOutput, DefaultDevicePlaysExactlyTheSamplesSent)
{
    alsa_.UseFileOverNull();
    struct Case {
        std::vector<std::uint8_t> format;
        std::size_t blockAlign;
    };
    const Case cases[] = {{FormatRecord(kFormatPcm, 2, 44100, 16), 4},
                          {FormatRecord(kFormatPcm, 2, 48000, 24, true), 6}};
    for (const Case& c : cases) {
        std::filesystem::remove(alsa_.Capture());
        Callbacks cb;
        Handle h = 0;
        ASSERT_EQ(kNoError,
                  Open(&h, kWaveMapper, c.format.data(), &Callbacks::Entry, &cb, kCallbackFunction | kAllowSync));
        ASSERT_EQ(kNoError, Pause(h));
        // Five blocks of 700 frames of a pattern that differs per byte position.
        std::vector<std::vector<char>> blocks(5);
        std::vector<WaveHeader> headers(5);
        std::vector<char> sent;
        unsigned seed = 1;
        for (int i = 0; i < 5; ++i) {
            blocks[i].resize(700 * c.blockAlign);
            for (char& ch : blocks[i])
                ch = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
            sent.insert(sent.end(), blocks[i].begin(), blocks[i].end());
            headers[i].lpData = blocks[i].data();
            headers[i].dwBufferLength = static_cast<std::uint32_t>(blocks[i].size());
            ASSERT_EQ(kNoError, PrepareHeader(h, &headers[i]));
            ASSERT_EQ(kNoError, Write(h, &headers[i]));
        }
        ASSERT_EQ(kNoError, Restart(h));
        ASSERT_TRUE(cb.WaitForCount(6)) << "not every header came back done";
        const auto messages = cb.Messages();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(&headers[i], messages[1 + i].header);
        for (auto& header : headers)
            ASSERT_EQ(kNoError, UnprepareHeader(h, &header));
        ASSERT_EQ(kNoError, Close(h));
        EXPECT_EQ(sent, alsa_.Captured());
    }
}

TEST_F(AlsaOutput, ResetReturnsPendingHeadersAndDropsThem)
{
    alsa_.UseFileOverNull();
    const auto format = FormatRecord(kFormatPcm, 1, 8000, 16);
    Callbacks cb;
    Handle h = 0;
    ASSERT_EQ(kNoError, Open(&h, kWaveMapper, format.data(), &Callbacks::Entry, &cb, kCallbackFunction));
    ASSERT_EQ(kNoError, Pause(h));
    std::vector<char> data(1600, 1);
    WaveHeader header;
    header.lpData = data.data();
    header.dwBufferLength = 1600;
    ASSERT_EQ(kNoError, PrepareHeader(h, &header));
    ASSERT_EQ(kNoError, Write(h, &header));
    ASSERT_EQ(kNoError, Reset(h));
    ASSERT_TRUE(cb.WaitForCount(2));
    EXPECT_EQ(kNoError, UnprepareHeader(h, &header));
    ASSERT_EQ(kNoError, Close(h));
    EXPECT_TRUE(alsa_.Captured().empty());
}

TEST_F(AlsaOutput, NoDeviceRefusesTheOpen)
{
    alsa_.UseNoDevice();
    const auto format = FormatRecord(kFormatPcm, 2, 44100, 16);
    Callbacks cb;
    Handle h = 0;
    EXPECT_NE(kNoError, Open(&h, kWaveMapper, format.data(), &Callbacks::Entry, &cb, kCallbackFunction));
    EXPECT_EQ(0u, h);
}
