// The process's decimal separator: taken from the environment's locale
// (LC_ALL before LC_NUMERIC before LANG), not from the C library's current
// locale; several bytes kept whole; a locale that is not installed gives '.'.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/base/format_settings.h"

namespace {

// Sets the three variables for the test's span and puts back what was there,
// the separator too.
class LocaleEnvironment {
public:
    LocaleEnvironment() : separator_(platform::DecimalSeparator())
    {
        for (const char* name : kNames)
            if (const char* value = std::getenv(name)) saved_[name] = value;
    }
    ~LocaleEnvironment()
    {
        for (const char* name : kNames) {
            if (const auto it = saved_.find(name); it != saved_.end())
                setenv(name, it->second.c_str(), 1);
            else
                unsetenv(name);
        }
        platform::SetDecimalSeparator(separator_);
    }
    void Set(const char* AAll, const char* ANumeric, const char* ALang)
    {
        const char* values[] = {AAll, ANumeric, ALang};
        for (int i = 0; i < 3; ++i) {
            if (values[i])
                setenv(kNames[i], values[i], 1);
            else
                unsetenv(kNames[i]);
        }
    }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::string separator_;
    std::map<std::string, std::string> saved_;
};

TEST(FormatSettings, TheSeparatorComesFromTheEnvironmentsLocale)
{
    LocaleEnvironment environment;
    const struct {
        const char *all, *numeric, *lang;
        bool installed;
        const char* separator;
    } cases[] = {
        {"de_DE.UTF-8", nullptr, nullptr, true, ","},
        {nullptr, "ps_AF.UTF-8", "de_DE.UTF-8", true, "\u066B"}, // LC_NUMERIC before LANG
        {"C", "de_DE.UTF-8", nullptr, true, "."},                // LC_ALL before LC_NUMERIC
        {nullptr, nullptr, "fr_FR.UTF-8", true, ","},
        {nullptr, nullptr, nullptr, true, "."},
        {"xx_NOWHERE.UTF-8", nullptr, nullptr, false, "."},
    };
    // The C library's current locale stays C throughout: it plays no part.
    const std::string current = std::setlocale(LC_ALL, nullptr);
    for (const auto& c : cases) {
        environment.Set(c.all, c.numeric, c.lang);
        platform::SetDecimalSeparator(";");
        EXPECT_EQ(platform::LoadFormatSettings(), c.installed) << (c.all ? c.all : "") << (c.numeric ? c.numeric : "");
        EXPECT_EQ(platform::DecimalSeparator(), c.separator) << (c.all ? c.all : "") << (c.numeric ? c.numeric : "");
        EXPECT_EQ(std::setlocale(LC_ALL, nullptr), current);
    }
}

TEST(FormatSettings, ASeparatorIsOneCharacterOfUpToFourBytes)
{
    LocaleEnvironment environment;
    platform::SetDecimalSeparator("\u066B");
    EXPECT_EQ(platform::DecimalSeparator(), "\u066B");
    platform::SetDecimalSeparator("\U0001D7D9"); // four bytes
    EXPECT_EQ(platform::DecimalSeparator(), "\U0001D7D9");
    platform::SetDecimalSeparator(""); // refused: kept as it was
    EXPECT_EQ(platform::DecimalSeparator(), "\U0001D7D9");
    platform::SetDecimalSeparator("12345"); // refused
    EXPECT_EQ(platform::DecimalSeparator(), "\U0001D7D9");
    platform::SetDecimalSeparator(",");
    EXPECT_EQ(platform::DecimalSeparator(), ",");
}

} // namespace
