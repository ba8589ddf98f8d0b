// test-labels: gui
// test-app: gui
// Channel markers on a drawn channel: adding them and the group index
// rules, the symbol, halo, crosshair line and label on the picture, hit
// boxes (turned in a vertical display), and the plot's mouse on them:
// clicks, dragging along the channel, and the channel events and value
// under the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/startup/system_units.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/custom_form.h"
#include "platform/classes/errors.h"
#include "platform/classes/filer.h"
#include "scope/markers/channel_marker.h"
#include "scope/markers/marker_group.h"
#include "tests/scope/channels/draw_fixture.h"
#include "tests/scope/elements/element_fixture.h"
#include "tests/support/pictures.h"

using namespace platform;
using drawfix::Drawn;

namespace {

// The channel 0, 1, ..., 10 on both axes 0 .. 10, one red square marker
// group and one marker at sample 4.
struct Marked : Drawn {
    // The scope's collection holds the group; the fixture keeps only a pointer and does not delete
    // it.
    TNZScopeMarkerGroup* group;
    // Initialised after the Drawn base is built, so d.scope already exists when its data view is
    // asked for.
    TNZScopeDataView* view = d.scope->DataView();

    // The ramp gives sample n the value n, so the tests find sample n on the picture at
    // (XPixel(n), YPixel(n)). Nothing is drawn here: a test calls Draw() itself before it uses
    // Drawn0().
    Marked() : Drawn(0, 10, 0, 10)
    {
        std::vector<double> ramp(11);
        for (int i = 0; i < 11; ++i)
            ramp[static_cast<std::size_t>(i)] = i;
        channel->Data()->SetYData(ramp.data(), 11);
        group = d.scope->MarkerGroups()->Add();
        group->SetShape(TNZDisplayMarkerShape::msSquare);
        // The arguments are group index and then position: group 0, sample 4.
        channel->Markers()->AddMarkerAt(0, 4);
        // White differs from the red marker and the yellow crosshair, so a white pixel can only be
        // read as the halo.
        d.scope->Highlighting()->Markers()->SetColor(clWhite);
    }
    // The marker in the drawing's copy, a different object from the one in channel->Markers(). The
    // view's highlighted and dragged markers point to this one.
    TNZScopeChannelMarker* Drawn0() { return channel->DrawMarkers()->GetItem(0); }
    // Draws without taking new data, so the markers as drawn stay.
    void Redraw()
    {
        // Emptied first, so that Called() answers for this drawing alone and not for earlier ones.
        d.calls.clear();
        channel->Draw(Canvas(), plot, false);
    }
    bool Called(const std::string& ACall) const
    {
        // Compares the whole recorded text, so coordinates that differ by one pixel do not match.
        return std::find(d.calls.begin(), d.calls.end(), ACall) != d.calls.end();
    }
    void Move(int X, int Y)
    {
        bool handled = false;
        view->MouseMove({}, X, Y, handled);
    }
    void Down(int X, int Y)
    {
        bool handled = false;
        view->MouseDown(mbLeft, {}, X, Y, true, handled);
    }
    void Up(int X, int Y) { view->MouseUp(mbLeft, {}, X, Y, true); }
};

// Builds the text under which the canvas records a rectangle. Right and bottom lie one past the
// last painted pixel: a symbol of size 3 at x runs from x - 3 to x + 4 and covers 7 pixels.
std::string Rect(int L, int T, int R, int B)
{
    return "Rectangle " + std::to_string(L) + "," + std::to_string(T) + "," + std::to_string(R) + "," +
           std::to_string(B);
}

} // namespace

