#pragma once
// TRQDeviceListForm: the small modal "Devices" dialog that lists output device
// names and returns the one the user picks. The caller appends the device
// names to the list after construction. Callers outside the platform layer
// use platform::ChooseDevice (device_choice.h).

#include <QDialog>
#include <string>

class QDialogButtonBox;
class QListWidget;
class QListWidgetItem;
class QWidget;

class TRQDeviceListForm : public QDialog {
public:
    // The list starts with "None" and "Default".
    explicit TRQDeviceListForm(QWidget* AOwner);
    TRQDeviceListForm(QWidget* AOwner, bool UseNone, bool UseDefault);

    // Selects the first entry, then the first one equal to DeviceName ignoring
    // letter case; shows the dialog modally; true when it closed with OK.
    bool Execute(const std::string& DeviceName);
    bool Execute(const std::string& ACaption, const std::string& DeviceName);
    // The selection Execute starts from, without showing the dialog.
    void Preselect(const std::string& DeviceName);
    std::string GetSelection() const;

    QListWidget* ListBox() const { return FListBox; }
    QDialogButtonBox* Buttons() const { return FButtons; }
    void ListBoxDblClick();

private:
    void Build(bool UseNone, bool UseDefault);

    QListWidget* FListBox = nullptr;
    QDialogButtonBox* FButtons = nullptr;
};
