// test-labels: threads
// test-program: own
#include <gtest/gtest.h>

#include <atomic>

#include "audio_out_fixture.h"
#include "framework/types/typed_pins_sink.h"
#include "platform/waveout/wave_out.h"
#include "tests/support/alsa_config.h"
#include "tests/support/eventually.h"

// The audio output on ALSA, with a configuration this test writes: the default
// device is a file device over the null device, so the file holds exactly what
// was played.
using platform::Ref;

namespace {

class AudioOutAlsa : public AudioOutFixture {
protected:
    void SetUp() override
    {
        // The backend is chosen before the base SetUp creates the output.
        platform::waveout::SetBackend(nullptr);
        AudioOutFixture::SetUp();
    }

    testsupport::ScopedAlsaConfiguration alsa_{"audioout-alsa"};
};

} // namespace

TEST_F(AudioOutAlsa, AShortStreamReachesTheFileExactly)
{
    alsa_.UseFileOverNull();
    TRQComponent clockUser(nullptr);
    std::atomic<int> done{0};
    // Each finished block ticks the clock; the count is atomic because ticks arrive on the wave
    // thread.
    auto* ticks = new TGKClockSinkPin(&clockUser, TGKClockEvent([&](TGKPin*) { ++done; }));
    ASSERT_TRUE(ticks->Connect(out_->ClockOutputPin()));
    Start();
    std::vector<char> sent;
    for (int b = 0; b < 3; ++b) {
        auto buffer = TKRAudioBuffer::CreateSize(44100, 16, 2, 1000);
        for (std::uint32_t i = 0; i < 1000; ++i) {
            // Values stay within 16 bits: the last frame of block 2 holds 6995 and -2999.
            buffer->SetSample(i, 0, static_cast<std::int32_t>(i * 7 + b));
            buffer->SetSample(i, 1, -static_cast<std::int32_t>(i * 3 + b));
        }
        const auto* bytes = reinterpret_cast<const char*>(buffer->Read());
        sent.insert(sent.end(), bytes, bytes + buffer->GetByteSize());
        source_->SubmitBuffer(buffer);
    }
    // Three blocks last about 68 ms, short of the 300 ms prefill, so the end stop is what starts
    // playback.
    source_->Notify(NewOperation<TGKEndStopOperation>());
    ASSERT_TRUE(testsupport::Eventually([&] { return done.load() == 3; }))
        << "not every block came back from the device";
    // Freeing the output closes the device before the file is read; the null keeps TearDown from
    // freeing it twice.
    platform::Free(out_);
    out_ = nullptr;
    platform::Free(ticks);
    EXPECT_TRUE(errors_.empty());
    // Three blocks of 1000 four-byte frames make 12000 bytes.
    EXPECT_EQ(sent, alsa_.Captured());
}

TEST_F(AudioOutAlsa, WithoutAnyDeviceTheOpenIsReported)
{
    alsa_.UseNoDevice();
    Start();
    ASSERT_EQ(1u, errors_.size());
    // Searching from position 0 matches only a prefix, leaving the error code after it open.
    EXPECT_EQ(0u, errors_[0].rfind("Can't open audio device. ", 0)) << errors_[0];
}
