// test-labels: gui threads
// test-app: gui
// A channel's start asks every source of the scope to announce its stream
// again, and the channel's X source, with this thread's holds of the scope
// given back. A stop taken by another thread meanwhile (the display's Hold,
// a close) makes the holds come back as give-up holds: from then on the
// starting thread leaves the channel to the stopper, and the start, and the
// controls replayed behind it, wait for the next hold instead of being lost.
#include "tests/scope/channels/intake_fixture.h"

#include <atomic>
#include <future>
#include <memory>

#include "framework/components/rq_lock.h"
#include "tests/framework/actor.h"
#include "tests/support/gate.h"

using namespace platform;
using namespace intakefix;
using testsupport::Gate;

namespace channel_start_stop_threads_test {
namespace {

// Where the start's query is held up.
enum class ParkedAt {
    OtherChannelsSource, // the query to the source of channel 1
    XSource,             // the query to channel 0's X source
};

// A source that lets the first query reaching it wait at its gate, when
// armed; every other operation it ignores.
struct GatedSource {
    Gate gate;
    std::atomic<bool> armed{false};

    TNZOperationEvent Handler()
    {
        return [this](TGKBasicPin*, PDataTypeID, const Ref<IGKNotifyOperation>& Operation, TGKNotifyState) {
            if (OperationAs<TGKQueryStreamOperation>(Operation) && armed.exchange(false)) gate.Pass();
            return TGKNotifyResult{};
        };
    }
};

// Lets every thread out, also after a failed step.
struct StopperRelease {
    Gate& gate;
    Actor& stopper;
    Ref<IGKLockSection>& stop;
    ~StopperRelease()
    {
        gate.Open();
        stopper.Run([this] { stop.reset(); });
    }
};

class ChannelStartStop : public IntakeFixture {
protected:
    // Channel 1's source and channel 0's X source replaced by gated ones.
    void GateSources()
    {
        Free(sources[1]);
        sources[1] = Create<TNZGKRealSourcePin>(&form, nullptr, nullptr, other_->Handler());
        ASSERT_TRUE(sources[1]->Connect(d->scope->InputPins()->GetPin(1)));
        sources.push_back(Create<TNZGKRealSourcePin>(&form, nullptr, nullptr, x_->Handler()));
        ASSERT_TRUE(sources[2]->Connect(d->scope->XInputPins()->GetPin(0)));
    }
    // A scope of its own for every case.
    void Renew()
    {
        TearDown();
        units = std::make_unique<TStreamUnits>();
        d = std::make_unique<scopefix::FakeDisplay>();
        other_ = std::make_unique<GatedSource>();
        x_ = std::make_unique<GatedSource>();
        SetUp();
        GateSources();
    }

    // Channel 1 has new data waiting to be drawn; channel 0's start was
    // refused under an earlier stop and waits for the refresh, which runs on
    // the worker (AWhole: RefreshView, else its data step under the section)
    // with its replayed start parked at channel 1's source while a stop comes.
    void RefreshLosingItsHold(bool AWhole)
    {
        Actor worker, stopper;
        Ref<IGKLockSection> stop;
        StopperRelease release{other_->gate, stopper, stop};
        worker.Run([&] {
            Start(1, 44100);
            Supply(1, Window(5));
        });
        ASSERT_TRUE(Channel(1)->HasNewBuffer());
        stopper.Run([&] { stop = d->scope->Lock()->StopLock(); });
        worker.Run([&] { Start(0); });
        stopper.Run([&] { stop.reset(); });

        other_->armed = true;
        std::atomic<bool> refreshDone{false};
        bool recalculate = false;
        auto refresh = worker.Post([&] {
            if (AWhole) {
                d->scope->RefreshView();
                return;
            }
            const Ref<IGKLockSection> section = d->scope->Lock()->WriteLock();
            recalculate = RQSectionHeld(section) && d->scope->ProcessNewData();
        });
        ASSERT_TRUE(Eventually([&] { return other_->gate.Waiting() == 1; }))
            << "the replayed start's query did not arrive";

        stopper.Run([&] { stop = d->scope->Lock()->StopLock(); });
        // The stopper reads the scope while the refreshing thread comes back
        // (counted, so the reads stay).
        std::atomic<int> marks{0};
        auto stopperReads = stopper.Post([&] {
            int n = 0;
            while (!refreshDone.load())
                n += (d->scope->NeedsRecalc() ? 1 : 0) + (d->scope->RefreshImage() ? 1 : 0);
            marks = n;
        });
        other_->gate.Open();
        refresh.get();
        refreshDone = true;
        stopperReads.get();
        EXPECT_FALSE(recalculate) << "the refresh asked for a recalculation after its hold was lost";
        EXPECT_TRUE(Channel(1)->HasNewBuffer()) << "channel 1 was drawn after the hold was lost";
        EXPECT_FALSE(Channel(0)->InAxisDomain()) << "the start went on after its hold was lost";
        stopper.Run([&] { stop.reset(); });

        // The next refresh finishes the start and draws channel 1.
        d->scope->RefreshView();
        EXPECT_TRUE(Channel(0)->InAxisDomain()) << "the start was lost: its X source is linked";
        EXPECT_FALSE(Channel(1)->HasNewBuffer()) << "channel 1's new data was not drawn";
    }

