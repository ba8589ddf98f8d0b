// test-labels: gui
// test-app: gui
// The plot area of an empty 521 × 281 scope: grid lines at the axes' major
// ticks where the axes map them, the zero line in its own pen,
// grid settings hidden one kind at a time, the border and the background,
// a pen change repainting, and the older forms' "GridColor" and
// "ZeroGridColor".
#include <gtest/gtest.h>

#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "scope/views/grid_settings.h"
#include "scope/axes/scope_axes.h"
#include "tests/scope/core/scope_fixtures.h"
#include "tests/support/pictures.h"

namespace data_view_grid_test {

using namespace platform;
using namespace scopefix;

namespace {

std::vector<double> MajorTicks(TNZDisplayAxis* Axis)
{
    std::vector<double> values;
    const TNZTickPainter record = [&](TNZTrackingOptionalAxis*, TCanvas*, int, double v, bool minor, int, bool) {
        if (!minor) values.push_back(v);
    };
    Axis->EnumerateTicks(true, nullptr, true, true, record, record);
    return values;
}

// How many pixels of column X inside the view's rows have the colour.
int ColumnCount(const QImage& Image, const TRect& View, int X, TColor Color)
{
    int n = 0;
    for (int y = View.Top + 1; y < View.Bottom - 1; ++y)
        if (FromQRgb(Image.pixel(X, y)) == Color) ++n;
    return n;
}

int RowCount(const QImage& Image, const TRect& View, int Y, TColor Color)
{
    int n = 0;
    for (int x = View.Left + 1; x < View.Right - 1; ++x)
        if (FromQRgb(Image.pixel(x, Y)) == Color) ++n;
    return n;
}

// The column of an X value: the view's width spread linearly over the window.
double ColumnOf(TNZDisplayAxis* X, const TRect& View, double V)
{
    const double zmin = X->TickZoomedMin(), zmax = X->TickZoomedMax();
    return View.Left + (V - zmin) / (zmax - zmin) * (View.Right - View.Left - 1);
}

// The row of a Y value.
double RowOf(TNZDisplayAxis* Y, const TRect& View, double V)
{
    const double zmin = Y->TickZoomedMin(), zmax = Y->TickZoomedMax();
    return View.Top + (zmax - V) / (zmax - zmin) * (View.Bottom - View.Top - 1);
}

// A line of the colour within a pixel or two of where the mapping puts it.
bool LineNear(const QImage& Image, const TRect& View, double At, TColor Color, bool Vertical)
{
    const int length = Vertical ? View.Bottom - View.Top - 2 : View.Right - View.Left - 2;
    for (int p = static_cast<int>(At) - 1; p <= static_cast<int>(At) + 2; ++p) {
        const int n = Vertical ? ColumnCount(Image, View, p, Color) : RowCount(Image, View, p, Color);
        if (n > length / 2) return true;
    }
    return false;
}

TEST(DataViewGrid, LinesWhereTheAxesMapTheirTicks)
{
    PlacedScope s(521, 281);
    s.Paint();
    const QImage picture = s.Paint();
    testsupport::SavePicture(picture, "empty_scope_grid");
    const TRect view = s.scope->DataView()->DrawRect();
    // Horizontal lines at the Y axis's ticks, vertical ones at the X axis's,
    // the zero lines white.
    TNZScopeYAxis* y = s.scope->YAxis();
    TNZScopeXAxis* x = s.scope->XAxis();
    const std::vector<double> values = MajorTicks(x);
    for (TNZDisplayAxis* axis : {static_cast<TNZDisplayAxis*>(y), static_cast<TNZDisplayAxis*>(x)}) {
        const bool vertical = axis == x;
        const std::vector<double> ticks = MajorTicks(axis);
        ASSERT_GE(ticks.size(), 3u);
        for (double v : ticks) {
            const double at = vertical ? ColumnOf(x, view, v) : RowOf(y, view, v);
            EXPECT_TRUE(LineNear(picture, view, at, v == 0 ? clWhite : clGreen, vertical)) << "grid line of " << v;
        }
    }
    // Half-way between two lines there is none.
    const double between = (values[1] + values[2]) / 2;
    const int column = static_cast<int>(ColumnOf(x, view, between));
    EXPECT_LT(ColumnCount(picture, view, column, clGreen), (view.Bottom - view.Top) / 4);
    // The border outlines the view in green.
    EXPECT_EQ(FromQRgb(picture.pixel(view.Left + 3, view.Top)), clGreen);
    EXPECT_EQ(FromQRgb(picture.pixel(view.Right - 1, view.Top + 3)), clGreen);
}

TEST(DataViewGrid, EachKindOfLineHidesOnItsOwn)
{
    PlacedScope s(521, 281);
    s.Paint();
    TNZScopeXAxis* x = s.scope->XAxis();
    TNZScopeYAxis* y = s.scope->YAxis();
    const TRect view = s.scope->DataView()->DrawRect();
    const std::vector<double> ys = MajorTicks(y), xs = MajorTicks(x);
    ASSERT_GE(ys.size(), 3u);
    double nonZero = ys[0] == 0 ? ys[1] : ys[0];
    // The Y axis's ordinary lines off, its zero line on.
    y->DataView()->Lines()->SetVisible(false);
    QImage picture = s.Paint();
    EXPECT_FALSE(LineNear(picture, view, RowOf(y, view, nonZero), clGreen, false)) << "no ordinary Y line";
    EXPECT_TRUE(LineNear(picture, view, RowOf(y, view, 0), clWhite, false)) << "the zero line stays";
    EXPECT_TRUE(LineNear(picture, view, ColumnOf(x, view, xs[1]), clGreen, true)) << "the X lines stay";
    // The border hidden: the outline goes, the lines stay.
    s.scope->DataView()->Border()->SetVisible(false);
    picture = s.Paint();
    EXPECT_NE(FromQRgb(picture.pixel(view.Left + 3, view.Top)), clGreen);
    EXPECT_TRUE(LineNear(picture, view, RowOf(y, view, 0), clWhite, false));
    // A pen change marks the picture stale and shows at the next paint.
    ASSERT_FALSE(s.scope->RefreshImage());
    x->DataView()->Lines()->Pen()->SetColor(clRed);
    EXPECT_TRUE(s.scope->RefreshImage());
    picture = s.Paint();
    EXPECT_TRUE(LineNear(picture, view, ColumnOf(x, view, xs[1]), clRed, true));
}

TEST(DataViewGrid, TheBackgroundIsTheControlsColourOrItsOwn)
{
    PlacedScope s(300, 200);
    s.scope->SetColor(clNavy);
    s.scope->YAxis()->DataView()->Lines()->SetVisible(false);
    s.scope->XAxis()->DataView()->Lines()->SetVisible(false);
    QImage picture = s.Paint();
    const TRect view = s.scope->DataView()->DrawRect();
    const int px = view.Left + 7, py = view.Top + 7;
    EXPECT_EQ(FromQRgb(picture.pixel(px, py)), clNavy);
    s.scope->DataView()->Background()->SetUseControlColor(false);
    s.scope->DataView()->Background()->SetColor(clMaroon);
    picture = s.Paint();
    EXPECT_EQ(FromQRgb(picture.pixel(px, py)), clMaroon);
}

TEST(DataViewGrid, OlderFormsColourTheMainAxesGrid)
{
    RegisterClasses<TNZScope>();
    TComponent root(nullptr);
    ReadComponentFromText("object Root: TComponent\n"
                          "  object Scope1: TNZScope\n"
                          "    DataView.GridColor = clRed\n"
                          "    DataView.ZeroGridColor = 65280\n"
                          "  end\n"
                          "end\n",
                          &root);
    auto* scope = dynamic_cast<TNZScope*>(root.FindComponent("Scope1"));
    ASSERT_NE(scope, nullptr);
    for (TNZDisplayAxis* axis :
         {static_cast<TNZDisplayAxis*>(scope->XAxis()), static_cast<TNZDisplayAxis*>(scope->YAxis())}) {
        EXPECT_EQ(axis->GetGridSettings()->Lines()->Pen()->Color(), clRed);
        EXPECT_EQ(axis->GetGridSettings()->ZeroLine()->Pen()->Color(), clLime);
    }
    // Read, never written again.
    const std::string text = WriteComponentToText(&root);
    EXPECT_EQ(text.find("GridColor"), std::string::npos) << text;
}

} // namespace

} // namespace data_view_grid_test
