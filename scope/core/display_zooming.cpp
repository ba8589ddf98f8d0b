// The display's zoom: programmatic zooms, wheel zooms of the whole display
// or of one axis, the undo and redo history of whole-display zoom states,
// the report of every change, and Hold.
#include "framework/components/rq_lock.h"
#include "scope/axes/axis_zoom_state.h"
#include "scope/axes/display_axis.h"
#include "scope/core/data_display.h"
#include "scope/display/display_zoom.h"

using namespace platform;

void TNZDataDisplay::SetHold(bool Value)
{
    const Ref<IGKLockSection> stop = FLock->StopLock();
    if (Value == FHold) return;
    // FHold must change before ProcessNewData runs: TNZScope's version returns at once while it is
    // true, so setting Hold takes nothing in and releasing it does.
    FHold = Value;
    // Releasing takes over what arrived meanwhile.
    ProcessNewData();
    InvalidateRefresh();
}

// These four getters report the zoom window of a zoomed axis, the tick range of an unzoomed one,
// and 0 when there is no main axis in that direction.
double TNZDataDisplay::GetZoomXMin()
{
    TNZDisplayAxis* axis = GetMainXAxis();
    return !axis ? 0 : axis->IsZoomed() ? axis->ZoomMin() : axis->TickZoomedMin();
}

double TNZDataDisplay::GetZoomXMax()
{
    TNZDisplayAxis* axis = GetMainXAxis();
    return !axis ? 0 : axis->IsZoomed() ? axis->ZoomMax() : axis->TickZoomedMax();
}

double TNZDataDisplay::GetZoomYMin()
{
    TNZDisplayAxis* axis = GetMainYAxis();
    return !axis ? 0 : axis->IsZoomed() ? axis->ZoomMin() : axis->TickZoomedMin();
}

double TNZDataDisplay::GetZoomYMax()
{
    TNZDisplayAxis* axis = GetMainYAxis();
    return !axis ? 0 : axis->IsZoomed() ? axis->ZoomMax() : axis->TickZoomedMax();
}

// Fills only the old half of the ranges and must run before any axis moves; DoZoomChanged adds the
// new half for the event.
TNZRealRanges TNZDataDisplay::ReadOldRanges()
{
    TNZRealRanges ranges;
    ranges.XOldMin = GetZoomXMin();
    ranges.XOldMax = GetZoomXMax();
    ranges.YOldMin = GetZoomYMin();
    ranges.YOldMax = GetZoomYMax();
    return ranges;
}

void TNZDataDisplay::DoZoomChanged(TNZRealRanges AOldValues, TNZZoomOperation AOperation)
{
    // Comes before the new ranges are read, and also runs when no handler is set.
    Recalculate();
    if (!OnZoomChanged) return;
    AOldValues.XMin = GetZoomXMin();
    AOldValues.XMax = GetZoomXMax();
    AOldValues.YMin = GetZoomYMin();
    AOldValues.YMax = GetZoomYMax();
    OnZoomChanged(this, AOperation, AOldValues);
}

void TNZDataDisplay::ZoomBy(double XValue, double YValue, bool SaveHistory)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    // Saved before the axes move, since the undo step is a snapshot of their present windows.
    // Without SaveHistory both history lists stay as they are.
    if (SaveHistory) SaveZoomUndo(false);
    const TNZRealRanges old = ReadOldRanges();
    for (TNZDisplayAxis* axis : FYAxes)
        axis->IntZoom(zoZoom, YValue);
    for (TNZDisplayAxis* axis : FXAxes)
        axis->IntZoom(zoZoom, XValue);
    InvalidateRefresh();
    DoZoomChanged(old, zoZoom);
}

// Takes the limits in tick values, the unit of the axis windows; ZoomToData does the same with
// data values. Hold is set here when HoldOnZoom asks for it and is not released afterwards.
void TNZDataDisplay::ZoomTo(double XMin, double XMax, double YMin, double YMax, bool SaveHistory)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (SaveHistory) SaveZoomUndo(false);
    const TNZRealRanges old = ReadOldRanges();
    if (FZooming->HoldOnZoom()) SetHold(true);
    ApplyZoom(zoZoom, true, XMin, XMax, YMin, YMax);
    DoZoomChanged(old, zoZoom);
}

