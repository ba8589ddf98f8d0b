// Links stored by name with the main form and made again while it is read:
// the application's components (as doubles) in stored and in every shuffled
// order, written back and read again, a link whose far end never appears, a
// form read under another name and a renamed root.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "framework/locks/gk_exception.h"
#include "framework/pins/state_dispatcher.h"
#include "framework/links/unloaded_pin.h"
#include "platform/mainthread/application_exception.h"
#include "tests/framework/link_doubles.h"

using namespace links_test;
using platform::Free;

namespace {

// The component blocks of the main form, in stored order, with the link
// values of the form's stored description.
const std::array<std::string, 6> kBlocks = {
    R"(  object NZScope1: TLinkTestScope
    Channels = <
      item
        Name = 'Channel0'
        InputPin.Form = Form1
        InputPin.SourcePin = (Form1.KRSpectrum1.OutputPins._Pin0 'Form1.KRSpectrum1.OutputPins.Pin [0]')
      end
      item
        Name = 'Channel1'
        InputPin.Form = Form1
        InputPin.SourcePin = (Form1.KRSpectrum1.OutputPins._Pin1 'Form1.KRSpectrum1.OutputPins.Pin [1]')
      end>
    InputPins.Form = Form1
    InputPins.Pins = (
      (Form1.KRSpectrum1.OutputPins._Pin0 'Form1.KRSpectrum1.OutputPins.Pin [0]')
      (Form1.KRSpectrum1.OutputPins._Pin1 'Form1.KRSpectrum1.OutputPins.Pin [1]'))
  end
)",
    R"(  object KRWavePlayer1: TLinkTestPlayer
    OutputPin.Form = Form1
    OutputPin.SinkPins = (Form1.KRGraphicEqualizer1.InputPin)
  end
)",
    R"(  object KRAudioOut1: TLinkTestInput
    InputPin.Form = Form1
    InputPin.SourcePin = Form1.KRGraphicEqualizer1.OutputPin
  end
)",
    R"(  object KRGraphicEqualizer1: TLinkTestEqualizer
    InputPin.Form = Form1
    InputPin.SourcePin = Form1.KRWavePlayer1.OutputPin
    OutputPin.Form = Form1
    OutputPin.SinkPins = (Form1.KRSpectrum1.InputPin Form1.KRWaveLogger1.InputPin Form1.KRAudioOut1.InputPin)
  end
)",
    R"(  object KRWaveLogger1: TLinkTestInput
    InputPin.Form = Form1
    InputPin.SourcePin = Form1.KRGraphicEqualizer1.OutputPin
  end
)",
    R"(  object KRSpectrum1: TLinkTestSpectrum
    InputPin.Form = Form1
    InputPin.SourcePin = Form1.KRGraphicEqualizer1.OutputPin
    OutputPins.Form = Form1
    OutputPins.Pins = (
      Sinks ((Form1.NZScope1.InputPins._Pin0 'Form1.NZScope1.InputPins.Channel0'))
      Sinks ((Form1.NZScope1.InputPins._Pin1 'Form1.NZScope1.InputPins.Channel1')))
  end
)",
};

// Builds the form from kBlocks in the order of the given indexes. AName changes only the first
// line: with "Form2" the blocks still speak of Form1, which the renaming tests rely on. AExtra
// goes in before the closing end and has to be made of complete component blocks.
std::string FormText(const std::vector<int>& AOrder, const std::string& AName = "Form1", const std::string& AExtra = {})
{
    std::string text = "object " + AName + ": TLinkTestForm\n";
    for (int i : AOrder)
        text += kBlocks[i];
    return text + AExtra + "end\n";
}

using LinkSet = std::set<std::pair<std::string, std::string>>;

