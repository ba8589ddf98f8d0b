#pragma once
// TNZAxisToolBar: the four buttons an axis carries at its outer edge: zoom
// in, zoom out, zoom off (the axis's own toolbar commands) and zoom in one
// direction (the display's mouse zoom turned to this axis's direction). A
// vertical axis shows them as one column, a horizontal one as one row; they
// are enabled from the axis's zoom state and shown only with the axis.

#include <functional>
#include <memory>

#include "scope/toolbars/basic_toolbar.h"
#include "scope/toolbars/toolbar_axis.h"

class TNZAxisToolBar : public TNZBasicDisplayToolBar {
    PLATFORM_CLASS(TNZAxisToolBar, TNZBasicDisplayToolBar)
public:
    // The axis's toolbar commands (zoom in, out and off of that axis).
    struct TCommands {
        std::function<void()> ZoomIn, ZoomOut, ZoomOff;
    };
    // The buttons run the axis's own toolbar commands.
    explicit TNZAxisToolBar(INZToolBarAxis* AAxis);
    TNZAxisToolBar(INZToolBarAxis* AAxis, TCommands ACommands);
    ~TNZAxisToolBar() override;

    INZToolBarAxis* Axis() const { return FAxis; }
    TNZAxisToolBarButtons* ButtonSettings() const { return FButtons.get(); }
    void SetButtonSettings(TNZAxisToolBarButtons* Value) { FButtons->Assign(Value); }

    bool IsVisible() const override;
    int GetToolBarLeft() const override;
    int GetToolBarTop() const override;
    int GetLayoutMode() const override;
    void Draw(platform::TCanvas* ACanvas) override;
    // The enabled state and the one-direction glyph from the axis.
    void UpdateButtons();

    TNZDisplayIntToolBarButton *FZoomInButton, *FZoomOutButton, *FZoomOffButton, *FZoomOneDirButton;

private:
    TNZDisplayZoomMode OwnDirection() const;

    INZToolBarAxis* FAxis;
    std::unique_ptr<TNZAxisToolBarButtons> FButtons;
};
