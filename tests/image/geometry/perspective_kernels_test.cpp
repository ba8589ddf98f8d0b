#include <gtest/gtest.h>

#include "image/common/image_types.h"
#include "image/geometry/kernels/perspective_kernels.h"
#include "tests/image/image_kit.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace perspective_kernels_test {

using image_test::GuardedImage;

namespace {

constexpr int kW = 9, kH = 7;
const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// Runs entry `index` of the unchecked or (with the whole image as ROI) the
// checked table over the whole image with the identity matrix; every written
// channel must equal the source, the rest untouched.
template <class T>
void IdentityCase(int index, bool checked)
{
    const int layout = index % 18 / 3;
    const bool planar = IsPlanarLayout(layout);
    const int elements = planar ? 1 : LayoutElements(layout), channels = LayoutWrittenChannels(layout);
    const int images = planar ? channels : 1;
    std::mt19937 rng(index);
    std::vector<std::unique_ptr<GuardedImage<T>>> src, dst;
    for (int p = 0; p < images; ++p) {
        src.push_back(std::make_unique<GuardedImage<T>>(kW, kH, elements));
        src.back()->FillRandom(rng, 0, 255);
        dst.push_back(std::make_unique<GuardedImage<T>>(kW, kH, elements));
        dst.back()->Fill(T(77));
    }
    const void* srcArg = src[0]->data();
    void* dstArg = dst[0]->data();
    const T* srcPlanes[4] = {};
    T* dstPlanes[4] = {};
    for (int p = 0; p < images; ++p) {
        srcPlanes[p] = src[p]->data();
        dstPlanes[p] = dst[p]->data();
    }
    if (planar) {
        srcArg = srcPlanes;
        dstArg = dstPlanes;
    }
    std::vector<int> spans;
    for (int y = 0; y < kH; ++y) {
        spans.push_back(y == 3 ? 5 : 0); // row 3 is empty: the rows after it still map to themselves
        spans.push_back(y == 3 ? 4 : kW - 1);
    }
    std::vector<double> buffer(2 * kW);
    if (checked)
        PerspectiveBackKernelTable[index](srcArg, dstArg, src[0]->step(), dst[0]->step(), 0, kH - 1, spans.data(),
                                          kIdentity, buffer.data(), 0, 0, kW - 1, kH - 1, kW - 1, kH - 1);
    else
        PerspectiveKernelTable[index](srcArg, dstArg, src[0]->step(), dst[0]->step(), 0, kH - 1, spans.data(),
                                      kIdentity, buffer.data(), kW - 1, kH - 1);
    for (int p = 0; p < images; ++p) {
        EXPECT_EQ(dstPlanes[p], dst[p]->data()) << "plane array changed";
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                for (int e = 0; e < elements; ++e) {
                    const T got = dst[p]->at(x, y, e);
                    if (y == 3 || e >= channels) {
                        ASSERT_EQ(got, T(77)) << index << " " << x << "," << y << "," << e;
                    } else if constexpr (std::is_same_v<T, float>) {
                        ASSERT_NEAR(got, src[p]->at(x, y, e), 1e-4) << index << " " << x << "," << y << "," << e;
                    } else {
                        ASSERT_EQ(got, src[p]->at(x, y, e)) << index << " " << x << "," << y << "," << e;
                    }
                }
        EXPECT_TRUE(dst[p]->GuardsIntact()) << index;
    }
}

// Row 0 of a C1 8u image of four equal rows (cubic needs four), mapped through
// x' = x + shift; returns the written row.
std::vector<int> ShiftedRow(int index, double shift, const std::vector<Ipp8u>& row, bool checked = false, int xs0 = 0,
                            int xs1 = 0, int count = -1)
{
    const int w = static_cast<int>(row.size());
    if (count < 0) count = w;
    std::vector<Ipp8u> src;
    for (int r = 0; r < 4; ++r)
        src.insert(src.end(), row.begin(), row.end());
    std::vector<Ipp8u> dst(count, 200);
    const double m[9] = {1, 0, shift, 0, 1, 0, 0, 0, 1};
    const int spans[2] = {0, count - 1};
    std::vector<double> buffer(2 * count);
    if (checked)
        PerspectiveBackKernelTable[index](src.data(), dst.data(), w, count, 0, 0, spans, m, buffer.data(), xs0, 0, xs1,
                                          3, w - 1, 3);
    else
        PerspectiveKernelTable[index](src.data(), dst.data(), w, count, 0, 0, spans, m, buffer.data(), w - 1, 3);
    return {dst.begin(), dst.end()};
}

} // namespace

