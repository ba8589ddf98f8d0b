// The exponential of a vector (ippsExp_64f, ippsExp_64f_I). Long arrays are
// computed four elements at a time by the method of the published fdlibm
// exponential, sharing one division among the four; the run-time exponential
// serves short arrays and the one to three elements left over at the front.

#include "primitives/vectors/vector_math.h"

#include "primitives/support/crt.h"
#include "primitives/support/kernels.h"
#include "primitives/vectors/vector_loop.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace own {
namespace {

// |x| >= 708.39599609375: near the point below which e^x is no longer a
// normal double; positive values stay ordinary up to 709.7822265625.
constexpr std::uint32_t kSpecialFrom = 0x4086232B;
constexpr std::uint32_t kOverflowFrom = 0x40862E42;

constexpr double kInvLn2 = 1.4426950408889634;
constexpr double kLn2Hi = 0.6931471803691238;     // bits 3FE62E42FEE00000
constexpr double kLn2Lo = 1.9082149292705877e-10; // bits 3DEA39EF35793C76
constexpr double kP1 = 0.16666666666666602;
constexpr double kP2 = -0.0027777777777015593;
constexpr double kP3 = 6.613756321437934e-05;
constexpr double kP4 = -1.6533902205465252e-06;
constexpr double kP5 = 4.1381367970572385e-08;
constexpr double kTwo52 = 4503599627370496.0;

bool isSpecial(double x)
{
    const auto h = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(x) >> 32) & 0x7FFFFFFFu;
    if (h < kSpecialFrom) return false;
    return std::signbit(x) || h >= kOverflowFrom;
}

// Overflow gives +infinity and underflow +0 (no subnormal results); a NaN
// stays a NaN.
double special(double x)
{
    if (std::isnan(x)) return std::signbit(x) ? kOwnNaN : std::bit_cast<double>(std::uint64_t{0x7FF8000000000000});
    return std::signbit(x) ? 0.0 : HUGE_VAL;
}

// x = k ln2 + r with |r| <= ln2 / 2; c is fdlibm's rational remainder term.
struct Reduced {
    long double hi, lo, r, c;
    int k;
};

Reduced reduce(double x)
{
    const double shift = std::signbit(x) ? -kTwo52 : kTwo52;
    // Adding 2^52 and rounding the sum to double leaves the nearest integer.
    const double shifted = static_cast<double>(static_cast<long double>(x) * kInvLn2 + shift);
    const long double k = static_cast<long double>(shifted) - shift;
    Reduced e;
    e.k = static_cast<int>(k);
    e.hi = x - k * kLn2Hi;
    e.lo = k * kLn2Lo;
    e.r = e.hi - e.lo;
    const long double t = e.r * e.r;
    e.c = e.r - t * (kP1 + t * (kP2 + t * (kP3 + t * (kP4 + t * kP5))));
    return e;
}

// y * 2^k by adding k to y's exponent field; the special cases keep the
// result normal.
double finish(const Reduced& e, long double reciprocal)
{
    const double y = static_cast<double>((1 + e.hi - e.lo) + e.c * e.r * reciprocal);
    const auto bits =
        std::bit_cast<std::uint64_t>(y) + (static_cast<std::uint64_t>(static_cast<std::int64_t>(e.k)) << 52);
    return std::bit_cast<double>(bits);
}

// Four elements, one division: 1 / (2 - c_j) is q times the other three
// denominators, q the reciprocal of all four together.
void computeFour(const double (&x)[4], double* const (&out)[4])
{
    Reduced e[4];
    long double d[4];
    for (int j = 0; j < 4; ++j) {
        e[j] = reduce(x[j]);
        d[j] = 2 - e[j].c;
    }
    const long double q = 1 / (d[0] * d[1] * d[2] * d[3]);
    *out[0] = finish(e[0], q * d[1] * d[2] * d[3]);
    *out[1] = finish(e[1], q * d[0] * d[2] * d[3]);
    *out[2] = finish(e[2], q * d[0] * d[1] * d[3]);
    *out[3] = finish(e[3], q * d[0] * d[1] * d[2]);
}

} // namespace

IppStatus ippsExp_64f(const Ipp64f* pSrc, Ipp64f* pDst, int len)
{
    if (IppStatus st = loop::check(len, pSrc, pDst)) return st;
    if (len < 4) {
        for (int i = 0; i < len; ++i)
            pDst[i] = CRTExp(pSrc[i]);
        return ippStsNoErr;
    }
    // From the last element toward the first, gathering the ordinary ones.
    double x[4];
    double* out[4];
    int gathered = 0;
    for (int i = len - 1; i >= 0; --i) {
        const double v = pSrc[i];
        if (isSpecial(v)) {
            pDst[i] = special(v);
            continue;
        }
        x[gathered] = v;
        out[gathered] = pDst + i;
        if (++gathered == 4) {
            computeFour(x, out);
            gathered = 0;
        }
    }
    for (int j = 0; j < gathered; ++j)
        *out[j] = CRTExp(x[j]);
    return ippStsNoErr;
}

IppStatus ippsExp_64f_I(Ipp64f* pSrcDst, int len) { return ippsExp_64f(pSrcDst, pSrcDst, len); }

} // namespace own
