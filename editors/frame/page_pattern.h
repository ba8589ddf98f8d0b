#pragma once
// The steps every settings page shares: the item list (one row per item,
// its Name as text and its Visible as check mark), the name edit and the
// label-text edit with the OK protocol. A page gives the item's name
// through GetName / SetName; "no row selected" makes the item steps do
// nothing.

#include <functional>
#include <string>
#include <vector>

#include "editors/frame/property_page_form.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/list_box.h"

struct TNZPageRow {
    std::string Name;
    bool Visible = false;
};

// Fills List with OnClick detached and nothing selected, re-attaches it,
// selects row AIndex (none when there is no such row) and runs the OnClick
// handler once, which loads the page.
void FillItemList(platform::TCheckListBox* List, const std::vector<TNZPageRow>& Rows, int AIndex);

// The name edit's Enter and exit: with a row selected, the item's name and
// the row's text become the edit's text; then OK is the default again.
void CommitNameEdit(platform::TEdit* Edit, platform::TCheckListBox* List,
                    const std::function<void(const std::string&)>& SetName, const TNZPropertyPageEnableOK& EnableOK);
// The name edit's key step: Enter commits (the key is swallowed); Escape
// restores the item's name, selects the whole text and makes OK the default.
void NameEditKeyPress(char& Key, platform::TEdit* Edit, platform::TCheckListBox* List,
                      const std::function<std::string()>& GetName,
                      const std::function<void(const std::string&)>& SetName, const TNZPropertyPageEnableOK& EnableOK);
// A label-text edit's key step: its text is stored as typed, so Escape only
// selects it; Enter (swallowed) and Escape make OK the default again.
void LabelEditKeyPress(char& Key, platform::TEdit* Edit, const TNZPropertyPageEnableOK& EnableOK);

// The "&Visible" check box was clicked: with a row selected, the item's
// Visible and the row's check mark take its state.
void VisibleCheckBoxClicked(platform::TCheckBox* CheckBox, platform::TCheckListBox* List,
                            const std::function<void(bool)>& SetVisible);
// A row's check mark was clicked: with a row selected, the item's Visible
// takes the row's mark, and the check box then shows the item's Visible.
void ItemListClickCheck(platform::TCheckListBox* List, platform::TCheckBox* CheckBox,
                        const std::function<void(bool)>& SetVisible, const std::function<bool()>& GetVisible);
