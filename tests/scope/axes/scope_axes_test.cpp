// test-labels: gui
// test-app: gui
// The scope's Y axis following its channels (data extremes, margins,
// history, thresholds), its zoom operations and wheel zoom; the X axis's
// modes, units and captions, limits in the three value spaces, sample
// window and pan clamping; fake channels stand in for the real ones.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "scope/axes/scope_axes.h"
#include "scope/channels/channel_collection.h"
#include "scope/channels/channel_data.h"
#include "tests/scope/support/fake_axis_channel.h"
#include "tests/scope/support/fake_display.h"
#include "tests/scope/support/reported_failures.h"

namespace scope_axes_test {

using namespace platform;
using scopefix::FakeAxisChannel;
using scopefix::FakeDisplay;

namespace {

// Drives the Y and X axes of a scope held by a fake display, with channels bound to an axis pair
// that supply values, a sample rate and a domain. Most tests hand values to a channel, run Refresh
// and read the limits back through the axis getters, in data or in tick values. Refresh keeps a
// fixed order, because the sample window decides which values the Y axis scans and those extremes
// then enter its history. Zoom, pan and snapping are called on the axes directly. Ramp includes
// both ends, so 0 to 100 gives 101 samples.
std::vector<double> Ramp(int AFrom, int ATo)
{
    std::vector<double> v(static_cast<std::size_t>(ATo - AFrom + 1));
    std::iota(v.begin(), v.end(), AFrom);
    return v;
}

// One refresh with new data, as the scope runs it.
void Refresh(TNZScope* AScope)
{
    // The sample window has to be settled before the Y axes look for their extremes, since samples
    // outside it do not count.
    for (TNZDisplayAxis* axis : AScope->XAxes())
        axis->UpdateSamples();
    // Kept extremes are dropped after the window is known and before the history takes this
    // refresh's values.
    for (TNZDisplayAxis* axis : AScope->Axes())
        axis->InvalidateCachedValues(true);
    // Adds one history entry per call for an axis with visible data, so the number of refreshes is
    // what ages a spike.
    for (TNZDisplayAxis* axis : AScope->YAxes())
        axis->AddHistory();
}

TEST(ScopeYAxis, AConstantSignalGetsASpanOfOne)
{
    FakeDisplay d;
    TNZScopeYAxis* y = d.scope->YAxis();
    FakeAxisChannel channel(d.scope->XAxis(), y);
    channel.SetValues(std::vector<double>(100, 5.0));
    Refresh(d.scope);
    // A span of zero is widened to 1 around the value: 5 becomes 4.5 to 5.5.
    EXPECT_DOUBLE_EQ(y->GetDataMin(), 4.5);
    EXPECT_DOUBLE_EQ(y->GetDataMax(), 5.5);
    // Default margins: 10 % of the span below and above.
    EXPECT_DOUBLE_EQ(y->DataZoomedMin(), 4.5 - 0.1);
    // The margin is 10 % of the widened span of 1, hence 0.1; taken from the original zero span it
    // would vanish.
    EXPECT_DOUBLE_EQ(y->DataZoomedMax(), 5.5 + 0.1);
}

TEST(ScopeYAxis, ARampScalesWithItsMargins)
{
    FakeDisplay d;
    TNZScopeYAxis* y = d.scope->YAxis();
    FakeAxisChannel channel(d.scope->XAxis(), y);
    channel.SetValues(Ramp(0, 100));
    Refresh(d.scope);
    // The span is 100, so each margin is 10 and the window runs from -10 to 110.
    EXPECT_DOUBLE_EQ(y->DataZoomedMin(), -10);
    EXPECT_DOUBLE_EQ(y->DataZoomedMax(), 110);
    EXPECT_DOUBLE_EQ(y->TickZoomedMin(), -10) << "Y tick values are data values";
}

// The channels' extremes are kept between draws; every change of what they
// cover shows at once, and the restricted scans' rules (markers skipped,
// NaNs, the first zero's sign) hold.
TEST(ScopeYAxis, ExtremesFollowEveryChangeOfTheValuesAndTheWindow)
{
    FakeDisplay d;
    TNZScopeYAxis* y = d.scope->YAxis();
    FakeAxisChannel channel(d.scope->XAxis(), y);
    channel.SetValues(Ramp(0, 100));
    Refresh(d.scope);
    EXPECT_DOUBLE_EQ(y->GetDataMax(), 100);
    // No Refresh follows: the next read of the maximum has to notice the write by itself.
    channel.values->SetItem(50, 500);
    EXPECT_DOUBLE_EQ(y->GetDataMax(), 500) << "a value written in place";
    // Forty samples cover indices 0 to 39, so the 500 at index 50 drops out and the ramp's 39 is
    // the largest value left.
    d.scope->XAxis()->SetSampleCount(40);
    EXPECT_DOUBLE_EQ(y->GetDataMax(), 39) << "a narrower sample window";
    d.scope->XAxis()->SetSampleCount(101);
    {
        // The block limits the second channel's life; its destruction at the closing brace is what
        // makes it leave the axis.
        FakeAxisChannel other(d.scope->XAxis(), y);
        other.SetValues(Ramp(-700, -600));
        EXPECT_DOUBLE_EQ(y->GetDataMin(), -700) << "a channel joins";
        // The field is set without telling the axis, so the kept extremes must be checked against
        // each channel's visibility on every read.
        other.visible = false;
        EXPECT_DOUBLE_EQ(y->GetDataMin(), 0) << "a channel hides";
        other.visible = true;
        EXPECT_DOUBLE_EQ(y->GetDataMin(), -700);
    }
    EXPECT_DOUBLE_EQ(y->GetDataMin(), 0) << "a channel leaves";

    const double nan = std::nan("");
    struct Case {
        std::vector<double> values;
        double min, max;
    };
    // Each row holds the values and the expected extremes. In the second the scan goes on past the
    // NaN, otherwise the 2 behind it would be missed.
    const Case cases[] = {
        {{1.7e308, 2, -1.7e308, 3}, 0, 3}, // markers skipped, a marker start counts as 0
        {{4, nan, 2}, 2, 4},
        {{-0.0, 3, 0.0}, -0.0, 3}, // the first zero's sign
        {{7, -2, 0.0, -0.0}, -2, 7},
    };
    for (const Case& c : cases) {
        channel.SetValues(c.values);
        Refresh(d.scope);
        const double min = y->GetDataMin(), max = y->GetDataMax();
        EXPECT_EQ(min, c.min) << c.values[0];
        // -0.0 and 0.0 compare equal, so only the sign bit shows which zero the scan kept.
        EXPECT_EQ(std::signbit(min), std::signbit(c.min)) << c.values[0];
        EXPECT_EQ(max, c.max) << c.values[0];
    }
}

// A channel whose values cannot be read leaves the axis a usable range and
// its failure with the application's handler.
TEST(ScopeYAxis, AChannelThatFailsIsReported)
{
    // Only the draw buffer is replaced; the channel still binds to its axes and counts as visible
    // like any other fake channel.
    struct Failing : FakeAxisChannel {
        using FakeAxisChannel::FakeAxisChannel;
        INZRealBuffer::Ptr AxisChannelYDrawBuffer() override { throw std::runtime_error("unreadable values"); }
    };
    // Declared first, so it is in place before the axis reads anything and is destroyed after the
    // display and the channel.
    scopefix::ReportedFailures reported;
    FakeDisplay d;
    TNZScopeYAxis* y = d.scope->YAxis();
    Failing channel(d.scope->XAxis(), y);
    // With no readable value the range is the one a constant 0 would get: a span of 1 around 0.
    EXPECT_DOUBLE_EQ(y->GetDataMax(), 0.5);
    EXPECT_DOUBLE_EQ(y->GetDataMin(), -0.5);
    // One message for each of the two reads above: a failed read is not kept, so the second getter
    // tries the buffer again.
    EXPECT_EQ(reported.messages, (std::vector<std::string>{"unreadable values", "unreadable values"}));
}

TEST(ScopeYAxis, NoDataShowsTheLimits)
{
    FakeDisplay d;
    TNZScopeYAxis* y = d.scope->YAxis();
    // The limits come without margins; 10 % of their span of 2000 would have given -1200 here.
    EXPECT_DOUBLE_EQ(y->DataZoomedMin(), -1000);
    EXPECT_DOUBLE_EQ(y->DataZoomedMax(), 1000);
    y->Min()->SetValue(0);
    EXPECT_DOUBLE_EQ(y->DataFullMin(), -0.5) << "a minimum of 0 against an empty reference";
    // Without auto scaling the limit is taken as it stands, so the same 0 is no longer shifted to
    // -0.5.
    y->AutoScaling()->SetEnabled(false);
    EXPECT_DOUBLE_EQ(y->DataFullMin(), 0);
}

TEST(ScopeYAxis, HistoryKeepsASpikeAndThresholdsHoldTheBounds)
{
    FakeDisplay d;
    TNZScopeYAxis* y = d.scope->YAxis();
    FakeAxisChannel channel(d.scope->XAxis(), y);
    channel.SetValues(Ramp(0, 100));
    Refresh(d.scope);
    channel.SetValues(Ramp(0, 200));
    Refresh(d.scope);
    // 200 plus 10 % of the span of 200 gives 220. Growth waits for neither history nor threshold,
    // so new peaks are visible immediately.
    EXPECT_DOUBLE_EQ(y->DataZoomedMax(), 220) << "a bound moving outwards follows at once";
    channel.SetValues(Ramp(0, 100));
    // These 18 refreshes and the one below make 19. Together with the spike's own entry that is 20
    // entries, and the next one pushes the spike out.
    for (int i = 0; i < 18; ++i)
        Refresh(d.scope);
    Refresh(d.scope);
    EXPECT_DOUBLE_EQ(y->DataZoomedMax(), 220) << "the spike stays for the next 19 refreshes";
    Refresh(d.scope);
    // The history forgot the spike: 110 now; it lies more than 5 % of the
    // span below 220, so the bound moves down.
    EXPECT_DOUBLE_EQ(y->DataZoomedMax(), 110);

    // A small fall stays within the threshold and keeps the bound.
    y->AutoScaling()->SetMaxHistory(0);
    // With the history at 0 only the current data count. The wanted bound is 98 + 9.8 = 107.8,
    // just 2.2 below 110, while 5 % of the span of 98 is 4.9.
    channel.SetValues(Ramp(0, 98));
    Refresh(d.scope);
    EXPECT_DOUBLE_EQ(y->DataZoomedMax(), 110) << "98 + 9.8 lies within 5 % of 110";
    // The new threshold takes effect on the next read without another Refresh, and the bound falls
    // to 107.8.
    y->AutoScaling()->SpaceAbove()->SetThreshold(0);
    EXPECT_DOUBLE_EQ(y->DataZoomedMax(), 98 + 9.8) << "no threshold: the bound follows every change";
}

TEST(ScopeYAxis, HistoryResetAndMaxHistoryChange)
{
    FakeDisplay d;
    TNZScopeYAxis* y = d.scope->YAxis();
    FakeAxisChannel channel(d.scope->XAxis(), y);
    channel.SetValues(Ramp(0, 100));
    // Identical data still add an entry on each refresh, so three refreshes give a size of 3.
    for (int i = 0; i < 3; ++i)
        Refresh(d.scope);
    EXPECT_EQ(y->HistorySize(), 3u);
    y->ResetHistory();
    EXPECT_EQ(y->HistorySize(), 0u) << "a stream start empties the history";
    // Puts an entry back, so that the size of 0 after the change of the maximum shows that it was
    // discarded.
    Refresh(d.scope);
    y->AutoScaling()->SetMaxHistory(5);
    EXPECT_EQ(y->HistorySize(), 0u) << "new rings start empty";
    // The rings are already empty here; a hidden channel must not add an entry, not even one made
    // of default limits.
    channel.visible = false;
    Refresh(d.scope);
    EXPECT_EQ(y->HistorySize(), 0u) << "nothing to take from an invisible channel";
}

TEST(ScopeYAxis, ZoomOperationsAndWheelZoomKeepTheValueUnderTheMouse)
{
    FakeDisplay d({40, 20, 241, 221});
    TNZScopeYAxis* y = d.scope->YAxis();
    // With auto scaling off the window is exactly the 0 to 100 set below, which the zoom
    // arithmetic relies on.
    y->AutoScaling()->SetEnabled(false);
    y->Min()->SetValue(0);
    y->Max()->SetValue(100);
    // A range of no width is opened upwards by 0.0001: the minimum stays at 5 and the maximum
    // becomes 5.0001.
    y->IntZoomTo(5, 5, zoZoom, false);
    EXPECT_DOUBLE_EQ(y->ZoomMin(), 5);
    EXPECT_DOUBLE_EQ(y->ZoomMax(), 5.0001);
    // The wheel zoom below must start from the full range, not from the tiny window just set.
    y->ResetAxisZoom();

    const TRect view = d.scope->DataView()->DrawRect();
    const int py = view.Top + (view.Bottom - view.Top) / 4;
    // Pixels grow downwards while values grow upwards, so the fraction is measured from the
    // maximum.
    auto valueAt = [&](double zmin, double zmax) {
        return zmax - double(py - view.Top) / (view.Bottom - view.Top) * (zmax - zmin);
    };
    const double before = valueAt(y->DataZoomedMin(), y->DataZoomedMax());
    // The mouse is a quarter of the way down, near the value 75. A factor of 0.9 cuts the span to
    // 90 and splits it around that value, giving roughly 7.5 to 97.5.
    y->WheelZoomAt({100, py}, 0.9);
    EXPECT_TRUE(y->IsZoomed());
    EXPECT_NEAR(y->ZoomMax() - y->ZoomMin(), 90, 1e-9);
    EXPECT_NEAR(valueAt(y->ZoomMin(), y->ZoomMax()), before, 1e-9);

    y->ZoomTo(20, 40);
    EXPECT_DOUBLE_EQ(y->ZoomMin(), 20);
    EXPECT_DOUBLE_EQ(y->ZoomMax(), 40);
    EXPECT_TRUE(d.scope->CanUndoZoom());
    // The factor scales the width around the centre: 20 to 40 is 20 wide around 30, so doubling it
    // gives 10 to 50.
    y->ZoomBy(2.0);
    EXPECT_DOUBLE_EQ(y->ZoomMin(), 10);
    EXPECT_DOUBLE_EQ(y->ZoomMax(), 50);
}

TEST(ScopeYAxis, ValueToPixelOfAnEmptyWindowStaysInTheView)
{
    FakeDisplay d({40, 20, 241, 221});
    TNZScopeYAxis* y = d.scope->YAxis();
    y->AutoScaling()->SetEnabled(false);
    y->Min()->SetValue(3);
    y->Max()->SetValue(3);
    // Minimum and maximum are equal, so the span to divide by is zero; the result must still be a
    // pixel inside the view.
    const int p = y->ValueToPixel(3);
    EXPECT_GE(p, 20);
    EXPECT_LE(p, 221);
    y->Max()->SetValue(103);
    EXPECT_EQ(y->ValueToPixel(103), 20 + 1) << "the top of the view, one pixel in";
    // The two ends lie 199 pixels apart, as the first and last of 200 pixels do: 21 for the
    // maximum and 220 for the minimum.
    EXPECT_EQ(y->ValueToPixel(3), 20 + 199 + 1);
}

TEST(ScopeYAxis, SnapToSampleAndAlign)
{
    FakeDisplay d;
    TNZScopeYAxis* y = d.scope->YAxis();
    FakeAxisChannel channel(d.scope->XAxis(), y);
    channel.SetValues({1, 4, 9, 16});
    double v = 6;
    y->SnapToSample(v);
    EXPECT_EQ(v, 6) << "snapping is off";
    y->CursorSettings()->SetSnapToSample(true);
    y->SnapToSample(v);
    // 6 is 2 away from the 4 and 3 away from the 9, so the nearer 4 wins.
    EXPECT_EQ(v, 4);
    v = 20;
    y->SnapToSample(v);
    EXPECT_EQ(v, 20) << "outside the values nothing snaps";
    // A Y axis stands only at the left or right, so top is turned into left and bottom into right.
    y->SetAlignProperty(vaTop);
    EXPECT_EQ(y->Align(), vaLeft);
    y->SetAlignProperty(vaBottom);
    EXPECT_EQ(y->Align(), vaRight);
}

TEST(ScopeXAxis, FrequencyAndTimeUnits)
{
    FakeDisplay d;
    TNZScopeXAxis* x = d.scope->XAxis();
    FakeAxisChannel channel(x, d.scope->YAxis());
    channel.SetValues(std::vector<double>(1024, 1.0));
    channel.rate = 44100;
    channel.frequency = true;
    // Rate and domain are plain fields of the fake channel; the axis reads them again only after
    // this call.
    x->InvalidateDomain();
    EXPECT_EQ(x->GetAxisLabelText(), "kHz");
    EXPECT_DOUBLE_EQ(x->TickFullMin(), 0);
    // The highest frequency is half the rate, 22050 Hz, shown as 22.05 because the automatic unit
    // is kHz.
    EXPECT_DOUBLE_EQ(x->TickFullMax(), 44100.0 / 2 / 1000);

    x->SetTicksMode(atmTime);
    EXPECT_EQ(x->GetAxisLabelText(), "mSec") << "before any sample count the window counts 1024 samples";
    // The last of 1024 samples has index 1023, so the time ends at 1023 / 44100 s, about 23.2 ms.
    EXPECT_NEAR(x->TickFullMax(), 1023 / 44100.0 * 1000, 1e-9);
    Refresh(d.scope);
    EXPECT_EQ(x->Samples(), 1024);
    EXPECT_NEAR(x->GetMaxTime(), 1023 / 44100.0 * 1000, 1e-9);
    EXPECT_NEAR(x->DataFullMax(), 1023, 1e-9) << "data values stay sample positions";

    x->SetTicksMode(atmFrequency);
    x->UnitScale()->SetAutoScale(false);
    // A fixed exponent replaces the automatic prefix, and the caption carries it with the opposite
    // sign.
    x->UnitScale()->SetExponent(12);
    EXPECT_EQ(x->GetAxisLabelText(), "Hz (E-12)");
    x->SetTicksMode(atmManual);
    EXPECT_EQ(x->GetAxisLabelText(), "X Axis");
    x->SetTicksMode(atmBufferSamples);
    EXPECT_EQ(x->GetAxisLabelText(), "Samples");
    // A text of its own takes precedence over the caption derived from the ticks mode.
    x->AxisLabel()->SetText("Bins");
    EXPECT_EQ(x->GetAxisLabelText(), "Bins");
}

TEST(ScopeXAxis, RateDefaultsAndDomainFromTheFirstVisibleChannel)
{
    FakeDisplay d;
    TNZScopeXAxis* x = d.scope->XAxis();
    EXPECT_DOUBLE_EQ(x->GetSampleRate(), 10000.0) << "no channel";
    FakeAxisChannel plain(x, d.scope->YAxis());
    FakeAxisChannel spectrum(x, d.scope->YAxis());
    spectrum.frequency = true;
    spectrum.rate = 8000;
    // The plain channel comes first but declares no domain, so it is passed over and the spectrum
    // supplies both mode and rate.
    x->InvalidateDomain();
    EXPECT_TRUE(x->IsFrequencyMode()) << "the first channel declaring a domain decides";
    EXPECT_DOUBLE_EQ(x->GetSampleRate(), 8000);
    spectrum.visible = false;
    x->InvalidateDomain();
    EXPECT_FALSE(x->IsFrequencyMode());
}

TEST(ScopeXAxis, SampleCountsAndTheSampleWindow)
{
    FakeDisplay d;
    TNZScopeXAxis* x = d.scope->XAxis();
    EXPECT_DOUBLE_EQ(x->DataFullMax(), 1023) << "before any data: 0 .. 1023";
    // A count of 0 is not taken over; the default of 1024 stays.
    x->SetSampleCount(0);
    EXPECT_EQ(x->Samples(), 1024);
    x->MaxSample()->SetAutosize(false);
    x->MaxSample()->SetValue(512);
    x->SetSampleCount(2000);
    EXPECT_EQ(x->Samples(), 512) << "a fixed count whatever the channels hold";
    x->MaxSample()->SetAutosize(true);
    x->SetSampleCount(200);
    EXPECT_EQ(x->GetFirstSample(), 0);
    // With automatic limits this is the count itself, not the last index 199.
    EXPECT_EQ(x->GetLastSample(), 200);

    // Manual limits choose the window through the values' sample positions.
    x->Min()->SetAutoScale(false);
    x->Max()->SetAutoScale(false);
    x->Min()->SetValue(50);
    x->Max()->SetValue(150);
    x->Min()->SetDataValue(0);
    x->Max()->SetDataValue(199);
    // ValueToSample: x × 200 / (150 - 50).
    EXPECT_DOUBLE_EQ(x->ValueToSample(50), 100);
    // Sample 100 comes from the lower limit of 50. The upper limit of 150 would give 300, which
    // lies beyond the data and is cut to 199.
    EXPECT_EQ(x->GetFirstSample(), 100);
    EXPECT_EQ(x->GetLastSample(), 199) << "clamped into the data range";
}

TEST(ScopeXAxis, ZoomHoldsTicksAndPanStopsAtTheEnds)
{
    FakeDisplay d({40, 20, 241, 221});
    TNZScopeXAxis* x = d.scope->XAxis();
    FakeAxisChannel channel(x, d.scope->YAxis());
    channel.SetValues(std::vector<double>(201, 1.0));
    channel.rate = 400;
    channel.frequency = true;
    x->InvalidateDomain();
    Refresh(d.scope);
    ASSERT_DOUBLE_EQ(x->TickFullMax(), 200) << "Nyquist of 400 in Hz";
    ASSERT_DOUBLE_EQ(x->DataFullMax(), 200);
    x->SetTicksMode(atmFrequency);
    // A fixed exponent of 0 keeps ticks in plain Hz, so a change of the range cannot switch the
    // unit and alter the numbers.
    x->UnitScale()->SetAutoScale(false);
    x->UnitScale()->SetExponent(0);
    // Data 0 .. 200 samples, ticks 0 .. 200 Hz; halve the ticks to see the spaces apart.
    channel.rate = 200;
    x->InvalidateDomain();
    ASSERT_DOUBLE_EQ(x->TickFullMax(), 100);
    // Ticks now run to 100 and data to 200, so a tick is worth two samples: 20 to 40 Hz covers
    // samples 40 to 80.
    x->ZoomTo(20, 40);
    EXPECT_DOUBLE_EQ(x->ZoomMin(), 20) << "the window holds ticks";
    EXPECT_DOUBLE_EQ(x->DataZoomedMin(), 40);
    EXPECT_DOUBLE_EQ(x->DataZoomedMax(), 80);
    x->ZoomToData(100, 150);
    EXPECT_DOUBLE_EQ(x->ZoomMin(), 50) << "data values converted to ticks";
    EXPECT_DOUBLE_EQ(x->ZoomMax(), 75);

    // Drag far to the right: the window stops at the full tick minimum.
    x->StartMousePan(100, 100);
    // Dragging right brings lower values into view. The window stops as a whole and keeps its
    // width of 25, giving 0 to 25.
    x->MousePan({100 + 1000, 100});
    EXPECT_DOUBLE_EQ(x->ZoomMin(), 0);
    EXPECT_DOUBLE_EQ(x->ZoomMax(), 25);
    // Each drag is measured from its own start, so a new start is needed before panning the other
    // way.
    x->StartMousePan(100, 100);
    x->MousePan({100 - 5000, 100});
    EXPECT_DOUBLE_EQ(x->ZoomMax(), 100) << "and at the full tick maximum";
    EXPECT_DOUBLE_EQ(x->ZoomMin(), 75);
}

TEST(ScopeXAxis, WheelZoomKeepsTheValueUnderTheMouse)
{
    FakeDisplay d({40, 20, 241, 221});
    TNZScopeXAxis* x = d.scope->XAxis();
    x->SetSampleCount(1001);
    // The width is read from the axis, not written as a number, so the test does not depend on the
    // tick unit.
    const double w0 = x->TickZoomedMax() - x->TickZoomedMin();
    const TRect view = d.scope->DataView()->DrawRect();
    const int px = view.Left + 150;
    // On the X axis pixels and values grow together, so here the fraction is measured from the
    // minimum.
    auto valueAt = [&](double zmin, double zmax) {
        return zmin + double(px - view.Left) / (view.Right - view.Left) * (zmax - zmin);
    };
    const double before = valueAt(x->TickZoomedMin(), x->TickZoomedMax());
    x->WheelZoomAt({px, 50}, 0.9);
    EXPECT_NEAR(x->ZoomMax() - x->ZoomMin(), 0.9 * w0, 1e-9);
    EXPECT_NEAR(valueAt(x->ZoomMin(), x->ZoomMax()), before, 1e-9);
}

} // namespace

namespace {

TEST(ScopeAxesWithChannels, TheScopesChannelScalesItsAxesOnTheRefresh)
{
    FakeDisplay d;
    // This channel is the scope's own, not a fake, and it is already bound to the main axes.
    TNZScopeChannel* channel = d.scope->Channels()->GetItem(0);
    ASSERT_EQ(d.scope->YAxis()->AssociatedChannels().size(), 1u) << "a channel binds its main axes";
    const std::vector<double> ramp = Ramp(0, 100);
    channel->Data()->SetYData(ramp.data(), static_cast<std::uint32_t>(ramp.size()));
    // The draw data are brought up to date before Refresh, so that the axes find all 101 samples
    // and scale them like the fake ramp, to -10 and 110.
    channel->UpdateDrawData();
    Refresh(d.scope);
    EXPECT_EQ(d.scope->XAxis()->Samples(), 101);
    EXPECT_DOUBLE_EQ(d.scope->YAxis()->DataZoomedMin(), -10);
    EXPECT_DOUBLE_EQ(d.scope->YAxis()->DataZoomedMax(), 110);
}

} // namespace

} // namespace scope_axes_test
