// test-labels: gui
// test-app: gui
// The "Marker Groups" page: the shape names, the size stored as typed, the
// label text stored at every keystroke with its "..." menu, and each
// crosshair check box writing its own line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/pages/marker_groups_form.h"
#include "scope/markers/marker_group.h"
#include "tests/editors/pages/page_fixture.h"

using namespace platform;

namespace {

// Edits one marker group through its page and checks that each change lands in the group at once.
// The group is made by the member initializer, which runs after the base fixture has built the
// scope, and it has to exist before the page is shown because the page's Add button stays
// disabled.
struct MarkerGroupsPage : pagefix::ScopePage, ::testing::Test {
    TNZDisplayMarkerGroup* Group = static_cast<TNZDisplayMarkerGroup*>(Scope->MarkerGroups()->Add());
};

} // namespace

TEST_F(MarkerGroupsPage, EditsWriteTheGroup)
{
    Group->SetName("Peaks");
    auto* page = Show(new TNZScopeMerkerGroupsForm(Dialog, Scope, 0));
    EXPECT_EQ(page->Caption(), "Marker Groups");
    EXPECT_EQ(page->NameEdit->Text(), "Peaks");
    EXPECT_FALSE(Dialog->AddButton->Enabled());
    const std::vector<std::string> shapes = page->ShapeComboBox->Items();
    // A fatal check, because the lines below index the list up to 11.
    ASSERT_EQ(shapes.size(), 13u);
    EXPECT_EQ(shapes.front(), "Point");
    EXPECT_EQ(shapes[7], "Triangle Up");
    EXPECT_EQ(shapes[11], "H Line");
    page->ShapeComboBox->SetItemIndex(11);
    EXPECT_EQ(int(Group->Shape()), 11);

    page->SizeEdit->SetText("0");
    EXPECT_EQ(Group->Size(), 0);
    EXPECT_FALSE(Dialog->OkButton->Default());
    // Unlike a typed 0, which is kept, an empty edit stores 1.
    page->SizeEdit->SetText("");
    EXPECT_EQ(Group->Size(), 1);

    page->LabelEdit->DoEnter();
    page->LabelEdit->SetText("at ");
    // The caret goes behind the three characters of "at ", where the menu's "%X" is expected.
    page->LabelEdit->SetSelStart(3);
    page->PopupMenu->Items()[0].OnClick(page->PopupMenu);
    EXPECT_EQ(Group->Labels()->Text(), "at %X");
    // Key 27 is Escape: it gives OK its default state back but does not undo the stored text.
    page->LabelEdit->SendKey(27);
    EXPECT_EQ(Group->Labels()->Text(), "at %X");
    EXPECT_TRUE(Dialog->OkButton->Default());

    const bool top = Group->CrosshairLines()->Top()->Visible();
    const bool right = Group->CrosshairLines()->Right()->Visible();
    // Setting the opposite of the present value forces a real change whatever the group starts
    // with.
    page->CheckBoxCrosshairLeft->SetChecked(!Group->CrosshairLines()->Left()->Visible());
    EXPECT_EQ(Group->CrosshairLines()->Left()->Visible(), page->CheckBoxCrosshairLeft->Checked());
    EXPECT_EQ(Group->CrosshairLines()->Top()->Visible(), top);
    EXPECT_EQ(Group->CrosshairLines()->Right()->Visible(), right);
}
