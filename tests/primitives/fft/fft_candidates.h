#pragma once
// Every candidate the route table gives a cell of an FFT record (whichever
// the process keeps) transforms to the reference, in a work buffer of exactly
// the queried size (against an inaccessible page) and without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "primitives/fft/fft_choose.h"
#include "primitives/fft/fft_complex.h"
#include "primitives/fft/fft_real.h"
#include "primitives/fft/fft_routes.h"
#include "primitives/fft/real/fft_real_pipeline.h"
#include "tests/primitives/fft_placed.h"
#include "tests/support/guarded_bytes.h"

namespace fft_candidates {

// Bytes past a cache line of the places the cells tell apart (see FFTPlaceOf).
inline constexpr std::size_t kCellOffsets[] = {0, 16, 32, 48, 8};

// Calls visit(inPlace, srcPlace, dstPlace, src, dst) for every cell the
// transforms read, its arrays placed in the two rooms.
template <class Visit>
void ForEachCell(const fft_test::Placed& srcRoom, const fft_test::Placed& dstRoom, Visit visit)
{
    for (const int inPlace : {0, 1}) {
        for (int s = 0; s < own::kFFTPlaces; ++s) {
            for (int d = 0; d < own::kFFTPlaces; ++d) {
                if (inPlace == 1 && s != d) {
                    continue;
                }
                auto* dst = reinterpret_cast<double*>(dstRoom.As<unsigned char>() + kCellOffsets[d]);
                double* src =
                    inPlace == 1 ? dst : reinterpret_cast<double*>(srcRoom.As<unsigned char>() + kCellOffsets[s]);
                SCOPED_TRACE(testing::Message() << (inPlace == 1 ? "in place" : "out of place") << ", source +"
                                                << kCellOffsets[s] << ", destination +" << kCellOffsets[d]);
                visit(inPlace, s, d, src, dst);
            }
        }
    }
}

// The two work buffers a call may get: exactly the queried bytes, or none.
template <class Call>
void WithEachWork(int queried, Call call)
{
    for (const bool given : {true, false}) {
        SCOPED_TRACE(given ? "queried work" : "no work buffer");
        const testsupport::GuardedBytes room(std::max(queried, 1), true);
        call(given && queried > 0 ? room.data() : nullptr);
    }
}

// A record made with the tables of every candidate: the process forgets its
// choices before it is made.
inline void CheckComplexCandidates(int order)
{
    own::FFTForgetChoices();
    IppsFFTSpec_C_64fc* spec = nullptr;
    ASSERT_EQ(own::ippsFFTInitAlloc_C_64fc(&spec, order, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone), ippStsNoErr);
    own::FFTCellCandidates candidates{};
    own::FFTListCandidates(candidates, order, 0, own::FFTCopyLevel());
    int queried = 0;
    ASSERT_EQ(own::FFTWorkSize_C(spec, &queried), ippStsNoErr);
    const std::size_t n = fft_test::Points(order), bytes = n * sizeof(Ipp64fc);
    const std::vector<Ipp64fc> x = fft_test::RandomComplex(n, 6000 + order);
    const std::vector<fft_test::LComplex> references[2] = {fft_test::ReferenceDft(fft_test::Widen(x), false),
                                                           fft_test::ReferenceDft(fft_test::Widen(x), true)};
    const own::FFTCells chosen = spec->cells;
    const fft_test::Placed srcRoom(bytes + 64, 0), dstRoom(bytes + 64, 0);
    ForEachCell(srcRoom, dstRoom, [&](int inPlace, int s, int d, double* src, double* dst) {
        const own::FFTCandidateList<own::FFTKernel>& list = candidates.complex[inPlace][s][d];
        for (int i = 0; i < list.count; ++i) {
            SCOPED_TRACE(testing::Message() << "complex order " << order << ", candidate " << list.kernels[i]->name);
            spec->cells.complex[inPlace][s][d] = list.kernels[i];
            for (const bool inverse : {false, true}) {
                WithEachWork(queried, [&](Ipp8u* work) {
                    std::memcpy(src, x.data(), bytes);
                    const auto* from = reinterpret_cast<const Ipp64fc*>(src);
                    auto* to = reinterpret_cast<Ipp64fc*>(dst);
                    ASSERT_EQ(inverse ? own::ippsFFTInv_CToC_64fc(from, to, spec, work)
                                      : own::ippsFFTFwd_CToC_64fc(from, to, spec, work),
                              ippStsNoErr);
                    EXPECT_LE(fft_test::RelativeRms(to, references[inverse ? 1 : 0], 1.0L), fft_test::Tolerance(order))
                        << (inverse ? "inverse" : "forward");
                });
            }
        }
        spec->cells = chosen;
    });
    EXPECT_EQ(own::ippsFFTFree_C_64fc(spec), ippStsNoErr);
}

// Sets every complex cell of the cells to its i-th candidate (its last where
// it has fewer); false when no cell has an i-th.
inline bool TakeCandidate(own::FFTCells& cells, const own::FFTCellCandidates& candidates, int i)
{
    bool any = false;
    for (int inPlace = 0; inPlace < 2; ++inPlace) {
        for (int s = 0; s < own::kFFTPlaces; ++s) {
            for (int d = 0; d < own::kFFTPlaces; ++d) {
                const own::FFTCandidateList<own::FFTKernel>& list = candidates.complex[inPlace][s][d];
                any |= i < list.count;
                cells.complex[inPlace][s][d] = list.kernels[std::min(i, list.count - 1)];
            }
        }
    }
    return any;
}

// Each way of each cell with the half-length plan's i-th candidates in turn.
inline void CheckRealCandidates(int order)
{
    own::FFTForgetChoices();
    IppsFFTSpec_R_64f* spec = nullptr;
    ASSERT_EQ(own::ippsFFTInitAlloc_R_64f(&spec, order, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone), ippStsNoErr);
    own::FFTCellCandidates candidates{};
    own::FFTListCandidates(candidates, order - 1, order, own::FFTCopyLevel());
    int queried = 0;
    ASSERT_EQ(own::FFTWorkSize_R(spec, &queried), ippStsNoErr);
    const std::size_t n = fft_test::Points(order), bins = n / 2 + 1, bytes = (n + 2) * sizeof(double);
    const std::vector<double> x = fft_test::RandomReal(n, 7000 + order);
    const std::vector<fft_test::LComplex> spectrum = fft_test::ReferenceDft(fft_test::Widen(x), false);
    const std::vector<double> ccs = fft_test::Ccs(spectrum, n);
    const own::FFTCells chosen = spec->cells;
    const fft_test::Placed srcRoom(bytes + 64, 0), dstRoom(bytes + 64, 0);
    ForEachCell(srcRoom, dstRoom, [&](int inPlace, int s, int d, double* src, double* dst) {
        const auto& forwards = candidates.realForward[inPlace][s][d];
        const auto& inverses = candidates.realInverse[inPlace][s][d];
        for (int half = 0; TakeCandidate(spec->cells, candidates, half); ++half) {
            for (int way = 0; way < std::max(forwards.count, inverses.count); ++way) {
                const auto& forward = *forwards.kernels[std::min(way, forwards.count - 1)];
                const auto& inverse = *inverses.kernels[std::min(way, inverses.count - 1)];
                spec->cells.realForward[inPlace][s][d] = &forward;
                spec->cells.realInverse[inPlace][s][d] = &inverse;
                own::FFTSetRealHalves(spec->cells);
                SCOPED_TRACE(testing::Message()
                             << "real order " << order << ", ways " << forward.name << " / " << inverse.name
                             << ", half-length kernels "
                             << own::FFTCells::At(spec->cells.realForwardHalf, src, dst).name << " / "
                             << own::FFTCells::At(spec->cells.realInverseHalf, src, dst).name);
                WithEachWork(queried, [&](Ipp8u* work) {
                    std::memcpy(src, x.data(), n * sizeof(double));
                    ASSERT_EQ(own::ippsFFTFwd_RToCCS_64f(src, dst, spec, work), ippStsNoErr);
                    EXPECT_LE(fft_test::RelativeRms(reinterpret_cast<const Ipp64fc*>(dst), spectrum, 1.0L, bins),
                              fft_test::Tolerance(order))
                        << "forward";
                    std::memcpy(src, ccs.data(), bytes);
                    ASSERT_EQ(own::ippsFFTInv_CCSToR_64f(src, dst, spec, work), ippStsNoErr);
                    EXPECT_LE(fft_test::RelativeRms(dst, x, static_cast<long double>(n)), fft_test::Tolerance(order))
                        << "inverse";
                });
            }
        }
        spec->cells = chosen;
    });
    EXPECT_EQ(own::ippsFFTFree_R_64f(spec), ippStsNoErr);
}

// Where a cell lists `way`, it gives the bits of the plain way
// (IntoDestination, which serves every cell, in place too): a way of other
// bits would never be chosen where the in-place cells have only the plain
// way's, and a record gives the same bits in place or not.
inline void CheckRealInverseWayKeepsTheBits(int order, own::FFTRealInvRoute way)
{
    own::FFTForgetChoices();
    IppsFFTSpec_R_64f* spec = nullptr;
    ASSERT_EQ(own::ippsFFTInitAlloc_R_64f(&spec, order, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone), ippStsNoErr);
    own::FFTCellCandidates candidates{};
    own::FFTListCandidates(candidates, order - 1, order, own::FFTCopyLevel());
    const std::size_t n = fft_test::Points(order), bytes = (n + 2) * sizeof(double);
    const std::vector<double> ccs =
        fft_test::Ccs(fft_test::ReferenceDft(fft_test::Widen(fft_test::RandomReal(n, 7100 + order)), false), n);
    const own::FFTCells chosen = spec->cells;
    const fft_test::Placed srcRoom(bytes + 64, 0), dstRoom(bytes + 64, 0);
    ForEachCell(srcRoom, dstRoom, [&](int inPlace, int s, int d, double* src, double* dst) {
        const auto& inverses = candidates.realInverse[inPlace][s][d];
        const auto* const* listed = std::find_if(inverses.kernels, inverses.kernels + inverses.count,
                                                 [&](const auto* kernel) { return kernel->route == way; });
        if (listed == inverses.kernels + inverses.count) {
            return;
        }
        std::vector<double> results[2];
        for (const own::FFTRealInverseKernel* kernel : {*listed, &own::kFFTRealInverseIntoDestination}) {
            SCOPED_TRACE(testing::Message() << "real order " << order << ", way " << kernel->name);
            spec->cells.realInverse[inPlace][s][d] = kernel;
            own::FFTSetRealHalves(spec->cells);
            std::memcpy(src, ccs.data(), bytes);
            ASSERT_EQ(own::ippsFFTInv_CCSToR_64f(src, dst, spec, nullptr), ippStsNoErr);
            results[kernel == *listed ? 0 : 1].assign(dst, dst + n);
        }
        EXPECT_EQ(std::memcmp(results[0].data(), results[1].data(), n * sizeof(double)), 0)
            << (*listed)->name << " gives other bits than IntoDestination";
        spec->cells = chosen;
    });
    EXPECT_EQ(own::ippsFFTFree_R_64f(spec), ippStsNoErr);
}

} // namespace fft_candidates
