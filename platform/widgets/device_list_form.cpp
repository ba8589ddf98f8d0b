/*
 * Shows a modal list of device names and reports the chosen text. Both constructors go through
 * Build, which lays out the list and the buttons and adds the fixed entries. The caller then
 * appends its names through ListBox() before Execute, because Preselect can match just the rows
 * already present.
 */
#include "platform/widgets/device_list_form.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/graphics/font.h"

TRQDeviceListForm::TRQDeviceListForm(QWidget* AOwner) : QDialog(AOwner) { Build(true, true); }

TRQDeviceListForm::TRQDeviceListForm(QWidget* AOwner, bool UseNone, bool UseDefault) : QDialog(AOwner)
{
    Build(UseNone, UseDefault);
}

void TRQDeviceListForm::Build(bool UseNone, bool UseDefault)
{
    setWindowTitle("Devices");
    // The forms' stored font, through the same face mapping as every form.
    setFont(platform::TFont().ToQFont());
    setMinimumSize(200, 160);
    resize(330, 252);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FListBox = new QListWidget(this);
    // The stretch factor gives the list the extra height when the dialog grows.
    layout->addWidget(FListBox, 1);
    // The button panel: 41 pixels high, the buttons at its right.
    auto* panel = new QWidget(this);
    panel->setFixedHeight(41);
    auto* panelLayout = new QHBoxLayout(panel);
    // The margins leave 41 - 16 = 25 pixels of height for the buttons.
    panelLayout->setContentsMargins(8, 8, 8, 8);
    FButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, panel);
    panelLayout->addStretch(1);
    panelLayout->addWidget(FButtons);
    layout->addWidget(panel);
    connect(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FListBox, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { ListBoxDblClick(); });
    FListBox->clear();
    if (UseNone) FListBox->addItem("None");
    if (UseDefault) FListBox->addItem("Default");
}

void TRQDeviceListForm::Preselect(const std::string& DeviceName)
{
    // Row 0 stays selected when no name matches; an empty list has no row to select.
    if (FListBox->count() > 0) FListBox->setCurrentRow(0);
    const QString wanted = QString::fromStdString(DeviceName);
    for (int i = 0; i < FListBox->count(); ++i) {
        // The first match wins, so a device itself named "default" resolves to the fixed entry
        // when that is listed.
        if (FListBox->item(i)->text().compare(wanted, Qt::CaseInsensitive) == 0) {
            FListBox->setCurrentRow(i);
            break;
        }
    }
}

bool TRQDeviceListForm::Execute(const std::string& DeviceName)
{
    Preselect(DeviceName);
    // Centred on the owner form, as the dialog's placement asks.
    if (QWidget* owner = parentWidget()) move(owner->geometry().center() - rect().center());
    return exec() == QDialog::Accepted;
}

bool TRQDeviceListForm::Execute(const std::string& ACaption, const std::string& DeviceName)
{
    // The new title stays for later calls of the other Execute.
    setWindowTitle(QString::fromStdString(ACaption));
    return Execute(DeviceName);
}

std::string TRQDeviceListForm::GetSelection() const
{
    // Gives the row's text, so the fixed entries come back as "None" or "Default", and an empty
    // string when no row is current. Cancel does not clear the row, so Execute's result must be
    // checked first.
    const QListWidgetItem* item = FListBox->currentItem();
    return item ? item->text().toStdString() : std::string();
}

// Ends the dialog as OK does; the click has already made the row current for GetSelection.
void TRQDeviceListForm::ListBoxDblClick() { done(QDialog::Accepted); }
