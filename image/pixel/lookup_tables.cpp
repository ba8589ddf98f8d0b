// Lookup tables: each call builds one 256-entry table per channel from the
// caller's levels and values (steps, linear or cubic interpolation between
// levels, identity below the first and from the last level) and maps every
// sample through its channel's table; and palettes indexed by the low bits of
// each sample.

#include "image/common/unaligned.h"
#include "image/pixel/point_ops.h"
#include "primitives/image_side/image_rows.h"
#include "primitives/support/simd_dispatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace own {
namespace {

// Maps byte images through tables built anew in each call, and expands byte samples into palette
// entries. A table call validates its arguments, settles the kind of interpolation and fills a
// local table per channel before it touches a pixel, so the in-place form can pass one image as
// source and destination. Single-channel images take an AVX2 path when the processor has it and a
// scalar loop otherwise. Palette calls build no table and index the caller's palette directly. No
// state outlives a call.
enum class LutKind { step, linear, cubic };

// 256 is a legal result because levels serve as exclusive ends of table ranges; as an index it
// would lie one past the table.
int ClampLevel(Ipp32s level) { return std::clamp(level, 0, 256); }
Ipp8u ClampValue(Ipp32s value) { return static_cast<Ipp8u>(std::clamp(value, 0, 255)); }
// Truncated toward zero and clamped to 0..255 (a value that is not a number gives 0).
Ipp8u ClampTruncated(double v)
{
    // The negated test matters: every ordered comparison with NaN is false, so writing v <= 0.0
    // would let NaN reach the cast below.
    if (!(v > 0.0)) return 0;
    if (v >= 255.0) return 255;
    return static_cast<Ipp8u>(v);
}

// Fills entries lo to hi - 1 from the line through (L[i], V[i]) and (L[i + 1], V[i + 1]). The two
// levels must differ, which BuildTable ensures by skipping intervals that do not rise. Levels 0
// and 4 with values 0 and 10 give slope 2.5 and base 0.5, so entries 0 to 3 become 0, 3, 5 and 8.
void LinearInterval(Ipp8u* table, const Ipp32s* V, const Ipp32s* L, int i, int lo, int hi)
{
    // The differences are taken in double, as two int32 operands far apart would overflow an int
    // subtraction.
    const double slope =
        static_cast<double>(V[i + 1] - static_cast<double>(V[i])) / (static_cast<double>(L[i + 1]) - L[i]);
    // The 0.5 turns the later truncation into rounding to nearest. L[i] is the unclamped level, so
    // an interval that starts below 0 keeps its true slope and enters the table partway along the
    // line.
    const double base = (V[i] + 0.5) - L[i] * slope;
    for (int k = lo; k < hi; ++k)
        table[k] = ClampTruncated(base + k * slope);
}

// The cubic through four knots around interval i, in powers of t = k - L[m+1].
// Knots that repeat a level leave no cubic (the system is singular); such an
// interval is interpolated linearly instead of dividing by zero.
void CubicInterval(Ipp8u* table, const Ipp32s* V, const Ipp32s* L, int n, int i, int lo, int hi)
{
    // The window holds knots m to m + 3, with interval i in the middle where possible and shifted
    // inward at the ends. For n = 5, intervals 0 to 3 use m = 0, 0, 1, 1. n must be at least 4, or
    // m would be negative; the callers switch to linear below that.
    const int m = std::min(std::max(i - 1, 0), n - 4);
    const double x0 = L[m + 1], y0 = V[m + 1];
    double d[3], r[3];
    // Knot 1 is the origin of t, so the curve y0 + a0 t + a1 t^2 + a2 t^3 passes through it by
    // construction. The other three knots give three equations for the three coefficients.
    const int others[3] = {0, 2, 3};
    for (int e = 0; e < 3; ++e) {
        d[e] = L[m + others[e]] - x0;
        r[e] = V[m + others[e]] - y0;
    }
    auto det3 = [](const double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    double mat[3][3];
    for (int e = 0; e < 3; ++e)
        mat[e][0] = d[e], mat[e][1] = d[e] * d[e], mat[e][2] = d[e] * d[e] * d[e];
    const double det = det3(mat);
    if (det == 0.0) {
        // The linear form can still divide here: BuildTable has already skipped the interval if
        // its own two levels coincide, so the repeated level lies elsewhere in the window.
        LinearInterval(table, V, L, i, lo, hi);
        return;
    }
    const double reciprocal = 1.0 / det;
    double a[3];
    for (int col = 0; col < 3; ++col) {
        double replaced[3][3];
        for (int e = 0; e < 3; ++e)
            for (int c = 0; c < 3; ++c)
                replaced[e][c] = c == col ? r[e] : mat[e][c];
        // Cramer's rule: the coefficient is the determinant with its column replaced by the
        // right-hand side, over the determinant of the system.
        a[col] = det3(replaced) * reciprocal;
    }
    for (int k = lo; k < hi; ++k) {
        const double t = k - x0;
        // Levels 0, 10, 20, 30 with values 0, 10, 40, 90 give coefficients 2, 0.1 and 0 around x0
        // = 10; entry 14 is then 10.5 + 8 + 1.6 = 20.1, stored as 20. A cubic may overshoot its
        // knots, so the clamp is needed even when all values are bytes.
        table[k] = ClampTruncated(((y0 + 0.5) + a[0] * t) + a[1] * t * t + a[2] * t * t * t);
    }
}

// With rising levels the three parts below cover all 256 entries without a gap. For step levels
// 50, 100, 200 and values 10, 20, 30, entries 50 to 99 become 10, entries 100 to 199 become 20 and
// the rest keep their own index; the last value is not used by the step kind.
void BuildTable(Ipp8u* table, const Ipp32s* V, const Ipp32s* L, int n, LutKind kind)
{
    for (int k = 0; k < std::min(L[0], 256); ++k)
        table[k] = static_cast<Ipp8u>(k);
    for (int i = 0; i + 1 < n; ++i) {
        const int lo = ClampLevel(L[i]), hi = ClampLevel(L[i + 1]);
        if (kind == LutKind::step) {
            // The max makes the range empty when the levels fall, where std::fill would otherwise
            // get an end before its start.
            std::fill(table + lo, table + std::max(lo, hi), ClampValue(V[i]));
            continue;
        }
        // Interpolation divides by the level difference, so an interval of zero length must not
        // get through.
        if (L[i + 1] <= L[i]) continue;
        // For neighbouring levels such as 5 and 6 the only entry is level 5, where either curve
        // passes through V[i], so no arithmetic is needed.
        if (hi - lo == 1)
            table[lo] = ClampValue(V[i]);
        else if (kind == LutKind::linear)
            LinearInterval(table, V, L, i, lo, hi);
        else
            CubicInterval(table, V, L, n, i, lo, hi);
    }
    for (int k = std::max(L[n - 1], 0); k < 256; ++k)
        table[k] = static_cast<Ipp8u>(k);
}

// Pixel: bytes a pixel; Channels: the leading ones mapped, each through its table.
template <int Pixel, int Channels>
void MapTables(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi, const Ipp8u (*tables)[256])
{
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* s = RowAt(src, srcStep, y);
        Ipp8u* d = RowAt(dst, dstStep, y);
        // Each byte is read before the same offset is written, which in-place calls depend on.
        // When Channels is less than Pixel, the remaining destination bytes are left as they were.
        for (std::ptrdiff_t x = 0; x < roi.width; ++x)
            for (int c = 0; c < Channels; ++c)
                d[x * Pixel + c] = tables[c][s[x * Pixel + c]];
    }
}

#if defined(__x86_64__)
// One-byte samples through one table with AVX2: the table widened to words,
// thirty-two samples looked up by four gathers of eight and packed back to
// bytes (the packs work within lanes; a dword permute restores the order).
OWN_TARGET_AVX2 void MapTableAvx2(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi,
                                  const Ipp8u* table)
{
    // The gathers load four bytes per index, so a byte table would give mixed neighbours and be
    // read past its end for the last indices.
    alignas(32) int words[256];
    for (int k = 0; k < 256; ++k)
        words[k] = table[k];
    // After the packs, each group of four bytes is one dword, in the order g0 low, g1 low, g2 low,
    // g3 low, then the four high halves. Taking dwords 0, 4, 1, 5, 2, 6, 3, 7 puts each low half
    // beside its high half again.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* s = RowAt(src, srcStep, y);
        Ipp8u* d = RowAt(dst, dstStep, y);
        int x = 0;
        for (; x + 32 <= roi.width; x += 32) {
            const __m256i samples = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
            const __m128i low = _mm256_castsi256_si128(samples), high = _mm256_extracti128_si256(samples, 1);
            // The widening takes only the lowest eight bytes of its operand, hence the shift by 8
            // for every second group.
            const __m256i g0 = _mm256_i32gather_epi32(words, _mm256_cvtepu8_epi32(low), 4);
            const __m256i g1 = _mm256_i32gather_epi32(words, _mm256_cvtepu8_epi32(_mm_srli_si128(low, 8)), 4);
            const __m256i g2 = _mm256_i32gather_epi32(words, _mm256_cvtepu8_epi32(high), 4);
            const __m256i g3 = _mm256_i32gather_epi32(words, _mm256_cvtepu8_epi32(_mm_srli_si128(high, 8)), 4);
            // Both packs saturate, which changes nothing here because the looked-up values lie in
            // 0..255.
            const __m256i bytes = _mm256_packus_epi16(_mm256_packus_epi32(g0, g1), _mm256_packus_epi32(g2, g3));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_permutevar8x32_epi32(bytes, order));
        }
        // Handles the last 0 to 31 samples, and the whole row when it is narrower than 32.
        for (; x < roi.width; ++x)
            d[x] = table[s[x]];
    }
}
#endif

