// test-labels: gui
// test-app: gui
// Axis limit values, value ranges and zoom settings; cached limits; and the
// value text templates of measurement labels.
#include <gtest/gtest.h>

#include "scope/axes/axis_values.h"
#include "scope/axes/cached_limits.h"
#include "scope/axes/scope_axes.h"
#include "scope/elements/value_text.h"
#include "tests/scope/core/scope_fixtures.h"
#include "tests/scope/support/fake_display.h"

using namespace platform;
using scopefix::FakeDisplay;

namespace {

// Both ends keep Low at or below High by moving the other end. Setting Low to 2000 passes the High
// of 1000 and pulls it up to 2000; setting High to -3 then pulls Low down from 2000 to -3.
TEST(AxisValues, RangesCrossAdjust)
{
    FakeDisplay d;
    TNZDisplayValueRange range(d.scope, false);
    EXPECT_EQ(range.Low()->Value(), -1000.0);
    EXPECT_EQ(range.High()->Value(), 1000.0);
    // Both ends are disabled here and stay so, which shows that the cross adjustment does not
    // depend on Enabled.
    EXPECT_FALSE(range.Low()->Enabled());
    EXPECT_FALSE(range.High()->Enabled());
    range.Low()->SetValue(2000);
    EXPECT_EQ(range.High()->Value(), 2000.0) << "High follows a Low set above it";
    range.High()->SetValue(-3);
    EXPECT_EQ(range.Low()->Value(), -3.0) << "Low follows a High set below it";
    // A Low of -5 is already below the High of -3, so High must keep its value.
    range.Low()->SetValue(-5);
    EXPECT_EQ(range.Low()->Value(), -5.0);
    EXPECT_EQ(range.High()->Value(), -3.0);
}

TEST(AxisValues, PositiveOnlyValuesAreClampedAndZoomDefaults)
{
    FakeDisplay d;
    TNZDisplayAxisZoom zoom(d.scope, nullptr);
    EXPECT_TRUE(zoom.MousePan());
    EXPECT_TRUE(zoom.MouseWheelEnabled());
    EXPECT_TRUE(zoom.Range()->Low()->Enabled());
    EXPECT_EQ(zoom.Range()->Low()->Value(), 0.0000001);
    EXPECT_FALSE(zoom.Range()->High()->Enabled());
    EXPECT_EQ(zoom.Range()->High()->Value(), 100000000.0);
    // The negative value is stored as 0 rather than refused, so the earlier 0.0000001 is lost.
    zoom.Range()->Low()->SetValue(-5);
    EXPECT_EQ(zoom.Range()->Low()->Value(), 0.0) << "a positive-only range stores 0";

    // The range of an axis limit is the contrast to the zoom range: it takes -5 unchanged, because
    // a limit may lie below zero while a window width may not.
    TNZAxisValue min(d.scope, nullptr);
    min.Range()->Low()->SetValue(-5);
    EXPECT_EQ(min.Range()->Low()->Value(), -5.0);
    EXPECT_TRUE(min.AutoScale());
    EXPECT_FALSE(min.Range()->Low()->Enabled());
}

// The counter is never reset, so the expected numbers add up: one for the tick, then one more for
// the value, the mode and the auto-scale flag. Repeating a value or a mode adds nothing.
TEST(AxisValues, ChangesReachTheOwner)
{
    FakeDisplay d;
    int changes = 0;
    TNZMaxAxisValue max(d.scope, TNotifyEvent([&](TObject*) { ++changes; }));
    max.Tick()->SetValue(5);
    EXPECT_EQ(changes, 1) << "a tick change is the value's change";
    max.SetValue(3);
    max.SetValue(3);
    EXPECT_EQ(changes, 2);
    max.SetMode(mamOffset);
    max.SetMode(mamOffset);
    EXPECT_EQ(changes, 3);
    max.SetAutoScale(false);
    EXPECT_EQ(changes, 4);
    TNZBasicAxisValue tick(d.scope, d.scope->Lock(), nullptr);
    tick.SetValue(9);
    max.SetTick(&tick);
    EXPECT_EQ(max.Tick()->Value(), 9.0);
    // Four changes were counted before SetTick. The check asks for at least one more and leaves
    // open how many announcements a whole tick takes.
    EXPECT_GE(changes, 5);

    scopefix::PlacedScope s(100, 80);
    TNZDisplayOptionalValue value(s.scope, nullptr, false);
    s.Paint();
    // The paint has to clear the flag first; otherwise the check after SetEnabled would pass
    // without proving anything.
    ASSERT_FALSE(s.scope->NeedsRecalc());
    value.SetEnabled(true);
    EXPECT_TRUE(s.scope->NeedsRecalc()) << "an optional value recalculates the display";
}

TEST(CachedLimits, LazyAndReportingTheirChange)
{
    int calls = 0;
    double limit = 4;
    std::vector<double> changes;
    TNZDisplayCachedValue value([&] { return ++calls, limit; });
    value.OnChange = [&](double change) { changes.push_back(change); };
    EXPECT_EQ(calls, 0) << "nothing is computed before it is read";
    EXPECT_EQ(value.GetValue(), 4.0);
    EXPECT_EQ(value.GetValue(), 4.0);
    EXPECT_EQ(calls, 1);
    value.Invalidate();
    // The limit changes after Invalidate because the getter runs at the next read, not at the
    // invalidation.
    limit = 10;
    EXPECT_EQ(value.GetValue(), 10.0);
    value.Invalidate();
    value.GetValue();
    // Each recomputation reports new minus old, counted from 0: 4 - 0, 10 - 4 and 10 - 10. A
    // recomputation that finds the same value still reports, with 0.
    EXPECT_EQ(changes, (std::vector<double>{4.0, 6.0, 0.0}));
    value.SetCache(false);
    value.GetValue();
    value.GetValue();
    // Three computations came from the cached reads; with the cache off, both further reads
    // compute again, which makes five.
    EXPECT_EQ(calls, 5);

    int full = 0, zoomed = 0;
    TNZLimitCachedMinMaxValue pair([&] { return ++full, 0.0; }, [&] { return ++full, 1.0; },
                                   [&] { return ++zoomed, 0.25; }, [&] { return ++zoomed, 0.75; });
    pair.Full().Min().GetValue();
    pair.Zoomed().Max().GetValue();
    // One call drops the full and the zoomed limits together, so both counters go from 1 to 2 on
    // the next reads.
    pair.Invalidate();
    pair.Full().Min().GetValue();
    pair.Zoomed().Max().GetValue();
    EXPECT_EQ(full, 2);
    EXPECT_EQ(zoomed, 2);
}

TEST(ValueText, Templates)
{
    const struct {
        std::string label, expected;
    } cases[] = {
        {"", "1.5"},                 // the default template alone
        {"dt = %V s", "dt = 1.5 s"}, // text around the value
        {"%v/%V", "1.5/1.5"},        // lower case, twice
        {"100%%", "100%"},           // a doubled percent sign
        {"a%xb", "ab"},              // any other escape disappears
        {"end %", "end "},           // a lone percent sign at the end
        {"plain", "plain"},          // no percent sign: no value
        {"%V%", "1.5"},
    };
    for (const auto& c : cases) {
        std::string result = "stale";
        // The last argument is the template used when the label is empty. The result starts as
        // "stale" to show that old text is replaced, not appended to.
        FormatValueText(nullptr, "1.5", c.label, result, "%V");
        EXPECT_EQ(result, c.expected) << '"' << c.label << '"';
    }
}

} // namespace
