// test-labels: gui
// test-app: gui
// Add and Remove on a page over elements the user may create: only those
// made in a dialog go again, the selection moves to the row that takes the
// removed one's place, and the page's controls follow the element count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/frame/common_properties_form.h"
#include "editors/frame/edit_rules.h"
#include "editors/frame/element_list.h"
#include "editors/frame/placeholders.h"
#include "platform/widgets/combo_box.h"

using namespace platform;

namespace {

struct Element {
    std::string Name;
    bool Visible = true;
    // Decides whether a row may be removed. The add callback below sets it; an element put in by
    // hand with false stands for a stored one.
    bool Dynamic = false;
};

struct ElementPage : ::testing::Test {
    // Form owns Page and Page owns the controls, so deleting Form frees them all. The initialisers
    // run in the order of declaration, so each owner must stand above what it owns.
    TJQCommonPropertiesForm* Form = new TJQCommonPropertiesForm(nullptr);
    TNZPropertyPageForm* Page = new TNZPropertyPageForm(Form);
    TCheckListBox* List = new TCheckListBox(Page);
    TEdit* Edit = new TEdit(Page);
    TComboBox* Combo = new TComboBox(Page);
    TLabel* Caption = new TLabel(Page);
    std::vector<Element> Elements;
    // In order: the count, the row at an index, add, whether a row may be removed, and remove.
    // They read Elements afresh at every call, so a change to the vector shows at the next one.
    TNZPageItems Items{
        [this] { return int(Elements.size()); },
        [this](int i) {
            return TNZPageRow{Elements[std::size_t(i)].Name, Elements[std::size_t(i)].Visible};
        },
        [this] {
            // The number is the current count plus one and not a running counter, so names can
            // repeat: with Link1 and Link3 left, the next is Link3 again.
            Elements.push_back({"Link" + std::to_string(Elements.size() + 1), true, true});
        },
        [this](int i) { return Elements[std::size_t(i)].Dynamic; },
        [this](int i) { Elements.erase(Elements.begin() + i); },
    };

    ElementPage()
    {
        for (TWidgetControl* c : std::initializer_list<TWidgetControl*>{List, Edit, Combo, Caption})
            c->SetParent(Page);
        Combo->SetItems({"Zone", "Bar"});
    }
    ~ElementPage() override { delete Form; }

    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < List->Count(); ++i)
            rows.push_back(List->Strings(i));
        return rows;
    }
};

} // namespace

TEST_F(ElementPage, WithoutElementsTheControlsAreDisabledAndEmpty)
{
    // The edit and the combo box start out filled, so the checks below can tell that they were
    // emptied.
    Edit->SetText("NameEdit");
    Combo->SetItemIndex(1);
    SetEnabledState(Page, Items);
    EXPECT_FALSE(List->Enabled());
    EXPECT_FALSE(Edit->Enabled());
    EXPECT_EQ(Edit->Text(), "");
    EXPECT_EQ(Combo->ItemIndex(), -1);
    EXPECT_TRUE(Caption->Enabled());

    AddPageItem(Page, List, Items);
    EXPECT_TRUE(List->Enabled());
    EXPECT_TRUE(Edit->Enabled());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Link1"}));
    EXPECT_TRUE(List->Checked(0));
    EXPECT_EQ(List->ItemIndex(), 0);
}

TEST_F(ElementPage, RemovingTheSecondOfThreeSelectsTheNextAndNamesFollowTheCount)
{
    for (int i = 0; i < 3; ++i)
        AddPageItem(Page, List, Items);
    // Adding leaves the newest row selected, so the middle one has to be chosen by hand. After the
    // removal index 1 stays selected and now holds Link3.
    List->SetItemIndex(1);
    EXPECT_TRUE(RemovePageItem(Page, List, Items));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Link1", "Link3"}));
    EXPECT_EQ(List->ItemIndex(), 1);
    AddPageItem(Page, List, Items);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Link1", "Link3", "Link3"}));
    EXPECT_EQ(List->ItemIndex(), 2);
}

