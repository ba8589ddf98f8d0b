/*
 * Computes the expected values of the FFT checks and the error figure they are judged by. Inputs
 * are widened to long double, transformed without scaling and compared through RelativeRms, which
 * takes the factor of the flag and direction from ForwardScale or InverseScale. One unnormalised
 * reference can therefore serve every flag. For the real transform, Ccs packs the reference into
 * the layout the inverse reads.
 */
#pragma once
// Independent references for the FFT tests: a long-double DFT (a naive sum up
// to order 12, FFTW's long-double plans above) and the error measure.

#include <fftw3.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

#include "primitives/binding/ipp_types.h"
#include "tests/primitives/random_vectors.h"

namespace fft_test {

using LComplex = std::complex<long double>;

inline std::size_t Points(int order) { return std::size_t{1} << order; }

// The tolerance of every comparison: relative RMS error 1e-15 * (1 + log2 N).
inline double Tolerance(int order) { return 1e-15 * (1 + order); }

// X[k] = sum x[n] e^(-+2 pi i nk/N), unnormalised, in extended precision.
inline std::vector<LComplex> ReferenceDft(const std::vector<LComplex>& x, bool inverse)
{
    // n must be a power of two, as Points gives, because the direct sum reduces its exponent with
    // a mask. That sum takes n * n terms, about 16.8 million at 4096 points.
    const std::size_t n = x.size();
    std::vector<LComplex> out(n);
    if (n <= 4096) {
        const long double pi = 3.141592653589793238462643383279502884L;
        std::vector<LComplex> w(n);
        for (std::size_t k = 0; k < n; ++k) {
            const long double angle = 2 * pi * static_cast<long double>(k) / static_cast<long double>(n);
            w[k] = LComplex(std::cos(angle), inverse ? std::sin(angle) : -std::sin(angle));
        }
        for (std::size_t k = 0; k < n; ++k) {
            LComplex sum = 0;
            std::size_t e = 0;
            // e is j * k mod n, kept by addition: for n = 8 and k = 3 it runs 0, 3, 6, 1, 4, 7, 2,
            // 5. Each factor thus comes from the table of n values.
            for (std::size_t j = 0; j < n; ++j, e = (e + k) & (n - 1)) {
                sum += x[j] * w[e];
            }
            out[k] = sum;
        }
        return out;
    }
    auto* in = static_cast<fftwl_complex*>(fftwl_malloc(sizeof(fftwl_complex) * n));
    auto* res = static_cast<fftwl_complex*>(fftwl_malloc(sizeof(fftwl_complex) * n));
    // FFTW leaves its backward transform unscaled too, so both branches return the same scale.
    const fftwl_plan plan =
        fftwl_plan_dft_1d(static_cast<int>(n), in, res, inverse ? FFTW_BACKWARD : FFTW_FORWARD, FFTW_ESTIMATE);
    // Filled after planning, since planning may overwrite the arrays, depending on the planner
    // flag.
    for (std::size_t k = 0; k < n; ++k) {
        in[k][0] = x[k].real();
        in[k][1] = x[k].imag();
    }
    fftwl_execute(plan);
    for (std::size_t k = 0; k < n; ++k) {
        out[k] = LComplex(res[k][0], res[k][1]);
    }
    fftwl_destroy_plan(plan);
    fftwl_free(in);
    fftwl_free(res);
    return out;
}

inline std::vector<LComplex> Widen(const std::vector<Ipp64fc>& x)
{
    std::vector<LComplex> out(x.size());
    for (std::size_t k = 0; k < x.size(); ++k) {
        out[k] = LComplex(x[k].re, x[k].im);
    }
    return out;
}

inline std::vector<LComplex> Widen(const std::vector<double>& x)
{
    std::vector<LComplex> out(x.size());
    for (std::size_t k = 0; k < x.size(); ++k) {
        out[k] = x[k];
    }
    return out;
}

// sqrt(sum |got - scale*ref|^2 / sum |scale*ref|^2) over the first `count`
// values (all when 0).
inline double RelativeRms(const Ipp64fc* got, const std::vector<LComplex>& ref, long double scale,
                          std::size_t count = 0)
{
    // std::norm is the squared magnitude, so one root at the end is enough. An all-zero reference,
    // or a NaN in got, gives a quotient that no EXPECT_LE accepts.
    long double err = 0, norm = 0;
    const std::size_t n = count == 0 ? ref.size() : count;
    for (std::size_t k = 0; k < n; ++k) {
        const LComplex want = ref[k] * scale;
        err += std::norm(LComplex(got[k].re, got[k].im) - want);
        norm += std::norm(want);
    }
    return static_cast<double>(std::sqrt(err / norm));
}

inline double RelativeRms(const double* got, const std::vector<double>& want, long double scale)
{
    long double err = 0, norm = 0;
    for (std::size_t k = 0; k < want.size(); ++k) {
        const long double w = want[k] * scale;
        err += (got[k] - w) * (got[k] - w);
        norm += w * w;
    }
    return static_cast<double>(std::sqrt(err / norm));
}

// The factors a direction applies under a normalisation flag.
inline long double ForwardScale(int flag, std::size_t n)
{
    // For 16 points the factor is 1/16, 1/4 or 1; a flag that divides only the inverse falls
    // through to 1.
    return flag == IPP_FFT_DIV_FWD_BY_N   ? 1.0L / n
           : flag == IPP_FFT_DIV_BY_SQRTN ? 1.0L / std::sqrt((long double)n)
                                          : 1;
}
inline long double InverseScale(int flag, std::size_t n)
{
    return flag == IPP_FFT_DIV_INV_BY_N   ? 1.0L / n
           : flag == IPP_FFT_DIV_BY_SQRTN ? 1.0L / std::sqrt((long double)n)
                                          : 1;
}

// The first N/2 + 1 bins of a spectrum as CCS (n + 2 doubles).
inline std::vector<double> Ccs(const std::vector<LComplex>& spectrum, std::size_t n)
{
    // For n = 8, bins 0 to 4 fill 10 doubles. For n = 1 only bin 0 is stored and the third double
    // stays 0.
    std::vector<double> ccs(n + 2);
    for (std::size_t k = 0; k <= n / 2; ++k) {
        ccs[2 * k] = static_cast<double>(spectrum[k].real());
        ccs[2 * k + 1] = static_cast<double>(spectrum[k].imag());
    }
    return ccs;
}

inline constexpr int kFlags[] = {IPP_FFT_DIV_FWD_BY_N, IPP_FFT_DIV_INV_BY_N, IPP_FFT_DIV_BY_SQRTN,
                                 IPP_FFT_NODIV_BY_ANY};

} // namespace fft_test
