/*
 * Keeps a trace's settings, axis bindings and link lists in step with the display that owns it.
 * Both axis setters run through BindAxis, which moves the channel from one axis's list to another
 * under the lock, records the chart's index for it, then asks for a redraw once the lock is
 * released. Indexes read from a stream whose axis is not there yet wait in FXAxisIndex and
 * FYAxisIndex until ApplyAxisIndexes runs. Legend highlighting is held in the shared data view
 * rather than in the channel, so destruction has to clear it there.
 */
#include "scope/channels/display_channel.h"

#include <algorithm>
#include <cmath>

#include "platform/classes/filer.h"
#include "platform/controls/input.h"
#include "platform/graphics/color_type.h"
#include "scope/axes/axis_numbering.h"
#include "scope/axes/display_axis.h"
#include "scope/base/scope_math.h"
#include "scope/display/display_host.h"
#include "scope/display/highlighting.h"
#include "scope/markers/marker_chart.h"
#include "scope/views/data_view.h"

using namespace platform;

const TClassInfo& TNZDisplayChannel::StaticClassInfo()
{
    using C = TNZDisplayChannel;
    // Built once, on the first call. The two axis indexes are marked Stored(false) because
    // DefineProperties writes them itself, as the "AxisIndex_" list.
    static const TClassInfo& info = TClassBuilder<C>("TNZDisplayChannel")
                                        .Property("XAxisIndex", &C::XAxisIndex, &C::SetXAxisIndex)
                                        .Stored(false)
                                        .Property("YAxisIndex", &C::YAxisIndex, &C::SetYAxisIndex)
                                        .Stored(false)
                                        .Property("Color", &C::Color, &C::SetColor)
                                        .Type(TColorTypeInfo())
                                        .Property("Width", &C::Width, &C::SetWidth)
                                        .Default(1)
                                        .Property("Points", &C::Points, &C::SetPoints)
                                        .Property("ChannelMode", &C::ChannelMode, &C::SetChannelMode)
                                        .Property("MouseCursor", &C::MouseCursor, &C::SetMouseCursor)
                                        .Default(static_cast<std::int16_t>(crHandPoint))
                                        .Build();
    return info;
}

TNZDisplayChannel::TNZDisplayChannel(TCollection* Collection)
    : TNZSceneItem(Collection),
      FPoints(std::make_unique<TNZScopePoints>(FOwner)),
      FDrawGapsBuffer(TNZIntegerBuffer::Create()),
      FXDrawDataBuffer(TNZRealBuffer::Create()),
      FYDrawDataBuffer(TNZRealBuffer::Create()),
      FScaledIntDrawBufferX(TNZIntegerBuffer::Create()),
      FScaledIntDrawBufferY(TNZIntegerBuffer::Create()),
      FScaledRealDrawBufferX(TNZRealBuffer::Create())
{
    // These are second references to the same buffers, not copies: until one of the pair is
    // replaced, what is written through either name is seen through both.
    FDownsampledIntDrawBufferX = FScaledIntDrawBufferX;
    FDownsampledIntDrawBufferY = FScaledIntDrawBufferY;
    FDownsampledGapsBuffer = FDrawGapsBuffer;
}

void TNZDisplayChannel::AfterConstruction()
{
    // Bound before the collection hears of the channel, so whoever it tells
    // sees the main axes.
    SetXAxis(nullptr);
    SetYAxis(nullptr);
    inherited::AfterConstruction();
}

TNZDisplayChannel::~TNZDisplayChannel()
{
    // The axes keep no pointer to a channel that is gone.
    if (FXAxis) FXAxis->DissociateChannel(this);
    if (FYAxis) FYAxis->DissociateChannel(this);
    while (!FLinkList.empty())
        Free(FLinkList.back()); // each link leaves the list as it goes
    // BeforeDestruction has normally emptied this list already, and then the call does nothing; a
    // link added since is still told.
    TellChannelLinks();
    // The data view keeps no pointer to a channel that is gone.
    if (TNZScopeDataView* view = DataView()) {
        // The view is shared by the display's channels, so each pointer is cleared only if it
        // names this one.
        if (view->FExtHighlightChannel == this) view->FExtHighlightChannel = nullptr;
        if (view->FHighlightedChannel == this) view->FHighlightedChannel = nullptr;
        view->Forget(this);
    }
    if (FOwner) FOwner->Recalculate();
}

