/*
 * Thins out, scores and filters blocks of single-precision audio samples. Each function checks its
 * arguments before writing, so an error return leaves the outputs untouched. Down-sampling and
 * offset removal continue across blocks through values the caller holds, while the periodicity
 * estimate looks at one block alone. Sums and products run in long double and are rounded to float
 * when stored.
 */
#include "primitives/samples/audio_analysis.h"

#include "primitives/vectors/vector_loop.h"

#include <algorithm>
#include <cstdint>

namespace own {

namespace {

using Ext = long double;

constexpr IppStatus kPeriodRangeError = -7;
constexpr IppStatus kPeriodLengthError = -119;
constexpr IppStatus kSamplePhaseError = -30;
constexpr IppStatus kSampleFactorError = -31;

// 1/sqrt(k) and 1/k for k = 1..16 to six digits, as the estimator has always
// weighted its phase sums (index 0 unused).
constexpr Ipp32f kInverseRoot[17] = {0,         1,         0.707107f, 0.57735f,  0.5f,      0.447214f,
                                     0.408248f, 0.377965f, 0.353553f, 0.333333f, 0.316228f, 0.301511f,
                                     0.288675f, 0.27735f,  0.267261f, 0.258199f, 0.25f};
constexpr Ipp32f kInverse[17] = {0,         1,          0.5f,      0.333333f, 0.25f,  0.2f,
                                 0.166666f, 0.142857f,  0.125f,    0.111111f, 0.1f,   0.090909f,
                                 0.083333f, 0.0769231f, 0.071429f, 0.066666f, 0.0625f};

} // namespace

IppStatus ippsSampleDown_32f(const Ipp32f* pSrc, int srcLen, Ipp32f* pDst, int* pDstLen, int factor, int* pPhase)
{
    if (!pSrc || !pDst || !pDstLen || !pPhase) return ippStsNullPtrErr;
    if (srcLen <= 0) return ippStsSizeErr;
    if (factor <= 0) return kSampleFactorError;
    const int phase = *pPhase;
    if (phase < 0 || phase >= factor) return kSamplePhaseError;

    int count = 0;
    // The index is 64 bits wide so that adding a large factor cannot overflow. With 10 samples,
    // factor 4 and phase 1 it visits 1, 5 and 9 and stops at 13, so the next phase is 3. A phase
    // beyond the block writes nothing and shrinks by srcLen.
    std::int64_t index = phase;
    for (; index < srcLen; index += factor)
        pDst[count++] = pSrc[index];
    *pDstLen = count;
    *pPhase = static_cast<int>(index - srcLen);
    return ippStsNoErr;
}

IppStatus ippsPeriodicityLSPE_32f(const Ipp32f* pSrc, int len, Ipp32f* pPeriodicityValue, int* pPeriod, int maxPeriod,
                                  int minPeriod)
{
    if (!pSrc || !pPeriodicityValue || !pPeriod) return ippStsNullPtrErr;
    if (minPeriod < 6 || maxPeriod <= minPeriod) return kPeriodRangeError;
    // These bounds also keep every phase's sample count within the tables (k <= 16).
    if (len <= maxPeriod || len > 1024 || len > 16 * std::int64_t{minPeriod}) return kPeriodLengthError;

    Ext energy = 0;
    for (int i = 0; i < len; ++i)
        energy += Ext(pSrc[i]) * pSrc[i];
    Ipp32f best = 0.0f;
    int bestPeriod = 0;

    for (int period = minPeriod; period <= maxPeriod; ++period) {
        Ext explained = 0, spread = 0;
        for (int i = 0; i < period; ++i) {
            int k = 0;
            Ext sum = 0, squares = 0;
            for (int j = i; j < len; j += period, ++k) {
                sum += pSrc[j];
                squares += Ext(pSrc[j]) * pSrc[j];
            }
            // Squaring this gives sum² / k. For the two samples 2 and 2 that is 8, the spread is 8
            // / 2 = 4 and the energy 8, so the score is (8 - 4) / (8 - 4) = 1, a perfect repeat. A
            // phase with one sample adds nothing to the numerator.
            const Ext weighted = sum * kInverseRoot[k];
            explained += weighted * weighted;
            spread += squares * kInverse[k];
        }
        // Keeps the divisor positive; if no period passes, as with silence, value and period are
        // both 0.
        if (energy - spread > 0 && explained - spread > 0) {
            // Ties keep the smaller period: only a strictly better value replaces it.
            const auto value = static_cast<Ipp32f>((explained - spread) / (energy - spread));
            if (value > best) {
                best = value;
                bestPeriod = period;
            }
        }
    }
    *pPeriodicityValue = best;
    *pPeriod = bestPeriod;
    return ippStsNoErr;
}

IppStatus ippsCompensateOffset_32f_I(Ipp32f* pSrcDst, int len, Ipp32f* pSrcDstLast, Ipp32f dstLast, Ipp32f val)
{
    if (IppStatus st = loop::check(len, pSrcDst, pSrcDstLast)) return st;
    // Read before the carry is replaced, which in turn must happen before the loop overwrites the
    // last input. The final output is not carried: the caller passes it as the next dstLast.
    Ipp32f previousInput = *pSrcDstLast;
    Ipp32f previousOutput = dstLast;
    *pSrcDstLast = pSrcDst[len - 1];
    for (int n = 0; n < len; ++n) {
        const Ipp32f input = pSrcDst[n];
        previousOutput = static_cast<Ipp32f>(Ext(input) - previousInput + Ext(val) * previousOutput);
        pSrcDst[n] = previousOutput;
        previousInput = input;
    }
    return ippStsNoErr;
}

} // namespace own
