// test-labels: gui
// test-app: gui
// The assembled settings dialog: its tabs in order, the tab and row each
// start page opens, a change on a page in the scope at once, and Escape
// that never closes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/pages/channels_form.h"
#include "editors/settings/scope_properties_form.h"
#include "scope/axes/scope_axes.h"
#include "scope/channels/channel_collection.h"
#include "scope/core/scope_control.h"
#include "scope/elements/cursors/cursor_link.h"
#include "scope/elements/cursors/display_cursor.h"
#include "scope/elements/zones/display_zone.h"
#include "tests/editors/modal_step.h"
#include "tests/editors/settings/assembled_scope.h"
#include "tests/editors/settings/page_rows.h"

using namespace platform;
using settingsfix::SelectedRow;
using settingsfix::Tabs;

namespace {

// Two elements of every kind, so that every page has a second row.
struct Assembled : settingsfix::AssembledScope, ::testing::Test {};

// The pages of a scope without marker groups, in tab order.
const struct {
    TNZScopePropertiesStartPage page;
    const char* tab;
} Pages[] = {
    {spspChannels, "Channels"}, {spspChannelLinks, "Channel Links"},
    {spspZoneGroups, "Zones"},  {spspEllipseGroups, "Ellipses"},
    {spspCursors, "Cursors"},   {spspCursorLinks, "Cursor Links"},
    {spspXAxes, "X Axes"},      {spspYAxes, "Y Axes"},
};

} // namespace

TEST_F(Assembled, EveryStartPageOpensItsTabAtTheRequestedRow)
{
    std::vector<std::string> tabs;
    for (const auto& p : Pages)
        tabs.push_back(p.tab);
    for (const auto& start : Pages) {
        TNZScopePropertiesForm form(Scope, start.page, 1);
        EXPECT_EQ(Tabs(form), tabs) << "eight tabs without marker groups";
        EXPECT_EQ(form.Page(spspMarkerGroups), nullptr);
        const int tab = form.PageControl->ActivePageIndex();
        ASSERT_GE(tab, 0);
        EXPECT_EQ(form.PageControl->Pages(tab)->Caption(), start.tab);
        for (const auto& other : Pages)
            EXPECT_EQ(SelectedRow(form.Page(other.page)), other.page == start.page ? 1 : 0)
                << "opened at " << start.tab << ", row of " << other.tab;
    }
    // Without marker groups their start page opens the next page there is.
    TNZScopePropertiesForm markers(Scope, spspMarkerGroups, 1);
    EXPECT_EQ(markers.PageControl->ActivePageIndex(), 2);
    EXPECT_EQ(SelectedRow(markers.Page(spspZoneGroups)), 0);
}

TEST_F(Assembled, NineTabsWithMarkerGroups)
{
    Scope->MarkerGroups()->Add();
    Scope->MarkerGroups()->Add();
    std::vector<std::string> tabs;
    for (const auto& p : Pages)
        tabs.push_back(p.tab);
    tabs.insert(tabs.begin() + 2, "Marker Groups");
    const struct {
        TNZScopePropertiesStartPage page;
        int tab;
    } starts[] = {{spspChannels, 0},    {spspChannelLinks, 1},  {spspMarkerGroups, 2},
                  {spspZoneGroups, 3},  {spspEllipseGroups, 4}, {spspCursors, 5},
                  {spspCursorLinks, 6}, {spspXAxes, 7},         {spspYAxes, 8}};
    for (const auto& start : starts) {
        TNZScopePropertiesForm form(Scope, start.page, 1);
        EXPECT_EQ(Tabs(form), tabs);
        EXPECT_EQ(form.PageControl->ActivePageIndex(), start.tab) << start.page;
        EXPECT_EQ(SelectedRow(form.Page(start.page)), 1) << start.page;
        EXPECT_EQ(SelectedRow(form.Page(spspMarkerGroups)), start.page == spspMarkerGroups ? 1 : 0) << start.page;
    }
}

TEST_F(Assembled, TheActivePageIsToldItIsActive)
{
    // Add is enabled by the pages that add elements, once they are active.
    TNZScopePropertiesForm cursors(Scope, spspCursors, 0);
    EXPECT_TRUE(cursors.AddButton->Enabled());
    EXPECT_TRUE(cursors.RemoveButton->Enabled() == Scope->Cursors()->GetItem(0)->IsDynamic());
    TNZScopePropertiesForm axes(Scope, spspXAxes, 0);
    EXPECT_FALSE(axes.AddButton->Enabled());
}

TEST_F(Assembled, ThePagesWriteIntoTheScopeAndEscapeNeverCloses)
{
    TNZScopePropertiesForm form(Scope, spspChannels, 1);
    auto* channels = dynamic_cast<TNZScopeChannelForm*>(form.Page(spspChannels));
    ASSERT_NE(channels, nullptr);
    bool openAfterEscape = false;
    WhenShown([&] {
        channels->NameEdit->DoEnter();
        channels->NameEdit->SendKey('X');
        EXPECT_EQ(Scope->Channels()->GetItem(1)->Name(), "Channel1");
        for (int i = 0; i < 3; ++i) {
            char key = 27;
            form.DialogKey(key);
            channels->NameEdit->SendKey(27);
        }
        EXPECT_EQ(channels->NameEdit->Text(), "Channel1");
        EXPECT_TRUE(form.OkButton->Default());
        channels->ModeComboBox->SetItemIndex(cmLine);
        EXPECT_EQ(Scope->Channels()->GetItem(1)->ChannelMode(), cmLine);
        openAfterEscape = form.Widget()->isVisible() && form.ModalResult() == mrNone;
        form.Close(); // the close box keeps every change
    });
    form.ShowModal();
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(Scope->Channels()->GetItem(1)->ChannelMode(), cmLine);
}
