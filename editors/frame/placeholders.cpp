/*
 * Builds and shows menus whose items insert text into an edit.
 */
#include "editors/frame/placeholders.h"

using namespace platform;

void InsertPlaceholder(TEdit* Edit, const std::string& Placeholder) { Edit->SetSelText(Placeholder); }

void FillPlaceholderMenu(TPopupMenu* Menu, TEdit* Edit, const TNZPlaceholderItems& Items)
{
    Menu->Items().clear();
    // The text is captured by value because Items may be a temporary; Edit is captured as a
    // pointer and must outlive the menu's items.
    for (const auto& [caption, placeholder] : Items)
        Menu->Items().push_back({caption, [Edit, placeholder](TObject*) { InsertPlaceholder(Edit, placeholder); }});
}

void PopupBelow(TPopupMenu* Menu, TWidgetControl* Button)
{
    Menu->SetPopupComponent(Button);
    const TPoint corner = Button->ClientToScreen({0, Button->Height()});
    Menu->Popup(corner.X, corner.Y);
}
