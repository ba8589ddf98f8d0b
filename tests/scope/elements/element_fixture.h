#pragma once
// The display the element tests draw on: a scope with a 401 × 201 data view
// at (40, 20), main axes 0 .. 100 on both sides, fixed text metrics (6
// pixels a character, 10 high), a scope that counts its redraw requests,
// and a 600 × 400 recording canvas that also paints.

#include <cmath>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/classes/filer.h"
#include "scope/axes/auto_scaling.h"
#include "scope/axes/scope_axes.h"
#include "scope/core/scope_control.h"
#include "scope/views/data_view.h"

namespace elemfix {

class TCountingScope : public TNZScope {
public:
    using TNZScope::TNZScope;
    int invalidations = 0;
    void Invalidate() override
    {
        ++invalidations;
        TNZScope::Invalidate();
    }
};

inline platform::TSize FixedTextExtent(const std::string& Text)
{
    return {static_cast<std::int32_t>(6 * Text.size()), 10};
}

inline int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

struct Chart {
    platform::TComponent owner{nullptr};
    TCountingScope* scope = new TCountingScope(&owner);
    platform::TBitmap target{600, 400, platform::pf32bit};
    std::vector<std::string> calls;
    // The plot rectangle the scene hands to the elements.
    platform::TRect disp{40, 20, 441, 221};

    Chart()
    {
        scope->DataView()->SetDrawRect(disp);
        scope->GetDrawCanvas()->SetTextMeasurer(FixedTextExtent);
        Canvas()->SetTextMeasurer(FixedTextExtent);
        Canvas()->SetRecorder([this](const std::string& call) { calls.push_back(call); });
        scope->XAxis()->SetTicksMode(atmAxis);
        scope->YAxis()->AutoScaling()->SetEnabled(false);
        SetRange(scope->XAxis(), 0, 100);
        SetRange(scope->YAxis(), 0, 100);
    }
    // A fixed window: the limits neither follow the samples nor the data.
    static void SetRange(TNZDisplayAxis* Axis, double Min, double Max)
    {
        Axis->Min()->SetAutoScale(false);
        Axis->Max()->SetAutoScale(false);
        Axis->Min()->SetValue(Min);
        Axis->Max()->SetValue(Max);
        Axis->Min()->SetDataValue(Min);
        Axis->Max()->SetDataValue(Max);
        Axis->InvalidateCachedValues(true);
    }
    platform::TCanvas* Canvas() { return target.Canvas(); }
    // The pixel of an X or Y value on the main axes 0 .. 100, computed as the
    // elements' conversion defines it.
    int XPix(double v) const
    {
        const double lo = scope->XAxis()->TickZoomedMin(), hi = scope->XAxis()->TickZoomedMax();
        return disp.Left + RoundEven((v - lo) * (disp.Right - disp.Left - 1) / (hi - lo));
    }
    int YPix(double v) const
    {
        const double lo = scope->YAxis()->DataZoomedMin(), hi = scope->YAxis()->DataZoomedMax();
        return disp.Top + RoundEven((hi - v) * (disp.Bottom - disp.Top) / (hi - lo));
    }
    platform::TColor Pixel(int X, int Y) { return Canvas()->Pixel(X, Y); }
    void Clear()
    {
        calls.clear();
        Canvas()->Brush()->SetStyle(platform::bsSolid);
        Canvas()->Brush()->SetColor(platform::clBlack);
        Canvas()->FillRect({0, 0, 600, 400});
        calls.clear();
    }
};

// Runs the reader of AObject's defined property AName on AText, as a form
// holding that property would.
inline void ReadDefined(platform::TPersistent* AObject, const std::string& AName, const std::string& AText)
{
    struct Capture : platform::TFiler {
        std::string name;
        platform::TReaderProc reader;
        void DefineProperty(const std::string& N, const platform::TReaderProc& R, const platform::TWriterProc&,
                            bool) override
        {
            if (N == name) reader = R;
        }
        void DefineBinaryProperty(const std::string&, const platform::TStreamProc&, const platform::TStreamProc&,
                                  bool) override
        {}
    } capture;
    capture.name = AName;
    AObject->DefineProperties(capture);
    ASSERT_TRUE(static_cast<bool>(capture.reader)) << AName;
    platform::TReader reader(AText);
    capture.reader(reader);
}

// A chart with ACount channels (the scope brings one of its own).
inline void SetChannels(Chart& c, int ACount)
{
    while (c.scope->Channels()->Count() > ACount)
        c.scope->Channels()->Delete(c.scope->Channels()->Count() - 1);
    while (c.scope->Channels()->Count() < ACount)
        c.scope->Channels()->Add();
}

} // namespace elemfix
