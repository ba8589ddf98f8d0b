#include "image/resize/linear_blend_8u.h"

#include "primitives/support/simd_dispatch.h"

#include <cstddef>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define RESIZE_X86 1
#endif

namespace own::resize_blend {

void PlanTapBlocks(const int* index, int width, int rowLength, TapBlock* blocks)
{
    for (int b = 0; b < width / 8; ++b) {
        const int* k = index + 8 * b;
        TapBlock& block = blocks[b];
        block.base = -1;
        int low = k[0], high = k[0];
        for (int q = 1; q < 8; ++q)
            low = k[q] < low ? k[q] : low, high = k[q] > high ? k[q] : high;
        const int span = high + 1 - low < 16 && low + 16 <= rowLength ? 16 : 32;
        if (span == 32 && (high + 1 - low >= 32 || low + 32 > rowLength)) continue;
        for (int q = 0; q < 16; ++q) {
            const int at = k[q / 2] + q % 2 - low;
            block.shuffle[q] = static_cast<std::uint8_t>(at < 16 ? at : 0x80);
            block.shuffleHigh[q] = static_cast<std::uint8_t>(at >= 16 ? at - 16 : 0x80);
        }
        block.base = low;
        block.wide = span == 32;
    }
}

#if RESIZE_X86
// Four pixels' tap pairs from one gather of four words of eight bytes: for
// four-byte pixels the pixel and the next; for three-byte pixels the six
// bytes of the pair with the two before them (the caller leaves out pixels at
// the row's start; nothing past the pair is read). A byte
// shuffle interleaves each word's pair; three-channel pairs are then closed
// up and stored as sixteen and eight bytes, so that nothing past them is written.
template <int CH>
OWN_TARGET_AVX2 int GatherPairsAvx2(const std::uint8_t* row, const int* index, std::uint8_t* pairs, int width)
{
    int i = 0;
    const __m256i order = CH == 4 ? _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5,
                                                     2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15)
                                  : _mm256_setr_epi8(2, 5, 3, 6, 4, 7, 10, 13, 11, 14, 12, 15, -1, -1, -1, -1, 2, 5, 3,
                                                     6, 4, 7, 10, 13, 11, 14, 12, 15, -1, -1, -1, -1);
    const __m256i close = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
    const __m128i back = _mm_set1_epi32(CH == 3 ? 2 : 0);
    for (; i + 4 <= width; i += 4) {
        const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(index + i));
        const __m128i at = _mm_sub_epi32(CH == 4 ? _mm_slli_epi32(k, 2) : _mm_add_epi32(k, _mm_add_epi32(k, k)), back);
        const __m256i taps =
            _mm256_shuffle_epi8(_mm256_i32gather_epi64(reinterpret_cast<const long long*>(row), at, 1), order);
        if constexpr (CH == 4) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(pairs + 8 * i), taps);
        } else {
            const __m256i closed = _mm256_permutevar8x32_epi32(taps, close);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pairs + 6 * i), _mm256_castsi256_si128(closed));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(pairs + 6 * i + 16), _mm256_extracti128_si256(closed, 1));
        }
    }
    return i;
}
#endif

// The tap pairs of pixels from .. to - 1.
template <int CH, int ST>
void GatherTapPairsPlain(const std::uint8_t* row, const int* index, std::uint8_t* pairs, int from, int to)
{
    int i = from;
#if RESIZE_X86
    // Both pixels' taps in one word, their bytes interleaved in one unpack; the
    // eight-byte store of three channels runs two bytes into the next pixel's
    // pairs, which that pixel rewrites, so the last pixel is left to the plain loop.
    // The word is put together in registers: one built in memory from parts
    // would stall its load. A four-element pixel lies whole in the image, so
    // its eight bytes are read at once.
    constexpr int bytes = ST == 4 ? 8 : ST + CH;
    static_assert(bytes == 8 || bytes == 6);
    for (; i + 1 < to; ++i) {
        const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(index[i]) * ST;
        std::uint64_t word;
        if constexpr (bytes == 8) {
            std::memcpy(&word, p, 8);
        } else {
            std::uint32_t low;
            std::uint16_t high;
            std::memcpy(&low, p, 4);
            std::memcpy(&high, p + 4, 2);
            word = low | std::uint64_t{high} << 32;
        }
        const __m128i taps = _mm_cvtsi64_si128(static_cast<long long>(word));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pairs + 2 * CH * i),
                         _mm_unpacklo_epi8(taps, _mm_srli_si128(taps, ST)));
    }
#endif
    for (; i < to; ++i) {
        const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(index[i]) * ST;
        for (int c = 0; c < CH; ++c) {
            pairs[2 * (CH * i + c)] = p[c];
            pairs[2 * (CH * i + c) + 1] = p[c + ST];
        }
    }
}

