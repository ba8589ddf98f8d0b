#include "primitives/fft/fft_choose.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "primitives/fft/fft_routes.h"
#include "primitives/fft/fft_tables.h"
#include "primitives/fft/real/fft_real_pipeline.h"

namespace own {

namespace {

constexpr int kOrders = 31;

// Each candidate runs on a fixed pattern, which gives its bits, kSamples
// times, the candidates in turn, and its fastest sample counts: the least
// disturbed by the other work of the machine. A sample runs the forward
// transform (the inverse is its mirror, step for step) as many times as make
// kSamplePoints points, so that a sample at small orders is well above the
// clock's resolution; where that is one call, the run that gives the bits is
// the first sample. So few runs keep the first record of an order within a
// tenth of the time FFTW_MEASURE plans the transform in (MEASUREMENTS.md).
constexpr int kSamples = 3;
constexpr std::size_t kSamplePoints = 1024;

struct Choice {
    std::mutex lock;
    std::atomic<bool> made{false};
    FFTCells cells{};
};

Choice (&Choices())[2][kOrders]
{
    static Choice choices[2][kOrders];
    return choices;
}

bool IsReal(const FFTSpecRecord* spec) { return spec->id == kFFTSpecIdReal; }

Choice& ChoiceOf(const FFTSpecRecord* spec) { return Choices()[IsReal(spec) ? 1 : 0][spec->order]; }

// The order of the record's complex plan.
int PlanOrder(const FFTSpecRecord* spec) { return IsReal(spec) ? spec->order - 1 : spec->order; }

// Bytes past a cache line of each place (see FFTPlaceOf).
constexpr std::size_t kPlaceOffsets[kFFTPlaces] = {0, 16, 32, 48, 8};

// A source and a destination of one transform of the record, each at any
// place, and a work buffer of the record's work size.
class TimingRoom {
public:
    explicit TimingRoom(const FFTSpecRecord* spec)
        : values_(std::size_t{2} << PlanOrder(spec)),
          bytes_(FFTRound64(values_ * sizeof(double))),
          data_(FFTAlloc(2 * (bytes_ + 64))),
          work_(spec->workSize > 0 ? FFTAlloc(static_cast<std::size_t>(spec->workSize)) : nullptr),
          ready_(data_ != nullptr && (spec->workSize == 0 || work_ != nullptr))
    {
        // Their pages in before any run is timed.
        if (ready_) {
            std::memset(data_, 0, 2 * (bytes_ + 64));
            if (work_ != nullptr) {
                std::memset(work_, 0, static_cast<std::size_t>(spec->workSize));
            }
        }
    }
    TimingRoom(const TimingRoom&) = delete;
    TimingRoom& operator=(const TimingRoom&) = delete;
    ~TimingRoom()
    {
        FFTFree(data_);
        FFTFree(work_);
    }

    bool Ready() const { return ready_; }
    double* Source(int place) const { return At(kPlaceOffsets[place]); }
    double* Destination(int place) const { return At(bytes_ + 64 + kPlaceOffsets[place]); }
    Ipp8u* Work() const { return static_cast<Ipp8u*>(work_); }

    // The source of a transform (2^(m+1) doubles: complex values, reals or a
    // packed spectrum) as a fixed pattern in [-0.5, 0.5).
    void Fill(double* src) const
    {
        for (std::size_t k = 0; k < values_; ++k) {
            src[k] = static_cast<double>((k * 2654435761u >> 8) & 0xffff) / 65536.0 - 0.5;
        }
    }
    // The bits of a result of that many doubles (four lanes, so that the
    // hash keeps up with the transform it follows).
    std::uint64_t Hash(const double* dst) const
    {
        std::uint64_t lanes[4] = {14695981039346656037u, 1, 2, 3};
        for (std::size_t k = 0; k < values_; ++k) {
            std::uint64_t word = 0;
            std::memcpy(&word, dst + k, sizeof word);
            lanes[k & 3] = (lanes[k & 3] ^ word) * 1099511628211u;
        }
        return lanes[0] ^ (lanes[1] * 3) ^ (lanes[2] * 5) ^ (lanes[3] * 7);
    }

private:
    double* At(std::size_t offset) const
    {
        return reinterpret_cast<double*>(static_cast<unsigned char*>(data_) + offset);
    }

