// Every layout the link writer writes reads back: sinks ordered after other
// sinks (outside and inside pin lists), a state shared by two forms, and a
// sink joined to a state through a format converter.

#include <gtest/gtest.h>

#include <tuple>

#include "framework/registry/data_type_registry.h"
#include "framework/pins/state_dispatcher.h"
#include "framework/links/unloaded_pin.h"
#include "tests/framework/link_doubles.h"

using namespace links_test;
using platform::Free;

namespace {

// An input of the second stream type. Joining it to a TLinkTestSwitch, whose pin has the first
// type, is what brings a format converter into play.
class TLinkTestBInput : public TComponent {
    PLATFORM_CLASS(TLinkTestBInput, TComponent)
public:
    explicit TLinkTestBInput(TComponent* AOwner)
        : TComponent(AOwner), FInputPin(platform::Create<pins_test::SinkB>(this, "b input", nullptr))
    {}
    ~TLinkTestBInput() override { Free(FInputPin); }
    pins_test::SinkB* FInputPin;
};

// A form without any links: each test makes its own and then writes them. "Form1" occurs once, in
// the first line, so replacing its first occurrence renames the whole form.
const char* const kForm = R"(object Form1: TLinkTestForm
  object KRWavePlayer1: TLinkTestPlayer
  end
  object A1: TLinkTestInput
  end
  object B1: TLinkTestInput
  end
  object C1: TLinkTestInput
  end
  object NZScope1: TLinkTestScope
    Channels = <
      item
        Name = 'Channel0'
      end
      item
        Name = 'Channel1'
      end>
  end
  object KRSpectrum1: TLinkTestSpectrum
  end
  object Switch1: TLinkTestSwitch
  end
  object Converted1: TLinkTestBInput
  end
end
)";

using Entry = std::tuple<std::string, std::string, std::string>; // source, sink, after

// Describes a source's links as text, so that they can be compared after the pins themselves are
// gone. For B1 placed after A1, the entry is the player's OutputPin, Form1.B1.InputPin and
// Form1.A1.InputPin; a sink without a predecessor has an empty third part.
std::vector<Entry> EntriesOf(TGKSourcePin* ASource)
{
    std::vector<Entry> result;
    for (const auto& e : ASource->GetEntries())
        result.emplace_back(ASource->GetFullName(true), e.RealPin->GetFullName(true),
                            e.NotifyAfterPin ? e.NotifyAfterPin->GetFullName(true) : std::string());
    // Sorting takes the order of the sinks out of the comparison; the order that counts is kept in
    // the third part of each entry.
    std::sort(result.begin(), result.end());
    return result;
}

// Gives null for an unknown name or another class. Most callers use the result unchecked, so the
// names have to match those in kForm.
template <class T>
T* Find(TComponent* AForm, const char* AName)
{
    return dynamic_cast<T*>(AForm->FindComponent(AName));
}

// Keeps the forms a test has read and frees them afterwards. A test that frees a form itself has
// to take it out of forms_, or TearDown would free it a second time.
class LinkLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterLinkTestClasses();
        platform::RegisterClass(&TLinkTestBInput::StaticClassInfo());
    }
    void TearDown() override
    {
        for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
            Free(*it);
        // The placeholders are kept globally, outside the forms, so leftovers are released here
        // before the next test can find them.
        ReleaseAllUnloadedPins();
    }
    TComponent* Read(const std::string& AText)
    {
        auto* form = platform::Create<TLinkTestForm>(nullptr);
        // Stored before the text is read, so that TearDown frees the form even if reading throws.
        forms_.push_back(form);
        platform::ReadComponentFromText(AText, form);
        return form;
    }
    std::vector<TComponent*> forms_;
};

} // namespace

inline const platform::TClassInfo& TLinkTestBInput::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<TLinkTestBInput>("TLinkTestBInput")
                                                  .Property("InputPin", &TLinkTestBInput::FInputPin)
                                                  .Build();
    return info;
}

TEST_F(LinkLayoutsTest, SinksOrderedAfterOtherSinksReadBackInsideAndOutsidePinLists)
{
    TComponent* form = Read(kForm);
    auto* player = Find<TLinkTestPlayer>(form, "KRWavePlayer1");
    auto* scope = Find<TLinkTestScope>(form, "NZScope1");
    auto* spectrum = Find<TLinkTestSpectrum>(form, "KRSpectrum1");
    SinkA* a = Find<TLinkTestInput>(form, "A1")->FInputPin;
    SinkA* b = Find<TLinkTestInput>(form, "B1")->FInputPin;
    SinkA* c = Find<TLinkTestInput>(form, "C1")->FInputPin;
    // The list hands out pins by their base type; connecting sinks needs the source type.
    auto* out0 = dynamic_cast<TGKSourcePin*>(spectrum->FOutputPins->GetPin(0));
    SinkA* channel0 = scope->ChannelPin(0);
    SinkA* channel1 = scope->ChannelPin(1);
    ASSERT_TRUE(a->Connect(player->FOutputPin));
    ASSERT_TRUE(b->ConnectAfter(player->FOutputPin, a)); // (Ident After); B's source ((Ident After))
    ASSERT_TRUE(channel0->Connect(out0));
    // A "Sinks" element (Ident After Display); the channel's source (((Ident Display) After)).
    ASSERT_TRUE(channel1->ConnectAfter(out0, channel0));
    ASSERT_TRUE(c->ConnectAfter(out0, channel0)); // a "Sinks" element (Ident After)
    // Both lists hold strings and are taken now, because the form and its pins are freed before
    // the comparison. The player should have two entries and the spectrum analyser's first pin
    // three.
    const std::vector<Entry> player_entries = EntriesOf(player->FOutputPin);
    const std::vector<Entry> spectrum_entries = EntriesOf(out0);

    const std::string written = platform::WriteComponentToText(form);
    // The outer parentheses hold a single element, which is itself a list: first the source, then
    // the sink it comes after. A link without a predecessor has no such inner list.
    EXPECT_NE(written.find("B1: TLinkTestInput\n    InputPin.Form = Form1\n    InputPin.SourcePin = (\n      (\n"
                           "        Form1.KRWavePlayer1.OutputPin\n        Form1.A1.InputPin))"),
              std::string::npos)
        << written;
    // Freed before reading its text, so that Form1 names one form only while the stored names are
    // looked up.
    Free(form);
    forms_.clear();
    TComponent* again = Read(written);
    auto* spectrumAgain = Find<TLinkTestSpectrum>(again, "KRSpectrum1");
    EXPECT_EQ(EntriesOf(Find<TLinkTestPlayer>(again, "KRWavePlayer1")->FOutputPin), player_entries);
    EXPECT_EQ(EntriesOf(dynamic_cast<TGKSourcePin*>(spectrumAgain->FOutputPins->GetPin(0))), spectrum_entries);
    // No placeholder left means that every stored name has found its real pin.
    EXPECT_EQ(GetUnloadedPins().Count(), 0);
    // Links stored on both ends are made from whichever end is read first,
    // so a source may take its sinks back in another order; the links and
    // their after pins are the same.
}

