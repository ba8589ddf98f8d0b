#include "image/geometry/kernels/linear_rows_8u.h"

#include "image/common/image_types.h"
#include "image/geometry/kernels/pixel_sampler.h"
#include "primitives/support/simd_dispatch.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <immintrin.h>

namespace {

using Doubles4 = double __attribute__((vector_size(32)));
using Longs4 = std::int64_t __attribute__((vector_size(32)));
using Ints4 = std::int32_t __attribute__((vector_size(16)));
using Ints8 = std::int32_t __attribute__((vector_size(32)));
using Words4 = std::uint32_t __attribute__((vector_size(16)));
using Bytes16 = Ipp8u __attribute__((vector_size(16)));

constexpr double kInfinity = std::numeric_limits<double>::infinity();

OWN_ALWAYS_INLINE std::uint32_t Load32(const Ipp8u* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

OWN_ALWAYS_INLINE std::int64_t Load64(const Ipp8u* p)
{
    std::int64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

OWN_ALWAYS_INLINE std::uint16_t Load16(const Ipp8u* p)
{
    std::uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

OWN_ALWAYS_INLINE Doubles4 Splat(double v) { return Doubles4{v, v, v, v}; }

// The low bytes of four lanes.
OWN_ALWAYS_INLINE void StoreLowBytes(Ints4 v, Ipp8u* out, int count)
{
    Bytes16 bytes;
    std::memcpy(&bytes, &v, sizeof bytes);
    const Ipp8u low[4] = {bytes[0], bytes[4], bytes[8], bytes[12]};
    std::memcpy(out, low, static_cast<std::size_t>(count));
}

// The four bytes of w, lowest first, as doubles.
OWN_ALWAYS_INLINE Doubles4 BytesToDoubles(std::uint32_t w)
{
    Bytes16 b = {};
    std::memcpy(&b, &w, sizeof w);
    constexpr int z = 16;
    const Bytes16 spread = __builtin_shufflevector(b, Bytes16{}, 0, z, z, z, 1, z, z, z, 2, z, z, z, 3, z, z, z);
    Ints4 wide;
    std::memcpy(&wide, &spread, sizeof wide);
    return __builtin_convertvector(wide, Doubles4);
}

// The blend of the per-pixel sampler on the lanes of any vector of doubles
// (four or eight), before the truncation.
template <bool HalfAfter, class V>
OWN_ALWAYS_INLINE V BlendedValue(V p00, V p01, V p10, V p11, V fx, V fy)
{
    const V top = p00 + fx * (p01 - p00), bottom = p10 + fx * (p11 - p10);
    if constexpr (HalfAfter)
        return (top + fy * (bottom - top)) + 0.5;
    else
        return top + 0.5 + fy * (bottom - top);
}

template <bool HalfAfter>
OWN_ALWAYS_INLINE Ints4 Blend(Doubles4 p00, Doubles4 p01, Doubles4 p10, Doubles4 p11, Doubles4 fx, Doubles4 fy)
{
    return __builtin_convertvector(BlendedValue<HalfAfter>(p00, p01, p10, p11, fx, fy), Ints4);
}

// The low bytes of three channels' lanes, as the three bytes of a pixel per
// 32-bit lane.
template <class Ints>
OWN_ALWAYS_INLINE Ints LowBytesOfThree(Ints v0, Ints v1, Ints v2)
{
    return (v0 & 0xff) | (v1 & 0xff) << 8 | (v2 & 0xff) << 16;
}

// One position of a pixel-per-lane group: the scalar sampler's index and fraction rules.
OWN_ALWAYS_INLINE void IndexAndFraction(double s, int last, int& index, double& fraction)
{
    const int i = static_cast<int>(s + 1e-07);
    if (i >= last) {
        index = last - 1;
        fraction = 1.0;
    } else {
        index = i;
        fraction = s - i;
    }
}

// What is left of a row after the groups, from position j, goes through the
// per-pixel sampler.
template <int Layout, bool HalfAfter>
OWN_ALWAYS_INLINE void SampleRest(const LinearRow8uJob& job, int j)
{
    using Sampler =
        PixelSampler<Ipp8u, Layout, 1, HalfAfter ? LinearRounding::HalfAfterBlend : LinearRounding::HalfBeforeBlend>;
    const double* b = job.bounds;
    const Sampler sampler{job.src, job.srcStep, job.wLast, job.hLast};
    Ipp8u* rows[1] = {job.dst};
    for (; j < job.n; ++j) {
        const double sx = job.xs[j], sy = job.ys[j];
        if (!(sx >= b[0] && sx <= b[2] && sy >= b[1] && sy <= b[3])) continue;
        sampler.Sample(sx, sy, rows, j);
    }
}

template <int Layout, bool HalfAfter>
OWN_ALWAYS_INLINE void LinearRowBody(const LinearRow8uJob& job)
{
    constexpr int E = LayoutElements(Layout), C = LayoutWrittenChannels(Layout);
    const double bx0 = job.bounds[0], by0 = job.bounds[1], bx1 = job.bounds[2], by1 = job.bounds[3];
    const Ipp8u* const src = job.src;
    const std::ptrdiff_t step = job.srcStep;
    const int n = job.n;
    int j = 0;
    if constexpr (E == 1) {
        // Four pixels per group, one per lane; positions out of bounds read
        // pixel (0, 0) and are not stored.
        const Doubles4 x0 = Splat(bx0), y0 = Splat(by0), x1 = Splat(bx1), y1 = Splat(by1), one = Splat(1.0);
        const Ints4 wLast = job.wLast - Ints4{}, hLast = job.hLast - Ints4{};
        for (; j + 4 <= n; j += 4) {
            Doubles4 sx, sy;
            std::memcpy(&sx, job.xs + j, sizeof sx);
            std::memcpy(&sy, job.ys + j, sizeof sy);
            const Longs4 ok =
                (sx >= x0) & (sx <= x1) & (sy >= y0) & (sy <= y1) & ((sx - sx) == 0.0) & ((sy - sy) == 0.0);
            const int okCount = static_cast<int>(-(ok[0] + ok[1] + ok[2] + ok[3]));
            if (okCount == 0) continue;
            sx = ok ? sx : Doubles4{};
            sy = ok ? sy : Doubles4{};
            const Ints4 ix = __builtin_convertvector(sx + 1e-07, Ints4);
            const Ints4 iy = __builtin_convertvector(sy + 1e-07, Ints4);
            const Ints4 overX = ix >= wLast, overY = iy >= hLast;
            const Doubles4 fx =
                __builtin_convertvector(overX, Longs4) ? one : sx - __builtin_convertvector(ix, Doubles4);
            const Doubles4 fy =
                __builtin_convertvector(overY, Longs4) ? one : sy - __builtin_convertvector(iy, Doubles4);
            const Ints4 cx = overX ? wLast - 1 : ix, cy = overY ? hLast - 1 : iy;
            Words4 corners;
            for (int k = 0; k < 4; ++k) {
                const Ipp8u* p = src + cy[k] * step + cx[k];
                corners[k] = Load16(p) | static_cast<std::uint32_t>(Load16(p + step)) << 16;
            }
            const Words4 mask = 0xffu - Words4{};
            const Ints4 v = Blend<HalfAfter>(__builtin_convertvector(Ints4(corners & mask), Doubles4),
                                             __builtin_convertvector(Ints4((corners >> 8) & mask), Doubles4),
                                             __builtin_convertvector(Ints4((corners >> 16) & mask), Doubles4),
                                             __builtin_convertvector(Ints4(corners >> 24), Doubles4), fx, fy);
            Ipp8u* out = job.dst + j;
            if (okCount == 4) {
                StoreLowBytes(v, out, 4);
            } else {
                for (int k = 0; k < 4; ++k)
                    if (ok[k]) out[k] = static_cast<Ipp8u>(static_cast<unsigned>(v[k]));
            }
        }
    } else {
        // One pixel per step, its channels in the lanes.
        for (; j < n; ++j) {
            const double sx = job.xs[j], sy = job.ys[j];
            if (!(sx >= bx0 && sx <= bx1 && sy >= by0 && sy <= by1)) continue;
            if (!(sx - sx == 0.0) || !(sy - sy == 0.0)) continue;
            int ix, iy;
            double fx, fy;
            IndexAndFraction(sx, job.wLast, ix, fx);
            IndexAndFraction(sy, job.hLast, iy, fy);
            const Ipp8u* p0 = src + iy * step + ix * E;
            const Ipp8u* p1 = p0 + step;
            // C3 reads the right-hand pixel from two bytes early (the left
            // pixel's last channel, dropped), so no read passes its last byte.
            const std::uint32_t r00 = Load32(p0), r10 = Load32(p1);
            const std::uint32_t r01 = E == 3 ? Load32(p0 + 2) >> 8 : Load32(p0 + 4);
            const std::uint32_t r11 = E == 3 ? Load32(p1 + 2) >> 8 : Load32(p1 + 4);
            const Ints4 v = Blend<HalfAfter>(BytesToDoubles(r00), BytesToDoubles(r01), BytesToDoubles(r10),
                                             BytesToDoubles(r11), Splat(fx), Splat(fy));
            StoreLowBytes(v, job.dst + static_cast<std::ptrdiff_t>(j) * E, C);
        }
    }
    SampleRest<Layout, HalfAfter>(job, j);
}

// The AVX2 copy, written out in intrinsics: four positions per group share
// the index, fraction and bounds work; C1, and C3 in rows of three pixels or
// more, blend the group's pixels in the lanes (C3 one channel at a time), the
// other layouts blend each pixel's channels in the lanes. The operations and
// their order are the scalar sampler's.
template <bool HalfAfter>
OWN_TARGET_AVX2 OWN_ALWAYS_INLINE __m128i BlendAvx2(__m256d p00, __m256d p01, __m256d p10, __m256d p11, __m256d fx,
                                                    __m256d fy)
{
    return _mm256_cvttpd_epi32(BlendedValue<HalfAfter>(p00, p01, p10, p11, fx, fy));
}

// Byte b of each 64-bit lane to the lane's low byte, the rest zeroed (a byte
// shuffle's indices).
constexpr std::array<std::int8_t, 32> LaneByte(int b)
{
    std::array<std::int8_t, 32> index{};
    for (int j = 0; j < 32; ++j)
        index[j] = static_cast<std::int8_t>(j % 8 == 0 ? j % 16 + b : -1);
    return index;
}
inline constexpr std::array<std::int8_t, 32> kLaneByte[6] = {LaneByte(0), LaneByte(1), LaneByte(2),
                                                             LaneByte(3), LaneByte(4), LaneByte(5)};

// The bytes of the 64-bit lanes that the shuffle indices pick, as doubles: put
// into the low bits of 2^52 and 2^52 taken off again.
OWN_TARGET_AVX2 OWN_ALWAYS_INLINE __m256d ByteOfLanes(__m256i pairs, __m256i index)
{
    const __m256i bits = _mm256_or_si256(_mm256_shuffle_epi8(pairs, index), _mm256_set1_epi64x(0x4330000000000000));
    return _mm256_sub_pd(_mm256_castsi256_pd(bits), _mm256_set1_pd(4503599627370496.0));
}

OWN_TARGET_AVX2 OWN_ALWAYS_INLINE __m256d WidenBytesAvx2(std::uint32_t w)
{
    return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(w))));
}

// A row's inclusive bounds and which tests they leave to do: finite bounds
// already fail every position that is not finite; bounds of the whole line
// pass every position that is not a number.
struct RowBounds {
    double x0, y0, x1, y1;
    bool finite, wholeLine;
    explicit RowBounds(const double* b)
        : x0(b[0]),
          y0(b[1]),
          x1(b[2]),
          y1(b[3]),
          finite(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)),
          wholeLine(x0 == -kInfinity && y0 == -kInfinity && x1 == kInfinity && y1 == kInfinity)
    {}
};

