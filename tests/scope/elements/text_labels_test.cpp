// test-labels: gui
// test-app: gui
// Text labels: their names and font, where the text is drawn, hit tests and
// which of overlapping labels the mouse finds.
#include <gtest/gtest.h>

#include "scope/elements/text_label.h"
#include "tests/scope/elements/element_fixture.h"

using namespace platform;
using elemfix::Chart;

namespace {

// Places labels on a fresh Chart per test and checks them through the recorded canvas calls, the
// painted pixels and the hit tests. Drawing and hit testing are both given the plot rectangle
// c.disp, and the expected places come from the Chart's own XPix and YPix. The fixed text metrics
// make "Label1" 36 × 10 whatever its font, so a label's box reaches 18 pixels left of and 5 above
// its position.
TEST(TextLabels, ANewLabelWritesItsNameAtThePlotOrigin)
{
    Chart c;
    TNZDisplayTextLabel* label = c.scope->Labels()->Add();
    EXPECT_EQ(label->Name(), "Label1");
    EXPECT_EQ(label->Font()->Name(), "Arial");
    EXPECT_EQ(label->Font()->Size(), 8);
    EXPECT_EQ(label->Font()->Color(), clWhite);
    EXPECT_EQ(c.scope->Labels()->Add()->Name(), "Label2");
    c.Clear();
    label->Draw(c.Canvas(), c.disp, false);
    // "Label1" is 36 × 10: centred on the pixel of (0, 0).
    const std::string expected =
        "TextOut " + std::to_string(c.XPix(0) - 18) + "," + std::to_string(c.YPix(0) - 5) + " Label1";
    // XPix(0) is 40 and YPix(0) is 221, so the one call expected is "TextOut 22,216 Label1". The
    // size check stops the test before calls[0] could be read from an empty list.
    ASSERT_EQ(c.calls.size(), 1u);
    EXPECT_EQ(c.calls[0], expected);
}

TEST(TextLabels, TheTextIsPaintedInTheLabelFont)
{
    Chart c;
    TNZDisplayTextLabel* label = c.scope->Labels()->Add();
    label->Position()->SetX(50);
    label->Position()->SetY(50);
    label->Font()->SetColor(0x00FFFF);
    label->Font()->SetSize(20);
    c.Clear();
    label->Draw(c.Canvas(), c.disp, false);
    const TPoint centre{c.XPix(50), c.YPix(50)};
    int painted = 0;
    for (int y = centre.Y - 8; y <= centre.Y + 8; ++y)
        for (int x = centre.X - 20; x <= centre.X + 20; ++x)
            if (c.Pixel(x, y) == 0x00FFFF) ++painted;
    // The count is a loose lower bound, because the exact glyph pixels depend on the font that
    // gets painted.
    EXPECT_GT(painted, 10) << "text pixels in the font colour around the centre";
    EXPECT_EQ(c.Pixel(centre.X, centre.Y - 40), clBlack) << "clear brush: nothing filled";
}

TEST(TextLabels, HitRectangleAndInvisibleLabels)
{
    Chart c;
    TNZDisplayTextLabel* label = c.scope->Labels()->Add();
    label->Position()->SetX(50);
    label->Position()->SetY(50);
    // The position falls on pixel (240, 120): 100.5 rounds to the even 100, plus the top of 20.
    // The box therefore starts at (222, 115), and its last pixel inside is (257, 124).
    const int left = c.XPix(50) - 18, top = c.YPix(50) - 5;
    EXPECT_TRUE(label->HitTest(left, top, c.disp));
    EXPECT_TRUE(label->HitTest(left + 35, top + 9, c.disp));
    EXPECT_FALSE(label->HitTest(left + 36, top, c.disp)) << "right edge excluded";
    EXPECT_FALSE(label->HitTest(left, top + 10, c.disp)) << "bottom edge excluded";
    EXPECT_FALSE(label->HitTest(left - 1, top, c.disp));
    label->SetVisible(false);
    EXPECT_FALSE(label->HitTest(left + 5, top + 5, c.disp));
    c.Clear();
    label->Draw(c.Canvas(), c.disp, false);
    EXPECT_TRUE(c.calls.empty());
}

TEST(TextLabels, AnEmptyNameHasAnEmptyHitRectangle)
{
    Chart c;
    TNZDisplayTextLabel* label = c.scope->Labels()->Add();
    label->SetName("");
    const TPoint centre{c.XPix(0), c.YPix(0)};
    // With no characters the measured width is 0, so even the label's own position is a miss.
    EXPECT_FALSE(label->HitTest(centre.X, centre.Y, c.disp));
    int index = -1;
    EXPECT_FALSE(c.scope->Labels()->FindLabelAt(centre.X, centre.Y, index, c.disp));
}

TEST(TextLabels, TheLaterOfOverlappingLabelsIsFound)
{
    Chart c;
    for (int i = 0; i < 3; ++i) {
        TNZDisplayTextLabel* label = c.scope->Labels()->Add();
        // Labels 0 and 1 share one place and label 2 stands apart at X 90, so index 1 shows that
        // the later of the overlapping pair wins, not simply the last label.
        label->Position()->SetX(i == 2 ? 90 : 50);
        label->Position()->SetY(50);
    }
    int index = -1;
    EXPECT_TRUE(c.scope->Labels()->FindLabelAt(c.XPix(50), c.YPix(50), index, c.disp));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(c.scope->Labels()->FindLabelAt(c.XPix(70), c.YPix(10), index, c.disp));
}

TEST(TextLabels, OutsideTheWindowTheLabelIsNotClamped)
{
    Chart c;
    TNZDisplayTextLabel* label = c.scope->Labels()->Add();
    label->Position()->SetX(150);
    label->Position()->SetY(-50);
    c.Clear();
    label->Draw(c.Canvas(), c.disp, false);
    ASSERT_EQ(c.calls.size(), 1u);
    EXPECT_EQ(c.calls[0],
              "TextOut " + std::to_string(c.XPix(150) - 18) + "," + std::to_string(c.YPix(-50) - 5) + " Label1");
    // XPix(150) is 640, so the text starts at 622, well past the right side at 441.
    EXPECT_GT(c.XPix(150) - 18, c.disp.Right);
}

TEST(TextLabels, LegendHighlight)
{
    Chart c;
    TNZDisplayTextLabel* label = c.scope->Labels()->Add();
    EXPECT_FALSE(label->GetIsHighlighted());
    label->SetLegendHighlight(true);
    EXPECT_TRUE(label->GetIsHighlighted());
    // The label's own flag stays set here; switching off the legend button for the kind is enough
    // to suppress it.
    c.scope->Highlighting()->Labels()->SetHiglightLegendButton(false);
    EXPECT_FALSE(label->GetIsHighlighted());
    label->SetLegendHighlight(false);
    c.scope->Highlighting()->Labels()->SetHiglightLegendButton(true);
    c.scope->Highlighting()->Labels()->SetHiglightFromLegend(false);
    // The other switch is tried alone: the button is on again, but with HiglightFromLegend off a
    // newly set flag has no effect.
    label->SetLegendHighlight(true);
    EXPECT_FALSE(label->GetIsHighlighted());
}

} // namespace
