// test-labels: threads
// Operation identifiers: process-wide, increasing, unique across threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "framework/pins/notify_operation.h"

using platform::Ref;

// Creates notify operations on one thread and then on several at once, and checks that their
// identifiers form a single increasing sequence without gaps, comparing differences and ranges
// instead of fixed numbers.
TEST(NotifyOperation, ConsecutiveOperationsDifferByOne)
{
    Ref<IGKNotifyOperation> a = TGKNotifyOperation::Create();
    Ref<IGKNotifyOperation> b = TGKNotifyOperation::Create();
    EXPECT_NE(a->Instance()->OperationID(), 0u);
    EXPECT_EQ(b->Instance()->OperationID(), a->Instance()->OperationID() + 1);
    EXPECT_EQ(a->Instance(), a.get());
}

TEST(NotifyOperation, IdentifiersIncreaseAcrossThreadsWithoutRepeats)
{
    constexpr int kThreads = 4, kEach = 5000;
    // Earlier tests may have advanced the counter, so this operation marks where the checked range
    // starts.
    const std::uint32_t before = TGKNotifyOperation::Create()->Instance()->OperationID();
    std::vector<std::vector<std::uint32_t>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread appends only to its own inner vector, and the outer one is sized
            // beforehand, so no lock is needed.
            for (int i = 0; i < kEach; ++i)
                seen[t].push_back(TGKNotifyOperation::Create()->Instance()->OperationID());
        });
    for (auto& th : threads)
        th.join();
    std::vector<std::uint32_t> all;
    for (const auto& ids : seen) {
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << "one thread sees increasing identifiers";
        all.insert(all.end(), ids.begin(), ids.end());
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "no identifier twice";
    // 4 threads of 5000 give 20000 distinct values, which must fill before + 1 to before + 20000.
    EXPECT_EQ(all.front(), before + 1);
    EXPECT_EQ(all.back(), before + kThreads * kEach) << "no identifier skipped";
}