// The AVX-512 subsets of the wide copy.

template <bool HalfAfter>
OWN_TARGET_AVX512 OWN_ALWAYS_INLINE __m256i Blend512(__m512d p00, __m512d p01, __m512d p10, __m512d p11, __m512d fx,
                                                     __m512d fy)
{
    return _mm512_maskz_cvttpd_epi32(0xff, BlendedValue<HalfAfter>(p00, p01, p10, p11, fx, fy));
}

// The bytes of the 64-bit lanes that the shuffle indices pick (the others
// zeroed), as doubles.
OWN_TARGET_AVX512 OWN_ALWAYS_INLINE __m512d ByteOfLanes512(__m512i pairs, __m512i index)
{
    return _mm512_maskz_cvtepi64_pd(0xff, _mm512_shuffle_epi8(pairs, index));
}

// Whether the AVX-512 copy takes a row: one-byte pixels where the eight bytes
// read around a corner stay inside the source row (eight columns or more),
// three-byte pixels where a row has three pixels or more.
bool Takes512(int elements, int wLast)
{
    return ::own::HasAvx512() && ((elements == 1 && wLast >= 7) || (elements == 3 && wLast >= 2));
}

// The AVX-512 copy of one-byte and three-byte rows: eight positions a
// group, a pixel per lane, the corners of both source rows gathered as eight
// bytes a lane. Two passes over blocks of groups as in the four-lane copy, the
// first pass a block ahead of the second, so the corners it prefetches have a
// block's time to arrive; the operations and their order are the scalar
// sampler's. A group that runs past the row's end loads only the positions
// inside it and leaves the rest.
constexpr int kBlock512 = 64;

