#pragma once
// TEdit and TUpDown: a one-line edit with the class library's key step (the
// form's dialog keys first, then OnKeyPress, which may change or swallow the
// character, then the edit itself) and an up-down control tied to an edit,
// whose arrows step its Position within Min..Max and write it into the edit.
// The Up and Down keys in the tied edit step it as its arrows do, and its
// arrows are no stops of the Tab key: the edit is the one stop of the pair.
// The edit's own text is never limited by the up-down.

#include <cstdint>
#include <string>

#include "platform/controls/win_control.h"
#include "platform/widgets/widget_control.h"

class QLineEdit;

namespace platform {

class TEdit : public TWidgetControl {
    PLATFORM_CLASS(TEdit, TWidgetControl)
public:
    explicit TEdit(TComponent* AOwner);

    std::string Text() const;
    // Fires OnChange when the text differs.
    void SetText(const std::string& Value);
    void SelectAll();
    std::string SelText() const;
    // Replaces the selected text (or inserts at the caret when nothing is
    // selected) with Value, leaving the caret after it; fires OnChange.
    void SetSelText(const std::string& Value);
    // The caret position; setting it clears the selection.
    int SelStart() const;
    void SetSelStart(int Value);

    // One typed character, as a key from the keyboard would arrive:
    // the form's dialog keys, OnKeyPress, then insertion at the cursor
    // (backspace deletes before it; other control characters do nothing).
    void SendKey(char Key);

    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;
    // A key that types no character (the virtual key code; Delete is 46).
    TEvent<TObject*, std::uint16_t&> OnKeyDown;

private:
    class KeyFilter;
    QLineEdit* Line() const;
};

class TUpDown : public TWidgetControl {
    PLATFORM_CLASS(TUpDown, TWidgetControl)
public:
    explicit TUpDown(TComponent* AOwner);
    ~TUpDown() override;

    TEdit* Associate() const { return FAssociate; }
    void SetAssociate(TEdit* Value);
    int Min() const { return FMin; }
    void SetMin(int Value) { FMin = Value; }
    int Max() const { return FMax; }
    void SetMax(int Value) { FMax = Value; }
    int Position() const { return FPosition; }
    // Limited to Min..Max; the associated edit shows the result.
    void SetPosition(int Value);
    // An arrow click, or the Up or Down key in the associated edit: from the
    // edit's number (the position when the edit holds none) one step up or
    // down, within Min..Max.
    void Click(bool Up);

private:
    class ArrowKeys;
    ArrowKeys* FArrowKeys;
    TEdit* FAssociate = nullptr;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
};

} // namespace platform
