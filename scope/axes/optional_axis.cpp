#include "scope/axes/optional_axis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "primitives/binding/nz_basic_dispatcher.h"
#include "primitives/binding/nz_scope_dispatcher.h"
#include "platform/classes/typinfo.h"
#include "scope/core/data_display.h"
#include "scope/core/scope_math.h"
#include "scope/views/data_view.h"

using namespace platform;

namespace {

// log10 of the mantissas 1, 2, 2.5 and 5.
constexpr double kMantissa[4] = {0, 0.301029995663981, 0.397940008672038, 0.698970004336019};
// More decades than any double holds: the step search cannot run away.
constexpr int kMaxStepCandidates = 4 * 700;
constexpr int kMaxDoublings = 1100;
constexpr int kMaxWalkedValues = 100000;

} // namespace

// --- TNZOptionalAxis --------------------------------------------------------

const TClassInfo& TNZOptionalAxis::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZOptionalAxis>("TNZOptionalAxis").Build();
    return info;
}

int TNZOptionalAxis::GetLabelsHeight() const
{
    TCanvas* canvas = FDisplay->GetDrawCanvas();
    canvas->SetFont(GetFont());
    return canvas->TextHeight("Xg");
}

double TNZOptionalAxis::CalculateAutoStep()
{
    if (GetViewWidth() == 0) return 1.0;
    const bool log = GetScaleMode() != smLinear;
    const double range = GetScaleRange(false);
    FOldRangeWidth = range;
    FOldSizeWidth = GetAxisLength();
    FOldScaleMode = GetScaleMode();
    if (range == 0) return 1.0;
    const int n = FOldSizeWidth == 0 ? 1 : FOldSizeWidth;
    double r = GetLabelsWidth() * range / n;
    if (log) r = SLog(r);
    const double lg = r == 0 ? std::log10(0.00001) : std::log10(std::fabs(r));
    double k = std::floor(lg);
    const double f = lg - k;
    int j = 0;
    if (f > kMantissa[3]) {
        j = 0;
        k += 1;
    } else if (f > kMantissa[2]) {
        j = 3;
    } else if (f > kMantissa[1]) {
        j = 2;
    } else if (f > 0) {
        j = 1;
    }
    if (GetScaleMode() == smLogDecascale) return 1.0;
    const int h = GetLabelsHeight();
    const double m = log ? std::nearbyint(SLog(h + 2)) : h + 2;
    double g = GetScaleRange(log);
    if (g == 0) g = 0.000001;
    double step = 1.0;
    for (int candidate = 0; candidate < kMaxStepCandidates; ++candidate) {
        // The power is taken through 2^x as the scales always have, so 10^2
        // comes out as 99.99999999999967.
        step = std::pow(2.0, (k + kMantissa[j]) * 3.32192809488736);
        if (r < 0) step = -step;
        if (m <= n * step / g) return step;
        if (++j > 3) {
            j = 0;
            k += 1;
        }
    }
    return step;
}

double TNZOptionalAxis::AdjustStep(TNZMajorTicksMode AMode, bool ARestrict, double AStep) const
{
    if (ARestrict && GetScaleMode() == smLogDecascale) return AStep;
    const double g = GetScaleRange(GetScaleMode() != smLinear);
    // A zero length counts as one pixel, and the doublings are bounded, so
    // an empty axis or range cannot hold the caller forever.
    const int n = std::max(GetAxisLength(), 1);
    const double minimum = AMode == mtmOverride ? 1 : GetLabelsHeight() + 2;
    double step = AStep;
    double factor = 1;
    for (int i = 0; i < kMaxDoublings && std::fabs(std::trunc(n * step / g)) <= minimum; ++i) {
        factor *= 2;
        step = AStep * factor;
    }
    return step;
}

bool TNZOptionalAxis::IsStepValid() const
{
    return GetScaleMode() == FOldScaleMode && GetScaleRange(false) == FOldRangeWidth &&
           GetAxisLength() == FOldSizeWidth && FValidStep;
}

