// test-app: core
// The hidden-window timer: defaults, the re-arm rules, Interval 0, firing on
// the event loop and exceptions from OnTimer going to the application's
// handler while the timer keeps firing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/components/rq_timer.h"
#include "platform/mainthread/application_exception.h"
#include "tests/framework/event_loop.h"

using platform::TNotifyEvent;
using platform::TObject;

TEST(RQTimer, DefaultsAndNothingArmedUntilOnTimerIsAssigned)
{
    // A fresh timer is already enabled with a 1000 ms interval, so the missing handler is the one
    // condition that keeps it stopped; assigning one below arms it at once.
    TRQTimer timer(nullptr);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000u);
    EXPECT_FALSE(timer.Armed());
    EXPECT_EQ(timer.ArmCount(), 0u);

    timer.SetOnTimer([](TObject*) {});
    EXPECT_TRUE(timer.Armed()) << "runs every 1000 ms without further settings";
    EXPECT_EQ(timer.ArmCount(), 1u);
}

TEST(RQTimer, ReArmRules)
{
    TRQTimer timer(nullptr);
    timer.SetOnTimer([](TObject*) {});
    // The count is taken after the first handler has already armed the timer, so the checks below
    // measure only the arms that each later call adds.
    const auto arms = timer.ArmCount();

    timer.SetEnabled(true);
    timer.SetInterval(1000);
    EXPECT_EQ(timer.ArmCount(), arms) << "an equal Enabled or Interval does not restart the period";

    timer.SetOnTimer([](TObject*) {});
    EXPECT_EQ(timer.ArmCount(), arms + 1) << "assigning OnTimer again does";
    timer.SetInterval(250);
    EXPECT_EQ(timer.ArmCount(), arms + 2) << "a new interval restarts the period";
    EXPECT_TRUE(timer.Armed());

    // Interval 0 stops the timer while Enabled and the handler stay set, which is why the next
    // nonzero interval arms it again by itself.
    timer.SetInterval(0);
    EXPECT_FALSE(timer.Armed());
    timer.SetInterval(250);
    EXPECT_TRUE(timer.Armed());

    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Armed());
    // The handler assigned here is kept although the timer is disabled: enabling it below arms it
    // with no further assignment.
    timer.SetOnTimer([](TObject*) {});
    EXPECT_FALSE(timer.Armed()) << "a disabled timer stays stopped";
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Armed());

    timer.SetOnTimer(nullptr);
    EXPECT_FALSE(timer.Armed());
}

TEST(RQTimer, FiresWithTheTimerAsSender)
{
    TRQTimer timer(nullptr);
    int fired = 0;
    TObject* sender = nullptr;
    // Setting the interval before the handler means the first arm already uses 5 ms and not the
    // default second.
    timer.SetInterval(5);
    timer.SetOnTimer([&](TObject* s) {
        sender = s;
        ++fired;
    });
    ASSERT_TRUE(ProcessUntil([&] { return fired >= 3; }));
    EXPECT_EQ(sender, &timer);
}

TEST(RQTimer, ExceptionFromOnTimerGoesToTheApplicationHandlerAndTheTimerKeepsFiring)
{
    std::vector<std::string> handled;
    auto previous = platform::SetApplicationExceptionHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            handled.push_back(x.what());
        }
    });
    TRQTimer timer(nullptr);
    int fired = 0;
    timer.SetInterval(5);
    timer.SetOnTimer([&](TObject*) {
        // Counting before the throw gives the messages "tick 1", "tick 2" and so on, and lets the
        // wait below end although no call returns normally.
        ++fired;
        throw std::runtime_error("tick " + std::to_string(fired));
    });
    const bool kept = ProcessUntil([&] { return fired >= 3; });
    // The old handler goes back before the first ASSERT, because a failing ASSERT leaves the test
    // at once and the installed handler refers to the local vector.
    platform::SetApplicationExceptionHandler(previous);
    ASSERT_TRUE(kept);
    // More than three ticks may have run by now, so the size is a lower bound; it also guards the
    // indexing below.
    ASSERT_GE(handled.size(), 3u);
    EXPECT_EQ(handled[0], "tick 1");
    EXPECT_EQ(handled[2], "tick 3");
    EXPECT_TRUE(timer.Armed());
}

TEST(RQTimer, PublishedDefaultsAreDeclared)
{
    TRQTimer timer(nullptr);
    const platform::TPropInfo* enabled = platform::GetPropInfo(&timer, "Enabled");
    const platform::TPropInfo* interval = platform::GetPropInfo(&timer, "Interval");
    ASSERT_TRUE(enabled && interval);
    EXPECT_TRUE(platform::IsDefaultPropValue(&timer, enabled));
    EXPECT_TRUE(platform::IsDefaultPropValue(&timer, interval));
    timer.SetInterval(100);
    // The other property check used the untouched value; after the change to 100 the same property
    // must no longer count as default.
    EXPECT_FALSE(platform::IsDefaultPropValue(&timer, interval));
}

TEST(RQTimer, ArmingWithoutAnEventLoopRaisesAndStaysStopped)
{
    std::string message;
    // Starts as true so that the final check passes only if the thread really got as far as
    // storing false.
    bool armed = true;
    // A plain thread runs no event loop, so no timer can fire on it.
    std::thread t([&] {
        TRQTimer timer(nullptr);
        try {
            timer.SetOnTimer([](TObject*) {});
        } catch (const platform::EOutOfResources& e) {
            message = e.Message();
        }
        armed = timer.Armed();
    });
    // The join ends the thread before its results are read, so the two captured locals need no
    // lock.
    t.join();
    // The system's message, and what is missing.
    EXPECT_EQ(message, "Not enough timers available (this thread runs no event loop)");
    EXPECT_FALSE(armed);
}
