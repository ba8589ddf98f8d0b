// test-labels: gui
// test-app: gui
// The scope in a stored form: its channels, the links of its input pins, its
// axes and element collections write and read back unchanged; links stored
// by name reach the channels' pins; older forms' "AxisIndex_" and points
// "Color" still read. A scope with every kind of element, an attached
// element control and every event bound writes, reads back and draws the
// same.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data/startup/system_units.h"
#include "data/streams/nz_pins.h"
#include "framework/links/pin_list.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/custom_form.h"
#include "platform/classes/filer.h"
#include "platform/classes/typinfo.h"
#include "platform/graphics/color_type.h"
#include "platform/graphics/colors.h"
#include "scope/axes/auto_scaling.h"
#include "scope/axes/scope_axes.h"
#include "scope/channels/channel_data.h"
#include "scope/channels/channel_collection.h"
#include "scope/core/scope_control.h"
#include "scope/elements/cursors/cursor_link.h"
#include "scope/elements/cursors/display_cursor.h"
#include "scope/elements/text_label.h"
#include "scope/elements/zones/display_zone.h"
#include "scope/markers/channel_marker.h"
#include "tests/support/pictures.h"
#include "tests/support/user_locale.h"

namespace scope_store_test {

using namespace platform;

namespace {

// A source with two real output pins in a pin list, as an analyser has.
class TStoreTestSource : public TComponent {
    PLATFORM_CLASS(TStoreTestSource, TComponent)
public:
    // The pin list is made in the initialiser list, so it already exists when the body adds the
    // two pins. Place connects these pins by index, so the source must have as many pins as the
    // scope has channels in these tests.
    explicit TStoreTestSource(TComponent* AOwner) : TComponent(AOwner), FOutputPins(Create<TGKPinList>(this, true))
    {
        for (int i = 0; i < 2; ++i)
            FOutputPins->Add(Create<TNZGKRealSourcePin>(this, nullptr, nullptr));
    }
    // The derived destructor runs before TComponent's, so the list goes while the component base
    // is still whole.
    ~TStoreTestSource() override { FreeAndNil(FOutputPins); }
    TGKPinList* OutputPins() const { return FOutputPins; }

private:
    TGKPinList* FOutputPins;
};

// Publishing OutputPins is what puts the source's side of the links into the stored form. The
// property has a getter and no setter: reading fills the list the constructor made and does not
// replace it.
const TClassInfo& TStoreTestSource::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TStoreTestSource>("TStoreTestSource")
                                        .Property("OutputPins", &TStoreTestSource::OutputPins)
                                        .Build();
    return info;
}

// A form with one handler for every event signature the scope publishes,
// so that every event can be bound by name.
class TStoreTestForm : public TCustomForm {
    PLATFORM_CLASS(TStoreTestForm, TCustomForm)
public:
    using TCustomForm::TCustomForm;
    // The bodies are empty because the tests look only at which handler is bound. They also leave
    // their by-reference arguments as they came, so the handlers can stay bound while the scope
    // paints without changing the picture.
    void Notify(TObject*) {}
    void Key(TObject*, std::uint16_t&, TShiftState) {}
    void KeyPress(TObject*, char&) {}
    void Mouse(TObject*, TMouseButton, TShiftState, int, int) {}
    void MouseMove(TObject*, TShiftState, int, int) {}
    void StartDrag(TObject*, TDragObject*&) {}
    void StartDock(TObject*, TDragDockObject*&) {}
    void DragOver(TObject*, TObject*, int, int, TDragState, bool&) {}
    // Several events share this signature: a drop, the end of a drag and the end of a dock. That
    // is why the stored text is expected to show "OnEndDrag = DragDrop" and "OnEndDock = DragDrop"
    // beside "OnDragDrop = DragDrop".
    void DragDrop(TObject*, TObject*, int, int) {}
    void ZoomChanged(TObject*, TNZZoomOperation, const TNZRealRanges&) {}
    void DataToolTip(TObject*, TPoint, TNZRealPoint, std::string&) {}
    void OverChannel(TObject*, int, int, int, TNZRealPoint) {}
    void HitLabel(TObject*, double, double, std::string&) {}
    void PositionChange(TObject*, int, const TNZRealPoint&, const TNZRealPoint&) {}
    void MarkerDragged(TObject*, int, int) {}
    void MarkerClick(TObject*, int, int, TNZRealPoint, bool&) {}
    void ChannelClick(TObject*, int, int, int, TNZRealPoint, bool&) {}
    void SampleDraw(TObject*, double, double, TCanvas*&, bool, bool&) {}
    void ChannelDraw(TObject*, int, const double*, int, bool) {}
    void ContextPopup(TObject*, TPoint, bool&) {}
};

const TClassInfo& TStoreTestForm::StaticClassInfo()
{
    // The quoted names are what the stored form holds after an event's name, as in "OnKeyDown =
    // Key", and what reading looks up again. A handler added to the class but not listed here
    // can't be found by BindEveryEvent, which walks this table.
    static const TClassInfo& info = TClassBuilder<TStoreTestForm>("TStoreTestForm")
                                        .Method("Notify", &TStoreTestForm::Notify)
                                        .Method("Key", &TStoreTestForm::Key)
                                        .Method("KeyPress", &TStoreTestForm::KeyPress)
                                        .Method("Mouse", &TStoreTestForm::Mouse)
                                        .Method("MouseMove", &TStoreTestForm::MouseMove)
                                        .Method("StartDrag", &TStoreTestForm::StartDrag)
                                        .Method("StartDock", &TStoreTestForm::StartDock)
                                        .Method("DragOver", &TStoreTestForm::DragOver)
                                        .Method("DragDrop", &TStoreTestForm::DragDrop)
                                        .Method("ZoomChanged", &TStoreTestForm::ZoomChanged)
                                        .Method("DataToolTip", &TStoreTestForm::DataToolTip)
                                        .Method("OverChannel", &TStoreTestForm::OverChannel)
                                        .Method("HitLabel", &TStoreTestForm::HitLabel)
                                        .Method("PositionChange", &TStoreTestForm::PositionChange)
                                        .Method("MarkerDragged", &TStoreTestForm::MarkerDragged)
                                        .Method("MarkerClick", &TStoreTestForm::MarkerClick)
                                        .Method("ChannelClick", &TStoreTestForm::ChannelClick)
                                        .Method("SampleDraw", &TStoreTestForm::SampleDraw)
                                        .Method("ChannelDraw", &TStoreTestForm::ChannelDraw)
                                        .Method("ContextPopup", &TStoreTestForm::ContextPopup)
                                        .Build();
    return info;
}

// A control attached to the display as an element: it fills its own bounds
// with its colour when the scene draws the elements.
class TStoreTestElement : public TNZCustomControlItem, public IRQComponentElement, public INZDisplayElementDraw {
    PLATFORM_CLASS(TStoreTestElement, TNZCustomControlItem)
public:
    using TNZCustomControlItem::TNZCustomControlItem;
    TClass GetComponentListClass() const override { return &TRQComponentElements::StaticClassInfo(); }
    // Nothing is kept that depends on the bounds: DrawElement asks for BoundsRect each time it
    // draws, so a move or resize needs no work here.
    void DisplayBoundsChanged() override {}
    // The flag and the six floats are ignored, so the result depends only on the bounds and the
    // fill colour. Both are stored with the form, which lets the picture of the copy be compared
    // with that of the original.
    void DrawElement(TCanvas* ACanvas, bool, float, float, float, float, float, float) override
    {
        ACanvas->Brush()->SetColor(FFill);
        ACanvas->FillRect(BoundsRect());
    }
    TColor Fill() const { return FFill; }
    void SetFill(TColor Value) { FFill = Value; }

private:
    // The tests set other colours than this default, so a Fill lost in storing would leave the
    // copy's element black and make the two pictures differ.
    TColor FFill = clBlack;
};

const TClassInfo& TStoreTestElement::StaticClassInfo()
{
    // Fill needs both accessors: writing takes the colour through the getter, and reading puts it
    // into a newly created element through the setter.
    static const TClassInfo& info = TClassBuilder<TStoreTestElement>("TStoreTestElement")
                                        .Property("Fill", &TStoreTestElement::Fill, &TStoreTestElement::SetFill)
                                        .Type(TColorTypeInfo())
                                        .Build();
    return info;
}

// GoogleTest makes a new fixture object for each test, so each starts with its own stream units.
// As a member initialiser they are in place before SetUp and before a test builds its first scope.
struct ScopeStore : ::testing::Test {
    std::unique_ptr<TStreamUnits> units = std::make_unique<TStreamUnits>();

