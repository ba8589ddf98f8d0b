// The lower layers' start-up needs the application object, whose event loop
// runs the storage pool's timer. A library user who starts them before it
// exists is told what is missing, in the words after the system's message.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "data/startup/system_units.h"

namespace {

// A program of its own (no application object in it), as a library user's
// main() is before it makes one.
TEST(SystemUnitsDeathTest, StartedBeforeTheApplicationObjectSaysItIsMissing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            try {
                StartUpSystemUnits();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "raised: %s\n", e.what());
                std::exit(1);
            }
            std::exit(0);
        },
        testing::ExitedWithCode(1),
        "raised: Not enough timers available \\(no application object yet: the timers run on its event loop, so "
        "create the QCoreApplication or QApplication first\\)");
}

} // namespace
