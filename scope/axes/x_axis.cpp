/*
 * Works out which span of samples, times or frequencies an X axis shows, and turns zooming,
 * panning and wheel moves into a new window. The associated channels supply sample counts, rates,
 * domains and X ranges; these are folded into cached limits from which the captions, steps and
 * pixel positions follow. Setters and zoom methods change the state and mark caches stale, and the
 * next read recomputes them. The basic display axis covers layout, step and sample count, while
 * the scope axis adds units, automatic limits, panning and cursor snapping. The axis may also run
 * vertically, so code that measures the plot asks the display for its orientation first.
 */
#include "scope/axes/x_axis.h"

#include <algorithm>
#include <cmath>

#include "platform/classes/filer.h"
#include "platform/classes/typinfo.h"
#include "scope/axes/axis_channel.h"
#include "scope/base/scope_math.h"
#include "scope/display/display_host.h"
#include "scope/views/data_view.h"

using namespace platform;

namespace {

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Before the first sample count the window counts as the default 1024.
constexpr std::int32_t kDefaultSamples = 1024;

} // namespace

// --- TNZBasicDisplayXAxis ----------------------------------------------------

const TClassInfo& TNZBasicDisplayXAxis::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZBasicDisplayXAxis>("TNZBasicDisplayXAxis").Build();
    return info;
}

TNZBasicDisplayXAxis::TNZBasicDisplayXAxis(INZDisplayHost* ADisplay) : TNZDisplayAxis(ADisplay, true)
{
    // Value, data value and tick value start alike, so the axis has a consistent window before a
    // channel brings samples.
    FMax->SetValue(1024);
    FMax->SetDataValue(1024.0);
    FMax->Tick()->SetValue(1024);
    FAlign = vaBottom;
}

// Returns the sample count itself, 1024 for 1024 samples, and falls back to the rounded maximum
// while no count is known.
std::int32_t TNZBasicDisplayXAxis::GetLastSample() { return FSamples > 0 ? FSamples : RoundEven(FMax->DataValue()); }

void TNZBasicDisplayXAxis::SetSampleCount(std::int32_t ACount)
{
    // The lock's notify, the axis's PropertyChanged, recalculates the display.
    FLock->Setter(FSamples, ACount == 0 ? kDefaultSamples : ACount, [this] {
        // The step was chosen for the old range, and the cached limits depend on the count, so
        // both are dropped together.
        FValidStep = false;
        InvalidateCachedValues(true);
    });
}

// Takes the longest Y buffer among the visible channels: buffers of 512 and 2048 samples give
// 2048. Hidden channels and those without a buffer don't count; if none is left, 0 is passed on,
// which the basic SetSampleCount stores as 1024.
void TNZBasicDisplayXAxis::UpdateSamples()
{
    std::int32_t count = 0;
    for (INZAxisChannel* channel : FAssociatedChannels) {
        if (!channel->AxisChannelVisible()) continue;
        const INZRealBuffer::Ptr buffer = channel->AxisChannelYDrawBuffer();
        if (buffer) count = std::max(count, static_cast<std::int32_t>(buffer->GetSize()));
    }
    SetSampleCount(count);
}

TSize TNZBasicDisplayXAxis::GetDefaultRect() const
{
    // The label and zoomed-limit getters are not const, so the const layout queries have to cast
    // constness away to use them.
    auto* self = const_cast<TNZBasicDisplayXAxis*>(this);
    return self->AutoSizedRect(
        std::max(self->LabelWidth(self->TickZoomedMax()), self->LabelWidth(self->TickZoomedMin())), FTrackSize, false);
}

// Room for half of the minimum's label plus 4 pixels; a label 31 pixels wide gives 15 + 4 = 19, as
// the halving is an integer division.
int TNZBasicDisplayXAxis::GetStartMargin() const
{
    auto* self = const_cast<TNZBasicDisplayXAxis*>(this);
    return self->LabelWidth(self->TickZoomedMin()) / 2 + 4;
}

int TNZBasicDisplayXAxis::GetEndMargin() const
{
    auto* self = const_cast<TNZBasicDisplayXAxis*>(this);
    return self->LabelWidth(self->TickZoomedMax()) / 2 + 4;
}

TNZViewAlign TNZBasicDisplayXAxis::GetViewAlign() const { return TurnedAlign(FAlign); }

// Left and right are folded into top and bottom, because FAlign describes the unturned chart and
// GetViewAlign does the turning when read.
void TNZBasicDisplayXAxis::SetAlign(TNZViewAlign AValue)
{
    if (AValue == vaLeft)
        AValue = vaTop;
    else if (AValue == vaRight)
        AValue = vaBottom;
    TNZDisplayAxis::SetAlign(AValue);
}

