#include "editors/dialogs/dialog_parts.h"

namespace editors {

platform::TLabel* PlaceLabel(platform::TWidgetControl* Form, int Left, int Top, const std::string& Caption,
                             platform::TWidgetControl* FocusControl)
{
    return PlaceLabel(Form, Form, Left, Top, Caption, FocusControl);
}

platform::TLabel* PlaceLabel(platform::TWidgetControl* Form, platform::TWidgetControl* Parent, int Left, int Top,
                             const std::string& Caption, platform::TWidgetControl* FocusControl)
{
    auto* label = Place<platform::TLabel>(Form, Parent, Left, Top, 40, 13);
    label->SetCaption(Caption);
    label->SetFocusControl(FocusControl);
    return label;
}

platform::TCheckBox* PlaceCheckBox(platform::TWidgetControl* Form, platform::TWidgetControl* Parent, int Left, int Top,
                                   const std::string& Caption)
{
    auto* box = Place<platform::TCheckBox>(Form, Parent, Left, Top, 97, 17);
    box->SetCaption(Caption);
    return box;
}

platform::TBitBtn* PlaceButton(platform::TWidgetControl* Form, platform::TWidgetControl* Parent, int Left, int Top,
                               const std::string& Caption)
{
    auto* button = Place<platform::TBitBtn>(Form, Parent, Left, Top, 75, 25);
    button->SetCaption(Caption);
    return button;
}

platform::TTabSheet* PlaceSheet(platform::TComponent* Owner, platform::TPageControl* Pages, const std::string& Caption)
{
    auto* sheet = new platform::TTabSheet(Owner);
    sheet->SetPageControl(Pages);
    sheet->SetCaption(Caption);
    return sheet;
}

void Embed(platform::TForm* Editor, platform::TWidgetControl* Parent)
{
    Editor->SetParent(Parent);
    Editor->SetBounds(0, 0, Editor->Width(), Editor->Height());
    Editor->SetVisible(true);
}

} // namespace editors
