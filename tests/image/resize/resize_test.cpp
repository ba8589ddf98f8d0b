#include <gtest/gtest.h>

#include "image/resize/resize.h"
#include "tests/image/image_kit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace resize_test {

using namespace own;
using image_test::GuardedImage;

namespace {

// Per destination pixel along one axis: source index k (ROI-relative) and the
// fraction t (or the 14-bit weight) by the index and weight rules.
struct Tap {
    int k;
    long double t;
    int w;
};

std::vector<Tap> Taps(int mode, bool fixedPoint, int dst, int roiLength, double factor, int roiStart, int image)
{
    std::vector<Tap> taps;
    long double step = 0, pos = 0;
    if (mode == 1) {
        step = 1.0L / factor;
        pos = step / 2;
    } else if (roiLength * static_cast<long double>(factor) > 1) {
        step = (roiLength - 1) / (roiLength * static_cast<long double>(factor) - 1);
    }
    for (int j = 0; j < dst; ++j, pos += step) {
        int k = static_cast<int>(pos + 1e-7L);
        long double t = pos - k;
        int w = 0;
        if (mode == 1) {
            k = std::min(k, roiLength - 1);
        } else if (mode == 2) {
            if (k >= image - roiStart - 1) {
                k = image - roiStart - 2;
                t = 1;
                w = 16384;
            } else {
                w = static_cast<int>((pos - k) * 16384 + 1e-7L);
            }
            if (!fixedPoint) t = static_cast<float>(t);
        } else if (mode == 4) {
            const int a = roiStart + k;
            if (a >= image - 1)
                k -= 2, t = 2;
            else if (a == 0)
                k += 1, t = static_cast<float>(pos - k);
            else if (a == image - 2)
                k -= 1, t = static_cast<float>(pos - k);
            else
                t = static_cast<float>(t);
        } else {
            t = static_cast<float>(t);
        }
        taps.push_back({k, t, w});
    }
    return taps;
}

long double Cubic(long double a, long double b, long double c, long double d, long double t, long double coeff)
{
    return a + (1 + t) * (b - a) + (t * (1 + t) / 2) * (c - 2 * b + a) + coeff * (d - 3 * c + 3 * b - a);
}

template <class T>
T Round(long double v)
{
    if constexpr (std::is_floating_point_v<T>) return static_cast<T>(v);
    const long double n = std::trunc(v + 0.5000001L);
    return static_cast<T>(std::clamp<long double>(n, 0, std::numeric_limits<T>::max()));
}

// The destination pixel (i, j), channel c, computed from the source alone.
template <class T>
long double Reference(const GuardedImage<T>& s, ImageRect roi, int mode, const Tap& tx, const Tap& ty, int c,
                      const float* wx, const float* wy)
{
    auto at = [&](int x, int y) -> long double { return s.at(roi.x + x, roi.y + y, c); };
    auto horizontal = [&](int y) -> long double {
        const int k = tx.k;
        if (mode == 2) {
            if constexpr (std::is_same_v<T, Ipp8u>)
                return (static_cast<int>(at(k, y)) * (16384 - tx.w) + static_cast<int>(at(k + 1, y)) * tx.w + 128) >> 8;
            else if constexpr (std::is_same_v<T, Ipp16u>)
                return (static_cast<int>(at(k, y)) * (16384 - tx.w) + static_cast<int>(at(k + 1, y)) * tx.w + 8192) >>
                       14;
            else
                return static_cast<float>(at(k, y) + (at(k + 1, y) - at(k, y)) * tx.t);
        }
        if (mode == 4)
            return static_cast<float>(
                Cubic(at(k - 1, y), at(k, y), at(k + 1, y), at(k + 2, y), tx.t, (tx.t - 1) * tx.t * (1 + tx.t) / 6));
        long double v = 0;
        for (int q = 0; q < 6; ++q)
            v += static_cast<long double>(wx[q]) * at(std::clamp(k - 2 + q, -roi.x, s.width() - roi.x - 1), y);
        return static_cast<float>(v);
    };
    const int k = ty.k;
    if (mode == 1) return at(tx.k, ty.k);
    if (mode == 2) {
        if constexpr (std::is_same_v<T, Ipp8u>)
            return (static_cast<int>(horizontal(k)) * (16384 - ty.w) + static_cast<int>(horizontal(k + 1)) * ty.w +
                    524288) >>
                   20;
        else if constexpr (std::is_same_v<T, Ipp16u>)
            return (static_cast<long long>(horizontal(k)) * (16384 - ty.w) +
                    static_cast<long long>(horizontal(k + 1)) * ty.w + 8192) >>
                   14;
        else
            return static_cast<float>(horizontal(k + 1) * ty.t + horizontal(k) * (1 - ty.t));
    }
    if (mode == 4)
        return Round<T>(Cubic(horizontal(k - 1), horizontal(k), horizontal(k + 1), horizontal(k + 2), ty.t,
                              static_cast<float>((ty.t - 1) * ty.t * (1 + ty.t) / 6)));
    long double v = 0;
    for (int q = 0; q < 6; ++q)
        v += static_cast<long double>(wy[q]) * horizontal(std::clamp(k - 2 + q, -roi.y, s.height() - roi.y - 1));
    return Round<T>(v);
}

// One resize by the engine against the reference, every pixel (untouched ones
// outside the fitted destination and channels keep their fill).
// (`twoLevels`: only the least and the greatest value, the extremes of every difference.)
template <class T>
void CheckAgainstReference(ResizeElement element, std::mt19937& rng, int mode, int channels, int stride, int sw, int sh,
                           ImageRect roi, double fx, double fy, bool twoLevels = false)
{
    GuardedImage<T> src(sw, sh, stride, 2);
    const double top = std::is_floating_point_v<T> ? 1.0 : static_cast<double>(std::numeric_limits<T>::max());
    src.FillRandom(rng, 0, top);
    if (twoLevels)
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x)
                for (int e = 0; e < stride; ++e)
                    src.at(x, y, e) = static_cast<T>(rng() % 2 ? top : 0);
    const int cw = std::min(roi.width, sw - roi.x), ch = std::min(roi.height, sh - roi.y);
    int dw = static_cast<int>(cw * fx + 3), dh = static_cast<int>(ch * fy + 3); // cut by the fit
    GuardedImage<T> dst(dw, dh, stride, 1);
    dst.Fill(T(7));
    ASSERT_EQ(ResizeEngine(src.data(), sw, sh, src.step(), roi, dst.data(), dst.step(), dw, dh, fx, fy, stride,
                           channels, element, mode),
              0);
    int fw = dw, fh = dh;
    ASSERT_TRUE(FitResizeLength(cw, fx, fw) && FitResizeLength(ch, fy, fh));
    const bool fixed = mode == 2 && !std::is_floating_point_v<T>;
    const auto tx = Taps(mode, fixed, fw, cw, fx, roi.x, sw), ty = Taps(mode, fixed, fh, ch, fy, roi.y, sh);
    std::vector<float> fracX, fracY, wx(6 * fw), wy(6 * fh);
    for (const Tap& t : tx)
        fracX.push_back(static_cast<float>(t.t));
    for (const Tap& t : ty)
        fracY.push_back(static_cast<float>(t.t));
    LanczosWeights(fracX.data(), fw, wx.data());
    LanczosWeights(fracY.data(), fh, wy.data());
    const ImageRect clipped{roi.x, roi.y, cw, ch};
    for (int j = 0; j < dh; ++j)
        for (int i = 0; i < dw; ++i)
            for (int c = 0; c < stride; ++c) {
                if (i >= fw || j >= fh || c >= channels) {
                    ASSERT_EQ(dst.at(i, j, c), T(7)) << "untouched " << i << "," << j;
                    continue;
                }
                const T want = static_cast<T>(Reference(src, clipped, mode, tx[i], ty[j], c, &wx[6 * i], &wy[6 * j]));
                if constexpr (std::is_floating_point_v<T>) {
                    ASSERT_NEAR(dst.at(i, j, c), want, std::fabs(want) * 1.2e-7 + 1e-30)
                        << "mode " << mode << " at " << i << "," << j;
                } else {
                    ASSERT_EQ(dst.at(i, j, c), want)
                        << "mode " << mode << " channels " << channels << " stride " << stride << " width " << sw
                        << " at " << i << "," << j << " factors " << fx << " " << fy;
                }
            }
    EXPECT_TRUE(dst.GuardsIntact() && src.GuardsIntact());
}

