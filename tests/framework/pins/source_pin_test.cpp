// Broadcast, notify order, converters and unlinking of source pins.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/locks/gk_exception.h"
#include "framework/registry/pin_registry.h"
#include "platform/mainthread/application_exception.h"
#include "tests/support/handled_exceptions.h"
#include "tests/framework/pin_doubles.h"

using namespace pins_test;
using platform::Create;
using platform::Free;
using platform::Ref;

namespace {

// Checks how a source pin keeps its list of sinks and serves it. Typically a test makes pins
// through MakeSource and MakeSink, which store them in pins_ and hand them log_, then links them,
// sends operations with Notify and reads receivers, flags and ids back from log_. Linking itself
// records an nsNewLink delivery, so tests that look at later deliveries clear the log after
// linking. TearDown frees whatever pins_ still holds, so a pin that a test frees itself must be
// taken out first.
class SourcePinTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterConverterAB(); }
    void TearDown() override
    {
        // Newest first, so sinks made after their source are gone before the source is freed.
        for (auto it = pins_.rbegin(); it != pins_.rend(); ++it)
            Free(*it);
        // Alive is a static counter, so a converter left over here would also upset the checks of
        // the tests that follow.
        EXPECT_EQ(ConverterAB::Alive.load(), 0);
    }

    SourceA* MakeSource(Ref<IGKLock> lock = nullptr)
    {
        auto* p = Create<SourceA>(nullptr, &log_, std::move(lock));
        pins_.push_back(p);
        return p;
    }
    template <class S = SinkA>
    S* MakeSink(const std::string& name)
    {
        // S can be a sink of another stream type, such as SinkB, which then needs the registered
        // converter to link to a SourceA.
        auto* p = Create<S>(nullptr, name, &log_);
        pins_.push_back(p);
        return p;
    }
    // Three sinks "A", "B", "C" linked to source in that order.
    std::vector<SinkA*> LinkThree(SourceA* source)
    {
        std::vector<SinkA*> sinks;
        for (const char* name : {"A", "B", "C"}) {
            sinks.push_back(MakeSink(name));
            // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value
            // and this function must return the sinks.
            EXPECT_TRUE(sinks.back()->Connect(source));
        }
        return sinks;
    }
    // Gives the sink names in the order the source would serve them now, which changes as levels
    // rise and decay. The cast result is used unchecked, so the entries must belong to Receiver
    // doubles.
    std::vector<std::string> Order(SourceA* source)
    {
        std::vector<std::string> names;
        for (const auto& e : source->GetEntries())
            names.push_back(dynamic_cast<Receiver*>(e.RealPin)->Name);
        return names;
    }

    DeliveryLog log_;
    std::vector<TGKBasicPin*> pins_;
};

} // namespace

TEST_F(SourcePinTest, NoSinksAnswersEmptyAndDeliversNothing)
{
    SourceA* source = MakeSource();
    EXPECT_TRUE(source->Notify(TGKNotifyOperation::Create()).Empty());
    EXPECT_TRUE(log_.All().empty());
    EXPECT_EQ(source->GetInSending(), 0);
}

TEST_F(SourcePinTest, OnlyTheLastSinkGetsLastIteration)
{
    SourceA* source = MakeSource();
    for (const char* name : {"A", "B", "C"})
        ASSERT_TRUE(MakeSink(name)->Connect(source));
    // Each link was announced to its sink alone, as the last delivery of that announcement.
    const auto announcements = log_.All();
    ASSERT_EQ(announcements.size(), 3u);
    // The comparison is for the whole set of flags, so an extra flag would fail as well. Each sink
    // was the only receiver of its own announcement, hence nsLastIteration on all three.
    for (const Delivery& d : announcements)
        EXPECT_EQ(d.State, (TGKNotifyState{nsNewLink, nsLastIteration}));
    log_.Clear();

    auto op = TGKNotifyOperation::Create();
    EXPECT_TRUE(source->Notify(op).Empty());
    const auto got = log_.Operations();
    ASSERT_EQ(got.size(), 3u);
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got[i].Receiver, names[i]);
        EXPECT_EQ(got[i].OperationID, op->Instance()->OperationID());
        EXPECT_EQ(got[i].Type, IStreamA::IID);
        // True only for i == 2, the sink "C": exactly one delivery of a broadcast carries the
        // flag, and it is the final one.
        EXPECT_EQ(got[i].State.Contains(nsLastIteration), i == 2) << names[i];
    }
}

