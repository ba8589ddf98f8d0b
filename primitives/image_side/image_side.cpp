/*
 * Composites, copies, fills and remaps regions of four-byte pixels. Compositing picks one of
 * twelve template instances by operation number and runs it pixel by pixel; the copy is handed to
 * the one-byte-channel form; the lookup turns each channel's levels and values into a 256-entry
 * table before it touches a pixel. Arguments are checked before the first write, and the order of
 * the checks decides which status a call with several errors gets.
 */
#include "primitives/image_side/image_side.h"

#include "primitives/image_side/image_rows.h"
#include "primitives/samples/sample_fill_copy.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace own {

namespace {

constexpr IppStatus kAlphaTypeError = -50;
constexpr IppStatus kLutLevelsError = -106;

// x * y / 255 rounded down, for bytes, without a division.
constexpr unsigned Scaled(unsigned x, unsigned y)
{
    // p is at most 65025. For 255 * 255 the sum is 65025 + 254 + 1 = 65280, giving 255; for p =
    // 254 it is 255, giving 0.
    const unsigned p = x * y;
    return (p + (p >> 8) + 1) >> 8;
}

constexpr unsigned Saturated(unsigned v) { return std::min(v, 255u); }

enum class Operator { over, in, out, atop, exclusive, plus };

// One pixel of one operator. The plain forms first premultiply each source's
// colours by its own alpha; their over, atop and xor sums cannot pass 255, so
// saturating every sum changes nothing there. The result stays premultiplied.
template <Operator op, bool premultiplied>
void CompositePixel(const Ipp8u* pa, const Ipp8u* pb, Ipp8u* pd)
{
    const unsigned a = pa[3], b = pb[3];
    // Example for plain over: colour 200 with alpha 128 on colour 100 with alpha 255 premultiplies
    // to 100 and 100, then gives 100 + Scaled(100, 127) = 149 and alpha 128 + 127 = 255.
    const unsigned na = 255 - a, nb = 255 - b;
    unsigned colour[3];
    for (int c = 0; c < 3; ++c) {
        const unsigned ca = premultiplied ? pa[c] : Scaled(pa[c], a);
        const unsigned cb = premultiplied ? pb[c] : Scaled(pb[c], b);
        switch (op) {
        // A premultiplied colour may exceed its own alpha, so this sum can pass 255 and must
        // saturate.
        case Operator::over: colour[c] = Saturated(ca + Scaled(cb, na)); break;
        case Operator::in: colour[c] = Scaled(ca, b); break;
        case Operator::out: colour[c] = Scaled(ca, nb); break;
        case Operator::atop: colour[c] = Saturated(Scaled(ca, b) + Scaled(cb, na)); break;
        case Operator::exclusive: colour[c] = Saturated(Scaled(ca, nb) + Scaled(cb, na)); break;
        case Operator::plus: colour[c] = Saturated(ca + cb); break;
        }
    }
    unsigned alpha = 0;
    // Over and exclusive cannot pass 255 whatever the alphas, so the sum in plus is the one that
    // saturates: 200 + 100 gives 255.
    switch (op) {
    case Operator::over: alpha = a + Scaled(b, na); break;
    case Operator::in: alpha = Scaled(b, a); break;
    case Operator::out: alpha = Scaled(a, nb); break;
    case Operator::atop: alpha = b; break;
    case Operator::exclusive: alpha = Scaled(a, nb) + Scaled(b, na); break;
    case Operator::plus: alpha = Saturated(a + b); break;
    }
    // Written only after both sources are read: dst may be one of them.
    pd[0] = static_cast<Ipp8u>(colour[0]);
    pd[1] = static_cast<Ipp8u>(colour[1]);
    pd[2] = static_cast<Ipp8u>(colour[2]);
    pd[3] = static_cast<Ipp8u>(alpha);
}

struct AlphaPlanes {
    const Ipp8u* src1;
    int src1Step;
    const Ipp8u* src2;
    int src2Step;
    Ipp8u* dst;
    int dstStep;
    IppiSize roi;
};

template <Operator op, bool premultiplied>
void CompositeRegion(const AlphaPlanes& p)
{
    for (int row = 0; row < p.roi.height; ++row) {
        const Ipp8u* a = RowAt(p.src1, p.src1Step, row);
        const Ipp8u* b = RowAt(p.src2, p.src2Step, row);
        Ipp8u* d = RowAt(p.dst, p.dstStep, row);
        // Rows of more than INT_MAX bytes are addressed in pointer arithmetic.
        for (std::ptrdiff_t at = 0; at < 4 * std::ptrdiff_t{p.roi.width}; at += 4)
            CompositePixel<op, premultiplied>(a + at, b + at, d + at);
    }
}

using RegionCompositor = void (*)(const AlphaPlanes&);

// Indexed by the operation number: the six operators plain, then premultiplied.
constexpr RegionCompositor kCompositors[12] = {
    CompositeRegion<Operator::over, false>,      CompositeRegion<Operator::in, false>,
    CompositeRegion<Operator::out, false>,       CompositeRegion<Operator::atop, false>,
    CompositeRegion<Operator::exclusive, false>, CompositeRegion<Operator::plus, false>,
    CompositeRegion<Operator::over, true>,       CompositeRegion<Operator::in, true>,
    CompositeRegion<Operator::out, true>,        CompositeRegion<Operator::atop, true>,
    CompositeRegion<Operator::exclusive, true>,  CompositeRegion<Operator::plus, true>,
};

using Table = Ipp8u[256];

// Clamps before the cast, since converting an out-of-range value to a byte is undefined; the cast
// drops the fraction.
Ipp8u ClampByte(long double v) { return static_cast<Ipp8u>(std::clamp(v, 0.0L, 255.0L)); }

// The lookup table of one channel. Entries that no segment reaches (between
// levels that do not increase) keep the identity.
void BuildLinearTable(const Ipp32s* values, const Ipp32s* levels, int count, Table& table)
{
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<Ipp8u>(i);
    for (int k = 0; k + 1 < count; ++k) {
        const std::int64_t level = levels[k], nextLevel = levels[k + 1];
        if (level >= nextLevel) continue;
        // The end is exclusive, so it may reach 256 while the start stops at 255, the last index.
        const std::int64_t start = std::clamp<std::int64_t>(level, 0, 255);
        const std::int64_t end = std::clamp<std::int64_t>(nextLevel, 0, 256);
        if (end - start == 1) {
            table[start] = ClampByte(values[k]);
            continue;
        }
        const long double slope =
            static_cast<long double>(std::int64_t{values[k + 1]} - values[k]) / (nextLevel - level);
        // base uses the unclamped level, so a segment starting below 0 keeps its line. The 0.5
        // rounds: levels 0, 4 with values 0, 10 give slope 2.5 and the entries 0, 3, 5, 8.
        const long double base = (values[k] + 0.5L) - level * slope;
        for (std::int64_t j = start; j < end; ++j)
            table[j] = ClampByte(std::trunc(base + j * slope));
    }
    // Entries from the last level up return to the identity, so this runs after the segments: with
    // levels 0, 200, 100 the first segment fills 0 to 199, then 100 to 199 are reset. The last
    // value thus serves only as the end of a slope.
    for (std::int64_t i = std::max<std::int64_t>(levels[count - 1], 0); i < 256; ++i)
        table[i] = static_cast<Ipp8u>(i);
}

} // namespace

