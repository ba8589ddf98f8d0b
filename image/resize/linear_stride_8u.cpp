#include "image/resize/linear_stride_8u.h"

#include "image/resize/linear_blend_8u.h"
#include "primitives/support/simd_dispatch.h"

#include <cstddef>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#define STRIDE_X86 1
#endif

namespace own::resize_stride {

int PlanStride(int channels, int span, const int* index, const int* weight, int width, StrideStep* steps,
               std::int16_t* doubled, int& blockPixels)
{
    const int pixels = BlockPixels(channels);
    int count = 0;
    blockPixels = 0;
    const auto plain = [&](int first, int n) {
        if (n == 0) return;
        if (count > 0 && steps[count - 1].plain > 0 && steps[count - 1].first + steps[count - 1].plain == first)
            steps[count - 1].plain += n;
        else
            steps[count++] = {first, n};
    };
    // Runs of pixels each `span` source pixels on from the one before, weights
    // below 16384: blocks from the run's start, the last one ending at its end.
    int start = 0;
    while (start < width) {
        if (weight[start] >= 16384) {
            plain(start, 1);
            ++start;
            continue;
        }
        int end = start + 1;
        while (end < width && weight[end] < 16384 && index[end] == index[end - 1] + span)
            ++end;
        if (end - start < pixels) {
            plain(start, end - start);
        } else {
            for (int first = start;; first += pixels) {
                const int at = first + pixels <= end ? first : end - pixels;
                steps[count++] = {at, 0};
                if (at + pixels >= end) break;
            }
            blockPixels += end - start;
        }
        start = end;
    }
    for (int i = 0; i < width; ++i)
        for (int c = 0; c < channels; ++c)
            doubled[static_cast<std::size_t>(i) * channels + c] =
                static_cast<std::int16_t>(weight[i] < 16384 ? 2 * weight[i] : 0);
    return count;
}

namespace {

// Pixels from .. to - 1 by the two blends as defined.
template <int CH>
void PlainPixels(const std::uint8_t* upper, const std::uint8_t* lower, const int* index, const int* weight, int from,
                 int to, std::int16_t w0, std::int16_t w, std::uint8_t* out)
{
    for (int i = from; i < to; ++i) {
        const std::size_t k = static_cast<std::size_t>(index[i]) * CH;
        const auto right = static_cast<std::int16_t>(weight[i]);
        const auto left = static_cast<std::int16_t>(16384 - weight[i]);
        for (int c = 0; c < CH; ++c) {
            const std::uint16_t u = resize_blend::BlendTaps8u(upper[k + c], upper[k + CH + c], left, right);
            const std::uint16_t l = resize_blend::BlendTaps8u(lower[k + c], lower[k + CH + c], left, right);
            out[static_cast<std::size_t>(i) * CH + c] = resize_blend::BlendRows8u(u, l, w0, w);
        }
    }
}

#if STRIDE_X86

// Three-channel blocks: each 128-bit lane makes eight consecutive values, whose
// taps span up to twenty source bytes; two sixteen-byte windows (X at the
// lane's first tap, Y up to four bytes on) hold them, and one byte shuffle of
// each, joined, interleaves the tap pairs. Made once from the layout.
struct ThreeChannelLanes {
    int x[6], y[6]; // window starts, bytes from the block's first source pixel
    alignas(32) std::uint8_t fromX[3][32], fromY[3][32];
};

ThreeChannelLanes MakeThreeChannelLanes()
{
    ThreeChannelLanes lanes{};
    const auto tap = [](int value, int second) { return 6 * (value / 3) + value % 3 + 3 * second; };
    for (int lane = 0; lane < 6; ++lane) {
        const int first = tap(8 * lane, 0);
        const int span = tap(8 * lane + 7, 1) - first + 1;
        lanes.x[lane] = first;
        lanes.y[lane] = first + (span > 16 ? span - 16 : 0);
        for (int q = 0; q < 16; ++q) {
            const int at = tap(8 * lane + q / 2, q % 2);
            const int byte = 16 * (lane % 2) + q;
            const bool inX = at - first < 16;
            lanes.fromX[lane / 2][byte] = static_cast<std::uint8_t>(inX ? at - first : 0x80);
            lanes.fromY[lane / 2][byte] = static_cast<std::uint8_t>(inX ? 0x80 : at - lanes.y[lane]);
        }
    }
    return lanes;
}

const ThreeChannelLanes& ThreeLanes()
{
    static const ThreeChannelLanes lanes = MakeThreeChannelLanes();
    return lanes;
}

#define STRIDE_AVX2 static inline OWN_TARGET_AVX2 __attribute__((always_inline))

// Sixteen horizontal values (16-bit) from sixteen interleaved tap pairs.
STRIDE_AVX2 __m256i HorizontalAvx2(__m256i pairs, __m256i doubled)
{
    const __m256i left64 = _mm256_maddubs_epi16(pairs, _mm256_set1_epi16(0x0040));
    const __m256i difference64 = _mm256_maddubs_epi16(pairs, _mm256_set1_epi16(0x40C0));
    return _mm256_add_epi16(left64, _mm256_mulhrs_epi16(difference64, doubled));
}

STRIDE_AVX2 __m256i HorizontalAvx2(__m256i pairs, const std::int16_t* doubled)
{
    return HorizontalAvx2(pairs, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(doubled)));
}

// Sixteen destination values (16-bit) from the base row's and the other row's
// horizontal values; `factor` is twice the other row's weight (at most 8192).
STRIDE_AVX2 __m256i VerticalAvx2(__m256i base, __m256i other, __m256i factor)
{
    const __m256i difference = _mm256_sub_epi16(other, base);
    const __m256i share = _mm256_mulhi_epi16(_mm256_add_epi16(difference, difference), factor);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(base, share), _mm256_set1_epi16(32)), 6);
}

