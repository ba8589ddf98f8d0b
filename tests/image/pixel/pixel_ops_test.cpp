/*
 * Tests operations that work pixel by pixel: filling bytes, replacing samples beyond a threshold,
 * summing floats, and splitting interleaved channels into planes, together with the wrapper that
 * resets the floating-point settings around a call. Results are compared with references computed
 * here or with values worked out by hand. The threshold tests share one set of limit and value
 * tables, which RunThreshold hands to the tested function and Reference applies to single samples,
 * so both sides follow the same Kind. The status tests combine several bad arguments in one call
 * to pin down which check comes first.
 */
#include <gtest/gtest.h>

#include "image/binding/float_reset.h"
#include "image/pixel/pixel_ops.h"
#include "primitives/vectors/vector_copy.h"
#include "tests/image/image_kit.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace pixel_ops_test {

using image_test::GuardedImage;

namespace {

// Per-byte references of the thresholds.
Ipp8u RefBoth(Ipp8u v, Ipp8u lt, Ipp8u lv, Ipp8u gt, Ipp8u gv) { return v > gt ? gv : (v < lt ? lv : v); }
// The comparisons are strict, so a sample equal to its limit is kept: with limit 60, 59 is
// replaced and 60 stays.
Ipp8u RefLess(Ipp8u v, Ipp8u t, Ipp8u val) { return v < t ? val : v; }
Ipp8u RefGreater(Ipp8u v, Ipp8u t, Ipp8u val) { return v > t ? val : v; }

// The three channels cover different situations. Channel 0 keeps 60 to 200, channel 1 has equal
// limits and keeps only 100, and channel 2 has limits 0 and 255, which no byte can pass. The
// replacement values differ per channel, so a mix-up of channels shows. Each low limit must stay
// at or below its high limit, or the combined form refuses the call.
const Ipp8u kLowT[3] = {60, 100, 0};
const Ipp8u kLowV[3] = {1, 2, 3};
const Ipp8u kHighT[3] = {200, 100, 255};
const Ipp8u kHighV[3] = {250, 251, 252};

enum class Kind { both, less, greater };

template <int PixelBytes>
IppStatus RunThreshold(Kind kind, const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi)
{
    // Three bytes per pixel select the C3 form and the only other size used, four, the AC4 form.
    // Kind less takes the low tables and greater the high ones, as Reference does; the two
    // switches must be changed together.
    const bool c3 = PixelBytes == 3;
    switch (kind) {
    case Kind::both:
        return c3 ? own::ippiThreshold_LTValGTVal_8u_C3R(src, srcStep, dst, dstStep, roi, kLowT, kLowV, kHighT, kHighV)
                  : own::ippiThreshold_LTValGTVal_8u_AC4R(src, srcStep, dst, dstStep, roi, kLowT, kLowV, kHighT,
                                                          kHighV);
    case Kind::less:
        return c3 ? own::ippiThreshold_LTVal_8u_C3R(src, srcStep, dst, dstStep, roi, kLowT, kLowV)
                  : own::ippiThreshold_LTVal_8u_AC4R(src, srcStep, dst, dstStep, roi, kLowT, kLowV);
    case Kind::greater:
        return c3 ? own::ippiThreshold_GTVal_8u_C3R(src, srcStep, dst, dstStep, roi, kHighT, kHighV)
                  : own::ippiThreshold_GTVal_8u_AC4R(src, srcStep, dst, dstStep, roi, kHighT, kHighV);
    }
    // Reached only for a value outside the enumeration, since each enumerator returns above.
    return -1;
}

// The tables have three entries, so c must be 0 to 2; an alpha sample has no reference value.
Ipp8u Reference(Kind kind, Ipp8u v, int c)
{
    switch (kind) {
    case Kind::both: return RefBoth(v, kLowT[c], kLowV[c], kHighT[c], kHighV[c]);
    case Kind::less: return RefLess(v, kLowT[c], kLowV[c]);
    case Kind::greater: return RefGreater(v, kHighT[c], kHighV[c]);
    }
    return 0;
}

// Every source and destination alignment, row lengths that are and are not
// multiples of 4 bytes (and of 96, longer than 96 bytes too), and steps that are not multiples of 4.
template <int PixelBytes>
void SweepThreshold(Kind kind)
{
    std::mt19937 rng(17 + PixelBytes);
    std::uniform_int_distribution<int> byte(0, 255);
    // With three bytes per pixel, widths 32, 33 and 65 give rows of 96, 99 and 195 bytes: exactly
    // one run of 96, a little more, and two runs with a rest.
    for (int width : {1, 2, 3, 4, 5, 6, 7, 8, 9, 32, 33, 65})
        for (int srcOff = 0; srcOff < 4; ++srcOff)
            for (int dstOff = 0; dstOff < 4; ++dstOff) {
                const int height = 3;
                // Source and destination steps differ, and the few bytes added to each row leave a
                // gap that must come through unchanged in the destination.
                const int srcStep = width * PixelBytes + 5, dstStep = width * PixelBytes + 3;
                // The 8 spare bytes make room for start offsets of up to 3.
                std::vector<Ipp8u> srcBuf(srcStep * height + 8), dstBuf(dstStep * height + 8);
                for (auto& b : srcBuf)
                    b = static_cast<Ipp8u>(byte(rng));
                for (auto& b : dstBuf)
                    b = static_cast<Ipp8u>(byte(rng));
                // The expected buffer starts as a copy of the random destination and only colour
                // samples are replaced in it. Comparing whole buffers therefore also proves that
                // the bytes before the image, between rows and after it, and the alpha bytes of
                // four-byte pixels, are not written.
                const std::vector<Ipp8u> before = dstBuf;
                Ipp8u* src = srcBuf.data() + srcOff;
                Ipp8u* dst = dstBuf.data() + dstOff;
                ASSERT_EQ(RunThreshold<PixelBytes>(kind, src, srcStep, dst, dstStep, {width, height}), StatusOk);
                std::vector<Ipp8u> expected = before;
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        for (int c = 0; c < 3; ++c)
                            expected[dstOff + y * dstStep + x * PixelBytes + c] =
                                Reference(kind, src[y * srcStep + x * PixelBytes + c], c);
                ASSERT_EQ(dstBuf, expected) << "width " << width << " offsets " << srcOff << "," << dstOff;
            }
}

} // namespace

