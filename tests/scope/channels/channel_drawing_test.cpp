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
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "scope/channels/column_reduction.h"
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

// A reduced trace is drawn from its columns alone; each sample's own pixels
// come when asked for, as the drawing mapped them, though the axes moved on
// since, and the next drawing maps with the axes it finds.
TEST(ChannelDrawing, AReducedTracesSamplePixelsAreTheDrawingsOnFirstUse)
{
    constexpr int n = 100000;
    Drawn s(0, n - 1, -1.5, 1.5);
    std::vector<double> y(n);
    for (int i = 0; i < n; ++i)
        y[i] = std::sin(i * 0.001) + (i % 997 == 0 ? 0.4 : 0.0);
    s.channel->Data()->SetYData(y.data(), n);
    const int probes[] = {0, 1, 997, 4999, 50000, n - 2, n - 1};
    for (const bool drawnAgain : {false, true}) {
        // Again: the same data, under the axes left by the first round.
        if (drawnAgain)
            s.channel->Draw(s.Canvas(), s.plot, false);
        else
            s.Draw();
        ASSERT_EQ(s.channel->DownsampledY()->GetSize(), 2u * (s.plot.Right - s.plot.Left));
        std::vector<int> columns, rows;
        for (const int i : probes) {
            columns.push_back(s.XPixel(i));
            rows.push_back(s.YPixel(y[i]));
        }
        // Both axes change; nothing draws.
        SetXWindow(s.d.scope->XAxis(), -n, 2.0 * n);
        s.d.scope->YAxis()->Min()->SetValue(drawnAgain ? -1.5 : -4);
        s.d.scope->YAxis()->Max()->SetValue(drawnAgain ? 1.5 : 3);
        ASSERT_EQ(s.channel->ScaledX()->GetSize(), static_cast<std::uint32_t>(n));
        ASSERT_EQ(s.channel->ScaledY()->GetSize(), static_cast<std::uint32_t>(n));
        for (std::size_t k = 0; k < std::size(probes); ++k) {
            EXPECT_EQ(s.channel->ScaledX()->Read()[probes[k]], columns[k]) << probes[k];
            EXPECT_EQ(s.channel->ScaledY()->Read()[probes[k]], rows[k]) << probes[k];
        }
        SetXWindow(s.d.scope->XAxis(), 0, n - 1);
    }
}

// The block extremes a whole copy takes give the rows the samples give:
// columns holding no whole block, a few or many, the samples starting
// anywhere in the copied buffer, either sign of scale; a NaN among the
// values leaves no blocks.
TEST(ChannelDrawing, BlockExtremesGiveTheRowsOfTheSamples)
{
    struct Case {
        int count, columns, first, nanAt;
    };
    const Case cases[] = {
        {1000, 400, 0, -1}, {1000, 7, 0, -1}, {100000, 1920, 0, -1}, {100000, 333, 129, -1},
        {65613, 50, 3, -1}, {300, 2, 0, -1},  {5000, 9, 250, -1},    {5000, 9, 0, 2600},
    };
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> noise(-1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " samples, " << c.columns << " columns from " << c.first);
        std::vector<double> y(static_cast<std::size_t>(c.count));
        for (double& v : y)
            v = noise(rng);
        // Spikes in the middle of a block and at a block's edges.
        constexpr int B = TNZBlockExtremes::Block;
        for (const int i : {c.count / 2, B * (c.count / (2 * B)), std::max(0, B * (c.count / (3 * B)) - 1)})
            y[static_cast<std::size_t>(i)] = 3.0 * (i % 2 ? -1 : 1);
        if (c.nanAt >= 0) y[static_cast<std::size_t>(c.nanAt)] = std::nan("");
        std::vector<double> copy(y.size());
        TNZBlockExtremes blocks;
        CopyWithBlockExtremes(y.data(), c.count, copy.data(), blocks);
        EXPECT_EQ(std::memcmp(copy.data(), y.data(), sizeof(double) * y.size()), 0);
        ASSERT_EQ(blocks.Low.size(), c.nanAt >= 0 ? 0u : y.size() / TNZBlockExtremes::Block);
        for (std::size_t b = 0; b < blocks.Low.size(); ++b) {
            const auto [lo, hi] = std::minmax_element(y.begin() + B * b, y.begin() + B * (b + 1));
            ASSERT_EQ(blocks.Low[b], *lo) << b;
            ASSERT_EQ(blocks.High[b], *hi) << b;
        }
        for (const double factor : {37.5, -12.25}) {
            const int n = c.count - c.first;
            std::vector<std::int32_t> plain(2 * static_cast<std::size_t>(c.columns)), fromBlocks(plain.size());
            ReduceToColumnRows(y.data() + c.first, n, c.columns, 200, factor, false, plain.data());
            ReduceToColumnRows(y.data() + c.first, n, c.columns, 200, factor, false, fromBlocks.data(), &blocks,
                               c.first);
            EXPECT_EQ(fromBlocks, plain) << "factor " << factor;
        }
    }
}

