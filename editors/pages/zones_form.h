#pragma once
// TNZDisplayZonesForm: the "Zones" page: the scope's polygon zones with
// their name, visibility, pen, brush and axes, their corner points (listed
// as Point[n], added and removed with the buttons under the list, edited in
// the X and Y edits) and their channel links, whose highlighting and point
// marks the embedded paged editor shows for the selected, checked channel.
// Zones added here may be removed again, the stored ones never.

#include "editors/pages/zone_page_form.h"
#include "platform/widgets/page_control.h"

class TNZDisplayZone;
class TNZScopeElementChannelLinkPagedForm;

class TNZDisplayZonesForm : public TNZZonePageForm {
    PLATFORM_CLASS(TNZDisplayZonesForm, TNZZonePageForm)
public:
    TNZDisplayZonesForm(platform::TComponent* AOwner, TNZScope* AScope, int AZoneIndex);

    platform::TPanel* Panel1;
    platform::TLabel* Label1;
    platform::TLabel* Label5;
    platform::TLabel* Label4;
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

    TNZScopeElementChannelLinkPagedForm* LinkForm() const { return FLinkForm; }

    void PointsListBoxClick(platform::TObject* Sender);
    void AddButtonClick(platform::TObject* Sender);
    void RemoveButtonClick(platform::TObject* Sender);
    void PageControlChange(platform::TObject* Sender);

protected:
    void LoadItem(TNZBasicDisplayZone* AZone) override;
    void StoreRealEdits(TNZBasicDisplayZone* AZone) override;
    void UpdateLinkForm() override;

private:
    TNZDisplayZone* Selected() const;
    // Rebuilds the corner-point rows, none selected and without loading.
    void FillPoints(int ASelect);

    TNZScopeElementChannelLinkPagedForm* FLinkForm;
};
