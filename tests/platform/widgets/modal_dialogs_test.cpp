// test-labels: gui
// test-app: gui
// Closing the open modal dialogs, as a program asked to end does: a form's
// modal run with another modal dialog opened from inside it (as a page opens
// its colour dialog), and a dialog that refuses to be closed. Every modal run
// must return, the innermost first; a watchdog rejects what is left open, so a
// failing test never hangs in a modal loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QTimer>

#include <string>
#include <vector>

#include "platform/widgets/form.h"
#include "platform/widgets/modal_dialogs.h"

namespace {

class RefusingDialog : public QDialog {
protected:
    void closeEvent(QCloseEvent* Event) override { Event->ignore(); }
};

// Hides every modal dialog still open after a while, as long as it lives
// (the test's own time); Fired says whether it had to.
class Watchdog : public QObject {
public:
    Watchdog()
    {
        QTimer::singleShot(5000, this, [this] {
            while (QWidget* open = QApplication::activeModalWidget()) {
                open->hide();
                Fired = true;
            }
        });
    }
    bool Fired = false;
};

} // namespace

TEST(ModalDialogs, ANestedModalRunAndItsFormEndInnermostFirst)
{
    platform::TForm form(nullptr);
    QDialog inner;
    std::vector<std::string> returned;
    bool innerShown = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            innerShown = inner.isVisible() && QApplication::activeModalWidget() == &inner;
            platform::CloseModalDialogs();
        });
        inner.exec();
        returned.push_back("inner");
    });
    const Watchdog watchdog;
    const int result = form.ShowModal();
    returned.push_back("form");
    EXPECT_TRUE(innerShown);
    EXPECT_EQ(returned, (std::vector<std::string>{"inner", "form"}));
    EXPECT_EQ(result, platform::mrCancel) << "closed as by its close box";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(watchdog.Fired) << "a modal run was left open";
}

TEST(ModalDialogs, ADialogThatRefusesTheCloseIsHiddenAndItsRunEnds)
{
    RefusingDialog dialog;
    QTimer::singleShot(0, [] { platform::CloseModalDialogs(); });
    const Watchdog watchdog;
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(watchdog.Fired) << "a modal run was left open";
}

TEST(ModalDialogs, NoDialogOpenLeavesEverythingAsItWas)
{
    QWidget window;
    window.show();
    platform::CloseModalDialogs();
    EXPECT_TRUE(window.isVisible());
}