// On a vertical chart the X axis runs along the plot's height.
int TNZBasicDisplayXAxis::GetAxisLength() const
{
    const TNZScopeDataView* view = FDisplay->GetDataView();
    return FDisplay->GetIsVertical() ? view->Height() : view->Width();
}

// For a logarithmic scale the ends are converted first and then subtracted; the logarithm of the
// width would not be the distance between them in scale units.
double TNZBasicDisplayXAxis::GetScaleRange(bool ALog) const
{
    auto* self = const_cast<TNZBasicDisplayXAxis*>(this);
    const double zmin = self->TickZoomedMin();
    const double zmax = self->TickZoomedMax();
    return ALog ? SLog(zmax) - SLog(zmin) : zmax - zmin;
}

// On a horizontal axis labels stand side by side, so the room each needs there is its width; the
// wider of the two end labels is taken. Only a vertical axis uses the text height.
int TNZBasicDisplayXAxis::GetLabelsHeight() const
{
    auto* self = const_cast<TNZBasicDisplayXAxis*>(this);
    if (!FDisplay->GetIsVertical())
        return std::max(self->LabelWidth(self->TickZoomedMin()), self->LabelWidth(self->TickZoomedMax()));
    TCanvas* canvas = FDisplay->GetDrawCanvas();
    // The font has to be set before measuring, as the text height depends on it.
    canvas->SetFont(GetFont());
    return canvas->TextHeight("Xg");
}

// Decascale mode returns 1, so label size puts practically no limit on the ticks. Otherwise a
// margin is added and 20 pixels is the least: on a horizontal axis a 10-pixel label gives 20, a
// 30-pixel one 38.
int TNZBasicDisplayXAxis::GetLabelsWidth() const
{
    if (GetScaleMode() == smLogDecascale) return 1;
    auto* self = const_cast<TNZBasicDisplayXAxis*>(this);
    if (!FDisplay->GetIsVertical()) return std::max(self->LabelWidth(self->DataZoomedMax()) + 8, 20);
    TCanvas* canvas = FDisplay->GetDrawCanvas();
    canvas->SetFont(GetFont());
    return std::max(canvas->TextHeight("Xg") + 4, 20);
}

bool TNZBasicDisplayXAxis::GetIsVerticalAxis() const { return FDisplay->GetIsVertical(); }

// Turning the chart flips the pixel direction once more, so a reversed axis on a vertical chart is
// not pixel-reversed.
bool TNZBasicDisplayXAxis::GetPixelReversed() const { return FReversed != FDisplay->GetIsVertical(); }

void TNZBasicDisplayXAxis::MouseMove(TShiftState Shift, int X, int Y, bool& AHandled)
{
    TNZDisplayAxis::MouseMove(Shift, X, Y, AHandled);
    FMouseIsIn = true;
    if (X == FOldMousePos.X) {
        const TRect view = FDisplay->GetDataView()->DrawRect();
        if (view.Contains({X, Y}) != view.Contains(FOldMousePos)) InvalidateView();
    }
    // Stored last, since the test above needs the previous position.
    FOldMousePos = {X, Y};
}

// Scales the window by AFactor about the value under the pointer rather than about the centre. On
// a linear axis with values growing along the pixels, window 0..100, factor 0.5 and the pointer at
// 75 give rel = 0.5, d = -25 and a = 12.5. The new window is 37.5..87.5, where 75 again lies
// halfway between centre and end.
void TNZBasicDisplayXAxis::WheelZoomAt(const TPoint& APoint, double AFactor)
{
    const TRect view = FDisplay->GetDataView()->DrawRect();
    double p, start, len;
    if (GetIsVerticalAxis()) {
        p = APoint.Y, start = view.Top, len = view.Bottom - view.Top;
    } else {
        p = APoint.X, start = view.Left, len = view.Right - view.Left;
    }
    // Runs from -1 at the plot's start to 1 at its end; a plot without extent counts as the
    // centre.
    const double rel = len == 0 ? 0 : (p - start - len / 2) / (len / 2);
    const double zmin = TickZoomedMin();
    const double zmax = TickZoomedMax();
    const double w = zmax - zmin;
    const double d = (AFactor * w - w) / 2;
    const double a = w * rel / 2 - AFactor * w * rel / 2;
    AxisHook();
    IntZoomTo(zmin - d + a, zmax + d + a, zoMouseWheel, true);
    FZoomed = true;
}

void TNZBasicDisplayXAxis::Draw(TNZDisplayDrawPart ADrawPart, TCanvas* ACanvas, bool Vertical, bool Printing)
{
    // The caption turns with the axis: beside a vertical X axis it is turned.
    DrawFrame(ADrawPart, ACanvas, Vertical, Printing, Vertical, FTrackSize);
}

