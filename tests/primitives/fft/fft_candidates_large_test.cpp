// test-labels: slow
// Every candidate of every cell gives the reference, complex 2^14-2^16 and
// real 2^15-2^19, where the route table gives cells more than one; the real
// inverse's way that recombines as the four steps gather gives the bits of
// the plain way.
#include <gtest/gtest.h>

#include "tests/primitives/fft/fft_candidates.h"

namespace {

class FFTCandidatesLarge : public testing::TestWithParam<int> {};

TEST_P(FFTCandidatesLarge, EveryComplexCandidateGivesTheReference)
{
    if (GetParam() <= 16) {
        fft_candidates::CheckComplexCandidates(GetParam());
    }
}

TEST_P(FFTCandidatesLarge, EveryRealCandidateGivesTheReference) { fft_candidates::CheckRealCandidates(GetParam() + 1); }

TEST_P(FFTCandidatesLarge, TheInverseGatheredGivesTheBitsOfThePlainWay)
{
    fft_candidates::CheckRealInverseWayKeepsTheBits(GetParam() + 1, own::FFTRealInvRoute::Gathered);
}

INSTANTIATE_TEST_SUITE_P(Orders, FFTCandidatesLarge, testing::Range(14, 19));

} // namespace
