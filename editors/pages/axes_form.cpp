/*
 * Shows one list row for each axis that GetAxis returns and edits the selected axis in place. The
 * base class places the controls and holds the handlers, while a derived class supplies GetAxis
 * and calls FillAxisList at the end of its own constructor. Selecting a row copies the axis into
 * the controls with FInUpdate set; the scale mode and label handlers test that flag, so loading a
 * row is not written back as an edit. Typing a caption turns OK off, and leaving the edit turns it
 * on again.
 */
#include "editors/pages/axes_form.h"

#include <vector>

#include "editors/dialogs/dialog_parts.h"
#include "editors/frame/page_pattern.h"
#include "scope/axes/display_axis.h"
#include "scope/core/scope_control.h"

using namespace platform;
using editors::Place;

// The class info is built on the first call and kept in a function static, so later calls return
// the same object.
const TClassInfo& TNZScopeAxesForm::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopeAxesForm>("TNZScopeAxesForm").Build();
    return info;
}

const TClassInfo& TNZScopeXAxesForm::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopeXAxesForm>("TNZScopeXAxesForm").Build();
    return info;
}

const TClassInfo& TNZScopeYAxesForm::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopeYAxesForm>("TNZScopeYAxesForm").Build();
    return info;
}

// The index stays unnamed because the rows cannot be filled yet: while this constructor runs, the
// pure virtual GetAxis does not reach the derived class. The derived constructors pass the index
// to FillAxisList instead.
TNZScopeAxesForm::TNZScopeAxesForm(TComponent* AOwner, TNZScope* AScope, int)
    : TNZPropertyPageForm(AOwner), FScope(AScope)
{
    SetCaption("Axes");
    Panel1 = Place<TPanel>(this, this, 0, 0, 161, 234);
    Panel1->SetAlign(alLeft);
    AxisListBox = Place<TCheckListBox>(this, Panel1, 4, 4, 153, 226);
    AxisListBox->SetAlign(alClient);
    VisibleCheckBox = editors::PlaceCheckBox(this, this, 168, 8, "&Visible");
    ScaleModeComboBox = Place<TComboBox>(this, this, 168, 48, 145, 21);
    // The order matters: a row's position is cast to TNZScaleMode on a change, and the axis's mode
    // is used as the position on loading.
    ScaleModeComboBox->SetItems({"Linear", "Logarithmic", "Logarithmic Decades"});
    Label2 = editors::PlaceLabel(this, 168, 32, "&Scale Mode:", ScaleModeComboBox);
    GroupBox2 = Place<TPanel>(this, this, 168, 73, 161, 97);
    GroupBox2->SetCaption(" Label ");
    LabelVisibleCheckBox = editors::PlaceCheckBox(this, GroupBox2, 10, 18, "V&isible");
    BitBtn3 = editors::PlaceButton(this, GroupBox2, 74, 19, "&Font...");
    LabelEdit = Place<TEdit>(this, GroupBox2, 10, 64, 140, 21);
    LabelEdit->SetText("LabelEdit");
    Label1 = editors::PlaceLabel(this, GroupBox2, 10, 48, "&Label", LabelEdit);
    FontDialog = new TFontDialog(this);

    // The handlers are bound after the placeholder text is set, so that text cannot reach
    // LabelEditChange.
    AxisListBox->OnClickCheck.Bind(this, &TNZScopeAxesForm::AxisListBoxClickCheck);
    VisibleCheckBox->OnClick.Bind(this, &TNZScopeAxesForm::VisibleCheckBoxClick);
    ScaleModeComboBox->OnChange.Bind(this, &TNZScopeAxesForm::ScaleModeComboBoxChange);
    LabelVisibleCheckBox->OnClick.Bind(this, &TNZScopeAxesForm::LabelVisibleCheckBoxClick);
    BitBtn3->OnClick.Bind(this, &TNZScopeAxesForm::BitBtn3Click);
    LabelEdit->OnChange.Bind(this, &TNZScopeAxesForm::LabelEditChange);
    LabelEdit->OnKeyPress.Bind(this, &TNZScopeAxesForm::LabelEditKeyPress);
    LabelEdit->OnExit.Bind(this, &TNZScopeAxesForm::LabelEditExit);
}

