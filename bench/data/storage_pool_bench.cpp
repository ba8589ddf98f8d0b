// Taking and releasing a 4 KB block from a warm pool against malloc/free of
// the same size, side by side. The pool's counter of heap blocks must not
// move while the loop runs (reported as heap_blocks_per_iteration).
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "data/buffers/smart_buffer_manager.h"

namespace {

constexpr std::uint32_t kBlock = 4096;

// The pool serves a process of many threads (clocks, the wave thread, the
// main thread). glibc's allocator skips its arena locking while a process has
// only ever had one thread, which a lone benchmark loop would otherwise
// measure; one parked thread puts both sides in the conditions of use.
class ParkedThread {
public:
    ParkedThread()
        : FThread([this] {
              std::unique_lock hold(FMutex);
              FWake.wait(hold, [this] { return FDone; });
          })
    {}
    ~ParkedThread()
    {
        {
            std::lock_guard hold(FMutex);
            FDone = true;
        }
        FWake.notify_one();
        FThread.join();
    }

private:
    std::mutex FMutex;
    std::condition_variable FWake;
    bool FDone = false;
    std::thread FThread;
};
const ParkedThread gParked;

void PoolTakeAndRelease(benchmark::State& state)
{
    TNZSmartBufferManager& pool = SmartBufferManager();
    SmartBufferFree(SmartBufferAlloc(kBlock), kBlock); // warm
    const std::uint64_t before = pool.HeapBlocks();
    for (auto _ : state) {
        void* p = SmartBufferAlloc(kBlock);
        benchmark::DoNotOptimize(p);
        SmartBufferFree(p, kBlock);
    }
    state.counters["heap_blocks_per_iteration"] =
        benchmark::Counter(static_cast<double>(pool.HeapBlocks() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(PoolTakeAndRelease);

void MallocFree(benchmark::State& state)
{
    for (auto _ : state) {
        void* p = std::malloc(kBlock);
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}
BENCHMARK(MallocFree);

// malloc/free with a touch, so the allocator cannot keep the same chunk
// without paying for it; the pool's blocks are touched the same way.
void PoolTakeTouchRelease(benchmark::State& state)
{
    for (auto _ : state) {
        auto* p = static_cast<char*>(SmartBufferAlloc(kBlock));
        p[0] = 1;
        benchmark::DoNotOptimize(p);
        SmartBufferFree(p, kBlock);
    }
}
BENCHMARK(PoolTakeTouchRelease);

void MallocTouchFree(benchmark::State& state)
{
    for (auto _ : state) {
        auto* p = static_cast<char*>(std::malloc(kBlock));
        p[0] = 1;
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}
BENCHMARK(MallocTouchFree);

} // namespace
