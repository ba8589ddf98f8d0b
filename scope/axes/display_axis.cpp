/*
 * Derives an axis's full and zoomed limits, keeps its zoom window and converts between values and
 * pixels. The derived kinds of axis supply the data limits; tick and real limits are computed from
 * these when first read and then cached. Zooming starts from the cached tick window, stores a new
 * one, clamps it, and only then drops the zoomed data limits and everything derived from them.
 * Binding or releasing a channel drops the full data limits too. On destruction the axis gives up
 * its elements and channels before its toolbar goes.
 */
#include "scope/axes/display_axis.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "data/common/format_real_value.h"
#include "platform/classes/typinfo.h"
#include "scope/axes/axis_channel.h"
#include "scope/base/scope_math.h"
#include "scope/display/display_host.h"
#include "scope/toolbars/axis_toolbar.h"
#include "scope/views/data_view.h"

using namespace platform;

namespace {

// Removes the first match; an axis that is not in the list leaves it unchanged.
void Erase(std::vector<TNZDisplayAxis*>& List, TNZDisplayAxis* Axis)
{
    const auto it = std::find(List.begin(), List.end(), Axis);
    if (it != List.end()) List.erase(it);
}

// Under the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
// 4.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// AValue of the data range at the same place of the tick range (an empty
// data range counts as one unit wide).
double DataRangeToTicks(double AValue, double ADataMin, double ADataMax, double ATickMin, double ATickMax)
{
    double d = ADataMax - ADataMin;
    if (d == 0) d = 1;
    // For example, 5 in the data range 0 to 10 lands at 5 * 100 / 10 + 100 = 150 in the tick range
    // 100 to 200.
    const double tick = (AValue - ADataMin) * (ATickMax - ATickMin) / d + ATickMin;
    if (std::isfinite(tick)) return tick;
    // Ranges wider than the square root of the largest double overflow the
    // product (and wider than half of it the spans themselves): the share
    // of the data range first, then that share of the tick range, in halves.
    // A value at the largest double may round past it: it stays there.
    const double halfData = HalfSpan(ADataMin, ADataMax);
    // The 0.5 is half of the one-unit width that an empty data range counts as, so both ways of
    // computing agree on that case.
    const double half = HalfSpan(ADataMin, AValue) / (halfData == 0 ? 0.5 : halfData) * HalfSpan(ATickMin, ATickMax);
    // The half is added twice because doubling it first could overflow even where the final sum,
    // starting from a negative minimum, would fit.
    return std::clamp(ATickMin + half + half, -DBL_MAX, DBL_MAX);
}

} // namespace

const TClassInfo& TNZDisplayAxis::StaticClassInfo()
{
    using C = TNZDisplayAxis;
    static const TClassInfo& info = TClassBuilder<C>("TNZDisplayAxis")
                                        .Property("Color", &C::Color, &C::SetColor)
                                        .Default(clWhite)
                                        .Property("Font", &C::GetFont)
                                        .Property("Format", &C::Format)
                                        .Property("Min", &C::Min, &C::SetMin)
                                        .Property("Max", &C::Max, &C::SetMax)
                                        .Property("Zooming", &C::Zooming)
                                        .Property("AxisLabel", &C::AxisLabel, &C::SetAxisLabel)
                                        .Property("Button", &C::Button, &C::SetButton)
                                        .Property("ToolBar", &C::ToolBar, &C::SetToolBar)
                                        .Property("_ToolBar", &C::GetPlaceholder, &C::SetPlaceholder)
                                        .Property("_Button", &C::GetPlaceholder, &C::SetPlaceholder)
                                        .Build();
    return info;
}

