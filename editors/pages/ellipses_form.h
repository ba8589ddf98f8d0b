#pragma once
// TNZDisplayEllipsesForm: the "Ellipses" page: the scope's elliptic zones
// with their name, visibility, pen, brush, axes and two corner points, and
// their channel links; the "Highlighting" and "Points" tabs of the link of
// the selected, checked channel appear beside the "Ellipse" tab only while
// there is such a link. Ellipses added here may be removed again.

#include "editors/frame/element_list.h"
#include "editors/frame/property_page_form.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/page_control.h"

class TNZScope;
class TNZDisplayEllipticZone;
class TNZDisplayEllipticZones;
class TNZDisplayZoneChannelLink;
class TNZScopeElementChannelLinkForm;
class TNZScopePointsForm;

class TNZDisplayEllipsesForm : public TNZPropertyPageForm {
    PLATFORM_CLASS(TNZDisplayEllipsesForm, TNZPropertyPageForm)
public:
    TNZDisplayEllipsesForm(platform::TComponent* AOwner, TNZScope* AScope, int AZoneIndex);

    platform::TPanel* ZonesPanel;
    platform::TCheckListBox* ZonesListBox;
    platform::TCheckBox* VisibleCheckBox;
    platform::TLabel* Label5;
    platform::TEdit* NameEdit;
    platform::TBitBtn* PointPenButton;
    platform::TBitBtn* PointBrushButton;
    platform::TLabel* Label6;
    platform::TComboBox* XAxisComboBox;
    platform::TLabel* Label7;
    platform::TComboBox* YAxisComboBox;
    platform::TPanel* GroupBox1;
    platform::TCheckListBox* ChannelsListBox;
    platform::TPageControl* PageControl;
    platform::TTabSheet* TabSheet1;
    platform::TLabel* Label2;
    platform::TEdit* X1Edit;
    platform::TLabel* Label3;
    platform::TEdit* Y1Edit;
    platform::TLabel* Label1;
    platform::TEdit* X2Edit;
    platform::TLabel* Label4;
    platform::TEdit* Y2Edit;
    platform::TTabSheet* HighlightingTabSheet;
    platform::TTabSheet* PointsTabSheet;

    TNZScopeElementChannelLinkForm* LinkForm() const { return FLinkForm; }
    TNZScopePointsForm* ChannelPointsForm() const { return FChannelPointsForm; }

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
    void DititalEditChange(platform::TObject* Sender);
    void DititalEditExit(platform::TObject* Sender);
    void DititalEditKeyDown(platform::TObject* Sender, std::uint16_t& Key);
    void DititalEditKeyPress(platform::TObject* Sender, char& Key);
    void ChannelsListBoxClickCheck(platform::TObject* Sender);
    void ChannelsListBoxClick(platform::TObject* Sender);
    void HighlightingChange(platform::TObject* Sender);

private:
    TNZDisplayEllipticZone* Selected() const;
    TNZDisplayZoneChannelLink* GetSelectedLink() const;
    void UpdateLinkForm();

    TNZScope* FScope;
    TNZDisplayEllipticZones* FEllipses;
    bool FInUpdate = false;
    TNZScopeElementChannelLinkForm* FLinkForm;
    TNZScopePointsForm* FChannelPointsForm;
    TNZPageItems FItems;
};
