// test-labels: threads
// test-program: own
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "platform/waveout/wave_out.h"
#include "tests/platform/bounded_wait.h"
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

// A device that stops taking data: the file device writes into a FIFO whose
// reader never reads, so once the pipe is full ALSA's write blocks for good,
// inside the device's feeding thread. Closing the device must not wait for
// that thread without end: the program that closes it is being asked to end.
TEST_F(AlsaOutput, ClosingADeviceThatStoppedTakingDataReturnsWithinALimit)
{
    using namespace std::chrono_literals;
    const std::string fifo = (alsa_.Capture().parent_path() / "device.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    alsa_.Use("pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \"" + fifo + "\"\n  format \"raw\"\n}\n");
    const auto format = FormatRecord(kFormatPcm, 2, 44100, 16);
    Callbacks cb;
    Handle h = 0;
    ASSERT_EQ(kNoError, Open(&h, kWaveMapper, format.data(), &Callbacks::Entry, &cb, kCallbackFunction));
    // Two seconds of sound: far more than the pipe and ALSA's buffer hold.
    std::vector<std::vector<char>> blocks(8, std::vector<char>(44100, 1));
    std::vector<WaveHeader> headers(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        headers[i].lpData = blocks[i].data();
        headers[i].dwBufferLength = static_cast<std::uint32_t>(blocks[i].size());
        ASSERT_EQ(kNoError, PrepareHeader(h, &headers[i]));
        ASSERT_EQ(kNoError, Write(h, &headers[i]));
    }
    // The pipe fills up to its last page or so; the write waits for a whole one.
    const int capacity = ::fcntl(reader, F_GETPIPE_SZ);
    int queued = 0;
    const bool full =
        bounded::WaitUntil([&] { return ::ioctl(reader, FIONREAD, &queued) == 0 && queued >= capacity - 2 * 4096; });
    EXPECT_TRUE(full) << "the device never filled the pipe: " << queued << " of " << capacity;
    std::this_thread::sleep_for(200ms); // the feeding thread is inside its blocked write now

    ASSERT_EQ(kNoError, Reset(h));
    ASSERT_TRUE(cb.WaitForCount(1 + blocks.size())) << "not every header came back done";
    for (auto& header : headers)
        ASSERT_EQ(kNoError, UnprepareHeader(h, &header));
    std::promise<Result> closed;
    std::future<Result> closing = closed.get_future();
    std::thread closer([&] { closed.set_value(Close(h)); });
    const auto start = std::chrono::steady_clock::now();
    const bool returned = closing.wait_for(10s) == std::future_status::ready;
    const auto took = std::chrono::steady_clock::now() - start;

    // Whatever happened, the pipe is drained to its end (the write end closes
    // with the device), so the blocked write goes on and nothing hangs.
    char sink[4096];
    pollfd readable{reader, POLLIN, 0};
    const auto drainEnd = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < drainEnd && ::poll(&readable, 1, 100) >= 0) {
        const ssize_t got = ::read(reader, sink, sizeof sink);
        if (got == 0 && closing.wait_for(0s) == std::future_status::ready) break; // every writer closed
    }
    closer.join();
    ::close(reader);
    EXPECT_TRUE(returned) << "closing waited for the stalled device";
    EXPECT_LT(took, 5s);
    EXPECT_EQ(kNoError, closing.get());
}
