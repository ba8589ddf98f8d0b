#pragma once
// TNZScopeElementChannelLinkForm: the small highlighting editor that the
// zone pages embed for the link of a zone to a channel: an "Enabled" check
// box and a colour. It keeps no copy of the link: it shows what the page
// gives it and reports the user's changes through OnChange; the page writes
// them into the link.

#include "platform/graphics/colors.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/color_dialog.h"
#include "platform/widgets/form.h"
#include "platform/widgets/paint_box.h"

class TNZScopeElementChannelLinkForm : public platform::TForm {
    PLATFORM_CLASS(TNZScopeElementChannelLinkForm, platform::TForm)
public:
    explicit TNZScopeElementChannelLinkForm(platform::TComponent* AOwner);

    platform::TCheckBox* EnabledCheckBox;
    platform::TLabel* ChannelColorLabel;
    platform::TPanel* ChannelColorPanel;
    platform::TPaintBox* ColorPaintBox;
    platform::TBitBtn* ChannelColorButton;
    platform::TColorDialog* ColorDialog;

    void SetChannelColor(platform::TColor AColor);
    platform::TColor GetChannelColor() const;
    // Sets the check box, which reports a click when its state changes.
    void SetChannelEnabled(bool AValue);
    bool GetChannelEnabled() const;

    // After the user chose a colour or clicked the check box.
    platform::TNotifyEvent OnChange;

    void EnabledCheckBoxClick(platform::TObject* Sender);
    void ChannelColorButtonClick(platform::TObject* Sender);
};
