// The complex FFT's entry points: argument checks, work buffers and the exact
// small cases. Accuracy per order is proven in fft_orders_test.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "primitives/fft/fft_complex.h"
#include "primitives/fft/fft_real.h"
#include "tests/primitives/fft_reference.h"

namespace {

using fft_test::RandomComplex;

// An address that is compared and never dereferenced; unlike null, it shows whether a failed
// creation wrote to the caller's pointer.
IppsFFTSpec_C_64fc* const kUntouched = reinterpret_cast<IppsFFTSpec_C_64fc*>(0x1234);

TEST(ComplexFFT, CreationRejectsBadOrdersFlagsAndNullWithoutWritingTheSpec)
{
    struct Case {
        int order, flag;
        IppStatus status;
    };
    // Orders fail on both sides of the range. Flag 3 is two valid flags joined, and is refused
    // like 0 and 16; the last case shows that a small order has its flag checked too.
    for (const Case c : {Case{31, IPP_FFT_NODIV_BY_ANY, ippStsFftOrderErr},
                         Case{-1, IPP_FFT_DIV_FWD_BY_N, ippStsFftOrderErr}, Case{4, 0, ippStsFftFlagErr},
                         Case{4, 3, ippStsFftFlagErr}, Case{12, 16, ippStsFftFlagErr}, Case{2, 0, ippStsFftFlagErr}}) {
        IppsFFTSpec_C_64fc* spec = kUntouched;
        EXPECT_EQ(own::ippsFFTInitAlloc_C_64fc(&spec, c.order, c.flag, ippAlgHintNone), c.status)
            << c.order << " " << c.flag;
        EXPECT_EQ(spec, kUntouched);
    }
    // Order 40 and flag 0 are wrong as well, so this pins the precedence: the null pointer is
    // reported ahead of both.
    EXPECT_EQ(own::ippsFFTInitAlloc_C_64fc(nullptr, 40, 0, ippAlgHintNone), ippStsNullPtrErr);
}

TEST(ComplexFFT, OperationsRejectNullAndRealSpecs)
{
    IppsFFTSpec_R_64f* real = nullptr;
    ASSERT_EQ(own::ippsFFTInitAlloc_R_64f(&real, 6, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone), ippStsNoErr);
    // The cast changes only the pointer's type, so a callee can tell the kind only from what the
    // record itself holds.
    auto* asComplex = reinterpret_cast<IppsFFTSpec_C_64fc*>(real);
    IppsFFTSpec_C_64fc* spec = nullptr;
    ASSERT_EQ(own::ippsFFTInitAlloc_C_64fc(&spec, 6, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone), ippStsNoErr);

    const std::vector<Ipp64fc> src = RandomComplex(64, 1);
    // The fill value shows below that none of the refused calls wrote to the destination.
    std::vector<Ipp64fc> dst(64, Ipp64fc{7.0, 7.0});
    for (auto* transform : {own::ippsFFTFwd_CToC_64fc, own::ippsFFTInv_CToC_64fc}) {
        EXPECT_EQ(transform(src.data(), dst.data(), nullptr, nullptr), ippStsNullPtrErr);
        // Both data pointers are null here too, yet the mismatch is expected: the record's kind is
        // checked before the data.
        EXPECT_EQ(transform(nullptr, nullptr, asComplex, nullptr), ippStsContextMatchErr);
        EXPECT_EQ(transform(nullptr, dst.data(), spec, nullptr), ippStsNullPtrErr);
        EXPECT_EQ(transform(src.data(), nullptr, spec, nullptr), ippStsNullPtrErr);
    }
    for (const Ipp64fc v : dst) {
        EXPECT_EQ(v.re, 7.0);
        EXPECT_EQ(v.im, 7.0);
    }
    int size = -1;
    EXPECT_EQ(own::FFTWorkSize_C(asComplex, &size), ippStsContextMatchErr);
    EXPECT_EQ(own::FFTWorkSize_C(spec, nullptr), ippStsNullPtrErr);
    EXPECT_EQ(own::FFTWorkSize_C(nullptr, &size), ippStsNullPtrErr);

    // A real FFT record freed as complex is refused and stays intact for its own free.
    EXPECT_EQ(own::ippsFFTFree_C_64fc(asComplex), ippStsContextMatchErr);
    // Freeing must still succeed after the refused attempt above, which shows that the attempt
    // released and changed nothing.
    EXPECT_EQ(own::ippsFFTFree_R_64f(real), ippStsNoErr);
    EXPECT_EQ(own::ippsFFTFree_C_64fc(nullptr), ippStsNullPtrErr);
    EXPECT_EQ(own::ippsFFTFree_C_64fc(spec), ippStsNoErr);
}

TEST(ComplexFFT, SmallOrdersAreExact)
{
    // Order 0 copies (times 1.0 under every flag); order 1 with flag 1 halves
    // the butterfly forward and leaves the inverse unscaled.
    IppsFFTSpec_C_64fc* spec = nullptr;
    for (const int flag : fft_test::kFlags) {
        ASSERT_EQ(own::ippsFFTInitAlloc_C_64fc(&spec, 0, flag, ippAlgHintNone), ippStsNoErr);
        const Ipp64fc x{0.3, -1.7};
        Ipp64fc y{}, z{};
        EXPECT_EQ(own::ippsFFTFwd_CToC_64fc(&x, &y, spec, nullptr), ippStsNoErr);
        EXPECT_EQ(own::ippsFFTInv_CToC_64fc(&x, &z, spec, nullptr), ippStsNoErr);
        // Compared with == and no tolerance: with one point, N is 1 and so is sqrt(N), hence no
        // flag may change a bit.
        EXPECT_TRUE(y.re == x.re && y.im == x.im && z.re == x.re && z.im == x.im) << flag;
        EXPECT_EQ(own::ippsFFTFree_C_64fc(spec), ippStsNoErr);
    }
    ASSERT_EQ(own::ippsFFTInitAlloc_C_64fc(&spec, 1, IPP_FFT_DIV_FWD_BY_N, ippAlgHintNone), ippStsNoErr);
    const Ipp64fc x[2] = {{1.0, 2.0}, {0.5, -4.0}};
    Ipp64fc y[2], z[2];
    own::ippsFFTFwd_CToC_64fc(x, y, spec, nullptr);
    own::ippsFFTInv_CToC_64fc(x, z, spec, nullptr);
    // Forward is sum and difference, halved: (1 + 0.5)/2 = 0.75, (2 - 4)/2 = -1, (1 - 0.5)/2 =
    // 0.25, (2 + 4)/2 = 3. The inverse gives the same without halving. All these values are exact
    // in binary, so == is fair.
    EXPECT_TRUE(y[0].re == 0.75 && y[0].im == -1.0 && y[1].re == 0.25 && y[1].im == 3.0);
    EXPECT_TRUE(z[0].re == 1.5 && z[0].im == -2.0 && z[1].re == 0.5 && z[1].im == 6.0);
    own::ippsFFTFree_C_64fc(spec);
}

TEST(ComplexFFT, WorkBufferIsUsedFromItsNext16ByteBoundaryAndAllocatedWhenMissing)
{
    for (const int order : {12, 13, 21}) {
        IppsFFTSpec_C_64fc* spec = nullptr;
        ASSERT_EQ(own::ippsFFTInitAlloc_C_64fc(&spec, order, IPP_FFT_DIV_INV_BY_N, ippAlgHintNone), ippStsNoErr);
        int size = 0;
        ASSERT_EQ(own::FFTWorkSize_C(spec, &size), ippStsNoErr);
        // Makes sure that these orders do ask for work memory; with a size of 0 the comparison
        // below would prove nothing about the buffer.
        ASSERT_GT(size, 16);
        const std::size_t n = fft_test::Points(order);
        const std::vector<Ipp64fc> src = RandomComplex(n, 3);
        // The vector named own hides the namespace only as a plain name: before :: the language
        // looks up just namespaces, types and templates, so own::ippsFFTInv_CToC_64fc still
        // resolves.
        std::vector<Ipp64fc> own(n), given(n);
        ASSERT_EQ(own::ippsFFTInv_CToC_64fc(src.data(), own.data(), spec, nullptr), ippStsNoErr);
        // The reported size leaves room for any misalignment of the buffer.
        std::vector<Ipp8u> buffer(static_cast<std::size_t>(size) + 1);
        // The one extra byte pays for the offset, so the callee gets exactly the reported size.
        // From a 16-byte aligned allocation, an offset of 1 is the worst case: 15 bytes are lost
        // before the next boundary.
        ASSERT_EQ(own::ippsFFTInv_CToC_64fc(src.data(), given.data(), spec, buffer.data() + 1), ippStsNoErr);
        // Compared bit for bit: where the work memory comes from must not change the result.
        EXPECT_EQ(std::memcmp(own.data(), given.data(), n * sizeof(Ipp64fc)), 0) << order;
        own::ippsFFTFree_C_64fc(spec);
    }
}

} // namespace