// Eight-byte pixel pairs to the tap pairs of their four channels.
STRIDE_AVX2 __m256i InterleaveFourChannels(__m256i bytes)
{
    const __m256i order = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6, 3, 7,
                                           8, 12, 9, 13, 10, 14, 11, 15);
    return _mm256_shuffle_epi8(bytes, order);
}

// The tap pairs of sixteen values of a one- or four-channel block.
template <int CH>
STRIDE_AVX2 __m256i PairsAvx2(const std::uint8_t* taps)
{
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(taps));
    if constexpr (CH == 1)
        return bytes;
    else
        return InterleaveFourChannels(bytes);
}

// The tap pairs of a four-channel block whose pixels read source pixels
// three or four apart: the pixel pairs at bytes 0, 4s, 8s and 12s from two
// loads (the second ending at the last pair's end). Three apart they come in
// order; four apart in the order 0, 32 | 16, 48 of the lanes, and the caller
// puts the weights in that order and the values back.
template <int SPAN>
STRIDE_AVX2 __m256i SpreadPairsAvx2(const std::uint8_t* taps)
{
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(taps));
    if constexpr (SPAN == 3) {
        // Pairs at bytes 0 and 24 of the first load, 0 and 24 of the second (12 on).
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(taps + 12));
        return InterleaveFourChannels(
            _mm256_blend_epi32(_mm256_unpacklo_epi64(low, high), _mm256_unpackhi_epi64(low, high), 0xF0));
    } else {
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(taps + 24));
        return InterleaveFourChannels(_mm256_blend_epi32(low, high, 0xCC));
    }
}

