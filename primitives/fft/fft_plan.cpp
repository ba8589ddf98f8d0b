#include "primitives/fft/fft_plan.h"

#include "primitives/fft/fft_routes.h"
#include "primitives/fft/fft_tables.h"
#include "primitives/fft/large/fft_four_step.h"
#include "primitives/fft/large/fft_large.h"

namespace own {

namespace {

// A plan of 2^order points without scaling, for the four steps.
IppStatus SmallPlan(FFTSpecRecord** plan, int order, const double* sinTable, int sinOrder)
{
    if (const IppStatus status = FFTSpecCreate(plan, kFFTSpecIdComplex, order, IPP_FFT_NODIV_BY_ANY, 0);
        status != ippStsNoErr) {
        return status;
    }
    return FFTInitPlan(*plan, order, sinTable, sinOrder);
}

} // namespace

IppStatus FFTInitPlan(FFTSpecRecord* spec, int m, const double* sinTable, int sinOrder)
{
    const SimdLevel level = FFTCopyLevel();
    FFTChooseCells(spec->cells, m, spec->id == kFFTSpecIdReal ? spec->order : 0, level);
    spec->split = FFTChooseSplit(m, level);
    if (FFTCellsTake(spec->cells, FFTRoute::FourStep)) {
        // The four steps run every transform of the order with plans of
        // their own: no bit reversal or tables of the whole length.
        const IppStatus status = FFTFourStepInit(spec, m, sinTable, sinOrder, SmallPlan);
        spec->planWorkSize = spec->workSize;
        return status;
    }
    spec->bitRevTable = static_cast<Ipp32s*>(FFTAlloc(FFTBitRevTableBytes(m)));
    if (spec->bitRevTable == nullptr) {
        return ippStsMemAllocErr;
    }
    FFTBitRevTable(m, spec->bitRevTable);
    if (m <= 9) {
        spec->twiddleBlock = static_cast<Ipp64fc*>(FFTAlloc(FFTTripletTableBytes(m)));
        if (spec->twiddleBlock == nullptr) {
            return ippStsMemAllocErr;
        }
        FFTPassTwiddles(FFTSinView(sinTable, sinOrder, m), spec->twiddleBlock);
        spec->workSize = 0;
        return ippStsNoErr;
    }
    const FFTLargeSize sizes = FFTLargeSizes(spec->split, m);
    void* block = FFTAlloc(sizes.block);
    if (block == nullptr) {
        return ippStsMemAllocErr;
    }
    void* scratch = nullptr;
    if (sizes.scratch > 0) {
        scratch = FFTAlloc(sizes.scratch);
        if (scratch == nullptr) {
            FFTFree(block);
            return ippStsMemAllocErr;
        }
    }
    FFTInitLarge(spec, m, sinTable, sinOrder, block, scratch);
    FFTFree(scratch);
    spec->planWorkSize = spec->workSize;
    return ippStsNoErr;
}

} // namespace own
