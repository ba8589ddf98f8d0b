// test-labels: gui
// test-app: gui
// The saved zoom state of the axes (one window and zoomed flag per axis) and
// when two states count as equal; additional axes released with their item
// give their channels back to the main axis.
#include <gtest/gtest.h>

#include "scope/axes/axis_zoom_state.h"
#include "scope/axes/scope_axes.h"
#include "scope/channels/channel_collection.h"
#include "tests/scope/support/fake_display.h"

using namespace platform;
using scopefix::FakeDisplay;

namespace {

// Each axis zoomed to its window, or unzoomed after having shown it.
struct AxisState {
    double min, max;
    bool zoomed;
};

TNZAxisZoomList StateOf(const std::vector<std::pair<TNZDisplayAxis*, AxisState>>& AAxes)
{
    TNZAxisZoomList list;
    for (const auto& [axis, state] : AAxes) {
        axis->IntZoomTo(state.min, state.max, zoZoom, true);
        if (!state.zoomed) axis->ResetAxisZoom();
        list.Add(axis);
    }
    return list;
}

TEST(AxisZoomState, ItemsHoldEachAxisWindowAndFlag)
{
    FakeDisplay d;
    TNZScopeYAxis* y = d.scope->YAxis();
    const TNZAxisZoomList list = StateOf({{y, {-5, 7, true}}, {d.scope->XAxis(), {1, 2, false}}});
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0).Axis, y);
    EXPECT_EQ(list.Items(0).Min, -5);
    EXPECT_EQ(list.Items(0).Max, 7);
    EXPECT_TRUE(list.Items(0).Zoomed);
    EXPECT_FALSE(list.Items(1).Zoomed);
}

struct EqualCase {
    const char* what;
    AxisState a1, b1; // first axis in the two states
    AxisState a2, b2; // second axis
    bool equal;
};

TEST(AxisZoomState, WhenTwoStatesAreEqual)
{
    const std::vector<EqualCase> cases{
        {"same windows, both zoomed", {1, 2, true}, {1, 2, true}, {3, 4, false}, {3, 4, false}, true},
        {"only an unzoomed axis's window differs", {1, 2, true}, {1, 2, true}, {3, 4, false}, {5, 6, false}, true},
        {"a zoomed flag differs", {1, 2, true}, {1, 2, false}, {3, 4, false}, {3, 4, false}, false},
        {"the minimum of a zoomed axis differs", {1, 2, true}, {1.5, 2, true}, {3, 4, false}, {3, 4, false}, false},
        {"the maximum of a zoomed axis differs", {1, 2, true}, {1, 2, true}, {3, 4, true}, {3, 5, true}, false},
    };
    for (const EqualCase& c : cases) {
        FakeDisplay d;
        TNZDisplayAxis* first = d.scope->YAxis();
        TNZDisplayAxis* second = d.scope->XAxis();
        const TNZAxisZoomList a = StateOf({{first, c.a1}, {second, c.a2}});
        const TNZAxisZoomList b = StateOf({{first, c.b1}, {second, c.b2}});
        EXPECT_EQ(a.IsEqual(b), c.equal) << c.what;
        EXPECT_EQ(b.IsEqual(a), c.equal) << c.what;
    }
}

TEST(AxisZoomState, TheAxesMatchByIdentityNotByPlace)
{
    FakeDisplay d;
    TNZDisplayAxis* x = d.scope->XAxis();
    TNZDisplayAxis* y = d.scope->YAxis();
    TNZDisplayAxis* extra = d.scope->YAxis()->AdditionalAxes()->Add()->Axis();
    // The same axes in another order are equal.
    const TNZAxisZoomList xy = StateOf({{x, {1, 2, true}}, {y, {3, 4, true}}});
    const TNZAxisZoomList yx = StateOf({{y, {3, 4, true}}, {x, {1, 2, true}}});
    EXPECT_TRUE(xy.IsEqual(yx));
    // Other axes, same count: not equal, even with the same windows.
    const TNZAxisZoomList xExtra = StateOf({{x, {1, 2, true}}, {extra, {3, 4, true}}});
    EXPECT_FALSE(xy.IsEqual(xExtra));
    // Other counts: not equal.
    const TNZAxisZoomList xOnly = StateOf({{x, {1, 2, true}}});
    EXPECT_FALSE(xy.IsEqual(xOnly));
    EXPECT_FALSE(xOnly.IsEqual(xy));
    EXPECT_TRUE(TNZAxisZoomList().IsEqual(TNZAxisZoomList()));
}

TEST(AdditionalAxes, ReleasedWithTheirItemGivingChannelsBackToTheMainAxis)
{
    FakeDisplay d;
    TNZScopeYAxis* main = d.scope->YAxis();
    auto* first = main->AdditionalAxes()->Add();
    auto* second = main->AdditionalAxes()->Add();
    EXPECT_EQ(first->GetDisplayName(), "Y Axis 1");
    EXPECT_EQ(second->GetDisplayName(), "Y Axis 2");
    TNZScopeChannel* channel = d.scope->Channels()->GetItem(0);
    channel->SetYAxisIndex(2);
    ASSERT_EQ(channel->GetYAxis(), second->Axis());
    EXPECT_EQ(d.scope->Axes().size(), 4u);
    delete second;
    EXPECT_EQ(channel->GetYAxis(), main) << "the channel returns to the main axis";
    EXPECT_EQ(channel->YAxisIndex(), 0);
    EXPECT_EQ(d.scope->Axes().size(), 3u);
    EXPECT_EQ(main->AdditionalAxisCount(), 1);
    EXPECT_EQ(d.scope->GetYAxis(1), first->Axis());
    // The X axes number their own.
    auto* x1 = d.scope->XAxis()->AdditionalAxes()->Add();
    EXPECT_EQ(x1->Axis()->GetAxisLabelText(), "X Axis 1");
    EXPECT_EQ(d.scope->GetXAxis(1), x1->Axis());
}

} // namespace