void TNZScopeAxesForm::FillAxisList(int AAxisIndex)
{
    AxisListBox->OnClick.Bind(this, &TNZScopeAxesForm::AxisListBoxClick);
    std::vector<TNZPageRow> rows;
    // The loop relies on GetAxis returning null past the last axis. With a main axis and two
    // additional ones it adds rows 0, 1 and 2 and stops at GetAxis(3).
    for (int i = 0; TNZDisplayAxis* axis = GetAxis(i); ++i)
        rows.push_back({axis->GetAxisLabelText(), axis->Visible()});
    FillItemList(AxisListBox, rows, AAxisIndex);
}

// Returns null when no row is selected (index -1). Otherwise the row number is the axis index, so
// the list must keep the order of GetAxis.
TNZDisplayAxis* TNZScopeAxesForm::SelectedAxis()
{
    const int row = AxisListBox->ItemIndex();
    return row >= 0 ? GetAxis(row) : nullptr;
}

void TNZScopeAxesForm::AxisListBoxClick(TObject*)
{
    TNZDisplayAxis* axis = SelectedAxis();
    if (!axis) return;
    // Setting the controls below can raise their change events, and the flag keeps those handlers
    // from writing to the axis.
    FInUpdate = true;
    LabelEdit->SetText(axis->AxisLabel()->Text());
    VisibleCheckBox->SetChecked(axis->Visible());
    ScaleModeComboBox->SetItemIndex(axis->GetScaleMode());
    LabelVisibleCheckBox->SetChecked(axis->AxisLabel()->Visible());
    FInUpdate = false;
}

void TNZScopeAxesForm::AxisListBoxClickCheck(TObject*)
{
    // The lambdas look up the selected axis when they are called, not when they are made.
    ItemListClickCheck(
        AxisListBox, VisibleCheckBox, [this](bool Value) { SelectedAxis()->SetVisible(Value); },
        [this] { return SelectedAxis()->Visible(); });
}

void TNZScopeAxesForm::VisibleCheckBoxClick(TObject*)
{
    VisibleCheckBoxClicked(VisibleCheckBox, AxisListBox, [this](bool Value) { SelectedAxis()->SetVisible(Value); });
}

void TNZScopeAxesForm::ScaleModeComboBoxChange(TObject*)
{
    TNZDisplayAxis* axis = SelectedAxis();
    if (FInUpdate || !axis || ScaleModeComboBox->ItemIndex() < 0) return;
    axis->SetScaleMode(static_cast<TNZScaleMode>(ScaleModeComboBox->ItemIndex()));
}

void TNZScopeAxesForm::LabelVisibleCheckBoxClick(TObject*)
{
    TNZDisplayAxis* axis = SelectedAxis();
    if (FInUpdate || !axis) return;
    axis->AxisLabel()->SetVisible(LabelVisibleCheckBox->Checked());
}

void TNZScopeAxesForm::LabelEditChange(TObject*)
{
    TNZDisplayAxis* axis = SelectedAxis();
    if (FInUpdate || !axis) return;
    // OK stays off while the caption is being typed; LabelEditExit turns it back on.
    EnableOK(false);
    axis->AxisLabel()->SetText(LabelEdit->Text());
    // The row takes its text from the axis rather than from the edit, as FillAxisList does, so
    // both show the same form of the caption.
    AxisListBox->SetStrings(AxisListBox->ItemIndex(), axis->GetAxisLabelText());
}

void TNZScopeAxesForm::LabelEditKeyPress(TObject*, char& Key)
{
    ::LabelEditKeyPress(Key, LabelEdit, EnableOKCallback());
}

void TNZScopeAxesForm::LabelEditExit(TObject*) { EnableOK(true); }

void TNZScopeAxesForm::BitBtn3Click(TObject*)
{
    if (TNZDisplayAxis* axis = SelectedAxis()) editors::PickFont(FontDialog, axis->AxisLabel());
}

TNZScopeXAxesForm::TNZScopeXAxesForm(TComponent* AOwner, TNZScope* AScope, int AAxisIndex)
    : TNZScopeAxesForm(AOwner, AScope, AAxisIndex)
{
    SetCaption("X Axes");
    FillAxisList(AAxisIndex);
}

TNZDisplayAxis* TNZScopeXAxesForm::GetAxis(int AIndex) { return FScope->GetXAxis(AIndex); }

TNZScopeYAxesForm::TNZScopeYAxesForm(TComponent* AOwner, TNZScope* AScope, int AAxisIndex)
    : TNZScopeAxesForm(AOwner, AScope, AAxisIndex)
{
    SetCaption("Y Axes");
    FillAxisList(AAxisIndex);
}

TNZDisplayAxis* TNZScopeYAxesForm::GetAxis(int AIndex) { return FScope->GetYAxis(AIndex); }