    // Reading creates objects from the class names in the text, as in "object NZScope1: TNZScope",
    // so the classes have to be registered before a test reads a form. This runs before each test,
    // so registering the same classes again must be harmless.
    void SetUp() override
    {
        RegisterClasses<TCustomForm, TNZScope, TStoreTestSource, TStoreTestForm, TStoreTestElement>();
    }
    // The forms are locals of the test bodies and are gone by the time TearDown runs, so the units
    // outlast every scope that was built on them.
    void TearDown() override { units.reset(); }

    // The result is null when no component has that name or when it is of another class. The same
    // lookup serves a form built by Place and one read from text, because the names are stored
    // too.
    static TNZScope* ScopeOf(TComponent& ARoot) { return dynamic_cast<TNZScope*>(ARoot.FindComponent("NZScope1")); }
    static TStoreTestSource* SourceOf(TComponent& ARoot)
    {
        return dynamic_cast<TStoreTestSource*>(ARoot.FindComponent("KRSpectrum1"));
    }
    // A form as the application places it: the scope first, then the source,
    // its two pins linked to two bar channels.
    static void Place(TComponent& ARoot)
    {
        // The names are needed for more than lookup: stored links spell out the whole path, such
        // as Form1.KRSpectrum1.OutputPins, so the root and both components must be named for the
        // links to be written and found again.
        ARoot.SetName("Form1");
        // The scope and the source are owned by the root, which frees them, so nothing here or in
        // the tests deletes them.
        auto* scope = new TNZScope(&ARoot);
        scope->SetName("NZScope1");
        auto* source = new TStoreTestSource(&ARoot);
        source->SetName("KRSpectrum1");
        TNZScopeChannels* channels = scope->Channels();
        // A new scope already has one channel, so a single Add gives the two that the loop below
        // indexes as 0 and 1.
        channels->Add();
        for (int i = 0; i < 2; ++i) {
            channels->GetItem(i)->SetWidth(3);
            channels->GetItem(i)->SetChannelMode(cmBar);
            // Source pin i goes to the input pin of channel i, which is the pairing Linked checks.
            // ASSERT_TRUE works here because Place returns void; a failure leaves Place but not
            // the test that called it.
            ASSERT_TRUE(source->OutputPins()->GetPin(i)->Connect(scope->InputPins()->GetPin(i)));
        }
    }
    // The pin is taken from the channel itself and not from the scope's pin list, so a true result
    // also shows that the channel holds the right pin. The channel's index comes first, the source
    // pin's second.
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
    // Collections without items are still written, as "<>", so their names are expected even
    // though Place adds no elements. These searches only show that a part is present; the
    // comparison of whole texts at the end covers the values.
    for (const char* expected : {"Channels = <", "Name = 'Channel1'", "ChannelMode = cmBar", "InputPins.Form = Form1",
                                 "XInputPins.", "Cursors = <>", "CursorLinks = <>", "Labels = <>", "Zones = <>",
                                 "Ellipses = <>", "XAxis.", "YAxis.", "DataView."})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    // The first form is still alive and is also called Form1. Linked looks at the source inside
    // the form just read, so it would fail if the stored names had been resolved to the pins of
    // the first form.
    TCustomForm read(nullptr);
    ReadComponentFromText(text, &read);
    ASSERT_NE(ScopeOf(read), nullptr);
    // A new scope starts with one channel, so a count of 2 shows that the stored items take its
    // place. Were they added to it, there would be 3.
    ASSERT_EQ(ScopeOf(read)->Channels()->Count(), 2);
    EXPECT_EQ(ScopeOf(read)->InputPins()->GetCount(), 2);
    EXPECT_EQ(ScopeOf(read)->XInputPins()->GetCount(), 2);
    EXPECT_TRUE(Linked(read, 0, 0));
    EXPECT_TRUE(Linked(read, 1, 1));
    // The crossed pair must not be linked; without this check, pins connected to everything would
    // pass the two above.
    EXPECT_FALSE(Linked(read, 0, 1));
    // Place sets no colour, so this is the colour the second channel was given when it was added,
    // and it has to survive the trip.
    EXPECT_EQ(ScopeOf(read)->Channels()->GetItem(1)->Color(), clLime);
    // Writing the copy again and comparing whole texts catches a change in any stored property,
    // including those no check above names.
    EXPECT_EQ(WriteComponentToText(&read), text);
}

// The links as the application's form stores them: by display name on the
// scope's side and on the source's side, each end naming the other.
TEST_F(ScopeStore, LinksStoredByNameReachTheChannelPins)
{
    // Each entry holds two forms of one path: first the pin by its index, as _Pin0, then in quotes
    // the path ending in its display name, as 'Pin [0]'. The entries stand in the order of the
    // scope's own pins, so the first belongs to channel 0.
    const char* const scopeList = "    InputPins.Form = Form1\n"
                                  "    InputPins.Pins = (\n"
                                  "      (\n"
                                  "        Form1.KRSpectrum1.OutputPins._Pin0\n"
                                  "        'Form1.KRSpectrum1.OutputPins.Pin [0]')\n"
                                  "      (\n"
                                  "        Form1.KRSpectrum1.OutputPins._Pin1\n"
                                  "        'Form1.KRSpectrum1.OutputPins.Pin [1]'))\n";
    // The source's side has one more level of brackets, because each of its pins carries a list of
    // sinks and not a single partner. The quoted paths end in the channel names, which are the
    // display names of the scope's pins.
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
        // The channels come before the pin lists in the text, so the pins called Channel0 and
        // Channel1 exist by the time a link that names them is read.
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
        // The order of the two objects matters for links stored on one end only. With the list on
        // the scope's side, the source has to come first so that its pins are there to be found.
        const std::string text =
            "object Form1: TCustomForm\n" + (c.sourceFirst ? source + scope : scope + source) + "end\n";
        TCustomForm form(nullptr);
        ReadComponentFromText(text, &form);
        ASSERT_EQ(ScopeOf(form)->Channels()->Count(), 2);
        EXPECT_TRUE(Linked(form, 0, 0));
        EXPECT_TRUE(Linked(form, 1, 1));
        EXPECT_FALSE(Linked(form, 1, 0));
        EXPECT_EQ(ScopeOf(form)->Channels()->GetItem(0)->Color(), clRed);
        // No pin name is stored as such; the pin takes its name from the channel, which is what
        // makes the paths in the source's list resolve.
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
    // The link refers to two other items of the same scope, so storing it tests references between
    // collections as well as plain values.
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
    // The pointers are compared with the copy's own cursors, so a link to the wrong cursor, or to
    // one in the first form, would fail even though both cursors were read correctly.
    EXPECT_EQ(copy->CursorLinks()->GetItem(0)->BeginCursor(), copy->Cursors()->GetItem(0));
    EXPECT_EQ(copy->CursorLinks()->GetItem(0)->EndCursor(), copy->Cursors()->GetItem(1));
    ASSERT_EQ(copy->Zones()->Count(), 1);
    EXPECT_EQ(static_cast<TNZSceneItem*>(copy->Zones()->Items(0))->Name(), "Band");
    EXPECT_EQ(copy->Ellipses()->Count(), 1);
    ASSERT_EQ(copy->Labels()->Count(), 1);
    EXPECT_EQ(static_cast<TNZSceneItem*>(copy->Labels()->Items(0))->Name(), "Note");
    EXPECT_EQ(WriteComponentToText(&read), text);
}

// A form stores its numbers with '.' whatever the locale it is written
// under, and reads them back the same under any other.
TEST_F(ScopeStore, AFormWrittenUnderOneLocaleReadsBackTheSameUnderAnother)
{
    // The values are later compared for exact equality, so the text must carry enough digits to
    // give back the same double. 0.1 has no exact binary form, 1e-7 may be written with an
    // exponent, and 12345.678 is large enough to show a thousands separator if the locale adds
    // one.
    const double values[] = {2.5, -0.125, 1e-7, 12345.678, 0.1};
    const auto write = [&](const char* ALocale) {
        testsupport::UserLocale locale(ALocale);
        // This is EXPECT and not ASSERT because the lambda returns a string, and GoogleTest's
        // ASSERT macros can be used only in functions that return void.
        EXPECT_TRUE(locale.Installed()) << ALocale << " is not installed: run scripts/install-deps";
        TCustomForm form(nullptr);
        Place(form);
        TNZScope* scope = ScopeOf(form);
        scope->YAxis()->Max()->SetValue(values[0]);
        scope->YAxis()->Min()->SetValue(values[1]);
        TNZDisplayZone* zone = scope->Zones()->Add();
        zone->Points()->AddPoint(values[2], values[3]);
        scope->Cursors()->Add()->Position()->SetX(values[4]);
        return WriteComponentToText(&form);
    };
    // Both the reading and the second writing happen while the locale object is alive. The text
    // returned lets the caller check the whole form, beyond the five numbers compared here.
    const auto readBack = [&](const std::string& AText, const char* ALocale) {
        testsupport::UserLocale locale(ALocale);
        TCustomForm read(nullptr);
        ReadComponentFromText(AText, &read);
        TNZScope* scope = ScopeOf(read);
        EXPECT_EQ(scope->YAxis()->Max()->Value(), values[0]) << ALocale;
        EXPECT_EQ(scope->YAxis()->Min()->Value(), values[1]) << ALocale;
        EXPECT_EQ(scope->Zones()->GetItem(0)->Points()->GetItem(0)->X(), values[2]) << ALocale;
        EXPECT_EQ(scope->Zones()->GetItem(0)->Points()->GetItem(0)->Y(), values[3]) << ALocale;
        EXPECT_EQ(scope->Cursors()->GetItem(0)->Position()->X(), values[4]) << ALocale;
        return WriteComponentToText(&read);
    };
    const std::string inC = write("C");
    // The C text is the reference for every other locale, so its own format is checked first.
    // Otherwise a writer that got the number wrong in the same way everywhere would still pass the
    // comparisons below.
    EXPECT_NE(inC.find("12345.678"), std::string::npos) << inC;
    // German and French write the decimal sign as a comma, and German uses '.' to group thousands.
    // The Pashto locale uses a separator outside ASCII, which takes more than one byte in UTF-8.
    for (const char* other : {"de_DE.UTF-8", "fr_FR.UTF-8", "ps_AF.UTF-8"}) {
        const std::string inOther = write(other);
        EXPECT_EQ(inOther, inC) << other;
        EXPECT_EQ(readBack(inOther, "C"), inC) << "written under " << other << ", read under C";
        EXPECT_EQ(readBack(inC, other), inC) << "written under C, read under " << other;
    }
}

// Binds every published event of AObject to the form's handler of the
// same signature; a signature the form has no handler for fails the test.
void BindEveryEvent(TObject* AObject, TStoreTestForm* AForm)
{
    for (const TPropInfo* prop : AObject->ClassType()->Properties()) {
        // Names that start with an underscore are placeholders that are published but never
        // stored, so binding them would prove nothing about the stored form.
        if (prop->Kind() != tkMethod || prop->Name.front() == '_') continue;
        const TMethodEntry* handler = nullptr;
        // Handlers are matched by signature and not by name, and the loop runs to the end, so the
        // last match would win. The form therefore has just one handler for each parameter list.
        for (const TMethodEntry& m : AForm->ClassType()->OwnMethods())
            if (m.Signature == prop->PropType->Signature) handler = &m;
        // A failure here ends only this helper, so the caller has to ask HasFatalFailure before it
        // goes on.
        ASSERT_NE(handler, nullptr) << AObject->ClassName() << "." << prop->Name;
        // The method value pairs the table entry, whose name is what gets stored, with the form
        // the handler is called on. After reading, the second part must be the new form.
        SetMethodProp(AObject, prop, TMethod{handler, AForm, {}});
    }
}

// The scope and everything stored in it that publishes events: the items
// of its collections and the first channel's marker. (A collection itself
// is stored as its items only, so its own events are bound in code.)
std::vector<TObject*> EventHolders(TNZScope* AScope)
{
    // The list is a snapshot, so it has to be taken after the last element has been added; items
    // added later would be left unbound.
    std::vector<TObject*> holders{AScope};
    for (TCollection* collection : std::initializer_list<TCollection*>{
             AScope->Channels(), AScope->Cursors(), AScope->CursorLinks(), AScope->Zones(), AScope->Ellipses(),
             AScope->Labels(), AScope->MarkerGroups(), AScope->ChannelLinks()}) {
        for (int i = 0; i < collection->Count(); ++i)
            holders.push_back(collection->Items(i));
    }
    if (AScope->Channels()->GetItem(0)->Markers()->Count() > 0)
        holders.push_back(AScope->Channels()->GetItem(0)->Markers()->GetItem(0));
    return holders;
}

// The same values on both channels of a placed scope, taken over as the
// refresh step would.
void FeedAndPaint(TNZScope* AScope, QWidget& AHost, QImage& APicture)
{
    std::vector<double> values(64);
    // The steps of 37 modulo 100 give 0, 37, 74, 11, 48 and so on: an uneven trace with no value
    // repeated in 64 samples. All lie between 0 and 99, inside the Y range of 0 to 100 that the
    // drawing test sets.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<double>((i * 37) % 100);
    for (int c = 0; c < AScope->Channels()->Count(); ++c)
        AScope->Channels()->GetItem(c)->Data()->SetYData(values.data(), static_cast<std::uint32_t>(values.size()));
    // The new data has to be taken over before painting, or the picture would not show it. The
    // vector is local, but this step and the painting are both done before it goes.
    AScope->ProcessNewData();
    AHost.resize(AScope->Width() + 20, AScope->Height() + 20);
    // The scope needs its parent window before HandleNeeded, which creates its own window inside
    // that parent.
    AScope->SetParentWindow(&AHost);
    AScope->HandleNeeded();
    APicture = AScope->PaintToImage();
}

// Only exact matches count, so pixels blended at an antialiased edge are left out. Callers
// therefore compare with a threshold well below the full area and not with an exact number.
int CountColour(const QImage& AImage, TColor AColour)
{
    int n = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (FromQRgb(AImage.pixel(x, y)) == AColour) ++n;
    return n;
}

TEST_F(ScopeStore, EveryElementKindAndEveryEventWriteReadBackAndDrawTheSame)
{
    constexpr TColor ElementFill = 0x2060A0;
    // The hosts outlive the forms, whose scopes' windows they hold.
    QWidget hostA, hostB;
    TStoreTestForm form(nullptr);
    Place(form);
    TNZScope* scope = ScopeOf(form);
    scope->SetBounds(0, 0, 360, 260);
    scope->SetCursor(crCross);
    scope->SetTabStop(false);
    TNZScopeXAxis* x = scope->XAxis();
    // Automatic scaling is turned off on both axes so that the stored limits, and not the data,
    // decide where everything is drawn. The X axis ends at 63 because the 64 samples have the
    // indexes 0 to 63.
    x->Min()->SetAutoScale(false);
    x->Max()->SetAutoScale(false);
    x->Max()->SetValue(63);
    x->Max()->SetDataValue(63);
    scope->YAxis()->AutoScaling()->SetEnabled(false);
    scope->YAxis()->Min()->SetValue(0);
    scope->YAxis()->Max()->SetValue(100);

    TNZDisplayCursor* first = scope->Cursors()->Add();
    first->Position()->SetX(10);
    first->Position()->SetY(30);
    TNZDisplayCursor* second = scope->Cursors()->Add();
    second->Position()->SetX(40);
    second->Position()->SetY(70);
    TNZDisplayCursorLink* link = scope->CursorLinks()->Add();
    link->SetBeginCursor(first);
    link->SetEndCursor(second);
    TNZDisplayZone* zone = scope->Zones()->Add();
    // Only the first point spells out std::pair; the element type of the list is deduced from it
    // and the other two braces convert to it.
    for (const auto& [zx, zy] : {std::pair{5.0, 10.0}, {20.0, 10.0}, {20.0, 40.0}})
        zone->Points()->AddPoint(zx, zy);
    TNZDisplayEllipticZone* ellipse = scope->Ellipses()->Add();
    ellipse->Point1()->SetX(30);
    ellipse->Point1()->SetY(60);
    ellipse->Point2()->SetX(50);
    ellipse->Point2()->SetY(90);
    TNZDisplayTextLabel* label = scope->Labels()->Add();
    label->SetName("Note");
    label->Position()->SetX(45);
    label->Position()->SetY(20);
    scope->MarkerGroups()->Add();
    scope->Channels()->GetItem(0)->Markers()->AddMarkerAt(0, 12);
    TNZDisplayChannelLink* channelLink = scope->ChannelLinks()->Add();
    channelLink->SetFirstChannelIndex(0);
    channelLink->SetSecondChannelIndex(1);
    // The form owns the element, which is why FindComponent on the form finds it, while AddItem
    // puts it among the scope's elements. The second tie is what the line "_OwnerCollection =
    // Elements" stores.
    auto* element = new TStoreTestElement(&form);
    element->SetName("Element1");
    element->SetBounds(4, 4, 12, 12);
    element->SetFill(ElementFill);
    scope->Elements()->AddItem(element);
    // A second element is needed to show that their order is kept. Its own colour and its place at
    // the far side of the scope keep it out of the pixel count for the first.
    auto* other = new TStoreTestElement(&form);
    other->SetName("Element2");
    other->SetBounds(300, 4, 8, 8);
    other->SetFill(clYellow);
    scope->Elements()->AddItem(other);
    const std::vector<TObject*> holders = EventHolders(scope);
    // The twelve are the scope, two channels, two cursors, one cursor link, one zone, one ellipse,
    // one label, one marker group, one channel link and the marker on channel 0. A new element
    // kind added to this test needs this number and EventHolders changed together.
    ASSERT_EQ(holders.size(), 12u);
    for (TObject* holder : holders)
        BindEveryEvent(holder, &form);
    if (HasFatalFailure()) return;
    const std::string text = WriteComponentToText(&form);
    for (const char* expected : {"object Element1: TStoreTestElement",
                                 "_OwnerCollection = Elements",
                                 "OnClick = Notify",
                                 "OnKeyDown = Key",
                                 "OnKeyPress = KeyPress",
                                 "OnMouseMove = MouseMove",
                                 "OnZoomChanged = ZoomChanged",
                                 "OnDataToolTip = DataToolTip",
                                 "OnCustomMouseHitLabel = HitLabel",
                                 "OnOverChannel = OverChannel",
                                 "OnDragged = MarkerDragged",
                                 "OnChannelDraw = ChannelDraw",
                                 "OnSampleDraw = SampleDraw",
                                 "Cursor = -3",
                                 "TabStop = False",
                                 "OnStartDrag = StartDrag",
                                 "OnStartDock = StartDock",
                                 "OnDragOver = DragOver",
                                 "OnDragDrop = DragDrop",
                                 "OnEndDrag = DragDrop",
                                 "OnEndDock = DragDrop"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The placeholders are published but never stored.
    for (const char* placeholder :
         {"_ToolBar", "_XAxis", "_YAxis", "_Legend", "_Cursors", "_CursorLinks", "_Channels", "_MarkerGroups"}) {
        // The property is first shown to exist, because its absence from the text would mean
        // little if the class had no such property.
        EXPECT_NE(scope->ClassType()->FindProperty(placeholder), nullptr) << placeholder;
        EXPECT_EQ(text.find(placeholder), std::string::npos) << placeholder;
    }

    // The copy has to be a TStoreTestForm as well: the stored event lines hold only handler names,
    // which are looked up among the methods of the form being read.
    TStoreTestForm read(nullptr);
    ReadComponentFromText(text, &read);
    TNZScope* copy = ScopeOf(read);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(WriteComponentToText(&read), text);
    ASSERT_EQ(copy->Elements()->Count(), 2);
    EXPECT_EQ(copy->Elements()->GetItem(0)->GetComponent(), read.FindComponent("Element1"));
    EXPECT_EQ(copy->Elements()->GetItem(1)->GetComponent(), read.FindComponent("Element2"));
    EXPECT_EQ(copy->StoredCursor(), crCross);
    EXPECT_FALSE(copy->TabStop());
    for (TObject* holder : EventHolders(copy))
        for (const TPropInfo* prop : holder->ClassType()->Properties())
            if (prop->Kind() == tkMethod && prop->Name.front() != '_') {
                // Both halves of the binding are checked. Comparing Data with the new form catches
                // an event that found a handler of the right name but still points to the original
                // form.
                const TMethod bound = GetMethodProp(holder, prop);
                EXPECT_TRUE(bound.Code && bound.Data == &read) << holder->ClassName() << "." << prop->Name;
            }

    QImage before, after;
    FeedAndPaint(scope, hostA, before);
    FeedAndPaint(copy, hostB, after);
    // The picture is saved before the checks below, so a failing run leaves it behind to look at.
    testsupport::SavePicture(after, "scope_form_round_trip");
    // The element covers 12 by 12, or 144 pixels, so more than 50 leaves room for parts drawn
    // over. These counts come before the comparison because two blank pictures would also be
    // equal.
    EXPECT_GT(CountColour(before, ElementFill), 50) << "the element is drawn";
    for (TColor colour : {scope->Channels()->GetItem(0)->Color(), scope->Channels()->GetItem(1)->Color()})
        EXPECT_GT(CountColour(before, colour), 20) << "the traces are drawn";
    EXPECT_TRUE(before == after) << "the picture read back differs";

    // A stored child's place among the elements is given back by its order.
    copy->SetChildOrder(read.FindComponent("Element2"), 0);
    EXPECT_EQ(copy->Elements()->GetItem(0)->GetComponent(), read.FindComponent("Element2"));
}

// A scope's place in the Tab sequence and its context-popup handler are
// stored with the form and read back; without a place none is written.
TEST_F(ScopeStore, TabOrderAndContextPopupHandlerReadBack)
{
    // -1 stands for no place in the Tab sequence. 0 is a real place and must be written like 3, so
    // a writer that left out zeros would fail here.
    for (int tabOrder : {-1, 0, 3}) {
        SCOPED_TRACE(tabOrder);
        TStoreTestForm form(nullptr);
        Place(form);
        ScopeOf(form)->SetTabOrder(tabOrder);
        ScopeOf(form)->OnContextPopup.Bind(&form, &TStoreTestForm::ContextPopup);
        const std::string text = WriteComponentToText(&form);
        EXPECT_NE(text.find("OnContextPopup = ContextPopup"), std::string::npos) << text;
        // For -1 the bare word is searched, so that no TabOrder line with any value can slip
        // through. For 3 the search is for "TabOrder = 3", which checks the number as well.
        const std::string stored = tabOrder < 0 ? "TabOrder" : "TabOrder = " + std::to_string(tabOrder);
        // Two truth values are compared: the text must be found exactly when the place is 0 or
        // more. For -1 both sides are false, for 0 and 3 both are true.
        EXPECT_EQ(text.find(stored) != std::string::npos, tabOrder >= 0) << text;

        TStoreTestForm read(nullptr);
        ReadComponentFromText(text, &read);
        TNZScope* copy = ScopeOf(read);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->TabOrder(), tabOrder);
        const TMethod handler = copy->OnContextPopup.Method();
        // The entry is checked for null first, because the next line reads its name.
        ASSERT_NE(handler.Code, nullptr);
        EXPECT_EQ(handler.Code->Name, "ContextPopup");
        EXPECT_EQ(handler.Data, &read);
    }
}

// Older forms: the axis indexes in "AxisIndex_" (Y first, then X) bind the
// channel whether its axes were read before it or only after it; an index
// without an axis leaves the main axis.
TEST_F(ScopeStore, StoredAxisIndexesBindTheChannelOnceTheFormIsRead)
{
    // With one additional X axis and two additional Y axes, and index 0 for the main axis, the
    // valid indexes are 0 to 1 for X and 0 to 2 for Y.
    const std::string axes = "    XAxis.AdditionalAxes = <\n"
                             "      item\n"
                             "      end>\n"
                             "    YAxis.AdditionalAxes = <\n"
                             "      item\n"
                             "      end\n"
                             "      item\n"
                             "      end>\n";
    // The last two fields are the indexes expected after reading. "2 1" gives Y axis 2 and X axis
    // 1; a lone 1 sets Y and leaves X at 0; 7 and 3 are beyond the last axis of either kind, so
    // both fall back to 0.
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
        // The axis objects are compared as well as the indexes, since a channel could report the
        // stored index and still be bound to another axis.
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
    // The three cases cover a basic colour name, a plain decimal number and a less common name.
    // 65535 is 0x00FFFF, which is clYellow because a TColor keeps red in its lowest byte.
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
        // The item stores its own Color next to Points.Color, and this shows that the old point
        // colour does not spill over into the channel's.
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
