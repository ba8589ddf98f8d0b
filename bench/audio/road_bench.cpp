// The whole audio road offline: player (paced by an external clock, one
// buffer a pump) -> equaliser -> spectrum analyser (two channels into
// counting sinks), wave logger ("Output.wav") and audio output on the
// virtual wave device, which plays whatever it holds after every buffer. Over
// 60 s of 44.1 kHz stereo audio (or the 16-bit PCM file ROAD_BENCH_FILE names),
// timed until the device has played the last byte, it reports the factor of
// real time, the heap allocations per buffer in steady state, and, in the
// same run, the two channels' equaliser FIRs alone over the same audio (the
// floor the road is measured against).
//
// RoadAgainstSox runs the road and sox's `fir` effect with the equaliser's
// taps over the same file, file to file, alternated (road, sox, sox, road,
// ...) for 7 rounds, and reports the processor seconds sox takes over the
// road's (all of the process's threads while the road runs), min and median
// over the rounds: above 1 the road processes more audio per processor
// second. Pin the program (taskset) and sox runs on the same cores.
//
// ROAD_BENCH_CHECK=1 prints, after every run, a hash of the spectra and of
// "Output.wav", to see that a change leaves the road's results as they were.
//
// The device records every call and keeps a copy of every byte written and
// played, as the tests need (play_only:0), or only plays, as a sound card does
// (play_only:1): the difference is the device's bookkeeping, not the road's.
#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "audio/equalizer/equalizer_filter_bank.h"
#include "audio/equalizer/kr_graphic_equalizer.h"
#include "audio/logger/kr_wave_logger.h"
#include "audio/output/audio_out.h"
#include "audio/player/kr_wave_player.h"
#include "audio/analysis/kr_spectrum.h"
#include "bench/bench_hash.h"
#include "data/buffers/smart_buffer_manager.h"
#include "data/startup/system_units.h"
#include "data/streams/nz_operations.h"
#include "data/streams/nz_pins.h"
#include "platform/waveout/virtual_device.h"
#include "platform/waveout/wave_out.h"
#include "primitives/binding/startup.h"
#include "tests/support/counted_heap.h"

// Every heap allocation of the process is counted, through every allocation
// function (operator new reaches malloc). With ROAD_BENCH_TRACE set in the
// environment, each one in the steady state records where it was made, in a
// table filled without allocating or writing (printing as they happen slowed
// the road and hid the allocations of its worst rounds); the table is printed
// after the round.
static std::atomic<std::uint64_t> gAllocations{0};
static std::atomic<bool> gTraceAllocations{false};
static std::atomic<int> gBufferIndex{0};
static thread_local bool tTracing = false;

struct TracedAllocation {
    const char* function;
    std::size_t size;
    int buffer;
    int depth;
    void* frames[32];
};
constexpr int kTraced = 4096;
static TracedAllocation gTraced[kTraced];
static std::atomic<int> gTracedCount{0};

static void TraceAllocation(const char* function, std::size_t n)
{
    if (tTracing) return;
    const int slot = gTracedCount.fetch_add(1, std::memory_order_relaxed);
    if (slot >= kTraced) return;
    tTracing = true;
    TracedAllocation& t = gTraced[slot];
    t.function = function;
    t.size = n;
    t.buffer = gBufferIndex.load(std::memory_order_relaxed);
    t.depth = ::backtrace(t.frames, 32);
    tTracing = false;
}

// Prints the recorded allocations and empties the table.
static void PrintTracedAllocations()
{
    const int count = std::min(gTracedCount.exchange(0), kTraced);
    for (int i = 0; i < count; ++i) {
        const TracedAllocation& t = gTraced[i];
        char line[80];
        const int length = std::snprintf(line, sizeof line, "-- %s(%zu) in buffer %d\n", t.function, t.size, t.buffer);
        (void)!::write(2, line, static_cast<std::size_t>(length));
        ::backtrace_symbols_fd(t.frames, t.depth, 2);
    }
}

void CountedHeapCall(const char* function, std::size_t n)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gTraceAllocations.load(std::memory_order_relaxed)) TraceAllocation(function, n);
}

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 60;
constexpr int kFrames = kRate * kSeconds;
constexpr int kBuffer = 1024;
const double kBands[5] = {31.25, 62.5, 125, 250, 500};

// 16-bit PCM audio: the generated signal or a file's.
struct Audio {
    int channels = 2;
    int rate = kRate;
    std::vector<std::int16_t> samples;
    int Frames() const { return static_cast<int>(samples.size() / static_cast<std::size_t>(channels)); }
    double Seconds() const { return double(Frames()) / rate; }
};