TEST(ImagePerspectiveKernels, IdentityInEveryModeLayoutAndType)
{
    for (int index = 0; index < 36; ++index)
        for (bool checked : {false, true}) {
            if (index < 18)
                IdentityCase<Ipp8u>(index, checked);
            else
                IdentityCase<Ipp32f>(index, checked);
        }
}

TEST(ImagePerspectiveKernels, EdgeRules)
{
    const std::vector<Ipp8u> ramp{10, 11, 30, 40, 50, 60};
    // Nearest: 2.5 takes column 3, 2.4999 column 2.
    EXPECT_EQ(ShiftedRow(0, 0.5, ramp, false, 0, 0, 5), (std::vector<int>{11, 30, 40, 50, 60}));
    EXPECT_EQ(ShiftedRow(0, 0.4999, ramp, false, 0, 0, 5), (std::vector<int>{10, 11, 30, 40, 50}));
    // Linear: halfway between 10 and 11 rounds up; at and past the last column it takes that column.
    EXPECT_EQ(ShiftedRow(1, 0.5, ramp)[0], 11);
    EXPECT_EQ(ShiftedRow(1, 1.0, ramp)[5], 60);
    // Cubic on a line is exact; the block moves inside at both ends.
    std::vector<Ipp8u> line;
    for (int x = 0; x < 8; ++x)
        line.push_back(static_cast<Ipp8u>(20 + 10 * x));
    const std::vector<int> cubic = ShiftedRow(2, 0.25, line, false, 0, 0, 7);
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(cubic[x], static_cast<int>(20 + 10 * (x + 0.25) + 0.5)) << x;
    EXPECT_EQ(ShiftedRow(2, -0.6, line)[0], 14); // sx = -0.6 extrapolates through columns 0..3
}