TEST_F(SourcePinTest, TargetedSendReachesOneSinkAndFlagsByPosition)
{
    SourceA* source = MakeSource();
    SinkA* a = MakeSink("A");
    SinkA* b = MakeSink("B");
    a->Connect(source);
    b->Connect(source);
    log_.Clear();
    // The flag depends on the place in the source's list, not on how many sinks are reached: A is
    // the sole receiver of its send but stands first of two, so it gets no nsLastIteration, while
    // B stands last and does.
    struct Case {
        TGKBasicPin* target;
        const char* name;
        bool last;
    } cases[] = {{a, "A", false}, {b, "B", true}};
    for (const Case& c : cases) {
        log_.Clear();
        source->NotifySinkPins(c.target, TGKNotifyOperation::Create());
        const auto got = log_.Operations();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].Receiver, c.name);
        EXPECT_EQ(got[0].State.Contains(nsLastIteration), c.last);
    }
}

TEST_F(SourcePinTest, DataChangedMovesTheSinkBehindLowerLevels)
{
    SourceA* source = MakeSource();
    const auto sinks = LinkThree(source);
    SinkA* b = sinks[1];
    b->Hook = [](const Ref<IGKNotifyOperation>&, TGKNotifyState) { return TGKNotifyResult{nrDataChanged}; };
    source->Notify(TGKNotifyOperation::Create());
    // B started in the middle; its raised level puts it behind A and C, which are still at 0.
    EXPECT_EQ(Order(source).back(), "B");
    // It rose by 4 and decayed by 1 in the same broadcast.
    EXPECT_EQ(source->GetEntries().back().ModificationLevel, 3);

    b->Hook = nullptr;
    // With no more changes reported, each broadcast takes one off the 3 reached above: 2, 1, 0,
    // and the fourth leaves it at 0 instead of going negative.
    for (int expected : {2, 1, 0, 0}) {
        source->Notify(TGKNotifyOperation::Create());
        // The entry is looked up by pin, because its position may change as the level falls.
        for (const auto& e : source->GetEntries())
            if (e.RealPin == b) {
                EXPECT_EQ(e.ModificationLevel, expected);
            }
    }
}

TEST_F(SourcePinTest, AnAfterPinIsServedDirectlyBehindItsPin)
{
    SourceA* source = MakeSource();
    SinkA* c = MakeSink("C");
    SinkA* a = MakeSink("A");
    SinkA* b = MakeSink("B");
    ASSERT_TRUE(c->Connect(source));
    // A is tied to C before B is linked, so the list begins as C, A, B.
    ASSERT_TRUE(a->ConnectAfter(source, c));
    ASSERT_TRUE(b->Connect(source));
    // The tie can be read from either end: the source is asked about the sink, and the sink about
    // the source.
    EXPECT_EQ(source->GetNotifyAfterPin(a), c);
    EXPECT_EQ(a->GetNotifyAfterPin(source), c);
    // C changes its data once and sinks to the end; A follows it there.
    c->Hook = [](const Ref<IGKNotifyOperation>&, TGKNotifyState) { return TGKNotifyResult{nrDataChanged}; };
    source->Notify(TGKNotifyOperation::Create());
    c->Hook = nullptr;
    // Only C's level rose, yet A moved with it, past B, to stay directly behind its pin.
    EXPECT_EQ(Order(source), (std::vector<std::string>{"B", "C", "A"}));
    log_.Clear();
    // A second broadcast shows that the new order is used for deliveries too, not only in the
    // entry list.
    source->Notify(TGKNotifyOperation::Create());
    const auto got = log_.Operations();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].Receiver, "C");
    EXPECT_EQ(got[2].Receiver, "A");
}