IppStatus ippiAlphaComp_8u_AC4R(const Ipp8u* pSrc1, int src1Step, const Ipp8u* pSrc2, int src2Step, Ipp8u* pDst,
                                int dstStep, IppiSize roiSize, IppiAlphaType alphaType)
{
    if (!pSrc1 || !pSrc2 || !pDst) return ippStsNullPtrErr;
    if (EmptyRegion(roiSize)) return ippStsSizeErr;
    // A negative alphaType becomes a large unsigned number, so one comparison refuses both ends.
    const auto operation = static_cast<unsigned>(alphaType);
    if (operation >= 12) return kAlphaTypeError;
    kCompositors[operation]({pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize});
    return ippStsNoErr;
}

// A row of four-channel pixels is a row of 4 * width bytes; rows wider than a
// 32-bit byte count are copied in column strips.
IppStatus ippiCopy_8u_C4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize)
{
    if (!pSrc || !pDst) return ippStsNullPtrErr;
    if (EmptyRegion(roiSize)) return ippStsSizeErr;
    // The strip is a multiple of 4 so that no pixel is split. A width of 600000000 gives strips of
    // 2147483644 and 252516356 bytes.
    constexpr std::int64_t kStrip = INT_MAX & ~std::int64_t{3};
    const std::int64_t rowBytes = 4 * std::int64_t{roiSize.width};
    for (std::int64_t at = 0; at < rowBytes; at += kStrip) {
        const int width = static_cast<int>(std::min(kStrip, rowBytes - at));
        if (IppStatus st = ippiCopy_8u_C1R(pSrc + at, srcStep, pDst + at, dstStep, {width, roiSize.height})) return st;
    }
    return ippStsNoErr;
}

IppStatus ippiSet_8u_C4R(const Ipp8u value[4], Ipp8u* pDst, int dstStep, IppiSize roiSize)
{
    if (!value || !pDst) return ippStsNullPtrErr;
    if (EmptyRegion(roiSize)) return ippStsSizeErr;
    if (dstStep < 1) return ippStsStepErr;
    // Copied first, so the fill stays right when value points into the destination.
    const Ipp8u pixel[4] = {value[0], value[1], value[2], value[3]};
    for (int row = 0; row < roiSize.height; ++row) {
        Ipp8u* d = RowAt(pDst, dstStep, row);
        for (int x = 0; x < roiSize.width; ++x)
            std::memcpy(d + 4 * static_cast<std::ptrdiff_t>(x), pixel, 4);
    }
    return ippStsNoErr;
}

IppStatus ippiLUT_Linear_8u_C4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                const Ipp32s* pValues[4], const Ipp32s* pLevels[4], int nLevels[4])
{
    if (!pSrc || !pDst || !pValues || !pLevels || !nLevels) return ippStsNullPtrErr;
    // Channels are checked in turn, so too few levels in channel 0 are reported before a null
    // pointer in channel 1.
    for (int c = 0; c < 4; ++c) {
        if (!pValues[c] || !pLevels[c]) return ippStsNullPtrErr;
        if (nLevels[c] < 2) return kLutLevelsError;
    }
    if (EmptyRegion(roiSize)) return ippStsSizeErr;
    if (srcStep < 1 || dstStep < 1) return ippStsStepErr;

    Table tables[4];
    for (int c = 0; c < 4; ++c)
        BuildLinearTable(pValues[c], pLevels[c], nLevels[c], tables[c]);
    for (int row = 0; row < roiSize.height; ++row) {
        const Ipp8u* s = RowAt(pSrc, srcStep, row);
        Ipp8u* d = RowAt(pDst, dstStep, row);
        // i % 4 picks the channel's table. Each output byte depends on the input byte at the same
        // place, so the region may be mapped onto itself.
        for (std::ptrdiff_t i = 0; i < 4 * static_cast<std::ptrdiff_t>(roiSize.width); ++i)
            d[i] = tables[i % 4][s[i]];
    }
    return ippStsNoErr;
}

} // namespace own
