/*
 * Entry points for the passes of a single small transform, plus its reordering and scaling. The
 * in-place passes expect data already put in bit-reversed order, while the From variants reorder
 * as they read src and leave the result in dst. Scaling is a separate step for the caller.
 */
#include "primitives/fft/fft_passes.h"

#include <utility>

#include "primitives/fft/fft_kernels.h"

namespace own {

using namespace fft_simd;
using fft_kernels::Passes;

void FFTBitRevInPlace(Ipp64fc* x, std::size_t n, const Ipp32s* table)
{
    // A stored value v stands for element v/2; each table entry moves four
    // elements, because the top and bottom bits of an index trade places.
    const std::size_t h = n / 2;
    const Ipp32s* t = table;
    // Pairs come first, then single entries, each list ended by a zero. For n = 16 the pair i = 2,
    // j = 4 swaps 2 with 4, 3 with 12, 10 with 5 and 11 with 13.
    for (; *t != 0; t += 2) {
        const std::size_t i = static_cast<std::size_t>(t[0]) / 2, j = static_cast<std::size_t>(t[1]) / 2;
        std::swap(x[i], x[j]);
        std::swap(x[i + 1], x[h + j]);
        std::swap(x[h + i], x[j + 1]);
        std::swap(x[h + i + 1], x[h + j + 1]);
    }
    ++t;
    // Index 0 cannot be listed, as zero ends a list, so its group is swapped here; n must be at
    // least 2.
    std::swap(x[1], x[h]);
    for (; *t != 0; ++t) {
        const std::size_t i = static_cast<std::size_t>(*t) / 2;
        // Here i is its own reversal, so only two of its four elements move: for n = 16, i = 6
        // swaps 7 with 14.
        std::swap(x[i + 1], x[h + i]);
    }
}

FFT_INLINE void FFTPassesFwdBody(Ipp64fc* data, std::size_t n, const Ipp64fc* triplets)
{
    Passes<false>(data, n, triplets);
}

FFT_DISPATCHED(FFTPassesFwd, (Ipp64fc* data, std::size_t n, const Ipp64fc* triplets), (data, n, triplets))

FFT_INLINE void FFTPassesInvBody(Ipp64fc* data, std::size_t n, const Ipp64fc* triplets)
{
    Passes<true>(data, n, triplets);
}

FFT_DISPATCHED(FFTPassesInv, (Ipp64fc* data, std::size_t n, const Ipp64fc* triplets), (data, n, triplets))

FFT_INLINE void FFTPassesFromFwdBody(const Ipp64fc* src, Ipp64fc* dst, std::size_t n, const Ipp64fc* triplets)
{
    Passes<false, true>(dst, n, triplets, 1, src);
}

FFT_DISPATCHED(FFTPassesFromFwd, (const Ipp64fc* src, Ipp64fc* dst, std::size_t n, const Ipp64fc* triplets), (src, dst, n, triplets))

FFT_INLINE void FFTPassesFromInvBody(const Ipp64fc* src, Ipp64fc* dst, std::size_t n, const Ipp64fc* triplets)
{
    Passes<true, true>(dst, n, triplets, 1, src);
}

FFT_DISPATCHED(FFTPassesFromInv, (const Ipp64fc* src, Ipp64fc* dst, std::size_t n, const Ipp64fc* triplets), (src, dst, n, triplets))

FFT_INLINE void FFTScaleBody(double factor, double* data, std::size_t count)
{
    // The count is in doubles, twice the number of complex values.
    fft_kernels::Scale(factor, data, count);
}

FFT_DISPATCHED(FFTScale, (double factor, double* data, std::size_t count), (factor, data, count))

}  // namespace own
