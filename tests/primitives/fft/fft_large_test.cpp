// The sizes the large plans report and lay out.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "primitives/fft/fft_complex.h"
#include "primitives/fft/fft_real.h"
#include "primitives/fft/fft_routes.h"
#include "primitives/fft/large/fft_large.h"
#include "primitives/support/simd_dispatch.h"

namespace {

TEST(FFTLargePlan, BlockScratchAndWorkSizes)
{
    struct Case {
        int order;
        std::size_t block, scratch, work;
    };
    // The AVX2 copy (not where AVX-512 runs) takes 2^12 as eight rows of
    // 512, the others as sixteen rows of 256.
    const bool avx2Copy = own::HasAvx2Fma() && !own::HasAvx512();
    const Case twelve = avx2Copy ? Case{12, 73984, 528, 1024} : Case{12, 70016, 1056, 1024};
    for (const Case c : {Case{10, 12352, 0, 0}, Case{11, 16448, 0, 0}, twelve}) {
        const own::FFTLargeSize size = own::FFTLargeSizes(own::FFTChooseSplit(c.order, own::FFTCopyLevel()), c.order);
        EXPECT_EQ(size.block, c.block) << c.order;
        EXPECT_EQ(size.scratch, c.scratch) << c.order;
        EXPECT_EQ(size.work, c.work) << c.order;
    }
    // 512 rows at 2^18; two levels at 2^21, the larger of which sets the work.
    const auto workOf = [](int order) {
        return own::FFTLargeSizes(own::FFTChooseSplit(order, own::FFTCopyLevel()), order).work;
    };
    EXPECT_EQ(workOf(18), 32768u);
    EXPECT_EQ(workOf(21), 16384u);
}

// The work holds every array a transform uses: the columns' groups, the real
// inverse of orders 11 to 19 its recombined values (2^(N-1) and a line). From 2^17 complex points (real
// 2^18) the four steps size the work: two
// sets of copied sequences of N1 + 4 values (N1 = 2^ceil(order/2); 32 of
// them up to N1 = 1024, 16 at 2048) and a line to align them. The AVX2 copy
// (not where AVX-512 runs) takes complex 2^13 to 2^16 into some destinations
// (see the route table) through the work: the whole transform in groups of
// rows with a line after each (room for 16; at 2^13, whose eight rows copy
// the data there in place, and at 2^16, split in eight rows, for 8), and
// 4 KB more to start them at their place against the twiddles; real plans so
// for their half-length transform.
TEST(FFTLargePlan, WorkSizeQueries)
{
    struct Case {
        int order, complexSize, realSize;
    };
    const bool avx2Copy = own::HasAvx2Fma() && !own::HasAvx512();
    const auto apart = [avx2Copy](int m) {
        return avx2Copy && m >= 13 && m <= 16 ? 4096 + (16 << m) + (m == 13 || m == 16 ? 8 : 16) * 64 : 0;
    };
    for (const Case c :
         {Case{0, 0, 0}, Case{3, 0, 0}, Case{4, 0, 0}, Case{9, 0, 0}, Case{10, 0, 0}, Case{11, 0, 16464},
          Case{12, 1040, 32848}, Case{13, 2064, 66640}, Case{14, 4112, 133200}, Case{15, 8208, 266320},
          Case{16, 8208, 532560}, Case{17, 528464, 1056848}, Case{18, 528464, 2625680}, Case{19, 1052752, 4722832},
          Case{20, 1052752, 1052752}, Case{21, 1050704, 1052752}, Case{22, 1050704, 1050704}}) {
        IppsFFTSpec_C_64fc* complexSpec = nullptr;
        IppsFFTSpec_R_64f* realSpec = nullptr;
        ASSERT_EQ(own::ippsFFTInitAlloc_C_64fc(&complexSpec, c.order, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone), 0);
        ASSERT_EQ(own::ippsFFTInitAlloc_R_64f(&realSpec, c.order, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone), 0);
        int complexSize = -1, realSize = -1;
        EXPECT_EQ(own::FFTWorkSize_C(complexSpec, &complexSize), ippStsNoErr);
        EXPECT_EQ(own::FFTWorkSize_R(realSpec, &realSize), ippStsNoErr);
        EXPECT_EQ(complexSize, c.complexSize + apart(c.order)) << c.order;
        EXPECT_EQ(realSize, c.realSize + apart(c.order - 1)) << c.order;
        // The library-named query the binding units offer answers the same.
        int boundSize = -1;
        EXPECT_EQ(own::ippsFFTGetBufSize_R_64f(realSpec, &boundSize), ippStsNoErr);
        EXPECT_EQ(boundSize, c.realSize + apart(c.order - 1)) << c.order;
        own::ippsFFTFree_C_64fc(complexSpec);
        own::ippsFFTFree_R_64f(realSpec);
    }
}

// Wherever a work buffer starts, the data kept apart start on a line at one
// place against the record's twiddles within 4 KB (what their speed hangs
// on), after the columns' part, and end within the plan's room.
TEST(FFTLargePlan, ApartDataKeepTheirPlaceAgainstTheTwiddlesWithinTheRoom)
{
    int records = 0;
    for (const bool real : {false, true}) {
        for (int order = 13; order <= 17; ++order) {
            IppsFFTSpec_C_64fc* complexSpec = nullptr;
            IppsFFTSpec_R_64f* realSpec = nullptr;
            const own::FFTSpecRecord* spec = nullptr;
            if (real) {
                ASSERT_EQ(own::ippsFFTInitAlloc_R_64f(&realSpec, order, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone), 0);
                spec = realSpec;
            } else {
                ASSERT_EQ(own::ippsFFTInitAlloc_C_64fc(&complexSpec, order, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone), 0);
                spec = complexSpec;
            }
            const int m = real ? order - 1 : order;
            if (spec->apartWorkSize > 0) {
                ++records;
                const std::size_t columns = own::FFTLargeSizes(spec->split, m).work;
                // Every value, and a line after each row.
                const std::size_t data = (std::size_t{16} << m) + (std::size_t{64} << spec->split.rowBits[0]);
                const auto twiddles = reinterpret_cast<std::uintptr_t>(spec->twiddleBlock);
                std::vector<unsigned char> room(static_cast<std::size_t>(spec->planWorkSize) + 4096);
                std::set<std::uintptr_t> places;
                for (std::size_t start = 0; start < 4096; start += 16) {
                    unsigned char* work = room.data() + start;
                    const auto at = reinterpret_cast<std::uintptr_t>(own::FFTApartData(spec, work, m));
                    const auto from = reinterpret_cast<std::uintptr_t>(work);
                    EXPECT_EQ(at % 64, 0u) << order << " " << start;
                    EXPECT_GE(at, from + columns) << order << " " << start;
                    EXPECT_LE(at + data, from + static_cast<std::size_t>(spec->planWorkSize)) << order << " " << start;
                    places.insert((at - twiddles) % 4096);
                }
                EXPECT_EQ(places.size(), 1u) << order << (real ? " real" : "");
            }
            if (real) {
                own::ippsFFTFree_R_64f(realSpec);
            } else {
                own::ippsFFTFree_C_64fc(complexSpec);
            }
        }
    }
    if (records == 0) {
        GTEST_SKIP() << "no record of this copy keeps data apart";
    }
}

} // namespace
