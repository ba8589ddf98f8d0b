/*
 * Carries changes between a page's edits, check box and item list and the selected item, which is
 * reached only through the callbacks passed in. The list's selected row decides whether an item is
 * touched. The key steps also make OK the default button again once typing ends.
 */
#include "editors/frame/page_pattern.h"

void FillItemList(platform::TCheckListBox* List, const std::vector<TNZPageRow>& Rows, int AIndex)
{
    const platform::TNotifyEvent onClick = List->OnClick;
    List->OnClick = nullptr;
    List->Clear();
    List->SetItemIndex(-1);
    for (const TNZPageRow& row : Rows)
        List->SetChecked(List->Add(row.Name), row.Visible);
    List->OnClick = onClick;
    List->SetItemIndex(AIndex);
    // Called by hand so that the page loads even when AIndex selects no row; the handler must
    // therefore cope with an empty selection.
    if (List->OnClick) List->OnClick(List);
}

void CommitNameEdit(platform::TEdit* Edit, platform::TCheckListBox* List,
                    const std::function<void(const std::string&)>& SetName, const TNZPropertyPageEnableOK& EnableOK)
{
    if (const int row = List->ItemIndex(); row >= 0) {
        SetName(Edit->Text());
        List->SetStrings(row, Edit->Text());
    }
    // Stands outside the row test, so OK becomes the default again even when no item is selected.
    EnableOK(true);
}

void NameEditKeyPress(char& Key, platform::TEdit* Edit, platform::TCheckListBox* List,
                      const std::function<std::string()>& GetName,
                      const std::function<void(const std::string&)>& SetName, const TNZPropertyPageEnableOK& EnableOK)
{
    if (Key == '\r') {
        CommitNameEdit(Edit, List, SetName, EnableOK);
        Key = 0;
    } else if (Key == 27) {
        // Without a selected row there is no item to ask for its name, so the typed text stays.
        if (List->ItemIndex() >= 0) Edit->SetText(GetName());
        Edit->SelectAll();
        EnableOK(true);
    }
}

void LabelEditKeyPress(char& Key, platform::TEdit* Edit, const TNZPropertyPageEnableOK& EnableOK)
{
    if (Key == '\r') {
        EnableOK(true);
        Key = 0;
    } else if (Key == 27) {
        Edit->SelectAll();
        EnableOK(true);
    }
}

void VisibleCheckBoxClicked(platform::TCheckBox* CheckBox, platform::TCheckListBox* List,
                            const std::function<void(bool)>& SetVisible)
{
    const int row = List->ItemIndex();
    if (row < 0) return;
    SetVisible(CheckBox->Checked());
    List->SetChecked(row, CheckBox->Checked());
}

void ItemListClickCheck(platform::TCheckListBox* List, platform::TCheckBox* CheckBox,
                        const std::function<void(bool)>& SetVisible, const std::function<bool()>& GetVisible)
{
    const int row = List->ItemIndex();
    if (row < 0) return;
    SetVisible(List->Checked(row));
    // Read back from the item instead of copied from the row, so the check box shows what the item
    // really holds.
    CheckBox->SetChecked(GetVisible());
}
