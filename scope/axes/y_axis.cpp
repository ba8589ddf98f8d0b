/*
 * Works out the range of values a Y axis shows and turns it into pixels, tick steps and label
 * sizes. While the axis is not zoomed, GetDataZoomedMin and GetDataZoomedMax start from the
 * channels' extremes, which DataExtreme gathers through the cache in ChannelExtremes and
 * AddHistory records. They add a margin and keep the previous end while the data has moved inwards
 * only a little. Zooming and panning write FZoomMin and FZoomMax instead, which the same two
 * getters return, held within the configured limits, once FZoomed is set. The unzoomed getters
 * store their result in FCurrentMin and FCurrentMax, so asking for the range also sets what the
 * next call compares with.
 */
#include "scope/axes/y_axis.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/classes/filer.h"
#include "platform/classes/typinfo.h"
#include "platform/mainthread/application_exception.h"
#include "primitives/statistics/plain_extremes.h"
#include "scope/axes/axis_channel.h"
#include "scope/axes/x_axis.h"
#include "scope/base/scope_math.h"
#include "scope/display/display_host.h"
#include "scope/views/data_view.h"

using namespace platform;

namespace {

// Under the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// A logarithmic axis over positive values measures its automatic margins
// in decades, so its range never reaches zero or below.
bool InDecades(bool ALog, double A, double B) { return ALog && A > 0 && B > 0; }

// The automatic range's end AEnd moved away from the other end AOther by
// APercent / 2 of the span between them (of the decades when ADecades). The
// span is taken in halves, so data near the largest double still widen; an
// end beyond the largest double stays at it.
double Widened(double AEnd, double AOther, double APercent, bool ADecades)
{
    // With 10 percent, a linear range of 0 to 100 becomes -5 to 105. In decades, 1 to 100 spans
    // two, so each end moves by 0.1 decade, to about 0.79 and 125.9. The ratio AEnd / AOther is
    // below 1 for the lower end and above 1 for the upper, so one formula moves both outwards.
    const double widened = ADecades ? AEnd * std::pow(AEnd / AOther, APercent / 2.0 / 100.0)
                                    : AEnd - ProductOver(HalfSpan(AEnd, AOther), APercent, 100.0);
    // NaN is handed on for the callers to replace, while an infinity is brought back to the
    // largest double.
    return std::isnan(widened) ? widened : std::clamp(widened, -DBL_MAX, DBL_MAX);
}

// The decades from A to B, both positive.
double Decades(double A, double B) { return std::fabs(std::log10(B / A)); }

} // namespace

// --- TNZBasicDisplayYAxis ----------------------------------------------------

const TClassInfo& TNZBasicDisplayYAxis::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZBasicDisplayYAxis>("TNZBasicDisplayYAxis").Build();
    return info;
}

TNZBasicDisplayYAxis::TNZBasicDisplayYAxis(INZDisplayHost* ADisplay) : TNZDisplayAxis(ADisplay, false)
{
    // These bounds also serve as the fallback range: the scope axis returns FMin and FMax when
    // auto scaling is off or no bound channel has enough values.
    FMin->SetValue(-1000);
    FMin->SetDataValue(-1000.0);
    FMax->SetValue(1000);
    FMax->SetDataValue(1000.0);
    FAlign = vaLeft;
}

int TNZBasicDisplayYAxis::GetStartMargin() const
{
    TCanvas* canvas = FDisplay->GetDrawCanvas();
    // The font has to be set before measuring, because TextHeight works with the font the canvas
    // currently holds. A text height of 16 gives a margin of 12 pixels.
    canvas->SetFont(GetFont());
    return canvas->TextHeight("Xg") / 2 + 4;
}

int TNZBasicDisplayYAxis::GetEndMargin() const { return GetStartMargin(); }

// FAlign keeps the left or right side, and the turn for a vertical display is applied only on
// reading, so switching the display's direction needs no change to the stored value.
TNZViewAlign TNZBasicDisplayYAxis::GetViewAlign() const { return TurnedAlign(FAlign); }

