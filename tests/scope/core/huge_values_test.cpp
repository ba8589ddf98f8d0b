// test-labels: gui
// test-app: gui
// Data of any finite size on a self-scaling Y axis: the axis's window stays
// finite and holds the data, its labels and grid lines are drawn, and the
// trace lights every column of the plot, up to the largest doubles. The
// display's "no value" marker -1.7e308 among the data still counts for no
// value.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <string>
#include <vector>

#include "scope/axes/scope_axes.h"
#include "scope/channels/channel_data.h"
#include "scope/legend/legend_view.h"
#include "scope/views/data_view.h"
#include "tests/scope/core/scope_fixtures.h"
#include "tests/support/pictures.h"

using namespace platform;
using namespace scopefix;

namespace {

constexpr TColor HugeTrace = 0x10E0F0;

// A 320 × 240 scope with one channel of AAmplitude × sin(i / 10), i = 0 ..
// 100, followed by one "no value" marker.
struct HugeWave {
    PlacedScope s{320, 240};
    QImage picture;

    explicit HugeWave(double AAmplitude)
    {
        s.scope->Legend()->SetVisible(false);
        s.scope->Channels()->Clear();
        TNZScopeChannel* channel = s.scope->Channels()->Add();
        channel->SetColor(HugeTrace);
        std::vector<double> values;
        for (int i = 0; i <= 100; ++i)
            values.push_back(AAmplitude * std::sin(i / 10.0));
        values.push_back(-1.7e308);
        channel->Data()->SetYData(values.data(), static_cast<int>(values.size()));
        s.scope->ProcessNewData();
        picture = s.Paint();
    }
    TRect Plot() const { return s.scope->DataView()->DrawRect(); }
    bool Is(int X, int Y, TColor AColor) const { return FromQRgb(picture.pixel(X, Y)) == AColor; }
    // Plot columns without a trace pixel.
    int DarkColumns() const
    {
        const TRect plot = Plot();
        int dark = 0;
        for (int x = plot.Left + 1; x < plot.Right - 1; ++x) {
            bool lit = false;
            for (int y = plot.Top; y < plot.Bottom && !lit; ++y)
                lit = Is(x, y, HugeTrace);
            if (!lit) ++dark;
        }
        return dark;
    }
    // Plot rows that a grid line crosses from side to side.
    int GridRows() const
    {
        const TRect plot = Plot();
        int rows = 0;
        for (int y = plot.Top; y < plot.Bottom; ++y) {
            int grid = 0;
            for (int x = plot.Left; x < plot.Right; ++x)
                if (Is(x, y, clGreen) || Is(x, y, clWhite)) ++grid;
            if (2 * grid > plot.Right - plot.Left) ++rows;
        }
        return rows;
    }
    // Rows of the Y axis's labels holding text: labels end 13 pixels left
    // of the axis's right side, in the axis's white font.
    int LabelRows() const
    {
        const TRect axis = s.scope->YAxis()->DrawRect();
        int rows = 0;
        for (int y = axis.Top; y < axis.Bottom; ++y)
            for (int x = axis.Right - 13 - 30; x < axis.Right - 13; ++x)
                if (Is(x, y, clWhite)) {
                    ++rows;
                    break;
                }
        return rows;
    }
};

TEST(HugeValues, AnyFiniteDataGetAFiniteAxisLabelsGridAndATrace)
{
    for (const double amplitude : {1e150, 1e154, 1e200, 1e300, 5e307, 1e308, -1e308}) {
        const std::string name = "huge_values_" + std::to_string(static_cast<int>(std::log10(std::fabs(amplitude)))) +
                                 (amplitude < 0 ? "_negative" : "");
        SCOPED_TRACE(name);
        HugeWave w(amplitude);
        testsupport::SavePicture(w.picture, name);
        TNZScopeYAxis* y = w.s.scope->YAxis();
        const double lo = y->TickZoomedMin(), hi = y->TickZoomedMax();
        const double a = std::fabs(amplitude);
        EXPECT_TRUE(std::isfinite(lo) && std::isfinite(hi)) << lo << " .. " << hi;
        // The data's extremes (a sine over 10 radians reaches 0.9999 a) with
        // the automatic margin, and not the marker far below them.
        EXPECT_LT(lo, -0.999 * a);
        EXPECT_GT(hi, 0.999 * a);
        EXPECT_GT(lo, -1.3 * a) << "the no-value marker is no data";
        EXPECT_LT(hi, 1.3 * a);
        EXPECT_GE(w.LabelRows(), 20) << "several labels";
        EXPECT_GE(w.GridRows(), 3);
        EXPECT_EQ(w.DarkColumns(), 0);
    }
}

} // namespace