IppStatus LutOneChannel(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi, const Ipp32s* V,
                        const Ipp32s* L, int n, LutKind kind)
{
    if (src == nullptr || dst == nullptr || V == nullptr || L == nullptr) return StatusNullPointer;
    if (roi.width < 1 || roi.height < 1) return StatusSizeError;
    if (srcStep < 1 || dstStep < 1) return StatusStepError;
    if (n < 2) return StatusLutLevelsError;
    // The cubic window needs four knots; with two or three levels the call becomes linear instead
    // of failing.
    if (kind == LutKind::cubic && n < 4) kind = LutKind::linear;
    Ipp8u table[1][256];
    BuildTable(table[0], V, L, n, kind);
#if defined(__x86_64__)
    // The vector routine is compiled for AVX2 whatever the build's baseline, so it may run only
    // after this check at run time.
    if (HasAvx2()) {
        MapTableAvx2(src, srcStep, dst, dstStep, roi, table[0]);
        return StatusOk;
    }
#endif
    MapTables<1, 1>(src, srcStep, dst, dstStep, roi, table);
    return StatusOk;
}

template <int Pixel, int Channels>
IppStatus LutChannels(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi, const Ipp32s* const* V,
                      const Ipp32s* const* L, const int* n, LutKind kind)
{
    if (src == nullptr || dst == nullptr) return StatusNullPointer;
    if (V == nullptr || L == nullptr || n == nullptr) return StatusNullPointer;
    // Checked channel by channel and ahead of the image size, so a bad level count is reported
    // even when the roi is also invalid; the single-channel form tests the size first.
    for (int c = 0; c < Channels; ++c) {
        if (V[c] == nullptr || L[c] == nullptr) return StatusNullPointer;
        if (n[c] < 2) return StatusLutLevelsError;
    }
    if (roi.width < 1 || roi.height < 1) return StatusSizeError;
    if (srcStep < 1 || dstStep < 1) return StatusStepError;
    // A cubic call with a channel of fewer than four levels is linear throughout.
    if (kind == LutKind::cubic && std::any_of(n, n + Channels, [](int levels) { return levels < 4; }))
        kind = LutKind::linear;
    Ipp8u tables[Channels][256];
    // All tables are finished before the first pixel is mapped, since one pass over the image uses
    // them together.
    for (int c = 0; c < Channels; ++c)
        BuildTable(tables[c], V[c], L[c], n[c], kind);
    MapTables<Pixel, Channels>(src, srcStep, dst, dstStep, roi, tables);
    return StatusOk;
}

