#pragma once
// TNZScopePropertiesForm: the scope's settings dialog: the "Settings" frame
// with one page per kind of element the scope shows, opened at a given page
// with a given item selected. Every page writes its changes into the scope
// at once, so there is nothing to apply or cancel; the dialog has no cancel
// button, Escape never closes it, and it ends with OK, Enter while OK is
// the default button, or the close box.

#include "editors/frame/common_properties_form.h"
#include "scope/core/properties_form.h"

class TNZScope;

class TNZScopePropertiesForm : public TJQCommonPropertiesForm {
    PLATFORM_CLASS(TNZScopePropertiesForm, TJQCommonPropertiesForm)
public:
    // AOwner is the scope, which owns the dialog. The page APage selects
    // item AItemIndex, every other page its first item.
    TNZScopePropertiesForm(platform::TComponent* AOwner, TNZScopePropertiesStartPage APage, int AItemIndex);

    // The page shown for a start page; null when the dialog has none (the
    // "Marker Groups" page exists only while the scope has marker groups).
    TNZPropertyPageForm* Page(TNZScopePropertiesStartPage APage) const;

private:
    TNZPropertyPageForm* FPages[spspYAxes + 1] = {};
};

// The tab a start page opens: its own, or, when the dialog left its page
// out, the next page there is.
int StartTabIndex(TNZScopePropertiesStartPage APage, const bool (&Present)[spspYAxes + 1]);

// Makes the scope open this dialog from its Setup button, its axes and its
// legend. The program start calls it once.
void RegisterScopePropertiesForm();
