// test-labels: gui
// test-app: gui
// The scope in a stored form: its channels, the links of its input pins, its
// axes and element collections write and read back unchanged; links stored
// by name reach the channels' pins; older forms' "AxisIndex_" and points
// "Color" still read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/startup/system_units.h"
#include "data/streams/nz_pins.h"
#include "framework/links/pin_list.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/custom_form.h"
#include "platform/classes/filer.h"
#include "platform/classes/typinfo.h"
#include "scope/axes/scope_axes.h"
#include "scope/channels/channel_collection.h"
#include "scope/core/scope_control.h"
#include "scope/elements/cursors/cursor_link.h"
#include "scope/elements/cursors/display_cursor.h"
#include "scope/elements/text_label.h"
#include "scope/elements/zones/display_zone.h"

namespace scope_store_test {

using namespace platform;

namespace {

// A source with two real output pins in a pin list, as an analyser has.
class TStoreTestSource : public TComponent {
    PLATFORM_CLASS(TStoreTestSource, TComponent)
public:
    explicit TStoreTestSource(TComponent* AOwner) : TComponent(AOwner), FOutputPins(Create<TGKPinList>(this, true))
    {
        for (int i = 0; i < 2; ++i)
            FOutputPins->Add(Create<TNZGKRealSourcePin>(this, nullptr, nullptr));
    }
    ~TStoreTestSource() override { FreeAndNil(FOutputPins); }
    TGKPinList* OutputPins() const { return FOutputPins; }

private:
    TGKPinList* FOutputPins;
};

const TClassInfo& TStoreTestSource::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TStoreTestSource>("TStoreTestSource")
                                        .Property("OutputPins", &TStoreTestSource::OutputPins)
                                        .Build();
    return info;
}

struct ScopeStore : ::testing::Test {
    std::unique_ptr<TStreamUnits> units = std::make_unique<TStreamUnits>();

    void SetUp() override { RegisterClasses<TCustomForm, TNZScope, TStoreTestSource>(); }
    void TearDown() override { units.reset(); }