template <class T>
void CompareWithReference(ResizeElement element, unsigned seed)
{
    std::mt19937 rng(seed);
    for (int trial = 0; trial < 32; ++trial) {
        const int mode = std::vector<int>{1, 2, 4, 16}[trial % 4];
        const int channels = std::vector<int>{1, 3, 4, 2}[(trial / 4) % 4];
        // Three channels also in four-element pixels; two channels (the general
        // layout of the engine) in three-element pixels.
        const int stride = channels == 2 ? 3 : (channels == 3 && trial % 2 ? 4 : channels);
        const int sw = 8 + static_cast<int>(rng() % 30), sh = 8 + static_cast<int>(rng() % 30);
        const ImageRect roi{static_cast<int>(rng() % 3), static_cast<int>(rng() % 3), sw, sh}; // clipped by the engine
        const double fx = 0.3 + (rng() % 300) / 100.0, fy = 0.3 + (rng() % 300) / 100.0;
        CheckAgainstReference<T>(element, rng, mode, channels, stride, sw, sh, roi, fx, fy);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

} // namespace

TEST(Resize, EngineMatchesNaiveReference8u) { CompareWithReference<Ipp8u>(ResizeElement::u8, 71); }
TEST(Resize, EngineMatchesNaiveReference16u) { CompareWithReference<Ipp16u>(ResizeElement::u16, 72); }
TEST(Resize, EngineMatchesNaiveReference32f) { CompareWithReference<Ipp32f>(ResizeElement::f32, 73); }

// The 8-bit linear rows work in blocks of eight or sixteen values with a
// remainder one at a time, and gather one-channel taps from a sixteen-byte
// or thirty-two-byte window where they fit in it and not past the row: destination widths
// around those block sizes, factors whose taps fit the window or spread
// beyond it, and regions ending at the image's edge.
TEST(Resize, LinearBytesOverBlocksAndRemainders)
{
    std::mt19937 rng(75);
    const int layouts[][2] = {{1, 1}, {3, 3}, {4, 4}, {3, 4}};
    for (const auto& layout : layouts)
        for (int sw : {9, 17, 40, 67, 130})
            for (double fx : {0.2, 0.26, 0.34, 0.5, 0.93, 1.0, 1.7, 3.1}) {
                const ImageRect roi{sw % 3, 1, sw, 6};
                CheckAgainstReference<Ipp8u>(ResizeElement::u8, rng, 2, layout[0], layout[1], sw, 6, roi, fx, 1.3);
                if (HasFatalFailure()) return;
            }
}

TEST(Resize, LanczosWeightsAndTable)
{
    EXPECT_EQ(LanczosKernelTable[100], 0.0f);
    EXPECT_EQ(LanczosKernelTable[200], 0.0f);
    EXPECT_NEAR(LanczosKernelTable[50], 0.6079271f, 1e-7);
    EXPECT_NEAR(LanczosKernelTable[150], -0.1350949f, 1e-7);
    EXPECT_NEAR(LanczosKernelTable[250], 0.0243171f, 1e-7);
    const float t[3] = {0.0f, 0.5f, 0.25f};
    float w[18];
    LanczosWeights(t, 3, w);
    const float want[18] = {0,          0,           1,          0,          0,           0,
                            0.0244565f, -0.1358696f, 0.6114131f, 0.6114131f, -0.1358696f, 0.0244565f,
                            0.0301123f, -0.1332746f, 0.8927708f, 0.2710105f, -0.0679973f, 0.0073783f};
    for (int i = 0; i < 18; ++i)
        EXPECT_NEAR(w[i], want[i], 2e-7) << i;
}

TEST(Resize, EntryPointStatusesAndFit)
{
    std::vector<Ipp8u> src(50 * 50, 9), dst(200 * 200, 0);
    auto run = [&](IppiRect roi, IppiSize d, double fx, double fy, int mode) {
        return ippiResize_8u_C1R(src.data(), {50, 50}, 50, roi, dst.data(), 200, d, fx, fy, mode);
    };
    EXPECT_EQ(run({0, 0, 50, 50}, {10, 10}, 1.5, 0.5, 8), -22);
    EXPECT_EQ(run({0, 0, 50, 50}, {25, 25}, 0.5, 0.5, 8), 0);
    EXPECT_EQ(run({0, 0, 50, 50}, {10, 10}, 1, 1, 3), -22);
    EXPECT_EQ(run({50, 0, 10, 10}, {10, 10}, 1, 1, 1), 29);
    EXPECT_EQ(run({0, 0, 50, 50}, {10, 10}, 0, 1, 1), -23);
    EXPECT_EQ(run({0, 0, 1, 1}, {10, 10}, 0.4, 1, 1), -201);
    EXPECT_EQ(run({0, 0, 1, 1}, {10, 10}, 0.6, 1, 1), 0);
    int w = 5;
    ASSERT_TRUE(FitResizeLength(10, 0.3, w));
    EXPECT_EQ(w, 3);
    w = 2;
    ASSERT_TRUE(FitResizeLength(10, 0.3, w));
    EXPECT_EQ(w, 2);
    // Nearest, factor 2: columns 0, 0, 1, 1, 2, 2.
    std::vector<Ipp8u> row = {10, 20, 30}, out(6, 0);
    ASSERT_EQ(ippiResize_8u_C1R(row.data(), {3, 1}, 3, {0, 0, 3, 1}, out.data(), 6, {6, 1}, 2, 1, 1), 0);
    EXPECT_EQ(out, (std::vector<Ipp8u>{10, 10, 20, 20, 30, 30}));
}

TEST(Resize, SuperSampling)
{
    // 4 x 4, factors 0.5: each pixel trunc(0.5 + sum / 4); the block 0, 1, 1, 1 gives 1.
    std::vector<Ipp8u> src = {0, 1, 4, 4, 1, 1, 4, 8, 0, 0, 2, 2, 0, 0, 2, 3}, dst(4, 0);
    ASSERT_EQ(ippiResize_8u_C1R(src.data(), {4, 4}, 4, {0, 0, 4, 4}, dst.data(), 2, {2, 2}, 0.5, 0.5, 8), 0);
    EXPECT_EQ(dst, (std::vector<Ipp8u>{1, 5, 0, 2}));
    // Factor 1 copies.
    std::mt19937 rng(74);
    GuardedImage<Ipp8u> s(7, 5, 3), d(7, 5, 3);
    s.FillRandom(rng, 0, 255);
    ASSERT_EQ(ippiResize_8u_C3R(s.data(), {7, 5}, s.step(), {0, 0, 7, 5}, d.data(), d.step(), {7, 5}, 1, 1, 8), 0);
    EXPECT_EQ(d.Pixels(), s.Pixels());
    // F = G = 2.5 over a 5 x 5 region: pixel (0, 0) takes rows and columns 0, 1
    // and half of 2; the cut row and column past the region are never read
    // (the frame ends there: guard pages).
    GuardedImage<Ipp8u> g(5, 5, 1, 0);
    g.FillRandom(rng, 0, 255);
    GuardedImage<Ipp8u> out(2, 2, 1);
    ASSERT_EQ(ippiResize_8u_C1R(g.data(), {5, 5}, g.step(), {0, 0, 5, 5}, out.data(), out.step(), {2, 2}, 0.4, 0.4, 8),
              0);
    auto weight = [](int p) { return p < 2 ? 1.0L : (p == 2 ? 0.5L : 0.0L); };
    auto weight1 = [](int p) { return p == 2 ? 0.5L : (p > 2 ? 1.0L : 0.0L); };
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            long double sum = 0;
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 5; ++x)
                    sum += (j ? weight1(y) : weight(y)) * (i ? weight1(x) : weight(x)) * g.at(x, y);
            EXPECT_EQ(out.at(i, j), static_cast<int>(0.5L + sum * 0.16L)) << i << "," << j;
        }
    // A large factor averages correctly (no wrap of the sums).
    std::vector<Ipp8u> big(4096 * 4096 / 16, 255);
    Ipp8u one = 0;
    ASSERT_EQ(ippiResize_8u_C1R(big.data(), {1024, 1024}, 1024, {0, 0, 1024, 1024}, &one, 1, {1, 1}, 1.0 / 1024,
                                1.0 / 1024, 8),
              0);
    EXPECT_EQ(one, 255);
}

