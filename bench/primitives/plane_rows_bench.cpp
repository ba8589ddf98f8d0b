// The row loops of the signal units' image forms and the fill kernel, as the
// audio buffer calls them: 65 536 samples as one row, as one channel of
// interleaved stereo (a column one element wide, 4-byte steps), and as the
// first two bytes of 24-bit frames (3-byte steps, so every other sample lies
// at an odd address); and ippsSet_64f over 65 536 doubles. Each line gives the
// CPU ns per call, min and median over the rounds. No comparison library: to
// compare two versions of the code, build this program from each and run the
// two alternately (A B B A).
//
//   bench_primitives_plane_rows_bench [--rounds=N]
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_timing.h"
#include "primitives/image_side/image_convert.h"
#include "primitives/samples/sample_arith.h"
#include "primitives/samples/sample_div.h"
#include "primitives/samples/sample_fill_copy.h"
#include "primitives/vectors/vector_copy.h"

namespace {

constexpr int kSamples = 65536;

struct Shape {
    const char* name;
    int step; // bytes; 0: one row of kSamples
};

// Byte buffers as users hold them, filled with small values; a region and its
// steps for the shape.
struct Planes {
    std::vector<unsigned char> a, b, d;
    IppiSize roi{};
    int step = 0;

    Planes(const Shape& s, int elementBytes)
    {
        const std::size_t bytes = static_cast<std::size_t>(kSamples) * (s.step ? s.step : elementBytes) + 8;
        a.resize(bytes);
        b.resize(bytes);
        d.resize(2 * bytes); // room for a destination of twice the element size
        for (std::size_t i = 0; i < bytes; ++i) {
            a[i] = static_cast<unsigned char>(i * 7 + 1);
            b[i] = static_cast<unsigned char>(i % 13 + 1);
        }
        roi = s.step ? IppiSize{1, kSamples} : IppiSize{kSamples, 1};
        step = s.step ? s.step : kSamples * elementBytes;
    }
};

template <class T>
T* As(std::vector<unsigned char>& v)
{
    return reinterpret_cast<T*>(v.data());
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 15;
    if (!benchtiming::ReadRounds(argc, argv, rounds)) return 2;
    const Shape shapes[] = {{"one row", 0}, {"stereo column", 4}, {"24-bit column", 3}};
    struct Row {
        const char* name;
        int elementBytes;
        std::function<void(Planes&)> call;
    };
    const Row rows[] = {
        {"ippiAdd_16s_C1IRSfs sf 1", 2,
         [](Planes& p) { own::ippiAdd_16s_C1IRSfs(As<Ipp16s>(p.b), p.step, As<Ipp16s>(p.d), p.step, p.roi, 1); }},
        {"ippiMulC_16s_C1RSfs sf 0", 2,
         [](Planes& p) { own::ippiMulC_16s_C1RSfs(As<Ipp16s>(p.a), p.step, 3, As<Ipp16s>(p.d), p.step, p.roi, 0); }},
        {"ippiDiv_16s_C1IRSfs sf 0", 2,
         [](Planes& p) {
             std::memcpy(p.d.data(), p.a.data(), p.a.size());
             own::ippiDiv_16s_C1IRSfs(As<Ipp16s>(p.b), p.step, As<Ipp16s>(p.d), p.step, p.roi, 0);
         }},
        {"ippiDivC_16s_C1RSfs sf 0", 2,
         [](Planes& p) { own::ippiDivC_16s_C1RSfs(As<Ipp16s>(p.a), p.step, 7, As<Ipp16s>(p.d), p.step, p.roi, 0); }},
        {"ippiSet_16s_C1R", 2, [](Planes& p) { own::ippiSet_16s_C1R(-5, As<Ipp16s>(p.d), p.step, p.roi); }},
        {"ippiConvert_16s32f_C1R", 2,
         [](Planes& p) {
             // The destination's elements are twice as wide as the source's.
             own::ippiConvert_16s32f_C1R(As<Ipp16s>(p.a), p.step, As<Ipp32f>(p.d), 2 * p.step, p.roi);
         }},
    };
    std::printf("CPU ns per call over %d rounds (min, median)\n", rounds);
    std::printf("%-28s %-14s %10s %10s\n", "", "", "min", "median");
    for (const Row& r : rows) {
        for (const Shape& s : shapes) {
            Planes p(s, r.elementBytes);
            std::vector<double> ns;
            for (int k = 0; k < rounds; ++k)
                ns.push_back(benchtiming::BlockNs(
                    [&] {
                        r.call(p);
                        benchmark::DoNotOptimize(p.d.data());
                        benchmark::ClobberMemory();
                    },
                    64));
            std::printf("%-28s %-14s %10.0f %10.0f\n", r.name, s.name, benchtiming::Least(ns), benchtiming::Median(ns));
            std::fflush(stdout);
        }
    }
    std::vector<double> x(kSamples);
    std::vector<double> ns;
    for (int k = 0; k < rounds; ++k)
        ns.push_back(benchtiming::BlockNs(
            [&] {
                own::ippsSet_64f(1.5, x.data(), kSamples);
                benchmark::DoNotOptimize(x.data());
                benchmark::ClobberMemory();
            },
            64));
    std::printf("%-28s %-14s %10.0f %10.0f\n", "ippsSet_64f", "one row", benchtiming::Least(ns),
                benchtiming::Median(ns));
    return 0;
}
