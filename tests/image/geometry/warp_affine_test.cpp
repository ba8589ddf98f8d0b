/*
 * Exercises the affine warp on two levels. Seven tests call WarpAffineEngine on small images and
 * check its status codes, its pixels or the caller's pointers; the pixels are held against a copy,
 * a worked value, a second call or a reference computed in the test. The last test bypasses the
 * engine and drives entries of WarpAffineKernelTable against rows sampled one position at a time.
 * Where pixels are compared, the destination starts from a known value, so that untouched elements
 * can be told from written ones. The engine takes a source-to-destination matrix, the kernels a
 * destination-to-source one.
 */
#include <gtest/gtest.h>

#include "image/geometry/kernels/pixel_sampler.h"
#include "image/geometry/warp_affine.h"
#include "tests/image/image_kit.h"

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace warp_affine_test {

using namespace own;
using image_test::GuardedImage;

namespace {

// Matrices are two rows of three: x' = c[0]x + c[1]y + c[2] and y' = c[3]x + c[4]y + c[5].
const double kIdentity[6] = {1, 0, 0, 0, 1, 0};
constexpr int kModes[] = {InterpolationNearest, InterpolationLinear, InterpolationCubic};

// One image of any kind: interleaved, or planes with their pointer array.
template <class T>
struct KindImage {
    // Layouts 3 and 5 get one single-element image per plane, the others one image with
    // interleaved elements. Both forms have row padding, so code that ignored the step would read
    // the wrong pixels. The pointers borrow memory that planes owns.
    KindImage(int w, int h, int layout, bool atEnd)
    {
        planar = layout == 3 || layout == 5;
        const int n = LayoutElements(layout);
        if (planar)
            for (int p = 0; p < n; ++p)
                planes.push_back(std::make_unique<GuardedImage<T>>(w, h, 1, 2, atEnd));
        else
            planes.push_back(std::make_unique<GuardedImage<T>>(w, h, n, 3, atEnd));
        for (auto& p : planes)
            pointers.push_back(p->data());
    }
    // The engine takes both forms through one untyped pointer, so the kind passed with it must
    // tell which form it is.
    void* arg() { return planar ? static_cast<void*>(pointers.data()) : static_cast<void*>(pointers[0]); }
    int step() const { return planes[0]->step(); }
    bool GuardsIntact() const
    {
        for (auto& p : planes)
            if (!p->GuardsIntact()) return false;
        return true;
    }
    bool planar;
    std::vector<std::unique_ptr<GuardedImage<T>>> planes;
    std::vector<T*> pointers;
};

// type must be the number that stands for T in the kind. At whole positions each mode has to
// return the source value itself, so the comparison allows no rounding error.
template <class T>
void IdentityCopiesExactly(int type)
{
    std::mt19937 rng(10 + type);
    for (int layout = 0; layout < 6; ++layout)
        for (int mode : kModes) {
            // A type's kinds start at 8 * type: Ipp16u is type 2, so its layout 0 is kind 16.
            const int kind = 8 * type + layout;
            KindImage<T> src(17, 11, layout, mode != InterpolationCubic), dst(21, 14, layout, mode == 2);
            for (auto& p : src.planes)
                p->FillRandom(rng, 0, std::is_integral_v<T> ? 60000 : 1);
            for (auto& p : dst.planes)
                p->Fill(T(3));
            // Rectangles are x, y, width, height. The source ROI leaves out two columns and one
            // row, so ignoring it would write too much.
            const ImageRect srcRoi{2, 1, 15, 10}, dstRoi{0, 0, 21, 14};
            ASSERT_EQ(WarpAffineEngine(src.arg(), {17, 11}, src.step(), srcRoi, dst.arg(), dst.step(), dstRoi, kind,
                                       kIdentity, mode),
                      0)
                << kind << " " << mode;
            const bool alpha = layout == 2;
            const int n = LayoutElements(layout);
            for (int y = 0; y < 14; ++y)
                for (int x = 0; x < 21; ++x)
                    for (int e = 0; e < n; ++e) {
                        // The identity puts the source ROI at its own coordinates, ending before
                        // column 2 + 15 = 17 and row 1 + 10 = 11. Element 3 of layout 2 is alpha
                        // and must keep the fill value.
                        const bool covered = x >= 2 && x < 17 && y >= 1 && y < 11 && !(alpha && e == 3);
                        const T got = src.planar ? dst.planes[e]->at(x, y) : dst.planes[0]->at(x, y, e);
                        const T want =
                            !covered ? T(3) : (src.planar ? src.planes[e]->at(x, y) : src.planes[0]->at(x, y, e));
                        ASSERT_EQ(got, want)
                            << "kind " << kind << " mode " << mode << " at " << x << "," << y << " element " << e;
                    }
            EXPECT_TRUE(src.GuardsIntact());
            EXPECT_TRUE(dst.GuardsIntact());
        }
}

} // namespace

TEST(WarpAffine, IdentityCopiesExactlyInEveryKindAndMode)
{
    IdentityCopiesExactly<Ipp8u>(0);
    IdentityCopiesExactly<Ipp32f>(1);
    IdentityCopiesExactly<Ipp16u>(2);
}

// Some calls break two rules at once, and the expected code shows which check comes first: an
// empty size and a zero step both win over the undefined mode 3.
TEST(WarpAffine, StatusesInCheckOrder)
{
    std::vector<Ipp8u> src(64 * 64, 1), dst(64 * 64, 0);
    const ImageSize size{64, 64};
    const ImageRect roi{0, 0, 64, 64};
    auto run = [&](ImageSize s, int sstep, ImageRect sr, int dstep, ImageRect dr, const double* c, int interp,
                   void* d = nullptr) {
        return WarpAffineEngine(src.data(), s, sstep, sr, d ? d : dst.data(), dstep, dr, 0, c, interp);
    };
    EXPECT_EQ(WarpAffineEngine(nullptr, size, 64, roi, dst.data(), 64, roi, 0, kIdentity, 1), -8);
    EXPECT_EQ(run({0, 64}, 64, roi, 64, roi, kIdentity, 3), -6);
    EXPECT_EQ(run(size, 64, {-1, 0, 4, 4}, 64, roi, kIdentity, 1), -6);
    EXPECT_EQ(run(size, 64, roi, 64, {0, 0, 0, 4}, kIdentity, 1), -6);
    EXPECT_EQ(run(size, 0, roi, 64, roi, kIdentity, 3), -14);
    EXPECT_EQ(run(size, 64, roi, 64, roi, kIdentity, 3), -22);
    // The second row is twice the first, so the determinant 1 * 4 - 2 * 2 is 0 and no inverse
    // exists.
    const double singular[6] = {1, 2, 0, 2, 4, 0};
    EXPECT_EQ(run(size, 64, roi, 64, roi, singular, 1), -56);
    EXPECT_EQ(run(size, 64, {64, 0, 4, 4}, 64, roi, kIdentity, 1), 29);
    EXPECT_EQ(run(size, 64, {0, 0, 1, 4}, 64, roi, kIdentity, 1), -57);
    EXPECT_EQ(run({1, 64}, 64, roi, 64, roi, kIdentity, 2), -57);
    // Nothing of the shifted source reaches the destination ROI: 30, untouched.
    const double far[6] = {1, 0, 500, 0, 1, 0};
    EXPECT_EQ(run(size, 64, roi, 64, roi, far, 2), 30);
    // The earlier calls share dst too, so this also shows that none of them wrote the source's
    // ones into it.
    EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](Ipp8u v) { return v == 0; }));
    // Bit 31 is accepted with a defined mode.
    EXPECT_EQ(run(size, 64, roi, 64, roi, kIdentity, static_cast<int>(0x80000001u)), 0);
    // A nil plane of a planar image.
    Ipp8u* planesIn[3] = {src.data(), nullptr, src.data()};
    Ipp8u* planesOut[3] = {dst.data(), dst.data(), dst.data()};
    // The array itself is valid, so the check has to look at its entries.
    EXPECT_EQ(WarpAffineEngine(planesIn, size, 64, roi, planesOut, 64, roi, 3, kIdentity, 1), -8);
}

