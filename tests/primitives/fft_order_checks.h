/*
 * Runs one order of each transform and compares it with a reference computed once for all the
 * flags. Each flag gets its own spec, shared by both directions and freed at the end of its pass.
 * The out-of-place result is held to the reference within Tolerance, the in-place run must then
 * repeat it bit for bit, and the forward result becomes the input of the round trip. A failed
 * status check returns from the function at once, so later steps can count on the earlier ones.
 */
#pragma once
// One order of the complex and of the real FFT checked against the long-double
// reference in both directions, under every normalisation flag, in place and
// out of place, and through a round trip.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "primitives/fft/fft_complex.h"
#include "primitives/fft/fft_real.h"
#include "tests/primitives/fft_reference.h"

namespace fft_test {

inline void CheckComplexOrder(int order)
{
    const std::size_t n = Points(order);
    const std::vector<Ipp64fc> x = RandomComplex(n, 1000 + order);
    const std::vector<LComplex> wide = Widen(x);
    // Indexed by the bool inverse, so the forward reference must stay first. Both are
    // unnormalised; the factor of each flag enters later as the scale argument of RelativeRms.
    const std::vector<LComplex> reference[2] = {ReferenceDft(wide, false), ReferenceDft(wide, true)};
    const double tolerance = Tolerance(order);
    for (const int flag : kFlags) {
        SCOPED_TRACE(testing::Message() << "order " << order << ", flag " << flag);
        IppsFFTSpec_C_64fc* spec = nullptr;
        ASSERT_EQ(own::ippsFFTInitAlloc_C_64fc(&spec, order, flag, ippAlgHintNone), ippStsNoErr);
        auto transform = [&](bool inverse, const Ipp64fc* src, Ipp64fc* dst) {
            return inverse ? own::ippsFFTInv_CToC_64fc(src, dst, spec, nullptr)
                           : own::ippsFFTFwd_CToC_64fc(src, dst, spec, nullptr);
        };
        std::vector<Ipp64fc> forward;
        for (const bool inverse : {false, true}) {
            SCOPED_TRACE(inverse ? "inverse" : "forward");
            std::vector<Ipp64fc> src = x, dst(n);
            ASSERT_EQ(transform(inverse, src.data(), dst.data()), ippStsNoErr);
            EXPECT_EQ(std::memcmp(src.data(), x.data(), n * sizeof(Ipp64fc)), 0) << "source written";
            const long double scale = inverse ? InverseScale(flag, n) : ForwardScale(flag, n);
            EXPECT_LE(RelativeRms(dst.data(), reference[inverse], scale), tolerance);

            std::vector<Ipp64fc> inPlace = x;
            ASSERT_EQ(transform(inverse, inPlace.data(), inPlace.data()), ippStsNoErr);
            EXPECT_EQ(std::memcmp(inPlace.data(), dst.data(), n * sizeof(Ipp64fc)), 0) << "in place differs";
            if (!inverse) {
                forward = dst;
            }
        }
        std::vector<Ipp64fc> back(n);
        ASSERT_EQ(transform(true, forward.data(), back.data()), ippStsNoErr);
        // The reference here is the input itself. An unscaled pair multiplies it by N, so for 16
        // points the factor is 16 with no division, and 1/16 * 16 = 1 or 1/4 * 1/4 * 16 = 1 under
        // the other flags.
        const long double roundTrip = ForwardScale(flag, n) * InverseScale(flag, n) * n;
        EXPECT_LE(RelativeRms(back.data(), wide, roundTrip), tolerance) << "round trip";
        EXPECT_EQ(own::ippsFFTFree_C_64fc(spec), ippStsNoErr);
    }
}

inline void CheckRealOrder(int order)
{
    const std::size_t n = Points(order), bins = n / 2 + 1;
    const std::vector<double> x = RandomReal(n, 2000 + order);
    const std::vector<LComplex> spectrum = ReferenceDft(Widen(x), false);
    // The reference spectrum as CCS input, with values in the imaginary parts
    // of bins 0 and N/2 that the inverse must ignore.
    std::vector<double> ccs = Ccs(spectrum, n);
    ccs[1] = 123.0;
    // For one point, bin N/2 is bin 0, already set above. For 8 points, index 9 is the imaginary
    // part of bin 4.
    if (n >= 2) {
        ccs[n + 1] = -77.0;
    }
    const double tolerance = Tolerance(order);
    for (const int flag : kFlags) {
        SCOPED_TRACE(testing::Message() << "real order " << order << ", flag " << flag);
        IppsFFTSpec_R_64f* spec = nullptr;
        ASSERT_EQ(own::ippsFFTInitAlloc_R_64f(&spec, order, flag, ippAlgHintNone), ippStsNoErr);

        std::vector<double> src = x, out(n + 2);
        ASSERT_EQ(own::ippsFFTFwd_RToCCS_64f(src.data(), out.data(), spec, nullptr), ippStsNoErr);
        EXPECT_EQ(src, x) << "source written";
        EXPECT_EQ(out[1], 0.0);
        EXPECT_EQ(out[2 * (bins - 1) + 1], 0.0);
        // The reference has N bins but CCS stores only the first N/2 + 1, so the count keeps the
        // comparison inside out.
        EXPECT_LE(RelativeRms(reinterpret_cast<const Ipp64fc*>(out.data()), spectrum, ForwardScale(flag, n), bins),
                  tolerance);
        std::vector<double> inPlace = x;
        // CCS needs two doubles more than the signal. They start at 99, so a tail the transform
        // leaves unwritten shows in the comparison.
        inPlace.resize(n + 2, 99.0);
        ASSERT_EQ(own::ippsFFTFwd_RToCCS_64f(inPlace.data(), inPlace.data(), spec, nullptr), ippStsNoErr);
        // With one point the only bin takes two doubles; the third starts at 99 here and at 0 in
        // out, so it is not compared.
        EXPECT_EQ(std::memcmp(inPlace.data(), out.data(), (n < 2 ? 2 : n + 2) * sizeof(double)), 0)
            << "forward in place differs";

        std::vector<double> ccsIn = ccs, signal(n);
        ASSERT_EQ(own::ippsFFTInv_CCSToR_64f(ccsIn.data(), signal.data(), spec, nullptr), ippStsNoErr);
        EXPECT_EQ(ccsIn, ccs) << "source written";
        // ccs holds an unnormalised spectrum, so the inverse gives N times the signal before its
        // own factor.
        EXPECT_LE(RelativeRms(signal.data(), x, InverseScale(flag, n) * n), tolerance);
        ASSERT_EQ(own::ippsFFTInv_CCSToR_64f(ccsIn.data(), ccsIn.data(), spec, nullptr), ippStsNoErr);
        EXPECT_EQ(std::memcmp(ccsIn.data(), signal.data(), n * sizeof(double)), 0) << "inverse in place differs";

        std::vector<double> back(n);
        ASSERT_EQ(own::ippsFFTInv_CCSToR_64f(out.data(), back.data(), spec, nullptr), ippStsNoErr);
        EXPECT_LE(RelativeRms(back.data(), x, ForwardScale(flag, n) * InverseScale(flag, n) * n), tolerance)
            << "round trip";
        EXPECT_EQ(own::ippsFFTFree_R_64f(spec), ippStsNoErr);
    }
}

} // namespace fft_test
