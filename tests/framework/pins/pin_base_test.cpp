// The pin base: list of all pins, names, offered types and their submit
// functions, the preference order of candidates, and delivery to state-linked pins.

#include <gtest/gtest.h>

#include "framework/registry/data_type_registry.h"
#include "framework/registry/pin_registry.h"
#include "framework/pins/state_dispatcher.h"
#include "framework/links/unloaded_pin.h"
#include "tests/framework/pin_doubles.h"

using namespace pins_test;
using platform::Create;
using platform::Free;
using platform::Guid;
using platform::Ref;
using platform::TComponent;

namespace {

// Exercises the pin base through the test pins and compares what it reports with small worked
// tables. The first tests cover the list of pins, the submit functions found by type and the
// reordering of candidate types; the later ones cover names and state links. Types A and B come
// with the test pins, while the two GUIDs here are extra types that differ in whether a send
// function is registered. Pins are created and freed by hand in each test, and a pin given an
// owner is freed before that owner.
const Guid kTypeC{0x6A1F0C2E, 0x3333, 0x4C00, {0x80, 0, 0, 0, 0, 0, 0, 0x0C}};
const Guid kTypeD{0x6A1F0C2E, 0x4444, 0x4D00, {0x80, 0, 0, 0, 0, 0, 0, 0x0D}};

// Written by SendThroughRegistry and reset by the test just before the call, so a match proves
// that this call went through the registered function.
TGKPin* gSentBy = nullptr;
TGKNotifyResult SendThroughRegistry(TGKPin* Sender, IGKStream*, PDataTypeID, const Ref<IGKNotifyOperation>&,
                                    TGKNotifyState)
{
    gSentBy = Sender;
    return {nrDataChanged};
}

} // namespace

TEST(PinBaseTest, APinIsListedFromCreationToDestruction)
{
    // Other pins may be listed already, so the test compares with the count at its start and not
    // with zero.
    const int before = GetAllPins().Count();
    auto* pin = Create<SinkA>(nullptr, "S", nullptr);
    EXPECT_EQ(GetAllPins().Count(), before + 1);
    EXPECT_GE(GetAllPins().IndexOf(pin), 0);
    Free(pin);
    EXPECT_EQ(GetAllPins().Count(), before);
}

TEST(PinBaseTest, SubmitFunctionsByType)
{
    RegisterStreams();
    RegisterStreamTypeSendFunction(kTypeC, &SendThroughRegistry);
    auto* pin = Create<SourceA>(nullptr);
    pin->AddStreamType(kTypeC, nullptr); // served by the registry's send function
    pin->AddStreamType(kTypeD, nullptr); // no send function registered
    // The null GUID and a type the pin doesn't offer both give an empty function, so a caller has
    // to test the result before calling it.
    EXPECT_FALSE(pin->GetSubmitFunctionFor(Guid{}));
    EXPECT_FALSE(pin->GetSubmitFunctionFor(IStreamB::IID));
    EXPECT_TRUE(pin->GetSubmitFunctionFor(IStreamA::IID));

    TGKSubmit viaRegistry = pin->GetSubmitFunctionFor(kTypeC);
    ASSERT_TRUE(viaRegistry);
    gSentBy = nullptr;
    EXPECT_EQ(viaRegistry(pin, &kTypeC, TGKNotifyOperation::Create(), {}), TGKNotifyResult{nrDataChanged});
    EXPECT_EQ(gSentBy, pin);

    // An offered type without a send function still yields a callable function, whose result is
    // empty. A non-empty function therefore doesn't prove that anything will be sent.
    TGKSubmit none = pin->GetSubmitFunctionFor(kTypeD);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none(pin, &kTypeD, TGKNotifyOperation::Create(), {}).Empty());
    Free(pin);
}

TEST(PinBaseTest, ReorderForNotifyPutsOwnTypesFirstOnce)
{
    auto* pin = Create<SourceA>(nullptr);
    pin->AddStreamType(kTypeC, nullptr); // own order: A, C
    TGKPinTypeRestricted list;
    // The candidates start as D, C, B, A. The pin's own types A and C must move to the front in
    // the pin's order, not in the list's; the order of D and B behind them is left open.
    for (const Guid& id : {kTypeD, kTypeC, IStreamB::IID, IStreamA::IID})
        list.AddType(id, nullptr);
    pin->ReorderForNotify(list);
    std::vector<Guid> got;
    for (int i = 0; i < list.GetLength(); ++i)
        got.push_back(list.GetID(i));
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], IStreamA::IID);
    EXPECT_EQ(got[1], kTypeC);
    EXPECT_TRUE(list.Ordered);
    // The list is already marked Ordered, so the second ReorderForNotify must leave it alone.
    // Swapping places 0 and 3 moves A away from the front, and a repeated reordering would bring
    // it back.
    list.SwapPosition(0, 3);
    const Guid first = list.GetID(0);
    pin->ReorderForNotify(list);
    EXPECT_EQ(list.GetID(0), first);
    Free(pin);
}