void TNZBasicDisplayYAxis::SetAlign(TNZViewAlign AValue)
{
    if (AValue == vaTop)
        AValue = vaLeft;
    else if (AValue == vaBottom)
        AValue = vaRight;
    TNZDisplayAxis::SetAlign(AValue);
}

// In a vertical display the value axis runs horizontally, so its length is the view's width.
int TNZBasicDisplayYAxis::GetAxisLength() const { return FDisplay->GetIsVertical() ? GetViewWidth() : GetViewHeight(); }

int TNZBasicDisplayYAxis::GetLabelsHeight() const
{
    // The zoomed getters are not const, since the scope axis updates its held range while
    // computing it. Measuring labels through this const method can therefore change the axis's
    // state.
    auto* self = const_cast<TNZBasicDisplayYAxis*>(this);
    // In a vertical display the labels lie side by side, so the size that counts is the text
    // width, and the wider of the two end labels decides it.
    if (FDisplay->GetIsVertical())
        return std::max(self->LabelWidth(self->TickZoomedMin()), self->LabelWidth(self->TickZoomedMax()));
    TCanvas* canvas = FDisplay->GetDrawCanvas();
    canvas->SetFont(GetFont());
    return canvas->TextHeight("Xg");
}

int TNZBasicDisplayYAxis::GetLabelsWidth() const
{
    // The decade scale asks for a single pixel, whereas the other scales reserve at least 20. A
    // text height of 14 gives 18 and is raised to 20, while a height of 20 gives 24.
    if (GetScaleMode() == smLogDecascale) return 1;
    auto* self = const_cast<TNZBasicDisplayYAxis*>(this);
    if (FDisplay->GetIsVertical()) return std::max(self->LabelWidth(self->DataZoomedMax()) + 8, 20);
    TCanvas* canvas = FDisplay->GetDrawCanvas();
    canvas->SetFont(GetFont());
    return std::max(canvas->TextHeight("Xg") + 4, 20);
}

bool TNZBasicDisplayYAxis::GetIsVerticalAxis() const { return !FDisplay->GetIsVertical(); }

// The two conditions cancel each other out: a reversed axis in a vertical display does not count
// as pixel-reversed.
bool TNZBasicDisplayYAxis::GetPixelReversed() const { return FDisplay->GetIsVertical() != FReversed; }

void TNZBasicDisplayYAxis::MouseMove(TShiftState Shift, int X, int Y, bool& AHandled)
{
    TNZDisplayAxis::MouseMove(Shift, X, Y, AHandled);
    FMouseIsIn = true;
    const TRect view = FDisplay->GetDataView()->DrawRect();
    const bool inNow = view.Contains({X, Y});
    const bool inBefore = view.Contains(FOldMousePos);
    // With Y unchanged, only entering or leaving the data view needs a repaint. Otherwise a
    // repaint is needed if the mouse is inside now or was inside before, so that the mark left at
    // the old position disappears too.
    if (Y == FOldMousePos.Y) {
        if (inNow != inBefore) InvalidateView();
    } else if (Visible() && FTrackCursor && (inNow || inBefore)) {
        InvalidateView();
    }
    // Stored last, because the tests above compare the new position with the previous one.
    FOldMousePos = {X, Y};
}

