// test-labels: gui
// test-app: gui
// The scope's settings dialog: the tab a start page opens, Escape that
// never closes it, and the scope opening it at its top right corner, on the
// page and row its Setup button, an axis or a legend entry asks for.
#include <gtest/gtest.h>

#include <QApplication>

#include <string>

#include "editors/pages/axes_form.h"
#include "editors/pages/channels_form.h"
#include "editors/settings/scope_properties_form.h"
#include "scope/axes/scope_axes.h"
#include "scope/channels/channel_collection.h"
#include "scope/core/scope_control.h"
#include "tests/editors/modal_step.h"

using namespace platform;

TEST(ScopePropertiesForm, StartPagesMapToTabsAndSkipALeftOutPage)
{
    bool all[spspYAxes + 1];
    std::fill(std::begin(all), std::end(all), true);
    bool noMarkers[spspYAxes + 1];
    std::fill(std::begin(noMarkers), std::end(noMarkers), true);
    noMarkers[spspMarkerGroups] = false;
    const struct {
        TNZScopePropertiesStartPage page;
        int all, noMarkers;
    } cases[] = {
        {spspChannels, 0, 0},    {spspChannelLinks, 1, 1},  {spspMarkerGroups, 2, 2},
        {spspZoneGroups, 3, 2},  {spspEllipseGroups, 4, 3}, {spspCursors, 5, 4},
        {spspCursorLinks, 6, 5}, {spspXAxes, 7, 6},         {spspYAxes, 8, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartTabIndex(c.page, all), c.all) << c.page;
        EXPECT_EQ(StartTabIndex(c.page, noMarkers), c.noMarkers) << c.page;
    }
}

TEST(ScopePropertiesForm, EscapeNeverClosesItOkDoes)
{
    TComponent owner(nullptr);
    auto* scope = new TNZScope(&owner);
    TNZScopePropertiesForm form(scope, spspChannels, 0);
    EXPECT_EQ(form.Caption(), "Settings");
    EXPECT_TRUE(form.OkButton->Default());
    EXPECT_FALSE(form.OkButton->Cancel());
    bool openAfterEscape = false;
    WhenShown([&] {
        for (int i = 0; i < 3; ++i) {
            char key = 27;
            form.DialogKey(key);
        }
        openAfterEscape = form.Widget()->isVisible() && form.ModalResult() == mrNone;
        char enter = '\r';
        form.DialogKey(enter);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_TRUE(openAfterEscape);
}

TEST(ScopePropertiesForm, TheScopeOpensItAtItsTopRightCorner)
{
    RegisterScopePropertiesForm();
    QWidget host;
    TComponent owner(nullptr);
    auto* scope = new TNZScope(&owner);
    host.resize(520, 300);
    scope->SetBounds(0, 0, 500, 280);
    scope->SetParentWindow(&host);
    scope->HandleNeeded();
    host.show();
    bool seen = false;
    WhenShown([&] {
        TNZScopePropertiesForm* dialog = nullptr;
        for (int i = 0; i < scope->ComponentCount() && !dialog; ++i)
            dialog = dynamic_cast<TNZScopePropertiesForm*>(scope->TComponent::Components(i));
        ASSERT_NE(dialog, nullptr) << "the dialog is owned by the scope";
        seen = true;
        const TPoint corner = scope->ClientToScreen({scope->Width() - dialog->Width() - 20, 20});
        EXPECT_EQ(dialog->Widget()->geometry().left(), corner.X); // the window without its frame
        EXPECT_EQ(dialog->Widget()->geometry().top(), corner.Y);
        dialog->OkButton->Click();
    });
    scope->ShowSetup();
    EXPECT_TRUE(seen);
    SetScopePropertiesFormFactory(nullptr);
}

namespace {

// A placed scope that opens the real dialog; each opening tells the tab
// and the selected row of the page it opened at.
struct OpeningScope {
    QWidget Host;
    TComponent Owner{nullptr};
    TNZScope* Scope = new TNZScope(&Owner);
    TNZScopeXAxis X1{Scope};
    TNZScopeYAxis Y1{Scope};
    OpeningScope()
    {
        RegisterScopePropertiesForm();
        Scope->Channels()->Clear();
        for (const char* name : {"Channel0", "Channel1", "Channel2"})
            Scope->Channels()->Add()->SetName(name);
        Scope->XAxis()->AddAdditionalAxis(&X1);
        Scope->YAxis()->AddAdditionalAxis(&Y1);
        Host.resize(620, 400);
        Scope->SetBounds(0, 0, 600, 380);
        Scope->SetParentWindow(&Host);
        Scope->HandleNeeded();
        Host.show();
    }
    ~OpeningScope()
    {
        SetScopePropertiesFormFactory(nullptr);
        Scope->XAxis()->RemoveAdditionalAxis(&X1);
        Scope->YAxis()->RemoveAdditionalAxis(&Y1);
    }
    OpeningScope(const OpeningScope&) = delete;

    // Runs AOpen and answers "<tab caption> <selected row>" of the dialog it
    // showed, or "" when none was shown.
    template <class Open>
    std::string Opened(Open AOpen)
    {
        std::string seen;
        WhenShown([&] {
            TNZScopePropertiesForm* dialog = nullptr;
            for (int i = 0; i < Scope->ComponentCount() && !dialog; ++i)
                dialog = dynamic_cast<TNZScopePropertiesForm*>(Scope->TComponent::Components(i));
            ASSERT_NE(dialog, nullptr);
            const int tab = dialog->PageControl->ActivePageIndex();
            seen = dialog->PageControl->Pages(tab)->Caption() + " " + std::to_string(Row(dialog->ActivePageForm()));
            dialog->OkButton->Click();
        });
        AOpen();
        SettleModalSteps();
        return seen;
    }
    static int Row(TNZPropertyPageForm* APage)
    {
        if (auto* channels = dynamic_cast<TNZScopeChannelForm*>(APage)) return channels->ChannelsListBox->ItemIndex();
        if (auto* axes = dynamic_cast<TNZScopeAxesForm*>(APage)) return axes->AxisListBox->ItemIndex();
        return -100;
    }
};

} // namespace

TEST(ScopePropertiesForm, SetupAxesAndLegendOpenItAtTheirPageAndRow)
{
    OpeningScope s;
    EXPECT_EQ(s.Opened([&] { s.Scope->ShowSetup(); }), "Channels 0");
    // Axis numbering: the main X axis, the additional X axis, then the main
    // and the additional Y axis.
    const struct {
        int axis;
        const char* opened;
    } axes[] = {{0, "X Axes 0"}, {1, "X Axes 1"}, {2, "Y Axes 0"}, {3, "Y Axes 1"}};
    for (const auto& a : axes)
        EXPECT_EQ(s.Opened([&] { s.Scope->ShowAxisProperties(a.axis); }), a.opened) << a.axis;
    EXPECT_EQ(s.Opened([&] { s.Scope->ShowAxisProperties(s.Scope->GetAxisIndex(&s.Y1)); }), "Y Axes 1");
    // The legend asks for its group's page (the groups come in the pages'
    // order) and the clicked entry.
    EXPECT_EQ(s.Opened([&] { s.Scope->ShowProperties(spspChannels, 2); }), "Channels 2");
}
