// Links made from the sink's side, upstream operations, and a chain of
// components passing start and stop from end to end.

#include <gtest/gtest.h>

#include "framework/registry/pin_observer.h"
#include "framework/links/unloaded_pin.h"
#include "tests/framework/pin_doubles.h"

using namespace pins_test;
using platform::Create;
using platform::Free;
using platform::Ref;
using platform::TComponent;

namespace {

// Links sinks to sources and to states from the sink's side, then checks the link, the reports and
// the deliveries that result. Make creates a pin and notes it in a list, which TearDown frees from
// the newest to the oldest. Pins report what they receive to the shared log; since linking is
// announced as well, tests clear the log before the step they measure. Tests whose pins belong to
// local owners create and free them without Make, because those owners end before TearDown runs.
class SinkPinTest : public ::testing::Test {
protected:
    // This runs before each test, so within one process the same converter is registered again and
    // again.
    void SetUp() override { RegisterConverterAB(); }
    void TearDown() override
    {
        for (auto it = pins_.rbegin(); it != pins_.rend(); ++it)
            Free(*it);
    }
    template <class P, class... Args>
    P* Make(Args&&... args)
    {
        auto* p = Create<P>(std::forward<Args>(args)...);
        pins_.push_back(p);
        return p;
    }

    DeliveryLog log_;
    // Pins that TearDown still has to free. A test that frees one of them itself must take it out
    // first, or it would be freed twice.
    std::vector<TGKBasicPin*> pins_;
};

// Records the order of link reports.
class LinkObserver : public IGKPinObserver {
public:
    void NotifyPinLinked(TGKBasicPin* APin, TGKPinObject* AOther) override
    {
        Events.push_back({"linked", APin, AOther});
    }
    void NotifyPinUnlinked(TGKBasicPin* APin, TGKPinObject* AOther) override
    {
        Events.push_back({"unlinked", APin, AOther});
    }
    // One list holds both kinds of report, so the order between an unlink and a link can be
    // checked.
    struct Event {
        std::string What;
        TGKBasicPin* Pin;
        TGKPinObject* Other;
    };
    std::vector<Event> Events;
};

} // namespace

TEST_F(SinkPinTest, ConnectTwiceChangesNothingAndARelinkDropsTheOldSourceFirst)
{
    auto* p = Make<SourceA>(nullptr, &log_);
    auto* q = Make<SourceA>(nullptr, &log_);
    auto* s = Make<SinkA>(nullptr, "S", &log_);
    ASSERT_TRUE(s->Connect(p));
    log_.Clear();
    ASSERT_TRUE(s->Connect(p));
    EXPECT_TRUE(log_.All().empty()); // no second announcement
    EXPECT_EQ(p->GetSinkCount(), 1);

    Ref<LinkObserver> observer(new LinkObserver);
    // The observer joins only after the first link was made, so its events belong to the relink
    // alone.
    RegisterPinObserver(observer);
    ASSERT_TRUE(s->Connect(q));
    UnregisterPinObserver(observer);
    EXPECT_EQ(p->GetSinkCount(), 0);
    EXPECT_EQ(q->GetSinkCount(), 1);
    EXPECT_EQ(s->GetSourcePin(), q);
    // Only the first and the last event are fixed: the old source goes first, the new one comes
    // last, and other reports may lie between them.
    ASSERT_GE(observer->Events.size(), 2u);
    EXPECT_EQ(observer->Events.front().What, "unlinked");
    EXPECT_EQ(observer->Events.front().Other, p);
    EXPECT_EQ(observer->Events.back().What, "linked");
    EXPECT_EQ(observer->Events.back().Other, q);
}

TEST_F(SinkPinTest, ConnectNilOnAnUnlinkedSinkAnswersTrueAndChangesNothing)
{
    auto* s = Make<SinkA>(nullptr, "S", &log_);
    Ref<LinkObserver> observer(new LinkObserver);
    RegisterPinObserver(observer);
    // Connecting to null is the way to unlink. An unlinked sink is already in that condition, so
    // the call succeeds without any report.
    EXPECT_TRUE(s->Connect(nullptr));
    UnregisterPinObserver(observer);
    EXPECT_TRUE(observer->Events.empty());
    EXPECT_FALSE(s->IsConnected());
}