// The limit callbacks only capture the axis here and run at the first read. Several of them end in
// pure virtual methods such as GetAutoMin, so no cached limit may be read before the derived
// class's constructor is running.
TNZDisplayAxis::TNZDisplayAxis(INZDisplayHost* ADisplay, bool AIsXAxis)
    : TNZTrackingOptionalAxis(ADisplay),
      FDataTotal([this] { return GetAutoMin(); }, [this] { return GetAutoMax(); },
                 [this] { return GetDataZoomedMin(); }, [this] { return GetDataZoomedMax(); }),
      FScaleTotalReal([this] { return GetScaleMin(); }, [this] { return GetScaleMax(); },
                      [this] { return GetZoomedRealMin(); }, [this] { return GetZoomedRealMax(); }),
      FScaleTick([this] { return GetTickMin(); }, [this] { return GetTickMax(); },
                 [this] { return GetZoomedScaleMin(); }, [this] { return GetZoomedScaleMax(); }),
      FIsXAxis(AIsXAxis)
{
    // Made right after the axis view, so the toolbar follows its axis in the
    // display's components.
    FToolBar = std::make_unique<TNZAxisToolBar>(this);
    FFont.SetColor(clWhite);
    FFont.SetName("Arial");
    FFont.SetSize(8);
    // Attached after the default colour, name and size are set, so those assignments do not start
    // a recalculation of a display whose axis is still half built.
    FFont.OnChange = [this](TObject*) { StepChanged(); };
    const TNotifyEvent changed([this](TObject*) { ValueChanged(); });
    FMin = std::make_unique<TNZAxisValue>(ADisplay, changed);
    FMax = std::make_unique<TNZMaxAxisValue>(ADisplay, changed);
    // A recomputed full tick limit reports its movement here: the minimum's change goes to PanBy,
    // the maximum's to PanHook. Both do nothing in this class. The first computation reports the
    // distance from 0, the cache's initial value.
    FScaleTick.Full().Min().OnChange = [this](double change) { PanBy(change); };
    FScaleTick.Full().Max().OnChange = [this](double change) { PanHook(change); };
    FFormat = std::make_unique<TNZAxisFormat>(ADisplay);
    FButton = std::make_unique<TNZViewButtonSettings>(
        this, FLock, TNotifyEvent([this](TObject*) { FDisplay->InvalidateRefresh(); }));
    FZooming = std::make_unique<TNZDisplayAxisZoom>(ADisplay, this);
    FAxisLabel = std::make_unique<TNZDisplayTitleLabel>(this, FLock, changed);
    FDisplay->Axes().push_back(this);
    (AIsXAxis ? FDisplay->XAxes() : FDisplay->YAxes()).push_back(this);
}

TNZDisplayAxis::~TNZDisplayAxis()
{
    // ReleaseAxis is expected to take the element off the list. When the count stays the same the
    // element is removed here, since the loop would otherwise meet it again without end.
    while (FAssociatedElements.Count() > 0) {
        const int count = FAssociatedElements.Count();
        INZAxisElement* element = FAssociatedElements.GetItem(0);
        element->ReleaseAxis(this);
        if (FAssociatedElements.Count() == count) FAssociatedElements.Remove(element);
    }
    // The axis leaves the display's lists before its channels are released, so a channel looking
    // for another axis there cannot find this one.
    Erase(FDisplay->Axes(), this);
    Erase(FIsXAxis ? FDisplay->XAxes() : FDisplay->YAxes(), this);
    // Each bound channel goes back to its main axis, which takes it off
    // this list; one that does not is dropped so the loop ends.
    while (!FAssociatedChannels.empty()) {
        INZAxisChannel* channel = FAssociatedChannels.front();
        channel->ReleaseAxis(this);
        if (!FAssociatedChannels.empty() && FAssociatedChannels.front() == channel)
            FAssociatedChannels.erase(FAssociatedChannels.begin());
    }
    // The toolbar asks its axis for its place: it goes while the axis is whole.
    FToolBar.reset();
}

void TNZDisplayAxis::SetToolBar(TNZAxisToolBar* Value) { FToolBar->Assign(Value); }

void TNZDisplayAxis::AssociateChannel(INZAxisChannel* AChannel)
{
    // Binding the same channel twice keeps one entry at its first position, yet the limits are
    // dropped either way.
    if (std::find(FAssociatedChannels.begin(), FAssociatedChannels.end(), AChannel) == FAssociatedChannels.end())
        FAssociatedChannels.push_back(AChannel);
    InvalidateCachedValues(true);
}

