/*
 * Finds a window for a thread by ranking the application's top-level widgets and returning the
 * first whose parent chain touches that thread.
 */
#include "platform/widgets/thread_top_window.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

#include <algorithm>

namespace {

int StackRank(const QWidget* AWindow)
{
    if (AWindow == QApplication::activeWindow()) return 0;
    return AWindow->isVisible() ? 1 : 2;
}

} // namespace

QWidget* TopWindowOfThread(const QThread* AThread)
{
    if (!AThread || !qApp) return nullptr;
    QWidgetList windows = QApplication::topLevelWidgets();
    // A stable sort keeps Qt's order among equals: ranks 1, 2, 0, 1 become 0, 1, 1, 2 with the two
    // shown windows unswapped.
    std::stable_sort(windows.begin(), windows.end(),
                     [](const QWidget* a, const QWidget* b) { return StackRank(a) < StackRank(b); });
    for (QWidget* top : windows)
        for (const QWidget* w = top; w; w = w->parentWidget())
            if (w->thread() == AThread) return top;
    return nullptr;
}

QWidget* FindThreadTopWindow(const QWidget* Window) { return Window ? TopWindowOfThread(Window->thread()) : nullptr; }
