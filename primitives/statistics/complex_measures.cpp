#include "primitives/statistics/complex_measures.h"

#include <immintrin.h>

#include "primitives/support/simd_dispatch.h"
#include "primitives/support/crt.h"
#include "primitives/vectors/vector_loop.h"

namespace own {

IppStatus ippsPowerSpectr_64fc(const Ipp64fc* pSrc, Ipp64f* pDst, int len)
{
    return loop::unary(pSrc, pDst, len, [](const Ipp64fc& z) {
        return static_cast<Ipp64f>(static_cast<long double>(z.im) * z.im + static_cast<long double>(z.re) * z.re);
    });
}

namespace {

// The magnitude by its definition: squares and their sum in extended precision,
// the sum rounded to double before the root, so magnitudes above about
// 1.34e154 overflow to +infinity.
double MagnitudeExtended(const Ipp64fc& z)
{
    const auto squares =
        static_cast<Ipp64f>(static_cast<long double>(z.re) * z.re + static_cast<long double>(z.im) * z.im);
    return CRTSqrt(squares);
}

// Stores N magnitudes computed in doubles, those whose bit in APassed is
// clear computed again by the definition. The sources are read before any store:
// the magnitudes may be written over the values they come from.
template <int N>
void StoreChecked(const Ipp64fc* pSrc, double* AComputed, unsigned APassed, Ipp64f* pDst)
{
    for (int k = 0; k < N; ++k)
        if ((APassed & (1u << k)) == 0) AComputed[k] = MagnitudeExtended(pSrc[k]);
    for (int k = 0; k < N; ++k)
        pDst[k] = AComputed[k];
}

// p + pe + q + qe (two exact products and their errors) rounded once, the
// error of p + q kept exactly by two-sum. AOff receives the exact sum's signed distance from the
// result, to well below a unit (s - r2 is exact, r2 lying within two units of
// s). Vector operators only, so each SIMD copy inlines it.
template <class V>
OWN_ALWAYS_INLINE V RoundedSum(V p, V pe, V q, V qe, V& AOff)
{
    const V s = p + q;
    const V bq = s - p;
    const V low = ((p - (s - bq)) + (q - bq)) + (pe + qe);
    const V r2 = s + low;
    AOff = (s - r2) + low;
    return r2;
}

// Half the spacing of the doubles around x (positive, normal), and a quarter
// of it when x is a power of two, where the doubles below lie twice as close.
OWN_TARGET_AVX2_FMA inline __m256d HalfSpacing(__m256d x)
{
    const __m256i bits = _mm256_castpd_si256(x);
    const __m256d power = _mm256_castsi256_pd(_mm256_and_si256(bits, _mm256_set1_epi64x(0x7ff0000000000000)));
    const __m256i mantissa = _mm256_and_si256(bits, _mm256_set1_epi64x(0x000fffffffffffff));
    const __m256d exact = _mm256_castsi256_pd(_mm256_cmpeq_epi64(mantissa, _mm256_setzero_si256()));
    const __m256d half = _mm256_mul_pd(power, _mm256_set1_pd(0x1p-53));
    return _mm256_blendv_pd(half, _mm256_mul_pd(half, _mm256_set1_pd(0.5)), exact);
}

// Four magnitudes at a time in doubles, the same bits as MagnitudeExtended.
// The sum of squares is carried exactly (products split by FMA, sums by
// two-sum) and rounded once; the extended sum lies within 2^-62.9 of it
// (three roundings to 64 bits), so both round to the same double unless the
// exact sum lies that close to a rounding boundary. The root is checked the
// same way against the extended root's one rounding (2^-64) by its exact
// residual. A lane that fails either check, lies outside 2^-900 .. 2^1000 or
// is not a number takes the extended path: about one in a hundred.
OWN_TARGET_AVX2_FMA void MagnitudeAvx2(const Ipp64fc* pSrc, Ipp64f* pDst, int len)
{
    const __m256d sign = _mm256_set1_pd(-0.0);
    int i = 0;
    // The bound is the length less a step: i + 4 could pass INT_MAX.
    for (; i <= len - 4; i += 4) {
        const __m256d a = _mm256_loadu_pd(&pSrc[i].re);
        const __m256d b = _mm256_loadu_pd(&pSrc[i + 2].re);
        // Lanes in the order 0, 2, 1, 3 until the store.
        const __m256d re = _mm256_unpacklo_pd(a, b);
        const __m256d im = _mm256_unpackhi_pd(a, b);
        const __m256d p = re * re, q = im * im;
        __m256d off;
        const __m256d r2 = RoundedSum(p, _mm256_fmsub_pd(re, re, p), q, _mm256_fmsub_pd(im, im, q), off);
        off = _mm256_andnot_pd(sign, off);
        const __m256d limit2 = _mm256_fnmadd_pd(r2, _mm256_set1_pd(0x1p-61), HalfSpacing(r2));
        __m256d ok = _mm256_and_pd(_mm256_cmp_pd(off, limit2, _CMP_LT_OQ),
                                   _mm256_and_pd(_mm256_cmp_pd(r2, _mm256_set1_pd(0x1p-900), _CMP_GE_OQ),
                                                 _mm256_cmp_pd(r2, _mm256_set1_pd(0x1p1000), _CMP_LE_OQ)));
        const __m256d r = _mm256_sqrt_pd(r2);
        // r2 - r * r exactly; the root lies off r by about that over 2r.
        const __m256d residual = _mm256_andnot_pd(sign, _mm256_fnmadd_pd(r, r, r2));
        const __m256d limit =
            _mm256_fmsub_pd(_mm256_add_pd(r, r), HalfSpacing(r), _mm256_mul_pd(r2, _mm256_set1_pd(0x1p-61)));
        ok = _mm256_and_pd(ok, _mm256_cmp_pd(residual, limit, _CMP_LT_OQ));
        // A zero has no rounding to check.
        const __m256d zero = _mm256_cmp_pd(_mm256_or_pd(_mm256_andnot_pd(sign, re), _mm256_andnot_pd(sign, im)),
                                           _mm256_setzero_pd(), _CMP_EQ_OQ);
        ok = _mm256_or_pd(ok, zero);
        const __m256d result = _mm256_permute4x64_pd(r, 0xD8);
        const int passed = _mm256_movemask_pd(_mm256_permute4x64_pd(ok, 0xD8));
        if (passed == 0xF) {
            _mm256_storeu_pd(pDst + i, result);
        } else {
            double out[4];
            _mm256_storeu_pd(out, result);
            StoreChecked<4>(pSrc + i, out, static_cast<unsigned>(passed), pDst + i);
        }
    }
    for (; i < len; ++i)
        pDst[i] = MagnitudeExtended(pSrc[i]);
}

OWN_TARGET_AVX512_FMA inline __m512d HalfSpacing512(__m512d x)
{
    const __m512i bits = _mm512_castpd_si512(x);
    const __m512d power = _mm512_castsi512_pd(_mm512_and_si512(bits, _mm512_set1_epi64(0x7ff0000000000000)));
    const __mmask8 exact = _mm512_testn_epi64_mask(bits, _mm512_set1_epi64(0x000fffffffffffff));
    const __m512d half = _mm512_mul_pd(power, _mm512_set1_pd(0x1p-53));
    return _mm512_mask_mul_pd(half, exact, half, _mm512_set1_pd(0.5));
}

// MagnitudeAvx2's checks, eight at a time: the root's throughput bounds both.
OWN_TARGET_AVX512_FMA void MagnitudeAvx512(const Ipp64fc* pSrc, Ipp64f* pDst, int len)
{
    const __m512i evens = _mm512_set_epi64(14, 12, 10, 8, 6, 4, 2, 0);
    const __m512i odds = _mm512_set_epi64(15, 13, 11, 9, 7, 5, 3, 1);
    int i = 0;
    for (; i <= len - 8; i += 8) {
        const __m512d a = _mm512_loadu_pd(&pSrc[i].re);
        const __m512d b = _mm512_loadu_pd(&pSrc[i + 4].re);
        const __m512d re = _mm512_permutex2var_pd(a, evens, b);
        const __m512d im = _mm512_permutex2var_pd(a, odds, b);
        const __m512d p = re * re, q = im * im;
        __m512d off;
        const __m512d r2 = RoundedSum(p, _mm512_fmsub_pd(re, re, p), q, _mm512_fmsub_pd(im, im, q), off);
        off = _mm512_abs_pd(off);
        const __m512d limit2 = _mm512_fnmadd_pd(r2, _mm512_set1_pd(0x1p-61), HalfSpacing512(r2));
        __mmask8 ok = _mm512_cmp_pd_mask(off, limit2, _CMP_LT_OQ) &
                      _mm512_cmp_pd_mask(r2, _mm512_set1_pd(0x1p-900), _CMP_GE_OQ) &
                      _mm512_cmp_pd_mask(r2, _mm512_set1_pd(0x1p1000), _CMP_LE_OQ);
        const __m512d r = _mm512_maskz_sqrt_pd(0xFF, r2);
        const __m512d residual = _mm512_abs_pd(_mm512_fnmadd_pd(r, r, r2));
        const __m512d limit =
            _mm512_fmsub_pd(_mm512_add_pd(r, r), HalfSpacing512(r), _mm512_mul_pd(r2, _mm512_set1_pd(0x1p-61)));
        ok &= _mm512_cmp_pd_mask(residual, limit, _CMP_LT_OQ);
        ok |= _mm512_cmp_pd_mask(_mm512_or_pd(_mm512_abs_pd(re), _mm512_abs_pd(im)), _mm512_setzero_pd(), _CMP_EQ_OQ);
        if (ok == 0xFF) {
            _mm512_storeu_pd(pDst + i, r);
        } else {
            double out[8];
            _mm512_storeu_pd(out, r);
            StoreChecked<8>(pSrc + i, out, ok, pDst + i);
        }
    }
    if (i < len) MagnitudeAvx2(pSrc + i, pDst + i, len - i);
}

void MagnitudeBaseline(const Ipp64fc* pSrc, Ipp64f* pDst, int len)
{
    for (int i = 0; i < len; ++i)
        pDst[i] = MagnitudeExtended(pSrc[i]);
}

} // namespace

IppStatus ippsMagnitude_64fc(const Ipp64fc* pSrc, Ipp64f* pDst, int len)
{
    if (IppStatus st = loop::check(len, pSrc, pDst)) return st;
    static void (*const chosen)(const Ipp64fc*, Ipp64f*, int) = [] {
        if (!HasAvx2Fma()) return MagnitudeBaseline;
        if (HasAvx512()) return MagnitudeAvx512;
        return MagnitudeAvx2;
    }();
    chosen(pSrc, pDst, len);
    return ippStsNoErr;
}

IppStatus ippsPhase_64fc(const Ipp64fc* pSrc, Ipp64f* pDst, int len)
{
    return loop::unary(pSrc, pDst, len, [](const Ipp64fc& z) { return CRTAtan2(z.im, z.re); });
}

} // namespace own
