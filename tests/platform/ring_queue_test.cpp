/*
 * Checks a double-ended queue kept in one reusable block against three measures: a std::deque
 * given the same operations, the capacity it reports, and the use count of a shared pointer stored
 * in it. Items copies a queue out through its iterators, so comparing contents tests iteration
 * too.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "platform/base/ring_queue.h"

using platform::RingQueue;

namespace {

std::vector<int> Items(const RingQueue<int>& q) { return {q.begin(), q.end()}; }

} // namespace

TEST(RingQueue, KeepsTheOrderOfADequeThroughWrapsAndGrowth)
{
    // The same pushes and pops at both ends on a deque and on the ring; the
    // head wraps round the block before each doubling.
    RingQueue<int> ring;
    std::deque<int> reference;
    int next = 0;
    for (int round = 0; round < 200; ++round) {
        const int pushes = 1 + round % 7;
        for (int i = 0; i < pushes; ++i, ++next) {
            if (next % 5 == 0) {
                ring.push_front(next);
                reference.push_front(next);
            } else {
                ring.push_back(next);
                reference.push_back(next);
            }
        }
        // Every third round pops one item and the others pop one fewer than they pushed, so the
        // queue shrinks and grows but gains over time: 35 items in every 21 rounds.
        const int pops = round % 3 == 0 ? 1 : pushes - 1;
        for (int i = 0; i < pops && !reference.empty(); ++i) {
            ASSERT_EQ(reference.front(), ring.front());
            ring.pop_front();
            reference.pop_front();
        }
        ASSERT_EQ(reference.size(), ring.size());
        ASSERT_EQ(std::vector<int>(reference.begin(), reference.end()), Items(ring));
        if (!reference.empty()) {
            ASSERT_EQ(reference.back(), ring.back());
            ASSERT_EQ(reference[reference.size() / 2], ring[ring.size() / 2]);
        }
    }
    // The 200 rounds leave 333 items: nine full cycles of 35, then 18 from the last eleven rounds.
    EXPECT_GT(ring.size(), 64u) << "the queue grew several times";
}

TEST(RingQueue, ReusesItsBlockOnceItHasBeenAsLongAsItGets)
{
    RingQueue<int> ring;
    EXPECT_EQ(0u, ring.capacity()) << "nothing is allocated before the first push";
    for (int i = 0; i < 20; ++i)
        ring.push_back(i);
    const std::size_t capacity = ring.capacity();
    EXPECT_GE(capacity, 20u);
    for (int i = 0; i < 10000; ++i) {
        // Popping first keeps the length at 20 or below, so even a block of exactly 20 places has
        // no cause to grow.
        ring.pop_front();
        ring.push_back(i);
    }
    EXPECT_EQ(capacity, ring.capacity());
    ring.clear();
    EXPECT_TRUE(ring.empty());
    EXPECT_EQ(capacity, ring.capacity()) << "clearing keeps the block";
    ring.push_front(3);
    EXPECT_EQ(std::vector<int>{3}, Items(ring));
}

TEST(RingQueue, EndsEveryItemItHolds)
{
    // Each item holds a share of one pointer: the count shows every copy made,
    // moved on growth and ended by pops, clear, assignment and destruction.
    const auto shared = std::make_shared<int>(7);
    {
        RingQueue<std::shared_ptr<int>> ring;
        for (int i = 0; i < 40; ++i)
            ring.push_back(shared);
        ring.push_front(shared);
        // One for the local pointer, 40 pushed at the back and one at the front.
        EXPECT_EQ(42, shared.use_count());
        for (int i = 0; i < 11; ++i)
            ring.pop_front();
        EXPECT_EQ(31, shared.use_count());

        RingQueue<std::shared_ptr<int>> other;
        other.push_back(shared);
        other.swap(ring);
        EXPECT_EQ(1u, ring.size());
        EXPECT_EQ(30u, other.size());
        // The local pointer, 30 items now in other and one in ring: the swap itself neither copies
        // nor ends an item.
        EXPECT_EQ(32, shared.use_count());

        ring = std::move(other);
        EXPECT_EQ(30u, ring.size());
        EXPECT_EQ(31, shared.use_count()) << "the assigned-over item was ended";
        ring.clear();
        EXPECT_EQ(1, shared.use_count());
        // Refills the queue after its clear, so that its destructor has five items to end.
        for (int i = 0; i < 5; ++i)
            ring.emplace_back(shared);
    }
    EXPECT_EQ(1, shared.use_count());
}