TEST_F(SinkPinTest, AnUnlinkKeepsTheFormerTypeButSendsNothingUpstream)
{
    auto* p = Make<SourceA>(nullptr, &log_);
    auto* s = Make<SinkA>(nullptr, "S", &log_);
    s->Connect(p);
    s->Connect(nullptr);
    // The connected type outlives the link, so a non-null value here doesn't prove that the sink
    // is linked. The upstream type does fall back to the null GUID.
    EXPECT_EQ(s->GetConnectedID(), IStreamA::IID);
    EXPECT_EQ(s->GetUpStreamID(), platform::Guid{});
    log_.Clear();
    EXPECT_TRUE(s->Notify(TGKNotifyOperation::Create()).Empty());
    EXPECT_TRUE(log_.All().empty());
}

TEST_F(SinkPinTest, IgnoreUpstreamTakesWhateverTheSourceOffers)
{
    auto* p = Make<SourceA>(nullptr, &log_);
    auto* s = Make<SinkA>(nullptr, "S", &log_, nullptr, false); // no type of its own
    s->SetIgnoreUpstream(true);
    EXPECT_TRUE(s->IgnoresTypes());
    ASSERT_TRUE(s->Connect(p));
    // No type was agreed on, so the connected type stays null even though the link exists.
    EXPECT_EQ(s->GetConnectedID(), platform::Guid{});
    log_.Clear();
    p->Notify(TGKNotifyOperation::Create());
    EXPECT_EQ(log_.Operations().size(), 1u);
    log_.Clear();
    // The hook would answer nrDataChanged if the source were reached. The empty result and the
    // zero count together show that nothing goes upstream, while the delivery downstream above did
    // work.
    p->Hook = [](const Ref<IGKNotifyOperation>&, TGKNotifyState) { return TGKNotifyResult{nrDataChanged}; };
    EXPECT_TRUE(s->Notify(TGKNotifyOperation::Create()).Empty());
    EXPECT_EQ(p->Count.load(), 0);
}

TEST_F(SinkPinTest, UpstreamThroughAConverterReachesTheRealSource)
{
    auto* p = Make<SourceA>(nullptr, &log_);
    auto* s = Make<SinkB>(nullptr, "S", &log_);
    s->AddStreamType(IStreamA::IID, SubmitOf<IStreamA>()); // it can talk to the source in A
    ASSERT_TRUE(s->Connect(p));
    ASSERT_TRUE(s->GetFormatConverter());
    // A converter sits between the two pins, so the directly connected source pin is not p.
    // GetSourcePin looks past the converter and returns the real source.
    EXPECT_NE(s->GetConnectionSourcePin(), p);
    EXPECT_EQ(s->GetSourcePin(), p);
    EXPECT_TRUE(s->IsConnectedByConverterTo(p));
    EXPECT_EQ(s->GetConnectedID(), IStreamA::IID);
    p->Hook = [](const Ref<IGKNotifyOperation>&, TGKNotifyState) { return TGKNotifyResult{nrDataChanged}; };
    auto op = TGKNotifyOperation::Create();
    // The source's answer comes back through the sink's Notify, and the equal identifiers below
    // show that the source received this very operation and not a new one.
    EXPECT_EQ(s->Notify(op), TGKNotifyResult{nrDataChanged});
    ASSERT_EQ(p->Count.load(), 1);
    const auto got = log_.All().back();
    EXPECT_EQ(got.Receiver, "source");
    EXPECT_EQ(got.OperationID, op->Instance()->OperationID());
    EXPECT_EQ(got.Type, IStreamA::IID);
}

TEST_F(SinkPinTest, ASourceComputedFromTheSinkIsRefused)
{
    // out depends on in (as a filter declares); linking in to out would loop.
    auto* in = Make<SinkA>(nullptr, "in", &log_);
    auto* out = Make<SourceA>(nullptr, &log_);
    // This declares that out is computed from in. DependsOn follows such declarations, and Connect
    // relies on them to refuse a loop.
    out->FunctionSources().Add(in);
    EXPECT_TRUE(out->DependsOn(in));
    EXPECT_FALSE(in->CanConnectTo(out, true));
    EXPECT_FALSE(in->Connect(out));
    // Through a longer chain: out2 depends on in2, which is fed by out.
    auto* in2 = Make<SinkA>(nullptr, "in2", &log_);
    auto* out2 = Make<SourceA>(nullptr, &log_);
    out2->FunctionSources().Add(in2);
    // This closes the longer chain: out2 depends on in2, in2 is linked to out, and out depends on
    // in. The search therefore has to follow links as well as declarations.
    ASSERT_TRUE(in2->Connect(out));
    EXPECT_TRUE(out2->DependsOn(in));
    EXPECT_FALSE(in->Connect(out2));
}

