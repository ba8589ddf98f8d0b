/*
 * Assembles the scope from its channels, axes, views and scene collections, takes in new channel
 * data and paints the scene. ProcessNewData moves waiting buffers into the channels' draw data and
 * refreshes the axes; DrawScene then lays out the views if needed and paints the layers from back
 * to front. FNeedsRecalc links the two: it marks a layout as outdated until a screen pass has
 * redone it. FInDraw mutes redraw requests raised while channels are being drawn. Setters change
 * state under the scope's write lock.
 */
#include "scope/core/scope_control.h"

#include "framework/links/pin_list.h"
#include "platform/classes/typinfo.h"
#include "scope/axes/scope_axes.h"
#include "scope/channels/channel_collection.h"
#include "scope/core/data_view_scene.h"
#include "scope/display/display_zoom.h"
#include "scope/legend/legend_view.h"
#include "scope/toolbars/display_toolbar.h"
#include "scope/views/data_view.h"
#include "scope/views/view_layout.h"

using namespace platform;

const TClassInfo& TNZScope::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZScope>("TNZScope")
            .Property("Vertical", &TNZScope::Vertical, &TNZScope::SetVertical)
            .Default(false)
            .Property("SizeLimit", &TNZScope::SizeLimit, &TNZScope::SetSizeLimit)
            .Default(0)
            // The marker groups come before the
            // channels, whose markers name their
            // group by its index.
            .Property("MarkerGroups", &TNZScope::MarkerGroups)
            // The channels come before the pin
            // lists, so the lists' stored links
            // find the channels' pins in place.
            .Property("Channels", &TNZScope::Channels)
            .Property("InputPins", &TNZScope::InputPins)
            .Property("XInputPins", &TNZScope::XInputPins)
            // After the channels, so the links
            // bind them as they are read.
            .Property("ChannelLinks", &TNZScope::ChannelLinks)
            .Property("Cursors", &TNZScope::Cursors)
            .Property("CursorLinks", &TNZScope::CursorLinks)
            .Property("Labels", &TNZScope::Labels)
            .Property("Zones", &TNZScope::Zones)
            .Property("Ellipses", &TNZScope::Ellipses)
            .Property("OnCustomMouseHitLabel", &TNZScope::OnCustomMouseHitLabel, &TNZScope::SetOnCustomMouseHitLabel)
            .Property("_Channels", &TNZScope::GetPlaceholder, &TNZScope::SetPlaceholder)
            .Property("_MarkerGroups", &TNZScope::GetPlaceholder, &TNZScope::SetPlaceholder)
            .Build();
    return info;
}

TNZScope::TNZScope(TComponent* AOwner) : TNZDataChart(AOwner)
{
    FInputPins = Create<TGKPinList>(this, FLock, false);
    FXInputPins = Create<TGKPinList>(this, FLock, false);
    FChannels = std::make_unique<TNZScopeChannels>(this);
    FChannelLinks = std::make_unique<TNZDisplayChannelLinks>(this, FLock);
    FCursors = std::make_unique<TNZDisplayCursors>(this, FLock);
    FZones = std::make_unique<TNZDisplayZones>(this, FLock, FHighlighting->Zones());
    FEllipses = std::make_unique<TNZDisplayEllipticZones>(this, FLock, FHighlighting->Ellipses());
    FCursorLinks = std::make_unique<TNZDisplayCursorLinks>(this, FLock);
    FMarkerGroups = std::make_unique<TNZScopeMarkerGroups>(this, FLock);
    FLabels = std::make_unique<TNZDisplayTextLabels>(this, FLock);
    // The legend is given plain pointers to all eight collections, so they have to exist before
    // this point.
    FLegend = std::make_unique<TNZScopeLegendView>(
        this, TNZScopeLegendView::TCollections{Channels(), FChannelLinks.get(), FMarkerGroups.get(), FZones.get(),
                                               FEllipses.get(), FCursors.get(), FCursorLinks.get(), FLabels.get()});
    FXAxis = std::make_unique<TNZScopeXAxis>(this);
    FYAxis = std::make_unique<TNZScopeYAxis>(this);
    FDataView = std::make_unique<TNZScopeDataView>(this);
    FDataView->SetScene(FDataViewScene.get());
    // A new scope starts with one channel, added last so that the pin lists, collections, axes and
    // data view are already in place.
    FChannels->Add();
}

TNZScope::~TNZScope()
{
    {
        // The channels take their pins out of the lists, so they go first.
        const Ref<IGKLockSection> stop = FLock->StopLock();
        FChannels.reset();
    }
    FreeAndNil(FInputPins);
    FreeAndNil(FXInputPins);
}