template <int CH, int ST>
void GatherTapPairs8u(const std::uint8_t* row, const int* index, std::uint8_t* pairs, int width)
{
    int from = 0;
#if RESIZE_X86
    if constexpr (CH == ST) {
        if (HasAvx2()) {
            // Three-byte pixels whose pair starts the row go first (their last
            // store runs into the next pixel's pairs, which the gathers rewrite).
            int first = 0;
            if constexpr (CH == 3)
                while (first < width && index[first] < 1)
                    ++first;
            GatherTapPairsPlain<CH, ST>(row, index, pairs, 0, first);
            from = first + GatherPairsAvx2<CH>(row, index + first, pairs + 2 * CH * first, width - first);
        }
    }
#endif
    GatherTapPairsPlain<CH, ST>(row, index, pairs, from, width);
}

template void GatherTapPairs8u<3, 3>(const std::uint8_t*, const int*, std::uint8_t*, int);
template void GatherTapPairs8u<3, 4>(const std::uint8_t*, const int*, std::uint8_t*, int);
template void GatherTapPairs8u<4, 4>(const std::uint8_t*, const int*, std::uint8_t*, int);

#if RESIZE_X86

namespace {

#define RESIZE_INLINE inline __attribute__((always_inline))

// Four blended values from four interleaved tap pairs (16-bit) and weights.
RESIZE_INLINE __m128i BlendFour(__m128i pairs, const std::int16_t* weights)
{
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights));
    return _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(pairs, w), _mm_set1_epi32(128)), 8);
}

// Eight values from sixteen tap bytes (pairs in order).
RESIZE_INLINE __m128i BlendEight(__m128i taps, const std::int16_t* weights)
{
    const __m128i zero = _mm_setzero_si128();
    return _mm_packs_epi32(BlendFour(_mm_unpacklo_epi8(taps, zero), weights),
                           BlendFour(_mm_unpackhi_epi8(taps, zero), weights + 8));
}

// The pairs are put together in a register: built in memory, the vector
// load would wait for the eight small stores.
RESIZE_INLINE __m128i LoadPairs(const std::uint8_t* row, const int* k)
{
    const auto pair = [&](int q) {
        std::uint16_t v;
        std::memcpy(&v, row + k[q], 2);
        return static_cast<int>(v);
    };
    __m128i p = _mm_cvtsi32_si128(pair(0));
    p = _mm_insert_epi16(p, pair(1), 1);
    p = _mm_insert_epi16(p, pair(2), 2);
    p = _mm_insert_epi16(p, pair(3), 3);
    p = _mm_insert_epi16(p, pair(4), 4);
    p = _mm_insert_epi16(p, pair(5), 5);
    p = _mm_insert_epi16(p, pair(6), 6);
    return _mm_insert_epi16(p, pair(7), 7);
}

// The sixteen taps of a planned block: one load and one byte shuffle. Not
// forced inline, so that the baseline body compiles; the one caller that uses
// it has the same target and inlines it.
OWN_TARGET_SSSE3 inline __m128i ShuffleTaps(const std::uint8_t* row, const TapBlock& block)
{
    const __m128i low = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + block.base)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(block.shuffle)));
    if (!block.wide) return low;
    return _mm_or_si128(low, _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + block.base + 16)),
                                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(block.shuffleHigh))));
}

template <bool Shuffle>
RESIZE_INLINE void ResampleBody(const std::uint8_t* row, const int* index, const TapBlock* blocks,
                                const std::int16_t* weights, std::uint16_t* out, int width)
{
    int i = 0;
    for (; i + 8 <= width; i += 8) {
        __m128i taps;
        const TapBlock& block = blocks[i / 8];
        if constexpr (Shuffle) {
            if (block.base >= 0)
                taps = ShuffleTaps(row, block);
            else
                taps = LoadPairs(row, index + i);
        } else {
            taps = LoadPairs(row, index + i);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), BlendEight(taps, weights + 2 * i));
    }
    for (; i < width; ++i)
        out[i] = BlendTaps8u(row[index[i]], row[index[i] + 1], weights[2 * i], weights[2 * i + 1]);
}

OWN_TARGET_SSSE3 void ResampleSsse3(const std::uint8_t* row, const int* index, const TapBlock* blocks,
                                    const std::int16_t* weights, std::uint16_t* out, int width)
{
    ResampleBody<true>(row, index, blocks, weights, out, width);
}

void ResampleBaseline(const std::uint8_t* row, const int* index, const TapBlock* blocks, const std::int16_t* weights,
                      std::uint16_t* out, int width)
{
    ResampleBody<false>(row, index, blocks, weights, out, width);
}

} // namespace

void ResampleRow8uC1(const std::uint8_t* row, const int* index, const TapBlock* blocks, const std::int16_t* weights,
                     std::uint16_t* out, int width)
{
    static const auto chosen = HasSsse3() ? ResampleSsse3 : ResampleBaseline;
    chosen(row, index, blocks, weights, out, width);
}

// AVX2 forms of the two blends: sixteen values a step, the same integer
// arithmetic. (Lane-wise packs are put back in order by a qword permute.)
#define RESIZE_AVX2 static inline OWN_TARGET_AVX2 __attribute__((always_inline))

