#pragma once
// A scope channel drawn onto a 600 x 400 picture with the plot at
// (40, 20) - (440, 220), and the pixel positions of values computed from
// the axes' own value-range mapping.

#include <cmath>
#include <vector>

#include "scope/axes/scope_axes.h"
#include "scope/channels/channel_collection.h"
#include "scope/channels/channel_data.h"
#include "tests/scope/support/fake_display.h"

namespace drawfix {

// Fixed X windows: manual limits, the same in every value space (not the
// channels' sample window).
inline void SetXWindow(TNZScopeXAxis* X, double AMin, double AMax)
{
    X->Min()->SetAutoScale(false);
    X->Max()->SetAutoScale(false);
    X->Min()->SetValue(AMin);
    X->Max()->SetValue(AMax);
    X->Min()->SetDataValue(AMin);
    X->Max()->SetDataValue(AMax);
    X->InvalidateCachedValues(true);
}

struct Drawn {
    scopefix::FakeDisplay d;
    TNZScopeChannel* channel = d.scope->Channels()->GetItem(0);
    // The plot rectangle as the scene hands it to the channels.
    platform::TRect plot{40, 20, 440, 219};

    Drawn(double XMin, double XMax, double YMin, double YMax)
    {
        // Fixed windows, and a Y axis that does not follow the data.
        SetXWindow(d.scope->XAxis(), XMin, XMax);
        d.scope->YAxis()->AutoScaling()->SetEnabled(false);
        d.scope->YAxis()->Min()->SetValue(YMin);
        d.scope->YAxis()->Max()->SetValue(YMax);
        channel->SetColor(platform::clLime);
    }
    // The refresh's move, then one drawing onto a black picture.
    void Draw()
    {
        channel->UpdateDrawData();
        Canvas()->Brush()->SetColor(platform::clBlack);
        Canvas()->Brush()->SetStyle(platform::bsSolid);
        Canvas()->FillRect({0, 0, 600, 400});
        channel->Draw(Canvas(), plot, false);
    }
    platform::TCanvas* Canvas() { return d.target.Canvas(); }
    platform::TColor Pixel(int X, int Y) { return platform::FromQRgb(d.target.Image().pixel(X, Y)); }
    // A value's column: the X axis's offset and factor for its visible range.
    int XPixel(double AValue)
    {
        TNZDisplayAxis* x = d.scope->XAxis();
        double o = 0, f = 0;
        x->GetValueRange(o, f, x->RealZoomedMin(), x->RealZoomedMax());
        const int m = plot.Right - plot.Left;
        return Round(plot.Left + (m - 1) - (o + AValue * f));
    }
    // A value's row, and the zero line's, from the Y axis's mapping.
    double YOffset()
    {
        TNZDisplayAxis* y = d.scope->YAxis();
        double o = 0, f = 0;
        y->GetValueRange(o, f, y->DataZoomedMin(), y->DataZoomedMax());
        return o;
    }
    int YPixel(double AValue)
    {
        TNZDisplayAxis* y = d.scope->YAxis();
        double o = 0, f = 0;
        y->GetValueRange(o, f, y->DataZoomedMin(), y->DataZoomedMax());
        return Round(plot.Bottom - o - AValue * f);
    }
    int ZeroRow() { return plot.Bottom - Round(YOffset()); }
    static int Round(double V) { return static_cast<int>(std::nearbyint(static_cast<float>(V))); }
};

} // namespace drawfix
