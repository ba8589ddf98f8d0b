// The own element-wise entry points next to the plain loop a compiler makes of
// the same operation (this program is built at -O3), on 1024 and 65536
// doubles. Each own row prints its time over the plain row's as "vs_plain".
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <utility>
#include <vector>

#include "primitives/vectors/vector_arith.h"
#include "primitives/vectors/vector_copy.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Op { add, mulC, copy };

std::map<std::pair<Op, int>, double> gPlainNs;

struct Data {
    std::vector<double> a, b, d;
    explicit Data(int n) : a(n), b(n), d(n)
    {
        for (int i = 0; i < n; ++i) {
            a[i] = 0.5 + i * 1e-3;
            b[i] = 1.25 - i * 1e-4;
        }
    }
};

// The reference loops, kept out of line so that each call does the whole work.
[[gnu::noinline]] void PlainAdd(const double* a, const double* b, double* d, int n)
{
    for (int i = 0; i < n; ++i)
        d[i] = a[i] + b[i];
}

[[gnu::noinline]] void PlainMulC(double v, double* x, int n)
{
    for (int i = 0; i < n; ++i)
        x[i] *= v;
}

[[gnu::noinline]] void PlainCopy(const double* a, double* d, int n)
{
    for (int i = 0; i < n; ++i)
        d[i] = a[i];
}

// Runs one operation; the multiplier alternates so the data stay finite.
void Step(Op op, bool own, Data& data, int n, int iteration)
{
    const double v = (iteration & 1) ? 1.0009765625 : 1.0 / 1.0009765625;
    switch (op) {
    case Op::add:
        if (own)
            own::ippsAdd_64f(data.a.data(), data.b.data(), data.d.data(), n);
        else
            PlainAdd(data.a.data(), data.b.data(), data.d.data(), n);
        break;
    case Op::mulC:
        if (own)
            own::ippsMulC_64f_I(v, data.a.data(), n);
        else
            PlainMulC(v, data.a.data(), n);
        break;
    case Op::copy:
        if (own)
            own::ippsCopy_64f(data.a.data(), data.d.data(), n);
        else
            PlainCopy(data.a.data(), data.d.data(), n);
        break;
    }
}

void Run(benchmark::State& state, Op op, bool own)
{
    const int n = static_cast<int>(state.range(0));
    Data data(n);
    int iteration = 0;
    const auto t0 = Clock::now();
    for (auto _ : state) {
        Step(op, own, data, n, iteration++);
        benchmark::DoNotOptimize(data.d.data());
        benchmark::DoNotOptimize(data.a.data());
        benchmark::ClobberMemory();
    }
    const double ns =
        std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n * static_cast<int64_t>(sizeof(double)));
    if (!own) {
        gPlainNs[{op, n}] = ns;
    } else if (auto it = gPlainNs.find({op, n}); it != gPlainNs.end()) {
        state.counters["vs_plain"] = ns / it->second;
    }
}

void BM_Plain_Add_64f(benchmark::State& s) { Run(s, Op::add, false); }
void BM_Own_ippsAdd_64f(benchmark::State& s) { Run(s, Op::add, true); }
void BM_Plain_MulC_64f_I(benchmark::State& s) { Run(s, Op::mulC, false); }
void BM_Own_ippsMulC_64f_I(benchmark::State& s) { Run(s, Op::mulC, true); }
void BM_Plain_Copy_64f(benchmark::State& s) { Run(s, Op::copy, false); }
void BM_Own_ippsCopy_64f(benchmark::State& s) { Run(s, Op::copy, true); }

} // namespace

// The plain rows of an operation run before its own rows; the ratio is of one run.
BENCHMARK(BM_Plain_Add_64f)->Arg(1024)->Arg(65536);
BENCHMARK(BM_Own_ippsAdd_64f)->Arg(1024)->Arg(65536);
BENCHMARK(BM_Plain_MulC_64f_I)->Arg(1024)->Arg(65536);
BENCHMARK(BM_Own_ippsMulC_64f_I)->Arg(1024)->Arg(65536);
BENCHMARK(BM_Plain_Copy_64f)->Arg(1024)->Arg(65536);
BENCHMARK(BM_Own_ippsCopy_64f)->Arg(1024)->Arg(65536);