TEST(WarpAffine, LinearRoundingOf16uAnd8u)
{
    // Source columns 99, 100; a shift of 0.9 samples 99.9: 16u truncates, 8u rounds.
    std::vector<Ipp16u> s16(4 * 4), d16(4 * 4, 0);
    std::vector<Ipp8u> s8(4 * 4), d8(4 * 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            s16[y * 4 + x] = s8[y * 4 + x] = static_cast<Ipp8u>(x == 0 ? 99 : 100);
    // The matrix maps source to destination, so -0.9 makes destination column 0 read source
    // position 0.9: 0.1 * 99 + 0.9 * 100 = 99.9.
    const double shift[6] = {1, 0, -0.9, 0, 1, 0};
    ASSERT_EQ(WarpAffineEngine(s16.data(), {4, 4}, 8, {0, 0, 4, 4}, d16.data(), 8, {0, 0, 4, 4}, 16, shift, 2), 0);
    ASSERT_EQ(WarpAffineEngine(s8.data(), {4, 4}, 4, {0, 0, 4, 4}, d8.data(), 4, {0, 0, 4, 4}, 0, shift, 2), 0);
    EXPECT_EQ(d16[0], 99);
    EXPECT_EQ(d8[0], 100);
}

// Cubic interpolation draws on four samples in each direction, which a 3 x 3 source cannot supply.
// Mode 4 must then equal mode 2, including which pixels stay at the initial zero.
TEST(WarpAffine, SmallCubicSourceFallsBackToLinear)
{
    std::vector<Ipp8u> src = {10, 200, 30, 90, 0, 250, 70, 5, 120};
    const double rot[6] = {0.9, -0.3, 1.2, 0.3, 0.9, 0.4};
    std::vector<Ipp8u> a(6 * 6, 0), b(6 * 6, 0);
    ASSERT_EQ(WarpAffineEngine(src.data(), {3, 3}, 3, {0, 0, 3, 3}, a.data(), 6, {0, 0, 6, 6}, 0, rot, 4), 0);
    ASSERT_EQ(WarpAffineEngine(src.data(), {3, 3}, 3, {0, 0, 3, 3}, b.data(), 6, {0, 0, 6, 6}, 0, rot, 2), 0);
    EXPECT_EQ(a, b);
}

TEST(WarpAffine, RotationMatchesNaiveNearestAndLinear)
{
    // Independent reference: invert the matrix analytically, sample every
    // destination pixel whose source position lies clearly inside the source ROI.
    const double angle = 0.4;
    const double c = std::cos(angle), s = std::sin(angle);
    const double fwd[6] = {c, -s, 20, s, c, 3};
    const int W = 40, H = 30;
    std::mt19937 rng(12);
    GuardedImage<Ipp8u> src(W, H, 3);
    src.FillRandom(rng, 0, 255);
    for (int mode : {1, 2}) {
        GuardedImage<Ipp8u> dst(60, 60, 3, 4, false);
        dst.Fill(7);
        ASSERT_EQ(WarpAffineEngine(src.data(), {W, H}, src.step(), {0, 0, W, H}, dst.data(), dst.step(), {0, 0, 60, 60},
                                   1, fwd, mode),
                  0);
        int checked = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                // The inverse of a rotation is its transpose, so the shift is taken off first and
                // the result turned back.
                const double dx = x - 20, dy = y - 3;
                const double sx = c * dx + s * dy, sy = -s * dx + c * dy;
                if (sx < -1e-6 || sy < -1e-6 || sx > W - 1 + 1e-6 || sy > H - 1 + 1e-6) {
                    // More than 1e-3 outside, the fill value must remain. Between 1e-6 and 1e-3
                    // outside nothing is asserted, as rounding at the edge may decide either way.
                    if (sx < -1e-3 || sy < -1e-3 || sx > W - 1 + 1e-3 || sy > H - 1 + 1e-3) {
                        for (int ch = 0; ch < 3; ++ch)
                            ASSERT_EQ(dst.at(x, y, ch), 7) << x << "," << y;
                    }
                    continue;
                }
                for (int ch = 0; ch < 3; ++ch) {
                    double want;
                    if (mode == 1) {
                        // This close to a half, the last bits of the position decide which pixel
                        // is nearest, so neither choice is held against the engine.
                        if (std::fabs(sx - std::floor(sx) - 0.5) < 1e-6 || std::fabs(sy - std::floor(sy) - 0.5) < 1e-6)
                            continue;
                        want = src.at(static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)), ch);
                    } else {
                        // Held to the last column but one so that u + 1 exists. At sx = 39 this
                        // gives u = 38 and fx = 1, which takes column 39 alone.
                        const int u = std::min(static_cast<int>(std::floor(sx)), W - 2);
                        const int v = std::min(static_cast<int>(std::floor(sy)), H - 2);
                        const double fx = sx - u, fy = sy - v;
                        want = (1 - fy) * ((1 - fx) * src.at(u, v, ch) + fx * src.at(u + 1, v, ch)) +
                               fy * ((1 - fx) * src.at(u, v + 1, ch) + fx * src.at(u + 1, v + 1, ch));
                        if (std::fabs(want - std::floor(want) - 0.5) < 1e-6) continue;
                        want = std::floor(want + 0.5);
                    }
                    ASSERT_EQ(dst.at(x, y, ch), want) << "mode " << mode << " at " << x << "," << y;
                    ++checked;
                }
            }
        // Keeps the test from passing by skipping everything. The rotated source covers roughly 39
        // * 29 = 1131 pixels, or some 3400 elements per mode.
        EXPECT_GT(checked, 1500);
        EXPECT_TRUE(dst.GuardsIntact());
    }
}