// --- TNZTrackingOptionalAxis ------------------------------------------------

const TClassInfo& TNZTrackingOptionalAxis::StaticClassInfo()
{
    using C = TNZTrackingOptionalAxis;
    static const TClassInfo& info = TClassBuilder<C>("TNZTrackingOptionalAxis")
                                        .Property("TrackCursor", &C::TrackCursor, &C::SetTrackCursor)
                                        .Default(true)
                                        .Property("TrackColor", &C::TrackColor, &C::SetTrackColor)
                                        .Default(clRed)
                                        .Property("MajorTicks", &C::MajorTicks, &C::SetMajorTicks)
                                        .Property("MinorTicks", &C::MinorTicks, &C::SetMinorTicks)
                                        .Build();
    return info;
}

TNZTrackingOptionalAxis::TNZTrackingOptionalAxis(TNZDataDisplay* ADisplay)
    : TNZOptionalAxis(ADisplay),
      FMajorTicks(ADisplay, ADisplay->Lock(), TNotifyEvent([this](TObject*) { StepChanged(); })),
      FMinorTicks(ADisplay, ADisplay->Lock(), TNotifyEvent([this](TObject*) { StepChanged(); }))
{}

void TNZTrackingOptionalAxis::SetOnCustomStep(const TNZCustomStepEvent& Value)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    FOnCustomStep = Value;
    FDisplay->Recalculate();
}

void TNZTrackingOptionalAxis::PropertyChanged()
{
    FDisplay->Recalculate();
}

void TNZTrackingOptionalAxis::ControlMouseEnter()
{
    FMouseIsIn = true;
    InvalidateView();
}

void TNZTrackingOptionalAxis::ControlMouseLeave()
{
    TNZOptionalAxis::ControlMouseLeave();
    FMouseIsIn = false;
    InvalidateView();
}

int TNZTrackingOptionalAxis::GetLabelAlign() const
{
    int code = GetIsVerticalAxis() ? GetVerticalAlign() : (GetHorizontalAlign() ? 1 : 0);
    if (GetDrawReversed()) code ^= 1;
    return code;
}

void TNZTrackingOptionalAxis::ViewExtent(int& ALo, int& AHi) const
{
    const TRect view = FDisplay->GetDataView()->DrawRect();
    ALo = GetIsVerticalAxis() ? view.Top : view.Left;
    AHi = GetIsVerticalAxis() ? view.Bottom : view.Right;
}

// One tick walk: the shared state of the downward and upward passes.
struct TNZTrackingOptionalAxis::Walk {
    TNZTrackingOptionalAxis* axis;
    TCanvas* canvas;
    const TNZTickPainter& painter;
    bool grid, allTicks, log;
    double factor, zmin, zmax, step, c;
    float base;
    int lo, hi, distance, labelOffset, pTop = 0;
    int visited = 0;
    bool zeroPainted = false;
    bool zeroOnce = false;

