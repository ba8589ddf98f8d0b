// test-labels: gui
// test-app: gui
// The value label at the mouse-hit point writes X as the X axis writes its
// ticks: in samples, in milliseconds or in kilohertz, whichever the axis
// shows, and in the axis's number format.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <string>
#include <vector>

#include "data/streams/nz_operations.h"
#include "scope/axes/scope_axes.h"
#include "scope/channels/channel_data.h"
#include "scope/legend/legend_view.h"
#include "scope/views/data_view.h"
#include "tests/scope/core/scope_fixtures.h"
#include "tests/support/pictures.h"
#include "tests/support/user_locale.h"

using namespace platform;
using namespace scopefix;

namespace {

// A painted 640 × 400 scope with one stream of 128 values 54.8 + i / 10 at
// 44100 samples a second, begun as a spectrum (the X axis shows kHz) or as
// plain samples; the mouse is moved over the drawn point of ASample by a
// real mouse event, and the label drawn there is caught on its way to the
// picture.
struct Hovered {
    PlacedScope s{640, 400};
    TNZScopeChannel* channel;
    std::string label;
    QImage picture;

    Hovered(bool ASpectrum, TNZDisplayAxisTicksMode AMode, TNZScaleMode AScale = smLinear)
    {
        s.scope->Legend()->SetVisible(false);
        s.scope->Channels()->Clear();
        channel = s.scope->Channels()->Add();
        s.scope->XAxis()->SetTicksMode(AMode);
        s.scope->XAxis()->SetScaleMode(AScale);
        if (ASpectrum)
            channel->PinOperation(false, NewOperation<TGKStartSpectrumOperation>(44100.0));
        else
            channel->Data()->SetSampleRate(44100);
        std::vector<double> values(128);
        for (int i = 0; i < 128; ++i)
            values[static_cast<std::size_t>(i)] = 54.8 + 0.1 * i;
        channel->Data()->SetYData(values.data(), 128);
        s.scope->ProcessNewData();
        s.Paint();
        s.scope->OnDataToolTip = [this](TObject*, TPoint, TNZRealPoint, std::string& AText) { label = AText; };
    }
    // The point of ASample as the channel drew it.
    QPoint PointOf(int ASample) const
    {
        const int i = ASample - channel->ScreenStartIndex();
        return {channel->ScaledX()->Read()[i], channel->ScaledY()->Read()[i]};
    }
    void HoverAt(int ASample)
    {
        const QPoint at = PointOf(ASample);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(s.scope->Handle()->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(s.scope->Handle(), &move);
        picture = s.Paint();
    }
};

TEST(MouseValueLabel, XIsWrittenInTheUnitsTheXAxisShows)
{
    struct Case {
        const char* name;
        bool spectrum;
        TNZDisplayAxisTicksMode mode;
        const char* caption;
        // Sample 47 of 0 .. 127 on the axis: 47 samples, 47 / 44100 s, or
        // 47 / 127 of the way to 22.05 kHz, each in the axis's format.
        const char* expected;
    };
    const Case cases[] = {
        {"spectrum_khz", true, atmAuto, "kHz", "8.2 : 59.5"},
        {"samples", true, atmBufferSamples, "Samples", "47 : 59.5"},
        {"time_msec", false, atmTime, "mSec", "1.07 : 59.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hovered h(c.spectrum, c.mode);
        ASSERT_EQ(h.s.scope->XAxis()->GetAxisLabelText(), c.caption);
        h.HoverAt(47);
        testsupport::SavePicture(h.picture, std::string("value_label_") + c.name);
        EXPECT_EQ(h.label, c.expected);
    }
}

TEST(MouseValueLabel, ALogarithmicXAxisGivesTheValueItShowsAtThePixel)
{
    // 8.16 kHz under sample 47; one pixel on this axis is well under 1 %.
    Hovered h(true, atmAuto, smLogarithmic);
    h.HoverAt(47);
    testsupport::SavePicture(h.picture, "value_label_log_khz");
    const double x = h.s.scope->DataView()->ValuePoint().X;
    EXPECT_NEAR(x, 47 * 22.05 / 127, 0.01 * 8.16);
    EXPECT_EQ(h.label.substr(0, 4), "8.2 ") << h.label;
}

// The label under the mouse keeps its digits under every locale and takes
// the locale's separator.
using MouseValueLabelInLocale = testsupport::EveryNumberLocale;

TEST_P(MouseValueLabelInLocale, KeepsItsDigitsAndTakesTheSeparator)
{
    const struct {
        bool spectrum;
        TNZDisplayAxisTicksMode mode;
        const char* expected; // written with '.'
    } cases[] = {{true, atmAuto, "8.2 : 59.5"}, {false, atmTime, "1.07 : 59.5"}, {true, atmBufferSamples, "47 : 59.5"}};
    for (const auto& c : cases) {
        Hovered h(c.spectrum, c.mode);
        h.HoverAt(47);
        EXPECT_EQ(h.label, Shown(c.expected));
    }
}

INSTANTIATE_FOR_EVERY_NUMBER_LOCALE(MouseValueLabelInLocale);

} // namespace