TEST_F(SourcePinTest, AnExceptionInOneSinkStillServesTheOthers)
{
    SourceA* source = MakeSource();
    const auto sinks = LinkThree(source);
    SinkA* b = sinks[1];
    SinkA* c = sinks[2];
    // B stands in the middle, so the delivery to C shows that the loop went on after the throw.
    b->Hook = [](const Ref<IGKNotifyOperation>&, TGKNotifyState) -> TGKNotifyResult {
        throw std::runtime_error("analyser failed");
    };
    log_.Clear();
    try {
        source->Notify(TGKNotifyOperation::Create());
        ADD_FAILURE() << "the sender did not see the exception";
    } catch (const std::runtime_error& e) {
        // The sender receives the sink's own exception with type and text unchanged, once the
        // remaining sinks have been served.
        EXPECT_STREQ(e.what(), "analyser failed");
    }
    const auto got = log_.Operations();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].Receiver, "C");
    EXPECT_TRUE(got[2].State.Contains(nsLastIteration));
    // The nesting counter must go down on the exception path too; otherwise failed broadcasts
    // would add up towards the nesting limit.
    EXPECT_EQ(source->GetInSending(), 0);

    // Two failing sinks: the first exception is the one the sender sees.
    c->Hook = [](const Ref<IGKNotifyOperation>&, TGKNotifyState) -> TGKNotifyResult { throw EGKException("second"); };
    EXPECT_THROW(source->Notify(TGKNotifyOperation::Create()), std::runtime_error);
    // Compares the text as well, so that the check does not rest on the exception type alone. Both
    // hooks are still set, and this is a further broadcast that fails in both sinks.
    EXPECT_THAT([&] { source->Notify(TGKNotifyOperation::Create()); },
                testing::ThrowsMessage<std::exception>(testing::StrEq("analyser failed")));
    b->Hook = c->Hook = nullptr;
    log_.Clear();
    EXPECT_NO_THROW(source->Notify(TGKNotifyOperation::Create()));
    EXPECT_EQ(log_.Operations().size(), 3u);
}

// The sender gets the first error of a delivery; the later ones are not
// dropped: they reach the application's handler right after the first one
// does, in the order the sinks raised them.
TEST_F(SourcePinTest, EveryErrorOfOneDeliveryReachesTheHandlerInTheOrderRaised)
{
    // Created before the send, so an error shown too early would already be in Messages() at the
    // emptiness check below.
    testsupport::HandledExceptions shown;
    SourceA* source = MakeSource();
    const auto sinks = LinkThree(source);
    const char* const messages[] = {"logger failed", "analyser failed", "output failed"};
    for (std::size_t i = 0; i < sinks.size(); ++i)
        sinks[i]->Hook = [message = messages[i]](const Ref<IGKNotifyOperation>&, TGKNotifyState) -> TGKNotifyResult {
            throw EGKException(message);
        };
    std::exception_ptr first;
    try {
        source->Notify(TGKNotifyOperation::Create());
    } catch (const EGKException&) {
        // Keeps the exception object alive after the catch block, so that this very object can be
        // given to the handler twice.
        first = std::current_exception();
    }
    ASSERT_TRUE(first) << "the sender did not get the first error as it was raised";
    EXPECT_TRUE(shown.Messages().empty()) << "a later error was shown before the first";
    // Handling the first error brings out the two later ones behind it, three messages in sink
    // order.
    platform::HandleApplicationException(first);
    EXPECT_THAT(shown.Messages(), testing::ElementsAre("logger failed", "analyser failed", "output failed"));
    // Shown once: handling the first again shows it alone.
    platform::HandleApplicationException(first);
    // Three messages from the first call plus one from the second make 4; if the later errors were
    // still attached, there would be 6.
    EXPECT_EQ(shown.Messages().size(), 4u);
    for (SinkA* sink : sinks)
        sink->Hook = nullptr;
}