TEST(ChannelMarkers, AddMarkerAtRefusesIndexesOutsideTheGroups)
{
    Marked s;
    TNZScopeChannelMarkers* markers = s.channel->Markers();
    // With one group the only valid index is 0, so these are the nearest wrong ones on either
    // side.
    for (int index : {-1, 1}) {
        try {
            markers->AddMarkerAt(index, 3);
            // Reached only if AddMarkerAt returned without throwing; the test then fails but still
            // tries the next index.
            ADD_FAILURE() << "no error for " << index;
        } catch (const EListError& e) {
            EXPECT_EQ(std::string(e.what()), "Index out of range : " + std::to_string(index));
        }
    }
    EXPECT_EQ(markers->Count(), 1) << "nothing added";
    // A second group is needed to tell the given group from the default: with one group alone,
    // both would be the same.
    TNZScopeMarkerGroup* second = s.d.scope->MarkerGroups()->Add();
    TNZScopeChannelMarker* m = markers->AddMarkerAt(0, 9);
    EXPECT_EQ(m->MarkerGroup(), s.group) << "the given group, not the default last one";
    EXPECT_EQ(m->Position(), 9);
    EXPECT_EQ(m->ChannelIndex(), 0);
    // The data hold samples 0 to 10, so the next position is 11.
    EXPECT_EQ(markers->AddMarkerAtCurrentPos(1)->Position(), 11) << "the next sample's position";
    // Only the marker just added with index 1 belongs here; the one at position 9 went to group 0.
    EXPECT_EQ(second->MarkerCount(), 1);
}

TEST(ChannelMarkers, GroupIndexRules)
{
    Marked s;
    TNZScopeMarkerGroup* last = s.d.scope->MarkerGroups()->Add();
    TNZScopeChannelMarker* m = s.channel->Markers()->GetItem(0);
    // Two groups exist, with indexes 0 and 1, so 7 lies past the end and falls back to index 1
    // instead of raising an error as AddMarkerAt does.
    elemfix::ReadDefined(m, "MarkerGroupIndex", "7");
    EXPECT_EQ(m->MarkerGroup(), last) << "beyond the groups: the last one";
    m->SetMarkerGroupIndex(-1);
    EXPECT_EQ(m->MarkerGroup(), last) << "a negative index changes nothing";
    // Moving back must also take the marker off the old group's list, which is why both counts are
    // checked below: 1 for the first group, 0 for the last.
    m->SetMarkerGroupIndex(0);
    EXPECT_EQ(m->GetMarkerGroupIndex(), 0);
    EXPECT_EQ(s.group->MarkerCount(), 1);
    EXPECT_EQ(last->MarkerCount(), 0);
    // The drawing's copy keeps the group.
    s.Draw();
    EXPECT_EQ(s.Drawn0()->MarkerGroup(), s.group);
    EXPECT_EQ(s.Drawn0()->Position(), 4);
}

TEST(ChannelMarkers, AMarkerOnAScopeWithoutGroupsMakesOne)
{
    // Uses the plain fixture, because Marked would already have added a group.
    Drawn s(0, 10, 0, 10);
    EXPECT_EQ(s.d.scope->MarkerGroups()->Count(), 0);
    s.channel->Markers()->Add();
    ASSERT_EQ(s.d.scope->MarkerGroups()->Count(), 1);
    EXPECT_EQ(s.d.scope->MarkerGroups()->GetItem(0)->Name(), "MarkerGroup1");
    // Deleted directly, not through the collection: the group's own destructor has to take the
    // markers out of the channel's list as well as free them.
    delete s.d.scope->MarkerGroups()->GetItem(0);
    EXPECT_EQ(s.channel->Markers()->Count(), 0) << "the group's deletion frees its markers";
}

TEST(ChannelMarkers, TheSymbolSitsOnItsSampleWithItsCrosshairAndLabel)
{
    Marked s;
    // Lines start hidden, so only the top one shows, and the check to the left of the symbol can
    // prove that the others stay away.
    s.group->CrosshairLines()->Top()->SetVisible(true);
    s.group->Labels()->SetText("%X;%Y");
    s.Draw();
    const int x = s.XPixel(4), y = s.YPixel(4);
    EXPECT_EQ(s.Drawn0()->DrawPoint(), (TPoint{x, y}));
    EXPECT_TRUE(s.Called(Rect(x - 3, y - 3, x + 4, y + 4))) << "size 3 around the sample";
    EXPECT_EQ(s.Pixel(x - 3, y - 3), s.group->Pen()->Color());
    // Two pixels below the plot's top edge, far from the symbol, so the colour can only come from
    // a line that runs all the way up.
    EXPECT_EQ(s.Pixel(x, s.plot.Top + 2), clYellow) << "the top crosshair line";
    EXPECT_NE(s.Pixel(x - 20, y), clYellow) << "no left line";
    std::string px, py;
    // The expected label is built with the axes' own formatter, so the test checks the template
    // and the position and does not depend on the number format.
    s.d.scope->XAxis()->FormatTickLabel(px, 4);
    s.d.scope->YAxis()->FormatTickLabel(py, 4);
    const std::string text = px + ";" + py;
    // Above the marker, 4 pixels right of it (text 10 pixels high).
    EXPECT_TRUE(s.Called("TextOut " + std::to_string(x + 4) + "," + std::to_string(y - 10) + " " + text));
    s.group->Labels()->SetText("");
    s.Redraw();
    // The search from position 0 accepts TextOut only at the start of a recorded call. Redraw()
    // emptied the record, so the label of the first drawing cannot count here.
    EXPECT_TRUE(std::none_of(s.d.calls.begin(), s.d.calls.end(), [](const std::string& c) {
        return c.rfind("TextOut", 0) == 0;
    })) << "an empty template shows nothing";
}

