// test-labels: gui
// test-app: gui
// The canvas's pixel rules, probed on a drawn test figure: lines without
// their last pixel, half-open normalised rectangles, opaque and clear text
// backgrounds, the sixteen pen mixes, the focus frame, clipping and copies.
#include <gtest/gtest.h>

#include <functional>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/support/pictures.h"

using namespace platform;

namespace {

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
    EXPECT_EQ(f.canvas.PenPos(), (TPoint{9, 9}));
}

TEST(Canvas, RectanglesAreHalfOpenAndNormalised)
{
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
    f.canvas.FillRect({5, 5, 8, 7});
    EXPECT_EQ(f.At(7, 6), clGreen);
    EXPECT_EQ(f.At(8, 6), clWhite);
    EXPECT_EQ(f.At(7, 7), clWhite);
    f.canvas.Brush()->SetColor(clBlue);
    f.canvas.FrameRect({20, 5, 30, 15});
    EXPECT_EQ(f.At(29, 14), clBlue);
    EXPECT_EQ(f.At(25, 10), clWhite);
    EXPECT_EQ(f.At(30, 14), clWhite);
}

TEST(Canvas, TextBackgroundIsOpaqueWithASolidBrushOnly)
{
    Figure f;
    f.canvas.Font()->SetColor(clBlack);
    f.canvas.Font()->SetHeight(-12);
    const TSize extent = f.canvas.TextExtent("Hi");
    ASSERT_GT(extent.cx, 0);
    ASSERT_GT(extent.cy, 0);
    f.canvas.Brush()->SetColor(clYellow);
    f.canvas.TextOut(2, 2, "Hi");
    EXPECT_EQ(f.At(2, 2), clYellow) << "the cell's top left is background";
    EXPECT_EQ(f.At(2 + extent.cx - 1, 2 + extent.cy - 1), clYellow);
    EXPECT_EQ(f.At(2 + extent.cx, 2), clWhite);
    EXPECT_EQ(f.canvas.PenPos(), (TPoint{2 + extent.cx, 2}));
    int ink = 0;
    for (int y = 2; y < 2 + extent.cy; ++y)
        for (int x = 2; x < 2 + extent.cx; ++x)
            ink += f.At(x, y) == clBlack;
    EXPECT_GT(ink, 5) << "the glyphs are drawn in the font colour";

    f.canvas.Brush()->SetStyle(bsClear);
    f.canvas.TextOut(30, 2, "Hi");
    EXPECT_EQ(f.At(30, 2), clWhite);
}

TEST(Canvas, EveryPenModeMixesAsItsBinaryOperation)
{
    using Op = std::function<unsigned(unsigned, unsigned)>;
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
        EXPECT_EQ(static_cast<unsigned>(f.At(2, 1)), c.op(pen, dest) & 0xFFFFFF) << "mode " << c.mode;
        EXPECT_EQ(static_cast<unsigned>(f.At(5, 1)), dest) << "mode " << c.mode;
    }
}

TEST(Canvas, XorLinesAndTheFocusFrameUndoThemselves)
{
    Figure f;
    f.canvas.Brush()->SetColor(clTeal);
    f.canvas.FillRect({0, 0, 30, 30});
    const QImage before = f.bitmap.Image().copy();
    f.canvas.Pen()->SetMode(pmXor);
    f.canvas.Pen()->SetColor(clWhite);
    f.canvas.Polyline({{1, 1}, {20, 1}, {20, 20}, {1, 20}, {1, 1}});
    EXPECT_EQ(f.At(20, 1), ColorToRGB(clTeal) ^ 0xFFFFFF) << "the corner is drawn once";
    f.canvas.Polyline({{1, 1}, {20, 1}, {20, 20}, {1, 20}, {1, 1}});
    f.canvas.DrawFocusRect({4, 4, 14, 10});
    EXPECT_EQ(f.At(4, 4), ColorToRGB(clTeal) ^ 0xFFFFFF);
    EXPECT_EQ(f.At(5, 4), clTeal) << "the frame is dotted";
    EXPECT_EQ(f.At(8, 7), clTeal);
    f.canvas.DrawFocusRect({4, 4, 14, 10});
    EXPECT_EQ(f.bitmap.Image(), before);
}

TEST(Canvas, ClippingAndRegions)
{
    Figure f;
    f.canvas.IntersectClipRect({10, 10, 20, 20});
    EXPECT_EQ(f.canvas.ClipRect(), (TRect{10, 10, 20, 20}));
    f.canvas.Brush()->SetColor(clRed);
    f.canvas.FillRect({0, 0, 60, 40});
    EXPECT_EQ(f.At(10, 10), clRed);
    f.canvas.SelectClipRgn(nullptr);
    EXPECT_EQ(f.At(9, 10), clWhite);
    EXPECT_EQ(f.At(20, 19), clWhite);

    const TRegion ring = TRegion::Combine(TRegion::Rect({30, 0, 50, 20}), TRegion::Rect({35, 5, 45, 15}),
                                          TRegionCombine::Diff);
    EXPECT_TRUE(ring.Contains({30, 0}));
    EXPECT_FALSE(ring.Contains({40, 10}));
    EXPECT_FALSE(ring.Contains({50, 0}));
    f.canvas.Brush()->SetColor(clBlue);
    f.canvas.FillRgn(ring);
    EXPECT_EQ(f.At(31, 1), clBlue);
    EXPECT_EQ(f.At(40, 10), clWhite);
    EXPECT_TRUE(TRegion::Ellipse({0, 0, 40, 20}).Contains({20, 10}));
    EXPECT_FALSE(TRegion::Ellipse({0, 0, 40, 20}).Contains({0, 0}));
}

TEST(Canvas, CopyRectStretchesAndSavesAPicture)
{
    Figure f;
    f.canvas.Brush()->SetColor(clRed);
    f.canvas.FillRect({0, 0, 2, 2});
    TBitmap target(60, 40, pf24bit);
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
    testsupport::SavePicture(f.bitmap.Image(), "canvas_rules");
}

} // namespace