TEST_F(SourcePinTest, A202ndNestedBroadcastIsRefusedAndTheCounterReturnsToZero)
{
    SourceA* source = MakeSource();
    SinkA* loop = MakeSink("loop");
    loop->Connect(source);
    // An undeclared loop: the sink sends every operation back into its source.
    loop->Hook = [source](const Ref<IGKNotifyOperation>& Op, TGKNotifyState State) {
        // Each delivery starts another broadcast on the same source before its own has ended, so
        // the depth grows by one each time. Link announcements are left out, so that only sent
        // operations feed the loop.
        if (!State.Contains(nsNewLink)) source->Notify(Op);
        return TGKNotifyResult{};
    };
    // Drops the announcement made by Connect from the count, so that 201 below stands for
    // broadcasts alone.
    loop->Count = 0;
    try {
        source->Notify(TGKNotifyOperation::Create());
        ADD_FAILURE() << "no exception";
    } catch (const EGKException& e) {
        EXPECT_STREQ(e.what(), "The pin depends on itself. Please protect with functional dependency.");
    }
    EXPECT_EQ(loop->Count.load(), 201); // broadcasts 1 to 201 delivered, the 202nd refused
    // The refusal passes up through 201 open broadcasts, and each of them must take back its own
    // step of the counter.
    EXPECT_EQ(source->GetInSending(), 0);

    loop->Hook = nullptr;
    loop->Count = 0;
    // The source is usable again once the loop is gone; the refusal leaves no lasting block.
    EXPECT_NO_THROW(source->Notify(TGKNotifyOperation::Create()));
    EXPECT_EQ(loop->Count.load(), 1);
}

TEST_F(SourcePinTest, AConverterIsMadeOncePerPairReusedAndDroppedWithItsLastSink)
{
    SourceA* source = MakeSource();
    SinkB* x = MakeSink<SinkB>("X");
    SinkB* y = MakeSink<SinkB>("Y");
    // Made only ever serves as a difference here, because converters made by other tests count in
    // it too.
    const int madeBefore = ConverterAB::Made.load();
    ASSERT_TRUE(x->Connect(source));
    EXPECT_EQ(source->GetConverterCount(), 1);
    ASSERT_TRUE(y->Connect(source));
    // Y finds the A-to-B converter made for X and shares it, so both the count and the number made
    // stay at 1.
    EXPECT_EQ(source->GetConverterCount(), 1);
    EXPECT_EQ(ConverterAB::Made.load() - madeBefore, 1);
    EXPECT_EQ(ConverterAB::Alive.load(), 1);
    EXPECT_TRUE(source->IsConnectedByConverterTo(x));
    EXPECT_EQ(source->GetConnectionID(x), IStreamA::IID); // the delivery to the converter's input
    EXPECT_EQ(x->GetSourcePin(), source);
    EXPECT_EQ(x->GetConnectedID(), IStreamA::IID); // upstream goes to the real source in a type it accepts

    // The converter's input is fed once per broadcast and serves both sinks.
    auto* converter = dynamic_cast<ConverterAB*>(ConverterOfPin(x->GetConnectionSourcePin()));
    ASSERT_NE(converter, nullptr);
    // Reset after both links are in place, so that only the broadcast below is counted.
    converter->Input()->Count = 0;
    log_.Clear();
    auto op = TGKNotifyOperation::Create();
    source->Notify(op);
    EXPECT_EQ(converter->Input()->Count.load(), 1);
    const auto got = log_.Operations();
    ASSERT_EQ(got.size(), 2u);
    for (const Delivery& d : got) {
        // The converter changes the stream type but keeps the operation's id, so a sink behind it
        // can still recognise the operation.
        EXPECT_EQ(d.Type, IStreamB::IID);
        EXPECT_EQ(d.OperationID, op->Instance()->OperationID());
    }

    ASSERT_TRUE(x->Connect(nullptr));
    // Y still needs the converter, so it outlives X's link; only unlinking Y, its last user, frees
    // it.
    EXPECT_EQ(source->GetConverterCount(), 1);
    EXPECT_EQ(ConverterAB::Alive.load(), 1);
    log_.Clear();
    source->Notify(TGKNotifyOperation::Create());
    ASSERT_EQ(log_.Operations().size(), 1u);
    EXPECT_EQ(log_.Operations()[0].Receiver, "Y");

    ASSERT_TRUE(y->Connect(nullptr));
    EXPECT_EQ(source->GetConverterCount(), 0);
    EXPECT_EQ(ConverterAB::Alive.load(), 0);
}

