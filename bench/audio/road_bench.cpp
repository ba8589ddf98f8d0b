// The whole audio road offline: player (paced by an external clock, one
// buffer a pump) -> equaliser -> spectrum analyser (two channels into
// counting sinks), wave logger ("Output.wav") and audio output on the
// virtual wave device, which plays whatever it holds after every buffer. Over
// 60 s of 44.1 kHz stereo audio, timed until the device has played the last
// byte, it reports the factor of real time, the heap allocations per buffer in
// steady state, and, in the same run, the two channels' equaliser FIRs alone
// over the same audio (the floor the road is measured against).
//
// The device records every call and keeps a copy of every byte written and
// played, as the tests need (play_only:0), or only plays, as a sound card does
// (play_only:1): the difference is the device's bookkeeping, not the road's.
#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <numbers>
#include <thread>
#include <vector>

#include "audio/equalizer/equalizer_filter_bank.h"
#include "audio/equalizer/kr_graphic_equalizer.h"
#include "audio/logger/kr_wave_logger.h"
#include "audio/output/audio_out.h"
#include "audio/player/kr_wave_player.h"
#include "audio/spectrum/kr_spectrum.h"
#include "data/startup/system_units.h"
#include "data/streams/nz_operations.h"
#include "data/streams/nz_pins.h"
#include "platform/waveout/virtual_device.h"
#include "platform/waveout/wave_out.h"
#include "primitives/binding/startup.h"

// Every heap allocation of the process is counted. With ROAD_BENCH_TRACE set
// in the environment, each one in the steady state prints where it was made.
static std::atomic<std::uint64_t> gAllocations{0};
static std::atomic<bool> gTraceAllocations{false};
static std::atomic<int> gBufferIndex{0};
static thread_local bool tTracing = false;

static void TraceAllocation(std::size_t n)
{
    if (tTracing) return;
    tTracing = true;
    void* frames[32];
    const int depth = ::backtrace(frames, 32);
    char line[64];
    const int length = std::snprintf(line, sizeof line, "-- new(%zu) in buffer %d\n", n, gBufferIndex.load());
    (void)!::write(2, line, static_cast<std::size_t>(length));
    ::backtrace_symbols_fd(frames, depth, 2);
    tTracing = false;
}

void* operator new(std::size_t n)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gTraceAllocations.load(std::memory_order_relaxed)) TraceAllocation(n);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 60;
constexpr int kFrames = kRate * kSeconds;
constexpr int kBuffer = 1024;
const double kBands[5] = {31.25, 62.5, 125, 250, 500};

std::vector<std::int16_t> Signal()
{
    std::vector<std::int16_t> s(static_cast<std::size_t>(kFrames) * 2);
    std::uint32_t noise = 7;
    for (int i = 0; i < kFrames; ++i)
        for (int c = 0; c < 2; ++c) {
            noise = noise * 1664525u + 1013904223u;
            double v = 0.02 * ((noise >> 8) / double(1u << 24) * 2 - 1);
            for (int b = 0; b < 5; ++b) v += 0.1 * std::sin(2 * std::numbers::pi * kBands[b] * (i + c * 7) / kRate);
            s[static_cast<std::size_t>(i) * 2 + c] = static_cast<std::int16_t>(std::lround(v * 32767));
        }
    return s;
}

void WriteWave(const std::string& path, const std::vector<std::int16_t>& samples)
{
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4); u32(36 + bytes); f.write("WAVE", 4);
    f.write("fmt ", 4); u32(16); u16(1); u16(2); u32(kRate); u32(kRate * 4); u16(4); u16(16);
    f.write("data", 4); u32(bytes);
    f.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

