#pragma once
// The program's widget application object: every event it delivers (a
// widget's input, a timer, a posted call) runs under the application's
// exception handler, so an exception raised by the program while it handles
// an event is shown and the message loop goes on, rather than unwinding
// through the loop and ending the process.

#include <QApplication>

namespace platform {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows Text as an error message: in a message box when the program has a
// widget application on a real display, and always on standard error (which
// is all a program without a display has). Main thread.
void ShowErrorMessage(const char* Title, const char* Text);

} // namespace platform
