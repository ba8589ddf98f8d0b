#pragma once
// The complex plan of a spec as the transforms run it: the work buffer, the
// bit reversal and the radix passes or large plan of 2^m points.

#include <cstddef>

#include "primitives/fft/fft_spec.h"
#include "primitives/binding/ipp_types.h"

namespace own {

// The work buffer of one transform: none when the FFT spec record needs none, else the
// caller's buffer from its next 16-byte boundary, else a block for this call
// (of `bytes`, when the call needs less than the work size).
class FFTWorkBuffer {
public:
    FFTWorkBuffer() = default;
    FFTWorkBuffer(const FFTWorkBuffer&) = delete;
    FFTWorkBuffer& operator=(const FFTWorkBuffer&) = delete;
    ~FFTWorkBuffer();

    // 0, or -9 when the block cannot be allocated.
    IppStatus Acquire(const FFTSpecRecord* spec, Ipp8u* pBuffer);
    IppStatus Acquire(const FFTSpecRecord* spec, Ipp8u* pBuffer, std::size_t bytes);
    void* Get() const { return work_; }

private:
    void* work_ = nullptr;
    void* owned_ = nullptr;
};

// The first cache line at or after `bytes` into a work buffer: where a
// transform keeps a whole array of values in it (the work size counts the
// line's room).
Ipp64fc* FFTWorkLines(void* work, std::size_t bytes);

// Bit reversal in place of the 2^m values of the FFT spec record's plan.
void FFTBitRev(const FFTSpecRecord* spec, Ipp64fc* data, int m);

// The transform of 2^m values (m >= 3) from src into dst in natural order, in
// place when src is dst, scaled when the direction's flag is set: by the
// FFT record's route for the two placements (see fft_routes.cpp).
void FFTBitRevAndRun(const FFTSpecRecord* spec, const Ipp64fc* src, Ipp64fc* dst, int m, void* work, bool inverse);

} // namespace own
