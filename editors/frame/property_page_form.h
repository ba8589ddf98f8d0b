#pragma once
// TNZPropertyPageForm: the base of every page of the settings dialog: a
// borderless form owned by the dialog and shown in one of its tabs, whose
// Caption becomes the tab's. It reaches the dialog's OK, Add and Remove
// buttons through its owner, and gives the pages the enabling helpers and
// the OK protocol: while the user types into an edit the page calls
// EnableOK(false), so that Enter and Escape reach the edit instead of
// closing the dialog.

#include <functional>

#include "platform/widgets/form.h"

class TJQCommonPropertiesForm;

// The form of EnableOK, which embedded editors receive as a callback.
using TNZPropertyPageEnableOK = std::function<void(bool AValue)>;

class TNZPropertyPageForm : public platform::TForm {
    PLATFORM_CLASS(TNZPropertyPageForm, platform::TForm)
public:
    // AOwner is the dialog the page is shown in.
    explicit TNZPropertyPageForm(platform::TComponent* AOwner);

    // The page has become the active one: Add and Remove as the page allows
    // (the base disables both).
    virtual void PageActivated();
    // The dialog's Add / Remove button was pressed.
    virtual void AddItem() {}
    virtual void RemoveItem() {}

    // Makes the dialog's OK button the default one, or not.
    void EnableOK(bool AValue);
    TNZPropertyPageEnableOK EnableOKCallback()
    {
        return [this](bool AValue) { EnableOK(AValue); };
    }

    // Disables AControl; an edit loses its text, a combo box its selection
    // (without firing their OnChange), and a container does the same to its
    // children, recursively.
    static void DisableControl(platform::TWidgetControl* AControl);
    // Enables AControl and its children, recursively.
    static void EnableControl(platform::TWidgetControl* AControl);

protected:
    TJQCommonPropertiesForm* Dialog() const;
};
