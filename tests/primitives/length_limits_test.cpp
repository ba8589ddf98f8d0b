// Lengths whose sums or products pass the 32-bit range, or whose work areas
// cannot be had, given with buffers of only the elements the call may touch
// (none where it must refuse), placed against guard pages: each call returns
// the status of a length out of range, or -9 where the lengths are legal but
// the memory they ask for cannot be had, at once and without touching what it
// was given.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstddef>
#include <functional>

#include "primitives/filters/convolution.h"
#include "primitives/filters/correlation.h"
#include "primitives/filters/fir.h"
#include "primitives/filters/iir.h"
#include "primitives/vectors/windows.h"
#include "tests/support/guarded_bytes.h"

namespace length_limits_test {
namespace {

constexpr int k2To30 = 1 << 30;
constexpr IppStatus kOrderStatus = -25;
constexpr IppStatus kHugeWindowStatus = -39;

// `count` elements of T whose last one abuts an inaccessible page; with no
// elements the pointer lies on that page, so any touch faults.
template <class T>
class Guarded {
public:
    explicit Guarded(std::size_t count) : bytes_(count * sizeof(T), true) {}
    T* get() const { return reinterpret_cast<T*>(bytes_.data()); }

private:
    testsupport::GuardedBytes bytes_;
};

struct LengthCase {
    const char* what;
    std::function<IppStatus()> call;
    IppStatus want;
};

TEST(LengthLimits, LengthsPastTheIntRangeOrBeyondAnyBlockGetTheirStatusWithoutATouch)
{
    const Guarded<double> noReals(0);
    const Guarded<Ipp64fc> noComplex(0);
    const Guarded<float> noFloats(0);
    double* x = noReals.get();
    Ipp64fc* z = noComplex.get();
    float* f = noFloats.get();
    IppsFIRState_64f* fir = nullptr;
    IppsIIRState_32f* iir = nullptr;
    int size = 0;
    const LengthCase cases[] = {
        // The convolution's result of src1Len + src2Len - 1 values is a length too.
        {"conv INT_MAX + 2 - 1 outputs, direct", [&] { return own::ippsConv_64f(x, INT_MAX, x, 2, x); }, ippStsSizeErr},
        {"conv, the second input the long one", [&] { return own::ippsConv_64f(x, 2, x, INT_MAX, x); }, ippStsSizeErr},
        {"conv 2^31 + 1 outputs, one transform", [&] { return own::ippsConv_64f(x, k2To30 + 1, x, k2To30 + 1, x); },
         ippStsSizeErr},
        // Legal lengths whose transforms' arrays no block holds.
        {"conv 2^31 - 2 outputs, one transform of 2^31", [&] { return own::ippsConv_64f(x, k2To30, x, k2To30 - 1, x); },
         ippStsMemAllocErr},
        {"conv INT_MAX outputs, overlap-save of 2^31",
         [&] { return own::ippsConv_64f(x, 3 * (k2To30 / 2), x, k2To30 / 2, x); }, ippStsMemAllocErr},
        {"conv 2^29 - 1 outputs, overlap-save of 2^29",
         [&] { return own::ippsConv_64f(x, 3 * (k2To30 / 8), x, k2To30 / 8, x); }, ippStsMemAllocErr},
        {"autocorr of INT_MAX, 600 lags", [&] { return own::ippsAutoCorr_64f(x, INT_MAX, x, 600); }, ippStsMemAllocErr},
        {"autocorr of 2^27 + 1, a transform of 2^29", [&] { return own::ippsAutoCorr_64f(x, k2To30 / 8 + 1, x, 600); },
         ippStsMemAllocErr},
        {"autocorr NormA of INT_MAX", [&] { return own::ippsAutoCorr_NormA_64f(x, INT_MAX, x, 600); },
         ippStsMemAllocErr},
        {"autocorr NormB of INT_MAX", [&] { return own::ippsAutoCorr_NormB_64f(x, INT_MAX, x, 600); },
         ippStsMemAllocErr},
        {"complex autocorr of INT_MAX, 96 lags", [&] { return own::ippsAutoCorr_64fc(z, INT_MAX, z, 96); },
         ippStsMemAllocErr},
        {"complex autocorr NormA of INT_MAX", [&] { return own::ippsAutoCorr_NormA_64fc(z, INT_MAX, z, 96); },
         ippStsMemAllocErr},
        {"complex autocorr NormB of INT_MAX", [&] { return own::ippsAutoCorr_NormB_64fc(z, INT_MAX, z, 96); },
         ippStsMemAllocErr},
        {"crosscorr of INT_MAX and INT_MAX, 1000 lags",
         [&] { return own::ippsCrossCorr_64f(x, INT_MAX, x, INT_MAX, x, 1000, 0); }, ippStsMemAllocErr},
        {"complex crosscorr of 2^30 + 1 and 2^30, 600 lags",
         [&] { return own::ippsCrossCorr_64fc(z, k2To30 + 1, z, k2To30, z, 600, 0); }, ippStsMemAllocErr},
        // The state's block, 8 bytes a tap three times and 16 a transform point,
        // is refused before an FFT record of an order the FFT has not is asked for.
        {"FIR of INT_MAX taps", [&] { return own::ippsFIRInitAlloc_64f(&fir, x, INT_MAX, nullptr); },
         ippStsMemAllocErr},
        {"FIR of 2^29 taps", [&] { return own::ippsFIRInitAlloc_64f(&fir, x, k2To30 / 2, nullptr); },
         ippStsMemAllocErr},
        {"FIR of 2^26 taps", [&] { return own::ippsFIRInitAlloc_64f(&fir, x, k2To30 / 16, nullptr); },
         ippStsMemAllocErr},
        {"IIR of order INT_MAX", [&] { return own::ippsIIRInitAlloc_32f(&iir, f, INT_MAX, nullptr); },
         ippStsMemAllocErr},
        {"biquad state size of INT_MAX sections", [&] { return own::ippsIIRGetStateSize_BiQuad_32f(INT_MAX, &size); },
         kOrderStatus},
        {"biquad state of INT_MAX sections",
         [&] { return own::ippsIIRInit_BiQuad_32f(&iir, f, INT_MAX, nullptr, reinterpret_cast<Ipp8u*>(f)); },
         kOrderStatus},
        {"Kaiser window of INT_MAX", [&] { return own::ippsWinKaiser_64f_I(x, INT_MAX, 1.0f); }, kHugeWindowStatus},
    };
    for (const LengthCase& c : cases)
        EXPECT_EQ(c.call(), c.want) << c.what;
    EXPECT_EQ(fir, nullptr);
    EXPECT_EQ(iir, nullptr);
    EXPECT_EQ(size, 0);
}

// Lags at the ends of the 32-bit range (and past them, counted from lowLag)
// that have no overlap: their outputs are 0, and neither input is read.
TEST(LengthLimits, CrossCorrelationLagsWithoutOverlapAtTheEndsOfTheIntRangeAreZeros)
{
    const Guarded<double> noReals(0);
    const Guarded<double> out(3);
    struct LagCase {
        int src1Len, src2Len, lowLag, dstLen;
    };
    const LagCase cases[] = {
        {1, 1, INT_MIN, 3},
        {INT_MAX, 1, INT_MIN, 2},
        {1, 1, INT_MAX - 1, 3},
        {1, INT_MAX - 1, INT_MAX - 1, 3},
    };
    double* src = noReals.get();
    for (const LagCase& c : cases) {
        double* dst = out.get() + (3 - c.dstLen);
        for (int i = 0; i < c.dstLen; ++i)
            dst[i] = NAN;
        EXPECT_EQ(own::ippsCrossCorr_64f(src, c.src1Len, src, c.src2Len, dst, c.dstLen, c.lowLag), ippStsNoErr)
            << c.src1Len << " " << c.src2Len << " " << c.lowLag;
        for (int i = 0; i < c.dstLen; ++i)
            EXPECT_EQ(dst[i], 0.0) << c.src1Len << " " << c.src2Len << " " << c.lowLag << " output " << i;
    }
}

} // namespace
} // namespace length_limits_test