TEST_F(ElementPage, RemovingTheLastRowSelectsTheOneBeforeAndTheOnlyRowLeavesNone)
{
    AddPageItem(Page, List, Items);
    AddPageItem(Page, List, Items);
    // Row 1 is selected here. Removing it leaves no row at that index, so the selection falls back
    // to 0, and after the next removal to -1.
    EXPECT_TRUE(RemovePageItem(Page, List, Items));
    EXPECT_EQ(List->ItemIndex(), 0);
    EXPECT_TRUE(RemovePageItem(Page, List, Items));
    EXPECT_EQ(List->ItemIndex(), -1);
    EXPECT_EQ(List->Count(), 0);
    EXPECT_FALSE(Edit->Enabled());
    EXPECT_FALSE(RemovePageItem(Page, List, Items)); // nothing selected
}

TEST_F(ElementPage, StoredElementsAreNeverRemoved)
{
    Elements.push_back({"Stored", false, false});
    // The element went into the vector without AddPageItem, so the list has to be filled from it
    // before a row can be selected.
    FillRows(List, PageRows(Items));
    EXPECT_FALSE(List->Checked(0));
    List->SetItemIndex(0);
    EXPECT_FALSE(RemovePageItem(Page, List, Items));
    EXPECT_EQ(Elements.size(), 1u);
    EXPECT_EQ(List->Count(), 1);
}

TEST(Placeholders, InsertAtTheCaretReplacingTheSelection)
{
    TPopupMenu menu(nullptr);
    TEdit edit(nullptr);
    std::vector<std::string> stored;
    edit.SetText("At  Hz");
    // Attached after the first SetText, so only texts made by the menu are stored.
    edit.OnChange = [&](TObject*) { stored.push_back(edit.Text()); };
    FillPlaceholderMenu(&menu, &edit, {{"X Axis", "%X"}, {"Y Axis", "%Y"}, {"Default", "%D"}, {"%", "%%"}});
    ASSERT_EQ(menu.Items().size(), 4u);
    EXPECT_EQ(menu.Items()[2].Caption, "Default");
    // Position 3 lies between the two spaces of "At  Hz", which gives "At %X Hz".
    edit.SetSelStart(3);
    menu.Items()[0].OnClick(&menu);
    EXPECT_EQ(edit.Text(), "At %X Hz");
    EXPECT_EQ(stored.back(), "At %X Hz");
    edit.SelectAll();
    menu.Items()[3].OnClick(&menu);
    EXPECT_EQ(edit.Text(), "%%");
    menu.Items()[2].OnClick(&menu); // the caret stays after what was inserted
    menu.Items()[1].OnClick(&menu);
    EXPECT_EQ(edit.Text(), "%%%D%Y");
}

TEST(CoordinateEdits, KeepNumberCharactersAndReadZeroForNoNumber)
{
    std::vector<bool> oks;
    const auto enableOK = [&](bool Value) { oks.push_back(Value); };
    const struct {
        char key, after;
        // The expected calls to enableOK, in order; an empty list means that the key must not
        // touch the OK state. An after value of 0 means the key was swallowed.
        std::vector<bool> oks;
    } keys[] = {
        {'\r', 0, {true}},   {27, 27, {true}},    {'\b', '\b', {}},    {'7', '7', {false}},
        {'e', 'e', {false}}, {'E', 'E', {false}}, {'-', '-', {false}}, {'+', '+', {false}},
        {'.', '.', {false}}, {'a', 0, {}},        {',', 0, {}},
    };
    for (const auto& k : keys) {
        oks.clear();
        // The key is passed by reference and may be set to 0, so the constant table entry is
        // copied first.
        char key = k.key;
        RealEditKeyPress(key, enableOK);
        EXPECT_EQ(key, k.after) << int(k.key);
        EXPECT_EQ(oks, k.oks) << int(k.key);
    }
    TEdit edit(nullptr);
    edit.SetText("1x,e3");
    CleanRealEdit(&edit);
    EXPECT_EQ(edit.Text(), "1e3");
    EXPECT_EQ(EditTextToReal(edit.Text()), 1000.0);
    EXPECT_EQ(EditTextToReal(""), 0.0);
    // A lone sign gets past the key filter but is not a number, so it reads as zero.
    EXPECT_EQ(EditTextToReal("-"), 0.0);
    EXPECT_EQ(EditTextToReal("+2.5"), 2.5);
}
