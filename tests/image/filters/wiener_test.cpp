/*
 * Compares the Wiener filters with a reference that sums each window directly and repeats the
 * filter's float and double steps, so results can be matched exactly. Stats supplies a window's
 * mean and spread, and the tests turn these into the expected pixel, first with noise given by the
 * caller and then with noise the filter estimates and writes back. A flat image and the status
 * codes complete the checks. The precision and order of the arithmetic are part of what is tested;
 * simplifying them can break the equality.
 */
#include <gtest/gtest.h>

#include "image/filters/wiener.h"
#include "tests/image/image_kit.h"

#include <cmath>
#include <random>
#include <vector>

using namespace own;
using image_test::GuardedImage;

namespace {

using WienerForm = IppStatus (*)(const Ipp8u*, int, Ipp8u*, int, IppiSize, IppiSize, IppiPoint, Ipp32f*, Ipp8u*);

// var is the sum of squared deviations over the window, not divided by the pixel count, so noise
// levels must be scaled by the mask area before they are compared with it.
struct Local {
    float mean, var;
};

// Window statistics summed directly, finalised with the filter's float rounding.
Local Stats(const GuardedImage<Ipp8u>& src, int x0, int y0, int x, int y, IppiSize mask, IppiPoint anchor, int ch,
            float nuClamp)
{
    long long s = 0, q = 0;
    // The anchor counts from the far end of the window: it reaches anchor.y rows below the pixel
    // and mask.height - 1 - anchor.y above. A height of 4 with anchor 3 covers the pixel's own row
    // and the three after it.
    for (int r = y - (mask.height - 1 - anchor.y); r <= y + anchor.y; ++r)
        for (int c = x - (mask.width - 1 - anchor.x); c <= x + anchor.x; ++c) {
            const int v = src.at(x0 + c, y0 + r, ch);
            s += v;
            q += v * v;
        }
    const float inverseN = 1.0f / static_cast<float>(mask.width * mask.height);
    // Pixels 1 and 3 give s = 4 and q = 10, so var = 10 - 16 / 2 = 2, with a mean of 2.
    float var = static_cast<float>(static_cast<double>(q) - static_cast<double>(s) * s * inverseN);
    // Raising var to the noise level keeps the gain (var - nu) / var from going negative, and a
    // positive level also keeps the divisor from being zero.
    if (var < nuClamp) var = nuClamp;
    return {static_cast<float>(static_cast<double>(s) * inverseN), var};
}

} // namespace

