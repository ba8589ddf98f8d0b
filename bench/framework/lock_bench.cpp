// The cost of the framework lock next to a plain std::mutex: an uncontended
// write section (first and nested level) and the hand-over of a contended
// lock from its owner to a blocked waiter. The GK/std ratio is printed as the
// counter "vs_std" on the framework rows.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "framework/locks/lock.h"

using platform::Ref;
using Clock = std::chrono::steady_clock;

namespace {

double gStdFirstNs = 0;
double gStdHandOverNs = 0;

double NsPerIteration(const benchmark::State& state, Clock::duration d)
{
    return std::chrono::duration<double, std::nano>(d).count() / static_cast<double>(state.iterations());
}

void BM_StdMutex_LockUnlock(benchmark::State& state)
{
    std::mutex m;
    const auto t0 = Clock::now();
    for (auto _ : state) {
        m.lock();
        benchmark::ClobberMemory();
        m.unlock();
    }
    gStdFirstNs = NsPerIteration(state, Clock::now() - t0);
}

void BM_GKLock_WriteSection_First(benchmark::State& state)
{
    Ref<TGKLock> lock = TGKLock::Create();
    const auto t0 = Clock::now();
    for (auto _ : state) {
        Ref<IGKLockSection> s = lock->WriteLock();
        benchmark::DoNotOptimize(s.get());
    }
    if (gStdFirstNs > 0) state.counters["vs_std"] = NsPerIteration(state, Clock::now() - t0) / gStdFirstNs;
}

void BM_GKLock_WriteSection_Nested(benchmark::State& state)
{
    Ref<TGKLock> lock = TGKLock::Create();
    Ref<IGKLockSection> outer = lock->WriteLock();
    const auto t0 = Clock::now();
    for (auto _ : state) {
        Ref<IGKLockSection> s = lock->WriteLock();
        benchmark::DoNotOptimize(s.get());
    }
    if (gStdFirstNs > 0) state.counters["vs_std"] = NsPerIteration(state, Clock::now() - t0) / gStdFirstNs;
}

// One hand-over per iteration: the waiter announces itself and blocks; the
// owner lets it block (a short pause, not part of the measured time), then
// notes the time and releases; the waiter notes when it has the lock.
template <class Take, class Give>
double HandOver(benchmark::State& state, Take take, Give give)
{
    std::atomic<int> phase{0}; // 0 idle, 1 waiter about to block, 2 waiter has it
    std::atomic<bool> done{false};
    Clock::time_point released, acquired;
    std::thread waiter([&] {
        for (;;) {
            while (phase.load() != 1)
                if (done.load()) return;
            take();
            acquired = Clock::now();
            give();
            phase.store(2);
        }
    });
    Clock::duration total{};
    for (auto _ : state) {
        take();
        phase.store(1);
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        released = Clock::now();
        give();
        while (phase.load() != 2) {}
        phase.store(0);
        const auto d = acquired - released;
        total += d;
        state.SetIterationTime(std::chrono::duration<double>(d).count());
    }
    done.store(true);
    waiter.join();
    return NsPerIteration(state, total);
}

void BM_StdMutex_HandOver(benchmark::State& state)
{
    std::mutex m;
    gStdHandOverNs = HandOver(
        state, [&] { m.lock(); }, [&] { m.unlock(); });
}

void BM_GKLock_HandOver(benchmark::State& state)
{
    Ref<TGKLock> lock = TGKLock::Create();
    thread_local Ref<IGKLockSection> held;
    const double ns = HandOver(
        state, [&] { held = lock->WriteLock(); }, [&] { held.reset(); });
    if (gStdHandOverNs > 0) state.counters["vs_std"] = ns / gStdHandOverNs;
}

} // namespace

BENCHMARK(BM_StdMutex_LockUnlock);
BENCHMARK(BM_GKLock_WriteSection_First);
BENCHMARK(BM_GKLock_WriteSection_Nested);
BENCHMARK(BM_StdMutex_HandOver)->UseManualTime()->Iterations(2000);
BENCHMARK(BM_GKLock_HandOver)->UseManualTime()->Iterations(2000);
