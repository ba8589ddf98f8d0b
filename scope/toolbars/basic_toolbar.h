#pragma once
// The toolbars the display draws itself (no child windows): rows of glyph
// buttons painted from image lists in four looks (normal, hovered, pressed,
// disabled). TNZBasicDisplayToolBar keeps the buttons in layout order, lays
// them out in GetLayoutMode rows at a place its subclasses choose, tracks the
// mouse and runs a button's command on a left press. While the mouse is over
// the toolbar its rectangle is frozen, so it does not move under the mouse.
//
// Each internal button (TNZDisplayIntToolBarButton) answers to a published
// settings object (TNZDisplayToolBarButton) through which the form's author
// hides the button or takes over its click.

#include <functional>
#include <memory>
#include <vector>

#include "platform/classes/method.h"
#include "platform/controls/input.h"
#include "scope/toolbars/button_images.h"
#include "scope/views/display_component.h"

class TNZDisplayIntToolBarButton;

// (Sender; var Handled): a handler that sets Handled keeps the command from
// running.
using TNZToolBarButtonClickEvent = platform::TEvent<platform::TObject*, bool&>;

class TNZDisplayToolBarButton : public TRQPersistent {
    PLATFORM_CLASS(TNZDisplayToolBarButton, TRQPersistent)
public:
    explicit TNZDisplayToolBarButton(INZDisplayHost* AOwner);

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    const TNZToolBarButtonClickEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TNZToolBarButtonClickEvent& Value) { FOnClick = Value; }
    INZDisplayHost* Display() const { return FOwner; }
    TNZDisplayIntToolBarButton* Executor() const { return FExecutor; }
    // Runs the executor's Click when there is one.
    void PerformClick();

private:
    friend class TNZDisplayIntToolBarButton;
    INZDisplayHost* FOwner;
    TNZDisplayIntToolBarButton* FExecutor = nullptr;
    bool FVisible = true;
    TNZToolBarButtonClickEvent FOnClick;
};

class TNZDisplayIntToolBarButton {
public:
    using TCommand = std::function<void()>;
    TNZDisplayIntToolBarButton(TNZDisplayToolBarButton* ASettings, TCommand ACommand, int AImageIndex);
    TNZDisplayIntToolBarButton(const TNZDisplayIntToolBarButton&) = delete;
    TNZDisplayIntToolBarButton& operator=(const TNZDisplayIntToolBarButton&) = delete;

    // Disabled: nothing. Otherwise drawn pressed; the settings' OnClick may
    // take the click over; unless it did, the command runs.
    void Click();
    // Its own flag and the settings' Visible.
    bool IsVisible() const;

    int FImageIndex;
    bool FVisible = true;
    bool FEnabled = true;
    bool FClicked = false;
    TCommand FOnClick;
    TNZDisplayToolBarButton* FButtonSettings; // not owned
};

class TNZDisplayIntToolBarButtonList {
public:
    int Count() const { return static_cast<int>(FList.size()); }
    TNZDisplayIntToolBarButton* Items(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    TNZDisplayIntToolBarButton* Add(std::unique_ptr<TNZDisplayIntToolBarButton> AButton);
    // Buttons whose own FVisible is set (the settings' Visible not counted).
    int GetCountVisible() const;

private:
    std::vector<std::unique_ptr<TNZDisplayIntToolBarButton>> FList;
};

class TNZBasicDisplayToolBar : public TNZDisplayComponent {
    PLATFORM_CLASS(TNZBasicDisplayToolBar, TNZDisplayComponent)
public:
    explicit TNZBasicDisplayToolBar(INZDisplayHost* ADisplay);
    ~TNZBasicDisplayToolBar() override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool AutoHide() const { return FAutoHide; }
    void SetAutoHide(bool Value);
    platform::TColor GlyphColor() const { return FGlyphColor; }
    void SetGlyphColor(platform::TColor Value) { SetColorProp(FGlyphColor, Value); }
    platform::TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(platform::TColor Value) { SetColorProp(FBorderColor, Value); }
    platform::TColor ButtonColor() const { return FButtonColor; }
    void SetButtonColor(platform::TColor Value) { SetColorProp(FButtonColor, Value); }
    platform::TColor MouseOverBorderColor() const { return FMouseOverBorderColor; }
    void SetMouseOverBorderColor(platform::TColor Value) { SetColorProp(FMouseOverBorderColor, Value); }
    platform::TColor MouseOverButtonColor() const { return FMouseOverButtonColor; }
    void SetMouseOverButtonColor(platform::TColor Value) { SetColorProp(FMouseOverButtonColor, Value); }
    platform::TColor MouseDownBorderColor() const { return FMouseDownBorderColor; }
    void SetMouseDownBorderColor(platform::TColor Value) { SetColorProp(FMouseDownBorderColor, Value); }
    platform::TColor MouseDownButtonColor() const { return FMouseDownButtonColor; }
    void SetMouseDownButtonColor(platform::TColor Value) { SetColorProp(FMouseDownButtonColor, Value); }
    platform::TColor DisabledColor() const { return FDisabledColor; }
    void SetDisabledColor(platform::TColor Value) { SetColorProp(FDisabledColor, Value); }
    platform::TCursor Cursor() const { return FCursor; }
    void SetCursor(platform::TCursor Value);

