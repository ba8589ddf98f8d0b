/*
 * Tests the cubic interpolation cores, which turn a 4 x 4 window of samples into one value per
 * channel. A reference built from Lagrange weights in extended precision gives the expected value,
 * and a second helper rounds and clamps it to the sample type. Fixed examples cover whole
 * positions, rounding and clamping, random windows cover the rest of the range, and a last test
 * compares interleaved pixels with separate planes.
 */
#include <gtest/gtest.h>

#include "image/geometry/cubic.h"

#include <cmath>
#include <limits>
#include <random>

namespace cubic_test {

using namespace own;

namespace {

// The four-point Lagrange weights in their expanded form, in extended precision.
long double RefWeight(int k, long double t)
{
    switch (k) {
    case 0: return -t / 3 + t * t / 2 - t * t * t / 6;
    case 1: return 1 - t / 2 - t * t + t * t * t / 2;
    case 2: return t + t * t / 2 - t * t * t / 2;
    default: return t * t * t / 6 - t / 6;
    }
}

template <class T>
long double RefValue(const T (&w)[4][4], float fx, float fy)
{
    long double v = 0;
    // Rows are weighted by fy and columns by fx, so w[1][1] is the sample at fraction (0, 0).
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            v += RefWeight(r, fy) * RefWeight(c, fx) * w[r][c];
    return v;
}

template <class T>
T RefStore(long double v)
{
    if constexpr (std::is_integral_v<T>) {
        // Clamping comes before the cast, since converting a value beyond the type's range is
        // undefined. Otherwise 0.5 is added and the fraction dropped, so 0.996 gives 1; negative
        // values give 0.
        if (v > std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
        return v >= 0 ? static_cast<T>(v + 0.5L) : 0;
    } else {
        return static_cast<T>(v);
    }
}

// Picks the core for the sample type and computes one value. The row step is in bytes, so four
// samples take 4, 8 or 16 depending on the type.
template <class T>
T Cubic(const T (&w)[4][4], float fx, float fy)
{
    T out{};
    if constexpr (std::is_same_v<T, Ipp8u>)
        CubicRow_8u(&w[0][0], 4, 1, &out, 1, fx, fy);
    else if constexpr (std::is_same_v<T, Ipp16u>)
        CubicRow_16u(&w[0][0], 8, 1, &out, 1, fx, fy);
    else
        CubicRow_32f(&w[0][0], 16, 1, &out, 1, fx, fy);
    return out;
}

} // namespace

TEST(CubicCores, WholeFractionsReproduceSamples)
{
    Ipp8u w[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            w[r][c] = static_cast<Ipp8u>(17 * r + 3 * c + 1);
    EXPECT_EQ(Cubic(w, 0.0f, 0.0f), w[1][1]);
    EXPECT_EQ(Cubic(w, 1.0f, 1.0f), w[2][2]);
    EXPECT_EQ(Cubic(w, -1.0f, 2.0f), w[3][0]);
    Ipp32f f[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            f[r][c] = 0.1f * static_cast<float>(r * 4 + c) + 0.37f;
    // At these whole positions one weight per axis is 1 and the rest are 0, so even the float core
    // must return the sample exactly. The column follows i and the row follows j, each moved by
    // one because the window starts at -1.
    for (int i = -1; i <= 2; ++i)
        for (int j = -1; j <= 2; ++j)
            EXPECT_EQ(Cubic(f, static_cast<float>(i), static_cast<float>(j)), f[j + 1][i + 1]) << i << " " << j;
}

TEST(CubicCores, ExamplesOfRoundingAndClamping)
{
    Ipp8u spike[4][4] = {};
    spike[0][0] = 255;
    EXPECT_EQ(Cubic(spike, 0.5f, 0.5f), 1); // 255 x w0(0.5)^2 = 0.996
    Ipp8u flat[4][4];
    for (auto& row : flat)
        for (auto& v : row)
            v = 77;
    // The weights sum to 1, so a flat window must give its own value, also at fractions outside 0
    // to 1.
    for (float t : {0.1f, 0.5f, 0.93f, -0.7f, 1.6f})
        EXPECT_EQ(Cubic(flat, t, 1.0f - t), 77) << t;
    Ipp16u top[4][4];
    for (auto& row : top)
        for (auto& v : row)
            v = 65535;
    EXPECT_EQ(Cubic(top, 0.3f, 0.6f), 65535);
    // An overshoot beyond the ceiling clamps; an undershoot below 0 gives 0.
    Ipp16u step[4][4] = {};
    for (int r = 0; r < 4; ++r)
        step[r][2] = step[r][3] = 65535;
    // At 1.3 the weights of the last two columns add up to about 1.196, giving roughly 78380,
    // above the 16-bit limit. At -0.3 they add up to about -0.196, so the result is negative.
    EXPECT_EQ(Cubic(step, 1.3f, 0.0f), 65535);
    EXPECT_EQ(Cubic(step, -0.3f, 0.0f), 0);
}

TEST(CubicCores, RandomWindowsMatchReference)
{
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> byte(0, 255), word(0, 65535);
    std::uniform_real_distribution<float> frac(-1.0f, 2.0f), value(-100.0f, 100.0f);
    for (int trial = 0; trial < 2000; ++trial) {
        Ipp8u b[4][4];
        Ipp16u h[4][4];
        Ipp32f f[4][4];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                b[r][c] = static_cast<Ipp8u>(byte(rng));
                h[r][c] = static_cast<Ipp16u>(word(rng));
                f[r][c] = value(rng);
            }
        const float fx = frac(rng), fy = frac(rng);
        const long double vb = RefValue(b, fx, fy), vh = RefValue(h, fx, fy);
        // Far enough from a rounding boundary for the precision to be irrelevant.
        if (std::fabs(vb - std::floor(vb) - 0.5L) > 1e-9L) {
            EXPECT_EQ(Cubic(b, fx, fy), RefStore<Ipp8u>(vb));
        }
        if (std::fabs(vh - std::floor(vh) - 0.5L) > 1e-9L) {
            EXPECT_EQ(Cubic(h, fx, fy), RefStore<Ipp16u>(vh));
        }
        EXPECT_NEAR(Cubic(f, fx, fy), static_cast<double>(RefValue(f, fx, fy)), 1e-3);
    }
}

TEST(CubicCores, InterleavedAndPlanarShapes)
{
    // A 6 x 4 image of 3-channel pixels in four-element pixels (AC4-like): one
    // call yields three channels; the planar form reads the same values from planes.
    std::mt19937 rng(4);
    std::uniform_int_distribution<int> byte(0, 255);
    Ipp8u pix[4][6 * 4];
    Ipp8u planes[3][4][6];
    for (int r = 0; r < 4; ++r)
        for (int x = 0; x < 6; ++x)
            for (int ch = 0; ch < 4; ++ch) {
                pix[r][x * 4 + ch] = static_cast<Ipp8u>(byte(rng));
                if (ch < 3) planes[ch][r][x] = pix[r][x * 4 + ch];
            }
    Ipp8u out[4] = {9, 9, 9, 9};
    // The pixels are four elements apart but only three channels are requested, so the fourth
    // output must keep its 9.
    CubicRow_8u(&pix[0][4], 24, 4, out, 3, 0.25f, 0.75f); // window starts at pixel 1
    EXPECT_EQ(out[3], 9);
    Ipp8u outPlanes[3][8] = {};
    const Ipp8u* src[3] = {&planes[0][0][0], &planes[1][0][0], &planes[2][0][0]};
    Ipp8u* dst[3] = {outPlanes[0], outPlanes[1], outPlanes[2]};
    // The plane pointers stay at the start of each plane. Index 1 selects the window's first
    // column and index 5 the output element, so the result lands in outPlanes[ch][5].
    CubicRowIndexed_8u(src, 6, 1, dst, 5, 3, 0.25f, 0.75f);
    for (int ch = 0; ch < 3; ++ch) {
        Ipp8u w[4][4];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                w[r][c] = planes[ch][r][1 + c];
        const Ipp8u expected = RefStore<Ipp8u>(RefValue(w, 0.25f, 0.75f));
        EXPECT_EQ(out[ch], expected) << ch;
        EXPECT_EQ(outPlanes[ch][5], expected) << ch;
    }
    CubicRow_8u(&pix[0][0], 24, 4, out, 0, 0.5f, 0.5f); // count 0 writes nothing
    EXPECT_EQ(out[3], 9);
}

} // namespace cubic_test
