// test-labels: threads stress
// Deliveries under load while links change: one thread sends as fast as it
// can while the test thread links, unlinks and frees other pins (and
// converters) over and over. Every case counts what was sent and what each
// pin received: a pin linked the whole time receives every operation exactly
// once, a pin unlinked meanwhile receives nothing once its unlink has
// returned (it is freed at once, so a late delivery is also a use after
// free under ASan). A watchdog fails a case that stops making progress with
// every thread's stack. Each case is bounded to about a second of work.

#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <deque>
#include <vector>
#include <functional>
#include <memory>
#include <thread>

#include "framework/types/typed_pins_sink.h"
#include "framework/types/typed_pins_source.h"
#include "tests/framework/pin_doubles.h"
#include "tests/framework/stress_watchdog.h"
#include "tests/framework/value_doubles.h"

using namespace pins_test;
using platform::Create;
using platform::Free;
using platform::Ref;

namespace {

constexpr std::chrono::milliseconds kBudget{1200};
constexpr long kMaxRounds = 20000;

// A thread that repeats ASend until stopped, counting the sends made.
class Sender {
public:
    Sender(stress::Watchdog& ADog, const char* AName, std::function<void()> ASend)
        : thread_([this, &ADog, AName, send = std::move(ASend)] {
              stress::Watchdog::Slot slot(ADog, AName);
              while (!stop_.load()) {
                  slot.Set("sending");
                  send();
                  ++sent_;
              }
          })
    {}
    ~Sender() { Stop(); }
    // Stops and returns the number of sends made.
    long Stop()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return sent_.load();
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<long> sent_{0};
    std::thread thread_;
};

// Counts operations (not new-link announcements) reaching a pin, and those
// that arrive after the pin's unlink returned.
struct Tally {
    std::atomic<long> Received{0};
    std::atomic<long> Late{0};
    std::atomic<bool> Unlinked{false};

    // AYield: pause now and then, which widens the moments between a
    // broadcast's snapshot and its later deliveries.
    DispatchHook Hook(TGKNotifyResult AResult = {}, bool AYield = false)
    {
        return [this, AResult, AYield](const Ref<IGKNotifyOperation>&, TGKNotifyState State) {
            if (State.Contains(nsNewLink)) return TGKNotifyResult{};
            if (Unlinked.load()) ++Late;
            if ((++Received & 7) == 0 && AYield) std::this_thread::sleep_for(std::chrono::microseconds(20));
            return AResult;
        };
    }
};

// Sinks linked to ASource for the whole case, served before any sink linked later.
struct SteadySinks {
    static constexpr int kCount = 4;
    SinkA* Pins[kCount];
    Tally Tallies[kCount];

    explicit SteadySinks(SourceA* ASource)
    {
        for (int i = 0; i < kCount; ++i) {
            Pins[i] = Create<SinkA>(nullptr, "steady", nullptr);
            EXPECT_TRUE(Pins[i]->Connect(ASource));
            Pins[i]->Hook = Tallies[i].Hook({}, true);
        }
    }
    ~SteadySinks()
    {
        for (SinkA* pin : Pins)
            Free(pin);
    }
    void ExpectEach(long ASent)
    {
        for (const Tally& t : Tallies)
            EXPECT_EQ(t.Received.load(), ASent);
    }
};

// Pins linked and unlinked by the test thread. Each gets a tally of its own;
// every other unlinked pin is freed at once (a late delivery is then a use
// after free), the others a few rounds later so that a late delivery is
// counted on a pin that still exists.
template <class P>
class Transients {
public:
    ~Transients()
    {
        for (P* pin : graveyard_)
            Free(pin);
    }
    // A new pin, with its tally's hook.
    template <class... Args>
    P* Make(Args&&... AArgs)
    {
        P* pin = Create<P>(std::forward<Args>(AArgs)...);
        tallies_.push_back(std::make_unique<Tally>());
        pin->Hook = tallies_.back()->Hook();
        return pin;
    }
    // The pin made last was unlinked: no delivery may reach it from now on.
    void Unlinked(P* APin, long ARound)
    {
        tallies_.back()->Unlinked = true;
        if (ARound % 2) {
            Free(APin);
            return;
        }
        graveyard_.push_back(APin);
        if (graveyard_.size() > 8) {
            Free(graveyard_.front());
            graveyard_.pop_front();
        }
    }
    long Late() const
    {
        long late = 0;
        for (const auto& t : tallies_)
            late += t->Late.load();
        return late;
    }
    long MostReceived() const
    {
        long most = 0;
        for (const auto& t : tallies_)
            most = std::max(most, t->Received.load());
        return most;
    }

private:
    std::vector<std::unique_ptr<Tally>> tallies_;
    std::deque<P*> graveyard_;
};

// The ways a sink's link to a source ends, taken in turn.
void Unlink(long ARound, TGKSourcePin* ASource, TGKSinkPin* ASink)
{
    switch (ARound % 3) {
    case 0: ASink->Connect(nullptr); break;
    case 1: ASink->Disconnect(); break;
    default: ASource->DisconnectFrom(ASink); break;
    }
}

class DeliveryStressTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterConverterAB(); }
    stress::Watchdog dog_;
};

} // namespace

