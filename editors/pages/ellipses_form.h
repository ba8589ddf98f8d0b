#pragma once
// TNZDisplayEllipsesForm: the "Ellipses" page: the scope's elliptic zones
// with their name, visibility, pen, brush, axes and two corner points, and
// their channel links; the "Highlighting" and "Points" tabs of the link of
// the selected, checked channel appear beside the "Ellipse" tab only while
// there is such a link. Ellipses added here may be removed again.

#include "editors/pages/zone_page_form.h"
#include "platform/widgets/page_control.h"

class TNZDisplayEllipticZone;
class TNZScopeElementChannelLinkForm;
class TNZScopePointsForm;

class TNZDisplayEllipsesForm : public TNZZonePageForm {
    PLATFORM_CLASS(TNZDisplayEllipsesForm, TNZZonePageForm)
public:
    TNZDisplayEllipsesForm(platform::TComponent* AOwner, TNZScope* AScope, int AZoneIndex);

    platform::TPanel* ZonesPanel;
    platform::TLabel* Label5;
    platform::TLabel* Label6;
    platform::TLabel* Label7;
    platform::TPanel* GroupBox1;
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

protected:
    void LoadItem(TNZBasicDisplayZone* AZone) override;
    void StoreRealEdits(TNZBasicDisplayZone* AZone) override;
    void UpdateLinkForm() override;

private:
    TNZScopeElementChannelLinkForm* FLinkForm;
    TNZScopePointsForm* FChannelPointsForm;
};