void TNZDisplayChannel::BeforeDestruction()
{
    // Runs ahead of the destructor, while virtual calls on the channel still reach the derived
    // class.
    TellChannelLinks();
    inherited::BeforeDestruction();
}

void TNZDisplayChannel::TellChannelLinks()
{
    // Takes the front afresh on each pass because ChannelRemoved may call RemoveChannelLink and
    // change the list, which would invalidate an iterator. Each pass shortens the list by at least
    // one entry, either by the link itself or by the erase below, so the loop ends.
    while (!FChannelLinks.empty()) {
        INZChannelLinkEnd* link = FChannelLinks.front();
        link->ChannelRemoved(this);
        // A link that did not leave the list on its own is dropped here.
        if (!FChannelLinks.empty() && FChannelLinks.front() == link) FChannelLinks.erase(FChannelLinks.begin());
    }
}

// Null both when there is no owner and when the owner does not number its axes; callers treat the
// two cases alike.
INZAxisNumbering* TNZDisplayChannel::AxisNumbering() const { return dynamic_cast<INZAxisNumbering*>(FOwner); }

bool TNZDisplayChannel::IsVertical() const { return FOwner && FOwner->GetIsVertical(); }

int TNZDisplayChannel::GetPlotBegin() const
{
    // Needs an owner with a data view; unlike IsVertical, it does not check for one.
    const TRect r = FOwner->GetDataView()->DrawRect();
    return IsVertical() ? r.Top : r.Left;
}

// --- properties ------------------------------------------------------------------

void TNZDisplayChannel::SetColor(TColor Value) { FLock->Setter(FColor, Value); }

void TNZDisplayChannel::SetWidth(std::int32_t Value) { FLock->SetterMinMax(FWidth, Value, 1, 2000); }

void TNZDisplayChannel::SetMouseCursor(TCursor Value) { FLock->Setter(FMouseCursor, Value); }

void TNZDisplayChannel::SetChannelMode(TNZScopeChannelMode Value)
{
    {
        // The inner block releases the lock before the refresh is requested. An unchanged mode, or
        // a section that was not obtained, returns without a refresh.
        const Ref<IGKLockSection> section = FLock->WriteLock();
        if (!RQSectionHeld(section) || Value == FChannelMode) return;
        FChannelMode = Value;
    }
    FOwner->InvalidateRefresh();
}

void TNZDisplayChannel::SetPoints(TNZScopePoints* Value)
{
    // The channel keeps its own FPoints object and passes Value to its Assign, so pointers
    // obtained from Points() stay good.
    FPoints->Assign(Value);
    FOwner->InvalidateRefresh();
}

void TNZDisplayChannel::PropertyChanged()
{
    if (FOwner) FOwner->Recalculate();
}

void TNZDisplayChannel::Invalidate()
{
    if (FOwner) FOwner->Recalculate();
}

void TNZDisplayChannel::Changed()
{
    // The scope channel renames its pins first; the base redraws.
    Invalidate();
}

// --- axes --------------------------------------------------------------------------

TNZDisplayAxis* TNZDisplayChannel::GetXAxis() const
{
    // The fallback matters while nothing is bound, for example when the owner had no main axis at
    // binding time; the result is null if there is still none.
    return FXAxis ? FXAxis : (FOwner ? FOwner->GetMainXAxis() : nullptr);
}

TNZDisplayAxis* TNZDisplayChannel::GetYAxis() const
{
    return FYAxis ? FYAxis : (FOwner ? FOwner->GetMainYAxis() : nullptr);
}