TEST(ImageSet, FillAndStatuses)
{
    // Both arguments are bad here, and the null pointer is reported ahead of the zero length.
    EXPECT_EQ(own::ippsSet_8u(7, nullptr, 0), StatusNullPointer);
    Ipp8u buf[40] = {};
    EXPECT_EQ(own::ippsSet_8u(7, buf, 0), StatusSizeError);
    for (Ipp8u b : buf)
        EXPECT_EQ(b, 0);
    // Starts at an odd offset and stops short of the end: bytes 1 to 37 are set, while 0, 38 and
    // 39 must stay 0.
    EXPECT_EQ(own::ippsSet_8u(9, buf + 1, 37), StatusOk);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(buf[i], i >= 1 && i < 38 ? 9 : 0) << i;
}

TEST(ImageThreshold, AlignmentSweepMatchesThePerByteRule)
{
    for (Kind kind : {Kind::both, Kind::less, Kind::greater}) {
        SweepThreshold<3>(kind);
        SweepThreshold<4>(kind);
    }
}

TEST(ImageThreshold, AlphaIsNeverReadOrWritten)
{
    GuardedImage<Ipp8u> src(7, 3, 4, 1), a(7, 3, 4, 1), b(7, 3, 4, 1);
    std::mt19937 rng(5);
    src.FillRandom(rng, 0, 255);
    // The two destinations start with different fills. Alpha must still show each fill afterwards,
    // while equal colours prove that these were written from the source and owe nothing to the old
    // contents.
    a.Fill(0x11);
    b.Fill(0x22);
    for (Kind kind : {Kind::both, Kind::less, Kind::greater}) {
        ASSERT_EQ(RunThreshold<4>(kind, src.data(), src.step(), a.data(), a.step(), {7, 3}), StatusOk);
        // Only the alpha of the source is rewritten between the two calls. The colours stay, so
        // both results must agree on them.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 7; ++x)
                src.at(x, y, 3) = static_cast<Ipp8u>(x * 31 + y);
        ASSERT_EQ(RunThreshold<4>(kind, src.data(), src.step(), b.data(), b.step(), {7, 3}), StatusOk);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 7; ++x) {
                EXPECT_EQ(a.at(x, y, 3), 0x11);
                EXPECT_EQ(b.at(x, y, 3), 0x22);
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(a.at(x, y, c), b.at(x, y, c));
            }
        EXPECT_TRUE(a.GuardsIntact());
        EXPECT_TRUE(b.GuardsIntact());
    }
}

