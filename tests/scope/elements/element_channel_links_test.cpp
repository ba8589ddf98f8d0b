// test-labels: gui
// test-app: gui
// The channels that cursors and zones act on: the least-used channel of a
// new link, adding and removing links by channel, the zone links'
// registration with their channel while their points show, the samples
// inside a zone (sizes, capacity-bounded indexes, snapshots), copies of
// links, the stored channel index, and links that go with their channel.
#include <gtest/gtest.h>

#include <vector>

#include "scope/elements/cursors/display_cursor.h"
#include "scope/elements/zones/display_zone.h"
#include "tests/scope/elements/element_fixture.h"

namespace element_channel_links_test {

using namespace platform;
using elemfix::Chart;
using elemfix::SetChannels;

namespace {

// The corners go round the square, with the same limits on both axes. Their order matters:
// swapping two of them would make the outline cross itself and change which samples are inside.
TNZDisplayZone* Square(Chart& c, double Lo, double Hi)
{
    TNZDisplayZone* zone = c.scope->Zones()->Add();
    zone->Points()->AddPoint(Lo, Lo);
    zone->Points()->AddPoint(Hi, Lo);
    zone->Points()->AddPoint(Hi, Hi);
    zone->Points()->AddPoint(Lo, Hi);
    return zone;
}

TEST(ElementChannelLinks, NoChannelsNoLink)
{
    Chart c;
    SetChannels(c, 0);
    TNZDisplayCursor* cursor = c.scope->Cursors()->Add();
    // Without a channel there is nothing to link to, so both ways of adding return null and
    // callers must check the result. The count shows that no unfinished link stays behind.
    EXPECT_EQ(cursor->Channels()->Add(), nullptr);
    EXPECT_EQ(cursor->Channels()->AddLink(), nullptr);
    EXPECT_EQ(cursor->Channels()->Count(), 0);
    TNZDisplayZone* zone = c.scope->Zones()->Add();
    EXPECT_EQ(zone->Channels()->Add(), nullptr);
    EXPECT_EQ(zone->Channels()->Count(), 0);
}

TEST(ElementChannelLinks, ANewLinkTakesTheLeastUsedChannel)
{
    Chart c;
    SetChannels(c, 2);
    TNZScopeChannels* channels = c.scope->Channels();
    TNZDisplayCursor* cursor = c.scope->Cursors()->Add();
    // The choice counts the links of this cursor: 0 is free, then 1, then both have one link and
    // the lower index wins, then 1 is behind again.
    const int expected[] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        TNZDisplayCursorChannelLink* link = cursor->Channels()->Add();
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->Channel(), channels->GetItem(expected[i])) << "link " << i;
        EXPECT_EQ(link->GetChannelIndex(), expected[i]);
        EXPECT_EQ(link->GetDisplayName(), channels->GetItem(expected[i])->Name());
    }
    // Another cursor counts only its own links.
    EXPECT_EQ(c.scope->Cursors()->Add()->Channels()->Add()->Channel(), channels->GetItem(0));
    // Channel 0 has two links from the first cursor and one from the second. The channel counts
    // the links of all elements, whereas the choice of a channel looked at one cursor alone.
    EXPECT_EQ(channels->GetItem(0)->ElementLinkCount(), 3);
}

TEST(ElementChannelLinks, AddChannelOnceRemoveChannelAll)
{
    Chart c;
    SetChannels(c, 3);
    TNZScopeChannels* channels = c.scope->Channels();
    TNZDisplayZone* zone = c.scope->Zones()->Add();
    TNZDisplayZoneChannelLinks* links = zone->Channels();
    links->AddChannel(channels->GetItem(2));
    // AddChannel skips a channel that is already linked.
    links->AddChannel(channels->GetItem(2));
    ASSERT_EQ(links->Count(), 1);
    EXPECT_EQ(links->GetItem(0)->Channel(), channels->GetItem(2));
    links->Add()->SetChannel(channels->GetItem(1));
    // SetChannel on a new link makes no such check, so duplicates are possible: the links now
    // belong to channels 2, 1 and 2. RemoveChannel has to take out both 2s, not stop at the first.
    links->Add()->SetChannel(channels->GetItem(2));
    links->RemoveChannel(channels->GetItem(2));
    ASSERT_EQ(links->Count(), 1);
    EXPECT_EQ(links->GetItem(0)->Channel(), channels->GetItem(1));
    EXPECT_EQ(channels->GetItem(2)->ElementLinkCount(), 0);
}

