#include <gtest/gtest.h>

#include "image/common/image_types.h"
#include "image/geometry/kernels/linear_rows_8u.h"
#include "image/geometry/kernels/pixel_sampler.h"
#include "tests/image/image_kit.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace linear_rows_8u_test {

using image_test::GuardedImage;

namespace {

constexpr int kH = 11;
constexpr double kInf = std::numeric_limits<double>::infinity();

// The per-pixel sampler, one position at a time: what the rows must equal.
template <int Layout, LinearRounding Rounding>
void SampleOneByOne(const GuardedImage<Ipp8u>& src, const std::vector<double>& xs, const std::vector<double>& ys,
                    const double* bounds, Ipp8u* dst)
{
    const PixelSampler<Ipp8u, Layout, 1, Rounding> sampler{src.data(), src.step(), src.width() - 1, kH - 1};
    Ipp8u* rows[1] = {dst};
    for (std::size_t j = 0; j < xs.size(); ++j) {
        const double sx = xs[j], sy = ys[j];
        if (!(sx >= bounds[0] && sx <= bounds[2] && sy >= bounds[1] && sy <= bounds[3])) continue;
        sampler.Sample(sx, sy, rows, static_cast<int>(j));
    }
}

// A position along one axis of last index `last`: mostly anywhere in [lo, hi],
// often on or within the 1e-7 index tolerance of a whole number (where the
// index and the fraction change), at or past the last index (where the
// fraction becomes 1), a hair below zero, or not finite.
double Position(std::mt19937& rng, int last, double lo, double hi)
{
    std::uniform_real_distribution<double> any(lo, hi);
    const int kind = static_cast<int>(rng() % 16);
    const double whole = std::floor(any(rng));
    switch (kind) {
    case 0: return whole;
    case 1: return whole - 1e-07;
    case 2: return whole - 0.99e-07;
    case 3: return whole - 1.01e-07;
    case 4: return whole + 0.5;
    case 5: return last;
    case 6: return last + any(rng) * 1e-3;
    case 7: return -1e-9;
    case 8: return rng() % 4 == 0 ? std::numeric_limits<double>::quiet_NaN() : (rng() % 2 ? kInf : -kInf);
    default: return any(rng);
    }
}

template <int Layout, LinearRounding Rounding>
void CompareRuns(std::mt19937& rng, int width, bool bounded, bool frameAtEnd, const std::string& what)
{
    const int elements = LayoutElements(Layout);
    // The frame against the guard page after it or the one before it, so a
    // read past the last byte or before the first one faults.
    GuardedImage<Ipp8u> src(width, kH, elements, 3, frameAtEnd);
    src.FillRandom(rng, 0, 255);
    // Bounded runs test the bounds on positions far outside the image; an
    // unbounded run (as the kernels that clip by spans) stays where the
    // sampler may read: indices from 0, past the last column only by clamping.
    const bool narrow = width < 5;
    const double bounds[4] = {bounded ? (narrow ? 0.5 : 2.0) : -kInf, bounded ? 1.0 : -kInf,
                              bounded ? (narrow ? width - 1.5 : width - 3.0) : kInf, bounded ? kH - 2.0 : kInf};
    for (int n : {0, 1, 3, 4, 7, 20, 203, 220}) {
        std::vector<double> xs(n), ys(n);
        for (int j = 0; j < n; ++j) {
            xs[j] = bounded ? Position(rng, width - 1, -40, width + 40) : Position(rng, width - 1, -0.99, width + 2);
            ys[j] = bounded ? Position(rng, kH - 1, -40, kH + 40) : Position(rng, kH - 1, -0.99, kH + 2);
            if (!bounded && xs[j] < -0.99) xs[j] = -0.5; // below -1 the index would leave the image
            if (!bounded && ys[j] < -0.99) ys[j] = -0.5;
        }
        std::vector<Ipp8u> want(static_cast<std::size_t>(n) * elements + 1), got;
        for (Ipp8u& b : want)
            b = static_cast<Ipp8u>(rng());
        got = want;
        SampleOneByOne<Layout, Rounding>(src, xs, ys, bounds, want.data());
        const LinearRow8uJob job{src.data(), src.step(), width - 1, kH - 1,    xs.data(),
                                 ys.data(),  n,          bounds,    got.data()};
        LinearRow8u(Layout, Rounding, job);
        for (int j = 0; j < n; ++j)
            for (int e = 0; e < elements; ++e)
                ASSERT_EQ(got[j * elements + e], want[j * elements + e])
                    << what << " n " << n << " pixel " << j << " element " << e << " at (" << xs[j] << ", " << ys[j]
                    << ")";
        EXPECT_EQ(got.back(), want.back()) << what << " wrote past the run";
    }
    EXPECT_TRUE(src.GuardsIntact());
}

} // namespace

// The vector rows against the per-pixel sampler, byte for byte, on every
// interleaved layout, both rounding orders, clipped and unclipped, over
// positions that land on every index and fraction rule, with the image
// between guard pages (the rows read some bytes around each corner).
TEST(ImageLinearRows, EveryLayoutAndRoundingMatchesThePerPixelSampler)
{
    std::mt19937 rng(79);
    constexpr auto before = LinearRounding::HalfBeforeBlend, after = LinearRounding::HalfAfterBlend;
    for (int round = 0; round < 40; ++round)
        for (bool bounded : {false, true}) {
            // Widths where the rows read around corners differently: the
            // narrowest that the widest copies take, and narrower ones.
            constexpr int kWidths[] = {37, 8, 7, 3, 2};
            const int width = kWidths[round % 5];
            const bool atEnd = round % 2 == 0;
            const std::string what = std::string(bounded ? "bounded" : "unbounded") + " round " +
                                     std::to_string(round) + " width " + std::to_string(width);
            CompareRuns<0, before>(rng, width, bounded, atEnd, "C1 half before, " + what);
            CompareRuns<1, before>(rng, width, bounded, atEnd, "C3 half before, " + what);
            CompareRuns<2, before>(rng, width, bounded, atEnd, "AC4 half before, " + what);
            CompareRuns<4, before>(rng, width, bounded, atEnd, "C4 half before, " + what);
            CompareRuns<0, after>(rng, width, bounded, atEnd, "C1 half after, " + what);
            CompareRuns<1, after>(rng, width, bounded, atEnd, "C3 half after, " + what);
            CompareRuns<2, after>(rng, width, bounded, atEnd, "AC4 half after, " + what);
            CompareRuns<4, after>(rng, width, bounded, atEnd, "C4 half after, " + what);
        }
}

} // namespace linear_rows_8u_test