Audio Signal()
{
    Audio a;
    a.samples.resize(static_cast<std::size_t>(kFrames) * 2);
    std::uint32_t noise = 7;
    for (int i = 0; i < kFrames; ++i)
        for (int c = 0; c < 2; ++c) {
            noise = noise * 1664525u + 1013904223u;
            double v = 0.02 * ((noise >> 8) / double(1u << 24) * 2 - 1);
            for (int b = 0; b < 5; ++b)
                v += 0.1 * std::sin(2 * std::numbers::pi * kBands[b] * (i + c * 7) / kRate);
            a.samples[static_cast<std::size_t>(i) * 2 + c] = static_cast<std::int16_t>(std::lround(v * 32767));
        }
    return a;
}

// The samples of a 16-bit PCM wave file (its "fmt " and "data" chunks);
// empty samples when it is not one.
Audio ReadWave(const std::string& path)
{
    Audio a;
    std::ifstream f(path, std::ios::binary);
    char riff[12];
    if (!f.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return a;
    bool format = false;
    char head[8];
    while (f.read(head, 8)) {
        std::uint32_t size = 0;
        std::memcpy(&size, head + 4, 4);
        std::vector<char> body(size);
        if (!f.read(body.data(), size)) return Audio{};
        if (size % 2) f.ignore(1);
        if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
            std::uint16_t tag = 0, channels = 0, bits = 0;
            std::uint32_t rate = 0;
            std::memcpy(&tag, body.data(), 2);
            std::memcpy(&channels, body.data() + 2, 2);
            std::memcpy(&rate, body.data() + 4, 4);
            std::memcpy(&bits, body.data() + 14, 2);
            if (tag != 1 || bits != 16 || channels == 0) return a;
            a.channels = channels;
            a.rate = static_cast<int>(rate);
            format = true;
        } else if (std::memcmp(head, "data", 4) == 0 && format) {
            a.samples.resize(size / 2 / a.channels * a.channels);
            std::memcpy(a.samples.data(), body.data(), a.samples.size() * 2);
            return a;
        }
    }
    return Audio{};
}

void WriteWave(const std::string& path, const Audio& audio)
{
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(audio.samples.size() * 2);
    const auto frameBytes = static_cast<std::uint16_t>(audio.channels * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVE", 4);
    f.write("fmt ", 4);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(audio.channels));
    u32(static_cast<std::uint32_t>(audio.rate));
    u32(static_cast<std::uint32_t>(audio.rate) * frameBytes);
    u16(frameBytes);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(audio.samples.data()), bytes);
}

