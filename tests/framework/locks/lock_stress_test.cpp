// test-labels: threads
// Four workers take and release nested sections of three locks (in the
// framework's order, with slave locks and unlock sections as pins and
// broadcasts use them) while a fifth thread keeps taking stop locks. The run
// must end without deadlock; a real hold must be exclusive (the shadow
// counters are plain memory, so ThreadSanitizer sees any overlap).
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <random>
#include <thread>
#include <vector>

#include "framework/locks/lock.h"

using platform::GetCurrentThreadId;
using platform::Ref;

namespace {

constexpr int kLocks = 3;

struct Shared {
    std::array<Ref<TGKLock>, kLocks> locks;
    std::array<long, kLocks> guarded{}; // touched only under a real hold
    std::atomic<bool> stop{false};
    Shared()
    {
        for (auto& l : locks)
            l = TGKLock::Create();
    }
};

class Worker {
public:
    Worker(Shared& shared, unsigned seed) : s_(shared), rng_(seed) {}

    long realHolds = 0;
    long giveUps = 0;

    void Run()
    {
        while (!s_.stop.load(std::memory_order_relaxed))
            Nest(0, -1, 1 + Pick(4), false);
    }

private:
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

    // Takes a lock at index >= from (the framework's lock order), works,
    // goes deeper, releases. holdsOthers: the thread holds other locks, so an
    // in-order unlock (which takes a lower lock) would break the order.
    void Nest(int from, int outer, int depth, bool holdsOthers)
    {
        if (depth == 0 || from >= kLocks) return;
        const int i = from + Pick(kLocks - from);
        TGKLock& lock = *s_.locks[i];
        Ref<IGKLockSection> section;
        bool locked = false;
        switch (Pick(3)) {
        case 0:
            section = lock.WriteLock();
            locked = static_cast<bool>(section);
            break;
        case 1:
            section = lock.ReadLock();
            locked = static_cast<bool>(section);
            break;
        default: {
            // A pin's section: its owner component's lock as slave.
            Ref<TGKAccessLockSection> pin = lock.WriteSection(outer >= 0 ? Ref<IGKLock>(s_.locks[outer]) : nullptr);
            locked = pin->Locked();
            section = pin;
        }
        }
        if (!locked) {
            ++giveUps;
            return; // skip the work, as callers do
        }
        ++realHolds;
        if (lock.GetCounts().OwningThread != GetCurrentThreadId()) ADD_FAILURE() << "real hold without ownership";
        ++s_.guarded[i];
        switch (Pick(4)) {
        case 0: {
            // A broadcast: give the holds back around a delivery that may take
            // a later lock, then take them back (as give-up holds under a stop).
            Ref<IGKLockSection> unlock =
                Pick(2) == 0 || i == 0 || holdsOthers ? lock.UnlockAll() : lock.UnlockAllLockInOrder(s_.locks[Pick(i)]);
            Nest(i + 1, -1, depth - 1, true);
            break;
        }
        default: Nest(Pick(2) == 0 ? i : i + 1, i, depth - 1, true);
        }
    }

    Shared& s_;
    std::mt19937 rng_;
};

} // namespace

TEST(LockStress, NestedSectionsOfThreeLocksWithRepeatedStopLocksNeverDeadlock)
{
    Shared shared;
    std::vector<Worker> workers;
    for (unsigned n = 0; n < 4; ++n)
        workers.emplace_back(shared, 1000 + n);
    long stops = 0;

    std::vector<std::future<void>> done;
    for (Worker& w : workers)
        done.push_back(std::async(std::launch::async, [&w] { w.Run(); }));
    done.push_back(std::async(std::launch::async, [&] {
        std::mt19937 rng(7);
        while (!shared.stop.load(std::memory_order_relaxed)) {
            const int i = static_cast<int>(rng() % kLocks);
            Ref<IGKLockSection> stop = shared.locks[i]->StopLock();
            ++stops;
            ++shared.guarded[i];
            if (rng() % 2 == 0) {
                Ref<IGKLockSection> unlock = shared.locks[i]->UnlockAll();
                std::this_thread::yield();
            }
            Ref<IGKLockSection> nested = shared.locks[i]->WriteLock();
            if (!nested) ADD_FAILURE() << "the stopper's own lock was refused";
            ++shared.guarded[i];
        }
    }));

    std::this_thread::sleep_for(std::chrono::seconds(2));
    shared.stop = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (auto& f : done) {
        if (f.wait_until(deadline) != std::future_status::ready) {
            for (int i = 0; i < kLocks; ++i) {
                const TGKLockCounts c = shared.locks[i]->GetCounts();
                std::fprintf(stderr, "lock %d: owner %u, holds %d, stops %d, give-ups %d\n", i, c.OwningThread,
                             c.CountLocks, c.InStopCount, c.GiveUpHolds);
            }
            std::fprintf(stderr, "deadlock: the threads did not finish\n");
            std::abort(); // the blocked threads cannot be joined
        }
        f.get();
    }

    for (const Worker& w : workers)
        std::printf("worker: %ld real holds, %ld given up\n", w.realHolds, w.giveUps);
    std::printf("stopper: %ld stop locks\n", stops);
    EXPECT_GT(stops, 0);
    for (const Worker& w : workers)
        EXPECT_GT(w.realHolds, 0);
    for (const auto& lock : shared.locks) {
        const TGKLockCounts c = lock->GetCounts();
        EXPECT_EQ(c.OwningThread, 0u);
        EXPECT_EQ(c.CountLocks, 0);
        EXPECT_EQ(c.InStopCount, 0);
        EXPECT_EQ(c.GiveUpHolds, 0);
    }
}
