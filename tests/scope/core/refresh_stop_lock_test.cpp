// test-labels: gui threads
// test-app: gui
// The refresh step gives up while another thread holds the control's stop
// lock, and takes the waiting data over once it is released.
#include <gtest/gtest.h>

#include "tests/scope/core/scope_fixtures.h"
#include "tests/scope/support/stop_lock_holder.h"

using namespace scopefix;

namespace {

TEST(ScopeRefresh, SkippedUnderAnotherThreadsStopLock)
{
    PlacedScope s(100, 80);
    Log log;
    auto* channel = platform::Create<TRecChannel>(s.scope->Channels(), &log);
    channel->MarkNewBuffer();

    StopLockHolder holder(s.scope->Lock());
    s.scope->RefreshView();
    EXPECT_TRUE(channel->HasNewBuffer()) << "the step must give up";
    holder.Release();
    s.scope->RefreshView();
    EXPECT_FALSE(channel->HasNewBuffer());
}

} // namespace
