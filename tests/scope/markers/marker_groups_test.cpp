// test-labels: gui
// test-app: gui
// Marker groups and their crosshair lines: the colours and names new groups
// take, the legend symbols (turned in a vertical display), when a press
// looks for markers, and a group's deletion freeing its markers.
#include <gtest/gtest.h>

#include <vector>

#include "scope/markers/channel_marker.h"
#include "scope/markers/marker_group.h"
#include "tests/scope/elements/element_fixture.h"

using namespace platform;
using elemfix::Chart;

// Adds fourteen groups to a scope that has none, one more than the thirteen colours in use, so the
// last turn shows the palette starting over. The colours are written blue, green, red from the
// high byte down, so 0x0000FF is red.
TEST(MarkerGroups, NewGroupsTakeThePaletteInOrder)
{
    Chart c;
    TNZScopeMarkerGroups* groups = c.scope->MarkerGroups();
    // red, lime, blue, yellow, aqua, cream, olive, white, silver, purple,
    // fuchsia, teal, navy: the palette's second aqua is never the first
    // least used; the fourteenth starts again.
    const std::vector<TColor> expected{0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFF00, 0xF0FBFF, 0x008080,
                                       0xFFFFFF, 0xC0C0C0, 0x800080, 0xFF00FF, 0x808000, 0x800000, 0x0000FF};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        TNZScopeMarkerGroup* g = groups->Add();
        EXPECT_EQ(g->Pen()->Color(), expected[i]) << i;
        EXPECT_EQ(g->Brush()->Color(), expected[i]) << i;
        // Names count from 1 while i counts from 0, so the group at index 0 is MarkerGroup1.
        EXPECT_EQ(g->Name(), "MarkerGroup" + std::to_string(i + 1));
    }
    TNZScopeMarkerGroup* g = groups->GetItem(0);
    EXPECT_EQ(g->Shape(), TNZDisplayMarkerShape::msPlus);
    EXPECT_EQ(g->Size(), 3u);
    EXPECT_FALSE(g->CanDrag());
    EXPECT_TRUE(g->Visible());
    EXPECT_EQ(g->MouseCursor(), crHandPoint);
    // The defaults place a label 4 pixels right of the marker and directly above it, and the empty
    // template keeps it from showing until a text is set.
    EXPECT_EQ(g->Labels()->Position()->CoordinateMode(), TNZCoordinateMode::cmRightTop);
    EXPECT_EQ(g->Labels()->Position()->CX(), 4);
    EXPECT_EQ(g->Labels()->Position()->CY(), 0);
    EXPECT_TRUE(g->Labels()->Text().empty());
}

TEST(MarkerGroups, CrosshairLinesStartHiddenAndYellowAndReportChanges)
{
    Chart c;
    TNZScopeMarkerGroup* g = c.scope->MarkerGroups()->Add();
    for (TNZDisplayMarkerCrosshairLine* line : {g->CrosshairLines()->Left(), g->CrosshairLines()->Top(),
                                                g->CrosshairLines()->Right(), g->CrosshairLines()->Bottom()}) {
        EXPECT_FALSE(line->Visible());
        EXPECT_EQ(line->Pen()->Color(), clYellow);
    }
    // The count is only required to grow, because one change may ask for more than one redraw.
    const int before = c.scope->invalidations;
    // The line is still hidden at this point, and its pen must report the change all the same.
    g->CrosshairLines()->Top()->Pen()->SetColor(clRed);
    EXPECT_GT(c.scope->invalidations, before) << "a crosshair pen's change redraws the display";
    // A fresh starting count, so that the pen's redraws are not taken for those of SetVisible.
    const int visible = c.scope->invalidations;
    g->CrosshairLines()->Left()->SetVisible(true);
    EXPECT_GT(c.scope->invalidations, visible);
}

TEST(MarkerGroups, APressLooksForMarkersOnlyWhenSomeoneListens)
{
    Chart c;
    TNZScopeMarkerGroups* groups = c.scope->MarkerGroups();
    TNZScopeMarkerGroup* g = groups->Add();
    // This group stays without listeners throughout, so the cases show that one listening group is
    // enough.
    groups->Add();
    EXPECT_FALSE(groups->WantsMarkerClicks());
    // One way of listening, with the function that turns it on. It is a plain function pointer, so
    // the lambdas capture nothing and get the collection and the group as arguments.
    struct Case {
        const char* what;
        void (*set)(TNZScopeMarkerGroups*, TNZScopeMarkerGroup*);
    };
    const Case cases[] = {
        {"collection OnClick",
         [](TNZScopeMarkerGroups* gs, TNZScopeMarkerGroup*) {
             gs->SetOnClick([](TObject*, int, int, TNZRealPoint, bool&) {});
         }},
        {"CanDrag", [](TNZScopeMarkerGroups*, TNZScopeMarkerGroup* grp) { grp->SetCanDrag(true); }},
        {"OnMouseDown",
         [](TNZScopeMarkerGroups*, TNZScopeMarkerGroup* grp) {
             grp->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) {};
         }},
        {"OnMouseUp",
         [](TNZScopeMarkerGroups*, TNZScopeMarkerGroup* grp) {
             grp->OnMouseUp = [](TObject*, TMouseButton, TShiftState, int, int) {};
         }},
        {"OnClick", [](TNZScopeMarkerGroups*, TNZScopeMarkerGroup* grp) { grp->OnClick = [](TObject*) {}; }},
    };
    for (const Case& k : cases) {
        // Everything is switched off before each case. Otherwise the collection's OnClick from the
        // first case would make all later ones pass by itself.
        groups->SetOnClick({});
        g->SetCanDrag(false);
        g->OnMouseDown = {};
        g->OnMouseUp = {};
        g->OnClick = {};
        k.set(groups, g);
        EXPECT_TRUE(groups->WantsMarkerClicks()) << k.what;
    }
}