// A given step goes through AdjustStep on every call, while only an automatic step is marked valid
// here. Code that changes the range or the scale clears FValidStep to have a new one chosen.
double TNZBasicDisplayXAxis::CalculateStep()
{
    if (FMajorTicks.Mode() != mtmAuto) {
        FStep = AdjustStep(FMajorTicks.Mode(), false, FMajorTicks.Step());
    } else {
        FStep = CalculateAutoStep();
        FValidStep = true;
    }
    return FStep;
}

std::string TNZBasicDisplayXAxis::GetAxisLabelText()
{
    const std::string text = FAxisLabel->Text();
    return text.empty() ? "X Axis" : text;
}

// The zoom bounds are kept in tick units and converted here, then held inside the full range: with
// data from 0, a zoom bound at -50 still gives 0.
double TNZBasicDisplayXAxis::GetDataZoomedMin()
{
    const double full = DataFullMin();
    return FZoomed ? std::max(full, TickToData(FZoomMin)) : full;
}

// The mirrored rule: a zoom bound beyond the last data value gives that value.
double TNZBasicDisplayXAxis::GetDataZoomedMax()
{
    const double full = DataFullMax();
    return FZoomed ? std::min(full, TickToData(FZoomMax)) : full;
}

const TClassInfo& TNZDisplayXAxis::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayXAxis>("TNZDisplayXAxis").Build();
    return info;
}

// --- settings ------------------------------------------------------------------

const TClassInfo& TNZScopeMaxSample::StaticClassInfo()
{
    using C = TNZScopeMaxSample;
    static const TClassInfo& info = TClassBuilder<C>("TNZScopeMaxSample")
                                        .Property("Autosize", &C::Autosize, &C::SetAutosize)
                                        .Default(true)
                                        .Property("Value", &C::Value, &C::SetValue)
                                        .Default(1024)
                                        .Build();
    return info;
}

const TClassInfo& TNZScopeXAxisUnitScale::StaticClassInfo()
{
    using C = TNZScopeXAxisUnitScale;
    static const TClassInfo& info = TClassBuilder<C>("TNZScopeXAxisUnitScale")
                                        .Property("AutoScale", &C::AutoScale, &C::SetAutoScale)
                                        .Default(true)
                                        .Property("Exponent", &C::Exponent, &C::SetExponent)
                                        .Default(0)
                                        .Build();
    return info;
}

TNZScopeXAxisUnitScale::TNZScopeXAxisUnitScale(TRQPersistent* AOwner, TNZDisplayAxis* AAxis)
    : TRQPersistent(AOwner), FAxis(AAxis)
{}

// The exponent enters the maximum time and frequency, which the axis caches, so a recalculation
// alone would reuse figures in the old unit.
void TNZScopeXAxisUnitScale::PropertyChanged()
{
    FAxis->Display()->Recalculate();
    FAxis->InvalidateCachedValues(false);
}

// --- TNZBasicScopeXAxis ------------------------------------------------------

const TClassInfo& TNZBasicScopeXAxis::StaticClassInfo()
{
    using C = TNZBasicScopeXAxis;
    static const TClassInfo& info = TClassBuilder<C>("TNZBasicScopeXAxis")
                                        .Property("ScaleMode", &C::GetScaleMode, &C::SetScaleMode)
                                        .Default(smLinear)
                                        .Property("TicksMode", &C::TicksMode, &C::SetTicksMode)
                                        .Property("CursorSettings", &C::CursorSettings, &C::SetCursorSettings)
                                        .Property("MaxSample", &C::MaxSample, &C::SetMaxSample)
                                        .Property("UnitScale", &C::UnitScale, &C::SetUnitScale)
                                        .Property("DataView", &C::DataView, &C::SetDataView)
                                        .Build();
    return info;
}

TNZBasicScopeXAxis::TNZBasicScopeXAxis(INZDisplayHost* AScope)
    : TNZDisplayXAxis(AScope),
      FCursorSettings(std::make_unique<TNZDisplayAxisCursorSettings>(AScope)),
      FScope(AScope),
      FMaxFreq([this] { return ComputeMaxFrequency(); }),
      FMaxTime([this] { return ComputeMaxTime(); }),
      FSampleRate([this] { return ComputeSampleRate(); })
{
    // The zoomed limits follow a scrolling range: computed at every read.
    FDataTotal.Zoomed().Min().SetCache(false);
    FDataTotal.Zoomed().Max().SetCache(false);
    FScaleTick.Zoomed().Min().SetCache(false);
    FScaleTick.Zoomed().Max().SetCache(false);
    // GetDataZoomedMin and GetDataZoomedMax read these bounds only when FZoomed is set.
    FZoomMin = -1.0;
    FZoomMax = 1.0;
    FUnitScale = std::make_unique<TNZScopeXAxisUnitScale>(this, this);
    FMaxSample = std::make_unique<TNZScopeMaxSample>(this, TNotifyEvent([this](TObject*) { ValueChanged(); }));
    FDataView = std::make_unique<TNZDisplayGridDirectionalLinesSettings>(AScope);
}