template <class Out, int Bytes>
IppStatus Palette(const Ipp8u* src, int srcStep, Out* dst, int dstStep, ImageSize roi, const Out* palette, int bits)
{
    if (src == nullptr || dst == nullptr || palette == nullptr) return StatusNullPointer;
    if (srcStep < 1 || dstStep < 1) return StatusStepError;
    if (roi.width < 1 || roi.height < 1) return StatusSizeError;
    if (bits < 1 || bits > 8) return StatusOutOfRange;
    // bits = 4 gives mask 15, so sample 243 selects entry 3. The palette must hold (1 << bits) *
    // Bytes elements, as any index up to the mask can occur.
    const int mask = (1 << bits) - 1;
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* s = RowAt(src, srcStep, y);
        // The step need not be a multiple of the element size.
        Ipp8u* d = RowAt(reinterpret_cast<Ipp8u*>(dst), dstStep, y);
        // Four pixels a step: the loop's speed then depends less on where its
        // code happens to lie.
        auto put = [&](std::ptrdiff_t x) {
            // Entries are stored as Bytes consecutive elements: with Bytes = 3, index 5 copies
            // palette elements 15, 16 and 17. The offset passed to StoreElement counts elements of
            // Out, not bytes.
            for (int b = 0; b < Bytes; ++b)
                StoreElement<Out>(d, x * Bytes + b, palette[(s[x] & mask) * Bytes + b]);
        };
        std::ptrdiff_t x = 0;
        for (; x + 4 <= roi.width; x += 4) {
            put(x);
            put(x + 1);
            put(x + 2);
            put(x + 3);
        }
        // Finishes the up to three pixels left over by the steps of four.
        for (; x < roi.width; ++x)
            put(x);
    }
    return StatusOk;
}

} // namespace

