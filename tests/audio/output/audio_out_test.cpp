// test-labels: threads
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio_out_fixture.h"
#include "data/common/nz_exception.h"
#include "framework/types/typed_pins_sink.h"
#include "platform/waveout/virtual_device.h"
#include "platform/waveout/wave_out.h"
#include "tests/support/eventually.h"

// The audio output on the virtual wave device: what it asks of the device,
// in which order, and what the device received.
using namespace platform::waveout;
using platform::Ref;

namespace {

using testsupport::Eventually;

class AudioOutTest : public AudioOutFixture {
protected:
    void SetUp() override
    {
        previous_ = SetBackend(backend_);
        AudioOutFixture::SetUp();
    }
    void TearDown() override
    {
        AudioOutFixture::TearDown();
        SetBackend(previous_);
    }

    // A 16-bit stereo buffer whose samples count up from `seed`; its bytes are appended to sent_.
    void Send(std::uint32_t frames, int seed, std::uint32_t rate = 44100)
    {
        auto buffer =
            TKRAudioBuffer::CreateSize(static_cast<std::int32_t>(rate), 16, 2, static_cast<std::int32_t>(frames));
        for (std::uint32_t i = 0; i < frames; ++i) {
            buffer->SetSample(i, 0, (seed + static_cast<int>(i)) & 0x7FFF);
            buffer->SetSample(i, 1, -((seed + static_cast<int>(i)) & 0x7FFF));
        }
        const auto* bytes = buffer->Read();
        sent_.insert(sent_.end(), bytes, bytes + buffer->GetByteSize());
        source_->SubmitBuffer(buffer);
    }

    std::shared_ptr<VirtualStream> Device() { return backend_->LastStream(); }

    // Plays what the device holds until `count` headers were unprepared: once
    // the prefill is done, queued buffers reach the device only as earlier
    // headers come back.
    static bool PlayUntilUnprepared(VirtualStream& dev, std::size_t count)
    {
        return Eventually([&] {
            dev.PlayAll();
            return dev.CountCalls(Call::Unprepare) >= count;
        });
    }

    std::shared_ptr<VirtualBackend> backend_ =
        std::make_shared<VirtualBackend>(std::vector<std::string>{"First", "Second"});
    std::shared_ptr<Backend> previous_;
    std::vector<std::uint8_t> sent_;
};

} // namespace

TEST_F(AudioOutTest, PrefillKeepsTheDevicePausedUntilMoreThan300MsWereWritten)
{
    Start();
    auto dev = Device();
    ASSERT_TRUE(dev);
    EXPECT_EQ(kWaveMapper, dev->DeviceId());
    EXPECT_EQ(sizeof(TKRWaveFormatExtensible), dev->FormatRecord().size());
    EXPECT_TRUE(dev->Paused()) << "the device opens paused";
    // Independently: whole milliseconds per 1024-frame buffer, summed until past 300.
    int restartAt = 0;
    for (long ms = 0; ms <= 300; ++restartAt)
        ms += 1024L * 1000 / 44100;
    EXPECT_EQ(14, restartAt);
    for (int i = 1; i <= 14; ++i) {
        Send(1024, i * 1000);
        EXPECT_EQ(i < restartAt ? 0u : 1u, dev->CountCalls(Call::Restart)) << "after buffer " << i;
    }
    EXPECT_EQ(14u, dev->CountCalls(Call::Write));
    EXPECT_FALSE(dev->Paused());
    EXPECT_EQ(sent_, dev->Received());
}

TEST_F(AudioOutTest, AStreamShorterThanThePrefillPlaysWhenItStops)
{
    Start();
    auto dev = Device();
    for (int i = 0; i < 3; ++i)
        Send(1024, i);
    EXPECT_EQ(0u, dev->CountCalls(Call::Restart));
    source_->Notify(NewOperation<TGKEndStopOperation>());
    EXPECT_EQ(1u, dev->CountCalls(Call::Restart));
    ASSERT_TRUE(PlayUntilUnprepared(*dev, 3)) << "headers were not unprepared";
    EXPECT_EQ(sent_, dev->Played());
}

TEST_F(AudioOutTest, DoneHeadersAreUnpreparedInOrderAndTheQueueDrains)
{
    Start();
    auto dev = Device();
    for (int i = 0; i < 20; ++i)
        Send(1024, i * 7);
    ASSERT_TRUE(PlayUntilUnprepared(*dev, 20)) << "headers were not unprepared";
    std::vector<WaveHeader*> written, unprepared;
    for (const CallRecord& r : dev->Calls()) {
        if (r.call == Call::Write) written.push_back(r.header);
        if (r.call == Call::Unprepare) unprepared.push_back(r.header);
    }
    EXPECT_EQ(written, unprepared);
    EXPECT_EQ(sent_, dev->Played());
    EXPECT_EQ(sent_, dev->Received());
}

