// test-labels: gui
// test-app: gui
// Finding the channel under the mouse: distances of lines, bars and steps,
// the tie rule, and data narrower than a pixel column.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/scope/channels/draw_fixture.h"

using namespace platform;
using namespace drawfix;

namespace {

// Draws known samples on a test plot, converts data values to pixels through that plot, and asks
// which channel lies there. Find runs the scope-wide search and packs its output arguments into a
// Hit; ChannelHitTest is called directly where one channel's distance matters. Mode, width and
// data are set before drawing, and the query comes last because it relies on what the drawing
// left.
struct Hit {
    bool found = false;
    int begin = 0, end = 0, channel = -1;
    double fraction = 0;
    std::uint8_t kind = 0;
    TPoint point;
};

Hit Find(Drawn& s, int X, int Y)
{
    Hit h;
    // The call takes end before begin, unlike the field order of Hit; both are ints, so a swap
    // would still compile.
    h.found = s.d.scope->Channels()->FindChannelAt(X, Y, h.end, h.begin, h.fraction, h.kind, h.point, h.channel);
    return h;
}

TEST(ChannelHitTest, AWideLineIsHitWithinThreePixelsOfItsEdge)
{
    Drawn s(0, 10, 0, 10);
    s.channel->SetWidth(5);
    s.channel->Data()->SetYData(std::vector<double>(11, 5.0).data(), 11);
    s.Draw();
    const int row = s.YPixel(5), col = s.XPixel(3);
    Hit h = Find(s, col, row - 4);
    EXPECT_TRUE(h.found);
    int e = 0, b = 0;
    double f = 0;
    std::uint8_t k = 0;
    TPoint p;
    // The point is 4 rows from the line's centre yet counts as 1 away, because the line's width is
    // discounted.
    EXPECT_DOUBLE_EQ(s.channel->ChannelHitTest(col, row - 4, e, b, f, k, p), 1.0);
    EXPECT_FALSE(Find(s, col, row - 30).found);
}

TEST(ChannelHitTest, TheLaterChannelWinsATie)
{
    Drawn s(0, 10, 0, 10);
    TNZScopeChannel* second = s.d.scope->Channels()->Add();
    // Both channels hold the same flat line, so their distances are equal and only their order can
    // decide the hit.
    for (TNZScopeChannel* c : {s.channel, second}) {
        c->Data()->SetYData(std::vector<double>(11, 5.0).data(), 11);
        c->UpdateDrawData();
        c->Draw(s.Canvas(), s.plot, false);
    }
    const Hit h = Find(s, s.XPixel(4), s.YPixel(5));
    EXPECT_TRUE(h.found);
    EXPECT_EQ(h.channel, 1);
}

TEST(ChannelHitTest, InsideABarIsADirectHit)
{
    Drawn s(0, 127, -20, 100);
    s.channel->SetChannelMode(cmBar);
    s.channel->SetWidth(3);
    std::vector<double> bins(128, 0.0);
    bins[40] = 50;
    s.channel->Data()->SetYData(bins.data(), 128);
    s.Draw();
    const int x = s.XPixel(40), top = s.YPixel(50), zero = s.ZeroRow();
    const int mid = (top + zero) / 2;
    const Hit h = Find(s, x + 1, mid);
    ASSERT_TRUE(h.found);
    EXPECT_EQ(h.begin, 40);
    EXPECT_EQ(h.end, 40);
    // The fraction runs from 0 at the bar's top to 1 at the zero row: with top 100, zero 200 and
    // mid 150 it is -50 / -100 = 0.5.
    EXPECT_DOUBLE_EQ(h.fraction, double(top - mid) / (top - zero));
    EXPECT_EQ(h.point.X, x);
}

TEST(ChannelHitTest, AStepCornerIsKindThree)
{
    Drawn s(0, 4, 0, 10);
    s.channel->SetChannelMode(cmStep);
    s.channel->Data()->SetYData(std::vector<double>{2, 8, 8, 8, 8}.data(), 5);
    s.Draw();
    // Sample 0's level of 2 runs on to x = 1 and there rises to 8, so this pixel is the corner
    // between samples 0 and 1.
    const Hit h = Find(s, s.XPixel(1), s.YPixel(2));
    ASSERT_TRUE(h.found);
    EXPECT_EQ(h.kind, 3);
    EXPECT_EQ(h.begin, 0);
    EXPECT_EQ(h.end, 1);
}

// A trace reduced to a minimum and a maximum per column is hit on its
// samples, whose own pixels the drawing left for the hit test to map.
TEST(ChannelHitTest, AReducedTraceIsHitOnItsSamples)
{
    constexpr int n = 100000;
    Drawn s(0, n - 1, -1.5, 1.5);
    std::vector<double> y(n);
    for (int i = 0; i < n; ++i)
        y[i] = std::sin(i * 0.0002);
    s.channel->Data()->SetYData(y.data(), n);
    s.Draw();
    ASSERT_LT(s.channel->DownsampledY()->GetSize(), static_cast<std::uint32_t>(n));
    for (const int i : {1000, 25000, 60000}) {
        const Hit h = Find(s, s.XPixel(i), s.YPixel(y[i]));
        ASSERT_TRUE(h.found) << i;
        EXPECT_EQ(h.channel, 0);
        // One column covers about n / width samples, so the sample found may be off by that many:
        // 200 for a plot 500 pixels wide.
        EXPECT_NEAR(h.begin, i, n / (s.plot.Right - s.plot.Left)) << i;
    }
}

TEST(ChannelHitTest, DataNarrowerThanAColumnIsNoHitRatherThanAFault)
{
    constexpr int n = 100000;
    // The whole data lies within a fraction of one column.
    Drawn s(0, 1e12, 0, 10);
    // Samples 0 to 99999 on an axis of 1e12 fill a ten-millionth of the plot's width.
    s.channel->Data()->SetYData(std::vector<double>(n, 5.0).data(), n);
    s.Draw();
    EXPECT_EQ(s.channel->ScreenUsedWidth(), 0);
    int e = 0, b = 0;
    double f = 0;
    std::uint8_t k = 0;
    TPoint p;
    const double d = s.channel->ChannelHitTest(s.plot.Left + 200, s.YPixel(5), e, b, f, k, p);
    EXPECT_GE(d, 0.0);
}

} // namespace

namespace {

TEST(ChannelHitTest, TheMouseHitPointLabelsWithItsTemplate)
{
    scopefix::FakeDisplay d;
    TNZChannelMouseHitPoint* hit = d.scope->Highlighting()->MouseHitPoint();
    EXPECT_EQ(hit->PointLabel()->Text(), "%X : %Y");
    TNZOptionalLabel other(nullptr, d.scope->Lock());
    other.SetText("%Y");
    hit->SetPointLabel(&other);
    EXPECT_EQ(hit->PointLabel()->Text(), "%Y");
}

} // namespace