TEST(ChannelMarkers, InAVerticalDisplayTheCrosshairMeetsTheMarker)
{
    Marked s;
    s.d.scope->SetVertical(true);
    s.group->CrosshairLines()->Left()->SetVisible(true);
    s.group->CrosshairLines()->Top()->SetVisible(true);
    s.Draw();
    // The symbol stands at the exchanged point of the one it was given.
    const TPoint given = s.Drawn0()->DrawPoint();
    // DrawPoint keeps the coordinates from before the exchange, so a marker with DrawPoint (30,
    // 70) appears on the picture at (70, 30).
    const int x = given.Y, y = given.X;
    // Stops the test here if the symbol is elsewhere, since the pixel checks below are all
    // measured from its centre.
    ASSERT_TRUE(s.Called(Rect(x - 3, y - 3, x + 4, y + 4)));
    testsupport::SavePicture(s.d.target.Image(), "vertical_marker_crosshair");
    EXPECT_EQ(s.Pixel(x, s.plot.Top + 2), clYellow) << "the top line runs down to the symbol";
    // Together with the check at the plot's edge this covers both ends of the line. Five pixels
    // from the centre is just outside the symbol, which reaches only 3.
    EXPECT_EQ(s.Pixel(x, y - 5), clYellow);
    EXPECT_EQ(s.Pixel(s.plot.Left + 2, y), clYellow) << "the left line runs across to it";
    EXPECT_EQ(s.Pixel(x - 5, y), clYellow);
    EXPECT_NE(s.Pixel(x, y + 8), clYellow) << "no line beyond the symbol";
}

TEST(ChannelMarkers, HoverHighlightsTheMarkerWithAHalo)
{
    Marked s;
    s.Draw();
    const int x = s.XPixel(4), y = s.YPixel(4);
    // Two pixels off the centre in both directions still falls inside the symbol's box, which
    // reaches 3.
    s.Move(x + 2, y - 2);
    EXPECT_EQ(s.view->FHighlightedItem, s.group);
    EXPECT_EQ(s.view->FHighlightedMarker, s.Drawn0());
    EXPECT_EQ(s.d.scope->Cursor(), crHandPoint) << "the group's mouse cursor";
    // Redraw() and not Draw(): the view points to the marker as drawn, and taking new data would
    // replace that marker.
    s.Redraw();
    // The symbol reaches 3 pixels from its centre and the halo 4, so its corner at (x - 4, y - 4)
    // stays uncovered and shows white.
    EXPECT_TRUE(s.Called(Rect(x - 4, y - 4, x + 5, y + 5))) << "the halo one pixel larger";
    EXPECT_EQ(s.Pixel(x - 4, y - 4), clWhite);
    s.Move(x + 30, y - 30);
    EXPECT_EQ(s.view->FHighlightedMarker, nullptr);
}

