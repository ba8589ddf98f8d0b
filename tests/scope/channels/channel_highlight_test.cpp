// test-labels: gui
// test-app: gui
// What a channel draws beyond its trace: the point marks of the zones whose
// links show points (only on the samples inside, in the link's colours), the
// highlighted trace of a hovered or legend-highlighted channel, and the
// mouse-hit point.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "scope/elements/channel_links/zone_channel_link.h"
#include "scope/elements/zones/display_zone.h"
#include "scope/legend/legend_view.h"
#include "scope/axes/auto_scaling.h"
#include "tests/scope/channels/draw_fixture.h"
#include "tests/scope/core/scope_fixtures.h"

namespace channel_highlight_test {

using namespace platform;
using drawfix::Drawn;

namespace {

// Shows a zone link's marks as filled squares of half-size ASize in AColour.
void ShowSquares(TNZScopeZonePoints* APoints, std::uint32_t ASize, TColor AColour)
{
    APoints->SetShape(psSquare);
    APoints->SetSize(ASize);
    APoints->SetUseChannelColor(false);
    APoints->Pen()->SetColor(AColour);
    APoints->Brush()->SetColor(AColour);
    APoints->SetVisible(true);
}

// The channel y = x for x = 0, 1, ..., 10 on both axes 0 .. 10, without
// marks of its own.
struct Ramp : Drawn {
    Ramp() : Drawn(0, 10, 0, 10)
    {
        std::vector<double> ramp(11);
        for (int i = 0; i < 11; ++i)
            ramp[static_cast<std::size_t>(i)] = i;
        channel->Data()->SetYData(ramp.data(), 11);
    }
    // A rectangular zone over X from AFrom to ATo (all Y), linked to the
    // channel with square marks of half-size 2 in AColour.
    TNZDisplayZoneChannelLink* Zone(double AFrom, double ATo, TColor AColour)
    {
        TNZDisplayZone* zone = d.scope->Zones()->Add();
        zone->Points()->AddPoint(AFrom, -1);
        zone->Points()->AddPoint(ATo, -1);
        zone->Points()->AddPoint(ATo, 11);
        zone->Points()->AddPoint(AFrom, 11);
        TNZDisplayZoneChannelLink* link = zone->Channels()->Add();
        EXPECT_EQ(link->Channel(), channel);
        ShowSquares(link->Points(), 2, AColour);
        return link;
    }
    // A corner of the mark of half-size 2 at sample i; the trace (falling
    // half a pixel per column to the right) passes far from it.
    TColor MarkCorner(int i) { return Pixel(XPixel(i) + 2, YPixel(i) + 2); }
};

TEST(ZonePointMarks, OnlyTheSamplesInsideTheZoneAreMarkedInTheLinksColour)
{
    Ramp s;
    s.Zone(2.5, 6.5, clRed);
    s.Draw();
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(s.MarkCorner(i), i >= 3 && i <= 6 ? clRed : clBlack) << "sample " << i;
    EXPECT_EQ(s.Pixel(s.XPixel(4), s.YPixel(4)), clRed) << "the mark lies over the trace";
    EXPECT_EQ(s.Pixel(s.XPixel(4) + 3, s.YPixel(4) + 2), clBlack) << "five pixels wide";
    EXPECT_EQ(s.Pixel(s.XPixel(1), s.YPixel(1)), clLime) << "the trace outside stays the channel's";
}

TEST(ZonePointMarks, TheLaterLinkWinsWhereZonesOverlap)
{
    Ramp s;
    s.Zone(2.5, 6.5, clRed);
    s.Zone(4.5, 8.5, clBlue);
    s.Draw();
    const std::vector<TColor> expected{clBlack, clBlack, clBlack, clRed,   clRed,  clBlue,
                                       clBlue,  clBlue,  clBlue,  clBlack, clBlack};
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(s.MarkCorner(i), expected[static_cast<std::size_t>(i)]) << "sample " << i;
}

TEST(ZonePointMarks, ZoneMarksReplaceTheChannelsOwnInsideTheZone)
{
    Ramp s;
    TNZScopePoints* own = s.channel->Points();
    own->SetShape(psSquare);
    own->SetSize(2);
    own->SetVisible(true);
    TNZDisplayZoneChannelLink* link = s.Zone(2.5, 6.5, clRed);
    link->Points()->SetSize(4);
    s.Draw();
    EXPECT_EQ(s.MarkCorner(1), clLime) << "the channel's own mark in its colour";
    EXPECT_EQ(s.MarkCorner(4), clRed);
    EXPECT_EQ(s.Pixel(s.XPixel(4) + 4, s.YPixel(4) + 4), clRed) << "the zone's size";
    EXPECT_EQ(s.Pixel(s.XPixel(1) + 4, s.YPixel(1) + 4), clBlack);

    // A zone whose marks take the channel's colour.
    link->Points()->SetUseChannelColor(true);
    s.Draw();
    EXPECT_EQ(s.MarkCorner(4), clLime);
    EXPECT_EQ(s.Pixel(s.XPixel(4) + 4, s.YPixel(4) + 4), clLime);
}

TEST(ZonePointMarks, HiddenPointsOrAnotherChannelMarkNothing)
{
    Ramp s;
    TNZDisplayZoneChannelLink* link = s.Zone(2.5, 6.5, clRed);
    link->Points()->SetVisible(false);
    s.Draw();
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(s.MarkCorner(i), clBlack) << "sample " << i;

    link->Points()->SetVisible(true);
    TNZScopeChannel* other = s.d.scope->Channels()->Add();
    link->SetChannel(other);
    s.Draw();
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(s.MarkCorner(i), clBlack) << "the link moved away, sample " << i;
}

TEST(ZonePointMarks, ARepaintInsideTheZoneDrawsTheMarksInItsColour)
{
    Ramp s;
    s.Zone(2.5, 6.5, clRed);
    s.Draw();
    s.channel->PaintChannel(s.Canvas(), clWhite, false, s.plot);
    EXPECT_EQ(s.MarkCorner(4), clWhite);
    EXPECT_EQ(s.Pixel(s.XPixel(4) + 3, s.YPixel(4) + 3), clWhite) << "one pixel larger";
    EXPECT_EQ(s.MarkCorner(1), clBlack);
}

TEST(ZonePointMarks, AHighlightedChannelRingsEveryMarkInItsHighlightPass)
{
    Ramp s;
    TNZScopePoints* own = s.channel->Points();
    own->SetShape(psSquare);
    own->SetSize(2);
    own->SetVisible(true);
    s.Zone(2.5, 6.5, clRed);
    s.d.scope->Highlighting()->Channels()->SetColor(clWhite);
    s.channel->SetLegendHighlight(true);
    s.Draw();
    // The highlight pass draws every mark one pixel larger, under the mark
    // of the normal pass: the channel's own in the highlight colour, the
    // zone's in its own colours.
    EXPECT_EQ(s.Pixel(s.XPixel(1) + 3, s.YPixel(1) + 3), clWhite);
    EXPECT_EQ(s.MarkCorner(1), clLime);
    EXPECT_EQ(s.Pixel(s.XPixel(4) + 3, s.YPixel(4) + 3), clRed);
    EXPECT_EQ(s.MarkCorner(4), clRed);
    EXPECT_EQ(s.Pixel(s.XPixel(4) + 4, s.YPixel(4) + 4), clBlack);
}

TEST(ZonePointMarks, DownsampledColumnsAreMarkedByTheirOwnSamples)
{
    // 100,000 samples of y = x on a 400-pixel plot: two points per column.
    Drawn s(0, 100000, 0, 100000);
    std::vector<double> ramp(100000);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<double>(i);
    s.channel->Data()->SetYData(ramp.data(), static_cast<std::uint32_t>(ramp.size()));
    TNZDisplayZone* zone = s.d.scope->Zones()->Add();
    for (auto [x, y] : {std::pair{40000.0, -1.0}, {60000.0, -1.0}, {60000.0, 200000.0}, {40000.0, 200000.0}})
        zone->Points()->AddPoint(x, y);
    ShowSquares(zone->Channels()->Add()->Points(), 1, clRed);
    s.Draw();
    ASSERT_LT(s.channel->DownsampledY()->GetSize(), 1000u) << "the drawing is downsampled";
    auto marked = [&](double v) {
        const int x = s.XPixel(v), y = s.YPixel(v);
        for (int dy = -3; dy <= 3; ++dy)
            if (s.Pixel(x, y + dy) == clRed) return true;
        return false;
    };
    for (double v : {45000.0, 50000.0, 55000.0})
        EXPECT_TRUE(marked(v)) << v;
    for (double v : {10000.0, 30000.0, 39000.0, 61000.0, 90000.0})
        EXPECT_FALSE(marked(v)) << v;
}

// --- the highlighted trace and the mouse-hit point -------------------------------

// Two level channels on axes 0 .. 10: channel 0 at 5, channel 1 at 8, both
// lime; the highlight colour is white, the plot's background navy.
struct Levels : Drawn {
    TNZScopeChannel* second = d.scope->Channels()->Add();
    TNZScopeDataView* view = d.scope->DataView();

