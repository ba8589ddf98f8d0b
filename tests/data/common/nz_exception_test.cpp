/*
 * Checks the message built from a text and an error code, in the form text, decimal code,
 * upper-case hex code, and that the exception made from them can be caught as the platform's base
 * exception.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/common/nz_exception.h"

namespace {

struct ErrorCase {
    const char* text;
    int32_t code;
    const char* expected;
};

TEST(NZException, ErrorMessageCarriesTextCodeAndHex)
{
    const ErrorCase cases[] = {
        {"Can't open audio device.", 2, "Can't open audio device. - 2 - 2"},
        {"Can't open file : Demo.wav .", 255, "Can't open file : Demo.wav . - 255 - FF"},
        {"x", 0, "x - 0 - 0"},
        // A negative code is the same 32-bit word read unsigned.
        {"y", -1, "y - 4294967295 - FFFFFFFF"},
        {"", 0x7FFFFFFF, " - 2147483647 - 7FFFFFFF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ENZException::ErrorMessage(c.text, c.code), c.expected) << c.text;
}

TEST(NZException, IsTheClassLibraryException)
{
    try {
        throw ENZException::FromError("Can't open audio device.", 11);
    } catch (const platform::Exception& e) {
        EXPECT_STREQ(e.what(), "Can't open audio device. - 11 - B");
        // Catching by reference keeps the thrown object whole, so the cast can still find the
        // derived type.
        EXPECT_NE(dynamic_cast<const ENZException*>(&e), nullptr);
        // Leaving here keeps FAIL for the case where nothing was thrown.
        return;
    }
    FAIL() << "nothing was thrown";
}

} // namespace