TEST(ChannelMarkers, HitBoxesByShape)
{
    Marked s;
    s.Draw();
    TNZScopeChannelMarker* m = s.Drawn0();
    const int px = s.XPixel(4), py = s.YPixel(4);
    // One shape and size with a point just inside its hit box and one just outside. A square of
    // size 1 is tested as size 3, so px + 3 hits and px + 4 misses. The plus keeps a reach of 3
    // even at size 8. An upward triangle of size 4 has its apex on the sample and its box reaches
    // 2 * 4 = 8 pixels down, so py + 8 hits and py - 1 misses.
    struct Case {
        TNZDisplayMarkerShape shape;
        int size;
        TPoint in, out;
    };
    // d = max(size, 3); right and bottom edges widened by one.
    const Case cases[] = {
        {TNZDisplayMarkerShape::msPlus, 8, {px + 3, py + 3}, {px + 4, py}},
        {TNZDisplayMarkerShape::msSquare, 5, {px + 5, py - 5}, {px - 6, py}},
        {TNZDisplayMarkerShape::msSquare, 1, {px + 3, py + 3}, {px + 4, py}},
        {TNZDisplayMarkerShape::msTriangleUp, 4, {px, py + 8}, {px, py - 1}},
        {TNZDisplayMarkerShape::msTriangleDown, 4, {px, py - 8}, {px, py + 1}},
        {TNZDisplayMarkerShape::msTriangleLeft, 4, {px + 8, py}, {px - 1, py}},
        {TNZDisplayMarkerShape::msTriangleRight, 4, {px - 8, py}, {px + 1, py}},
        {TNZDisplayMarkerShape::msHLine, 6, {px + 6, py + 3}, {px, py + 4}},
        {TNZDisplayMarkerShape::msVLine, 6, {px + 3, py + 6}, {px + 4, py}},
    };
    for (const Case& c : cases) {
        // Nothing is redrawn between the cases: the hit test reads shape and size from the group
        // at the time of the call, and only the marker's point comes from the drawing.
        s.group->SetShape(c.shape);
        s.group->SetSize(static_cast<std::uint32_t>(c.size));
        EXPECT_TRUE(m->MarkerHitTest(c.in.X, c.in.Y)) << int(c.shape);
        EXPECT_FALSE(m->MarkerHitTest(c.out.X, c.out.Y)) << int(c.shape);
    }
    // A vertical display tests the exchanged point.
    s.d.scope->SetVertical(true);
    // A triangle's box lies on one side of the sample, so a test that forgot the exchange would
    // give the wrong answer. The size is still 6 from the last case, which puts the point 8 pixels
    // from the apex inside a reach of 12.
    s.group->SetShape(TNZDisplayMarkerShape::msTriangleUp);
    EXPECT_TRUE(m->MarkerHitTest(py + 8, px));
    EXPECT_FALSE(m->MarkerHitTest(px, py + 8));
    s.d.scope->SetVertical(false);
    // Scrolled off screen: not hit at its old place.
    s.d.scope->XAxis()->IntZoomTo(6, 10, zoZoom, true);
    // The axis now shows 6 to 10 and the marker stands at 4. The redraw lets it learn that it is
    // out of sight; m stays valid because no new data are taken.
    s.Redraw();
    EXPECT_FALSE(m->MarkerHitTest(px, py));
}

TEST(ChannelMarkers, DraggingMovesTheMarkerToTheSampleUnderTheMouse)
{
    Marked s;
    // Without this the press would not pick up the marker but start a zoom.
    s.group->SetCanDrag(true);
    std::vector<std::pair<int, int>> dragged;
    // The handler reaches the markers as drawn with the copy.
    s.channel->Markers()->GetItem(0)->SetOnDragged([&](TObject*, int a, int b) { dragged.emplace_back(a, b); });
    s.Draw();
    const int x = s.XPixel(4), y = s.YPixel(4);
    s.Down(x, y);
    // The rest of the test has no meaning without a marker in hand, so it stops here if the press
    // missed.
    ASSERT_EQ(s.view->FDraggedMarker, s.Drawn0());
    EXPECT_FALSE(s.view->FLeftMouseDown) << "no zoom starts";
    s.Move(s.XPixel(7), s.YPixel(7));
    EXPECT_EQ(s.view->FDraggedMarkerPosition, 7);
    EXPECT_TRUE(s.Drawn0()->GetIsMoved());
    s.Redraw();
    const int gx = s.XPixel(7), gy = s.YPixel(7);
    // The ghost reaches 3 + 2 = 5 pixels from sample 7, so the rectangle ends at gx + 6.
    EXPECT_TRUE(s.Called(Rect(gx - 5, gy - 5, gx + 6, gy + 6))) << "the ghost two pixels larger";
    EXPECT_EQ(s.Drawn0()->Position(), 4) << "the position waits for the release";
    s.Up(s.XPixel(7), s.YPixel(7));
    EXPECT_EQ(s.view->FDraggedMarker, nullptr);
    ASSERT_EQ(dragged.size(), 1u);
    EXPECT_EQ(dragged[0], (std::pair{4, 7}));
    EXPECT_EQ(s.channel->Markers()->GetItem(0)->Position(), 7) << "the channel's own marker moves too";
    // Takes the data afresh, which would put the marker back at 4 if only the drawn copy had been
    // moved.
    s.Draw();
    EXPECT_EQ(s.Drawn0()->Position(), 7) << "new data keep the move";

    // Released on the sample it started from: no event.
    s.Down(s.XPixel(7), s.YPixel(7));
    // One pixel away is still nearest to sample 7, so the drag ends where it began and the count
    // of events stays at 1.
    s.Move(s.XPixel(7) + 1, s.YPixel(7) + 1);
    s.Up(s.XPixel(7) + 1, s.YPixel(7) + 1);
    EXPECT_EQ(dragged.size(), 1u);
}