// Scales the window by AFactor and shifts it so that the value under the mouse stays put. Take a
// window of 0 to 100, a factor of 0.5 and the mouse at the top of the view: rel is -1, c is -100,
// and a and d are both -25. The new window is 50 to 100, so the value 100 stays at the top.
void TNZBasicDisplayYAxis::WheelZoomAt(const TPoint& APoint, double AFactor)
{
    const TRect view = FDisplay->GetDataView()->DrawRect();
    double len, off;
    if (GetIsVerticalAxis()) {
        len = view.Bottom - view.Top;
        off = (APoint.Y - view.Top) - len / 2;
    } else {
        len = view.Right - view.Left;
        off = (APoint.X - view.Left) - len / 2;
    }
    // Runs from -1 at the start of the view to 1 at its end. A view without length gives 0, which
    // zooms about the middle instead of dividing by zero.
    const double rel = len == 0 ? 0 : off / (len / 2);
    // Both ends are read before FZoomed is set, as until then the getters return the automatic
    // window the first wheel step has to start from.
    const double zmin = DataZoomedMin();
    const double zmax = DataZoomedMax();
    const double w = zmax - zmin;
    const double c = w * rel;
    const double a = c / 2 - AFactor * c / 2;
    const double d = (AFactor * w - w) / 2;
    IntZoomTo(zmin - d - a, zmax + d - a, zoMouseWheel, true);
    FZoomed = true;
}

const TClassInfo& TNZDisplayYAxis::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayYAxis>("TNZDisplayYAxis").Build();
    return info;
}

// --- TNZBasicScopeYAxis ------------------------------------------------------

const TClassInfo& TNZBasicScopeYAxis::StaticClassInfo()
{
    using C = TNZBasicScopeYAxis;
    // Built on the first call and shared afterwards. ScaleMode is set through SetScaleMode, so a
    // change made by property also drops the step and the cached values.
    static const TClassInfo& info = TClassBuilder<C>("TNZBasicScopeYAxis")
                                        .Property("ScaleMode", &C::GetScaleMode, &C::SetScaleMode)
                                        .Default(smLinear)
                                        .Property("AutoScaling", &C::AutoScaling, &C::SetAutoScaling)
                                        .Property("Reversed", &C::Reversed, &C::SetReversed)
                                        .Default(false)
                                        .Property("CursorSettings", &C::CursorSettings, &C::SetCursorSettings)
                                        .Property("DataView", &C::DataView, &C::SetDataView)
                                        .Build();
    return info;
}

TNZBasicScopeYAxis::TNZBasicScopeYAxis(INZDisplayHost* AScope)
    : TNZDisplayYAxis(AScope),
      FScope(AScope),
      FAutoScaling(std::make_unique<TNZScopeAutoScaling>(this)),
      FCursorSettings(std::make_unique<TNZDisplayAxisCursorSettings>(AScope)),
      FDataView(std::make_unique<TNZDisplayGridDirectionalLinesSettings>(AScope))
{
    // GetDataZoomedMin and GetDataZoomedMax do not read this window until FZoomed is set.
    FZoomMin = -1.0;
    FZoomMax = 1.0;
    FAxisLabel->SetText("Y Axis");
}

void TNZBasicScopeYAxis::SetCursorSettings(TNZDisplayAxisCursorSettings* Value)
{
    // The axis keeps its own settings object and only assigns to it, so pointers handed out by
    // CursorSettings stay valid. The cursors are then placed again under the new settings.
    FCursorSettings->Assign(Value);
    FScope->UpdateCursorPositions();
}

void TNZBasicScopeYAxis::SetScaleMode(TNZScaleMode Value)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (Value == FScaleMode) return;
    FScaleMode = Value;
    // The stored step was chosen for the former scale, so CalculateStep has to find a new one.
    FValidStep = false;
    // The automatic window widens in decades on a logarithmic scale: the
    // window read before is not this scale's, nor are the channels' pixels,
    // and with Hold no new data would replace them.
    InvalidateCachedValues(false);
    FDisplay->ScaleChanged();
    FDisplay->Recalculate();
}

void TNZBasicScopeYAxis::InvalidateStep()
{
    FValidStep = false;
    FDisplay->Recalculate();
}

double TNZBasicScopeYAxis::CalculateStep()
{
    // A fixed tick mode adjusts the user's step on each call and leaves FValidStep alone, while
    // the automatic step is kept until a zoom, a scale change or InvalidateStep clears the flag.
    if (FMajorTicks.Mode() != mtmAuto) {
        FStep = AdjustStep(FMajorTicks.Mode(), false, FMajorTicks.Step());
    } else if (!IsStepValid()) {
        FStep = CalculateAutoStep();
        // Marked valid before Recalculate, so a layout pass that asks for the step again can use
        // the stored one.
        FValidStep = true;
        FDisplay->Recalculate();
    }
    return FStep;
}