// The lock's notify, the axis's PropertyChanged, recalculates the display
// after the update.
void TNZBasicScopeXAxis::SetTicksMode(TNZDisplayAxisTicksMode Value)
{
    FLock->Setter(FTicksMode, Value, [this] {
        FValidStep = false;
        // The tick range means something else now: drop the cached limits.
        InvalidateCachedValues(true);
    });
}

// A step fitted to one scale says nothing about the other, so it has to be chosen afresh.
void TNZBasicScopeXAxis::SetScaleMode(TNZScaleMode Value)
{
    FLock->Setter(FScaleMode, Value, [this] {
        FValidStep = false;
        FDisplay->ScaleChanged();
    });
}

void TNZBasicScopeXAxis::SetCursorSettings(TNZDisplayAxisCursorSettings* Value)
{
    FCursorSettings->Assign(Value);
    // The snap setting may have changed, which affects where cursors may stand.
    FScope->UpdateCursorPositions();
}

void TNZBasicScopeXAxis::InvalidateView()
{
    TNZDisplayXAxis::InvalidateView();
    // The main Y axis is repainted along with this one; it is checked because the chart may not
    // have one at this moment.
    if (FScope->GetMainYAxis()) FScope->GetMainYAxis()->InvalidateView();
}

// Scales the window about its centre: 0..100 with 0.5 gives d = -25 and so 25..75, and a factor
// above 1 widens it. Both limits are read before either bound is written, since the zoomed limits
// derive from those bounds.
void TNZBasicScopeXAxis::ZoomBy(double AValue, bool SaveHistory)
{
    ZoomFramed(SaveHistory, [this, AValue] {
        const double zmin = TickZoomedMin();
        const double zmax = TickZoomedMax();
        const double d = ((zmax - zmin) * AValue - (zmax - zmin)) / 2;
        FZoomMax = zmax + d;
        FZoomMin = zmin - d;
        FZoomed = true;
        ClampZoom();
        InvalidateCachedValues(false);
    });
}

// The zoom window is held in tick units, so data values are converted before they are passed on.
void TNZBasicScopeXAxis::ZoomToData(double AMin, double AMax, bool SaveHistory)
{
    ZoomTo(DataToTick(AMin), DataToTick(AMax), SaveHistory);
}

void TNZBasicScopeXAxis::ZoomTo(double AMin, double AMax, bool SaveHistory)
{
    ZoomFramed(SaveHistory, [this, AMin, AMax] { IntZoomTo(AMin, AMax, zoZoom, true); });
}

// The operation and the last flag play no part here. The cached values are dropped after the
// window is set, so they can't be refilled from the old one.
void TNZBasicScopeXAxis::IntZoomTo(double YMin, double YMax, TNZZoomOperation, bool)
{
    SetZoomWindow(YMin, YMax);
    InvalidateCachedValues(false);
}

// Each move is measured from the press point and applied to the window saved for the drag, so
// rounding does not add up over many moves. With a saved window 20..60 and a plot 400 pixels wide,
// dragging by 100 pixels gives e = 10 and the window 10..50.
void TNZBasicScopeXAxis::MousePan(const TPoint& APoint)
{
    if (!FZoomed) return;
    // Read before the bounds change, so that the zoom event can report the earlier ranges.
    const TNZRealRanges old = FScope->ReadOldRanges();
    const TNZScopeDataView* view = FDisplay->GetDataView();
    double d, c;
    if (GetIsVerticalAxis()) {
        d = APoint.Y - FLeftMouseDownPoint.Y;
        c = view->Height();
    } else {
        d = APoint.X - FLeftMouseDownPoint.X;
        c = view->Width();
    }
    // A plot without extent would otherwise cause a division by zero.
    if (c == 0) c = 1;
    double e = (TickZoomedMax() - TickZoomedMin()) * d / c;
    // The shift is shortened instead of one bound, which keeps the window's width: in a full range
    // of 0..100, the window 20..60 dragged by e = 30 stops at e = 20 and becomes 0..40.
    if (FMouseZoomMin - e < TickFullMin()) e = FMouseZoomMin - TickFullMin();
    if (FMouseZoomMax - e > TickFullMax()) e = FMouseZoomMax - TickFullMax();
    FZoomMax = FMouseZoomMax - e;
    FZoomMin = FMouseZoomMin - e;
    ClampZoom();
    InvalidateCachedValues(false);
    FScope->DoZoomChanged(old, zoZoom);
}

void TNZBasicScopeXAxis::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool AInRect, bool& AHandled)
{
    TNZDisplayXAxis::MouseDown(Button, Shift, X, Y, AInRect, AHandled);
    BeginMousePan(Button, X, Y, AInRect, AHandled);
}