TEST(WarpAffine, AlphaUntouchedAndSmoothingBlendsAlpha)
{
    const double rot[6] = {0.9, -0.35, 12, 0.35, 0.9, 2};
    std::mt19937 rng(13);
    GuardedImage<Ipp8u> src(20, 20, 4);
    src.FillRandom(rng, 0, 255);
    GuardedImage<Ipp8u> plain(40, 40, 4), smooth(40, 40, 4);
    plain.Fill(0xEE);
    smooth.Fill(0xEE);
    // Alpha elements that differ between neighbours, so a blend shows.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            smooth.at(x, y, 3) = static_cast<Ipp8u>(x * 23 + y * 7);
    ASSERT_EQ(WarpAffineEngine(src.data(), {20, 20}, src.step(), {0, 0, 20, 20}, plain.data(), plain.step(),
                               {0, 0, 40, 40}, 2, rot, 2),
              0);
    // The map scales areas by 0.9 * 0.9 + 0.35 * 0.35 = 0.9325, so about 19 * 19 * 0.9325 = 337
    // pixels are written. The limit of 300 leaves room for edges and for results that happen to
    // equal 0xEE.
    int colourWritten = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(plain.at(x, y, 3), 0xEE);
            colourWritten += plain.at(x, y, 0) != 0xEE;
        }
    EXPECT_GT(colourWritten, 300);
    ASSERT_EQ(WarpAffineEngine(src.data(), {20, 20}, src.step(), {0, 0, 20, 20}, smooth.data(), smooth.step(),
                               {0, 0, 40, 40}, 2, rot, static_cast<int>(0x80000002u)),
              0);
    // The cast repeats the fill's wrap modulo 256, so only alpha elements that the warp changed
    // are counted.
    int alphaBlended = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            alphaBlended += smooth.at(x, y, 3) != static_cast<Ipp8u>(x * 23 + y * 7);
    EXPECT_GT(alphaBlended, 0);
    EXPECT_TRUE(plain.GuardsIntact());
    EXPECT_TRUE(smooth.GuardsIntact());
}