TEST_F(DeliveryStressTest, BroadcastsReachEveryLinkedSinkExactlyOnceWhileOthersComeAndGo)
{
    auto* source = Create<SourceA>(nullptr);
    auto steady = std::make_unique<SteadySinks>(source);
    Transients<SinkA> transients;
    Sender sender(dog_, "broadcaster", [&] { source->Notify(TGKNotifyOperation::Create()); });

    stress::Watchdog::Slot slot(dog_, "linker");
    stress::RunFor(dog_, kBudget, kMaxRounds, [&](long round) {
        auto* sink = transients.Make(nullptr, "transient", nullptr);
        slot.Set("linking");
        ASSERT_TRUE(sink->Connect(source));
        slot.Set("unlinking");
        if (round % 4 == 3) {
            Free(sink); // freeing a linked sink unlinks it too
            return;
        }
        Unlink(round, source, sink);
        transients.Unlinked(sink, round);
    });
    const long sent = sender.Stop();
    steady->ExpectEach(sent);
    EXPECT_EQ(transients.Late(), 0);
    EXPECT_LE(transients.MostReceived(), sent);
    steady.reset();
    Free(source);
}

// Whether a source is linked is answered without its lock (senders ask for
// every buffer): another thread asking a source that keeps its sinks always
// hears yes, and the thread that links and unlinks hears its own changes at
// once, while a third thread broadcasts through both sources.
TEST_F(DeliveryStressTest, IsConnectedAskedWithoutLocksFollowsLinksComingAndGoing)
{
    auto* source = Create<SourceA>(nullptr);
    auto* lone = Create<SourceA>(nullptr);
    auto steady = std::make_unique<SteadySinks>(source);
    Transients<SinkA> transients;
    std::atomic<long> wrong{0};
    Sender asker(dog_, "asker", [&] {
        if (!source->IsConnected()) ++wrong;
        (void)lone->IsConnected();
    });
    Sender sender(dog_, "broadcaster", [&] {
        source->Notify(TGKNotifyOperation::Create());
        lone->Notify(TGKNotifyOperation::Create());
    });

    stress::Watchdog::Slot slot(dog_, "linker");
    stress::RunFor(dog_, kBudget, kMaxRounds, [&](long round) {
        auto* sink = transients.Make(nullptr, "transient", nullptr);
        slot.Set("linking");
        ASSERT_TRUE(sink->Connect(round % 2 ? lone : source));
        EXPECT_TRUE(lone->IsConnected() == (round % 2 == 1));
        slot.Set("unlinking");
        Unlink(round, round % 2 ? lone : source, sink);
        EXPECT_FALSE(lone->IsConnected());
        transients.Unlinked(sink, round);
    });
    const long sent = sender.Stop();
    asker.Stop();
    EXPECT_EQ(wrong.load(), 0);
    steady->ExpectEach(sent);
    EXPECT_EQ(transients.Late(), 0);
    steady.reset();
    Free(lone);
    Free(source);
}