struct Block512 {
    alignas(64) std::int64_t offsets[kBlock512];
    alignas(64) std::int64_t shifts[kBlock512];
    alignas(64) double fxs[kBlock512];
    alignas(64) double fys[kBlock512];
    __mmask8 masks[kBlock512 / 8];
    int at; // the block's first position
    int groups;
};

template <int E, bool HalfAfter>
struct Rows512 {
    const LinearRow8uJob& job;
    RowBounds bounds;
    __m512d x0, y0, x1, y1;
    __m256i xMax, yMax;
    // Byte b of each 64-bit lane to the lane's low byte, the other bytes
    // zeroed (the shuffle's indices count within each 128-bit lane).
    __m512i laneByte[6];
    int prefetches; // lanes whose corners a group prefetches

    // Zero-masking forms with every lane set: the plain forms draw false
    // warnings of an uninitialised operand from GCC 12.
    static constexpr __mmask8 all = 0xff;

    OWN_TARGET_AVX512 explicit Rows512(const LinearRow8uJob& j)
        : job(j),
          bounds(j.bounds),
          x0(_mm512_set1_pd(bounds.x0)),
          y0(_mm512_set1_pd(bounds.y0)),
          x1(_mm512_set1_pd(bounds.x1)),
          y1(_mm512_set1_pd(bounds.y1)),
          xMax(_mm256_set1_epi32(j.wLast - 1)),
          yMax(_mm256_set1_epi32(j.hLast - 1)),
          prefetches(Steep(j) ? 4 : 1)
    {
        for (int b = 0; b < 6; ++b) {
            const auto even = static_cast<std::int64_t>(0x8080808080808000u | static_cast<unsigned>(b));
            laneByte[b] = _mm512_set4_epi64(even + 8, even, even + 8, even);
        }
    }