void TNZDataDisplay::ZoomToData(double XMin, double XMax, double YMin, double YMax, bool SaveHistory)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (SaveHistory) SaveZoomUndo(false);
    const TNZRealRanges old = ReadOldRanges();
    if (FZooming->HoldOnZoom()) SetHold(true);
    ApplyZoom(zoZoom, false, XMin, XMax, YMin, YMax);
    DoZoomChanged(old, zoZoom);
}

namespace {

// The main axis zooms to [AMin, AMax] (data values); its additional axes
// follow in proportion to their own zoomed data ranges. The windows hold
// tick values, so each axis converts its data values first.
void ZoomDirection(TNZDisplayAxis* AMain, TNZZoomOperation AOperation, double AMin, double AMax)
{
    if (!AMain) return;
    const double m = AMain->DataZoomedMin();
    const double r = AMain->DataZoomedMax() - m;
    // Both fractions are relative to the main axis's range before the zoom. Going from 0..100 to
    // 25..75 gives fMin = -0.25 and fMax = 0.25, so an additional axis showing 0..10 goes to
    // 2.5..7.5. The test for a zero range avoids a division by zero.
    const double fMin = r == 0 ? 1.0 : (m - AMin) / r;
    const double fMax = r == 0 ? 1.0 : (AMain->DataZoomedMax() - AMax) / r;
    for (int k = 0; k < AMain->AdditionalAxisCount(); ++k) {
        TNZDisplayAxis* axis = AMain->AdditionalAxis(k);
        const double mk = axis->DataZoomedMin();
        const double rk = axis->DataZoomedMax() - mk;
        axis->IntZoomTo(axis->DataToTick(mk - rk * fMin), axis->DataToTick(axis->DataZoomedMax() - rk * fMax),
                        AOperation, true);
    }
    AMain->IntZoomTo(AMain->DataToTick(AMin), AMain->DataToTick(AMax), AOperation, true);
}

} // namespace

void TNZDataDisplay::ApplyZoom(TNZZoomOperation AOperation, bool AAxisUnits, double XMin, double XMax, double YMin,
                               double YMax)
{
    TNZDisplayAxis* x = GetMainXAxis();
    TNZDisplayAxis* y = GetMainYAxis();
    // ZoomDirection compares data ranges, so tick limits are turned into data values first; there
    // each axis converts its own limits back to ticks.
    if (AAxisUnits) {
        if (x) XMin = x->TickToData(XMin), XMax = x->TickToData(XMax);
        if (y) YMin = y->TickToData(YMin), YMax = y->TickToData(YMax);
    }
    ZoomDirection(x, AOperation, XMin, XMax);
    ZoomDirection(y, AOperation, YMin, YMax);
    InvalidateRefresh();
}

// Only resets the axes. The lock, the undo step and the report belong to ZoomOff.
void TNZDataDisplay::ResetZoom()
{
    InvalidateRefresh();
    for (TNZDisplayAxis* axis : FAxes)
        axis->ResetAxisZoom();
}

void TNZDataDisplay::ZoomOff()
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    SaveZoomUndo(false);
    const TNZRealRanges old = ReadOldRanges();
    ResetZoom();
    DoZoomChanged(old, zoZoomOff);
}

void TNZDataDisplay::WheelZoom(const TPoint& APoint, double XFactor, double YFactor)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    // Leaves before SaveZoomUndo, so a disabled wheel adds no undo step and does not clear the
    // redo list.
    if (!FZooming->MouseWheelEnabled()) return;
    if (FZooming->Mode() == zmXAxis) YFactor = 1.0;
    if (FZooming->Mode() == zmYAxis) XFactor = 1.0;
    const TNZRealRanges old = ReadOldRanges();
    SaveZoomUndo(true);
    for (TNZDisplayAxis* axis : FXAxes)
        axis->WheelZoomAt(APoint, XFactor);
    for (TNZDisplayAxis* axis : FYAxes)
        axis->WheelZoomAt(APoint, YFactor);
    DoZoomChanged(old, zoMouseWheel);
}

void TNZDataDisplay::AxisWheelZoom(TNZDisplayAxis* AAxis, const TPoint& APoint, double AFactor)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    // Shares the wheel run with WheelZoom: steps over the whole display followed by steps over one
    // axis are undone together.
    SaveZoomUndo(true);
    const TNZRealRanges old = ReadOldRanges();
    AAxis->WheelZoomAt(APoint, AFactor);
    InvalidateRefresh();
    DoZoomChanged(old, zoMouseWheel);
}