// The form's links as (source, sink) display names, seen from the sources,
// after checking that every sink names the same source.
LinkSet LinksOf(TComponent* AForm)
{
    LinkSet links;
    for (int c = 0; c < AForm->ComponentCount(); ++c) {
        // Only players, equalisers and spectrum analysers have source pins here, so other
        // components leave this empty.
        std::vector<TGKSourcePin*> sources;
        if (auto* p = dynamic_cast<TLinkTestPlayer*>(AForm->Components(c))) sources.push_back(p->FOutputPin);
        if (auto* e = dynamic_cast<TLinkTestEqualizer*>(AForm->Components(c))) sources.push_back(e->FOutputPin);
        if (auto* s = dynamic_cast<TLinkTestSpectrum*>(AForm->Components(c)))
            for (int i = 0; i < s->FOutputPins->GetCount(); ++i)
                sources.push_back(dynamic_cast<TGKSourcePin*>(s->FOutputPins->GetPin(i)));
        for (TGKSourcePin* source : sources) {
            // A list pin that is not a source becomes null in the cast above; it is reported and
            // then skipped, so that the loop can go on.
            EXPECT_NE(source, nullptr);
            if (!source) continue;
            for (const auto& e : source->GetEntries()) {
                links.emplace(source->GetFullName(true), e.RealPin->GetFullName(true));
                // A pin of another kind is still listed as a link, just without the check from its
                // own side.
                if (auto* sink = dynamic_cast<TGKSinkPin*>(e.RealPin)) {
                    EXPECT_EQ(sink->GetRealSourcePin(), source) << sink->GetFullName(true);
                }
            }
        }
    }
    return links;
}

// The links are given once each, although many are stored at both ends: the one from player to
// equaliser stands in the blocks of both. The names are display names, hence "Pin [0]" and not
// "_Pin0".
const LinkSet kDemoLinks = {
    {"Form1.KRWavePlayer1.OutputPin", "Form1.KRGraphicEqualizer1.InputPin"},
    {"Form1.KRGraphicEqualizer1.OutputPin", "Form1.KRSpectrum1.InputPin"},
    {"Form1.KRGraphicEqualizer1.OutputPin", "Form1.KRWaveLogger1.InputPin"},
    {"Form1.KRGraphicEqualizer1.OutputPin", "Form1.KRAudioOut1.InputPin"},
    {"Form1.KRSpectrum1.OutputPins.Pin [0]", "Form1.NZScope1.InputPins.Channel0"},
    {"Form1.KRSpectrum1.OutputPins.Pin [1]", "Form1.NZScope1.InputPins.Channel1"},
};

LinkSet Renamed(const LinkSet& ALinks, const std::string& AName)
{
    LinkSet result;
    // Replaces everything before the first dot: with "Form2", "Form1.KRWavePlayer1.OutputPin"
    // becomes "Form2.KRWavePlayer1.OutputPin". A name without a dot would make substr throw.
    for (const auto& [source, sink] : ALinks)
        result.emplace(AName + source.substr(source.find('.')), AName + sink.substr(sink.find('.')));
    return result;
}

// Ascending order matters beyond matching kBlocks: next_permutation goes through all arrangements
// only when it starts from the sorted one.
std::vector<int> StoredOrder() { return {0, 1, 2, 3, 4, 5}; }

// Reads forms and frees them after the test, and checks that no placeholder is carried over into
// the next one.
class LinkStorageTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterLinkTestClasses(); }
    void TearDown() override
    {
        // Forms are freed in the reverse order of reading, and before the placeholders that their
        // pins may still be linked to.
        for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
            Free(*it);
        ReleaseAllUnloadedPins();
        EXPECT_EQ(GetUnloadedPins().Count(), 0);
    }
    TComponent* Read(const std::string& AText)
    {
        auto* form = platform::Create<TLinkTestForm>(nullptr);
        // Recorded before reading, so that a form whose text fails halfway is still freed.
        forms_.push_back(form);
        platform::ReadComponentFromText(AText, form);
        return form;
    }
    // Used between writing and reading again, so that the old pins cannot be found under the same
    // names. Clearing the list keeps TearDown from freeing the forms twice.
    void FreeForms()
    {
        for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
            Free(*it);
        forms_.clear();
    }
    TLinkTestEqualizer* Equalizer(TComponent* AForm)
    {
        return dynamic_cast<TLinkTestEqualizer*>(AForm->FindComponent("KRGraphicEqualizer1"));
    }

    std::vector<TComponent*> forms_;
};

} // namespace