void TNZScope::SetVertical(bool Value)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (Value == FVertical) return;
    FVertical = Value;
    // Makes the next DrawScene lay out the views again for the new orientation.
    FNeedsRecalc = true;
    InvalidateRefresh();
}

void TNZScope::SetSizeLimit(std::uint32_t Value)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (Value == FSizeLimit) return;
    FSizeLimit = Value;
    // A limit of 0 is only stored; the channels are not told. Any other value is applied at once
    // to the channels that exist now.
    if (Value == 0) return;
    for (int i = 0; i < Channels()->Count(); ++i)
        Channels()->GetItem(i)->ApplySizeLimit(Value);
}

void TNZScope::Loaded()
{
    TNZDataChart::Loaded();
    // A range whose ends are equal has no height, so Min becomes the negative of Max: 10 and 10
    // turns into -10 to 10.
    if (FYAxis->Min()->Value() == FYAxis->Max()->Value()) FYAxis->Min()->SetValue(-FYAxis->Max()->Value());
    // Indexes read before their axes existed bind now.
    for (int i = 0; i < Channels()->Count(); ++i) {
        TNZScopeChannel* channel = Channels()->GetItem(i);
        channel->ApplyAxisIndexes();
        channel->ResolveChannelLinks();
    }
    // Runs after the loop, once each channel has its axes and its own links.
    FChannelLinks->ResolveChannels();
}

// FInDraw is true only while DrawScene draws the channels and their links. A callback asking for a
// recalculation or, through Invalidate, a repaint in that time is ignored, or each paint could set
// off another.
void TNZScope::Recalculate()
{
    if (FInDraw) return;
    TNZDataChart::Recalculate();
}

void TNZScope::Invalidate()
{
    if (FInDraw) return;
    TNZDataChart::Invalidate();
}

void TNZScope::StreamStarted()
{
    // ProcessNewData feeds this history with each batch of new buffers; it is emptied for the main
    // and the additional Y axes so that the previous run does not carry over.
    FYAxis->ResetHistory();
    for (int i = 0; i < FYAxis->AdditionalAxisCount(); ++i)
        FYAxis->AdditionalAxis(i)->ResetHistory();
    TNZDataChart::StreamStarted();
}

void TNZScope::ScaleChanged()
{
    TNZScopeChannels* channels = Channels();
    for (int i = 0; i < channels->Count(); ++i)
        channels->GetItem(i)->ScaleChanged();
    InvalidateRefresh();
}

std::string TNZScope::FormatMouseHitLabel()
{
    const TNZRealPoint& value = FDataView->ValuePoint();
    return FormatValueLabel(FDataView->FCurrentMousePoint, FHighlighting->MouseHitPoint()->PointLabel()->Text(),
                            value.X, value.Y, "%X : %Y");
}

std::string TNZScope::GetMouseHitLabel()
{
    std::string text = FormatMouseHitLabel();
    if (!FOnCustomMouseHitLabel) return text;
    // Cleared before the handler runs, so an answer from an earlier call is not used again. A
    // handler that does not call SetLabelText leaves the standard text in place.
    FNewText = false;
    const TNZRealPoint& value = FDataView->ValuePoint();
    FOnCustomMouseHitLabel(this, value.X, value.Y, text);
    if (FNewText) text = FNewLabelText;
    return text;
}

// Meant to be called from inside the OnCustomMouseHitLabel handler. Text set at another time is
// lost, as GetMouseHitLabel clears the flag before it calls the handler.
void TNZScope::SetLabelText(const std::string& AValue)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    FNewText = true;
    FNewLabelText = AValue;
}

void TNZScope::SetOnCustomMouseHitLabel(const TNZCustomMouseLabelEvent& Value)
{
    {
        const Ref<IGKLockSection> section = FLock->WriteLock();
        FOnCustomMouseHitLabel = Value;
    }
    InvalidateRefresh();
}

