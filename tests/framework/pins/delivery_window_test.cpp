// test-labels: threads
// The moments where a delivery and a change of links meet, each opened on
// purpose: a receiver's hook holds the delivery still while another thread
// unlinks or frees, and the test checks who waits for whom. Every wait is
// bounded and fails with a message.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "framework/registry/pin_registry.h"
#include "tests/framework/actor.h"
#include "tests/framework/pin_doubles.h"

using namespace pins_test;
using platform::Create;
using platform::Free;
using platform::Ref;

namespace {

bool SomeoneWaitsAt(TGKBasicPin* APin)
{
    TGKDestroyLock* gate = APin->GetDestroyLock()->Instance();
    return gate->GetWaiters() > 0 || gate->GetDestroying() > 0;
}

// Counts operations (not new-link announcements) and runs AOnFirst inside the first one.
struct FirstDelivery {
    std::atomic<int> Operations{0};
    std::function<void()> OnFirst;

    DispatchHook Hook(TGKNotifyResult AResult = {})
    {
        return [this, AResult](const Ref<IGKNotifyOperation>&, TGKNotifyState State) {
            if (State.Contains(nsNewLink)) return TGKNotifyResult{};
            if (++Operations == 1 && OnFirst) OnFirst();
            return AResult;
        };
    }
};

} // namespace

TEST(DeliveryWindowTest, AnUnlinkBeforeTheFirstSinkDeliveryNeitherStarvesNorLateServesTheBroadcast)
{
    // The source is a state member too; its state delivery runs after the
    // snapshot and before the first sink, which is where an unlink used to
    // make the broadcast skip every sink and then serve the unlinked one late.
    RegisterStreams();
    auto* source = Create<SourceA>(nullptr);
    auto* first = Create<SinkA>(nullptr, "first", nullptr);
    auto* leaving = Create<SinkA>(nullptr, "leaving", nullptr);
    auto* last = Create<SinkA>(nullptr, "last", nullptr);
    auto* member = Create<StatePinA>(nullptr, "member", nullptr);
    for (SinkA* sink : {first, leaving, last})
        ASSERT_TRUE(sink->Connect(source));
    ASSERT_TRUE(member->ConnectByState(source));

    std::atomic<bool> unlinkReturned{false};
    std::atomic<int> late{0};
    leaving->Hook = [&](const Ref<IGKNotifyOperation>&, TGKNotifyState) {
        if (unlinkReturned) ++late;
        return TGKNotifyResult{};
    };
    FirstDelivery inState;
    std::thread unlinker;
    bool unlinkWaited = false;
    inState.OnFirst = [&] {
        unlinker = std::thread([&] {
            leaving->Connect(nullptr);
            unlinkReturned = true;
            Free(leaving); // at once, as a component does
        });
        unlinkWaited = Eventually([&] { return SomeoneWaitsAt(source); });
    };
    member->Hook = inState.Hook();
    first->Count = 0;
    last->Count = 0;

    source->Notify(TGKNotifyOperation::Create());
    unlinker.join();
    EXPECT_TRUE(unlinkWaited) << "the unlink never waited for the broadcast it overlapped";
    EXPECT_EQ(first->Count.load(), 1);
    EXPECT_EQ(last->Count.load(), 1);
    EXPECT_EQ(late.load(), 0);
    source->Notify(TGKNotifyOperation::Create());
    EXPECT_EQ(first->Count.load(), 2);
    EXPECT_EQ(last->Count.load(), 2);
    for (TGKBasicPin* pin : std::initializer_list<TGKBasicPin*>{member, last, first, source})
        Free(pin);
}

TEST(DeliveryWindowTest, AnUpstreamSendKeepsItsSourceUntilItEnds)
{
    RegisterStreams();
    auto* source = Create<SourceA>(nullptr);
    auto* sink = Create<SinkA>(nullptr, "sink", nullptr);
    ASSERT_TRUE(sink->Connect(source));
    std::atomic<bool> freed{false};
    bool freedDuringSend = true;
    bool unlinkWaited = false;
    std::thread unlinker;
    FirstDelivery upstream;
    upstream.OnFirst = [&] {
        unlinker = std::thread([&] {
            sink->Connect(nullptr);
            freed = true;
            Free(source);
        });
        unlinkWaited = Eventually([&] { return SomeoneWaitsAt(sink); });
        freedDuringSend = freed.load();
    };
    source->Hook = upstream.Hook(TGKNotifyResult{nrDataChanged});

    const TGKNotifyResult result = sink->Notify(TGKNotifyOperation::Create());
    unlinker.join();
    EXPECT_TRUE(result.Contains(nrDataChanged));
    EXPECT_TRUE(unlinkWaited) << "the unlink never waited for the upstream send";
    EXPECT_FALSE(freedDuringSend);
    EXPECT_FALSE(sink->Notify(TGKNotifyOperation::Create()).Contains(nrDataChanged));
    Free(sink);
}