double TNZBasicScopeYAxis::GetScaleRange(bool ALog) const
{
    auto* self = const_cast<TNZBasicScopeYAxis*>(this);
    const double zmin = self->DataZoomedMin();
    const double zmax = self->DataZoomedMax();
    // A window wider than the largest double counts as that wide.
    return ALog ? SLog(zmax) - SLog(zmin) : std::min(zmax - zmin, DBL_MAX);
}

TSize TNZBasicScopeYAxis::GetDefaultRect() const
{
    auto* self = const_cast<TNZBasicScopeYAxis*>(this);
    // The wider end label decides the size, because the larger value need not have the longer
    // text: -1000 takes more room than 50.
    return self->AutoSizedRect(
        std::max(self->LabelWidth(self->DataZoomedMax()), self->LabelWidth(self->DataZoomedMin())), FTrackSize, true);
}

std::string TNZBasicScopeYAxis::GetAxisLabelText() { return FAxisLabel->Text(); }

void TNZBasicScopeYAxis::ZoomBy(double AValue, bool SaveHistory)
{
    ZoomFramed(SaveHistory, [this, AValue] { IntZoom(zoZoom, AValue); });
}

void TNZBasicScopeYAxis::ZoomToData(double AMin, double AMax, bool SaveHistory)
{
    DoZoomToData(SaveHistory, AMin, AMax);
}

// Takes tick values and converts them to data values first, whereas ZoomToData expects data values
// already.
void TNZBasicScopeYAxis::ZoomTo(double AMin, double AMax, bool SaveHistory)
{
    DoZoomToData(SaveHistory, TickToData(AMin), TickToData(AMax));
}

void TNZBasicScopeYAxis::DoZoomToData(bool SaveHistory, double AMin, double AMax)
{
    ZoomFramed(SaveHistory, [this, AMin, AMax] { IntZoomTo(AMin, AMax, zoZoom, false); });
}

// The operation and the last argument are ignored, so wheel and programmed zooms store the window
// in the same way. The step goes with the old window, as its spacing was chosen for that width.
void TNZBasicScopeYAxis::IntZoomTo(double YMin, double YMax, TNZZoomOperation, bool)
{
    SetZoomWindow(YMin, YMax);
    FValidStep = false;
    InvalidateCachedValues(false);
}

// Shifts the window by the distance dragged since the mouse button went down. With 0 to 100 in a
// view 200 pixels high, dragging down by 50 gives d = -50 and e = -25, so the window becomes 25 to
// 125 and the curve follows the mouse.
void TNZBasicScopeYAxis::MousePan(const TPoint& APoint)
{
    if (!FZoomed) return;
    // Taken before the window changes, since DoZoomChanged is given the former ranges at the end.
    const TNZRealRanges old = FScope->ReadOldRanges();
    const TRect view = FDisplay->GetDataView()->DrawRect();
    double d, c;
    if (GetIsVerticalAxis()) {
        d = FReversed ? APoint.Y - FLeftMouseDownPoint.Y : FLeftMouseDownPoint.Y - APoint.Y;
        c = FDisplay->GetDataView()->Height();
    } else {
        d = FReversed ? APoint.X - FLeftMouseDownPoint.X : FLeftMouseDownPoint.X - APoint.X;
        c = FDisplay->GetDataView()->Width();
    }
    (void)view;
    if (c == 0) c = 1;
    const double e = (TickZoomedMax() - TickZoomedMin()) * d / c;
    // Measured from the window at mouse down rather than from the last one, so successive moves do
    // not add up.
    FZoomMax = FMouseZoomMax - e;
    FZoomMin = FMouseZoomMin - e;
    ClampZoom();
    InvalidateCachedValues(false);
    FScope->DoZoomChanged(old, zoZoom);
}