TEST_F(DeliveryStressTest, UpstreamSendsReachTheLinkedSourceExactlyOnceWhileSourcesChange)
{
    auto* sink = Create<SinkA>(nullptr, "sink", nullptr);
    Tally sources;
    std::atomic<long> answered{0};
    Sender sender(dog_, "upstream sender", [&] {
        if (sink->Notify(TGKNotifyOperation::Create()).Contains(nrDataChanged)) ++answered;
    });

    stress::Watchdog::Slot slot(dog_, "linker");
    stress::RunFor(dog_, kBudget, kMaxRounds, [&](long round) {
        auto* source = Create<SourceA>(nullptr);
        sources.Unlinked = false;
        source->Hook = sources.Hook(TGKNotifyResult{nrDataChanged});
        slot.Set("linking");
        ASSERT_TRUE(sink->Connect(source));
        slot.Set("unlinking");
        if (round % 4 == 3) {
            Free(source); // the source goes while linked
            return;
        }
        Unlink(round, source, sink);
        sources.Unlinked = true;
        slot.Set("freeing");
        Free(source);
    });
    sender.Stop();
    EXPECT_EQ(sources.Received.load(), answered.load());
    EXPECT_EQ(sources.Late.load(), 0);
    Free(sink);
}

TEST_F(DeliveryStressTest, ConvertersMadeAndDroppedDuringBroadcastsNeitherDeadlockNorLoseOperations)
{
    auto* source = Create<SourceA>(nullptr);
    auto steady = std::make_unique<SteadySinks>(source);
    Transients<SinkB> converted;
    Sender sender(dog_, "broadcaster", [&] { source->Notify(TGKNotifyOperation::Create()); });
    // Pins made and freed meanwhile keep the pin registry busy.
    Sender churn(dog_, "pin churn", [] { Free(Create<SinkA>(nullptr, "other", nullptr)); });

    stress::Watchdog::Slot slot(dog_, "linker");
    stress::RunFor(dog_, kBudget, kMaxRounds, [&](long round) {
        auto* sink = converted.Make(nullptr, "behind a converter", nullptr);
        slot.Set("linking through a new converter");
        ASSERT_TRUE(sink->Connect(source));
        slot.Set("unlinking");
        Unlink(round, source, sink);
        converted.Unlinked(sink, round);
    });
    churn.Stop();
    const long sent = sender.Stop();
    steady->ExpectEach(sent);
    EXPECT_EQ(converted.Late(), 0);
    EXPECT_EQ(source->GetConverterCount(), 0);
    steady.reset();
    Free(source);
    EXPECT_EQ(ConverterAB::Alive.load(), 0);
}

TEST_F(DeliveryStressTest, StateDeliveriesStayExactWhileMembersComeAndGo)
{
    // A state of three where one member comes and goes, and a state of two
    // whose dispatcher is made and freed every round.
    auto* sender = Create<StatePinA>(nullptr, "sender", nullptr);
    auto* steady = Create<StatePinA>(nullptr, "steady", nullptr);
    ASSERT_TRUE(steady->ConnectByState(sender));
    auto* lonely = Create<StatePinA>(nullptr, "lonely sender", nullptr);
    Tally steadyTally;
    Transients<StatePinA> members;
    steady->Hook = steadyTally.Hook({}, true);
    Sender toThree(dog_, "state sender", [&] { sender->Notify(TGKNotifyOperation::Create()); });
    Sender toTwo(dog_, "lonely state sender", [&] { lonely->Notify(TGKNotifyOperation::Create()); });

    stress::Watchdog::Slot slot(dog_, "joiner");
    stress::RunFor(dog_, kBudget, kMaxRounds, [&](long round) {
        auto* member = members.Make(nullptr, "member", nullptr);
        slot.Set("joining");
        ASSERT_TRUE(member->ConnectByState(round % 2 ? lonely : sender));
        slot.Set("leaving");
        if (round % 4 == 3) {
            Free(member); // freed while joined
            return;
        }
        member->Disconnect();
        members.Unlinked(member, round);
    });
    toTwo.Stop();
    const long sent = toThree.Stop();
    EXPECT_EQ(steadyTally.Received.load(), sent);
    EXPECT_EQ(members.Late(), 0);
    Free(lonely);
    Free(steady);
    Free(sender);
}

