// test-program: own
// test-labels: threads
// Steady streams through the pools of the delivery path ask the heap for
// nothing once the pools have been as full as the stream makes them: every
// allocation of the program goes through the counting operator new below
// (tests/support/replaced_new.h; the pools take their blocks from it), so a pool that gave blocks back, or
// kept them where the next user cannot reach them, shows as a count.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

#include "framework/locks/section_pool.h"
#include "platform/base/kept_blocks.h"
#include "platform/base/ring_queue.h"
#include "tests/support/replaced_new.h"

namespace {
std::atomic<long> gHeapCalls{0};
} // namespace

void* ReplacedNew(std::size_t ASize, std::size_t AAlignment)
{
    gHeapCalls.fetch_add(1, std::memory_order_relaxed);
    return BlockFromHeap(ASize, AAlignment);
}

namespace pool_allocations_test {

// Sections and buffer handles are made on the delivering thread and often
// let go on an output's thread, which is made anew for every stream. Each
// step makes Count blocks on this thread and frees them all on a freeing
// thread (the same one as the step before, or a new one after the last has
// ended); no step makes more blocks alive at once than the first two did.
// The first step grows the pool by what it holds, a slab at a time, so a
// few heap calls make thousands of blocks; the second warms too (the blocks a
// freeing thread keeps for itself, at most a batch's worth per size, may need
// one more slab). Counts well beyond what one thread keeps.
TEST(PoolAllocations, SectionsMadeHereAndFreedElsewhereReuseTheirBlocksOnceWarmed)
{
    if (!platform::kPoolsKeepBlocks) GTEST_SKIP() << "blocks go straight to the heap under AddressSanitizer";
    struct Step {
        const char* what;
        int count;
        bool newThread;
        long mostHeapCalls;
    };
    // Slabs of 32, 32, 64 ... 1024 blocks: 3 072 blocks in 8 heap calls.
    const Step steps[] = {
        {"warming: the most alive at once", 3000, true, 8},
        {"warming: what the freeing thread keeps", 3000, false, 1},
        {"the same again on the same thread", 3000, false, 0},
        {"fewer", 700, false, 0},
        {"the most again after a small step", 3000, false, 0},
        {"a new freeing thread after the last one ended", 3000, true, 0},
        {"a new thread again, fewer", 1500, true, 0},
    };
    constexpr std::size_t kSize = 64;
    std::vector<void*> blocks;
    blocks.reserve(3000);
    std::thread freeing;
    std::atomic<int> stepDone{-1};
    std::atomic<int> stepGiven{-1};
    auto freeAll = [&] {
        for (int seen = stepDone.load();;) {
            int given;
            while ((given = stepGiven.load()) == seen)
                std::this_thread::yield();
            if (given < 0) return;
            for (void* b : blocks)
                SectionPoolFree(b, kSize);
            seen = given;
            stepDone = given;
        }
    };
    for (int i = 0; i < static_cast<int>(std::size(steps)); ++i) {
        const Step& step = steps[i];
        if (step.newThread) {
            if (freeing.joinable()) {
                stepGiven = -1;
                freeing.join();
            }
            stepGiven = stepDone = i - 1;
            freeing = std::thread(freeAll);
        }
        blocks.clear();
        const long before = gHeapCalls.load();
        for (int k = 0; k < step.count; ++k)
            blocks.push_back(SectionPoolAllocate(kSize));
        const long made = gHeapCalls.load() - before;
        EXPECT_LE(made, step.mostHeapCalls) << step.what;
        stepGiven = i;
        while (stepDone.load() != i)
            std::this_thread::yield();
    }
    stepGiven = -1;
    freeing.join();
}

// Objects may still be made and ended while a thread is on its way out,
// after the thread has handed its free lists over (from the destructor of a
// thread-local object made before the thread first used the pool). They
// are served from the blocks of threads that ended before.
long gHeapCallsOnTheWayOut = -1;

struct LateObjectsOnTheWayOut {
    static constexpr std::size_t kSize = 200;
    ~LateObjectsOnTheWayOut()
    {
        const long before = gHeapCalls.load();
        for (int i = 0; i < 100; ++i)
            SectionPoolFree(SectionPoolAllocate(kSize), kSize);
        gHeapCallsOnTheWayOut = gHeapCalls.load() - before;
    }
};

TEST(PoolAllocations, AThreadOnItsWayOutTakesItsBlocksFromThePool)
{
    if (!platform::kPoolsKeepBlocks) GTEST_SKIP() << "blocks go straight to the heap under AddressSanitizer";
    constexpr std::size_t kSize = LateObjectsOnTheWayOut::kSize;
    // A thread that ends leaves the blocks it made in the pool.
    std::thread([] {
        void* blocks[40];
        for (void*& b : blocks)
            b = SectionPoolAllocate(kSize);
        for (void* b : blocks)
            SectionPoolFree(b, kSize);
    }).join();
    std::thread([] {
        thread_local LateObjectsOnTheWayOut late;
        (void)late;
        SectionPoolFree(SectionPoolAllocate(kSize), kSize);
    }).join();
    EXPECT_EQ(0, gHeapCallsOnTheWayOut);
}

// The queues of a stream's objects end with the stream; the next stream's
// queues grow to the same lengths. Each row grows a queue of its own to a
// length, and a later row of the same item size finds the block grown before.
TEST(PoolAllocations, ANewQueueGrowsIntoTheBlocksOfQueuesThatEnded)
{
    if (!platform::kPoolsKeepBlocks) GTEST_SKIP() << "blocks go straight to the heap under AddressSanitizer";
    struct Header {
        void* header;
        std::uint64_t begin, end;
    };
    constexpr int kKept = static_cast<int>(platform::kKeptRingBlocks);
    {
        // Warming: one queue of each kind as long as a lagging output makes them.
        platform::RingQueue<Header> headers;
        platform::RingQueue<void*> messages;
        for (int i = 0; i < 600; ++i) {
            headers.push_back({nullptr, 0, 0});
            messages.push_back(nullptr);
        }
    }
    struct Row {
        const char* what;
        int length;
        bool cleared;    // emptied by swapping with a queue that then ends
        int shortQueues; // as many short queues end before these: the keeper is full when they end
        bool counted;    // a row with short queues makes them from the heap
    };
    const Row rows[] = {
        {"as long as before", 600, false, 0, true},
        {"shorter", 40, false, 0, true},
        {"as long, its block handed out by a swap", 600, true, 0, true},
        {"as long again after the swap", 600, false, 0, true},
        {"as long, ending when the keeper is full of short queues' blocks", 600, false, 2 * kKept, false},
        {"as long again: the long blocks were kept over short ones", 600, false, 0, true},
    };
    for (const Row& row : rows) {
        const long before = gHeapCalls.load();
        {
            std::vector<platform::RingQueue<int>> shortQueues(static_cast<std::size_t>(row.shortQueues));
            for (auto& q : shortQueues)
                q.push_back(0);
            platform::RingQueue<Header> headers;
            platform::RingQueue<void*> messages;
            for (int i = 0; i < row.length; ++i) {
                headers.push_back({nullptr, 0, 0});
                messages.push_back(nullptr);
            }
            if (row.cleared) {
                {
                    platform::RingQueue<void*> released;
                    released.swap(messages);
                }
                for (int i = 0; i < row.length; ++i)
                    messages.push_back(nullptr);
            }
            shortQueues.clear();
        }
        if (row.counted) {
            EXPECT_EQ(0, gHeapCalls.load() - before) << row.what;
        }
    }
}

} // namespace pool_allocations_test
