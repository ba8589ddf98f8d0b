// test-labels: gui
// test-app: gui
// The output's device dialog: lists "None", "Default" and the devices of the
// backend, and stores the user's pick as the output's device name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTimer>

#include "audio_out_fixture.h"
#include "platform/waveout/virtual_device.h"
#include "platform/waveout/wave_out.h"

TEST(AudioOutDeviceDialog, TheOutputsDeviceDialogListsDevicesAndStoresTheChoice)
{
    AudioOutUnits units;
    auto backend = std::make_shared<platform::waveout::VirtualBackend>(std::vector<std::string>{"First", "Second"});
    auto previous = platform::waveout::SetBackend(backend);
    auto* out = platform::Create<TKRAudioOut>(nullptr);
    std::vector<std::string> listed;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* list = form ? form->findChild<QListWidget*>() : nullptr;
        if (list) {
            for (int i = 0; i < list->count(); ++i)
                listed.push_back(list->item(i)->text().toStdString());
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