    // Whether the row's ends lie a source row or more apart per eight
    // positions (or are not finite).
    static bool Steep(const LinearRow8uJob& j)
    {
        if (j.n < 2) return false;
        const double rows = std::fabs(j.ys[j.n - 1] - j.ys[0]);
        return !(rows * 8 < j.n - 1);
    }

    // Lanes, fractions and source offsets of the positions from at.
    OWN_TARGET_AVX512 OWN_ALWAYS_INLINE void First(Block512& b, int at) const
    {
        constexpr int notFinite = 0x01 | 0x08 | 0x10 | 0x80; // quiet NaN, +inf, -inf, signalling NaN
        const __m512d one = _mm512_set1_pd(1.0), tolerance = _mm512_set1_pd(1e-07);
        const __m512i step8 = _mm512_set1_epi64(job.srcStep), zero = _mm512_setzero_si512();
        const int count = job.n - at < kBlock512 ? job.n - at : kBlock512;
        b.at = at;
        b.groups = (count + 7) / 8;
        for (int g = 0; g < b.groups; ++g) {
            const int left = count - 8 * g;
            const __mmask8 inside = left >= 8 ? all : static_cast<__mmask8>((1u << left) - 1);
            __m512d sx = _mm512_maskz_loadu_pd(inside, job.xs + at + 8 * g),
                    sy = _mm512_maskz_loadu_pd(inside, job.ys + at + 8 * g);
            __mmask8 ok = inside;
            if (!bounds.wholeLine)
                ok &= _mm512_cmp_pd_mask(sx, x0, _CMP_GE_OQ) & _mm512_cmp_pd_mask(sx, x1, _CMP_LE_OQ) &
                      _mm512_cmp_pd_mask(sy, y0, _CMP_GE_OQ) & _mm512_cmp_pd_mask(sy, y1, _CMP_LE_OQ);
            if (!bounds.finite)
                ok &= static_cast<__mmask8>(
                    ~(_mm512_fpclass_pd_mask(sx, notFinite) | _mm512_fpclass_pd_mask(sy, notFinite)));
            b.masks[g] = ok;
            // Skipped lanes sample pixel (0, 0) and are not stored.
            if (ok != all) {
                sx = _mm512_maskz_mov_pd(ok, sx);
                sy = _mm512_maskz_mov_pd(ok, sy);
            }
            const __m256i ix = _mm512_maskz_cvttpd_epi32(all, _mm512_add_pd(sx, tolerance));
            const __m256i iy = _mm512_maskz_cvttpd_epi32(all, _mm512_add_pd(sy, tolerance));
            const __mmask8 overX = _mm256_cmpgt_epi32_mask(ix, xMax), overY = _mm256_cmpgt_epi32_mask(iy, yMax);
            _mm512_store_pd(b.fxs + 8 * g,
                            _mm512_mask_blend_pd(overX, _mm512_sub_pd(sx, _mm512_maskz_cvtepi32_pd(all, ix)), one));
            _mm512_store_pd(b.fys + 8 * g,
                            _mm512_mask_blend_pd(overY, _mm512_sub_pd(sy, _mm512_maskz_cvtepi32_pd(all, iy)), one));
            const __m512i cx = _mm512_maskz_cvtepi32_epi64(all, _mm256_min_epi32(ix, xMax));
            const __m512i cy = _mm512_maskz_cvtepi32_epi64(all, _mm256_min_epi32(iy, yMax));
            const __m512i across = E == 1 ? cx : _mm512_add_epi64(cx, _mm512_add_epi64(cx, cx));
            // Eight bytes are read from some bytes early, so no read passes
            // the row's last byte: one-byte pixels from up to six columns
            // early, three-byte pixels two bytes early except in the first
            // column.
            const __m512i early = E == 1
                                      ? _mm512_maskz_min_epi64(all, cx, _mm512_set1_epi64(6))
                                      : _mm512_maskz_mov_epi64(_mm512_cmpgt_epi64_mask(cx, zero), _mm512_set1_epi64(2));
            _mm512_store_si512(
                b.offsets + 8 * g,
                _mm512_sub_epi64(_mm512_add_epi64(_mm512_maskz_mul_epi32(all, cy, step8), across), early));
            _mm512_store_si512(b.shifts + 8 * g, _mm512_maskz_slli_epi64(all, early, 3));
            // A turned row crosses source rows faster than the hardware's
            // prefetch follows: a row that crosses one in eight pixels or
            // more prefetches four lanes' corners a group, a flatter one
            // only the first's (more only fill the line buffers). One-byte
            // rows read few enough lines that the hardware keeps up.
            constexpr int kLanes[4] = {0, 3, 4, 7};
            for (int i = 0; E != 1 && i < prefetches; ++i) {
                const Ipp8u* p = job.src + b.offsets[8 * g + kLanes[i]];
                _mm_prefetch(reinterpret_cast<const char*>(p), _MM_HINT_T0);
                _mm_prefetch(reinterpret_cast<const char*>(p + job.srcStep), _MM_HINT_T0);
            }
        }
    }

