/*
 * Shows an enabled mark and a colour, and reports changes of either through OnChange. The controls
 * themselves hold the state: the check box keeps the mark and the paint box's Color keeps the
 * colour. OnChange passes only the form as sender, so its receiver reads the new values through
 * the getters.
 */
#include "editors/links/element_channel_link_form.h"

#include "editors/dialogs/dialog_parts.h"

using namespace platform;
using editors::Place;

const TClassInfo& TNZScopeElementChannelLinkForm::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZScopeElementChannelLinkForm>("TNZScopeElementChannelLinkForm")
            .Method("EnabledCheckBoxClick", &TNZScopeElementChannelLinkForm::EnabledCheckBoxClick)
            .Method("ChannelColorButtonClick", &TNZScopeElementChannelLinkForm::ChannelColorButtonClick)
            .Build();
    return info;
}

TNZScopeElementChannelLinkForm::TNZScopeElementChannelLinkForm(TComponent* AOwner) : TForm(AOwner)
{
    SetBounds(0, 0, 135, 75);
    EnabledCheckBox = editors::PlaceCheckBox(this, this, 8, 8, "Enabled");
    EnabledCheckBox->OnClick.Bind(this, &TNZScopeElementChannelLinkForm::EnabledCheckBoxClick);
    ChannelColorLabel = Place<TLabel>(this, this, 90, 17, 30, 13);
    ChannelColorLabel->SetCaption("Color");
    ChannelColorPanel = Place<TPanel>(this, this, 88, 32, 33, 23);
    ColorPaintBox = Place<TPaintBox>(this, ChannelColorPanel, 0, 0, 33, 23);
    ColorPaintBox->SetAlign(alClient);
    ChannelColorButton = editors::PlaceButton(this, this, 6, 30, "&Color...");
    ChannelColorButton->OnClick.Bind(this, &TNZScopeElementChannelLinkForm::ChannelColorButtonClick);
    ColorDialog = new TColorDialog(this);
}

// Raises no OnChange itself; ChannelColorButtonClick does that after the user's choice, so a page
// can load a colour without an echo.
void TNZScopeElementChannelLinkForm::SetChannelColor(TColor AColor) { ColorPaintBox->SetColor(AColor); }

TColor TNZScopeElementChannelLinkForm::GetChannelColor() const { return ColorPaintBox->Color(); }

// Unlike the colour, a mark that really changes here comes back through EnabledCheckBoxClick and
// OnChange, so a page that loads a link must expect the call.
void TNZScopeElementChannelLinkForm::SetChannelEnabled(bool AValue) { EnabledCheckBox->SetChecked(AValue); }

bool TNZScopeElementChannelLinkForm::GetChannelEnabled() const { return EnabledCheckBox->Checked(); }

void TNZScopeElementChannelLinkForm::EnabledCheckBoxClick(TObject*)
{
    if (OnChange) OnChange(this);
}

void TNZScopeElementChannelLinkForm::ChannelColorButtonClick(TObject*)
{
    ColorDialog->SetColor(GetChannelColor());
    // After a cancelled dialog the colour stays and OnChange is not raised.
    if (!ColorDialog->Execute()) return;
    SetChannelColor(ColorDialog->Color());
    if (OnChange) OnChange(this);
}
