#pragma once
// TNZViewButtonSettings: the look of an axis's caption button (the view
// button look) and its click event; a handler that sets Handled keeps the
// settings dialog from opening.

#include "scope/toolbars/basic_toolbar.h"
#include "scope/toolbars/view_button_settings.h"

class TNZViewButtonSettings : public TNZBasicViewButtonSettings {
    PLATFORM_CLASS(TNZViewButtonSettings, TNZBasicViewButtonSettings)
public:
    using TNZBasicViewButtonSettings::TNZBasicViewButtonSettings;

    const TNZToolBarButtonClickEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TNZToolBarButtonClickEvent& Value) { FOnClick = Value; }

private:
    TNZToolBarButtonClickEvent FOnClick;
};
