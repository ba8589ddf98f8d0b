#include "primitives/statistics/thresholds.h"

#include <cmath>

#include "primitives/vectors/vector_loop.h"

namespace own {
namespace {

constexpr IppStatus kThreshNegLevelErr = -19;

// The in-place and the copying forms treat a NaN element differently (in place
// the upper threshold replaces it and the lower keeps it; the copying forms do
// the opposite), so the caller says where a NaN goes.
template <class T>
IppStatus ThresholdReal(const T* src, T* dst, int len, T level, bool upper, bool nanToLevel)
{
    return loop::unary(src, dst, len, [=](T x) {
        const bool beyond = upper ? x > level : x < level;
        return beyond || (nanToLevel && std::isnan(x)) ? level : x;
    });
}

enum class Form { inPlace, copying };

// Scales z so that its magnitude becomes the level; m = |z|^2 and level2 are
// extended, and so is the factor.
void ScaleToLevel(const Ipp64fc& z, Ipp64fc& out, long double level2, long double m)
{
    const long double s = std::sqrt(level2 / m);
    out.re = static_cast<Ipp64f>(z.re * s);
    out.im = static_cast<Ipp64f>(z.im * s);
}

template <Form kForm>
IppStatus ThresholdComplex(const Ipp64fc* src, Ipp64fc* dst, int len, Ipp64f level, bool upper)
{
    if (IppStatus st = loop::check(len, src, dst)) return st;
    if (level < 0.0) return kThreshNegLevelErr;
    const long double level2 = static_cast<long double>(level) * level;
    for (int i = 0; i < len; ++i) {
        const Ipp64fc z = src[i];
        const long double m = static_cast<long double>(z.im) * z.im + static_cast<long double>(z.re) * z.re;
        if (upper) {
            // A NaN magnitude passes through in place but scales (to NaN) when copied.
            const bool scale = kForm == Form::inPlace ? m > level2 : !(m <= level2);
            if (scale)
                ScaleToLevel(z, dst[i], level2, m);
            else if (kForm == Form::copying)
                dst[i] = z;
        } else if (m < level2) {
            if (m == 0.0L) {
                // Direction is undefined: the result lies on the positive real axis.
                dst[i].re = level;
                if (kForm == Form::copying) dst[i].im = 0.0;
            } else {
                ScaleToLevel(z, dst[i], level2, m);
            }
        } else if (kForm == Form::inPlace && std::isnan(m)) {
            // In place, a NaN magnitude is treated as the zero one: the level
            // goes into the real part.
            dst[i].re = level;
        } else if (kForm == Form::copying) {
            dst[i] = z;
        }
    }
    return ippStsNoErr;
}

} // namespace

IppStatus ippsThreshold_64f_I(Ipp64f* pSrcDst, int len, Ipp64f level, IppCmpOp relOp)
{
    const bool upper = relOp == ippCmpGreater;
    return ThresholdReal(pSrcDst, pSrcDst, len, level, upper, upper);
}

IppStatus ippsThreshold_32f_I(Ipp32f* pSrcDst, int len, Ipp32f level, IppCmpOp relOp)
{
    const bool upper = relOp == ippCmpGreater;
    return ThresholdReal(pSrcDst, pSrcDst, len, level, upper, upper);
}

IppStatus ippsThreshold_64f(const Ipp64f* pSrc, Ipp64f* pDst, int len, Ipp64f level, IppCmpOp relOp)
{
    const bool upper = relOp == ippCmpGreater;
    return ThresholdReal(pSrc, pDst, len, level, upper, !upper);
}

IppStatus ippsThreshold_64fc_I(Ipp64fc* pSrcDst, int len, Ipp64f level, IppCmpOp relOp)
{
    return ThresholdComplex<Form::inPlace>(pSrcDst, pSrcDst, len, level, relOp == ippCmpGreater);
}

IppStatus ippsThreshold_64fc(const Ipp64fc* pSrc, Ipp64fc* pDst, int len, Ipp64f level, IppCmpOp relOp)
{
    return ThresholdComplex<Form::copying>(pSrc, pDst, len, level, relOp == ippCmpGreater);
}

} // namespace own