TEST(Wiener, GivenNoiseMatchesNaiveReference)
{
    std::mt19937 rng(41);
    const struct {
        WienerForm f;
        int stride, filtered;
    } forms[] = {{ippiFilterWiener_8u_C1R, 1, 1}, {ippiFilterWiener_8u_C3R, 3, 3}, {ippiFilterWiener_8u_AC4R, 4, 3}};
    const struct {
        IppiSize roi, mask;
        IppiPoint anchor;
    } cases[] = {
        {{7, 5}, {3, 3}, {1, 1}}, {{13, 1}, {2, 4}, {0, 3}}, {{4, 9}, {5, 2}, {4, 0}}, {{1, 1}, {2, 2}, {1, 0}}};
    for (const auto& form : forms)
        for (const auto& c : cases) {
            // Pixels needed to the left of and above the source pixel. Mask 2x4 with anchor (0, 3)
            // gives x0 = 1 and y0 = 0.
            const int x0 = c.mask.width - 1 - c.anchor.x, y0 = c.mask.height - 1 - c.anchor.y;
            GuardedImage<Ipp8u> src(c.roi.width + c.mask.width - 1, c.roi.height + c.mask.height - 1, form.stride, 2);
            src.FillRandom(rng, 0, 255);
            GuardedImage<Ipp8u> dst(c.roi.width, c.roi.height, form.stride, 1);
            dst.Fill(0xD3);
            int size = 0;
            ASSERT_EQ(ippiFilterWienerGetBufferSize(c.roi, c.mask, form.stride, &size), 0);
            // A guarded buffer of just the reported size, so a filter that needs more than it asks
            // for is caught.
            GuardedImage<Ipp8u> work(size, 1, 1, 0);
            // The second level always smooths fully: 0.3 * 65025 is about 19507 per pixel, above
            // the largest variance bytes can have, 127.5 squared or about 16256. var is then
            // clamped to the noise and the output is the mean.
            Ipp32f noise[3] = {0.02f, 0.3f, 0.005f};
            ASSERT_EQ(form.f(src.pixel(x0, y0), src.step(), dst.data(), dst.step(), c.roi, c.mask, c.anchor, noise,
                             work.data()),
                      0);
            EXPECT_EQ(noise[1], 0.3f); // given noise is not written
            for (int y = 0; y < c.roi.height; ++y)
                for (int x = 0; x < c.roi.width; ++x)
                    for (int ch = 0; ch < form.stride; ++ch) {
                        // The fourth byte of an AC4 pixel must keep its preset value.
                        if (ch >= form.filtered) {
                            ASSERT_EQ(dst.at(x, y, ch), 0xD3);
                            continue;
                        }
                        // Noise is given relative to a full scale of 1, so 255 * 255 = 65025
                        // brings it to pixel units and the mask area matches it to var. 0.02 under
                        // a 3x3 mask becomes about 11704.5.
                        const double nu = static_cast<double>(noise[ch]) * 65025.0 * c.mask.width * c.mask.height;
                        const float nuF = static_cast<float>(nu);
                        const Local l = Stats(src, x0, y0, x, y, c.mask, c.anchor, ch, nuF);
                        // The one-channel form subtracts the noise in double, the others after
                        // narrowing it to float. The clamp in Stats uses the float value for all
                        // of them.
                        const double gainNu = form.stride == 1 ? nu : static_cast<double>(nuF);
                        const double s = src.at(x0 + x, y0 + y, ch);
                        // The cast truncates; there is no rounding to nearest.
                        const int want = static_cast<int>(l.mean + (s - l.mean) * (l.var - gainNu) / l.var);
                        ASSERT_EQ(dst.at(x, y, ch), want)
                            << "stride " << form.stride << " at " << x << "," << y << " ch " << ch << " mean " << l.mean
                            << " var " << l.var << " s " << s;
                    }
            EXPECT_TRUE(dst.GuardsIntact() && work.GuardsIntact());
        }
}

TEST(Wiener, EstimatedNoiseMatchesNaiveReference)
{
    std::mt19937 rng(42);
    const IppiSize roi{6, 4}, mask{3, 2};
    const IppiPoint anchor{1, 1};
    GuardedImage<Ipp8u> src(8, 5, 3);
    src.FillRandom(rng, 0, 255);
    GuardedImage<Ipp8u> dst(6, 4, 3);
    int size = 0;
    ASSERT_EQ(ippiFilterWienerGetBufferSize(roi, mask, 3, &size), 0);
    std::vector<Ipp8u> work(size);
    // One zero entry is enough to have all three levels estimated, the nonzero ones included.
    Ipp32f noise[3] = {0.01f, 0.0f, 0.01f};
    ASSERT_EQ(ippiFilterWiener_8u_C3R(src.pixel(1, 0), src.step(), dst.data(), dst.step(), roi, mask, anchor, noise,
                                      work.data()),
              0);
    for (int ch = 0; ch < 3; ++ch) {
        double acc = 0;
        for (int y = 0; y < 4; ++y) {
            // Rows are averaged first, by multiplying with 1 / 6 for the roi width, and the row
            // means are then divided by the height of 4. Another order of summation could round
            // differently.
            double rowSum = 0;
            for (int x = 0; x < 6; ++x)
                rowSum += Stats(src, 1, 0, x, y, mask, anchor, ch, 0.0f).var;
            acc += rowSum * (1.0 / 6);
        }
        const double a = acc / 4;
        // The level reported back undoes the scaling of the given-noise case: the first factor is
        // about 1 / 65025, the second 1 over the mask area of 3 * 2.
        EXPECT_EQ(noise[ch],
                  static_cast<float>(a * static_cast<double>(1.5378700e-5f) * static_cast<double>(1.0f / 6.0f)))
            << ch; // every entry overwritten
        const float nuF = static_cast<float>(a);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                const Local l = Stats(src, 1, 0, x, y, mask, anchor, ch, nuF);
                const double s = src.at(1 + x, y, ch);
                const int want = static_cast<int>(l.mean + (s - l.mean) * (l.var - nuF) / l.var);
                ASSERT_EQ(dst.at(x, y, ch), want) << x << "," << y;
            }
    }
}

