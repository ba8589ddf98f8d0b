// test-labels: gui
// test-app: gui
// Where a cursor's line crosses a linked channel: the mark in each of the
// thirteen shapes, its colours, the value written beside it, the marks of a
// drag preview, lines that mark nothing (clamped, other axis, hidden
// channel); and snapping to samples: a released drag stores the value its
// preview showed, snapped against the cursor's own axes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "scope/axes/display_axis.h"
#include "scope/elements/cursors/display_cursor.h"
#include "tests/scope/elements/element_fixture.h"
#include "tests/support/pictures.h"
#include "tests/support/user_locale.h"

using namespace platform;
using elemfix::Chart;
using S = TNZDisplayMarkerShape;

namespace {

// A chart whose channel 0 (lime) runs through the samples (X[i], Y[i]),
// drawn once so its screen buffers hold the trace.
struct Crossed {
    // Declared first because members are built in declaration order, and the channel and cursor
    // below are fetched through its scope.
    Chart c;
    TNZScopeChannel* channel = c.scope->Channels()->GetItem(0);
    TNZDisplayCursor* cursor = c.scope->Cursors()->Add();
    TNZDisplayCursorChannelLink* link = nullptr;

    // The default trace follows Y = X + 10 up to X = 80 and then runs flat at 90. A vertical
    // cursor at 50 therefore meets it at Y = 60, between samples, and a horizontal cursor at 50
    // meets it at the sample X = 40. X and Y must have equal length, since the count passed on is
    // that of X alone.
    explicit Crossed(const std::vector<double>& X = {0, 20, 40, 60, 80, 100},
                     const std::vector<double>& Y = {10, 30, 50, 70, 90, 90})
    {
        channel->SetColor(clLime);
        channel->Data()->SetXYData(X.data(), Y.data(), static_cast<std::uint32_t>(X.size()));
        Redraw();
        link = cursor->Channels()->Add();
        link->ChannelLabel()->SetVisible(false);
        cursor->SetColor(clYellow);
    }
    // Needed again after a change of the data, an axis range or the orientation: the crossing
    // queries answer in screen points, which would otherwise still be those of the earlier
    // drawing.
    void Redraw()
    {
        channel->UpdateDrawData();
        channel->Draw(c.Canvas(), c.disp, false);
    }
    // The screen points where the channel crosses the X value (or the Y
    // value), as the channel's own crossing query finds them.
    std::vector<TPoint> CrossingsAtX(double AX)
    {
        std::vector<TPoint> points;
        // AX is in axis ticks while the query wants data units. The two differ for a channel
        // without X data, where tick 60 can be sample position 3.
        channel->ForEachYPointAtValue(nullptr, c.scope->XAxis()->TickToData(AX),
                                      [&](void*, int PX, int PY, double, double, bool) {
                                          points.push_back({PX, PY});
                                      });
        return points;
    }
    std::vector<TPoint> CrossingsAtY(double AY)
    {
        std::vector<TPoint> points;
        channel->ForEachXPointAtValue(nullptr, AY, [&](void*, int PX, int PY, double, double, bool) {
            points.push_back({PX, PY});
        });
        return points;
    }
    void DrawCursor()
    {
        // Clearing first limits the recorded calls and the pixels to this one draw. The trace is
        // not redrawn, so a lime pixel afterwards comes from a mark and not from the channel's
        // line.
        c.Clear();
        cursor->Draw(c.Canvas(), c.disp, false);
    }
    bool Called(const std::string& ACall) const
    {
        return std::find(c.calls.begin(), c.calls.end(), ACall) != c.calls.end();
    }
};

// Builds the text of a recorded call: the first number follows a space and the later ones a comma,
// so Call("LineTo", {4, 7}) gives "LineTo 4,7".
std::string Call(const char* AName, std::initializer_list<int> AValues)
{
    std::string s = AName;
    const char* sep = " ";
    for (int v : AValues) {
        s += sep + std::to_string(v);
        sep = ",";
    }
    return s;
}

// The crossing's pixel is known only once a chart has been drawn, so each row holds functions of
// it. Lambdas without captures convert to these plain function pointers.
struct ShapeCase {
    S shape;
    // Recorded calls of the mark at (x, y) with half-size 3.
    std::vector<std::string> (*calls)(int x, int y);
    // A pixel the mark paints in the pen colour.
    TPoint (*pixel)(int x, int y);
};

// The rows rely on what a new link starts with, the channel's colour and half-size 3. The row for
// msPoint expects no call and is checked by its pixel alone.
const ShapeCase kShapes[] = {
    {S::msPoint, [](int, int) { return std::vector<std::string>{}; },
     [](int x, int y) {
         return TPoint{x, y};
     }},
    {S::msCircle,
     [](int x, int y) {
         // Right and bottom are exclusive: half-size 3 around x = 100 covers pixels 97 to 103,
         // which is written as 97 and 104.
         return std::vector<std::string>{Call("Ellipse", {x - 3, y - 3, x + 4, y + 4})};
     },
     [](int x, int y) {
         return TPoint{x - 3, y};
     }},
    {S::msSquare,
     [](int x, int y) {
         return std::vector<std::string>{Call("Rectangle", {x - 3, y - 3, x + 4, y + 4})};
     },
     [](int x, int y) {
         return TPoint{x - 3, y - 3};
     }},
    {S::msDiamond, [](int, int) { return std::vector<std::string>{"Polygon 4"}; },
     [](int x, int y) {
         return TPoint{x, y - 3};
     }},
    {S::msPlus,
     [](int x, int y) {
         // LineTo leaves its end pixel unpainted, so reaching y + 3 takes a line to y + 4.
         return std::vector<std::string>{Call("LineTo", {x, y + 4}), Call("LineTo", {x + 4, y})};
     },
     [](int x, int y) {
         return TPoint{x, y - 3};
     }},
    {S::msCross,
     [](int x, int y) {
         return std::vector<std::string>{Call("LineTo", {x + 4, y + 4}), Call("LineTo", {x - 4, y + 4})};
     },
     [](int x, int y) {
         return TPoint{x - 3, y - 3};
     }},
    {S::msStar,
     [](int x, int y) {
         return std::vector<std::string>{Call("LineTo", {x, y + 4}), Call("LineTo", {x + 4, y}),
                                         Call("LineTo", {x + 4, y + 4}), Call("LineTo", {x - 4, y + 4})};
     },
     [](int x, int y) {
         // On a diagonal and off the upright strokes, so a star drawn as a mere plus would fail
         // here.
         return TPoint{x + 2, y - 2};
     }},
    {S::msTriangleUp, [](int, int) { return std::vector<std::string>{"Polygon 3"}; },
     [](int x, int y) {
         // The four triangles record the same "Polygon 3", so only their pixels tell the
         // directions apart. This one lies 6 below the crossing, twice the half-size, so the mark
         // is not centred on the crossing.
         return TPoint{x - 3, y + 6};
     }},
    {S::msTriangleDown, [](int, int) { return std::vector<std::string>{"Polygon 3"}; },
     [](int x, int y) {
         return TPoint{x + 3, y - 6};
     }},
    {S::msTriangleLeft, [](int, int) { return std::vector<std::string>{"Polygon 3"}; },
     [](int x, int y) {
         return TPoint{x + 6, y - 3};
     }},
    {S::msTriangleRight, [](int, int) { return std::vector<std::string>{"Polygon 3"}; },
     [](int x, int y) {
         return TPoint{x - 6, y + 3};
     }},
    {S::msHLine,
     [](int x, int y) {
         return std::vector<std::string>{Call("LineTo", {x + 4, y})};
     },
     [](int x, int y) {
         // This pixel also lies on the horizontal cursor's own yellow line, so lime here shows
         // that the mark is painted over the line.
         return TPoint{x - 3, y};
     }},
    {S::msVLine,
     [](int x, int y) {
         return std::vector<std::string>{Call("LineTo", {x, y + 4})};
     },
     [](int x, int y) {
         return TPoint{x, y + 3};
     }},
};

TEST(CursorCrossings, TheThirteenShapes)
{
    // A horizontal cursor at Y = 50 crosses the rising trace once; its own
    // line is the only other drawing.
    Crossed t;
    t.cursor->SetKind(ckHorizontal);
    t.cursor->Position()->SetY(50);
    const std::vector<TPoint> at = t.CrossingsAtY(50);
    // Y = 50 is a sample of the trace, where two segments meet, and still has to count as one
    // crossing.
    ASSERT_EQ(at.size(), 1u);
    const int x = at[0].X, y = at[0].Y;
    for (const ShapeCase& s : kShapes) {
        t.link->SetShape(s.shape);
        t.DrawCursor();
        for (const std::string& call : s.calls(x, y))
            EXPECT_TRUE(t.Called(call)) << static_cast<int>(s.shape) << ": " << call;
        const TPoint p = s.pixel(x, y);
        EXPECT_EQ(t.c.Pixel(p.X, p.Y), clLime) << static_cast<int>(s.shape) << " at " << p.X << "," << p.Y;
    }
}

// Follows one square mark through three settings: the channel's colour with a clear brush, the
// link's own pen and brush, then the channel's colour with a solid brush. The probes sit left of
// the crossing, away from the vertical line the cursor draws through x.
TEST(CursorCrossings, ColoursAndSize)
{
    Crossed t;
    t.cursor->Position()->SetX(50);
    const std::vector<TPoint> at = t.CrossingsAtX(50);
    ASSERT_EQ(at.size(), 1u);
    const int x = at[0].X, y = at[0].Y;
    t.link->SetShape(S::msSquare);
    // The brush is clear as made: taking the channel's colour keeps it
    // clear, so only the outline shows.
    ASSERT_EQ(t.link->Brush()->Style(), bsClear);
    t.link->SetUseChannelColor(true);
    t.link->SetSize(5);
    t.DrawCursor();
    EXPECT_EQ(t.c.Pixel(x - 5, y - 4), clLime) << "the outline in the channel's colour";
    EXPECT_EQ(t.c.Pixel(x - 3, y - 2), clBlack) << "a clear brush leaves the inside open";
    testsupport::SavePicture(t.c.target.Image(), "crossing_mark_clear_brush");
    t.link->SetUseChannelColor(false);
    // A clear brush paints nothing whatever its colour, so the style has to be solid before navy
    // can show.
    t.link->Brush()->SetStyle(bsSolid);
    t.link->Brush()->SetColor(clNavy);
    t.link->SetSize(5);
    t.DrawCursor();
    EXPECT_TRUE(t.Called(Call("Rectangle", {x - 5, y - 5, x + 6, y + 6})));
    EXPECT_EQ(t.c.Pixel(x - 5, y - 4), clRed) << "the link's pen";
    EXPECT_EQ(t.c.Pixel(x - 3, y - 2), clNavy) << "the link's brush";
    t.link->SetUseChannelColor(true);
    t.DrawCursor();
    EXPECT_EQ(t.c.Pixel(x - 5, y - 4), clLime);
    EXPECT_EQ(t.c.Pixel(x - 3, y - 2), clLime) << "the brush takes the channel's colour too";
}

// The expected text is made by the scope's own formatter, so this test settles where the text goes
// and which template is used, not its digits. The text starts 4 pixels right of the crossing and
// 10 above it.
TEST(CursorCrossings, TheValueBesideTheMark)
{
    Crossed t;
    t.cursor->Position()->SetX(50);
    t.link->ChannelLabel()->SetVisible(true);
    double cx = 0, cy = 0;
    int px = 0, py = 0;
    t.channel->ForEachYPointAtValue(nullptr, t.c.scope->XAxis()->TickToData(50),
                                    [&](void*, int PX, int PY, double X, double Y, bool) {
                                        px = PX;
                                        py = PY;
                                        cx = X;
                                        cy = Y;
                                    });
    const std::string text = t.c.scope->FormatValueLabel({px, py}, "", t.c.scope->XAxis()->DataToTick(cx), cy, "%Y");
    t.DrawCursor();
    EXPECT_TRUE(t.Called("TextOut " + std::to_string(px + 4) + "," + std::to_string(py - 10) + " " + text));
    t.link->ChannelLabel()->SetText("v=%Y");
    const std::string custom =
        t.c.scope->FormatValueLabel({px, py}, "v=%Y", t.c.scope->XAxis()->DataToTick(cx), cy, "%Y");
    t.DrawCursor();
    EXPECT_TRUE(t.Called("TextOut " + std::to_string(px + 4) + "," + std::to_string(py - 10) + " " + custom));
}

// The value a vertical cursor writes beside a crossing keeps its digits under
// every locale and takes the locale's separator, in its own template too.
using CursorReadoutInLocale = testsupport::EveryNumberLocale;

TEST_P(CursorReadoutInLocale, KeepsItsDigitsAndTakesTheSeparator)
{
    // The samples 3 and 4 lie at X = 40 and 60, so the line at 50 meets the trace at 3.5, a value
    // that needs a decimal separator.
    Crossed t({0, 20, 40, 60, 80, 100}, {1, 2, 3, 4, 5, 6});
    Chart::SetRange(t.c.scope->YAxis(), 0, 10); // one decimal on this axis
    t.Redraw();
    t.cursor->Position()->SetX(50);
    t.link->ChannelLabel()->SetVisible(true);
    t.DrawCursor();
    // True when a recorded text ends in a space and AText, wherever it was drawn. The space keeps
    // "13.5" from passing as "3.5". The size check comes first because the subtraction is unsigned
    // and would wrap for a call shorter than the text.
    const auto written = [&](const std::string& AText) {
        return std::any_of(t.c.calls.begin(), t.c.calls.end(), [&](const std::string& call) {
            return call.rfind("TextOut ", 0) == 0 && call.size() > AText.size() &&
                   call.compare(call.size() - AText.size() - 1, std::string::npos, " " + AText) == 0;
        });
    };
    EXPECT_TRUE(written(Shown("3.5"))) << "the value at X = 50 on a 0 .. 10 axis";
    t.link->ChannelLabel()->SetText("Y = %Y");
    t.DrawCursor();
    EXPECT_TRUE(written("Y = " + Shown("3.5")));
}

INSTANTIATE_FOR_EVERY_NUMBER_LOCALE(CursorReadoutInLocale);

TEST(CursorCrossings, LinesThatMarkNothing)
{
    Crossed t;
    t.link->SetShape(S::msCircle);
    t.cursor->Position()->SetX(50);
    t.DrawCursor();
    // Proves that this setup does draw a mark; without it the checks for no mark below could pass
    // for the wrong reason.
    EXPECT_EQ(std::count_if(t.c.calls.begin(), t.c.calls.end(),
                            [](const std::string& s) { return s.rfind("Ellipse", 0) == 0; }),
              1);
    t.channel->SetVisible(false);
    t.DrawCursor();
    EXPECT_TRUE(std::none_of(t.c.calls.begin(), t.c.calls.end(), [](const std::string& s) {
        return s.rfind("Ellipse", 0) == 0;
    })) << "a hidden channel";
    t.channel->SetVisible(true);
    Chart::SetRange(t.c.scope->XAxis(), 0, 40);
    t.Redraw();
    // The cursor at 35 is in view on the range 0 to 40, and the zoom to 0 to 30 then puts it
    // outside. The trace does pass the edge X = 30, at Y = 40, but a mark there would show a
    // reading for a value the cursor does not have.
    t.cursor->Position()->SetX(35);
    t.c.scope->XAxis()->IntZoomTo(0, 30, zoZoom, false);
    t.c.scope->XAxis()->InvalidateCachedValues(true);
    t.DrawCursor();
    EXPECT_TRUE(std::none_of(t.c.calls.begin(), t.c.calls.end(), [](const std::string& s) {
        return s.rfind("Ellipse", 0) == 0;
    })) << "a line clamped to the edge";
}

TEST(CursorCrossings, AChannelOnAnotherAxisIsNotMarked)
{
    Crossed t;
    // The test owns this axis and lends it to the scope and the channel, so it is taken off both
    // before the pointer destroys it at the end.
    auto extra = std::make_unique<TNZScopeYAxis>(t.c.scope);
    t.c.scope->YAxis()->AddAdditionalAxis(extra.get());
    t.link->SetShape(S::msCircle);
    t.cursor->SetKind(ckHorizontal);
    t.cursor->Position()->SetY(50);
    t.channel->SetYAxis(extra.get());
    // The cursor stays on the main axis, so its Y = 50 and the channel's 50 belong to different
    // scales.
    t.DrawCursor();
    EXPECT_TRUE(std::none_of(t.c.calls.begin(), t.c.calls.end(),
                             [](const std::string& s) { return s.rfind("Ellipse", 0) == 0; }));
    t.channel->SetYAxis(nullptr);
    t.c.scope->YAxis()->RemoveAdditionalAxis(extra.get());
}

// With the display turned, X values run down the screen and the marks turn with the axes: msHLine
// ends at (x, y + 4), where msVLine ends on an unturned display, and the other way round.
TEST(CursorCrossings, TheVerticalOptionTurnsTheLineMarks)
{
    Crossed t;
    t.c.scope->SetVertical(true);
    t.Redraw();
    t.cursor->Position()->SetX(50);
    const std::vector<TPoint> at = t.CrossingsAtX(50);
    ASSERT_EQ(at.size(), 1u);
    const int x = at[0].X, y = at[0].Y;
    t.link->SetShape(S::msHLine);
    t.DrawCursor();
    EXPECT_TRUE(t.Called(Call("LineTo", {x, y + 4}))) << "a horizontal mark runs down the turned display";
    t.link->SetShape(S::msVLine);
    t.DrawCursor();
    EXPECT_TRUE(t.Called(Call("LineTo", {x + 4, y})));
}

// Sets the drag state on the data view by hand in place of mouse input. The cursor still stores 20
// while the mouse is at 60, so a mark found near 60 belongs to the preview.
TEST(CursorCrossings, ThePreviewMarksItsCrossingsWithTheTrailPen)
{
    Crossed t;
    t.cursor->Position()->SetX(20);
    t.link->SetShape(S::msSquare);
    TNZScopeDataView* view = t.c.scope->DataView();
    view->FDraggedCursor = t.cursor;
    view->FVMoveCursor = true;
    const double candidate = 60;
    view->FCurrentMousePoint = {t.c.XPix(candidate), 120};
    // The mouse lies on a whole pixel, so its value need not be exactly 60. Asking the cursor for
    // it gives the crossing the preview uses.
    const double shown = t.cursor->ValueAt(t.c.disp, true, view->FCurrentMousePoint);
    const std::vector<TPoint> at = t.CrossingsAtX(shown);
    ASSERT_EQ(at.size(), 1u);
    t.DrawCursor();
    const int x = at[0].X, y = at[0].Y;
    EXPECT_TRUE(t.Called(Call("Rectangle", {x - 3, y - 3, x + 4, y + 4})));
    EXPECT_NE(t.c.Pixel(x - 3, y), clLime) << "the trail keeps its own pen";
    EXPECT_NE(t.c.Pixel(x, y), clLime) << "and a clear brush";
    view->FDraggedCursor = nullptr;
    view->FVMoveCursor = false;
}

// Snapping on X: six samples (Y = 10, 30, 50, 70, 90, 90) that sit at X
// ticks 0, 20, ..., 100 of an X axis whose ticks run 0 .. 120, given as X
// data or, for a channel without X data, as its sample positions 0 .. 5 on
// the data range 0 .. 6 (20 ticks a sample); on a plain and a reversed axis.
struct XSnapCase {
    const char* name;
    bool xData;
    bool reversed;
};

TEST(CursorSnapping, AReleasedDragStoresTheSnappedValueThePreviewShowed)
{
    const XSnapCase cases[] = {
        {"X data", true, false},
        {"no X data", false, false},
        {"X data, reversed axis", true, true},
        {"no X data, reversed axis", false, true},
    };
    const std::vector<double> Y = {10, 30, 50, 70, 90, 90};
    for (const XSnapCase& k : cases) {
        SCOPED_TRACE(k.name);
        Crossed t;
        auto* x = t.c.scope->XAxis();
        Chart::SetRange(x, 0, 120);
        if (k.xData) {
            const std::vector<double> X = {0, 20, 40, 60, 80, 100};
            t.channel->Data()->SetXYData(X.data(), Y.data(), static_cast<std::uint32_t>(Y.size()));
        } else {
            // Without X data sample i lies at data position i, and the range 0 to 6 spans ticks 0
            // to 120, so sample 3 is at 3 / 6 * 120 = 60.
            t.channel->Data()->SetYData(Y.data(), static_cast<std::uint32_t>(Y.size()));
            x->Min()->SetDataValue(0);
            x->Max()->SetDataValue(6);
            x->InvalidateCachedValues(true);
        }
        x->SetReversed(k.reversed);
        t.Redraw();
        x->CursorSettings()->SetSnapToSample(true);
        // The mouse pixel of a tick value, as the axis maps pixels back.
        const TRect& r = t.c.disp;
        // Measures from the axis's maximum, which is on the right, or on the left when reversed.
        // For tick 57 on a plot 241 pixels wide this is (120 - 57) * 240 / 120 = 126 pixels from
        // that end.
        auto mouseAt = [&](double v) {
            const int fromMax = elemfix::RoundEven((120 - v) * (r.Right - r.Left - 1) / 120);
            return TPoint{k.reversed ? r.Left + fromMax : r.Right - fromMax, 120};
        };
        // 57 is 3 ticks from the sample at 60 and 17 from the one at 40.
        const TPoint mouse = mouseAt(57);
        const double snapped = t.cursor->ValueAt(r, true, mouse);
        EXPECT_EQ(snapped, 60) << "the tick value of the nearest sample";
        // The crossing there meets the sample itself, not a point between two.
        std::vector<double> crossedY;
        t.channel->ForEachYPointAtValue(nullptr, x->TickToData(snapped),
                                        [&](void*, int, int, double, double AY, bool) { crossedY.push_back(AY); });
        ASSERT_EQ(crossedY.size(), 1u);
        EXPECT_EQ(crossedY[0], Y[3]);

        TNZScopeDataView* view = t.c.scope->DataView();
        view->FDraggedCursor = t.cursor;
        view->FVMoveCursor = true;
        view->FCurrentMousePoint = mouse;
        t.DrawCursor();
        std::string text;
        // The preview text is a distance from the stored position, which is still 0 because no
        // step so far has moved the cursor.
        x->FormatTickLabel(text, 60 - 0);
        EXPECT_TRUE(std::any_of(t.c.calls.begin(), t.c.calls.end(), [&](const std::string& s) {
            return s.rfind("TextOut", 0) == 0 && s.find(" " + text) != std::string::npos;
        })) << "the preview shows the snapped distance";
        view->FDraggedCursor = nullptr;
        view->FVMoveCursor = false;
        // The first flag moves the Y value and the second the X value, so this release changes X
        // only.
        t.cursor->MoveTo(false, true, r, mouse.X, mouse.Y);
        EXPECT_EQ(t.cursor->Position()->StoredX(), 60);
        EXPECT_EQ(t.cursor->Position()->X(), 60) << "read back in tick units, within the axis's full range";
        // Beyond the last sample nothing snaps.
        const TPoint beyond = mouseAt(110);
        t.cursor->MoveTo(false, true, r, beyond.X, beyond.Y);
        // Tick 110 lies past the last sample at 100, so the plain value of the pixel is stored.
        // The bound of 105 below rules out a value pulled back to 100 and leaves room for pixel
        // rounding.
        EXPECT_EQ(t.cursor->Position()->StoredX(), x->PixelToAxisValue(beyond.X, r, 0, 120));
        EXPECT_GT(t.cursor->Position()->StoredX(), 105);
    }
}

TEST(CursorSnapping, TurningSnappingOnMovesPlacedCursorsAtOnce)
{
    // A cursor between samples: once its axes snap, both of its lines lie
    // on the nearest samples, without a drag.
    Crossed t;
    t.cursor->SetKind(ckBoth);
    // 47 is 7 from the sample at 40 and 13 from the one at 60; 33 is 3 from 30 and 17 from 50.
    t.cursor->Position()->SetX(47);
    t.cursor->Position()->SetY(33);
    // Probes 5 pixels in from the plot's top and left edges, so that each meets one of the two
    // lines away from the point where they cross.
    const int row = t.c.disp.Top + 5, column = t.c.disp.Left + 5;
    t.DrawCursor();
    ASSERT_EQ(t.c.Pixel(t.c.XPix(47), row), clYellow);
    ASSERT_EQ(t.c.Pixel(column, t.c.YPix(33)), clYellow);
    t.c.scope->XAxis()->CursorSettings()->SetSnapToSample(true);
    t.c.scope->YAxis()->CursorSettings()->SetSnapToSample(true);
    EXPECT_EQ(t.cursor->Position()->X(), 40);
    EXPECT_EQ(t.cursor->Position()->Y(), 30);
    t.DrawCursor();
    EXPECT_EQ(t.c.Pixel(t.c.XPix(40), row), clYellow);
    EXPECT_NE(t.c.Pixel(t.c.XPix(47), row), clYellow);
    EXPECT_EQ(t.c.Pixel(column, t.c.YPix(30)), clYellow);
    EXPECT_NE(t.c.Pixel(column, t.c.YPix(33)), clYellow);
}

TEST(CursorSnapping, TheYValueSnapsAgainstTheCursorsOwnAxis)
{
    Crossed t;
    auto extra = std::make_unique<TNZScopeYAxis>(t.c.scope);
    t.c.scope->YAxis()->AddAdditionalAxis(extra.get());
    Chart::SetRange(extra.get(), 0, 100);
    extra->AutoScaling()->SetEnabled(false);
    t.channel->SetYAxis(extra.get());
    t.Redraw();
    t.cursor->SetKind(ckHorizontal);
    t.cursor->BindYAxis(extra.get());
    extra->CursorSettings()->SetSnapToSample(true);
    const int mouseY = t.c.YPix(33);
    t.cursor->MoveTo(true, false, t.c.disp, 200, mouseY);
    EXPECT_EQ(t.cursor->Position()->Y(), 30) << "snapped on the additional axis the cursor is bound to";
    // The main axis's setting does not apply to it.
    extra->CursorSettings()->SetSnapToSample(false);
    t.c.scope->YAxis()->CursorSettings()->SetSnapToSample(true);
    // The nearest sample to 47 is 50, so a snap taken from the main axis would show as exactly 50.
    t.cursor->MoveTo(true, false, t.c.disp, 200, t.c.YPix(47));
    EXPECT_NE(t.cursor->Position()->Y(), 50);
    t.cursor->BindYAxis(nullptr);
    t.channel->SetYAxis(nullptr);
    t.c.scope->YAxis()->RemoveAdditionalAxis(extra.get());
}

} // namespace