    // The corners' blends, written to the destination.
    OWN_TARGET_AVX512 OWN_ALWAYS_INLINE void Second(const Block512& b) const
    {
        const __m512i zero = _mm512_setzero_si512();
        const Ipp8u* const src = job.src;
        for (int g = 0; g < b.groups; ++g) {
            const __mmask8 lanes = b.masks[g];
            if (lanes == 0) continue;
            const __m512i from = _mm512_load_si512(b.offsets + 8 * g);
            const __m512i bits = _mm512_load_si512(b.shifts + 8 * g);
            const __m512i upper =
                _mm512_maskz_srlv_epi64(all, _mm512_mask_i64gather_epi64(zero, all, from, src, 1), bits);
            const __m512i lower =
                _mm512_maskz_srlv_epi64(all, _mm512_mask_i64gather_epi64(zero, all, from, src + job.srcStep, 1), bits);
            const __m512d fx = _mm512_load_pd(b.fxs + 8 * g), fy = _mm512_load_pd(b.fys + 8 * g);
            Ipp8u* out = job.dst + static_cast<std::ptrdiff_t>(b.at + 8 * g) * E;
            if constexpr (E == 1) {
                const __m256i v =
                    Blend512<HalfAfter>(ByteOfLanes512(upper, laneByte[0]), ByteOfLanes512(upper, laneByte[1]),
                                        ByteOfLanes512(lower, laneByte[0]), ByteOfLanes512(lower, laneByte[1]), fx, fy);
                if (lanes == all)
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm256_maskz_cvtepi32_epi8(all, v));
                else
                    _mm256_mask_cvtepi32_storeu_epi8(out, lanes, v);
            } else {
                __m256i v[3];
                for (int c = 0; c < 3; ++c)
                    v[c] = Blend512<HalfAfter>(
                        ByteOfLanes512(upper, laneByte[c]), ByteOfLanes512(upper, laneByte[3 + c]),
                        ByteOfLanes512(lower, laneByte[c]), ByteOfLanes512(lower, laneByte[3 + c]), fx, fy);
                const __m256i threeOfFour = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0,
                                                             1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
                const __m256i pixels =
                    _mm256_shuffle_epi8(__m256i(LowBytesOfThree(Ints8(v[0]), Ints8(v[1]), Ints8(v[2]))), threeOfFour);
                alignas(32) Ipp8u bytes[32];
                _mm256_store_si256(reinterpret_cast<__m256i*>(bytes), pixels);
                if (lanes == all) {
                    std::memcpy(out, bytes, 12);
                    std::memcpy(out + 12, bytes + 16, 12);
                } else {
                    for (int k = 0; k < 8; ++k)
                        if (lanes >> k & 1) std::memcpy(out + 3 * k, bytes + (k < 4 ? 3 * k : 16 + 3 * (k - 4)), 3);
                }
            }
        }
    }
};