void TNZBasicScopeYAxis::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool AInRect, bool& AHandled)
{
    TNZDisplayYAxis::MouseDown(Button, Shift, X, Y, AInRect, AHandled);
    BeginMousePan(Button, X, Y, AInRect, AHandled);
}

void TNZBasicScopeYAxis::ApplyPendingReset()
{
    // Reads and clears the flag in one step, so a reset raised by the delivering thread at the
    // same moment stays pending instead of being lost. The buffers keep their old values, but with
    // a size of 0 none of them is read.
    if (!FHistoryResetPending.exchange(false)) return;
    FValBufIndex = 0;
    FValBufSize = 0;
}

std::uint32_t TNZBasicScopeYAxis::HistorySize()
{
    // Applied before the size is returned, so a caller does not count entries from before the
    // reset.
    ApplyPendingReset();
    return FValBufSize;
}

// True as soon as one visible channel has AMinCount values; a channel without a buffer counts as
// having none. The history asks for one value, the automatic range for two.
bool TNZBasicScopeYAxis::HasChannelData(std::size_t AMinCount)
{
    for (INZAxisChannel* channel : FAssociatedChannels) {
        if (!channel->AxisChannelVisible()) continue;
        const INZRealBuffer::Ptr buffer = channel->AxisChannelYDrawBuffer();
        if (buffer && buffer->GetSize() >= AMinCount) return true;
    }
    return false;
}

void TNZBasicScopeYAxis::ChannelExtremes(INZAxisChannel* AChannel, const INZRealBuffer::Ptr& AValues,
                                         std::int32_t AFirst, std::int32_t ALast, double& AMin, double& AMax)
{
    // Within the section.
    const auto entryOf = [this, AChannel] {
        return std::find_if(FChannelExtremes.begin(), FChannelExtremes.end(),
                            [AChannel](const TChannelExtremes& e) { return e.Channel == AChannel; });
    };
    {
        const std::lock_guard<std::mutex> hold(FExtremesSection);
        const auto entry = entryOf();
        // Comparing the storage address is enough because the entry's own handle keeps that
        // storage alive: new values cannot appear at the same address while the entry exists.
        if (entry != FChannelExtremes.end() && entry->Values->Read() == AValues->Read() &&
            entry->Values->GetSize() == AValues->GetSize() && entry->First == AFirst && entry->Last == ALast) {
            AMin = entry->Min;
            AMax = entry->Max;
            return;
        }
    }
    // One pass for both (or none, when the channel knows the extremes of
    // its values' blocks) when nothing needs the restricted scans' own
    // rules: the display's markers +-1.7e308, NaNs, an empty or reversed
    // window, or a zero extreme (whose sign is the first zero's, which the
    // pass does not keep). Outside the section: the channel takes its own.
    const std::int32_t size = static_cast<std::int32_t>(AValues->GetSize());
    // The X axis's window may reach past the values: -5 to 120 over 100 values becomes 0 to 100.
    const std::int32_t first = std::max(AFirst, 0);
    const std::int32_t last = std::min(ALast, size);
    double lo = 0, hi = 0;
    if (!(first < last &&
          (AChannel->AxisChannelYExtremes(AValues, first, last, lo, hi) ||
           own::PlainExtremes(AValues->Read() + first, static_cast<std::size_t>(last - first), lo, hi)) &&
          lo > -1.7e308 && hi < 1.7e308 && lo != 0 && hi != 0)) {
        lo = AValues->GetMinRestricted(AFirst, ALast);
        hi = AValues->GetMaxRestricted(AFirst, ALast);
    }
    const std::lock_guard<std::mutex> hold(FExtremesSection);
    // Searched again because the list may have changed while the section was released, which would
    // leave the earlier iterator invalid.
    auto entry = entryOf();
    if (entry == FChannelExtremes.end()) entry = FChannelExtremes.insert(FChannelExtremes.end(), TChannelExtremes{});
    *entry = {AChannel, MakeCopyAs(AValues), AFirst, ALast, lo, hi};
    AMin = lo;
    AMax = hi;
}