TEST(ElementChannelLinks, AChannelThatGoesTakesItsLinks)
{
    Chart c;
    SetChannels(c, 2);
    TNZDisplayCursor* cursor = c.scope->Cursors()->Add();
    TNZDisplayZone* zone = Square(c, 0, 10);
    // The links are made in the order 1, 0, so the link that has to go is the first one and the
    // other moves up to index 0.
    cursor->Channels()->AddChannel(c.scope->Channels()->GetItem(1));
    cursor->Channels()->AddChannel(c.scope->Channels()->GetItem(0));
    zone->Channels()->AddChannel(c.scope->Channels()->GetItem(1));
    // Visible points also enter the link in the channel's highlight list, so the deletion below
    // has to deal with both lists while the link is destroyed.
    zone->Channels()->GetItem(0)->Points()->SetVisible(true);
    c.scope->Channels()->Delete(1);
    ASSERT_EQ(cursor->Channels()->Count(), 1);
    EXPECT_EQ(cursor->Channels()->GetItem(0)->Channel(), c.scope->Channels()->GetItem(0));
    EXPECT_EQ(zone->Channels()->Count(), 0);
    // And links that go leave their channel's lists.
    c.scope->Cursors()->Delete(0);
    EXPECT_EQ(c.scope->Channels()->GetItem(0)->ElementLinkCount(), 0);
}

TEST(ZoneChannelLinks, VisiblePointsRegisterWithTheChannel)
{
    Chart c;
    SetChannels(c, 2);
    TNZDisplayChannel* a = c.scope->Channels()->GetItem(0);
    TNZDisplayChannel* b = c.scope->Channels()->GetItem(1);
    TNZDisplayZoneChannelLink* link = Square(c, 0, 10)->Channels()->Add();
    ASSERT_EQ(link->Channel(), a);
    EXPECT_FALSE(link->Points()->Visible());
    EXPECT_TRUE(a->HighlightZones().empty());
    // The channel learns of a zone link when its points are shown, not when it is created, so
    // zones that highlight nothing cost the channel no work.
    link->Points()->SetVisible(true);
    ASSERT_EQ(a->HighlightZones().size(), 1u);
    EXPECT_EQ(a->HighlightZones()[0], link);
    // The link changes channels while it is registered. It has to leave the old list before
    // entering the new one, or the first channel would go on highlighting for a zone no longer
    // linked to it.
    link->SetChannel(b);
    EXPECT_TRUE(a->HighlightZones().empty());
    EXPECT_EQ(b->HighlightZones().size(), 1u) << "the registration moves with the link";
    link->Points()->SetVisible(false);
    EXPECT_TRUE(b->HighlightZones().empty());
    // The points are shown again so that the zone is deleted while registered; the channel's list
    // would otherwise be empty anyway and prove nothing.
    link->Points()->SetVisible(true);
    c.scope->Zones()->Delete(0);
    EXPECT_TRUE(b->HighlightZones().empty()) << "a zone that goes leaves the list";
    EXPECT_EQ(b->ElementLinkCount(), 0);
}

TEST(ZoneChannelLinks, Defaults)
{
    Chart c;
    // SetChannels is not called here: a chart comes with at least one channel, without which Add
    // would return null.
    TNZDisplayZoneChannelLink* link = c.scope->Zones()->Add()->Channels()->Add();
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->Highlighting()->Enabled());
    EXPECT_EQ(link->Highlighting()->Color(), clRed);
    EXPECT_FALSE(link->Points()->Visible());
    EXPECT_EQ(link->Zone(), c.scope->Zones()->GetItem(0));
}

// Samples of a channel as (x, y) pairs.
void SetXY(TNZScopeChannel* AChannel, const std::vector<double>& X, const std::vector<double>& Y)
{
    // X and Y have separate lengths, so a test can supply more values of one than of the other.
    AChannel->Data()->SetXYData(TNZRealBuffer::CreateData(X.data(), static_cast<std::uint32_t>(X.size())),
                                TNZRealBuffer::CreateData(Y.data(), static_cast<std::uint32_t>(Y.size())));
}