TEST_F(LinkStorageTest, PinNamesByPropertyPathAndListPosition)
{
    TComponent* form = Read(FormText(StoredOrder()));
    auto* spectrum = dynamic_cast<TLinkTestSpectrum*>(form->FindComponent("KRSpectrum1"));
    auto* scope = dynamic_cast<TLinkTestScope*>(form->FindComponent("NZScope1"));
    TGKBasicPin* out0 = spectrum->FOutputPins->GetPin(0);
    // Two spellings of one pin: the identifier form gives its position as "_Pin0", while the
    // display form "Pin [0]" contains a space and brackets and has to be quoted in the text.
    EXPECT_EQ(out0->GetFullIdentName(true), "Form1.KRSpectrum1.OutputPins._Pin0");
    EXPECT_EQ(out0->GetFullName(true), "Form1.KRSpectrum1.OutputPins.Pin [0]");
    EXPECT_EQ(out0->GetName(), "OutputPins.Pin [0]");
    EXPECT_EQ(out0->GetSaveName(), "OutputPins._Pin0");
    EXPECT_EQ(out0->GetOwnerName(), "KRSpectrum1.OutputPins");
    // A named list pin keeps its positional identifier; its own name shows only in the display
    // form checked next.
    EXPECT_EQ(scope->ChannelPin(1)->GetFullIdentName(true), "Form1.NZScope1.InputPins._Pin1");
    EXPECT_EQ(scope->ChannelPin(1)->GetFullName(true), "Form1.NZScope1.InputPins.Channel1");
    // Passing false leaves out the root's name.
    EXPECT_EQ(spectrum->FInputPin->GetFullIdentName(false), "KRSpectrum1.InputPin");
    EXPECT_EQ(spectrum->FOutputPins->GetPropertyPath(), "OutputPins");
}