void TNZDataDisplay::SaveZoomUndo(bool AMouseWheel)
{
    // A run of wheel steps is one undo step.
    if (AMouseWheel && FWasMouseWheel) return;
    // Three wheel steps save one state, the one before the first. A zoom saved with false ends the
    // run, so the next wheel step saves again. The early return may skip clearing the redo list
    // because the step that set the flag emptied it, and UndoZoom resets the flag before filling
    // it.
    FWasMouseWheel = AMouseWheel;
    FUndoList->Add(CreateZoomState());
    FRedoList->Clear();
}

// Covers unzoomed axes as well, so restoring a state can also switch a zoom off.
std::unique_ptr<TNZAxisZoomList> TNZDataDisplay::CreateZoomState()
{
    auto state = std::make_unique<TNZAxisZoomList>();
    for (TNZDisplayAxis* axis : FAxes)
        state->Add(axis);
    return state;
}

// Works on window values as the axes hold them, without conversion. The saved axis pointer may be
// stale and is only compared until it has been found in FAxes. Axes added after the state was
// saved keep their present zoom.
void TNZDataDisplay::RestoreZoomState(const TNZAxisZoomList& AAxisList, TNZZoomOperation AOperation)
{
    for (int i = 0; i < AAxisList.Count(); ++i) {
        const TNZAxisZoomListItem& item = AAxisList.Items(i);
        // An axis freed since the state was saved is skipped.
        if (std::find(FAxes.begin(), FAxes.end(), item.Axis) == FAxes.end()) continue;
        if (item.Zoomed)
            item.Axis->IntZoomTo(item.Min, item.Max, AOperation, true);
        else
            item.Axis->ResetAxisZoom();
    }
    InvalidateRefresh();
}

void TNZDataDisplay::UndoZoom()
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    // Reset even when there is nothing to undo, so the next wheel step starts a new undo step.
    FWasMouseWheel = false;
    if (!FUndoList->HasItems()) return;
    const TNZRealRanges old = ReadOldRanges();
    // The present state goes to the redo list before the older one is applied. With A saved and B
    // on screen, undo stores B for redo and brings back A.
    FRedoList->Add(CreateZoomState());
    const std::unique_ptr<TNZAxisZoomList> step = FUndoList->Get();
    RestoreZoomState(*step, zoUndo);
    DoZoomChanged(old, zoUndo);
}

void TNZDataDisplay::RedoZoom()
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!FRedoList->HasItems()) return;
    const TNZRealRanges old = ReadOldRanges();
    // Added directly and not through SaveZoomUndo, which would clear the redo list before the step
    // is taken from it.
    FUndoList->Add(CreateZoomState());
    const std::unique_ptr<TNZAxisZoomList> step = FRedoList->Get();
    RestoreZoomState(*step, zoRedo);
    DoZoomChanged(old, zoRedo);
}

void TNZDataDisplay::ClearZoomUndo()
{
    FUndoList->Clear();
    FRedoList->Clear();
    // Without this, a wheel run going on at the time would save nothing more, and its next steps
    // could not be undone.
    FWasMouseWheel = false;
}

bool TNZDataDisplay::CanUndoZoom() const { return FUndoList->HasItems(); }

bool TNZDataDisplay::CanRedoZoom() const { return FRedoList->HasItems(); }

bool TNZDataDisplay::GetCanZoomIn()
{
    TNZDisplayAxis* x = GetMainXAxis();
    TNZDisplayAxis* y = GetMainYAxis();
    // With either main axis missing the answer is true without asking the other. Otherwise one
    // axis that can still zoom is enough; GetCanZoomOut follows the same rule.
    if (!x || !y) return true;
    return x->GetCanZoomIn() || y->GetCanZoomIn();
}

bool TNZDataDisplay::GetCanZoomOut()
{
    TNZDisplayAxis* x = GetMainXAxis();
    TNZDisplayAxis* y = GetMainYAxis();
    if (!x || !y) return true;
    return x->GetCanZoomOut() || y->GetCanZoomOut();
}

bool TNZDataDisplay::GetIsZoomed() const
{
    for (TNZDisplayAxis* axis : FAxes)
        if (axis->IsZoomed()) return true;
    return false;
}
