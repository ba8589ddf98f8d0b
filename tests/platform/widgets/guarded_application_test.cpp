// test-labels: gui
// test-program: own
// The program's application object (made here: a process has one): an
// exception an event's receiver raises goes to the application's handler
// and the loop goes on; an error message without a display goes to standard
// error only.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/widgets/guarded_application.h"
#include "tests/support/handled_exceptions.h"

namespace {

class Raiser : public QObject {
public:
    int seen = 0;
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User) return QObject::event(e);
        if (++seen == 1) throw std::runtime_error("from an event");
        return true;
    }
};

TEST(GuardedApplication, AnEventsExceptionGoesToTheHandlerAndTheLoopGoesOn)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "guarded";
    char* argv[] = {name, nullptr};
    platform::GuardedApplication app(argc, argv);
    std::vector<std::string> handled;
    testsupport::HandledExceptions exceptions;
    Raiser raiser;
    QCoreApplication::postEvent(&raiser, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&raiser, new QEvent(QEvent::User));
    QTimer::singleShot(0, [] { throw std::runtime_error("from a timer"); });
    QTimer::singleShot(20, [] { QCoreApplication::quit(); });
    platform::GuardedApplication::exec();
    handled = exceptions.Messages();
    EXPECT_EQ(raiser.seen, 2);
    std::sort(handled.begin(), handled.end());
    EXPECT_EQ(handled, (std::vector<std::string>{"from a timer", "from an event"}));

    testing::internal::CaptureStderr();
    platform::ShowErrorMessage("Kelvane", "Can't open file : Demo.wav . - 2 - 2");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Kelvane: Can't open file : Demo.wav . - 2 - 2\n");
}

} // namespace
