#pragma once
// Runs part of a test as if the program had been started under a user's
// locale: the environment names it (LC_ALL), the C library's current locale
// is set from the environment (as Qt's application object does at start),
// and the process's format settings are taken from it (as they are at
// start). Everything is put back when the object goes.
//
// kNumberLocales are the locales the number tests run under, each with the
// decimal separator it shows, written here rather than asked of the C
// library. The locales come from scripts/install-deps.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "platform/base/format_settings.h"

namespace testsupport {

struct NumberLocale {
    const char* name;      // as LC_ALL takes it
    const char* label;     // for test names
    const char* separator; // the decimal separator it shows (UTF-8)
};

inline constexpr NumberLocale kNumberLocales[] = {
    {"C", "C", "."},
    {"de_DE.UTF-8", "de_DE", ","},
    {"fr_FR.UTF-8", "fr_FR", ","},
    {"ps_AF.UTF-8", "ps_AF", "\u066B"}, // ARABIC DECIMAL SEPARATOR, two bytes
};

// Names the locale in a failed test's message.
inline void PrintTo(const NumberLocale& ALocale, std::ostream* AOut) { *AOut << ALocale.name; }

// A number's text written with '.' as ALocale shows it.
inline std::string Shown(const std::string& Text, const NumberLocale& ALocale)
{
    std::string shown;
    for (const char c : Text)
        shown += c == '.' ? std::string(ALocale.separator) : std::string(1, c);
    return shown;
}

class UserLocale {
public:
    explicit UserLocale(const char* AName)
        : savedSeparator_(platform::DecimalSeparator()), savedLocale_(std::setlocale(LC_ALL, nullptr))
    {
        if (const char* env = std::getenv("LC_ALL")) savedEnv_ = env;
        setenv("LC_ALL", AName, 1);
        installed_ = std::setlocale(LC_ALL, "") != nullptr;
        installed_ = platform::LoadFormatSettings() && installed_;
    }
    ~UserLocale()
    {
        if (savedEnv_)
            setenv("LC_ALL", savedEnv_->c_str(), 1);
        else
            unsetenv("LC_ALL");
        std::setlocale(LC_ALL, savedLocale_.c_str());
        platform::SetDecimalSeparator(savedSeparator_);
    }
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;

    // False when the locale is not installed (scripts/install-deps makes it).
    bool Installed() const { return installed_; }

private:
    std::string savedSeparator_;
    std::string savedLocale_;
    std::optional<std::string> savedEnv_;
    bool installed_ = false;
};

// A test run once under each of kNumberLocales (GetParam()), which is in
// force for the whole test; a locale that is not installed fails it.
class EveryNumberLocale : public ::testing::TestWithParam<NumberLocale> {
protected:
    void SetUp() override
    {
        locale_.emplace(GetParam().name);
        ASSERT_TRUE(locale_->Installed()) << GetParam().name << " is not installed: run scripts/install-deps";
    }
    void TearDown() override { locale_.reset(); }
    // A number's text written with '.' as the locale of this run shows it.
    std::string Shown(const std::string& Text) const { return testsupport::Shown(Text, GetParam()); }

private:
    std::optional<UserLocale> locale_;
};

inline std::string LocaleLabel(const ::testing::TestParamInfo<NumberLocale>& Info) { return Info.param.label; }

} // namespace testsupport

#define INSTANTIATE_FOR_EVERY_NUMBER_LOCALE(Suite)                                                                     \
    INSTANTIATE_TEST_SUITE_P(Locales, Suite, ::testing::ValuesIn(testsupport::kNumberLocales), testsupport::LocaleLabel)
