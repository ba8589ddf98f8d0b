// test-labels: threads
// test-program: own
#include <gtest/gtest.h>

#include <alsa/asoundlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/waveout/wave_out.h"
#include "wave_callbacks.h"

// ALSA reads the configuration this test writes, never the machine's: no sound
// card is needed. The default device is a file device over the null device, so
// the file holds exactly what was played.
namespace fs = std::filesystem;
using namespace platform::waveout;
using wavetest::Callbacks;
using wavetest::FormatRecord;

namespace {

class AlsaOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("waveout-alsa-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        capture_ = dir_ / "capture.raw";
        SetBackend(nullptr);
    }
    void TearDown() override
    {
        fs::remove_all(dir_);
        unsetenv("ALSA_CONFIG_PATH");
        snd_config_update_free_global();
    }
    void UseConfiguration(const std::string& text)
    {
        const fs::path conf = dir_ / "asound.conf";
        std::ofstream(conf) << text;
        setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
        snd_config_update_free_global();
    }
    std::string FileOverNull() const
    {
        return "pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \"" + capture_.string() +
               "\"\n  format \"raw\"\n}\n";
    }
    std::vector<char> Captured() const
    {
        std::ifstream in(capture_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
    fs::path capture_;
};

} // namespace

TEST_F(AlsaOutput, DefaultDevicePlaysExactlyTheSamplesSent)
{
    UseConfiguration(FileOverNull());
    struct Case {
        std::vector<std::uint8_t> format;
        std::size_t blockAlign;
    };
    const Case cases[] = {{FormatRecord(kFormatPcm, 2, 44100, 16), 4}, {FormatRecord(kFormatPcm, 2, 48000, 24, true), 6}};
    for (const Case& c : cases) {
        fs::remove(capture_);
        Callbacks cb;
        Handle h = 0;
        ASSERT_EQ(kNoError, Open(&h, kWaveMapper, c.format.data(), &Callbacks::Entry, &cb, kCallbackFunction | kAllowSync));
        ASSERT_EQ(kNoError, Pause(h));
        // Five blocks of 700 frames of a pattern that differs per byte position.
        std::vector<std::vector<char>> blocks(5);
        std::vector<WaveHeader> headers(5);
        std::vector<char> sent;
        unsigned seed = 1;
        for (int i = 0; i < 5; ++i) {
            blocks[i].resize(700 * c.blockAlign);
            for (char& ch : blocks[i]) ch = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
            sent.insert(sent.end(), blocks[i].begin(), blocks[i].end());
            headers[i].lpData = blocks[i].data();
            headers[i].dwBufferLength = static_cast<std::uint32_t>(blocks[i].size());
            ASSERT_EQ(kNoError, PrepareHeader(h, &headers[i]));
            ASSERT_EQ(kNoError, Write(h, &headers[i]));
        }
        ASSERT_EQ(kNoError, Restart(h));
        ASSERT_TRUE(cb.WaitForCount(6)) << "not every header came back done";
        const auto messages = cb.Messages();
        for (int i = 0; i < 5; ++i) EXPECT_EQ(&headers[i], messages[1 + i].header);
        for (auto& header : headers) ASSERT_EQ(kNoError, UnprepareHeader(h, &header));
        ASSERT_EQ(kNoError, Close(h));
        EXPECT_EQ(sent, Captured());
    }
}

TEST_F(AlsaOutput, ResetReturnsPendingHeadersAndDropsThem)
{
    UseConfiguration(FileOverNull());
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
    EXPECT_TRUE(Captured().empty());
}

TEST_F(AlsaOutput, NoDeviceRefusesTheOpen)
{
    UseConfiguration("# no devices at all\n");
    const auto format = FormatRecord(kFormatPcm, 2, 44100, 16);
    Callbacks cb;
    Handle h = 0;
    EXPECT_NE(kNoError, Open(&h, kWaveMapper, format.data(), &Callbacks::Entry, &cb, kCallbackFunction));
    EXPECT_EQ(0u, h);
}