void TNZDisplayAxis::DissociateChannel(INZAxisChannel* AChannel)
{
    const auto it = std::find(FAssociatedChannels.begin(), FAssociatedChannels.end(), AChannel);
    if (it != FAssociatedChannels.end()) FAssociatedChannels.erase(it);
    InvalidateCachedValues(true);
}

void TNZDisplayAxis::ApplyAssociatedIndexes()
{
    // A binding may move an element to another axis's list: walk a copy.
    std::vector<INZAxisElement*> elements;
    for (int i = 0; i < FAssociatedElements.Count(); ++i)
        elements.push_back(FAssociatedElements.GetItem(i));
    for (INZAxisElement* element : elements)
        element->ApplyAxisIndexes();
}

void TNZDisplayAxis::RemoveAdditionalAxis(TNZDisplayAxis* AAxis) { Erase(FAdditionalAxes, AAxis); }

void TNZDisplayAxis::SetColor(TColor Value)
{
    FLock->Setter(FColor, Value, [this] { FDisplay->InvalidateRefresh(); });
}

void TNZDisplayAxis::SetMin(TNZAxisValue* Value)
{
    // The settings are assigned into the object the axis already owns, so a pointer obtained from
    // Min() stays valid and the change handler stays attached.
    FMin->Assign(Value);
    FValidStep = false;
    FDisplay->Recalculate();
}

void TNZDisplayAxis::SetMax(TNZMaxAxisValue* Value)
{
    FMax->Assign(Value);
    FValidStep = false;
    FDisplay->Recalculate();
}

void TNZDisplayAxis::SetReversed(bool Value)
{
    if (FLock->Setter(FReversed, Value)) FDisplay->ScaleChanged();
}

void TNZDisplayAxis::SetOnCustomLabel(const TNZCustomAxisLabelEvent& Value)
{
    // The write lock is held until the method returns, so it covers both the exchange of the
    // handler and the request to recalculate.
    const Ref<IGKLockSection> section = FLock->WriteLock();
    FOnCustomLabel = Value;
    FDisplay->Recalculate();
}

// Shared change handler of Min, Max and the caption. It drops the full data limits as well as the
// zoomed ones, because the change may concern a full limit.
void TNZDisplayAxis::ValueChanged()
{
    FDisplay->Recalculate();
    InvalidateCachedValues(true);
}

void TNZDisplayAxis::StepChanged()
{
    FValidStep = false;
    FDisplay->Recalculate();
}

void TNZDisplayAxis::InvalidateStep() { FDisplay->Recalculate(); }

// A zoom leaves the full data limits as they are, so a partial call keeps them and saves computing
// them again. Tick and real limits are dropped whole in both cases. The next read of a full tick
// limit therefore calls PanBy or PanHook again, with a change of 0 if the limit has not moved.
void TNZDisplayAxis::InvalidateCachedValues(bool AFull)
{
    if (AFull)
        FDataTotal.Invalidate();
    else
        FDataTotal.Zoomed().Invalidate();
    FScaleTotalReal.Invalidate();
    FScaleTick.Invalidate();
}

// The zoomed tick limit is the zoomed data limit carried over by proportion. With data 0 to 1000
// and ticks 0 to 10, a window starting at data value 250 starts at tick 2.5.
double TNZDisplayAxis::GetZoomedScaleMin()
{
    const double dataMax = DataFullMax(), dataMin = DataFullMin();
    const double zoomed = DataZoomedMin();
    return DataRangeToTicks(zoomed, dataMin, dataMax, TickFullMin(), TickFullMax());
}

double TNZDisplayAxis::GetZoomedScaleMax()
{
    const double dataMax = DataFullMax(), dataMin = DataFullMin();
    const double zoomed = DataZoomedMax();
    return DataRangeToTicks(zoomed, dataMin, dataMax, TickFullMin(), TickFullMax());
}

double TNZDisplayAxis::GetZoomedRealMin()
{
    double d = DataFullMax() - DataFullMin();
    if (d == 0) d = 1;
    return (RealFullMax() - RealFullMin()) * DataZoomedMin() / d;
}