void TNZDisplayChannel::BindAxis(bool AY, TNZDisplayAxis* Value)
{
    // A reference to the member, so that one body serves both axes and the assignment below
    // changes the binding itself.
    TNZDisplayAxis*& field = AY ? FYAxis : FXAxis;
    {
        const Ref<IGKLockSection> section = FLock->WriteLock();
        if (!RQSectionHeld(section)) return;
        // Null is let through, since it stands for the main axis and is resolved next; the second
        // comparison then catches a channel that is already on the main axis.
        if (Value && Value == field) return;
        TNZDisplayAxis* main = FOwner ? (AY ? FOwner->GetMainYAxis() : FOwner->GetMainXAxis()) : nullptr;
        TNZDisplayAxis* axis = Value ? Value : main;
        if (axis == field) return;
        // The old axis must be released before the field is overwritten, as the field is the only
        // record of it here.
        if (field) field->DissociateChannel(this);
        field = axis;
        if (field) field->AssociateChannel(this);
        // Keeps the stored index in line with the binding, so a later ApplyAxisIndexes picks the
        // same axis again. Without a chart the stored index stays as it was.
        if (INZAxisNumbering* chart = AxisNumbering())
            (AY ? FYAxisIndex : FXAxisIndex) = AY ? chart->GetYAxisIndex(axis) : chart->GetXAxisIndex(axis);
    }
    InvalidateChannel();
    if (FOwner) FOwner->Recalculate();
}

int TNZDisplayChannel::GetYAxisIndex() const
{
    INZAxisNumbering* chart = AxisNumbering();
    // 0 is also the answer when no axis is bound or the owner has no numbering, so it does not
    // prove that axis 0 is in use.
    return FYAxis && chart ? chart->GetYAxisIndex(FYAxis) : 0;
}

int TNZDisplayChannel::GetXAxisIndex() const
{
    INZAxisNumbering* chart = AxisNumbering();
    return FXAxis && chart ? chart->GetXAxisIndex(FXAxis) : 0;
}

void TNZDisplayChannel::SetYAxisIndex(int Value)
{
    if (Value < 0) return;
    INZAxisNumbering* chart = AxisNumbering();
    // An index without an axis changes neither the binding nor the stored index.
    if (TNZDisplayAxis* axis = chart ? chart->GetYAxis(Value) : nullptr) SetYAxis(axis);
}

void TNZDisplayChannel::SetXAxisIndex(int Value)
{
    if (Value < 0) return;
    INZAxisNumbering* chart = AxisNumbering();
    if (TNZDisplayAxis* axis = chart ? chart->GetXAxis(Value) : nullptr) SetXAxis(axis);
}

void TNZDisplayChannel::ReleaseAxis(TNZDisplayAxis* AAxis)
{
    // Compares with the axis in effect, Y first; an axis that is neither of the two is ignored.
    if (AAxis == GetYAxis())
        SetYAxis(nullptr);
    else if (AAxis == GetXAxis())
        SetXAxis(nullptr);
}

void TNZDisplayChannel::ApplyAxisIndexes()
{
    SetYAxisIndex(FYAxisIndex);
    SetXAxisIndex(FXAxisIndex);
}

void TNZDisplayChannel::DefineProperties(TFiler& Filer)
{
    inherited::DefineProperties(Filer);
    Filer.DefineProperty(
        "AxisIndex_", [this](TReader& Reader) { ReadAxisIndexes(Reader); },
        [this](TWriter& Writer) { WriteAxisIndexes(Writer); }, true);
}

void TNZDisplayChannel::WriteAxisIndexes(TWriter& Writer)
{
    // Y goes first, then X, and ReadAxisIndexes relies on that order. Without a chart both are
    // written as 0.
    INZAxisNumbering* chart = AxisNumbering();
    Writer.WriteListBegin();
    Writer.WriteInteger(chart ? chart->GetYAxisIndex(GetYAxis()) : 0);
    Writer.WriteInteger(chart ? chart->GetXAxisIndex(GetXAxis()) : 0);
    Writer.WriteListEnd();
}