// The extremes of the bound channels over the sample windows of their X
// axes; AMax picks the maximum side. A flat signal gets a span of 1.
double TNZBasicScopeYAxis::DataExtreme(bool AMax, double AEmptyValue)
{
    try {
        double m = 0, ref = 0;
        bool found = false;
        for (INZAxisChannel* channel : FAssociatedChannels) {
            if (!channel->AxisChannelVisible() || channel->AxisChannelYAxis() != this) continue;
            const INZRealBuffer::Ptr buffer = channel->AxisChannelYDrawBuffer();
            // A single value gives no range, so such a channel is passed over as if it had no
            // data.
            if (!buffer || buffer->GetSize() <= 1) continue;
            // The whole buffer counts unless the channel's X axis can supply a sample window.
            std::int32_t first = 0, last = static_cast<std::int32_t>(buffer->GetSize());
            if (auto* x = dynamic_cast<TNZBasicDisplayXAxis*>(channel->AxisChannelXAxis())) {
                first = x->GetFirstSample();
                last = x->GetLastSample();
            }
            double cmin = 0, cmax = 0;
            ChannelExtremes(channel, buffer, first, last, cmin, cmax);
            const double own = AMax ? cmax : cmin;
            const double other = AMax ? cmin : cmax;
            if (!found) {
                m = own;
                ref = other;
                found = true;
            } else {
                m = AMax ? std::max(m, own) : std::min(m, own);
                ref = AMax ? std::min(other, m) : std::max(other, m);
            }
        }
        {
            // Channels no longer bound give their values back.
            const std::lock_guard<std::mutex> hold(FExtremesSection);
            // An entry goes at the next query rather than when its channel is unbound. The stored
            // channel pointer is only compared here, not followed, so it may belong to a channel
            // that no longer exists.
            std::erase_if(FChannelExtremes, [this](const TChannelExtremes& e) {
                return std::find(FAssociatedChannels.begin(), FAssociatedChannels.end(), e.Channel) ==
                       FAssociatedChannels.end();
            });
        }
        if (!found) m = AEmptyValue;
        if (m == ref) return AMax ? m + 0.5 : m - 0.5;
        // NaN equals nothing, so it passes the flat test above and is replaced here by a usable
        // end.
        if (!std::isfinite(m)) return AMax ? 0.5 : -0.5;
        return m;
    } catch (...) {
        // The axis keeps a usable range; what failed goes to the
        // application's handler.
        platform::HandleApplicationException(std::current_exception());
        return AMax ? 0.5 : -0.5;
    }
}

double TNZBasicScopeYAxis::GetDataMin() { return DataExtreme(false, FMin->Value()); }

double TNZBasicScopeYAxis::GetDataMax() { return DataExtreme(true, FMax->Value()); }

// The end of the range before margin, history and threshold: the data's minimum with auto scaling,
// the fixed FMin without.
double TNZBasicScopeYAxis::GetAutoMin() { return FAutoScaling->Enabled() ? GetDataMin() : FMin->Value(); }

double TNZBasicScopeYAxis::GetAutoMax() { return FAutoScaling->Enabled() ? GetDataMax() : FMax->Value(); }

// Fills the two buffers as a ring. With a MaxHistory of 3 the fourth call overwrites entry 0 and
// the size stays 3. Only the extremes over the filled entries are asked for, so it does not matter
// where the oldest one lies.
void TNZBasicScopeYAxis::AddHistory()
{
    ApplyPendingReset();
    const std::uint32_t maxHistory = FAutoScaling->MaxHistory();
    if (maxHistory == 0 || !HasChannelData(1)) return;
    // Testing for at least the limit also brings the index back after MaxHistory has been lowered.
    if (FValBufIndex >= maxHistory) FValBufIndex = 0;
    FAutoScaling->MinValuesBuffer()->SetItem(static_cast<std::int32_t>(FValBufIndex), GetDataMin());
    FAutoScaling->MaxValuesBuffer()->SetItem(static_cast<std::int32_t>(FValBufIndex), GetDataMax());
    ++FValBufIndex;
    if (FValBufSize < maxHistory) ++FValBufSize;
}