double TNZDisplayAxis::GetZoomedRealMax()
{
    double d = DataFullMax() - DataFullMin();
    if (d == 0) d = 1;
    return (RealFullMax() - RealFullMin()) * DataZoomedMax() / d;
}

int TNZDisplayAxis::GetDataViewStart() const
{
    const TNZScopeDataView* view = FDisplay->GetDataView();
    return GetIsVerticalAxis() ? view->Top() : view->Left();
}

int TNZDisplayAxis::GetDataViewLength() const
{
    const TNZScopeDataView* view = FDisplay->GetDataView();
    return GetIsVerticalAxis() ? view->Height() : view->Width();
}

TNZScaleMap TNZDisplayAxis::ValueMap(double AMin, double AMax) const
{
    return TNZScaleMap(AMin, AMax, GetDataViewLength(), GetScaleMode() != smLinear, GetValueDirectionReversed());
}

void TNZDisplayAxis::GetValueRange(double& AOffset, double& AFactor, double AMin, double AMax) const
{
    const TNZScaleMap map = ValueMap(AMin, AMax);
    AOffset = map.Offset();
    AFactor = map.Factor();
}

int TNZDisplayAxis::ScaleToPixel(double AValue)
{
    double zmin = 0, zmax = 0;
    ZoomedTickWindow(zmin, zmax);
    const double factor = ValueMap(zmin, zmax).Factor();
    // Distances in halves, so a window near the largest double maps too.
    double w = HalfSpan(zmin, zmax);
    // Keeps the divisions below from dividing by 0 for an empty window; it is halved because the
    // spans compared with it are halves too.
    if (w == 0) w = 0.00001 / 2;
    const int s = GetDataViewStart();
    const int l = GetDataViewLength();
    const bool p = GetPixelReversed();
    const bool log = GetLogScale();
    if (!GetIsVerticalAxis()) {
        if (log)
            return p ? s + RoundEven((SLog(zmax) - SLog(AValue)) * factor)
                     : s + RoundEven((SLog(AValue) - SLog(zmin)) * (-factor));
        return p ? s + RoundEven(l * HalfSpan(AValue, zmax) / w) : s + RoundEven(l * HalfSpan(zmin, AValue) / w);
    }
    if (log)
        return p ? s + RoundEven((SLog(AValue) - SLog(zmin)) * (-factor))
                 : s + RoundEven((SLog(zmax) - SLog(AValue)) * factor);
    return p ? s + RoundEven(l * HalfSpan(zmin, AValue) / w) : s + RoundEven(l * HalfSpan(AValue, zmax) / w);
}

