// test-labels: gui
// test-app: gui
// The "Cursor Links" page: Add needs two cursors (as the "Cursors" page
// leaves them), the cursor lists follow the scope's cursors, every control
// writes the link, and the "..." menu inserts "%V" and "%%".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/pages/cursor_links_form.h"
#include "editors/pages/cursors_form.h"
#include "scope/elements/cursors/display_cursor.h"
#include "scope/elements/cursors/cursor_link.h"
#include "tests/editors/pages/page_fixture.h"

using namespace platform;

namespace {

// Runs the page in the shared dialog, both beside the cursors page and alone. The dialog's Add and
// Remove buttons act on the active page, so the first test switches pages to add a cursor and then
// a link with the same button. Switching also makes the page reload its cursor lists and the
// button states. The other tests put cursors or links straight into the scope before building the
// page, then compare the link with the controls.
struct CursorLinksPage : pagefix::ScopePage, ::testing::Test {};

} // namespace

TEST_F(CursorLinksPage, AddNeedsTwoCursorsAndTheListsFollowTheCursorsPage)
{
    Scope->Cursors()->Add();
    auto* cursors = new TNZScopeCursorsForm(Dialog, Scope, 0);
    // The order of adding fixes the indexes used below: 0 is the cursors page and 1 the links
    // page.
    Dialog->AddPage(cursors);
    auto* page = new TNZScopeCursorLinksForm(Dialog, Scope, 0);
    Dialog->AddPage(page);
    Dialog->PageControl->SetActivePageIndex(1);
    // One cursor is not enough for a link, so Add is off here although it works on the cursors
    // page.
    EXPECT_FALSE(Dialog->AddButton->Enabled());
    EXPECT_FALSE(page->NameEdit->Enabled()); // no links: everything disabled
    EXPECT_EQ(page->LabelEdit->Text(), "");
    Dialog->PageControl->SetActivePageIndex(0);
    Dialog->AddButton->Click(); // a second cursor
    Dialog->PageControl->SetActivePageIndex(1);
    EXPECT_TRUE(Dialog->AddButton->Enabled());
    // The list holds the new cursor because the page was activated again after the cursor was
    // added.
    EXPECT_EQ(page->BeginCursorComboBox->Items(), (std::vector<std::string>{"Cursor1", "Cursor2"}));

    Dialog->AddButton->Click();
    ASSERT_EQ(Scope->CursorLinks()->Count(), 1);
    EXPECT_EQ(page->NameEdit->Text(), "Link1");
    // The scope gives a new link the pair of cursors fewest links join.
    EXPECT_EQ(page->BeginCursorComboBox->ItemIndex(), 0);
    EXPECT_EQ(page->EndCursorComboBox->ItemIndex(), 1);
    EXPECT_TRUE(Dialog->RemoveButton->Enabled());
    Dialog->RemoveButton->Click(); // added here: it may go again
    EXPECT_EQ(Scope->CursorLinks()->Count(), 0);
    EXPECT_EQ(page->CursorLinksListBox->Count(), 0);
    EXPECT_FALSE(page->NameEdit->Enabled());
}

TEST_F(CursorLinksPage, ControlsWriteTheLinkAndTheMenuInsertsPlaceholders)
{
    // Two cursors have to exist before the page is built, or the Add button would be disabled.
    Scope->Cursors()->Add();
    Scope->Cursors()->Add();
    auto* page = Show(new TNZScopeCursorLinksForm(Dialog, Scope, 0));
    Dialog->AddButton->Click();
    TNZDisplayCursorLink* link = Scope->CursorLinks()->GetItem(0);
    // The link starts as 0 to 1, so both ends are cursor 1 until the next line completes the swap.
    page->BeginCursorComboBox->SetItemIndex(1);
    page->EndCursorComboBox->SetItemIndex(0);
    EXPECT_EQ(link->BeginCursorIndex(), 1);
    EXPECT_EQ(link->EndCursorIndex(), 0);
    EXPECT_EQ(page->BeginCursorComboBox->ItemIndex(), 1); // reloaded from the link
    page->MeasurementModeComboBox->SetItemIndex(pmXor);
    EXPECT_EQ(link->MeasurementLine()->Mode(), pmXor);
    page->MeasurementStyleComboBox->SetItemIndex(psDot);
    EXPECT_EQ(link->MeasurementLine()->Style(), psDot);
    page->MeasurementVisibleCheckBox->SetChecked(!link->MeasurementLine()->Visible());
    EXPECT_EQ(link->MeasurementLine()->Visible(), page->MeasurementVisibleCheckBox->Checked());
    page->SelectionVisibleCheckBox->SetChecked(!link->Selection()->Visible());
    EXPECT_EQ(link->Selection()->Visible(), page->SelectionVisibleCheckBox->Checked());
    pagefix::AnswerColor color;
    color.Answer = clFuchsia;
    // Opens the colour dialog, which the answer above confirms with clFuchsia, and the result goes
    // to the measurement line.
    page->BitBtn1->Click();
    EXPECT_EQ(link->MeasurementLine()->Color(), clFuchsia);

    page->LabelEdit->DoEnter();
    page->LabelEdit->SetText("dt ");
    EXPECT_EQ(link->MeasurementLine()->MeasurementLabel()->Text(), "dt ");
    // The handlers are called directly, without opening the menu: the first turns "dt " into "dt
    // %V" and the second adds "%%", each written to the link at once.
    page->PopupMenu->Items()[0].OnClick(page->PopupMenu);
    page->PopupMenu->Items()[1].OnClick(page->PopupMenu);
    EXPECT_EQ(link->MeasurementLine()->MeasurementLabel()->Text(), "dt %V%%");
    // Escape does not undo the label; it only ends the editing and makes OK the default again.
    page->LabelEdit->SendKey(27);
    EXPECT_EQ(link->MeasurementLine()->MeasurementLabel()->Text(), "dt %V%%");
    EXPECT_TRUE(Dialog->OkButton->Default());
}

TEST_F(CursorLinksPage, AStoredLinkStays)
{
    Scope->CursorLinks()->Add();
    auto* page = Show(new TNZScopeCursorLinksForm(Dialog, Scope, 0));
    EXPECT_FALSE(Dialog->RemoveButton->Enabled());
    // The direct call passes by the disabled button, so the page itself must keep a link it did
    // not add.
    page->RemoveItem();
    EXPECT_EQ(Scope->CursorLinks()->Count(), 1);
}
