#include "primitives/fft/fft_plan.h"

#include "primitives/fft/fft_choose.h"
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

// Each cell's one kernel as its candidates.
FFTCellCandidates OneEach(const FFTCells& cells)
{
    FFTCellCandidates candidates{};
    for (int inPlace = 0; inPlace < 2; ++inPlace) {
        for (int src = 0; src < kFFTPlaces; ++src) {
            for (int dst = 0; dst < kFFTPlaces; ++dst) {
                candidates.complex[inPlace][src][dst] = {{cells.complex[inPlace][src][dst]}, 1};
            }
        }
    }
    return candidates;
}

} // namespace

FFTPlanTables FFTTablesFor(const FFTCellCandidates& candidates, int m, const FFTSplitShape& split)
{
    FFTPlanTables tables{false, false, false, false, true};
    bool notFourStep = false;
    for (const auto& where : candidates.complex) {
        for (const auto& from : where) {
            for (const FFTCandidateList<FFTKernel>& list : from) {
                for (int i = 0; i < list.count; ++i) {
                    const FFTTables needs = FFTTablesOf(list.kernels[i]->route);
                    tables.fourStep |= needs == FFTTables::FourStep;
                    notFourStep |= needs != FFTTables::FourStep;
                    tables.passes |= needs == FFTTables::Passes;
                    tables.large |= needs == FFTTables::Blocked || needs == FFTTables::Split;
                    tables.apart |= FFTUsesApartRoom(*list.kernels[i], true);
                    tables.served &= FFTTablesHaveShape(needs, m, split);
                }
            }
        }
    }
    // The four steps' record holds their plans in place of the other tables.
    tables.served &= !(tables.fourStep && notFourStep);
    return tables;
}

namespace {

IppStatus BuildPlan(FFTSpecRecord* spec, int m, const double* sinTable, int sinOrder)
{
    const SimdLevel level = FFTCopyLevel();
    spec->split = FFTChooseSplit(m, level);
    // The kernels the process chose for records of this kind and order, or,
    // until it has, every candidate of every cell: the record is then made
    // with the tables of all of them, to time them on (FFTChooseKernels).
    const bool real = spec->id == kFFTSpecIdReal;
    FFTCellCandidates candidates;
    const FFTCells* chosen = FFTChosenCells(spec);
    if (chosen != nullptr) {
        spec->cells = *chosen;
        candidates = OneEach(spec->cells);
    } else {
        FFTListCandidates(candidates, m, real ? spec->order : 0, level);
        FFTFirstCandidates(spec->cells, candidates, real);
    }
    FFTPlanTables tables = FFTTablesFor(candidates, m, spec->split);
    if (!tables.served) {
        return ippStsFftOrderErr;
    }
    if (chosen != nullptr && tables.large) {
        // The work keeps room for every candidate, so that the size the
        // queries report does not hang on the choice.
        FFTListCandidates(candidates, m, real ? spec->order : 0, level);
        tables.apart = FFTTablesFor(candidates, m, spec->split).apart;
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
    FFTInitLarge(spec, m, sinTable, sinOrder, block, scratch, tables.apart);
    FFTFree(scratch);
    spec->planWorkSize = spec->workSize;
    return ippStsNoErr;
}

} // namespace

IppStatus FFTInitPlan(FFTSpecRecord* spec, int m, const double* sinTable, int sinOrder)
{
    if (const IppStatus status = BuildPlan(spec, m, sinTable, sinOrder); status != ippStsNoErr) {
        return status;
    }
    // A real record chooses once its recombination tables are built too.
    return spec->id == kFFTSpecIdComplex ? FFTChooseKernels(spec) : ippStsNoErr;
}

} // namespace own
