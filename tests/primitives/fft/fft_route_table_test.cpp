// The map of which kernels may run every cell of an FFT record (its
// candidates, of which the process keeps the fastest), for each copy the
// processor may run, against fft_route_map.txt: a rule moved in the route
// table shows as a diff of that file. After a change meant to move rules, write the
// file again with FFT_ROUTE_MAP_WRITE=1 and review its diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "primitives/fft/fft_plan.h"
#include "primitives/fft/fft_routes.h"
#include "primitives/fft/large/fft_four_step.h"

namespace {

using own::FFTKernel;
using own::SimdLevel;

constexpr int kMapMaxOrder = 30;
const char* const kFFTPlaceNames[own::kFFTPlaces] = {"0", "16", "32", "48", "other"};

const char* CopyName(SimdLevel level)
{
    return level == SimdLevel::Avx512 ? "avx512" : level == SimdLevel::Avx2 ? "avx2" : "baseline";
}

const char* FFTRouteName(own::FFTRoute route)
{
    static const char* const kNames[] = {"Passes",          "Registers",          "RegistersPlaced",
                                         "Blocked",         "BlockedRotated",     "Split",
                                         "FirstPasses",     "FirstPassesInOrder", "FirstPassesInOrderSkewed",
                                         "SplitRotated",    "FourStep",           "RegisterRows",
                                         "FirstPassesApart"};
    return kNames[static_cast<int>(route)];
}

// A kernel's route, and its name where the two differ.
std::string KernelText(const FFTKernel& kernel)
{
    std::string text = FFTRouteName(kernel.route);
    return text == kernel.name ? text : text + " " + kernel.name;
}

// Orders lo ... hi with the same text, a line each: "prefix lo-hi: text"
// (or "prefix lo: text"), so that a moved rule changes only its own lines.
class OrderRuns {
public:
    void Add(int order, const std::string& text)
    {
        if (!runs_.empty() && runs_.back().text == text && runs_.back().hi == order - 1) {
            runs_.back().hi = order;
        } else {
            runs_.push_back({order, order, text});
        }
    }
    std::string Lines(const std::string& prefix) const
    {
        std::string out;
        for (const Run& run : runs_) {
            out += prefix + " " + std::to_string(run.lo) + (run.hi != run.lo ? "-" + std::to_string(run.hi) : "") +
                   ": " + run.text + "\n";
        }
        return out;
    }

private:
    struct Run {
        int lo, hi;
        std::string text;
    };
    std::vector<Run> runs_;
};

// The candidates of a record of the order (a real one's half-length plan
// for real records) for the copies of the level.
own::FFTCellCandidates RecordCandidates(bool real, int order, SimdLevel level)
{
    own::FFTCellCandidates candidates{};
    own::FFTListCandidates(candidates, real ? order - 1 : order, real ? order : 0, level);
    return candidates;
}

template <class Kernel, class Text>
std::string ListText(const own::FFTCandidateList<Kernel>& list, Text text)
{
    std::string out;
    for (int i = 0; i < list.count; ++i) {
        out += (i > 0 ? " | " : "") + text(*list.kernels[i]);
    }
    return out;
}

std::string WayName(const auto& way) { return way.name; }

std::string RouteMap()
{
    std::ostringstream out;
    out << "# Which kernels may run each cell of an FFT record, the first the route table's own choice, of which\n"
           "# the process keeps the fastest: by the copy the processor runs, complex or real records, out of place\n"
           "# or in place, and the places of the source and the destination (bytes into a cache line, or other),\n"
           "# then the record's orders: each candidate's route and its kernel, where their names differ (real\n"
           "# records: the forward's ways / the inverse's ways; then the half-length plan's kernels of the cell).\n"
           "# Split levels: the row bits of each level of the large plans (- blocked). Made by\n"
           "# tests/primitives/fft/fft_route_table_test.cpp from primitives/fft/fft_routes.cpp.\n";
    for (const SimdLevel level : {SimdLevel::Avx512, SimdLevel::Avx2, SimdLevel::Baseline}) {
        for (const bool real : {false, true}) {
            for (int inPlace = 0; inPlace < 2; ++inPlace) {
                for (int src = 0; src < own::kFFTPlaces; ++src) {
                    for (int dst = 0; dst < own::kFFTPlaces; ++dst) {
                        if (inPlace != 0 && src != dst) {
                            continue;
                        }
                        OrderRuns runs;
                        for (int order = 4; order <= kMapMaxOrder; ++order) {
                            const own::FFTCellCandidates candidates = RecordCandidates(real, order, level);
                            const std::string complex = ListText(candidates.complex[inPlace][src][dst], KernelText);
                            runs.Add(order, real ? ListText(candidates.realForward[inPlace][src][dst],
                                                            WayName<own::FFTRealForwardKernel>) +
                                                       " / " +
                                                       ListText(candidates.realInverse[inPlace][src][dst],
                                                                WayName<own::FFTRealInverseKernel>) +
                                                       "; " + complex
                                                 : complex);
                        }
                        out << runs.Lines(std::string(CopyName(level)) + (real ? " real " : " complex ") +
                                          (inPlace != 0 ? "in place " : "out of place ") + kFFTPlaceNames[src] +
                                          " -> " + kFFTPlaceNames[dst] + ",");
                    }
                }
            }
        }
        OrderRuns levels;
        for (int m = 10; m <= kMapMaxOrder; ++m) {
            if (m >= own::kFFTFourStepMinOrder && m <= own::kFFTFourStepMaxOrder) {
                continue; // the four steps' own plans have theirs
            }
            const own::FFTSplitShape split = own::FFTChooseSplit(m, level);
            std::string text = split.rowBits[0] == 0 ? "-" : std::to_string(split.rowBits[0]);
            for (int depth = 1; depth < own::kFFTMaxSplitLevels && split.rowBits[depth] != 0; ++depth) {
                text += "+" + std::to_string(split.rowBits[depth]);
            }
            levels.Add(m, text);
        }
        out << levels.Lines(std::string(CopyName(level)) + " split levels,");
    }
    return out.str();
}

std::string RouteMapFile() { return std::string(WP_TEST_SOURCE_DIR) + "/fft/fft_route_map.txt"; }

TEST(FFTRouteTable, EveryCellRunsTheKernelTheMapKeeps)
{
    const std::string map = RouteMap();
    if (std::getenv("FFT_ROUTE_MAP_WRITE") != nullptr) {
        std::ofstream(RouteMapFile()) << map;
    }
    std::ifstream file(RouteMapFile());
    ASSERT_TRUE(file) << RouteMapFile();
    const std::string kept((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (map == kept) {
        return;
    }
    std::istringstream keptLines(kept), mapLines(map);
    std::string keptLine, mapLine;
    for (int line = 1;; ++line) {
        const bool moreKept = static_cast<bool>(std::getline(keptLines, keptLine));
        const bool moreMap = static_cast<bool>(std::getline(mapLines, mapLine));
        if (!moreKept) keptLine = "(end of file)";
        if (!moreMap) mapLine = "(end of map)";
        ASSERT_EQ(mapLine, keptLine) << "line " << line << " of " << RouteMapFile()
                                     << " (FFT_ROUTE_MAP_WRITE=1 writes it anew; review its diff)";
    }
}

// A record's tables are those of the four steps or those of its other
// kernels, never both: the four steps are all of its cells' candidates or
// none.
TEST(FFTRouteTable, FourStepsTakeEveryCellOfARecordOrNone)
{
    for (const SimdLevel level : {SimdLevel::Avx512, SimdLevel::Avx2, SimdLevel::Baseline}) {
        for (const bool real : {false, true}) {
            for (int order = 4; order <= kMapMaxOrder; ++order) {
                const own::FFTCellCandidates candidates = RecordCandidates(real, order, level);
                int fourStep = 0, all = 0;
                for (const auto& where : candidates.complex) {
                    for (const auto& from : where) {
                        for (const auto& list : from) {
                            for (int i = 0; i < list.count; ++i) {
                                fourStep += list.kernels[i]->route == own::FFTRoute::FourStep ? 1 : 0;
                                ++all;
                            }
                        }
                    }
                }
                EXPECT_TRUE(fourStep == 0 || fourStep == all) << CopyName(level) << " order " << order;
            }
        }
    }
}

// Every record the route table can make finds, for each candidate of each of
// its cells, the tables that kernel reads: no rule gives a route at an order
// where the tables it needs do not exist (a record would then not be made).
TEST(FFTRouteTable, EveryCellFindsTheTablesItsRecordBuilds)
{
    for (const SimdLevel level : {SimdLevel::Avx512, SimdLevel::Avx2, SimdLevel::Baseline}) {
        for (const bool real : {false, true}) {
            for (int order = 4; order <= kMapMaxOrder; ++order) {
                const int m = real ? order - 1 : order;
                const own::FFTPlanTables tables =
                    own::FFTTablesFor(RecordCandidates(real, order, level), m, own::FFTChooseSplit(m, level));
                EXPECT_TRUE(tables.served) << CopyName(level) << (real ? " real" : " complex") << " order " << order;
            }
        }
    }
}

} // namespace
