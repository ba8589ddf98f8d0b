#pragma once
// TNZScopeMerkerGroupsForm: the "Marker Groups" page: the look shared by a
// set of markers: name, visibility, symbol shape, size, pen and brush, a
// label with placeholders, and four crosshair lines each with its own
// visibility and pen. Groups are neither added nor removed here; the
// dialog shows the page only while the scope has marker groups.

#include "editors/frame/property_page_form.h"
#include "platform/controls/popup_menu.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/font_dialog.h"
#include "platform/widgets/list_box.h"

class TNZScope;
class TNZDisplayMarkerGroup;
class TNZDisplayMarkerCrosshairLine;

class TNZScopeMerkerGroupsForm : public TNZPropertyPageForm {
    PLATFORM_CLASS(TNZScopeMerkerGroupsForm, TNZPropertyPageForm)
public:
    TNZScopeMerkerGroupsForm(platform::TComponent* AOwner, TNZScope* AScope, int AGroupIndex);

    platform::TPanel* Panel1;
    platform::TCheckListBox* GroupListBox;
    platform::TCheckBox* VisibleCheckBox;
    platform::TLabel* Label1;
    platform::TEdit* NameEdit;
    platform::TLabel* Label2;
    platform::TComboBox* ShapeComboBox;
    platform::TLabel* Label6;
    platform::TEdit* SizeEdit;
    platform::TUpDown* WidthUpDown;
    platform::TBitBtn* PointPenButton;
    platform::TBitBtn* PointBrushButton;
    platform::TPanel* GroupBox1;
    platform::TCheckBox* LabelVisibleCheckBox;
    platform::TBitBtn* BitBtn3;
    platform::TEdit* LabelEdit;
    platform::TButton* SpeedButton;
    platform::TPanel* GroupBox2;
    platform::TCheckBox* CheckBoxCrosshairTop;
    platform::TBitBtn* TopCrosshairPenButton;
    platform::TCheckBox* CheckBoxCrosshairLeft;
    platform::TBitBtn* LeftCrosshairPenButton;
    platform::TCheckBox* CheckBoxCrosshairRight;
    platform::TBitBtn* RightCrosshairPenButton;
    platform::TCheckBox* CheckBoxCrosshairBottom;
    platform::TBitBtn* BottomCrosshairPenButton;
    platform::TPopupMenu* PopupMenu;
    platform::TFontDialog* FontDialog;

    void GroupListBoxClick(platform::TObject* Sender);
    void GroupListBoxClickCheck(platform::TObject* Sender);
    void VisibleCheckBoxClick(platform::TObject* Sender);
    void NameEditChange(platform::TObject* Sender);
    void NameEditExit(platform::TObject* Sender);
    void NameEditKeyPress(platform::TObject* Sender, char& Key);
    void ShapeComboBoxChange(platform::TObject* Sender);
    void SizeEditChange(platform::TObject* Sender);
    void SizeEditKeyPress(platform::TObject* Sender, char& Key);
    void SizeEditExit(platform::TObject* Sender);
    void LabelVisibleCheckBoxClick(platform::TObject* Sender);
    void LabelEditChange(platform::TObject* Sender);
    void LabelEditKeyPress(platform::TObject* Sender, char& Key);
    void SpeedButtonClick(platform::TObject* Sender);
    void BitBtn3Click(platform::TObject* Sender);
    void PointPenButtonClick(platform::TObject* Sender);
    void PointBrushButtonClick(platform::TObject* Sender);

private:
    TNZDisplayMarkerGroup* Selected() const;
    TNZDisplayMarkerGroup* Editable() const { return FInUpdate ? nullptr : Selected(); }
    void Load() { GroupListBoxClick(this); }
    // One crosshair row: its check box writes the line's Visible, its pen
    // button opens the pen dialog on the line's pen.
    void PlaceCrosshair(int Top, const char* Caption, platform::TCheckBox*& Box, platform::TBitBtn*& Button,
                        TNZDisplayMarkerCrosshairLine* (*Line)(TNZDisplayMarkerGroup*));

    TNZScope* FScope;
    bool FInUpdate = false;
};
