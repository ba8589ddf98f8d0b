/*
 * Multiplies a signal by a Bartlett, Blackman, Hamming, Hann or Kaiser window. The first four go
 * through checked, which tests the arguments and hands a Target to the window's fill function;
 * kaiser tests its own. The windows are symmetric, so the fills walk from the ends to the middle
 * and weight two elements at a time. No state is kept between calls.
 */
#include "primitives/vectors/windows.h"

#include "primitives/support/crt.h"
#include "primitives/vectors/vector_math.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace own {
namespace {

constexpr IppStatus kHugeWinErr = -39;
// The shortest length for every window but Kaiser's, which takes one element. It keeps the divisor
// N - 1 above zero and the cosine step at pi or less.
constexpr int kShortestCosineWindow = 3;

// Applies weights to the elements of a window of length len, from src into
// dst (the same array for the in-place forms). Weights are extended; each
// product is rounded once, when it is stored.
template <class T>
struct Target {
    // src and dst are one array or must not overlap: with a shifted overlap, a stored product
    // would overwrite an element still to be read.
    const T* src;
    T* dst;
    int len;

    static Ipp64f weighted(Ipp64f x, long double w) { return static_cast<Ipp64f>(x * w); }
    static Ipp64fc weighted(Ipp64fc x, long double w) { return {weighted(x.re, w), weighted(x.im, w)}; }