void TNZDisplayChannel::ReadAxisIndexes(TReader& Reader)
{
    INZAxisNumbering* chart = AxisNumbering();
    Reader.ReadListBegin();
    // An index whose axis does not exist yet is kept and bound after loading.
    auto bind = [&](int AIndex, bool AY) {
        // Falling back to the main axis can overwrite the stored index through BindAxis, so the
        // index read is stored only afterwards. If 2 is read for Y while only axes 0 and 1 exist,
        // the channel sits on the main axis with FYAxisIndex at 2, and ApplyAxisIndexes binds axis
        // 2 once it exists.
        if (AY)
            SetYAxis(nullptr);
        else
            SetXAxis(nullptr);
        TNZDisplayAxis* axis = chart ? (AY ? chart->GetYAxis(AIndex) : chart->GetXAxis(AIndex)) : nullptr;
        if (axis) {
            if (AY)
                SetYAxis(axis);
            else
                SetXAxis(axis);
        } else {
            (AY ? FYAxisIndex : FXAxisIndex) = AIndex;
        }
    };
    // Each read checks for the end first, so a shorter list leaves the remaining binding alone;
    // surplus values are skipped so that the list end is met where it is expected.
    if (!Reader.EndOfList()) bind(Reader.ReadInteger(), true);
    if (!Reader.EndOfList()) bind(Reader.ReadInteger(), false);
    while (!Reader.EndOfList())
        Reader.SkipValue();
    Reader.ReadListEnd();
}

// --- lists -------------------------------------------------------------------------

namespace {

// Removes one entry only, and does nothing if the item is absent. The add methods do not look for
// duplicates, so an item added twice has to be removed twice.
template <class T>
void RemoveFirst(std::vector<T>& AList, const T& AItem)
{
    auto it = std::find(AList.begin(), AList.end(), AItem);
    if (it != AList.end()) AList.erase(it);
}

} // namespace

void TNZDisplayChannel::AddChannelLink(INZChannelLinkEnd* ALink) { FChannelLinks.push_back(ALink); }

void TNZDisplayChannel::RemoveChannelLink(INZChannelLinkEnd* ALink) { RemoveFirst(FChannelLinks, ALink); }

void TNZDisplayChannel::ResolveChannelLinks()
{
    // Walks a copy, because a link may add or remove itself while it resolves its channels.
    const auto links = FChannelLinks;
    for (INZChannelLinkEnd* link : links)
        link->ResolveChannels();
}

void TNZDisplayChannel::AddElementLink(TObject* ALink) { FLinkList.push_back(ALink); }

void TNZDisplayChannel::RemoveElementLink(TObject* ALink) { RemoveFirst(FLinkList, ALink); }

void TNZDisplayChannel::AddHighlightZone(INZPointZone* ALink) { FHighlightZonesList.push_back(ALink); }

void TNZDisplayChannel::RemoveHighlightZone(INZPointZone* ALink) { RemoveFirst(FHighlightZonesList, ALink); }

// --- legend --------------------------------------------------------------------------

TNZScopeDataView* TNZDisplayChannel::DataView() const { return AxisNumbering() ? FOwner->GetDataView() : nullptr; }

bool TNZDisplayChannel::GetIsHighlighted()
{
    const TNZScopeDataView* view = DataView();
    if (!view) return false;
    return view->FHighlightedItem == this ||
           (view->FExtHighlightChannel == this &&
            dynamic_cast<INZMarkerChart*>(FOwner)->Highlighting()->Channels()->HiglightLegendButton());
}

