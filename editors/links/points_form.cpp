/*
 * Edits the marker points of a channel or link in place: each control has its own handler that
 * writes one value into the bound TNZScopePoints. SetPoints binds an object and loads the
 * controls, with FInUpdate holding the handlers back meanwhile. Size changes are also ignored
 * until the form has been shown, and FormShow then loads the values again. Pen and brush are
 * edited in modal dialogs.
 */
#include "editors/links/points_form.h"

#include <string>
#include <vector>

#include "data/common/enum_names.h"
#include "editors/dialogs/brush_form.h"
#include "editors/dialogs/dialog_parts.h"
#include "editors/dialogs/pen_form.h"
#include "editors/frame/edit_rules.h"
#include "scope/channels/scope_points.h"

using namespace platform;
using editors::Place;

const TClassInfo& TNZScopePointsForm::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopePointsForm>("TNZScopePointsForm").Build();
    return info;
}

// AOnEnableOK must be callable, as PointsSizeEditExit calls it without a test. The handlers are
// bound only after the starting values are set, so building the form does not run them.
TNZScopePointsForm::TNZScopePointsForm(TComponent* AOwner, TNZPropertyPageEnableOK AOnEnableOK)
    : TForm(AOwner), FOnEnableOK(std::move(AOnEnableOK))
{
    SetBounds(0, 0, 142, 132);
    PointsVisibleCheckBox = editors::PlaceCheckBox(this, this, 0, 0, "&Visible");
    PointsShapeComboBox = Place<TComboBox>(this, this, 40, 20, 97, 21);
    Label4 = editors::PlaceLabel(this, 0, 23, "&Shape", PointsShapeComboBox);
    PointsSizeEdit = Place<TEdit>(this, this, 40, 48, 81, 21);
    PointsSizeEdit->SetText("1");
    PointSizeUpDown = Place<TUpDown>(this, this, 121, 48, 16, 21);
    PointSizeUpDown->SetMin(1);
    PointSizeUpDown->SetMax(500);
    PointSizeUpDown->SetPosition(1);
    PointSizeUpDown->SetAssociate(PointsSizeEdit);
    Label7 = editors::PlaceLabel(this, 0, 51, "&Size", PointsSizeEdit);
    PointsUseChannelColorCheckBox = editors::PlaceCheckBox(this, this, 0, 78, "&Use Channel Color");
    PointPenButton = editors::PlaceButton(this, this, 1, 102, "&Pen...", 66);
    PointBrushButton = editors::PlaceButton(this, this, 74, 102, "&Brush...", 65);

    std::vector<std::string> shapes;
    EnumNamesToStrings(TypeInfoOf<TNZScopePointsShape>::Get(), shapes, true, false);
    // Item index and shape value are converted into each other by a cast, so the items must follow
    // the enum's values from zero up.
    PointsShapeComboBox->SetItems(shapes);

    OnShow.Bind(this, &TNZScopePointsForm::FormShow);
    PointsVisibleCheckBox->OnClick.Bind(this, &TNZScopePointsForm::PointsVisibleCheckBoxClick);
    PointsShapeComboBox->OnChange.Bind(this, &TNZScopePointsForm::PointsShapeComboBoxChange);
    PointsUseChannelColorCheckBox->OnClick.Bind(this, &TNZScopePointsForm::PointsUseChannelColorCheckBoxClick);
    PointsSizeEdit->OnKeyPress.Bind(this, &TNZScopePointsForm::PointsSizeEditKeyPress);
    PointsSizeEdit->OnExit.Bind(this, &TNZScopePointsForm::PointsSizeEditExit);
    PointsSizeEdit->OnChange.Bind(this, &TNZScopePointsForm::PointsSizeEditChange);
    PointPenButton->OnClick.Bind(this, &TNZScopePointsForm::PointPenButtonClick);
    PointBrushButton->OnClick.Bind(this, &TNZScopePointsForm::PointBrushButtonClick);
}

void TNZScopePointsForm::SetPoints(TNZScopePoints* AValue)
{
    // Setting a control can fire its handler, which would write to the points while the other
    // controls still show the previous ones.
    FInUpdate = true;
    FPoints = AValue;
    // With null, FInUpdate stays set and the controls keep what they show. The change handlers
    // test only that flag before they use FPoints, so it is what keeps them off the null pointer
    // until real points are bound.
    if (!FPoints) return;
    PointsUseChannelColorCheckBox->SetChecked(FPoints->UseChannelColor());
    PointsVisibleCheckBox->SetChecked(FPoints->Visible());
    PointsShapeComboBox->SetItemIndex(FPoints->Shape());
    PointsSizeEdit->SetText(std::to_string(FPoints->Size()));
    FInUpdate = false;
}

void TNZScopePointsForm::FormShow(TObject*)
{
    FVisivle = true;
    // Loads again because size changes were ignored so far; the edit then shows the stored size.
    if (FPoints) SetPoints(FPoints);
}

void TNZScopePointsForm::PointsVisibleCheckBoxClick(TObject*)
{
    if (!FInUpdate) FPoints->SetVisible(PointsVisibleCheckBox->Checked());
}

void TNZScopePointsForm::PointsShapeComboBoxChange(TObject*)
{
    // An index of -1 means no selection and must not be cast to a shape.
    if (!FInUpdate && PointsShapeComboBox->ItemIndex() >= 0)
        FPoints->SetShape(static_cast<TNZScopePointsShape>(PointsShapeComboBox->ItemIndex()));
}

void TNZScopePointsForm::PointsUseChannelColorCheckBoxClick(TObject*)
{
    if (!FInUpdate) FPoints->SetUseChannelColor(PointsUseChannelColorCheckBox->Checked());
}

// Passes the callback on to the shared numeric key step, which can so move the default button away
// from OK and back.
void TNZScopePointsForm::PointsSizeEditKeyPress(TObject*, char& Key) { NumericEditKeyPress(Key, FOnEnableOK); }

void TNZScopePointsForm::PointsSizeEditExit(TObject*) { FOnEnableOK(true); }

void TNZScopePointsForm::PointsSizeEditChange(TObject*)
{
    // Both tests are needed: FInUpdate covers loading and null points, FVisivle covers text
    // changes before the first FormShow.
    if (FInUpdate || !FVisivle) return;
    FPoints->SetSize(static_cast<std::uint32_t>(CleanNumericEdit(PointsSizeEdit)));
}

void TNZScopePointsForm::PointPenButtonClick(TObject*)
{
    // FInUpdate does not guard the buttons, so they test for null themselves.
    if (!FPoints) return;
    // The dialog lives on the stack: ShowModal returns only when it is closed, and it is destroyed
    // right after. FPoints->Pen() is what it edits, so nothing is copied back here.
    TNZPenForm dialog(PointPenButton, FPoints->Pen());
    dialog.ShowModal();
}

void TNZScopePointsForm::PointBrushButtonClick(TObject*)
{
    if (!FPoints) return;
    TNZBrushForm dialog(PointBrushButton, FPoints->Brush());
    dialog.ShowModal();
}