STRIDE_AVX2 __m256i LoadLanes(const std::uint8_t* low, const std::uint8_t* high)
{
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

// The tap pairs of values 16 m .. 16 m + 15 of a three-channel block.
STRIDE_AVX2 __m256i ThreePairsAvx2(const std::uint8_t* taps, const ThreeChannelLanes& lanes, int m)
{
    const __m256i x = LoadLanes(taps + lanes.x[2 * m], taps + lanes.x[2 * m + 1]);
    const __m256i y = LoadLanes(taps + lanes.y[2 * m], taps + lanes.y[2 * m + 1]);
    return _mm256_or_si256(_mm256_shuffle_epi8(x, _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes.fromX[m]))),
                           _mm256_shuffle_epi8(y, _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes.fromY[m]))));
}

// Thirty-two values to bytes in order (the pack works within lanes).
STRIDE_AVX2 void StoreThirtyTwo(std::uint8_t* out, __m256i low, __m256i high)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8));
}

STRIDE_AVX2 void StoreSixteen(std::uint8_t* out, __m256i values)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_packus_epi16(_mm256_castsi256_si128(values), _mm256_extracti128_si256(values, 1)));
}

// One step of the walk, or two blocks side by side; returns the steps taken.
template <int CH, int SPAN>
STRIDE_AVX2 int StepAvx2(const std::uint8_t* upper, const std::uint8_t* lower, std::ptrdiff_t ahead, const int* index,
                         const int* weight, const StrideStep* steps, int q, int stepCount, const std::int16_t* doubled,
                         std::int16_t w0, std::int16_t w, __m256i factor, std::uint8_t* out)
{
    constexpr int pixels = BlockPixels(CH);
    constexpr int values = pixels * CH;
    const int first = steps[q].first;
    if (steps[q].plain > 0) {
        PlainPixels<CH>(upper, lower, index, weight, first, first + steps[q].plain, w0, w, out);
        return 1;
    }
    const std::size_t at = static_cast<std::size_t>(index[first]) * CH;
    if (ahead != 0) {
        for (int line = 0; line < SPAN * values; line += 64) {
            _mm_prefetch(reinterpret_cast<const char*>(upper + ahead + at + line), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(lower + ahead + at + line), _MM_HINT_T0);
        }
    }
    const std::int16_t* d = doubled + static_cast<std::size_t>(first) * CH;
    std::uint8_t* o = out + static_cast<std::size_t>(first) * CH;
    if constexpr (SPAN == 3) {
        static_assert(CH == 4);
        const __m256i r = VerticalAvx2(HorizontalAvx2(SpreadPairsAvx2<3>(upper + at), d),
                                       HorizontalAvx2(SpreadPairsAvx2<3>(lower + at), d), factor);
        StoreSixteen(o, r);
    } else if constexpr (SPAN == 4) {
        static_assert(CH == 4);
        const __m256i spread = _mm256_permute4x64_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(d)), 0xD8);
        const __m256i r = VerticalAvx2(HorizontalAvx2(SpreadPairsAvx2<4>(upper + at), spread),
                                       HorizontalAvx2(SpreadPairsAvx2<4>(lower + at), spread), factor);
        StoreSixteen(o, _mm256_permute4x64_epi64(r, 0xD8));
    } else if constexpr (CH == 3) {
        const ThreeChannelLanes& lanes = ThreeLanes();
        __m256i r[3];
        for (int m = 0; m < 3; ++m)
            r[m] = VerticalAvx2(HorizontalAvx2(ThreePairsAvx2(upper + at, lanes, m), d + 16 * m),
                                HorizontalAvx2(ThreePairsAvx2(lower + at, lanes, m), d + 16 * m), factor);
        StoreThirtyTwo(o, r[0], r[1]);
        StoreSixteen(o + 32, r[2]);
    } else {
        const __m256i r0 = VerticalAvx2(HorizontalAvx2(PairsAvx2<CH>(upper + at), d),
                                        HorizontalAvx2(PairsAvx2<CH>(lower + at), d), factor);
        // Two blocks side by side: one store of thirty-two values.
        if (q + 1 < stepCount && steps[q + 1].plain == 0 && steps[q + 1].first == first + pixels) {
            const std::size_t next = static_cast<std::size_t>(index[first + pixels]) * CH;
            const __m256i r1 = VerticalAvx2(HorizontalAvx2(PairsAvx2<CH>(upper + next), d + values),
                                            HorizontalAvx2(PairsAvx2<CH>(lower + next), d + values), factor);
            StoreThirtyTwo(o, r0, r1);
            return 2;
        }
        StoreSixteen(o, r0);
    }
    return 1;
}

