#include "platform/widgets/guarded_application.h"

#include <cstdio>

#include <QMessageBox>
#include <QString>

#include "platform/mainthread/application_exception.h"
#include "platform/mainthread/main_thread.h"

namespace platform {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleApplicationException(std::current_exception());
        return true;
    }
}

void ShowErrorMessage(const char* Title, const char* Text)
{
    std::fprintf(stderr, "%s: %s\n", Title, Text);
    std::fflush(stderr);
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) return;
    // The off-screen and minimal platforms have no one to read a box.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
    // Not modal: the message loop (and the audio road's main-thread work)
    // goes on while the box is open, and the box does not keep the program
    // running once the main window closes. It opens from the loop, so an
    // error of the start appears above the main window shown after it.
    PostToMainThread([title = QString::fromUtf8(Title), text = QString::fromUtf8(Text)] {
        auto* box = new QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setAttribute(Qt::WA_QuitOnClose, false);
        box->setModal(false);
        box->show();
        box->raise();
    });
}

} // namespace platform
