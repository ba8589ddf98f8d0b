// Every 8-bit operand pair and every scale factor from -10 to 20, against
// rational references.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "primitives/samples/sample_arith.h"
#include "primitives/samples/sample_div.h"
#include "tests/primitives/sample_reference.h"

namespace {

using sample_reference::Scaled;
using sample_reference::ScaledQuotient;

// Index and value coincide, so element a of a result belongs to operand a.
std::array<Ipp8u, 256> AllValues()
{
    std::array<Ipp8u, 256> v;
    for (int i = 0; i < 256; ++i)
        v[i] = static_cast<Ipp8u>(i);
    return v;
}

TEST(SampleScaleFactor, AddSubMulOfEvery8uPair)
{
    const auto all = AllValues();
    // The range reaches both extremes: at -10 a sum of 1 becomes 1024 and saturates to 255, while
    // at 20 even 255 * 255 = 65025 scales to about 0.06 and gives 0.
    for (int sf = -10; sf <= 20; ++sf) {
        for (int b = 0; b < 256; ++b) {
            std::array<Ipp8u, 256> sum, diff, prod;
            ASSERT_EQ(own::ippsAddC_8u_Sfs(all.data(), Ipp8u(b), sum.data(), 256, sf), 0);
            ASSERT_EQ(own::ippsSubC_8u_Sfs(all.data(), Ipp8u(b), diff.data(), 256, sf), 0);
            ASSERT_EQ(own::ippsMulC_8u_Sfs(all.data(), Ipp8u(b), prod.data(), 256, sf), 0);
            // The two-plane form shares the kernel but not the shortcuts.
            std::array<Ipp8u, 256> planeSum = all, operand;
            operand.fill(Ipp8u(b));
            ASSERT_EQ(own::ippiAdd_8u_C1IRSfs(operand.data(), 256, planeSum.data(), 256, {256, 1}, sf), 0);
            for (int a = 0; a < 256; ++a) {
                // The operands are int, so 200 + 100 enters the reference as 300 instead of
                // wrapping to 44. With sf 1 the result is then 150, which needs the scaling to
                // come before the saturation.
                ASSERT_EQ(sum[a], Scaled<Ipp8u>(a + b, sf)) << a << "+" << b << " sf " << sf;
                ASSERT_EQ(planeSum[a], sum[a]) << a << "+" << b << " sf " << sf;
                ASSERT_EQ(diff[a], Scaled<Ipp8u>(a > b ? a - b : 0, sf)) << a << "-" << b << " sf " << sf;
                ASSERT_EQ(prod[a], Scaled<Ipp8u>(a * b, sf)) << a << "*" << b << " sf " << sf;
            }
        }
    }
}

TEST(SampleScaleFactor, DivisionOfEvery8uPair)
{
    const auto all = AllValues();
    for (int sf = -10; sf <= 20; ++sf) {
        for (int d = 0; d < 256; ++d) {
            // The quotients replace the dividends, so q is refilled for every divisor.
            std::array<Ipp8u, 256> q = all, divisor;
            divisor.fill(Ipp8u(d));
            ASSERT_EQ(own::ippiDiv_8u_C1IRSfs(divisor.data(), 256, q.data(), 256, {256, 1}, sf), d == 0 ? 6 : 0);
            for (int n = 0; n < 256; ++n) {
                // Without a divisor the scale factor has no say: 0/0 gives 0 and any other
                // dividend 255.
                const Ipp8u want = d == 0 ? (n == 0 ? 0 : 255) : ScaledQuotient<Ipp8u>(n, d, sf);
                ASSERT_EQ(q[n], want) << n << "/" << d << " sf " << sf;
            }
        }
    }
}

// The division by a constant multiplies by 1/value rounded half up to six
// decimals and stored as a single; the reference reads those decimals as text.
TEST(SampleScaleFactor, DivisionOfEvery8uValueByEveryConstant)
{
    const auto all = AllValues();
    // Starts at 1 because a zero constant is an error for this call, not a warning as in the
    // two-image form.
    for (int v = 1; v < 256; ++v) {
        // Integer form of 1000000 / v + 1/2, rounded down. For v = 6 it is 2000006 / 12 = 166667,
        // printed as 0.166667.
        const long micro = (2000000L + v) / (2L * v);
        char text[16];
        std::snprintf(text, sizeof text, "%ld.%06ld", micro / 1000000, micro % 1000000);
        const long double reciprocal = std::strtof(text, nullptr);
        for (int sf = -10; sf <= 20; ++sf) {
            std::array<Ipp8u, 256> q;
            ASSERT_EQ(own::ippsDivC_8u_Sfs(all.data(), Ipp8u(v), q.data(), 256, sf), 0);
            for (int x = 0; x < 256; ++x) {
                // Exact in extended precision: an 8-bit value times a 24-bit mantissa.
                const long double exact = std::ldexp(reciprocal * x, -sf);
                // The product is never negative, so only the upper limit needs a clamp. nearbyint
                // follows the current rounding mode, by default ties to even, so 2.5 gives 2.
                const long double want = exact > 255 ? 255 : std::nearbyint(exact);
                ASSERT_EQ(q[x], want) << x << "/" << v << " sf " << sf;
            }
        }
    }
}

} // namespace
