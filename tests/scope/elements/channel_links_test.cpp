// test-labels: gui
// test-app: gui
// Channel links: the pair and colour of a new link, its width's bounds, the
// area between two channels filled as one outline or as bars, links that
// cannot draw, re-targeting when a channel goes, the stored channel
// indexes, and links resolved from stored indexes that still hear of a
// channel that goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scope/axes/display_axis.h"
#include "scope/elements/channel_links/display_channel_link.h"
#include "tests/scope/elements/element_fixture.h"

using namespace platform;
using elemfix::Chart;
using elemfix::SetChannels;

namespace {

// Checks links between pairs of channels on a chart whose canvas records its drawing calls. A test
// makes channels, gives them samples with SetCurve, adds a link, clears the record and draws, then
// compares the link's outline points, the recorded calls and single pixels. The other tests follow
// the binding in both directions: the link points to its two channels, and each channel counts its
// links, which is how a link gets a new target when a channel is deleted. Channel looks up by
// current index, so its result for a given index changes after a deletion.
TNZScopeChannel* Channel(Chart& c, int i) { return c.scope->Channels()->GetItem(i); }

// AValues as a channel's Y samples at X = 0, 10, 20, ..., moved into the
// drawing buffers.
void SetCurve(TNZScopeChannel* AChannel, const std::vector<double>& AValues)
{
    std::vector<double> x(AValues.size());
    // Three values lie at X = 0, 10 and 20; eleven reach X = 100.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = 10.0 * static_cast<double>(i);
    AChannel->Data()->SetXYData(x.data(), AValues.data(), static_cast<std::uint32_t>(x.size()));
    AChannel->UpdateDrawData();
}

int CountCalls(const Chart& c, const std::string& APrefix)
{
    // rfind with position 0 matches only at the start of the string, so "Rectangle" counts each
    // recorded rectangle whatever its coordinates.
    return static_cast<int>(
        std::count_if(c.calls.begin(), c.calls.end(), [&](const std::string& s) { return s.rfind(APrefix, 0) == 0; }));
}

TEST(ChannelLinks, ANewLinkJoinsTheLeastLinkedPair)
{
    Chart c;
    SetChannels(c, 3);
    TNZDisplayChannelLinks* links = c.scope->ChannelLinks();
    struct Expect {
        int first, second;
        TColor color;
    } expected[] = {{0, 1, 0x0000FF}, {0, 2, 0x00FF00}, {1, 2, 0xFF0000}, {0, 1, 0x00FFFF}};
    // Links are counted per pair, and ties go to the lower indexes. After (0,1), (0,2) and (1,2)
    // each pair has one link, so the fourth starts again at (0,1). Channel 0 is then in the first,
    // second and fourth link, which gives the count of 3 below.
    for (int i = 0; i < 4; ++i) {
        TNZDisplayChannelLink* link = links->Add();
        EXPECT_EQ(link->Name(), "Link" + std::to_string(i + 1));
        EXPECT_EQ(link->FirstChannelIndex(), expected[i].first) << "link " << i;
        EXPECT_EQ(link->SecondChannelIndex(), expected[i].second) << "link " << i;
        EXPECT_EQ(link->Brush()->Color(), expected[i].color) << "link " << i;
        EXPECT_EQ(link->Brush()->Style(), bsSolid);
        EXPECT_EQ(link->Width(), 5);
        EXPECT_EQ(link->ChannelLinkMode(), clmZone);
        EXPECT_FALSE(link->IsDynamic());
    }
    EXPECT_EQ(Channel(c, 0)->ChannelLinkCount(), 3);
}

TEST(ChannelLinks, FewerThanTwoChannels)
{
    Chart c;
    SetChannels(c, 1);
    TNZDisplayChannelLink* link = c.scope->ChannelLinks()->Add();
    EXPECT_EQ(link->FirstChannel(), nullptr);
    EXPECT_EQ(link->SecondChannel(), nullptr);
    EXPECT_EQ(link->FirstChannelIndex(), -1);
    EXPECT_FALSE(link->GetLegendVisible());
    c.Clear();
    // With neither end bound, drawing must simply do nothing.
    link->Draw(c.Canvas(), c.disp, false);
    EXPECT_TRUE(c.calls.empty());
    link->SetFirstChannelIndex(0);
    link->SetSecondChannelIndex(0);
    // The channel gets samples first, so that an empty record is due to both ends being the same
    // channel and not to missing data.
    SetCurve(Channel(c, 0), {10, 20, 30});
    c.Clear();
    link->Draw(c.Canvas(), c.disp, false);
    EXPECT_TRUE(c.calls.empty()) << "a link of one channel with itself is not drawn";
    // Only index 0 exists. The link keeps its old channel instead of becoming unbound.
    link->SetSecondChannelIndex(5);
    EXPECT_EQ(link->SecondChannelIndex(), 0) << "an index beyond the channels is ignored";
}

TEST(ChannelLinks, WidthBounds)
{
    Chart c;
    TNZDisplayChannelLink* link = c.scope->ChannelLinks()->Add();
    // Widths are clamped to 1 .. 2000, so zero and negative values become 1.
    const std::pair<int, int> cases[] = {{0, 1}, {-3, 1}, {1, 1}, {7, 7}, {2000, 2000}, {5000, 2000}};
    for (auto [given, stored] : cases) {
        link->SetWidth(given);
        EXPECT_EQ(link->Width(), stored) << given;
    }
}

TEST(ChannelLinks, TheZoneBetweenTwoCurves)
{
    Chart c;
    SetChannels(c, 2);
    SetCurve(Channel(c, 0), {80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80});
    SetCurve(Channel(c, 1), {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20});
    TNZDisplayChannelLink* link = c.scope->ChannelLinks()->Add();
    link->Brush()->SetColor(clNavy);
    // Empties the record, so that what follows comes from this Draw alone.
    c.Clear();
    link->Draw(c.Canvas(), c.disp, false);
    ASSERT_GT(link->FirstCount(), 0);
    EXPECT_EQ(link->FirstCount(), link->SecondCount());
    // One closed outline: the first curve from left to right, then the second from right to left.
    // Index FirstCount is therefore the right end of the second curve, and the last point lies
    // below the first one at the same X.
    const auto& points = link->OutlinePoints();
    ASSERT_EQ(static_cast<int>(points.size()), link->FirstCount() + link->SecondCount());
    EXPECT_LT(points.front().X, points[static_cast<std::size_t>(link->FirstCount() - 1)].X);
    EXPECT_GT(points[static_cast<std::size_t>(link->FirstCount())].X, points.back().X) << "the second curve reversed";
    EXPECT_EQ(points.back().X, points.front().X);
    // The curves run at 80 and 20, so 50 lies between them, while 90 and 10 lie outside and keep
    // the background.
    EXPECT_EQ(c.Pixel(c.XPix(50), c.YPix(50)), clNavy) << "filled between the curves";
    EXPECT_EQ(c.Pixel(c.XPix(50), c.YPix(90)), clBlack);
    EXPECT_EQ(c.Pixel(c.XPix(50), c.YPix(10)), clBlack);
}

TEST(ChannelLinks, BarsForTheShorterCurve)
{
    Chart c;
    SetChannels(c, 2);
    // Round brackets make ten samples of 70; braces would make the two samples 10 and 70.
    SetCurve(Channel(c, 0), std::vector<double>(10, 70));
    SetCurve(Channel(c, 1), std::vector<double>(8, 30));
    TNZDisplayChannelLink* link = c.scope->ChannelLinks()->Add();
    link->SetChannelLinkMode(clmBar);
    link->SetWidth(4);
    link->Brush()->SetColor(clNavy);
    c.Clear();
    link->Draw(c.Canvas(), c.disp, false);
    EXPECT_EQ(link->FirstCount(), 10);
    EXPECT_EQ(link->SecondCount(), 8);
    // One bar for each index that both curves have: points 8 and 9 of the first curve have no
    // partner.
    EXPECT_EQ(CountCalls(c, "Rectangle"), 8);
    // Bar i spans Width pixels from x - Width div 2, from the first curve's
    // point i to the second curve's point i.
    const auto& points = link->OutlinePoints();
    const std::size_t total = points.size();
    for (std::size_t i : {std::size_t{0}, std::size_t{3}, std::size_t{7}}) {
        // The second curve is stored in reverse, so its point i is counted from the end. With 10 +
        // 8 = 18 points, i = 3 pairs index 3 with index 14.
        const TPoint a = points[i], b = points[total - 1 - i];
        EXPECT_EQ(a.X, b.X);
        const std::string expected = "Rectangle " + std::to_string(a.X - 2) + "," + std::to_string(a.Y) + "," +
                                     std::to_string(a.X + 2) + "," + std::to_string(b.Y);
        EXPECT_NE(std::find(c.calls.begin(), c.calls.end(), expected), c.calls.end()) << expected;
        EXPECT_EQ(c.Pixel(a.X, (a.Y + b.Y) / 2), clNavy);
    }
    // Pixel Y grows downwards, so the higher value has the smaller Y.
    EXPECT_LT(points[0].Y, points[total - 1].Y) << "the first curve (70) above the second (30)";
}

TEST(ChannelLinks, AChannelThatGoesIsReplaced)
{
    Chart c;
    SetChannels(c, 3);
    // Held by pointer, because the indexes shift with each deletion below.
    TNZScopeChannel* third = Channel(c, 2);
    TNZDisplayChannelLink* link = c.scope->ChannelLinks()->Add();
    ASSERT_EQ(link->FirstChannelIndex(), 0);
    ASSERT_EQ(link->SecondChannelIndex(), 1);
    TNZScopeChannel* second = Channel(c, 1);
    // The second channel moves to place 0 but is already the link's other end, so the search goes
    // on to the third.
    c.scope->Channels()->Delete(0);
    EXPECT_EQ(link->FirstChannel(), third) << "the first after the old place that is not the second";
    EXPECT_EQ(link->SecondChannel(), second);
    // Index 1 is now the third channel, the link's current first end.
    c.scope->Channels()->Delete(1);
    EXPECT_EQ(link->FirstChannel(), nullptr) << "no channel left besides the second";
    EXPECT_EQ(link->SecondChannel(), second);
    // The end that stayed is still registered exactly once.
    EXPECT_EQ(second->ChannelLinkCount(), 1);
}

TEST(ChannelLinks, TheStoredChannelIndexes)
{
    Chart c;
    SetChannels(c, 3);
    TNZDisplayChannelLink* link = c.scope->ChannelLinks()->Add();
    // The first number is the first end, the second number the second. The new link began on
    // channels 0 and 1, so channel 1 must lose it.
    elemfix::ReadDefined(link, "ChannelIndex_", "(2 0)");
    EXPECT_EQ(link->FirstChannel(), Channel(c, 2));
    EXPECT_EQ(link->SecondChannel(), Channel(c, 0));
    EXPECT_EQ(Channel(c, 1)->ChannelLinkCount(), 0) << "the old channels let go of the link";
}

// A link read before its channels exist is bound when they are resolved,
// and joins their lists then: a channel that goes afterwards tells it.
TEST(ChannelLinks, ResolvedChannelsStillTellTheLink)
{
    Chart c;
    SetChannels(c, 1);
    TNZDisplayChannelLink* link = c.scope->ChannelLinks()->Add();
    // Neither index exists with a single channel. Both ends stay empty, but the numbers are
    // remembered for ResolveChannels.
    elemfix::ReadDefined(link, "ChannelIndex_", "(1 2)");
    EXPECT_EQ(link->FirstChannel(), nullptr);
    EXPECT_EQ(link->SecondChannel(), nullptr);
    SetChannels(c, 4);
    c.scope->ChannelLinks()->ResolveChannels();
    ASSERT_EQ(link->FirstChannel(), Channel(c, 1));
    ASSERT_EQ(link->SecondChannel(), Channel(c, 2));
    EXPECT_EQ(Channel(c, 1)->ChannelLinkCount(), 1);
    // The link's second end moves from index 2 to 1. The first end cannot share it, so it takes
    // the next channel, formerly 3 and now at index 2.
    c.scope->Channels()->Delete(1);
    EXPECT_EQ(link->FirstChannel(), Channel(c, 2)) << "re-targeted, not left dangling";
    SetCurve(Channel(c, 1), {10, 20});
    SetCurve(Channel(c, 2), {30, 40});
    c.Clear();
    // Nothing is compared here; the draw has to get through with the new target in place of the
    // deleted channel.
    link->Draw(c.Canvas(), c.disp, false);
    // With all channels gone there is no replacement, so both ends become null.
    c.scope->Channels()->Clear();
    EXPECT_EQ(link->FirstChannel(), nullptr);
    EXPECT_EQ(link->SecondChannel(), nullptr);
}

TEST(ChannelLinks, TheLegendSymbolAndHighlight)
{
    Chart c;
    SetChannels(c, 2);
    TNZDisplayChannelLink* link = c.scope->ChannelLinks()->Add();
    EXPECT_TRUE(link->GetLegendVisible());
    // One hidden channel is enough to take the link out of the legend.
    Channel(c, 1)->SetVisible(false);
    EXPECT_FALSE(link->GetLegendVisible());
    Channel(c, 1)->SetVisible(true);
    link->Brush()->SetColor(clNavy);
    c.Clear();
    EXPECT_TRUE(link->DrawLegendSymbol(c.Canvas(), 100, 100));
    // The link's fill shows 6 pixels to the right of the given point, the first channel's colour 4
    // above it and the second's 4 below.
    EXPECT_EQ(c.Pixel(106, 100), clNavy);
    EXPECT_EQ(c.Pixel(100, 96), Channel(c, 0)->Color());
    EXPECT_EQ(c.Pixel(100, 104), Channel(c, 1)->Color());
    // Both start as true, to show that HitTest resets them and does not merely leave them alone.
    bool v = true, h = true;
    EXPECT_FALSE(link->HitTest(v, h, 100, 100, c.disp));
    EXPECT_FALSE(v || h);
    EXPECT_FALSE(link->GetIsHighlighted());
    link->SetLegendHighlight(true);
    EXPECT_EQ(c.scope->DataView()->FExtHighlightChannelLink, link);
    // The data view holds a plain pointer to the highlighted link, so deleting the link must clear
    // it or it would dangle.
    c.scope->ChannelLinks()->Delete(0);
    EXPECT_EQ(c.scope->DataView()->FExtHighlightChannelLink, nullptr);
}

} // namespace