TEST(Wiener, FlatImageWithEstimatedNoiseStoresTheMean)
{
    std::vector<Ipp8u> src(10 * 10, 77), dst(8 * 8, 0), work(4096);
    Ipp32f noise[1] = {0.0f};
    // An offset of 11 is row 1, column 1 of the 10x10 source, which leaves the one-pixel margin a
    // centred 3x3 mask needs around 8x8. With no spread and no noise the gain formula would be 0 /
    // 0, so the mean of 77 is expected.
    ASSERT_EQ(ippiFilterWiener_8u_C1R(src.data() + 11, 10, dst.data(), 8, {8, 8}, {3, 3}, {1, 1}, noise, work.data()),
              0);
    for (Ipp8u v : dst)
        EXPECT_EQ(v, 77);
    EXPECT_EQ(noise[0], 0.0f);
}

TEST(Wiener, StatusesInOrder)
{
    std::vector<Ipp8u> src(400, 1), dst(400), work(8192);
    Ipp32f noise[3] = {0.1f, 0.1f, 0.1f};
    auto run = [&](IppiSize roi, IppiSize mask, IppiPoint anchor, int step, float n0) {
        noise[0] = n0;
        return ippiFilterWiener_8u_C3R(src.data() + 100, step, dst.data(), step, roi, mask, anchor, noise, work.data());
    };
    // Zero roi width comes with a mask width of 1, which is refused on its own in the next call;
    // -6 shows that the roi is tested first.
    EXPECT_EQ(run({0, 2}, {1, 3}, {0, 0}, 30, 0.1f), -6);
    EXPECT_EQ(run({2, 2}, {1, 3}, {0, 0}, 30, 0.1f), -33);
    EXPECT_EQ(run({2, 2}, {2, 2}, {2, 0}, 30, 0.1f), -34);
    EXPECT_EQ(run({2, 2}, {2, 2}, {1, 1}, 0, 0.1f), -14);
    // A noise level has to stay below 1: 1.0 is refused, while 0.99999 passes.
    EXPECT_EQ(run({2, 2}, {2, 2}, {1, 1}, 30, 1.0f), -125);
    EXPECT_EQ(run({2, 2}, {2, 2}, {1, 1}, 30, 0.99999f), 0);
    EXPECT_EQ(ippiFilterWiener_8u_C1R(src.data(), 20, dst.data(), 20, {2, 2}, {2, 2}, {1, 1}, noise, nullptr), -8);
    int size = 0;
    // Two channels are refused; the sizes further down are for 1 and 4.
    EXPECT_EQ(ippiFilterWienerGetBufferSize({10, 2}, {3, 3}, 2, &size), -53);
    EXPECT_EQ(ippiFilterWienerGetBufferSize({10, 2}, {1, 3}, 1, &size), -33);
    ASSERT_EQ(ippiFilterWienerGetBufferSize({10, 2}, {3, 3}, 1, &size), 0);
    EXPECT_EQ(size, 16 * 16 + 15);
    ASSERT_EQ(ippiFilterWienerGetBufferSize({10, 2}, {3, 3}, 4, &size), 0);
    EXPECT_EQ(size, 16 * 44 + 15);
}
