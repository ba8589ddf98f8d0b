/*
 * Builds one destination row by copying, for each output pixel, the source bytes at a precomputed
 * byte offset. On x86-64 with AVX2, gathers handle whole blocks of the first `wordSafe` pixels and
 * report how far they got, and a scalar loop carries on from there to `width`. Without AVX2 the
 * same scalar loop does the whole row, so both paths give identical bytes.
 */
#include "image/resize/nearest_rows_8u.h"

#include "primitives/support/simd_dispatch.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace own::resize_nearest {
namespace {

// Offsets count bytes, not pixels, so they are used unscaled while the output position is
// multiplied by CH. Starting at `first` lets this finish a row that a gather loop began.
template <int CH>
void CopyPixels(const std::uint8_t* row, const int* offsets, int first, int width, std::uint8_t* out)
{
    for (int i = first; i < width; ++i) {
        if constexpr (CH == 4) {
            std::memcpy(out + 4 * i, row + offsets[i], 4);
        } else {
            for (int c = 0; c < CH; ++c)
                out[i * CH + c] = row[offsets[i] + c];
        }
    }
}

#if defined(__x86_64__)
#define NEAREST_AVX2 static inline OWN_TARGET_AVX2 __attribute__((always_inline))

NEAREST_AVX2 __m256i GatherEight(const std::uint8_t* row, const int* offsets)
{
    // Scale 1 because the offsets are already in bytes. Four bytes are read at each offset
    // whatever the pixel size, so all eight words must lie inside the row.
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(row),
                                  _mm256_loadu_si256(reinterpret_cast<const __m256i*>(offsets)), 1);
}

// Thirty-two one-byte pixels: the low bytes of four gathers, packed (the
// packs work within lanes; a dword permute puts the groups back in order).
NEAREST_AVX2 int GatherC1(const std::uint8_t* row, const int* offsets, int width, std::uint8_t* out)
{
    // Clearing the upper three bytes leaves values of 0 to 255, which the saturating packs pass
    // unchanged; neighbouring pixels' bytes would otherwise make them clamp.
    const __m256i low = _mm256_set1_epi32(255);
    // After the packs, dword 0 holds pixels 0-3 and dword 4 holds pixels 4-7, hence 0, 4, 1, 5 and
    // so on.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int i = 0;
    for (; i + 32 <= width; i += 32) {
        const __m256i g0 = _mm256_and_si256(GatherEight(row, offsets + i), low);
        const __m256i g1 = _mm256_and_si256(GatherEight(row, offsets + i + 8), low);
        const __m256i g2 = _mm256_and_si256(GatherEight(row, offsets + i + 16), low);
        const __m256i g3 = _mm256_and_si256(GatherEight(row, offsets + i + 24), low);
        const __m256i bytes = _mm256_packus_epi16(_mm256_packus_epi32(g0, g1), _mm256_packus_epi32(g2, g3));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_permutevar8x32_epi32(bytes, order));
    }
    return i;
}

// Eight three-byte pixels: each lane's four words lose their fourth bytes,
// and the two lanes' twelve bytes are stored one after the other.
NEAREST_AVX2 int GatherC3(const std::uint8_t* row, const int* offsets, int width, std::uint8_t* out)
{
    const __m256i squeeze = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6,
                                             8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    // The shuffle leaves dwords 3 and 7 zero; this moves the six useful ones to the front.
    const __m256i order = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
    int i = 0;
    for (; i + 8 <= width; i += 8) {
        const __m256i packed =
            _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(GatherEight(row, offsets + i), squeeze), order);
        // Stores of 16 and 8 bytes write exactly the 24 bytes of eight pixels, so nothing past the
        // block is touched.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * i), _mm256_castsi256_si128(packed));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 3 * i + 16), _mm256_extracti128_si256(packed, 1));
    }
    return i;
}

NEAREST_AVX2 int GatherC4(const std::uint8_t* row, const std::uint8_t* next, const int* offsets, int width,
                          std::uint8_t* out)
{
    int i = 0;
    for (; i + 8 <= width; i += 8) {
        if (next != nullptr) {
            // Only the lines of the block's first and last pixels are requested.
            _mm_prefetch(reinterpret_cast<const char*>(next + offsets[i]), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(next + offsets[i + 7]), _MM_HINT_T0);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * i), GatherEight(row, offsets + i));
    }
    return i;
}
#undef NEAREST_AVX2

template <int CH>
OWN_TARGET_AVX2 void RowAvx2(const std::uint8_t* row, const std::uint8_t* next, const int* offsets, int width,
                             int wordSafe, std::uint8_t* out)
{
    // The gathers are bounded by `wordSafe` alone, so it must not exceed `width`. With one
    // channel, `wordSafe` 45 and `width` 47, pixels 0-31 are gathered and 32-46 copied singly.
    int done;
    if constexpr (CH == 1)
        done = GatherC1(row, offsets, wordSafe, out);
    else if constexpr (CH == 3)
        done = GatherC3(row, offsets, wordSafe, out);
    else
        done = GatherC4(row, next, offsets, wordSafe, out);
    CopyPixels<CH>(row, offsets, done, width, out);
}
#endif

} // namespace

void NearestRow8u(int channels, const std::uint8_t* row, const std::uint8_t* next, const int* offsets, int width,
                  int wordSafe, std::uint8_t* out)
{
#if defined(__x86_64__)
    static const bool avx2 = HasAvx2();
    if (avx2) {
        if (channels == 1)
            RowAvx2<1>(row, next, offsets, width, wordSafe, out);
        else if (channels == 3)
            RowAvx2<3>(row, next, offsets, width, wordSafe, out);
        else
            RowAvx2<4>(row, next, offsets, width, wordSafe, out);
        return;
    }
#endif
    if (channels == 1)
        CopyPixels<1>(row, offsets, 0, width, out);
    else if (channels == 3)
        CopyPixels<3>(row, offsets, 0, width, out);
    else
        CopyPixels<4>(row, offsets, 0, width, out);
}

} // namespace own::resize_nearest
