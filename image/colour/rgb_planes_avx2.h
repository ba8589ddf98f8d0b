#pragma once
// AVX2 helpers of the colour loops on three-byte pixels: sixteen pixels are
// split into their three channels (one 16-byte vector each) and put back
// together by byte shuffles, and a channel weighted sum
// (cr r + cg g + cb b + constant) >> shift is taken exactly in 32-bit lanes
// by multiply-adds of 16-bit pairs (r, g) and (b, g), the green weight split
// between the two. Only for functions compiled for AVX2 (or AVX-512, below).

#include "primitives/binding/ipp_types.h"
#include "primitives/support/simd_dispatch.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <immintrin.h>

namespace own::rgb_planes {

using Mask = std::array<std::int8_t, 16>;

// Byte i of channel c's vector comes from byte 3 i + c of the 48, which lies
// in the 16-byte block `block` or not at all (-1).
constexpr Mask SplitMask(int channel, int block)
{
    Mask m{};
    for (int i = 0; i < 16; ++i) {
        const int at = 3 * i + channel;
        m[i] = static_cast<std::int8_t>(at / 16 == block ? at % 16 : -1);
    }
    return m;
}

// Byte j of the output block `block` (byte 16 block + j of the 48) is channel
// c's byte (16 block + j) / 3 when that byte is of channel c.
constexpr Mask JoinMask(int channel, int block)
{
    Mask m{};
    for (int j = 0; j < 16; ++j) {
        const int at = 16 * block + j;
        m[j] = static_cast<std::int8_t>(at % 3 == channel ? at / 3 : -1);
    }
    return m;
}

inline constexpr Mask kSplit[3][3] = {{SplitMask(0, 0), SplitMask(0, 1), SplitMask(0, 2)},
                                      {SplitMask(1, 0), SplitMask(1, 1), SplitMask(1, 2)},
                                      {SplitMask(2, 0), SplitMask(2, 1), SplitMask(2, 2)}};
inline constexpr Mask kJoin[3][3] = {{JoinMask(0, 0), JoinMask(0, 1), JoinMask(0, 2)},
                                     {JoinMask(1, 0), JoinMask(1, 1), JoinMask(1, 2)},
                                     {JoinMask(2, 0), JoinMask(2, 1), JoinMask(2, 2)}};

OWN_TARGET_AVX2 inline __m128i LoadMask(const Mask& m)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(m.data()));
}

// The three channels of the sixteen pixels at p.
OWN_TARGET_AVX2 inline void Split(const Ipp8u* p, __m128i (&channel)[3])
{
    const __m128i block[3] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32))};
    for (int c = 0; c < 3; ++c)
        channel[c] = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(block[0], LoadMask(kSplit[c][0])),
                                               _mm_shuffle_epi8(block[1], LoadMask(kSplit[c][1]))),
                                  _mm_shuffle_epi8(block[2], LoadMask(kSplit[c][2])));
}

// Writes sixteen pixels of the three channels to p.
OWN_TARGET_AVX2 inline void Join(const __m128i (&channel)[3], Ipp8u* p)
{
    for (int b = 0; b < 3; ++b) {
        const __m128i bytes = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(channel[0], LoadMask(kJoin[0][b])),
                                                        _mm_shuffle_epi8(channel[1], LoadMask(kJoin[1][b]))),
                                           _mm_shuffle_epi8(channel[2], LoadMask(kJoin[2][b])));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16 * b), bytes);
    }
}

// The pairs (r, g) and (b, g) of sixteen pixels, 16 bits each: [0] pixels 0-3
// and 8-11, [1] pixels 4-7 and 12-15 (the 128-bit lanes of the unpacks).
struct Pairs {
    __m256i rg[2], bg[2];
};

OWN_TARGET_AVX2 inline Pairs PairsOf(const __m128i (&channel)[3])
{
    const __m256i r = _mm256_cvtepu8_epi16(channel[0]), g = _mm256_cvtepu8_epi16(channel[1]),
                  b = _mm256_cvtepu8_epi16(channel[2]);
    return {{_mm256_unpacklo_epi16(r, g), _mm256_unpackhi_epi16(r, g)},
            {_mm256_unpacklo_epi16(b, g), _mm256_unpackhi_epi16(b, g)}};
}