// The engine receives the caller's own array of plane pointers, which the caller may use again, so
// it must come back with the same entries. The pixel values play no part.
TEST(WarpAffine, CallerPlanePointersUnchanged)
{
    GuardedImage<Ipp8u> a(8, 8, 1), b(8, 8, 1), c(8, 8, 1), d0(8, 8, 1), d1(8, 8, 1), d2(8, 8, 1);
    const Ipp8u* in[3] = {a.data(), b.data(), c.data()};
    Ipp8u* out[3] = {d0.data(), d1.data(), d2.data()};
    Ipp8u* const saved[3] = {out[0], out[1], out[2]};
    const double shift[6] = {1, 0, 0.5, 0, 1, 2.25};
    ASSERT_EQ(WarpAffineEngine(in, {8, 8}, a.step(), {0, 0, 8, 8}, out, d0.step(), {0, 0, 8, 8}, 3, shift,
                               static_cast<int>(0x80000004u)),
              0);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(out[p], saved[p]);
}

namespace {

// The affine kernel's definition, one row after another: the row's start
// summed from the first row by the map's second column, the positions along
// the row from its span's first column by the first column, each sampled.
template <class T, int Layout, int Mode>
void AffineRowsOneByOne(const GuardedImage<T>& src, GuardedImage<T>& dst, const std::vector<int>& spans,
                        const double* c, int firstRow)
{
    using Sampler = PixelSampler<T, Layout, Mode>;
    const Sampler sampler{src.data(), src.step(), src.width() - 1, src.height() - 1};
    // This matrix runs the other way from the engine's: it turns a destination position into a
    // source position.
    double rowX = c[1] * firstRow + c[2], rowY = c[4] * firstRow + c[5];
    // Rows advance by addition, not by multiplying with the row number, because the rounding
    // errors of the sums are part of the result to be matched.
    for (std::size_t i = 0; 2 * i < spans.size(); ++i, rowX += c[1], rowY += c[4]) {
        T* rows[1] = {dst.row(static_cast<int>(i))};
        // One multiplication reaches the span's first column, sums do the rest. Spans are
        // inclusive pairs, and a last below its first draws nothing.
        double sx = rowX + c[0] * spans[2 * i], sy = rowY + c[3] * spans[2 * i];
        for (int x = spans[2 * i]; x <= spans[2 * i + 1]; ++x, sx += c[0], sy += c[3])
            sampler.Sample(sx, sy, rows, x);
    }
}

// A slight rotation that keeps every position well inside a wide source, and
// steps of 0.1 whose sums drift from the multiples of 0.1 and fall either side
// of the halves where the nearest pixel changes.
const double kSlightRotation[6] = {0.99981, 0.0193, 10.3, -0.0191, 0.99979, 27.6};
const double kTenthSteps[6] = {0.1, 0, 0.3, 0, 1, 5};

// T, Layout and Mode must describe the same kernel as the table index kind. Returning a result
// instead of asserting lets the caller's EXPECT_TRUE report its own line with the message.
template <class T, int Layout, int Mode>
testing::AssertionResult WideRowsAsDefined(int kind, const double (&c)[6])
{
    // Spans of every row start and end in different chunks of the kernel's
    // position buffer and in different column tiles of its bands of rows,
    // some rows empty; more rows than one band.
    const int elements = LayoutElements(Layout), width = 1000, height = 130, rowsCount = 75, firstRow = 3;
    std::mt19937 rng(static_cast<unsigned>(kind));
    GuardedImage<T> src(width, height, elements), got(700, rowsCount, elements), want(700, rowsCount, elements);
    src.FillRandom(rng, 0, 255);
    got.Fill(T(9));
    want.Fill(T(9));
    std::vector<int> spans;
    for (int i = 0; i < rowsCount; ++i) {
        // Row 0 spans columns 0 to 699, row 1 columns 37 to 646, and row 3 is empty with 111 to
        // 110. The non-empty rows keep more than 200 pixels.
        const int first = (i * 37) % 300, last = i % 7 == 3 ? first - 1 : 699 - (i * 53) % 200;
        spans.push_back(first);
        spans.push_back(last);
    }
    AffineRowsOneByOne<T, Layout, Mode>(src, want, spans, c, firstRow);
    // The row numbers are inclusive, 3 to 77, while got's row 0 and the first span both belong to
    // row 3.
    const AffineRowJob job{src.data(),   got.data(), src.step(), got.step(), firstRow, firstRow + rowsCount - 1,
                           spans.data(), c,          width - 1,  height - 1};
    WarpAffineKernelTable[kind](job);
    // Whole rows are compared, so a write outside a span shows against the 9 that fills both
    // images.
    for (int y = 0; y < rowsCount; ++y)
        for (int x = 0; x < 700 * elements; ++x)
            if (got.row(y)[x] != want.row(y)[x])
                return testing::AssertionFailure() << "kernel " << kind << " row " << y << " element " << x << ": "
                                                   << double(got.row(y)[x]) << ", defined " << double(want.row(y)[x]);
    if (!got.GuardsIntact()) return testing::AssertionFailure() << "kernel " << kind << " wrote past the rows";
    return testing::AssertionSuccess();
}

} // namespace

