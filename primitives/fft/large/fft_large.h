#pragma once
// Large-order plans of the FFT engine (2^10 to 2^30 points): the blocked plan
// of orders 10 and 11 (512-point blocks joined by radix-2 stages) and the split
// plan above (rows, then columns four at a time through a work buffer), and
// the ways of running them, as cell kernels.

#include <cstddef>

#include "primitives/binding/ipp_types.h"
#include "primitives/fft/fft_spec.h"

namespace own {

struct FFTLargeSize {
    std::size_t block;   // the twiddle block
    std::size_t scratch; // temporary, during creation only
    std::size_t work;    // the work buffer of a transform
};
// The sizes of a plan of the order split so.
FFTLargeSize FFTLargeSizes(const FFTSplitShape& split, int order);

// Where FirstPassesApart keeps a transform's data in the work buffer: on a
// line after what the plan's columns use (the 1024-point rows in registers
// copy the data there in place).
Ipp64fc* FFTApartData(const FFTSpecRecord* spec, void* work, int order);
// Whether a transform by the kernel, in place or not, uses that room: a
// record one of whose cells may run the kernel keeps it.
bool FFTUsesApartRoom(const FFTKernel& kernel, bool inPlace);
// The bytes of work buffer a transform by the kernel (one of the record's
// complex plan) needs, in place or not: the plan's, less the apart room where
// it does not use it.
std::size_t FFTKernelWork(const FFTSpecRecord* spec, const FFTKernel& kernel, bool inPlace);

// Lays out the tables of a plan of the order, split as the record says, in
// the block (FFTLargeSizes bytes) from the sine table, and
// sets the record's table pointers and work size, with room for
// FirstPassesApart's data when `apartRoom` (a cell may take a kernel that
// keeps it).
void FFTInitLarge(FFTSpecRecord* spec, int order, const double* sinTable, int sinOrder, void* block, void* scratch,
                  bool apartRoom);

// The large plans as cell kernels. In place, all but FirstPassesApart and
// the 1024-point rows in registers bit-reverse the data first.
extern const FFTKernel kFFTBlocked;
// Blocked, into a destination 16, 32 or 48 bytes into a line, the data kept
// rotated onto whole lines (2^10-2^11).
extern const FFTKernel kFFTBlockedRotatedAvx512;
extern const FFTKernel kFFTSplit;
// Split of 2^14 and 2^15 into a destination off a line, kept rotated.
extern const FFTKernel kFFTSplitRotatedAvx512[2];
extern const FFTKernel kFFTFirstPasses;
extern const FFTKernel kFFTFirstPassesInOrder;
extern const FFTKernel kFFTFirstPassesInOrderSkewed;
extern const FFTKernel kFFTFirstPassesApart;
// Split with its rows gathered from the source and transformed in registers:
// the AVX2 copy's rows of 512 points (2^12) and 1024 (2^13), the baseline
// copy's of 256 to 2048 by its split steps.
extern const FFTKernel kFFTRegisterRowsAvx2[2];
extern const FFTKernel kFFTRegisterRowsBaseline;

} // namespace own