    // Elements n and len-1-n, which share their weight.
    void pair(int n, long double w) const
    {
        dst[n] = weighted(src[n], w);
        dst[len - 1 - n] = weighted(src[len - 1 - n], w);
    }
    // The middle element of an odd length has weight 1: copied, not multiplied.
    void keep(int n) const { dst[n] = src[n]; }
    // Zero ends are stored, not multiplied, so infinities and NaNs vanish too.
    void zeroEnds() const
    {
        dst[0] = T{};
        dst[len - 1] = T{};
    }
    // For length 5 this is 2, the middle element; for length 4 it is 1, the left one of the two in
    // the middle.
    int half() const { return (len - 1) / 2; }
    bool odd() const { return len % 2 != 0; }
};

// A null pointer is reported before a short length, and dst is untouched after either error.
template <class T, class Fill>
IppStatus checked(const T* src, T* dst, int len, int shortest, Fill fill)
{
    if (src == nullptr || dst == nullptr) return ippStsNullPtrErr;
    if (len < shortest) return ippStsSizeErr;
    fill(Target<T>{src, dst, len});
    return ippStsNoErr;
}

// Windows of cos(n theta), theta = 2 pi / (N - 1). The cosines come from a
// rotation held in extended precision, advanced once per pair, from a single
// run-time cosine and square root.
template <class T, class Weight>
void cosineWindow(const Target<T>& t, Weight weight)
{
    const double theta = static_cast<double>(static_cast<long double>(6.283185307179586) / (t.len - 1));
    const double c1 = CRTCos(theta);
    // The root loses the sine's sign, which is right only because theta lies in (0, pi] for three
    // or more elements.
    const double s1 = CRTSqrt(static_cast<double>(1.0L - static_cast<long double>(c1) * c1));
    long double c = 1, s = 0;
    const int m = t.half();
    for (int n = 0; n < m; ++n) {
        t.pair(n, weight(c));
        // The sine's update below still needs the old cosine, so the new one waits in next.
        const long double next = c * c1 - s * s1;
        s = s * c1 + c * s1;
        c = next;
    }
    // An even length still has its two middle elements to weight: for 6 elements the loop does
    // pairs 0 and 1, and this does elements 2 and 3.
    if (t.odd())
        t.keep(m);
    else
        t.pair(m, weight(c));
}

template <class T>
void hamming(const Target<T>& t)
{
    cosineWindow(t, [](long double c) { return 0.54 - 0.46 * c; });
}

template <class T>
void hann(const Target<T>& t)
{
    cosineWindow(t, [](long double c) { return 0.5 - 0.5 * c; });
}

template <class T>
void blackman(const Target<T>& t, double alpha)
{
    if (t.len == 3) {
        t.zeroEnds();
        t.keep(1);
        return;
    }
    const long double a0 = static_cast<double>(0.5L * (1.0L + alpha));
    const long double a2 = static_cast<double>(0.5L * alpha);
    // 2 c^2 - 1 is cos(2 n theta), so one rotation serves both cosine terms. With alpha 0.16, a0
    // is 0.58 and a2 is 0.08: the ends get 0.58 - 0.5 - 0.08 = 0, the middle 0.58 + 0.5 - 0.08 =
    // 1.
    cosineWindow(t, [a0, a2](long double c) { return a0 - 0.5L * c - a2 * (2 * c * c - 1); });
}

// Triangular, zero at both ends; the weights n * 2 / (N - 1) are formed by
// repeated addition.
template <class T>
void bartlett(const Target<T>& t)
{
    t.zeroEnds();
    const long double d = 2.0L / (t.len - 1);
    const int m = t.half();
    long double w = 0;
    // With 5 elements d is 0.5 and only pair 1 is weighted here; with 4 the loop does not run, and
    // the middle pair gets w + d = 2/3 below.
    for (int n = 1; n < m; ++n) {
        w += d;
        t.pair(n, w);
    }
    if (t.odd())
        t.keep(m);
    else
        t.pair(m, w + d);
}

template <class T>
IppStatus kaiser(const T* src, T* dst, int len, float alpha)
{
    if (src == nullptr || dst == nullptr) return ippStsNullPtrErr;
    if (len < 1) return ippStsSizeErr;
    const long double a = alpha;
    // This is the largest Bessel argument of the window. With alpha 1, 617 elements give 308 and
    // pass; 618 give 308.5 and fail before anything is written.
    if (0.5L * std::fabs(a) * (len - 1) > 308.0L) return kHugeWinErr;
    const Target<T> t{src, dst, len};
    if (len == 1) {
        t.keep(0);
        return ippStsNoErr;
    }
    const long double r = static_cast<double>(1.0L / KaiserBesselI0(a * (len - 1) * 0.5L));
    const std::int64_t last = len - 1;
    // The root of n (N - 1) - n^2 grows from 0 at the ends to (N - 1) / 2 at the centre, where the
    // ratio to I0 of that same argument is 1; so an odd length can copy its middle. With 5
    // elements, n = 1 gives 3 and the centre gives 8 - 4 = 4, root 2.
    for (int n = 0; n < len / 2; ++n) {
        // n (N - 1) - n^2 in 64 bits: it leaves the 32-bit range above N = 92682.
        Ipp64f q = static_cast<Ipp64f>(n * last - static_cast<std::int64_t>(n) * n);
        ippsSqrt_64f_I(&q, 1);
        t.pair(n, KaiserBesselI0(q * a) * r);
    }
    if (t.odd()) t.keep(len / 2);
    return ippStsNoErr;
}

// c0 + u (c1 + u (c2 + ...)), evaluated from the innermost bracket out.
template <std::size_t N>
long double horner(const double (&c)[N], long double u)
{
    long double p = c[N - 1];
    // The test precedes the decrement, so the unsigned i visits N - 2 down to 0. Coefficients 1,
    // 2, 3 with u = 2 give 3, then 8, then 17.
    for (std::size_t i = N - 1; i-- > 0;)
        p = c[i] + u * p;
    return p;
}

constexpr double kI0Small[] = {0.9999999985, 4.0000001935, 3.9999959541, 1.777809969,
                               0.4443189384, 0.0713758187, 0.0075942968, 0.0008267816};
constexpr double kI0Large[] = {0.3989422809,  0.0124667783,  0.0017623668,  0.00026,      0.0022585672,
                               -0.0128314822, 0.0495811118,  -0.1209940805, 0.1895476618, -0.1867783276,
                               0.1113315511,  -0.0366694767, 0.0051246015};

} // namespace