TEST(ImageThreshold, InPlaceEqualBoundsAndIdentityThresholds)
{
    Ipp8u img[3 * 3] = {9, 10, 11, 10, 10, 10, 11, 9, 10};
    const Ipp8u t[3] = {10, 10, 10}, lv[3] = {0, 0, 0}, gv[3] = {255, 255, 255};
    // Both limits are 10, which is accepted because only a low limit above the high one is an
    // error. In place, 9 becomes 0, 10 stays and 11 becomes 255.
    ASSERT_EQ(own::ippiThreshold_LTValGTVal_8u_C3R(img, 9, img, 9, {3, 1}, t, lv, t, gv), StatusOk);
    const Ipp8u expected[9] = {0, 10, 255, 10, 10, 10, 255, 0, 10};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(img[i], expected[i]) << i;

    Ipp8u row[6] = {0, 1, 128, 200, 254, 255}, out[6] = {};
    // No byte is below 0 or above 255, so the replacement value 77 must never appear in the
    // output.
    const Ipp8u zero[3] = {0, 0, 0}, top[3] = {255, 255, 255}, v[3] = {77, 77, 77};
    ASSERT_EQ(own::ippiThreshold_LTVal_8u_C3R(row, 6, out, 6, {2, 1}, zero, v), StatusOk);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(out[i], row[i]);
    ASSERT_EQ(own::ippiThreshold_GTVal_8u_C3R(row, 6, out, 6, {2, 1}, top, v), StatusOk);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(out[i], row[i]);
}

TEST(ImageThreshold, ChecksInOrderAndWriteNothing)
{
    Ipp8u src[12] = {}, dst[12];
    std::fill(std::begin(dst), std::end(dst), 0x5A);
    // Only channel 1 has its low limit, 9, above the high limit, 5; one bad channel is enough to
    // refuse the call.
    const Ipp8u t[3] = {5, 5, 5}, lowBad[3] = {5, 9, 5};
    // Most rows carry more than one fault, and the expected status names the one found first. The
    // order they fix is: null images, size, steps, null tables, and last the comparison of the
    // limits. Row three, for example, has a zero width, a zero step and a null table, and must
    // report the size.
    struct Case {
        const Ipp8u* src;
        Ipp8u* dst;
        ImageSize roi;
        int srcStep, dstStep;
        const Ipp8u *lt, *lv, *gt, *gv;
        IppStatus expected;
    } cases[] = {
        {src, nullptr, {0, 1}, 12, 12, t, t, t, t, StatusNullPointer},
        {nullptr, dst, {1, 1}, 12, 12, t, t, t, t, StatusNullPointer},
        {src, dst, {0, 1}, 0, 12, nullptr, t, t, t, StatusSizeError},
        {src, dst, {1, -1}, 12, 12, t, t, t, t, StatusSizeError},
        {src, dst, {1, 1}, 12, 0, nullptr, t, t, t, StatusStepError},
        {src, dst, {1, 1}, 0, 12, t, t, t, t, StatusStepError},
        {src, dst, {1, 1}, 12, 12, lowBad, t, t, nullptr, StatusNullPointer},
        {src, dst, {1, 1}, 12, 12, lowBad, t, t, t, StatusThresholdError},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            own::ippiThreshold_LTValGTVal_8u_C3R(c.src, c.srcStep, c.dst, c.dstStep, c.roi, c.lt, c.lv, c.gt, c.gv),
            c.expected);
        EXPECT_EQ(
            own::ippiThreshold_LTValGTVal_8u_AC4R(c.src, c.srcStep, c.dst, c.dstStep, c.roi, c.lt, c.lv, c.gt, c.gv),
            c.expected);
    }
    EXPECT_EQ(own::ippiThreshold_LTVal_8u_C3R(src, 12, dst, 12, {1, 1}, t, nullptr), StatusNullPointer);
    EXPECT_EQ(own::ippiThreshold_GTVal_8u_AC4R(src, 12, dst, 0, {1, 1}, nullptr, t), StatusStepError);
    // After all the refused calls the destination must still hold its fill, so each check has to
    // come before the first write.
    for (Ipp8u b : dst)
        EXPECT_EQ(b, 0x5A);
}