TEST_F(SinkPinTest, AnAfterPinCycleIsRefused)
{
    auto* p = Make<SourceA>(nullptr, &log_);
    auto* a = Make<SinkA>(nullptr, "A", &log_);
    auto* b = Make<SinkA>(nullptr, "B", &log_);
    ASSERT_TRUE(b->Connect(p));
    // A is linked to p and is to be notified after B, which must be linked to p already in this
    // arrangement.
    ASSERT_TRUE(a->ConnectAfter(p, b));
    EXPECT_FALSE(b->ConnectAfter(p, a)); // b after a after b
    EXPECT_EQ(p->GetNotifyAfterPin(b), nullptr);
    // The refused call leaves B's earlier link as it was; only the requested order is rejected.
    EXPECT_TRUE(b->IsConnectedTo(p));
}

TEST_F(SinkPinTest, JoiningAStateDropsTheStreamLinkAndTheOtherWayRound)
{
    auto* p = Make<SourceA>(nullptr, &log_);
    auto* s = Make<SinkA>(nullptr, "S", &log_);
    auto* state = Make<StatePinA>(nullptr, "state", &log_);
    ASSERT_TRUE(s->Connect(p));
    ASSERT_TRUE(state->ConnectByState(s));
    // A sink has either a stream source or a state, never both here: joining the state removes it
    // from the source's list too.
    EXPECT_EQ(s->GetSourcePin(), nullptr);
    EXPECT_EQ(p->GetSinkCount(), 0);
    EXPECT_NE(s->GetDispatcher(), nullptr);
    ASSERT_TRUE(s->Connect(p));
    EXPECT_EQ(s->GetDispatcher(), nullptr);
    EXPECT_EQ(state->GetDispatcher(), nullptr); // a state of one pin is no state
}

TEST_F(SinkPinTest, ARunningSinkLinksToAPlaceholderForASourceNotReadYet)
{
    auto* form = new TComponent(nullptr);
    form->SetName("Form1");
    auto* logger = new TComponent(form);
    logger->SetName("Logger1");
    auto* s = Make<SinkA>(logger, "S", &log_);
    // No component of that name exists in the form, yet the call succeeds, because a placeholder
    // carrying the name takes the source's place.
    ASSERT_TRUE(s->TryLinkTo(form, "Form1.Equalizer1.OutputPin", "Form1.Equalizer1.OutputPin", false));
    auto* placeholder = dynamic_cast<TGKUnloadedPin*>(s->GetSourcePin());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->GetPinType(), ptSource);
    EXPECT_TRUE(placeholder->IsConnectedTo(s));
    // The sink lies under the same root, so the leading "Form1." is left out of the link name.
    EXPECT_EQ(s->GetSourceLinkName(), "Equalizer1.OutputPin");
    // The name "nil" stands for no source, so this call unlinks and also answers true.
    EXPECT_TRUE(s->TryLinkTo(form, "nil", "nil", false));
    EXPECT_FALSE(s->IsConnected()); // the placeholder, no longer needed, is gone with the link
    // The sink's owner goes with the form, so the sink is freed first and taken off the list
    // before TearDown can reach it.
    pins_.erase(std::find(pins_.begin(), pins_.end(), s));
    Free(s);
    delete form;
}

namespace {

// The two operations differ only in class, and the receivers tell them apart by a dynamic cast.
class StartOperation : public TGKNotifyOperation {};
class StopOperation : public TGKNotifyOperation {};

// A component with its own lock and, as the case may be, an input and an output.
struct TestComponent {
    TComponent Owner{nullptr};
    Ref<TGKLock> Lock = TGKLock::Create();
    SinkA* Input = nullptr;
    SourceA* Output = nullptr;
    std::vector<std::string> Seen;
    std::vector<TGKLockCounts> OthersInDelivery; // the other components' locks, seen inside each delivery

    // The pins are freed in the destructor body, while the owner and the lock still exist; members
    // are destroyed only afterwards. A component without an input or output passes null to Free.
    ~TestComponent()
    {
        Free(Input);
        Free(Output);
    }
};

} // namespace

