// test-labels: gui
// test-app: gui
// The "Cursors" page and its embedded cursor-channel link editor: add, edit
// and remove cursors, link them to channels, and the editor that is made,
// rebound and freed as the selection changes, never keeping a link that
// is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/links/cursor_channel_link_form.h"
#include "editors/pages/cursors_form.h"
#include "scope/channels/channel_collection.h"
#include "scope/elements/cursors/display_cursor.h"
#include "tests/editors/pages/page_fixture.h"

using namespace platform;

namespace {

struct CursorsPage : pagefix::ScopePage, ::testing::Test {
    CursorsPage()
    {
        Scope->Channels()->Add()->SetName("A");
        Scope->Channels()->Add()->SetName("B");
    }
    TNZDisplayCursor* Cursor(int i) const { return Scope->Cursors()->GetItem(i); }
};

} // namespace

TEST_F(CursorsPage, WithoutCursorsEverythingIsDisabledUntilAdd)
{
    auto* page = Show(new TNZScopeCursorsForm(Dialog, Scope, 0));
    EXPECT_EQ(page->Caption(), "Cursors");
    EXPECT_FALSE(page->CursorListBox->Enabled());
    EXPECT_FALSE(page->ChannelsListBox->Enabled());
    EXPECT_FALSE(page->NameEdit->Enabled());
    EXPECT_EQ(page->KindComboBox->ItemIndex(), -1);
    EXPECT_TRUE(Dialog->AddButton->Enabled());
    EXPECT_FALSE(Dialog->RemoveButton->Enabled());
    Dialog->AddButton->Click();
    ASSERT_EQ(Scope->Cursors()->Count(), 1);
    EXPECT_EQ(page->NameEdit->Text(), "Cursor1");
    EXPECT_TRUE(page->ChannelsListBox->Enabled());
    EXPECT_EQ(page->KindComboBox->Items(), (std::vector<std::string>{"Vertical", "Horizontal", "Both"}));
    EXPECT_TRUE(Dialog->RemoveButton->Enabled());
    EXPECT_EQ(page->ChannelsListBox->Count(), 2);
}

TEST_F(CursorsPage, EditsWriteTheCursor)
{
    auto* page = Show(new TNZScopeCursorsForm(Dialog, Scope, 0));
    Dialog->AddButton->Click();
    page->KindComboBox->SetItemIndex(ckBoth);
    EXPECT_EQ(Cursor(0)->Kind(), ckBoth);
    page->VisibleCheckBox->SetChecked(false);
    EXPECT_FALSE(Cursor(0)->Visible());
    EXPECT_FALSE(page->CursorListBox->Checked(0));
    pagefix::AnswerColor color;
    color.Answer = clYellow;
    page->PointColorButton->Click();
    EXPECT_EQ(Cursor(0)->Color(), clYellow);
    page->NameEdit->SetText("");
    page->NameEdit->SendKey('\r');
    EXPECT_EQ(Cursor(0)->Name(), "");
    EXPECT_EQ(page->CursorListBox->Strings(0), "");
}

TEST_F(CursorsPage, RemoveOnlyWhatWasAddedAndTheSelectionMoves)
{
    Scope->Cursors()->Add();
    auto* page = Show(new TNZScopeCursorsForm(Dialog, Scope, 0));
    EXPECT_FALSE(Dialog->RemoveButton->Enabled());
    page->RemoveItem();
    EXPECT_EQ(Scope->Cursors()->Count(), 1);
    Dialog->AddButton->Click();
    Dialog->AddButton->Click();
    EXPECT_EQ(page->NameEdit->Text(), "Cursor3");
    Dialog->RemoveButton->Click();
    EXPECT_EQ(page->CursorListBox->ItemIndex(), 1);
    EXPECT_EQ(Scope->Cursors()->Count(), 2);
}

