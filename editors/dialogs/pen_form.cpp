/*
 * Loads a pen's mode, style, width and colour into controls and writes each later change back into
 * the same pen. The pen is held by a bare pointer that nothing here deletes, so it must outlive
 * the form. Handlers are bound before the controls are loaded, and FInUpdate keeps the load from
 * being taken for user input. After that, each handler sets one property of the pen and then fires
 * OnChange, if it is bound.
 */
#include "editors/dialogs/pen_form.h"

#include <string>
#include <vector>

#include "data/common/enum_names.h"
#include "editors/dialogs/dialog_parts.h"
#include "editors/frame/edit_rules.h"

using namespace platform;
using editors::Place;

const TClassInfo& TNZPenForm::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZPenForm>("TNZPenForm")
                                        .Method("PointColorButtonClick", &TNZPenForm::PointColorButtonClick)
                                        .Method("PenStyleComboBoxChange", &TNZPenForm::PenStyleComboBoxChange)
                                        .Method("PenModeComboBoxChange", &TNZPenForm::PenModeComboBoxChange)
                                        .Method("WidthEditChange", &TNZPenForm::WidthEditChange)
                                        .Method("WidthEditKeyPress", &TNZPenForm::WidthEditKeyPress)
                                        .Build();
    return info;
}

namespace {

// Gives the rows of a combo box for the enum E. The handlers cast a row index straight back to E,
// so row k has to be the value k; sorting or filtering the names would select the wrong value.
template <class E>
std::vector<std::string> Names()
{
    std::vector<std::string> names;
    EnumNamesToStrings(TypeInfoOf<E>::Get(), names, true, false);
    return names;
}

} // namespace

TNZPenForm::TNZPenForm(TComponent* AOwner, TPen* APen) : TForm(AOwner), FPen(APen)
{
    SetCaption("Pen");
    SetBounds(0, 0, 185, 177);
    PenModeComboBox = Place<TComboBox>(this, this, 48, 8, 129, 21);
    Label4 = editors::PlaceLabel(this, 8, 11, "&Mode", PenModeComboBox);
    PenStyleComboBox = Place<TComboBox>(this, this, 48, 40, 129, 21);
    Label1 = editors::PlaceLabel(this, 8, 43, "&Style", PenStyleComboBox);
    WidthEdit = Place<TEdit>(this, this, 48, 72, 113, 21);
    // Only a starting value, like the position 1 below: the load at the end replaces both with the
    // pen's width.
    WidthEdit->SetText("1");
    Label7 = editors::PlaceLabel(this, 10, 75, "&Width", WidthEdit);
    PointSizeUpDown = Place<TUpDown>(this, this, 161, 72, 16, 21);
    PointSizeUpDown->SetMin(1);
    PointSizeUpDown->SetMax(500);
    PointSizeUpDown->SetPosition(1);
    // The up-down gets no handler of its own here: a width reaches the pen only through
    // WidthEdit's change event.
    PointSizeUpDown->SetAssociate(WidthEdit);
    Panel2 = Place<TPanel>(this, this, 48, 104, 41, 21);
    ColorPaintBox = Place<TPaintBox>(this, Panel2, 0, 0, 41, 21);
    ColorPaintBox->SetAlign(alClient);
    PointColorButton = editors::PlaceButton(this, this, 102, 102, "&Color...");
    Label5 = editors::PlaceLabel(this, 8, 107, "Color", PointColorButton);
    OkButton = editors::PlaceButton(this, this, 102, 144, "OK");
    OkButton->SetDefault(true);
    OkButton->SetCancel(true);
    OkButton->SetModalResult(mrOk);
    ColorDialog = new TColorDialog(this);

    PointColorButton->OnClick.Bind(this, &TNZPenForm::PointColorButtonClick);
    PenModeComboBox->OnChange.Bind(this, &TNZPenForm::PenModeComboBoxChange);
    PenStyleComboBox->OnChange.Bind(this, &TNZPenForm::PenStyleComboBoxChange);
    WidthEdit->OnChange.Bind(this, &TNZPenForm::WidthEditChange);
    WidthEdit->OnKeyPress.Bind(this, &TNZPenForm::WidthEditKeyPress);

    // The change handlers are already bound, so filling a control could call them. The flag makes
    // the mode, style and width handlers return at once; otherwise a half-loaded control could
    // overwrite the pen's value before it is read.
    FInUpdate = true;
    PointSizeUpDown->SetPosition(FPen->Width());
    // Set after the position, so that the edit ends up with the pen's real width: a width of 800
    // shows as 800 even if the up-down holds its position at 500.
    WidthEdit->SetText(std::to_string(FPen->Width()));
    PenStyleComboBox->SetItems(Names<TPenStyle>());
    PenStyleComboBox->SetItemIndex(FPen->Style());
    PenModeComboBox->SetItems(Names<TPenMode>());
    PenModeComboBox->SetItemIndex(FPen->Mode());
    ColorPaintBox->SetColor(FPen->Color());
    FInUpdate = false;
}

void TNZPenForm::PointColorButtonClick(TObject*)
{
    if (editors::PickColor(ColorDialog, ColorPaintBox, FPen) && OnChange) OnChange(this);
}

void TNZPenForm::PenStyleComboBoxChange(TObject*)
{
    // A negative index means no selected row, which has no matching style to cast to.
    if (FInUpdate || PenStyleComboBox->ItemIndex() < 0) return;
    FPen->SetStyle(static_cast<TPenStyle>(PenStyleComboBox->ItemIndex()));
    if (OnChange) OnChange(this);
}

void TNZPenForm::PenModeComboBoxChange(TObject*)
{
    if (FInUpdate || PenModeComboBox->ItemIndex() < 0) return;
    FPen->SetMode(static_cast<TPenMode>(PenModeComboBox->ItemIndex()));
    if (OnChange) OnChange(this);
}

void TNZPenForm::WidthEditChange(TObject* Sender)
{
    if (FInUpdate) return;
    auto* edit = dynamic_cast<TEdit*>(Sender);
    if (!edit) return;
    // This may rewrite the edit: "12a" becomes "12" and the pen gets 12. If that raises the change
    // event again, the nested call finds clean text and rewrites nothing, so the recursion ends.
    // An emptied edit sets the width to 1 but stays empty, so the user can go on typing.
    FPen->SetWidth(CleanNumericEdit(edit));
    if (OnChange) OnChange(this);
}

void TNZPenForm::WidthEditKeyPress(TObject*, char& Key)
{
    // A digit takes the default from OK, and Enter or Escape gives it back. Enter also arrives
    // here as a key to be swallowed, so the press that ends typing is kept apart from one that
    // confirms the dialog.
    NumericEditKeyPress(Key, [this](bool AValue) { OkButton->SetDefault(AValue); });
}
