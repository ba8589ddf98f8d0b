// test-labels: gui
// test-app: gui
// The canvas's pixel rules, probed on a drawn test figure: lines without
// their last pixel, half-open normalised rectangles, opaque and clear text
// backgrounds, the sixteen pen mixes, the focus frame, clipping and copies;
// thin lines are the error walk's pixels however the picture is reached.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/support/pictures.h"

using namespace platform;

namespace {

// Draws on small bitmaps in memory and compares single pixels or whole images with values worked
// out apart from the canvas, or with the same drawing made another way. Most drawing starts from a
// white 60 x 40 picture of 32 bits, whose canvas belongs to the bitmap; the bitmap is therefore
// declared before the reference to its canvas. Pen, brush and clipping stay set until changed, so
// the order of calls within a test matters. Lines and rectangles are drawn again under a clipping
// of two rectangles, lines also on a 24-bit picture, to hold the different drawing paths to the
// same pixels.
struct Figure {
    TBitmap bitmap{60, 40, pf32bit};
    TCanvas& canvas = *bitmap.Canvas();
    Figure()
    {
        canvas.Brush()->SetColor(clWhite);
        canvas.FillRect({0, 0, 60, 40});
    }
    TColor At(int x, int y) { return canvas.Pixel(x, y); }
};

TEST(Canvas, LinesLeaveOutTheirLastPixel)
{
    Figure f;
    f.canvas.Pen()->SetColor(clBlack);
    f.canvas.MoveTo(2, 2);
    f.canvas.LineTo(10, 2);
    f.canvas.MoveTo(2, 5);
    f.canvas.LineTo(2, 12);
    f.canvas.MoveTo(5, 5);
    f.canvas.LineTo(9, 9);
    EXPECT_EQ(f.At(2, 2), clBlack);
    EXPECT_EQ(f.At(9, 2), clBlack);
    EXPECT_EQ(f.At(10, 2), clWhite);
    EXPECT_EQ(f.At(2, 11), clBlack);
    EXPECT_EQ(f.At(2, 12), clWhite);
    EXPECT_EQ(f.At(8, 8), clBlack);
    EXPECT_EQ(f.At(9, 9), clWhite);
    // The pen position is the end given to LineTo, although that pixel is not painted; the next
    // line would start there.
    EXPECT_EQ(f.canvas.PenPos(), (TPoint{9, 9}));
}

// The classic error walk of a line, To left out, every pixel handed to Plot.
template <typename PlotFn>
void WalkLine(TPoint From, TPoint To, PlotFn Plot)
{
    // dy is kept negative, so err starts as the difference of the two lengths. From (0,0) to
    // (3,1): dx 3, dy -1, err 2; the walk plots (0,0), (1,0), (2,1) and stops at (3,1).
    const std::int64_t dx = std::llabs(std::int64_t{To.X} - From.X), dy = -std::llabs(std::int64_t{To.Y} - From.Y);
    const int sx = From.X < To.X ? 1 : -1, sy = From.Y < To.Y ? 1 : -1;
    std::int64_t err = dx + dy, x = From.X, y = From.Y;
    // Tested before plotting, which leaves out To and makes a line of no length plot nothing.
    while (!(x == To.X && y == To.Y)) {
        Plot(x, y);
        // Taken once before both steps: the second test must not see the err changed by the first.
        // One pass may step in x and in y, which is a diagonal move.
        const std::int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// Polylines over and far beyond a 60 x 40 picture, ends at the pixel limit
// included.
std::vector<std::vector<TPoint>> StrayPolylines()
{
    // A local generator with a fixed seed: each call returns the same lines, so the expected
    // picture and the drawn ones can call this separately.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> near(-30, 90);
    std::vector<std::vector<TPoint>> lines;
    for (int l = 0; l < 12; ++l) {
        std::vector<TPoint> line;
        for (int p = 0; p < 6; ++p)
            line.push_back({near(random), near(random)});
        lines.push_back(line);
    }
    // The first segment crosses the picture at x = 6, halfway between its ends. The last one
    // changes from row 20 to row 21 exactly at x = 0, so an error term that is off by one after
    // the ten million steps before the picture can show as a wrong row.
    lines.push_back({{5, -10000000}, {7, 10000000}, {-10000000, 20}, {10000000, 21}});
    // An exact diagonal, y = x + 10, which is inside the picture from (0,10) to (29,39).
    lines.push_back({{-10000000, -9999990}, {10000000, 10000010}});
    return lines;
}

// Gives each canvas the same calls, so that pictures can differ only by the pen style and the way
// the pixels are reached.
void DrawStray(TCanvas& Canvas, TPenStyle Style)
{
    Canvas.Pen()->SetColor(clNavy);
    Canvas.Pen()->SetStyle(Style);
    for (const auto& line : StrayPolylines())
        Canvas.Polyline(line);
    // One line through LineTo beside the polylines, from the last pixel of the picture out past
    // its left edge.
    Canvas.MoveTo(59, 39);
    Canvas.LineTo(-400, 3);
}

// A clipping that holds the whole 60 x 40 picture but is no single
// rectangle, so every pixel goes through the painter.
void ClipThroughThePainter(TCanvas& Canvas)
{
    // The second rectangle lies wholly outside the picture and hides nothing; it only keeps the
    // union from being one rectangle.
    const TRegion whole =
        TRegion::Combine(TRegion::Rect({0, 0, 60, 40}), TRegion::Rect({70, 50, 80, 60}), TRegionCombine::Or);
    Canvas.SelectClipRgn(&whole);
}

TEST(Canvas, ThinLinesAreTheErrorWalksPixelsHoweverThePictureIsReached)
{
    QImage expected(60, 40, QImage::Format_RGB32);
    expected.fill(QColor(255, 255, 255));
    // The walk visits places millions of pixels away, while setPixel takes only positions inside
    // the image. The colour is that of clNavy.
    auto plot = [&](std::int64_t x, std::int64_t y) {
        if (x >= 0 && x < 60 && y >= 0 && y < 40) expected.setPixel(int(x), int(y), qRgb(0, 0, 0x80));
    };
    for (const auto& line : StrayPolylines())
        for (std::size_t i = 1; i < line.size(); ++i)
            WalkLine(line[i - 1], line[i], plot);
    // Has to stay the same as the MoveTo and LineTo that end DrawStray.
    WalkLine({59, 39}, {-400, 3}, plot);

    Figure plain;
    DrawStray(plain.canvas, psSolid);
    EXPECT_EQ(plain.bitmap.Image(), expected);

    // A clipping of two rectangles and a 24-bit picture take the painter.
    Figure clipped;
    // Leaves out only the lower right quarter, x 30 to 59 and y 20 to 39. The clipping stays
    // selected while the pixels are read, so those are expected to read as -1.
    const TRegion halves =
        TRegion::Combine(TRegion::Rect({0, 0, 30, 40}), TRegion::Rect({30, 0, 60, 20}), TRegionCombine::Or);
    clipped.canvas.SelectClipRgn(&halves);
    DrawStray(clipped.canvas, psSolid);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            EXPECT_EQ(clipped.At(x, y), halves.Contains({x, y}) ? FromQRgb(expected.pixel(x, y)) : -1) << x << "," << y;

    TBitmap deep(60, 40, pf24bit);
    deep.Canvas()->Brush()->SetColor(clWhite);
    deep.Canvas()->FillRect({0, 0, 60, 40});
    DrawStray(*deep.Canvas(), psSolid);
    // Images of different formats do not compare equal, whatever their pixels, hence the
    // conversion.
    EXPECT_EQ(deep.Image().convertToFormat(QImage::Format_RGB32), expected);

    // Dashes keep their places whether the pixels are written or painted.
    Figure dashed, dashedPainted;
    DrawStray(dashed.canvas, psDashDot);
    ClipThroughThePainter(dashedPainted.canvas);
    DrawStray(dashedPainted.canvas, psDashDot);
    EXPECT_EQ(dashed.bitmap.Image(), dashedPainted.bitmap.Image());
    // Two pictures drawn solid by mistake would also be equal to each other; this rules that out.
    EXPECT_NE(dashed.bitmap.Image(), expected);
}

TEST(Canvas, RectanglesAndFillsAreTheSameWrittenOrPainted)
{
    // One list of calls for both pictures, so that the clipping is the only difference between
    // them.
    auto draw = [](TCanvas& c) {
        struct Case {
            TPenStyle pen;
            int width;
            TBrushStyle brush;
            TRect r;
        };
        // Besides plain frames of several widths: a clear pen one column wide, a single pixel, no
        // width at all (25 to 25), corners given in reverse (34,22 to 28,15), a crossed brush, and
        // rectangles hanging over the right, left and bottom edges.
        const Case cases[] = {
            {psSolid, 1, bsSolid, {2, 2, 12, 9}},    {psSolid, 3, bsSolid, {14, 2, 24, 12}},
            {psSolid, 4, bsClear, {27, 3, 35, 10}},  {psInsideFrame, 3, bsSolid, {38, 2, 50, 12}},
            {psClear, 1, bsSolid, {2, 15, 10, 22}},  {psClear, 1, bsSolid, {12, 15, 13, 22}},
            {psSolid, 1, bsSolid, {20, 15, 21, 16}}, {psSolid, 2, bsSolid, {25, 15, 25, 20}},
            {psSolid, 1, bsSolid, {34, 22, 28, 15}}, {psSolid, 1, bsCross, {40, 15, 52, 27}},
            {psSolid, 5, bsSolid, {54, 30, 70, 50}}, {psClear, 1, bsSolid, {-5, 30, 6, 45}},
        };
        for (const Case& k : cases) {
            c.Pen()->SetStyle(k.pen);
            c.Pen()->SetWidth(k.width);
            c.Pen()->SetColor(clMaroon);
            c.Brush()->SetStyle(k.brush);
            c.Brush()->SetColor(clOlive);
            c.Rectangle(k.r);
        }
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(clPurple);
        // Corners in reverse again, then a fill that reaches past the right and bottom edges.
        c.FillRect({20, 38, 10, 30});
        c.FillRect({50, 35, 70, 45});
        c.SetPixel(59, 0, clRed);
        // Column 60 is one past the last, so there is no pixel to set.
        c.SetPixel(60, 0, clRed);
    };
    Figure written, painted;
    draw(written.canvas);
    ClipThroughThePainter(painted.canvas);
    draw(painted.canvas);
    EXPECT_EQ(written.bitmap.Image(), painted.bitmap.Image());
    // Equal pictures could both be empty, so the first rectangle's fill and frame and the single
    // pixel are looked at too.
    EXPECT_EQ(written.At(3, 3), clOlive);
    EXPECT_EQ(written.At(2, 2), clMaroon);
    EXPECT_EQ(written.At(59, 0), clRed);
}

TEST(Canvas, RectanglesAreHalfOpenAndNormalised)
{
    // The same rectangle with its corners both ways round: each has to cover x 10 to 19 and y 4 to
    // 11.
    for (const TRect r : {TRect{10, 4, 20, 12}, TRect{20, 12, 10, 4}}) {
        Figure f;
        f.canvas.Pen()->SetColor(clBlack);
        f.canvas.Brush()->SetColor(clRed);
        f.canvas.Rectangle(r);
        EXPECT_EQ(f.At(10, 4), clBlack);
        EXPECT_EQ(f.At(19, 11), clBlack);
        EXPECT_EQ(f.At(20, 8), clWhite) << "right edge left out";
        EXPECT_EQ(f.At(15, 12), clWhite) << "bottom edge left out";
        EXPECT_EQ(f.At(11, 5), clRed);
        EXPECT_EQ(f.At(18, 10), clRed);
    }
    Figure f;
    f.canvas.Pen()->SetStyle(psClear);
    f.canvas.Brush()->SetColor(clBlue);
    // The fill covers x 10 to 18 and y 4 to 10, one column and one row less than the framed
    // rectangle above with the same corners.
    f.canvas.Rectangle(10, 4, 20, 12);
    EXPECT_EQ(f.At(10, 4), clBlue);
    EXPECT_EQ(f.At(18, 10), clBlue);
    EXPECT_EQ(f.At(19, 10), clWhite) << "a clear pen's fill stops a pixel short";
    EXPECT_EQ(f.At(18, 11), clWhite);
}

TEST(Canvas, FillAndFrameRectUseTheBrushOverTheHalfOpenRectangle)
{
    Figure f;
    f.canvas.Brush()->SetColor(clGreen);
    // Covers x 5 to 7 and y 5 to 6.
    f.canvas.FillRect({5, 5, 8, 7});
    EXPECT_EQ(f.At(7, 6), clGreen);
    EXPECT_EQ(f.At(8, 6), clWhite);
    EXPECT_EQ(f.At(7, 7), clWhite);
    // The frame takes the brush's colour, not the pen's, and leaves the inside alone.
    f.canvas.Brush()->SetColor(clBlue);
    f.canvas.FrameRect({20, 5, 30, 15});
    EXPECT_EQ(f.At(29, 14), clBlue);
    EXPECT_EQ(f.At(25, 10), clWhite);
    EXPECT_EQ(f.At(30, 14), clWhite);
}

TEST(Canvas, AColourKeepsTheBrushsStyle)
{
    // A clear brush given a colour fills nothing; only clNone changes the
    // style (a colour that cannot be painted makes the brush clear).
    Figure f;
    f.canvas.Brush()->SetStyle(bsClear);
    f.canvas.Brush()->SetColor(clGreen);
    EXPECT_EQ(f.canvas.Brush()->Style(), bsClear);
    f.canvas.FillRect({5, 5, 8, 7});
    EXPECT_EQ(f.At(6, 6), clWhite);
    // No second SetColor: the green given while the brush was clear is kept and shows once the
    // style is solid.
    f.canvas.Brush()->SetStyle(bsSolid);
    f.canvas.FillRect({5, 5, 8, 7});
    EXPECT_EQ(f.At(6, 6), clGreen);
    f.canvas.Brush()->SetColor(clNone);
    EXPECT_EQ(f.canvas.Brush()->Style(), bsClear);
}

TEST(Canvas, TextBackgroundIsOpaqueWithASolidBrushOnly)
{
    Figure f;
    f.canvas.Font()->SetColor(clBlack);
    f.canvas.Font()->SetHeight(-12);
    // Measured, not written as numbers, so the places probed below fit whichever font the machine
    // supplies.
    const TSize extent = f.canvas.TextExtent("Hi");
    ASSERT_GT(extent.cx, 0);
    ASSERT_GT(extent.cy, 0);
    f.canvas.Brush()->SetColor(clYellow);
    f.canvas.TextOut(2, 2, "Hi");
    EXPECT_EQ(f.At(2, 2), clYellow) << "the cell's top left is background";
    EXPECT_EQ(f.At(2 + extent.cx - 1, 2 + extent.cy - 1), clYellow);
    EXPECT_EQ(f.At(2 + extent.cx, 2), clWhite);
    // TextOut moves the pen position to the right end of the text, at the same height.
    EXPECT_EQ(f.canvas.PenPos(), (TPoint{2 + extent.cx, 2}));
    // Counts only pixels of exactly the font's colour; smoothed edges are left out, so the limit
    // below is low.
    int ink = 0;
    for (int y = 2; y < 2 + extent.cy; ++y)
        for (int x = 2; x < 2 + extent.cx; ++x)
            ink += f.At(x, y) == clBlack;
    EXPECT_GT(ink, 5) << "the glyphs are drawn in the font colour";

    // The brush's colour is still yellow; the style alone decides that the cell's corner stays
    // white.
    f.canvas.Brush()->SetStyle(bsClear);
    f.canvas.TextOut(30, 2, "Hi");
    EXPECT_EQ(f.At(30, 2), clWhite);
}

TEST(Canvas, EveryPenModeMixesAsItsBinaryOperation)
{
    using Op = std::function<unsigned(unsigned, unsigned)>;
    // In each operation p is the pen's colour and d the colour already on the picture.
    const struct {
        TPenMode mode;
        Op op;
    } cases[] = {
        {pmBlack, [](unsigned, unsigned) { return 0u; }},
        {pmWhite, [](unsigned, unsigned) { return ~0u; }},
        {pmNop, [](unsigned, unsigned d) { return d; }},
        {pmNot, [](unsigned, unsigned d) { return ~d; }},
        {pmCopy, [](unsigned p, unsigned) { return p; }},
        {pmNotCopy, [](unsigned p, unsigned) { return ~p; }},
        {pmMergePenNot, [](unsigned p, unsigned d) { return p | ~d; }},
        {pmMaskPenNot, [](unsigned p, unsigned d) { return p & ~d; }},
        {pmMergeNotPen, [](unsigned p, unsigned d) { return ~p | d; }},
        {pmMaskNotPen, [](unsigned p, unsigned d) { return ~p & d; }},
        {pmMerge, [](unsigned p, unsigned d) { return p | d; }},
        {pmNotMerge, [](unsigned p, unsigned d) { return ~(p | d); }},
        {pmMask, [](unsigned p, unsigned d) { return p & d; }},
        {pmNotMask, [](unsigned p, unsigned d) { return ~(p & d); }},
        {pmXor, [](unsigned p, unsigned d) { return p ^ d; }},
        {pmNotXor, [](unsigned p, unsigned d) { return ~(p ^ d); }},
    };
    // The upper two bytes of these colours hold all four pairs of a pen bit and a picture bit, so
    // no two of the sixteen modes give the same result. pmXor gives 0x6996FF, pmMask 0x144800.
    const unsigned pen = 0x3C5AF0;
    const unsigned dest = 0x55CC0F;
    for (const auto& c : cases) {
        Figure f;
        f.canvas.Brush()->SetColor(dest);
        f.canvas.FillRect({0, 0, 10, 10});
        f.canvas.Pen()->SetColor(pen);
        f.canvas.Pen()->SetMode(c.mode);
        f.canvas.MoveTo(1, 1);
        f.canvas.LineTo(5, 1);
        // The complement also sets the bits above the 24 of a colour, so they are masked off:
        // pmNot gives 0xAA33F0.
        EXPECT_EQ(static_cast<unsigned>(f.At(2, 1)), c.op(pen, dest) & 0xFFFFFF) << "mode " << c.mode;
        EXPECT_EQ(static_cast<unsigned>(f.At(5, 1)), dest) << "mode " << c.mode;
    }
}

TEST(Canvas, XorLinesAndTheFocusFrameUndoThemselves)
{
    Figure f;
    f.canvas.Brush()->SetColor(clTeal);
    f.canvas.FillRect({0, 0, 30, 30});
    // copy() gives the snapshot pixels of its own, which later drawing cannot change.
    const QImage before = f.bitmap.Image().copy();
    f.canvas.Pen()->SetMode(pmXor);
    f.canvas.Pen()->SetColor(clWhite);
    // Each segment leaves out its last pixel, which the next one starts with, so the corners are
    // mixed once. Mixed twice, (20,1) would be teal again.
    f.canvas.Polyline({{1, 1}, {20, 1}, {20, 20}, {1, 20}, {1, 1}});
    EXPECT_EQ(f.At(20, 1), ColorToRGB(clTeal) ^ 0xFFFFFF) << "the corner is drawn once";
    f.canvas.Polyline({{1, 1}, {20, 1}, {20, 20}, {1, 20}, {1, 1}});
    f.canvas.DrawFocusRect({4, 4, 14, 10});
    EXPECT_EQ(f.At(4, 4), ColorToRGB(clTeal) ^ 0xFFFFFF);
    EXPECT_EQ(f.At(5, 4), clTeal) << "the frame is dotted";
    EXPECT_EQ(f.At(8, 7), clTeal);
    // The second frame must put its dots in the same places as the first, or the picture would not
    // come back.
    f.canvas.DrawFocusRect({4, 4, 14, 10});
    EXPECT_EQ(f.bitmap.Image(), before);
}

TEST(Canvas, ClippingAndRegions)
{
    Figure f;
    f.canvas.IntersectClipRect({10, 10, 20, 20});
    EXPECT_EQ(f.canvas.ClipRect(), (TRect{10, 10, 20, 20}));
    f.canvas.Brush()->SetColor(clRed);
    // Asks for the whole picture; only the clipped square may turn red.
    f.canvas.FillRect({0, 0, 60, 40});
    EXPECT_EQ(f.At(10, 10), clRed);
    // The clipping is lifted before the pixels around it are read, as a pixel outside the clipping
    // reads as -1 and not as its colour.
    f.canvas.SelectClipRgn(nullptr);
    EXPECT_EQ(f.At(9, 10), clWhite);
    EXPECT_EQ(f.At(20, 19), clWhite);

    // Covers x 30 to 49 and y 0 to 19 with a hole at x 35 to 44 and y 5 to 14; (50,0) is already
    // outside, as regions are half-open too.
    const TRegion ring =
        TRegion::Combine(TRegion::Rect({30, 0, 50, 20}), TRegion::Rect({35, 5, 45, 15}), TRegionCombine::Diff);
    EXPECT_TRUE(ring.Contains({30, 0}));
    EXPECT_FALSE(ring.Contains({40, 10}));
    EXPECT_FALSE(ring.Contains({50, 0}));
    f.canvas.Brush()->SetColor(clBlue);
    f.canvas.FillRgn(ring);
    EXPECT_EQ(f.At(31, 1), clBlue);
    EXPECT_EQ(f.At(40, 10), clWhite);
    // The centre of the bounding rectangle is inside the ellipse, its corner is not.
    EXPECT_TRUE(TRegion::Ellipse({0, 0, 40, 20}).Contains({20, 10}));
    EXPECT_FALSE(TRegion::Ellipse({0, 0, 40, 20}).Contains({0, 0}));
}

TEST(Canvas, CopyRectStretchesAndSavesAPicture)
{
    Figure f;
    f.canvas.Brush()->SetColor(clRed);
    f.canvas.FillRect({0, 0, 2, 2});
    TBitmap target(60, 40, pf24bit);
    // Four pixels are stretched to eight, so each becomes a block of 2 x 2: the red corner, x and
    // y 0 to 1, now reaches 3, and 4 is the first white one.
    target.Canvas()->CopyRect({0, 0, 8, 8}, f.canvas, {0, 0, 4, 4});
    EXPECT_EQ(target.Canvas()->Pixel(3, 3), clRed);
    EXPECT_EQ(target.Canvas()->Pixel(4, 4), clWhite);
    EXPECT_EQ(target.ScanLine(0)[2], 0xFF) << "24-bit rows hold blue, green, red";

    // The whole test figure, for a person to look at.
    f.canvas.Pen()->SetColor(clBlack);
    f.canvas.Brush()->SetColor(clLime);
    f.canvas.Rectangle(4, 4, 24, 16);
    f.canvas.Ellipse(28, 4, 56, 20);
    f.canvas.Font()->SetColor(clNavy);
    f.canvas.Brush()->SetColor(clYellow);
    f.canvas.TextOut(4, 22, "Text");
    f.canvas.DrawFocusRect({2, 2, 58, 38});
    // No expectation follows the drawing; the red corner from the copy above is still in the saved
    // picture.
    testsupport::SavePicture(f.bitmap.Image(), "canvas_rules");
}

} // namespace
