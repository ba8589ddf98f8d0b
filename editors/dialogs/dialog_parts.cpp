/*
 * Creates the dialogs' standard controls on top of Place, which constructs, parents and positions
 * each one, and then adds what its kind needs, such as a caption, glyph or focus target. Form is
 * the owner and Parent the container, so a control can sit in a panel or tab and still belong to
 * the form. Embed differs in that it takes a form that already exists and moves it into a
 * container.
 */
#include "editors/dialogs/dialog_parts.h"

namespace editors {

namespace {

// Every bitmap button of the dialogs shows the picture of what it does.
platform::TButtonGlyph GlyphFor(const std::string& Caption)
{
    // Rows match the exact caption, including the '&' and the dots: "&Color..." finds bgColor,
    // while "Color" falls through to bgNone. A button whose caption is changed keeps its picture
    // only if its row here changes too.
    static const struct {
        const char* Caption;
        platform::TButtonGlyph Glyph;
    } glyphs[] = {{"OK", platform::bgOk},           {"Add", platform::bgAdd},       {"Remove", platform::bgRemove},
                  {"&Color...", platform::bgColor}, {"&Font...", platform::bgFont}, {"&Brush...", platform::bgBrush},
                  {"&Pen...", platform::bgPen}};
    for (const auto& g : glyphs)
        if (Caption == g.Caption) return g.Glyph;
    return platform::bgNone;
}

} // namespace

platform::TLabel* PlaceLabel(platform::TWidgetControl* Form, int Left, int Top, const std::string& Caption,
                             platform::TWidgetControl* FocusControl)
{
    // Without a separate parent, the form is both owner and container.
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
    // As wide as its box and caption: the stored 97 pixels may cut a long
    // caption in the drawn face, or lie over the control next to a short one.
    box->SetAutoSize(true);
    box->SetCaption(Caption);
    return box;
}

platform::TBitBtn* PlaceButton(platform::TWidgetControl* Form, platform::TWidgetControl* Parent, int Left, int Top,
                               const std::string& Caption, int Width)
{
    auto* button = Place<platform::TBitBtn>(Form, Parent, Left, Top, Width, 25);
    button->SetCaption(Caption);
    button->SetGlyph(GlyphFor(Caption));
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
    // The editor's own width and height are passed back in, so only its position changes. It is
    // made visible last, once its parent and place are set.
    Editor->SetBounds(0, 0, Editor->Width(), Editor->Height());
    Editor->SetVisible(true);
}

} // namespace editors