// Weights for WeightedSum: the green weight is split into two halves that
// each fit in 16 bits, one multiplied with red, the other with blue.
struct Weights {
    __m256i rg, bg, constant;
    int shift;
};

// Whether (cr, cg, cb) can be taken in 16-bit pairs.
constexpr bool Fits(int cr, int cg, int cb)
{
    return cr >= -32768 && cr <= 32767 && cb >= -32768 && cb <= 32767 && cg >= -65536 && cg <= 65534;
}

// Every 32-bit lane holding the 16-bit weights low and high.
OWN_TARGET_AVX2 inline __m256i WeightPair(int low, int high)
{
    return _mm256_set1_epi32(
        static_cast<int>((static_cast<std::uint32_t>(low) & 0xffffu) | (static_cast<std::uint32_t>(high) << 16)));
}

OWN_TARGET_AVX2 inline Weights WeightsOf(int cr, int cg, int cb, int constant, int shift)
{
    const int g1 = cg / 2, g2 = cg - g1;
    return {WeightPair(cr, g1), WeightPair(cb, g2), _mm256_set1_epi32(constant), shift};
}

// The low bytes of (cr r + cg g + cb b + constant) >> shift (arithmetic shift)
// for the sixteen pixels, in order. The sum is exact: each product is at most
// 255 x 2^15 in size.
OWN_TARGET_AVX2 inline __m128i WeightedSum(const Pairs& p, const Weights& w)
{
    __m256i half[2];
    const __m128i shift = _mm_cvtsi32_si128(w.shift);
    for (int h = 0; h < 2; ++h) {
        const __m256i sum = _mm256_add_epi32(
            _mm256_add_epi32(_mm256_madd_epi16(p.rg[h], w.rg), _mm256_madd_epi16(p.bg[h], w.bg)), w.constant);
        half[h] = _mm256_and_si256(_mm256_sra_epi32(sum, shift), _mm256_set1_epi32(0xff));
    }
    // Packing the two halves lane by lane puts the pixels in order: 0-7, 8-15.
    const __m256i words = _mm256_packs_epi32(half[0], half[1]);
    return _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
}

// The rows of an image of three-byte pixels: job.Block(channel, d, x) takes
// each run of sixteen pixels (split into channels) from column x, job.Pixel(p,
// d, x) each pixel p of the rest; d is the destination row.
template <class Job>
OWN_TARGET_AVX2 inline void ForEachRun(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, int width, int height,
                                       const Job& job)
{
    for (int y = 0; y < height; ++y) {
        const Ipp8u* s = src + static_cast<std::ptrdiff_t>(y) * srcStep;
        Ipp8u* d = dst + static_cast<std::ptrdiff_t>(y) * dstStep;
        int x = 0;
        for (; x + 16 <= width; x += 16) {
            __m128i channel[3];
            Split(s + 3 * x, channel);
            job.Block(channel, d, x);
        }
        for (; x < width; ++x)
            job.Pixel(s + 3 * x, d, x);
    }
}

// The AVX-512 copies of the colour loops take 48-byte blocks (sixteen pixels)
// apart and back together by byte permutations: OWN_TARGET_AVX512_VBMI, run
// where `HasAvx512Vbmi` holds.

using ByteIndices = std::array<std::int8_t, 64>;

// A permutation's indices: byte j from byte index(j).
template <class Index>
constexpr ByteIndices ByteIndex(Index index)
{
    ByteIndices bytes{};
    for (int j = 0; j < 64; ++j)
        bytes[j] = static_cast<std::int8_t>(index(j));
    return bytes;
}

// Channel c of pixels first, first + 1, ... to the low bytes of lanes of
// laneBytes bytes (the other bytes are zeroed by the permutation's mask).
constexpr ByteIndices SplitIndex(int channel, int laneBytes, int first)
{
    return ByteIndex([=](int j) { return 3 * (first + j / laneBytes) + channel; });
}

