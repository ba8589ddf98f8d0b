#pragma once
// TNZScopePointsForm: the small editor of point marks that the zone pages
// embed for the link of a zone to a channel: visible, shape, size, the
// channel's colour, pen and brush. It writes every change straight into the
// bound points object; while it is bound to none (and until it is first
// bound) it writes nothing, not even when the page empties its edits. The
// size is written only once the editor has been shown.

#include "editors/frame/property_page_form.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/form.h"

class TNZScopePoints;

class TNZScopePointsForm : public platform::TForm {
    PLATFORM_CLASS(TNZScopePointsForm, platform::TForm)
public:
    TNZScopePointsForm(platform::TComponent* AOwner, TNZPropertyPageEnableOK AOnEnableOK);

    platform::TCheckBox* PointsVisibleCheckBox;
    platform::TLabel* Label4;
    platform::TComboBox* PointsShapeComboBox;
    platform::TLabel* Label7;
    platform::TEdit* PointsSizeEdit;
    platform::TUpDown* PointSizeUpDown;
    platform::TCheckBox* PointsUseChannelColorCheckBox;
    platform::TBitBtn* PointPenButton;
    platform::TBitBtn* PointBrushButton;

    // Binds and loads; null unbinds.
    void SetPoints(TNZScopePoints* AValue);
    TNZScopePoints* Points() const { return FPoints; }

    void FormShow(platform::TObject* Sender);
    void PointsVisibleCheckBoxClick(platform::TObject* Sender);
    void PointsShapeComboBoxChange(platform::TObject* Sender);
    void PointsUseChannelColorCheckBoxClick(platform::TObject* Sender);
    void PointsSizeEditKeyPress(platform::TObject* Sender, char& Key);
    void PointsSizeEditExit(platform::TObject* Sender);
    void PointsSizeEditChange(platform::TObject* Sender);
    void PointPenButtonClick(platform::TObject* Sender);
    void PointBrushButtonClick(platform::TObject* Sender);

private:
    TNZScopePoints* FPoints = nullptr;
    bool FInUpdate = true;
    bool FVisivle = false;
    TNZPropertyPageEnableOK FOnEnableOK;
};
