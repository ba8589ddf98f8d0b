/*
 * Keeps a page's list box, its element collection and the enabled state of its controls in step
 * when an element is added or removed, and fills the list from the collection. Row i of the list
 * stands for element i, so both sides are changed at the same index. The collection is reached
 * only through the callbacks in TNZPageItems.
 */
#include "editors/frame/element_list.h"

#include "platform/widgets/paint_box.h"

using namespace platform;

void SetPageControlsEnabled(TNZPropertyPageForm* Page, bool Enabled)
{
    for (int i = 0; i < Page->ControlCount(); ++i) {
        TWidgetControl* control = Page->Controls(i);
        if (dynamic_cast<TLabel*>(control) || dynamic_cast<TPaintBox*>(control)) continue;
        if (Enabled)
            TNZPropertyPageForm::EnableControl(control);
        else
            TNZPropertyPageForm::DisableControl(control);
    }
}

namespace {

int AppendRow(TListBox* List, const TNZPageRow& Row)
{
    const int index = List->Add(Row.Name);
    if (auto* checks = dynamic_cast<TCheckListBox*>(List)) checks->SetChecked(index, Row.Visible);
    return index;
}

} // namespace

void AddPageItem(TNZPropertyPageForm* Page, TListBox* List, const TNZPageItems& Items)
{
    Items.Add();
    // Relies on Items.Add putting the new element last: with three elements before, Count is now 4
    // and Row(3) is read.
    const int index = AppendRow(List, Items.Row(Items.Count() - 1));
    List->SetItemIndex(index);
    SetEnabledState(Page, Items);
}

bool RemovePageItem(TNZPropertyPageForm* Page, TListBox* List, const TNZPageItems& Items,
                    const std::function<void()>& AfterDelete)
{
    const int index = List->ItemIndex();
    // The range test comes first so that IsDynamic is asked only about a valid index.
    if (index < 0 || index >= Items.Count() || !Items.IsDynamic(index)) return false;
    Items.Delete(index);
    List->Delete(index);
    // Removing row 2 of rows 0 to 2 leaves a count of 2, so row 1 is selected; removing the sole
    // row gives -1, no selection.
    List->SetItemIndex(index < List->Count() ? index : List->Count() - 1);
    if (AfterDelete) AfterDelete();
    SetEnabledState(Page, Items);
    return true;
}

std::vector<TNZPageRow> PageRows(const TNZPageItems& Items)
{
    std::vector<TNZPageRow> rows;
    for (int i = 0; i < Items.Count(); ++i)
        rows.push_back(Items.Row(i));
    return rows;
}

void FillRows(TListBox* List, const std::vector<TNZPageRow>& Rows)
{
    const TNotifyEvent onClick = List->OnClick;
    List->OnClick = nullptr;
    List->SetItemIndex(-1);
    List->Clear();
    for (const TNZPageRow& row : Rows)
        AppendRow(List, row);
    // Put back without being called, unlike in FillItemList, so the page is not loaded.
    List->OnClick = onClick;
}
