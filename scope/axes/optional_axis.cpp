/*
 * Chooses the step between an axis's major ticks, gathers the tick positions and draws the marks,
 * labels and tracking line. CalculateAutoStep derives a round step from the range, the axis length
 * and the label size, and stores the inputs that IsStepValid later compares. AxisTicks packs the
 * step and the tick settings into a walk for GenerateTicks, and PaintTicks hands the resulting
 * list to a painter such as DrawTickMark. A custom step handler can alter the walk, with
 * AdjustStep available to widen steps that fall too close together. The canvas is shared, so
 * measuring and drawing depend on the font selected just before.
 */
#include "scope/axes/optional_axis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/classes/typinfo.h"
#include "scope/base/scope_math.h"
#include "scope/display/display_host.h"
#include "scope/views/data_view.h"

using namespace platform;

namespace {

// log10 of the mantissas 1, 2, 2.5 and 5.
constexpr double kMantissa[4] = {0, 0.301029995663981, 0.397940008672038, 0.698970004336019};
// More decades than any double holds: the step search cannot run away.
constexpr int kMaxStepCandidates = 4 * 700;
constexpr int kMaxDoublings = 1100;
// The largest power of ten a double holds: the widest step there is.
constexpr double kWidestStep = 1e308;

} // namespace

// --- TNZOptionalAxis --------------------------------------------------------

const TClassInfo& TNZOptionalAxis::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZOptionalAxis>("TNZOptionalAxis").Build();
    return info;
}

// Measures sample letters with a capital and a descender, so the height does not depend on which
// labels are shown. It leaves the axis font selected on the draw canvas.
int TNZOptionalAxis::GetLabelsHeight() const
{
    TCanvas* canvas = FDisplay->GetDrawCanvas();
    canvas->SetFont(GetFont());
    return canvas->TextHeight("Xg");
}

// Starts from r, the step suggested by the label width, rounds it up to 1, 2, 2.5 or 5 times a
// power of ten, then moves to larger candidates until the label height fits too. An r of 30 has
// the logarithm 1.477, so k is 1 and f is 0.477, which picks 5 and gives 50.
double TNZOptionalAxis::CalculateAutoStep()
{
    if (GetViewWidth() == 0) return 1.0;
    const bool log = GetScaleMode() != smLinear;
    const double range = GetScaleRange(false);
    // IsStepValid compares against these three values. They are stored before the returns further
    // down, so they describe this call even when it ends early there.
    FOldRangeWidth = range;
    FOldSizeWidth = GetAxisLength();
    FOldScaleMode = GetScaleMode();
    if (range == 0) return 1.0;
    // A zero length counts as one pixel, which keeps the divisor from being zero.
    const int n = FOldSizeWidth == 0 ? 1 : FOldSizeWidth;
    double r = ProductOver(GetLabelsWidth(), range, n);
    if (log) r = SLog(r);
    // The logarithm of zero is minus infinity, so a tiny value stands in. The absolute value lets
    // a negative r through; its sign is put back in the loop.
    const double lg = r == 0 ? std::log10(0.00001) : std::log10(std::fabs(r));
    double k = std::floor(lg);
    const double f = lg - k;
    int j = 0;
    // Above the largest mantissa the step moves on to the next decade: 60 has f = 0.778 and
    // becomes 100. When f is exactly 0, j stays 0, so a power of ten is not rounded up.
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
        // For very large exponents the power overflows to infinity. The widest step replaces it,
        // and the test below accepts that at once, so the search ends with a finite number.
        if (!std::isfinite(step)) step = kWidestStep;
        if (r < 0) step = -step;
        if (m <= ProductOver(n, step, g) || std::fabs(step) == kWidestStep) return step;
        // After 5 comes 1 in the next decade, so the candidates run 50, 100, 200, 250, 500.
        if (++j > 3) {
            j = 0;
            k += 1;
        }
    }
    return step;
}

// Doubles AStep until it covers more whole pixels than the minimum. If a step covers 4 pixels and
// the minimum is 15, it passes 8 and stops at 16, returning four times AStep. In override mode the
// minimum is a single pixel instead of the label height plus two. With ARestrict on a decade scale
// the step comes back unchanged.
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
    // Truncation means a part pixel does not count: 15.9 is still 15 and too small for a minimum
    // of 15.
    for (int i = 0; i < kMaxDoublings && std::fabs(std::trunc(ProductOver(n, step, g))) <= minimum; ++i) {
        factor *= 2;
        step = AStep * factor;
    }
    return step;
}

// The doubles are compared exactly because any change in range, however small, makes the stored
// step stale. FValidStep has to be set as well; matching inputs alone are not enough.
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

// Both tick settings report changes to StepChanged through a lambda that holds this object's
// address, so a copied or moved axis would still notify the old one. They share the control's
// lock.
TNZTrackingOptionalAxis::TNZTrackingOptionalAxis(INZDisplayHost* ADisplay)
    : TNZOptionalAxis(ADisplay),
      FMajorTicks(ADisplay->Control(), ADisplay->Control()->Lock(), TNotifyEvent([this](TObject*) { StepChanged(); })),
      FMinorTicks(ADisplay->Control(), ADisplay->Control()->Lock(), TNotifyEvent([this](TObject*) { StepChanged(); }))
{}

