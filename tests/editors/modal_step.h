#pragma once
// Acting in a modal dialog from a test: the step runs once the dialog's
// event loop is running; should that dialog still be open afterwards, it is
// closed, so a dialog the step failed to end shows as a wrong result instead
// of a test that never ends.

#include <functional>
#include <utility>

#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

inline void WhenShown(std::function<void()> Step)
{
    QMetaObject::invokeMethod(
        qApp,
        [Step = std::move(Step)] {
            QPointer<QWidget> shown = QApplication::activeModalWidget();
            Step();
            QMetaObject::invokeMethod(
                qApp,
                [shown] {
                    if (shown && shown->isVisible()) shown->close();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

// Runs what a finished step left queued, before the same dialog is shown
// again.
inline void SettleModalSteps() { QCoreApplication::sendPostedEvents(); }
