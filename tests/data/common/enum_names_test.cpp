/*
 * Checks how the value names of an enumeration become strings for display. The first flag strips
 * the lower-case prefix and the second splits the rest into words, so cmLeftTop gives "Left Top"
 * with both set and stays as it is with neither.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/common/enum_names.h"
#include "data/common/nz_filter_types.h"

namespace {

TEST(EnumNamesToStrings, CoordinateModes)
{
    // The entry already in the list must be gone afterwards, since the call replaces the contents
    // and does not append.
    std::vector<std::string> names{"left over"};
    EnumNamesToStrings(platform::TypeInfoOf<TNZCoordinateMode>::Get(), names, true, true);
    EXPECT_EQ(names, (std::vector<std::string>{"Left Top", "Left Bottom", "Left Center", "Right Top", "Right Bottom",
                                               "Right Center", "Top Center", "Bottom Center", "Center"}));
    EnumNamesToStrings(platform::TypeInfoOf<TNZCoordinateMode>::Get(), names, false, false);
    ASSERT_EQ(names.size(), 9u);
    EXPECT_EQ(names.front(), "cmLeftTop");
    EXPECT_EQ(names.back(), "cmCenter");
}

TEST(EnumNamesToStrings, PrefixOnlyAndWindowTypes)
{
    std::vector<std::string> names;
    EnumNamesToStrings(platform::TypeInfoOf<TNZWindowType>::Get(), names, true, false);
    // With the prefix flag alone the names lose their prefix and are not split.
    EXPECT_EQ(names, (std::vector<std::string>{"Rect", "Bartlett", "Blackman", "Hamming", "Hanning", "Kaiser"}));
    EnumNamesToStrings(platform::TypeInfoOf<TNZFourierNormalization>::Get(), names, true, true);
    EXPECT_EQ(names, (std::vector<std::string>{"None", "Normalize", "Normalize Sqrt"}));
}

} // namespace
