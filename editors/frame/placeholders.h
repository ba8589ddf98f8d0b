#pragma once
// The "..." menus of the label edits: each item puts a placeholder into the
// edit at the caret, replacing any selected text; the edit's change step
// then stores the text as usual.

#include <string>
#include <utility>
#include <vector>

#include "platform/controls/popup_menu.h"
#include "platform/widgets/edit.h"

// Caption and the placeholder it inserts.
using TNZPlaceholderItems = std::vector<std::pair<std::string, std::string>>;

void InsertPlaceholder(platform::TEdit* Edit, const std::string& Placeholder);
// Makes Menu's items, each inserting its placeholder into Edit.
void FillPlaceholderMenu(platform::TPopupMenu* Menu, platform::TEdit* Edit, const TNZPlaceholderItems& Items);
// Shows Menu at the bottom-left corner of Button.
void PopupBelow(platform::TPopupMenu* Menu, platform::TWidgetControl* Button);
