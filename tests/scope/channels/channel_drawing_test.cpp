// test-labels: gui
// test-app: gui
// Channel drawing, checked on the picture: a bar of width 3 from the zero
// line, a million samples reduced to a minimum and a maximum per column,
// gaps breaking lines, far values held at the pixel limit; and the crossing
// queries over what was drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/scope/channels/draw_fixture.h"
#include "tests/scope/support/reported_failures.h"

using namespace platform;
using namespace drawfix;

namespace {

TEST(ChannelDrawing, ABarOfWidthThreeFillsThreeColumnsFromTheZeroLine)
{
    Drawn s(0, 127, -20, 100);
    s.channel->SetChannelMode(cmBar);
    s.channel->SetWidth(3);
    std::vector<double> bins(128, 0.0);
    const int k = 40;
    bins[k] = 50;
    s.channel->Data()->SetYData(bins.data(), 128);
    s.Draw();
    const int x = s.XPixel(k), top = s.YPixel(50), zero = s.ZeroRow();
    ASSERT_LT(top, zero);
    for (int row = top; row <= zero; ++row) {
        for (int col = x - 1; col <= x + 1; ++col)
            EXPECT_EQ(s.Pixel(col, row), clLime) << col << "," << row;
        if (row < zero) {
            EXPECT_EQ(s.Pixel(x - 2, row), clBlack) << row;
            EXPECT_EQ(s.Pixel(x + 2, row), clBlack) << row;
        }
    }
    EXPECT_EQ(s.Pixel(x, top - 1), clBlack);

    // Below the zero line the bar starts on the zero line itself.
    bins[k] = -10;
    s.channel->Data()->SetYData(bins.data(), 128);
    s.Draw();
    const int low = s.YPixel(-10);
    for (int row = zero; row <= low; ++row)
        EXPECT_EQ(s.Pixel(x, row), clLime) << row;
    EXPECT_EQ(s.Pixel(x, low + 1), clBlack);
}

TEST(ChannelDrawing, AMillionSamplesDrawAMinimumAndAMaximumPerColumn)
{
    constexpr int n = 1000000;
    Drawn s(0, n - 1, -1.5, 1.5);
    std::vector<double> y(n);
    for (int i = 0; i < n; ++i)
        y[i] = std::sin(i * 0.0001) * ((i % 7) == 0 ? 1.2 : 1.0);
    s.channel->Data()->SetYData(y.data(), n);
    s.Draw();
    const int m = s.plot.Right - s.plot.Left;
    ASSERT_EQ(s.channel->ScreenUsedWidth(), m);
    ASSERT_EQ(s.channel->DownsampledX()->GetSize(), 2u * m);
    const std::int32_t* dx = s.channel->DownsampledX()->Read();
    const std::int32_t* dy = s.channel->DownsampledY()->Read();
    std::int64_t first = 0;
    // The columns start at the first sample's column.
    const int left = s.XPixel(0);
    for (int j = 0; j < m; ++j) {
        EXPECT_EQ(dx[2 * j], left + j);
        EXPECT_EQ(dx[2 * j + 1], left + j);
        // Each column's range shares its first sample with the previous
        // column's last.
        const std::int64_t e = j == m - 1 ? n - 1 : std::int64_t{j + 1} * n / m - 1;
        const auto [lo, hi] = std::minmax_element(y.begin() + first, y.begin() + e + 1);
        EXPECT_EQ(dy[2 * j], s.YPixel(*lo)) << j;
        EXPECT_EQ(dy[2 * j + 1], s.YPixel(*hi)) << j;
        first = e;
    }
    // The trace reaches the column extremes on the picture.
    const int j = 123;
    EXPECT_EQ(s.Pixel(left + j, dy[2 * j]), clLime);
    EXPECT_EQ(s.Pixel(left + j, dy[2 * j + 1]), clLime);
}

// Every reduced column's two points are the lowest and the highest row its
// samples map to, on either direction of the Y axis, passing over a NaN
// inside a column; drawn again with nothing changed, the channel keeps its
// screen buffers.
TEST(ChannelDrawing, ReducedColumnsHoldTheirSamplesExtremeRows)
{
    constexpr int n = 100000;
    for (bool reversed : {false, true}) {
        Drawn s(0, n - 1, -1.5, 1.5);
        s.d.scope->YAxis()->SetReversed(reversed);
        std::vector<double> y(n);
        for (int i = 0; i < n; ++i)
            y[i] = std::sin(i * 0.001) + (i % 997 == 0 ? 0.4 : 0.0);
        y[5100] = std::nan("");
        s.channel->Data()->SetYData(y.data(), n);
        s.Draw();
        const int columns = static_cast<int>(s.channel->DownsampledY()->GetSize() / 2);
        ASSERT_EQ(columns, s.plot.Right - s.plot.Left);
        const std::int32_t* py = s.channel->ScaledY()->Read();
        const std::int32_t* dy = s.channel->DownsampledY()->Read();
        std::int64_t first = 0;
        for (int j = 0; j < columns; ++j) {
            const std::int64_t e = j == columns - 1 ? n - 1 : std::int64_t{j + 1} * n / columns - 1;
            std::int32_t lowest = INT32_MIN, highest = INT32_MAX;
            for (std::int64_t i = first; i <= e; ++i) {
                if (std::isnan(y[i])) continue;
                lowest = std::max(lowest, py[i]);
                highest = std::min(highest, py[i]);
            }
            EXPECT_EQ(dy[2 * j], lowest) << j << (reversed ? " reversed" : "");
            EXPECT_EQ(dy[2 * j + 1], highest) << j << (reversed ? " reversed" : "");
            first = e;
        }
        const std::int32_t* kept = s.channel->DownsampledY()->Read();
        s.channel->Draw(s.Canvas(), s.plot, false);
        EXPECT_EQ(s.channel->DownsampledY()->Read(), kept);
    }
}

TEST(ChannelDrawing, AGapBreaksTheLine)
{
    for (bool separate : {false, true}) {
        Drawn s(0, 19, 0, 100);
        std::vector<double> high(10, 80.0), low(10, 20.0);
        s.channel->Data()->AddYData(high.data(), 10);
        s.channel->Data()->AddYData(low.data(), 10, separate);
        s.Draw();
        const int x = (s.XPixel(9) + s.XPixel(10)) / 2;
        bool crossed = false;
        for (int row = s.YPixel(80) + 2; row <= s.YPixel(20) - 2; ++row)
            crossed = crossed || s.Pixel(x, row) == clLime;
        EXPECT_EQ(crossed, !separate) << (separate ? "with a gap" : "without a gap");
    }
}

TEST(ChannelDrawing, FarValuesAreHeldAtThePixelLimit)
{
    Drawn s(0, 3, 0, 1000);
    const double values[] = {-1.7e308, 5, 1.7e308, 1e300};
    s.channel->Data()->SetYData(values, 4);
    s.Draw();
    const std::int32_t* py = s.channel->ScaledY()->Read();
    EXPECT_EQ(py[0], 10000000);
    EXPECT_EQ(py[2], -10000000);
    EXPECT_EQ(py[3], -10000000);
    EXPECT_EQ(py[1], s.YPixel(5));
}

TEST(ChannelDrawing, AHiddenOrEmptyChannelDrawsNothing)
{
    Drawn s(0, 9, 0, 10);
    s.Draw();
    EXPECT_EQ(s.channel->ScaledY()->GetSize(), 0u);
    const double values[] = {1, 2, 3};
    s.channel->Data()->SetYData(values, 3);
    s.channel->SetVisible(false);
    s.Draw();
    EXPECT_EQ(s.channel->ScaledY()->GetSize(), 0u);
    EXPECT_TRUE(s.channel->GetYPointsAtValue(1).empty()) << "never drawn";
}

// A channel whose drawing fails leaves the picture to the rest of the scene
// and its failure with the application's handler.
TEST(ChannelDrawing, AFailedDrawingIsReported)
{
    scopefix::ReportedFailures reported;
    Drawn s(0, 9, 0, 10);
    const std::vector<double> values(10, 5.0);
    s.channel->Data()->SetYData(values.data(), 10);
    s.channel->SetOnChannelDraw([](TObject*, int, const double*, int, bool) { throw std::runtime_error("no room"); });
    EXPECT_NO_THROW(s.Draw());
    EXPECT_EQ(reported.messages, std::vector<std::string>{"no room"});
    EXPECT_NE(s.Pixel(s.XPixel(4), s.YPixel(5)), clLime);
    s.channel->SetOnChannelDraw(nullptr);
    s.Draw();
    EXPECT_EQ(s.Pixel(s.XPixel(4), s.YPixel(5)), clLime);
    EXPECT_EQ(reported.messages.size(), 1u);
}

TEST(ChannelDrawing, CrossingsOfTheDrawnTrace)
{
    Drawn s(0, 4, 0, 10);
    // Rising, then falling, then a new block.
    s.channel->Data()->AddYData(std::vector<double>{0, 4, 8, 2}.data(), 4);
    s.channel->Data()->AddYData(std::vector<double>{6}.data(), 1, true);
    s.Draw();
    struct Case {
        double x;
        std::vector<double> ys;
    };
    const Case atX[] = {
        {1, {4}},          // exactly at a sample
        {2.5, {5}},        // falling: from the later sample towards the earlier
        {0.5, {2}},        // rising
        {3.5, {}},         // across the segment start
        {4, {}},           // the last screen sample is never reported
    };
    for (const Case& c : atX)
        EXPECT_EQ(s.channel->GetYPointsAtValue(c.x), c.ys) << c.x;
    EXPECT_EQ(s.channel->GetXPointsAtValue(6), (std::vector<double>{1.5, 2 + 1.0 / 3}));

    s.channel->SetChannelMode(cmStep);
    s.Draw();
    // A step crosses a level at the later sample's X.
    EXPECT_EQ(s.channel->GetXPointsAtValue(6), (std::vector<double>{2, 3}));
}

} // namespace
