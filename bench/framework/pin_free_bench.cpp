// Creating and freeing many pins: 60 000 sinks made, then freed in the order
// made; and 30 000 source-sink pairs made, linked, then freed source first
// (each free then also unlinks). The time of one whole round is the figure;
// a free must not depend on how many other pins exist, so the round grows
// linearly with the count (compare the 6 000 and 60 000 rows).
#include <benchmark/benchmark.h>

#include <vector>

#include "tests/framework/pin_doubles.h"

using namespace pins_test;
using platform::Create;
using platform::Free;

namespace {

void BM_CreateAndFreeSinks(benchmark::State& state)
{
    RegisterStreams();
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<SinkA*> pins(count);
    for (auto _ : state) {
        for (auto& pin : pins)
            pin = Create<SinkA>(nullptr, "sink", nullptr);
        for (SinkA* pin : pins)
            Free(pin);
    }
    state.counters["pins"] = static_cast<double>(count);
}
BENCHMARK(BM_CreateAndFreeSinks)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

void BM_CreateLinkAndFreePairs(benchmark::State& state)
{
    RegisterStreams();
    const auto pairs = static_cast<std::size_t>(state.range(0)) / 2;
    std::vector<SourceA*> sources(pairs);
    std::vector<SinkA*> sinks(pairs);
    for (auto _ : state) {
        for (std::size_t i = 0; i < pairs; ++i) {
            sources[i] = Create<SourceA>(nullptr);
            sinks[i] = Create<SinkA>(nullptr, "sink", nullptr);
            sinks[i]->Connect(sources[i]);
        }
        for (std::size_t i = 0; i < pairs; ++i) {
            Free(sources[i]);
            Free(sinks[i]);
        }
    }
    state.counters["pins"] = static_cast<double>(2 * pairs);
}
BENCHMARK(BM_CreateLinkAndFreePairs)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

} // namespace