TEST_F(CursorsPage, ChannelChecksLinkOnceAndTheEditorFollowsTheSelection)
{
    auto* page = Show(new TNZScopeCursorsForm(Dialog, Scope, 0));
    Dialog->AddButton->Click();
    EXPECT_EQ(page->LinkForm(), nullptr);
    page->ChannelsListBox->ClickCheck(1); // checks B, which selects it
    ASSERT_EQ(Cursor(0)->Channels()->Count(), 1);
    ASSERT_NE(page->LinkForm(), nullptr);
    EXPECT_EQ(page->LinkForm()->Link(), Cursor(0)->Channels()->GetItem(0));
    EXPECT_EQ(page->LinkForm()->ShapeComboBox->Items().at(7), "Triangle Up");
    page->ChannelsListBox->Click(0); // an unchecked channel shows no editor
    EXPECT_EQ(page->LinkForm(), nullptr);
    page->ChannelsListBox->Click(1);
    ASSERT_NE(page->LinkForm(), nullptr);

    // The editor writes all five values of its link.
    page->LinkForm()->LabelEdit->SetText("%Y");
    EXPECT_EQ(Cursor(0)->Channels()->GetItem(0)->ChannelLabel()->Text(), "%Y");
    page->LinkForm()->PointsSizeEdit->SetText("0");
    EXPECT_EQ(Cursor(0)->Channels()->GetItem(0)->Size(), 0u);
    page->LinkForm()->PointsSizeEdit->SetText("x");
    EXPECT_EQ(Cursor(0)->Channels()->GetItem(0)->Size(), 3u);
    page->LinkForm()->PopupMenu->Items()[2].OnClick(page->LinkForm()->PopupMenu);
    EXPECT_EQ(Cursor(0)->Channels()->GetItem(0)->ChannelLabel()->Text(), "%Y%D");
    page->LinkForm()->PointsSizeEdit->SendKey('4');
    EXPECT_FALSE(Dialog->OkButton->Default());
    page->LinkForm()->PointsSizeEdit->SendKey('\r');
    EXPECT_TRUE(Dialog->OkButton->Default());

    // A second cursor linked to the same channel: the editor is rebound.
    Dialog->AddButton->Click();
    page->ChannelsListBox->ClickCheck(1);
    ASSERT_NE(page->LinkForm(), nullptr);
    EXPECT_EQ(page->LinkForm()->Link(), Cursor(1)->Channels()->GetItem(0));
    // Removing that cursor frees its link: the editor rebinds to the first
    // cursor's link or goes, never keeping the freed one.
    Dialog->RemoveButton->Click();
    EXPECT_EQ(Scope->Cursors()->Count(), 1);
    ASSERT_NE(page->LinkForm(), nullptr);
    EXPECT_EQ(page->LinkForm()->Link(), Cursor(0)->Channels()->GetItem(0));
    page->ChannelsListBox->ClickCheck(1); // unchecking removes every link to B
    EXPECT_EQ(Cursor(0)->Channels()->Count(), 0);
    EXPECT_EQ(page->LinkForm(), nullptr);
    // A second check never makes a second link.
    page->ChannelsListBox->ClickCheck(1);
    page->ChannelsListBox->SetChecked(1, true);
    page->ChannelsListBoxClickCheck(page->ChannelsListBox);
    EXPECT_EQ(Cursor(0)->Channels()->Count(), 1);
}

TEST_F(CursorsPage, RemovingTheOnlyCursorFreesTheEditorBeforeEmptyingThePage)
{
    auto* page = Show(new TNZScopeCursorsForm(Dialog, Scope, 0));
    Dialog->AddButton->Click();
    page->ChannelsListBox->ClickCheck(0);
    ASSERT_NE(page->LinkForm(), nullptr);
    Dialog->RemoveButton->Click();
    EXPECT_EQ(page->LinkForm(), nullptr);
    EXPECT_EQ(Scope->Cursors()->Count(), 0);
    EXPECT_FALSE(page->CursorListBox->Enabled());
    EXPECT_FALSE(Dialog->RemoveButton->Enabled());
}