template <int CH, int SPAN>
OWN_TARGET_AVX2 void StrideAvx2(const std::uint8_t* upper, const std::uint8_t* lower, std::ptrdiff_t ahead,
                                const int* index, const int* weight, const StrideStep* steps, int stepCount,
                                const std::int16_t* doubled, std::int16_t w0, std::int16_t w, std::uint8_t* out)
{
    // The row of the larger weight is the base, so that twice the other
    // weight fits a signed 16-bit factor.
    if (w > 8192) std::swap(upper, lower), std::swap(w0, w);
    const __m256i factor = _mm256_set1_epi16(static_cast<std::int16_t>(2 * w));
    for (int q = 0; q < stepCount;)
        q += StepAvx2<CH, SPAN>(upper, lower, ahead, index, weight, steps, q, stepCount, doubled, w0, w, factor, out);
}

// AVX-512 (byte and word instructions): four blocks of one or four channels
// side by side, reading one stretch of the source, make sixty-four values in
// two 512-bit halves; other steps as in AVX2.
#define STRIDE_512 static inline OWN_TARGET_AVX512 __attribute__((always_inline))

template <int CH>
STRIDE_512 __m512i Pairs512(const std::uint8_t* taps)
{
    const __m512i bytes = _mm512_loadu_si512(taps);
    if constexpr (CH == 1) {
        return bytes;
    } else {
        // (Zero-masking forms with every lane set: GCC 12 takes the plain
        // ones' undefined pass-through for an uninitialised value.)
        const __m512i order =
            _mm512_maskz_broadcast_i32x4(0xFFFF, _mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15));
        return _mm512_shuffle_epi8(bytes, order);
    }
}

// Thirty-two destination values (16-bit) from the tap pairs of both rows.
STRIDE_512 __m512i Blend512(__m512i pairsUpper, __m512i pairsLower, const std::int16_t* doubled, __m512i factor)
{
    const __m512i d = _mm512_loadu_si512(doubled);
    const __m512i left = _mm512_set1_epi16(0x0040), difference = _mm512_set1_epi16(0x40C0);
    const __m512i base = _mm512_add_epi16(_mm512_maddubs_epi16(pairsUpper, left),
                                          _mm512_mulhrs_epi16(_mm512_maddubs_epi16(pairsUpper, difference), d));
    const __m512i other = _mm512_add_epi16(_mm512_maddubs_epi16(pairsLower, left),
                                           _mm512_mulhrs_epi16(_mm512_maddubs_epi16(pairsLower, difference), d));
    const __m512i apart = _mm512_sub_epi16(other, base);
    const __m512i share = _mm512_mulhi_epi16(_mm512_add_epi16(apart, apart), factor);
    return _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(base, share), _mm512_set1_epi16(32)), 6);
}