TEST(DeliveryWindowTest, FreeingAPinDoesNotWaitForTheLocksOfUnrelatedPins)
{
    // A thread linking holds a source's lock while it makes a converter; a
    // pin freed elsewhere meanwhile must neither need that lock nor keep a
    // process-wide section the converter's pins need.
    RegisterConverterAB();
    auto* busy = Create<SourceA>(nullptr);
    auto* unrelated = Create<SinkA>(nullptr, "unrelated", nullptr);
    Actor other;
    Ref<IGKLockSection> hold = busy->WriteLock();
    auto freeing = other.Post([&] { Free(unrelated); });
    const bool freedAlone = Eventually([&] { return IsDone(freeing); });
    // Making pins (as a converter does) while the lock is still held.
    auto converter = TGKFormatConverter::Make(&ConverterAB::StaticClassInfo());
    hold = nullptr;
    freeing.get();
    EXPECT_TRUE(freedAlone) << "freeing a pin waited for the lock of a pin it was never linked to";
    EXPECT_TRUE(converter);
    converter = nullptr;
    Free(busy);
}

namespace {

// A sink whose construction stops half-way until the test lets it go on.
class HalfBuiltSink : public SinkA {
public:
    static inline std::promise<void>* Entered = nullptr;
    static inline std::shared_future<void> Release;

    HalfBuiltSink() : SinkA(nullptr, "half built", nullptr)
    {
        Entered->set_value();
        Release.wait();
    }
};

} // namespace

TEST(DeliveryWindowTest, APinIsListedOnlyOnceItIsFullyBuilt)
{
    RegisterStreams();
    std::promise<void> entered;
    std::promise<void> release;
    HalfBuiltSink::Entered = &entered;
    HalfBuiltSink::Release = release.get_future().share();
    const int before = GetAllPins().Count();
    Actor maker;
    HalfBuiltSink* made = nullptr;
    auto making = maker.Post([&] { made = Create<HalfBuiltSink>(); });
    ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const int during = GetAllPins().Count();
    release.set_value();
    making.get();
    EXPECT_EQ(during, before) << "a pin under construction was already listed";
    EXPECT_EQ(GetAllPins().Count(), before + 1);
    Free(made);
    EXPECT_EQ(GetAllPins().Count(), before);
}

TEST(DeliveryWindowTest, AStateDeliveryOutlivesTheDispatcherItsReceiverEmptied)
{
    RegisterStreams();
    auto* sender = Create<StatePinA>(nullptr, "sender", nullptr);
    auto* receiver = Create<StatePinA>(nullptr, "receiver", nullptr);
    ASSERT_TRUE(receiver->ConnectByState(sender));
    std::atomic<bool> left{false};
    bool leftDuringDelivery = true;
    bool leaveWaited = false;
    std::thread leaver;
    FirstDelivery inDelivery;
    inDelivery.OnFirst = [&] {
        leaver = std::thread([&] {
            receiver->Disconnect(); // the last two members: the dispatcher empties
            left = true;
        });
        leaveWaited = Eventually([&] { return SomeoneWaitsAt(receiver); });
        leftDuringDelivery = left.load();
    };
    receiver->Hook = inDelivery.Hook();

    sender->Notify(TGKNotifyOperation::Create());
    leaver.join();
    EXPECT_TRUE(leaveWaited) << "the member left while a delivery to it was running";
    EXPECT_FALSE(leftDuringDelivery);
    EXPECT_EQ(sender->GetDispatcher(), nullptr);
    EXPECT_EQ(receiver->GetDispatcher(), nullptr);
    sender->Notify(TGKNotifyOperation::Create());
    EXPECT_EQ(inDelivery.Operations.load(), 1);
    Free(receiver);
    Free(sender);
}

