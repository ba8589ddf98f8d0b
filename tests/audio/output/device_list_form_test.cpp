// test-labels: gui
// test-app: gui
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "audio/output/device_list_form.h"
#include "audio_out_fixture.h"
#include "platform/waveout/virtual_device.h"
#include "platform/waveout/wave_out.h"

namespace {

std::vector<std::string> Entries(const TRQDeviceListForm& form)
{
    std::vector<std::string> out;
    for (int i = 0; i < form.ListBox()->count(); ++i) out.push_back(form.ListBox()->item(i)->text().toStdString());
    return out;
}

// Runs `act` on the dialog once its modal loop runs; a dialog that `act` left
// open is rejected, so a failing test never hangs in the modal loop.
template <class Act>
void WhenShown(TRQDeviceListForm& form, Act act)
{
    // A zero-delay timer fires only from an event loop, so this is armed before the blocking
    // Execute call and runs inside it. The callback copies act because it outlives this function's
    // parameter, and the form is its context object, so destroying the form cancels the call.
    QTimer::singleShot(0, &form, [&form, act] {
        EXPECT_TRUE(form.isVisible()) << "the dialog is not shown modally";
        act();
        if (form.isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            form.reject();
        }
    });
}

} // namespace

TEST(DeviceListForm, LayoutAndEntries)
{
    TRQDeviceListForm form(nullptr);
    EXPECT_EQ("Devices", form.windowTitle().toStdString());
    EXPECT_EQ(QSize(330, 252), form.size());
    EXPECT_EQ(QSize(200, 160), form.minimumSize());
    // The forms' stored font: 11 pixels in the stand-in of "MS Sans Serif".
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_EQ(QFontInfo(form.font()).family().toStdString(), "Liberation Sans");
    EXPECT_EQ((std::vector<std::string>{"None", "Default"}), Entries(form));
    const QImage picture = form.grab().toImage();
    EXPECT_EQ(QSize(330, 252), picture.size());
    // The list sits above the button panel: its bottom edge is 41 pixels above the form's.
    form.show();
    // QRect::bottom() is top plus height minus 1, so 1 is added to get the edge: 252 - 41 = 211.
    // The form is shown first so that its layout has placed the list.
    EXPECT_EQ(252 - 41, form.ListBox()->geometry().bottom() + 1);
    form.hide();

    // The first flag governs the None entry and the second the Default entry.
    TRQDeviceListForm onlyDefault(nullptr, false, true);
    EXPECT_EQ(std::vector<std::string>{"Default"}, Entries(onlyDefault));
    TRQDeviceListForm empty(nullptr, false, false);
    EXPECT_TRUE(Entries(empty).empty());
    // With no entries there is not even None to fall back to, so the selection reads as an empty
    // string.
    empty.Preselect("Default");
    EXPECT_EQ("", empty.GetSelection());
}

TEST(DeviceListForm, PreselectionIgnoresLetterCase)
{
    TRQDeviceListForm form(nullptr);
    form.ListBox()->addItem("Speakers");
    // The cases share one form and their order counts: Headphones comes after Speakers was
    // selected, so it shows that an unknown name moves the selection back to None instead of
    // leaving it.
    const std::pair<const char*, const char*> cases[] = {
        {"DEFAULT", "Default"}, {"speakers", "Speakers"}, {"Headphones", "None"}, {"", "None"}};
    for (const auto& [name, expected] : cases) {
        form.Preselect(name);
        EXPECT_EQ(expected, form.GetSelection()) << name;
    }
}

TEST(DeviceListForm, ExecuteReturnsTheChoice)
{
    TRQDeviceListForm form(nullptr);
    form.ListBox()->addItem("Speakers");
    WhenShown(form, [&] {
        form.ListBox()->setCurrentRow(2);
        form.Buttons()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(form.Execute("default"));
    EXPECT_EQ("Speakers", form.GetSelection());

    // The timer fires once, so each Execute needs its own WhenShown before it.
    WhenShown(form, [&] { form.Buttons()->button(QDialogButtonBox::Cancel)->click(); });
    EXPECT_FALSE(form.Execute("Output", "None"));
    EXPECT_EQ("Output", form.windowTitle().toStdString());

    WhenShown(form, [&] {
        EXPECT_EQ("Default", form.GetSelection());
        // The signal is emitted directly in place of mouse events. Nothing else here accepts the
        // dialog, so a true result from Execute comes from the form's reaction to the double
        // click.
        emit form.ListBox()->itemDoubleClicked(form.ListBox()->item(1));
    });
    EXPECT_TRUE(form.Execute("DEFAULT"));
}

TEST(DeviceListForm, TheOutputsDeviceDialogListsDevicesAndStoresTheChoice)
{
    AudioOutUnits units;
    auto backend = std::make_shared<platform::waveout::VirtualBackend>(std::vector<std::string>{"First", "Second"});
    auto previous = platform::waveout::SetBackend(backend);
    auto* out = platform::Create<TKRAudioOut>(nullptr);
    std::vector<std::string> listed;
    // The dialog is created inside ShowDeviceSelctDialog, so the callback has to look it up as the
    // active modal widget.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* list = form ? form->findChild<QListWidget*>() : nullptr;
        if (list) {
            for (int i = 0; i < list->count(); ++i) listed.push_back(list->item(i)->text().toStdString());
            // The rows are None, Default, First, Second, so row 3 is Second.
            list->setCurrentRow(3);
        }
        if (!form) ADD_FAILURE() << "no modal dialog";
        if (form) form->accept();
    });
    EXPECT_TRUE(out->Device()->ShowDeviceSelctDialog());
    EXPECT_EQ((std::vector<std::string>{"None", "Default", "First", "Second"}), listed);
    EXPECT_EQ("Second", out->Device()->DeviceName());
    platform::Free(out);
    platform::waveout::SetBackend(previous);
}