// The 48 bytes in order from the saturating packs of 32-bit lanes,
// packs(packs(c0, c1), packs(c2, c2)): per 128-bit lane four pixels' bytes of
// channel 0, then 1, then 2 (twice); byte 3 p + k from lane p / 4, the four
// bytes of channel k there, byte p % 4 of those.
inline constexpr ByteIndices kJoinPacked =
    ByteIndex([](int j) { return j < 48 ? 16 * (j / 3 / 4) + 4 * (j % 3) + j / 3 % 4 : 0; });

// The 16-bit pairs (r, g) and (b, g) of the sixteen pixels of a 48-byte block
// in the 32-bit lanes (the odd bytes zeroed by the permutation's mask), for
// the weighted sums of the AVX-512 copies.
inline constexpr __mmask64 kPairBytes = 0x5555555555555555;
inline constexpr ByteIndices kPairRG = ByteIndex([](int j) { return 3 * (j / 4) + (j % 4 == 0 ? 0 : 1); });
inline constexpr ByteIndices kPairBG = ByteIndex([](int j) { return 3 * (j / 4) + (j % 4 == 0 ? 2 : 1); });

// WeightedSum's weights on sixteen lanes.
struct Weights512 {
    __m512i rg, bg, constant;
    __m128i shift;
};

OWN_TARGET_AVX512_VBMI inline Weights512 WeightsOf512(int cr, int cg, int cb, int constant, int shift)
{
    const int g1 = cg / 2, g2 = cg - g1;
    const auto pair = [](int low, int high) {
        return static_cast<int>((static_cast<std::uint32_t>(low) & 0xffffu) | (static_cast<std::uint32_t>(high) << 16));
    };
    return {_mm512_set1_epi32(pair(cr, g1)), _mm512_set1_epi32(pair(cb, g2)), _mm512_set1_epi32(constant),
            _mm_cvtsi32_si128(shift)};
}

// The low bytes of (cr r + cg g + cb b + constant) >> shift for the sixteen
// pixels of the pairs, one in each 32-bit lane (the sum exact, as above).
OWN_TARGET_AVX512_VBMI inline __m512i WeightedSum512(__m512i rg, __m512i bg, const Weights512& w)
{
    const __m512i sum =
        _mm512_add_epi32(_mm512_add_epi32(_mm512_madd_epi16(rg, w.rg), _mm512_madd_epi16(bg, w.bg)), w.constant);
    // (The zero-masking form with every lane selected is the plain
    // instruction; GCC 12 warns of the plain form's undefined input.)
    return _mm512_and_si512(_mm512_maskz_sra_epi32(0xffff, sum, w.shift), _mm512_set1_epi32(0xff));
}

// The 48 bytes of the sixteen pixels at p (a masked load: nothing past them
// is read) and their (r, g) and (b, g) pairs.
inline constexpr __mmask64 kBlockBytes = (__mmask64{1} << 48) - 1;

OWN_TARGET_AVX512_VBMI inline __m512i LoadBlock(const Ipp8u* p) { return _mm512_maskz_loadu_epi8(kBlockBytes, p); }

OWN_TARGET_AVX512_VBMI inline void PairsOf512(__m512i block, __m512i& rg, __m512i& bg)
{
    rg = _mm512_maskz_permutexvar_epi8(kPairBytes, _mm512_loadu_si512(kPairRG.data()), block);
    bg = _mm512_maskz_permutexvar_epi8(kPairBytes, _mm512_loadu_si512(kPairBG.data()), block);
}

// The rows of an image of three-byte pixels for the AVX-512 copies:
// job.Block(s, d, x) takes the sixteen pixels from column x of source row s
// (destination row d), job.Pixel(s, d, x) each pixel of the rest.
template <class Job>
OWN_TARGET_AVX512_VBMI inline void ForEachBlock(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, int width,
                                                int height, const Job& job)
{
    for (int y = 0; y < height; ++y) {
        const Ipp8u* s = src + static_cast<std::ptrdiff_t>(y) * srcStep;
        Ipp8u* d = dst + static_cast<std::ptrdiff_t>(y) * dstStep;
        int x = 0;
        for (; x + 16 <= width; x += 16)
            job.Block(s, d, x);
        for (; x < width; ++x)
            job.Pixel(s, d, x);
    }
}

} // namespace own::rgb_planes
