/*
 * Checks element-wise arithmetic on real and complex vectors, in separate-destination and in-place
 * forms, with a vector or a constant as second operand. Expected values are mostly computed in
 * long double and rounded to the element type at the end, then compared bit for bit so that signed
 * zeros and NaN patterns count. The real vector-vector forms share one parameterized suite, with
 * an adapter that gives in-place functions the same signature. Other tests fix the shortcuts for
 * the constants 0 and 1, the reciprocal method of constant division, and the order in which bad
 * arguments are reported. Statuses are -8 for null, -6 for length, -10 for a refused divisor and 6
 * for a completed division with a zero divisor.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "primitives/vectors/vector_arith.h"
#include "primitives/vectors/vector_complex.h"
#include "tests/primitives/float_bits.h"
#include "tests/primitives/float_limits.h"

namespace {

using primtest::kInf;
using primtest::kQNaN;

using float_bits::Bits;

// Bits are compared because == would treat -0 as equal to 0 and a NaN as different from itself.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Bits(a[i]) != Bits(b[i])) return false;
    return true;
}

// The suite below pairs this list with its own reverse, so the zeros meet the infinities and their
// products are NaN.
const std::vector<double> kMixed = {1.5, -2.25, 0.0, -0.0, 1e300, -1e-300, 3.0, 7.125, kInf, -kInf, 0.1, 1.0 / 3};

// ---- vector-vector forms against an element loop in long double ----

struct BinaryCase {
    // This also becomes the suffix of the generated test name, so it must be unique and made of
    // letters, digits and underscores.
    const char* name;
    std::function<IppStatus(const double*, const double*, double*, int)> call; // (a, b, dst)
    std::function<long double(long double, long double)> op;
};

class RealBinary : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(RealBinary, MatchesTheRoundedExtendedResult)
{
    const auto& c = GetParam();
    // The destination starts at 99, which no expected result equals, so an element that was not
    // written shows up.
    std::vector<double> a = kMixed, b(kMixed.rbegin(), kMixed.rend()), dst(a.size(), 99.0);
    ASSERT_EQ(c.call(a.data(), b.data(), dst.data(), static_cast<int>(a.size())), 0);
    for (size_t i = 0; i < a.size(); ++i) {
        const double want = static_cast<double>(c.op(a[i], b[i]));
        // The sign and payload of a NaN depend on how it arose, so only its being a NaN is
        // required; other results must match in every bit.
        if (std::isnan(want))
            EXPECT_TRUE(std::isnan(dst[i])) << i;
        else
            EXPECT_EQ(Bits(dst[i]), Bits(want)) << c.name << " element " << i;
    }
}

TEST_P(RealBinary, NilBeforeLengthThenLength)
{
    const auto& c = GetParam();
    double a[2] = {1, 2}, b[2] = {3, 4}, d[2] = {5, 6};
    EXPECT_EQ(c.call(nullptr, b, d, 0), -8);
    EXPECT_EQ(c.call(a, nullptr, d, -1), -8);
    EXPECT_EQ(c.call(a, b, nullptr, 2), -8);
    EXPECT_EQ(c.call(a, b, d, 0), -6);
    EXPECT_EQ(d[0], 5);
    EXPECT_EQ(d[1], 6);
}

// In-place forms are driven as (srcDst, src): srcDst is copied into dst first.
template <class F>
auto InPlace(F f)
{
    // The in-place functions take the source first and the updated vector second. Copying a into
    // dst and passing b as the source makes the subtraction yield a - b, as the two-operand
    // reference expects.
    return [f](const double* a, const double* b, double* dst, int len) {
        if (dst && a && len > 0) std::copy(a, a + len, dst);
        // A null a is passed on as a null srcDst; otherwise the missing operand would go unnoticed
        // and the null check could not be tested. The copy above is guarded because the error
        // tests pass null pointers and lengths of 0 and -1.
        return f(b, a && dst ? dst : nullptr, len);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RealBinary,
    ::testing::Values(BinaryCase{"Add_64f", own::ippsAdd_64f, std::plus<long double>()},
                      BinaryCase{"Mul_64f", own::ippsMul_64f, std::multiplies<long double>()},
                      BinaryCase{"Add_64f_I", InPlace(own::ippsAdd_64f_I), std::plus<long double>()},
                      BinaryCase{"Sub_64f_I", InPlace(own::ippsSub_64f_I), std::minus<long double>()},
                      BinaryCase{"Mul_64f_I", InPlace(own::ippsMul_64f_I), std::multiplies<long double>()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RealArithmetic, SingleForms)
{
    // The third pair overflows: 1e30 * 1e10 = 1e40 is above the float maximum of about 3.4e38, so
    // the product is infinity.
    std::vector<float> a = {1.5f, -3.25f, 1e30f, 0.1f}, b = {2.0f, 0.5f, 1e10f, 3.0f}, d(4);
    ASSERT_EQ(own::ippsMul_32f(a.data(), b.data(), d.data(), 4), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d[i], static_cast<float>(static_cast<long double>(a[i]) * b[i]));
    std::vector<float> x = a;
    ASSERT_EQ(own::ippsSub_32f_I(b.data(), x.data(), 4), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(x[i], static_cast<float>(static_cast<long double>(a[i]) - b[i]));
    x = a;
    ASSERT_EQ(own::ippsMul_32f_I(b.data(), x.data(), 4), 0);
    EXPECT_EQ(x[2], std::numeric_limits<float>::infinity());
    EXPECT_EQ(own::ippsMul_32f_I(nullptr, x.data(), 0), -8);
    EXPECT_EQ(own::ippsSub_32f_I(b.data(), x.data(), 0), -6);
}

TEST(RealArithmetic, DivisionByZeroWarnsAndCompletes)
{
    // The loop must not stop at the first zero divisor: 5 / 2 = 2.5 comes after three of them. 0 /
    // 0 gives the quiet NaN with the sign bit set, the x86 default, and a NaN divisor is expected
    // to act like a zero one, so 3 gives infinity.
    std::vector<double> divisor = {0, 0, 0, 2, kQNaN}, x = {1, -1, 0, 5, 3};
    EXPECT_EQ(own::ippsDiv_64f_I(divisor.data(), x.data(), 5), 6);
    EXPECT_EQ(x[0], kInf);
    EXPECT_EQ(x[1], -kInf);
    EXPECT_EQ(Bits(x[2]), 0xFFF8000000000000u);
    EXPECT_EQ(x[3], 2.5);
    EXPECT_EQ(x[4], kInf);
    EXPECT_EQ(own::ippsDiv_64f_I(divisor.data(), x.data(), 0), -6);
}

// ---- constant forms and their shortcuts ----

TEST(RealConstant, AddAndSubtractZeroKeepEveryBit)
{
    // Real arithmetic would alter some of these: -0.0 + 0.0 is +0.0, and the last value is a
    // signaling NaN, which an addition or subtraction would turn into a quiet one. Unchanged bits
    // therefore show that zero is handled without arithmetic.
    const std::vector<double> src = {-0.0, kQNaN, -kInf, std::bit_cast<double>(std::uint64_t{0x7FF0000000000001})};
    std::vector<double> x = src;
    EXPECT_EQ(own::ippsAddC_64f_I(0.0, x.data(), 4), 0);
    EXPECT_TRUE(SameBits(x, src));
    EXPECT_EQ(own::ippsSubC_64f_I(0.0, x.data(), 4), 0);
    EXPECT_TRUE(SameBits(x, src));
    // With a separate destination, skipping the arithmetic still requires a copy; the 1.0 filling
    // exposes a missing one.
    std::vector<double> d(4, 1.0);
    EXPECT_EQ(own::ippsAddC_64f(src.data(), 0.0, d.data(), 4), 0);
    EXPECT_TRUE(SameBits(d, src));
    d.assign(4, 1.0);
    EXPECT_EQ(own::ippsSubC_64f(src.data(), 0.0, d.data(), 4), 0);
    EXPECT_TRUE(SameBits(d, src));
    // A non-zero constant is added: -0 + 1 = 1.
    EXPECT_EQ(own::ippsAddC_64f_I(1.0, x.data(), 1), 0);
    EXPECT_EQ(x[0], 1.0);
}

TEST(RealConstant, MultiplyByZeroZeroFillsEvenNaNAndInfinity)
{
    // An actual multiplication would keep the NaN, turn -inf * 0 into a NaN and -2 * 0 into -0.
    // The expected result is +0 in every place, so the constant 0 must be a plain fill.
    const std::vector<double> src = {kQNaN, -kInf, -2.0, -0.0};
    std::vector<double> x = src, d(4, 7.0);
    EXPECT_EQ(own::ippsMulC_64f_I(0.0, x.data(), 4), 0);
    EXPECT_TRUE(SameBits(x, {0.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(own::ippsMulC_64f(src.data(), 0.0, d.data(), 4), 0);
    EXPECT_TRUE(SameBits(d, {0.0, 0.0, 0.0, 0.0}));
    std::vector<float> f = {std::numeric_limits<float>::quiet_NaN(), -1.0f};
    EXPECT_EQ(own::ippsMulC_32f_I(0.0f, f.data(), 2), 0);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(f[0]), 0u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(f[1]), 0u);
}

TEST(RealConstant, MultiplyByOneKeepsOrCopiesTheData)
{
    const std::vector<double> src = {-0.0, kQNaN, 3.5};
    std::vector<double> x = src, d(3, 9.0);
    EXPECT_EQ(own::ippsMulC_64f_I(1.0, x.data(), 3), 0);
    EXPECT_TRUE(SameBits(x, src));
    EXPECT_EQ(own::ippsMulC_64f(src.data(), 1.0, d.data(), 3), 0);
    EXPECT_TRUE(SameBits(d, src));
}

TEST(RealConstant, GeneralConstantsRoundOnce)
{
    // 1e308 * 3 exceeds the double range, so this also checks that the extended product becomes
    // infinity when it is rounded.
    const std::vector<double> src = {0.1, -7.5, 1e308, 3.0};
    std::vector<double> d(4);
    ASSERT_EQ(own::ippsMulC_64f(src.data(), 3.0, d.data(), 4), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d[i], static_cast<double>(static_cast<long double>(src[i]) * 3.0L));
    ASSERT_EQ(own::ippsSubCRev_64f(src.data(), 1.0, d.data(), 4), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d[i], static_cast<double>(1.0L - src[i]));
    ASSERT_EQ(own::ippsAddC_64f(src.data(), 0.2, d.data(), 4), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d[i], static_cast<double>(src[i] + static_cast<long double>(0.2)));
    std::vector<double> x = src;
    ASSERT_EQ(own::ippsSubC_64f_I(0.5, x.data(), 4), 0);
    EXPECT_EQ(x[1], -8.0);
}

TEST(RealConstant, DivisionMultipliesByTheRoundedReciprocal)
{
    const double third = 1.0 / 3.0; // the reciprocal rounded to double
    std::vector<double> x = {1.0, 2.0, 5.0, -9.0};
    const std::vector<double> src = x;
    ASSERT_EQ(own::ippsDivC_64f_I(3.0, x.data(), 4), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(x[i], static_cast<double>(static_cast<long double>(src[i]) * third)) << i;
    // 5 * 0.333.. rounds to 1.6666666666666665, while 5 / 3 is 1.6666666666666667.
    EXPECT_NE(x[2], 5.0 / 3.0);
    x = src;
    // 1 / 4 is exact in binary, so here the reciprocal method gives the same result as a true
    // division.
    ASSERT_EQ(own::ippsDivC_64f_I(4.0, x.data(), 4), 0);
    EXPECT_EQ(x[1], 0.5);
    std::vector<double> d(4, 1.0);
    ASSERT_EQ(own::ippsDivC_64f(src.data(), 3.0, d.data(), 4), 0);
    EXPECT_EQ(d[2], static_cast<double>(5.0L * third));
}

TEST(RealConstant, DivisionByZeroOrNaNIsRefusedAfterTheOtherChecks)
{
    std::vector<double> x = {1.0, 2.0};
    // -0.0 compares equal to 0 and is refused with it. Refusal happens before any element is
    // written, while a null pointer or bad length is reported ahead of the divisor.
    EXPECT_EQ(own::ippsDivC_64f_I(0.0, x.data(), 2), -10);
    EXPECT_EQ(own::ippsDivC_64f_I(kQNaN, x.data(), 2), -10);
    EXPECT_EQ(own::ippsDivC_64f_I(-0.0, x.data(), 2), -10);
    EXPECT_EQ(x, (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(own::ippsDivC_64f_I(0.0, nullptr, 2), -8);
    EXPECT_EQ(own::ippsDivC_64f_I(0.0, x.data(), 0), -6);
    std::vector<double> d(2, 5.0);
    EXPECT_EQ(own::ippsDivC_64f(x.data(), 0.0, d.data(), 2), -10);
    EXPECT_EQ(own::ippsDivC_64f(nullptr, 0.0, d.data(), 0), -8);
    EXPECT_EQ(own::ippsDivC_64f(x.data(), 0.0, d.data(), -3), -6);
    EXPECT_EQ(d, (std::vector<double>{5.0, 5.0}));
}

TEST(RealConstant, ChecksComeFirst)
{
    double x[1] = {4.0};
    struct Call {
        IppStatus nil, empty;
    };
    // Each row makes one call with a null pointer and length 0, and one with valid pointers and
    // length 0. The constants 0 and 1 are included because their shortcuts must not return before
    // the arguments are checked.
    const Call calls[] = {
        {own::ippsAddC_64f_I(0.0, nullptr, 0), own::ippsAddC_64f_I(0.0, x, 0)},
        {own::ippsSubC_64f_I(0.0, nullptr, 0), own::ippsSubC_64f_I(0.0, x, 0)},
        {own::ippsMulC_64f_I(1.0, nullptr, 0), own::ippsMulC_64f_I(1.0, x, 0)},
        {own::ippsMulC_64f_I(0.0, nullptr, 0), own::ippsMulC_64f_I(0.0, x, 0)},
        {own::ippsMulC_32f_I(2.0f, nullptr, 0), own::ippsMulC_32f_I(2.0f, reinterpret_cast<float*>(x), 0)},
        {own::ippsAddC_64f(nullptr, 0.0, x, 0), own::ippsAddC_64f(x, 0.0, x, 0)},
        {own::ippsSubC_64f(x, 0.0, nullptr, 0), own::ippsSubC_64f(x, 0.0, x, 0)},
        {own::ippsSubCRev_64f(nullptr, 1.0, x, 0), own::ippsSubCRev_64f(x, 1.0, x, 0)},
        {own::ippsMulC_64f(nullptr, 2.0, x, 0), own::ippsMulC_64f(x, 2.0, x, 0)},
        {own::ippsMulC_64f(x, 0.0, nullptr, 0), own::ippsMulC_64f(x, 0.0, x, 0)},
    };
    for (const auto& c : calls) {
        EXPECT_EQ(c.nil, -8);
        EXPECT_EQ(c.empty, -6);
    }
    EXPECT_EQ(x[0], 4.0);
}

// ---- complex forms ----

struct Cx {
    // Holds both parts in long double so that Round is the only place where precision is dropped.
    long double re, im;
};

Ipp64fc Round(Cx z) { return {static_cast<double>(z.re), static_cast<double>(z.im)}; }

bool SameBits(Ipp64fc a, Ipp64fc b) { return Bits(a.re) == Bits(b.re) && Bits(a.im) == Bits(b.im); }

const std::vector<Ipp64fc> kZ = {
    {1.5, -2.0}, {0.0, 1.0}, {-3.25, 0.5}, {1e200, 1e-200}, {1.0 + 0x1p-40, 1.0 - 0x1p-40}};
const std::vector<Ipp64fc> kW = {
    {2.0, 3.0}, {-1.0, 0.25}, {0.0, 0.0}, {1e-100, 1e100}, {1.0 - 0x1p-40, -1.0 - 0x1p-40}};

TEST(ComplexArithmetic, ProductsKeepBothTermsExtended)
{
    std::vector<Ipp64fc> x = kZ;
    ASSERT_EQ(own::ippsMul_64fc_I(kW.data(), x.data(), static_cast<int>(x.size())), 0);
    for (size_t i = 0; i < x.size(); ++i) {
        // For the first pair, (1.5 - 2i)(2 + 3i), the real part is 3 + 6 = 9 and the imaginary
        // part -4 + 4.5 = 0.5. The third pair multiplies by zero, where the bit comparison also
        // checks the signs of the zeros.
        const long double a = kZ[i].re, b = kZ[i].im, c = kW[i].re, d = kW[i].im;
        EXPECT_TRUE(SameBits(x[i], Round({a * c - b * d, c * b + a * d}))) << i;
    }
    // (1 + e)(1 - e) - (1 - e)(-1 - e): the cancellation survives only in extended.
    EXPECT_EQ(x[4].re,
              static_cast<double>((1.0L + 0x1p-40L) * (1.0L - 0x1p-40L) + (1.0L - 0x1p-40L) * (1.0L + 0x1p-40L)));

    const Ipp64fc val{0.5, -1.25};
    std::vector<Ipp64fc> d(kZ.size());
    ASSERT_EQ(own::ippsMulC_64fc(kZ.data(), val, d.data(), static_cast<int>(kZ.size())), 0);
    x = kZ;
    ASSERT_EQ(own::ippsMulC_64fc_I(val, x.data(), static_cast<int>(x.size())), 0);
    for (size_t i = 0; i < kZ.size(); ++i) {
        const long double a = val.re, b = val.im, c = kZ[i].re, e = kZ[i].im;
        const Ipp64fc want = Round({a * c - b * e, b * c + a * e});
        EXPECT_TRUE(SameBits(d[i], want)) << i;
        EXPECT_TRUE(SameBits(x[i], want)) << i;
    }
}

TEST(ComplexArithmetic, SumsDifferencesPartByPart)
{
    const int n = static_cast<int>(kZ.size());
    std::vector<Ipp64fc> d(n), x = kZ;
    ASSERT_EQ(own::ippsAdd_64fc(kZ.data(), kW.data(), d.data(), n), 0);
    ASSERT_EQ(own::ippsAdd_64fc_I(kW.data(), x.data(), n), 0);
    for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(SameBits(d[i], {kZ[i].re + kW[i].re, kZ[i].im + kW[i].im}));
        EXPECT_TRUE(SameBits(x[i], d[i]));
    }
    // x is reloaded from kZ before each in-place call, because the previous one overwrote it.
    x = kZ;
    ASSERT_EQ(own::ippsSub_64fc_I(kW.data(), x.data(), n), 0);
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(SameBits(x[i], {kZ[i].re - kW[i].re, kZ[i].im - kW[i].im}));

    const Ipp64fc v{0.75, -4.0};
    x = kZ;
    ASSERT_EQ(own::ippsAddC_64fc_I(v, x.data(), n), 0);
    ASSERT_EQ(own::ippsAddC_64fc(kZ.data(), v, d.data(), n), 0);
    for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(SameBits(x[i], {kZ[i].re + v.re, kZ[i].im + v.im}));
        EXPECT_TRUE(SameBits(d[i], x[i]));
    }
    x = kZ;
    ASSERT_EQ(own::ippsSubC_64fc_I(v, x.data(), n), 0);
    ASSERT_EQ(own::ippsSubC_64fc(kZ.data(), v, d.data(), n), 0);
    for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(SameBits(x[i], {kZ[i].re - v.re, kZ[i].im - v.im}));
        EXPECT_TRUE(SameBits(d[i], x[i]));
    }
    ASSERT_EQ(own::ippsSubCRev_64fc(kZ.data(), v, d.data(), n), 0);
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(SameBits(d[i], {v.re - kZ[i].re, v.im - kZ[i].im}));
}

TEST(ComplexArithmetic, WholeVectorFormsRefuseAnEmptyLengthBeforeNilPointers)
{
    Ipp64fc z[1] = {{1, 2}};
    EXPECT_EQ(own::ippsAdd_64fc(nullptr, nullptr, nullptr, 0), -6);
    EXPECT_EQ(own::ippsAdd_64fc_I(nullptr, z, -1), -6);
    EXPECT_EQ(own::ippsSub_64fc_I(z, nullptr, 0), -6);
    // Length 1 passes the length check, so the null pointer can now be reported.
    EXPECT_EQ(own::ippsAdd_64fc(z, nullptr, z, 1), -8);
    EXPECT_EQ(own::ippsSub_64fc_I(nullptr, z, 1), -8);
    // The other complex forms check pointers first.
    EXPECT_EQ(own::ippsMul_64fc_I(nullptr, z, 0), -8);
    EXPECT_EQ(own::ippsAddC_64fc_I({1, 1}, nullptr, 0), -8);
    EXPECT_EQ(own::ippsMulC_64fc(z, {1, 1}, z, 0), -6);
    EXPECT_EQ(z[0].re, 1);
}

TEST(ComplexArithmetic, DivisionByAConstantUsesItsRoundedReciprocal)
{
    const Ipp64fc val{3.0, -4.0};
    const int n = static_cast<int>(kZ.size());
    std::vector<Ipp64fc> d(n), x = kZ;
    ASSERT_EQ(own::ippsDivC_64fc(kZ.data(), val, d.data(), n), 0);
    ASSERT_EQ(own::ippsDivC_64fc_I(val, x.data(), n), 0);
    const long double m = 25.0L;
    // 1 / (3 - 4i) is (3 + 4i) / 25, or 0.12 + 0.16i, hence the positive imaginary part. The parts
    // are multiplied by 1 / m instead of divided by m, and rounded to double before use; another
    // order could change the last bit and break the exact comparison below.
    const Ipp64fc f{static_cast<double>(3.0L * (1 / m)), static_cast<double>((1 / m) * 4.0L)};
    for (int i = 0; i < n; ++i) {
        const long double a = f.re, b = f.im, c = kZ[i].re, e = kZ[i].im;
        const Ipp64fc want = Round({a * c - b * e, b * c + a * e});
        EXPECT_TRUE(SameBits(d[i], want)) << i;
        EXPECT_TRUE(SameBits(x[i], want)) << i;
    }
    // (3 - 4i)(0.12 + 0.16i) = 1 within rounding.
    Ipp64fc one[1] = {{3.0, -4.0}};
    ASSERT_EQ(own::ippsDivC_64fc_I(val, one, 1), 0);
    EXPECT_NEAR(one[0].re, 1.0, 1e-15);
    EXPECT_NEAR(one[0].im, 0.0, 1e-15);
}

TEST(ComplexArithmetic, DivisionByZeroConstantIsRefused)
{
    Ipp64fc z[2] = {{1, 2}, {3, 4}};
    // Both parts are zero here, whatever their sign. In the next call a NaN in one part is enough
    // for refusal although the other part is 1.
    EXPECT_EQ(own::ippsDivC_64fc_I({0.0, -0.0}, z, 2), -10);
    EXPECT_EQ(own::ippsDivC_64fc_I({kQNaN, 1.0}, z, 2), -10);
    EXPECT_EQ(own::ippsDivC_64fc_I({0.0, 0.0}, nullptr, 2), -8);
    EXPECT_EQ(own::ippsDivC_64fc_I({0.0, 0.0}, z, 0), -6);
    EXPECT_EQ(own::ippsDivC_64fc(z, {0.0, 0.0}, nullptr, 2), -8);
    EXPECT_EQ(z[0].re, 1);
    EXPECT_EQ(z[1].im, 4);
    // A constant whose squared modulus underflows in double is still divided by.
    Ipp64fc tiny[1] = {{1e-200, 0.0}};
    // 1e-200 squared is 1e-400, which is zero in double but still representable in the x87
    // extended format, so the modulus has to be formed there.
    ASSERT_EQ(own::ippsDivC_64fc_I({1e-200, 0.0}, tiny, 1), 0);
    EXPECT_DOUBLE_EQ(tiny[0].re, 1.0);
}

TEST(ComplexArithmetic, ElementDivisionByZeroGivesNaNAndWarns)
{
    // The zero divisor spoils only its own element; the second is still computed, as 2 / (1 + i) =
    // 1 - i.
    std::vector<Ipp64fc> divisor = {{0, 0}, {1, 1}}, x = {{1, 1}, {2, 0}};
    EXPECT_EQ(own::ippsDiv_64fc_I(divisor.data(), x.data(), 2), 6);
    EXPECT_EQ(Bits(x[0].re), 0xFFF8000000000000u);
    EXPECT_EQ(Bits(x[0].im), 0xFFF8000000000000u);
    EXPECT_DOUBLE_EQ(x[1].re, 1.0);
    EXPECT_DOUBLE_EQ(x[1].im, -1.0);
}

} // namespace