// The kernels over rows wider than their chunks of positions, byte for byte
// against the row-by-row definition: 8u one- and three-channel in every mode,
// 32f linear, and nearest pixels where the summed positions drift.
TEST(WarpAffine, WideRowsEqualTheRowByRowDefinition)
{
    // The inner parentheses keep the macro from splitting the template arguments at their commas.
    // For the 8u kernels here the index is 3 * Layout + Mode, so layout 1 with mode 2 is 5.
    EXPECT_TRUE((WideRowsAsDefined<Ipp8u, 0, 0>(0, kSlightRotation)));
    EXPECT_TRUE((WideRowsAsDefined<Ipp8u, 0, 0>(0, kTenthSteps)));
    EXPECT_TRUE((WideRowsAsDefined<Ipp8u, 0, 1>(1, kSlightRotation)));
    EXPECT_TRUE((WideRowsAsDefined<Ipp8u, 0, 2>(2, kSlightRotation)));
    EXPECT_TRUE((WideRowsAsDefined<Ipp8u, 1, 0>(3, kSlightRotation)));
    EXPECT_TRUE((WideRowsAsDefined<Ipp8u, 1, 1>(4, kSlightRotation)));
    EXPECT_TRUE((WideRowsAsDefined<Ipp8u, 1, 2>(5, kSlightRotation)));
    EXPECT_TRUE((WideRowsAsDefined<Ipp32f, 0, 1>(19, kSlightRotation)));
}

} // namespace warp_affine_test
