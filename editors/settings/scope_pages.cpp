/*
 * Holds the table that pairs each start page of the settings dialog with the function that makes
 * its form. The dialog calls the makers from first to last and skips a page whose maker returns
 * null.
 */
#include "editors/settings/scope_pages.h"

#include "editors/pages/axes_form.h"
#include "editors/pages/channel_links_form.h"
#include "editors/pages/channels_form.h"
#include "editors/pages/cursor_links_form.h"
#include "editors/pages/cursors_form.h"
#include "editors/pages/ellipses_form.h"
#include "editors/pages/marker_groups_form.h"
#include "editors/pages/zones_form.h"
#include "scope/core/scope_control.h"

namespace {

// Wraps a page's constructor in a plain function, since a constructor's address cannot be taken
// for the table.
template <class Page>
TNZPropertyPageForm* Make(platform::TComponent* ADialog, TNZScope* AScope, int AIndex)
{
    return new Page(ADialog, AScope, AIndex);
}

// Only a scope with marker groups has the page.
TNZPropertyPageForm* MakeMarkerGroups(platform::TComponent* ADialog, TNZScope* AScope, int AIndex)
{
    return AScope->MarkerGroups()->Count() > 0 ? new TNZScopeMerkerGroupsForm(ADialog, AScope, AIndex) : nullptr;
}

} // namespace

const std::vector<TNZScopePageMaker>& ScopePageMakers()
{
    // Keep the rows in ascending order of their start page: StartTabIndex counts the present pages
    // with lower values, so a misplaced row would open the wrong tab.
    static const std::vector<TNZScopePageMaker> makers = {
        {spspChannels, Make<TNZScopeChannelForm>},
        {spspChannelLinks, Make<TNZScopeChannelLinkFormUnit>},
        {spspMarkerGroups, MakeMarkerGroups},
        {spspZoneGroups, Make<TNZDisplayZonesForm>},
        {spspEllipseGroups, Make<TNZDisplayEllipsesForm>},
        {spspCursors, Make<TNZScopeCursorsForm>},
        {spspCursorLinks, Make<TNZScopeCursorLinksForm>},
        {spspXAxes, Make<TNZScopeXAxesForm>},
        {spspYAxes, Make<TNZScopeYAxesForm>},
    };
    return makers;
}