double TNZBasicScopeYAxis::GetDataZoomedMin()
{
    const TNZDisplayOptionalValue& low = *FMin->Range()->Low();
    const TNZDisplayOptionalValue& high = *FMin->Range()->High();
    if (FZoomed) {
        double a = FZoomMin;
        // The upper limit is applied after the lower one, so it wins if the two contradict each
        // other.
        if (low.Enabled()) a = std::max(a, low.Value());
        if (high.Enabled()) a = std::min(a, high.Value());
        return a;
    }
    double a;
    // Two values are needed, matching DataExtreme, which passes over channels with fewer.
    if (FAutoScaling->Enabled() && HasChannelData(2)) {
        const std::uint32_t size = HistorySize();
        a = FAutoScaling->MaxHistory() > 0 && size > 0
                ? FAutoScaling->MinValuesBuffer()->GetMinRestricted(0, static_cast<std::int32_t>(size))
                : DataFullMin();
        const TNZScopeAutoScalingSpace& space = *FAutoScaling->SpaceBelow();
        const double fullMax = DataFullMax();
        const bool log = InDecades(GetLogScale(), a, fullMax);
        if (space.Space() > 0) {
            a = Widened(a, fullMax, space.Space(), log);
            // Widened already brings infinities back to the largest double, so what is caught here
            // is NaN.
            if (!std::isfinite(a)) a = 0;
        }
        const double share = space.Threshold() / 2.0 / 100.0;
        // Decides whether the minimum has moved inwards too little to follow. With a threshold of
        // 20, a held minimum of -5 and a full maximum of 100, a new minimum of 2 is below -5 +
        // 9.8, so -5 stays; 6 is not below -5 + 9.4, so the axis moves to 6. The logarithmic case
        // needs a positive held minimum, as decades cannot be measured from zero or below.
        const bool nearMin = log ? FCurrentMin > 0 && Decades(FCurrentMin, a) < Decades(a, fullMax) * share
                                 : a < FCurrentMin + ProductOver(HalfSpan(a, fullMax), space.Threshold(), 100.0);
        // A minimum below the held one is taken at once, so new data is not cut off; only an
        // inward move can be held back.
        if (space.Threshold() > 0 && FCurrentMin < a && nearMin) a = FCurrentMin;
    } else {
        a = DataFullMin();
    }
    // Keeps the end actually shown, not the one computed from the data. Small inward steps are
    // therefore measured from the same place and together can pass the threshold.
    FCurrentMin = a;
    return a;
}

double TNZBasicScopeYAxis::GetDataZoomedMax()
{
    const TNZDisplayOptionalValue& low = *FMax->Range()->Low();
    const TNZDisplayOptionalValue& high = *FMax->Range()->High();
    if (FZoomed) {
        double b = FZoomMax;
        if (low.Enabled()) b = std::max(b, low.Value());
        if (high.Enabled()) b = std::min(b, high.Value());
        return b;
    }
    double b;
    if (FAutoScaling->Enabled() && HasChannelData(2)) {
        const std::uint32_t size = HistorySize();
        b = FAutoScaling->MaxHistory() > 0 && size > 0
                ? FAutoScaling->MaxValuesBuffer()->GetMaxRestricted(0, static_cast<std::int32_t>(size))
                : DataFullMax();
        const TNZScopeAutoScalingSpace& space = *FAutoScaling->SpaceAbove();
        const double fullMin = DataFullMin();
        const bool log = InDecades(GetLogScale(), b, fullMin);
        if (space.Space() > 0) {
            b = Widened(b, fullMin, space.Space(), log);
            if (!std::isfinite(b)) b = 0;
        }
        const double share = space.Threshold() / 2.0 / 100.0;
        // The mirror image of the minimum. With a threshold of 20, a held maximum of 105 and a
        // full minimum of 0, a new maximum of 98 lies above 105 - 9.8 and 105 stays; 90 does not
        // lie above 105 - 9, so the axis moves to 90.
        const bool nearMax = log ? FCurrentMax > 0 && Decades(b, FCurrentMax) < Decades(fullMin, b) * share
                                 : b > FCurrentMax - ProductOver(HalfSpan(fullMin, b), space.Threshold(), 100.0);
        if (space.Threshold() > 0 && FCurrentMax > b && nearMax) b = FCurrentMax;
    } else {
        b = DataFullMax();
    }
    FCurrentMax = b;
    return b;
}

