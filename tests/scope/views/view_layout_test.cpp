// test-labels: gui
// test-app: gui
// The layout pass over nested bars and the filling view, the margins the
// bars ask for, views that take no space, and the view list's insertions.
#include <gtest/gtest.h>

#include "scope/views/display_labels.h"
#include "scope/views/view_layout.h"
#include "scope/axes/scope_axes.h"
#include "tests/scope/core/scope_fixtures.h"

namespace view_layout_test {

using namespace platform;

namespace {

// A display with nothing but the views a test gives it.
class TBareDisplay : public TNZDataDisplay {
public:
    using TNZDataDisplay::TNZDataDisplay;
    bool ProcessNewData() override { return false; }
    // No data view and no main axes, so the layout works on nothing but the views a test creates.
    TNZScopeDataView* GetDataView() const override { return nullptr; }
    TNZDisplayAxis* GetMainXAxis() const override { return nullptr; }
    TNZDisplayAxis* GetMainYAxis() const override { return nullptr; }
    void DrawScene(TCanvas*, const TRect&, bool, const TRegion&) override {}
    void HighlightingChanged() override {}
};

// A view whose answers to the layout are plain public fields, so a test can change them between
// two runs. Constructing one already enters it in the display's view list, and the order of
// construction is therefore the order of layout.
class TFakeView : public TNZDisplayView {
public:
    TFakeView(TNZDataDisplay* ADisplay, TNZViewAlign AAlign, int ASize, int AStart = 0, int AEnd = 0)
        : TNZDisplayView(ADisplay), align(AAlign), size(ASize), start(AStart), end(AEnd)
    {}
    TNZViewAlign align;
    int size, start, end;
    // When false the view takes no band, although its IsVisible() still answers true.
    bool forced = true;
    // The same number is given as width and height; the alignment decides which one counts, the
    // height for top and bottom bars and the width for left and right ones.
    TSize GetDefaultRect() const override { return {size, size}; }
    TNZViewAlign GetViewAlign() const override { return align; }
    int GetStartMargin() const override { return start; }
    int GetEndMargin() const override { return end; }
    bool IsVisibleForced() const override { return forced; }
};

// Declare it before the views of a test: locals are destroyed in reverse order, so the views go
// while their display still exists. The owner comes before the display because the display's
// constructor takes its address.
struct Layout {
    TComponent owner{nullptr};
    TBareDisplay* display = new TBareDisplay(&owner);
    void Run() { LayoutViews(display->Views(), 200, 100); }
};

// Each bar cuts its band from the rectangle the earlier ones left. The two top bars use 15 rows,
// the right bar then spans rows 15 to 100, the bottom bar ends at column 170 where the right one
// starts, and the left bar stops at row 80 above the bottom one.
TEST(ViewLayout, NestedBarsAndTheFillingView)
{
    Layout l;
    TFakeView outerTop(l.display, vaTop, 10);
    TFakeView innerTop(l.display, vaTop, 5);
    TFakeView right(l.display, vaRight, 30);
    TFakeView bottom(l.display, vaBottom, 20, 7, 9);
    TFakeView left(l.display, vaLeft, 40, 3, 4);
    TFakeView fill(l.display, vaFill, -1);
    l.Run();
    EXPECT_EQ(outerTop.DrawRect(), (TRect{0, 0, 200, 10})) << "the first top bar is the outer one";
    EXPECT_EQ(innerTop.DrawRect(), (TRect{0, 10, 200, 15}));
    EXPECT_EQ(right.DrawRect(), (TRect{170, 15, 200, 100}));
    EXPECT_EQ(bottom.DrawRect(), (TRect{0, 80, 170, 100}));
    EXPECT_EQ(left.DrawRect(), (TRect{0, 15, 40, 80}));
    // Free: (40, 15, 170, 80); the horizontal bars ask 7 and 9 at their ends,
    // the vertical ones 3 and 4.
    EXPECT_EQ(fill.DrawRect(), (TRect{40, 15, 170, 80}));
    // Margins count from the edges of the whole 200 × 100 area, and the larger of margin and bars
    // wins: left max(40, 50) = 50, top max(15, 20) = 20, right min(170, 200 - 60) = 140, bottom
    // min(80, 100 - 30) = 70. The first run's margins were all smaller than the bars.
    bottom.start = 50;
    bottom.end = 60;
    left.start = 20;
    left.end = 30;
    l.Run();
    EXPECT_EQ(fill.DrawRect(), (TRect{50, 20, 140, 70})) << "the margins hold even where no bar is";
}

TEST(ViewLayout, ViewsThatTakeNoSpace)
{
    Layout l;
    TFakeView hidden(l.display, vaTop, 10);
    hidden.forced = false;
    TFakeView thin(l.display, vaTop, 1);
    TFakeView fill(l.display, vaFill, -1);
    l.Run();
    EXPECT_EQ(hidden.DrawRect(), (TRect{0, 0, 200, 100})) << "keeps the free rectangle";
    EXPECT_TRUE(hidden.IsVisible());
    EXPECT_FALSE(thin.IsVisible()) << "a 1-pixel band is not visible";
    EXPECT_EQ(thin.DrawRect(), (TRect{}));
    // The thin band has an empty rectangle, yet its one row is used up: the filling view starts at
    // row 1.
    EXPECT_EQ(fill.DrawRect(), (TRect{0, 1, 200, 100}));
    // Width and Height are one less than the rectangle's extent: 200 - 0 - 1 and 100 - 1 - 1.
    EXPECT_EQ(fill.Width(), 199);
    EXPECT_EQ(fill.Height(), 98);
}

TEST(ViewLayout, ViewListInsertions)
{
    Layout l;
    TFakeView a(l.display, vaTop, 1), b(l.display, vaTop, 1), c(l.display, vaTop, 1);
    TNZDisplayViews& views = l.display->Views();
    TFakeView x(l.display, vaTop, 1);
    // The constructor has already listed x, so it is taken out before each insertion at a chosen
    // place.
    views.Remove(&x);
    views.AddAfter(&c, &x);
    EXPECT_EQ(views.IndexOf(&x), 3) << "after the last: appended";
    views.Remove(&x);
    views.AddBefore(&b, &x);
    EXPECT_EQ(views.IndexOf(&x), 1);
    views.Remove(&x);
    TFakeView stranger(l.display, vaTop, 1);
    views.Remove(&stranger);
    views.AddBefore(&stranger, &x);
    EXPECT_EQ(views.IndexOf(&x), 3) << "before a view not in the list: appended";
    // Reassign moves a view that is already listed to the end: a, b, c, x becomes b, c, x, a.
    views.Reassign(&a);
    EXPECT_EQ(views.IndexOf(&a), 3);
    // The stranger is put back in the list before its destructor runs.
    views.Add(&stranger);
}

TEST(DisplayLabels, Fonts)
{
    scopefix::PlacedScope s(100, 80);
    TNZOptionalLabel plain(s.scope, s.scope->Lock());
    TNZDisplayLabel label(s.scope, s.scope->Lock());
    TNZDisplayTitleLabel caption(s.scope, s.scope->Lock());
    // Size and name are compared with a plain label's, so the test doesn't depend on which default
    // font the machine has.
    EXPECT_EQ(label.Font()->Size(), plain.Font()->Size() + 2);
    EXPECT_EQ(label.Font()->Name(), plain.Font()->Name());
    EXPECT_FALSE(label.Font()->Style().Contains(fsBold));
    EXPECT_EQ(caption.Font()->Size(), 10);
    EXPECT_TRUE(caption.Font()->Style().Contains(fsBold));
    EXPECT_TRUE(caption.Visible());
}

TEST(ViewLayout, TitleBandSizes)
{
    scopefix::PlacedScope s(300, 200);
    // Without axes no bar asks for margins at the plot's ends.
    s.scope->XAxis()->SetVisible(false);
    s.scope->YAxis()->SetVisible(false);
    TNZDisplayTitle* title = s.scope->Title();
    // The fixed 40 is the band's thickness: its height while the title is on top, its width once
    // it is aligned left.
    title->ViewSize()->SetAutoSize(false);
    title->ViewSize()->SetSize(40);
    s.Paint();
    EXPECT_EQ(title->DrawRect(), (TRect{0, 0, 300, 40}));
    title->SetVisible(false);
    s.Paint();
    EXPECT_FALSE(title->IsVisible());
    EXPECT_EQ(s.scope->DataView()->DrawRect().Top, 0) << "a hidden title takes no space";
    title->SetVisible(true);
    title->SetAlignProperty(vaLeft);
    const QImage picture = s.Paint();
    EXPECT_EQ(title->DrawRect(), (TRect{0, 0, 40, 200}));
    // Finds the first and last row with a white pixel in the band. The start values are reversed,
    // so a band without text leaves bottom at -1 and fails the assertion below.
    int top = 200, bottom = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 40; ++x)
            if (FromQRgb(picture.pixel(x, y)) == clWhite) top = std::min(top, y), bottom = std::max(bottom, y);
    ASSERT_GE(bottom, 0);
    // With both axes hidden the plot takes the full 200 rows, so its middle is row 100.
    EXPECT_NEAR((top + bottom) / 2.0, 100.0, 3.0) << "turned and centred on the plot height";
    EXPECT_GT(bottom - top, 30) << "written along the band";
}

} // namespace

} // namespace view_layout_test