// The device plays its own copy of every buffer: whether the sender lets its
// buffers go once sent (the queue then holds the only handle, which the
// device's block takes over) or keeps them and writes new samples into them
// while they wait in the queue and on the device, what is played is what was
// sent.
TEST_F(AudioOutTest, TheDevicePlaysWhatWasSentWhateverTheSenderDoesWithItsBuffers)
{
    struct Case {
        const char* name;
        bool keep; // the sender keeps its buffers and overwrites them after sending
    };
    const Case cases[] = {{"sender lets go", false}, {"sender keeps and overwrites", true}};
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.name);
        sent_.clear();
        // After the previous case's stop, the start opens a device of its own.
        Start();
        ASSERT_TRUE(Eventually([&] { return backend_->Streams().size() == k + 1; }));
        auto dev = Device();
        std::vector<Ref<TKRAudioBuffer>> kept;
        // Past the prefill the buffers wait in the queue until headers come back.
        for (int i = 0; i < 30; ++i) {
            auto buffer = TKRAudioBuffer::CreateSize(44100, 16, 2, 1024);
            for (std::uint32_t f = 0; f < 1024; ++f) {
                buffer->SetSample(f, 0, (i * 1000 + static_cast<int>(f)) & 0x7FFF);
                buffer->SetSample(f, 1, -((i * 1000 + static_cast<int>(f)) & 0x7FFF));
            }
            const auto* bytes = buffer->Read();
            sent_.insert(sent_.end(), bytes, bytes + buffer->GetByteSize());
            source_->SubmitBuffer(buffer);
            if (c.keep) kept.push_back(buffer);
        }
        for (auto& buffer : kept)
            std::memset(buffer->Modify(), 0x5A, buffer->GetByteSize());
        ASSERT_TRUE(PlayUntilUnprepared(*dev, 30)) << "headers were not unprepared";
        EXPECT_EQ(sent_, dev->Played());
        source_->Notify(NewOperation<TGKStopOperation>());
    }
    EXPECT_TRUE(errors_.empty());
}

TEST_F(AudioOutTest, StopEndStopAndFlushWhileRunning)
{
    Start();
    auto dev = Device();
    for (int i = 0; i < 16; ++i)
        Send(1024, i);
    ASSERT_FALSE(dev->Paused());

    // Flush: queued buffers are dropped, the device is reset and held paused,
    // and every header it had comes back.
    source_->Notify(NewOperation<TGKFlushStreamOperation>());
    EXPECT_EQ(1u, dev->CountCalls(Call::Reset));
    EXPECT_TRUE(dev->Paused());
    const std::size_t writtenBeforeFlush = dev->CountCalls(Call::Write);
    EXPECT_LT(writtenBeforeFlush, 16u) << "buffers past the prefill wait in the queue";
    ASSERT_TRUE(Eventually([&] { return dev->CountCalls(Call::Unprepare) == writtenBeforeFlush; }));

    // End stop: the short rest plays out; the device stays open.
    for (int i = 0; i < 2; ++i)
        Send(1024, 100 + i);
    source_->Notify(NewOperation<TGKEndStopOperation>());
    EXPECT_FALSE(dev->Paused());
    EXPECT_EQ(1u, dev->CountCalls(Call::Reset));
    ASSERT_TRUE(PlayUntilUnprepared(*dev, writtenBeforeFlush + 2));

    // After a plain stop a new stream closes the old device and opens a new one.
    source_->Notify(NewOperation<TGKStopOperation>());
    Start(48000);
    ASSERT_TRUE(Eventually([&] { return backend_->Streams().size() == 2; }));
    EXPECT_TRUE(dev->Closed());
    EXPECT_EQ(48000u, Device()->Format().samplesPerSec);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(AudioOutTest, DestructionWhileTheWaveThreadIsInsideADoneCallback)
{
    TRQComponent clockUser(nullptr);
    std::atomic<bool> inside{false};
    std::atomic<bool> destroying{false};
    auto* clockSink = new TGKClockSinkPin(&clockUser, TGKClockEvent([&](TGKPin*) {
        inside.store(true);
        Eventually([&] { return destroying.load(); });
    }));
    ASSERT_TRUE(clockSink->Connect(out_->ClockOutputPin()));
    Start();
    auto dev = Device();
    for (int i = 0; i < 15; ++i)
        Send(1024, i);
    dev->Advance(1024);
    ASSERT_TRUE(Eventually([&] { return inside.load(); })) << "the done callback never ticked the clock";
    destroying.store(true);
    platform::Free(out_);
    out_ = nullptr;
    EXPECT_TRUE(dev->Closed());
    EXPECT_EQ(dev->CountCalls(Call::Prepare), dev->CountCalls(Call::Unprepare));
    platform::Free(clockSink);
}

TEST_F(AudioOutTest, OpenAndResetFailuresAreReported)
{
    backend_->FailNext(Call::Open, kAllocated);
    Start();
    ASSERT_EQ(1u, errors_.size());
    EXPECT_EQ("Can't open audio device. 4", errors_[0]);
    EXPECT_EQ(nullptr, Device());
    // Buffers for a device that did not open are dropped (a leak checker
    // sees any block kept for it), and nothing more is reported.
    for (int i = 0; i < 20; ++i)
        Send(1024, i);
    EXPECT_EQ(1u, errors_.size());

    // Without a handler the error is an ENZException with text, code and hex code.
    out_->SetOnError(nullptr);
    backend_->FailNext(Call::Open, 11);
    source_->Notify(NewOperation<TGKStopOperation>());
    bool raised = false;
    try {
        Start();
    } catch (const ENZException& e) {
        raised = true;
        EXPECT_STREQ("Can't open audio device. - 11 - B", e.what());
    }
    EXPECT_TRUE(raised);
}

TEST_F(AudioOutTest, AFailedResetStillClosesTheDevice)
{
    Start();
    auto dev = Device();
    for (int i = 0; i < 4; ++i)
        Send(1024, i);
    backend_->FailNext(Call::Reset, kError);
    platform::Free(out_);
    out_ = nullptr;
    ASSERT_EQ(1u, errors_.size());
    EXPECT_EQ("Can't reset audio device. 1", errors_[0]);
    EXPECT_TRUE(dev->Closed());
}

TEST_F(AudioOutTest, DeviceNamesMapToIndexesOrTheMapper)
{
    struct Case {
        const char* name;
        std::vector<std::string> alternatives;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"Default", {}, kWaveMapper}, {"dEfAuLt", {}, kWaveMapper},    {"Second", {}, 1},
        {"second", {}, kWaveMapper},  {"None", {"Nope", "Second"}, 1}, {"None", {"default", "First"}, kWaveMapper},
    };
    for (const Case& c : cases) {
        out_->Device()->SetDeviceName(c.name);
        out_->Device()->AlternativeDevices()->Clear();
        for (const auto& alt : c.alternatives)
            out_->Device()->AlternativeDevices()->Add()->SetDeviceName(alt);
        EXPECT_EQ(c.expected, out_->Device()->GetDeviceID()) << c.name;
    }
    EXPECT_EQ((std::vector<std::string>{"First", "Second"}), out_->Device()->GetDeviceList());
    backend_->FailNextCaps(kNoDriver);
    out_->Device()->SetDeviceName("Second");
    EXPECT_EQ(0u, out_->Device()->GetDeviceID());
    EXPECT_EQ(std::vector<std::string>{"Can't get device capabilities."}, warnings_);
}

