// test-labels: gui
// test-app: gui
// The "Channel Links" page: Add needs two channels, names follow the count,
// only links made in a dialog go again, and every control writes the link.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/pages/channel_links_form.h"
#include "scope/channels/channel_collection.h"
#include "scope/elements/channel_links/display_channel_link.h"
#include "tests/editors/pages/page_fixture.h"

using namespace platform;

namespace {

// Works the page through the dialog's shared Add and Remove buttons and through its own controls,
// then compares the scope's links with the rows and edits shown. The constructor gives the scope
// two channels, the least that lets a link be added. Links made with the Add button can be removed
// again, while a link put into the scope before the page is built counts as stored. Tests
// therefore choose between the two ways of adding according to what they check.
struct ChannelLinksPage : pagefix::ScopePage, ::testing::Test {
    ChannelLinksPage()
    {
        Scope->Channels()->Add()->SetName("A");
        Scope->Channels()->Add()->SetName("B");
    }
    // Copies the row captions in list order, so one comparison covers the number of links, their
    // names and their sequence.
    std::vector<std::string> Rows(TNZScopeChannelLinkFormUnit* Page) const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < Page->ChannelLinksCheckBox->Count(); ++i)
            rows.push_back(Page->ChannelLinksCheckBox->Strings(i));
        return rows;
    }
};

} // namespace

TEST_F(ChannelLinksPage, AddNeedsTwoChannels)
{
    // A separate scope is needed here because the fixture's own scope already holds two channels.
    pagefix::ScopePage one;
    one.Scope->Channels()->Add();
    one.Show(new TNZScopeChannelLinkFormUnit(one.Dialog, one.Scope, 0));
    EXPECT_FALSE(one.Dialog->AddButton->Enabled());
    Show(new TNZScopeChannelLinkFormUnit(Dialog, Scope, 0));
    EXPECT_TRUE(Dialog->AddButton->Enabled());
}

TEST_F(ChannelLinksPage, WithoutLinksTheControlsAreEmptyUntilAdd)
{
    auto* page = Show(new TNZScopeChannelLinkFormUnit(Dialog, Scope, 0));
    EXPECT_EQ(page->Caption(), "Channel Links");
    EXPECT_FALSE(page->NameEdit->Enabled());
    EXPECT_FALSE(page->ChannelLinksCheckBox->Enabled());
    // With no link to load, the width is blank rather than a number that could be taken for a real
    // width.
    EXPECT_EQ(page->WidthEdit->Text(), "");
    EXPECT_FALSE(Dialog->RemoveButton->Enabled());
    Dialog->AddButton->Click();
    ASSERT_EQ(Scope->ChannelLinks()->Count(), 1);
    EXPECT_TRUE(page->NameEdit->Enabled());
    EXPECT_EQ(page->NameEdit->Text(), "Link1");
    EXPECT_EQ(page->ChannelLinksCheckBox->ItemIndex(), 0);
    EXPECT_TRUE(page->ChannelLinksCheckBox->Checked(0));
    // The scope gives a new link the pair of channels fewest links join.
    EXPECT_EQ(page->FirstChannelComboBox->ItemIndex(), 0);
    EXPECT_EQ(page->SecondChannelComboBox->ItemIndex(), 1);
    EXPECT_EQ(page->ModeComboBox->Items(), (std::vector<std::string>{"Zone", "Bar"}));
    EXPECT_EQ(page->ModeComboBox->ItemIndex(), 0);
    EXPECT_EQ(page->WidthEdit->Text(), "5");
    EXPECT_TRUE(Dialog->RemoveButton->Enabled());
}

TEST_F(ChannelLinksPage, RemovingTheSecondOfThreeAndAddingAgain)
{
    auto* page = Show(new TNZScopeChannelLinkFormUnit(Dialog, Scope, 0));
    for (int i = 0; i < 3; ++i)
        Dialog->AddButton->Click();
    // Selects "Link2", the middle row, so Remove has a following row to move the selection to.
    page->ChannelLinksCheckBox->Click(1);
    Dialog->RemoveButton->Click();
    EXPECT_EQ(Rows(page), (std::vector<std::string>{"Link1", "Link3"}));
    EXPECT_EQ(page->NameEdit->Text(), "Link3");
    Dialog->AddButton->Click();
    // The new name is the count plus one, not the next unused name: two links remain, so the third
    // is "Link3" although a "Link3" exists already.
    EXPECT_EQ(Rows(page), (std::vector<std::string>{"Link1", "Link3", "Link3"}));
    Dialog->RemoveButton->Click(); // the last row: the one before is selected
    EXPECT_EQ(page->ChannelLinksCheckBox->ItemIndex(), 1);
    Dialog->RemoveButton->Click();
    Dialog->RemoveButton->Click();
    EXPECT_EQ(page->ChannelLinksCheckBox->ItemIndex(), -1);
    EXPECT_FALSE(page->NameEdit->Enabled());
    EXPECT_FALSE(Dialog->RemoveButton->Enabled());
    EXPECT_EQ(Scope->ChannelLinks()->Count(), 0);
}

TEST_F(ChannelLinksPage, AStoredLinkIsNeverRemoved)
{
    // The link has to be in the scope before the page is built, otherwise it would not count as
    // stored.
    Scope->ChannelLinks()->Add();
    auto* page = Show(new TNZScopeChannelLinkFormUnit(Dialog, Scope, 0));
    EXPECT_FALSE(Dialog->RemoveButton->Enabled());
    // Calls the page directly, past the disabled button, to show that the page itself refuses the
    // removal.
    page->RemoveItem();
    EXPECT_EQ(Scope->ChannelLinks()->Count(), 1);
}

TEST_F(ChannelLinksPage, ControlsWriteTheLink)
{
    auto* page = Show(new TNZScopeChannelLinkFormUnit(Dialog, Scope, 0));
    Dialog->AddButton->Click();
    TNZDisplayChannelLink* link = Scope->ChannelLinks()->GetItem(0);
    // The link starts as 0 to 1, so after this line both ends are channel 1 until the next line
    // sets the second to 0. The page has to let that pass for a swap to be possible.
    page->FirstChannelComboBox->SetItemIndex(1);
    page->SecondChannelComboBox->SetItemIndex(0);
    EXPECT_EQ(link->FirstChannelIndex(), 1);
    EXPECT_EQ(link->SecondChannelIndex(), 0);
    page->ModeComboBox->SetItemIndex(1);
    EXPECT_EQ(link->ChannelLinkMode(), clmBar);
    // The link limits the width to 2000, and the empty text below ends as 1, the low end.
    page->WidthEdit->SetText("2500");
    EXPECT_EQ(link->Width(), 2000);
    page->WidthEdit->SetText("");
    EXPECT_EQ(link->Width(), 1);
    page->VisibleCheckBox->SetChecked(false);
    EXPECT_FALSE(link->Visible());
    EXPECT_FALSE(page->ChannelLinksCheckBox->Checked(0));
    page->NameEdit->SetText("Fill");
    // Leaving the edit completes the rename, after which the link and its row must carry the same
    // name.
    page->NameEdit->DoExit();
    EXPECT_EQ(link->Name(), "Fill");
    EXPECT_EQ(page->ChannelLinksCheckBox->Strings(0), "Fill");
}
