// test-labels: gui
// test-app: gui
// The steps the pages share, on a page over a plain list of named items:
// filling and loading the list, and the name edit with the OK protocol.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/frame/common_properties_form.h"
#include "editors/frame/page_pattern.h"

using namespace platform;

namespace {

struct Item {
    std::string Name;
    bool Visible;
};

// A page whose name edit follows the shared rules over Items.
class NamesPage : public TNZPropertyPageForm {
public:
    // Keeps a reference to the caller's items, which must outlive the page. The handlers are set
    // before the list is filled, because filling fires OnClick and that is what loads the first
    // name.
    NamesPage(TJQCommonPropertiesForm* Owner, std::vector<Item>& Items, int Index)
        : TNZPropertyPageForm(Owner), FItems(Items)
    {
        List = new TCheckListBox(this);
        List->SetParent(this);
        NameEdit = new TEdit(this);
        NameEdit->SetParent(this);
        List->OnClick = [this](TObject*) {
            // Counted before the early return, so a load without a selected row counts too.
            ++Loads;
            if (List->ItemIndex() < 0) return;
            // SetText fires OnChange. The flag marks the change as the page's own, so loading a
            // row does not take the default away from OK.
            FInUpdate = true;
            NameEdit->SetText(Selected().Name);
            FInUpdate = false;
        };
        NameEdit->OnChange = [this](TObject*) {
            if (!FInUpdate) EnableOK(false);
        };
        NameEdit->OnKeyPress = [this](TObject*, char& Key) {
            // The reading callback supplies the name that Escape restores; the writing one stores
            // what Enter commits.
            NameEditKeyPress(
                Key, NameEdit, List, [this] { return Selected().Name; },
                [this](const std::string& Name) { Selected().Name = Name; }, EnableOKCallback());
        };
        NameEdit->OnExit = [this](TObject*) {
            CommitNameEdit(
                NameEdit, List, [this](const std::string& Name) { Selected().Name = Name; }, EnableOKCallback());
        };
        std::vector<TNZPageRow> rows;
        for (const Item& item : Items)
            rows.push_back({item.Name, item.Visible});
        FillItemList(List, rows, Index);
    }
    // Needs a selected row: an index of -1 turns into a huge size_t, and at() then throws instead
    // of reading outside the vector.
    Item& Selected() { return FItems.at(static_cast<std::size_t>(List->ItemIndex())); }

    TCheckListBox* List;
    TEdit* NameEdit;
    int Loads = 0;

private:
    std::vector<Item>& FItems;
    bool FInUpdate = false;
};

struct Pattern : ::testing::Test {
    TJQCommonPropertiesForm* Form = new TJQCommonPropertiesForm(nullptr);
    std::vector<Item> Items{{"Zone1", true}, {"Zone2", false}};
    // The pages go with Form here, while Items still exists; members are destroyed after the
    // destructor's body.
    ~Pattern() override { delete Form; }
};

} // namespace

TEST_F(Pattern, FillingLoadsTheGivenRowOnce)
{
    auto* page = new NamesPage(Form, Items, 1);
    EXPECT_EQ(page->Loads, 1);
    ASSERT_EQ(page->List->Count(), 2);
    EXPECT_EQ(page->List->Strings(0), "Zone1");
    EXPECT_TRUE(page->List->Checked(0));
    EXPECT_FALSE(page->List->Checked(1));
    EXPECT_EQ(page->NameEdit->Text(), "Zone2");

    // Index 5 lies past the two rows, so nothing is selected. The click handler still runs once
    // but returns before it touches the edit.
    auto* none = new NamesPage(Form, Items, 5);
    EXPECT_EQ(none->List->ItemIndex(), -1);
    EXPECT_EQ(none->Loads, 1);
    EXPECT_EQ(none->NameEdit->Text(), "");
}

TEST_F(Pattern, EnterRenamesAndKeepsTheDialogOpenEscapeRestores)
{
    auto* page = new NamesPage(Form, Items, 0);
    Form->AddPage(page);
    page->NameEdit->DoEnter();
    page->NameEdit->SendKey('X');
    EXPECT_FALSE(Form->OkButton->Default());
    page->NameEdit->SendKey('\r');
    EXPECT_EQ(Items[0].Name, "Zone1X");
    EXPECT_EQ(page->List->Strings(0), "Zone1X");
    EXPECT_TRUE(Form->OkButton->Default());
    EXPECT_EQ(Form->ModalResult(), mrNone);

    page->NameEdit->SetText("");
    // The edit now holds just "Y", so the text after Escape must come from the stored name, which
    // Enter changed to Zone1X above.
    page->NameEdit->SendKey('Y');
    page->NameEdit->SendKey(27); // through the frame's short-cut step
    EXPECT_EQ(page->NameEdit->Text(), "Zone1X");
    EXPECT_EQ(page->NameEdit->SelText(), "Zone1X");
    EXPECT_TRUE(Form->OkButton->Default());
    EXPECT_EQ(Form->ModalResult(), mrNone);

    // Leaving the edit commits too; an empty name is accepted.
    page->NameEdit->SetText("");
    page->NameEdit->DoExit();
    EXPECT_EQ(Items[0].Name, "");
    EXPECT_EQ(page->List->Strings(0), "");
}

TEST_F(Pattern, LabelTextEscapeKeepsWhatWasTyped)
{
    auto* page = new NamesPage(Form, Items, 0);
    Form->AddPage(page);
    auto* edit = new TEdit(page);
    edit->SetText("%X Hz");
    // Takes the default away as typing would, so that the key handler's giving it back can be
    // seen.
    page->EnableOK(false);
    char key = 27;
    LabelEditKeyPress(key, edit, page->EnableOKCallback());
    // Escape is passed on unchanged while Enter below is set to 0. Neither puts an old text back,
    // as the helper is given no stored value.
    EXPECT_EQ(key, 27);
    EXPECT_EQ(edit->Text(), "%X Hz");
    EXPECT_EQ(edit->SelText(), "%X Hz");
    EXPECT_TRUE(Form->OkButton->Default());
    page->EnableOK(false);
    key = '\r';
    LabelEditKeyPress(key, edit, page->EnableOKCallback());
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(Form->OkButton->Default());
}

TEST_F(Pattern, CheckBoxAndRowMarkBothWriteVisible)
{
    auto* page = new NamesPage(Form, Items, 1);
    auto* visible = new TCheckBox(page);
    // Writes to whichever row is selected at the time of the call, so the selection must have
    // moved before it runs.
    const auto set = [&](bool Value) { page->Selected().Visible = Value; };
    visible->OnClick = [&](TObject*) { VisibleCheckBoxClicked(visible, page->List, set); };
    page->List->OnClickCheck = [&](TObject*) {
        ItemListClickCheck(page->List, visible, set, [&] { return page->Selected().Visible; });
    };
    visible->SetChecked(true);
    EXPECT_TRUE(Items[1].Visible);
    EXPECT_TRUE(page->List->Checked(1));
    // The selection moves from row 1 to row 0, so the write goes to the first item, the check box
    // follows it, and the second item keeps the true set above.
    page->List->ClickCheck(0); // the user unchecks the first row, which selects it
    EXPECT_FALSE(Items[0].Visible);
    EXPECT_FALSE(visible->Checked());
    EXPECT_TRUE(Items[1].Visible);
}
