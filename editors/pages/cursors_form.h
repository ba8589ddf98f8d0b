#pragma once
// TNZScopeCursorsForm: the "Cursors" page: the scope's cursors with their
// name, visibility, kind, colour and axes, the channels each cursor marks
// (check marks in a channel list) and, docked under the cursor's controls,
// the editor of the link of the selected cursor to the selected, checked
// channel. Cursors added here may be removed again, the stored ones never.

#include "editors/frame/element_list.h"
#include "editors/frame/property_page_form.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/color_dialog.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/paint_box.h"

class TNZScope;
class TNZDisplayCursor;
class TNZDisplayCursorChannelLink;
class TNZScopeCursorChannelLinkForm;

class TNZScopeCursorsForm : public TNZPropertyPageForm {
    PLATFORM_CLASS(TNZScopeCursorsForm, TNZPropertyPageForm)
public:
    TNZScopeCursorsForm(platform::TComponent* AOwner, TNZScope* AScope, int ACusorIndex);

    platform::TPanel* Panel1;
    platform::TCheckListBox* CursorListBox;
    platform::TPanel* HostPanel;
    platform::TCheckBox* VisibleCheckBox;
    platform::TPanel* Panel3;
    platform::TPaintBox* ColorPaintBox;
    platform::TBitBtn* PointColorButton;
    platform::TLabel* Label1;
    platform::TEdit* NameEdit;
    platform::TLabel* Label2;
    platform::TComboBox* KindComboBox;
    platform::TLabel* Label5;
    platform::TComboBox* XAxisComboBox;
    platform::TLabel* Label3;
    platform::TComboBox* YAxisComboBox;
    platform::TPanel* GroupBox1;
    platform::TCheckListBox* ChannelsListBox;
    platform::TColorDialog* ColorDialog;

    void PageActivated() override;
    void AddItem() override;
    void RemoveItem() override;

    // The embedded link editor; null while no link is shown.
    TNZScopeCursorChannelLinkForm* LinkForm() const { return FScopeChannelLinkForm; }

    void CursorListBoxClick(platform::TObject* Sender);
    void CursorListBoxClickCheck(platform::TObject* Sender);
    void VisibleCheckBoxClick(platform::TObject* Sender);
    void NameEditChange(platform::TObject* Sender);
    void NameEditExit(platform::TObject* Sender);
    void NameEditKeyPress(platform::TObject* Sender, char& Key);
    void KindComboBoxChange(platform::TObject* Sender);
    void XAxisComboBoxChange(platform::TObject* Sender);
    void YAxisComboBoxChange(platform::TObject* Sender);
    void PointColorButtonClick(platform::TObject* Sender);
    void ChannelsListBoxClickCheck(platform::TObject* Sender);
    void LinksListBoxClick(platform::TObject* Sender);

private:
    TNZDisplayCursor* Selected() const;
    TNZDisplayCursorChannelLink* GetSelectedLink() const;
    void UpdateLinkForm();
    void UpdateChannelChecks();

    TNZScope* FScope;
    bool FInUpdate = false;
    TNZScopeCursorChannelLinkForm* FScopeChannelLinkForm = nullptr;
    TNZPageItems FItems;
};
