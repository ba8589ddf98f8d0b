#include "platform/widgets/modal_dialogs.h"

#include <QApplication>
#include <QWidget>

namespace platform {

void CloseModalDialogs()
{
    QWidget* refused = nullptr;
    while (QWidget* dialog = QApplication::activeModalWidget()) {
        if (dialog == refused) break; // not even hiding took it off the modal stack
        dialog->close();
        if (QApplication::activeModalWidget() == dialog) {
            dialog->hide();
            refused = dialog;
        }
    }
}

} // namespace platform