QCoreApplication& Qt()
{
    static int argc = 1;
    static char name[] = "road_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// ROAD_BENCH_WITHOUT=spectrum,logger leaves those branches unconnected, to see
// what each costs.
bool Without(const char* component)
{
    const char* without = std::getenv("ROAD_BENCH_WITHOUT");
    return without && std::strstr(without, component) != nullptr;
}

struct Road {
    platform::TComponent form{nullptr};
    TKRWavePlayer* player = platform::Create<TKRWavePlayer>(&form);
    TKRGraphicEqualizer* eq = platform::Create<TKRGraphicEqualizer>(&form);
    TKRSpectrum* spectrum = platform::Create<TKRSpectrum>(&form);
    TKRWaveLogger* logger = platform::Create<TKRWaveLogger>(&form);
    TKRAudioOut* out = platform::Create<TKRAudioOut>(&form);
    std::vector<TNZGKRealSinkPin*> scope;
    int spectra = 0;

    Road()
    {
        for (double f : kBands) eq->Channels()->Add()->SetFrequency(f);
        logger->SetFileName("Output.wav");
        for (int i = 0; i < 2; ++i) {
            scope.push_back(platform::Create<TNZGKRealSinkPin>(
                &form, nullptr, [this](TGKBasicPin*, PDataTypeID, const platform::Ref<IGKNotifyOperation>& Op, TGKNotifyState) {
                    if (OperationAs<TGKSuppliedBufferOperation>(Op)) ++spectra;
                    return TGKNotifyResult{};
                }));
            spectrum->OutputPins()->GetPin(i)->Connect(scope.back());
        }
        player->OutputPin()->Connect(eq->InputPin());
        if (!Without("spectrum")) eq->OutputPin()->Connect(spectrum->InputPin());
        if (!Without("logger")) eq->OutputPin()->Connect(logger->InputPin());
        eq->OutputPin()->Connect(out->InputPin());
        player->SetEnabled(false);
        player->SetClockSource(TNZClockSource::csExternal);
        player->SetFileName("Demo.wav");
    }
    ~Road()
    {
        for (auto* p : scope) platform::Free(p);
    }
};

namespace wo = platform::waveout;

double ThreadCpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Plays whatever the device holds and runs posted main-thread work.
void Service(wo::VirtualBackend& backend)
{
    if (auto device = backend.LastStream()) device->PlayAll();
    QCoreApplication::processEvents();
}

// The pump loop services the device and the event queue every few buffers,
// not after each one: an application runs its event loop at its own pace,
// and polling an empty queue after every buffer made the harness a visible
// part of the road's time. Every posted message is still processed (the
// last buffer and the wait for the end are serviced too).
constexpr int kServiceEvery = 8;

std::uint64_t PlayedBytes(wo::VirtualBackend& backend)
{
    auto device = backend.LastStream();
    return device ? device->PlayedBytes() : 0;
}

void WholeRoad(benchmark::State& state)
{
    Qt();
    const auto dir = std::filesystem::temp_directory_path() / ("road-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    const auto samples = Signal();
    WriteWave("Demo.wav", samples);
    auto device = std::make_shared<wo::VirtualBackend>();
    device->SetRecording(state.range(0) == 0);
    auto previous = wo::SetBackend(device);
    StartUpPrimitives();
    const int buffers = (kFrames + kBuffer - 1) / kBuffer;
    const bool trace = std::getenv("ROAD_BENCH_TRACE") != nullptr;
    if (trace) {
        void* frame[1];
        ::backtrace(frame, 1);  // loads the unwinder now, not inside the first trace
    }
    double roadSeconds = 0, firSeconds = 0, roadCpu = 0, firCpu = 0;
    std::uint64_t steadyAllocs = 0, steadyBuffers = 0;
    for (auto _ : state) {
        TStreamUnits units;
        {
            Road road;
            road.player->SetEnabled(true);
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuSeconds();
            for (int j = 0; j < buffers; ++j) {
                const std::uint64_t before = gAllocations.load();
                gBufferIndex = j;
                if (trace && j == buffers / 2) gTraceAllocations = true;
                road.player->Pump();
                if ((j + 1) % kServiceEvery == 0 || j == buffers - 1) Service(*device);
                // Steady state: the second half, up to the stream's end.
                if (j >= buffers / 2 && j < buffers - 1) {
                    steadyAllocs += gAllocations.load() - before;
                    ++steadyBuffers;
                }
            }
            gTraceAllocations = false;
            roadCpu += ThreadCpuSeconds() - cpuStart;
            // The road's threads finish their work: every byte is played.
            const auto limit = start + std::chrono::seconds(60);
            while (PlayedBytes(*device) < std::uint64_t(kFrames) * 4 && std::chrono::steady_clock::now() < limit) {
                std::this_thread::yield();
                Service(*device);
            }
            roadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (PlayedBytes(*device) != std::uint64_t(kFrames) * 4) {
                state.SkipWithError("the device did not play the whole stream");
                break;
            }
            road.player->SetEnabled(false);
            Service(*device);
        }
        // The floor: the two channels' FIRs alone over the same audio.
        std::vector<std::int16_t> data = samples;
        EqualizerFilterBank bank;
        EqualizerSettings settings;
        for (double f : kBands) settings.Bands.push_back({f, 1.0});
        bank.Open({2, 16, kRate}, settings);
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        for (int j = 0; j < buffers; ++j) {
            const int frames = std::min(kBuffer, kFrames - j * kBuffer);
            bank.Process(reinterpret_cast<std::uint8_t*>(data.data() + static_cast<std::size_t>(j) * kBuffer * 2),
                         static_cast<std::uint32_t>(frames), [&] { return settings; });
        }
        firSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        firCpu += ThreadCpuSeconds() - cpuStart;
        benchmark::DoNotOptimize(data.data());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["road_x_realtime"] = kSeconds * runs / roadSeconds;
    state.counters["fir_x_realtime"] = kSeconds * runs / firSeconds;
    state.counters["road_over_fir"] = roadSeconds / firSeconds;
    // The same ratio in processor time of the pumping thread alone, up to the
    // last pump: steadier on a loaded machine; it leaves out the output's own
    // threads.
    state.counters["road_over_fir_cpu"] = roadCpu / firCpu;
    state.counters["allocs_per_buffer"] = steadyBuffers ? double(steadyAllocs) / double(steadyBuffers) : 0;
    FinalizePrimitives();
    wo::SetBackend(previous);
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(dir);
}

BENCHMARK(WholeRoad)->ArgName("play_only")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