template <int E, bool HalfAfter>
OWN_TARGET_AVX512 void LinearRow512(const LinearRow8uJob& job)
{
    if (job.n <= 0) return;
    const Rows512<E, HalfAfter> rows(job);
    Block512 blocks[2];
    rows.First(blocks[0], 0);
    for (int at = 0, i = 0; at < job.n; at += kBlock512, i ^= 1) {
        if (at + kBlock512 < job.n) rows.First(blocks[i ^ 1], at + kBlock512);
        rows.Second(blocks[i]);
    }
}

template <int Layout, bool HalfAfter>
OWN_TARGET_AVX2 OWN_ALWAYS_INLINE void LinearRowAvx2(const LinearRow8uJob& job)
{
    constexpr int E = LayoutElements(Layout), C = LayoutWrittenChannels(Layout);
    const RowBounds bounds(job.bounds);
    const Ipp8u* const src = job.src;
    const std::ptrdiff_t step = job.srcStep;
    const double* const xs = job.xs;
    const double* const ys = job.ys;
    Ipp8u* const dst = job.dst;
    const int n = job.n;
    const __m256d x0 = _mm256_set1_pd(bounds.x0), y0 = _mm256_set1_pd(bounds.y0), x1 = _mm256_set1_pd(bounds.x1),
                  y1 = _mm256_set1_pd(bounds.y1), zero = _mm256_setzero_pd(), one = _mm256_set1_pd(1.0),
                  tolerance = _mm256_set1_pd(1e-07);
    const __m128i xMax = _mm_set1_epi32(job.wLast - 1), yMax = _mm_set1_epi32(job.hLast - 1);
    const __m256i step4 = _mm256_set1_epi64x(step), elements4 = _mm256_set1_epi64x(E);
    const __m128i lowBytes = _mm_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i threeOfFour = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    __m256i laneByte[6];
    for (int b = 0; b < 6; ++b)
        laneByte[b] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLaneByte[b].data()));
    // Three-byte pixels take a lane each where a row has three pixels or more.
    const bool wide = job.wLast >= 2;
    // Two passes over blocks of groups: the first finds every group's lanes,
    // source offsets and fractions, the second reads and blends the corners.
    // Each pass is a short chain of dependent steps, so many groups are in
    // flight at once; one pass over both would be one long chain per group.
    constexpr int kBlock = 64;
    alignas(64) std::int64_t offsets[kBlock], shifts[kBlock];
    alignas(64) double fxs[kBlock], fys[kBlock];
    int masks[kBlock / 4];
    int j = 0;
    while (j + 4 <= n) {
        const int groups = (n - j < kBlock ? n - j : kBlock) / 4;
        for (int g = 0; g < groups; ++g) {
            __m256d sx = _mm256_loadu_pd(xs + j + 4 * g), sy = _mm256_loadu_pd(ys + j + 4 * g);
            __m256d ok;
            if (bounds.wholeLine) {
                ok = _mm256_and_pd(_mm256_cmp_pd(_mm256_sub_pd(sx, sx), zero, _CMP_EQ_OQ),
                                   _mm256_cmp_pd(_mm256_sub_pd(sy, sy), zero, _CMP_EQ_OQ));
            } else {
                ok = _mm256_and_pd(_mm256_and_pd(_mm256_cmp_pd(sx, x0, _CMP_GE_OQ), _mm256_cmp_pd(sx, x1, _CMP_LE_OQ)),
                                   _mm256_and_pd(_mm256_cmp_pd(sy, y0, _CMP_GE_OQ), _mm256_cmp_pd(sy, y1, _CMP_LE_OQ)));
                if (!bounds.finite)
                    ok = _mm256_and_pd(ok, _mm256_and_pd(_mm256_cmp_pd(_mm256_sub_pd(sx, sx), zero, _CMP_EQ_OQ),
                                                         _mm256_cmp_pd(_mm256_sub_pd(sy, sy), zero, _CMP_EQ_OQ)));
            }
            const int lanes = _mm256_movemask_pd(ok);
            masks[g] = lanes;
            // Skipped lanes sample pixel (0, 0) and are not stored.
            if (lanes != 15) {
                sx = _mm256_and_pd(sx, ok);
                sy = _mm256_and_pd(sy, ok);
            }
            const __m128i ix = _mm256_cvttpd_epi32(_mm256_add_pd(sx, tolerance));
            const __m128i iy = _mm256_cvttpd_epi32(_mm256_add_pd(sy, tolerance));
            const __m128i overX = _mm_cmpgt_epi32(ix, xMax), overY = _mm_cmpgt_epi32(iy, yMax);
            _mm256_store_pd(fxs + 4 * g, _mm256_blendv_pd(_mm256_sub_pd(sx, _mm256_cvtepi32_pd(ix)), one,
                                                          _mm256_castsi256_pd(_mm256_cvtepi32_epi64(overX))));
            _mm256_store_pd(fys + 4 * g, _mm256_blendv_pd(_mm256_sub_pd(sy, _mm256_cvtepi32_pd(iy)), one,
                                                          _mm256_castsi256_pd(_mm256_cvtepi32_epi64(overY))));
            const __m256i cx = _mm256_cvtepi32_epi64(_mm_blendv_epi8(ix, xMax, overX));
            const __m256i cy = _mm256_cvtepi32_epi64(_mm_blendv_epi8(iy, yMax, overY));
            const __m256i base = _mm256_add_epi64(_mm256_mul_epi32(cy, step4), _mm256_mul_epi32(cx, elements4));
            if (E == 3 && wide) {
                // Read from two bytes early except in the first column, so no
                // read passes the right corner's last byte.
                const __m256i early =
                    _mm256_and_si256(_mm256_cmpgt_epi64(cx, _mm256_setzero_si256()), _mm256_set1_epi64x(2));
                _mm256_store_si256(reinterpret_cast<__m256i*>(offsets + 4 * g), _mm256_sub_epi64(base, early));
                _mm256_store_si256(reinterpret_cast<__m256i*>(shifts + 4 * g), _mm256_slli_epi64(early, 3));
            } else {
                _mm256_store_si256(reinterpret_cast<__m256i*>(offsets + 4 * g), base);
            }
            // The second pass reads these corners a block later; a turned row
            // crosses source rows faster than the hardware's prefetch follows.
            // (One-byte rows read few enough lines that it keeps up.)
            for (int k = 0; E != 1 && k < 4; k += 3) {
                _mm_prefetch(reinterpret_cast<const char*>(src + offsets[4 * g + k]), _MM_HINT_T0);
                _mm_prefetch(reinterpret_cast<const char*>(src + offsets[4 * g + k] + step), _MM_HINT_T0);
            }
        }
        for (int g = 0; g < groups; ++g) {
            const int lanes = masks[g];
            if (lanes == 0) continue;
            const std::int64_t* offset = offsets + 4 * g;
            const int at = j + 4 * g;
            if (E == 3 && wide) {
                // One pixel per lane: the eight bytes of the left and right
                // upper corners, and of the lower ones, the early bytes
                // shifted out again.
                const std::int64_t* from = offset;
                const __m256i bits = _mm256_load_si256(reinterpret_cast<const __m256i*>(shifts + 4 * g));
                const __m256i upper =
                    _mm256_srlv_epi64(_mm256_setr_epi64x(Load64(src + from[0]), Load64(src + from[1]),
                                                         Load64(src + from[2]), Load64(src + from[3])),
                                      bits);
                const __m256i lower =
                    _mm256_srlv_epi64(_mm256_setr_epi64x(Load64(src + from[0] + step), Load64(src + from[1] + step),
                                                         Load64(src + from[2] + step), Load64(src + from[3] + step)),
                                      bits);
                const __m256d fx = _mm256_load_pd(fxs + 4 * g), fy = _mm256_load_pd(fys + 4 * g);
                __m128i v[3];
                for (int c = 0; c < 3; ++c)
                    v[c] = BlendAvx2<HalfAfter>(ByteOfLanes(upper, laneByte[c]), ByteOfLanes(upper, laneByte[3 + c]),
                                                ByteOfLanes(lower, laneByte[c]), ByteOfLanes(lower, laneByte[3 + c]),
                                                fx, fy);
                const __m128i pixels =
                    _mm_shuffle_epi8(__m128i(LowBytesOfThree(Ints4(v[0]), Ints4(v[1]), Ints4(v[2]))), threeOfFour);
                alignas(16) Ipp8u bytes[16];
                _mm_store_si128(reinterpret_cast<__m128i*>(bytes), pixels);
                Ipp8u* out = dst + static_cast<std::ptrdiff_t>(at) * 3;
                if (lanes == 15) {
                    std::memcpy(out, bytes, 12);
                } else {
                    for (int k = 0; k < 4; ++k)
                        if (lanes >> k & 1) std::memcpy(out + 3 * k, bytes + 3 * k, 3);
                }
            } else if constexpr (E == 1) {
                std::uint32_t w[4];
                for (int k = 0; k < 4; ++k) {
                    const Ipp8u* p = src + offset[k];
                    w[k] = Load16(p) | static_cast<std::uint32_t>(Load16(p + step)) << 16;
                }
                const __m128i corners = _mm_setr_epi32(static_cast<int>(w[0]), static_cast<int>(w[1]),
                                                       static_cast<int>(w[2]), static_cast<int>(w[3]));
                const __m128i byte = _mm_set1_epi32(0xff);
                const __m128i v =
                    BlendAvx2<HalfAfter>(_mm256_cvtepi32_pd(_mm_and_si128(corners, byte)),
                                         _mm256_cvtepi32_pd(_mm_and_si128(_mm_srli_epi32(corners, 8), byte)),
                                         _mm256_cvtepi32_pd(_mm_and_si128(_mm_srli_epi32(corners, 16), byte)),
                                         _mm256_cvtepi32_pd(_mm_srli_epi32(corners, 24)), _mm256_load_pd(fxs + 4 * g),
                                         _mm256_load_pd(fys + 4 * g));
                const std::uint32_t packed =
                    static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi8(v, lowBytes)));
                Ipp8u* out = dst + at;
                if (lanes == 15) {
                    std::memcpy(out, &packed, sizeof packed);
                } else {
                    for (int k = 0; k < 4; ++k)
                        if (lanes >> k & 1) out[k] = static_cast<Ipp8u>(packed >> (8 * k));
                }
            } else {
                for (int k = 0; k < 4; ++k) {
                    if (!(lanes >> k & 1)) continue;
                    const Ipp8u* p0 = src + offset[k];
                    const Ipp8u* p1 = p0 + step;
                    // C3 reads the right-hand pixel from two bytes early (the
                    // left pixel's last channel, dropped), so no read passes
                    // its last byte.
                    const std::uint32_t r01 = E == 3 ? Load32(p0 + 2) >> 8 : Load32(p0 + 4);
                    const std::uint32_t r11 = E == 3 ? Load32(p1 + 2) >> 8 : Load32(p1 + 4);
                    const __m128i v = BlendAvx2<HalfAfter>(WidenBytesAvx2(Load32(p0)), WidenBytesAvx2(r01),
                                                           WidenBytesAvx2(Load32(p1)), WidenBytesAvx2(r11),
                                                           _mm256_broadcast_sd(fxs + 4 * g + k),
                                                           _mm256_broadcast_sd(fys + 4 * g + k));
                    const std::uint32_t packed =
                        static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi8(v, lowBytes)));
                    std::memcpy(dst + static_cast<std::ptrdiff_t>(at + k) * E, &packed, C);
                }
            }
        }
        j += 4 * groups;
    }
    SampleRest<Layout, HalfAfter>(job, j);
}