// Moves the bounds and nothing else: clamping, dropping caches and notifying are left to the
// caller. The zoomed limits are not cached, so the next read sees the shift.
void TNZBasicScopeXAxis::PanBy(double ADelta)
{
    FZoomMin += ADelta;
    FZoomMax += ADelta;
}

void TNZBasicScopeXAxis::ApplyPendingDomain()
{
    // The flag is read and cleared in one step before the work starts, so a change flagged
    // meanwhile stays pending for the next read.
    if (!FDomainStale.exchange(false)) return;
    FDomainValid = false;
    FSampleRate.Invalidate();
    FMaxFreq.Invalidate();
    FMaxTime.Invalidate();
    // The limits in tick and real units follow from the rate and the
    // domain: whatever was cached before goes with them.
    InvalidateCachedValues(true);
}

// Pending changes are applied first; otherwise a value cached for the former channel data would be
// returned.
double TNZBasicScopeXAxis::CachedRate(TNZDisplayCachedValue& AValue)
{
    ApplyPendingDomain();
    return AValue.GetValue();
}

// Only sets a flag, which makes it cheap to call often; the caches are dropped at the next read of
// a rate or domain.
void TNZBasicScopeXAxis::InvalidateDomain() { FDomainStale = true; }

// The first visible channel that reports a domain decides for the whole axis, so at most one of
// the three flags is set. Within a channel frequency is asked before intensity, and intensity
// before axis.
void TNZBasicScopeXAxis::UpdateDomain()
{
    FInFreqencyDomain = FInIntensityDomain = FInAxisDomain = false;
    // Set ahead of the loop because the loop returns as soon as a domain is found.
    FDomainValid = true;
    for (INZAxisChannel* channel : FAssociatedChannels) {
        if (!channel->AxisChannelVisible()) continue;
        if (channel->AxisChannelInFrequencyDomain()) {
            FInFreqencyDomain = true;
            return;
        }
        if (channel->AxisChannelInIntensityDomain()) {
            FInIntensityDomain = true;
            return;
        }
        if (channel->AxisChannelInAxisDomain()) {
            FInAxisDomain = true;
            return;
        }
    }
}

// The order matters: applying a pending change clears FDomainValid, which then makes UpdateDomain
// ask the channels again.
bool TNZBasicScopeXAxis::GetInFrequencyDomain()
{
    ApplyPendingDomain();
    if (!FDomainValid) UpdateDomain();
    return FInFreqencyDomain;
}

bool TNZBasicScopeXAxis::GetInIntensityDomain()
{
    ApplyPendingDomain();
    if (!FDomainValid) UpdateDomain();
    return FInIntensityDomain;
}

bool TNZBasicScopeXAxis::GetInAxisDomain()
{
    ApplyPendingDomain();
    if (!FDomainValid) UpdateDomain();
    return FInAxisDomain;
}

// An explicit ticks mode decides by itself; the channels' domain is consulted only in automatic
// mode.
bool TNZBasicScopeXAxis::IsFrequencyMode()
{
    return FTicksMode == atmFrequency || (FTicksMode == atmAuto && GetInFrequencyDomain());
}

bool TNZBasicScopeXAxis::IsIntensityMode()
{
    return FTicksMode == atmIntensity || (FTicksMode == atmAuto && GetInIntensityDomain());
}

bool TNZBasicScopeXAxis::IsAxisMode() { return FTicksMode == atmAxis || (FTicksMode == atmAuto && GetInAxisDomain()); }

// The highest rate among the visible channels. The fallback of 10000 keeps the result positive,
// which the logarithms and divisions built on it require.
double TNZBasicScopeXAxis::ComputeSampleRate()
{
    double rate = 0;
    for (INZAxisChannel* channel : FAssociatedChannels)
        if (channel->AxisChannelVisible()) rate = std::max(rate, channel->AxisChannelSampleRate());
    return rate > 0 ? rate : 10000.0;
}

// Finds the power of ten in steps of three: a rate of 44100 has a logarithm of about 4.64, a third
// of it truncates to 1, and the exponent is 3, so values are shown in kHz.
int TNZBasicScopeXAxis::FrequencyExponent()
{
    if (!FUnitScale->AutoScale()) return FUnitScale->Exponent();
    return static_cast<int>(std::trunc(std::log10(GetSampleRate()) / 3)) * 3;
}

// Based on the sampled duration rather than the rate alone: 44100 / 1024 * 1000 is about 43066,
// which gives exponent 3 and values in mSec.
int TNZBasicScopeXAxis::TimeExponent()
{
    if (!FUnitScale->AutoScale()) return FUnitScale->Exponent();
    const double samples = FSamples > 0 ? FSamples : kDefaultSamples;
    return static_cast<int>(std::trunc(std::log10(GetSampleRate() / samples * 1000) / 3)) * 3;
}