TEST_F(SourcePinTest, APinNeverLinksToItself)
{
    SourceA* source = MakeSource();
    SinkA* sink = MakeSink("S");
    EXPECT_FALSE(sink->Connect(sink));
    EXPECT_FALSE(source->Connect(source));
    EXPECT_FALSE(sink->IsConnected());
    EXPECT_FALSE(source->IsConnected());
}

TEST_F(SourcePinTest, DisconnectFromDropsTheSinksEntry)
{
    SourceA* source = MakeSource();
    SinkA* a = MakeSink("A");
    SinkA* b = MakeSink("B");
    a->Connect(source);
    b->Connect(source);
    // Unlinking from the source's side must clear the sink's side too, hence the check of
    // a->GetSourcePin() below.
    source->DisconnectFrom(a);
    EXPECT_FALSE(source->IsConnectedTo(a));
    EXPECT_EQ(source->GetSinkCount(), 1);
    EXPECT_EQ(a->GetSourcePin(), nullptr);
    log_.Clear();
    source->Notify(TGKNotifyOperation::Create());
    const auto got = log_.Operations();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Receiver, "B");
    // B is now last as well as first: the flag follows the list as it stands, without a gap for
    // the removed A.
    EXPECT_TRUE(got[0].State.Contains(nsLastIteration));
}

TEST_F(SourcePinTest, DisconnectDropsEverySinkAndConverter)
{
    SourceA* source = MakeSource();
    SinkA* a = MakeSink("A");
    SinkB* x = MakeSink<SinkB>("X");
    a->Connect(source);
    x->Connect(source);
    // One sink is linked directly and the other through a converter; both links must go, and the
    // converter with them.
    source->Disconnect();
    EXPECT_EQ(source->GetSinkCount(), 0);
    EXPECT_FALSE(a->IsConnected());
    EXPECT_FALSE(x->IsConnected());
    EXPECT_EQ(ConverterAB::Alive.load(), 0);
    // The converter fed nobody afterwards: a sink linked again is served once.
    x->Connect(source);
    // Removes the announcement of the new link, leaving just the one operation to count.
    log_.Clear();
    source->Notify(TGKNotifyOperation::Create());
    EXPECT_EQ(log_.Operations().size(), 1u);
}

TEST_F(SourcePinTest, RelinkingASinkMovesItsEntry)
{
    SourceA* p = MakeSource();
    SourceA* q = MakeSource();
    SinkA* s = MakeSink("S");
    ASSERT_TRUE(s->Connect(p));
    // Linking again to the same source succeeds without adding a second entry, which would have
    // served the sink twice.
    ASSERT_TRUE(s->Connect(p)); // nothing changes
    EXPECT_EQ(p->GetSinkCount(), 1);
    // No Disconnect is needed first: linking to q takes the sink's entry out of p, so a sink is
    // never listed by both.
    ASSERT_TRUE(s->Connect(q));
    EXPECT_EQ(p->GetSinkCount(), 0);
    EXPECT_EQ(q->GetSinkCount(), 1);
    EXPECT_EQ(s->GetSourcePin(), q);
}

TEST_F(SourcePinTest, FreeingASinkRemovesItFromItsSource)
{
    SourceA* source = MakeSource();
    SinkA* a = MakeSink("A");
    a->Connect(source);
    // The test frees this pin itself, so it must leave pins_ first or TearDown would free it a
    // second time.
    pins_.erase(std::find(pins_.begin(), pins_.end(), a));
    // The registry lists other live pins too, the source among them, so the count is compared with
    // its value just before.
    const int before = GetAllPins().Count();
    Free(a);
    EXPECT_EQ(GetAllPins().Count(), before - 1);
    EXPECT_EQ(source->GetSinkCount(), 0);
    // A stale entry for the freed sink would be followed here.
    EXPECT_NO_THROW(source->Notify(TGKNotifyOperation::Create()));
}

