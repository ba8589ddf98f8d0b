// The real FFT in Perm and Pack layouts and the spectrum products.
#include <gtest/gtest.h>

#include <vector>

#include "primitives/fft/fft_complex.h"
#include "primitives/fft/fft_packed.h"
#include "primitives/fft/fft_real.h"
#include "tests/primitives/fft_reference.h"

namespace {

using fft_test::Points;
using fft_test::RandomReal;

// The caller owns the record and frees it. EXPECT is used since ASSERT cannot return from a
// function that yields a value, so after a failed creation the caller may receive null. The
// default flag divides the inverse by N, which lets a round trip give the input back.
IppsFFTSpec_R_64f* MakeSpec(int order, int flag = IPP_FFT_DIV_INV_BY_N)
{
    IppsFFTSpec_R_64f* spec = nullptr;
    EXPECT_EQ(own::ippsFFTInitAlloc_R_64f(&spec, order, flag, ippAlgHintNone), ippStsNoErr);
    return spec;
}

TEST(PackedRealFFT, FourPointExample)
{
    IppsFFTSpec_R_64f* spec = MakeSpec(2, IPP_FFT_NODIV_BY_ANY);
    const double x[4] = {1, 2, 3, 4};
    double perm[4], pack[4];
    ASSERT_EQ(own::RealFFTFwdPerm(x, perm, spec, nullptr), ippStsNoErr);
    ASSERT_EQ(own::RealFFTFwdPack(x, pack, spec, nullptr), ippStsNoErr);
    // The spectrum is X0 = 10, X1 = -2 + 2i, X2 = -2. Perm puts the two real terms first, X0, X2,
    // then the pair X1; Pack keeps the order of frequency: X0, Re X1, Im X1, X2.
    EXPECT_EQ(std::vector<double>(perm, perm + 4), (std::vector<double>{10, -2, -2, 2}));
    EXPECT_EQ(std::vector<double>(pack, pack + 4), (std::vector<double>{10, -2, 2, -2}));
    own::ippsFFTFree_R_64f(spec);
}

TEST(PackedRealFFT, LayoutsAreTheCcsSpectrumRearrangedAndRoundTrip)
{
    for (int order = 0; order <= 14; ++order) {
        SCOPED_TRACE(order);
        const std::size_t n = Points(order);
        const std::vector<double> x = RandomReal(n, 40 + order);
        IppsFFTSpec_R_64f* spec = MakeSpec(order);
        // CCS holds n/2 + 1 complex values, two doubles more than the packed layouts, which leave
        // out the imaginary parts known to be zero.
        std::vector<double> ccs(n + 2), perm(n), pack(n);
        ASSERT_EQ(own::ippsFFTFwd_RToCCS_64f(x.data(), ccs.data(), spec, nullptr), ippStsNoErr);
        ASSERT_EQ(own::RealFFTFwdPerm(x.data(), perm.data(), spec, nullptr), ippStsNoErr);
        ASSERT_EQ(own::RealFFTFwdPack(x.data(), pack.data(), spec, nullptr), ippStsNoErr);
        // Perm is the first n CCS values except for slot 1, where CCS has the zero imaginary part
        // of X0.
        std::vector<double> wantPerm(ccs.begin(), ccs.begin() + static_cast<long>(n));
        std::vector<double> wantPack = {ccs[0]};
        // With a single point there is no half-frequency term, and the spectrum is ccs[0] alone.
        if (n >= 2) {
            wantPerm[1] = ccs[n];
            // Takes ccs[2] to ccs[n], n - 1 values after the first, and so skips the zeros at 1
            // and n + 1. For n = 4, {10, 0, -2, 2, -2, 0} becomes {10, -2, 2, -2}.
            wantPack.insert(wantPack.end(), ccs.begin() + 2, ccs.begin() + static_cast<long>(n) + 1);
        }
        EXPECT_EQ(perm, wantPerm);
        EXPECT_EQ(pack, wantPack);

        // Back through both inverses, in place and into another array.
        for (const bool packed : {false, true}) {
            auto inverse = packed ? own::RealFFTInvPack : own::RealFFTInvPerm;
            // A copy, because the in-place inverse below overwrites its input.
            std::vector<double> spectrum = packed ? pack : perm, out(n);
            ASSERT_EQ(inverse(spectrum.data(), out.data(), spec, nullptr), ippStsNoErr);
            EXPECT_LE(fft_test::RelativeRms(out.data(), x, 1), fft_test::Tolerance(order)) << packed;
            // Has to come after the out-of-place call, which still needs the spectrum; both ways
            // must then agree exactly, not just within the tolerance.
            ASSERT_EQ(inverse(spectrum.data(), spectrum.data(), spec, nullptr), ippStsNoErr);
            EXPECT_EQ(spectrum, out) << packed;
        }
        own::ippsFFTFree_R_64f(spec);
    }
}

TEST(PackedRealFFT, MisalignedWorkBufferOfTheReportedSize)
{
    IppsFFTSpec_R_64f* spec = MakeSpec(15);
    int size = 0;
    ASSERT_EQ(own::FFTWorkSize_R(spec, &size), ippStsNoErr);
    ASSERT_GT(size, 0);
    // Three spare bytes make up for the offset of 3 used below, which leaves the buffer misaligned
    // even for a double.
    std::vector<Ipp8u> buffer(static_cast<std::size_t>(size) + 3);
    const std::vector<double> x = RandomReal(Points(15), 7);
    std::vector<double> own(x.size()), given(x.size());
    ASSERT_EQ(own::RealFFTFwdPack(x.data(), own.data(), spec, nullptr), ippStsNoErr);
    ASSERT_EQ(own::RealFFTFwdPack(x.data(), given.data(), spec, buffer.data() + 3), ippStsNoErr);
    EXPECT_EQ(own, given);
    own::ippsFFTFree_R_64f(spec);
}

TEST(PackedRealFFT, RejectsNullAndComplexSpecsWithoutWriting)
{
    IppsFFTSpec_C_64fc* complexSpec = nullptr;
    ASSERT_EQ(own::ippsFFTInitAlloc_C_64fc(&complexSpec, 5, IPP_FFT_DIV_INV_BY_N, ippAlgHintNone), ippStsNoErr);
    auto* wrong = reinterpret_cast<IppsFFTSpec_R_64f*>(complexSpec);
    IppsFFTSpec_R_64f* spec = MakeSpec(5);
    const std::vector<double> x(32, 1.0);
    std::vector<double> y(32, 9.0);
    for (auto* transform : {own::RealFFTFwdPerm, own::RealFFTInvPerm, own::RealFFTFwdPack, own::RealFFTInvPack}) {
        EXPECT_EQ(transform(x.data(), y.data(), wrong, nullptr), ippStsContextMatchErr);
        EXPECT_EQ(transform(x.data(), y.data(), nullptr, nullptr), ippStsNullPtrErr);
        EXPECT_EQ(transform(nullptr, y.data(), spec, nullptr), ippStsNullPtrErr);
        EXPECT_EQ(transform(x.data(), nullptr, spec, nullptr), ippStsNullPtrErr);
    }
    // One check after the loop covers all the refused calls, as none of them may touch the
    // destination.
    EXPECT_EQ(y, std::vector<double>(32, 9.0));
    for (auto* product : {own::PermMul, own::PackMulConj}) {
        EXPECT_EQ(product(nullptr, y.data(), 4), ippStsNullPtrErr);
        // The length is also wrong here, so the null pointer is shown to be reported before the
        // size.
        EXPECT_EQ(product(x.data(), nullptr, 0), ippStsNullPtrErr);
        EXPECT_EQ(product(x.data(), y.data(), 0), ippStsSizeErr);
    }
    own::ippsFFTFree_C_64fc(complexSpec);
    own::ippsFFTFree_R_64f(spec);
}

TEST(SpectrumProducts, PairsFollowTheLayoutOfEachLength)
{
    // Both arrays are longer than any length tried: the products write into the second operand,
    // and its entries from len on must keep b's values.
    const std::vector<double> a = {2, 3, 5, 7, 11, 13};
    const std::vector<double> b = {1, -1, 2, -2, 3, -3};
    struct Case {
        int len;
        std::vector<double> perm, pack;
    };
    // (a + ib)(c + id) for Perm; (a + ib)(c - id) for Pack.
    const Case cases[] = {
        {1, {2, -1, 2, -2, 3, -3}, {2, -1, 2, -2, 3, -3}},
        {2, {2, -3, 2, -2, 3, -3}, {2, -3, 2, -2, 3, -3}},
        {3, {2, 3 * (-1) - 5 * 2, 3 * 2 + 5 * (-1), -2, 3, -3}, {2, 3 * (-1) + 5 * 2, 5 * (-1) - 3 * 2, -2, 3, -3}},
        {4,
         {2, -3, 5 * 2 - 7 * (-2), 5 * (-2) + 7 * 2, 3, -3},
         {2, 3 * (-1) + 5 * 2, 5 * (-1) - 3 * 2, 7 * (-2), 3, -3}},
    };
    for (const Case& c : cases) {
        // Fresh copies for each length, since a product replaces its second operand. At length 3
        // Perm has no half-frequency term, so slots 1 and 2 are a pair: 3 * (-1) - 5 * 2 = -13 and
        // 3 * 2 + 5 * (-1) = 1. At length 4 slot 1 is real, 3 * (-1) = -3, and the pair moves to
        // slots 2 and 3.
        std::vector<double> perm = b, pack = b;
        ASSERT_EQ(own::PermMul(a.data(), perm.data(), c.len), ippStsNoErr);
        ASSERT_EQ(own::PackMulConj(a.data(), pack.data(), c.len), ippStsNoErr);
        EXPECT_EQ(perm, c.perm) << c.len;
        EXPECT_EQ(pack, c.pack) << c.len;
    }
}

TEST(SpectrumProducts, PackSpectrumTimesItsConjugateIsThePowerSpectrum)
{
    const std::vector<double> x = RandomReal(64, 11);
    IppsFFTSpec_R_64f* spec = MakeSpec(6);
    std::vector<double> pack(64);
    ASSERT_EQ(own::RealFFTFwdPack(x.data(), pack.data(), spec, nullptr), ippStsNoErr);
    std::vector<double> power = pack;
    // Both operands are the same array, so this also covers a product whose source is overwritten
    // as it runs.
    ASSERT_EQ(own::PackMulConj(power.data(), power.data(), 64), ippStsNoErr);
    // At an even length the first and last Pack entries are real terms without a partner, so each
    // is simply squared.
    EXPECT_EQ(power[0], pack[0] * pack[0]);
    EXPECT_EQ(power[63], pack[63] * pack[63]);
    // The pairs start at odd places, (1, 2) to (61, 62). The expected sum is formed in long double
    // and rounded to double at the end; the imaginary part is a difference of two equal products,
    // hence exactly zero.
    for (int k = 1; k < 63; k += 2) {
        const long double re = pack[k], im = pack[k + 1];
        EXPECT_EQ(power[k], static_cast<double>(re * re + im * im)) << k;
        EXPECT_EQ(power[k + 1], 0.0) << k;
    }
    own::ippsFFTFree_R_64f(spec);
}

} // namespace
