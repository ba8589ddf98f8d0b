#pragma once
// TNZDisplayZonesForm: the "Zones" page: the scope's polygon zones with
// their name, visibility, pen, brush and axes, their corner points (listed
// as Point[n], added and removed with the buttons under the list, edited in
// the X and Y edits) and their channel links, whose highlighting and point
// marks the embedded paged editor shows for the selected, checked channel.
// Zones added here may be removed again, the stored ones never.

#include "editors/frame/element_list.h"
#include "editors/frame/property_page_form.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/page_control.h"

class TNZScope;
class TNZDisplayZone;
class TNZDisplayZones;
class TNZDisplayZoneChannelLink;
class TNZScopeElementChannelLinkPagedForm;

class TNZDisplayZonesForm : public TNZPropertyPageForm {
    PLATFORM_CLASS(TNZDisplayZonesForm, TNZPropertyPageForm)
public:
    TNZDisplayZonesForm(platform::TComponent* AOwner, TNZScope* AScope, int AZoneIndex);

    platform::TPanel* Panel1;
    platform::TCheckListBox* ZonesListBox;
    platform::TCheckBox* VisibleCheckBox;
    platform::TLabel* Label1;
    platform::TEdit* NameEdit;
    platform::TBitBtn* PointPenButton;
    platform::TBitBtn* PointBrushButton;
    platform::TLabel* Label5;
    platform::TComboBox* XAxisComboBox;
    platform::TLabel* Label4;
    platform::TComboBox* YAxisComboBox;
    platform::TPanel* PointGroupBox;
    platform::TLabel* Label2;
    platform::TEdit* XEdit;
    platform::TLabel* Label3;
    platform::TEdit* YEdit;
    platform::TPageControl* PageControl;
    platform::TTabSheet* TabSheet1;
    platform::TListBox* PointsListBox;
    platform::TPanel* Panel3;
    platform::TBitBtn* AddButton;
    platform::TBitBtn* RemoveButton;
    platform::TTabSheet* TabSheet2;
    platform::TCheckListBox* ChannelsListBox;

    TNZScopeElementChannelLinkPagedForm* LinkForm() const { return FLinkForm; }

    void PageActivated() override;
    void AddItem() override;
    void RemoveItem() override;

    void ZonesListBoxClick(platform::TObject* Sender);
    void ZonesListBoxClickCheck(platform::TObject* Sender);
    void VisibleCheckBoxClick(platform::TObject* Sender);
    void NameEditChange(platform::TObject* Sender);
    void NameEditExit(platform::TObject* Sender);
    void NameEditKeyPress(platform::TObject* Sender, char& Key);
    void PointPenButtonClick(platform::TObject* Sender);
    void PointBrushButtonClick(platform::TObject* Sender);
    void XAxisComboBoxChange(platform::TObject* Sender);
    void YAxisComboBoxChange(platform::TObject* Sender);
    void PointsListBoxClick(platform::TObject* Sender);
    void AddButtonClick(platform::TObject* Sender);
    void RemoveButtonClick(platform::TObject* Sender);
    void DititalEditChange(platform::TObject* Sender);
    void DititalEditExit(platform::TObject* Sender);
    void DititalEditKeyDown(platform::TObject* Sender, std::uint16_t& Key);
    void DititalEditKeyPress(platform::TObject* Sender, char& Key);
    void PageControlChange(platform::TObject* Sender);
    void ChannelsListBoxClickCheck(platform::TObject* Sender);
    void ChannelsListBoxClick(platform::TObject* Sender);
    void HighlightingChange(platform::TObject* Sender);

private:
    TNZDisplayZone* Selected() const;
    TNZDisplayZoneChannelLink* GetSelectedLink() const;
    void UpdateLinkForm();
    // Rebuilds the corner-point rows, none selected and without loading.
    void FillPoints(int ASelect);

    TNZScope* FScope;
    TNZDisplayZones* FZones;
    bool FInUpdate = false;
    TNZScopeElementChannelLinkPagedForm* FLinkForm;
    TNZPageItems FItems;
};
