// test-labels: threads
// Buffers handed between threads: each thread writes through its own handle
// on a shared container; copy-on-write keeps the other thread's data intact,
// and the pool serves both.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "data/buffers/block_buffer.h"
#include "data/buffers/smart_buffer_manager.h"

using platform::Ref;

namespace {

// Two scenarios put block buffers under real threads. In the first, workers write through their
// own copies of one source and check both the bytes they wrote and the bytes they left alone. In
// the second, a producer fills slots that the main thread empties while production is still
// running. Mismatches are only counted while threads run, and the counts are asserted after the
// joins.
TEST(BufferThreads, HandlesOnOneContainerWriteWithoutDisturbingEachOther)
{
    constexpr int kRounds = 2000;
    std::atomic<int> mismatches{0};
    // This gives 20 rounds of 100 writes per worker, so each of the four worker positions makes
    // 2000 writes in total.
    for (int round = 0; round < kRounds / 100; ++round) {
        auto source = TNZBlockBuffer::CreateValue(7, 64);
        std::vector<std::thread> workers;
        for (int t = 0; t < 4; ++t) {
            // The init-capture copies the handle on the main thread before the worker starts, so
            // no two workers use the same handle object.
            workers.emplace_back([&, t, copy = MakeCopyAs(Ref<INZBlockBuffer>(source))]() mutable {
                for (int i = 0; i < 100; ++i) {
                    auto mine = MakeCopyAs(copy);
                    mine->SetValue(static_cast<std::uint8_t>(t + 1));
                    // Workers write 1 to 4 and the source holds 7, so a write that reached shared
                    // storage shows up in either check.
                    for (std::uint32_t k = 0; k < mine->GetSize(); ++k)
                        if (mine->Read()[k] != t + 1) ++mismatches;
                    for (std::uint32_t k = 0; k < copy->GetSize(); ++k)
                        if (copy->Read()[k] != 7) ++mismatches;
                }
            });
        }
        for (auto& w : workers)
            w.join();
        for (std::uint32_t k = 0; k < source->GetSize(); ++k)
            if (source->Read()[k] != 7) ++mismatches;
    }
    EXPECT_EQ(mismatches.load(), 0);
}

TEST(BufferThreads, BuffersMadeOnOneThreadAreFreedOnAnother)
{
    constexpr int kCount = 5000;
    // The vector has its full size before the producer starts, so it never reallocates while both
    // threads index it.
    std::vector<Ref<INZBlockBuffer>> handed(kCount);
    std::atomic<int> ready{0};
    std::thread producer([&] {
        for (int i = 0; i < kCount; ++i) {
            handed[i] = TNZBlockBuffer::CreateValue(static_cast<std::uint8_t>(i), 100 + i % 50);
            ready.store(i + 1, std::memory_order_release);
        }
    });
    int seen = 0, wrong = 0;
    while (seen < kCount) {
        // The count is stored after its slot is filled, and this acquire pairs with that release.
        // Slot 0 is therefore read only once the count is at least 1.
        if (ready.load(std::memory_order_acquire) <= seen) {
            std::this_thread::yield();
            continue;
        }
        if (handed[seen]->GetItem(0) != static_cast<std::uint8_t>(seen)) ++wrong;
        handed[seen] = nullptr;
        ++seen;
    }
    producer.join();
    EXPECT_EQ(wrong, 0);
}

} // namespace