TEST(ImageSum, EvenAndOddColumnsSumApartAtExtendedPrecision)
{
    double sum = -1;
    const float one = 2.5f;
    ASSERT_EQ(own::ippiSum_32f_C1R(&one, 4, {1, 1}, &sum, 0), StatusOk);
    EXPECT_EQ(sum, 2.5);
    const float row3[3] = {1, 2, 3};
    // 1 + 2 + 3 is exact in floating point, so whatever the last argument is, even a negative
    // number, the sum must be exactly 6.
    for (int hint : {0, 1, 2, -7}) {
        ASSERT_EQ(own::ippiSum_32f_C1R(row3, 12, {3, 1}, &sum, hint), StatusOk);
        EXPECT_EQ(sum, 6.0);
    }
    // Pairing decides the result: even columns cancel, odd columns add up to 2;
    // a left-to-right double sum would lose one of them.
    const float pairs[2][4] = {{1e20f, 1, -1e20f, 1}, {0, 0, 0, 0}};
    // Columns 0 and 2 give 1e20 - 1e20 = 0 and columns 1 and 3 give 1 + 1 = 2. Summed from left to
    // right in double, the first 1 would vanish into 1e20 and the result would be 1.
    ASSERT_EQ(own::ippiSum_32f_C1R(&pairs[0][0], 16, {4, 2}, &sum, 0), StatusOk);
    EXPECT_EQ(sum, 2.0);

    // Random image against the independent two-sum reference.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> d(-1000, 1000);
    // Each row has 13 samples in a step of 16 floats. The three floats between rows are random as
    // well, so reading them would change the sum.
    const int w = 13, h = 5, stepFloats = 16;
    std::vector<float> img(stepFloats * h);
    for (float& f : img)
        f = d(rng);
    // The comparison below is exact, so the reference has to add in the same way: one long double
    // sum for even and one for odd columns, joined before the single rounding to double.
    long double a = 0, b = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            (x % 2 ? b : a) += img[y * stepFloats + x];
    ASSERT_EQ(own::ippiSum_32f_C1R(img.data(), stepFloats * 4, {w, h}, &sum, 0), StatusOk);
    EXPECT_EQ(sum, static_cast<double>(a + b));

    // Where long double has fewer than 64 significant bits the tiny terms would be lost in the
    // reference type too, so the check is skipped there.
    if (std::numeric_limits<long double>::digits >= 64) {
        // 1 then 256 tiny samples in the even columns: only an extended-precision
        // sum keeps them (1 + 2^-52); a double sum stays at 1.
        std::vector<float> tiny(513, 0.0f);
        tiny[0] = 1.0f;
        for (int x = 2; x < 513; x += 2)
            tiny[x] = std::ldexp(1.0f, -60);
        ASSERT_EQ(own::ippiSum_32f_C1R(tiny.data(), 513 * 4, {513, 1}, &sum, 0), StatusOk);
        // 256 * 2^-60 = 2^-52, the distance from 1 to the next double. Each term alone is far
        // below half that distance, so a double sum would drop them one by one.
        EXPECT_EQ(sum, 1.0 + std::ldexp(1.0, -52));
    }

    // Null pointers are reported before sizes, and sizes before steps: the third call has both a
    // zero height and a zero step.
    EXPECT_EQ(own::ippiSum_32f_C1R(nullptr, 0, {0, 0}, &sum, 0), StatusNullPointer);
    EXPECT_EQ(own::ippiSum_32f_C1R(&one, 0, {1, 1}, nullptr, 0), StatusNullPointer);
    EXPECT_EQ(own::ippiSum_32f_C1R(&one, 0, {1, 0}, &sum, 0), StatusSizeError);
    EXPECT_EQ(own::ippiSum_32f_C1R(&one, 0, {1, 1}, &sum, 0), StatusStepError);
}