void TNZDisplayChannel::SetLegendHighlight(bool AValue)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    TNZScopeDataView* view = DataView();
    if (!view) return;
    if (!AValue) {
        // Leaving any legend item ends the legend's highlight of a channel.
        if (!view->FExtHighlightChannel) return;
        view->FExtHighlightChannel = nullptr;
        view->InvalidateView();
        return;
    }
    // The option is asked only when switching on; switching off above ignores it, so a highlight
    // can still be ended after the option is turned off.
    if (!dynamic_cast<INZMarkerChart*>(FOwner)->Highlighting()->Channels()->HiglightFromLegend()) return;
    if (view->FExtHighlightChannel == this) return;
    view->FExtHighlightChannel = this;
    view->InvalidateView();
}

void TNZDisplayChannel::DrawPointShape(TCanvas* ACanvas, int AShape, int Left, int Top, int Right, int Bottom, int X,
                                       int Y, int U)
{
    // U shortens the strokes at their right and bottom ends only.
    auto plus = [&] {
        ACanvas->MoveTo(X, Top);
        ACanvas->LineTo(X, Bottom - U);
        ACanvas->MoveTo(Left, Y);
        ACanvas->LineTo(Right - U, Y);
    };
    auto cross = [&] {
        ACanvas->MoveTo(Left, Top);
        ACanvas->LineTo(Right - U, Bottom - U);
        // Starts one pixel inside Right so that both diagonals cross at the centre. In the
        // legend's cell (X+3 to X+10, Y-3 to Y+4, U = 0) each has reached (X+6, Y) after three
        // steps.
        ACanvas->MoveTo(Right - 1, Top);
        ACanvas->LineTo(Left + U - 1, Bottom - U);
    };
    switch (AShape) {
    case psCircle: ACanvas->Ellipse(Left, Top, Right, Bottom); break;
    case psSquare: ACanvas->Rectangle(Left, Top, Right, Bottom); break;
    // Right and Bottom lie just outside the cell, so the far corners are pulled in by one. In the
    // legend the corners are then each 3 pixels from (X+6, Y).
    case psDiamond: ACanvas->Polygon({{X, Top}, {Left, Y}, {X, Bottom - 1}, {Right - 1, Y}}); break;
    case psPlus: plus(); break;
    case psCross: cross(); break;
    case psStar:
        plus();
        cross();
        break;
    default: break;
    }
}

bool TNZDisplayChannel::DrawLegendSymbol(TCanvas* ACanvas, int X, int Y)
{
    ACanvas->Pen()->SetStyle(psSolid);
    if (FChannelMode != cmPoint) {
        ACanvas->Pen()->SetColor(FColor);
        ACanvas->Brush()->SetColor(FColor);
        ACanvas->Brush()->SetStyle(bsSolid);
        ACanvas->Rectangle(X, Y - 1, X + 13, Y + 2);
        if (FPoints->Visible()) {
            // Taking over the points' pen replaces colour, width and style together, so the
            // channel colour and the width of 1 have to be set after it.
            ACanvas->SetPen(FPoints->Pen());
            if (FPoints->UseChannelColor()) {
                ACanvas->Pen()->SetColor(FColor);
                ACanvas->Brush()->SetColor(FColor);
            } else {
                ACanvas->SetBrush(FPoints->Brush());
            }
            ACanvas->Pen()->SetWidth(1);
            // A cell of 7 by 7 pixels around (X+6, Y), the middle of the 13 pixel bar drawn above.
            const int l = X + 3, t = Y - 3, r = X + 10, b = Y + 4;
            DrawPointShape(ACanvas, FPoints->Shape(), l, t, r, b, X + 6, Y, 0);
            // The points' pen may have brought another style; solid is put back for whatever is
            // drawn next.
            ACanvas->Pen()->SetStyle(psSolid);
        }
    } else {
        ACanvas->Pen()->SetColor(FColor);
        ACanvas->Brush()->SetColor(FColor);
        ACanvas->Brush()->SetStyle(bsSolid);
        // Point mode has no bar, only a 3 pixel dot around the same centre, (X+6, Y), and the
        // point settings are not consulted.
        ACanvas->Ellipse(X + 5, Y - 1, X + 8, Y + 2);
    }
    return true;
}
