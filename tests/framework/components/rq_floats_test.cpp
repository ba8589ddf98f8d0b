// The stored property "_Floats": published plain floats that read 0 are
// stored in it and read back, dates and times never are.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "framework/components/rq_floats.h"
#include "platform/classes/custom_form.h"
#include "platform/classes/filer.h"
#include "tests/framework/rq_fixtures.h"

using rqfix::TGauge;

namespace {

// Writes a form holding one gauge to text and reads such text back, to pin down which floats that
// read 0 travel through the list. A test either sets values on the gauge and searches the written
// text, or hands ReadBack a text and looks at the gauge that comes out of it. The names Form1 and
// Gauge1 tie both directions together, since the texts use them and ReadBack finds the gauge by
// name.
struct Form {
    std::unique_ptr<platform::TCustomForm> form = std::make_unique<platform::TCustomForm>(nullptr);
    TGauge* gauge;
    Form()
    {
        // The texts name the class TGauge, and the reader needs it registered to create the object
        // from that name.
        platform::RegisterClasses<TGauge>();
        form->SetName("Form1");
        gauge = new TGauge(form.get());
        gauge->SetName("Gauge1");
    }
};

// Reads Text into a fresh form whose gauge starts from its constructor's values.
std::unique_ptr<Form> ReadBack(const std::string& Text)
{
    auto f = std::make_unique<Form>();
    // The gauge built by Form has to go first, so that the one found after reading was created by
    // the reader and holds constructor values wherever the text is silent.
    platform::Free(f->gauge);
    f->gauge = nullptr;
    platform::ReadComponentFromText(Text, f->form.get());
    // The result is null when the text produced no gauge of that name and type, so callers assert
    // it before use.
    f->gauge = dynamic_cast<TGauge*>(f->form->FindComponent("Gauge1"));
    return f;
}

} // namespace

TEST(RQFloats, ZeroFloatsAreStoredInNameOrderAndReadBack)
{
    Form f;
    f.gauge->SetLevel(0);
    f.gauge->SetGain(0);
    f.gauge->SetOffset(0);
    f.gauge->SetStarted(0);
    f.gauge->SetDay(0);
    f.gauge->Range()->SetLow(0);
    const std::string text = platform::WriteComponentToText(f.form.get());

    // The four leading spaces match the gauge's own list only. In "Range._Floats" the name follows
    // a dot, so that line cannot match.
    const auto floats = text.find("    _Floats = (");
    ASSERT_NE(floats, std::string::npos) << text;
    // The searches start at the list, so an earlier occurrence of a name in the text does not
    // count.
    const auto gain = text.find("Gain", floats), level = text.find("Level", floats),
               offset = text.find("Offset", floats);
    EXPECT_LT(gain, level);
    EXPECT_LT(level, offset) << "entries in alphabetical order";
    EXPECT_EQ(text.find("Started"), std::string::npos) << "a TDateTime is never in _Floats";
    EXPECT_EQ(text.find("Day"), std::string::npos) << "nor a TDate";
    EXPECT_NE(text.find("Range._Floats = ("), std::string::npos) << "property objects carry their own";

    auto back = ReadBack(text);
    ASSERT_TRUE(back->gauge);
    EXPECT_EQ(back->gauge->Gain(), 0.0);
    EXPECT_EQ(back->gauge->Level(), 0.0f);
    EXPECT_EQ(back->gauge->Offset(), 0.0L);
    EXPECT_EQ(back->gauge->Range()->Low(), 0.0);
    EXPECT_EQ(back->gauge->Started(), 1.0) << "left at its constructor's value: not stored at all";
}

TEST(RQFloats, AllNonZeroStoresNothing)
{
    Form f;
    // One date at 0 shows that a zero TDateTime does not bring the list into being by itself,
    // while the plain floats keep their nonzero starting values.
    f.gauge->SetStarted(0);
    const std::string text = platform::WriteComponentToText(f.form.get());
    EXPECT_EQ(text.find("_Floats"), std::string::npos) << text;
}

TEST(RQFloats, NaNCountsAsZero)
{
    Form f;
    // The field is written directly, so the test does not depend on how a setter treats a NaN.
    f.gauge->FGain = std::numeric_limits<double>::quiet_NaN();
    const std::string text = platform::WriteComponentToText(f.form.get());
    const auto floats = text.find("_Floats = (");
    ASSERT_NE(floats, std::string::npos) << text;
    EXPECT_NE(text.find("Gain", floats), std::string::npos);
}

TEST(RQFloats, UnknownAndUnsettableEntriesAreSkipped)
{
    // Nothing names no property and Count is an integer. Gain comes last, so its value of 0
    // afterwards shows that reading went on past both skipped entries.
    const std::string text = "object Form1: TCustomForm\n"
                             "  object Gauge1: TGauge\n"
                             "    _Floats = (\n"
                             "      (\n        Nothing\n        0)\n"
                             "      (\n        Count\n        0)\n"
                             "      (\n        Gain\n        0))\n"
                             "  end\n"
                             "end\n";
    auto back = ReadBack(text);
    ASSERT_TRUE(back->gauge);
    EXPECT_EQ(back->gauge->Gain(), 0.0);
    EXPECT_EQ(back->gauge->Count(), 3) << "an integer property is not set from _Floats";
}

TEST(RQFloats, MalformedListRaisesAReadErrorWithItsPosition)
{
    // In turn: no list at all, an entry without its own parentheses, an entry without a value, an
    // entry with one item too many, and name and value swapped.
    for (const char* value : {"Gain", "(Gain 0)", "((Gain) )", "((Gain 0 1))", "((0 Gain))"}) {
        // The text around the value is well formed, so the error can only come from the list.
        const std::string text = std::string("object Form1: TCustomForm\n  object Gauge1: TGauge\n    _Floats = ") +
                                 value + "\n  end\nend\n";
        // A syntax error or a value of the wrong kind, with its position.
        try {
            ReadBack(text);
            ADD_FAILURE() << value;
        } catch (const platform::Exception& e) {
            EXPECT_TRUE(e.HasPosition()) << value << ": " << e.what();
        }
    }
}

TEST(RQFloats, PlainFloatTypes)
{
    EXPECT_TRUE(IsPlainFloatType(platform::TypeInfoOf<double>::Get()));
    EXPECT_TRUE(IsPlainFloatType(platform::TypeInfoOf<float>::Get()));
    EXPECT_TRUE(IsPlainFloatType(platform::TypeInfoOf<long double>::Get()));
    // Dates and times have type infos of their own, which is how they are told apart from a double
    // although they hold floating point values too.
    EXPECT_FALSE(IsPlainFloatType(platform::TDateTimeTypeInfo()));
    EXPECT_FALSE(IsPlainFloatType(platform::TDateTypeInfo()));
    EXPECT_FALSE(IsPlainFloatType(platform::TTimeTypeInfo()));
    EXPECT_FALSE(IsPlainFloatType(platform::TypeInfoOf<std::int32_t>::Get()));
}