// The audio to run: ROAD_BENCH_FILE's, or the generated signal.
const Audio& Input()
{
    static const Audio audio = [] {
        const char* file = std::getenv("ROAD_BENCH_FILE");
        if (!file) return Signal();
        Audio a = ReadWave(file);
        if (a.samples.empty()) {
            std::fprintf(stderr, "ROAD_BENCH_FILE: %s is not a 16-bit PCM wave file\n", file);
            std::exit(2);
        }
        return a;
    }();
    return audio;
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
    // With ROAD_BENCH_CHECK set, the spectra's bytes are hashed as they arrive
    // (in the road's time, so only for checking that a change keeps them).
    const bool check = std::getenv("ROAD_BENCH_CHECK") != nullptr;
    std::uint64_t spectraHash = benchhash::kFnvStart;

    Road()
    {
        for (double f : kBands)
            eq->Channels()->Add()->SetFrequency(f);
        logger->SetFileName("Output.wav");
        for (int i = 0; i < 2; ++i) {
            scope.push_back(platform::Create<TNZGKRealSinkPin>(
                &form, nullptr,
                [this](TGKBasicPin*, PDataTypeID, const platform::Ref<IGKNotifyOperation>& Op, TGKNotifyState) {
                    if (auto* supplied = OperationAs<TGKSuppliedBufferOperation>(Op)) {
                        ++spectra;
                        if (check)
                            if (auto data = platform::RefCast<INZDataBuffer>(supplied->Buffer))
                                spectraHash = benchhash::Fnv(spectraHash, data->ByteRead(), data->GetByteSize());
                    }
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
        for (auto* p : scope)
            platform::Free(p);
    }
};

namespace wo = platform::waveout;

double CpuSeconds(clockid_t clock)
{
    timespec t{};
    ::clock_gettime(clock, &t);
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

// A player paced by a sound card never runs far ahead of what was played:
// the card's clock holds it back. The pump runs as fast as it can, so on a
// busy processor the output's threads could fall seconds behind and the road
// would hold ever more buffers in flight, which no user's road does. When it
// is this many buffers (0.74 s) ahead, the pump sleeps until the output has
// caught up, as the card's clock would make it wait: sleeping costs no
// processor time, so the road's processor seconds are what they were.
constexpr int kMostAhead = 32;

// The processor time of each of the process's threads (nanoseconds, by
// thread id, with the thread's name), from the scheduler's statistics: with
// ROAD_BENCH_THREADS set, every round prints where its processor time went,
// thread by thread (the output's threads live only while the road plays).
struct ThreadTime {
    std::string name;
    std::uint64_t ns = 0;
    std::uint64_t waitNs = 0; // runnable, waiting for a processor
    std::uint64_t slices = 0; // times the thread was put on a processor
};

std::map<int, ThreadTime> ThreadTimes()
{
    std::map<int, ThreadTime> times;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
        const int tid = std::atoi(entry.path().filename().c_str());
        std::ifstream comm(entry.path() / "comm"), stat(entry.path() / "schedstat");
        ThreadTime t;
        if (!std::getline(comm, t.name) || !(stat >> t.ns >> t.waitNs >> t.slices)) continue;
        times[tid] = t;
    }
    return times;
}

void PrintThreadTimes(const std::map<int, ThreadTime>& before, const std::map<int, ThreadTime>& after)
{
    std::map<std::string, ThreadTime> sums;
    double total = 0;
    for (const auto& [tid, t] : after) {
        const auto it = before.find(tid);
        const bool known = it != before.end();
        ThreadTime& sum = sums[t.name];
        sum.ns += t.ns - (known ? it->second.ns : 0);
        sum.waitNs += t.waitNs - (known ? it->second.waitNs : 0);
        sum.slices += t.slices - (known ? it->second.slices : 0);
        total += (t.ns - (known ? it->second.ns : 0)) * 1e-6;
    }
    // Per thread: processor time, its share, the times it was put on a
    // processor and how long it waited runnable for one.
    std::fprintf(stderr, "threads: %.2f ms", total);
    for (const auto& [name, t] : sums) {
        const double m = t.ns * 1e-6;
        if (m > 0.005)
            std::fprintf(stderr, ", %s %.2f (%.1f%%, %llu runs, %.2f ms waiting)", name.c_str(), m, 100 * m / total,
                         static_cast<unsigned long long>(t.slices), t.waitNs * 1e-6);
    }
    std::fprintf(stderr, "\n");
}

std::uint64_t PlayedBytes(wo::VirtualBackend& backend)
{
    auto device = backend.LastStream();
    return device ? device->PlayedBytes() : 0;
}

// A temporary folder holding "Demo.wav", current while the benchmark runs.
struct Folder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("road-bench-" + std::to_string(::getpid()));
    Folder()
    {
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
        WriteWave("Demo.wav", Input());
    }
    ~Folder()
    {
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        std::filesystem::remove_all(dir);
    }
};

struct RoadRun {
    bool whole = false;    // the device played every byte
    double seconds = 0;    // until the last byte was played
    double pumpCpu = 0;    // the pumping thread, up to the last pump
    double processCpu = 0; // every thread, until the last byte was played
    std::uint64_t steadyAllocs = 0, steadyBuffers = 0;
    // The most buffers pumped but not yet played at once: how far the output
    // fell behind (the road holds them in queues and pools meanwhile).
    int lagMax = 0;
};

RoadRun RunRoad(wo::VirtualBackend& device, bool trace)
{
    const Audio& audio = Input();
    const std::uint64_t totalBytes = audio.samples.size() * 2;
    const int frames = audio.Frames();
    const int buffers = (frames + kBuffer - 1) / kBuffer;
    const std::uint64_t bufferBytes = static_cast<std::uint64_t>(kBuffer) * audio.channels * 2;
    RoadRun run;
    TStreamUnits units;
    Road road;
    road.player->SetEnabled(true);
    const auto start = std::chrono::steady_clock::now();
    const bool threads = std::getenv("ROAD_BENCH_THREADS") != nullptr;
    const std::map<int, ThreadTime> threadsBefore = threads ? ThreadTimes() : std::map<int, ThreadTime>{};
    const double cpuStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID), processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    for (int j = 0; j < buffers; ++j) {
        const std::uint64_t before = gAllocations.load();
        gBufferIndex = j;
        if (trace) gTraceAllocations = j >= buffers / 2 && j < buffers - 1;
        road.player->Pump();
        if ((j + 1) % kServiceEvery == 0 || j == buffers - 1) Service(device);
        auto played = static_cast<int>(PlayedBytes(device) / bufferBytes);
        run.lagMax = std::max(run.lagMax, j + 1 - played);
        while (j + 1 - played > kMostAhead) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            Service(device);
            played = static_cast<int>(PlayedBytes(device) / bufferBytes);
        }
        // Steady state: the second half, up to the stream's end.
        if (j >= buffers / 2 && j < buffers - 1) {
            run.steadyAllocs += gAllocations.load() - before;
            ++run.steadyBuffers;
        }
    }
    gTraceAllocations = false;
    if (trace) {
        std::fprintf(stderr, "round: %llu steady allocations, %d buffers behind at most, %llu storage blocks made\n",
                     static_cast<unsigned long long>(run.steadyAllocs), run.lagMax,
                     static_cast<unsigned long long>(SmartBufferManager().HeapBlocks()));
        PrintTracedAllocations();
    }
    run.pumpCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
    // The road's threads finish their work: every byte is played.
    const auto limit = start + std::chrono::seconds(60);
    while (PlayedBytes(device) < totalBytes && std::chrono::steady_clock::now() < limit) {
        std::this_thread::yield();
        Service(device);
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.processCpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    if (threads) PrintThreadTimes(threadsBefore, ThreadTimes());
    run.whole = PlayedBytes(device) == totalBytes;
    road.player->SetEnabled(false);
    Service(device);
    if (road.check) {
        // The logger's file is whole once its stream has stopped.
        std::ifstream f("Output.wav", std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        std::fprintf(stderr, "check: %d spectra hash %016llx, Output.wav %zu bytes hash %016llx\n", road.spectra,
                     static_cast<unsigned long long>(road.spectraHash), bytes.size(),
                     static_cast<unsigned long long>(benchhash::Fnv(benchhash::kFnvStart, bytes.data(), bytes.size())));
    }
    return run;
}

// The equaliser's taps for the road's bands at gain 1.
EqualizerSettings FlatSettings()
{
    EqualizerSettings settings;
    for (double f : kBands)
        settings.Bands.push_back({f, 1.0});
    return settings;
}

void WholeRoad(benchmark::State& state)
{
    Qt();
    const Audio& audio = Input();
    Folder folder;
    auto device = std::make_shared<wo::VirtualBackend>();
    device->SetRecording(state.range(0) == 0);
    auto previous = wo::SetBackend(device);
    StartUpPrimitives();
    const int frames = audio.Frames();
    const int buffers = (frames + kBuffer - 1) / kBuffer;
    const bool trace = std::getenv("ROAD_BENCH_TRACE") != nullptr;
    if (trace) {
        void* frame[1];
        ::backtrace(frame, 1); // loads the unwinder now, not inside the first trace
    }
    double roadSeconds = 0, firSeconds = 0, roadCpu = 0, firCpu = 0;
    std::uint64_t steadyAllocs = 0, steadyBuffers = 0;
    for (auto _ : state) {
        const RoadRun run = RunRoad(*device, trace);
        if (!run.whole) {
            state.SkipWithError("the device did not play the whole stream");
            break;
        }
        roadSeconds += run.seconds;
        roadCpu += run.pumpCpu;
        steadyAllocs += run.steadyAllocs;
        steadyBuffers += run.steadyBuffers;
        // The floor: the channels' FIRs alone over the same audio.
        std::vector<std::int16_t> data = audio.samples;
        EqualizerFilterBank bank;
        const EqualizerSettings settings = FlatSettings();
        bank.Open({static_cast<std::uint32_t>(audio.channels), 16, double(audio.rate)}, settings);
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        for (int j = 0; j < buffers; ++j) {
            const int n = std::min(kBuffer, frames - j * kBuffer);
            bank.Process(
                reinterpret_cast<std::uint8_t*>(data.data() + static_cast<std::size_t>(j) * kBuffer * audio.channels),
                static_cast<std::uint32_t>(n), [&] { return settings; });
        }
        firSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        firCpu += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
        benchmark::DoNotOptimize(data.data());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["road_x_realtime"] = audio.Seconds() * runs / roadSeconds;
    state.counters["fir_x_realtime"] = audio.Seconds() * runs / firSeconds;
    state.counters["road_over_fir"] = roadSeconds / firSeconds;
    // The same ratio in processor time of the pumping thread alone, up to the
    // last pump: steadier on a loaded machine; it leaves out the output's own
    // threads.
    state.counters["road_over_fir_cpu"] = roadCpu / firCpu;
    state.counters["allocs_per_buffer"] = steadyBuffers ? double(steadyAllocs) / double(steadyBuffers) : 0;
    FinalizePrimitives();
    wo::SetBackend(previous);
}

BENCHMARK(WholeRoad)->ArgName("play_only")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// sox's `fir` effect over "Demo.wav" with `taps`, file to file, without
// dither (the road does not dither either). Returns sox's processor seconds
// (user and system), or a negative value when it failed or left a file of
// another size.
double RunSox(const std::vector<double>& taps)
{
    std::vector<std::string> args{"sox", "-D", "-q", "Demo.wav", "sox-out.wav", "fir"};
    char text[32];
    for (double t : taps) {
        std::snprintf(text, sizeof text, "%.17g", t);
        args.emplace_back(text);
    }
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "sox", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    std::error_code error;
    if (std::filesystem::file_size("sox-out.wav", error) != std::filesystem::file_size("Demo.wav", error)) return -1;
    std::filesystem::remove("sox-out.wav", error);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The road against sox's `fir` with the same taps over the same file, in
// processor seconds, alternated A-B-B-A over kRounds rounds.
constexpr int kRounds = 7;

void RoadAgainstSox(benchmark::State& state)
{
    Qt();
    const Audio& audio = Input();
    Folder folder;
    auto device = std::make_shared<wo::VirtualBackend>();
    device->SetRecording(false);
    auto previous = wo::SetBackend(device);
    StartUpPrimitives();
    EqualizerFilterBank bank;
    bank.Open({static_cast<std::uint32_t>(audio.channels), 16, double(audio.rate)}, FlatSettings());
    const std::vector<double> taps(bank.Taps().begin(), bank.Taps().end());
    std::vector<double> ratios, roadCpu, soxCpu, allocs, steadyAllocs, lags;
    std::uint64_t buffersPerRound = 0;
    for (auto _ : state) {
        for (int r = 0; r < kRounds; ++r) {
            RoadRun run;
            double sox = 0;
            auto road = [&] { run = RunRoad(*device, std::getenv("ROAD_BENCH_TRACE") != nullptr); };
            auto other = [&] { sox = RunSox(taps); };
            if (r % 2 == 0) {
                road();
                other();
            } else {
                other();
                road();
            }
            if (!run.whole || sox < 0) {
                state.SkipWithError(!run.whole ? "the device did not play the whole stream" : "sox failed");
                break;
            }
            buffersPerRound = run.steadyBuffers;
            roadCpu.push_back(run.processCpu);
            soxCpu.push_back(sox);
            ratios.push_back(sox / run.processCpu);
            allocs.push_back(run.steadyBuffers ? double(run.steadyAllocs) / double(run.steadyBuffers) : 0);
            steadyAllocs.push_back(double(run.steadyAllocs));
            lags.push_back(run.lagMax);
        }
    }
    if (!ratios.empty()) {
        state.counters["sox_over_road_cpu_median"] = Median(ratios);
        state.counters["sox_over_road_cpu_min"] = *std::min_element(ratios.begin(), ratios.end());
        state.counters["road_x_realtime_per_cpu_s"] = audio.Seconds() / Median(roadCpu);
        state.counters["sox_x_realtime_per_cpu_s"] = audio.Seconds() / Median(soxCpu);
        // The library prints small values with a unit prefix ("7.7m" is
        // 0.0077 a buffer); the worst round's count says the same plainly.
        state.counters["allocs_per_buffer_max"] = *std::max_element(allocs.begin(), allocs.end());
        state.counters["steady_allocs_max"] = *std::max_element(steadyAllocs.begin(), steadyAllocs.end());
        state.counters["steady_allocs_median"] = Median(steadyAllocs);
        state.counters["buffers_behind_max"] = *std::max_element(lags.begin(), lags.end());
        state.counters["steady_buffers"] = double(buffersPerRound);
        state.counters["rounds"] = double(ratios.size());
        state.counters["audio_s"] = audio.Seconds();
    }
    FinalizePrimitives();
    wo::SetBackend(previous);
}

BENCHMARK(RoadAgainstSox)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
