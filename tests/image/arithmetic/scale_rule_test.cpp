/*
 * Checks the 8-bit scaled add, subtract, multiply, divide and square, and the forms with
 * constants, against a slow integer reference. RefScaled and RefDiv turn an exact result and a
 * scale factor into a fraction, and RoundRational rounds and saturates it. ExhaustiveTwo drives
 * the two-source operations over all 65536 byte pairs at each scale from -10 to 20; the last test
 * covers the one-source forms on three-channel rows.
 */
#include <gtest/gtest.h>

#include "image/arithmetic/const_arith.h"
#include "image/arithmetic/scaled_arith.h"
#include "tests/image/image_kit.h"

#include <cstdint>
#include <functional>

using namespace own;
using image_test::GuardedImage;

namespace {

// num / den rounded to nearest with ties to even, saturated to a byte: the
// rational reference of the scale-factor rule.
int RoundRational(std::int64_t num, std::int64_t den)
{
    // Expects num of at least 0 and den above 0. Ties are found without fractions: 5/2 gives q 2,
    // r 1 and stays 2, while 7/2 gives q 3, r 1 and goes up to 4. Saturation comes after rounding,
    // so 511/2 reaches 256 and is then cut to 255.
    std::int64_t q = num / den, r = num % den;
    if (2 * r > den || (2 * r == den && (q & 1) != 0)) ++q;
    return static_cast<int>(q > 255 ? 255 : q);
}

int RefScaled(std::int64_t v, int sf)
{
    if (sf >= 0) return RoundRational(v, std::int64_t{1} << sf);
    return RoundRational(v << -sf, 1);
}

int RefDiv(int a, int b, int sf)
{
    if (b == 0) return a != 0 ? 255 : 0;
    // The factor goes to whichever side keeps both terms whole, so the quotient is rounded only
    // once: 11 / 4 with sf 1 becomes 11/8 and gives 1, where rounding 11/4 to 3 first would give
    // 2.
    const std::int64_t num = std::int64_t{a} << (sf < 0 ? -sf : 0);
    const std::int64_t den = std::int64_t{b} << (sf > 0 ? sf : 0);
    return RoundRational(num, den);
}

using TwoForm = std::function<IppStatus(const Ipp8u*, int, const Ipp8u*, int, Ipp8u*, int, IppiSize, int)>;

// Every pair of byte values: src1 runs along the columns, src2 down the rows.
void ExhaustiveTwo(const char* name, TwoForm form, const std::function<int(int, int, int)>& ref)
{
    GuardedImage<Ipp8u> a(256, 256, 1), b(256, 256, 1), d(256, 256, 1);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            a.at(x, y) = static_cast<Ipp8u>(x);
            b.at(x, y) = static_cast<Ipp8u>(y);
        }
    for (int sf = -10; sf <= 20; ++sf) {
        // Refilled for each scale, or pixels left by the previous one could pass for this one's
        // output.
        d.Fill(0x5C);
        const IppStatus st = form(a.data(), a.step(), b.data(), b.step(), d.data(), d.step(), {256, 256}, sf);
        ASSERT_TRUE(st == 0 || st == 6) << name << " " << sf;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                ASSERT_EQ(d.at(x, y), ref(x, y, sf)) << name << " src1 " << x << " src2 " << y << " sf " << sf;
        ASSERT_TRUE(d.GuardsIntact());
    }
}

} // namespace

TEST(ScaleFactorRule, AdditionOverEveryPairAndScale)
{
    ExhaustiveTwo("add", ippiAdd_8u_C1RSfs, [](int a, int b, int sf) { return RefScaled(a + b, sf); });
}

TEST(ScaleFactorRule, SubtractionOverEveryPairAndScale)
{
    // src1 is the subtrahend. A negative difference becomes 0 before scaling, which also keeps
    // RoundRational's numerator in range.
    ExhaustiveTwo("sub", ippiSub_8u_C1RSfs, [](int a, int b, int sf) { return RefScaled(b > a ? b - a : 0, sf); });
}

TEST(ScaleFactorRule, MultiplicationOverEveryPairAndScale)
{
    ExhaustiveTwo("mul", ippiMul_8u_C1RSfs, [](int a, int b, int sf) { return RefScaled(a * b, sf); });
}

TEST(ScaleFactorRule, DivisionOverEveryPairAndScale)
{
    // src1 is the divisor, hence the swapped arguments; column 0 takes RefDiv's zero-divisor
    // branch.
    ExhaustiveTwo("div", ippiDiv_8u_C1RSfs, [](int a, int b, int sf) { return RefDiv(b, a, sf); });
}

TEST(ScaleFactorRule, SquareAndConstantsOverEveryValueAndScale)
{
    GuardedImage<Ipp8u> img(256, 1, 3), out(256, 1, 3);
    for (int sf = -10; sf <= 20; ++sf) {
        for (int x = 0; x < 256; ++x)
            for (int c = 0; c < 3; ++c)
                img.at(x, 0, c) = static_cast<Ipp8u>(x);
        ASSERT_EQ(ippiSqr_8u_C3RSfs(img.data(), img.step(), out.data(), out.step(), {256, 1}, sf), 0);
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(out.at(x, 0, 1), RefScaled(x * x, sf)) << x << " sf " << sf;
        const Ipp8u values[3] = {0, 77, 255};
        for (auto form : {ippiAddC_8u_C3IRSfs, ippiSubC_8u_C3IRSfs, ippiMulC_8u_C3IRSfs}) {
            GuardedImage<Ipp8u> work(256, 1, 3);
            for (int x = 0; x < 256; ++x)
                for (int c = 0; c < 3; ++c)
                    work.at(x, 0, c) = static_cast<Ipp8u>(x);
            ASSERT_EQ(form(values, work.data(), work.step(), {256, 1}, sf), 0);
            for (int x = 0; x < 256; ++x)
                for (int c = 0; c < 3; ++c) {
                    const int v = values[c];
                    const int exact = form == ippiAddC_8u_C3IRSfs   ? x + v
                                      : form == ippiSubC_8u_C3IRSfs ? (x > v ? x - v : 0)
                                                                    : x * v;
                    ASSERT_EQ(work.at(x, 0, c), RefScaled(exact, sf)) << x << " channel " << c << " sf " << sf;
                }
        }
    }
}
