#pragma once
// TListBox and TCheckListBox: a list of text rows with one selected row and,
// in the check-list box, a check mark per row. As in the class library,
// OnClick follows the user's selection and OnClickCheck the user's check
// marks; ItemIndex and Checked set by code fire neither (a caller that needs
// the click step calls its handler itself). Click and ClickCheck are the
// user's steps, for code and tests that act as the user.

#include <string>

#include "platform/widgets/widget_control.h"

class QListWidget;

namespace platform {

class TListBox : public TWidgetControl {
    PLATFORM_CLASS(TListBox, TWidgetControl)
public:
    explicit TListBox(TComponent* AOwner);

    int Count() const;
    void Clear();
    // Appends a row; returns its index.
    int Add(const std::string& Text);
    void Delete(int Index);
    std::string Strings(int Index) const;
    void SetStrings(int Index, const std::string& Value);
    // -1 when no row is selected.
    int ItemIndex() const;
    // -1 or an index outside the list selects nothing.
    void SetItemIndex(int Value);

    // Repainting stops between BeginUpdate and EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    // The user selects row Index.
    void Click(int Index);

    TNotifyEvent OnClick;
    // The user double-clicked a row / let go of a mouse button over the list
    // (also when the click did not change the selected row).
    TNotifyEvent OnDblClick;
    TNotifyEvent OnMouseUp;

protected:
    class MouseWatch;
    QListWidget* List() const;
    // Rows carry a check mark.
    virtual bool Checkable() const { return false; }
    // True while code, not the user, changes the list.
    bool FFromCode = false;
};

class TCheckListBox : public TListBox {
    PLATFORM_CLASS(TCheckListBox, TListBox)
public:
    explicit TCheckListBox(TComponent* AOwner);

    bool Checked(int Index) const;
    void SetChecked(int Index, bool Value);

    // The user toggles the check mark of row Index, which selects it.
    void ClickCheck(int Index);

    TNotifyEvent OnClickCheck;

protected:
    bool Checkable() const override { return true; }
};

} // namespace platform
