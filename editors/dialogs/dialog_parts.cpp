#include "editors/dialogs/dialog_parts.h"

namespace editors {

platform::TLabel* PlaceLabel(platform::TWidgetControl* Form, int Left, int Top, const std::string& Caption,
                             platform::TWidgetControl* FocusControl)
{
    auto* label = Place<platform::TLabel>(Form, Form, Left, Top, 40, 13);
    label->SetCaption(Caption);
    label->SetFocusControl(FocusControl);
    return label;
}

platform::TBitBtn* PlaceButton(platform::TWidgetControl* Form, platform::TWidgetControl* Parent, int Left, int Top,
                               const std::string& Caption)
{
    auto* button = Place<platform::TBitBtn>(Form, Parent, Left, Top, 75, 25);
    button->SetCaption(Caption);
    return button;
}

} // namespace editors
