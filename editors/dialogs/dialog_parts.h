#pragma once
// Building blocks shared by the small dialogs: captioned labels (sized to
// their captions), combo boxes, bitmap buttons and the colour sample with its button, placed at their
// stored positions.

#include <string>

#include "platform/graphics/colors.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/color_dialog.h"
#include "platform/widgets/font_dialog.h"
#include "platform/widgets/form.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/widget_control.h"

namespace editors {

// Creates a control owned by Form, placed in Parent at the given bounds.
template <class T>
T* Place(platform::TWidgetControl* Form, platform::TWidgetControl* Parent, int Left, int Top, int Width, int Height)
{
    auto* control = new T(Form);
    control->SetParent(Parent);
    control->SetBounds(Left, Top, Width, Height);
    return control;
}

platform::TLabel* PlaceLabel(platform::TWidgetControl* Form, int Left, int Top, const std::string& Caption,
                             platform::TWidgetControl* FocusControl);
platform::TLabel* PlaceLabel(platform::TWidgetControl* Form, platform::TWidgetControl* Parent, int Left, int Top,
                             const std::string& Caption, platform::TWidgetControl* FocusControl);
platform::TCheckBox* PlaceCheckBox(platform::TWidgetControl* Form, platform::TWidgetControl* Parent, int Left, int Top,
                                   const std::string& Caption);
// A bitmap button 25 pixels high with the glyph of its caption.
platform::TBitBtn* PlaceButton(platform::TWidgetControl* Form, platform::TWidgetControl* Parent, int Left, int Top,
                               const std::string& Caption, int Width = 75);
// A tab sheet owned by Owner with its caption, appended to Pages.
platform::TTabSheet* PlaceSheet(platform::TComponent* Owner, platform::TPageControl* Pages, const std::string& Caption);
// An embedded editor form shown at the top left of Parent, in its own size.
void Embed(platform::TForm* Editor, platform::TWidgetControl* Parent);

// The colour step of both dialogs: the colour dialog preset with Target's
// colour; when the user confirms, Target and the sample take the chosen
// colour and the result is true. A cancelled dialog changes nothing.
template <class T>
bool PickColor(platform::TColorDialog* Dialog, platform::TPaintBox* Sample, T* Target)
{
    Dialog->SetColor(Target->Color());
    if (!Dialog->Execute()) return false;
    Target->SetColor(Dialog->Color());
    Sample->SetColor(Dialog->Color());
    return true;
}

// The font step of the pages: the font dialog preset with Target's font;
// when the user confirms, Target takes the chosen font and the result is
// true. A cancelled dialog changes nothing.
template <class T>
bool PickFont(platform::TFontDialog* Dialog, T* Target)
{
    Dialog->SetFont(Target->Font());
    if (!Dialog->Execute()) return false;
    Target->SetFont(Dialog->Font());
    return true;
}

} // namespace editors
