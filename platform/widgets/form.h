#pragma once
// TForm: a dialog window of the class library. Keys typed anywhere in it go
// first to DialogKey: OnShortCut may take them; otherwise Enter clicks the
// enabled default button and Escape the cancel button, when there is one.
// A button with a ModalResult ends ShowModal with it; the close box ends it
// with mrCancel. A form may also be placed inside another control, as a
// borderless page; its keys then go to the outermost form.
//
// Font is the form's stored font (-11 "MS Sans Serif" unless a form sets
// another; a form never takes its parent's): the window and every control
// in it that keeps ParentFont draw and measure their captions in it, through
// the same face mapping as a canvas's text.

#include <cstdint>
#include <string>

#include "platform/graphics/font.h"
#include "platform/widgets/widget_control.h"

namespace platform {

class TButton;

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

// Key code and Handled.
using TShortCutEvent = TEvent<std::uint16_t, bool&>;

class TForm : public TWidgetControl {
    PLATFORM_CLASS(TForm, TWidgetControl)
public:
    explicit TForm(TComponent* AOwner);

    std::string Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);

    int ShowModal();
    int ModalResult() const { return FModalResult; }
    // A result other than mrNone ends a running ShowModal.
    void SetModalResult(int Value);
    // As the close box does.
    void Close();

    // The key step of every control inside the form; true when the key was
    // taken (Key is then 0).
    bool DialogKey(char& Key);
    // The form a control belongs to: its outermost form; null when none.
    static TForm* ParentForm(TWidgetControl* Control);

    // The control that last received the focus inside the form.
    TWidgetControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWidgetControl* Value) { FActiveControl = Value; }

    TShortCutEvent OnShortCut;
    // Each time the form is shown, as a window or inside another control.
    TNotifyEvent OnShow;

protected:
    void Showing() override
    {
        if (OnShow) OnShow(this);
    }

private:
    class Window;
    TButton* FindButton(bool Default) const;
    std::string FCaption;
    int FModalResult = mrNone;
    TWidgetControl* FActiveControl = nullptr;
};

} // namespace platform