// Every order of the six components yields the same six links, and no
// placeholder is left once the spectrum analyser's list has been read.
TEST_F(LinkStorageTest, EveryComponentOrderMakesTheSameSixLinks)
{
    std::vector<int> order = StoredOrder();
    int orders = 0;
    do {
        TComponent* form = Read(FormText(order));
        std::string text = "order";
        for (int i : order)
            text += " " + std::to_string(i);
        EXPECT_EQ(LinksOf(form), kDemoLinks) << text;
        // Checked while the form is alive, to show that each placeholder made for a pin not yet
        // read has been replaced; the check after freeing shows that taking the form down makes
        // none either.
        EXPECT_EQ(GetUnloadedPins().Count(), 0) << text;
        FreeForms();
        EXPECT_EQ(GetUnloadedPins().Count(), 0) << text;
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    // Six blocks have 6! = 720 orders. A smaller count would mean the loop did not start from the
    // sorted order.
    EXPECT_EQ(orders, 720);
}

TEST_F(LinkStorageTest, TheSpectrumPinsMadeDuringLoadingTakeThePlaceholdersEntries)
{
    TComponent* form = Read(FormText(StoredOrder()));
    auto* spectrum = dynamic_cast<TLinkTestSpectrum*>(form->FindComponent("KRSpectrum1"));
    ASSERT_EQ(spectrum->FOutputPins->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // The pins in the list have to be the component's own, not placeholders standing in for
        // them, and have to know the list they are in.
        EXPECT_TRUE(spectrum->FOutputPins->GetPin(i)->GetIsRealPin());
        EXPECT_EQ(spectrum->FOutputPins->GetPin(i)->GetOwnerPinList(), spectrum->FOutputPins);
    }
}

TEST_F(LinkStorageTest, WrittenBackTheFormReadsToTheSameLinks)
{
    TComponent* form = Read(FormText(StoredOrder()));
    const std::string written = platform::WriteComponentToText(form);
    // The writer's layouts: a bare identifier for a sink outside any list,
    // (Ident Display) where the names differ, "Sinks" elements in lists.
    EXPECT_NE(written.find("OutputPin.SinkPins = (\n      Form1.KRGraphicEqualizer1.InputPin)"), std::string::npos)
        << written;
    EXPECT_NE(written.find("InputPin.SourcePin = Form1.KRGraphicEqualizer1.OutputPin"), std::string::npos);
    EXPECT_NE(written.find("'Form1.KRSpectrum1.OutputPins.Pin [0]'"), std::string::npos);
    EXPECT_NE(written.find("Sinks"), std::string::npos);
    EXPECT_EQ(written.find("PinsOwner"), std::string::npos);
    FreeForms();
    TComponent* again = Read(written);
    EXPECT_EQ(LinksOf(again), kDemoLinks);
    EXPECT_EQ(GetUnloadedPins().Count(), 0);
    // Writing the form read back gives the identical text, so a round trip neither loses nor
    // reorders anything in the description.
    EXPECT_EQ(platform::WriteComponentToText(again), written);
}

TEST_F(LinkStorageTest, ALinkWhoseFarEndNeverAppearsKeepsItsPlaceholderAndIsWrittenAgain)
{
    std::string text = FormText(StoredOrder());
    // The closing parenthesis is part of the search text: it picks the end of the equaliser's sink
    // list, where the extra sink is put in.
    const std::string sinks = "Form1.KRAudioOut1.InputPin)";
    text.replace(text.find(sinks), sinks.size(), "Form1.KRAudioOut1.InputPin Form1.KRMissing1.InputPin)");
    TComponent* form = Read(text);
    LinkSet expected = kDemoLinks;
    // The missing sink counts as a link too, since its placeholder answers with the name that was
    // stored.
    expected.emplace("Form1.KRGraphicEqualizer1.OutputPin", "Form1.KRMissing1.InputPin");
    EXPECT_EQ(LinksOf(form), expected);
    ASSERT_EQ(GetUnloadedPins().Count(), 1);
    auto* placeholder = dynamic_cast<TGKUnloadedPin*>(GetUnloadedPins().Snapshot()[0]);
    ASSERT_NE(placeholder, nullptr);
    // No component tells what kind of pin this would have been; the placeholder is a sink because
    // its name stood in a list of sinks.
    EXPECT_EQ(placeholder->GetPinType(), ptSink);
    EXPECT_TRUE(placeholder->IsConnectedTo(Equalizer(form)->FOutputPin));

    const std::string written = platform::WriteComponentToText(form);
    EXPECT_NE(written.find("\n      Form1.KRMissing1.InputPin"), std::string::npos) << written;
    FreeForms();
    EXPECT_EQ(GetUnloadedPins().Count(), 0); // its only link went with the equaliser
    TComponent* again = Read(written);
    EXPECT_EQ(LinksOf(again), expected);
    EXPECT_EQ(GetUnloadedPins().Count(), 1);
}

TEST_F(LinkStorageTest, AFormStoredUnderOneNameAndReadUnderAnotherFindsItsOwnPins)
{
    // Only the first line says Form2, while the blocks still store their links under Form1. Those
    // names have to lead to the pins of the form being read and not to placeholders.
    TComponent* form = Read(FormText(StoredOrder(), "Form2"));
    EXPECT_EQ(form->Name(), "Form2");
    EXPECT_EQ(LinksOf(form), Renamed(kDemoLinks, "Form2"));
    EXPECT_EQ(GetUnloadedPins().Count(), 0);
}

TEST_F(LinkStorageTest, ARenamedRootRebasesEveryStoredName)
{
    TComponent* form = Read(FormText(StoredOrder()));
    form->SetName("Form3");
    const std::string written = platform::WriteComponentToText(form);
    // No trace of the old name may remain, neither in the Form values nor in the identifiers or
    // the quoted display names.
    EXPECT_EQ(written.find("Form1"), std::string::npos) << written;
    EXPECT_NE(written.find("Form3.KRGraphicEqualizer1.InputPin"), std::string::npos);
    FreeForms();
    TComponent* again = Read(written);
    EXPECT_EQ(LinksOf(again), Renamed(kDemoLinks, "Form3"));
}

// Names of another form are not rebased: a link to a pin of a form that is
// not there stays with its placeholder under its own name.
TEST_F(LinkStorageTest, NamesOfAnotherFormAreLeftAlone)
{
    std::string text = FormText(StoredOrder(), "Form2");
    const std::string sinks = "Form1.KRAudioOut1.InputPin)";
    text.replace(text.find(sinks), sinks.size(), "Form1.KRAudioOut1.InputPin Other1.KRAudioOut1.InputPin)");
    TComponent* form = Read(text);
    // The two halves are treated differently: the source, stored under Form1, now shows as Form2,
    // while the sink keeps Other1.
    EXPECT_EQ(LinksOf(form).count({"Form2.KRGraphicEqualizer1.OutputPin", "Other1.KRAudioOut1.InputPin"}), 1u);
}

TEST_F(LinkStorageTest, AStateStoredForAListPinMadeLaterIsJoinedByThatPin)
{
    // The switch is appended as the last component and joins the state "Shared" from its own
    // stored value, after the spectrum analyser's block.
    std::string text = FormText(StoredOrder(), "Form1",
                                "  object Switch1: TLinkTestSwitch\n"
                                "    ValuePin.Form = Form1\n"
                                "    ValuePin.State = 'Shared'\n"
                                "  end\n");
    const std::string first = "Sinks ((Form1.NZScope1.InputPins._Pin0 'Form1.NZScope1.InputPins.Channel0'))";
    // The element for the first output pin is wrapped: a state with its name, and the original
    // sinks inside it. The link to Channel0 therefore has to survive next to the state.
    text.replace(text.find(first), first.size(),
                 "State ('Shared' Sinks ((Form1.NZScope1.InputPins._Pin0 'Form1.NZScope1.InputPins.Channel0')))");
    TComponent* form = Read(text);
    auto* spectrum = dynamic_cast<TLinkTestSpectrum*>(form->FindComponent("KRSpectrum1"));
    auto* sw = dynamic_cast<TLinkTestSwitch*>(form->FindComponent("Switch1"));
    TGKBasicPin* out0 = spectrum->FOutputPins->GetPin(0);
    ASSERT_NE(out0->GetDispatcher(), nullptr);
    EXPECT_EQ(out0->GetDispatcher()->Name(), "Shared");
    // Both pins have to hold the same dispatcher object; two separate ones with equal names would
    // not connect them.
    EXPECT_EQ(out0->GetDispatcher(), sw->FValuePin->GetDispatcher());
    EXPECT_EQ(LinksOf(form), kDemoLinks);

    // Written back, the state element reads again to the same state.
    const std::string written = platform::WriteComponentToText(form);
    EXPECT_NE(written.find("State\n      (\n        'Shared'"), std::string::npos) << written;
    FreeForms();
    TComponent* again = Read(written);
    spectrum = dynamic_cast<TLinkTestSpectrum*>(again->FindComponent("KRSpectrum1"));
    sw = dynamic_cast<TLinkTestSwitch*>(again->FindComponent("Switch1"));
    ASSERT_NE(spectrum->FOutputPins->GetPin(0)->GetDispatcher(), nullptr);
    EXPECT_EQ(spectrum->FOutputPins->GetPin(0)->GetDispatcher(), sw->FValuePin->GetDispatcher());
    EXPECT_EQ(LinksOf(again), kDemoLinks);
}

TEST_F(LinkStorageTest, AStateConverterWithoutARegisteredConverterLeavesThatLinkUnmadeAndSaysSo)
{
    std::vector<std::string> messages;
    auto previous = platform::SetApplicationExceptionHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const EGKException& x) {
            // Only the link library's own exception keeps its text. Any other is recorded as
            // "other", which fails the check for the pin's name below.
            messages.push_back(x.what());
        } catch (...) {
            messages.push_back("other");
        }
    });
    const std::string text = FormText(StoredOrder(), "Form1",
                                      "  object KRExtra1: TLinkTestInput\n"
                                      "    InputPin.StateConverter = ('Shared' '{00000000-0000-0000-0000-000000000001}'"
                                      " '{00000000-0000-0000-0000-000000000002}')\n"
                                      "  end\n");
    TComponent* form = Read(text);
    // Put back straight after reading and before the first ASSERT, as the installed handler refers
    // to the local vector.
    platform::SetApplicationExceptionHandler(previous);
    // The error goes to the handler instead of ending the read, so Read returns normally and one
    // message is expected for the one link that could not be made.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Form1.KRExtra1.InputPin"), std::string::npos) << messages[0];
    auto* extra = dynamic_cast<TLinkTestInput*>(form->FindComponent("KRExtra1"));
    EXPECT_FALSE(extra->FInputPin->IsConnected());
    EXPECT_EQ(LinksOf(form), kDemoLinks); // the rest of the form read on
}

