#include "primitives/fft/real/fft_real_pipeline.h"

#include <cstdint>
#include <cstring>

#include "primitives/fft/fft_tables.h"
#include "primitives/fft/kernels/fft_small.h"
#include "primitives/fft/large/fft_four_step.h"
#include "primitives/fft/large/fft_large.h"
#include "primitives/fft/real/fft_real_recomb.h"

namespace own {

namespace {

// The bytes of work buffer a real transform needs: its record's room for the
// half-length transform's data apart, or what the half-length kernel it runs
// uses (in place, or not).
std::size_t RealWork(const FFTSpecRecord* spec, bool apart, const FFTKernel& half, bool halfInPlace)
{
    return apart ? static_cast<std::size_t>(spec->workSize) : FFTKernelWork(spec, half, halfInPlace);
}

const FFTKernel& ForwardHalf(const FFTSpecRecord* spec, const void* src, const void* dst)
{
    return FFTCells::At(spec->cells.realForwardHalf, src, dst);
}

const FFTKernel& InverseHalf(const FFTSpecRecord* spec, const void* src, const void* dst)
{
    return FFTCells::At(spec->cells.realInverseHalf, src, dst);
}

// The N reals are transformed as N/2 complex values z[n] = x[2n] + i*x[2n+1].
// Apart, the half-length transform runs into the work buffer, on whole lines,
// and the recombination from there into the destination. Where a transform
// into this destination takes the padded rows of the work buffer
// (FirstPassesApart), the half-length one takes them too, its columns' last
// pass writing z onto the lines after them (where the inverse recombines);
// else z lies where the plan keeps those rows, which a transform onto a line
// does not use.
template <bool Apart>
IppStatus RealForward(const FFTSpecRecord* spec, const double* src, double* dst, Ipp8u* pBuffer)
{
    const int m = spec->order - 1;
    const FFTKernel& kernel = ForwardHalf(spec, src, dst);
    FFTWorkBuffer work;
    if (const IppStatus status = work.Acquire(spec, pBuffer, RealWork(spec, Apart, kernel, src == dst));
        status != ippStsNoErr) {
        return status;
    }
    const auto* from = reinterpret_cast<const Ipp64fc*>(src);
    Ipp64fc* z = reinterpret_cast<Ipp64fc*>(dst);
    if constexpr (Apart) {
        z = kernel.route == FFTRoute::FirstPassesApart
                ? FFTWorkLines(work.Get(), static_cast<std::size_t>(spec->planWorkSize))
                : FFTApartData(spec, work.Get(), m);
    }
    kernel.forward(spec, from, z, m, work.Get());
    const double r = z[0].re, i = z[0].im;
    dst[0] = r + i;
    dst[1] = r - i;
    const std::size_t half = std::size_t{1} << m;
    if constexpr (Apart) {
        RealRecombFwdApart(z, reinterpret_cast<Ipp64fc*>(dst), half, spec->recombFwd);
    } else {
        RealRecombFwd(z, half, spec->recombFwd);
    }
    return ippStsNoErr;
}

// Recombined apart, into the work buffer, the half-length transform runs from
// there into the destination; else it works in place in the destination.
template <bool Apart>
IppStatus RealInverse(const FFTSpecRecord* spec, const double* src, double xHalf, double* dst, Ipp8u* pBuffer)
{
    const int m = spec->order - 1;
    const FFTKernel& kernel = InverseHalf(spec, src, dst);
    FFTWorkBuffer work;
    if (const IppStatus status = work.Acquire(spec, pBuffer, RealWork(spec, Apart, kernel, !Apart));
        status != ippStsNoErr) {
        return status;
    }
    // Z[0] = (X0 + X(N/2)) + i(X0 - X(N/2)); X0 is read before dst is written.
    const double x0 = src[0];
    auto* z = reinterpret_cast<Ipp64fc*>(dst);
    Ipp64fc* recombined = Apart ? FFTWorkLines(work.Get(), static_cast<std::size_t>(spec->planWorkSize)) : z;
    recombined[0] = {x0 + xHalf, x0 - xHalf};
    RealRecombInv(reinterpret_cast<const Ipp64fc*>(src), recombined, std::size_t{1} << m, spec->recombInv);
    kernel.inverse(spec, recombined, z, m, work.Get());
    return ippStsNoErr;
}

// The half-length sequences recombined from the source as the four steps'
// first step gathers them, the steps from there into the destination.
IppStatus RealInverseGathered(const FFTSpecRecord* spec, const double* src, double xHalf, double* dst, Ipp8u* pBuffer)
{
    FFTWorkBuffer work;
    if (const IppStatus status = work.Acquire(spec, pBuffer, RealWork(spec, false, InverseHalf(spec, src, dst), false));
        status != ippStsNoErr) {
        return status;
    }
    FFTFourStepRealInverse(spec, reinterpret_cast<const Ipp64fc*>(src), xHalf, reinterpret_cast<Ipp64fc*>(dst),
                           work.Get());
    return ippStsNoErr;
}

} // namespace

const FFTRealForwardKernel kFFTRealForwardInDestination = {"InDestination", FFTRealFwdRoute::InDestination,
                                                           RealForward<false>};
const FFTRealForwardKernel kFFTRealForwardApart = {"Apart", FFTRealFwdRoute::Apart, RealForward<true>};
const FFTRealInverseKernel kFFTRealInverseIntoDestination = {"IntoDestination", FFTRealInvRoute::IntoDestination,
                                                             RealInverse<false>};
const FFTRealInverseKernel kFFTRealInverseApart = {"Apart", FFTRealInvRoute::Apart, RealInverse<true>};
const FFTRealInverseKernel kFFTRealInverseGathered = {"Gathered", FFTRealInvRoute::Gathered, RealInverseGathered};

std::size_t FFTRealFwdWork(const FFTSpecRecord* spec, const double* src, const double* dst)
{
    if (spec->order <= 3) {
        return 0;
    }
    return RealWork(spec, spec->cells.RealForwardOf(src, dst).route == FFTRealFwdRoute::Apart,
                    ForwardHalf(spec, src, dst), src == dst);
}

std::size_t FFTRealInvWork(const FFTSpecRecord* spec, const double* src, const double* dst)
{
    if (spec->order <= 3) {
        return 0;
    }
    const FFTRealInvRoute route = spec->cells.RealInverseOf(src, dst).route;
    return RealWork(spec, route == FFTRealInvRoute::Apart, InverseHalf(spec, src, dst),
                    route == FFTRealInvRoute::IntoDestination);
}

IppStatus FFTRealFwdPacked(const FFTSpecRecord* spec, const double* src, double* dst, Ipp8u* pBuffer)
{
    const int order = spec->order;
    if (order <= 3) {
        const bool scaled = spec->forwardScaled == 1;
        (scaled ? kFFTSmallRealFwdScaled : kFFTSmallRealFwd)[order](src, dst, spec->scaleFactor);
        return ippStsNoErr;
    }
    return spec->cells.RealForwardOf(src, dst).run(spec, src, dst, pBuffer);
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
    return spec->cells.RealInverseOf(src, dst).run(spec, src, xHalf, dst, pBuffer);
}

} // namespace own
