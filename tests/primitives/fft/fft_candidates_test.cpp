// Every candidate of every cell gives the reference, up to complex 2^13 and
// real 2^14 (fft_candidates_large_test.cpp above); and the process keeps one
// choice of kernels for each kind and order.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/primitives/fft/fft_candidates.h"

namespace {

class FFTCandidates : public testing::TestWithParam<int> {};

TEST_P(FFTCandidates, EveryComplexCandidateGivesTheReference) { fft_candidates::CheckComplexCandidates(GetParam()); }

TEST_P(FFTCandidates, EveryRealCandidateGivesTheReference) { fft_candidates::CheckRealCandidates(GetParam() + 1); }

INSTANTIATE_TEST_SUITE_P(Orders, FFTCandidates, testing::Range(4, 14));

bool SameCells(const own::FFTCells& a, const own::FFTCells& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Records made after the first of a kind and order, under any flag and hint,
// run the kernels the first chose, and those are the process's choice.
TEST(FFTChoice, LaterRecordsOfAKindAndOrderRunTheFirstOnesKernels)
{
    for (const int order : {6, 9, 11, 13, 15, 16}) {
        SCOPED_TRACE(testing::Message() << "order " << order);
        own::FFTForgetChoices();
        IppsFFTSpec_C_64fc* complex[3] = {};
        IppsFFTSpec_R_64f* real[3] = {};
        const int flags[3] = {IPP_FFT_NODIV_BY_ANY, IPP_FFT_DIV_INV_BY_N, IPP_FFT_DIV_BY_SQRTN};
        const IppHintAlgorithm hints[3] = {ippAlgHintNone, ippAlgHintAccurate, ippAlgHintFast};
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(own::ippsFFTInitAlloc_C_64fc(&complex[i], order, flags[i], hints[i]), ippStsNoErr);
            ASSERT_EQ(own::ippsFFTInitAlloc_R_64f(&real[i], order + 1, flags[i], hints[i]), ippStsNoErr);
        }
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(own::FFTChosenCells(complex[i]), nullptr);
            ASSERT_NE(own::FFTChosenCells(real[i]), nullptr);
            EXPECT_TRUE(SameCells(complex[i]->cells, *own::FFTChosenCells(complex[i]))) << "complex record " << i;
            EXPECT_TRUE(SameCells(real[i]->cells, *own::FFTChosenCells(real[i]))) << "real record " << i;
            own::ippsFFTFree_C_64fc(complex[i]);
            own::ippsFFTFree_R_64f(real[i]);
        }
    }
}

} // namespace
