// Test entry point shared by every test program. Programs that need Qt's event
// loop declare it in their first lines ("// test-app: core" or "gui"); the
// application object then lives on the main thread for the whole run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <cstdlib>
#include <memory>

#include "platform/base/format_settings.h"

#if defined(WP_TEST_APP_core)
static constexpr int kAppKind = 1;
#elif defined(WP_TEST_APP_gui)
static constexpr int kAppKind = 2;
#else
static constexpr int kAppKind = 0;
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QCoreApplication> app;
    if (kAppKind == 1) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else if (kAppKind == 2) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app = std::make_unique<QApplication>(argc, argv);
    }
    // Shown numbers carry '.' whatever locale the tests are run under; the
    // tests of other locales choose theirs (tests/support/user_locale.h).
    platform::SetDecimalSeparator(".");
    return RUN_ALL_TESTS();
}