    static TNZScope* ScopeOf(TComponent& ARoot) { return dynamic_cast<TNZScope*>(ARoot.FindComponent("NZScope1")); }
    static TStoreTestSource* SourceOf(TComponent& ARoot)
    {
        return dynamic_cast<TStoreTestSource*>(ARoot.FindComponent("KRSpectrum1"));
    }
    // A form as the application places it: the scope first, then the source,
    // its two pins linked to two bar channels.
    static void Place(TComponent& ARoot)
    {
        ARoot.SetName("Form1");
        auto* scope = new TNZScope(&ARoot);
        scope->SetName("NZScope1");
        auto* source = new TStoreTestSource(&ARoot);
        source->SetName("KRSpectrum1");
        TNZScopeChannels* channels = scope->Channels();
        channels->Add();
        for (int i = 0; i < 2; ++i) {
            channels->GetItem(i)->SetWidth(3);
            channels->GetItem(i)->SetChannelMode(cmBar);
            ASSERT_TRUE(source->OutputPins()->GetPin(i)->Connect(scope->InputPins()->GetPin(i)));
        }
    }
    static bool Linked(TComponent& ARoot, int AChannel, int ASource)
    {
        TNZScopeChannel* channel = ScopeOf(ARoot)->Channels()->GetItem(AChannel);
        return channel->InputPin()->IsConnectedTo(SourceOf(ARoot)->OutputPins()->GetPin(ASource));
    }
};

TEST_F(ScopeStore, AScopeWithLinkedChannelsWritesAndReadsBackUnchanged)
{
    TCustomForm form(nullptr);
    Place(form);
    const std::string text = WriteComponentToText(&form);
    for (const char* expected : {"Channels = <", "Name = 'Channel1'", "ChannelMode = cmBar", "InputPins.Form = Form1",
                                 "XInputPins.", "Cursors = <>", "CursorLinks = <>", "Labels = <>", "Zones = <>",
                                 "Ellipses = <>", "XAxis.", "YAxis.", "DataView."})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    TCustomForm read(nullptr);
    ReadComponentFromText(text, &read);
    ASSERT_NE(ScopeOf(read), nullptr);
    ASSERT_EQ(ScopeOf(read)->Channels()->Count(), 2);
    EXPECT_EQ(ScopeOf(read)->InputPins()->GetCount(), 2);
    EXPECT_EQ(ScopeOf(read)->XInputPins()->GetCount(), 2);
    EXPECT_TRUE(Linked(read, 0, 0));
    EXPECT_TRUE(Linked(read, 1, 1));
    EXPECT_FALSE(Linked(read, 0, 1));
    EXPECT_EQ(ScopeOf(read)->Channels()->GetItem(1)->Color(), clLime);
    EXPECT_EQ(WriteComponentToText(&read), text);
}

// The links as the application's form stores them: by display name on the
// scope's side and on the source's side, each end naming the other.
TEST_F(ScopeStore, LinksStoredByNameReachTheChannelPins)
{
    const char* const scopeList = "    InputPins.Form = Form1\n"
                                  "    InputPins.Pins = (\n"
                                  "      (\n"
                                  "        Form1.KRSpectrum1.OutputPins._Pin0\n"
                                  "        'Form1.KRSpectrum1.OutputPins.Pin [0]')\n"
                                  "      (\n"
                                  "        Form1.KRSpectrum1.OutputPins._Pin1\n"
                                  "        'Form1.KRSpectrum1.OutputPins.Pin [1]'))\n";
    const char* const sourceList = "    OutputPins.Form = Form1\n"
                                   "    OutputPins.Pins = (\n"
                                   "      Sinks\n"
                                   "      (\n"
                                   "        (\n"
                                   "          Form1.NZScope1.InputPins._Pin0\n"
                                   "          'Form1.NZScope1.InputPins.Channel0'))\n"
                                   "      Sinks\n"
                                   "      (\n"
                                   "        (\n"
                                   "          Form1.NZScope1.InputPins._Pin1\n"
                                   "          'Form1.NZScope1.InputPins.Channel1')))\n";
    // A link stored on one end only is made when the other end exists by
    // then: the source read first, or the source naming the scope's pins.
    const struct {
        const char* name;
        const char* scopeSide;
        const char* sourceSide;
        bool sourceFirst;
    } cases[] = {{"both ends", scopeList, sourceList, false},
                 {"scope side, source read first", scopeList, "", true},
                 {"source side only", "", sourceList, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string scope = std::string("  object NZScope1: TNZScope\n"
                                              "    Channels = <\n"
                                              "      item\n"
                                              "        Name = 'Channel0'\n"
                                              "        Color = clRed\n"
                                              "      end\n"
                                              "      item\n"
                                              "        Name = 'Channel1'\n"
                                              "        Color = clLime\n"
                                              "      end>\n") +
                                  c.scopeSide + "  end\n";
        const std::string source = std::string("  object KRSpectrum1: TStoreTestSource\n") + c.sourceSide + "  end\n";
        const std::string text =
            "object Form1: TCustomForm\n" + (c.sourceFirst ? source + scope : scope + source) + "end\n";
        TCustomForm form(nullptr);
        ReadComponentFromText(text, &form);
        ASSERT_EQ(ScopeOf(form)->Channels()->Count(), 2);
        EXPECT_TRUE(Linked(form, 0, 0));
        EXPECT_TRUE(Linked(form, 1, 1));
        EXPECT_FALSE(Linked(form, 1, 0));
        EXPECT_EQ(ScopeOf(form)->Channels()->GetItem(0)->Color(), clRed);
        EXPECT_EQ(ScopeOf(form)->InputPins()->GetPinName(1), "Channel1");
    }
}

TEST_F(ScopeStore, ElementCollectionsWriteAndReadBack)
{
    TCustomForm form(nullptr);
    Place(form);
    TNZScope* scope = ScopeOf(form);
    TNZDisplayCursor* first = scope->Cursors()->Add();
    TNZDisplayCursor* second = scope->Cursors()->Add();
    TNZDisplayCursorLink* link = scope->CursorLinks()->Add();
    link->SetBeginCursor(first);
    link->SetEndCursor(second);
    scope->Zones()->Add()->SetName("Band");
    scope->Ellipses()->Add();
    scope->Labels()->Add()->SetName("Note");
    const std::string text = WriteComponentToText(&form);

    TCustomForm read(nullptr);
    ReadComponentFromText(text, &read);
    TNZScope* copy = ScopeOf(read);
    ASSERT_EQ(copy->Cursors()->Count(), 2);
    ASSERT_EQ(copy->CursorLinks()->Count(), 1);
    EXPECT_EQ(copy->CursorLinks()->GetItem(0)->BeginCursor(), copy->Cursors()->GetItem(0));
    EXPECT_EQ(copy->CursorLinks()->GetItem(0)->EndCursor(), copy->Cursors()->GetItem(1));
    ASSERT_EQ(copy->Zones()->Count(), 1);
    EXPECT_EQ(static_cast<TNZSceneItem*>(copy->Zones()->Items(0))->Name(), "Band");
    EXPECT_EQ(copy->Ellipses()->Count(), 1);
    ASSERT_EQ(copy->Labels()->Count(), 1);
    EXPECT_EQ(static_cast<TNZSceneItem*>(copy->Labels()->Items(0))->Name(), "Note");
    EXPECT_EQ(WriteComponentToText(&read), text);
}

// Older forms: the axis indexes in "AxisIndex_" (Y first, then X) bind the
// channel whether its axes were read before it or only after it; an index
// without an axis leaves the main axis.
TEST_F(ScopeStore, StoredAxisIndexesBindTheChannelOnceTheFormIsRead)
{
    const std::string axes = "    XAxis.AdditionalAxes = <\n"
                             "      item\n"
                             "      end>\n"
                             "    YAxis.AdditionalAxes = <\n"
                             "      item\n"
                             "      end\n"
                             "      item\n"
                             "      end>\n";
    const struct {
        const char* name;
        const char* indexes;
        bool axesFirst;
        int y, x;
    } cases[] = {
        {"axes read first", "(\n          2\n          1)", true, 2, 1},
        {"axes read after the channel", "(\n          2\n          1)", false, 2, 1},
        {"Y only", "(\n          1)", false, 1, 0},
        {"no such axis", "(\n          7\n          3)", true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string channels = std::string("    Channels = <\n"
                                                 "      item\n"
                                                 "        Name = 'Channel0'\n"
                                                 "        AxisIndex_ = ") +
                                     c.indexes + "\n      end>\n";
        const std::string text = "object Form1: TCustomForm\n  object NZScope1: TNZScope\n" +
                                 (c.axesFirst ? axes + channels : channels + axes) + "  end\nend\n";
        TCustomForm form(nullptr);
        ReadComponentFromText(text, &form);
        TNZScope* scope = ScopeOf(form);
        TNZScopeChannel* channel = scope->Channels()->GetItem(0);
        EXPECT_EQ(channel->GetYAxis(), scope->GetYAxis(c.y));
        EXPECT_EQ(channel->GetXAxis(), scope->GetXAxis(c.x));
        EXPECT_EQ(channel->YAxisIndex(), c.y);
        EXPECT_EQ(channel->XAxisIndex(), c.x);
    }
}

// Older forms gave the point marks one "Color" for pen and brush, by name or
// by number; it is read, never written again.
TEST_F(ScopeStore, TheOldPointsColourSetsPenAndBrushAndIsNotWrittenAgain)
{
    const struct {
        const char* stored;
        TColor colour;
    } cases[] = {{"clBlue", clBlue}, {"65535", clYellow}, {"clCream", static_cast<TColor>(0xF0FBFF)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string text = std::string("object Form1: TCustomForm\n"
                                             "  object NZScope1: TNZScope\n"
                                             "    Channels = <\n"
                                             "      item\n"
                                             "        Color = clLime\n"
                                             "        Points.Color = ") +
                                 c.stored +
                                 "\n"
                                 "      end>\n"
                                 "  end\n"
                                 "end\n";
        TCustomForm form(nullptr);
        ReadComponentFromText(text, &form);
        TNZScopeChannel* channel = ScopeOf(form)->Channels()->GetItem(0);
        EXPECT_EQ(channel->Color(), clLime);
        EXPECT_EQ(channel->Points()->Pen()->Color(), c.colour);
        EXPECT_EQ(channel->Points()->Brush()->Color(), c.colour);
        const std::string written = WriteComponentToText(&form);
        EXPECT_EQ(written.find("Points.Color"), std::string::npos) << written;
        EXPECT_NE(written.find("Color = clLime"), std::string::npos) << written;
    }
}

} // namespace

} // namespace scope_store_test
