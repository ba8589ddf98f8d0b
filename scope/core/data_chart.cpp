/*
 * Turns the generic display into a chart: a timer polls for new data through RefreshView, and the
 * title, trail and highlight settings are built in the constructor. The collections, axes, legend
 * and data view start out null and are filled in later, so code that can run early tests for them.
 * Two helpers translate between axis pointers and numbers for both X and Y, and the settings
 * dialog is opened with those numbers.
 */
#include "scope/core/data_chart.h"

#include "scope/channels/channel_collection.h"

#include "platform/classes/typinfo.h"
#include "scope/axes/scope_axes.h"
#include "scope/core/data_view_scene.h"
#include "scope/elements/cursors/display_cursor.h"
#include "scope/legend/legend_view.h"
#include "scope/toolbars/display_toolbar.h"
#include "scope/views/data_view.h"

using namespace platform;

const TClassInfo& TNZDataChart::StaticClassInfo()
{
    // Built once, on the first call. The Default values repeat the starting values, 100 in the
    // constructor and true at FCursorsStayInView, and have to change together with them.
    static const TClassInfo& info =
        TClassBuilder<TNZDataChart>("TNZDataChart")
            .Property("XAxis", &TNZDataChart::XAxis)
            .Property("YAxis", &TNZDataChart::YAxis)
            .Property("Title", &TNZDataChart::Title, &TNZDataChart::SetTitle)
            .Property("Legend", &TNZDataChart::Legend)
            .Property("DataView", &TNZDataChart::DataView)
            .Property("RefreshInterval", &TNZDataChart::RefreshInterval, &TNZDataChart::SetRefreshInterval)
            .Default(100)
            .Property("Highlighting", &TNZDataChart::Highlighting, &TNZDataChart::SetHighlighting)
            .Property("Trails", &TNZDataChart::Trails, &TNZDataChart::SetTrails)
            .Property("CursorsStayInView", &TNZDataChart::CursorsStayInView, &TNZDataChart::SetCursorsStayInView)
            .Default(true)
            .Property("OnOverChannel", &TNZDataChart::OnOverChannel, &TNZDataChart::OnOverChannel)
            .Property("OnLeaveChannel", &TNZDataChart::OnLeaveChannel, &TNZDataChart::OnLeaveChannel)
            .Property("_XAxis", &TNZDataChart::GetPlaceholder, &TNZDataChart::SetPlaceholder)
            .Property("_YAxis", &TNZDataChart::GetPlaceholder, &TNZDataChart::SetPlaceholder)
            .Property("_Legend", &TNZDataChart::GetPlaceholder, &TNZDataChart::SetPlaceholder)
            .Property("_Cursors", &TNZDataChart::GetPlaceholder, &TNZDataChart::SetPlaceholder)
            .Property("_CursorLinks", &TNZDataChart::GetPlaceholder, &TNZDataChart::SetPlaceholder)
            .Build();
    return info;
}

TNZDataChart::TNZDataChart(TComponent* AOwner) : TNZDataDisplay(AOwner), FRefreshTimer(new TRQTimer(this))
{
    FRefreshTimer->SetInterval(100);
    FRefreshTimer->SetOnTimer(TNotifyEvent([this](TObject*) { RefreshView(); }));
    // In the form designer the timer stays off, so nothing polls there; PostRefresh makes up for
    // the missing tick by invalidating at once.
    FRefreshTimer->SetEnabled(!ComponentState().Contains(csDesigning));
    FTrailSettings = std::make_unique<TNZDisplayTrails>(this);
    FTitle = std::make_unique<TNZDisplayTitle>(this);
    FTitle->SetText("Scope");
    FHighlighting = std::make_unique<TNZDisplayHighlighting>(this);
    FDataViewScene = std::make_unique<TNZDataViewScene>(this);
}

TNZDataChart::~TNZDataChart()
{
    // The stop lock is held and the timer is off before anything is freed, so no tick meets a
    // half-freed chart. The explicit resets fix the order: channels go first, while the axes,
    // legend and data view still exist, which reverse declaration order would not give.
    const Ref<IGKLockSection> stop = FLock->StopLock();
    FRefreshTimer->SetEnabled(false);
    FChannels.reset();
    FYAxis.reset();
    FXAxis.reset();
    FTitle.reset();
    FLegend.reset();
    FDataView.reset();
    FEllipses.reset();
    FZones.reset();
    FCursors.reset();
    FCursorLinks.reset();
    FChannelLinks.reset();
    FMarkerGroups.reset();
    FLabels.reset();
    FTrailSettings.reset();
    FHighlighting.reset();
}

void TNZDataChart::HighlightingChanged()
{
    // The data view is null until it has been made and again after the destructor resets it, while
    // FHighlighting lives longer at both ends.
    if (FDataView) FDataView->UpdateHighlight();
    InvalidateRefresh();
}

void TNZDataChart::SetRefreshInterval(std::uint32_t Value)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    FRefreshTimer->SetInterval(Value);
}