// Each layout and rounding order chooses its copy once.
template <int Layout, bool HalfAfter>
struct LinearRow {
    static constexpr int E = LayoutElements(Layout);
    OWN_TARGET_AVX2 static void Avx2(const LinearRow8uJob& job) { LinearRowAvx2<Layout, HalfAfter>(job); }
    static void Baseline(const LinearRow8uJob& job) { LinearRowBody<Layout, HalfAfter>(job); }
    // One-byte and three-byte rows take the AVX-512 copy where it can read them.
    static void Wide(const LinearRow8uJob& job)
    {
        if constexpr (E == 1 || E == 3) {
            if (Takes512(E, job.wLast)) return LinearRow512<E, HalfAfter>(job);
        }
        Avx2(job);
    }
    static void Run(const LinearRow8uJob& job)
    {
        static void (*const chosen)(const LinearRow8uJob&) =
            ::own::HasAvx2() ? ((E == 1 || E == 3) && ::own::HasAvx512() ? Wide : Avx2) : Baseline;
        chosen(job);
    }
};

} // namespace

void LinearRow8u(int layout, LinearRounding rounding, const LinearRow8uJob& job)
{
    const bool after = rounding == LinearRounding::HalfAfterBlend;
    switch (layout) {
    case 0: return after ? LinearRow<0, true>::Run(job) : LinearRow<0, false>::Run(job);
    case 1: return after ? LinearRow<1, true>::Run(job) : LinearRow<1, false>::Run(job);
    case 2: return after ? LinearRow<2, true>::Run(job) : LinearRow<2, false>::Run(job);
    default: return after ? LinearRow<4, true>::Run(job) : LinearRow<4, false>::Run(job);
    }
}
