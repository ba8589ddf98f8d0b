// test-program: own
// Every bound entry point called from a valid base with each argument varied
// alone (argument_probe_table.h), each call in a child process: the base must
// succeed; a varied call may return any status but must not crash, hang,
// raise a sanitizer report or, when refused with -6, -8, -10 or -14, have
// written any destination.
#include <gtest/gtest.h>

#include "tests/image/probe/argument_probe_table.h"

#include "image/binding/image_units.h"
#include "platform/loader/library_loader.h"
#include "primitives/binding/startup.h"

#include <csignal>
#include <cstring>
#include <map>
#include <string>

// A sanitizer's report ends the child with a failure the parent sees, and is
// printed with its stack; an allocation too large for the heap returns nil as
// it would without the sanitizer (some varied sizes ask for that much).
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1:abort_on_error=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

namespace {

using namespace argument_probe;

constexpr int kShards = 8;

// The entry each name is bound to when no library is present: its own implementation.
class BoundEntries {
public:
    static const BoundEntries& Get()
    {
        static const BoundEntries entries;
        return entries;
    }
    std::map<std::string, GenericEntry> own;

private:
    BoundEntries()
    {
        const char* const absent = "libwp-absent-library.so";
        for (const char* name : {"ipps-5.1.dll", "ippcore-5.1.dll", "ippi-5.1.dll", "ippcc-5.1.dll", "ddraw.dll",
                                 "dsound.dll", "d3d9.dll"})
            platform::MapLibraryName(name, absent);
        JoinImageUnitsToStartUp();
        StartUpPrimitives();
        for (const PrimitivesUnit& unit : PrimitivesUnits()) {
            if (!unit.bindings) continue;
            for (const Binding& row : unit.bindings()) {
                // A name without an own implementation stays nil and is not probed.
                if (WhatServes(row) == BoundTo::own) own.emplace(row.name, BoundEntry(row));
            }
        }
    }
};

std::string Ending(const Outcome& outcome)
{
    if (outcome.signal == SIGALRM) return "did not return within 30 s";
    if (outcome.signal != 0)
        return "killed by signal " + std::to_string(outcome.signal) + " (" + strsignal(outcome.signal) + ")";
    if (outcome.exitCode != 0) return "exited with code " + std::to_string(outcome.exitCode);
    if (!outcome.report.returned) return "exited without returning";
    return "";
}

// Everything wrong with one call, empty when nothing is.
std::string Judge(const ProbeRow& row, const std::vector<Kind>& kinds, const Variation& variation,
                  const Outcome& outcome)
{
    std::string fault = Ending(outcome);
    const int status = outcome.report.status;
    if (fault.empty() && variation.what == Variation::What::base && status != 0)
        fault = "the base call returned " + std::to_string(status) + ", not 0";
    if (fault.empty() && variation.what == Variation::What::sameBuffer && (row.flags & kSame) && status != 0)
        fault = "returned " + std::to_string(status) + " where its header allows the same buffer in and out";
    const bool writesOnRefusal = (row.flags & kZeroDivisorCompletes) && status == -10;
    if (fault.empty() && outcome.report.wroteOnRefusal && !writesOnRefusal)
        fault = "refused with " + std::to_string(status) + " but wrote a destination";
    if (fault.empty()) return fault;
    std::string message = std::string(row.name) + ": " + variation.Describe(kinds, row.kinds) + ": " + fault;
    if (!outcome.stderrText.empty()) message += "\n" + outcome.stderrText.substr(0, 6000);
    return message;
}

TEST(ArgumentProbeTable, NamesEveryEntryPointWithAnOwnImplementationOnce)
{
    const BoundEntries& bound = BoundEntries::Get();
    std::map<std::string, int> rows;
    for (const ProbeRow& row : kProbeRows) {
        ++rows[row.name];
        EXPECT_TRUE(bound.own.count(row.name)) << row.name << " has a row but no own implementation is bound";
        std::vector<Kind> kinds;
        EXPECT_NO_THROW(kinds = ParseKinds(row.kinds)) << row.name;
        EXPECT_EQ(kinds.size(), row.access.types().size()) << row.name << ": one kind per argument";
    }
    for (const auto& [name, count] : rows)
        EXPECT_EQ(count, 1) << name;
    for (const auto& [name, entry] : bound.own)
        EXPECT_TRUE(rows.count(name)) << name << " is bound to its own implementation but has no row";
}

class ArgumentProbe : public ::testing::TestWithParam<int> {};

TEST_P(ArgumentProbe, NoCallFaults)
{
    const BoundEntries& bound = BoundEntries::Get();
    int index = 0, calls = 0;
    for (const ProbeRow& row : kProbeRows) {
        if (index++ % kShards != GetParam()) continue;
        const auto entry = bound.own.find(row.name);
        if (entry == bound.own.end()) continue; // the table test reports it
        const std::vector<Kind> kinds = ParseKinds(row.kinds);
        const std::vector<ArgType> types = row.access.types();
        ASSERT_EQ(kinds.size(), types.size()) << row.name;
        for (const Variation& variation : Variations(kinds, types, (row.flags & kSignedSteps) != 0)) {
            const Outcome outcome = RunInChild(row.access, entry->second, kinds, variation);
            ++calls;
            const std::string fault = Judge(row, kinds, variation, outcome);
            if (!fault.empty()) ADD_FAILURE() << fault;
        }
    }
    EXPECT_GT(calls, 0);
    RecordProperty("calls", calls);
}

INSTANTIATE_TEST_SUITE_P(Shards, ArgumentProbe, ::testing::Range(0, kShards));

} // namespace
