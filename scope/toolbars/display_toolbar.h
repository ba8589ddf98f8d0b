#pragma once
// TNZDisplayToolBar: the toolbar of the whole display: fourteen glyph
// buttons in two rows (Run or Hold, ZoomMode or PanMode, Copy, Print, Save,
// Setup; ZoomIn, ZoomOut, ZoomOff, ZoomPrevious, ZoomNext, XYZoomOn). Run and
// Hold share one settings object and show by turns, as do ZoomMode and
// PanMode, so twelve are laid out. Which buttons show and which are enabled
// follows the display at every drawing. The toolbar sits at a corner, edge
// or centre of the control or of the data view (Position).

#include <memory>

#include "data/common/nz_offset.h"
#include "scope/toolbars/basic_toolbar.h"

enum TNZToolBarHostView : std::uint8_t { thvDisplay, thvDataView };
PLATFORM_ENUM(TNZToolBarHostView, "thvDisplay", "thvDataView")

class TNZToolBarPosition : public TNZCoordinateOffset {
    PLATFORM_CLASS(TNZToolBarPosition, TNZCoordinateOffset)
public:
    TNZToolBarPosition(platform::TPersistent* AOwner, const platform::Ref<IRQLock>& ALock,
                       platform::TNotifyEvent AOnChange);
    TNZToolBarHostView HostView() const { return FHostView; }
    void SetHostView(TNZToolBarHostView Value);

private:
    TNZToolBarHostView FHostView = thvDisplay;
};

class TNZDisplayToolBarButtons : public TRQPersistent {
    PLATFORM_CLASS(TNZDisplayToolBarButtons, TRQPersistent)
public:
    explicit TNZDisplayToolBarButtons(INZDisplayHost* AOwner);
    ~TNZDisplayToolBarButtons() override;

#define NZ_TOOLBAR_BUTTON(Name)                                                                                        \
    TNZDisplayToolBarButton* Name() const { return F##Name.get(); }                                                    \
    void Set##Name(TNZDisplayToolBarButton* Value) { F##Name->Assign(Value); }
    NZ_TOOLBAR_BUTTON(Setup)
    NZ_TOOLBAR_BUTTON(Hold)
    NZ_TOOLBAR_BUTTON(ZoomOff)
    NZ_TOOLBAR_BUTTON(ZoomPrevious)
    NZ_TOOLBAR_BUTTON(ZoomNext)
    NZ_TOOLBAR_BUTTON(ZoomIn)
    NZ_TOOLBAR_BUTTON(ZoomOut)
    NZ_TOOLBAR_BUTTON(ZoomMode)
    NZ_TOOLBAR_BUTTON(XYZoomOn)
    NZ_TOOLBAR_BUTTON(Copy)
    NZ_TOOLBAR_BUTTON(Print)
    NZ_TOOLBAR_BUTTON(Save)
#undef NZ_TOOLBAR_BUTTON

private:
    std::unique_ptr<TNZDisplayToolBarButton> FSetup, FHold, FZoomOff, FZoomPrevious, FZoomNext, FZoomIn, FZoomOut,
        FZoomMode, FXYZoomOn, FCopy, FPrint, FSave;
};

class TNZDisplayToolBar : public TNZBasicDisplayToolBar {
    PLATFORM_CLASS(TNZDisplayToolBar, TNZBasicDisplayToolBar)
public:
    explicit TNZDisplayToolBar(INZDisplayHost* ADisplay);
    ~TNZDisplayToolBar() override;

    TNZToolBarPosition* Position() const { return FPosition.get(); }
    void SetPosition(TNZToolBarPosition* Value) { FPosition->Assign(Value); }
    TNZDisplayToolBarButtons* ButtonSettings() const { return FButtons.get(); }
    void SetButtonSettings(TNZDisplayToolBarButtons* Value) { FButtons->Assign(Value); }

    int GetToolBarLeft() const override;
    int GetToolBarTop() const override;
    // Brings the buttons' shown and enabled state up to the display's, then
    // draws them.
    void Draw(platform::TCanvas* ACanvas) override;
    void UpdateButtons();

    // The commands of Print and Save: Hold is set while the dialog is open
    // and restored afterwards, confirmed or not.
    void PrintCommand();
    void SaveCommand();

    TNZDisplayIntToolBarButton *FSetupButton, *FHoldButton, *FRunButton, *FZoomOffButton, *FZoomPrevButton,
        *FZoomNextButton, *FZoomInButton, *FZoomOutButton, *FPanModeButton, *FZoomModeButton, *FXYZoomOnButton;

private:
    // (left, top, width, height) of the control or the data view, as
    // Position's HostView says; width and height in Right and Bottom.
    platform::TRect ReferenceArea() const;

    std::unique_ptr<TNZToolBarPosition> FPosition;
    std::unique_ptr<TNZDisplayToolBarButtons> FButtons;
};

// The save command's choice: a name whose extension is ".JPG" or ".JPEG" in
// any letter case is saved as JPEG, any other as a bitmap under that name.
bool NZIsJpegFileName(const std::string& AFileName);