long double KaiserBesselI0(long double x)
{
    const long double a = std::fabs(x);
    // Both polynomials get an argument between 0 and 1: (a / 4)^2 below 4, and 4 / a from 4 on.
    if (a < 4) return horner(kI0Small, (a * 0.25L) * (a * 0.25L));
    const double p = static_cast<double>(horner(kI0Large, 4 / a));
    Ipp64f e = static_cast<double>(a);
    ippsExp_64f(&e, &e, 1);
    // This branch is p e^a / sqrt(a). The limit of 308 in kaiser keeps e^a near 6e133 at most,
    // inside the range of a double; another caller has to bound x itself.
    return static_cast<long double>(p) * e / CRTSqrt(static_cast<double>(a));
}

IppStatus ippsWinBartlett_64f_I(Ipp64f* pSrcDst, int len)
{
    return checked(pSrcDst, pSrcDst, len, kShortestCosineWindow, bartlett<Ipp64f>);
}

IppStatus ippsWinBartlett_64f(const Ipp64f* pSrc, Ipp64f* pDst, int len)
{
    return checked(pSrc, pDst, len, kShortestCosineWindow, bartlett<Ipp64f>);
}

IppStatus ippsWinBartlett_64fc_I(Ipp64fc* pSrcDst, int len)
{
    return checked(pSrcDst, pSrcDst, len, kShortestCosineWindow, bartlett<Ipp64fc>);
}

IppStatus ippsWinBlackman_64f_I(Ipp64f* pSrcDst, int len, Ipp64f alpha)
{
    return ippsWinBlackman_64f(pSrcDst, pSrcDst, len, alpha);
}

IppStatus ippsWinBlackman_64f(const Ipp64f* pSrc, Ipp64f* pDst, int len, Ipp64f alpha)
{
    // fill receives nothing but the Target, so the lambda carries alpha.
    return checked(pSrc, pDst, len, kShortestCosineWindow, [alpha](const Target<Ipp64f>& t) { blackman(t, alpha); });
}

IppStatus ippsWinBlackman_64fc_I(Ipp64fc* pSrcDst, int len, Ipp64f alpha)
{
    return checked(pSrcDst, pSrcDst, len, kShortestCosineWindow,
                   [alpha](const Target<Ipp64fc>& t) { blackman(t, alpha); });
}

IppStatus ippsWinHamming_64f_I(Ipp64f* pSrcDst, int len)
{
    return checked(pSrcDst, pSrcDst, len, kShortestCosineWindow, hamming<Ipp64f>);
}

IppStatus ippsWinHamming_64f(const Ipp64f* pSrc, Ipp64f* pDst, int len)
{
    return checked(pSrc, pDst, len, kShortestCosineWindow, hamming<Ipp64f>);
}

IppStatus ippsWinHamming_64fc_I(Ipp64fc* pSrcDst, int len)
{
    return checked(pSrcDst, pSrcDst, len, kShortestCosineWindow, hamming<Ipp64fc>);
}

IppStatus ippsWinHann_64f_I(Ipp64f* pSrcDst, int len)
{
    return checked(pSrcDst, pSrcDst, len, kShortestCosineWindow, hann<Ipp64f>);
}

IppStatus ippsWinHann_64f(const Ipp64f* pSrc, Ipp64f* pDst, int len)
{
    return checked(pSrc, pDst, len, kShortestCosineWindow, hann<Ipp64f>);
}

IppStatus ippsWinHann_64fc_I(Ipp64fc* pSrcDst, int len)
{
    return checked(pSrcDst, pSrcDst, len, kShortestCosineWindow, hann<Ipp64fc>);
}

IppStatus ippsWinKaiser_64f_I(Ipp64f* pSrcDst, int len, Ipp32f alpha) { return kaiser(pSrcDst, pSrcDst, len, alpha); }

IppStatus ippsWinKaiser_64f(const Ipp64f* pSrc, Ipp64f* pDst, int len, Ipp32f alpha)
{
    return kaiser(pSrc, pDst, len, alpha);
}

IppStatus ippsWinKaiser_64fc_I(Ipp64fc* pSrcDst, int len, Ipp32f alpha) { return kaiser(pSrcDst, pSrcDst, len, alpha); }

} // namespace own
