/*
 * Blends two images with one constant opacity each. An entry point passes its channel count to
 * AlphaCompConst, which checks the arguments, picks the routine of the compositing type from
 * kRoutines and runs it over rows treated as plain bytes. The formula is thus chosen once per
 * call, not per pixel.
 */
#include "image/arithmetic/const_arith.h"
#include "image/arithmetic/pixel_rows.h"
#include "image/colour/colour.h"

#include <algorithm>
#include <cstddef>

namespace own {
namespace {

constexpr int Sat(int v) { return v > 255 ? 255 : v; }

// The result byte of each type for source bytes s1, s2 and alphas a1, a2.
template <int Type>
Ipp8u Composite(int s1, int s2, int a1, int a2)
{
    // Straight values are weighted by their opacity first; types 6 to 11 use s1 and s2 as they
    // are.
    const int p1 = Scale255(s1, a1), p2 = Scale255(s2, a2);
    switch (Type) {
    // Needs no Sat: the first term is at most a1 and the second at most 255 - a1. With s1 = 200,
    // a1 = 51, s2 = 100, a2 = 255 it is 40 + 80 = 120.
    case 0: return static_cast<Ipp8u>(p1 + Scale255(p2, 255 - a1));
    case 1: return Scale255(p1, a2);
    case 2: return Scale255(p1, 255 - a2);
    case 3: return static_cast<Ipp8u>(Scale255(p1, a2) + Scale255(p2, 255 - a1));
    case 4: return static_cast<Ipp8u>(Scale255(p1, 255 - a2) + Scale255(p2, 255 - a1));
    case 5: return static_cast<Ipp8u>(Sat(p1 + p2));
    // Two full terms can reach 510, so this sum has to be clamped.
    case 6: return static_cast<Ipp8u>(Sat(s1 + Scale255(s2, 255 - a1)));
    case 7: return Scale255(s1, a2);
    case 8: return Scale255(s1, 255 - a2);
    // s2 and a1 play no part in types 7 and 8, yet AlphaCompConst still rejects a null second
    // image.
    case 9: return static_cast<Ipp8u>(Sat(Scale255(s1, a2) + Scale255(s2, 255 - a1)));
    case 10: return static_cast<Ipp8u>(Sat(Scale255(s1, 255 - a2) + Scale255(s2, 255 - a1)));
    default: return static_cast<Ipp8u>(Sat(s1 + s2));
    }
}

using RowsRoutine = void (*)(const Ipp8u*, int, const Ipp8u*, int, Ipp8u*, int, IppiSize, int, int);

template <int Type>
void CompositeRows(const Ipp8u* a, int as, const Ipp8u* b, int bs, Ipp8u* d, int ds, IppiSize bytes, int a1, int a2)
{
    MapPixels<LayoutC1>(a, as, b, bs, d, ds, bytes,
                        [a1, a2](int, int s1, int s2) { return Composite<Type>(s1, s2, a1, a2); });
}

// One routine per type, chosen once per call.
constexpr RowsRoutine kRoutines[12] = {CompositeRows<0>, CompositeRows<1>, CompositeRows<2>,  CompositeRows<3>,
                                       CompositeRows<4>, CompositeRows<5>, CompositeRows<6>,  CompositeRows<7>,
                                       CompositeRows<8>, CompositeRows<9>, CompositeRows<10>, CompositeRows<11>};

// Rows are composited as bytes, Channels of them a pixel.
template <int Channels>
struct PixelBytes {
    static constexpr int stride = Channels;
};

template <int Channels>
IppStatus AlphaCompConst(const Ipp8u* s1, int s1Step, Ipp8u a1, const Ipp8u* s2, int s2Step, Ipp8u a2, Ipp8u* dst,
                         int dstStep, IppiSize roi, int type)
{
    if (s1 == nullptr || s2 == nullptr || dst == nullptr) return StatusNullPointer;
    if (EmptyRegion(roi)) return StatusSizeError;
    // Must precede the lookup in kRoutines, which has exactly twelve slots.
    if (type < 0 || type > 11) return kAlphaTypeError;
    return ForByteRows<PixelBytes<Channels>>(roi, [&](std::ptrdiff_t at, IppiSize bytes) {
        kRoutines[type](s1 + at, s1Step, s2 + at, s2Step, dst + at, dstStep, bytes, a1, a2);
        return StatusOk;
    });
}

} // namespace

#define OWN_ALPHA_COMP_C(name, channels)                                                                               \
    IppStatus name(const Ipp8u* pSrc1, int src1Step, Ipp8u alpha1, const Ipp8u* pSrc2, int src2Step, Ipp8u alpha2,     \
                   Ipp8u* pDst, int dstStep, IppiSize roiSize, IppiAlphaType alphaType)                                \
    {                                                                                                                  \
        return AlphaCompConst<channels>(pSrc1, src1Step, alpha1, pSrc2, src2Step, alpha2, pDst, dstStep, roiSize,      \
                                        alphaType);                                                                    \
    }
OWN_ALPHA_COMP_C(ippiAlphaCompC_8u_C1R, 1)
OWN_ALPHA_COMP_C(ippiAlphaCompC_8u_C3R, 3)
OWN_ALPHA_COMP_C(ippiAlphaCompC_8u_C4R, 4)
#undef OWN_ALPHA_COMP_C

} // namespace own