// Half the sample rate, the highest frequency sampled data can represent, in the chosen unit:
// 44100 gives 22.05 with exponent 3.
double TNZBasicScopeXAxis::ComputeMaxFrequency() { return GetSampleRate() / 2 / std::pow(10.0, FrequencyExponent()); }

// Samples enclose one interval fewer than their number, hence samples - 1: 1024 samples at 44100
// with exponent 3 end at about 23.2.
double TNZBasicScopeXAxis::ComputeMaxTime()
{
    const double samples = FSamples > 0 ? FSamples : kDefaultSamples;
    return (samples - 1) / GetSampleRate() * std::pow(10.0, TimeExponent());
}

// A caption set by the user wins; otherwise the mode and its exponent choose the unit, so the
// caption matches the scaling of the tick values.
std::string TNZBasicScopeXAxis::GetAxisLabelText()
{
    const std::string text = FAxisLabel->Text();
    if (!text.empty()) return text;
    if (FTicksMode == atmManual ||
        (FTicksMode == atmAuto && FDisplay->Control()->ComponentState().Contains(csDesigning)))
        return "X Axis";
    if (IsTimeMode()) {
        // Times are multiplied by ten to this exponent, so 3 stands for milliseconds, and the
        // fallback text shows the negated power: 12 gives "Sec (E-12)".
        switch (const int e = TimeExponent()) {
        case 0: return "Sec";
        case 3: return "mSec";
        case 6: return "uSec";
        case 9: return "nSec";
        default: return "Sec (E" + std::to_string(-e) + ")";
        }
    }
    if (IsFrequencyMode()) {
        switch (const int e = FrequencyExponent()) {
        case 0: return "Hz";
        case 3: return "kHz";
        case 6: return "MHz";
        case 9: return "GHz";
        case -9: return "nHz";
        case -6: return "uHz";
        case -3: return "mHz";
        default: return "Hz (E" + std::to_string(-e) + ")";
        }
    }
    if (IsIntensityMode()) return "Intensity";
    if (IsAxisMode()) return "X Axis";
    return "Samples";
}

// Joins the channels' X ranges into one and caches it. While n is 0 no channel has delivered
// samples, so the next one that has some replaces the limits instead of widening them. An empty
// first channel followed by 5..9 with 100 samples and 0..7 with 50 gives 0..9 and 100 samples.
void TNZBasicScopeXAxis::CalculateMinMax()
{
    if (FAssociatedChannels.empty()) {
        FCurrentMin = 0;
        FCurrentMax = FSamples - 1;
    } else {
        std::int32_t n = 0;
        FAssociatedChannels.front()->AxisChannelXDataRange(FCurrentMin, FCurrentMax, n);
        for (std::size_t i = 1; i < FAssociatedChannels.size(); ++i) {
            double cmin = 0, cmax = 0;
            std::int32_t count = 0;
            FAssociatedChannels[i]->AxisChannelXDataRange(cmin, cmax, count);
            if (count <= 0) continue;
            if (cmin < FCurrentMin || n == 0) FCurrentMin = cmin;
            if (cmax > FCurrentMax || n == 0) FCurrentMax = cmax;
            n = std::max(n, count);
        }
        if (n == 0) {
            // No channel has samples, so the range falls back to the configured maximum counted
            // from 0: a data value of 1024 gives 0..1023.
            FCurrentMin = 0;
            FCurrentMax = FMax->DataValue() - 1;
        } else {
            // A side effect of reading the limits: the count is written directly, as
            // SetSampleCount would set off the lock's notify in the middle of a read.
            FSamples = n;
        }
    }
    FMinMaxCalculated = true;
}

double TNZBasicScopeXAxis::GetCurrentMin()
{
    if (!FMinMaxCalculated) CalculateMinMax();
    return FCurrentMin;
}

double TNZBasicScopeXAxis::GetCurrentMax()
{
    if (!FMinMaxCalculated) CalculateMinMax();
    return FCurrentMax;
}

// The scope's own caches are dropped whatever AFull says; the flag matters only to the base call.
void TNZBasicScopeXAxis::InvalidateCachedValues(bool AFull)
{
    TNZDisplayXAxis::InvalidateCachedValues(AFull);
    FMinMaxCalculated = false;
    FMaxFreq.Invalidate();
    FMaxTime.Invalidate();
    FSampleRate.Invalidate();
}

// Time and frequency scales begin at 0. For the others the channels' smallest X value counts once
// there is more than one sample, and the configured minimum before that.
double TNZBasicScopeXAxis::AutoStart()
{
    if (IsTimeMode() || IsFrequencyMode()) return 0;
    return FSamples > 1 ? GetCurrentMin() : FMin->Value();
}