RESIZE_AVX2 __m256i BlendEightAvx2(const std::uint8_t* pairs, const std::int16_t* weights)
{
    const __m256i taps = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs)));
    const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights));
    return _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(taps, w), _mm256_set1_epi32(128)), 8);
}

static OWN_TARGET_AVX2 std::size_t BlendTapRowAvx2(const std::uint8_t* pairs, const std::int16_t* weights,
                                                   std::uint16_t* out, std::size_t count)
{
    std::size_t v = 0;
    for (; v + 16 <= count; v += 16) {
        const __m256i low = BlendEightAvx2(pairs + 2 * v, weights + 2 * v);
        const __m256i high = BlendEightAvx2(pairs + 2 * v + 16, weights + 2 * v + 16);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + v),
                            _mm256_permute4x64_epi64(_mm256_packs_epi32(low, high), 0xD8));
    }
    return v;
}

// Sixteen blended intermediates in order: unpack and pack both work within lanes.
RESIZE_AVX2 __m256i BlendSixteenAvx2(const std::uint16_t* upper, const std::uint16_t* lower, __m256i weights)
{
    const __m256i round = _mm256_set1_epi32(524288);
    const __m256i u = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper));
    const __m256i l = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower));
    const __m256i lo =
        _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(u, l), weights), round), 20);
    const __m256i hi =
        _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(u, l), weights), round), 20);
    return _mm256_packs_epi32(lo, hi);
}

static OWN_TARGET_AVX2 std::size_t BlendRowPairAvx2(const std::uint16_t* upper, const std::uint16_t* lower,
                                                    std::int16_t w0, std::int16_t w, std::uint8_t* out,
                                                    std::size_t count)
{
    std::size_t v = 0;
    const __m256i weights = _mm256_set1_epi32(static_cast<int>(
        (static_cast<std::uint32_t>(static_cast<std::uint16_t>(w)) << 16) | static_cast<std::uint16_t>(w0)));
    for (; v + 32 <= count; v += 32) {
        const __m256i packed = _mm256_packus_epi16(BlendSixteenAvx2(upper + v, lower + v, weights),
                                                   BlendSixteenAvx2(upper + v + 16, lower + v + 16, weights));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + v), _mm256_permute4x64_epi64(packed, 0xD8));
    }
    return v;
}
#undef RESIZE_AVX2

void BlendTapRow8u(const std::uint8_t* pairs, const std::int16_t* weights, std::uint16_t* out, std::size_t count)
{
    std::size_t v = HasAvx2() ? BlendTapRowAvx2(pairs, weights, out, count) : 0;
    for (; v + 8 <= count; v += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + v),
                         BlendEight(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + 2 * v)), weights + 2 * v));
    for (; v < count; ++v)
        out[v] = BlendTaps8u(pairs[2 * v], pairs[2 * v + 1], weights[2 * v], weights[2 * v + 1]);
}

void BlendRowPair8u(const std::uint16_t* upper, const std::uint16_t* lower, std::int16_t w0, std::int16_t w,
                    std::uint8_t* out, std::size_t count)
{
    std::size_t v = HasAvx2() ? BlendRowPairAvx2(upper, lower, w0, w, out, count) : 0;
    const __m128i weights = _mm_set1_epi32(static_cast<int>(
        (static_cast<std::uint32_t>(static_cast<std::uint16_t>(w)) << 16) | static_cast<std::uint16_t>(w0)));
    const __m128i round = _mm_set1_epi32(524288);
    auto eight = [&](std::size_t at) {
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + at));
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + at));
        const __m128i lo = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(u, l), weights), round), 20);
        const __m128i hi = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(u, l), weights), round), 20);
        return _mm_packs_epi32(lo, hi);
    };
    for (; v + 16 <= count; v += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + v), _mm_packus_epi16(eight(v), eight(v + 8)));
    for (; v < count; ++v)
        out[v] = BlendRows8u(upper[v], lower[v], w0, w);
}

#else

// Other processors: the plain forms, left to the compiler.
void ResampleRow8uC1(const std::uint8_t* row, const int* index, const TapBlock*, const std::int16_t* weights,
                     std::uint16_t* out, int width)
{
    for (int i = 0; i < width; ++i)
        out[i] = BlendTaps8u(row[index[i]], row[index[i] + 1], weights[2 * i], weights[2 * i + 1]);
}

void BlendTapRow8u(const std::uint8_t* pairs, const std::int16_t* weights, std::uint16_t* out, std::size_t count)
{
    for (std::size_t v = 0; v < count; ++v)
        out[v] = BlendTaps8u(pairs[2 * v], pairs[2 * v + 1], weights[2 * v], weights[2 * v + 1]);
}

void BlendRowPair8u(const std::uint16_t* upper, const std::uint16_t* lower, std::int16_t w0, std::int16_t w,
                    std::uint8_t* out, std::size_t count)
{
    for (std::size_t v = 0; v < count; ++v)
        out[v] = BlendRows8u(upper[v], lower[v], w0, w);
}

#endif

} // namespace own::resize_blend
