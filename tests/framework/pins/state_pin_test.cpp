// State pins and their dispatchers: names, joining order, announcements of a
// new member, after-pin chains, a dispatcher ending with its second-to-last member.

#include <gtest/gtest.h>

#include "framework/registry/converter_registry.h"
#include "framework/registry/pin_observer.h"
#include "framework/pins/state_dispatcher.h"
#include "tests/framework/pin_doubles.h"

using namespace pins_test;
using platform::Create;
using platform::Free;
using platform::Ref;
using platform::TComponent;

namespace {

class StatePinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterStreams();
        form_.SetName("FormS");
    }
    void TearDown() override
    {
        for (auto it = pins_.rbegin(); it != pins_.rend(); ++it)
            Free(*it);
    }
    StatePinA* MakePin(const std::string& name)
    {
        auto* p = Create<StatePinA>(&form_, name, &log_);
        pins_.push_back(p);
        return p;
    }

    TComponent form_{nullptr};
    DeliveryLog log_;
    std::vector<TGKBasicPin*> pins_;
};

class DispatcherObserver : public IGKPinObserver {
public:
    void NotifyDispatcherDestroying(TGKStateDispatcher* D, bool) override { Destroyed.push_back(D); }
    std::vector<TGKStateDispatcher*> Destroyed;
};

} // namespace

TEST_F(StatePinTest, NewDispatchersAreNamedAfterTheForm)
{
    StatePinA* a = MakePin("A");
    StatePinA* b = MakePin("B");
    StatePinA* c = MakePin("C");
    StatePinA* d = MakePin("D");
    ASSERT_TRUE(a->ConnectByState(b));
    ASSERT_TRUE(c->ConnectByState(d));
    EXPECT_EQ(a->GetDispatcher()->Name(), "FormSLink1");
    EXPECT_EQ(c->GetDispatcher()->Name(), "FormSLink2");
    EXPECT_EQ(TGKStateDispatcher::GetByName("FormSLink2", false), c->GetDispatcher());
    EXPECT_EQ(TGKStateDispatcher::GetByName("FormSLink2", true), nullptr); // the design-time list is another
    EXPECT_EQ(a->GetLinksDisplayName(), b->GetFullName(true));
}

TEST_F(StatePinTest, RemovingOneOfTwoMembersFreesTheDispatcher)
{
    StatePinA* a = MakePin("A");
    StatePinA* b = MakePin("B");
    ASSERT_TRUE(a->ConnectByState(b));
    TGKStateDispatcher* d = a->GetDispatcher();
    Ref<DispatcherObserver> observer(new DispatcherObserver);
    RegisterPinObserver(observer);
    b->Disconnect();
    UnregisterPinObserver(observer);
    ASSERT_EQ(observer->Destroyed.size(), 1u);
    EXPECT_EQ(observer->Destroyed[0], d);
    EXPECT_EQ(a->GetDispatcher(), nullptr);
    EXPECT_EQ(b->GetDispatcher(), nullptr);
    EXPECT_EQ(a->GetLinksDisplayName(), "(Disconnected)");
}

TEST_F(StatePinTest, ANewMemberAndTheOthersAnnounceThemselves)
{
    StatePinA* a = MakePin("A");
    StatePinA* b = MakePin("B");
    StatePinA* c = MakePin("C");
    ASSERT_TRUE(a->ConnectByState(b));
    log_.Clear();
    ASSERT_TRUE(c->ConnectByState(a));
    // The newcomer hears from each member, and every member hears from it.
    int toNewcomer = 0;
    int fromNewcomer = 0;
    for (const Delivery& d : log_.All()) {
        EXPECT_TRUE(d.State.Contains(nsNewLink));
        (d.Receiver == "C" ? toNewcomer : fromNewcomer)++;
    }
    EXPECT_GE(toNewcomer, 2);
    EXPECT_GE(fromNewcomer, 2);
    EXPECT_EQ(a->GetLinksDisplayName(), a->GetDispatcher()->Name());
}

TEST_F(StatePinTest, AnAfterPinChainMayNotCloseOnItself)
{
    StatePinA* a = MakePin("A");
    StatePinA* b = MakePin("B");
    StatePinA* c = MakePin("C");
    ASSERT_TRUE(a->ConnectByState(b));
    TGKStateDispatcher* d = a->GetDispatcher();
    ASSERT_TRUE(c->ConnectToStateAfter(d, b));
    EXPECT_EQ(d->GetAfterPinOf(c), b);
    EXPECT_TRUE(d->CanConnectAfter(a, c, true));  // a after c after b: no loop
    EXPECT_FALSE(d->CanConnectAfter(b, c, true)); // b after c after b
    EXPECT_FALSE(d->CanConnectAfter(b, b, true));
    EXPECT_FALSE(d->CanConnectAfter(a, MakePin("outsider"), true));
}

TEST_F(StatePinTest, ASinkKeepsItsSourceWhenAStatePinRefusesIt)
{
    // The sink speaks A upstream but takes only B: a state pin speaking A
    // cannot feed it without a converter. The registry is the process's own,
    // and other tests of this program register an A-to-B converter.
    ClearTypeConverters();
    auto* source = Create<SourceB>(nullptr, nullptr);
    auto* sink = Create<SinkB>(nullptr, "S", &log_);
    sink->AddStreamType(IStreamA::IID, SubmitOf<IStreamA>());
    pins_.push_back(source);
    pins_.push_back(sink);
    ASSERT_TRUE(sink->Connect(source));
    StatePinA* state = MakePin("state");
    EXPECT_FALSE(sink->Connect(state));
    EXPECT_EQ(sink->GetSourcePin(), source);
    EXPECT_EQ(state->GetDispatcher(), nullptr);
}

TEST_F(StatePinTest, LinkingByAnUnknownNameLinksNothing)
{
    StatePinA* a = MakePin("A");
    EXPECT_FALSE(a->TryLinkTo(&form_, "FormS.Nobody.Pin"));
    EXPECT_TRUE(a->LinkToName(&form_, "(Disconnected)"));
    EXPECT_FALSE(a->IsConnected());
}