    TNZDisplayIntToolBarButtonList& Buttons() { return FButtonList; }
    TNZDisplayButtonImages* ButtonImages() const { return FButtonImages.get(); }
    bool ViewLocked() const { return FViewLocked; }
    // A button was drawn under the mouse at the last drawing.
    bool HasHighlighted() const { return FHasHighlighted; }

    platform::TRect DoGetDrawRect() const override;
    bool IsToolBar() const override { return true; }
    bool IsVisible() const override { return FVisible; }
    void MouseMove(platform::TShiftState Shift, int X, int Y, bool& AHandled) override;
    void MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y, bool AInView,
                   bool& AHandled) override;
    void MouseUp(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y, bool AInView) override;
    void ViewMouseLeave() override;
    void ViewMouseEnter() override;

    virtual int GetToolBarLeft() const;
    virtual int GetToolBarTop() const;
    virtual int GetLayoutMode() const { return 2; }
    virtual void Draw(platform::TCanvas* ACanvas);

    // Loads and recolours the four looks, then redraws the display.
    void RecolorButtons();
    // Every button is drawn unpressed again.
    virtual void Hide();
    void InvalidateToolBar();

    // Toolbar width and height from the buttons whose own FVisible is set.
    int ToolBarWidth() const;
    int ToolBarHeight() const;
    // The cell of every placed button, in layout order (nullptr-free).
    struct TPlacedButton {
        TNZDisplayIntToolBarButton* Button;
        platform::TRect Cell;
    };
    std::vector<TPlacedButton> PlacedButtons() const;

protected:
    void SetColorProp(platform::TColor& AField, platform::TColor AValue);

    bool FVisible = true;
    bool FAutoHide = true;
    TNZDisplayIntToolBarButtonList FButtonList;
    std::unique_ptr<TNZDisplayButtonImages> FButtonImages;
    bool FHasHighlighted = false;
    platform::TColor FGlyphColor = 0xFFFF;
    platform::TColor FBorderColor = 0x8000;
    platform::TColor FButtonColor = 0;
    platform::TColor FMouseOverBorderColor = 0xFF00;
    platform::TColor FMouseOverButtonColor = 0x8000;
    platform::TColor FMouseDownBorderColor = 0xFFFF;
    platform::TColor FMouseDownButtonColor = 0x8080;
    platform::TColor FDisabledColor = 0x8000;
    platform::TCursor FCursor = platform::crHandPoint;
    platform::TRect FViewRect;
    bool FViewLocked = false;
};

// The settings of an axis toolbar's four buttons.
class TNZAxisToolBarButtons : public TRQPersistent {
    PLATFORM_CLASS(TNZAxisToolBarButtons, TRQPersistent)
public:
    explicit TNZAxisToolBarButtons(INZDisplayHost* AOwner);
    ~TNZAxisToolBarButtons() override;

    TNZDisplayToolBarButton* ZoomIn() const { return FZoomIn.get(); }
    void SetZoomIn(TNZDisplayToolBarButton* Value) { FZoomIn->Assign(Value); }
    TNZDisplayToolBarButton* ZoomOut() const { return FZoomOut.get(); }
    void SetZoomOut(TNZDisplayToolBarButton* Value) { FZoomOut->Assign(Value); }
    TNZDisplayToolBarButton* ZoomOff() const { return FZoomOff.get(); }
    void SetZoomOff(TNZDisplayToolBarButton* Value) { FZoomOff->Assign(Value); }
    TNZDisplayToolBarButton* ZoomOneDir() const { return FZoomOneDir.get(); }
    void SetZoomOneDir(TNZDisplayToolBarButton* Value) { FZoomOneDir->Assign(Value); }

private:
    std::unique_ptr<TNZDisplayToolBarButton> FZoomIn, FZoomOut, FZoomOff, FZoomOneDir;
};
