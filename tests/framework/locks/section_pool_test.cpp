// The recycling of lock-section memory: a block freed on another thread is
// reused there, and blocks of other sizes are kept apart.

#include <gtest/gtest.h>

#include <thread>

#include "framework/locks/section_pool.h"
#include "platform/base/kept_blocks.h"

TEST(SectionPoolTest, ABlockFreedOnAnotherThreadIsReusedThere)
{
    if (!platform::kPoolsKeepBlocks) GTEST_SKIP() << "blocks go straight to the heap under AddressSanitizer";
    void* block = SectionPoolAllocate(48);
    std::thread other([block] {
        SectionPoolFree(block, 48);
        void* again = SectionPoolAllocate(40); // same size class
        EXPECT_EQ(again, block);
        void* bigger = SectionPoolAllocate(100); // another class
        EXPECT_NE(bigger, block);
        SectionPoolFree(again, 40);
        SectionPoolFree(bigger, 100);
    });
    other.join();
}

TEST(SectionPoolTest, LargeBlocksAndNilPassThrough)
{
    void* large = SectionPoolAllocate(4096);
    ASSERT_NE(large, nullptr);
    SectionPoolFree(large, 4096);
    SectionPoolFree(nullptr, 16);
}