// The result tells whether a recalculation is due, not whether data arrived: it is FNeedsRecalc at
// the end, and false when the scope is held, a zoom selection is being drawn or a replayed control
// was interrupted.
bool TNZScope::ProcessNewData()
{
    // A frozen display, or a zoom selection being drawn, lets data wait.
    if (FHold || FDataView->IsMouseZoomSelecting()) return false;
    bool anyNew = false;
    {
        const std::lock_guard<std::recursive_mutex> all(FAllChannelSection);
        // Starts and stops refused while another thread held the stop lock
        // run now, under this hold, before anything is drawn. A start's
        // queries upstream give the hold back meanwhile: when a stop came,
        // the scope is the stopper's and the next refresh does the work.
        for (int i = 0; i < Channels()->Count(); ++i)
            if (!Channels()->GetItem(i)->ReplayPendingControls()) return false;
        for (int i = 0; i < Channels()->Count(); ++i) {
            TNZScopeChannel* channel = Channels()->GetItem(i);
            // Channels without a new buffer keep their present draw data and do not count as new,
            // so a pass without data leaves the axis caches and the Y history alone.
            if (!channel->HasNewBuffer()) continue;
            anyNew = true;
            Recalculate();
            channel->UpdateDrawData();
        }
    }
    // Done on each pass that gets this far, with or without new buffers.
    for (TNZDisplayAxis* axis : FXAxes)
        axis->UpdateSamples();
    if (anyNew) {
        // The caches are dropped on all axes before the Y axes record history, so that history is
        // not built on values cached for the previous buffers.
        for (TNZDisplayAxis* axis : FAxes)
            axis->InvalidateCachedValues(true);
        for (TNZDisplayAxis* axis : FYAxes)
            axis->AddHistory();
    }
    return FNeedsRecalc;
}

// Replaces the canvas clip with the region minus the four strips around the data view. In a 400 by
// 300 plot with the view at 50,10 to 390,260, this cuts 10 rows at the top, 40 at the bottom, 50
// columns on the left and 10 on the right.
void TNZScope::ClipToDataView(TCanvas* ACanvas, const TRegion& ARegion)
{
    const TRect view = FDataView->DrawRect();
    const int w = PlotWidth(), h = PlotHeight();
    ACanvas->SelectClipRgn(&ARegion);
    ACanvas->ExcludeClipRect({0, 0, w, view.Top});
    ACanvas->ExcludeClipRect({0, view.Bottom, w, h});
    ACanvas->ExcludeClipRect({0, 0, view.Left, h});
    ACanvas->ExcludeClipRect({view.Right, 0, w, h});
}

