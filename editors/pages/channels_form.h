/*
 * Lets a user pick a row in a check list and edit the channel behind it through the controls
 * beside it. Selected() turns the current row into a channel, and Editable() withholds that
 * channel while FInUpdate is set, so a handler that asks Editable() cannot write values back while
 * the page is filling its own controls. Reload() goes through the list's click handler, so a
 * refresh and a user's choice of row load the controls along one path.
 */
#pragma once
// TNZScopeChannelForm: the "Channels" page: the scope's channels with their
// name, visibility, drawing mode, shading, line width, colour, axes and
// point marks. Channels come from the scope's own configuration: Add and
// Remove stay disabled here.

#include "editors/frame/property_page_form.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/color_dialog.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/paint_box.h"

class TNZScope;
class TNZScopeChannel;

// No page override is declared here, so activation, adding and removing keep the behaviour of
// TNZPropertyPageForm.
class TNZScopeChannelForm : public TNZPropertyPageForm {
    PLATFORM_CLASS(TNZScopeChannelForm, TNZPropertyPageForm)
public:
    TNZScopeChannelForm(platform::TComponent* AOwner, TNZScope* AScope, int AChannelIndex);

    platform::TPanel* Panel1;
    platform::TCheckListBox* ChannelsListBox;
    platform::TCheckBox* VisibleCheckBox;
    platform::TLabel* Label1;
    platform::TEdit* NameEdit;
    platform::TLabel* Label2;
    platform::TComboBox* ModeComboBox;
    platform::TLabel* Label3;
    platform::TComboBox* ShadeComboBox;
    platform::TLabel* Label6;
    platform::TEdit* WidthEdit;
    platform::TUpDown* WidthUpDown;
    platform::TPanel* ColorPanel;
    platform::TPaintBox* ColorPaintBox;
    platform::TBitBtn* ColorButton;
    platform::TPanel* GroupBox1;
    platform::TCheckBox* PointsVisibleCheckBox;
    platform::TLabel* Label4;
    platform::TComboBox* PointsShapeComboBox;
    platform::TLabel* Label7;
    platform::TEdit* PointsSizeEdit;
    platform::TUpDown* PointSizeUpDown;
    platform::TCheckBox* PointsUseChannelColorCheckBox;
    platform::TBitBtn* PointPenButton;
    platform::TBitBtn* PointBrushButton;
    platform::TLabel* Label5;
    platform::TComboBox* XAxisComboBox;
    platform::TLabel* Label8;
    platform::TComboBox* YAxisComboBox;
    platform::TColorDialog* ColorDialog;

    void FillAxisLists();
    void ChannelsListBoxClick(platform::TObject* Sender);
    void ChannelsListBoxClickCheck(platform::TObject* Sender);
    void VisibleCheckBoxClick(platform::TObject* Sender);
    void NameEditChange(platform::TObject* Sender);
    // Key comes by reference, so a handler can swallow a key by setting it to zero.
    void NameEditKeyPress(platform::TObject* Sender, char& Key);
    void NameEditExit(platform::TObject* Sender);
    void ModeComboBoxChange(platform::TObject* Sender);
    void ShadeComboBoxChange(platform::TObject* Sender);
    void WidthEditChange(platform::TObject* Sender);
    void WidthEditKeyPress(platform::TObject* Sender, char& Key);
    void WidthEditExit(platform::TObject* Sender);
    void ColorButtonClick(platform::TObject* Sender);
    void PointsVisibleCheckBoxClick(platform::TObject* Sender);
    void PointsShapeComboBoxChange(platform::TObject* Sender);
    void PointsUseChannelColorCheckBoxClick(platform::TObject* Sender);
    void PointPenButtonClick(platform::TObject* Sender);
    void PointBrushButtonClick(platform::TObject* Sender);
    void XAxisComboBoxChange(platform::TObject* Sender);
    void YAxisComboBoxChange(platform::TObject* Sender);

private:
    // The selected channel; null without a selected row.
    TNZScopeChannel* Selected() const;
    // The selected channel while the page is not loading, else null.
    TNZScopeChannel* Editable() const { return FInUpdate ? nullptr : Selected(); }
    // The sender is null here, so ChannelsListBoxClick() must not rely on Sender.
    void Reload() { ChannelsListBoxClick(nullptr); }

    // Has to return to false after each load; left at true, Editable() would keep giving null and
    // edits made through it would be dropped.
    bool FInUpdate = false;
    TNZScope* FScope;
};
