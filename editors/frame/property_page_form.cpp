/*
 * Gives pages access to the buttons of the dialog that owns them and switches whole control trees
 * on or off. The dialog is looked up through Owner on each use, so a page with another owner, or
 * none, simply does nothing to the buttons. Disabling also empties edits and combo boxes, while
 * enabling only enables.
 */
#include "editors/frame/property_page_form.h"

#include "editors/frame/common_properties_form.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"

const platform::TClassInfo& TNZPropertyPageForm::StaticClassInfo()
{
    static const platform::TClassInfo& info =
        platform::TClassBuilder<TNZPropertyPageForm>("TNZPropertyPageForm").Build();
    return info;
}

TNZPropertyPageForm::TNZPropertyPageForm(platform::TComponent* AOwner) : platform::TForm(AOwner)
{
    SetCaption("NZPropertyPageForm");
    SetBounds(0, 0, 419, 234);
}

// Null when the owner is not the settings dialog; callers test for it.
TJQCommonPropertiesForm* TNZPropertyPageForm::Dialog() const { return dynamic_cast<TJQCommonPropertiesForm*>(Owner()); }

void TNZPropertyPageForm::PageActivated()
{
    if (TJQCommonPropertiesForm* dialog = Dialog()) {
        dialog->AddButton->SetEnabled(false);
        dialog->RemoveButton->SetEnabled(false);
    }
}

void TNZPropertyPageForm::EnableOK(bool AValue)
{
    if (TJQCommonPropertiesForm* dialog = Dialog()) dialog->OkButton->SetDefault(AValue);
}

void TNZPropertyPageForm::DisableControl(platform::TWidgetControl* AControl)
{
    AControl->SetEnabled(false);
    // Emptied by the page, not typed by the user: the edit's and the list's
    // handlers are not told, so OK stays the default button and nothing is
    // written to an element.
    if (auto* edit = dynamic_cast<platform::TEdit*>(AControl)) {
        const platform::TNotifyEvent onChange = edit->OnChange;
        // SetText would otherwise run the page's change handler, which could store the empty text
        // in an element.
        edit->OnChange = nullptr;
        edit->SetText("");
        edit->OnChange = onChange;
    }
    if (auto* combo = dynamic_cast<platform::TComboBox*>(AControl)) {
        const platform::TNotifyEvent onChange = combo->OnChange;
        combo->OnChange = nullptr;
        combo->SetItemIndex(-1);
        combo->OnChange = onChange;
    }
    // A container may hold further edits and combo boxes, so the children go through the same
    // emptying, to any depth.
    for (int i = 0; i < AControl->ControlCount(); ++i)
        DisableControl(AControl->Controls(i));
}

// Does not bring back the text and selections that DisableControl cleared; the page has to be
// loaded again for that.
void TNZPropertyPageForm::EnableControl(platform::TWidgetControl* AControl)
{
    AControl->SetEnabled(true);
    for (int i = 0; i < AControl->ControlCount(); ++i)
        EnableControl(AControl->Controls(i));
}
