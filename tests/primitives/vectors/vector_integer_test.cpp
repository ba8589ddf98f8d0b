/*
 * Checks 32-bit and byte arithmetic with scale factors, integer division, bitwise logic and
 * shifts. The 32-bit forms run through one parameterized test that compares them with a reference
 * worked out in long double; the other tests spell out expected values or derive them with plain
 * C++ operators. Scaled results follow one rule: take the exact result, divide it by 2^sf, round
 * ties to even, then saturate to the type. Operations by a constant and extreme scale factors can
 * take shortcuts with argument checks of their own, so the status and order of those checks are
 * tested too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "primitives/vectors/vector_integer.h"
#include "primitives/vectors/vector_logic.h"
#include "tests/primitives/sample_reference.h"

namespace {

// The scale-factor rule computed independently, for 32-bit results.
std::int32_t Scaled32(long double r, int sf) { return sample_reference::ScaledExtended<std::int32_t>(r, sf); }

// Paired by index with kB, so both lists must keep the same length. The pairs sit at the limits:
// INT_MAX + 1 and INT_MIN - 1 leave the range, 65536 * 65536 is 2^32, and 46341 squared is
// 2147488281, just above INT_MAX.
const std::vector<Ipp32s> kA = {0, 1, -1, 2, 3, -3, 5, -5, 7, 65536, -65536, 123456789, INT_MAX, INT_MIN, 46341, -2};
const std::vector<Ipp32s> kB = {5, 1, -1, 2, -2, 3, INT_MAX, INT_MIN, 1, 65536, 65536, -987654, 1, 1, 46341, INT_MIN};
// The larger factors surround the points where results vanish. A sum or difference is at most 2^32
// in size, so at sf 33 it is at most one half, and that tie goes to 0. A product reaches at most
// 2^62 and vanishes the same way at sf 63.
const int kSfs[] = {-40, -31, -3, -1, 0, 1, 2, 3, 16, 31, 32, 33, 40, 62, 63, 200};

struct Int32Case {
    const char* name;
    // (a, b) -> writes into a, like the in-place forms (srcDst = a op b).
    std::function<IppStatus(Ipp32s* a, Ipp32s b, int sf)> one;
    // Takes a and b in the same order as the call and works in long double, so with a 64-bit
    // mantissa sums and products of 32-bit values stay exact until the reference scales and rounds
    // them.
    std::function<long double(long double, long double)> exact;
};

// Holds no state of its own; it only carries the parameter, so each form is reported as a separate
// test.
class Int32Sfs : public ::testing::TestWithParam<Int32Case> {};

TEST_P(Int32Sfs, ScalesRoundsToEvenAndSaturates)
{
    const auto& c = GetParam();
    for (int sf : kSfs) {
        for (size_t i = 0; i < kA.size(); ++i) {
            // A fresh copy for each pair and factor, because the call overwrites its operand with
            // the result.
            Ipp32s x = kA[i];
            ASSERT_EQ(c.one(&x, kB[i], sf), 0);
            EXPECT_EQ(x, Scaled32(c.exact(kA[i], kB[i]), sf))
                << c.name << " " << kA[i] << ", " << kB[i] << " sf " << sf;
        }
    }
}

// The two-vector in-place forms take the right operand first, so passing &b and then a computes a
// op b. The copying forms get a as source and destination, which also requires them to work in
// place. SubCRev is the odd one, giving b - a. The last argument turns the name into the test
// name, so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Forms, Int32Sfs,
    ::testing::Values(
        Int32Case{"Add_32s_ISfs", [](Ipp32s* a, Ipp32s b, int sf) { return own::ippsAdd_32s_ISfs(&b, a, 1, sf); },
                  std::plus<long double>()},
        Int32Case{"Sub_32s_ISfs", [](Ipp32s* a, Ipp32s b, int sf) { return own::ippsSub_32s_ISfs(&b, a, 1, sf); },
                  std::minus<long double>()},
        Int32Case{"Mul_32s_ISfs", [](Ipp32s* a, Ipp32s b, int sf) { return own::ippsMul_32s_ISfs(&b, a, 1, sf); },
                  std::multiplies<long double>()},
        Int32Case{"AddC_32s_ISfs", [](Ipp32s* a, Ipp32s b, int sf) { return own::ippsAddC_32s_ISfs(b, a, 1, sf); },
                  std::plus<long double>()},
        Int32Case{"AddC_32s_Sfs", [](Ipp32s* a, Ipp32s b, int sf) { return own::ippsAddC_32s_Sfs(a, b, a, 1, sf); },
                  std::plus<long double>()},
        Int32Case{"SubC_32s_ISfs", [](Ipp32s* a, Ipp32s b, int sf) { return own::ippsSubC_32s_ISfs(b, a, 1, sf); },
                  std::minus<long double>()},
        Int32Case{"SubC_32s_Sfs", [](Ipp32s* a, Ipp32s b, int sf) { return own::ippsSubC_32s_Sfs(a, b, a, 1, sf); },
                  std::minus<long double>()},
        Int32Case{"SubCRev_32s_Sfs",
                  [](Ipp32s* a, Ipp32s b, int sf) { return own::ippsSubCRev_32s_Sfs(a, b, a, 1, sf); },
                  [](long double a, long double b) { return b - a; }},
        Int32Case{"MulC_32s_ISfs", [](Ipp32s* a, Ipp32s b, int sf) { return own::ippsMulC_32s_ISfs(b, a, 1, sf); },
                  std::multiplies<long double>()},
        Int32Case{"MulC_32s_Sfs", [](Ipp32s* a, Ipp32s b, int sf) { return own::ippsMulC_32s_Sfs(a, b, a, 1, sf); },
                  std::multiplies<long double>()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IntegerSfs, TheCasesThatTellTiesAndSaturation)
{
    // Adding 1 and halving gives 1.5, 2.5, -1.5 and 2, which round to 2, 2, -2 and 2. Rounding
    // halves away from zero would turn the second into 3.
    std::vector<Ipp32s> x = {2, 4, -4, 3};
    ASSERT_EQ(own::ippsAddC_32s_ISfs(1, x.data(), 4, 1), 0);
    EXPECT_EQ(x, (std::vector<Ipp32s>{2, 2, -2, 2}));
    Ipp32s big = INT_MAX;
    ASSERT_EQ(own::ippsAddC_32s_ISfs(1, &big, 1, 0), 0);
    EXPECT_EQ(big, INT_MAX);
    // The product is 2^32, which does not fit in 32 bits. Unscaled it saturates, sf 32 leaves
    // exactly 1, and sf 63 leaves 2^-31, which rounds to 0.
    const Ipp32s k = 65536;
    Ipp32s p = 65536;
    ASSERT_EQ(own::ippsMul_32s_ISfs(&k, &p, 1, 0), 0);
    EXPECT_EQ(p, INT_MAX);
    p = 65536;
    ASSERT_EQ(own::ippsMul_32s_ISfs(&k, &p, 1, 32), 0);
    EXPECT_EQ(p, 1);
    p = 65536;
    ASSERT_EQ(own::ippsMul_32s_ISfs(&k, &p, 1, 63), 0);
    EXPECT_EQ(p, 0);
}

TEST(IntegerSfs, BytesSaturateAndSubtractionStopsAtZero)
{
    struct Case {
        const char* name;
        // A plain function pointer in the order source, sourceDestination, length, scale factor; b
        // is the source and a starts in the destination, so the result is a op b.
        IppStatus (*call)(const Ipp8u*, Ipp8u*, int, int);
        Ipp8u a, b;
        int sf;
        Ipp8u want;
    };
    // The pairs around each cut-off show where a result disappears: 510 / 512 rounds to 1 but 510
    // / 1024 to 0, and 255 * 255 = 65025 still gives 1 over 65536 but 0 over 131072. Negative
    // factors multiply, so 31 with sf -3 gives 248, and 1 with sf -40 saturates at 255. Zero stays
    // 0 however far it is shifted.
    const Case cases[] = {
        {"sub below zero", own::ippsSub_8u_ISfs, 10, 20, 0, 0},
        {"add saturates", own::ippsAdd_8u_ISfs, 200, 100, 0, 255},
        {"add 1.5 to even", own::ippsAdd_8u_ISfs, 3, 0, 1, 2},
        {"add 2.5 to even", own::ippsAdd_8u_ISfs, 3, 2, 1, 2},
        {"add 3.5 to even", own::ippsAdd_8u_ISfs, 5, 2, 1, 4},
        {"add sf 9 keeps 1", own::ippsAdd_8u_ISfs, 255, 255, 9, 1},
        {"add sf 10 zero", own::ippsAdd_8u_ISfs, 255, 255, 10, 0},
        {"add shifted left", own::ippsAdd_8u_ISfs, 30, 1, -3, 248},
        {"add shifted far", own::ippsAdd_8u_ISfs, 1, 0, -40, 255},
        {"sub sf 8 keeps 1", own::ippsSub_8u_ISfs, 255, 0, 8, 1},
        {"sub sf 9 zero", own::ippsSub_8u_ISfs, 255, 0, 9, 0},
        {"sub scaled", own::ippsSub_8u_ISfs, 100, 7, 2, 23},
        {"mul saturates", own::ippsMul_8u_ISfs, 200, 2, 0, 255},
        {"mul scaled", own::ippsMul_8u_ISfs, 200, 2, 1, 200},
        {"mul sf 16 keeps 1", own::ippsMul_8u_ISfs, 255, 255, 16, 1},
        {"mul sf 17 zero", own::ippsMul_8u_ISfs, 255, 255, 17, 0},
        {"mul of zero left", own::ippsMul_8u_ISfs, 0, 9, -50, 0},
    };
    for (const auto& c : cases) {
        Ipp8u x = c.a;
        ASSERT_EQ(c.call(&c.b, &x, 1, c.sf), 0) << c.name;
        EXPECT_EQ(x, c.want) << c.name;
    }
}

TEST(IntegerSfs, ChecksAndZeroFillShortcuts)
{
    Ipp32s one[1] = {7};
    Ipp8u byte[1] = {7};
    // Pointers before lengths.
    EXPECT_EQ(own::ippsAdd_32s_ISfs(nullptr, one, 0, 0), -8);
    // The same order holds for the copying form: a null source is reported although the length is
    // bad as well.
    EXPECT_EQ(own::ippsMulC_32s_Sfs(nullptr, 3, one, 0, 0), -8);
    EXPECT_EQ(own::ippsAdd_8u_ISfs(byte, nullptr, 0, 0), -8);
    EXPECT_EQ(own::ippsSubCRev_32s_Sfs(one, 1, one, 0, 0), -6);
    EXPECT_EQ(own::ippsMul_8u_ISfs(byte, byte, -1, 0), -6);
    // Scale factors past every significant bit zero-fill the destination,
    // checking only the destination.
    EXPECT_EQ(own::ippsAdd_32s_ISfs(nullptr, one, 1, 33), 0);
    // The element was 7, so 0 here proves that the destination was filled and not just left alone.
    EXPECT_EQ(one[0], 0);
    one[0] = 7;
    // A byte difference is at most 255, and 255 / 512 is below one half, so at sf 9 the result is
    // 0 whatever the source holds. That is why a null source is accepted.
    EXPECT_EQ(own::ippsSub_8u_ISfs(nullptr, byte, 1, 9), 0);
    EXPECT_EQ(byte[0], 0);
    EXPECT_EQ(own::ippsMul_32s_ISfs(one, nullptr, 1, 63), -8);
    // A constant of 0 takes the zero fill, yet the length is still checked.
    EXPECT_EQ(own::ippsMulC_32s_ISfs(0, one, 0, 0), -6);
    // Multiplication by 0 zero-fills; by 1 with sf 0 keeps or copies.
    Ipp32s src[3] = {INT_MIN, -1, INT_MAX}, dst[3] = {9, 9, 9};
    EXPECT_EQ(own::ippsMulC_32s_Sfs(src, 0, dst, 3, -5), 0);
    // The bitwise OR is 0 only if all three elements are 0.
    EXPECT_EQ(dst[0] | dst[1] | dst[2], 0);
    EXPECT_EQ(own::ippsMulC_32s_Sfs(src, 1, dst, 3, 0), 0);
    EXPECT_EQ(dst[0], INT_MIN);
    EXPECT_EQ(dst[2], INT_MAX);
    // Multiplying by 1 in place changes nothing, but the null pointer must still be reported.
    EXPECT_EQ(own::ippsMulC_32s_ISfs(1, nullptr, 3, 0), -8);
    EXPECT_EQ(own::ippsAddC_32s_Sfs(src, 0, nullptr, 3, 0), -8);
    EXPECT_EQ(own::ippsSubC_32s_Sfs(src, 0, dst, 0, 0), -6);
}

TEST(IntegerSfs, DivisionWarnsOnZeroDivisors)
{
    // The divisor is the first argument. Quotients round ties to even, so 3.5 gives 4 and 2.5
    // gives 2. A zero divisor saturates by the sign of the dividend, with 0 / 0 giving 0. Status 6
    // is a positive warning: the elements before and after the zero divisors are still computed.
    std::vector<Ipp32s> divisor = {2, 2, 2, 2, 0, 0, 0}, x = {7, 5, -5, -7, 1, -1, 0};
    EXPECT_EQ(own::ippsDiv_32s_ISfs(divisor.data(), x.data(), 7, 0), 6);
    EXPECT_EQ(x, (std::vector<Ipp32s>{4, 2, -2, -4, INT_MAX, INT_MIN, 0}));
    EXPECT_EQ(own::ippsDiv_32s_ISfs(nullptr, x.data(), 0, 0), -8);
    EXPECT_EQ(own::ippsDiv_32s_ISfs(divisor.data(), x.data(), 0, 0), -6);
}

TEST(DivCInt32, TruncatesTowardZeroAndIgnoresTheScaleFactor)
{
    // Called with a scale factor of 5, which must have no effect: 7 / 2 gives 3, whereas dividing
    // by a further 32 would leave 0. Truncation shows in -7 / 2 giving -3 instead of the rounded
    // -4.
    std::vector<Ipp32s> x = {7, -7, 8, INT_MIN, INT_MAX, 0};
    own::DivCInt32_I(2, x.data(), 6, 5);
    EXPECT_EQ(x, (std::vector<Ipp32s>{3, -3, 4, INT_MIN / 2, INT_MAX / 2, 0}));
    const std::vector<Ipp32s> src = {9, -9, 10};
    std::vector<Ipp32s> dst(3, 0);
    own::DivCInt32(src.data(), -4, dst.data(), 3, 0);
    EXPECT_EQ(dst, (std::vector<Ipp32s>{-2, 2, -2}));
}

TEST(DivCInt32, OutOfRangeQuotientSaturatesAndZeroLeavesTheData)
{
    // INT_MIN / -1 is 2^31, which no 32-bit integer can hold, and the plain C++ division is
    // undefined for it. The expected result is INT_MAX.
    std::vector<Ipp32s> x = {INT_MIN, 6, -6};
    own::DivCInt32_I(-1, x.data(), 3, 0);
    EXPECT_EQ(x, (std::vector<Ipp32s>{INT_MAX, -6, 6}));
    own::DivCInt32_I(0, x.data(), 3, 0);
    EXPECT_EQ(x, (std::vector<Ipp32s>{INT_MAX, -6, 6}));
    std::vector<Ipp32s> dst = {1, 2, 3};
    // With a zero divisor the copying form leaves the destination as it was; it does not copy the
    // source into it.
    own::DivCInt32(x.data(), 0, dst.data(), 3, 0);
    EXPECT_EQ(dst, (std::vector<Ipp32s>{1, 2, 3}));
    own::DivCInt32(x.data(), 3, dst.data(), 0, 0);
    // A null pointer with a positive length must simply return. No status is looked at in these
    // division tests, so unchanged data is the whole check.
    own::DivCInt32_I(3, nullptr, 4, 0);
    EXPECT_EQ(dst, (std::vector<Ipp32s>{1, 2, 3}));
}

// ---- logic ----

TEST(Logic, VectorAndConstantForms)
{
    const std::vector<Ipp32u> a = {0xF0F0F0F0u, 0x12345678u, 0u, 0xFFFFFFFFu};
    const std::vector<Ipp32u> b = {0x0FF00FF0u, 0xFFFF0000u, 0xFFFFFFFFu, 0x80000001u};
    const Ipp32u v = 0x00FF00FFu;
    // op selects the operation: 0 is AND, 1 is OR, 2 is XOR. The lambda below gives the expected
    // word for the same choice.
    for (int op = 0; op < 3; ++op) {
        auto apply = [op](Ipp32u x, Ipp32u y) { return op == 0 ? (x & y) : op == 1 ? (x | y) : (x ^ y); };
        std::vector<Ipp32u> x = a, d(4);
        IppStatus st = op == 0   ? own::ippsAnd_32u_I(b.data(), x.data(), 4)
                       : op == 1 ? own::ippsOr_32u_I(b.data(), x.data(), 4)
                                 : own::ippsXor_32u_I(b.data(), x.data(), 4);
        ASSERT_EQ(st, 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(x[i], apply(a[i], b[i]));
        // Restored because the vector form has overwritten x, and the in-place constant form needs
        // the original input.
        x = a;
        st = op == 0   ? own::ippsAndC_32u_I(v, x.data(), 4)
             : op == 1 ? own::ippsOrC_32u_I(v, x.data(), 4)
                       : own::ippsXorC_32u_I(v, x.data(), 4);
        ASSERT_EQ(st, 0);
        st = op == 0   ? own::ippsAndC_32u(a.data(), v, d.data(), 4)
             : op == 1 ? own::ippsOrC_32u(a.data(), v, d.data(), 4)
                       : own::ippsXorC_32u(a.data(), v, d.data(), 4);
        ASSERT_EQ(st, 0);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(x[i], apply(a[i], v));
            EXPECT_EQ(d[i], x[i]);
        }
    }
}

TEST(Logic, ZeroConstantShortcutsAndTheirChecks)
{
    // For a constant of 0 the results are known in advance: AND clears everything, while OR and
    // XOR leave the data unchanged or become a plain copy.
    std::vector<Ipp32u> a = {1, 2, 3}, d = {9, 9, 9};
    EXPECT_EQ(own::ippsAndC_32u_I(0, a.data(), 3), 0);
    EXPECT_EQ(a, (std::vector<Ipp32u>{0, 0, 0}));
    a = {1, 2, 3};
    EXPECT_EQ(own::ippsOrC_32u_I(0, a.data(), 3), 0);
    EXPECT_EQ(own::ippsXorC_32u_I(0, a.data(), 3), 0);
    EXPECT_EQ(a, (std::vector<Ipp32u>{1, 2, 3}));
    EXPECT_EQ(own::ippsOrC_32u(a.data(), 0, d.data(), 3), 0);
    EXPECT_EQ(d, a);
    d = {9, 9, 9};
    EXPECT_EQ(own::ippsAndC_32u(a.data(), 0, d.data(), 3), 0);
    EXPECT_EQ(d, (std::vector<Ipp32u>{0, 0, 0}));

    // AND with 0 does not depend on the source, but a null source is still refused here, unlike in
    // the zero-fill shortcut for large scale factors.
    EXPECT_EQ(own::ippsAndC_32u(nullptr, 0, d.data(), 0), -8);
    EXPECT_EQ(own::ippsAndC_32u(a.data(), 0, nullptr, 3), -8);
    EXPECT_EQ(own::ippsAndC_32u(a.data(), 0, d.data(), 0), -6);
    EXPECT_EQ(own::ippsOrC_32u_I(0, nullptr, 0), -8);
    EXPECT_EQ(own::ippsXorC_32u_I(0, a.data(), 0), -6);
    EXPECT_EQ(own::ippsXorC_32u(nullptr, 0, d.data(), 0), -8);
    EXPECT_EQ(own::ippsAndC_32u_I(0, a.data(), -1), -6);
}

// ---- shifts ----

TEST(Shifts, LeftAndArithmeticRight)
{
    const std::vector<Ipp32s> src = {1, -1, 0x40000001, -5, 5, INT_MIN, INT_MAX};
    // Only counts from 1 to 31 belong here; 0, 32 and above, and negative counts have rules of
    // their own in the next test.
    for (int n : {1, 3, 30, 31}) {
        std::vector<Ipp32s> l = src, r = src, dl(src.size()), dr(src.size());
        const int len = static_cast<int>(src.size());
        ASSERT_EQ(own::ippsLShiftC_32s_I(n, l.data(), len), 0);
        ASSERT_EQ(own::ippsRShiftC_32s_I(n, r.data(), len), 0);
        ASSERT_EQ(own::ippsLShiftC_32s(src.data(), n, dl.data(), len), 0);
        ASSERT_EQ(own::ippsRShiftC_32s(src.data(), n, dr.data(), len), 0);
        for (size_t i = 0; i < src.size(); ++i) {
            // The multiplication is done in 64 unsigned bits and cut to the low 32, which avoids
            // signed overflow. For example, 0x40000001 shifted by 1 becomes 0x80000002, a negative
            // number.
            const auto wantL = static_cast<Ipp32s>(static_cast<std::uint32_t>(src[i]) * (std::uint64_t{1} << n));
            // An arithmetic right shift rounds toward minus infinity, hence the floor: -5 shifted
            // by 1 is -3, where truncating division would give -2.
            const auto wantR = static_cast<Ipp32s>(std::floor(std::ldexp(static_cast<long double>(src[i]), -n)));
            EXPECT_EQ(l[i], wantL) << n;
            EXPECT_EQ(dl[i], wantL) << n;
            EXPECT_EQ(r[i], wantR) << n;
            EXPECT_EQ(dr[i], wantR) << n;
        }
    }
}

TEST(Shifts, ByThirtyTwoOrMoreAndByNegativeAmounts)
{
    // C++ leaves shifts of a 32-bit value by 32 or more undefined, so these results have to be
    // produced separately. To the left all bits leave and 0 remains; to the right only the sign
    // remains, giving -1 for negative values and 0 for the others.
    std::vector<Ipp32s> x = {-5, 5, INT_MIN};
    EXPECT_EQ(own::ippsLShiftC_32s_I(32, x.data(), 3), 0);
    EXPECT_EQ(x, (std::vector<Ipp32s>{0, 0, 0}));
    x = {-5, 5, INT_MIN};
    EXPECT_EQ(own::ippsRShiftC_32s_I(40, x.data(), 3), 0);
    EXPECT_EQ(x, (std::vector<Ipp32s>{-1, 0, -1}));
    x = {-5, 5, INT_MIN};
    // A negative count does not shift the other way; it is refused with -32 and the data stays
    // untouched.
    EXPECT_EQ(own::ippsLShiftC_32s_I(-1, x.data(), 3), -32);
    EXPECT_EQ(own::ippsRShiftC_32s_I(-1, x.data(), 3), -32);
    EXPECT_EQ(x, (std::vector<Ipp32s>{-5, 5, INT_MIN}));
    std::vector<Ipp32s> d = {7, 7, 7};
    EXPECT_EQ(own::ippsLShiftC_32s(x.data(), -3, d.data(), 3), -32);
    EXPECT_EQ(own::ippsRShiftC_32s(x.data(), -3, d.data(), 3), -32);
    EXPECT_EQ(d, (std::vector<Ipp32s>{7, 7, 7}));
    EXPECT_EQ(own::ippsLShiftC_32s(x.data(), 32, d.data(), 3), 0);
    EXPECT_EQ(d, (std::vector<Ipp32s>{0, 0, 0}));
    EXPECT_EQ(own::ippsRShiftC_32s(x.data(), 32, d.data(), 3), 0);
    EXPECT_EQ(d, (std::vector<Ipp32s>{-1, 0, -1}));
    EXPECT_EQ(own::ippsLShiftC_32s(x.data(), 0, d.data(), 3), 0);
    EXPECT_EQ(d, x);
    // Reset so that the copy made by the right shift is not confused with the one left by the left
    // shift.
    d = {7, 7, 7};
    EXPECT_EQ(own::ippsRShiftC_32s(x.data(), 0, d.data(), 3), 0);
    EXPECT_EQ(d, x);
    EXPECT_EQ(own::ippsLShiftC_32s_I(0, x.data(), 3), 0);
    EXPECT_EQ(own::ippsRShiftC_32s_I(0, x.data(), 3), 0);
    EXPECT_EQ(x, (std::vector<Ipp32s>{-5, 5, INT_MIN}));
}

TEST(Shifts, CheckOrderPerForm)
{
    Ipp32s x[1] = {3};
    // A left shift past 31 zero-fills through the zero form before anything else.
    EXPECT_EQ(own::ippsLShiftC_32s_I(33, nullptr, 1), -8);
    EXPECT_EQ(own::ippsLShiftC_32s_I(33, x, 0), -6);
    // Nil and length come before a negative shift.
    EXPECT_EQ(own::ippsLShiftC_32s_I(-1, nullptr, 0), -8);
    EXPECT_EQ(own::ippsRShiftC_32s_I(-1, x, 0), -6);
    EXPECT_EQ(own::ippsLShiftC_32s(nullptr, -1, x, 1), -8);
    EXPECT_EQ(own::ippsRShiftC_32s(x, -1, x, 0), -6);
    // Shift 0 copies through the checked copy.
    EXPECT_EQ(own::ippsLShiftC_32s(nullptr, 0, x, 0), -8);
    EXPECT_EQ(own::ippsRShiftC_32s(x, 0, x, 0), -6);
    // A left shift of 32 or more tests the source, then zero-fills the destination.
    EXPECT_EQ(own::ippsLShiftC_32s(nullptr, 40, x, 1), -8);
    EXPECT_EQ(own::ippsLShiftC_32s(x, 40, x, 0), -6);
    // Each call above failed, several with x as their destination, so the initial 3 must still be
    // there.
    EXPECT_EQ(x[0], 3);
}

} // namespace