// Any range of a buffer gets the extremes of its own values from the block
// extremes: ranges cut through blocks at either end (the values just
// outside, in the same blocks, larger still), inside one block, aligned,
// reaching the values after the last whole block; nothing for an empty
// range, a buffer of no whole block or one holding a NaN.
TEST(ChannelDrawing, BlockExtremesGiveTheExtremesOfAnyRange)
{
    struct Case {
        int count, from, to;
        bool found;
    };
    const Case cases[] = {
        {1000, 0, 1000, true}, {1000, 5, 990, true},    {1000, 40, 50, true},       {1000, 64, 128, true},
        {1000, 31, 97, true},  {1000, 993, 1000, true}, {100000, 777, 99001, true}, {1000, 500, 500, false},
        {20, 0, 20, false},    {1000, 0, 1000, false},
    };
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> noise(-1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " values, [" << c.from << ", " << c.to << ")");
        std::vector<double> y(static_cast<std::size_t>(c.count));
        for (double& v : y)
            v = noise(rng);
        // Inside: at both ends and in the middle; outside: larger still.
        for (const int i : {c.from, c.to - 1, (c.from + c.to) / 2})
            if (i >= 0 && i < c.count) y[static_cast<std::size_t>(i)] = 3.0 * (i % 2 ? -1 : 1) + 0.001 * i;
        for (const int i : {c.from - 1, c.to})
            if (i >= 0 && i < c.count) y[static_cast<std::size_t>(i)] = 9.0 * (i % 2 ? -1 : 1);
        // The last case's buffer holds a NaN, far from the range's values.
        if (!c.found && c.count == 1000 && c.from == 0) y[0] = std::nan("");
        std::vector<double> copy(y.size());
        TNZBlockExtremes blocks;
        CopyWithBlockExtremes(y.data(), c.count, copy.data(), blocks);
        double lo = 0, hi = 0;
        ASSERT_EQ(BlockRangeExtremes(copy.data(), c.from, c.to, blocks, lo, hi), c.found);
        if (!c.found) continue;
        const auto [l, h] = std::minmax_element(y.begin() + c.from, y.begin() + c.to);
        EXPECT_EQ(lo, *l);
        EXPECT_EQ(hi, *h);
    }
}

// The Y axis's data extremes of a channel whose data came whole are what
// the restricted scans of its values give over the X axis's sample window,
// however the window cuts the blocks, with the scans' own rules (NaNs,
// markers, the first zero's sign) and after a write in place.
TEST(ChannelDrawing, TheYAxisExtremesOfBlocksAreTheRestrictedScans)
{
    enum Change { plain, nanInside, zeros, markers };
    struct Case {
        int count, window;
        Change change;
    };
    const Case cases[] = {
        {1000, 1000, plain},     {1000, 950, plain},      {1000, 2000, plain},
        {1000, 20, plain},       {100000, 100000, plain}, {100000, 65555, plain},
        {1000, 1000, nanInside}, {1000, 1000, zeros},     {1000, 1000, markers},
    };
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> noise(0.5, 1.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " values, window " << c.window << ", change " << c.change);
        scopefix::FakeDisplay d;
        TNZScopeChannel* channel = d.scope->Channels()->GetItem(0);
        TNZScopeYAxis* yAxis = d.scope->YAxis();
        std::vector<double> y(static_cast<std::size_t>(c.count));
        for (double& v : y)
            v = noise(rng);
        // At the window's last value, just past it, and after the buffer's
        // last whole block.
        auto put = [&](int i, double v) {
            if (i >= 0 && i < c.count) y[static_cast<std::size_t>(i)] = v;
        };
        put(c.window - 1, -2);
        put(c.window, 7);
        put(c.count - 1, 5);
        put(c.count / 3, -3);
        if (c.change == nanInside) put(c.count / 2, std::nan(""));
        if (c.change == zeros) {
            for (double& v : y)
                v = std::abs(v);
            put(10, -0.0);
            put(20, 0.0);
        }
        if (c.change == markers) {
            put(0, -1.7e308);
            put(300, 1.7e308);
        }
        channel->Data()->SetYData(y.data(), static_cast<std::uint32_t>(c.count));
        channel->UpdateDrawData();
        d.scope->XAxis()->SetSampleCount(c.window);
        const std::int32_t first = d.scope->XAxis()->GetFirstSample(), last = d.scope->XAxis()->GetLastSample();
        ASSERT_EQ(first, 0);
        ASSERT_EQ(last, c.window);
        for (const bool written : {false, true}) {
            const INZRealBuffer::Ptr values = channel->AxisChannelYDrawBuffer();
            // A write in place moves the values to storage of their own.
            if (written) values->SetItem(std::min(c.window, c.count) / 2, -40);
            const double min = values->GetMinRestricted(first, last), max = values->GetMaxRestricted(first, last);
            ASSERT_NE(min, max);
            EXPECT_EQ(yAxis->GetDataMin(), min) << (written ? "written" : "");
            EXPECT_EQ(std::signbit(yAxis->GetDataMin()), std::signbit(min)) << (written ? "written" : "");
            EXPECT_EQ(yAxis->GetDataMax(), max) << (written ? "written" : "");
        }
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
        {1, {4}},   // exactly at a sample
        {2.5, {5}}, // falling: from the later sample towards the earlier
        {0.5, {2}}, // rising
        {3.5, {}},  // across the segment start
        {4, {}},    // the last screen sample is never reported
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