int TNZBasicScopeYAxis::ValueToPixel(double AValue)
{
    // An empty window is widened as the other mappings widen it.
    double zmin = 0, zmax = 0;
    ZoomedTickWindow(zmin, zmax);
    const double factor = ValueMap(zmin, zmax).Factor();
    // Distances in halves, so a window near the largest double maps too.
    const double w = HalfSpan(zmin, zmax);
    const int s = GetDataViewStart();
    const int l = GetDataViewLength();
    if (!GetLogScale()) {
        if (FReversed) return s + RoundEven((l - 1) * HalfSpan(zmin, AValue) / w);
        // The maximum lies at the start of the view. With s = 20, l = 101 and a window of 0 to 10,
        // the value 7.5 lies a quarter of the way from the maximum, which gives 20 + 25 = 45, and
        // 46 on a vertical axis.
        return s + RoundEven((l - 1) * HalfSpan(AValue, zmax) / w) + (GetIsVerticalAxis() ? 1 : 0);
    }
    if (FReversed) return s + RoundEven(-(SLog(AValue) - SLog(zmin)) * factor);
    return s + RoundEven((SLog(zmax) - SLog(AValue)) * factor);
}

void TNZBasicScopeYAxis::SnapToSample(double& AValue)
{
    if (!FCursorSettings->SnapToSample()) return;
    for (INZAxisChannel* channel : FAssociatedChannels)
        SnapToNearest(channel->AxisChannelYDrawBuffer(), AValue);
}

void TNZBasicScopeYAxis::Draw(TNZDisplayDrawPart ADrawPart, TCanvas* ACanvas, bool Vertical, bool Printing)
{
    // The caption is turned beside the axis, written straight in a vertical display.
    DrawFrame(ADrawPart, ACanvas, Vertical, Printing, !Vertical, FTrackSize);
}

void TNZBasicScopeYAxis::DefineProperties(TFiler& Filer)
{
    TNZDisplayYAxis::DefineProperties(Filer);
    DefineLegacyFormat(Filer);
    // Older forms: read, never written again.
    Filer.DefineProperty(
        "AutoScale", [this](TReader& Reader) { FAutoScaling->SetEnabled(Reader.ReadBoolean()); }, nullptr, false);
    Filer.DefineProperty(
        "MinMax",
        [this](TReader& Reader) {
            // The list holds the minimum, the maximum and then three pairs of limits: for the
            // minimum, the maximum and the zoom. A shorter list leaves the remaining settings as
            // they are, and values after the eighth are ignored. Four values, for example, set the
            // range and the limits of the minimum.
            const std::vector<double> v = ReadFloatList(Reader);
            TNZDisplayOptionalValue* ranges[] = {FMin->Range()->Low(),     FMin->Range()->High(),
                                                 FMax->Range()->Low(),     FMax->Range()->High(),
                                                 FZooming->Range()->Low(), FZooming->Range()->High()};
            if (v.size() > 0) FMin->SetValue(v[0]);
            if (v.size() > 1) FMax->SetValue(v[1]);
            for (std::size_t i = 2; i < v.size() && i < 8; ++i)
                ranges[i - 2]->SetValue(v[i]);
        },
        nullptr, false);
}
