// test-labels: threads
// The analyser fed by two threads while it is being stopped. A thread gives
// its holds of the analyser back while it delivers a spectrum; when a stop
// comes meanwhile, they come back as give-up holds, and from then on the
// thread must leave the analyser's state to the thread that holds it: it
// sends no further spectrum and reports no result.
#include "tests/data/streams_fixture.h"

#include <atomic>
#include <future>
#include <memory>
#include <cmath>
#include <numbers>

#include "audio/analysis/kr_spectrum.h"
#include "framework/locks/lock.h"
#include "framework/types/typed_pins_sink.h"
#include "tests/framework/actor.h"
#include "tests/support/gate.h"

using platform::Ref;

namespace analyser_threads_test {
namespace {

using testsupport::Gate;

// Who holds the analyser's lock when the first sender's hold comes back.
enum class Holder {
    Stopper,     // the stopping thread took the free lock during the delivery
    OtherSender, // a second sender holds it, and a stop waits for it
};

class SpectrumThreads : public streams_test::StreamsTest {
protected:
    void TearDown() override
    {
        // Lets every thread out, also after a failed step.
        firstDone_ = true;
        if (firstInDelivery_) firstInDelivery_->Open();
        if (secondInReport_) secondInReport_->Open();
        stopper_.Run([this] { stop_.reset(); });
        platform::FreeAndNil(spectrum_);
        StreamsTest::TearDown();
    }

    // A started analyser of one channel whose first output and results are
    // watched, with gates and counts of its own. Without AReports no peak is
    // wanted, and the spectra of a buffer go out together.
    void NewAnalyser(bool AReports = true)
    {
        platform::FreeAndNil(spectrum_);
        firstInDelivery_ = std::make_unique<Gate>();
        secondInReport_ = std::make_unique<Gate>();
        firstDone_ = false;
        firstDeliveries_ = 0;
        secondReports_ = 0;
        reportsWithoutTheLock_ = 0;
        spectrum_ = platform::Create<TKRSpectrum>(nullptr);
        spectrum_->SetSynchronize(false); // results on the sending thread, under the analyser's lock
        source_ = Make<TKRGKAudioSourcePin>(nullptr, nullptr);
        ASSERT_TRUE(source_->Connect(spectrum_->InputPin()));
        auto* sink = Make<TNZGKRealSinkPin>(
            nullptr, [this](TGKBasicPin*, PDataTypeID, const Ref<IGKNotifyOperation>& Operation, TGKNotifyState) {
                if (OperationAs<TGKSuppliedBufferOperation>(Operation)) Delivered();
                return TGKNotifyResult{};
            });
        ASSERT_TRUE(spectrum_->OutputPins()->GetPin(0)->Connect(sink));
        if (AReports)
            spectrum_->SetOnFrequencyResult(
                TKRFrequencyEvent([this](platform::TObject*, int, double, double) { Reported(); }));
        TKRWaveFormatExtensible format{};
        FillWaveFormat(format, 44100, 16, 1, 1);
        source_->Notify(Ref<IGKNotifyOperation>(new TGKStartWaveOperation(&format, false)));
    }

    TGKLock& Lock() { return *spectrum_->Lock()->Instance(); }

    // Two windows of 256 samples: two spectra, each delivered and reported.
    void SendTwoWindows()
    {
        std::vector<std::int16_t> data(512);
        for (std::size_t f = 0; f < data.size(); ++f)
            data[f] = static_cast<std::int16_t>(std::lround(8000 * std::sin(2.0 * std::numbers::pi * 12 * f / 256)));
        source_->SubmitBuffer(TKRAudioBuffer::CreateData(data.data(), 44100, 16, 1, 512));
    }

    // The first sender stops in the delivery of its first spectrum.
    void Delivered()
    {
        if (platform::GetCurrentThreadId() != first_.Id()) return;
        if (++firstDeliveries_ == 1) firstInDelivery_->Pass();
    }
    // The result is reported under the analyser's lock: the reporting thread
    // must own it. The second sender stops in its first report.
    void Reported()
    {
        const platform::ThreadId me = platform::GetCurrentThreadId();
        if (Lock().GetCounts().OwningThread != me) ++reportsWithoutTheLock_;
        if (me == second_.Id() && ++secondReports_ == 1) secondInReport_->Pass();
    }