// The order of the calls is the stacking order: later items cover earlier ones. Printing leaves
// out the mouse selection, hit points, toolbar and focus frame.
void TNZScope::DrawScene(TCanvas* ACanvas, const TRect&, bool APrinting, const TRegion& ARegion)
{
    if (FNeedsRecalc) LayoutViews(FViews, PlotWidth(), PlotHeight());
    bool needsRecalc = false;
    // A printing pass lays out the views too but leaves FNeedsRecalc set. Only a screen pass
    // clears it, so an export cannot use up a layout the screen still needs.
    if (!APrinting) {
        needsRecalc = FNeedsRecalc;
        FNeedsRecalc = false;
    }
    TRect dispRect = FDataView->DrawRect();
    dispRect.Bottom -= 1;
    const TRect plot{0, 0, PlotWidth(), PlotHeight()};
    auto each = [](TNZSceneCollection* c, auto fn) {
        for (int i = 0; i < c->Count(); ++i)
            fn(c->Item(i));
    };
    auto eachVisible = [](TNZSceneCollection* c, auto fn) {
        for (int i = 0; i < c->Count(); ++i)
            if (c->Item(i)->Visible()) fn(c->Item(i));
    };
    // Tests for an empty rectangle first, so a view without area counts as outside the region.
    auto intersects = [&](const TRect& r) {
        return r.Left < r.Right && r.Top < r.Bottom &&
               !TRegion::Combine(ARegion, TRegion::Rect(r), TRegionCombine::And).IsEmpty();
    };

    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Brush()->SetColor(FColor);
    ACanvas->Pen()->SetStyle(psSolid);
    ACanvas->Pen()->SetColor(clWhite);
    ACanvas->Font()->SetColor(clWhite);
    ACanvas->SelectClipRgn(&ARegion);
    ACanvas->FillRect(plot);

    if (FElements->Count() > 0) DrawElements(ACanvas);
    each(FCursorLinks.get(), [&](TNZSceneItem* i) { i->DrawPart(ddpBackground, ACanvas, APrinting, dispRect); });

    // From here zones and ellipses stay inside the data view, while the cursor link backgrounds
    // above are limited only by the region.
    ClipToDataView(ACanvas, ARegion);
    each(FZones.get(), [&](TNZSceneItem* i) { i->DrawPart(ddpBackground, ACanvas, APrinting, dispRect); });
    each(FEllipses.get(), [&](TNZSceneItem* i) { i->DrawPart(ddpBackground, ACanvas, APrinting, dispRect); });

    // The clip is lifted because the views include axes and legend, which lie outside the data
    // view.
    ACanvas->SelectClipRgn(nullptr);
    ACanvas->Brush()->SetColor(FColor);
    for (int i = 0; i < FViews.Count(); ++i) {
        TNZDisplayView* view = FViews[i];
        if (!view->IsVisible()) continue;
        // A visible view outside the region is not skipped: it gets DrawEx in place of Draw.
        if (intersects(view->DrawRect()))
            view->Draw(ddpFeatures, ACanvas, GetIsVertical(), APrinting);
        else
            view->DrawEx(ddpFeatures, ACanvas, GetIsVertical());
    }

    // The views were drawn without a clip, so it is set again. It then holds for the data, labels,
    // cursors and zone features, up to the toolbar.
    ClipToDataView(ACanvas, ARegion);
    ACanvas->Brush()->SetColor(FColor);
    each(FZones.get(), [&](TNZSceneItem* i) { i->DrawPart(ddpForeground, ACanvas, APrinting, dispRect); });
    each(FEllipses.get(), [&](TNZSceneItem* i) { i->DrawPart(ddpForeground, ACanvas, APrinting, dispRect); });
    if (intersects(FDataView->DrawRect())) {
        // Channel callbacks may ask for redraws; those are the scene's own.
        FInDraw = true;
        try {
            eachVisible(FChannelLinks.get(), [&](TNZSceneItem* i) { i->Draw(ACanvas, dispRect, APrinting); });
            eachVisible(FChannels.get(), [&](TNZSceneItem* i) { i->Draw(ACanvas, dispRect, APrinting); });
        } catch (...) {
            // The flag has to fall on an exception too, or Recalculate and Invalidate would do
            // nothing from then on.
            FInDraw = false;
            throw;
        }
        FInDraw = false;
    }
    each(FLabels.get(), [&](TNZSceneItem* i) { i->Draw(ACanvas, dispRect, APrinting); });

    // Uses the local copy, as FNeedsRecalc was cleared above. The highlight follows the new layout
    // before the selection and the hit points are drawn from it.
    if (needsRecalc) FDataView->UpdateHighlight();
    if (!APrinting) {
        for (int i = 0; i < FViews.Count(); ++i) {
            TNZDisplayView* view = FViews[i];
            if (view->IsVisible() && intersects(view->DrawRect())) view->DrawMouseSelction(ACanvas);
        }
    }
    each(FCursors.get(), [&](TNZSceneItem* i) { i->Draw(ACanvas, dispRect, APrinting); });
    each(FCursorLinks.get(), [&](TNZSceneItem* i) { i->DrawPart(ddpFeatures, ACanvas, APrinting, dispRect); });
    each(FZones.get(), [&](TNZSceneItem* i) { i->DrawPart(ddpFeatures, ACanvas, APrinting, dispRect); });
    each(FEllipses.get(), [&](TNZSceneItem* i) { i->DrawPart(ddpFeatures, ACanvas, APrinting, dispRect); });

    if (!APrinting && FDataView->HasHighlightedItem())
        eachVisible(FChannels.get(),
                    [&](TNZSceneItem* i) { static_cast<TNZScopeChannel*>(i)->DrawMouseHitPoint(ACanvas); });
    // A toolbar that hides itself is drawn only while the mouse is over the scope, or at design
    // time.
    if (!APrinting && FToolBar->Visible() &&
        (!FToolBar->AutoHide() || MouseIsIn() || ComponentState().Contains(csDesigning))) {
        // The toolbar is not bound to the data view, so the clip widens to the whole region again.
        ACanvas->SelectClipRgn(&ARegion);
        FToolBar->Draw(ACanvas);
    }
    ACanvas->SelectClipRgn(nullptr);
    // The focus frame belongs to the screen only, never to prints or exports.
    if (!APrinting && Focused()) ACanvas->DrawFocusRect(plot);
}

void TNZScope::UpdateChannelConnections()
{
    for (int i = 0; i < Channels()->Count(); ++i)
        Channels()->GetItem(i)->UpdateConnections();
}

// All or nothing: the first pass only asks, the second takes. If A calls and C cannot take the
// samples, the result is false and B has not taken its queue either. The calling channel is left
// out of both passes.
bool TNZScope::SynchronizeChannelSizes(TNZScopeChannel* AChannel, std::uint32_t ASize, double ARate)
{
    const int count = Channels()->Count();
    for (int i = 0; i < count; ++i) {
        TNZScopeChannel* other = Channels()->GetItem(i);
        if (other != AChannel && !other->CanTakeSamples(ASize, ARate)) return false;
    }
    for (int i = 0; i < count; ++i) {
        TNZScopeChannel* other = Channels()->GetItem(i);
        if (other != AChannel) other->TakeQueuedIfReady();
    }
    return true;
}