double TNZDisplayAxis::PixelToAxisValue(int APixel, const TRect& ARect, double AMin, double AMax) const
{
    const bool vertical = GetIsVerticalAxis();
    const bool reversed = GetPixelReversed();
    if (!GetLogScale()) {
        // In halves, so a window near the largest double maps too.
        double w = HalfSpan(AMin, AMax);
        if (w == 0) w = 0.00001 / 2;
        const double c = vertical ? ARect.Bottom - ARect.Top - 1 : ARect.Right - ARect.Left - 1;
        // Pixels are counted from the edge where the maximum lies, so the distance is subtracted
        // from AMax. With Left 0, Right 101 and window 0 to 10, c is 100; pixel 51 is 50 pixels
        // from the right, half is 50 * 5 / 100 = 2.5, and the value is 10 - 5 = 5.
        const double pixels = !vertical ? (reversed ? APixel - ARect.Left : ARect.Right - APixel)
                                        : (reversed ? ARect.Bottom - APixel : APixel - ARect.Top);
        const double half = pixels * w / c;
        const double distance = 2 * half;
        // When doubling overflows, the half is subtracted twice, which can stay finite if AMax is
        // large and positive.
        return std::isfinite(distance) ? AMax - distance : AMax - half - half;
    }
    const double o = SLog(AMax);
    const double m = SLog(AMin);
    double w = o - m;
    if (w == 0) w = 0.00001;
    const double c = vertical ? ARect.Bottom - ARect.Top - 1 : ARect.Right - ARect.Left - 1;
    // The pixel distances of the maximum and the minimum from signed-log zero, each rounded to a
    // whole pixel. With signed logs 1 and 3 over 100 pixels, e is 150 and c2 is 50.
    const double e = std::nearbyint(c * o / w);
    const double c2 = std::nearbyint(c * m / w);
    // A zero pixel count (a maximum of 0, or a minimum of 0) would divide 0
    // by 0: the value at that end is the end itself.
    auto over = [](double numerator, double value, double count) {
        return count == 0 ? value : numerator * value / count;
    };
    double a;
    if (!vertical) {
        if (reversed) {
            a = over(e - (APixel - ARect.Left), o, e);
        } else {
            const double t = c2 + (APixel - ARect.Left);
            // Scales by the end farther from signed-log zero: its pixel count is the larger one,
            // so rounding it matters less and it is not 0. With e 150 and c2 50, a pixel 50 from
            // the left gives t = 100 and the signed log 100 * 3 / 150 = 2.
            a = std::fabs(o) > std::fabs(m) ? over(t, o, e) : over(t, m, c2);
        }
    } else if (!reversed) {
        a = over(e - (APixel - ARect.Top), o, e);
    } else {
        const double t = e - (ARect.Bottom - APixel);
        a = std::fabs(o) > std::fabs(m) ? over(t, o, e) : over(t, m, c2);
    }
    return SLogInverse(a);
}

double TNZDisplayAxis::PixelToScale(int APosition)
{
    // The window passed in is the zoomed data window, so the result is a data value, not a tick
    // value.
    return PixelToAxisValue(APosition, FDisplay->GetDataView()->DrawRect(), DataZoomedMin(), DataZoomedMax());
}

bool TNZDisplayAxis::GetValueAt(int X, int Y, double& AxisPos)
{
    const TNZScopeDataView* view = FDisplay->GetDataView();
    if (!view->DrawRect().Contains({X, Y})) return false;
    const double zmin = TickZoomedMin();
    const double zmax = TickZoomedMax();
    const double left = view->Left(), top = view->Top(), width = view->Width(), height = view->Height();
    // The label alignment decides the edge from which values grow: left for 0, right for 1, bottom
    // for 2 and top otherwise. With left 50, width 200 and window 0 to 10, X = 100 gives 2.5 for
    // alignment 0 and 7.5 for 1.
    switch (GetLabelAlign()) {
    case 0: AxisPos = (X - left) * (zmax - zmin) / width + zmin; break;
    case 1: AxisPos = (left + width - X) * (zmax - zmin) / width + zmin; break;
    case 2: AxisPos = (height + top - Y) * (zmax - zmin) / height + zmin; break;
    default: AxisPos = (Y - top) * (zmax - zmin) / height + zmin; break;
    }
    return true;
}

double TNZDisplayAxis::TickToData(double X)
{
    // An empty tick range would make the division below divide by 0. Otherwise ticks 0 to 10 over
    // data 0 to 1000 turn 2.5 into 250.
    if (TickFullMin() == TickFullMax()) return X;
    return (X - TickFullMin()) * (DataFullMax() - DataFullMin()) / (TickFullMax() - TickFullMin()) + DataFullMin();
}

double TNZDisplayAxis::DataToTick(double X)
{
    if (DataFullMin() == DataFullMax()) return X;
    return (X - DataFullMin()) * (TickFullMax() - TickFullMin()) / (DataFullMax() - DataFullMin()) + TickFullMin();
}

double TNZDisplayAxis::RealToTick(double X)
{
    if (RealFullMin() == RealFullMax()) return X;
    return (X - RealFullMin()) * (TickFullMax() - TickFullMin()) / (RealFullMax() - RealFullMin()) + TickFullMin();
}

double TNZDisplayAxis::RealToData(double X)
{
    if (RealFullMin() == RealFullMax()) return X;
    return (X - RealFullMin()) * (DataFullMax() - DataFullMin()) / (RealFullMax() - RealFullMin()) + DataFullMin();
}

