#pragma once
// The row a settings page has selected in the list of its elements, and the
// tabs of a dialog, as the settings tests read them.

#include <string>
#include <vector>

#include "editors/pages/axes_form.h"
#include "editors/pages/channel_links_form.h"
#include "editors/pages/channels_form.h"
#include "editors/pages/cursor_links_form.h"
#include "editors/pages/cursors_form.h"
#include "editors/pages/ellipses_form.h"
#include "editors/pages/marker_groups_form.h"
#include "editors/pages/zones_form.h"
#include "editors/settings/scope_properties_form.h"

namespace settingsfix {

// -100 for a page this helper does not know.
inline int SelectedRow(TNZPropertyPageForm* APage)
{
    if (auto* p = dynamic_cast<TNZScopeChannelForm*>(APage)) return p->ChannelsListBox->ItemIndex();
    if (auto* p = dynamic_cast<TNZScopeChannelLinkFormUnit*>(APage)) return p->ChannelLinksCheckBox->ItemIndex();
    if (auto* p = dynamic_cast<TNZScopeMerkerGroupsForm*>(APage)) return p->GroupListBox->ItemIndex();
    if (auto* p = dynamic_cast<TNZDisplayZonesForm*>(APage)) return p->ZonesListBox->ItemIndex();
    if (auto* p = dynamic_cast<TNZDisplayEllipsesForm*>(APage)) return p->ZonesListBox->ItemIndex();
    if (auto* p = dynamic_cast<TNZScopeCursorsForm*>(APage)) return p->CursorListBox->ItemIndex();
    if (auto* p = dynamic_cast<TNZScopeCursorLinksForm*>(APage)) return p->CursorLinksListBox->ItemIndex();
    if (auto* p = dynamic_cast<TNZScopeAxesForm*>(APage)) return p->AxisListBox->ItemIndex();
    return -100;
}

inline std::vector<std::string> Tabs(const TNZScopePropertiesForm& AForm)
{
    std::vector<std::string> tabs;
    for (int i = 0; i < AForm.PageControl->PageCount(); ++i)
        tabs.push_back(AForm.PageControl->Pages(i)->Caption());
    return tabs;
}

} // namespace settingsfix