void TNZTrackingOptionalAxis::SetOnCustomStep(const TNZCustomStepEvent& Value)
{
    // The section lives until the method returns, so the handler is swapped and the display
    // recalculated under the same write lock.
    const Ref<IGKLockSection> section = FLock->WriteLock();
    FOnCustomStep = Value;
    FDisplay->Recalculate();
}

void TNZTrackingOptionalAxis::PropertyChanged() { FDisplay->Recalculate(); }

void TNZTrackingOptionalAxis::ControlMouseEnter()
{
    // DrawFrame reads this flag to decide on the tracking line, hence the repaint here and again
    // when the mouse leaves.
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
    // Flipping the lowest bit swaps codes 0 and 1, so a reversed axis gets the opposite alignment.
    if (GetDrawReversed()) code ^= 1;
    return code;
}

// Takes the limits from the data view, not the axis rectangle, so ticks line up with the plot: top
// to bottom for a vertical axis, left to right otherwise.
void TNZTrackingOptionalAxis::ViewExtent(int& ALo, int& AHi) const
{
    const TRect view = FDisplay->GetDataView()->DrawRect();
    ALo = GetIsVerticalAxis() ? view.Top : view.Left;
    AHi = GetIsVerticalAxis() ? view.Bottom : view.Right;
}

std::vector<TNZTick> TNZTrackingOptionalAxis::AxisTicks(const TNZScaleMap& AMap, bool AFromEnd, bool AGrid,
                                                        bool AMirrored, double AZMax, double AZMin, bool AAllTicks,
                                                        int AMinDistance)
{
    TNZTickWalk walk;
    walk.Map = AMap;
    walk.FromEnd = AFromEnd;
    ViewExtent(walk.Lo, walk.Hi);
    walk.ZMin = AZMin;
    walk.ZMax = AZMax;
    walk.Step = CalculateStep();
    // In override mode ticks may stand one pixel apart, the same minimum AdjustStep uses for that
    // mode. A grid on a decade scale gets this too.
    walk.Distance = FMajorTicks.Mode() == mtmOverride ? 1 : AMinDistance;
    if (GetScaleMode() == smLogDecascale) {
        if (AGrid) walk.Distance = 1;
        walk.Decades = true;
    }
    walk.Mirrored = AMirrored;
    walk.AllTicks = AAllTicks;
    walk.MinorCount = FMinorTicks.Count();
    walk.AutoStart = FMajorTicks.StartFrom()->Mode() == mtmAuto;
    walk.StartFrom = FMajorTicks.StartFrom()->StartFrom();
    // The callbacks are set only when there is a handler. AGrid becomes ARestrict in AdjustStep,
    // so for a grid on a decade scale the step is left as it is.
    if (FOnCustomStep) {
        walk.OnStep = [this](double AValue, double& AStep, bool& ADraw) { FOnCustomStep(this, AValue, AStep, ADraw); };
        walk.AdjustStep = [this, AGrid](double AStep) { return AdjustStep(FMajorTicks.Mode(), AGrid, AStep); };
    }
    return GenerateTicks(walk);
}

void TNZTrackingOptionalAxis::PaintTicks(const std::vector<TNZTick>& ATicks, int ALabelOffset, TCanvas* ACanvas,
                                         const TNZTickPainter& APainter)
{
    // Minor ticks carry no label, so they get an offset of zero.
    for (const TNZTick& tick : ATicks)
        APainter(this, ACanvas, tick.Pixel, tick.Value, tick.Minor, tick.Minor ? 0 : ALabelOffset, tick.Zero);
}

// Draws one mark outward from the base line and, for a major tick, its label one pixel beyond.
// Marks on a top or bottom axis are 7 pixels long, or 5 if minor; on the sides 6 and 4. Labels
// above and below are centred by their own width, while at the sides ALabelOffset moves them up.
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
        // Subtracting the width lines up the labels' right ends: with f at 50, a label 30 wide
        // starts at 10 and ends at 40, next to the mark.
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
    const TPoint mouse = FDisplay->Control()->GetMousePos();
    // The mouse may be inside the control but off the plot, for instance over an axis, and then
    // there is no position to mark.
    if (!FDisplay->GetDataView()->DrawRect().Contains(mouse)) return;
    ACanvas->Pen()->SetColor(FTrackColor);
    const TRect r = FDrawRect;
    // The line crosses the axis at the mouse's coordinate, and ATrackSize sets how far it reaches
    // from the edge facing the data. For a bottom axis with its top at 300 and a size of 28, it
    // runs from 305 to 328.
    switch (GetViewAlign()) {
    case vaTop: ACanvas->MoveTo(mouse.X, r.Bottom - 5), ACanvas->LineTo(mouse.X, r.Bottom - ATrackSize); break;
    case vaBottom: ACanvas->MoveTo(mouse.X, r.Top + 5), ACanvas->LineTo(mouse.X, r.Top + ATrackSize); break;
    case vaLeft: ACanvas->MoveTo(r.Right - ATrackSize, mouse.Y), ACanvas->LineTo(r.Right - 4, mouse.Y); break;
    case vaRight: ACanvas->MoveTo(r.Left + ATrackSize, mouse.Y), ACanvas->LineTo(r.Left + 4, mouse.Y); break;
    }
}
