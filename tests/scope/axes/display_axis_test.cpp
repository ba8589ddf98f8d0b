// test-labels: gui
// test-app: gui
// The display axis on a test display with a fixed data view and fixed text
// metrics: value/pixel mappings of linear and signed-log scales, the zoom
// window and its clamping, the automatic and given steps, and tick walks
// into a recording painter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scope/axes/scope_axes.h"
#include "scope/base/scope_math.h"
#include "tests/scope/support/fake_display.h"
#include "tests/support/user_locale.h"

using namespace platform;
using scopefix::FakeDisplay;

namespace {

// A Y axis whose labels take a fixed width along the axis.
class TTestYAxis : public TNZScopeYAxis {
public:
    using TNZScopeYAxis::TNZScopeYAxis;
    // Public and writable, so that the automatic step test can change the width between
    // calculations; the step depends on it.
    int labelsWidth = 20;
    int GetLabelsWidth() const override { return labelsWidth; }
};

class TTestXAxis : public TNZScopeXAxis {
public:
    using TNZScopeXAxis::TNZScopeXAxis;
    int GetLabelsWidth() const override { return 20; }
};

// A 200 × 200 data view at (40, 20); text is 6 pixels a character, 10 high.
struct Axes {
    // The right and bottom edges lie outside the measured length: 241 - 40 - 1 and 221 - 20 - 1
    // both give 200 pixels.
    FakeDisplay d{{40, 20, 241, 221}};
    TTestYAxis y{d.scope};
    TTestXAxis x{d.scope};
    // Both axes show exactly [min, max]: the Y axis without auto-scaling,
    // the X axis with manual limits that are the same in every value space.
    Axes(double min = 0, double max = 1000)
    {
        // Auto-scaling would put its own limits in place of the given ones, and the expected
        // pixels rest on the given ones.
        y.AutoScaling()->SetEnabled(false);
        // A Y axis measures its length by its own view, beside the data view.
        y.SetDrawRect({0, 20, 40, 221});
        for (TNZDisplayAxis* a : {static_cast<TNZDisplayAxis*>(&y), static_cast<TNZDisplayAxis*>(&x)}) {
            a->Min()->SetValue(min);
            a->Max()->SetValue(max);
        }
        for (TNZAxisValue* v : {static_cast<TNZAxisValue*>(x.Min()), static_cast<TNZAxisValue*>(x.Max())})
            v->SetAutoScale(false);
        x.Min()->SetDataValue(min);
        x.Max()->SetDataValue(max);
    }
};

// The defaulted comparison lets a test compare a whole walk at once, including the order of its
// ticks.
struct Tick {
    int pixel;
    double value;
    bool minor;
    bool operator==(const Tick&) const = default;
};

// Records a walk instead of drawing it. Both painters are the same recorder, so major and minor
// ticks land in one list in the order they are visited. The canvas may be null because the
// recorder never touches it.
std::vector<Tick> Walk(TNZDisplayAxis& axis, TCanvas* canvas = nullptr)
{
    std::vector<Tick> ticks;
    const TNZTickPainter record = [&](TNZTrackingOptionalAxis*, TCanvas*, int p, double v, bool minor, int, bool) {
        // The value of a minor tick is recorded as 0, so expected lists state its pixel alone.
        ticks.push_back({p, minor ? 0.0 : v, minor});
    };
    axis.EnumerateTicks(true, canvas, false, true, record, record);
    return ticks;
}

// Keeps the walk order and does not sort; the direction tests depend on that.
std::vector<double> MajorValues(const std::vector<Tick>& ticks)
{
    std::vector<double> values;
    for (const Tick& t : ticks)
        if (!t.minor) values.push_back(t.value);
    return values;
}

TEST(DisplayAxis, LinearPixelsOfBothKinds)
{
    Axes a(0, 100);
    EXPECT_EQ(a.y.GetDataViewStart(), 20);
    EXPECT_EQ(a.y.GetDataViewLength(), 200);
    EXPECT_EQ(a.y.ScaleToPixel(100), 20) << "the top of a Y axis";
    EXPECT_EQ(a.y.ScaleToPixel(0), 220);
    // Y pixels grow downward, so the value 25 lies three quarters of the way down: 200 × 0.75 =
    // 150 pixels below the top.
    EXPECT_EQ(a.y.ScaleToPixel(25), 20 + 150);
    EXPECT_EQ(a.x.ScaleToPixel(0), 40);
    EXPECT_EQ(a.x.ScaleToPixel(100), 240);
    // Reversing swaps the ends, so 100 moves from pixel 20 to pixel 220.
    a.y.SetReversed(true);
    EXPECT_EQ(a.y.ScaleToPixel(100), 220);

    // A window of no width is widened by 1 on both sides, which avoids a division by zero. The
    // value 5 then falls in the middle, at pixel 120, and 6 at the top.
    Axes flat(5, 5);
    EXPECT_EQ(flat.y.ScaleToPixel(5), 20 + 100) << "an empty window maps as [4, 6]";
    EXPECT_EQ(flat.y.ScaleToPixel(6), 20);
}

TEST(DisplayAxis, PixelToValueAndValueAt)
{
    Axes a(0, 100);
    const TRect view{40, 20, 241, 221};
    // On the X axis this is not the exact inverse of ScaleToPixel, which puts 100 at pixel 240.
    // The way back counts from the edge 241, so pixel 240 is one pixel, or 0.5 units, short of
    // 100.
    EXPECT_DOUBLE_EQ(a.x.PixelToAxisValue(240, view, 0, 100), 100 - 1 * 100.0 / 200);
    EXPECT_DOUBLE_EQ(a.y.PixelToAxisValue(20, view, 0, 100), 100.0);
    EXPECT_DOUBLE_EQ(a.y.PixelToAxisValue(120, view, 0, 100), 50.0);
    // An arbitrary start value that shows whether a failed call writes to its output argument.
    double pos = -7;
    EXPECT_FALSE(a.y.GetValueAt(10, 10, pos));
    EXPECT_EQ(pos, -7) << "outside the data view the value is left alone";
    ASSERT_TRUE(a.y.GetValueAt(100, 120, pos));
    // The distance is counted up from the bottom, 220 - 120 = 100 pixels, which at 0.5 units a
    // pixel gives 50.
    EXPECT_DOUBLE_EQ(pos, (200 + 20 - 120) * 100.0 / 200);
    ASSERT_TRUE(a.x.GetValueAt(140, 120, pos));
    EXPECT_DOUBLE_EQ(pos, (140 - 40) * 100.0 / 200);
}

TEST(DisplayAxis, LogarithmicEnds)
{
    Axes a(1, 1000);
    a.x.SetScaleMode(smLogarithmic);
    a.y.SetScaleMode(smLogarithmic);
    EXPECT_EQ(a.x.ScaleToPixel(1), 40) << "the minimum at the start edge";
    // The logarithmic scale ends on the last pixel inside the length, 239, whereas the linear one
    // reaches 240.
    EXPECT_EQ(a.x.ScaleToPixel(1000), 40 + 200 - 1);
    EXPECT_EQ(a.y.ScaleToPixel(1000), 20);
    EXPECT_EQ(a.y.ScaleToPixel(1), 20 + 200 - 1);
    // The value halfway between the two logarithms must land halfway along the 199 pixel steps, at
    // 139.5; the tolerance of 1 allows for rounding to a whole pixel.
    const double mid = SLogInverse((SLog(1) + SLog(1000)) / 2);
    EXPECT_NEAR(a.x.ScaleToPixel(mid), 40 + 99.5, 1.0);

    // A maximum of 0 must not divide 0 by 0.
    const double v = a.y.PixelToAxisValue(100, {40, 20, 241, 221}, -100, 0);
    EXPECT_FALSE(std::isnan(v));
    EXPECT_LE(v, 0.0);
    EXPECT_GE(v, -100.0);
}

TEST(DisplayAxis, RangeConversions)
{
    Axes a(10, 20);
    EXPECT_DOUBLE_EQ(a.y.TickToData(15), 15) << "tick and data spaces coincide on a Y axis";
    EXPECT_DOUBLE_EQ(a.y.RealToData(12), 12);
    Axes flat(3, 3);
    // Converting between ranges divides by the width of the source range, which is 0 here, so the
    // argument comes back unscaled.
    EXPECT_DOUBLE_EQ(flat.y.TickToData(42), 42) << "an empty source range returns the argument";
    EXPECT_DOUBLE_EQ(flat.y.DataSpanToTick(42), 42);
}

TEST(DisplayAxis, ZoomByFactorAndClamping)
{
    Axes a(0, 100);
    // The factor scales the width about the centre: 100 × 0.5 = 50 around 50 gives 25 to 75.
    a.y.IntZoom(zoZoom, 0.5);
    EXPECT_TRUE(a.y.IsZoomed());
    EXPECT_DOUBLE_EQ(a.y.ZoomMin(), 25);
    EXPECT_DOUBLE_EQ(a.y.ZoomMax(), 75);
    EXPECT_DOUBLE_EQ(a.y.CurrentMin(), 25);
    // Without the reset the factor 2 would apply to 25..75 and give 0..100 instead of -50..150.
    a.y.ResetAxisZoom();
    a.y.IntZoom(zoZoom, 2.0);
    EXPECT_DOUBLE_EQ(a.y.ZoomMin(), -50);
    EXPECT_DOUBLE_EQ(a.y.ZoomMax(), 150);

    a.y.IntZoomTo(5, 5 + 1e-9, zoZoom, false);
    EXPECT_DOUBLE_EQ(a.y.ZoomMin(), 5);
    EXPECT_DOUBLE_EQ(a.y.ZoomMax(), 5.0001) << "an ordered window at least 0.0001 wide";
    a.y.Zooming()->Range()->Low()->SetValue(0.01);
    a.y.IntZoomTo(5, 5, zoZoom, false);
    EXPECT_NEAR(a.y.ZoomMax() - a.y.ZoomMin(), 0.01, 1e-12) << "widened to the smallest width";
    // The window 5..5 is first opened to 5..5.0001, and the widening to 0.01 then keeps that
    // window's centre, which is why the centre is 5.00005 and not 5.
    EXPECT_NEAR((a.y.ZoomMax() + a.y.ZoomMin()) / 2, 5.00005, 1e-12);
    a.y.Zooming()->Range()->Low()->SetValue(0.0000001);

    a.y.Min()->Range()->High()->SetValue(10);
    a.y.Min()->Range()->High()->SetEnabled(true);
    // The start may not pass 10, so the window 20..30 moves down as a whole by 10. Its width of 10
    // is kept instead of the end staying at 30.
    a.y.IntZoomTo(20, 30, zoZoom, false);
    EXPECT_DOUBLE_EQ(a.y.ZoomMin(), 10);
    EXPECT_DOUBLE_EQ(a.y.ZoomMax(), 20);
}

TEST(DisplayAxis, ZoomAvailability)
{
    Axes a(0, 100);
    EXPECT_TRUE(a.y.GetCanZoomIn());
    EXPECT_TRUE(a.y.GetCanZoomOut());
    a.y.Zooming()->Range()->Low()->SetValue(100);
    EXPECT_FALSE(a.y.GetCanZoomIn()) << "the window is already the smallest width";
    // Lowered again so that the zoom-out checks run on a window that is not at its smallest width.
    a.y.Zooming()->Range()->Low()->SetValue(1);
    a.y.Zooming()->Range()->High()->SetValue(100);
    a.y.Zooming()->Range()->High()->SetEnabled(true);
    // The window of 100 already has the greatest width allowed, so it cannot grow although no
    // outer bound is enabled yet.
    EXPECT_FALSE(a.y.GetCanZoomOut());
    // Switched off so that the next refusal can come from the outer bounds alone.
    a.y.Zooming()->Range()->High()->SetEnabled(false);
    for (TNZDisplayOptionalValue* v : {a.y.Max()->Range()->High(), a.y.Min()->Range()->Low()})
        v->SetEnabled(true);
    a.y.Max()->Range()->High()->SetValue(100);
    a.y.Min()->Range()->Low()->SetValue(0);
    EXPECT_FALSE(a.y.GetCanZoomOut()) << "the window fills both outer bounds";
    a.y.Max()->Range()->High()->SetValue(200);
    // Room on one side is enough: the window still fills the lower bound at 0 but may grow from
    // 100 towards 200.
    EXPECT_TRUE(a.y.GetCanZoomOut());
}

TEST(DisplayAxis, AutomaticStep)
{
    Axes a(0, 1000);
    a.y.SetDrawRect({0, 20, 40, 221});
    // r = 20 × 1000 / 200 = 100: the first candidate, kept because
    // 200 × 100 / 1000 = 20 is not below the label height 10 + 2.
    EXPECT_NEAR(a.y.CalculateAutoStep(), 100.0, 1e-9);
    EXPECT_NE(a.y.CalculateAutoStep(), 100.0) << "the power is taken through 2^x";
    // The step 200 spans 200 × 200 / 1000 = 40 pixels, well over the label height, so no larger
    // candidate is needed.
    a.y.labelsWidth = 30; // r = 150: 2, 2.5, 5 ... the first not below is 200
    EXPECT_NEAR(a.y.CalculateAutoStep(), 200.0, 1e-9);
    // The limit is the label height here, not the width: a step of 50 spans 10 pixels, still below
    // 12, while 100 spans 20.
    a.y.labelsWidth = 2; // r = 10, but 200 × 10 / 1000 = 2 < 12: up to 100
    EXPECT_NEAR(a.y.CalculateAutoStep(), 100.0, 1e-9);
    // On this scale the step is exactly 1 whatever the window, so the comparison can be exact.
    a.y.SetScaleMode(smLogDecascale);
    EXPECT_EQ(a.y.CalculateAutoStep(), 1.0);
    a.y.SetDrawRect({});
    EXPECT_EQ(a.y.CalculateAutoStep(), 1.0) << "an axis of no width";
}

TEST(DisplayAxis, GivenSteps)
{
    Axes a(0, 1000);
    // One unit is 0.2 pixels. Seven doublings give 12.8, or 2.56 pixels; the step before it, 6.4,
    // spans 1.28 pixels and is still doubled.
    EXPECT_DOUBLE_EQ(a.y.AdjustStep(mtmOverride, false, 0.1), 12.8) << "doubled until ticks are over 1 pixel apart";
    // Ten doublings give 102.4, or 20.48 pixels; 51.2 would span 10.24, less than the 12 that a
    // label needs.
    EXPECT_DOUBLE_EQ(a.y.AdjustStep(mtmCustom, false, 0.1), 102.4) << "over the label height + 2";
    // A step must be positive and a count must not be negative, or a walk could not advance.
    // Values outside that are replaced, -4 by 1 and -2 by 0, not refused.
    a.y.MajorTicks()->SetStep(-4);
    EXPECT_EQ(a.y.MajorTicks()->Step(), 1.0);
    a.y.MinorTicks()->SetCount(-2);
    EXPECT_EQ(a.y.MinorTicks()->Count(), 0);

    // No length and no range: the doublings end.
    a.d.SetDataViewRect({40, 20, 40, 20});
    Axes flat(3, 3);
    flat.d.SetDataViewRect({0, 0, 0, 0});
    // Doubling 0 gives 0 again, so the distance between ticks can never grow. The call has to end
    // all the same and return a finite number.
    EXPECT_TRUE(std::isfinite(flat.y.AdjustStep(mtmCustom, false, 0.0)));
    // From 1e-300 it takes about a thousand doublings to reach an ordinary step.
    EXPECT_TRUE(std::isfinite(a.y.AdjustStep(mtmCustom, false, 1e-300)));
}

TEST(DisplayAxis, MinorTicksBetweenMajors)
{
    Axes a(0, 200);
    a.d.SetDataViewRect({40, 20, 241, 222}); // one pixel per unit
    a.y.MajorTicks()->SetMode(mtmCustom);
    a.y.MajorTicks()->SetStep(100);
    // Four minor ticks split a major step into five parts, 100 / 5 = 20 units.
    a.y.MinorTicks()->SetCount(4);
    const std::vector<Tick> ticks = Walk(a.y);
    const int bottom = 221;
    // The order is part of the expectation: from the second major tick on, the major comes first
    // and the minor ticks between it and the one before follow, counted outward from zero.
    const std::vector<Tick> expected{{bottom, 0, false},         {bottom - 100, 100, false}, {bottom - 20, 0, true},
                                     {bottom - 40, 0, true},     {bottom - 60, 0, true},     {bottom - 80, 0, true},
                                     {bottom - 200, 200, false}, {bottom - 120, 0, true},    {bottom - 140, 0, true},
                                     {bottom - 160, 0, true},    {bottom - 180, 0, true}};
    EXPECT_EQ(ticks, expected);
}

TEST(DisplayAxis, WalkStartsAndDirections)
{
    {
        // The window does not contain zero, so the walk has one direction. It starts at the first
        // multiple of 10 inside, -10, and stops at -90 because -100 is below the minimum.
        Axes a(-95, -5);
        a.y.MajorTicks()->SetMode(mtmCustom);
        a.y.MajorTicks()->SetStep(10);
        EXPECT_EQ(MajorValues(Walk(a.y)), (std::vector<double>{-10, -20, -30, -40, -50, -60, -70, -80, -90}))
            << "below zero: downward only";
    }
    {
        Axes a(-30, 30);
        for (TNZDisplayAxis* axis : {static_cast<TNZDisplayAxis*>(&a.y), static_cast<TNZDisplayAxis*>(&a.x)}) {
            axis->MajorTicks()->SetMode(mtmCustom);
            axis->MajorTicks()->SetStep(10);
            axis->MajorTicks()->StartFrom()->SetMode(mtmCustom);
            // The start counts as a distance from zero on both sides. The downward walk therefore
            // begins at -3, not at 3 - 10 = -7, and both walks stop before 33 and -33.
            axis->MajorTicks()->StartFrom()->SetStartFrom(3);
        }
        EXPECT_EQ(MajorValues(Walk(a.y)), (std::vector<double>{-3, -13, -23, 3, 13, 23}));
        EXPECT_EQ(MajorValues(Walk(a.x)), (std::vector<double>{3, 13, 23, -3, -13, -23})) << "mirrored: upward first";
    }
}

TEST(DisplayAxis, CustomStepsAndLabels)
{
    Axes a(0, 200);
    a.d.SetDataViewRect({40, 20, 241, 222});
    a.y.MajorTicks()->SetMode(mtmCustom);
    a.y.MajorTicks()->SetStep(100);
    a.y.MinorTicks()->SetCount(1);
    a.y.SetOnCustomStep([](TObject*, double v, double&, bool& draw) {
        // Clearing the flag hides this one tick; the step, also passed by reference, is left as it
        // was.
        if (v == 100) draw = false;
    });
    const std::vector<Tick> ticks = Walk(a.y);
    EXPECT_EQ(MajorValues(ticks), (std::vector<double>{0, 200}));
    // Two major ticks remain, 0 and 200, and the two minor ones at 50 and 150.
    EXPECT_EQ(ticks.size(), 4u) << "the hidden tick's minor ticks stay";

    std::string text;
    a.y.FormatTickLabel(text, 100);
    EXPECT_EQ(text, "100");
    // The handler writes two different texts to show which one counts: the one given to
    // SetTickText wins over the label argument.
    a.y.SetOnCustomLabel([&](TObject*, double, std::string& label) {
        label = "ignored";
        a.y.SetTickText("kHz");
    });
    a.y.FormatTickLabel(text, 100);
    EXPECT_EQ(text, "kHz");
}

// The number of decimals comes from the width of the window and not from the value: none at 2000,
// one at 10 and three at 0.5.
TEST(DisplayAxis, LabelDecimalsFollowTheWindow)
{
    const struct {
        double min, max, value;
        const char* text;
    } cases[] = {{0, 2000, 500, "500"}, {0, 10, 2.5, "2.5"}, {0, 0.5, 0.125, "0.125"}};
    for (const auto& c : cases) {
        Axes a(c.min, c.max);
        std::string text;
        a.y.FormatTickLabel(text, c.value);
        EXPECT_EQ(text, c.text);
    }
}

// The labels a Y axis draws in the order it walks its ticks, with a major
// tick every AStep and no minor ticks.
std::vector<std::string> DrawnLabels(double AMin, double AMax, double AStep)
{
    Axes a(AMin, AMax);
    a.y.MajorTicks()->SetMode(mtmCustom);
    a.y.MajorTicks()->SetStep(AStep);
    a.y.MinorTicks()->SetCount(0);
    // Passes every tick on to the real drawing, since the labels are read back from the text calls
    // on the canvas.
    const TNZTickPainter mark = [](TNZTrackingOptionalAxis* axis, TCanvas* c, int p, double v, bool minor, int offset,
                                   bool zero) { axis->DrawTickMark(c, p, v, minor, offset, zero); };
    a.y.EnumerateTicks(true, a.d.Canvas(), false, true, mark, mark);
    std::vector<std::string> labels;
    for (const std::string& call : a.d.calls)
        if (call.rfind("TextOut ", 0) == 0) labels.push_back(call.substr(call.find(' ', 8) + 1));
    return labels;
}

// Under every locale the labels keep their digits and take the locale's
// separator where they have decimals (the C library's locale, which the
// application object sets, once cut digits apart).
using DisplayAxisLabelsInLocale = testsupport::EveryNumberLocale;

TEST_P(DisplayAxisLabelsInLocale, KeepTheirDigitsAndTakeTheSeparator)
{
    const struct {
        double min, max, step;
        std::vector<std::string> labels; // written with '.'
    } cases[] = {
        // The walk goes out from zero, down first.
        {-1000, 1000, 250, {"0", "-250", "-500", "-750", "-1000", "0", "250", "500", "750", "1000"}},
        {0, 10, 2.5, {"0.0", "2.5", "5.0", "7.5", "10.0"}},
        {0, 0.5, 0.125, {"0.000", "0.125", "0.250", "0.375", "0.500"}},
        {0, 22.05, 5, {"0.0", "5.0", "10.0", "15.0", "20.0"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> expected;
        for (const std::string& label : c.labels)
            expected.push_back(Shown(label));
        EXPECT_EQ(DrawnLabels(c.min, c.max, c.step), expected) << c.min << " .. " << c.max;
    }
    // The value 17.5 is no tick of the walk above, so it is formatted directly; it shows a digit
    // other than 0 behind the separator in this window.
    Axes a(0, 22.05);
    std::string text;
    a.y.FormatTickLabel(text, 17.5);
    EXPECT_EQ(text, Shown("17.5"));
}

// A TEST_P suite has no cases to run until it is instantiated with its parameters.
INSTANTIATE_FOR_EVERY_NUMBER_LOCALE(DisplayAxisLabelsInLocale);

TEST(DisplayAxis, TickMarksIntoARecordingCanvas)
{
    Axes a(0, 200);
    a.d.SetDataViewRect({40, 20, 241, 222});
    // The Y axis takes its length from its own rectangle, so this one has to grow along with the
    // data view.
    a.y.SetDrawRect({0, 20, 40, 222});
    a.y.MajorTicks()->SetMode(mtmCustom);
    a.y.MajorTicks()->SetStep(200);
    a.y.MinorTicks()->SetCount(1);
    const TNZTickPainter mark = [](TNZTrackingOptionalAxis* axis, TCanvas* c, int p, double v, bool minor, int offset,
                                   bool zero) { axis->DrawTickMark(c, p, v, minor, offset, zero); };
    a.y.EnumerateTicks(true, a.d.Canvas(), false, true, mark, mark);
    // f = 40 - 3; labels "0" and "200" are 6 and 18 pixels wide, offset 5.
    const std::vector<std::string> expected{"MoveTo 29,221", "LineTo 35,221",    "TextOut 21,216 0", "MoveTo 29,21",
                                            "LineTo 35,21",  "TextOut 9,16 200", "MoveTo 31,121",    "LineTo 35,121"};
    // Major marks are 6 pixels long, 29 to 35, and minor ones 4, without text. A label ends 2
    // pixels left of its mark, 29 - 2 - 6 = 21 for "0" and 29 - 2 - 18 = 9 for "200", and begins 5
    // pixels above the tick, which centres its height of 10.
    EXPECT_EQ(a.d.calls, expected);
}

} // namespace
