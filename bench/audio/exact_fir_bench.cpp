// The equaliser's exactly summed FIR as the road runs it: 60 s of 44.1 kHz
// stereo 16-bit audio in buffers of 1 024 frames (a std::vector each), every
// buffer filtered by EqualizerFilterBank::Process from the sender's bytes into
// a buffer of its own, beside a plain direct-form FIR of the same 41 taps in
// double precision over the same buffers (each output summed in double, not
// exact: the floor of a FIR that reads, sums and writes the same samples).
//
// Two settings: the road's (its five bands at gain 1) and a shaped one (the
// bands at gains from 0.25 to 3), which cut the taps into different numbers
// of grids. Before timing, the program prints per setting the taps' grids,
// the buffers and samples covered, and a hash of the filtered audio (the
// same hash before and after a change that must keep every bit), and fails
// unless every sample of every buffer was filtered. Each round filters the
// whole audio with each side, alternated A-B-B-A; the table gives the CPU µs
// per buffer of this thread (min and median over the rounds) and the median
// of the per-round ratios own / plain.
//
//   bench_audio_exact_fir_bench [--rounds=N]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "audio/equalizer/equalizer_filter_bank.h"
#include "bench/bench_hash.h"
#include "bench/bench_timing.h"
#include "primitives/binding/startup.h"

namespace {

using benchtiming::Median;
using benchtiming::ThreadNs;

constexpr int kRate = 44100;
constexpr int kFrames = kRate * 60;
constexpr int kBufferFrames = 1024;
const double kBandFrequencies[5] = {31.25, 62.5, 125, 250, 500};

// Low tones with noise over them, each channel its own, in buffers of
// interleaved 16-bit frames as a player hands them on.
std::vector<std::vector<std::int16_t>> Buffers()
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> noise(-0.03, 0.03);
    std::vector<std::vector<std::int16_t>> buffers;
    for (int f0 = 0; f0 < kFrames; f0 += kBufferFrames) {
        const int frames = std::min(kBufferFrames, kFrames - f0);
        std::vector<std::int16_t> b(static_cast<std::size_t>(frames) * 2);
        for (int f = 0; f < frames; ++f)
            for (int c = 0; c < 2; ++c) {
                double v = noise(rng);
                for (int k = 0; k < 5; ++k)
                    v += 0.15 * std::sin(6.283185307179586 * kBandFrequencies[k] * (f0 + f + 11 * c) / kRate);
                b[static_cast<std::size_t>(f) * 2 + c] = static_cast<std::int16_t>(std::lround(v * 32767));
            }
        buffers.push_back(std::move(b));
    }
    return buffers;
}

// The plain side: per channel the samples as doubles after the last 40 of
// the previous buffer, summed tap by tap over all outputs (the order the
// compiler vectorises), rounded and limited to 16 bits.
class PlainFir {
public:
    explicit PlainFir(const std::vector<double>& ATaps) : FTaps(ATaps)
    {
        const std::size_t keep = FTaps.size() - 1;
        for (auto& line : FLine)
            line.assign(keep + kBufferFrames, 0.0);
        FOut.resize(kBufferFrames);
    }

    void Process(const std::vector<std::int16_t>& ASource, std::vector<std::int16_t>& AData)
    {
        const std::size_t keep = FTaps.size() - 1, frames = ASource.size() / 2;
        for (std::size_t c = 0; c < 2; ++c) {
            std::vector<double>& line = FLine[c];
            for (std::size_t f = 0; f < frames; ++f)
                line[keep + f] = ASource[2 * f + c];
            std::fill(FOut.begin(), FOut.begin() + static_cast<std::ptrdiff_t>(frames), 0.0);
            for (std::size_t j = 0; j < FTaps.size(); ++j) {
                const double t = FTaps[j];
                const double* __restrict x = line.data() + keep - j;
                double* __restrict y = FOut.data();
                for (std::size_t k = 0; k < frames; ++k)
                    y[k] += t * x[k];
            }
            for (std::size_t f = 0; f < frames; ++f)
                AData[2 * f + c] = static_cast<std::int16_t>(std::nearbyint(std::clamp(FOut[f], -32767.0, 32767.0)));
            std::copy(line.begin() + static_cast<std::ptrdiff_t>(frames),
                      line.begin() + static_cast<std::ptrdiff_t>(frames + keep), line.begin());
        }
    }

private:
    std::vector<double> FTaps;
    std::vector<double> FLine[2];
    std::vector<double> FOut;
};

