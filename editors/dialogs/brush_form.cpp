/*
 * Builds a dialog whose controls write straight into the brush given to the constructor. The brush
 * is held by a bare pointer that nothing here deletes, so it must outlive the form. The
 * constructor loads the controls from the brush; after that each handler changes the brush first
 * and fires OnChange second, so a listener reads the new values.
 */
#include "editors/dialogs/brush_form.h"

#include <string>
#include <vector>

#include "data/common/enum_names.h"
#include "editors/dialogs/dialog_parts.h"

using namespace platform;
using editors::Place;

const TClassInfo& TNZBrushForm::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZBrushForm>("TNZBrushForm")
                                        .Method("PointColorButtonClick", &TNZBrushForm::PointColorButtonClick)
                                        .Method("BrushStyleComboBoxChange", &TNZBrushForm::BrushStyleComboBoxChange)
                                        .Build();
    return info;
}

TNZBrushForm::TNZBrushForm(TComponent* AOwner, TNZDisplayBrush* ABrush) : TForm(AOwner), FBrush(ABrush)
{
    SetCaption("Brush");
    SetBounds(0, 0, 186, 129);
    BrushStyleComboBox = Place<TComboBox>(this, this, 48, 16, 129, 21);
    Label4 = editors::PlaceLabel(this, 8, 19, "&Style", BrushStyleComboBox);
    Panel2 = Place<TPanel>(this, this, 48, 56, 41, 21);
    ColorPaintBox = Place<TPaintBox>(this, Panel2, 0, 0, 41, 21);
    ColorPaintBox->SetAlign(alClient);
    PointColorButton = editors::PlaceButton(this, this, 101, 54, "&Color...");
    PointColorButton->OnClick.Bind(this, &TNZBrushForm::PointColorButtonClick);
    Label5 = editors::PlaceLabel(this, 8, 59, "Color", PointColorButton);
    OkButton = editors::PlaceButton(this, this, 101, 96, "OK");
    OkButton->SetDefault(true);
    OkButton->SetCancel(true);
    OkButton->SetModalResult(mrOk);
    ColorDialog = new TColorDialog(this);

    std::vector<std::string> styles;
    EnumNamesToStrings(TypeInfoOf<TBrushStyle>::Get(), styles, true, false);
    BrushStyleComboBox->SetItems(styles);
    // The sample first: selecting the style below runs the change step,
    // which gives the brush the sample's colour.
    ColorPaintBox->SetColor(FBrush->Color());
    // The style's value serves as the row number, so the list has to hold the names in the order
    // of the enum's values, starting at 0.
    BrushStyleComboBox->SetItemIndex(FBrush->Style());
    // Bound after the row is selected, so that selection cannot reach the handler through this
    // event.
    BrushStyleComboBox->OnChange.Bind(this, &TNZBrushForm::BrushStyleComboBoxChange);
}

void TNZBrushForm::PointColorButtonClick(TObject*)
{
    // PickColor has already updated both brush and sample when it returns true; after a cancel, &&
    // stops here and no change is reported.
    if (editors::PickColor(ColorDialog, ColorPaintBox, FBrush) && OnChange) OnChange(this);
}

void TNZBrushForm::BrushStyleComboBoxChange(TObject*)
{
    // With no row selected the index is negative and matches no style, so the brush is left alone.
    if (BrushStyleComboBox->ItemIndex() < 0) return;
    FBrush->SetStyle(static_cast<TBrushStyle>(BrushStyleComboBox->ItemIndex()));
    FBrush->SetColor(ColorPaintBox->Color());
    if (OnChange) OnChange(this);
}