TEST(DeliveryWindowTest, ASourceServesItsStateMembersWithoutItsLockHeld)
{
    RegisterStreams();
    auto* source = Create<SourceA>(nullptr);
    auto* member = Create<StatePinA>(nullptr, "member", nullptr);
    ASSERT_TRUE(member->ConnectByState(source));
    Actor other;
    bool askedDuringDelivery = false;
    FirstDelivery inState;
    inState.OnFirst = [&] {
        // Another thread (holding its component's lock, say) asks the source.
        auto asking = other.Post([&] { source->GetSinkCount(); });
        askedDuringDelivery = Eventually([&] { return IsDone(asking); });
        asking.wait();
    };
    member->Hook = inState.Hook();

    source->Notify(TGKNotifyOperation::Create());
    EXPECT_EQ(inState.Operations.load(), 1);
    EXPECT_TRUE(askedDuringDelivery) << "the source's lock was held through its state delivery";
    Free(member);
    Free(source);
}

namespace {

// A sink that counts how often it is asked to forget a pin.
class CountingSink : public SinkA {
public:
    static inline std::atomic<int> Asked{0};
    using SinkA::SinkA;
    void RemovePinReferences(TGKBasicPin* APin) override
    {
        ++Asked;
        SinkA::RemovePinReferences(APin);
    }
};

} // namespace

TEST(DeliveryWindowTest, FreeingAPinAsksOnlyThePinsThatMayReferToIt)
{
    RegisterStreams();
    std::vector<CountingSink*> bystanders;
    for (int i = 0; i < 50; ++i)
        bystanders.push_back(Create<CountingSink>(nullptr, "bystander", nullptr));
    auto* source = Create<SourceA>(nullptr);
    auto* linked = Create<CountingSink>(nullptr, "linked", nullptr);
    ASSERT_TRUE(linked->Connect(source));
    CountingSink::Asked = 0;
    Free(Create<SinkA>(nullptr, "passing", nullptr));
    EXPECT_EQ(CountingSink::Asked.load(), 0);
    Free(source); // the linked sink is asked; the bystanders are not
    EXPECT_EQ(CountingSink::Asked.load(), 1);
    EXPECT_EQ(linked->GetSourcePin(), nullptr);
    Free(linked);
    for (CountingSink* pin : bystanders)
        Free(pin);
}

TEST(DeliveryWindowTest, AnAfterPinFreedLongAfterItsUnlinkIsStillForgotten)
{
    RegisterStreams();
    auto* source = Create<SourceA>(nullptr);
    auto* before = Create<SinkA>(nullptr, "before", nullptr);
    auto* after = Create<SinkA>(nullptr, "after", nullptr);
    ASSERT_TRUE(before->Connect(source));
    ASSERT_TRUE(after->ConnectAfter(source, before));
    ASSERT_EQ(source->GetNotifyAfterPin(after), before);
    before->Connect(nullptr); // the entry of `after` still names it
    Free(before);
    EXPECT_EQ(source->GetNotifyAfterPin(after), nullptr);
    Free(after);
    Free(source);
}

TEST(DeliveryWindowTest, HoldsTakenByAStopDuringABroadcastComeBackAsGiveUpHolds)
{
    // What the source pin's header promises a sender: its holds of its
    // component's lock come back as give-up holds when another thread took
    // a stop lock meanwhile, and a new section of that lock is then nil.
    RegisterStreams();
    Ref<TGKLock> component = TGKLock::Create();
    auto* source = Create<SourceA>(nullptr, nullptr, component);
    auto* sink = Create<SinkA>(nullptr, "sink", nullptr);
    ASSERT_TRUE(sink->Connect(source));
    Actor stopper;
    std::promise<void> endStop;
    std::shared_future<void> stopEnds = endStop.get_future().share();
    std::future<void> stopping;
    bool stopHeld = false;
    FirstDelivery inDelivery;
    inDelivery.OnFirst = [&] {
        stopping = stopper.Post([&] {
            auto stop = component->StopLock();
            stopEnds.wait();
        });
        stopHeld = Eventually([&] { return component->GetCounts().OwningThread == stopper.Id(); });
    };
    sink->Hook = inDelivery.Hook();

    bool sectionDuringStop = true;
    {
        auto hold = component->WriteLock();
        ASSERT_TRUE(hold);
        source->Notify(TGKNotifyOperation::Create());
        sectionDuringStop = component->ReadLock() != nullptr;
        endStop.set_value();
    }
    stopping.get();
    EXPECT_TRUE(stopHeld) << "the stop lock never got the component during the broadcast";
    EXPECT_FALSE(sectionDuringStop);
    EXPECT_TRUE(component->ReadLock() != nullptr); // the stop is over
    Free(sink);
    Free(source);
}