TEST(ImagePlanarCopy, ChannelsGoToTheirPlanes)
{
    std::mt19937 rng(11);
    for (int n : {3, 4}) {
        for (bool contiguous : {false, true}) {
            const int w = 5, h = 4;
            GuardedImage<Ipp8u> src(w, h, n, contiguous ? 0 : 3);
            src.FillRandom(rng, 0, 255);
            std::vector<std::unique_ptr<GuardedImage<Ipp8u>>> owned;
            for (int c = 0; c < n; ++c)
                owned.push_back(std::make_unique<GuardedImage<Ipp8u>>(w, h, 1, contiguous ? 0 : 2));
            auto plane = [&](int c) -> GuardedImage<Ipp8u>& { return *owned[c]; };
            // A single step is passed for all planes, which works because they are built with the
            // same size and padding.
            Ipp8u* ptrs[4] = {};
            for (int c = 0; c < n; ++c)
                ptrs[c] = plane(c).data();
            const IppStatus st = n == 3 ? own::ippiCopy_8u_C3P3R(src.data(), src.step(), ptrs, plane(0).step(), {w, h})
                                        : own::ippiCopy_8u_C4P4R(src.data(), src.step(), ptrs, plane(0).step(), {w, h});
            ASSERT_EQ(st, StatusOk);
            for (int c = 0; c < n; ++c) {
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        EXPECT_EQ(plane(c).at(x, y), src.at(x, y, c));
                EXPECT_TRUE(plane(c).GuardsIntact());
            }
        }
    }
}

TEST(ImagePlanarCopy, NegativeStepsAreUsedAndNilsRejected)
{
    // Bottom-up source and planes: the last row first, steps negative.
    const Ipp8u src[2][6] = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
    Ipp8u p[3][2][2] = {};
    // Each plane pointer is set to row 1, the last, and the step of -2 leads back to row 0. The
    // source is walked in the same direction, so rows keep their places and the comparison needs
    // no flip.
    Ipp8u* planes[3] = {&p[0][1][0], &p[1][1][0], &p[2][1][0]};
    ASSERT_EQ(own::ippiCopy_8u_C3P3R(&src[1][0], -6, planes, -2, {2, 2}), StatusOk);
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(p[c][y][x], src[y][3 * x + c]);

    Ipp8u* holed[4] = {planes[0], planes[1], nullptr, planes[2]};
    EXPECT_EQ(own::ippiCopy_8u_C3P3R(nullptr, 6, planes, 2, {0, 0}), StatusNullPointer);
    EXPECT_EQ(own::ippiCopy_8u_C3P3R(&src[0][0], 6, nullptr, 2, {2, 2}), StatusNullPointer);
    // The hole is the third of four planes and the width is 0: each plane pointer is checked, and
    // before the size.
    EXPECT_EQ(own::ippiCopy_8u_C4P4R(&src[0][0], 6, holed, 2, {0, 2}), StatusNullPointer);
    EXPECT_EQ(own::ippiCopy_8u_C3P3R(&src[0][0], 6, planes, 2, {2, 0}), StatusSizeError);
}

namespace {
// Sets the top bit and mixes in the second argument, so a wrapper that lost bits of the status or
// failed to pass an argument on would be noticed: 0x1234 must come back as 0x80001234.
IppStatus StandIn(const Ipp8u* src, int bits)
{
    return src ? static_cast<IppStatus>(0x80000000u | static_cast<unsigned>(bits)) : StatusNullPointer;
}
} // namespace

TEST(ImageFloatReset, WrapperPassesTheStatusAndLeavesTheResetSettings)
{
    // Puts the thread into settings that differ from the defaults in rounding, raised flags and,
    // with glibc, an enabled trap. After the call all three must be back at the defaults, not at
    // what the caller had; this holds even when the wrapped function returns an error.
    fesetround(FE_UPWARD);
    feraiseexcept(FE_INEXACT);
#ifdef __GLIBC__
    feenableexcept(FE_DIVBYZERO);
#endif
    EXPECT_EQ((WithFloatReset<&StandIn>::Call(nullptr, 0)), StatusNullPointer);
    EXPECT_EQ(fegetround(), FE_TONEAREST);
    EXPECT_EQ(fetestexcept(FE_ALL_EXCEPT), 0);
#ifdef __GLIBC__
    EXPECT_EQ(fegetexcept(), 0);
#endif
#if defined(__x86_64__) || defined(__i386__)
    unsigned short x87 = 0;
    asm volatile("fnstcw %0" : "=m"(x87));
    EXPECT_EQ(x87, 0x037F); // all masked, nearest, 64-bit significand
#endif
    const Ipp8u byte = 0;
    EXPECT_EQ((WithFloatReset<&StandIn>::Call(&byte, 0x1234)), static_cast<IppStatus>(0x80001234u));
}

} // namespace pixel_ops_test