double TNZBasicScopeXAxis::GetAutoMin() { return FMin->AutoScale() ? AutoStart() : FMin->DataValue(); }

// An automatic maximum prefers the channels' data and turns a configured count into the last
// position by subtracting 1. A fixed one is either a position or, in the other mode, a distance
// from the minimum: 50 after a minimum of 100 gives 150.
double TNZBasicScopeXAxis::GetAutoMax()
{
    if (FMax->AutoScale()) {
        if (FSamples > 1) return GetCurrentMax();
        if (FMax->Value() > FMin->Value()) return FMax->DataValue() - 1;
        return ValueToSample(FMin->Value()) + FSamples - 1;
    }
    return FMax->Mode() == mamValue ? FMax->DataValue() : GetAutoMin() + FMax->Value();
}

double TNZBasicScopeXAxis::GetDataZoomedMin() { return TNZDisplayXAxis::GetDataZoomedMin(); }

double TNZBasicScopeXAxis::GetDataZoomedMax() { return TNZDisplayXAxis::GetDataZoomedMax(); }

double TNZBasicScopeXAxis::GetTickMin()
{
    // Manual mode and a fixed tick minimum both use the tick's own value, whatever the data says.
    if (FTicksMode == atmManual || !FMin->Tick()->AutoScale()) return FMin->Tick()->Value();
    return FMin->AutoScale() ? AutoStart() : FMin->Value();
}

double TNZBasicScopeXAxis::GetTickMax()
{
    if (FTicksMode == atmManual || !FMax->Tick()->AutoScale()) return FMax->Tick()->Value();
    if (!FMax->AutoScale()) return FMax->Mode() == mamValue ? FMax->Value() : GetAutoMin() + FMax->Value();
    double v;
    if (IsTimeMode())
        v = GetMaxTime();
    else if (IsFrequencyMode())
        v = GetMaxFrequency();
    else if (FSamples >= 2)
        v = GetCurrentMax();
    else if (FMax->Value() > FMin->Value())
        v = FMax->DataValue() - 1;
    else
        v = FMin->Value() + FSamples - 1;
    // With a fixed tick minimum the automatic maximum is taken as a length from there: a minimum
    // of 10 and a maximum time of 23.2 give 33.2.
    return FMin->Tick()->AutoScale() ? v : GetTickMin() + v;
}

// In manual ticks mode the configured value is used even when AutoScale is set.
double TNZBasicScopeXAxis::GetScaleMin()
{
    return FTicksMode != atmManual && FMin->AutoScale() ? AutoStart() : FMin->Value();
}

double TNZBasicScopeXAxis::GetScaleMax()
{
    if (FTicksMode == atmManual) return FMax->Value();
    if (FMax->AutoScale()) {
        if (IsTimeMode()) return GetMaxTime();
        if (IsFrequencyMode()) return GetMaxFrequency();
        if (FSamples > 1) return GetCurrentMax();
        if (FMax->Value() > FMin->Value()) return FMax->DataValue() - 1;
        return FMin->Value() + FSamples - 1;
    }
    // An offset is added to the scale minimum, so the maximum moves along with it.
    return FMax->Mode() == mamOffset ? GetScaleMin() + FMax->Value() : FMax->Value();
}

std::int32_t TNZBasicScopeXAxis::GetFirstSample()
{
    if (FMin->AutoScale()) return 0;
    // std::clamp requires its lower bound not to exceed the upper one, so the full limits are
    // sorted first in case they run backwards.
    return RoundEven(std::clamp(ValueToSample(FMin->Value()), std::min(DataFullMin(), DataFullMax()),
                                std::max(DataFullMin(), DataFullMax())));
}

std::int32_t TNZBasicScopeXAxis::GetLastSample()
{
    if (FMax->AutoScale()) return TNZDisplayXAxis::GetLastSample();
    return RoundEven(std::clamp(ValueToSample(FMax->Value()), std::min(DataFullMin(), DataFullMax()),
                                std::max(DataFullMin(), DataFullMax())));
}

void TNZBasicScopeXAxis::SetSampleCount(std::int32_t ACount)
{
    // With Autosize off ACount is ignored and the configured MaxSample value is used instead.
    if (FMaxSample->Autosize()) {
        TNZDisplayXAxis::SetSampleCount(ACount);
        // The basic method clears FValidStep when it takes over a new count, so a cleared flag
        // here means the maximum time may be out of date.
        if (!FValidStep) InvalidateMaxTime();
    } else if (static_cast<std::int32_t>(FMaxSample->Value()) != FSamples) {
        FSamples = static_cast<std::int32_t>(FMaxSample->Value());
        InvalidateMaxTime();
    }
}