// A stored value whose layout does not match fails the reading with the
// class library's read error at its position; nothing is left behind.
TEST_F(LinkStorageTest, AValueOfTheWrongLayoutFailsTheReadingWhereItStands)
{
    // Each pair swaps a valid piece for one of the wrong kind: a number for a list, a number
    // inside a nested list, a quoted text for an identifier (twice), a number for a state's name,
    // and a number between "Sinks" and its list. The parentheses stay balanced, so the layout
    // alone is at fault.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"OutputPin.SinkPins = (Form1.KRGraphicEqualizer1.InputPin)", "OutputPin.SinkPins = 12"},
        {"OutputPin.SinkPins = (Form1.KRGraphicEqualizer1.InputPin)", "OutputPin.SinkPins = ((12))"},
        {"InputPin.SourcePin = Form1.KRWavePlayer1.OutputPin", "InputPin.SourcePin = 'text'"},
        {"OutputPins.Form = Form1", "OutputPins.Form = 'Form1'"},
        {"Sinks ((Form1.NZScope1.InputPins._Pin1", "State (12 (Form1.NZScope1.InputPins._Pin1"},
        {"Sinks ((Form1.NZScope1.InputPins._Pin1", "Sinks 7 ((Form1.NZScope1.InputPins._Pin1"},
    };
    for (const auto& [from, to] : cases) {
        std::string text = FormText(StoredOrder());
        // Stops with a clear message if the blocks no longer contain the piece; replace would
        // otherwise throw for a position that was not found.
        ASSERT_NE(text.find(from), std::string::npos) << from;
        text.replace(text.find(from), from.size(), to);
        // Kept out of forms_, because every case frees its own form at the end of the loop.
        auto* form = platform::Create<TLinkTestForm>(nullptr);
        try {
            platform::ReadComponentFromText(text, form);
            ADD_FAILURE() << "read: " << to;
        } catch (const platform::Exception& e) {
            EXPECT_TRUE(e.HasPosition()) << to << ": " << e.what();
        }
        Free(form);
        // Links read before the failing value may have made placeholders, and these must not be
        // there for the next case.
        ReleaseAllUnloadedPins();
    }
}

TEST_F(LinkStorageTest, ThePinsOwnerOfOlderDescriptionsIsReadAndIgnored)
{
    std::string text = FormText(StoredOrder());
    const std::string form = "    OutputPins.Form = Form1\n";
    // The value is put right after the list's Form value. It says False, the opposite of what the
    // list is created with, so the check below can tell ignoring it from applying it.
    text.replace(text.find(form), form.size(), form + "    OutputPins.PinsOwner = False\n");
    TComponent* read = Read(text);
    auto* spectrum = dynamic_cast<TLinkTestSpectrum*>(read->FindComponent("KRSpectrum1"));
    EXPECT_TRUE(spectrum->FOutputPins->GetPinsOwner());
    EXPECT_EQ(LinksOf(read), kDemoLinks);
    EXPECT_EQ(platform::WriteComponentToText(read).find("PinsOwner"), std::string::npos);
}
