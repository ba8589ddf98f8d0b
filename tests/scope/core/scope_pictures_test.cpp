// test-labels: gui
// test-app: gui
// The scope's picture after a change with no new data: reversing either
// axis, the X axis's units after the rate or the stream changed, the
// logarithmic Y axis's automatic range, and the focus frame when the focus
// leaves. Each picture is compared with what the data say.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/startup/system_units.h"
#include "data/streams/nz_operations.h"
#include "scope/axes/auto_scaling.h"
#include "scope/axes/scope_axes.h"
#include "scope/channels/channel_data.h"
#include "scope/legend/legend_view.h"
#include "scope/views/data_view.h"
#include "tests/scope/core/scope_fixtures.h"
#include "tests/support/pictures.h"

using namespace platform;
using namespace scopefix;

namespace {

constexpr TColor Trace = 0x10E0F0;

// A scope of 320 × 240 whose one channel (in Trace) holds AValues, taken
// over as the refresh step would; ABefore runs before the data arrive.
struct Traced {
    PlacedScope s{320, 240};
    TNZScopeChannel* channel;

    explicit Traced(const std::vector<double>& AValues, const std::function<void(Traced&)>& ABefore = {})
    {
        s.scope->Legend()->SetVisible(false);
        s.scope->Channels()->Clear();
        channel = s.scope->Channels()->Add();
        channel->SetColor(Trace);
        channel->SetWidth(1);
        if (ABefore) ABefore(*this);
        Feed(AValues);
    }
    void Feed(const std::vector<double>& AValues)
    {
        channel->Data()->SetYData(AValues.data(), static_cast<int>(AValues.size()));
        s.scope->ProcessNewData();
    }
    void FixRanges(double AXMax, double AYMin, double AYMax)
    {
        // The same window in every value space of the X axis.
        TNZScopeXAxis* x = s.scope->XAxis();
        x->Min()->SetAutoScale(false);
        x->Max()->SetAutoScale(false);
        x->Min()->SetValue(0);
        x->Max()->SetValue(AXMax);
        x->Min()->SetDataValue(0);
        x->Max()->SetDataValue(AXMax);
        x->InvalidateCachedValues(true);
        s.scope->YAxis()->AutoScaling()->SetEnabled(false);
        s.scope->YAxis()->Min()->SetValue(AYMin);
        s.scope->YAxis()->Max()->SetValue(AYMax);
    }
    TRect Plot() const { return s.scope->DataView()->DrawRect(); }
    // Trace pixels in the plot's quarter: AUpper and ALeft choose it.
    static int Count(const QImage& AImage, const TRect& APlot, bool AUpper, bool ALeft)
    {
        const int mx = (APlot.Left + APlot.Right) / 2, my = (APlot.Top + APlot.Bottom) / 2;
        int n = 0;
        for (int y = AUpper ? APlot.Top : my; y < (AUpper ? my : APlot.Bottom); ++y)
            for (int x = ALeft ? APlot.Left : mx; x < (ALeft ? mx : APlot.Right); ++x)
                if (FromQRgb(AImage.pixel(x, y)) == Trace) ++n;
        return n;
    }
    // The lowest row holding a trace pixel.
    static int LowestTraceRow(const QImage& AImage, const TRect& APlot)
    {
        for (int y = APlot.Bottom - 1; y >= APlot.Top; --y)
            for (int x = APlot.Left; x < APlot.Right; ++x)
                if (FromQRgb(AImage.pixel(x, y)) == Trace) return y;
        return -1;
    }
};

std::vector<double> Ramp(int ACount)
{
    std::vector<double> values(static_cast<std::size_t>(ACount));
    for (int i = 0; i < ACount; ++i)
        values[static_cast<std::size_t>(i)] = i;
    return values;
}

TEST(ScopePictures, ReversingAnAxisRedrawsTheTraceAtOnce)
{
    // A rising ramp lies in the lower left and upper right quarters;
    // reversing either axis mirrors it into the other two, with no new data.
    struct Case {
        const char* name;
        bool x;
    };
    for (const Case& c : {Case{"Y reversed", false}, Case{"X reversed", true}}) {
        SCOPED_TRACE(c.name);
        Traced t(Ramp(101));
        t.FixRanges(100, 0, 100);
        const QImage before = t.s.Paint();
        const TRect plot = t.Plot();
        ASSERT_GT(Traced::Count(before, plot, false, true), 20);
        ASSERT_EQ(Traced::Count(before, plot, true, true), 0);
        TNZDisplayAxis* axis = c.x ? static_cast<TNZDisplayAxis*>(t.s.scope->XAxis()) : t.s.scope->YAxis();
        axis->SetReversed(true);
        const QImage after = t.s.Paint();
        testsupport::SavePicture(after, c.x ? "reversed_x_axis" : "reversed_y_axis");
        EXPECT_GT(Traced::Count(after, plot, true, true), 20) << "the trace now starts in the upper left";
        EXPECT_EQ(Traced::Count(after, plot, false, true), 0);
        EXPECT_EQ(Traced::Count(after, plot, true, false), 0);
        axis->SetReversed(false);
        EXPECT_EQ(t.s.Paint(), before) << "reversed back: the first picture again";
    }
}

TEST(ScopePictures, EveryScaleChangeRedrawsFromTheData)
{
    // A logarithmic Y axis and back, and a new range, with no new data:
    // each picture equals that of a scope which had the setting from the
    // start.
    struct Case {
        const char* name;
        void (*change)(TNZScope*);
    };
    const Case cases[] = {
        {"logarithmic Y", [](TNZScope* s) { s->YAxis()->SetScaleMode(smLogarithmic); }},
        {"Y range", [](TNZScope* s) { s->YAxis()->Max()->SetValue(200); }},
        {"X range", [](TNZScope* s) { s->XAxis()->Max()->SetValue(50); }},
        {"Y zoom", [](TNZScope* s) { s->YAxis()->ZoomTo(20, 60); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Traced changed(Ramp(101));
        changed.FixRanges(100, 0, 100);
        changed.s.Paint();
        c.change(changed.s.scope);
        Traced fresh(Ramp(101));
        fresh.FixRanges(100, 0, 100);
        c.change(fresh.s.scope);
        EXPECT_EQ(changed.s.Paint(), fresh.s.Paint());
    }
}

TEST(ScopePictures, TheXAxisFollowsTheRateAndTheStream)
{
    // A scope painted before the channel's rate or stream changed looks
    // afterwards like one that had them before its first data.
    const std::unique_ptr<TStreamUnits> units = std::make_unique<TStreamUnits>();
    struct Case {
        const char* name;
        // Before the first data of both scopes.
        void (*setup)(Traced&);
        void (*change)(Traced&);
        const char* caption;
    };
    const Case cases[] = {
        // Written with no new data: the next redraw shows it.
        {"rate_written", [](Traced& t) { t.s.scope->XAxis()->SetTicksMode(atmTime); },
         [](Traced& t) {
             t.channel->Data()->SetSampleRate(1000);
             t.s.scope->Recalculate();
         },
         "mSec"},
        // A stream starts and brings its first spectrum.
        {"spectrum_started", [](Traced&) {},
         [](Traced& t) {
             t.channel->PinOperation(false, NewOperation<TGKStartSpectrumOperation>(44100.0));
             t.Feed(Ramp(128));
         },
         "kHz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Traced late(Ramp(128), c.setup);
        const QImage first = late.s.Paint();
        c.change(late);
        Traced early(Ramp(128), [&c](Traced& t) {
            c.setup(t);
            c.change(t);
        });
        const QImage expected = early.s.Paint();
        ASSERT_EQ(early.s.scope->XAxis()->GetAxisLabelText(), c.caption);
        const QImage shown = late.s.Paint();
        testsupport::SavePicture(shown, std::string("x_axis_after_") + c.name);
        EXPECT_NE(first, expected) << "the change shows on the picture";
        EXPECT_EQ(late.s.scope->XAxis()->GetAxisLabelText(), c.caption);
        EXPECT_EQ(shown, expected);
    }
}

TEST(ScopePictures, ALogarithmicRangeKeepsItsMarginAboveZero)
{
    // Data from 1 to 10^6 on a logarithmic Y axis that scales itself: the
    // margin below is a share of the decades, so the range stays positive
    // and the trace reaches down near the plot's bottom.
    std::vector<double> values(101);
    for (int i = 0; i <= 100; ++i)
        values[static_cast<std::size_t>(i)] = std::pow(10.0, 6.0 * i / 100);
    Traced t(values);
    TNZScopeYAxis* y = t.s.scope->YAxis();
    y->SetScaleMode(smLogarithmic);
    y->InvalidateCachedValues(true);
    const QImage picture = t.s.Paint();
    testsupport::SavePicture(picture, "log_axis_auto_range");
    EXPECT_GT(y->DataZoomedMin(), 0);
    EXPECT_LT(y->DataZoomedMin(), 1);
    const TRect plot = t.Plot();
    const int lowest = Traced::LowestTraceRow(picture, plot);
    ASSERT_GE(lowest, 0);
    EXPECT_GT(lowest, plot.Bottom - (plot.Bottom - plot.Top) / 6) << "the trace starts near the bottom";
}

void MoveMouse(QWidget* AWindow, QPoint AAt)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(AAt), QPointF(AWindow->mapToGlobal(AAt)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(AWindow, &event);
}

// Two channels on one self-scaling Y axis, from 1 to 2000 and from 1 to
// 10^6, painted; the mouse passes over the plot (which reads the axes'
// limits) and leaves it over the title, and the scope is painted again and
// held: no new data will come to redraw it. ABefore runs before the data.
struct HeldPair {
    static constexpr TColor Small = 0x10E0F0, Large = 0xF010E0;
    PlacedScope s{480, 320};

    explicit HeldPair(const std::function<void(TNZScope*)>& ABefore)
    {
        s.scope->Legend()->SetVisible(false);
        s.scope->Channels()->Clear();
        ABefore(s.scope);
        for (double top : {2000.0, 1e6}) {
            TNZScopeChannel* channel = s.scope->Channels()->Add();
            channel->SetColor(top == 2000.0 ? Small : Large);
            std::vector<double> values(128);
            for (int i = 0; i < 128; ++i)
                values[static_cast<std::size_t>(i)] = 1 + (top - 1) * i / 127;
            channel->Data()->SetYData(values.data(), 128);
        }
        s.scope->ProcessNewData();
        s.Paint();
        const TRect plot = s.scope->DataView()->DrawRect();
        MoveMouse(s.scope->Handle(), {(plot.Left + plot.Right) / 2, (plot.Top + plot.Bottom) / 2});
        MoveMouse(s.scope->Handle(), {(plot.Left + plot.Right) / 2, plot.Top / 2});
        s.Paint();
        s.scope->SetHold(true);
    }
};

TEST(ScopePictures, TheFirstPictureAfterAScaleChangeIsWhollyOnTheNewScaleWhileHeld)
{
    // Channels, grid lines and labels: the picture right after the change
    // equals that of a held scope which had the setting before its data.
    using Change = void (*)(TNZScope*);
    struct Case {
        const char* name;
        Change before;
        Change change;
    };
    const Change none = [](TNZScope*) {};
    const Case cases[] = {
        {"log_to_linear_y", [](TNZScope* s) { s->YAxis()->SetScaleMode(smLogarithmic); },
         [](TNZScope* s) { s->YAxis()->SetScaleMode(smLinear); }},
        {"linear_to_log_y", none, [](TNZScope* s) { s->YAxis()->SetScaleMode(smLogarithmic); }},
        {"decascale_y", none, [](TNZScope* s) { s->YAxis()->SetScaleMode(smLogDecascale); }},
        {"reversed_y", none, [](TNZScope* s) { s->YAxis()->SetReversed(true); }},
        {"log_x", none, [](TNZScope* s) { s->XAxis()->SetScaleMode(smLogarithmic); }},
        {"y_limits", [](TNZScope* s) { s->YAxis()->AutoScaling()->SetEnabled(false); },
         [](TNZScope* s) {
             s->YAxis()->Min()->SetValue(-5000);
             s->YAxis()->Max()->SetValue(5000);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldPair changed(c.before);
        c.change(changed.s.scope);
        const QImage shown = changed.s.Paint();
        testsupport::SavePicture(shown, std::string("held_after_") + c.name);
        HeldPair expected([&c](TNZScope* s) {
            c.before(s);
            c.change(s);
        });
        EXPECT_EQ(shown, expected.s.Paint());
        EXPECT_EQ(changed.s.Paint(), shown) << "and it stays so while held";
    }
}

TEST(ScopePictures, TheFocusFrameGoesWithTheFocus)
{
    PlacedScope s(120, 80);
    QLineEdit other(&s.host);
    other.setGeometry(0, 90, 50, 20);
    s.host.show();
    QApplication::setActiveWindow(&s.host);
    s.scope->SetFocus();
    // Whatever showing the window brings is handled before the pictures.
    QApplication::processEvents();
    ASSERT_TRUE(s.scope->Focused());
    ASSERT_EQ(FromQRgb(s.Paint().pixel(0, 0)), clWhite) << "the focus frame's first dot";
    other.setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(s.scope->Focused());
    const QImage picture = s.Paint();
    testsupport::SavePicture(picture, "focus_left");
    EXPECT_EQ(FromQRgb(picture.pixel(0, 0)), clBlack) << "no frame once the focus left";
    s.scope->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(FromQRgb(s.Paint().pixel(0, 0)), clWhite) << "and back with it";
}

} // namespace
