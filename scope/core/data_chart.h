#pragma once
// TNZDataChart: the chart on the display: the refresh timer that polls for
// new data, the title, the element collections and main axes the scope
// makes, the axis numbering the settings dialog uses, and the dialog itself.
//
// Axis numbering: main X = 0, its additional axes 1 .. n, main Y = n + 1,
// the Y axis's additional axes n + 2 onward.

#include <memory>

#include "framework/components/rq_timer.h"
#include "scope/channels/channel_collection.h"
#include "scope/core/properties_form.h"
#include "scope/core/data_display.h"
#include "scope/display/highlighting.h"
#include "scope/display/scene_items.h"
#include "scope/elements/channel_links/display_channel_link.h"
#include "scope/elements/cursors/cursor_link.h"
#include "scope/elements/element_chart.h"
#include "scope/elements/text_label.h"
#include "scope/elements/zones/display_zone.h"
#include "scope/markers/marker_group.h"
#include "scope/views/display_title.h"

class TNZScopeXAxis;
class TNZScopeYAxis;
class TNZScopeLegendView;
class TNZDataViewScene;

class TNZDataChart : public TNZDataDisplay, public INZElementChart {
    PLATFORM_CLASS(TNZDataChart, TNZDataDisplay)
public:
    explicit TNZDataChart(platform::TComponent* AOwner);
    ~TNZDataChart() override;

    TNZDisplayTitle* Title() const { return FTitle.get(); }
    void SetTitle(TNZDisplayTitle* Value) { FTitle->Assign(Value); }
    std::uint32_t RefreshInterval() const { return FRefreshTimer->Interval(); }
    void SetRefreshInterval(std::uint32_t Value);
    TRQTimer* RefreshTimer() const { return FRefreshTimer; }
    bool CursorsStayInView() const override { return FCursorsStayInView; }
    void SetCursorsStayInView(bool Value);

    TNZDisplayHighlighting* Highlighting() const override { return FHighlighting.get(); }
    void SetHighlighting(TNZDisplayHighlighting* Value) { FHighlighting->Assign(Value); }
    TNZDisplayTrails* Trails() const override { return FTrailSettings.get(); }
    void SetTrails(TNZDisplayTrails* Value) { FTrailSettings->Assign(Value); }
    void HighlightingChanged() override;

    TNZScopeXAxis* XAxis() const { return FXAxis.get(); }
    TNZScopeYAxis* YAxis() const { return FYAxis.get(); }
    TNZScopeLegendView* Legend() const { return FLegend.get(); }
    TNZScopeDataView* DataView() const { return FDataView.get(); }
    TNZScopeDataView* GetDataView() const override { return FDataView.get(); }
    TNZDisplayAxis* GetMainXAxis() const override;
    TNZDisplayAxis* GetMainYAxis() const override;

    TNZScopeChannels* Channels() const override;
    TNZDisplayCursors* Cursors() const override { return FCursors.get(); }
    TNZDisplayZones* Zones() const { return FZones.get(); }
    TNZDisplayEllipticZones* Ellipses() const { return FEllipses.get(); }
    TNZDisplayCursorLinks* CursorLinks() const { return FCursorLinks.get(); }
    TNZDisplayChannelLinks* ChannelLinks() const { return FChannelLinks.get(); }
    TNZScopeMarkerGroups* MarkerGroups() const override { return FMarkerGroups.get(); }
    void SetMarkerGroups(TNZScopeMarkerGroups* Value) { FMarkerGroups->Assign(Value); }
    // The last marker group, or a new one when there is none.
    TNZScopeMarkerGroup* GetDefaultMarkerGroup() { return FMarkerGroups->GetDefaultMarkerGroup(); }
    TNZDisplayTextLabels* Labels() const { return FLabels.get(); }

    int GetXAxisIndex(const TNZDisplayAxis* AAxis) const override;
    int GetYAxisIndex(const TNZDisplayAxis* AAxis) const override;
    TNZDisplayAxis* GetXAxis(int AIndex) const override;
    TNZDisplayAxis* GetYAxis(int AIndex) const override;
    int GetAxisIndex(const TNZDisplayAxis* AAxis) const override;

    // Opens the settings dialog at the control's top right corner.
    void ShowProperties(int APage, int AItemIndex) override;
    void ShowAxisProperties(int AAxisIndex) override;

    // Every cursor takes its own position again: re-clamped to its axes and
    // snapped to a sample where its axis snaps.
    void UpdateCursorPositions() override;

    // The mouse over a channel: (Sender, ChannelIndex, BeginSampleIndex,
    // EndSampleIndex, the value under the mouse); and leaving it.
    using TNZOverChannelEvent = platform::TEvent<platform::TObject*, int, int, int, TNZRealPoint>;
    TNZOverChannelEvent OnOverChannel;
    platform::TNotifyEvent OnLeaveChannel;

    // A channel received a start operation.
    virtual void StreamStarted() { InvalidateRefresh(); }

protected:
    TRQTimer* FRefreshTimer; // owned as a component
    bool FCursorsStayInView = true;
    std::unique_ptr<TNZDisplayTrails> FTrailSettings;
    std::unique_ptr<TNZDisplayTitle> FTitle;
    std::unique_ptr<TNZDisplayHighlighting> FHighlighting;
    // Made by the scope, in its order.
    std::unique_ptr<TNZSceneCollection> FChannels;
    std::unique_ptr<TNZDisplayChannelLinks> FChannelLinks;
    std::unique_ptr<TNZScopeMarkerGroups> FMarkerGroups;
    std::unique_ptr<TNZDisplayCursors> FCursors;
    std::unique_ptr<TNZDisplayCursorLinks> FCursorLinks;
    std::unique_ptr<TNZDisplayZones> FZones;
    std::unique_ptr<TNZDisplayEllipticZones> FEllipses;
    std::unique_ptr<TNZDisplayTextLabels> FLabels;
    std::unique_ptr<TNZScopeLegendView> FLegend;
    std::unique_ptr<TNZScopeXAxis> FXAxis;
    std::unique_ptr<TNZScopeYAxis> FYAxis;
    // What the data view's mouse meets among the channels and elements; it
    // outlives the data view.
    std::unique_ptr<TNZDataViewScene> FDataViewScene;
    std::unique_ptr<TNZScopeDataView> FDataView;
};
