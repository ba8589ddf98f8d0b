#pragma once
// Large-order plans of the FFT engine (2^10 to 2^30 points): the blocked plan
// of orders 10 and 11 (512-point blocks joined by radix-2 stages) and the split
// plan above (rows, then columns four at a time through a work buffer).

#include <cstddef>

#include "primitives/fft/fft_spec.h"
#include "primitives/binding/ipp_types.h"

namespace own {

// S(L), the number of row-index bits of the split plan; 0 for the blocked plan.
int FFTSplitBits(int order);

struct FFTLargeSize {
    std::size_t block;   // the twiddle block
    std::size_t scratch; // temporary, during creation only
    std::size_t work;    // the work buffer of a transform
};
FFTLargeSize FFTLargeSizes(int order);

// Lays out the tables of a plan of the order in the block (FFTLargeSizes
// bytes) from the sine table, and sets the FFT spec record's table pointers and work size.
void FFTInitLarge(FFTSpecRecord* spec, int order, const double* sinTable, int sinOrder, void* block, void* scratch);

// Transform 2^order bit-reversed values in place into natural order, scaled
// when the direction's flag is set. `work` holds the work size or is null when
// that is 0. With a source (not data), the data are the bit-reversed copy of
// it, made by the first passes on the way.
void FFTLargeFwd(const FFTSpecRecord* spec, Ipp64fc* data, int order, void* work, const Ipp64fc* source = nullptr);
void FFTLargeInv(const FFTSpecRecord* spec, Ipp64fc* data, int order, void* work, const Ipp64fc* source = nullptr);

} // namespace own