TEST(ZoneChannelData, SamplesInsideAZone)
{
    Chart c;
    TNZScopeChannel* channel = c.scope->Channels()->GetItem(0);
    TNZDisplayZone* zone = Square(c, 10, 20);
    TNZDisplayZoneChannelLinkData* data = zone->Channels()->Add()->Data();
    // Inside: samples 1, 3 and 4 (the even-odd rule over the square).
    const std::vector<double> x = {5, 15, 25, 12, 19.5, 15};
    const std::vector<double> y = {15, 15, 15, 11, 19.5, 30};
    SetXY(channel, x, y);
    std::vector<std::uint32_t> expected;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (x[i] > 10 && x[i] < 20 && y[i] > 10 && y[i] < 20) expected.push_back(static_cast<std::uint32_t>(i));
    ASSERT_EQ(data->GetSize(), expected.size());
    // The value 99 is not a possible index with 6 samples, so the slots that were not written can
    // be recognised. The three indexes found are returned in ascending order.
    std::vector<std::uint32_t> indexes(8, 99);
    EXPECT_EQ(data->GetDataIndexes(indexes.data(), 8), expected.size());
    EXPECT_EQ(std::vector<std::uint32_t>(indexes.begin(), indexes.begin() + 3), expected);
    EXPECT_EQ(indexes[3], 99u);
    // A smaller capacity than the data holds now: nothing beyond it.
    std::vector<std::uint32_t> two(3, 99);
    // The buffer has three slots but the call is told two. The result is the number written, not
    // the number available, so a caller that sized its buffer too early gets a shortened list and
    // no overrun.
    EXPECT_EQ(data->GetDataIndexes(two.data(), 2), 2u);
    EXPECT_EQ(two[0], expected[0]);
    EXPECT_EQ(two[1], expected[1]);
    EXPECT_EQ(two[2], 99u);
    auto snapshot = data->GetDataSnapshot();
    ASSERT_TRUE(snapshot);
    ASSERT_EQ(snapshot->GetIndexData()->GetSize(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(static_cast<std::uint32_t>(snapshot->GetIndexData()->Read()[i]), expected[i]);
    // The snapshot has the X values of the whole channel, 6 of them; its indexes pick out the 3
    // inside the zone. They must be used with this data, not with a later state of the channel.
    EXPECT_EQ(snapshot->GetXData()->GetSize(), x.size());
    // The drawing buffers hold the samples once the refresh moved them.
    EXPECT_EQ(data->GetDrawSize(), 0u);
    // New samples are seen at once by GetSize and GetDataIndexes, but by the GetDraw methods only
    // after this call.
    channel->UpdateDrawData();
    EXPECT_EQ(data->GetDrawSize(), expected.size());
    EXPECT_EQ(data->GetDrawDataSnapshot()->GetIndexData()->GetSize(), expected.size());
}

TEST(ZoneChannelData, OnlyPairsAreTested)
{
    Chart c;
    TNZScopeChannel* channel = c.scope->Channels()->GetItem(0);
    // The zone covers 0 .. 100, so the number of complete pairs, and not the zone, limits the
    // result.
    TNZDisplayZoneChannelLinkData* data = Square(c, 0, 100)->Channels()->Add()->Data();
    SetXY(channel, {1, 2, 3, 4, 5}, {1, 2, 3});
    EXPECT_EQ(data->GetSize(), 3u) << "5 X values and 3 Y values: 3 samples";
}

TEST(ZoneChannelData, EmptyZonesAndChannelLessLinks)
{
    Chart c;
    TNZScopeChannel* channel = c.scope->Channels()->GetItem(0);
    SetXY(channel, {1, 2, 3}, {1, 2, 3});
    TNZDisplayZoneChannelLink* link = c.scope->Zones()->Add()->Channels()->Add();
    EXPECT_EQ(link->Data()->GetSize(), 0u) << "a zone without points contains nothing";
    // A link can exist without a channel. Its data then answer with 0 and an empty snapshot, and
    // the caller's buffer is left untouched.
    link->SetChannel(nullptr);
    std::uint32_t out = 99;
    EXPECT_EQ(link->Data()->GetDataIndexes(&out, 1), 0u);
    EXPECT_EQ(out, 99u);
    EXPECT_FALSE(link->Data()->GetDataSnapshot());
    // An ellipse of zero height contains nothing.
    TNZDisplayEllipticZone* flat = c.scope->Ellipses()->Add();
    flat->Point1()->SetX(0);
    flat->Point2()->SetX(10);
    flat->Point1()->SetY(2);
    flat->Point2()->SetY(2);
    EXPECT_EQ(flat->Channels()->Add()->Data()->GetSize(), 0u);
}

TEST(ElementChannelLinks, CopiesOfLinks)
{
    Chart c;
    SetChannels(c, 2);
    TNZDisplayZone* zone = c.scope->Zones()->Add();
    TNZDisplayZoneChannelLink* a = zone->Channels()->Add();
    TNZDisplayZoneChannelLink* b = zone->Channels()->Add();
    ASSERT_EQ(b->GetChannelIndex(), 1);
    b->Highlighting()->SetColor(clNavy);
    b->Points()->SetSize(7);
    // The look is copied, the channel is not: a keeps channel 0 and b has channel 1.
    a->Assign(b);
    EXPECT_EQ(a->Highlighting()->Color(), clNavy);
    EXPECT_EQ(a->Points()->Size(), 7u);
    EXPECT_EQ(a->GetChannelIndex(), 0) << "a zone link's copy keeps its own channel";
    TNZDisplayCursor* cursor = c.scope->Cursors()->Add();
    TNZDisplayCursorChannelLink* p = cursor->Channels()->Add();
    TNZDisplayCursorChannelLink* q = cursor->Channels()->Add();
    q->SetSize(9);
    // Assign differs between the two kinds of link. After this both p and q belong to channel 1,
    // so a cursor can end up with two links to one channel.
    p->Assign(q);
    EXPECT_EQ(p->Size(), 9u);
    EXPECT_EQ(p->GetChannelIndex(), 1) << "a cursor link's copy takes the channel";
    // A whole collection given to another cursor.
    TNZDisplayCursor* other = c.scope->Cursors()->Add();
    // Copying a collection carries the channel of each link over as it is, duplicates included,
    // instead of choosing the least used channel afresh.
    other->SetChannels(cursor->Channels());
    ASSERT_EQ(other->Channels()->Count(), 2);
    EXPECT_EQ(other->Channels()->GetItem(0)->GetChannelIndex(), 1);
    EXPECT_EQ(other->Channels()->GetItem(0)->Size(), 9u);
}

TEST(ElementChannelLinks, TheStoredChannelIndex)
{
    Chart c;
    SetChannels(c, 3);
    TNZDisplayCursorChannelLink* link = c.scope->Cursors()->Add()->Channels()->Add();
    elemfix::ReadDefined(link, "ChannelIndex", "2");
    EXPECT_EQ(link->Channel(), c.scope->Channels()->GetItem(2));
    // With three channels the valid indexes are 0 .. 2. A stored index that no longer fits leaves
    // the link on its present channel, and so does the negative one set directly below.
    elemfix::ReadDefined(link, "ChannelIndex", "7");
    EXPECT_EQ(link->Channel(), c.scope->Channels()->GetItem(2)) << "an index beyond the channels is ignored";
    link->SetChannelIndex(-1);
    EXPECT_EQ(link->GetChannelIndex(), 2);
}

TEST(ElementChannelLinks, CursorLinkDefaults)
{
    Chart c;
    TNZDisplayCursorChannelLink* link = c.scope->Cursors()->Add()->Channels()->Add();
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->UseChannelColor());
    EXPECT_EQ(link->Pen()->Color(), clRed);
    EXPECT_EQ(link->Size(), 3u);
    EXPECT_EQ(link->Shape(), TNZDisplayMarkerShape::msCircle);
    EXPECT_EQ(link->Brush()->Style(), bsClear);
    // A label without any changes serves as reference, so the test fixes the difference of 2
    // points and not a font size that may depend on the platform.
    TNZDisplayLabel plain(nullptr, link->Lock());
    EXPECT_EQ(link->ChannelLabel()->Font()->Size(), plain.Font()->Size() - 2);
    EXPECT_TRUE(link->ChannelLabel()->Font()->Style().Empty());
}

TEST(ElementChannelLinks, IsDynamicMarksDialogItems)
{
    Chart c;
    TNZDisplayCursor* cursor = c.scope->Cursors()->Add();
    TNZDisplayZone* zone = c.scope->Zones()->Add();
    EXPECT_FALSE(cursor->IsDynamic());
    EXPECT_FALSE(zone->IsDynamic());
    // The flag is set on the source before the copy is made, because Assign takes the state at
    // that moment.
    zone->SetIsDynamic(true);
    TNZDisplayZone* copy = c.scope->Zones()->Add();
    copy->Assign(zone);
    EXPECT_TRUE(copy->IsDynamic()) << "copied with the zone";
}

} // namespace

} // namespace element_channel_links_test
