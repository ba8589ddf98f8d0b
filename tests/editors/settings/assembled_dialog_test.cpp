// test-labels: gui
// test-app: gui
// The assembled settings dialog: its tabs in order, the tab and row each
// start page opens, a change on a page in the scope at once, and Escape
// that never closes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/pages/channels_form.h"
#include "editors/pages/marker_groups_form.h"
#include "editors/settings/scope_properties_form.h"
#include "scope/channels/channel_collection.h"
#include "scope/core/scope_control.h"
#include "tests/editors/modal_step.h"

using namespace platform;

namespace {

struct Assembled : ::testing::Test {
    TComponent Owner{nullptr};
    TNZScope* Scope = new TNZScope(&Owner);
    Assembled()
    {
        Scope->Channels()->Clear(); // a new scope starts with one channel
        for (const char* name : {"Channel0", "Channel1"}) Scope->Channels()->Add()->SetName(name);
    }
    static std::vector<std::string> Tabs(const TNZScopePropertiesForm& Form)
    {
        std::vector<std::string> tabs;
        for (int i = 0; i < Form.PageControl->PageCount(); ++i) tabs.push_back(Form.PageControl->Pages(i)->Caption());
        return tabs;
    }
};

} // namespace

TEST_F(Assembled, TheTabsInOrderAndTheStartPages)
{
    TNZScopePropertiesForm form(Scope, spspYAxes, 0);
    EXPECT_EQ(Tabs(form), (std::vector<std::string>{"Channels", "X Axes", "Y Axes"}));
    EXPECT_EQ(form.PageControl->ActivePageIndex(), 2);
    EXPECT_EQ(form.Page(spspMarkerGroups), nullptr) << "no marker groups, no page";
    auto* channels = dynamic_cast<TNZScopeChannelForm*>(form.Page(spspChannels));
    ASSERT_NE(channels, nullptr);
    EXPECT_EQ(channels->ChannelsListBox->ItemIndex(), 0);

    const struct {
        TNZScopePropertiesStartPage page;
        int tab;
    } starts[] = {{spspChannels, 0}, {spspMarkerGroups, 1}, {spspXAxes, 1}, {spspYAxes, 2}};
    for (const auto& s : starts) {
        TNZScopePropertiesForm f(Scope, s.page, 0);
        EXPECT_EQ(f.PageControl->ActivePageIndex(), s.tab) << s.page;
    }
    TNZScopePropertiesForm channelRow(Scope, spspChannels, 1);
    auto* second = dynamic_cast<TNZScopeChannelForm*>(channelRow.Page(spspChannels));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ChannelsListBox->ItemIndex(), 1);
}

TEST_F(Assembled, MarkerGroupsHaveTheirTabAtTheRequestedRow)
{
    Scope->MarkerGroups()->Add();
    Scope->MarkerGroups()->Add();
    TNZScopePropertiesForm form(Scope, spspMarkerGroups, 1);
    EXPECT_EQ(Tabs(form), (std::vector<std::string>{"Channels", "Marker Groups", "X Axes", "Y Axes"}));
    EXPECT_EQ(form.PageControl->ActivePageIndex(), 1);
    auto* groups = dynamic_cast<TNZScopeMerkerGroupsForm*>(form.Page(spspMarkerGroups));
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->GroupListBox->ItemIndex(), 1);
    EXPECT_FALSE(form.AddButton->Enabled()) << "marker groups are not added here";
    TNZScopePropertiesForm axes(Scope, spspXAxes, 0);
    EXPECT_EQ(axes.PageControl->ActivePageIndex(), 2);
    groups = dynamic_cast<TNZScopeMerkerGroupsForm*>(axes.Page(spspMarkerGroups));
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->GroupListBox->ItemIndex(), 0);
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