namespace {

// The symbol of AShape drawn at (100, 100) on a black picture; answers
// whether the pixel at (AX, AY) took the group's colour.
struct Symbol {
    Chart c;
    // Depends on c being declared first, since members are built in the order of their
    // declaration.
    TNZScopeMarkerGroup* g = c.scope->MarkerGroups()->Add();
    void Draw(TNZDisplayMarkerShape AShape, bool AVertical)
    {
        c.scope->SetVertical(AVertical);
        g->SetShape(AShape);
        // Wipes the symbol before, whose pixels would otherwise still count as lit.
        c.Clear();
        EXPECT_TRUE(g->DrawLegendSymbol(c.Canvas(), 100, 100));
    }
    // Compares with the pen's colour, which for the first group is the palette's red and stands
    // out from the black picture.
    bool Lit(int AX, int AY) { return c.Pixel(AX, AY) == g->Pen()->Color(); }
};

} // namespace

TEST(MarkerGroups, LegendSymbolsSitInTheirBoxAndTurnInAVerticalDisplay)
{
    Symbol s;
    // The box is (103, 97) .. (110, 104) around (106, 100).
    s.Draw(TNZDisplayMarkerShape::msSquare, false);
    EXPECT_TRUE(s.Lit(103, 97));
    // The right and bottom edges are exclusive: 109 and 103 are the last painted column and row,
    // and (110, 104) stays black.
    EXPECT_TRUE(s.Lit(109, 103));
    EXPECT_FALSE(s.Lit(110, 104));
    EXPECT_FALSE(s.Lit(102, 100));

    // Apexes: up (106, 97), left (103, 100), down (106, 103), right (109, 100).
    struct Turn {
        TNZDisplayMarkerShape shape;
        bool vertical;
        // For the turned rows notApex is where the apex would be without the turn; for the first
        // row it is where the turn would have put it.
        TPoint apex, notApex;
    };
    const Turn turns[] = {
        {TNZDisplayMarkerShape::msTriangleUp, false, {106, 97}, {103, 100}},
        {TNZDisplayMarkerShape::msTriangleUp, true, {103, 100}, {106, 97}},
        {TNZDisplayMarkerShape::msTriangleDown, true, {109, 100}, {106, 103}},
        {TNZDisplayMarkerShape::msTriangleLeft, true, {106, 103}, {103, 100}},
        {TNZDisplayMarkerShape::msTriangleRight, true, {106, 97}, {109, 100}},
    };
    for (const Turn& t : turns) {
        s.Draw(t.shape, t.vertical);
        EXPECT_TRUE(s.Lit(t.apex.X, t.apex.Y)) << int(t.shape) << " vertical " << t.vertical;
        EXPECT_FALSE(s.Lit(t.notApex.X, t.notApex.Y)) << int(t.shape) << " vertical " << t.vertical;
    }
    // A horizontal line becomes vertical and back.
    s.Draw(TNZDisplayMarkerShape::msHLine, false);
    // Each line is tested at its own end and at the end of the other direction, so a cross or a
    // line that did not turn would fail.
    EXPECT_TRUE(s.Lit(103, 100));
    EXPECT_FALSE(s.Lit(106, 97));
    s.Draw(TNZDisplayMarkerShape::msHLine, true);
    EXPECT_TRUE(s.Lit(106, 97));
    EXPECT_FALSE(s.Lit(103, 100));
    s.Draw(TNZDisplayMarkerShape::msVLine, true);
    EXPECT_TRUE(s.Lit(103, 100));
    EXPECT_FALSE(s.Lit(106, 97));
}

TEST(MarkerGroups, ClearingAGroupFreesItsMarkersFromTheirCollections)
{
    Chart c;
    TNZScopeMarkerGroups* groups = c.scope->MarkerGroups();
    EXPECT_EQ(groups->Count(), 0);
    // A collection of the test's own, apart from the channel's Markers(). Declared after c, it is
    // destroyed before the scope it refers to.
    TNZScopeChannelMarkers markers(c.scope->Channels()->GetItem(0), c.scope);
    TNZScopeChannelMarker* first = markers.Add();
    EXPECT_EQ(groups->Count(), 1) << "the first marker makes a group";
    EXPECT_EQ(groups->GetItem(0)->Name(), "MarkerGroup1");
    EXPECT_EQ(first->MarkerGroup(), groups->GetItem(0));
    EXPECT_EQ(first->Name(), "Marker1");
    TNZScopeMarkerGroup* second = groups->Add();
    markers.Add();
    // Names group 0 although it is no longer the last. The groups now hold 2 and 1 markers, three
    // in all.
    markers.AddMarkerAt(0, 7);
    EXPECT_EQ(second->MarkerCount(), 1) << "a new marker joins the last group";
    EXPECT_EQ(groups->GetItem(0)->MarkerCount(), 2);
    // Clear() frees the group's one marker, which leaves two in the collection, but the group
    // itself lives on and can still be asked for its count.
    second->Clear();
    EXPECT_EQ(markers.Count(), 2);
    EXPECT_EQ(second->MarkerCount(), 0);
    // Both remaining markers belong to this group, so the collection drops from 2 to 0.
    delete groups->GetItem(0);
    EXPECT_EQ(markers.Count(), 0) << "a group's deletion frees its markers";
}