TEST_F(SourcePinTest, LinkByNameAnswersFalseWhenNothingIsListed)
{
    SourceA* source = MakeSource();
    SinkA* a = MakeSink("A");
    a->Connect(source);
    // A name that matches no pin is refused and leaves the existing links alone, hence the sink
    // count of 1 below.
    EXPECT_FALSE(source->LinkToName(nullptr, "Form1.Nobody.InputPin"));
    EXPECT_EQ(source->GetSinkCount(), 1);
    EXPECT_TRUE(source->LinkToName(nullptr, ""));
    EXPECT_EQ(source->GetSinkCount(), 0);
}

TEST_F(SourcePinTest, UpstreamOperationsReachTheSourceWithLastIteration)
{
    SourceA* source = MakeSource();
    SinkA* a = MakeSink("A");
    a->Connect(source);
    log_.Clear();
    a->Notify(TGKNotifyOperation::Create());
    const auto got = log_.All();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Receiver, "source");
    // An upstream send has a single receiver, so its one delivery is also the last. Comparing the
    // whole set shows that no other flag comes with it.
    EXPECT_EQ(got[0].State, TGKNotifyState{nsLastIteration});
}

TEST_F(SourcePinTest, ASinkBehindAConverterCanBeServedAfterAnotherSink)
{
    SourceA* source = MakeSource();
    SinkA* a = MakeSink("A");
    SinkB* x = MakeSink<SinkB>("X");
    ASSERT_TRUE(a->Connect(source));
    ASSERT_TRUE(x->ConnectAfter(source, a));
    // The order is kept between the real pins: asked about X, the source names A, although X is
    // fed through a converter in between.
    EXPECT_EQ(source->GetNotifyAfterPin(x), a);
    EXPECT_TRUE(source->IsConnectedByConverterTo(x));
    log_.Clear();
    source->Notify(TGKNotifyOperation::Create());
    const auto got = log_.Operations();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].Receiver, "A");
    EXPECT_EQ(got[1].Receiver, "X");
}