double TNZDisplayAxis::DataSpanToTick(double X)
{
    if (DataFullMin() == DataFullMax()) return X;
    // X is a distance in data units rather than a position, so the data minimum is not subtracted.
    // The result is the tick value that far above the full tick minimum: a span of 5 in data 0 to
    // 10 with ticks 100 to 200 gives 150.
    return (TickFullMax() - TickFullMin()) * X / (DataFullMax() - DataFullMin()) + TickFullMin();
}

void TNZDisplayAxis::IntZoom(TNZZoomOperation, double AValue)
{
    const double zmin = TickZoomedMin();
    const double zmax = TickZoomedMax();
    const double w = zmax - zmin;
    // Half the growth goes to each end, which keeps the centre. For the window 20 to 40, a factor
    // of 0.5 gives d = -5 and the window 25 to 35; a factor of 2 gives d = 10 and the window 10 to
    // 50.
    const double d = (w * AValue - w) / 2;
    FZoomMax = zmax + d;
    FZoomMin = zmin - d;
    ClampZoom();
    FZoomed = true;
    FValidStep = false;
    // Comes after the new window is stored, so a later read cannot cache limits of the old one.
    // The full data limits stay, as zooming does not alter them.
    InvalidateCachedValues(false);
    FDisplay->Recalculate();
}

// Applies only the enabled bounds, and their order matters: position first, width last. A bound
// crossed by one end shifts both ends, so the window keeps its width where it can.
void TNZDisplayAxis::ClampZoom()
{
    const TNZDisplayOptionalValue& minHigh = *FMin->Range()->High();
    const TNZDisplayOptionalValue& minLow = *FMin->Range()->Low();
    const TNZDisplayOptionalValue& maxHigh = *FMax->Range()->High();
    const TNZDisplayOptionalValue& maxLow = *FMax->Range()->Low();
    const TNZDisplayOptionalValue& zoomLow = *FZooming->Range()->Low();
    const TNZDisplayOptionalValue& zoomHigh = *FZooming->Range()->High();
    if (minHigh.Enabled() && FZoomMin > minHigh.Value()) {
        FZoomMax -= FZoomMin - minHigh.Value();
        FZoomMin = minHigh.Value();
    }
    if (minLow.Enabled() && FZoomMin < minLow.Value()) {
        // The difference is negative here, so subtracting it moves the maximum up. A window -5 to
        // 15 with a lowest minimum of 0 becomes 0 to 20; if the maximum may not exceed 18, it is
        // cut to 0 to 18 and loses width.
        FZoomMax -= FZoomMin - minLow.Value();
        FZoomMin = minLow.Value();
        if (maxHigh.Enabled() && FZoomMax > maxHigh.Value()) FZoomMax = maxHigh.Value();
    }
    if (maxHigh.Enabled() && FZoomMax > maxHigh.Value()) {
        FZoomMin -= FZoomMax - maxHigh.Value();
        FZoomMax = maxHigh.Value();
    }
    if (maxLow.Enabled() && FZoomMax < maxLow.Value()) {
        FZoomMin -= FZoomMax - maxLow.Value();
        FZoomMax = maxLow.Value();
        if (minHigh.Enabled() && FZoomMin > minHigh.Value()) FZoomMin = minHigh.Value();
    }
    auto widen = [this](double width) {
        // Sets the width about the centre, and so also narrows. The window 10 to 12 with width 10
        // has centre 11 and becomes 6 to 16. Adding half the span to the minimum avoids the sum of
        // both ends, which could overflow.
        const double c = FZoomMin + (FZoomMax - FZoomMin) / 2;
        FZoomMin = c - width / 2;
        FZoomMax = c + width / 2;
    };
    // The range keeps Low at or below High, so a window widened to Low does not then break the
    // upper bound.
    if (zoomLow.Enabled() && FZoomMax - FZoomMin < zoomLow.Value()) widen(zoomLow.Value());
    if (zoomHigh.Enabled() && FZoomMax - FZoomMin > zoomHigh.Value()) widen(zoomHigh.Value());
}

