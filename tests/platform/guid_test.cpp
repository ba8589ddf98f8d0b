/*
 * Checks that a Guid survives the trip through text and through its 16 bytes: parsing takes only
 * the braced, dashed form in either letter case, printing gives upper case, and each form converts
 * back to an equal value.
 */
#include <gtest/gtest.h>

#include "platform/base/guid.h"

using platform::Guid;

TEST(Guid, TextRoundTripsInUpperCase)
{
    const auto g = Guid::Parse("{2bff1be1-1698-4cfa-a427-9e0801c5b357}");
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->Data1, 0x2BFF1BE1u);
    EXPECT_EQ(g->Data2, 0x1698u);
    EXPECT_EQ(g->Data3, 0x4CFAu);
    EXPECT_EQ(g->Data4[0], 0xA4);
    EXPECT_EQ(g->Data4[7], 0x57);
    EXPECT_EQ(g->ToString(), "{2BFF1BE1-1698-4CFA-A427-9E0801C5B357}");
    EXPECT_EQ(Guid::Parse(g->ToString()), g);
}

TEST(Guid, MalformedTextIsRejected)
{
    // The ninth-digit-group case with the trailing X keeps the right total length but lacks a
    // dash, and the plus sign would slip through a number parser that accepts signs.
    for (const char* bad : {"", "{}", "2BFF1BE1-1698-4CFA-A427-9E0801C5B357", "{2BFF1BE1-1698-4CFA-A427-9E0801C5B35}",
                            "{2BFF1BE1-1698-4CFA-A427-9E0801C5B3577}", "{2BFF1BE1-1698-4CFA-A4279E0801C5B357X}",
                            "{2BFF1BE1_1698-4CFA-A427-9E0801C5B357}", "{2BFF1BE1-1698-4CFA-A427-9E0801C5B35G}",
                            "(2BFF1BE1-1698-4CFA-A427-9E0801C5B357)", "{+BFF1BE1-1698-4CFA-A427-9E0801C5B357}"}) {
        EXPECT_FALSE(Guid::Parse(bad).has_value()) << bad;
    }
    EXPECT_THROW(Guid::FromString("nope"), std::invalid_argument);
}

TEST(Guid, BytesFollowTheInMemoryLayout)
{
    const Guid g = Guid::FromString("{01020304-0506-0708-090A-0B0C0D0E0F10}");
    const auto b = g.Bytes();
    // Data1 to Data3 are little-endian, so 01020304 gives 4, 3, 2, 1; Data4 keeps its text order.
    const std::uint8_t expected[16] = {4, 3, 2, 1, 6, 5, 8, 7, 9, 10, 11, 12, 13, 14, 15, 16};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(b[i], expected[i]) << i;
    EXPECT_EQ(Guid::FromBytes(expected), g);
    EXPECT_TRUE(Guid{}.IsNull());
    EXPECT_FALSE(g.IsNull());
}
