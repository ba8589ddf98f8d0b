#pragma once
// TNZScopeElementChannelLinkPagedForm: the highlighting editor and the
// points editor on two tabs, "Highlighting" and "Points", as the "Zones"
// page embeds them for the link of the selected zone to the selected
// channel. It forwards to the two editors and reports the highlighting
// editor's changes as its own.

#include "editors/frame/property_page_form.h"
#include "editors/links/element_channel_link_form.h"
#include "editors/links/points_form.h"
#include "platform/widgets/page_control.h"

class TNZScopeElementChannelLinkPagedForm : public platform::TForm {
    PLATFORM_CLASS(TNZScopeElementChannelLinkPagedForm, platform::TForm)
public:
    TNZScopeElementChannelLinkPagedForm(platform::TComponent* AOwner, TNZPropertyPageEnableOK AOnEnableOK);

    platform::TPageControl* PageControl;
    platform::TTabSheet* HighlightingTabSheet;
    platform::TTabSheet* PointsTabSheet;

    void SetChannelColor(platform::TColor AColor) { FChannelColorForm->SetChannelColor(AColor); }
    platform::TColor GetChannelColor() const { return FChannelColorForm->GetChannelColor(); }
    void SetChannelEnabled(bool AValue) { FChannelColorForm->SetChannelEnabled(AValue); }
    bool GetChannelEnabled() const { return FChannelColorForm->GetChannelEnabled(); }
    void SetPoints(TNZScopePoints* AValue) { FChannelPointsForm->SetPoints(AValue); }

    TNZScopeElementChannelLinkForm* ChannelColorForm() const { return FChannelColorForm; }
    TNZScopePointsForm* ChannelPointsForm() const { return FChannelPointsForm; }

    // Whenever the highlighting editor reports a change.
    platform::TNotifyEvent OnChange;

private:
    TNZScopeElementChannelLinkForm* FChannelColorForm;
    TNZScopePointsForm* FChannelPointsForm;
};