TEST(PinBaseTest, NamesFromTheIdentName)
{
    // The root is the text before the first point and the owner is the text between the first and
    // the last point, so an owner name may itself contain points. Without a point both are empty.
    struct Case {
        const char* ident;
        const char* root;
        const char* owner;
    } cases[] = {
        {"Form1.KRGraphicEqualizer1.InputPin", "Form1", "KRGraphicEqualizer1"},
        {"Form1.KRSpectrum1.OutputPins._Pin0", "Form1", "KRSpectrum1.OutputPins"},
        {"NoPointAtAll", "", ""},
    };
    for (const Case& c : cases) {
        auto* pin = TGKUnloadedPin::Make(nullptr, ptSink, c.ident, c.ident, "test");
        EXPECT_EQ(pin->GetRootName(), c.root) << c.ident;
        EXPECT_EQ(pin->GetOwnerName(), c.owner) << c.ident;
        Free(pin);
    }
}

TEST(PinBaseTest, RootNameSurvivesTheOwnerLeavingItsOwner)
{
    auto* form = new TComponent(nullptr);
    form->SetName("Form1");
    auto* owner = new TComponent(form);
    owner->SetName("Player1");
    auto* pin = Create<SinkA>(owner, "S", nullptr);
    EXPECT_EQ(pin->GetRootName(), "Form1");
    // After this call the owner no longer leads to the form, so the second answer can't come from
    // walking up the owners. The name was also asked for before the removal.
    form->RemoveComponent(owner);
    EXPECT_EQ(pin->GetRootName(), "Form1");
    Free(pin);
    delete owner;
    delete form;
}

TEST(PinBaseTest, StateDeliveriesFollowJoiningOrder)
{
    RegisterStreams();
    auto* form = new TComponent(nullptr);
    form->SetName("Form1");
    DeliveryLog log;
    auto* a = Create<StatePinA>(form, "A", &log);
    auto* b = Create<StatePinA>(form, "B", &log);
    auto* c = Create<StatePinA>(form, "C", &log);
    // These two calls fix the joining order A, B, C: the first founds the state and the second
    // brings C into the one A already has.
    ASSERT_TRUE(a->ConnectByState(b));
    ASSERT_TRUE(c->ConnectByState(a));
    ASSERT_NE(a->GetDispatcher(), nullptr);
    EXPECT_EQ(a->GetDispatcher()->Name(), "Form1Link1");
    EXPECT_EQ(c->GetDispatcher(), a->GetDispatcher());
    EXPECT_EQ(a->GetDispatcher()->GetPinCount(), 3);

    // A null target means all other members, and the sender itself is skipped. The last-iteration
    // flag goes to the last pin actually served: when C sends, that is B, and with B as the only
    // target it is B at once.
    struct Case {
        StatePinA* sender;
        TGKBasicPin* target;
        std::vector<std::pair<std::string, bool>> expected; // receiver, last iteration
    } cases[] = {
        {c, nullptr, {{"A", false}, {"B", true}}},
        {a, nullptr, {{"B", false}, {"C", true}}},
        {b, nullptr, {{"A", false}, {"C", true}}},
        {a, b, {{"B", true}}},
    };
    for (const Case& k : cases) {
        log.Clear();
        EXPECT_TRUE(k.sender->NotifyStatePins(TGKNotifyOperation::Create(), {}, k.target).Empty());
        const auto got = log.All();
        ASSERT_EQ(got.size(), k.expected.size()) << k.sender->Name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Receiver, k.expected[i].first);
            EXPECT_EQ(got[i].State.Contains(nsLastIteration), k.expected[i].second) << got[i].Receiver;
        }
    }

    // Removing members: with two left, the last one's leaving ends the dispatcher.
    c->Disconnect();
    EXPECT_EQ(c->GetDispatcher(), nullptr);
    ASSERT_NE(a->GetDispatcher(), nullptr);
    b->Disconnect();
    EXPECT_EQ(a->GetDispatcher(), nullptr);
    EXPECT_EQ(TGKStateDispatcher::GetByName("Form1Link1", false), nullptr);
    for (TGKBasicPin* p : {static_cast<TGKBasicPin*>(c), static_cast<TGKBasicPin*>(b), static_cast<TGKBasicPin*>(a)})
        Free(p);
    delete form;
}