TEST_F(SinkPinTest, StartAndStopPassAChainOfThreeComponents)
{
    TestComponent player, filter, logger;
    player.Output = Create<SourceA>(&player.Owner, nullptr, player.Lock);
    filter.Input = Create<SinkA>(&filter.Owner, "filter", nullptr, filter.Lock);
    filter.Output = Create<SourceA>(&filter.Owner, nullptr, filter.Lock);
    // This declaration joins the filter's input and output; the chain check at the end of the test
    // counts on it.
    filter.Output->FunctionSources().Add(filter.Input);
    logger.Input = Create<SinkA>(&logger.Owner, "logger", nullptr, logger.Lock);

    auto name = [](const Ref<IGKNotifyOperation>& Op) -> std::string {
        if (dynamic_cast<StartOperation*>(Op->Instance())) return "start";
        if (dynamic_cast<StopOperation*>(Op->Instance())) return "stop";
        return "other";
    };
    filter.Input->Hook = [&](const Ref<IGKNotifyOperation>& Op, TGKNotifyState State) {
        // Linking makes a delivery of its own, and the hooks are set before the links. Skipping it
        // keeps Seen down to the operations sent later.
        if (State.Contains(nsNewLink)) return TGKNotifyResult{};
        auto hold = filter.Lock->WriteLock(); // the filter works under its own lock
        filter.Seen.push_back(name(Op));
        // The player sends while it holds its write lock, so an owning thread of 0 here means that
        // the lock was given up for the time of the delivery.
        filter.OthersInDelivery.push_back(player.Lock->GetCounts());
        // The same operation object is passed on, so the logger can still recognise its class. The
        // filter holds its own lock during this call.
        filter.Output->Notify(Op);
        return TGKNotifyResult{};
    };
    logger.Input->Hook = [&](const Ref<IGKNotifyOperation>& Op, TGKNotifyState State) {
        if (State.Contains(nsNewLink)) return TGKNotifyResult{};
        auto hold = logger.Lock->WriteLock();
        logger.Seen.push_back(name(Op));
        logger.OthersInDelivery.push_back(player.Lock->GetCounts());
        // The filter is in the middle of its own delivery at this point, so its lock is checked as
        // well as the player's.
        logger.OthersInDelivery.push_back(filter.Lock->GetCounts());
        return TGKNotifyResult{};
    };
    ASSERT_TRUE(filter.Input->Connect(player.Output));
    ASSERT_TRUE(logger.Input->Connect(filter.Output));
    {
        auto hold = player.Lock->WriteLock(); // the player sends from its own work
        player.Output->Notify(Ref<IGKNotifyOperation>(new StartOperation));
        player.Output->Notify(Ref<IGKNotifyOperation>(new StopOperation));
    }
    EXPECT_EQ(filter.Seen, (std::vector<std::string>{"start", "stop"}));
    EXPECT_EQ(logger.Seen, (std::vector<std::string>{"start", "stop"}));
    // Along the chain a thread holds the locks of one component at a time.
    for (const TGKLockCounts& c : filter.OthersInDelivery)
        EXPECT_EQ(c.OwningThread, 0u);
    for (const TGKLockCounts& c : logger.OthersInDelivery)
        EXPECT_EQ(c.OwningThread, 0u);
    // The chain of declared dependencies runs from the logger's input back to the player.
    std::vector<Ref<TGKObjectList>> chains;
    Ref<TGKObjectList> chain = TGKObjectList::Create();
    logger.Input->CollectChainPins(chains, chain.get());
    // The four pins are the logger's input, the filter's output and input, and the player's
    // output, which comes last.
    ASSERT_EQ(chain->GetCount(), 4);
    EXPECT_EQ(chain->GetItem(3), player.Output);
}

TEST_F(SinkPinTest, ASinkFreedWithItsDesignedFormLeavesAPlaceholderAtItsSource)
{
    // Two designed forms: the link from Form1's source to Form2's sink is
    // stored with Form1 and must survive Form2 being closed.
    TComponent form1(nullptr), form2(nullptr);
    form1.SetName("Form1");
    form2.SetName("Form2");
    auto* player = new TComponent(&form1);
    player->SetName("Player1");
    auto* logger = new TComponent(&form2);
    logger->SetName("Logger1");
    form1.SetDesigning(true);
    form2.SetDesigning(true);
    auto* source = Create<SourceA>(player, &log_);
    auto* sink = Create<SinkA>(logger, "S", &log_);
    ASSERT_TRUE(sink->Connect(source));
    // The name is taken now because the sink is gone by the time it is compared with the
    // placeholder's.
    const std::string identName = sink->GetFullIdentName(true);
    // The form is marked as being destroyed before the sink is freed, so the sink goes as part of
    // its form and not through a separate removal.
    form2.Destroying();
    Free(sink);
    // The number of sinks stays at 1, but the entry is now a placeholder with the sink's full
    // name, which keeps the link for Form1.
    ASSERT_EQ(source->GetSinkCount(), 1);
    auto* placeholder = dynamic_cast<TGKUnloadedPin*>(source->GetSinkPin(0));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->GetPinType(), ptSink);
    EXPECT_EQ(placeholder->GetFullIdentName(true), identName);
    source->Disconnect();
    EXPECT_EQ(source->GetSinkCount(), 0);
    Free(source); // before its owner goes with form1
}