bool RunSetting(const char* AName, const std::vector<double>& AGains, int ARounds)
{
    EqualizerSettings settings;
    for (int k = 0; k < 5; ++k)
        settings.Bands.push_back({kBandFrequencies[k], AGains[static_cast<std::size_t>(k)]});
    const auto settingsOf = [&] { return settings; };
    const EqualizerFormat format{2, 16, double(kRate)};
    EqualizerFilterBank bank;
    bank.Open(format, settings);
    const std::vector<double> taps(bank.Taps().begin(), bank.Taps().end());
    own::ExactFirPlan plan;
    own::MakeExactFirPlan(taps.data(), static_cast<int>(taps.size()), 16, plan);
    const std::vector<std::vector<std::int16_t>> in = Buffers();
    std::vector<std::vector<std::int16_t>> out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i)
        out[i].assign(in[i].size(), 0x7eef);

    // One pass over the whole audio, each side from a fresh state.
    std::uint64_t samples = 0;
    const auto own = [&] {
        bank.Open(format, settings);
        samples = 0;
        for (std::size_t i = 0; i < in.size(); ++i) {
            if (!bank.Process(reinterpret_cast<const std::uint8_t*>(in[i].data()),
                              reinterpret_cast<std::uint8_t*>(out[i].data()),
                              static_cast<std::uint32_t>(in[i].size() / 2), settingsOf))
                return;
            samples += in[i].size();
        }
    };
    std::vector<std::vector<std::int16_t>> plainOut(out);
    const auto plain = [&] {
        PlainFir fir(taps);
        for (std::size_t i = 0; i < in.size(); ++i)
            fir.Process(in[i], plainOut[i]);
    };
    own();
    std::uint64_t hash = benchhash::kFnvStart;
    std::size_t unchanged = 0;
    for (const auto& b : out) {
        hash = benchhash::Fnv(hash, b.data(), b.size() * sizeof(std::int16_t));
        unchanged += static_cast<std::size_t>(std::count(b.begin(), b.end(), std::int16_t{0x7eef}));
    }
    const std::uint64_t whole = std::uint64_t{kFrames} * 2;
    std::printf("%s: %zu taps, %s, %d grids; %zu buffers of %d frames, %llu of %llu samples filtered, "
                "hash %016llx\n",
                AName, taps.size(), plan.symmetric ? "symmetric" : "not symmetric", plan.levels, in.size(),
                kBufferFrames, static_cast<unsigned long long>(samples), static_cast<unsigned long long>(whole),
                static_cast<unsigned long long>(hash));
    if (plan.levels == 0 || samples != whole || unchanged > whole / 1000) {
        std::printf("  FAILED: the exact filter did not filter the whole audio\n");
        return false;
    }
    std::vector<double> ownUs, plainUs, ratios;
    const auto timed = [&](auto& ASide) {
        const double start = ThreadNs();
        ASide();
        return (ThreadNs() - start) / 1e3 / static_cast<double>(in.size());
    };
    for (int r = 0; r < ARounds; ++r) {
        double o = 0, p = 0;
        if (r % 2 == 0) {
            o = timed(own);
            p = timed(plain);
        } else {
            p = timed(plain);
            o = timed(own);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(plainOut.data());
        ownUs.push_back(o);
        plainUs.push_back(p);
        ratios.push_back(o / p);
    }
    std::printf("  %-6s us/buffer min %7.3f median %7.3f\n", "own", *std::min_element(ownUs.begin(), ownUs.end()),
                Median(ownUs));
    std::printf("  %-6s us/buffer min %7.3f median %7.3f\n", "plain", *std::min_element(plainUs.begin(), plainUs.end()),
                Median(plainUs));
    std::printf("  own / plain median %.3f (min %.3f) over %d rounds\n", Median(ratios),
                *std::min_element(ratios.begin(), ratios.end()), ARounds);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 21;
    if (!benchtiming::ReadRounds(argc, argv, rounds)) return 2;
    StartUpPrimitives();
    bool ok = RunSetting("road (gains 1)", {1, 1, 1, 1, 1}, rounds);
    ok = RunSetting("shaped", {0.25, 3, 0.5, 2, 1.5}, rounds) && ok;
    FinalizePrimitives();
    return ok ? 0 : 1;
}
