#pragma once
// Buttons and check boxes. A button's Click (the user's or code's) fires
// OnClick and hands a non-zero ModalResult to its form; Default and Cancel
// mark the buttons that Enter and Escape click (see TForm). A check box
// fires OnClick whenever its state changes, by code or by the user.

#include <string>

#include "platform/widgets/button_glyphs.h"
#include "platform/widgets/widget_control.h"

namespace platform {

class TButton : public TWidgetControl {
    PLATFORM_CLASS(TButton, TWidgetControl)
public:
    explicit TButton(TComponent* AOwner);

    std::string Caption() const;
    void SetCaption(const std::string& Value);
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int Value) { FModalResult = Value; }

    void Click();

    TNotifyEvent OnClick;

private:
    bool FDefault = false;
    bool FCancel = false;
    int FModalResult = 0;
};

// The button with a picture left of its caption.
class TBitBtn : public TButton {
    PLATFORM_CLASS(TBitBtn, TButton)
public:
    explicit TBitBtn(TComponent* AOwner) : TButton(AOwner) {}
    TButtonGlyph Glyph() const { return FGlyph; }
    void SetGlyph(TButtonGlyph Value);

private:
    TButtonGlyph FGlyph = bgNone;
};

class TCheckBox : public TWidgetControl {
    PLATFORM_CLASS(TCheckBox, TWidgetControl)
public:
    explicit TCheckBox(TComponent* AOwner);

    std::string Caption() const;
    void SetCaption(const std::string& Value);
    bool Checked() const;
    void SetChecked(bool Value);

    TNotifyEvent OnClick;

protected:
    // AutoSize fits the width to the box and the caption; the height stays.
    void AdjustSize() override;
};

} // namespace platform
