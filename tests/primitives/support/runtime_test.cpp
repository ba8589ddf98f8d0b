/*
 * Checks math functions against exact doubles, and an allocator that hands out aligned payloads.
 * The four bytes just below a payload hold the distance back to the start of its raw block, and
 * the tests read that field to recover the raw address and recompute the placement. Payloads are
 * released through AlignedFree, whichever allocation function produced them.
 */
#include <gtest/gtest.h>

#include "primitives/support/aligned_block.h"
#include "primitives/support/crt.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

using namespace own;

TEST(CRTMaths, SpecialValues)
{
    EXPECT_EQ(CRTLog(1.0), 0.0);
    EXPECT_EQ(CRTLog(std::numbers::e), 1.0);
    EXPECT_EQ(CRTAtan2(1.0, 0.0), std::numbers::pi / 2);
    EXPECT_EQ(CRTAtan2(0.0, -1.0), std::numbers::pi);
    EXPECT_EQ(CRTAtan2(-1.0, -1.0), -3 * std::numbers::pi / 4);
    // Floor goes toward minus infinity, where truncation would give -1; whole values, negative
    // ones included, stay as they are.
    EXPECT_EQ(CRTFloor(-1.5), -2.0);
    EXPECT_EQ(CRTFloor(2.0), 2.0);
    EXPECT_EQ(CRTFloor(-2.0), -2.0);
    EXPECT_EQ(CRTFloor(0.999), 0.0);
    EXPECT_EQ(CRTFloor(-2147483648.0), -2147483648.0);
    EXPECT_TRUE(std::isnan(CRTSqrt(-1.0)));
    EXPECT_TRUE(std::isnan(CRTLog(-1.0)));
}

TEST(CRTMaths, CorrectlyRoundedAtKnownPoints)
{
    // Correctly rounded doubles of the exact values.
    EXPECT_EQ(CRTSin(1.0), 0.8414709848078965);
    EXPECT_EQ(CRTCos(1.0), 0.5403023058681398);
    EXPECT_EQ(CRTSqrt(2.0), 1.4142135623730951);
    EXPECT_EQ(CRTExp(1.0), 2.718281828459045);
    EXPECT_EQ(CRTLog(10.0), 2.302585092994046);
    EXPECT_EQ(CRTSin(std::numbers::pi / 6), 0.49999999999999994); // sin of the double nearest pi/6
    EXPECT_EQ(CRTSqrt(0.25), 0.5);
}

TEST(AlignedBlock, RefusesCountsBelowOne)
{
    EXPECT_EQ(AlignedMalloc_8u(0), nullptr);
    EXPECT_EQ(AlignedMalloc_8u(-5), nullptr);
    EXPECT_EQ(AlignedMalloc_64fc(0), nullptr);
    EXPECT_EQ(AlignedMalloc_32s(-1), nullptr);
    AlignedFree(nullptr); // ignored
}

TEST(AlignedBlock, UserAreaIsAlignedAndInsideItsBlock)
{
    struct Case {
        void* (*allocate)(int);
        std::uintptr_t alignment;
        // The largest distance is the alignment plus 3: four bytes for the stored distance and at
        // most alignment - 1 of padding, so 35 for 32 and 67 for 64.
        std::uint32_t maxDistance;
    };
    EXPECT_EQ(LineAlignedMalloc_8u(0), nullptr);
    for (const Case c : {Case{AlignedMalloc_8u, 32, 35}, Case{LineAlignedMalloc_8u, 64, 67}}) {
        for (int size = 1; size <= 300; ++size) {
            auto* user = static_cast<unsigned char*>(c.allocate(size));
            ASSERT_NE(user, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(user) % c.alignment, 0u) << size;
            std::uint32_t distance;
            std::memcpy(&distance, user - sizeof distance, sizeof distance);
            EXPECT_GE(distance, 4u) << size;
            EXPECT_LE(distance, c.maxDistance) << size;
            const auto raw = reinterpret_cast<std::uintptr_t>(user) - distance;
            // AlignedPayloadAddress rounds to 32 bytes, so it can predict only the 32-byte
            // allocator's result.
            if (c.alignment == 32) {
                EXPECT_EQ(AlignedPayloadAddress(raw), reinterpret_cast<std::uintptr_t>(user)) << size;
            }
            std::memset(user, 0xA5, static_cast<std::size_t>(size)); // ASan flags a short block
            AlignedFree(user);
        }
    }
}

TEST(AlignedBlock, PayloadPlacementFromRawAddress)
{
    // A raw address on a 32-byte boundary puts the payload 32 bytes on; one 4 below
    // a boundary puts it 4 bytes on; the distance never exceeds 35.
    EXPECT_EQ(AlignedPayloadAddress(0x1000), 0x1020u);
    // 0x101C + 4 is exactly 0x1020. One byte higher, 0x101D + 4 passes that boundary and the
    // payload moves on to 0x1040, at the largest distance of 35.
    EXPECT_EQ(AlignedPayloadAddress(0x101C), 0x1020u);
    EXPECT_EQ(AlignedPayloadAddress(0x101D), 0x1040u);
    for (std::uintptr_t raw = 0x2000; raw < 0x2040; ++raw) {
        const std::uintptr_t payload = AlignedPayloadAddress(raw);
        EXPECT_EQ(payload % 32, 0u);
        EXPECT_GE(payload - raw, 4u);
        EXPECT_LE(payload - raw, 35u);
    }
}

TEST(AlignedBlock, TypedVariantsCountElements)
{
    auto* a = AlignedMalloc_16s(3);
    auto* b = AlignedMalloc_32s(5);
    auto* c = AlignedMalloc_32f(7);
    auto* d = AlignedMalloc_64f(9);
    auto* e = AlignedMalloc_64fc(11);
    for (const void* p : {static_cast<const void*>(a), static_cast<const void*>(b), static_cast<const void*>(c),
                          static_cast<const void*>(d), static_cast<const void*>(e)}) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 32, 0u);
    }
    // These writes touch the last element asked for. Had the count been taken as bytes, the block
    // for e would have room for 11 bytes while its last element starts at byte 160.
    a[2] = -1;
    b[4] = -1;
    c[6] = 1.0f;
    d[8] = 1.0;
    e[10] = {1.0, 2.0};
    AlignedFree(a);
    AlignedFree(b);
    AlignedFree(c);
    AlignedFree(d);
    AlignedFree(e);
}