double TNZBasicScopeXAxis::ValueToSample(double X)
{
    // Before the first sample count the values are taken as sample positions.
    if (FSamples <= 0) return X;
    // A scale of 0..2 seconds over 1000 samples turns 0.5 into sample 250. A span of 0 is replaced
    // by 1 to avoid dividing by zero.
    double s = GetScaleMax() - GetScaleMin();
    if (s == 0) s = 1;
    return X * FSamples / s;
}

// Converts a length, not a position, so no start value enters: if the values run from 0 to 2 and
// the data from 0 to 1000, 0.5 becomes 250. An empty value range gives 0.
double TNZBasicScopeXAxis::ScaleSpanToData(double X)
{
    const double first = GetFirstValue();
    const double last = GetLastValue();
    if (first == last) return 0;
    return X / (last - first) * (DataFullMax() - DataFullMin());
}

int TNZBasicScopeXAxis::ValueToPixel(double AValue)
{
    // An empty window is widened as the other mappings widen it.
    double zmin = 0, zmax = 0;
    ZoomedTickWindow(zmin, zmax);
    const double factor = ValueMap(zmin, zmax).Factor();
    const int s = GetDataViewStart();
    const int l = GetDataViewLength();
    // The last pixel is l - 1: with s = 10, l = 401 and a window of 0..100, the value 25 lands on
    // 10 + 400 * 0.25 = 110.
    if (!GetLogScale()) return s + RoundEven((l - 1) * (AValue - zmin) / (zmax - zmin));
    if (FDisplay->GetIsVertical()) return s + RoundEven((SLog(AValue) - SLog(zmin)) * (-factor));
    // Measured back from the right edge, so zmax falls exactly on the last pixel, whereas the
    // vertical case above starts from zmin.
    return (FDisplay->GetDataView()->DrawRect().Right - 1) - RoundEven((SLog(zmax) - SLog(AValue)) * (-factor));
}

void TNZBasicScopeXAxis::SnapToSample(double& AValue)
{
    if (!FCursorSettings->SnapToSample()) return;
    // A cursor's X is in tick units and the channels' X values are data
    // units (for a channel without X data, its sample positions), so the
    // sample is found in data units and handed back as its tick value: the
    // value at which the cursor's crossing meets that very sample. The
    // pixel-scaled copy made for drawing would be off by the plot's
    // rounding and covers only the samples on screen.
    for (INZAxisChannel* channel : FAssociatedChannels) {
        double data = TickToData(AValue);
        // Converted back only after a successful snap, so a value without a matching sample keeps
        // its exact position. With several channels each one starts from the value the previous
        // one left.
        if (SnapToNearest(channel->AxisChannelXDrawBuffer(), data)) AValue = DataToTick(data);
    }
}

void TNZBasicScopeXAxis::DefineProperties(TFiler& Filer)
{
    TNZDisplayXAxis::DefineProperties(Filer);
    DefineLegacyFormat(Filer);
    // Older forms: read, never written again.
    Filer.DefineProperty(
        "MinMax",
        [this](TReader& Reader) {
            const std::vector<double> v = ReadFloatList(Reader);
            // Each entry is checked separately, so a shorter list leaves the remaining settings as
            // they are. These numbers go to the tick values.
            if (v.size() > 0) FMin->Tick()->SetValue(v[0]);
            if (v.size() > 1) FMax->Tick()->SetValue(v[1]);
        },
        nullptr, false);
    Filer.DefineProperty(
        "MinMaxScale",
        [this](TReader& Reader) {
            const std::vector<double> v = ReadFloatList(Reader);
            // Unlike "MinMax", this pair sets the axis values themselves.
            if (v.size() > 0) FMin->SetValue(v[0]);
            if (v.size() > 1) FMax->SetValue(v[1]);
        },
        nullptr, false);
    Filer.DefineProperty(
        "AutoScale",
        [this](TReader& Reader) {
            const bool value = Reader.ReadBoolean();
            // One stored flag stands for both ends, which now have separate settings.
            FMin->SetAutoScale(value);
            FMax->SetAutoScale(value);
        },
        nullptr, false);
    Filer.DefineProperty(
        "MinMaxRange",
        [this](TReader& Reader) {
            const std::vector<double> v = ReadFloatList(Reader);
            // The order of this table is the order of the numbers in the stored list: minimum,
            // maximum, then zooming, each low before high. Further numbers are ignored.
            TNZDisplayOptionalValue* targets[] = {FMin->Range()->Low(),     FMin->Range()->High(),
                                                  FMax->Range()->Low(),     FMax->Range()->High(),
                                                  FZooming->Range()->Low(), FZooming->Range()->High()};
            for (std::size_t i = 0; i < v.size() && i < 6; ++i)
                targets[i]->SetValue(v[i]);
        },
        nullptr, false);
}
