// test-labels: gui
// test-app: gui
// The "Ellipses" page: the corners written from all four edits, and the
// "Highlighting" and "Points" tabs present only for a selected, checked
// channel.
#include <gtest/gtest.h>

#include "editors/links/element_channel_link_form.h"
#include "editors/links/points_form.h"
#include "editors/pages/ellipses_form.h"
#include "scope/channels/channel_collection.h"
#include "scope/elements/zones/display_zone.h"
#include "tests/editors/pages/page_fixture.h"

using namespace platform;

namespace {

// Drives the ellipses page through its widgets and checks what reaches the scope's ellipses and
// their channel links. The base fixture has emptied the channel list by the time "A" is added, so
// row 0 of the page's channel list is that channel. A test shows the page in the frame first, then
// works the Add and Remove buttons and the edits, and reads the stored values back through
// Ellipse().
struct EllipsesPage : pagefix::ScopePage, ::testing::Test {
    EllipsesPage() { Scope->Channels()->Add()->SetName("A"); }
    TNZDisplayEllipticZone* Ellipse(int i) const { return Scope->Ellipses()->GetItem(i); }
};

} // namespace

TEST_F(EllipsesPage, CornersAreWrittenFromAllFourEdits)
{
    auto* page = Show(new TNZDisplayEllipsesForm(Dialog, Scope, 0));
    page->X1Edit->SetText("5"); // no ellipse: nothing is written
    EXPECT_EQ(Scope->Ellipses()->Count(), 0);
    Dialog->AddButton->Click();
    EXPECT_EQ(page->NameEdit->Text(), "Ellipse1");
    page->X1Edit->SetText("1");
    page->Y1Edit->SetText("2");
    page->X2Edit->SetText("3");
    // An empty edit is read as 0, so the second corner ends at (3, 0).
    page->Y2Edit->SetText("");
    EXPECT_EQ(Ellipse(0)->Point1()->X(), 1.0);
    EXPECT_EQ(Ellipse(0)->Point1()->Y(), 2.0);
    EXPECT_EQ(Ellipse(0)->Point2()->X(), 3.0);
    EXPECT_EQ(Ellipse(0)->Point2()->Y(), 0.0);
    page->YAxisComboBox->SetItemIndex(0);
    EXPECT_EQ(Ellipse(0)->GetYAxisIndex(), 0);
}

TEST_F(EllipsesPage, LinkTabsOnlyForASelectedCheckedChannel)
{
    auto* page = Show(new TNZDisplayEllipsesForm(Dialog, Scope, 0));
    Dialog->AddButton->Click();
    EXPECT_EQ(page->PageControl->PageCount(), 1);
    page->ChannelsListBox->ClickCheck(0);
    ASSERT_EQ(page->PageControl->PageCount(), 3);
    EXPECT_EQ(page->PageControl->Pages(1)->Caption(), "Highlighting");
    EXPECT_EQ(page->PageControl->Pages(2)->Caption(), "Points");
    // Checking the channel created this link. The pointer is good only until the ellipse is
    // removed below, which frees the link with it.
    TNZDisplayZoneChannelLink* link = Ellipse(0)->Channels()->GetItem(0);
    EXPECT_EQ(page->ChannelPointsForm()->Points(), link->Points());
    pagefix::AnswerColor color;
    // The answer must be set before the button is clicked, since the chooser cancels while it is
    // empty.
    color.Answer = clNavy;
    page->LinkForm()->ChannelColorButton->Click();
    EXPECT_EQ(link->Highlighting()->Color(), clNavy);
    EXPECT_EQ(link->Highlighting()->Enabled(), page->LinkForm()->GetChannelEnabled());

    Dialog->RemoveButton->Click();
    EXPECT_EQ(page->PageControl->PageCount(), 1);
    // The points editor is still there after its tab has gone, so it must have dropped its pointer
    // to the freed link.
    EXPECT_EQ(page->ChannelPointsForm()->Points(), nullptr);
    EXPECT_FALSE(page->NameEdit->Enabled());
    EXPECT_EQ(page->X1Edit->Text(), "");
}
