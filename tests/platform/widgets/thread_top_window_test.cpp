// test-labels: gui
// test-app: gui
// The top-level window of a thread: found through its own or a parent
// window, the active one before the others, none for a thread without
// windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QThread>
#include <QWidget>

#include <memory>

#include "platform/widgets/thread_top_window.h"

namespace {

TEST(ThreadTopWindow, AChildWindowLeadsToItsThreadsTopWindow)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        ASSERT_FALSE(w->isVisible()) << "another test left a window shown";
    auto main = std::make_unique<QWidget>();
    main->setGeometry(10, 10, 200, 100);
    main->show();
    main->activateWindow();
    QApplication::setActiveWindow(main.get());
    auto* child = new QWidget(main.get());
    EXPECT_EQ(FindThreadTopWindow(child), main.get());
    EXPECT_EQ(TopWindowOfThread(QThread::currentThread()), main.get());
    EXPECT_EQ(FindThreadTopWindow(nullptr), nullptr);
}

TEST(ThreadTopWindow, AThreadWithoutWindowsHasNone)
{
    QThread other;
    EXPECT_EQ(TopWindowOfThread(&other), nullptr);
}

} // namespace
