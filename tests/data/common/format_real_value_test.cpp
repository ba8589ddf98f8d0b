#include <gtest/gtest.h>

#include <string>

#include "data/common/format_real_value.h"
#include "platform/base/format_settings.h"
#include "tests/support/user_locale.h"

namespace {

struct FormatCase {
    bool fixedPrecision;
    int precision;
    bool scientific;
    double value;
    double rangeMax;
    double rangeMin;
    const char* expected;
};

class SeparatorGuard {
public:
    explicit SeparatorGuard(const char* c) : saved_(platform::DecimalSeparator()) { platform::SetDecimalSeparator(c); }
    ~SeparatorGuard() { platform::SetDecimalSeparator(saved_); }

private:
    std::string saved_;
};

TEST(FormatRealValue, ClassLibraryRules)
{
    const FormatCase cases[] = {
        // Decimals follow the range unless the precision is fixed.
        {false, 3, false, 1.5, 10, 0, "1.5"},
        {false, 3, false, 1.5, 1000, 0, "2"},
        {true, 3, false, 1.5, 1000, 0, "1.500"},
        {false, 3, false, 0.123456, 0.5, 0, "0.123"},
        // Halves go away from zero (printf would give 2 and -2).
        {false, 3, false, 2.5, 1000, 0, "3"},
        {false, 3, false, -2.5, 1000, 0, "-3"},
        {true, 2, false, 0.125, 1, 0, "0.13"},
        {true, 2, false, 0.004, 1, 0, "0.00"},
        {true, 2, false, 0.006, 1, 0, "0.01"},
        {true, 0, false, 0.6, 1, 0, "1"},
        {true, 2, false, 99.999, 1, 0, "100.00"},
        // Exponent form: n significant digits, signed exponent of at least three digits.
        {true, 3, true, 1234.5, 0, 0, "1.23E+003"},
        {true, 3, true, -0.00012345, 0, 0, "-1.23E-004"},
        {true, 3, true, 9.996, 0, 0, "1.00E+001"},
        {true, 1, true, 5, 0, 0, "5E+000"},
        {true, 4, true, 0, 0, 0, "0.000E+000"},
        {true, 3, true, 1e300, 0, 0, "1.00E+300"},
        // "%e" alone: 15 digits.
        {false, 3, true, 1234.5, 0, 0, "1.23450000000000E+003"},
        {false, 3, true, -1.0 / 3.0, 0, 0, "-3.33333333333333E-001"},
        // A fixed form too wide for fixed notation falls back to an exponent,
        // whose mantissa is cut to the precision.
        {true, 2, false, 1.23456e25, 0, 0, "1.23E25"},
    };
    for (const auto& c : cases) {
        std::string text;
        FormatRealValue(c.fixedPrecision, c.precision, c.scientific, c.value, c.rangeMax, c.rangeMin, text);
        EXPECT_EQ(text, c.expected) << "value " << c.value << " precision " << c.precision;
    }
}

TEST(FormatRealValue, UsesTheProcessDecimalSeparator)
{
    SeparatorGuard guard(",");
    std::string text;
    FormatRealValue(true, 3, false, 1.5, 1000, 0, text);
    EXPECT_EQ(text, "1,500");
    FormatRealValue(true, 3, true, 1234.5, 0, 0, text);
    EXPECT_EQ(text, "1,23E+003");
    std::string trimmed;
    TrimExponent("1,23456E0005", 2, trimmed);
    EXPECT_EQ(trimmed, "1,23E5");
}

// Under each locale the digits are those of the C locale, with the locale's
// separator where the text has decimals; the C library's locale (which the
// application object sets from the environment) plays no part.
using FormatRealValueInLocale = testsupport::EveryNumberLocale;

TEST_P(FormatRealValueInLocale, DigitsStayTheSeparatorFollows)
{
    const FormatCase cases[] = {
        // The main window's Y axis and a spectrum's kHz axis.
        {false, 3, false, 1000, 1000, -1000, "1000"},
        {false, 3, false, 750, 1000, -1000, "750"},
        {false, 3, false, -500, 1000, -1000, "-500"},
        {false, 3, false, 17.5, 22.05, 0, "17.5"},
        {false, 3, false, 2.5, 10, 0, "2.5"},
        {false, 3, false, 0.125, 0.5, 0, "0.125"},
        {true, 2, false, 99.999, 1, 0, "100.00"},
        {true, 3, true, -0.00012345, 0, 0, "-1.23E-004"},
        {false, 3, true, 1234.5, 0, 0, "1.23450000000000E+003"},
        {true, 2, false, 1.23456e25, 0, 0, "1.23E25"},
    };
    for (const auto& c : cases) {
        std::string text;
        FormatRealValue(c.fixedPrecision, c.precision, c.scientific, c.value, c.rangeMax, c.rangeMin, text);
        EXPECT_EQ(text, Shown(c.expected)) << "value " << c.value << " precision " << c.precision;
    }
    std::string trimmed;
    TrimExponent(Shown("1.23456E0005"), 2, trimmed);
    EXPECT_EQ(trimmed, Shown("1.23E5"));
    TrimExponent(Shown("1.2E0005"), 4, trimmed);
    EXPECT_EQ(trimmed, Shown("1.2E5"));
}

INSTANTIATE_FOR_EVERY_NUMBER_LOCALE(FormatRealValueInLocale);

TEST(FormatRealValue, DecimalsForRange)
{
    struct {
        int precision;
        bool fixed;
        double a, b;
        int expected;
    } const cases[] = {
        {3, false, 0, 100, 0}, {3, false, 0, 5, 2},   {3, false, 0, 0.5, 3}, {3, false, 0.05, 0, 4},
        {3, false, 7, 7, 1},   {0, false, 0, 0.5, 0}, {3, true, 0, 1e6, 3},  {3, false, 0, 1e6, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalsForRange(c.precision, c.fixed, c.a, c.b), c.expected) << c.a << " .. " << c.b;
}

TEST(FormatRealValue, TrimExponent)
{
    struct {
        const char* text;
        int precision;
        const char* expected;
    } const cases[] = {
        {"1.23456E0005", 2, "1.23E5"},
        {"1.2E0005", 4, "1.2E5"},
        {"1.23456E25", 3, "1.234E25"},
        {"12345", 2, "12345"},
    };
    for (const auto& c : cases) {
        std::string result;
        TrimExponent(c.text, c.precision, result);
        EXPECT_EQ(result, c.expected) << c.text;
    }
}

} // namespace
