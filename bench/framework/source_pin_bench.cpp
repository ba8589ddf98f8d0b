// The cost of one broadcast of an operation from a source pin to 1, 3 and 8
// sinks, with the sending component's lock held by the caller as on a clock
// thread, and the heap allocations the broadcast makes ("allocs" per
// broadcast; the operation is made once, outside the loop). Beside it, a
// plain loop of std::function calls under a std::mutex over the same number
// of receivers, as the floor a broadcast cannot go below; the ratio is the
// counter "vs_plain".
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <new>
#include <vector>

#include "tests/framework/pin_doubles.h"

using namespace pins_test;
using platform::Ref;
using Clock = std::chrono::steady_clock;

namespace {

std::atomic<long long> gAllocations{0};
std::map<long long, double> gPlainNs; // by receiver count

double NsPerIteration(const benchmark::State& state, Clock::duration d)
{
    return std::chrono::duration<double, std::nano>(d).count() / static_cast<double>(state.iterations());
}

void BM_PlainCallbackLoop(benchmark::State& state)
{
    std::mutex m;
    std::atomic<int> hits{0};
    std::vector<std::function<void(int)>> receivers(state.range(0), [&](int) { hits.fetch_add(1); });
    const auto t0 = Clock::now();
    for (auto _ : state) {
        std::lock_guard guard(m);
        for (std::size_t i = 0; i < receivers.size(); ++i)
            receivers[i](static_cast<int>(i + 1 == receivers.size()));
    }
    gPlainNs[state.range(0)] = NsPerIteration(state, Clock::now() - t0);
}

void BM_SourcePin_Broadcast(benchmark::State& state)
{
    RegisterStreams();
    auto lock = TGKLock::Create();
    auto* source = platform::Create<SourceA>(nullptr, nullptr, lock);
    std::vector<SinkA*> sinks;
    for (int i = 0; i < state.range(0); ++i) {
        sinks.push_back(platform::Create<SinkA>(nullptr, "S", nullptr));
        sinks.back()->Connect(source);
    }
    const Ref<IGKNotifyOperation> op = TGKNotifyOperation::Create();
    auto hold = lock->WriteLock(); // the sender's own hold, given back around each delivery
    source->Notify(op);            // the first broadcast fills the pools
    const long long before = gAllocations.load();
    const auto t0 = Clock::now();
    for (auto _ : state)
        source->Notify(op);
    const double ns = NsPerIteration(state, Clock::now() - t0);
    state.counters["allocs"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    if (auto it = gPlainNs.find(state.range(0)); it != gPlainNs.end() && it->second > 0)
        state.counters["vs_plain"] = ns / it->second;
    hold = nullptr;
    for (SinkA* s : sinks)
        platform::Free(s);
    platform::Free(source);
}

} // namespace

BENCHMARK(BM_PlainCallbackLoop)->Arg(1)->Arg(3)->Arg(8);
BENCHMARK(BM_SourcePin_Broadcast)->Arg(1)->Arg(3)->Arg(8);

// Every allocation of the program is counted; the broadcast rows report theirs.
void* operator new(std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