TEST(ChannelMarkers, AHandledClickStartsNothing)
{
    Marked s;
    // Dragging is allowed on purpose: otherwise an empty FDraggedMarker below would prove nothing
    // about Handled.
    s.group->SetCanDrag(true);
    s.Draw();
    std::vector<std::string> log;
    s.d.scope->MarkerGroups()->SetOnClick([&](TObject* sender, int channel, int marker, TNZRealPoint v, bool& handled) {
        EXPECT_EQ(sender, s.d.scope);
        log.push_back(std::to_string(channel) + "/" + std::to_string(marker) + " " + std::to_string(v.X) + "," +
                      std::to_string(v.Y));
        // Claims the click, which must hold back the marker's events, the drag and the zoom alike.
        handled = true;
    });
    s.Drawn0()->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("marker"); };
    s.Down(s.XPixel(4), s.YPixel(4));
    // Both sides go through std::to_string, so the text is "0/0 4.000000,4.000000": channel 0,
    // marker 0 and the sample's value. A single entry also shows that "marker" was not logged.
    const std::vector<std::string> expected{"0/0 " + std::to_string(4.0) + "," + std::to_string(4.0)};
    EXPECT_EQ(log, expected) << "the marker's own events wait behind Handled";
    EXPECT_EQ(s.view->FDraggedMarker, nullptr);
    EXPECT_FALSE(s.view->FLeftMouseDown);
}

TEST(ChannelMarkers, WithoutListenersAPressOnAMarkerStartsAZoom)
{
    Marked s;
    s.Draw();
    // The group has no handlers and cannot be dragged, so the press passes over the marker as if
    // it were bare plot.
    s.Down(s.XPixel(4), s.YPixel(4));
    EXPECT_TRUE(s.view->FLeftMouseDown);
    EXPECT_EQ(s.view->FDraggedMarker, nullptr);
}

TEST(ChannelMarkers, GroupEventsReachOnlyThePressedGroup)
{
    Marked s;
    s.Draw();
    TNZScopeMarkerGroup* other = s.d.scope->MarkerGroups()->Add();
    std::vector<std::string> log;
    s.group->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
    s.group->OnClick = [&](TObject*) { log.push_back("click"); };
    // This group has a listener but no marker under the mouse, so its entry must not appear in the
    // log.
    other->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("other up"); };
    s.Down(s.XPixel(4), s.YPixel(4));
    s.Up(s.XPixel(4), s.YPixel(4));
    // A release without a press before it: the first one has ended the press, so nothing more is
    // logged.
    s.Up(s.XPixel(4), s.YPixel(4));
    const std::vector<std::string> expected{"click", "up"};
    EXPECT_EQ(log, expected);
}

