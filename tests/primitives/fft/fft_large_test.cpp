// The sizes the large plans report and lay out.
#include <gtest/gtest.h>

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
// the data there in place, and at 2^16, split in eight rows, for 8), and a
// line more; real plans so for their half-length transform.
TEST(FFTLargePlan, WorkSizeQueries)
{
    struct Case {
        int order, complexSize, realSize;
    };
    const bool avx2Copy = own::HasAvx2Fma() && !own::HasAvx512();
    const auto apart = [avx2Copy](int m) {
        return avx2Copy && m >= 13 && m <= 16 ? 64 + (16 << m) + (m == 13 || m == 16 ? 8 : 16) * 64 : 0;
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

} // namespace
