#pragma once
// The dialog's Add and Remove on the pages whose elements the user may
// create here (channel links, cursors, cursor links, zones, ellipses): Add
// appends an element, marks it as made in the dialog and selects its new
// row; Remove deletes only such an element and selects the row at the same
// place, or the one before it when the last row went. The page's controls
// are enabled exactly while its collection has elements.

#include <functional>

#include "editors/frame/page_pattern.h"
#include "platform/widgets/list_box.h"

// A page's view of its collection.
struct TNZPageItems {
    std::function<int()> Count;
    std::function<TNZPageRow(int)> Row;
    // Appends a new element, marked as made in the dialog.
    std::function<void()> Add;
    // The element was made in a dialog and may be removed.
    std::function<bool(int)> IsDynamic;
    // Deletes (frees) the element.
    std::function<void(int)> Delete;
};

// Every control placed directly on Page, enabled with its children or
// disabled with them (edits emptied, combo selections cleared). Labels and
// colour samples are not windowed controls and keep their state.
void SetPageControlsEnabled(TNZPropertyPageForm* Page, bool Enabled);
inline void SetEnabledState(TNZPropertyPageForm* Page, const TNZPageItems& Items)
{
    SetPageControlsEnabled(Page, Items.Count() > 0);
}

// Appends a new element and its row (checked as its Visible in a check
// list), selects the row and sets the page's enabled state. The caller
// loads the page.
void AddPageItem(TNZPropertyPageForm* Page, platform::TListBox* List, const TNZPageItems& Items);
// Removes the selected element when it was made in a dialog, selects the
// row that takes its place, runs AfterDelete (where an embedded editor lets
// go of what went with the element) and sets the page's enabled state;
// false (and nothing changed) otherwise. The caller loads the page.
bool RemovePageItem(TNZPropertyPageForm* Page, platform::TListBox* List, const TNZPageItems& Items,
                    const std::function<void()>& AfterDelete = {});

// The rows of the whole collection.
std::vector<TNZPageRow> PageRows(const TNZPageItems& Items);
// Fills List with the rows (nothing selected, OnClick kept detached while
// filling) without loading.
void FillRows(platform::TListBox* List, const std::vector<TNZPageRow>& Rows);