// The kind argument is substituted after LutKind::, so it must be spelled exactly like an
// enumerator.
#define OWN_LUT_C1(name, kind)                                                                                         \
    IppStatus name(const Ipp8u* s, int ss, Ipp8u* d, int ds, ImageSize roi, const Ipp32s* V, const Ipp32s* L, int n)   \
    {                                                                                                                  \
        return LutOneChannel(s, ss, d, ds, roi, V, L, n, LutKind::kind);                                               \
    }
#define OWN_LUT_CN(name, pixel, channels, kind)                                                                        \
    IppStatus name(const Ipp8u* s, int ss, Ipp8u* d, int ds, ImageSize roi, const Ipp32s* V[channels],                 \
                   const Ipp32s* L[channels], int n[channels])                                                         \
    {                                                                                                                  \
        return LutChannels<pixel, channels>(s, ss, d, ds, roi, V, L, n, LutKind::kind);                                \
    }
OWN_LUT_C1(ippiLUT_8u_C1R, step)
OWN_LUT_CN(ippiLUT_8u_C3R, 3, 3, step)
OWN_LUT_CN(ippiLUT_8u_C4R, 4, 4, step)
OWN_LUT_C1(ippiLUT_Linear_8u_C1R, linear)
OWN_LUT_CN(ippiLUT_Linear_8u_C3R, 3, 3, linear)
OWN_LUT_CN(ippiLUT_Linear_8u_AC4R, 4, 3, linear)
OWN_LUT_C1(ippiLUT_Cubic_8u_C1R, cubic)
OWN_LUT_CN(ippiLUT_Cubic_8u_C3R, 3, 3, cubic)
OWN_LUT_CN(ippiLUT_Cubic_8u_C4R, 4, 4, cubic)
#undef OWN_LUT_C1
#undef OWN_LUT_CN

IppStatus ippiLUT_8u_C4IR(Ipp8u* p, int step, ImageSize roi, const Ipp32s* V[4], const Ipp32s* L[4], int n[4])
{
    return LutChannels<4, 4>(p, step, p, step, roi, V, L, n, LutKind::step);
}

IppStatus ippiLUTPalette_8u24u_C1R(const Ipp8u* s, int ss, Ipp8u* d, int ds, ImageSize roi, const Ipp8u* table,
                                   int bits)
{
    return Palette<Ipp8u, 3>(s, ss, d, ds, roi, table, bits);
}

IppStatus ippiLUTPalette_8u32u_C1R(const Ipp8u* s, int ss, Ipp32u* d, int ds, ImageSize roi, const Ipp32u* table,
                                   int bits)
{
    // A 32-bit entry is copied as one element, so Bytes is 1 here: the parameter counts elements
    // of Out per pixel, while dstStep stays in bytes.
    return Palette<Ipp32u, 1>(s, ss, d, ds, roi, table, bits);
}

} // namespace own
