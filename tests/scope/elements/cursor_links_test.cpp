// test-labels: gui
// test-app: gui
// Cursor links: the choice of the cursor pair, the measurement line and its
// label, selections, hit tests and drags of the line, and re-targeting when
// a cursor goes (including cursors the link resolved from stored indexes).
#include <gtest/gtest.h>

#include "scope/axes/display_axis.h"
#include "scope/elements/cursors/cursor_link.h"
#include "tests/scope/elements/element_fixture.h"

namespace cursor_links_test {

using namespace platform;
using elemfix::Chart;

namespace {

// With the default vertical kind a link measures between the x values, and y plays no part.
TNZDisplayCursor* AddCursor(Chart& c, double x, double y, TNZDisplayCursorKind kind = ckVertical)
{
    TNZDisplayCursor* k = c.scope->Cursors()->Add();
    k->Position()->SetX(x);
    k->Position()->SetY(y);
    k->SetKind(kind);
    return k;
}

std::vector<std::string> TextCalls(const std::vector<std::string>& calls)
{
    std::vector<std::string> texts;
    for (const std::string& call : calls)
        if (call.rfind("TextOut", 0) == 0) texts.push_back(call);
    return texts;
}

TEST(CursorLinks, WithFewerThanTwoCursorsALinkHasNone)
{
    Chart c;
    AddCursor(c, 10, 10);
    TNZDisplayCursorLink* link = c.scope->CursorLinks()->Add();
    EXPECT_EQ(link->Name(), "Link1");
    EXPECT_EQ(link->BeginCursor(), nullptr);
    EXPECT_EQ(link->EndCursor(), nullptr);
    EXPECT_EQ(link->BeginCursorIndex(), -1);
    EXPECT_FALSE(link->GetLegendVisible());
    c.Clear();
    link->DrawPart(ddpBackground, c.Canvas(), false, c.disp);
    link->DrawPart(ddpFeatures, c.Canvas(), false, c.disp);
    EXPECT_TRUE(c.calls.empty());
    bool v = false, h = false;
    EXPECT_FALSE(link->HitTest(v, h, c.disp, 100, 100));
}

// After the first link joins 0 and 1, cursor 2 has no join yet, so the second link takes it
// together with the earliest of the others. Cursor 0 then has two joins, which is why the third
// link begins at 1.
TEST(CursorLinks, ANewLinkJoinsTheLeastJoinedPair)
{
    Chart c;
    for (int i = 0; i < 3; ++i)
        AddCursor(c, 10 * i, 0);
    TNZDisplayCursorLink* first = c.scope->CursorLinks()->Add();
    EXPECT_EQ(first->BeginCursorIndex(), 0);
    EXPECT_EQ(first->EndCursorIndex(), 1);
    TNZDisplayCursorLink* second = c.scope->CursorLinks()->Add();
    EXPECT_EQ(second->BeginCursorIndex(), 0);
    EXPECT_EQ(second->EndCursorIndex(), 2);
    EXPECT_EQ(c.scope->CursorLinks()->Add()->BeginCursorIndex(), 1);
    EXPECT_TRUE(c.scope->Cursors()->GetItem(0)->Links().Contains(first));
}

TEST(CursorLinks, TheMeasurementLineAndItsLabel)
{
    Chart c;
    AddCursor(c, 20, 0);
    AddCursor(c, 70, 0);
    TNZDisplayCursorLink* link = c.scope->CursorLinks()->Add();
    c.Clear();
    link->DrawPart(ddpFeatures, c.Canvas(), false, c.disp);
    // Y = 0: the middle of the plot's height.
    const int y = c.disp.Top + elemfix::RoundEven(100.0 / 200.0 * (c.disp.Bottom - c.disp.Top));
    int yellow = 0;
    for (int x = c.XPix(20); x <= c.XPix(70); ++x)
        if (c.Pixel(x, y) == 0x00FFFF) ++yellow;
    // A dotted line must paint many pixels but fewer than the whole gap, and none outside it, as
    // the probe 2 pixels left of the first cursor shows.
    EXPECT_GT(yellow, 40) << "a dotted yellow line across the gap";
    EXPECT_LT(yellow, c.XPix(70) - c.XPix(20));
    EXPECT_EQ(c.Pixel(c.XPix(20) - 2, y), clBlack);
    std::string value;
    c.scope->XAxis()->FormatTickLabel(value, 50);
    const auto texts = TextCalls(c.calls);
    ASSERT_EQ(texts.size(), 1u);
    // Text is taken as 6 pixels a character, so 4 characters are 24 wide and start 12 left of the
    // midpoint.
    const int w = static_cast<int>(6 * value.size());
    EXPECT_EQ(texts[0], "TextOut " + std::to_string((c.XPix(20) + c.XPix(70)) / 2 - w / 2) + "," +
                            std::to_string(y - 10) + " " + value);
    link->MeasurementLine()->MeasurementLabel()->SetText("d=%V!");
    c.Clear();
    link->DrawPart(ddpFeatures, c.Canvas(), false, c.disp);
    ASSERT_EQ(TextCalls(c.calls).size(), 1u);
    EXPECT_NE(TextCalls(c.calls)[0].find(" d=" + value + "!"), std::string::npos);
}

// The band, the highlight and the drag flag are all switched on, so a missing line is due to the
// zero distance between two cursors at 30. Only lines and fills are ruled out; a text call may
// still occur.
TEST(CursorLinks, EqualValuesDrawNoLineNoHighlightNoBand)
{
    Chart c;
    AddCursor(c, 30, 0);
    AddCursor(c, 30, 0);
    TNZDisplayCursorLink* link = c.scope->CursorLinks()->Add();
    link->Selection()->SetVisible(true);
    c.scope->DataView()->FHighlightedItem = link;
    c.scope->DataView()->FHMoveLink = true;
    c.Clear();
    link->DrawPart(ddpBackground, c.Canvas(), false, c.disp);
    link->DrawPart(ddpFeatures, c.Canvas(), false, c.disp);
    for (const std::string& call : c.calls) {
        EXPECT_EQ(call.rfind("LineTo", 0), std::string::npos) << call;
        EXPECT_EQ(call.rfind("FillRect", 0), std::string::npos) << call;
    }
    c.scope->DataView()->FHighlightedItem = nullptr;
    c.scope->DataView()->FHMoveLink = false;
}

// A vertical and a horizontal cursor share no axis, so there is no distance to measure. Once the
// end cursor has both lines, the pair shares the X axis and the band spans X from 20 to 70 over
// the plot's height.
TEST(CursorLinks, MixedKindsDrawOnlyAMatchingSelection)
{
    Chart c;
    AddCursor(c, 20, 20, ckVertical);
    AddCursor(c, 70, 70, ckHorizontal);
    TNZDisplayCursorLink* link = c.scope->CursorLinks()->Add();
    link->Selection()->SetVisible(true);
    c.Clear();
    link->DrawPart(ddpBackground, c.Canvas(), false, c.disp);
    link->DrawPart(ddpFeatures, c.Canvas(), false, c.disp);
    EXPECT_TRUE(c.calls.empty()) << "no measurement, and no band rule takes both kinds";
    link->EndCursor()->SetKind(ckBoth);
    c.Clear();
    link->DrawPart(ddpBackground, c.Canvas(), false, c.disp);
    ASSERT_FALSE(c.calls.empty());
    EXPECT_EQ(c.calls[0], "FillRect " + std::to_string(c.XPix(20)) + "," + std::to_string(c.disp.Top) + "," +
                              std::to_string(c.XPix(70)) + "," + std::to_string(c.disp.Bottom + 1));
    EXPECT_EQ(c.Pixel(c.XPix(45), 100), clGray) << "filled with the selection brush";
}

TEST(CursorLinks, TheLinePlaceIsClamped)
{
    Chart c;
    TNZDisplayCursorLink* link = c.scope->CursorLinks()->Add();
    link->MeasurementLine()->SetX(150);
    EXPECT_EQ(link->MeasurementLine()->X(), 100);
    link->MeasurementLine()->SetY(-150);
    EXPECT_EQ(link->MeasurementLine()->Y(), -100);
}

TEST(CursorLinks, HitAndDragTheMeasurementLine)
{
    Chart c;
    AddCursor(c, 20, 0);
    AddCursor(c, 70, 0);
    TNZDisplayCursorLink* link = c.scope->CursorLinks()->Add();
    const int y = c.disp.Top + elemfix::RoundEven(100.0 / 200.0 * (c.disp.Bottom - c.disp.Top + 1));
    bool v = false, h = false;
    // The line can be caught 2 pixels away but no longer at 3. Of the two flags only h is set,
    // since this line is dragged up and down.
    EXPECT_TRUE(link->HitTest(v, h, c.disp, c.XPix(45), y + 2));
    EXPECT_TRUE(h);
    EXPECT_FALSE(v);
    EXPECT_FALSE(link->HitTest(v, h, c.disp, c.XPix(45), y + 3));
    EXPECT_FALSE(link->HitTest(v, h, c.disp, c.XPix(20), y)) << "strictly between the cursors";
    std::vector<TNZRealPoint> events;
    // Each change adds two entries, the old place and then the new one. The drags from 0 to 100
    // and from 100 to -100 make four, and repeating the last drag adds none.
    c.scope->CursorLinks()->OnPositionChange = [&](TObject*, int, const TNZRealPoint& o, const TNZRealPoint& n) {
        events.push_back(o);
        events.push_back(n);
    };
    link->MoveTo(true, false, c.XPix(45), c.disp.Top, c.disp);
    EXPECT_EQ(link->MeasurementLine()->Y(), 100) << "the top edge";
    link->MoveTo(true, false, c.XPix(45), c.disp.Bottom - 1, c.disp);
    EXPECT_EQ(link->MeasurementLine()->Y(), -100) << "the bottom edge";
    link->MoveTo(true, false, c.XPix(45), c.disp.Bottom - 1, c.disp);
    ASSERT_EQ(events.size(), 4u) << "no change, no event";
    EXPECT_EQ(events[0].Y, 0);
    EXPECT_EQ(events[1].Y, 100);
}

TEST(CursorLinks, AGoneCursorIsReplaced)
{
    Chart c;
    TNZDisplayCursor* k[4];
    for (int i = 0; i < 4; ++i)
        k[i] = AddCursor(c, 10 * i, 0);
    TNZDisplayCursorLink* link = c.scope->CursorLinks()->Add();
    link->SetBeginCursor(k[1]);
    link->SetEndCursor(k[3]);
    // Cursor 2 follows the freed one in the list and is not the link's end, which is 3, so it
    // takes over.
    Free(k[1]);
    EXPECT_EQ(link->BeginCursor(), k[2]) << "the next cursor after the old one";
    TNZDisplayCursorLink* other = c.scope->CursorLinks()->Add();
    other->SetBeginCursor(k[0]);
    other->SetEndCursor(k[2]);
    // The next cursor after 0 among those left is 2, but that is this link's end, so the choice
    // moves on to 3. When 3 goes too, the link keeps its end and has no begin cursor.
    Free(k[0]);
    EXPECT_EQ(other->BeginCursor(), k[3]) << "skipping the end cursor";
    Free(k[3]);
    EXPECT_EQ(other->BeginCursor(), nullptr) << "no cursor left besides the end";
    EXPECT_EQ(other->EndCursor(), k[2]);
}

TEST(CursorLinks, ResolvedCursorsTellTheLinkWhenTheyGo)
{
    Chart c;
    TNZDisplayCursorLink* link = c.scope->CursorLinks()->Add();
    // The form stored the link before its cursors.
    elemfix::ReadDefined(link, "CursorIndex_", "(0 1)");
    EXPECT_EQ(link->BeginCursor(), nullptr);
    TNZDisplayCursor* a = AddCursor(c, 10, 0);
    TNZDisplayCursor* b = AddCursor(c, 20, 0);
    // The indexes 0 and 1 named no cursor when they were read, so the link keeps them until this
    // call turns them into cursors.
    link->ResolveCursors();
    EXPECT_EQ(link->BeginCursor(), a);
    EXPECT_EQ(link->EndCursor(), b);
    // Shows that resolving also registers the link with its cursors; otherwise it would keep a
    // pointer to a freed one. The reverse holds below: freeing the link takes it out of the list
    // kept by b.
    Free(a);
    EXPECT_EQ(link->BeginCursor(), nullptr) << "told, and no other cursor than the end";
    EXPECT_EQ(link->EndCursor(), b);
    Free(link);
    EXPECT_EQ(b->Links().Count(), 0);
}

TEST(CursorLinks, ReadingIndexesOfExistingCursors)
{
    Chart c;
    AddCursor(c, 10, 0);
    AddCursor(c, 20, 0);
    TNZDisplayCursor* third = AddCursor(c, 30, 0);
    TNZDisplayCursorLink* link = c.scope->CursorLinks()->Add();
    // The cursors exist already, so the indexes take effect while being read, with no call to
    // resolve them. The pair (2 0) differs from the (0, 1) a new link picks by itself, and shows
    // that the begin cursor may come after the end.
    elemfix::ReadDefined(link, "CursorIndex_", "(2 0)");
    EXPECT_EQ(link->BeginCursor(), third);
    EXPECT_EQ(link->EndCursorIndex(), 0);
    EXPECT_TRUE(third->Links().Contains(link));
}

} // namespace

} // namespace cursor_links_test
