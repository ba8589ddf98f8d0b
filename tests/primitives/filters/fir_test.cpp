// FIR filters against a naive long-double FIR written here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "primitives/filters/fir.h"
#include "tests/primitives/random_vectors.h"

namespace {

using fft_test::RandomReal;

// y[k] = sum taps[j] * x[k - j], oldest sample first, in extended precision;
// x[-1 - j] = history[j] (zeros when no history is given).
std::vector<double> ReferenceFir(const std::vector<double>& taps, const std::vector<double>& x,
                                 const std::vector<double>& history = {})
{
    // Signed lengths let k - j go below zero, which selects the history. With taps {0.5, -1, 2,
    // 4}, history {3, 5, 7, ...} and k = 0, the step j = 3 gives t = -3 and reads history[2] = 7,
    // which is multiplied by 4. A history that is not empty needs at least n - 1 entries.
    const long n = static_cast<long>(taps.size());
    std::vector<double> y(x.size());
    for (long k = 0; k < static_cast<long>(x.size()); ++k) {
        long double sum = 0;
        for (long j = n - 1; j >= 0; --j) {
            const long t = k - j;
            const double v = t >= 0 ? x[static_cast<std::size_t>(t)]
                                    : (history.empty() ? 0.0 : history[static_cast<std::size_t>(-1 - t)]);
            sum += static_cast<long double>(taps[static_cast<std::size_t>(j)]) * v;
        }
        y[static_cast<std::size_t>(k)] = static_cast<double>(sum);
    }
    return y;
}

// Root of the error energy over the energy of want, so the limit does not depend on the signal's
// scale. got must be at least as long as want. An empty or all-zero want divides by zero, and the
// NaN or infinity that results fails EXPECT_LE.
double FirRelativeRms(const std::vector<double>& got, const std::vector<double>& want)
{
    long double err = 0, norm = 0;
    for (std::size_t k = 0; k < want.size(); ++k) {
        err += (got[k] - static_cast<long double>(want[k])) * (got[k] - want[k]);
        norm += static_cast<long double>(want[k]) * want[k];
    }
    return static_cast<double>(std::sqrt(err / norm));
}

// EXPECT_EQ records a failed allocation but does not stop the test. The caller owns the state and
// releases it with ippsFIRFree_64f.
IppsFIRState_64f* MakeState(const std::vector<double>& taps, const double* history = nullptr)
{
    IppsFIRState_64f* state = nullptr;
    EXPECT_EQ(own::ippsFIRInitAlloc_64f(&state, taps.data(), static_cast<int>(taps.size()), history), ippStsNoErr);
    return state;
}

TEST(FIR, SingleSamplesMatchTheReferenceWithinTwoUlp)
{
    const std::vector<double> taps = RandomReal(41, 1), x = RandomReal(10000, 2);
    const std::vector<double> want = ReferenceFir(taps, x);
    IppsFIRState_64f* state = MakeState(taps);
    for (std::size_t k = 0; k < x.size(); ++k) {
        double y = 0;
        ASSERT_EQ(own::ippsFIROne_64f(x[k], &y, state), ippStsNoErr);
        // The gap from |want[k]| to the next larger double; fabs lets one formula serve both
        // signs. For want = 1.0 it is 2^-52, so the check below allows 2^-51.
        const double ulp = std::nextafter(std::fabs(want[k]), INFINITY) - std::fabs(want[k]);
        ASSERT_LE(std::fabs(y - want[k]), 2 * ulp) << k;
    }
    EXPECT_EQ(own::ippsFIRFree_64f(state), ippStsNoErr);
}

TEST(FIR, BlocksBelowAndAbove512SamplesMatchTheReference)
{
    // 511 samples run the direct form, 512 the FFT; N = 128 for 41 taps.
    const std::vector<double> taps = RandomReal(41, 3);
    for (const int m : {511, 512, 5000}) {
        const std::vector<double> x = RandomReal(static_cast<std::size_t>(m), 4);
        IppsFIRState_64f* state = MakeState(taps);
        std::vector<double> y(x.size());
        ASSERT_EQ(own::ippsFIR_64f(x.data(), y.data(), m, state), ippStsNoErr);
        EXPECT_LE(FirRelativeRms(y, ReferenceFir(taps, x)), 1e-15 * 8) << m;
        own::ippsFIRFree_64f(state);
    }
}

TEST(FIR, BlocksOfAnySplitAndSingleSamplesContinueOneSignal)
{
    // 41 taps (N = 128) and 300 taps (N = 1024, where a 600-sample block fits
    // one transform), with every kind of block: up to L, above L, FFT blocks
    // of one and of many transforms.
    for (const int tapCount : {1, 7, 41, 300}) {
        SCOPED_TRACE(tapCount);
        const std::vector<double> taps = RandomReal(static_cast<std::size_t>(tapCount), 5);
        const std::vector<double> x = RandomReal(9000, 6);
        // The reference filters all 9000 samples in one go, so a call that loses or misplaces
        // history shows up as an error.
        const std::vector<double> want = ReferenceFir(taps, x);
        IppsFIRState_64f* state = MakeState(taps);
        std::vector<double> y(x.size());
        std::size_t pos = 0;
        // The blocks add up to 5396 samples and each is followed by one single sample, so this
        // loop ends at pos = 5410 and the other 3590 samples go in one by one. Changed block
        // lengths must keep pos below 9000.
        for (const int m : {1, 3, 40, 45, 46, 100, 600, 1, 511, 512, 2, 2500, 5, 1030}) {
            ASSERT_EQ(own::ippsFIR_64f(x.data() + pos, y.data() + pos, m, state), ippStsNoErr);
            pos += static_cast<std::size_t>(m);
            ASSERT_EQ(own::ippsFIROne_64f(x[pos], &y[pos], state), ippStsNoErr);
            ++pos;
        }
        for (; pos < x.size(); ++pos) {
            ASSERT_EQ(own::ippsFIROne_64f(x[pos], &y[pos], state), ippStsNoErr);
        }
        EXPECT_LE(FirRelativeRms(y, want), 1e-15 * 11);
        own::ippsFIRFree_64f(state);
    }
}

TEST(FIR, InPlaceGivesTheOutputsOfACallOutOfPlace)
{
    // Two states fed alike, one out of place and one in place, must agree bit
    // for bit, then and in the call after (the history they keep). Tap counts
    // without and with an FFT part; blocks up to L, above L, past one
    // in-place piece, and FFT blocks of one and of many transforms; some after
    // single samples, which leave the circular index inside the line.
    struct Case {
        int taps, length, singlesBefore;
    };
    const Case cases[] = {
        {1, 1, 0},     {1, 7, 3},     {3, 4, 0},      {8, 600, 0},  {8, 600, 5},  {8, 13, 2},
        {31, 1500, 4}, {41, 45, 0},   {41, 46, 1},    {41, 511, 7}, {41, 512, 0}, {41, 3000, 9},
        {64, 2049, 3}, {300, 600, 0}, {300, 5000, 2}, {9, 1024, 0}, {9, 1027, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.taps << " taps, " << c.length << " samples after " << c.singlesBefore);
        const std::vector<double> taps = RandomReal(static_cast<std::size_t>(c.taps), 11);
        // Enough for two calls of c.length samples. The single samples come from the front of the
        // same data, so singlesBefore must not exceed 2 * length. The block then filters them
        // again, which does not matter: the two states are compared with each other, not with a
        // reference.
        const std::vector<double> x = RandomReal(static_cast<std::size_t>(2 * c.length), 12);
        IppsFIRState_64f* apart = MakeState(taps);
        IppsFIRState_64f* inPlace = MakeState(taps);
        for (int k = 0; k < c.singlesBefore; ++k) {
            double ya = 0, yb = 0;
            ASSERT_EQ(own::ippsFIROne_64f(x[static_cast<std::size_t>(k)], &ya, apart), ippStsNoErr);
            ASSERT_EQ(own::ippsFIROne_64f(x[static_cast<std::size_t>(k)], &yb, inPlace), ippStsNoErr);
        }
        // The second pass runs on the history the first one left, so an in-place call that kept
        // overwritten samples as its history would differ here.
        for (const std::size_t from : {std::size_t{0}, static_cast<std::size_t>(c.length)}) {
            const double* in = x.data() + from;
            std::vector<double> out(static_cast<std::size_t>(c.length));
            std::vector<double> data(in, in + c.length);
            ASSERT_EQ(own::ippsFIR_64f(in, out.data(), c.length, apart), ippStsNoErr);
            ASSERT_EQ(own::ippsFIR_64f(data.data(), data.data(), c.length, inPlace), ippStsNoErr);
            for (std::size_t k = 0; k < out.size(); ++k)
                ASSERT_EQ(data[k], out[k]) << "sample " << k << " of the call from " << from;
        }
        own::ippsFIRFree_64f(apart);
        own::ippsFIRFree_64f(inPlace);
    }
}

TEST(FIR, DelayLineSuppliesThePastSamples)
{
    const std::vector<double> taps = {0.5, -1.0, 2.0, 4.0};
    // Newest first: 3 is x[-1], 5 is x[-2] and 7 is x[-3]. Four taps reach back three samples, and
    // 1e300 would swamp the sum if it were read.
    const std::vector<double> history = {3.0, 5.0, 7.0, 1e300}; // the last one is never used
    IppsFIRState_64f* state = MakeState(taps, history.data());
    double y = 0;
    ASSERT_EQ(own::ippsFIROne_64f(0.0, &y, state), ippStsNoErr);
    // The input is 0, so the tap 0.5 adds nothing: -3 + 10 + 28 = 35. These integers are exact in
    // a double, which allows EXPECT_EQ.
    EXPECT_EQ(y, -1.0 * 3.0 + 2.0 * 5.0 + 4.0 * 7.0);
    own::ippsFIRFree_64f(state);

    // 33 taps and 700 samples are enough for the FFT, so the given history must reach that path
    // too.
    const std::vector<double> x = RandomReal(700, 8), longTaps = RandomReal(33, 9), past = RandomReal(33, 10);
    state = MakeState(longTaps, past.data());
    std::vector<double> out(x.size());
    ASSERT_EQ(own::ippsFIR_64f(x.data(), out.data(), 700, state), ippStsNoErr);
    EXPECT_LE(FirRelativeRms(out, ReferenceFir(longTaps, x, past)), 1e-15 * 8);
    own::ippsFIRFree_64f(state);
}

TEST(FIR, FFTPartFromThirtyTwoTaps)
{
    struct Case {
        int taps, fftLength;
    };
    // The counts sit on both sides of each step: 31 has no FFT part, shown by length -1 and a null
    // spec, 32 to 63 give 128, and 64 gives 256.
    for (const Case c : {Case{31, -1}, Case{32, 128}, Case{41, 128}, Case{63, 128}, Case{64, 256}}) {
        IppsFIRState_64f* state = MakeState(std::vector<double>(static_cast<std::size_t>(c.taps), 1.0));
        EXPECT_EQ(state->fftLength, c.fftLength) << c.taps;
        EXPECT_EQ(state->fftSpec == nullptr, c.fftLength < 0) << c.taps;
        own::ippsFIRFree_64f(state);
    }
}

TEST(FIR, RejectsBadArgumentsAndForeignStates)
{
    const std::vector<double> taps = {1.0, 2.0};
    // A recognisable non-null value, never dereferenced. Finding it unchanged shows that the
    // refused calls did not write the state pointer.
    IppsFIRState_64f* state = reinterpret_cast<IppsFIRState_64f*>(0x10);
    EXPECT_EQ(own::ippsFIRInitAlloc_64f(&state, taps.data(), 0, nullptr), -26);
    EXPECT_EQ(own::ippsFIRInitAlloc_64f(&state, nullptr, 2, nullptr), ippStsNullPtrErr);
    EXPECT_EQ(own::ippsFIRInitAlloc_64f(nullptr, taps.data(), 2, nullptr), ippStsNullPtrErr);
    EXPECT_EQ(state, reinterpret_cast<IppsFIRState_64f*>(0x10));

    state = MakeState(taps);
    double x[4] = {1, 2, 3, 4}, y[4] = {9, 9, 9, 9};
    EXPECT_EQ(own::ippsFIR_64f(x, y, 0, state), ippStsSizeErr);
    EXPECT_EQ(own::ippsFIR_64f(nullptr, y, 4, state), ippStsNullPtrErr);
    EXPECT_EQ(own::ippsFIROne_64f(1.0, nullptr, state), ippStsNullPtrErr);
    EXPECT_EQ(own::ippsFIRFree_64f(nullptr), ippStsNullPtrErr);

    // The real tag is kept because ippsFIRFree_64f refuses a state with a wrong one and leaves it
    // allocated. Only after the tag is put back can the state be released.
    const Ipp32u tag = state->tag;
    state->tag = 0x12345678;
    EXPECT_EQ(own::ippsFIROne_64f(1.0, y, state), ippStsContextMatchErr);
    EXPECT_EQ(own::ippsFIR_64f(x, y, 4, state), ippStsContextMatchErr);
    EXPECT_EQ(own::ippsFIRFree_64f(state), ippStsContextMatchErr);
    // Refused calls must leave the output alone, so all four 9s are still there.
    EXPECT_EQ(std::vector<double>(y, y + 4), std::vector<double>(4, 9.0));
    state->tag = tag;
    EXPECT_EQ(own::ippsFIRFree_64f(state), ippStsNoErr);
}

} // namespace
