#pragma once
// TNZScopeAxesForm: the "X Axes" and "Y Axes" pages: the scope's main axis of
// one direction and its additional axes, each with its visibility, scale
// mode and caption label (visibility, text, font). Axes are neither added
// nor removed here. The two subclasses answer GetAxis for their direction.

#include "editors/frame/property_page_form.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/font_dialog.h"
#include "platform/widgets/list_box.h"

class TNZScope;
class TNZDisplayAxis;

class TNZScopeAxesForm : public TNZPropertyPageForm {
    PLATFORM_CLASS(TNZScopeAxesForm, TNZPropertyPageForm)
public:
    TNZScopeAxesForm(platform::TComponent* AOwner, TNZScope* AScope, int AAxisIndex);

    platform::TPanel* Panel1;
    platform::TCheckListBox* AxisListBox;
    platform::TCheckBox* VisibleCheckBox;
    platform::TLabel* Label2;
    platform::TComboBox* ScaleModeComboBox;
    platform::TPanel* GroupBox2;
    platform::TCheckBox* LabelVisibleCheckBox;
    platform::TBitBtn* BitBtn3;
    platform::TLabel* Label1;
    platform::TEdit* LabelEdit;
    platform::TFontDialog* FontDialog;

    // The axis of list row AIndex: 0 the main axis, k additional axis k - 1;
    // null beyond them.
    virtual TNZDisplayAxis* GetAxis(int AIndex) = 0;

    void AxisListBoxClick(platform::TObject* Sender);
    void AxisListBoxClickCheck(platform::TObject* Sender);
    void VisibleCheckBoxClick(platform::TObject* Sender);
    void ScaleModeComboBoxChange(platform::TObject* Sender);
    void LabelVisibleCheckBoxClick(platform::TObject* Sender);
    void LabelEditChange(platform::TObject* Sender);
    void LabelEditKeyPress(platform::TObject* Sender, char& Key);
    void LabelEditExit(platform::TObject* Sender);
    void BitBtn3Click(platform::TObject* Sender);

protected:
    // One row per axis of the direction, row AAxisIndex selected and loaded.
    void FillAxisList(int AAxisIndex);
    TNZDisplayAxis* SelectedAxis();

    bool FInUpdate = false;
    TNZScope* FScope;
};

class TNZScopeXAxesForm : public TNZScopeAxesForm {
    PLATFORM_CLASS(TNZScopeXAxesForm, TNZScopeAxesForm)
public:
    TNZScopeXAxesForm(platform::TComponent* AOwner, TNZScope* AScope, int AAxisIndex);
    TNZDisplayAxis* GetAxis(int AIndex) override;
};

class TNZScopeYAxesForm : public TNZScopeAxesForm {
    PLATFORM_CLASS(TNZScopeYAxesForm, TNZScopeAxesForm)
public:
    TNZScopeYAxesForm(platform::TComponent* AOwner, TNZScope* AScope, int AAxisIndex);
    TNZDisplayAxis* GetAxis(int AIndex) override;
};