    TKRSpectrum* spectrum_ = nullptr;
    TKRGKAudioSourcePin* source_ = nullptr;
    // Declared before the threads, which may still wait at a gate until
    // they end.
    std::unique_ptr<Gate> firstInDelivery_, secondInReport_;
    std::atomic<int> firstDeliveries_{0}, secondReports_{0}, reportsWithoutTheLock_{0};
    std::atomic<bool> firstDone_{false};
    Ref<IGKLockSection> stop_; // taken and released on the stopper's thread
    Actor first_, second_, stopper_;
};

TEST_F(SpectrumThreads, ASenderWhoseHoldCameBackAsAGiveUpHoldSendsAndReportsNothingMore)
{
    for (Holder holder : {Holder::Stopper, Holder::OtherSender}) {
        SCOPED_TRACE(holder == Holder::Stopper ? "stopper holds the lock" : "other sender holds the lock");
        NewAnalyser();
        auto firstSends = first_.Post([this] { SendTwoWindows(); });
        ASSERT_TRUE(Eventually([&] { return firstInDelivery_->Waiting() == 1; }));

        std::future<void> stopTaken, secondSends, stopperReads;
        if (holder == Holder::Stopper) {
            stopper_.Run([&] { stop_ = Lock().StopLock(); });
            // The stopper works on the analyser while the first sender comes
            // back from its delivery.
            stopperReads = stopper_.Post([&] {
                while (!firstDone_.load())
                    (void)spectrum_->Frequency(0);
            });
            firstInDelivery_->Open();
        } else {
            secondSends = second_.Post([this] { SendTwoWindows(); });
            ASSERT_TRUE(Eventually([&] { return secondInReport_->Waiting() == 1; }));
            stopTaken = stopper_.Post([&] { stop_ = Lock().StopLock(); });
            ASSERT_TRUE(Eventually([&] { return Lock().GetCounts().InStopCount > 0; }));
            // Both senders go on together: the second still owns the lock.
            firstInDelivery_->Open();
            secondInReport_->Open();
        }
        firstSends.get();
        firstDone_ = true;
        if (holder == Holder::Stopper) {
            stopperReads.get();
        } else {
            secondSends.get();
            stopTaken.get();
        }
        EXPECT_EQ(firstDeliveries_.load(), 1) << "a spectrum sent after the hold was lost";
        EXPECT_EQ(reportsWithoutTheLock_.load(), 0) << "a result reported by a thread that does not hold the lock";
        stopper_.Run([this] { stop_.reset(); });
        EXPECT_EQ(Lock().GetCounts().GiveUpHolds, 0) << "every give-up hold is taken back";

        // Once the stop has ended the analyser works again for everyone.
        const int before = firstDeliveries_.load();
        first_.Run([this] { SendTwoWindows(); });
        EXPECT_EQ(firstDeliveries_.load(), before + 2);
        EXPECT_EQ(reportsWithoutTheLock_.load(), 0);
    }
}

TEST_F(SpectrumThreads, SpectraSentTogetherStopOnceAStopIsWanted)
{
    // No peak is wanted: the buffer's two spectra go out together, the lock
    // given back once for both. A stop taken while the first is delivered
    // keeps the second from going out, as it would if they went one by one.
    NewAnalyser(false);
    auto firstSends = first_.Post([this] { SendTwoWindows(); });
    ASSERT_TRUE(Eventually([&] { return firstInDelivery_->Waiting() == 1; }));
    stopper_.Run([&] { stop_ = Lock().StopLock(); });
    firstInDelivery_->Open();
    firstSends.get();
    EXPECT_EQ(firstDeliveries_.load(), 1) << "a spectrum sent after a stop was wanted";
    stopper_.Run([this] { stop_.reset(); });
    EXPECT_EQ(Lock().GetCounts().GiveUpHolds, 0) << "every give-up hold is taken back";

    first_.Run([this] { SendTwoWindows(); });
    EXPECT_EQ(firstDeliveries_.load(), 3);
}

} // namespace
} // namespace analyser_threads_test