TEST_F(LinkLayoutsTest, AStateSharedByTwoFormsListsTheOtherFormsMembersAndReadsBack)
{
    TComponent* form1 = Read(kForm);
    std::string second = kForm;
    second.replace(second.find("Form1"), 5, "Form2");
    TComponent* form2 = Read(second);
    ASSERT_EQ(form2->Name(), "Form2");
    auto* switch1 = Find<TLinkTestSwitch>(form1, "Switch1");
    auto* switch2 = Find<TLinkTestSwitch>(form2, "Switch1");
    ASSERT_TRUE(switch1->FValuePin->ConnectByState(switch2->FValuePin));
    ASSERT_NE(switch1->FValuePin->GetDispatcher(), nullptr);
    // A copy of the name is needed, as the dispatcher is gone once the first form is freed.
    const std::string shared = switch1->FValuePin->GetDispatcher()->Name();

    const std::string written = platform::WriteComponentToText(form1);
    // The state's name comes first and then the member from the other form. The pin being written
    // is not listed itself.
    EXPECT_NE(written.find("ValuePin.State = (\n      '" + shared + "'\n      Form2.Switch1.ValuePin)"),
              std::string::npos)
        << written;
    Free(form1);
    // The first form read is at the front; the second stays in the list for TearDown.
    forms_.erase(forms_.begin());
    EXPECT_EQ(switch2->FValuePin->GetDispatcher(), nullptr); // a state of one pin is no state
    // Read again, the pin joins the dispatcher of that name, which the other
    // form's pin joins too when it reads its own "State".
    switch2->FValuePin->ConnectToStateByName(shared);
    TComponent* again = Read(written);
    TGKStateDispatcher* d = Find<TLinkTestSwitch>(again, "Switch1")->FValuePin->GetDispatcher();
    ASSERT_NE(d, nullptr);
    // Comparing the pointers shows that both pins share one dispatcher, not merely two of the same
    // name. The count of 2 is the pin of Form2 and the pin just read.
    EXPECT_EQ(d, switch2->FValuePin->GetDispatcher());
    EXPECT_EQ(d->GetPinCount(), 2);
}

TEST_F(LinkLayoutsTest, ASinkJoinedThroughAConverterReadsBackThroughANewConverter)
{
    TComponent* form = Read(kForm);
    auto* sw = Find<TLinkTestSwitch>(form, "Switch1");
    auto* sink = Find<TLinkTestBInput>(form, "Converted1")->FInputPin;
    ASSERT_TRUE(sw->FValuePin->Connect(sink));
    ASSERT_TRUE(sink->HasStateConverter());
    const std::string name = sink->GetDispatcher()->Name();
    const std::string written = platform::WriteComponentToText(form);
    // Three parts are stored: the state's name, the type the state carries and the type the sink
    // takes. That is enough to make a new converter when reading.
    EXPECT_NE(written.find("InputPin.StateConverter = (\n      '" + name + "'\n      '" +
                           DataTypeIDToText(pins_test::IStreamA::IID) + "'\n      '" +
                           DataTypeIDToText(pins_test::IStreamB::IID) + "')"),
              std::string::npos)
        << written;
    Free(form);
    forms_.clear();
    // With the old converter gone the count is back at zero, so the 1 expected after reading can
    // only be the newly made one.
    EXPECT_EQ(pins_test::ConverterAB::Alive.load(), 0);

    TComponent* again = Read(written);
    sw = Find<TLinkTestSwitch>(again, "Switch1");
    sink = Find<TLinkTestBInput>(again, "Converted1")->FInputPin;
    ASSERT_NE(sink->GetDispatcher(), nullptr);
    EXPECT_EQ(sink->GetDispatcher(), sw->FValuePin->GetDispatcher());
    EXPECT_TRUE(sink->HasStateConverter());
    EXPECT_EQ(pins_test::ConverterAB::Alive.load(), 1);
    // A value sent by the state pin reaches the sink through the converter.
    sink->Count = 0;
    // The counter was reset just before, so anything that arrived during reading does not count
    // and exactly one operation is expected.
    sw->FValuePin->Notify(TGKNotifyOperation::Create());
    EXPECT_EQ(sink->Count.load(), 1);
}
