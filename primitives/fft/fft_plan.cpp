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

// The tables a kernel of the route reads from its record.
enum class Needs : unsigned char { Nothing, Passes, Blocked, Split, FourStep };

Needs NeedsOf(FFTRoute route)
{
    switch (route) {
    case FFTRoute::Registers:
    case FFTRoute::RegistersPlaced: return Needs::Nothing;
    case FFTRoute::Passes: return Needs::Passes;
    case FFTRoute::Blocked:
    case FFTRoute::BlockedRotated: return Needs::Blocked;
    case FFTRoute::Split:
    case FFTRoute::FirstPasses:
    case FFTRoute::FirstPassesInOrder:
    case FFTRoute::FirstPassesInOrderSkewed:
    case FFTRoute::SplitRotated:
    case FFTRoute::RegisterRows:
    case FFTRoute::FirstPassesApart: return Needs::Split;
    case FFTRoute::FourStep: return Needs::FourStep;
    }
    return Needs::Split;
}

// Whether the split levels end in rows the small plans or the blocked plan
// take.
bool LevelsEnd(const FFTSplitShape& split, int m)
{
    for (int depth = 0; depth < kFFTMaxSplitLevels; ++depth) {
        m -= split.rowBits[depth];
    }
    return m <= 11;
}

} // namespace

FFTPlanTables FFTTablesFor(const FFTCells& cells, int m, const FFTSplitShape& split)
{
    // Where each kind of table has its shape.
    const bool passes = m <= 9, blocked = m >= 10 && split.rowBits[0] == 0;
    const bool levels = split.rowBits[0] != 0 && LevelsEnd(split, m);
    FFTPlanTables tables{false, false, false, true};
    bool notFourStep = false;
    for (const auto& where : cells.complex) {
        for (const auto& from : where) {
            for (const FFTKernel* kernel : from) {
                const Needs needs = NeedsOf(kernel->route);
                tables.fourStep |= needs == Needs::FourStep;
                notFourStep |= needs != Needs::FourStep;
                tables.passes |= needs == Needs::Passes;
                tables.large |= needs == Needs::Blocked || needs == Needs::Split;
                tables.served &= (needs != Needs::Passes || passes) && (needs != Needs::Blocked || blocked) &&
                                 (needs != Needs::Split || levels);
            }
        }
    }
    // The four steps' record holds their plans in place of the other tables.
    tables.served &= !(tables.fourStep && notFourStep);
    return tables;
}

IppStatus FFTInitPlan(FFTSpecRecord* spec, int m, const double* sinTable, int sinOrder)
{
    const SimdLevel level = FFTCopyLevel();
    FFTChooseCells(spec->cells, m, spec->id == kFFTSpecIdReal ? spec->order : 0, level);
    spec->split = FFTChooseSplit(m, level);
    const FFTPlanTables tables = FFTTablesFor(spec->cells, m, spec->split);
    if (!tables.served) {
        return ippStsFftOrderErr;
    }
    if (tables.fourStep) {
        // The four steps run every transform of the order with plans of
        // their own: no bit reversal or tables of the whole length.
        const IppStatus status = FFTFourStepInit(spec, m, sinTable, sinOrder, SmallPlan);
        spec->planWorkSize = spec->workSize;
        return status;
    }
    if (!tables.passes && !tables.large) {
        return ippStsNoErr;
    }
    spec->bitRevTable = static_cast<Ipp32s*>(FFTAlloc(FFTBitRevTableBytes(m)));
    if (spec->bitRevTable == nullptr) {
        return ippStsMemAllocErr;
    }
    FFTBitRevTable(m, spec->bitRevTable);
    if (tables.passes) {
        spec->twiddleBlock = static_cast<Ipp64fc*>(FFTAlloc(FFTTripletTableBytes(m)));
        if (spec->twiddleBlock == nullptr) {
            return ippStsMemAllocErr;
        }
        FFTPassTwiddles(FFTSinView(sinTable, sinOrder, m), spec->twiddleBlock);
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