TEST(DataViewChannels, OverAndLeaveAndTheValueUnderTheMouse)
{
    Marked s;
    s.Draw();
    std::vector<std::string> log;
    // Starts off the 0 to 10 scale, so a handler that was never called cannot pass the checks
    // below.
    TNZRealPoint over{-1, -1};
    s.d.scope->OnOverChannel = [&](TObject*, int channel, int, int, TNZRealPoint v) {
        log.push_back("over " + std::to_string(channel));
        over = v;
    };
    s.d.scope->OnLeaveChannel = [&](TObject*) { log.push_back("leave"); };
    // An empty second channel, added after the drawing; the mouse must still find channel 0.
    const TNZScopeChannel* second = s.d.scope->Channels()->Add();
    (void)second;
    s.Move(s.XPixel(3), s.YPixel(3));
    EXPECT_EQ(s.view->FHighlightedItem, s.channel);
    // A pixel seldom falls exactly on the value 3, hence the wide tolerance. X and Y are compared
    // tightly because the reported point lies on the channel's line, not at the raw mouse
    // position.
    EXPECT_NEAR(over.X, 3, 0.1);
    EXPECT_NEAR(over.X, over.Y, 1e-9) << "on the line y = x";
    EXPECT_EQ(s.view->ValuePoint().X, over.X);
    // On the ramp, sample 3 has the value 3, so the height of 9 is far off the line and the
    // channel is left. The next move is also off the line and must not report a second leave.
    s.Move(s.XPixel(3), s.YPixel(9));
    s.Move(s.XPixel(2), s.YPixel(9));
    const std::vector<std::string> expected{"over 0", "leave"};
    EXPECT_EQ(log, expected) << "left once";
}

TEST(ChannelMarkers, MarkersAndTheirGroupsWriteAndReadBack)
{
    TStreamUnits units;
    // The reader creates objects from the class names in the text, so both classes must be
    // registered before it runs.
    RegisterClasses<TCustomForm, TNZScope>();
    TCustomForm form(nullptr);
    form.SetName("Form1");
    // The form owns the scope and frees it, so there is no delete here.
    auto* scope = new TNZScope(&form);
    scope->SetName("NZScope1");
    scope->MarkerGroups()->Add();
    TNZScopeMarkerGroup* second = scope->MarkerGroups()->Add();
    second->SetShape(TNZDisplayMarkerShape::msCircle);
    second->SetCanDrag(true);
    second->Labels()->SetText("%Y");
    second->CrosshairLines()->Left()->SetVisible(true);
    // The first marker goes to group 1 and the second to group 0. If the indexes were lost in
    // reading, both would land in the last group and the second marker's check would fail.
    scope->Channels()->GetItem(0)->Markers()->AddMarkerAt(1, 5);
    scope->Channels()->GetItem(0)->Markers()->AddMarkerAt(0, 2);
    const std::string text = WriteComponentToText(&form);
    for (const char* expected : {"MarkerGroups = <", "Shape = msCircle", "CanDrag = True", "MarkerGroupIndex = 1",
                                 "MarkerGroupIndex = 0", "Position = 5"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    TCustomForm read(nullptr);
    ReadComponentFromText(text, &read);
    // Found by the name set above; an unnamed scope could not be looked up this way.
    auto* copy = dynamic_cast<TNZScope*>(read.FindComponent("NZScope1"));
    ASSERT_NE(copy, nullptr);
    TNZScopeMarkerGroups* groups = copy->MarkerGroups();
    ASSERT_EQ(groups->Count(), 2) << "no group made for markers read before their groups";
    EXPECT_EQ(groups->GetItem(1)->Shape(), TNZDisplayMarkerShape::msCircle);
    EXPECT_TRUE(groups->GetItem(1)->CrosshairLines()->Left()->Visible());
    EXPECT_EQ(groups->GetItem(1)->Labels()->Text(), "%Y");
    TNZScopeChannelMarkers* markers = copy->Channels()->GetItem(0)->Markers();
    ASSERT_EQ(markers->Count(), 2);
    EXPECT_EQ(markers->GetItem(0)->Position(), 5);
    EXPECT_EQ(markers->GetItem(0)->MarkerGroup(), groups->GetItem(1));
    EXPECT_EQ(markers->GetItem(1)->MarkerGroup(), groups->GetItem(0));
    // Writing the copy again must give the same text, which also covers written properties that
    // have no check of their own here.
    EXPECT_EQ(WriteComponentToText(&read), text);
}