bool TNZDisplayAxis::GetCanZoomIn()
{
    const double zmin = TickZoomedMin(), zmax = TickZoomedMax();
    const TNZDisplayOptionalValue& zoomLow = *FZooming->Range()->Low();
    // A window exactly at the smallest width cannot shrink; the negated comparison also refuses a
    // width that is not a number.
    if (zoomLow.Enabled() && !(zmax - zmin > zoomLow.Value())) return false;
    const TNZDisplayOptionalValue& maxLow = *FMax->Range()->Low();
    const TNZDisplayOptionalValue& minHigh = *FMin->Range()->High();
    // Zooming in lowers the maximum and raises the minimum. Unless both movements are bounded, one
    // end is still free. With both bounded it is refused only when both ends have arrived: a
    // lowest maximum of 20 and a highest minimum of 10 stop the window 10 to 20.
    if (!maxLow.Enabled() || !minHigh.Enabled()) return true;
    return !(zmax <= maxLow.Value() && zmin >= minHigh.Value());
}

bool TNZDisplayAxis::GetCanZoomOut()
{
    const double zmin = TickZoomedMin(), zmax = TickZoomedMax();
    const TNZDisplayOptionalValue& zoomHigh = *FZooming->Range()->High();
    if (zoomHigh.Enabled() && zmax - zmin >= zoomHigh.Value()) return false;
    const TNZDisplayOptionalValue& maxHigh = *FMax->Range()->High();
    const TNZDisplayOptionalValue& minLow = *FMin->Range()->Low();
    // The mirror image of GetCanZoomIn: zooming out is refused only when the maximum has reached
    // its upper bound and the minimum its lower one, so one free end is enough to go on.
    if (!maxHigh.Enabled() || !minLow.Enabled()) return true;
    return !(zmax >= maxHigh.Value() && zmin <= minLow.Value());
}

void TNZDisplayAxis::ResetAxisZoom()
{
    // Only the flag is cleared. FZoomMin and FZoomMax keep the last window, so their values mean
    // nothing unless IsZoomed() is true.
    FZoomed = false;
    InvalidateCachedValues(false);
    FDisplay->Recalculate();
}

void TNZDisplayAxis::FormatTickLabel(std::string& AText, double AValue)
{
    FormatRealValue(FFormat->FixedPrecision(), FFormat->Precision(), FFormat->PrecisionMode() == dpmScientific, AValue,
                    TickZoomedMax(), TickZoomedMin(), AText);
    if (!FOnCustomLabel) return;
    // Cleared before each call, so a text set for an earlier label is not used again. The handler
    // can change AText directly or call SetTickText; if it does both, the text from SetTickText
    // wins.
    FNewText = false;
    FOnCustomLabel(this, AValue, AText);
    if (FNewText) AText = FNewTickText;
}

void TNZDisplayAxis::SetTickText(const std::string& AValue)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    FNewTickText = AValue;
    FNewText = true;
}

void TNZDisplayAxis::EnumerateTicks(bool AFromEnd, TCanvas* ACanvas, bool AGrid, bool AAllTicks,
                                    const TNZTickPainter& AVerticalAxisPainter,
                                    const TNZTickPainter& AHorizontalAxisPainter)
{
    const TNZTickPainter& painter = GetIsVerticalAxis() ? AVerticalAxisPainter : AHorizontalAxisPainter;
    const double zmin = TickZoomedMin();
    const double zmax = TickZoomedMax();
    // Y axes walk downwards from their maximum on the screen, X axes the
    // other way; a reversed axis swaps the walk.
    const bool mirrored = IsXAxis() ? !GetValueReversed() : GetValueReversed();
    // The label height serves as the distance handed to the tick calculation, and half of it goes
    // to the painting step.
    const int distance = GetLabelsHeight();
    const std::vector<TNZTick> ticks =
        AxisTicks(ValueMap(zmin, zmax), AFromEnd, AGrid, mirrored, zmax, zmin, AAllTicks, distance);
    PaintTicks(ticks, distance / 2, ACanvas, painter);
}