TEST_F(DeliveryStressTest, ASourceServesItsStateMembersWithoutHoldingItsLock)
{
    // The member takes its component's lock in every delivery; the test
    // thread holds that lock while it asks the source something.
    auto* source = Create<SourceA>(nullptr);
    auto* member = Create<StatePinA>(nullptr, "member", nullptr);
    ASSERT_TRUE(member->ConnectByState(source));
    Ref<TGKLock> component = TGKLock::Create();
    std::atomic<long> received{0};
    member->Hook = [&](const Ref<IGKNotifyOperation>&, TGKNotifyState State) {
        if (State.Contains(nsNewLink)) return TGKNotifyResult{};
        auto hold = component->WriteLock();
        ++received;
        return TGKNotifyResult{};
    };
    Sender sender(dog_, "broadcaster", [&] { source->Notify(TGKNotifyOperation::Create()); });

    stress::Watchdog::Slot slot(dog_, "asker");
    long asked = 0;
    stress::RunFor(dog_, kBudget, kMaxRounds, [&](long) {
        slot.Set("holding the component and asking the source");
        auto hold = component->WriteLock();
        asked += source->GetSinkCount() + 1;
    });
    const long sent = sender.Stop();
    EXPECT_GT(asked, 0);
    EXPECT_EQ(received.load(), sent);
    Free(member);
    Free(source);
}

namespace {

using TypedStressTest = values_test::StdTypesTest;

} // namespace

TEST_F(TypedStressTest, TypedValuesArriveExactlyOnceWhileSinksComeAndGo)
{
    stress::Watchdog dog;
    auto* source = Make<TGKRealSourcePin>();
    std::atomic<long> steadyValues{0};
    std::atomic<double> steadyLast{0};
    std::atomic<long> disorder{0};
    auto* steady = Make<TGKRealSinkPin>([&](TGKPin*, double v) {
        if (v <= 0) return; // the value replayed by the link
        if (v <= steadyLast.load()) ++disorder;
        steadyLast = v;
        ++steadyValues;
    });
    ASSERT_TRUE(steady->Connect(source));
    std::atomic<long> next{0};
    Sender sender(dog, "value setter", [&] { source->SubmitReal(static_cast<double>(++next)); });

    std::atomic<bool> unlinked{false};
    std::atomic<long> late{0};
    stress::Watchdog::Slot slot(dog, "linker");
    stress::RunFor(dog, kBudget, kMaxRounds, [&](long round) {
        unlinked = false;
        auto* sink = platform::Create<TGKRealSinkPin>(&form_, [&](TGKPin*, double) {
            if (unlinked.load()) ++late;
        });
        slot.Set("linking");
        ASSERT_TRUE(sink->Connect(source));
        slot.Set("unlinking");
        if (round % 2)
            sink->Connect(nullptr);
        else
            sink->Disconnect();
        unlinked = true;
        platform::Free(sink);
    });
    sender.Stop();
    EXPECT_EQ(steadyValues.load(), next.load());
    EXPECT_EQ(disorder.load(), 0);
    EXPECT_EQ(late.load(), 0);
}

TEST(StressWatchdogTest, AStuckCaseFailsWithEveryThreadsStateAndStack)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            stress::Watchdog dog(std::chrono::seconds(1));
            stress::Watchdog::Slot slot(dog, "stuck thread");
            slot.Set("waiting for nothing");
            std::this_thread::sleep_for(std::chrono::seconds(30));
        },
        "stuck thread .*waiting for nothing(.|\n)*stacks of every thread(.|\n)*--- thread(.|\n)*aborting");
}
