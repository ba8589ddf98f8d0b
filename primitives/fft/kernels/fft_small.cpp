/*
 * Computes transforms of 1, 2, 4 and 8 points, complex and real, as straight-line code in `long
 * double`, narrowing to double only when a result is stored. Complex inputs pass through `Load`,
 * the shared 4-point step and, at 8 points, the eighth-turn products; the real kernels work on
 * plain scalars instead. Each kernel reads its whole input before its first store, so dst may be
 * src. Neither direction divides by the length: forward then inverse without scaling returns the
 * input times 1, 2, 4 or 8. Callers reach the templates through the tables at the end, indexed by
 * order.
 */
#include "primitives/fft/kernels/fft_small.h"

namespace own {

namespace {

using Ext = long double;

constexpr Ext kSqrtHalf = 0.707106781186547524400844362104849039L;
// Twice `kSqrtHalf`: in the real inverse it joins the factor 2 of a conjugate pair with the
// sqrt(1/2) of an eighth turn.
constexpr Ext kSqrt2 = 1.41421356237309504880168872420969808L;

struct C {
    Ext re, im;
};
inline C operator+(C a, C b) { return {a.re + b.re, a.im + b.im}; }
inline C operator-(C a, C b) { return {a.re - b.re, a.im - b.im}; }

// -i*v forward, +i*v inverse.
template <bool Inv>
inline C Rot(C v)
{
    return Inv ? C{-v.im, v.re} : C{v.im, -v.re};
}

// W8 = (sqrt(1/2), -sqrt(1/2)) forward, its conjugate inverse; and W8^3.
template <bool Inv>
inline C MulW8(C v)
{
    return Inv ? C{kSqrtHalf * (v.re - v.im), kSqrtHalf * (v.re + v.im)}
               : C{kSqrtHalf * (v.re + v.im), kSqrtHalf * (v.im - v.re)};
}
// Both parts of W8^3 have magnitude sqrt(1/2), so two real products do instead of four; forward it
// is (-sqrt(1/2), -sqrt(1/2)).
template <bool Inv>
inline C MulW83(C v)
{
    return Inv ? C{-kSqrtHalf * (v.re + v.im), kSqrtHalf * (v.re - v.im)}
               : C{kSqrtHalf * (v.im - v.re), -kSqrtHalf * (v.re + v.im)};
}

// The product with factor is formed in `Ext` before the narrowing; converting v to double first
// would add a rounding. Unscaled kernels never read factor.
template <bool Scaled>
inline double Out(Ext v, double factor)
{
    return static_cast<double>(Scaled ? v * factor : v);
}

template <bool Scaled>
inline void Store(Ipp64fc* dst, int k, C v, double factor)
{
    dst[k] = {Out<Scaled>(v.re, factor), Out<Scaled>(v.im, factor)};
}

inline C Load(const Ipp64fc* src, int k) { return {src[k].re, src[k].im}; }

// 4-point DFT of a, b, c, d (natural order) into out[0 ... 3].
template <bool Inv>
inline void Dft4(C a, C b, C c, C d, C* out)
{
    // Forward, the inputs 1, 2, 3, 4 give s02 = 4, d02 = -2, s13 = 6 and r13 = 2i, hence 10,
    // -2+2i, -2, -2-2i.
    const C s02 = a + c, d02 = a - c, s13 = b + d, r13 = Rot<Inv>(b - d);
    out[0] = s02 + s13;
    out[1] = d02 + r13;
    out[2] = s02 - s13;
    out[3] = d02 - r13;
}

// The last branch is the 8-point case: 4-point transforms of the even and odd samples, then one
// combining pass.
template <int Order, bool Inv, bool Scaled>
void Complex(const Ipp64fc* src, Ipp64fc* dst, double factor)
{
    if constexpr (Order == 0) {
        Store<Scaled>(dst, 0, Load(src, 0), factor);
    } else if constexpr (Order == 1) {
        const C x0 = Load(src, 0), x1 = Load(src, 1);
        Store<Scaled>(dst, 0, x0 + x1, factor);
        Store<Scaled>(dst, 1, x0 - x1, factor);
    } else if constexpr (Order == 2) {
        C out[4];
        Dft4<Inv>(Load(src, 0), Load(src, 1), Load(src, 2), Load(src, 3), out);
        for (int k = 0; k < 4; ++k) {
            Store<Scaled>(dst, k, out[k], factor);
        }
    } else {
        C e[4], o[4];
        Dft4<Inv>(Load(src, 0), Load(src, 2), Load(src, 4), Load(src, 6), e);
        Dft4<Inv>(Load(src, 1), Load(src, 3), Load(src, 5), Load(src, 7), o);
        // t[k] is W8^k * o[k]. As W8^(k+4) = -W8^k, the same product serves bin k by addition and
        // bin k + 4 by subtraction.
        const C t[4] = {o[0], MulW8<Inv>(o[1]), Rot<Inv>(o[2]), MulW83<Inv>(o[3])};
        for (int k = 0; k < 4; ++k) {
            Store<Scaled>(dst, k, e[k] + t[k], factor);
            Store<Scaled>(dst, k + 4, e[k] - t[k], factor);
        }
    }
}

// Output is packed into as many doubles as the input: bin 0, the half-length bin (both purely
// real), then re, im of the bins between. The upper bins are conjugates and are not stored. For 1,
// 2, 3, 4 the result is 10, -2, -2, 2.
template <int Order, bool Scaled>
void RealFwd(const double* src, double* dst, double factor)
{
    auto put = [&](int k, Ext v) { dst[k] = Out<Scaled>(v, factor); };
    if constexpr (Order == 0) {
        put(0, src[0]);
    } else if constexpr (Order == 1) {
        const Ext x0 = src[0], x1 = src[1];
        put(0, x0 + x1);
        put(1, x0 - x1);
    } else if constexpr (Order == 2) {
        const Ext x0 = src[0], x1 = src[1], x2 = src[2], x3 = src[3];
        const Ext s02 = x0 + x2, s13 = x1 + x3;
        put(0, s02 + s13);
        put(1, s02 - s13);
        put(2, x0 - x2);
        put(3, x3 - x1);
    } else {
        Ext x[8];
        for (int k = 0; k < 8; ++k) {
            x[k] = src[k];
        }
        // Even and odd halves as real 4-point DFTs: E0, E2 real, E1 = (er, ei).
        const Ext se = x[0] + x[4], so = x[1] + x[5], te = x[2] + x[6], to = x[3] + x[7];
        const Ext e0 = se + te, e2 = se - te, o0 = so + to, o2 = so - to;
        const Ext er = x[0] - x[4], ei = x[6] - x[2], orr = x[1] - x[5], oi = x[7] - x[3];
        // (p, m) is W8 times the odd half's bin 1, (orr, oi). Bin 1 is E1 + (p, m); bin 3 is the
        // conjugate of bin 5 = E1 - (p, m), which is why its imaginary part is m - ei.
        const Ext p = kSqrtHalf * (orr + oi), m = kSqrtHalf * (oi - orr);
        put(0, e0 + o0);
        put(1, e0 - o0);
        put(2, er + p);
        put(3, ei + m);
        put(4, e2);
        put(5, -o2);
        put(6, er - p);
        put(7, m - ei);
    }
}

// Takes the packed order that `RealFwd` writes. Each stored complex bin also stands for its absent
// conjugate, hence the factors 2, while bin 0 and the half-length bin count once. The packed 10,
// -2, -2, 2 gives 4, 8, 12, 16, four times the samples 1, 2, 3, 4.
template <int Order, bool Scaled>
void RealInv(const double* src, double* dst, double factor)
{
    auto put = [&](int k, Ext v) { dst[k] = Out<Scaled>(v, factor); };
    if constexpr (Order == 0) {
        put(0, src[0]);
    } else if constexpr (Order == 1) {
        const Ext p0 = src[0], p1 = src[1];
        put(0, p0 + p1);
        put(1, p0 - p1);
    } else if constexpr (Order == 2) {
        const Ext x0 = src[0], x2 = src[1], a = src[2], b = src[3];
        const Ext s = x0 + x2, d = x0 - x2;
        put(0, s + 2 * a);
        put(1, d - 2 * b);
        put(2, s - 2 * a);
        put(3, d + 2 * b);
    } else {
        const Ext x0 = src[0], x4 = src[1], a = src[2], b = src[3], x2r = src[4], x2i = src[5], g = src[6], h = src[7];
        // Even outputs from bins 0, 2, 4, 6; odd bins add w^n times their sum.
        const Ext s = x0 + x4, d = x0 - x4;
        const Ext e0 = s + 2 * x2r, e2 = s - 2 * x2r, e1 = d - 2 * x2i, e3 = d + 2 * x2i;
        const Ext o0 = 2 * (a + g), o2 = 2 * (h - b);
        // o3 is held with its sign reversed, so outputs 3 and 7 subtract and add it, opposite to
        // the other pairs.
        const Ext o1 = kSqrt2 * ((a - b) - (g + h)), o3 = kSqrt2 * ((a + b) + (h - g));
        put(0, e0 + o0);
        put(4, e0 - o0);
        put(1, e1 + o1);
        put(5, e1 - o1);
        put(2, e2 + o2);
        put(6, e2 - o2);
        put(3, e3 - o3);
        put(7, e3 + o3);
    }
}

} // namespace

// Entry k handles 2^k points, so the order of the entries is part of the contract and an index
// must stay within 0 to 3.
const FFTSmallComplexKernel kFFTSmallFwd[4] = {Complex<0, false, false>, Complex<1, false, false>,
                                               Complex<2, false, false>, Complex<3, false, false>};
const FFTSmallComplexKernel kFFTSmallFwdScaled[4] = {Complex<0, false, true>, Complex<1, false, true>,
                                                     Complex<2, false, true>, Complex<3, false, true>};
const FFTSmallComplexKernel kFFTSmallInv[4] = {Complex<0, true, false>, Complex<1, true, false>,
                                               Complex<2, true, false>, Complex<3, true, false>};
const FFTSmallComplexKernel kFFTSmallInvScaled[4] = {Complex<0, true, true>, Complex<1, true, true>,
                                                     Complex<2, true, true>, Complex<3, true, true>};
const FFTSmallRealKernel kFFTSmallRealFwd[4] = {RealFwd<0, false>, RealFwd<1, false>, RealFwd<2, false>,
                                                RealFwd<3, false>};
const FFTSmallRealKernel kFFTSmallRealFwdScaled[4] = {RealFwd<0, true>, RealFwd<1, true>, RealFwd<2, true>,
                                                      RealFwd<3, true>};
const FFTSmallRealKernel kFFTSmallRealInv[4] = {RealInv<0, false>, RealInv<1, false>, RealInv<2, false>,
                                                RealInv<3, false>};
const FFTSmallRealKernel kFFTSmallRealInvScaled[4] = {RealInv<0, true>, RealInv<1, true>, RealInv<2, true>,
                                                      RealInv<3, true>};

} // namespace own
