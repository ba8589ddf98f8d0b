#pragma once
// TJQCommonPropertiesForm: the generic "Settings" frame: a page control
// over a row of buttons (Add, Remove, OK). It knows nothing of what its
// pages edit: Add, Remove and a change of tab go to the page in the active
// tab. There is no Cancel: every page writes its changes at once, and OK is
// both the default and the cancel button, so Enter and Escape close the
// frame with the OK result unless a page has taken the default away.

#include "platform/widgets/buttons.h"
#include "platform/widgets/form.h"
#include "platform/widgets/page_control.h"

class TNZPropertyPageForm;

class TJQCommonPropertiesForm : public platform::TForm {
    PLATFORM_CLASS(TJQCommonPropertiesForm, platform::TForm)
public:
    explicit TJQCommonPropertiesForm(platform::TComponent* AOwner);

    platform::TPageControl* PageControl;
    platform::TPanel* Panel1;
    platform::TPanel* Panel2;
    platform::TBitBtn* OkButton;
    platform::TBitBtn* AddButton;
    platform::TBitBtn* RemoveButton;

    // Shows APage in a new tab; the frame grows so that the page's whole
    // client area fits into the tab, and never shrinks.
    void AddPage(TNZPropertyPageForm* APage);
    // The page in the active tab; null when there is none.
    TNZPropertyPageForm* ActivePageForm() const;

    void PageControlChange(platform::TObject* Sender);
    void AddButtonClick(platform::TObject* Sender);
    void RemoveButtonClick(platform::TObject* Sender);
    // While OK is not the default, Escape goes to the focused edit's own
    // key handler instead of the cancel button.
    void FormShortCut(std::uint16_t Key, bool& Handled);

private:
    static TNZPropertyPageForm* PageOf(platform::TTabSheet* Sheet);
};
