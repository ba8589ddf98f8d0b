#include "platform/widgets/device_choice.h"

#include <QListWidget>
#include <QThread>
#include <QWidget>

#include "platform/widgets/device_list_form.h"
#include "platform/widgets/thread_top_window.h"

bool platform::ChooseDevice(const std::vector<std::string>& ADevices, std::string& ADeviceName)
{
    // An invisible form over the calling thread's top window, so that the
    // dialog is centred where the user looks.
    QWidget* top = TopWindowOfThread(QThread::currentThread());
    QWidget cover(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    if (top) cover.setGeometry(top->geometry());
    TRQDeviceListForm form(&cover);
    for (const std::string& name : ADevices)
        form.ListBox()->addItem(QString::fromStdString(name));
    if (!form.Execute(ADeviceName)) return false;
    ADeviceName = form.GetSelection();
    return true;
}
