// Linking a source pin or a state pin to the pin listed under a given name.

#include <gtest/gtest.h>

#include "tests/framework/link_doubles.h"

using namespace links_test;
using platform::Create;
using platform::Free;

namespace {

struct TwoComponentForm {
    TLinkTestForm* Form = Create<TLinkTestForm>(nullptr);
    TLinkTestPlayer* Player;
    TLinkTestInput* Logger;

    TwoComponentForm()
    {
        pins_test::RegisterStreams();
        Form->SetName("Form1");
        Player = Create<TLinkTestPlayer>(Form);
        Player->SetName("Player1");
        Logger = Create<TLinkTestInput>(Form);
        Logger->SetName("Logger1");
    }
    ~TwoComponentForm() { Free(Form); }
};

} // namespace

TEST(LinkByNameTest, ASourceLinksThePinListedUnderTheName)
{
    TwoComponentForm f;
    SourceA* source = f.Player->FOutputPin;
    EXPECT_FALSE(source->LinkToName(f.Form, "Logger1.NoSuchPin"));
    EXPECT_EQ(source->GetSinkCount(), 0);
    ASSERT_TRUE(source->LinkToName(f.Form, "Logger1.InputPin"));
    EXPECT_EQ(f.Logger->FInputPin->GetSourcePin(), source);
    EXPECT_TRUE(source->LinkToName(f.Form, ""));
    EXPECT_EQ(source->GetSinkCount(), 0);
}

TEST(LinkByNameTest, AFailedListingLinksNothingAndSaysSo)
{
    TwoComponentForm f;
    SourceA* source = f.Player->FOutputPin;
    // A pin without an owner has no root to list under.
    auto* loose = Create<SourceA>(nullptr);
    EXPECT_FALSE(loose->LinkByName(nullptr, "Logger1.InputPin", false));
    EXPECT_FALSE(f.Logger->FInputPin->IsConnected());
    Free(loose);
    EXPECT_EQ(source->GetSinkCount(), 0);
}

TEST(LinkByNameTest, AStatePinJoinsThePinListedUnderTheName)
{
    TwoComponentForm f;
    auto* a = Create<TLinkTestSwitch>(f.Form);
    a->SetName("Switch1");
    auto* b = Create<TLinkTestSwitch>(f.Form);
    b->SetName("Switch2");
    EXPECT_FALSE(a->FValuePin->TryLinkTo(f.Form, "Switch9.ValuePin"));
    ASSERT_TRUE(a->FValuePin->TryLinkTo(f.Form, "Form1.Switch2.ValuePin")); // with the root's name
    EXPECT_TRUE(a->FValuePin->IsConnectedByStateTo(b->FValuePin));
    EXPECT_EQ(a->FValuePin->GetLinksDisplayName(), "Form1.Switch2.ValuePin");
    EXPECT_TRUE(a->FValuePin->LinkToName(f.Form, "(Disconnected)"));
    EXPECT_FALSE(b->FValuePin->IsConnected());
    // Without an owner there is nothing to list under: no link, and False.
    auto* loose = Create<pins_test::StatePinA>(nullptr, "loose", nullptr);
    EXPECT_FALSE(loose->TryLinkTo(nullptr, "Form1.Switch2.ValuePin"));
    Free(loose);
}