    std::size_t values_, bytes_;
    void* data_;
    void* work_;
    bool ready_;
};

using Clock = std::chrono::steady_clock;

// The cells the transforms read: out of place by the source's and the
// destination's places, then in place by the data's (see FFTCells::At).
constexpr int kCells = kFFTPlaces * kFFTPlaces + kFFTPlaces;
struct Cell {
    int inPlace, src, dst;
};
constexpr Cell CellAt(int index)
{
    return index < kFFTPlaces * kFFTPlaces ? Cell{0, index / kFFTPlaces, index % kFFTPlaces}
                                           : Cell{1, index - kFFTPlaces * kFFTPlaces, index - kFFTPlaces * kFFTPlaces};
}

// A cell's candidates: the bits each gives and its fastest sample (0 where
// the cell has one candidate, which is not timed).
struct Trials {
    int count = 0;
    std::uint64_t bits[kFFTMaxCandidates]{};
    Clock::duration best[kFFTMaxCandidates]{};
};

// select(i) puts candidate i in its cell, bits(took) runs it once on the
// pattern and gives its results' bits (and in `took` the time of that run,
// a sample where a sample is one call), run() transforms once for the timing,
// fill() puts the pattern back in place before each sample (so that repeated
// transforms in place grow no larger than a few of them make it; a source
// apart is not written). A candidate over a quarter slower than the fastest
// in its first two samples takes no more.
template <class Select, class Bits, class Fill, class Run>
Trials Try(int count, std::size_t calls, Select select, Bits bits, Fill fill, Run run)
{
    Trials trials;
    trials.count = count;
    for (int i = 0; i < count; ++i) {
        select(i);
        Clock::duration took{};
        trials.bits[i] = bits(took);
        trials.best[i] = calls == 1 ? took : Clock::duration::max();
    }
    if (count < 2) {
        trials.best[0] = Clock::duration{};
        return trials;
    }
    // The run that gives the bits is a sample where a sample is one call; a
    // kernel's first run in the process is slow (its code comes in), so
    // every candidate takes one sample after it.
    const int first = calls == 1 ? 1 : 0;
    for (int sample = first; sample < kSamples; ++sample) {
        const Clock::duration fastest = *std::min_element(trials.best, trials.best + count);
        for (int i = 0; i < count; ++i) {
            if (sample > first && trials.best[i] > fastest + fastest / 4) {
                continue;
            }
            select(i);
            fill();
            const Clock::time_point start = Clock::now();
            for (std::size_t call = 0; call < calls; ++call) {
                run();
            }
            trials.best[i] = std::min(trials.best[i], Clock::now() - start);
        }
    }
    return trials;
}

// The fastest candidate of the cell that gives the bits, or -1 when none
// does.
int FastestWith(const Trials& trials, std::uint64_t bits)
{
    int fastest = -1;
    for (int i = 0; i < trials.count; ++i) {
        if (trials.bits[i] == bits && (fastest < 0 || trials.best[i] < trials.best[fastest])) {
            fastest = i;
        }
    }
    return fastest;
}

// The candidate each cell takes. A record gives the same bits wherever its
// data lie and in place or not, as the route table's first choices give
// them: each cell takes its fastest candidate of the bits of its first; or,
// where a set of candidates giving the same bits serves every cell and its
// fastest in each cell take less time together, each cell its fastest of that
// set (the first such set in the table's order, from the first cell's first
// candidate, of the fastest).
void Pick(const Trials (&trials)[kCells], int (&pick)[kCells])
{
    Clock::duration least{};
    for (int c = 0; c < kCells; ++c) {
        pick[c] = FastestWith(trials[c], trials[c].bits[0]);
        least += trials[c].best[pick[c]];
    }
    bool found = false;
    std::uint64_t chosen = 0;
    for (const Trials& cell : trials) {
        for (int i = 0; i < cell.count; ++i) {
            Clock::duration total{};
            bool serves = true;
            for (const Trials& other : trials) {
                const int fastest = FastestWith(other, cell.bits[i]);
                serves = serves && fastest >= 0;
                total += fastest >= 0 ? other.best[fastest] : Clock::duration{};
            }
            if (serves && total < least) {
                found = true;
                chosen = cell.bits[i];
                least = total;
            }
        }
    }
    if (found) {
        for (int c = 0; c < kCells; ++c) {
            pick[c] = FastestWith(trials[c], chosen);
        }
    }
}

// The in-place cells that FFTCells::At never reads take the kernels of the
// cells it reads for their destination's place, as the table gives them.
template <class Kernel>
void MirrorInPlace(FFTCells::Table<Kernel>& table)
{
    for (int src = 0; src < kFFTPlaces; ++src) {
        for (int dst = 0; dst < kFFTPlaces; ++dst) {
            table[1][src][dst] = table[1][dst][dst];
        }
    }
}

// Chooses the candidates of one table of the cells: try(cell, source,
// destination) gives a cell's trials, its candidate in the cell at the end.
template <class Kernel, class TryCell>
void ChooseTable(FFTCells::Table<Kernel>& cells, const FFTCellCandidates::Table<Kernel>& candidates,
                 const TimingRoom& room, TryCell tryCell)
{
    Trials trials[kCells];
    for (int c = 0; c < kCells; ++c) {
        const Cell cell = CellAt(c);
        double* dst = room.Destination(cell.dst);
        room.Fill(cell.inPlace != 0 ? dst : room.Source(cell.src));
        trials[c] = tryCell(cells[cell.inPlace][cell.src][cell.dst], candidates[cell.inPlace][cell.src][cell.dst],
                            cell.inPlace != 0 ? dst : room.Source(cell.src), dst);
    }
    int pick[kCells];
    Pick(trials, pick);
    for (int c = 0; c < kCells; ++c) {
        const Cell cell = CellAt(c);
        cells[cell.inPlace][cell.src][cell.dst] = candidates[cell.inPlace][cell.src][cell.dst].kernels[pick[c]];
    }
    MirrorInPlace(cells);
}

// The bits of a transform of the pattern (put in place, where the source is
// the destination) by run(src, dst), and its time.
template <class Run>
std::uint64_t BitsOf(const TimingRoom& room, double* src, double* dst, Run run, Clock::duration& took)
{
    if (src == dst) {
        room.Fill(src);
    }
    const Clock::time_point start = Clock::now();
    run(src, dst);
    took = Clock::now() - start;
    return room.Hash(dst);
}

// A cell's trials, for ChooseTable: run(kernel, src, dst) transforms once
// with the kernel the cell holds, selected() follows each candidate's taking
// its cell.
template <class Run, class Selected>
auto CellTrials(const TimingRoom& room, std::size_t calls, Run run, Selected selected)
{
    return [&room, calls, run, selected](auto& cell, const auto& list, double* src, double* dst) {
        const auto once = [&](double* from, double* to) { run(cell, from, to); };
        return Try(
            list.count, calls,
            [&](int i) {
                cell = list.kernels[i];
                selected();
            },
            [&](Clock::duration& took) { return BitsOf(room, src, dst, once, took); },
            [&] {
                if (src == dst) {
                    room.Fill(src);
                }
            },
            [&] { once(src, dst); });
    };
}

void ChooseComplex(FFTSpecRecord* spec, const FFTCellCandidates& candidates, const TimingRoom& room, std::size_t calls)
{
    const int m = PlanOrder(spec);
    const auto forward = [spec, m, &room](const FFTKernel* kernel, double* from, double* to) {
        kernel->forward(spec, reinterpret_cast<Ipp64fc*>(from), reinterpret_cast<Ipp64fc*>(to), m, room.Work());
    };
    ChooseTable(spec->cells.complex, candidates.complex, room, CellTrials(room, calls, forward, [] {}));
}

// The real ways, each with the half-length kernels already chosen.
void ChooseReal(FFTSpecRecord* spec, const FFTCellCandidates& candidates, const TimingRoom& room, std::size_t calls)
{
    const auto halves = [spec] { FFTSetRealHalves(spec->cells); };
    const auto forward = [spec, &room](const auto&, double* src, double* dst) {
        (void)FFTRealFwdPacked(spec, src, dst, room.Work());
    };
    const auto inverse = [spec, &room](const auto&, double* src, double* dst) {
        (void)FFTRealInvPacked(spec, src, 0.0, dst, room.Work());
    };
    halves();
    ChooseTable(spec->cells.realForward, candidates.realForward, room, CellTrials(room, calls, forward, halves));
    halves();
    ChooseTable(spec->cells.realInverse, candidates.realInverse, room, CellTrials(room, calls, inverse, halves));
    halves();
}

bool AnyCellHasChoice(const FFTCellCandidates& candidates)
{
    for (int c = 0; c < kCells; ++c) {
        const Cell cell = CellAt(c);
        if (candidates.complex[cell.inPlace][cell.src][cell.dst].count > 1 ||
            candidates.realForward[cell.inPlace][cell.src][cell.dst].count > 1 ||
            candidates.realInverse[cell.inPlace][cell.src][cell.dst].count > 1) {
            return true;
        }
    }
    return false;
}

// Times the candidates of the record's cells and leaves the chosen in them.
IppStatus Measure(FFTSpecRecord* spec)
{
    const bool real = IsReal(spec);
    const int m = PlanOrder(spec);
    FFTCellCandidates candidates;
    FFTListCandidates(candidates, m, real ? spec->order : 0, FFTCopyLevel());
    if (!AnyCellHasChoice(candidates)) {
        return ippStsNoErr;
    }
    const TimingRoom room(spec);
    if (!room.Ready()) {
        return ippStsMemAllocErr;
    }
    const std::size_t calls = std::max<std::size_t>(1, kSamplePoints >> m);
    ChooseComplex(spec, candidates, room, calls);
    if (real) {
        ChooseReal(spec, candidates, room, calls);
    }
    return ippStsNoErr;
}

} // namespace

const FFTCells* FFTChosenCells(const FFTSpecRecord* spec)
{
    const Choice& choice = ChoiceOf(spec);
    return choice.made.load(std::memory_order_acquire) ? &choice.cells : nullptr;
}

IppStatus FFTChooseKernels(FFTSpecRecord* spec)
{
    Choice& choice = ChoiceOf(spec);
    if (!choice.made.load(std::memory_order_acquire)) {
        const std::lock_guard<std::mutex> hold(choice.lock);
        if (!choice.made.load(std::memory_order_relaxed)) {
            if (const IppStatus status = Measure(spec); status != ippStsNoErr) {
                return status;
            }
            choice.cells = spec->cells;
            choice.made.store(true, std::memory_order_release);
            return ippStsNoErr;
        }
    }
    spec->cells = choice.cells;
    return ippStsNoErr;
}

void FFTForgetChoices()
{
    for (auto& kind : Choices()) {
        for (Choice& choice : kind) {
            const std::lock_guard<std::mutex> hold(choice.lock);
            choice.made.store(false, std::memory_order_release);
        }
    }
}

} // namespace own