    std::unique_ptr<GatedSource> other_ = std::make_unique<GatedSource>(), x_ = std::make_unique<GatedSource>();
};

TEST_F(ChannelStartStop, AStopDuringTheStartsQueriesLeavesTheChannelToTheStopperAndLosesNoControl)
{
    struct Case {
        const char* name;
        ParkedAt parkedAt;
        bool replayed;    // the start was refused under an earlier stop and is replayed, a stop queued behind it
        bool stoppedLast; // channel 0's stream is stopped once everything ran
    };
    const Case cases[] = {
        {"start parked at another channel's source", ParkedAt::OtherChannelsSource, false, false},
        {"start parked at the X source", ParkedAt::XSource, false, false},
        {"replayed start parked, a stop behind it", ParkedAt::OtherChannelsSource, true, true},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (first)
            GateSources();
        else
            Renew();
        first = false;
        GatedSource& parked = c.parkedAt == ParkedAt::XSource ? *x_ : *other_;
        Actor worker, stopper;
        Ref<IGKLockSection> stop; // taken and released on the stopper's thread
        std::atomic<bool> workerDone{false};
        StopperRelease release{parked.gate, stopper, stop};

        std::future<void> starts;
        if (c.replayed) {
            // Refused while a stop is in force: both wait on the list.
            stopper.Run([&] { stop = d->scope->Lock()->StopLock(); });
            worker.Run([&] {
                Start(0);
                Send(sources[0], NewOperation<TGKStopOperation>());
            });
            stopper.Run([&] { stop.reset(); });
            parked.armed = true;
            // The next delivery replays them first.
            starts = worker.Post([&] { Supply(0, Window(4)); });
        } else {
            parked.armed = true;
            starts = worker.Post([&] { Start(0); });
        }
        ASSERT_TRUE(Eventually([&] { return parked.gate.Waiting() == 1; })) << "the start's query did not arrive";

        stopper.Run([&] { stop = d->scope->Lock()->StopLock(); });
        // The stopper reads the channel while the starting thread comes back.
        std::atomic<int> readsInDomain{0};
        auto stopperReads = stopper.Post([&] {
            int n = 0;
            while (!workerDone.load())
                n += Channel(0)->InAxisDomain() ? 1 : 0;
            readsInDomain = n;
        });
        parked.gate.Open();
        starts.get();
        workerDone = true;
        stopperReads.get();
        EXPECT_EQ(readsInDomain.load(), 0) << "the start went on after its hold was lost";
        EXPECT_FALSE(Channel(0)->InAxisDomain()) << "the start went on after its hold was lost";
        EXPECT_FALSE(Channel(0)->HasNewBuffer()) << "the start went on after its hold was lost";
        EXPECT_FALSE(Channel(0)->InputPin()->Queue()->IsIgnored()) << "the queued stop ran after the hold was lost";
        stopper.Run([&] { stop.reset(); });

        // The next hold of the scope's lock runs the start, and what was
        // queued behind it, in order.
        d->scope->RefreshView();
        EXPECT_TRUE(Channel(0)->InAxisDomain()) << "the start was lost: its X source is linked";
        EXPECT_EQ(Channel(0)->InputPin()->Queue()->IsIgnored(), c.stoppedLast);
        EXPECT_EQ(parked.gate.Waiting(), 1);
    }
}

// The refresh runs the controls that waited, under its hold; a replayed
// start that loses the hold during its queries leaves the whole scope to the
// stopper: no other channel's new data is drawn, nothing is recalculated.
TEST_F(ChannelStartStop, ARefreshWhoseReplayedStartLosesTheHoldLeavesTheScopeToTheStopper)
{
    // The refresh's data step as the display runs it under its write section,
    // and the whole refresh, on the worker.
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "the whole refresh" : "the refresh's data step");
        if (whole)
            Renew();
        else
            GateSources();
        RefreshLosingItsHold(whole);
    }
}

} // namespace
} // namespace channel_start_stop_threads_test