void TNZDataChart::SetCursorsStayInView(bool Value)
{
    FLock->Setter(FCursorsStayInView, Value, [this] { InvalidateRefresh(); });
}

TNZDisplayAxis* TNZDataChart::GetMainXAxis() const { return FXAxis.get(); }

TNZDisplayAxis* TNZDataChart::GetMainYAxis() const { return FYAxis.get(); }

namespace {

// 0 for nil or the main axis, k for its k-th additional axis, 0 when not found.
int IndexAmong(const TNZDisplayAxis* Main, const TNZDisplayAxis* AAxis)
{
    if (!AAxis || AAxis == Main || !Main) return 0;
    // Numbers are one above the list position, because 0 is the main axis: AdditionalAxis(0)
    // yields 1. The result alone does not tell a missing axis from the main one.
    for (int k = 0; k < Main->AdditionalAxisCount(); ++k)
        if (Main->AdditionalAxis(k) == AAxis) return k + 1;
    return 0;
}

TNZDisplayAxis* AxisAt(TNZDisplayAxis* Main, int AIndex)
{
    if (AIndex == 0) return Main;
    // The reverse of IndexAmong: with two additional axes, 2 gives AdditionalAxis(1) and 3 gives
    // null.
    if (!Main || AIndex < 0 || AIndex > Main->AdditionalAxisCount()) return nullptr;
    return Main->AdditionalAxis(AIndex - 1);
}

} // namespace

int TNZDataChart::GetXAxisIndex(const TNZDisplayAxis* AAxis) const { return IndexAmong(GetMainXAxis(), AAxis); }

int TNZDataChart::GetYAxisIndex(const TNZDisplayAxis* AAxis) const { return IndexAmong(GetMainYAxis(), AAxis); }

TNZDisplayAxis* TNZDataChart::GetXAxis(int AIndex) const { return AxisAt(GetMainXAxis(), AIndex); }

TNZDisplayAxis* TNZDataChart::GetYAxis(int AIndex) const { return AxisAt(GetMainYAxis(), AIndex); }

// With two additional X axes, the main Y axis is 3 and its first additional axis 4. GetYAxisIndex
// gives 0 for an axis it does not find, so only a positive result counts as a Y axis; the rest
// falls to the X lookup, which answers 0 for null and unknown axes too.
int TNZDataChart::GetAxisIndex(const TNZDisplayAxis* AAxis) const
{
    const int n = GetMainXAxis() ? GetMainXAxis()->AdditionalAxisCount() : 0;
    if (AAxis && AAxis == GetMainXAxis()) return 0;
    if (AAxis && AAxis == GetMainYAxis()) return n + 1;
    const int y = GetYAxisIndex(AAxis);
    if (y > 0) return n + 1 + y;
    return GetXAxisIndex(AAxis);
}

void TNZDataChart::ShowProperties(int APage, int AItemIndex)
{
    NotifyMouseLeave();
    ToolBar()->Hide();
    std::unique_ptr<INZScopePropertiesForm> form =
        CreateScopePropertiesForm(this, static_cast<TNZScopePropertiesStartPage>(APage), AItemIndex);
    if (!form) return;
    // One coordinate is used from each conversion. The form's right edge sits 20 pixels inside the
    // control's: a width of 800 and a form of 300 give client X 480. A form wider than the control
    // starts to the left of it.
    const TPoint left = ClientToScreen({Width() - form->Width() - 20, 20});
    const TPoint top = ClientToScreen({20, 20});
    form->SetDesignedPosition(left.X, top.Y);
    form->ShowModal();
}

void TNZDataChart::ShowAxisProperties(int AAxisIndex)
{
    const int n = GetMainXAxis() ? GetMainXAxis()->AdditionalAxisCount() : 0;
    // With n = 2, number 2 opens X item 2, and 3 opens Y item 0, the main Y axis.
    if (AAxisIndex > n)
        ShowProperties(spspYAxes, AAxisIndex - n - 1);
    else
        ShowProperties(spspXAxes, AAxisIndex);
}

// The field has the base collection's type, so the cast holds only while a TNZScopeChannels is
// stored there; null stays null.
TNZScopeChannels* TNZDataChart::Channels() const { return static_cast<TNZScopeChannels*>(FChannels.get()); }

void TNZDataChart::UpdateCursorPositions()
{
    // While a form is read the cursors' stored values stand: the axes and
    // the data they are clamped to are not there yet.
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csReading)) return;
    for (int i = 0; i < FCursors->Count(); ++i) {
        TNZDisplayCursor* cursor = FCursors->GetItem(i);
        TNZDisplayCursorPosition* position = cursor->Position();
        // The X writer stores as given, so the snap is asked for here; the
        // Y writer snaps by itself.
        double x = position->X();
        SnapCursorValue(cursor->EffectiveXAxis(), x);
        position->SetX(x);
        position->SetY(position->Y());
    }
    InvalidateRefresh();
}
