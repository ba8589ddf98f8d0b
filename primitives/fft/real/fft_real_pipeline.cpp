#include "primitives/fft/real/fft_real_pipeline.h"

#include <cstdint>
#include <cstring>

#include "primitives/fft/fft_plan.h"
#include "primitives/fft/kernels/fft_small.h"
#include "primitives/fft/large/fft_large.h"
#include "primitives/fft/real/fft_real_recomb.h"

namespace own {

IppStatus FFTRealFwdPacked(const FFTSpecRecord* spec, const double* src, double* dst, Ipp8u* pBuffer)
{
    const int order = spec->order;
    if (order <= 3) {
        const bool scaled = spec->forwardScaled == 1;
        (scaled ? kFFTSmallRealFwdScaled : kFFTSmallRealFwd)[order](src, dst, spec->scaleFactor);
        return ippStsNoErr;
    }
    // Made apart, the half-length transform runs into the work buffer, on
    // whole lines, and the recombination from there into the destination
    // (see fft_routes.cpp).
    const bool apart = spec->routes.RealForwardOf(src, dst) == FFTRealFwdRoute::Apart;
    FFTWorkBuffer work;
    if (const IppStatus status =
            work.Acquire(spec, pBuffer, static_cast<std::size_t>(apart ? spec->workSize : spec->planWorkSize));
        status != ippStsNoErr) {
        return status;
    }
    // The N reals are transformed as N/2 complex values z[n] = x[2n] + i*x[2n+1].
    // Apart, where a transform into this destination takes the padded rows
    // of the work buffer (FirstPassesApart), the half-length one takes them
    // too, its columns' last pass writing z onto the lines after them (where
    // the inverse recombines). Else z lies where the plan keeps those rows,
    // which a transform onto a line does not use: after them, the half
    // transform in order into z ran 3 % to 15 % longer at 2^14-2^16
    // (scripts/fft-pair, destinations 16 and 48 bytes into a line). The
    // padded rows over that, AMD EPYC Zen 5 (scripts/fft-pair, sources 0 and
    // 16 bytes into a line by destinations 16 and 48, two processes, B/A by
    // cell): alone 2^14 0.96 to 0.98, 2^15 0.97 to 1.02; with the
    // recombination's table read once for two steps (see
    // fft_real_recomb.cpp) 2^14 0.90 to 0.97, 2^15 0.90 to 0.96, 2^16 0.93 to
    // 1.00, where that table alone gave 2^14 0.92 to 1.04 and 2^15 0.89 to
    // 1.04.
    const auto* from = reinterpret_cast<const Ipp64fc*>(src);
    const bool padded = apart && spec->routes.Of(src, dst) == FFTRoute::FirstPassesApart;
    Ipp64fc* z = reinterpret_cast<Ipp64fc*>(dst);
    if (padded) {
        z = FFTWorkLines(work.Get(), static_cast<std::size_t>(spec->planWorkSize));
        FFTLargeRun(spec, FFTRoute::FirstPassesApart, z, order - 1, work.Get(), from, false);
    } else {
        if (apart) {
            z = FFTApartData(work.Get(), order - 1);
        }
        FFTBitRevAndRun(spec, from, z, order - 1, work.Get(), false);
    }
    const double r = z[0].re, i = z[0].im;
    dst[0] = r + i;
    dst[1] = r - i;
    const std::size_t m = std::size_t{1} << (order - 1);
    if (apart) {
        RealRecombFwdApart(z, reinterpret_cast<Ipp64fc*>(dst), m, spec->recombFwd);
    } else {
        RealRecombFwd(z, m, spec->recombFwd);
    }
    return ippStsNoErr;
}

IppStatus FFTRealInvPacked(const FFTSpecRecord* spec, const double* src, double xHalf, double* dst, Ipp8u* pBuffer)
{
    const int order = spec->order;
    const std::size_t n = std::size_t{1} << order;
    if (order <= 3) {
        dst[0] = src[0];
        if (n >= 2) {
            dst[1] = xHalf;
            if (src != dst) {
                std::memcpy(dst + 2, src + 2, (n - 2) * sizeof(double));
            }
        }
        const bool scaled = spec->inverseScaled == 1;
        (scaled ? kFFTSmallRealInvScaled : kFFTSmallRealInv)[order](dst, dst, spec->scaleFactor);
        return ippStsNoErr;
    }
    FFTWorkBuffer work;
    if (const IppStatus status = work.Acquire(spec, pBuffer); status != ippStsNoErr) {
        return status;
    }
    // Z[0] = (X0 + X(N/2)) + i(X0 - X(N/2)); X0 is read before dst is written.
    const double x0 = src[0];
    auto* z = reinterpret_cast<Ipp64fc*>(dst);
    // Recombined apart, the half-length transform runs from the work buffer
    // into the destination (see fft_routes.cpp).
    Ipp64fc* lines = nullptr;
    if (spec->routes.RealInverseOf(src, dst) == FFTRealInvRoute::Apart) {
        lines = FFTWorkLines(work.Get(), static_cast<std::size_t>(spec->planWorkSize));
    }
    Ipp64fc* recombined = lines != nullptr ? lines : z;
    recombined[0] = {x0 + xHalf, x0 - xHalf};
    RealRecombInv(reinterpret_cast<const Ipp64fc*>(src), recombined, n / 2, spec->recombInv);
    FFTBitRevAndRun(spec, recombined, z, order - 1, work.Get(), true);
    return ippStsNoErr;
}

} // namespace own