TEST_F(SourcePinTest, ARunOfOperationsIsServedAsOneBroadcastAfterAnother)
{
    // Each case runs the same operations through NotifyEach on one source and
    // through Notify one by one on another: the sinks see the same deliveries
    // in the same order, and the sources end with the same notify order and
    // levels.
    struct Case {
        const char* what;
        int sinks;
        int operations;
        // The sink (by index) that answers "data changed" to operation k, or
        // -1; past the list, the last entry's sink on every third operation.
        std::vector<int> changing;
        int throwingSink; // raises on operation 1, or -1
        int goOnFor;      // AGoOn answers true this many times, or -1 for no AGoOn
    };
    const Case cases[] = {
        {"no sink", 0, 3, {}, -1, -1},
        {"one sink, one operation", 1, 1, {}, -1, -1},
        {"one sink, levels settled per operation", 1, 6, {0, -1, 0, 0, -1, -1}, -1, -1},
        {"one sink, more than one snapshot serves", 1, 70, {0}, -1, -1},
        {"three sinks reordered between operations", 3, 4, {0, 0, -1, 1}, -1, -1},
        {"one sink raising on one operation", 1, 3, {}, 0, -1},
        {"three sinks, the middle one raising", 3, 3, {}, 1, -1},
        {"cut short after three", 1, 6, {}, -1, 2},
        {"three sinks cut short after two", 3, 5, {1}, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Ref<IGKNotifyOperation>> operations;
        for (int k = 0; k < c.operations; ++k)
            operations.push_back(TGKNotifyOperation::Create());
        // Finds an operation's position by reference equality, which lets a hook choose its answer
        // by position; -1 means the operation is not in this run.
        auto indexOf = [&operations](const Ref<IGKNotifyOperation>& Op) {
            for (std::size_t k = 0; k < operations.size(); ++k)
                if (operations[k] == Op) return static_cast<int>(k);
            return -1;
        };
        // Separate logs keep the two ways of sending apart, so that they can be compared
        // afterwards.
        DeliveryLog runLog, oneLog;
        auto makeSource = [&](DeliveryLog* log) {
            SourceA* source = Create<SourceA>(nullptr, log, nullptr);
            pins_.push_back(source);
            for (int i = 0; i < c.sinks; ++i) {
                auto* sink = Create<SinkA>(nullptr, std::string(1, char('A' + i)), log);
                pins_.push_back(sink);
                EXPECT_TRUE(sink->Connect(source));
                // Set after Connect, so that the link's announcement does not reach it. The hook
                // relies on getting only operations from the list, since an index of -1 would read
                // before the start of c.changing.
                sink->Hook = [&c, &indexOf, i](const Ref<IGKNotifyOperation>& Op, TGKNotifyState) {
                    const int k = indexOf(Op);
                    if (i == c.throwingSink && k == 1) throw std::runtime_error("sink failed");
                    const int n = static_cast<int>(c.changing.size());
                    // With changing {0, 0, -1, 1}, sink 0 answers to operations 0 and 1, none to
                    // 2, and sink 1 to 3. With {0} and 70 operations, sink 0 answers to 0 and then
                    // to 3, 6 and so on up to 69.
                    const bool changes = k < n ? c.changing[k] == i : n > 0 && c.changing.back() == i && k % 3 == 0;
                    return changes ? TGKNotifyResult{nrDataChanged} : TGKNotifyResult{};
                };
            }
            return source;
        };
        SourceA* run = makeSource(&runLog);
        SourceA* one = makeSource(&oneLog);
        runLog.Clear();
        oneLog.Clear();

        struct GoOn {
            int left;
            int asked = 0;
            static bool Ask(void* self)
            {
                auto* g = static_cast<GoOn*>(self);
                ++g->asked;
                // Answers true `left` times and false from then on: with 2 it gives true, true,
                // false, so asked ends at 3.
                return g->left-- > 0;
            }
        } goOn{c.goOnFor};
        // One slot per operation: NotifyEach stores an error there instead of throwing, and an
        // empty slot means the operation went through.
        std::vector<std::exception_ptr> errors(operations.size());
        const int done = run->NotifyEach(operations.data(), c.operations,
                                         c.goOnFor < 0 ? TGKGoOn{} : TGKGoOn{&GoOn::Ask, &goOn}, errors.data());
        // The first operation is served before the first question, hence the + 1: 6 operations
        // with goOnFor 2 give min(6, 3) = 3.
        const int expected = c.goOnFor < 0 ? c.operations : std::min(c.operations, c.goOnFor + 1);
        EXPECT_EQ(done, expected);
        if (c.goOnFor >= 0) {
            // Questions fall between operations, so none follows the last one: 6 operations with
            // goOnFor 2 give min(5, 3) = 3 questions, the third being the refusal.
            EXPECT_EQ(goOn.asked, std::min(c.operations - 1, c.goOnFor + 1));
        }

        for (int k = 0; k < expected; ++k) {
            try {
                // The same operation objects are sent again, so their ids match in both logs.
                // Where this call throws, the run must have filled that operation's slot.
                one->Notify(operations[k]);
                EXPECT_FALSE(errors[k]) << "operation " << k;
            } catch (const std::runtime_error&) {
                EXPECT_TRUE(errors[k]) << "operation " << k;
            }
        }
        // Turns each delivery into a short text for comparing: receiver, operation id, and "!" for
        // the last iteration, so sink A getting operation 7 last reads "A7!".
        auto deliveries = [](const DeliveryLog& log) {
            std::vector<std::string> got;
            for (const Delivery& d : log.Operations())
                got.push_back(d.Receiver + std::to_string(d.OperationID) +
                              (d.State.Contains(nsLastIteration) ? "!" : ""));
            return got;
        };
        EXPECT_EQ(deliveries(runLog), deliveries(oneLog));
        // Rules out two logs that agree because both lack deliveries. A raising sink counts too: 3
        // operations to 3 sinks make 9 although the middle one throws once.
        EXPECT_EQ(runLog.Operations().size(), static_cast<std::size_t>(expected * c.sinks));
        EXPECT_EQ(Order(run), Order(one));
        auto levels = [](SourceA* source) {
            std::vector<int> got;
            for (const auto& e : source->GetEntries())
                got.push_back(e.ModificationLevel);
            return got;
        };
        // Equal order alone could hide levels that were not settled after each operation, and
        // these would show only in later broadcasts.
        EXPECT_EQ(levels(run), levels(one));
        EXPECT_EQ(run->GetInSending(), 0);
    }
}