    double T(double v) const { return log ? SLog(v) : v; }
    int Pixel(double v) const
    {
        Ipp32f s = static_cast<Ipp32f>(factor * T(v));
        NZScopeDispatcher::ippsSubCRev_32f_I(base, &s, 1);
        Ipp32s p = 0;
        NZBasicDispatcher::ippsConvert_32f32s_Sfs(&s, &p, 1, ippRndNear, 0);
        return p;
    }
    bool IsZero(double v) const { return std::fabs(v) < std::min(step / 2, 1.5e-45); }
    void Minor(int a, int b) const
    {
        const int n = axis->FMinorTicks.Count();
        for (int i = 0; i < n; ++i) {
            a += (b - a) / (n - i + 1);
            if (lo <= a && a < hi) painter(axis, canvas, a, 0.0, true, 0, false);
        }
    }
    // Walks from AStart towards larger values (AUp) or smaller ones. The
    // distance test runs from ALast in the direction the pixels move;
    // ATopTest: 0 none, 1 painted only at or after pTop, -1 at or before it.
    // AEventSign: the sign of the step the step event sees; AAdjustAlways:
    // the event's step is adjusted after every call.
    void Run(double AStart, bool AUp, int ALast, bool APixelsGrow, int ATopTest, double AEventSign, bool AAdjustAlways)
    {
        double v = AStart;
        int last = ALast;
        bool havePrev = false;
        for (;;) {
            double stepNow = step;
            bool draw = true;
            if (axis->FOnCustomStep) {
                double s = AEventSign * stepNow;
                axis->FOnCustomStep(axis, v, s, draw);
                if (AAdjustAlways || s != AEventSign * stepNow)
                    stepNow = AEventSign * axis->AdjustStep(axis->FMajorTicks.Mode(), grid, s);
            }
            const int p = Pixel(v);
            const int moved = APixelsGrow ? p - last : last - p;
            if (moved > distance) {
                const bool inWindow = ATopTest == 0 || (ATopTest > 0 ? p >= pTop : p <= pTop);
                if (inWindow) {
                    const bool zero = IsZero(v);
                    const bool paintZeroAgain = !(zeroOnce && zero && zeroPainted);
                    if (draw && lo <= p && p < hi && paintZeroAgain) {
                        painter(axis, canvas, p, v, false, labelOffset, zero);
                        if (zero) zeroPainted = true;
                    }
                    if (havePrev && last != p) Minor(last, p);
                    if (!allTicks) return;
                }
                last = p;
                havePrev = true;
            }
            double next;
            const double decade = log ? std::fabs(SignedPower10(std::trunc(SLog(AUp ? v - c : v + c)))) : 1.0;
            next = AUp ? v + decade * stepNow : v - decade * stepNow;
            if (next == v || ++visited > kMaxWalkedValues) return;
            if (AUp ? next > zmax + stepNow : next < zmin - stepNow) return;
            v = next;
        }
    }
};

namespace {

void StartValues(const TNZMajorTicks& Ticks, double Step, double ZMin, double ZMax, double& Down, double& Up)
{
    if (Ticks.StartFrom()->Mode() != mtmAuto) {
        Down = -Ticks.StartFrom()->StartFrom();
        Up = Ticks.StartFrom()->StartFrom();
        return;
    }
    const double j = (ZMin < 0 && 0 < ZMax) ? 0 : (ZMin >= 0 ? ZMin : ZMax);
    Down = Up = std::trunc(j / Step) * Step;
}

} // namespace

void TNZTrackingOptionalAxis::WalkTicks(bool AFromEnd, bool AGrid, double AFactor, double AOffset, double AZMax,
                                        double AZMin, bool AAllTicks, int AMinDistance, TCanvas* ACanvas,
                                        const TNZTickPainter& APainter)
{
    Walk w{this, ACanvas, APainter, AGrid, AAllTicks, GetLogScale(), AFactor, AZMin, AZMax, 0, 0, 0, 0, 0, 0, 0};
    ViewExtent(w.lo, w.hi);
    w.labelOffset = AMinDistance / 2;
    w.step = CalculateStep();
    w.distance = FMajorTicks.Mode() == mtmOverride ? 1 : AMinDistance;
    if (GetScaleMode() == smLogDecascale) {
        if (AGrid) w.distance = 1;
        w.c = 1.0;
    }
    w.base = static_cast<float>(AFromEnd ? w.hi - AOffset - 1 : AOffset);
    w.pTop = w.Pixel(AZMax);
    double down = 0, up = 0;
    StartValues(FMajorTicks, w.step, AZMin, AZMax, down, up);
    if (AZMin < 0) w.Run(down, false, -100, true, 1, 1.0, false);
    if (AZMax > 0) w.Run(up, true, w.hi + 100, false, 0, 1.0, false);
}

