// test-labels: gui
// test-app: gui
#include <gtest/gtest.h>

#include "data/common/display_marker.h"
#include "data/common/nz_display_brush.h"
#include "data/common/nz_optional_label.h"
#include "framework/components/rq_component.h"
#include "platform/graphics/bitmap.h"

using namespace platform;

namespace {

// A 30 by 30 white canvas with a black pen and brush, so whatever a test draws shows up as
// non-white pixels. The canvas member refers to the bitmap's own canvas, so bitmap must stay
// declared before it.
struct Figure {
    TBitmap bitmap{30, 30, pf32bit};
    TCanvas& canvas = *bitmap.Canvas();
    Figure()
    {
        canvas.Brush()->SetColor(clWhite);
        canvas.FillRect({0, 0, 30, 30});
        canvas.Pen()->SetColor(clBlack);
        canvas.Brush()->SetColor(clBlack);
    }
    // The bounding box of the pixels that are not white.
    TRect Inked()
    {
        // The box starts inside out, so the first inked pixel sets all four edges. A canvas left
        // untouched comes back as 30, 30, -1, -1.
        TRect r{30, 30, -1, -1};
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                if (canvas.Pixel(x, y) != clWhite) {
                    r.Left = std::min(r.Left, x);
                    r.Top = std::min(r.Top, y);
                    // Right and Bottom are exclusive: a last inked column of 13 gives a Right of
                    // 14.
                    r.Right = std::max(r.Right, x + 1);
                    r.Bottom = std::max(r.Bottom, y + 1);
                }
        return r;
    }
};

TEST(DisplayMarker, SquareOfSizeThreeCoversSevenBySeven)
{
    Figure f;
    DrawDisplayMarker(&f.canvas, 10, 10, TNZDisplayMarkerShape::msSquare, 3, 0, false);
    const TRect r = f.Inked();
    // Size 3 reaches three pixels either side of the centre: 10 - 3 = 7 up to 10 + 3 = 13, with 14
    // as the exclusive edge.
    EXPECT_EQ(r.Left, 7);
    EXPECT_EQ(r.Top, 7);
    EXPECT_EQ(r.Right, 14);
    EXPECT_EQ(r.Bottom, 14);
}

TEST(DisplayMarker, PointAndVerticalExchange)
{
    Figure f;
    // The last argument swaps the axes, so (4, 20) is painted at x 20, y 4. The size of 3 does not
    // widen a point, which stays one pixel.
    DrawDisplayMarker(&f.canvas, 4, 20, TNZDisplayMarkerShape::msPoint, 3, 0, true);
    const TRect r = f.Inked();
    EXPECT_EQ(r.Left, 20);
    EXPECT_EQ(r.Top, 4);
    EXPECT_EQ(r.Right, 21);
    EXPECT_EQ(r.Bottom, 5);
}

TEST(DisplayMarker, PlusLinesLeaveOutTheirEnds)
{
    Figure f;
    DrawDisplayMarker(&f.canvas, 10, 10, TNZDisplayMarkerShape::msPlus, 2, 0, false);
    EXPECT_EQ(f.canvas.Pixel(10, 8), clBlack);
    EXPECT_EQ(f.canvas.Pixel(10, 12), clBlack);
    EXPECT_EQ(f.canvas.Pixel(8, 10), clBlack);
    EXPECT_EQ(f.canvas.Pixel(12, 10), clBlack);
    EXPECT_EQ(f.canvas.Pixel(11, 11), clWhite);
    // The arms span 8 to 12 for size 2, so 13 is the first pixel past the end.
    EXPECT_EQ(f.canvas.Pixel(10, 13), clWhite);
}

TEST(DisplayBrush, ClearBrushKeepsItsStyleAndPaintsWithTheColourWhenSolid)
{
    TNZDisplayBrush brush;
    brush.SetStyle(bsClear);
    brush.SetColor(clRed);
    EXPECT_EQ(brush.Style(), bsClear);
    EXPECT_EQ(brush.Color(), clRed);
    brush.SetStyle(bsSolid);
    // The qualified call reads the base brush's colour, which must be the one set while the style
    // was clear.
    EXPECT_EQ(brush.TBrush::Color(), clRed);

    TBrush other;
    other.SetColor(clBlue);
    other.SetStyle(bsCross);
    brush.Assign(&other);
    EXPECT_EQ(brush.Color(), clBlue);
    EXPECT_EQ(brush.Style(), bsSolid) << "assigning a brush takes only its colour";
}

TEST(OptionalLabel, DefaultsAndFontChangesNotify)
{
    TRQComponent owner(nullptr);
    int changes = 0;
    TNZOptionalLabel label(&owner, owner.Lock(), [&](TObject*) { ++changes; });
    EXPECT_TRUE(label.Visible());
    EXPECT_EQ(label.Font()->Name(), "Arial");
    EXPECT_EQ(label.Font()->Color(), 0xFFFFFF);
    EXPECT_EQ(label.Font()->Size(), 8);
    label.Font()->SetColor(clRed);
    EXPECT_EQ(changes, 1);
    label.SetText("dB");
    label.SetVisible(false);
    // One change came from the font colour; the text and the visibility add one each.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(label.Text(), "dB");
}

} // namespace