// Packed 8-bit rows whose width is halved (four channels: or cut to a third or
// a quarter) and whose destination rows take different source rows are made in
// one sweep of both blends over blocks of sixteen values (one and four
// channels) or forty-eight (three), where each block's pixels read source
// pixels two (three, four) apart: block counts with remainders, a last block
// that reads the image's last pixel (the region at its right edge) or pixels
// past the region (a region short of it), rows weighted exactly a half,
// vertical steps to a quarter, every difference's extremes.
TEST(Resize, LinearBytesStridedInOneSweep)
{
    struct Case {
        int sw, sh;
        ImageRect roi;
        double fx, fy;
    };
    const Case cases[] = {
        {40, 6, {0, 0, 40, 6}, 0.5, 0.5}, // one block of one channel
        {64, 12, {0, 0, 64, 12}, 0.5, 0.5},
        {130, 9, {1, 1, 130, 9}, 0.5, 0.5},
        {200, 11, {0, 0, 200, 11}, 0.5, 5.0 / 11}, // rows weighted 8192
        {98, 20, {2, 0, 98, 20}, 0.5, 0.25},
        {517, 7, {3, 2, 517, 7}, 0.5, 0.34},
        {1030, 6, {0, 0, 1000, 6}, 0.5, 0.5}, // the region ends before the image
        {262, 8, {5, 0, 250, 8}, 0.5, 0.5},
        {1030, 6, {0, 0, 999, 6}, 1000.0 / 1998, 0.5}, // source pixels exactly 2i, to the last pixel
        // Runs of 48 and of 12 pixels (three blocks of one or four channels;
        // a step of three between): blocks side by side across a run's end.
        {195, 6, {0, 0, 195, 6}, 97.0 / 195, 0.5},
        {101, 6, {0, 0, 101, 6}, 49.0 / 101, 0.5},
        // Four channels also at a third or a quarter of the width (source
        // pixels three or four apart).
        {200, 9, {1, 0, 200, 9}, 0.34, 0.34},
        {1030, 6, {0, 0, 997, 6}, 333.0 / 997, 0.25}, // exactly 3i, to the last pixel
        {130, 9, {0, 0, 130, 9}, 0.25, 0.25},
        {517, 7, {3, 2, 517, 7}, 0.25, 0.34},
        {66, 12, {1, 0, 66, 12}, 0.26, 0.5},
        {1030, 6, {0, 0, 997, 6}, 1000.0 / 3988, 0.5}, // exactly 4i, to the last pixel
    };
    std::mt19937 rng(76);
    for (int channels : {1, 3, 4})
        for (const Case& c : cases)
            for (bool twoLevels : {false, true}) {
                CheckAgainstReference<Ipp8u>(ResizeElement::u8, rng, 2, channels, channels, c.sw, c.sh, c.roi, c.fx,
                                             c.fy, twoLevels);
                if (HasFatalFailure()) return;
            }
}

} // namespace resize_test
