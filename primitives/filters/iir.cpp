/*
 * Builds filter states with normalized coefficients and runs float samples through them. Either
 * init function lays out one block as header, coefficients and delay line, divides the taps by a0
 * and stores the tag; Filter later reads that tag to pick the direct form or the section cascade.
 * The delay line carries the signal from one call to the next, so blocks must be fed in order, and
 * one state must not serve two signals or threads at once. An arbitrary-order state owns its
 * block, while a biquad state lives in the caller's buffer, which must outlive it.
 */
#include "primitives/filters/iir.h"

#include "primitives/support/aligned_block.h"

#include <climits>
#include <cstddef>
#include <cstdint>

namespace own {

namespace {

constexpr IppStatus kOrderError = -25;

// Clears the low four bits; callers add 15 first to round up, so 20 bytes become 35 and then 32.
constexpr std::int64_t RoundDown16(std::int64_t bytes) { return bytes & ~std::int64_t{15}; }

// Header, the 2N + 1 coefficients and the N + 1 delay values (the last always
// 0, so the pair update needs no special last step), each array padded to 16.
constexpr std::int64_t ArbitraryStateBytes(std::int64_t order)
{
    // 8 * order + 19 is 4 * (2 * order + 1) + 15, the same rounding Advance16 uses, so size and
    // layout must change together. Order 2 gives 32 + 16 + 64 = 112 bytes, 16 more than the
    // 48-byte header and the arrays need.
    return RoundDown16(8 * order + 19) + RoundDown16(4 * order + 19) + 64;
}

// Header, 5 coefficients and 2 delay values per section, plus the slack that
// placing the state at the caller's buffer rounded up to 16 needs.
constexpr std::int64_t BiQuadStateBytes(std::int64_t sections)
{
    return RoundDown16(8 * sections + 15) + RoundDown16(20 * sections + 15) + 64;
}

// The section counts whose state size the 32-bit size query can report; larger
// counts are refused, since a wrapped size would let the caller pass a buffer
// far too small for the state.
constexpr bool BiQuadCountFits(int sections) { return BiQuadStateBytes(sections) <= INT_MAX; }

Ipp32f* AfterHeader(IppsIIRState_32f* state)
{
    return reinterpret_cast<Ipp32f*>(reinterpret_cast<Ipp8u*>(state) + sizeof(IppsIIRState_32f));
}

Ipp32f* Advance16(Ipp32f* array, std::int64_t floats)
{
    return reinterpret_cast<Ipp32f*>(reinterpret_cast<Ipp8u*>(array) + RoundDown16(4 * floats + 15));
}

void LoadDelayLine(Ipp32f* delay, const Ipp32f* initial, int count)
{
    for (int i = 0; i < count; ++i)
        delay[i] = initial ? initial[i] : 0.0f;
}

// The running values stay in extended precision; only delay values and
// outputs are rounded to float when stored.
using Ext = long double;

void FilterArbitrary(const IppsIIRState_32f& state, const Ipp32f* src, Ipp32f* dst, int len)
{
    const int n = state.delayLength;
    const Ipp32f* b = state.coefficients;     // b0..bN
    // a overlaps b by one slot: a[0] is bN, and a0 needs no slot because the coefficients are
    // already divided by it.
    const Ipp32f* a = state.coefficients + n; // a[k] = ak for k = 1..N
    Ipp32f* d = state.delayLine;

    // Order 0 is a plain gain; the paths below would touch d[-1] and a missing b1.
    if (n == 0) {
        for (int i = 0; i < len; ++i)
            dst[i] = static_cast<Ipp32f>(Ext(b[0]) * src[i]);
        return;
    }
    if (n == 1) {
        for (int i = 0; i < len; ++i) {
            const Ext x = src[i];
            const Ext y = b[0] * x + d[0];
            // With b = {1, 0} and a1 = -0.5, the input 1, 0, 0 gives 1, 0.5, 0.25, as d[0] feeds
            // half of each output into the next.
            d[0] = static_cast<Ipp32f>(b[1] * x - a[1] * y);
            dst[i] = static_cast<Ipp32f>(y);
        }
        return;
    }

    // Two samples per pass over the delay line; the state after the first of
    // the pair is never stored.
    int i = 0;
    for (; i + 1 < len; i += 2) {
        const Ext x0 = src[i];
        const Ext x1 = src[i + 1];
        const Ext y0 = b[0] * x0 + d[0];
        // The bracket is what d[0] would hold after x0, kept unrounded.
        const Ext y1 = b[0] * x1 + (b[1] * x0 + d[1] - a[1] * y0);
        // Merges two single-sample updates, so d[j] takes d[j + 2]. Rising j reads each old value
        // before it is overwritten, and j = n - 2 reads the zero slot d[n].
        for (int j = 0; j <= n - 2; ++j)
            d[j] = static_cast<Ipp32f>(d[j + 2] + (b[j + 1] * x1 - a[j + 1] * y1 + b[j + 2] * x0 - a[j + 2] * y0));
        d[n - 1] = static_cast<Ipp32f>(b[n] * x1 - a[n] * y1);
        // Stored after both inputs are read, which keeps filtering in place valid.
        dst[i] = static_cast<Ipp32f>(y0);
        dst[i + 1] = static_cast<Ipp32f>(y1);
    }
    if (i < len) {
        const Ext x = src[i];
        const Ext y = b[0] * x + d[0];
        for (int j = 0; j <= n - 2; ++j)
            d[j] = static_cast<Ipp32f>(d[j + 1] + b[j + 1] * x - a[j + 1] * y);
        d[n - 1] = static_cast<Ipp32f>(b[n] * x - a[n] * y);
        dst[i] = static_cast<Ipp32f>(y);
    }
}

void FilterBiQuad(const IppsIIRState_32f& state, const Ipp32f* src, Ipp32f* dst, int len)
{
    for (int i = 0; i < len; ++i) {
        Ext x = src[i];
        const Ipp32f* c = state.coefficients;
        Ipp32f* d = state.delayLine;
        for (int s = 0; s < state.sectionCount; ++s, c += 5, d += 2) {
            const Ext y = c[0] * x + d[0];
            // d[0] needs the old d[1], so it is updated first; c holds b0, b1, b2, a1, a2.
            d[0] = static_cast<Ipp32f>(c[1] * x + d[1] - c[3] * y);
            d[1] = static_cast<Ipp32f>(c[2] * x - c[4] * y);
            // The next section receives the output unrounded.
            x = y;
        }
        dst[i] = static_cast<Ipp32f>(x);
    }
}

IppStatus Filter(const Ipp32f* src, Ipp32f* dst, int len, IppsIIRState_32f* state)
{
    if (len <= 0) return ippStsSizeErr;
    if (state->tag == kIIRTagArbitrary)
        FilterArbitrary(*state, src, dst, len);
    else if (state->tag == kIIRTagBiQuad)
        FilterBiQuad(*state, src, dst, len);
    else
        return ippStsContextMatchErr;
    return ippStsNoErr;
}

} // namespace

IppStatus ippsIIRInitAlloc_32f(IppsIIRState_32f** ppState, const Ipp32f* pTaps, int order, const Ipp32f* pDlyLine)
{
    if (!pTaps || !ppState) return ippStsNullPtrErr;
    if (order < 0) return kOrderError;
    const std::int64_t bytes = ArbitraryStateBytes(order);
    // AlignedMalloc_8u is given an int, so larger sizes are refused rather than narrowed.
    if (bytes > INT_MAX) return ippStsMemAllocErr;
    auto* state = static_cast<IppsIIRState_32f*>(AlignedMalloc_8u(static_cast<int>(bytes)));
    if (!state) return ippStsMemAllocErr;

    *state = IppsIIRState_32f{};
    state->tag = kIIRTagArbitrary;
    state->coefficients = AfterHeader(state);
    state->delayLine = Advance16(state->coefficients, 2 * std::int64_t{order} + 1);
    state->delayLength = order;
    state->sectionCount = 0;
    state->owned = 1;

    LoadDelayLine(state->delayLine, pDlyLine, order);
    state->delayLine[order] = 0.0f;

    const Ipp32f a0 = pTaps[order + 1];
    if (a0 == 0.0f) {
        // Tag and owned are already set, so ippsIIRFree_32f can release the block; *ppState stays
        // untouched.
        ippsIIRFree_32f(state);
        return ippStsDivByZeroErr;
    }
    const Ext reciprocal = 1.0L / a0;
    for (int k = 0; k <= order; ++k)
        state->coefficients[k] = static_cast<Ipp32f>(pTaps[k] * reciprocal);
    // a1..aN follow bN. With order 2, taps {2, 4, 2, 2, 1, 0.5} become {1, 2, 1, 0.5, 0.25}.
    for (int k = 1; k <= order; ++k)
        state->coefficients[order + k] = static_cast<Ipp32f>(pTaps[order + 1 + k] * reciprocal);

    *ppState = state;
    return ippStsNoErr;
}

IppStatus ippsIIRFree_32f(IppsIIRState_32f* pState)
{
    if (!pState) return ippStsNullPtrErr;
    if (pState->tag != kIIRTagArbitrary && pState->tag != kIIRTagBiQuad) return ippStsContextMatchErr;
    // A biquad state lives in the caller's buffer; only allocated states go back.
    if (pState->owned) {
        pState->tag = 0;
        AlignedFree(pState);
    }
    return ippStsNoErr;
}

IppStatus ippsIIR_32f(const Ipp32f* pSrc, Ipp32f* pDst, int len, IppsIIRState_32f* pState)
{
    if (!pState || !pSrc || !pDst) return ippStsNullPtrErr;
    return Filter(pSrc, pDst, len, pState);
}

IppStatus ippsIIR_32f_I(Ipp32f* pSrcDst, int len, IppsIIRState_32f* pState)
{
    if (!pState || !pSrcDst) return ippStsNullPtrErr;
    return Filter(pSrcDst, pSrcDst, len, pState);
}

IppStatus ippsIIRInit_BiQuad_32f(IppsIIRState_32f** ppState, const Ipp32f* pTaps, int numBq, const Ipp32f* pDlyLine,
                                 Ipp8u* pBuf)
{
    if (!pTaps || !ppState || !pBuf) return ippStsNullPtrErr;
    if (numBq <= 0 || !BiQuadCountFits(numBq)) return kOrderError;

    const auto address = reinterpret_cast<std::uintptr_t>(pBuf);
    // The outer % 16 keeps an aligned address in place: remainder 4 adds 12, remainder 0 adds 0
    // instead of 16.
    auto* state = reinterpret_cast<IppsIIRState_32f*>(pBuf + ((16 - address % 16) % 16));
    *state = IppsIIRState_32f{};
    state->tag = kIIRTagBiQuad;
    state->coefficients = AfterHeader(state);
    state->delayLine = Advance16(state->coefficients, 5 * std::int64_t{numBq});
    state->delayLength = 2 * numBq;
    state->sectionCount = numBq;
    state->owned = 0;

    LoadDelayLine(state->delayLine, pDlyLine, 2 * numBq);

    for (int s = 0; s < numBq; ++s) {
        const Ipp32f* taps = pTaps + 6 * static_cast<std::ptrdiff_t>(s);
        Ipp32f* c = state->coefficients + 5 * static_cast<std::ptrdiff_t>(s);
        // b0 = 0 is refused like a0 = 0, although only a0 divides. A failure leaves *ppState
        // unchanged while pBuf is already partly written.
        if (taps[3] == 0.0f || taps[0] == 0.0f) return ippStsDivByZeroErr;
        const Ext reciprocal = 1.0L / taps[3];
        c[0] = static_cast<Ipp32f>(taps[0] * reciprocal);
        c[1] = static_cast<Ipp32f>(taps[1] * reciprocal);
        c[2] = static_cast<Ipp32f>(taps[2] * reciprocal);
        c[3] = static_cast<Ipp32f>(taps[4] * reciprocal);
        c[4] = static_cast<Ipp32f>(taps[5] * reciprocal);
    }
    *ppState = state;
    return ippStsNoErr;
}

IppStatus ippsIIRGetStateSize_BiQuad_32f(int numBq, int* pBufferSize)
{
    if (!pBufferSize) return ippStsNullPtrErr;
    if (numBq <= 0 || !BiQuadCountFits(numBq)) return kOrderError;
    *pBufferSize = static_cast<int>(BiQuadStateBytes(numBq));
    return ippStsNoErr;
}

} // namespace own