template <int CH>
OWN_TARGET_AVX512 void StrideAvx512(const std::uint8_t* upper, const std::uint8_t* lower, std::ptrdiff_t ahead,
                                    const int* index, const int* weight, const StrideStep* steps, int stepCount,
                                    const std::int16_t* doubled, std::int16_t w0, std::int16_t w, std::uint8_t* out)
{
    if (w > 8192) std::swap(upper, lower), std::swap(w0, w);
    const __m256i factor = _mm256_set1_epi16(static_cast<std::int16_t>(2 * w));
    const __m512i factor512 = _mm512_set1_epi16(static_cast<std::int16_t>(2 * w));
    const __m512i order = _mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7);
    constexpr int pixels = BlockPixels(CH);
    for (int q = 0; q < stepCount;) {
        const int first = steps[q].first;
        bool four = steps[q].plain == 0 && q + 3 < stepCount;
        for (int k = 1; four && k < 4; ++k)
            four = steps[q + k].plain == 0 && steps[q + k].first == first + k * pixels &&
                   index[first + k * pixels] == index[first] + 2 * k * pixels;
        if (!four) {
            q += StepAvx2<CH, 2>(upper, lower, ahead, index, weight, steps, q, stepCount, doubled, w0, w, factor, out);
            continue;
        }
        const std::size_t at = static_cast<std::size_t>(index[first]) * CH;
        if (ahead != 0) {
            _mm_prefetch(reinterpret_cast<const char*>(upper + ahead + at), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(upper + ahead + at + 64), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(lower + ahead + at), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(lower + ahead + at + 64), _MM_HINT_T0);
        }
        const std::int16_t* d = doubled + static_cast<std::size_t>(first) * CH;
        const __m512i r0 = Blend512(Pairs512<CH>(upper + at), Pairs512<CH>(lower + at), d, factor512);
        const __m512i r1 = Blend512(Pairs512<CH>(upper + at + 64), Pairs512<CH>(lower + at + 64), d + 32, factor512);
        _mm512_storeu_si512(out + static_cast<std::size_t>(first) * CH,
                            _mm512_maskz_permutexvar_epi64(0xFF, order, _mm512_packus_epi16(r0, r1)));
        q += 4;
    }
}

#undef STRIDE_512
#undef STRIDE_AVX2

#endif

} // namespace

#if STRIDE_X86
// The AVX-512 copy is chosen once from the processor's features, lowered by
// the SIMD limit.
#endif

bool StrideAvailable(int channels)
{
#if STRIDE_X86
    return (channels == 1 || channels == 3 || channels == 4) && HasAvx2();
#else
    (void)channels;
    return false;
#endif
}

void BlendStrideRowPair8u(int channels, int span, const std::uint8_t* upper, const std::uint8_t* lower,
                          std::ptrdiff_t ahead, const int* index, const int* weight, const StrideStep* steps,
                          int stepCount, const std::int16_t* doubled, std::int16_t w0, std::int16_t w,
                          std::uint8_t* out)
{
#if STRIDE_X86
    switch (channels) {
    case 1:
        if (HasAvx512())
            return StrideAvx512<1>(upper, lower, ahead, index, weight, steps, stepCount, doubled, w0, w, out);
        return StrideAvx2<1, 2>(upper, lower, ahead, index, weight, steps, stepCount, doubled, w0, w, out);
    case 3: return StrideAvx2<3, 2>(upper, lower, ahead, index, weight, steps, stepCount, doubled, w0, w, out);
    default:
        if (span == 3)
            return StrideAvx2<4, 3>(upper, lower, ahead, index, weight, steps, stepCount, doubled, w0, w, out);
        if (span == 4)
            return StrideAvx2<4, 4>(upper, lower, ahead, index, weight, steps, stepCount, doubled, w0, w, out);
        if (HasAvx512())
            return StrideAvx512<4>(upper, lower, ahead, index, weight, steps, stepCount, doubled, w0, w, out);
        return StrideAvx2<4, 2>(upper, lower, ahead, index, weight, steps, stepCount, doubled, w0, w, out);
    }
#else
    (void)span, (void)ahead, (void)doubled;
    for (int q = 0; q < stepCount; ++q) {
        const int first = steps[q].first, last = first + (steps[q].plain > 0 ? steps[q].plain : BlockPixels(channels));
        switch (channels) {
        case 1: PlainPixels<1>(upper, lower, index, weight, first, last, w0, w, out); break;
        case 3: PlainPixels<3>(upper, lower, index, weight, first, last, w0, w, out); break;
        default: PlainPixels<4>(upper, lower, index, weight, first, last, w0, w, out); break;
        }
    }
#endif
}

} // namespace own::resize_stride
