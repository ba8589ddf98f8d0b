#pragma once
// TNZDisplayToolBar: the display's toolbar as the core sees it: a display
// component that can be hidden or auto-hidden and draws itself last. Its
// buttons arrive with the toolbar itself.

#include "scope/views/display_component.h"

class TNZDisplayToolBar : public TNZDisplayComponent {
    PLATFORM_CLASS(TNZDisplayToolBar, TNZDisplayComponent)
public:
    using TNZDisplayComponent::TNZDisplayComponent;

    platform::TRect DoGetDrawRect() const override { return {}; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    bool AutoHide() const { return FAutoHide; }
    void SetAutoHide(bool Value) { FAutoHide = Value; }
    // Releases pressed buttons.
    virtual void Hide() {}
    virtual void Draw(platform::TCanvas*) {}

private:
    bool FVisible = true;
    bool FAutoHide = true;
};
