#pragma once
// Runs the main thread's event loop until `done` holds; false when it has not
// within the limit (a generous one: tests wait for events, they do not time
// them).

#include <QCoreApplication>
#include <QDeadlineTimer>

template <class Predicate>
bool ProcessUntil(Predicate done, int limitMs = 20000)
{
    QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}
