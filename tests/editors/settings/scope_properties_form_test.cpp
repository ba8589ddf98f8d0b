// test-labels: gui
// test-app: gui
// The scope's settings dialog: the tab a start page opens, Escape that
// never closes it, and the scope opening it at its top right corner.
#include <gtest/gtest.h>

#include <QApplication>

#include "editors/settings/scope_properties_form.h"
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
        {spspChannels, 0, 0},   {spspChannelLinks, 1, 1}, {spspMarkerGroups, 2, 2}, {spspZoneGroups, 3, 2},
        {spspEllipseGroups, 4, 3}, {spspCursors, 5, 4},   {spspCursorLinks, 6, 5},  {spspXAxes, 7, 6},
        {spspYAxes, 8, 7},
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