TEST_F(AudioOutTest, DisabledOutputKeepsTheFormatAndOpensWhenEnabled)
{
    out_->SetEnabled(false);
    Start();
    Send(1024, 1);
    EXPECT_EQ(nullptr, Device());
    out_->SetEnabled(true);
    auto dev = Device();
    ASSERT_TRUE(dev);
    EXPECT_TRUE(dev->Paused());
    EXPECT_EQ(44100u, dev->Format().samplesPerSec);
}

TEST_F(AudioOutTest, APumpRequestIsClaimedByAWorkingDevice)
{
    out_->MasterPumping()->FEnabled = true;
    out_->MasterPumping()->FPriority = 5;
    auto request = NewOperation<TGKPumpRequestOperation>(player_, ptMaster, 0, 1.0f);
    source_->Notify(request);
    auto* claimed = OperationAs<TGKPumpRequestOperation>(request);
    EXPECT_EQ(out_, claimed->Pump);
    EXPECT_EQ(ptHardware, claimed->PumpType);
    EXPECT_EQ(5, claimed->PumpPriority);
    const auto probe = backend_->LastStream();
    ASSERT_TRUE(probe);
    EXPECT_EQ(11025u, probe->Format().samplesPerSec);
    EXPECT_TRUE(probe->Closed());

    auto stronger = NewOperation<TGKPumpRequestOperation>(player_, ptHardware, 9, 1.0f);
    source_->Notify(stronger);
    EXPECT_EQ(player_, OperationAs<TGKPumpRequestOperation>(stronger)->Pump);
}

TEST_F(AudioOutTest, NewAlternativeDevicesTakeTheLeastUsedDevice)
{
    auto* items = out_->Device()->AlternativeDevices();
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i)
        names.push_back(items->Add()->DeviceName());
    EXPECT_EQ((std::vector<std::string>{"First", "Second", "First"}), names);
    EXPECT_EQ("Second", items->Items(1)->GetDisplayName());

    SetBackend(std::make_shared<VirtualBackend>(std::vector<std::string>{}));
    EXPECT_EQ("Default", items->Add()->DeviceName());
    SetBackend(backend_);
}

TEST_F(AudioOutTest, EnablingWithTheSameValueChangesNothing)
{
    Start();
    out_->SetEnabled(true);
    EXPECT_EQ(1u, backend_->Streams().size()) << "writing the current value reopened the device";
    TRQComponent switcher(nullptr);
    auto* other = new TGKBoolStatePin(&switcher);
    ASSERT_TRUE(other->Connect(out_->EnablePin()));
    other->SetValue(false);
    EXPECT_FALSE(out_->Enabled());
}