    Levels() : Drawn(0, 10, 0, 10)
    {
        channel->Data()->SetYData(std::vector<double>(11, 5.0).data(), 11);
        second->Data()->SetYData(std::vector<double>(11, 8.0).data(), 11);
        second->SetColor(clLime);
        d.scope->Highlighting()->Channels()->SetColor(clWhite);
        d.scope->SetColor(clNavy);
    }
    void DrawBoth(bool APrinting = false)
    {
        channel->UpdateDrawData();
        second->UpdateDrawData();
        Canvas()->Brush()->SetColor(clBlack);
        Canvas()->Brush()->SetStyle(bsSolid);
        Canvas()->FillRect({0, 0, 600, 400});
        channel->Draw(Canvas(), plot, APrinting);
        second->Draw(Canvas(), plot, APrinting);
    }
    void Move(int X, int Y)
    {
        bool handled = false;
        view->MouseMove({}, X, Y, handled);
    }
    // The rows just above and below a level: the wider highlight pass only.
    bool Highlighted(double ALevel)
    {
        const int x = XPixel(3), y = YPixel(ALevel);
        EXPECT_EQ(Pixel(x, y), clLime) << "the trace lies over its highlight";
        return Pixel(x, y - 1) == clWhite && Pixel(x, y + 1) == clWhite;
    }
};

struct HighlightCase {
    const char* name;
    bool fromMouse; // Highlighting.Channels.HiglightFromMouse
    bool hover;     // the mouse on channel 0
    bool legend;    // channel 1's legend entry highlighted
    bool printing;
    bool first, second; // drawn highlighted
};

TEST(ChannelHighlight, HoveredAndLegendHighlightedChannelsAreDrawnWider)
{
    const std::vector<HighlightCase> cases{
        {"nothing", true, false, false, false, false, false},
        {"hovered, highlighting from the mouse", true, true, false, false, true, false},
        {"hovered, a fresh scope's settings", false, true, false, false, false, false},
        {"the legend", false, false, true, false, false, true},
        {"hovered and the legend", true, true, true, false, true, true},
        {"printing", true, true, true, true, false, false},
    };
    for (const HighlightCase& c : cases) {
        Levels s;
        s.d.scope->Highlighting()->Channels()->SetHiglightFromMouse(c.fromMouse);
        s.DrawBoth();
        if (c.hover) s.Move(s.XPixel(3), s.YPixel(5) + 1);
        ASSERT_EQ(s.view->FHighlightedItem, c.hover ? s.channel : nullptr) << c.name;
        if (c.legend) s.second->SetLegendHighlight(true);
        s.DrawBoth(c.printing);
        EXPECT_EQ(s.Highlighted(5), c.first) << c.name;
        EXPECT_EQ(s.Highlighted(8), c.second) << c.name;
    }
}

TEST(ChannelHighlight, TheMouseLeavingEndsTheHighlight)
{
    Levels s;
    s.d.scope->Highlighting()->Channels()->SetHiglightFromMouse(true);
    s.DrawBoth();
    s.Move(s.XPixel(3), s.YPixel(8));
    s.DrawBoth();
    EXPECT_TRUE(s.Highlighted(8));
    s.Move(s.XPixel(3), s.YPixel(6.5));
    s.DrawBoth();
    EXPECT_FALSE(s.Highlighted(8));
    EXPECT_FALSE(s.Highlighted(5));
}

TEST(MouseHitPoint, AnOpenSquareOnTheChannelWhereTheMouseHitIt)
{
    Levels s;
    s.d.scope->Highlighting()->MouseHitPoint()->PointLabel()->SetVisible(false);
    s.DrawBoth();
    // Two pixels below the line: the point is on the line.
    s.Move(s.XPixel(3), s.YPixel(5) + 2);
    ASSERT_EQ(s.view->FHighlightedItem, s.channel);
    const int x = s.XPixel(3), y = s.YPixel(5);
    s.second->DrawMouseHitPoint(s.Canvas());
    EXPECT_EQ(s.Pixel(x - 2, y - 2), clBlack) << "only the hit channel draws it";
    s.channel->DrawMouseHitPoint(s.Canvas());
    for (auto [dx, dy] : {std::pair{-2, -2}, {2, -2}, {-2, 2}, {2, 2}, {0, -2}})
        EXPECT_EQ(s.Pixel(x + dx, y + dy), clLime) << "the outline in the channel's colour " << dx << "," << dy;
    EXPECT_EQ(s.Pixel(x, y), clNavy) << "filled with the plot's background over the trace";
    EXPECT_EQ(s.Pixel(x + 1, y + 1), clNavy);
    EXPECT_EQ(s.Pixel(x + 3, y), clLime) << "the trace beyond the square";
    EXPECT_EQ(s.Pixel(x + 2, y + 3), clBlack);
}

TEST(MouseHitPoint, ItsOwnColourALabelAndOff)
{
    Levels s;
    TNZChannelMouseHitPoint* settings = s.d.scope->Highlighting()->MouseHitPoint();
    settings->SetUseChannelColor(false);
    settings->SetColor(clYellow);
    settings->PointLabel()->SetText("abc");
    s.DrawBoth();
    s.Move(s.XPixel(3), s.YPixel(8) - 1);
    ASSERT_EQ(s.view->FHighlightedItem, s.second);
    const int x = s.XPixel(3), y = s.YPixel(8);
    s.d.calls.clear();
    s.second->DrawMouseHitPoint(s.Canvas());
    EXPECT_EQ(s.Pixel(x - 2, y - 2), clYellow);
    // The label box: right of and above the point, 3 characters of 6 pixels
    // and 10 high, outlined in the same pen.
    EXPECT_EQ(s.Pixel(x + 4, y - 10), clYellow);
    EXPECT_EQ(s.Pixel(x + 4 + 18 + 3, y - 10), clYellow);
    EXPECT_EQ(s.Pixel(x + 4, y - 5), clYellow);
    const std::string text = "TextOut " + std::to_string(x + 6) + "," + std::to_string(y - 9) + " abc";
    EXPECT_NE(std::find(s.d.calls.begin(), s.d.calls.end(), text), s.d.calls.end()) << text;

    settings->SetEnabled(false);
    s.DrawBoth();
    s.second->DrawMouseHitPoint(s.Canvas());
    EXPECT_EQ(s.Pixel(x - 2, y - 2), clBlack) << "switched off";
}

TEST(MouseHitPoint, TheSceneDrawsItWhileTheMouseIsOnAChannel)
{
    scopefix::PlacedScope s(521, 281);
    s.scope->Legend()->SetVisible(false);
    s.scope->SetColor(clNavy);
    TNZScopeChannel* channel = s.scope->Channels()->GetItem(0);
    channel->SetColor(clLime);
    TNZScopeYAxis* y = s.scope->YAxis();
    y->AutoScaling()->SetEnabled(false);
    y->Min()->SetValue(0);
    y->Max()->SetValue(10);
    channel->Data()->SetYData(std::vector<double>(11, 5.0).data(), 11);
    s.scope->RefreshView();
    s.Paint();
    ASSERT_EQ(channel->DownsampledX()->GetSize(), 11u);
    const int x = channel->DownsampledX()->Read()[5], row = channel->DownsampledY()->Read()[5];
    auto pixel = [&](const QImage& AImage, int X, int Y) { return FromQRgb(AImage.pixel(X, Y)); };
    EXPECT_EQ(pixel(s.Paint(), x, row), clLime);

    bool handled = false;
    s.scope->DataView()->MouseMove({}, x, row + 2, handled);
    ASSERT_EQ(s.scope->DataView()->FHighlightedItem, channel);
    const QImage hovered = s.Paint();
    EXPECT_EQ(pixel(hovered, x, row), clNavy) << "the open square over the trace";
    EXPECT_EQ(pixel(hovered, x - 2, row - 2), clLime);
    EXPECT_EQ(pixel(hovered, x + 2, row + 2), clLime);

    s.scope->DataView()->MouseMove({}, x, row + 40, handled);
    EXPECT_EQ(pixel(s.Paint(), x, row), clLime) << "gone with the mouse";
}

} // namespace

} // namespace channel_highlight_test