void TNZTrackingOptionalAxis::WalkTicksMirrored(bool AFromEnd, bool AGrid, double AFactor, double AOffset,
                                                double AZMax, double AZMin, bool AAllTicks, int AMinDistance,
                                                TCanvas* ACanvas, const TNZTickPainter& APainter)
{
    Walk w{this, ACanvas, APainter, AGrid, AAllTicks, GetLogScale(), AFactor, AZMin, AZMax, 0, 0, 0, 0, 0, 0, 0};
    ViewExtent(w.lo, w.hi);
    w.labelOffset = AMinDistance / 2;
    w.step = CalculateStep();
    w.distance = FMajorTicks.Mode() == mtmOverride ? 1 : AMinDistance;
    if (GetScaleMode() == smLogDecascale) {
        if (AGrid) w.distance = 1;
        w.c = 1.0;
    }
    w.base = static_cast<float>(AFromEnd ? w.hi - AOffset - 1 : AOffset);
    w.pTop = w.Pixel(AZMax);
    w.zeroOnce = true;
    double down = 0, up = 0;
    StartValues(FMajorTicks, w.step, AZMin, AZMax, down, up);
    if (AZMax > 0) w.Run(up, true, -100, true, -1, 1.0, false);
    if (AZMin < 0) w.Run(down, false, w.hi + 100, false, 0, -1.0, true);
}

void TNZTrackingOptionalAxis::DrawTickMark(TCanvas* ACanvas, int APixel, double AValue, bool AMinor, int ALabelOffset,
                                           bool)
{
    const int m = GetLabelMargin();
    auto line = [&](int x1, int y1, int x2, int y2) {
        ACanvas->MoveTo(x1, y1);
        ACanvas->LineTo(x2, y2);
    };
    std::string text;
    if (!AMinor) FormatTickLabel(text, AValue);
    const TSize extent = AMinor ? TSize{} : ACanvas->TextExtent(text);
    switch (GetViewAlign()) {
    case vaTop: {
        const int f = FDrawRect.Bottom - m;
        line(APixel, f - 2, APixel, f - (AMinor ? 7 : 9));
        if (!AMinor) ACanvas->TextOut(APixel - extent.cx / 2, f - extent.cy - 10, text);
        break;
    }
    case vaBottom: {
        const int f = FDrawRect.Top + m;
        line(APixel, f + 2, APixel, f + (AMinor ? 7 : 9));
        if (!AMinor) ACanvas->TextOut(APixel - extent.cx / 2, f + 11, text);
        break;
    }
    case vaLeft: {
        const int f = FDrawRect.Right - m;
        line(f - (AMinor ? 6 : 8), APixel, f - 2, APixel);
        if (!AMinor) ACanvas->TextOut(f - extent.cx - 10, APixel - ALabelOffset, text);
        break;
    }
    case vaRight: {
        const int f = FDrawRect.Left + m;
        line(f + 2, APixel, f + (AMinor ? 6 : 8), APixel);
        if (!AMinor) ACanvas->TextOut(f + 10, APixel - ALabelOffset, text);
        break;
    }
    }
}

void TNZTrackingOptionalAxis::DrawTrackLine(TCanvas* ACanvas, int ATrackSize)
{
    ACanvas->Pen()->SetStyle(psSolid);
    const TPoint mouse = FDisplay->GetMousePos();
    if (!FDisplay->GetDataView()->DrawRect().Contains(mouse)) return;
    ACanvas->Pen()->SetColor(FTrackColor);
    const TRect r = FDrawRect;
    switch (GetViewAlign()) {
    case vaTop: ACanvas->MoveTo(mouse.X, r.Bottom - 5), ACanvas->LineTo(mouse.X, r.Bottom - ATrackSize); break;
    case vaBottom: ACanvas->MoveTo(mouse.X, r.Top + 5), ACanvas->LineTo(mouse.X, r.Top + ATrackSize); break;
    case vaLeft: ACanvas->MoveTo(r.Right - ATrackSize, mouse.Y), ACanvas->LineTo(r.Right - 4, mouse.Y); break;
    case vaRight: ACanvas->MoveTo(r.Left + ATrackSize, mouse.Y), ACanvas->LineTo(r.Left + 4, mouse.Y); break;
    }
}
