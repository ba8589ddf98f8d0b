#pragma once
// Large-order plans of the FFT engine (2^10 to 2^30 points): the blocked plan
// of orders 10 and 11 (512-point blocks joined by radix-2 stages) and the split
// plan above (rows, then columns four at a time through a work buffer).

#include <cstddef>

#include "primitives/binding/ipp_types.h"
#include "primitives/fft/fft_spec.h"

namespace own {

// S(L), the number of row-index bits of the split plan; 0 for the blocked plan.
int FFTSplitBits(int order);

struct FFTLargeSize {
    std::size_t block;   // the twiddle block
    std::size_t scratch; // temporary, during creation only
    std::size_t work;    // the work buffer of a transform
};
FFTLargeSize FFTLargeSizes(int order);

// Where FirstPassesApart keeps a transform's data in the work buffer: on a
// line after what the plan's columns use.
Ipp64fc* FFTApartData(void* work, int order);

// Lays out the tables of a plan of the order in the block (FFTLargeSizes
// bytes) from the sine table, and sets the FFT spec record's table pointers and work size.
void FFTInitLarge(FFTSpecRecord* spec, int order, const double* sinTable, int sinOrder, void* block, void* scratch);

// Transforms 2^order values into data in natural order by a large-order
// route (any but Passes, Registers and FourStep), scaled when
// the direction's flag is set: from the source, or, when it is null, the data
// in place, bit-reversed already. `work` holds the work size or is null when
// that is 0.
void FFTLargeRun(const FFTSpecRecord* spec, FFTRoute route, Ipp64fc* data, int order, void* work, const Ipp64fc* source,
                 bool inverse);

} // namespace own