TEST(ImagePerspectiveKernels, CheckedBoundsAreExact)
{
    const std::vector<Ipp8u> row{1, 2, 3, 4, 5, 6, 7, 8};
    // ROI columns 2..5: position 5.0 is sampled; 5.25 and 1.25 are skipped.
    EXPECT_EQ(ShiftedRow(0, 0.0, row, true, 2, 5), (std::vector<int>{200, 200, 3, 4, 5, 6, 200, 200}));
    EXPECT_EQ(ShiftedRow(0, 0.25, row, true, 2, 5), (std::vector<int>{200, 200, 3, 4, 5, 200, 200, 200}));
    // Linear at 5.0 inside the ROI reads column 6 with weight 0.
    EXPECT_EQ(ShiftedRow(1, 0.0, row, true, 2, 5)[5], 6);
    // Cubic at 4.5 uses columns 3..6 (beyond the ROI, inside the image).
    EXPECT_EQ(ShiftedRow(2, 0.5, row, true, 2, 5)[4], 6); // 5.5 rounded half up
    // Unchecked with the same shift writes every pixel.
    EXPECT_EQ(ShiftedRow(0, 0.0, row), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(ImagePerspectiveKernels, PositionsThatAreNotFiniteAreSkipped)
{
    Ipp8u src[4 * 4] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    double buffer[8];
    const int spans[2] = {0, 3};
    const double zero[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};     // 0/0 everywhere
    const double infinite[9] = {0, 0, 1, 0, 0, 1, 0, 0, 0}; // 1/0 everywhere
    for (const double* m : {zero, infinite})
        for (int mode = 0; mode < 3; ++mode) {
            Ipp8u dst[4] = {50, 50, 50, 50};
            PerspectiveKernelTable[mode](src, dst, 4, 4, 0, 0, spans, m, buffer, 3, 3);
            for (Ipp8u b : dst)
                EXPECT_EQ(b, 50) << mode;
            PerspectiveBackKernelTable[mode](src, dst, 4, 4, 0, 0, spans, m, buffer, 0, 0, 3, 3, 3, 3);
            for (Ipp8u b : dst)
                EXPECT_EQ(b, 50) << mode;
        }
    // yLast below yFirst writes nothing.
    Ipp8u dst[4] = {50, 50, 50, 50};
    PerspectiveKernelTable[0](src, dst, 4, 4, 1, 0, spans, kIdentity, buffer, 3, 3);
    for (Ipp8u b : dst)
        EXPECT_EQ(b, 50);
}

TEST(ImagePerspectiveKernels, Ac4ColourDoesNotDependOnSourceAlpha)
{
    std::mt19937 rng(58);
    GuardedImage<Ipp8u> a(6, 5, 4), b(6, 5, 4);
    a.FillRandom(rng, 0, 255);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            for (int e = 0; e < 4; ++e)
                b.at(x, y, e) = e == 3 ? static_cast<Ipp8u>(255 - a.at(x, y, e)) : a.at(x, y, e);
    const double m[9] = {0.9, 0.1, 0.3, -0.05, 0.95, 0.2, 0.001, 0.002, 1};
    const int spans[8] = {0, 4, 0, 4, 1, 3, 0, 4};
    double buffer[10];
    for (int index : {6, 7, 8}) { // 8u AC4 nearest, linear, cubic
        for (bool checked : {false, true}) {
            GuardedImage<Ipp8u> outA(6, 5, 4), outB(6, 5, 4);
            outA.Fill(33);
            outB.Fill(33);
            for (auto [src, out] : {std::pair{&a, &outA}, std::pair{&b, &outB}}) {
                if (checked)
                    PerspectiveBackKernelTable[index](src->data(), out->data(), src->step(), out->step(), 0, 3, spans,
                                                      m, buffer, 0, 0, 4, 3, 5, 4);
                else
                    PerspectiveKernelTable[index](src->data(), out->data(), src->step(), out->step(), 0, 3, spans, m,
                                                  buffer, 5, 4);
            }
            EXPECT_EQ(outA.Pixels(), outB.Pixels()) << index;
            EXPECT_NE(outA.Pixels(), std::vector<Ipp8u>(6 * 5 * 4, 33)) << index;
        }
    }
}

// The row positions against the loop that defines them (extended running sums,
// one extended reciprocal per pixel, each product rounded to double), bit for
// bit: rows of even and odd length (the positions go two at a time), sums that
// round at every step, a denominator that crosses zero (infinite and signed
// positions), one that is not a number, and the position after a long row.
TEST(ImagePerspectiveKernels, RowPositionsAreTheExtendedLoopsBitForBit)
{
    struct RowCase {
        const char* what;
        double numX, numY, den, m0, m3, m6;
        int n;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const RowCase cases[] = {
        {"empty", 1, 2, 1, 0.1, 0.2, 0.001, 0},
        {"one", 20.25, 15.5, 1.00003, 0.9, 0.02, 0.00002, 1},
        {"two", 20.25, 15.5, 1.00003, 0.9, 0.02, 0.00002, 2},
        {"three", 20.25, 15.5, 1.00003, 0.9, 0.02, 0.00002, 3},
        {"inexact steps", 0.1, 1.0 / 3, 0.7, 0.1, -1.0 / 7, 1e-3 / 3, 1001},
        {"through zero", -5.5, 3.25, -0.01, 1.5, -0.75, 0.001, 40},
        {"zero denominator", 1, -1, 0, 0, 0, 0, 4},
        {"not a number", nan, 1, 1, 1, 1, 1, 5},
        {"wide row", 123.456, -78.9, 1.234567, 0.987654321, 0.0123456789, 2.3e-5, 1920},
    };
    for (const RowCase& c : cases) {
        std::vector<double> got(2 * static_cast<std::size_t>(c.n) + 1, -7.0), want = got;
        long double x = c.numX, y = c.numY, d = c.den;
        for (int j = 0; j < c.n; ++j) {
            const long double r = 1.0L / d;
            want[j] = static_cast<double>(x * r);
            want[c.n + j] = static_cast<double>(y * r);
            x += c.m0;
            y += c.m3;
            d += c.m6;
        }
        PerspectiveRowCoords(got.data(), c.n, c.numX, c.numY, c.den, c.m0, c.m3, c.m6);
        for (std::size_t i = 0; i < got.size(); ++i) {
            std::uint64_t a, b;
            std::memcpy(&a, &got[i], sizeof a);
            std::memcpy(&b, &want[i], sizeof b);
            ASSERT_EQ(a, b) << c.what << " value " << i << ": " << got[i] << " against " << want[i];
        }
    }
}

} // namespace perspective_kernels_test
