#pragma once
// The complex plan of a spec as the transforms run it: the work buffer, the
// bit reversal and the radix passes or large plan of 2^m points.

#include "primitives/fft/fft_spec.h"
#include "primitives/binding/ipp_types.h"

namespace own {

// The work buffer of one transform: none when the FFT spec record needs none, else the
// caller's buffer from its next 16-byte boundary, else a block for this call.
class FFTWorkBuffer {
public:
    FFTWorkBuffer() = default;
    FFTWorkBuffer(const FFTWorkBuffer&) = delete;
    FFTWorkBuffer& operator=(const FFTWorkBuffer&) = delete;
    ~FFTWorkBuffer();

    // 0, or -9 when the block cannot be allocated.
    IppStatus Acquire(const FFTSpecRecord* spec, Ipp8u* pBuffer);
    void* Get() const { return work_; }

private:
    void* work_ = nullptr;
    void* owned_ = nullptr;
};

// A cache-line-aligned array of at least n values for this thread, kept and
// grown to the largest size asked (the first call in a thread allocates); nil
// when it cannot be had. Each slot is an array of its own: slot 0 holds the
// real inverse's recombined values, which the transform in slot 1 reads.
enum class FFTLinesSlot { Recombined, Transform };
Ipp64fc* FFTThreadLines(std::size_t n, FFTLinesSlot slot = FFTLinesSlot::Recombined);

// Bit reversal in place of the 2^m values of the FFT spec record's plan.
void FFTBitRev(const FFTSpecRecord* spec, Ipp64fc* data, int m);

// Bit reversal of src into dst and the plan: the transform of 2^m values
// (m >= 3) from src into dst in natural order, in place when src is dst.
void FFTBitRevAndRun(const FFTSpecRecord* spec, const Ipp64fc* src, Ipp64fc* dst, int m, void* work, bool inverse);

// Transforms 2^m bit-reversed values in place into natural order with the
// spec's plan (m >= 3), scaled when the direction's flag is set.
void FFTRunPlan(const FFTSpecRecord* spec, Ipp64fc* data, int m, void* work, bool inverse);

} // namespace own
