// test-app: core
// The pool's unit start-up puts its trim timer on the main thread's loop.
#include <gtest/gtest.h>

#include "data/buffers/smart_buffer_manager.h"
#include "framework/components/rq_timer.h"

namespace {

TEST(StoragePoolTimer, StartUpArmsA200msTimerAndFinalisationRemovesIt)
{
    NZInternalStoreInitialization();
    NZInternalStoreInitialization();
    TRQTimer* timer = SmartBufferManager().Timer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Interval(), 200u);
    EXPECT_TRUE(timer->Enabled());
    EXPECT_TRUE(timer->Armed());
    NZInternalStoreFinalization();
    EXPECT_NE(SmartBufferManager().Timer(), nullptr); // counted start-ups
    NZInternalStoreFinalization();
    EXPECT_EQ(SmartBufferManager().Timer(), nullptr);
}

} // namespace
