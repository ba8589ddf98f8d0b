// test-labels: gui
// test-app: gui
// Elements placed in axis values: binding to the main and additional axes,
// release when an axis goes, axis indexes, the value-to-pixel conversions
// (empty windows, the vertical option, reversed axes) and element positions.
#include <gtest/gtest.h>

#include <memory>

#include "scope/base/scope_math.h"
#include "scope/elements/text_label.h"
#include "tests/scope/elements/element_fixture.h"

using namespace platform;
using elemfix::Chart;

namespace {

// The label comes from the chart's own collection, and the chart has to be declared first because
// the label is made from it.
struct Bound {
    Chart c;
    TNZDisplayTextLabel* label = c.scope->Labels()->Add();
};

TEST(ElementAxes, ANewElementFollowsTheMainAxes)
{
    Bound b;
    // A null axis means that the element follows the main one. Code that needs an axis to
    // calculate with has to ask for the effective axis, while index 0 covers both the null and the
    // explicit binding.
    EXPECT_EQ(b.label->XAxis(), nullptr);
    EXPECT_EQ(b.label->EffectiveXAxis(), b.c.scope->XAxis());
    EXPECT_EQ(b.label->EffectiveYAxis(), b.c.scope->YAxis());
    EXPECT_EQ(b.label->GetXAxisIndex(), 0);
    EXPECT_EQ(b.label->GetYAxisIndex(), 0);
}

TEST(ElementAxes, IndexesOutsideTheAxesChangeNothing)
{
    Bound b;
    // The test owns the additional axis and the main axis merely lists it. The variable is
    // destroyed before the chart, so the axis is taken off the list at the end of the test.
    auto extra = std::make_unique<TNZScopeXAxis>(b.c.scope);
    b.c.scope->XAxis()->AddAdditionalAxis(extra.get());
    // With one additional axis the valid indexes are 0 and 1, so 2 is the first one too large.
    for (int index : {-1, 2, 7}) {
        b.label->SetXAxisIndex(index);
        EXPECT_EQ(b.label->XAxis(), nullptr) << index;
    }
    b.label->SetXAxisIndex(1);
    EXPECT_EQ(b.label->XAxis(), extra.get());
    EXPECT_EQ(b.label->GetXAxisIndex(), 1);
    EXPECT_TRUE(extra->AssociatedElements().Contains(b.label));
    // Index 0 binds to the main axis itself instead of returning to null, and the former axis
    // loses the element from its list in the same step.
    b.label->SetXAxisIndex(0);
    EXPECT_EQ(b.label->XAxis(), b.c.scope->XAxis()) << "bound to the main axis by index";
    EXPECT_FALSE(extra->AssociatedElements().Contains(b.label));
    b.c.scope->XAxis()->RemoveAdditionalAxis(extra.get());
}

TEST(ElementAxes, BindingTheSameAxisAgainDoesNotRedraw)
{
    Bound b;
    // The first binding goes from null to the main axis and may redraw, so the count is taken
    // after it. Returning to null redraws although the effective axis is the same.
    b.label->BindYAxis(b.c.scope->YAxis());
    const int before = b.c.scope->invalidations;
    b.label->BindYAxis(b.c.scope->YAxis());
    EXPECT_EQ(b.c.scope->invalidations, before);
    b.label->BindYAxis(nullptr);
    EXPECT_GT(b.c.scope->invalidations, before);
}

TEST(ElementAxes, DestroyingAnAxisReturnsItsElementsToTheMainAxis)
{
    Bound b;
    auto* second = b.c.scope->Labels()->Add();
    auto extra = std::make_unique<TNZScopeYAxis>(b.c.scope);
    b.c.scope->YAxis()->AddAdditionalAxis(extra.get());
    // One label is bound by index and the other directly; both ways must enter the element in the
    // axis's list, since that list is what finds them again when the axis goes.
    b.label->SetYAxisIndex(1);
    second->BindYAxis(extra.get());
    EXPECT_EQ(extra->AssociatedElements().Count(), 2);
    b.c.scope->YAxis()->RemoveAdditionalAxis(extra.get());
    // The labels outlive the axis, so a pointer left in one of them would dangle. They are checked
    // after the axis has been destroyed.
    extra.reset();
    for (auto* l : {b.label, second}) {
        EXPECT_EQ(l->YAxis(), nullptr);
        EXPECT_EQ(l->GetYAxisIndex(), 0);
        EXPECT_EQ(l->EffectiveYAxis(), b.c.scope->YAxis());
    }
}

TEST(ElementAxes, DestroyingAnElementLeavesTheAxisList)
{
    Bound b;
    auto extra = std::make_unique<TNZScopeXAxis>(b.c.scope);
    b.c.scope->XAxis()->AddAdditionalAxis(extra.get());
    b.label->BindXAxis(extra.get());
    // The label is gone after this, and b.label must not be used again; the axis lives on and must
    // not keep it in its list.
    Free(b.label);
    EXPECT_EQ(extra->AssociatedElements().Count(), 0);
    b.c.scope->XAxis()->RemoveAdditionalAxis(extra.get());
}

TEST(ElementAxes, AStoredListWithOneIndexBindsOnlyY)
{
    Bound b;
    auto extraX = std::make_unique<TNZScopeXAxis>(b.c.scope);
    auto extraY = std::make_unique<TNZScopeYAxis>(b.c.scope);
    b.c.scope->XAxis()->AddAdditionalAxis(extraX.get());
    b.c.scope->YAxis()->AddAdditionalAxis(extraY.get());
    b.label->BindXAxis(extraX.get());
    // The stored list has Y first and X second. A list with one entry sets Y and leaves the X
    // binding as it was.
    elemfix::ReadDefined(b.label, "AxisIndex_", "(1)");
    EXPECT_EQ(b.label->YAxis(), extraY.get());
    EXPECT_EQ(b.label->XAxis(), extraX.get());
    // Here Y returns to the main axis through index 0. For X there is no axis 5, and unlike
    // SetXAxisIndex, which ignores such an index, reading the list clears the binding.
    elemfix::ReadDefined(b.label, "AxisIndex_", "(0 5)");
    EXPECT_EQ(b.label->YAxis(), b.c.scope->YAxis());
    EXPECT_EQ(b.label->XAxis(), nullptr) << "cleared; index 5 kept for later";
    auto second = std::make_unique<TNZScopeXAxis>(b.c.scope);
    b.c.scope->XAxis()->AddAdditionalAxis(second.get());
    // Applying the indexes again is how a stored index finds an axis added after loading. The X
    // axes now go up to index 2, so 5 still finds nothing.
    b.label->ApplyAxisIndexes();
    EXPECT_EQ(b.label->XAxis(), nullptr) << "still no fifth X axis";
    b.c.scope->XAxis()->RemoveAdditionalAxis(second.get());
    b.c.scope->XAxis()->RemoveAdditionalAxis(extraX.get());
    b.c.scope->YAxis()->RemoveAdditionalAxis(extraY.get());
}

TEST(ElementAxes, ConversionsOnTheMainAxes)
{
    Bound b;
    const TNZElementMapping m = b.label->PrepareMapping(b.c.disp, true, true);
    // The values 130 and -20 lie outside the window: conversions continue past the edges and do
    // not clamp, so elements partly outside keep their shape.
    for (double v : {0.0, 12.5, 50.0, 100.0, 130.0, -20.0}) {
        EXPECT_EQ(b.label->XPixel(m, v), b.c.XPix(v)) << v;
        EXPECT_EQ(b.label->YPixel(m, v), b.c.YPix(v)) << v;
    }
    EXPECT_EQ(b.label->XPixel(m, 0), 40) << "the X minimum at the left";
    EXPECT_EQ(b.label->YPixel(m, 100), 20) << "the Y maximum at the top";
}

TEST(ElementAxes, EmptyWindows)
{
    Bound b;
    // Minimum and maximum are equal, so a plain scale would divide by zero. X is widened by 1 on
    // both sides, which puts 5 at (5 - 4) / 2 of 400 pixels, the middle.
    Chart::SetRange(b.c.scope->XAxis(), 5, 5);
    Chart::SetRange(b.c.scope->YAxis(), 5, 5);
    const TNZElementMapping m = b.label->PrepareMapping(b.c.disp, true, true);
    EXPECT_EQ(m.XMin, 4);
    EXPECT_EQ(m.XMax, 6);
    EXPECT_EQ(b.label->XPixel(m, 5), 40 + 200) << "an element at m sits in the middle";
    // Y is not widened but gets a tiny range instead. The value 5 is then the maximum and lands on
    // the top edge, unlike X, which is centred.
    EXPECT_EQ(m.YRange, 0.00001);
    EXPECT_EQ(b.label->YPixel(m, 5), 20);
    const TNZElementMapping hit = b.label->PrepareMapping(b.c.disp, false, false);
    EXPECT_EQ(hit.XMin, 5) << "hit tests may keep the empty X window";
    EXPECT_EQ(hit.XRange, 0.00001);
}

TEST(ElementAxes, TheVerticalOptionSwapsTheSides)
{
    Bound b;
    b.c.scope->SetVertical(true);
    const TNZElementMapping m = b.label->PrepareMapping(b.c.disp, true, true);
    EXPECT_EQ(b.label->XPixel(m, 0), 20) << "X runs down from the top";
    EXPECT_EQ(b.label->XPixel(m, 100), 20 + 200);
    EXPECT_EQ(b.label->YPixel(m, 100), 40) << "Y measured from the left edge";
    EXPECT_EQ(b.label->YPixel(m, 0), 40 + 401);
    // The point's screen x comes from the Y value and its screen y from the X value, so callers
    // must use ValuePoint rather than pair XPixel and YPixel themselves.
    EXPECT_EQ(b.label->ValuePoint(m, 0, 100), (TPoint{40, 20}));
}

TEST(ElementAxes, ReversedAxesMirrorElements)
{
    Bound b;
    b.c.scope->XAxis()->SetReversed(true);
    b.c.scope->YAxis()->SetReversed(true);
    // The mapping is prepared after the axes were reversed, since it is a picture of their state
    // at that moment.
    const TNZElementMapping m = b.label->PrepareMapping(b.c.disp, true, true);
    EXPECT_EQ(b.label->XPixel(m, 100), 40) << "the maximum of a reversed X axis at the left";
    EXPECT_EQ(b.label->XPixel(m, 0), 440);
    EXPECT_EQ(b.label->YPixel(m, 0), 20) << "the minimum of a reversed Y axis at the top";
}

TEST(ElementAxes, LogarithmicAxes)
{
    Bound b;
    Chart::SetRange(b.c.scope->XAxis(), 0, 1000);
    b.c.scope->XAxis()->SetScaleMode(smLogarithmic);
    b.c.scope->XAxis()->InvalidateCachedValues(true);
    const TNZElementMapping m = b.label->PrepareMapping(b.c.disp, true, true);
    EXPECT_EQ(b.label->XPixel(m, 0), 40);
    // The factor spreads SLog(0) .. SLog(1000) over the view's length - 1.
    const double factor = (b.c.scope->DataView()->Width() - 1) / SLog(1000);
    // The maximum ends at 40 + Width - 1, as the factor times SLog(1000) is the length again. A
    // linear axis would not have that one pixel taken off.
    EXPECT_EQ(b.label->XPixel(m, 1000), 40 + elemfix::RoundEven(factor * SLog(1000)));
    EXPECT_EQ(b.label->XPixel(m, 10), 40 + elemfix::RoundEven(factor * SLog(10)));
    b.c.scope->XAxis()->SetReversed(true);
    b.c.scope->XAxis()->InvalidateCachedValues(true);
    const TNZElementMapping r = b.label->PrepareMapping(b.c.disp, true, true);
    EXPECT_EQ(b.label->XPixel(r, 1000), 40);
    // Reversed, the distance is measured from the maximum on the logarithmic scale, so 1000 has
    // distance 0 and sits at the left edge.
    EXPECT_EQ(b.label->XPixel(r, 10), 40 + elemfix::RoundEven(factor * (SLog(1000) - SLog(10))));
}

TEST(ElementAxes, APositionWrittenUnchangedDoesNotRedraw)
{
    Bound b;
    b.label->Position()->SetX(3);
    const int before = b.c.scope->invalidations;
    b.label->Position()->SetX(3);
    // Y was never written, so 0 is its default and counts as unchanged, just like the second 3 for
    // X.
    b.label->Position()->SetY(0);
    EXPECT_EQ(b.c.scope->invalidations, before);
    b.label->Position()->SetY(1);
    EXPECT_GT(b.c.scope->invalidations, before);
}

} // namespace
