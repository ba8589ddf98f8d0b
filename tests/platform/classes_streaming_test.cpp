/*
 * Checks that component trees keep their values when written to text and read into a fresh form,
 * and that faulty text raises an error with the right position. Most tests build a form with
 * NewForm, write it and pass the text to ReadForm, or start from a handwritten description. Two
 * tables drive the bulk of the work: one sets and compares a value of each property kind, the
 * other pairs bad descriptions with the expected line, column and message. Further tests follow
 * the loading state and the order of Loaded calls, and the last ones use the reader directly and a
 * component that stores its zero floats itself.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "classes_fixtures.h"
#include "platform/classes/filer.h"

namespace classes_streaming_test {

using namespace platform;
using namespace fixtures;

namespace {

// Makes the smart pointer release forms through the library's Free instead of a plain delete.
// Components created with the form as their owner are therefore not freed by the tests themselves.
struct FormDeleter {
    void operator()(TComponent* c) const { Free(c); }
};
using FormPtr = std::unique_ptr<TTestForm, FormDeleter>;

// Builds an empty named form without an owner, so the returned pointer alone is responsible for
// it. The classes are registered first because the text written from it is usually read back.
FormPtr NewForm(const std::string& name = "Form1")
{
    RegisterFixtureClasses();
    FormPtr f(Create<TTestForm>(nullptr));
    f->SetName(name);
    return f;
}

// Reads a description into a new form. If reading throws, the smart pointer already holds the form
// and frees it while the exception passes on to the test.
FormPtr ReadForm(const std::string& text)
{
    RegisterFixtureClasses();
    FormPtr f(new TTestForm(nullptr)); // no AfterConstruction: no registered description is read
    ReadComponentFromText(text, f.get());
    return f;
}

// Compares ten bytes because an 80-bit extended value occupies just those; the rest of a long
// double is padding whose content may differ between equal values.
bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

} // namespace

// --- a component tree built in code survives writing and reading ------------

struct KindCase {
    // Becomes the last part of the test name, so it must be unique and made of letters and digits.
    const char* name;
    std::function<void(TSample&)> set;
    // Receives the original first and the component read back second.
    std::function<void(const TSample&, const TSample&)> check;
};

class RoundTrip : public ::testing::TestWithParam<KindCase> {};

// Runs one table entry: set a value, write the form, read it into a second form and compare.
// Writing the second form has to give the same text, which also catches a change in a property the
// entry does not look at.
TEST_P(RoundTrip, PublishedValueComesBack)
{
    FormPtr form = NewForm();
    auto* s = Create<TSample>(form.get());
    s->SetName("Sample1");
    // Gives the Reference entry a component to point to.
    auto* other = Create<TSample>(form.get());
    other->SetName("Other");
    // Called only after both components are named, because some entries look up "Other" through
    // the owner or bind a handler of the form.
    GetParam().set(*s);

    const std::string text = WriteComponentToText(form.get());
    FormPtr back = ReadForm(text);
    // Stops here with the text as the message, since the check below dereferences the pointer.
    ASSERT_NE(back->Sample1, nullptr) << text;
    GetParam().check(*s, *back->Sample1);
    // And the text written again is the same.
    EXPECT_EQ(WriteComponentToText(back.get()), text);
}

// The check is variadic so that commas inside it do no harm. The setter is a single macro
// argument, so one containing a comma needs its own parentheses: braces, as in {opA, opD}, do not
// protect commas from the preprocessor. An ASSERT in a check leaves only the lambda; the test then
// continues with the text comparison.
#define CASE(label, setter, ...)                                                                                       \
    KindCase                                                                                                           \
    {                                                                                                                  \
        label, [](TSample& s) { setter; }, [](const TSample& a, const TSample& b) {                                    \
            (void)a;                                                                                                   \
            __VA_ARGS__;                                                                                               \
        }                                                                                                              \
    }

// Entries sit at the edges of each kind. IntZeroAgainstDefault7 would come back as 7 if zero were
// taken for the default. Negative zero compares equal to 0, so its sign bit is tested separately.
// ControlCharacters passes its length, 7, because construction from the bare literal would stop at
// the embedded null. The event entries call the handler after reading and look at the new form,
// which proves that the name was bound to that form and not to the original one.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, RoundTrip,
    ::testing::Values(
        CASE("IntMin", s.FInt = INT32_MIN, EXPECT_EQ(b.FInt, a.FInt)),
        CASE("IntZeroAgainstDefault7", s.FInt = 0, EXPECT_EQ(b.FInt, 0)),
        CASE("Int64Extremes", s.FBig = INT64_MIN, EXPECT_EQ(b.FBig, INT64_MIN)),
        CASE("Int64Max", s.FBig = INT64_MAX, EXPECT_EQ(b.FBig, INT64_MAX)),
        CASE("Byte", s.FSmall = 255, EXPECT_EQ(b.FSmall, 255)),
        CASE("SingleMax", s.FSgl = FLT_MAX, EXPECT_EQ(b.FSgl, FLT_MAX)),
        CASE("SingleSubnormal", s.FSgl = std::numeric_limits<float>::denorm_min(),
             EXPECT_EQ(b.FSgl, std::numeric_limits<float>::denorm_min())),
        CASE("DoubleTenth", s.FDbl = 0.1, EXPECT_EQ(b.FDbl, 0.1)),
        CASE("DoubleMax", s.FDbl = -DBL_MAX, EXPECT_EQ(b.FDbl, -DBL_MAX)),
        CASE("DoubleSubnormal", s.FDbl = std::numeric_limits<double>::denorm_min(),
             EXPECT_EQ(b.FDbl, std::numeric_limits<double>::denorm_min())),
        CASE("DoubleThird", s.FDbl = 1.0 / 3, EXPECT_EQ(b.FDbl, 1.0 / 3)),
        CASE("ExtendedThird", s.FExt = 1.0L / 3, EXPECT_TRUE(SameBits(b.FExt, 1.0L / 3))),
        CASE("ExtendedMax", s.FExt = LDBL_MAX, EXPECT_TRUE(SameBits(b.FExt, LDBL_MAX))),
        CASE("ExtendedSubnormal", s.FExt = std::numeric_limits<long double>::denorm_min(),
             EXPECT_TRUE(SameBits(b.FExt, std::numeric_limits<long double>::denorm_min()))),
        CASE("NegativeZeroIsStoredAndKeepsSign", s.FDbl = -0.0, EXPECT_TRUE(b.FDbl == 0 && std::signbit(b.FDbl))),
        CASE("DateTime", s.FWhen = 45000.75, EXPECT_EQ(b.FWhen, 45000.75)),
        CASE("Enumeration", s.FMode = TFileMode::fmAppend, EXPECT_EQ(b.FMode, TFileMode::fmAppend)),
        CASE("Set", (s.FOptions = TSet<TOption>{opA, opD}), EXPECT_EQ(b.FOptions, (TSet<TOption>{opA, opD}))),
        CASE("Boolean", s.FFlag = true, EXPECT_TRUE(b.FFlag)),
        CASE("WideChar", s.FLetter = u'\u00e9', EXPECT_EQ(b.FLetter, u'\u00e9')),
        CASE("ControlChar", s.FAnsi = '\t', EXPECT_EQ(b.FAnsi, '\t')),
        CASE("QuoteChar", s.FAnsi = '\'', EXPECT_EQ(b.FAnsi, '\'')),
        CASE("QuotedString", s.FText = "it's \"quoted\" ''", EXPECT_EQ(b.FText, a.FText)),
        CASE("ControlCharacters", s.FText = std::string("a\r\nb\0c\x7f", 7), EXPECT_EQ(b.FText, a.FText)),
        CASE("NonAscii", s.FText = "Grüße, 日本語 \xF0\x9F\x8E\xB5", EXPECT_EQ(b.FText, a.FText)),
        CASE("NotUtf8Bytes", s.FText = "\xff\xfe\x80", EXPECT_EQ(b.FText, a.FText)),
        CASE("NamedInteger", s.FColour = -16777201, EXPECT_EQ(b.FColour, -16777201)),
        CASE("UnnamedInteger", s.FColour = 0x123456, EXPECT_EQ(b.FColour, 0x123456)),
        CASE("SubObject", (s.FSub->FCount = 3, s.FSub->FCaption = "c", s.FSub->FInner->FScale = 0.25),
             EXPECT_EQ(b.FSub->FCount, 3);
             EXPECT_EQ(b.FSub->FCaption, "c"); EXPECT_EQ(b.FSub->FInner->FScale, 0.25)),
        CASE("Collection",
             (static_cast<TSampleItem*>(s.FItems->Add())->FValue = 31.25,
              static_cast<TSampleItem*>(s.FItems->Add())->FLabel = "two"),
             ASSERT_EQ(b.FItems->Count(), 2);
             EXPECT_EQ(static_cast<TSampleItem*>(b.FItems->Items(0))->FValue, 31.25);
             EXPECT_EQ(static_cast<TSampleItem*>(b.FItems->Items(1))->FLabel, "two")),
        CASE("Reference", s.FLink = s.Owner()->FindComponent("Other"),
             EXPECT_EQ(b.FLink, b.Owner()->FindComponent("Other"))),
        CASE("ReferenceToRoot", s.FLink = s.Owner(), EXPECT_EQ(b.FLink, b.Owner())),
        CASE("Event", s.FOnChange.Bind(static_cast<TTestForm*>(s.Owner()), &TTestForm::Changed),
             ASSERT_TRUE(b.FOnChange.Assigned());
             b.FOnChange(nullptr); EXPECT_EQ(static_cast<TTestForm*>(b.Owner())->Calls.back(), "Changed")),
        CASE("EventWithArguments", s.FOnProgress.Bind(static_cast<TTestForm*>(s.Owner()), &TTestForm::Progress),
             b.FOnProgress(nullptr, 0, 10, 5);
             EXPECT_EQ(static_cast<TTestForm*>(b.Owner())->LastCurrent, 5)),
        CASE("PropertyNamedEnd", (s.FEnd = 3, static_cast<TSampleItem*>(s.FItems->Add())->FEnd = 4),
             EXPECT_EQ(b.FEnd, 3);
             EXPECT_EQ(static_cast<TSampleItem*>(b.FItems->Items(0))->FEnd, 4)),
        CASE("DefinedList", (s.FExtra = {"a", "b.c", "_d"}), EXPECT_EQ(b.FExtra, a.FExtra)),
        CASE("DefinedBinary", (s.FBlob = std::vector<std::uint8_t>(100, 0xA5)), EXPECT_EQ(b.FBlob, a.FBlob))),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

#undef CASE

// Apart from the three assignments, the sample keeps its initial values. Int is at its default 7,
// ReadOnly has no setter, and Big and the floats are left out at zero although they declare no
// default. Only the collection remains, as an empty one is still written as <>.
TEST(Writing, LeavesOutDefaultsZeroFloatsUnstoredAndUnassigned)
{
    FormPtr form = NewForm();
    auto* s = Create<TSample>(form.get());
    s->SetName("Sample1");
    s->FHidden = 9;                 // stored False
    s->FText = "(not stored)";      // stored function says no
    s->FOnChange = [](TObject*) {}; // a handler without a name
    const std::string text = WriteComponentToText(form.get());
    // The whole text is compared, so one extra line for any property would fail the test.
    EXPECT_EQ(text, "object Form1: TTestForm\n"
                    "  object Sample1: TSample\n"
                    "    Items = <>\n"
                    "  end\n"
                    "end\n");
}

// Fixes the exact layout. The lines follow the order of the property table, not of the
// assignments: Options is set last but comes second. Defined entries such as Extra follow the
// published ones.
TEST(Writing, LayoutOfListsCollectionsAndSubObjects)
{
    FormPtr form = NewForm();
    auto* s = Create<TSample>(form.get());
    s->SetName("Sample1");
    s->FInt = 1;
    // Only this one value differs from its default, so the sub-objects appear as a single dotted
    // path, Sub.Inner.Count, and not as blocks.
    s->FSub->FInner->FCount = 2;
    static_cast<TSampleItem*>(s->FItems->Add())->FValue = 1.5;
    s->FExtra = {"x", "y"};
    s->FOptions = {opB, opC};
    // The closing mark shares the line of the last element, as in "end>" and "y)".
    EXPECT_EQ(WriteComponentToText(form.get()), "object Form1: TTestForm\n"
                                                "  object Sample1: TSample\n"
                                                "    Int = 1\n"
                                                "    Options = [opB, opC]\n"
                                                "    Sub.Inner.Count = 2\n"
                                                "    Items = <\n"
                                                "      item\n"
                                                "        Value = 1.5\n"
                                                "      end>\n"
                                                "    Extra = (\n"
                                                "      x\n"
                                                "      y)\n"
                                                "  end\n"
                                                "end\n");
}

TEST(Reading, DescriptionReadAndWrittenBackIsTheSameText)
{
    // Handwritten in exactly the form the writer uses: properties in table order, defaults left
    // out, "1.0" for a whole float. Any other spelling would read correctly but fail the
    // comparison. The string 'a''b'#10'c' stands for a, a quote, b, a line feed and c.
    const std::string text = "object Form1: TTestForm\n"
                             "  OnCreate = Changed\n"
                             "  object Sample1: TSample\n"
                             "    Int = -5\n"
                             "    Big = 123456789012\n"
                             "    Dbl = 2.5e-10\n"
                             "    Mode = fmTruncate\n"
                             "    Flag = True\n"
                             "    Text = 'a''b'#10'c'\n"
                             "    Colour = clRed\n"
                             "    Sub.Caption = 'x'\n"
                             "    Items = <\n"
                             "      item\n"
                             "        Value = 1.0\n"
                             "        Target = Sample2\n"
                             "      end\n"
                             "      item\n"
                             "        Label = 'L'\n"
                             "      end>\n"
                             "    Link = Sample2\n"
                             "    OnChange = Changed\n"
                             "    Blob = {\n"
                             "      000102}\n"
                             "  end\n"
                             "  object Sample2: TSample\n"
                             "    Items = <>\n"
                             "  end\n"
                             "end\n";
    FormPtr form = ReadForm(text);
    EXPECT_EQ(WriteComponentToText(form.get()), text);
    ASSERT_NE(form->Sample1, nullptr);
    // The item names Sample2 before that component appears in the text, so a reference inside a
    // collection item must also wait until its target exists.
    EXPECT_EQ(static_cast<TSampleItem*>(form->Sample1->FItems->Items(0))->FTarget, form->FindComponent("Sample2"));
}

// Covers spellings that the reader accepts but the writer does not have to produce.
TEST(Reading, AcceptsTheVariantsOfTheTextForm)
{
    // Begins with a UTF-8 byte order mark and ends without a line break. $10 is hexadecimal,
    // giving 16. The string is joined from two parts, and #$41 adds character 65, so the result is
    // "abcdA". Property and enumeration names match regardless of case, a whole number is accepted
    // for a float, and 1.5s carries a type suffix. #233 is the character U+00E9.
    FormPtr form = ReadForm("\xEF\xBB\xBFobject Form1: TTestForm\n"
                            "  object Sample1: TSample\n"
                            "    Int = $10\n"
                            "    Text = 'ab' +\n"
                            "      'cd'#$41\n"
                            "    Dbl = 7\n"
                            "    Sgl = 1.5s\n"
                            "    Options = []\n"
                            "    mode = FMAPPEND\n"
                            "    Letter = #233\n"
                            "    Ext = -INF\n"
                            "  end\n"
                            "end");
    TSample* s = form->Sample1;
    EXPECT_EQ(s->FInt, 16);
    EXPECT_EQ(s->FText, "abcdA");
    EXPECT_EQ(s->FDbl, 7.0);
    EXPECT_EQ(s->FSgl, 1.5f);
    EXPECT_EQ(s->FMode, TFileMode::fmAppend);
    EXPECT_EQ(s->FLetter, u'\u00e9');
    EXPECT_TRUE(std::isinf(s->FExt) && s->FExt < 0);
}

TEST(Loading, LoadedRunsOnceEachInStoredOrderAfterReferencesResolve)
{
    // The log is shared by all tests in the program and would still hold names from earlier ones.
    LoadedLog().clear();
    // B and A refer to each other, so no stored order could have both targets present when their
    // links are read.
    FormPtr form = ReadForm("object Form1: TTestForm\n"
                            "  object B: TSample\n"
                            "    Link = A\n" // stored later in the file
                            "  end\n"
                            "  object A: TSample\n"
                            "    Link = B\n"
                            "  end\n"
                            "  object C: TSample\n"
                            "  end\n"
                            "end\n");
    // The root comes first, then its components in the order of the text; being the target of a
    // link does not move A ahead of B.
    EXPECT_EQ(LoadedLog(), (std::vector<std::string>{"Form1", "B", "A", "C"}));
    auto* b = static_cast<TSample*>(form->FindComponent("B"));
    auto* a = static_cast<TSample*>(form->FindComponent("A"));
    EXPECT_EQ(b->FLink, a);
    EXPECT_EQ(a->FLink, b);
    // B is loaded before A, yet its link to A was already set. References must therefore be
    // resolved for the whole tree before the first Loaded call.
    EXPECT_TRUE(b->LinkSetWhenLoaded);
    EXPECT_EQ(b->LoadedCalls, 1);
    EXPECT_FALSE(b->ComponentState().Contains(csLoading));
    EXPECT_FALSE(form->ComponentState().Contains(csLoading));
}

namespace {

// Records, as each component is constructed and as it is loaded, whether it
// and its owner are loading.
class TStateProbe : public TComponent {
    PLATFORM_CLASS(TStateProbe, TComponent)
public:
    explicit TStateProbe(TComponent* AOwner) : TComponent(AOwner) {}
    void AfterConstruction() override
    {
        TComponent::AfterConstruction();
        // The owner may be null for a root, hence the test before its state is read.
        ownerLoadingAtConstruction = Owner() && Owner()->ComponentState().Contains(csLoading);
    }
    void Loaded() override
    {
        // Both flags are taken before the inherited call, so they show the state on entry to
        // Loaded.
        selfLoadingBeforeLoaded = ComponentState().Contains(csLoading);
        selfReadingAtLoaded = ComponentState().Contains(csReading);
        TComponent::Loaded();
        nextSiblingLoading = false;
        // The last component has no next sibling and keeps false.
        if (Owner() && ComponentIndex() + 1 < Owner()->ComponentCount())
            nextSiblingLoading = Owner()->Components(ComponentIndex() + 1)->ComponentState().Contains(csLoading);
    }
    bool ownerLoadingAtConstruction = false;
    bool selfLoadingBeforeLoaded = false;
    // Starts as true, the opposite of what the test expects, so the check can pass only if Loaded
    // really ran and set it.
    bool selfReadingAtLoaded = true;
    bool nextSiblingLoading = false;
};

} // namespace

const TClassInfo& TStateProbe::StaticClassInfo()
{
    // Publishes no properties; the table exists so that the class can be registered and created by
    // name.
    static const TClassInfo& info = TClassBuilder<TStateProbe>("TStateProbe").Build();
    return info;
}

TEST(Loading, ComponentsAreLoadingWhileReadAndUntilTheirOwnLoaded)
{
    // RegisterFixtureClasses, called by ReadForm, does not include this class.
    RegisterClass(&TStateProbe::StaticClassInfo());
    FormPtr form = ReadForm("object Form1: TTestForm\n"
                            "  object P1: TStateProbe\n"
                            "  end\n"
                            "  object P2: TStateProbe\n"
                            "  end\n"
                            "end\n");
    auto* p1 = static_cast<TStateProbe*>(form->FindComponent("P1"));
    // The form is already marked as loading when its components are constructed, so their
    // constructors can rely on the owner's state.
    EXPECT_TRUE(p1->ownerLoadingAtConstruction);
    EXPECT_TRUE(p1->selfLoadingBeforeLoaded);
    EXPECT_FALSE(p1->selfReadingAtLoaded);
    // The player-before-analyser situation: a later component is still loading.
    EXPECT_TRUE(p1->nextSiblingLoading);
}

TEST(Loading, CreatesTheRootFromItsStoredClass)
{
    // The class of the root is known only from the text, so it has to be in the registry first.
    RegisterFixtureClasses();
    TComponent* root = CreateComponentFromText("object X: TSample\n  Int = 3\nend\n", nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->ClassName(), "TSample");
    EXPECT_EQ(root->Name(), "X");
    EXPECT_EQ(static_cast<TSample*>(root)->FInt, 3);
    EXPECT_EQ(static_cast<TSample*>(root)->LoadedCalls, 1);
    // The root was created without an owner, so the test has to free it.
    Free(root);
}

// A name that matches no component is not an error: ReadForm returns normally and the link keeps
// its null value.
TEST(Loading, UnknownReferenceLeavesThePropertyUnset)
{
    FormPtr form = ReadForm("object Form1: TTestForm\n  object Sample1: TSample\n    Link = Nowhere\n  end\nend\n");
    EXPECT_EQ(form->Sample1->FLink, nullptr);
}

// The same collection is given twice. The first item holds a reference that is still waiting to be
// resolved when the second list removes that item.
TEST(Loading, ReadingACollectionAgainReplacesItsItemsAndTheirReferences)
{
    FormPtr form = ReadForm("object Form1: TTestForm\n"
                            "  object Sample1: TSample\n"
                            "    Items = <\n      item\n        Target = Sample1\n      end>\n"
                            "    Items = <\n      item\n        Label = 'x'\n      end>\n"
                            "  end\n"
                            "end\n");
    ASSERT_EQ(form->Sample1->FItems->Count(), 1);
    auto* item = static_cast<TSampleItem*>(form->Sample1->FItems->Items(0));
    EXPECT_EQ(item->FLabel, "x");
    // The replaced item's reference has to vanish with it. If it were still applied at the end, it
    // would write into an object that no longer exists or into the wrong item.
    EXPECT_EQ(item->FTarget, nullptr);
}

// --- malformed descriptions -----------------------------------------------------

struct BadCase {
    const char* name;
    std::string text;
    // Line and column both count from 1, so the empty text is expected to fail at 1, 1.
    int line;
    int column;
    const char* message; // part of the message
};

class Malformed : public ::testing::TestWithParam<BadCase> {};

// Each entry must raise an error that carries its position both as numbers and in the message.
// Only a part of the message is compared, which leaves room for a prefix such as the property
// path.
TEST_P(Malformed, RaisesWithLineAndColumn)
{
    const BadCase& c = GetParam();
    RegisterFixtureClasses();
    // Created outside the try block so that it outlives the exception and its state can be
    // examined afterwards.
    FormPtr form(new TTestForm(nullptr));
    try {
        ReadComponentFromText(c.text, form.get());
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Line(), c.line) << e.what();
        EXPECT_EQ(e.Column(), c.column) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("on line " + std::to_string(c.line)), std::string::npos);
    }
    // The form is usable afterwards and nothing is left loading.
    EXPECT_FALSE(form->ComponentState().Contains(csLoading));
    // Covers whatever components the failed read left in the form; there may be none, as when the
    // first line is already wrong.
    for (int i = 0; i < form->ComponentCount(); ++i)
        EXPECT_FALSE(form->Components(i)->ComponentState().Contains(csLoading));
}

const std::string kHead = "object Form1: TTestForm\n  object Sample1: TSample\n";

// Positions point to the token at fault: UnknownProperty to the name at column 5, BadNumber to the
// value at column 11. OddBinary reports the opening brace at column 12, because three digits are
// wrong only as a whole, while BadBinary reports the G itself at column 14. ColumnsCountCharacters
// puts the stray 5 at column 18; counting the bytes of its three two-byte letters would give 21.
// The integer of Int64Overflow is one above the largest 64-bit value.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, Malformed,
    ::testing::Values(
        BadCase{"Empty", "", 1, 1, "'object' expected"},
        BadCase{"Truncated", kHead + "    Int = 1\n", 4, 1, "'end' expected"},
        BadCase{"TruncatedInValue", kHead + "    Int =", 3, 10, "Invalid property value"},
        BadCase{"ExtraEnd", kHead + "  end\nend\nend\n", 5, 1, "End of description expected"},
        BadCase{"BadNumber", kHead + "    Int = 12x\n", 3, 11, "Invalid number"},
        BadCase{"IntegerTooBig", kHead + "    Int = 99999999999\n", 3, 11, "Invalid property value"},
        BadCase{"Int64Overflow", kHead + "    Big = 9223372036854775808\n", 3, 11, "Invalid property value"},
        BadCase{"FloatOverflow", kHead + "    Dbl = 1e999\n", 3, 11, "Invalid property value"},
        BadCase{"UnknownClass", "object Form1: TTestForm\n  object X: TNothing\n  end\nend\n", 2, 3,
                "Class TNothing not found"},
        BadCase{"UnknownProperty", kHead + "    Nope = 1\n", 3, 5,
                "Error reading Sample1.Nope: Property Nope does not exist"},
        BadCase{"UnknownSubProperty", kHead + "    Sub.Nope = 1\n", 3, 5, "Property Nope does not exist"},
        BadCase{"PathThroughNonObject", kHead + "    Int.X = 1\n", 3, 5, "Invalid property path"},
        BadCase{"WrongKindString", kHead + "    Int = 'a'\n", 3, 11, "Invalid property value"},
        BadCase{"WrongKindIdent", kHead + "    Text = abc\n", 3, 12, "Invalid property value"},
        BadCase{"UnknownEnumValue", kHead + "    Mode = fmNothing\n", 3, 12, "Invalid property value"},
        BadCase{"UnknownSetElement", kHead + "    Options = [opA, opZ]\n", 3, 15, "Invalid property value"},
        BadCase{"ReadOnly", kHead + "    ReadOnly = 1\n", 3, 16, "Property is read-only"},
        BadCase{"UnknownHandler", kHead + "    OnChange = Missing\n", 3, 16, "Method Missing not found"},
        BadCase{"HandlerOfOtherSignature", kHead + "    OnChange = Progress\n", 3, 16, "Invalid property value"},
        BadCase{"UnterminatedString", kHead + "    Text = 'abc\n", 3, 12, "Unterminated string"},
        BadCase{"BadBinary", kHead + "    Blob = {0G}\n", 3, 14, "Invalid binary value"},
        BadCase{"OddBinary", kHead + "    Blob = {012}\n", 3, 12, "Invalid binary value"},
        BadCase{"ColumnsCountCharacters", kHead + "    Text = '\u00e4\u00f6\u00fc' 5\n", 3, 18, "Identifier expected"},
        BadCase{"MissingEquals", kHead + "    Int 1\n", 3, 9, "'=' expected"},
        BadCase{"ItemExpected", kHead + "    Items = < thing end >\n", 3, 15, "'item' expected"},
        BadCase{"DuplicateName", kHead + "  end\n  object Sample1: TSample\n  end\nend\n", 4, 3,
                "A component named Sample1 already exists"},
        BadCase{"InvalidName", "object Form1: TTestForm\n  object 1x: TSample\n", 2, 10, "Invalid number"},
        BadCase{"DefinedListUnbalanced", kHead + "    Extra = (a b\n  end\nend\n", 6, 1, "')' expected"},
        BadCase{"NotAComponentClass", "object Form1: TTestForm\n  object S: TSubObject\n  end\nend\n", 2, 3,
                "not a component class"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(Malformed, DeepNestingIsRefusedNotCrashed)
{
    std::string text = "object Form1: TTestForm\n";
    // Each object is opened and none is closed, so every line lies one level deeper than the one
    // before. Reading them by recursion without a limit could exhaust the stack; the reader has to
    // stop with an ordinary error.
    for (int i = 0; i < 100000; ++i)
        text += "object C" + std::to_string(i) + ": TSample\n";
    RegisterFixtureClasses();
    FormPtr form(new TTestForm(nullptr));
    try {
        ReadComponentFromText(text, form.get());
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_NE(std::string(e.what()).find("nested too deeply"), std::string::npos);
        EXPECT_GT(e.Line(), 1);
    }
}

// Skipping must not use a stack frame per bracket, since this value is 200000 lists deep.
TEST(Malformed, DeepListsAreSkippedWithoutRecursion)
{
    std::string value(200000, '(');
    value += std::string(200000, ')');
    TReader reader(value + " 5");
    reader.SkipValue();
    // Reading the 5 proves that the skip ended right after the last closing bracket, neither
    // earlier nor later.
    EXPECT_EQ(reader.ReadInteger(), 5);
}

TEST(Reading, TenMegabyteStringReadsBack)
{
    FormPtr form = NewForm();
    auto* s = Create<TSample>(form.get());
    s->SetName("Sample1");
    s->FText.assign(10 * 1024 * 1024, 'x');
    // A quote inside the text makes the string need escaping, so it cannot simply be copied
    // through.
    s->FText[5] = '\'';
    const std::string text = WriteComponentToText(form.get());
    FormPtr back = ReadForm(text);
    EXPECT_EQ(back->Sample1->FText, s->FText);
    // Cut off inside the string: an error at the string's start, not a hang.
    try {
        ReadForm(text.substr(0, text.size() / 2));
        FAIL();
    } catch (const EParserError& e) {
        EXPECT_EQ(e.Line(), 3);
    }
}

// --- reader value calls used by defined properties -------------------------------

TEST(ReaderValues, NextValuePeeksWithoutReading)
{
    // Holds one value of each kind. The integers are chosen by size: 1 fits 8 bits, 300 needs 16,
    // 70000 needs 32 and 5000000000 needs 64.
    TReader r("(x 'y' 1 300 70000 5000000000 1.5 True False nil [a] <> {00}) ");
    EXPECT_EQ(r.NextValue(), vaList);
    r.ReadListBegin();
    // Must list the kinds in the same order as the values in the text above.
    const TValueType expected[] = {vaIdent, vaString, vaInt8, vaInt16, vaInt32,      vaInt64, vaExtended,
                                   vaTrue,  vaFalse,  vaNil,  vaSet,   vaCollection, vaBinary};
    for (TValueType v : expected) {
        EXPECT_EQ(r.NextValue(), v);
        // The second call has to give the same answer, which shows that the first one did not move
        // the reader.
        EXPECT_EQ(r.NextValue(), v);
        r.SkipValue();
    }
    EXPECT_TRUE(r.EndOfList());
    r.ReadListEnd();
    // At the end of the input there is no value left, and that is reported as vaNull instead of an
    // error.
    EXPECT_EQ(r.NextValue(), vaNull);
}

// --- a stored property that carries zero floats, as the component bases add -------

namespace {

// Floats that its constructor sets to non-zero values; one written property
// "_Floats" holds those that are 0, as ((Name 0.0) ...) in name order.
class TZeroFloats : public TComponent {
    PLATFORM_CLASS(TZeroFloats, TComponent)
public:
    explicit TZeroFloats(TComponent* AOwner) : TComponent(AOwner) {}
    // The writer leaves out zero floats, so without extra help a gain of 0 would come back as this
    // 1.5. That is the gap "_Floats" fills.
    double FGain = 1.5;
    double FAlpha = 2.0;
    double FWhen = 3.0; // a date: never in "_Floats"

    // Date and time types share the kind tkFloat with ordinary floats, so only the type name can
    // tell them apart.
    static bool IsPlainFloat(const TPropInfo* p)
    {
        const std::string n = p->PropType->Name();
        return p->Kind() == tkFloat && n != "TTime" && n != "TDate" && n != "TDateTime";
    }
    // Decides whether "_Floats" is written at all. Its condition must match the one in the write
    // function below, or the entry would be announced without content or left out in spite of it.
    // NaN is not taken for zero, because it compares unequal to 0.
    bool HasZeroFloats()
    {
        for (const TPropInfo* p : GetPropList(this, true))
            if (IsPlainFloat(p) && !(GetFloatProp(this, p) != 0)) return true;
        return false;
    }
    void DefineProperties(TFiler& Filer) override
    {
        TComponent::DefineProperties(Filer);
        Filer.DefineProperty(
            "_Floats",
            [this](TReader& r) {
                r.ReadListBegin();
                // Goes on as long as another pair follows and stops at the bracket that closes the
                // outer list.
                while (r.NextValue() == vaList) {
                    r.ReadListBegin();
                    const std::string name = r.ReadIdent();
                    // Read before the name is looked up, since the value has to be consumed even
                    // when no property has that name.
                    const long double v = r.ReadFloat();
                    // Unknown names are passed over, and a value that the property refuses is
                    // dropped, so one bad pair does not end the reading of the others.
                    if (const TPropInfo* p = GetPropInfo(this, name)) try {
                            SetFloatProp(this, p, v);
                        } catch (const Exception&) {}
                    r.ReadListEnd();
                }
                r.ReadListEnd();
            },
            [this](TWriter& w) {
                // The outer list is opened at the first zero float and closed only if it was
                // opened, so the brackets always pair up.
                bool open = false;
                // This list comes sorted by name: Alpha is written before Gain although the class
                // table names Gain first.
                for (const TPropInfo* p : GetPropList(this, true)) {
                    if (!IsPlainFloat(p) || GetFloatProp(this, p) != 0) continue;
                    if (!open) w.WriteListBegin();
                    open = true;
                    w.WriteListBegin();
                    w.WriteIdent(p->Name);
                    w.WriteFloat(GetFloatProp(this, p));
                    w.WriteListEnd();
                }
                if (open) w.WriteListEnd();
            },
            HasZeroFloats());
    }
};

} // namespace

const TClassInfo& TZeroFloats::StaticClassInfo()
{
    // The date type given to When is what keeps it out of "_Floats"; its C++ member is a double
    // like the others.
    static const TClassInfo& info = TClassBuilder<TZeroFloats>("TZeroFloats")
                                        .Property("Gain", &TZeroFloats::FGain, &TZeroFloats::FGain)
                                        .Property("Alpha", &TZeroFloats::FAlpha, &TZeroFloats::FAlpha)
                                        .Property("When", &TZeroFloats::FWhen, &TZeroFloats::FWhen)
                                        .Type(TDateTimeTypeInfo())
                                        .Build();
    return info;
}

// Sets all three floats to 0 and follows them through the text. Gain and Alpha return as 0 by way
// of "_Floats", while When falls back to the 3.0 of its constructor.
TEST(DefinedProperties, ZeroFloatsComeBackThroughTheirOwnStoredProperty)
{
    RegisterClass(&TZeroFloats::StaticClassInfo());
    FormPtr form = NewForm();
    auto* z = Create<TZeroFloats>(form.get());
    z->SetName("Z");
    z->FGain = 0;
    z->FAlpha = 0;
    z->FWhen = 0;
    const std::string text = WriteComponentToText(form.get());
    // Searches for this part only, so the rest of the description does not matter here. Each pair
    // is a list of its own inside the outer one.
    EXPECT_NE(text.find("    _Floats = (\n"
                        "      (\n"
                        "        Alpha\n"
                        "        0.0)\n"
                        "      (\n"
                        "        Gain\n"
                        "        0.0))\n"),
              std::string::npos)
        << text;
    FormPtr back = ReadForm(text);
    auto* r = static_cast<TZeroFloats*>(back->FindComponent("Z"));
    EXPECT_EQ(r->FGain, 0);
    EXPECT_EQ(r->FAlpha, 0);
    EXPECT_EQ(r->FWhen, 3.0); // dates are not carried
    // Names without a property are passed over.
    FormPtr other = ReadForm("object Form1: TTestForm\n  object Z: TZeroFloats\n"
                             "    _Floats = ((Nothing 0.0) (Gain 0.0))\n  end\nend\n");
    EXPECT_EQ(static_cast<TZeroFloats*>(other->FindComponent("Z"))->FGain, 0);
    // All non-zero: nothing stored.
    z->FGain = z->FAlpha = 1;
    // When is still 0 at this point, which shows that a zero date alone does not bring the entry
    // back.
    EXPECT_EQ(WriteComponentToText(form.get()).find("_Floats"), std::string::npos);
}

} // namespace classes_streaming_test
