// test-program: own
#include <gtest/gtest.h>

#include "platform/loader/library_loader.h"
#include "primitives/binding/ipp_loader.h"
#include "primitives/binding/kr_basic_dispatcher.h"
#include "primitives/binding/kr_dispatcher.h"
#include "primitives/binding/nz_basic_dispatcher.h"
#include "primitives/binding/nz_norm_dispatcher.h"
#include "primitives/binding/nz_scope_dispatcher.h"
#include "primitives/binding/startup.h"

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks how the primitive units fill their function variables when libraries are present, absent
// or corrupt. Each test that binds calls StartWith, which maps the four library names to chosen
// files and then starts the units; TearDown finalises them. In between, the tests walk the binding
// tables through AllRows or Row and compare what serves a row with its own implementation or the
// library's export. They also call some bound variables, where the returned number tells which
// library answered. The library handles and bound variables belong to the process, so the mapping
// must come before the start.
const char* const kIpps = "ipps-5.1.dll";
const char* const kCore = "ippcore-5.1.dll";
const char* const kIppi = "ippi-5.1.dll";
const char* const kIppcc = "ippcc-5.1.dll";
// Libraries a test leaves out are mapped to this name, so that a real one installed on the machine
// is not loaded in their place.
const char* const kAbsent = "libwp-absent-library.so";

// Every member defaults to the absent library, so a test names only what it wants loaded: `{}`
// starts with none, `{.core = ...}` with the core library alone.
struct Libraries {
    const char* signal = kAbsent;
    const char* core = kAbsent;
    const char* image = kAbsent;
    const char* colour = kAbsent;
};

// Every (unit, row) of the five signal units.
struct UnitRow {
    std::string unit;
    // Points into the unit's own table and is used after the loop over that table has ended, so
    // the tables must outlive the list.
    const Binding* row;
};

std::vector<UnitRow> AllRows()
{
    std::vector<UnitRow> rows;
    for (const auto& unit : PrimitivesUnits()) {
        // Units may have no binding table; the two loader units are in the start order but not
        // among the five units expected to have one.
        if (!unit.bindings) continue;
        for (const Binding& row : unit.bindings())
            rows.push_back({unit.name, &row});
    }
    return rows;
}

// Finds a row by its exact name. A missing name fails the test without stopping it, and the caller
// gets an empty row; that row is static because a reference to it is returned.
const Binding& Row(std::span<const Binding> table, const char* name)
{
    for (const Binding& row : table)
        if (std::strcmp(row.name, name) == 0) return row;
    ADD_FAILURE() << "no row " << name;
    static const Binding none{};
    return none;
}

class BindingUnits : public ::testing::Test {
protected:
    // Maps all four names on every call, so that no test depends on a mapping an earlier one left.
    // A failed assertion returns from this function only, not from the test, and leaves started_
    // false.
    void StartWith(const Libraries& libs)
    {
        ASSERT_TRUE(platform::MapLibraryName(kIpps, libs.signal));
        ASSERT_TRUE(platform::MapLibraryName(kCore, libs.core));
        ASSERT_TRUE(platform::MapLibraryName(kIppi, libs.image));
        ASSERT_TRUE(platform::MapLibraryName(kIppcc, libs.colour));
        StartUpPrimitives();
        started_ = true;
    }

    void TearDown() override
    {
        // Finalises only what was started: the tests that merely read the tables never call
        // StartWith, and one finalises by itself.
        if (started_) FinalizePrimitives();
    }

    // The address a library handle exports under a name (independent of the binding).
    static GenericEntry Export(platform::LibraryHandle lib, const char* name)
    {
        return reinterpret_cast<GenericEntry>(platform::GetProcAddress(lib, name));
    }

    // Asserts that the named rows hold their library entry and all other rows do not.
    static void ExpectLibraryRowsExactly(const std::map<std::string, std::set<std::string>>& libraryRows)
    {
        for (const auto& [unit, row] : AllRows()) {
            const auto it = libraryRows.find(unit);
            const bool expectLibrary = it != libraryRows.end() && it->second.count(row->name);
            // Checks both directions: a listed row that misses its library entry fails, and so
            // does an unlisted row that got one. Unlisted rows must moreover hold their own
            // implementation, not just something other than the library's.
            EXPECT_EQ(WhatServes(*row) == BoundTo::library, expectLibrary) << unit << "." << row->name;
            if (!expectLibrary) {
                EXPECT_EQ(BoundEntry(*row), row->own) << unit << "." << row->name;
            }
        }
    }

    bool started_ = false;
};

// The argument types are deduced apart from the function's, so a null pointer must be passed as
// nullptr: a literal 0 would arrive as an int, which does not convert to a pointer.
template <typename F, typename... A>
int CallStatus(F* fn, A... args)
{
    return fn(args...);
}

} // namespace

TEST_F(BindingUnits, TablesHoldTheUnitsNamesOnceEach)
{
    const std::map<std::string, std::pair<int, int>> expected{
        // unit: (names, names looked up in the image libraries)
        {"KRBasicDispatcher", {54, 36}}, {"NZBasicDispatcher", {174, 6}}, {"NZNormDispatcher", {1, 0}},
        {"KRDispatcher", {31, 4}},       {"NZScopeDispatcher", {9, 1}},
    };
    // Sums the names per unit, so a name bound by two units counts twice: 54 + 174 + 1 + 31 + 9 =
    // 269.
    int total = 0;
    for (const auto& unit : PrimitivesUnits()) {
        if (!unit.bindings) continue;
        std::set<std::string> names;
        int imageNames = 0;
        for (const Binding& row : unit.bindings()) {
            // insert reports false in `second` when the set already holds the name, which is how a
            // duplicate within one unit shows.
            EXPECT_TRUE(names.insert(row.name).second) << unit.name << " binds " << row.name << " twice";
            if (std::strncmp(row.name, "ippi", 4) == 0) ++imageNames;
        }
        // Must stop the test here, since at() below throws for a unit that is not in the map.
        ASSERT_TRUE(expected.count(unit.name)) << unit.name;
        EXPECT_EQ(static_cast<int>(names.size()), expected.at(unit.name).first) << unit.name;
        EXPECT_EQ(imageNames, expected.at(unit.name).second) << unit.name;
        total += static_cast<int>(names.size());
    }
    EXPECT_EQ(total, 269);
}

TEST_F(BindingUnits, UnitsStartInTheirOrder)
{
    std::vector<std::string> names;
    for (const auto& unit : PrimitivesUnits())
        names.push_back(unit.name);
    // The two loaders come first because the rows of the five units after them are looked up in
    // the library handles the loaders hold.
    EXPECT_EQ(names, (std::vector<std::string>{"RQIPPSLoader", "RQIPPILoader", "KRBasicDispatcher", "NZBasicDispatcher",
                                               "NZNormDispatcher", "KRDispatcher", "NZScopeDispatcher"}));
}

TEST_F(BindingUnits, WithoutLibrariesEveryNameHoldsItsOwnImplementation)
{
    StartWith({});
    EXPECT_EQ(RQIPPSLoader::SignalLibrary, nullptr);
    EXPECT_EQ(RQIPPSLoader::CoreLibrary, nullptr);
    EXPECT_EQ(RQIPPILoader::ImageLibrary, nullptr);
    EXPECT_EQ(RQIPPILoader::ColourLibrary, nullptr);
    EXPECT_EQ(RQIPPSLoader::ippGetCpuType(), 0);
    for (const auto& [unit, row] : AllRows()) {
        EXPECT_EQ(BoundEntry(*row), row->own) << unit << "." << row->name;
        // Nil exactly where no own implementation exists (yet).
        EXPECT_EQ(WhatServes(*row) == BoundTo::nil, row->own == nullptr) << unit << "." << row->name;
    }
    // Checks the variable callers use as well as its row: with no library and no own
    // implementation it is null, so it must be tested before a call.
    EXPECT_EQ(NZBasicDispatcher::ippsSVD_64f_D2L, nullptr);
    EXPECT_EQ(Row(NZBasicDispatcher::Bindings(), "ippsSVD_64f_D2L").own, nullptr);
}

// The equality holds for a start without libraries. With the signal library loaded,
// ippsFFTFwd_RToCCS_64f comes from the library in KRDispatcher but not in NZBasicDispatcher, as
// StateFamiliesAreNeverMixed checks.
TEST_F(BindingUnits, NamesSharedByTwoUnitsResolveToOneImplementation)
{
    StartWith({});
    std::map<std::string, std::vector<const Binding*>> byName;
    for (const auto& [unit, row] : AllRows())
        byName[row->name].push_back(row);
    int shared = 0;
    for (const auto& [name, rows] : byName) {
        if (rows.size() < 2) continue;
        ++shared;
        for (const Binding* row : rows) {
            EXPECT_EQ(row->own, rows.front()->own) << name;
            EXPECT_EQ(BoundEntry(*row), BoundEntry(*rows.front())) << name;
        }
    }
    EXPECT_EQ(shared, 9); // ConjCcs, the real FFT trio, the FIR pair, two conversions, ippiSet_8u_C4R
}

TEST_F(BindingUnits, SignalLibraryServesTheNamesItExports)
{
    StartWith({.signal = "libwpfake_ipps.so"});
    ASSERT_NE(RQIPPSLoader::SignalLibrary, nullptr);
    const auto lib = RQIPPSLoader::SignalLibrary;

    // ippsSVD_64f_D2L, null without libraries, is filled here. ippsDivC_8u_ISfs is exported by
    // this library too but is not listed, because its rule is ownOnly.
    ExpectLibraryRowsExactly({
        {"NZBasicDispatcher",
         {"ippsAdd_64f", "ippsConvert_64f32f", "ippsSVD_64f_D2L", "ippsFFTInitAlloc_C_64fc", "ippsFFTFree_C_64fc",
          "ippsFFTFwd_CToC_64fc", "ippsFFTInv_CToC_64fc"}},
        {"KRBasicDispatcher", {"ippsAddC_8u_ISfs"}},
        {"NZNormDispatcher", {"ippsNorm_L2_64fc64f"}},
        {"KRDispatcher",
         {"ippsFFTInitAlloc_R_64f", "ippsFFTFree_R_64f", "ippsFFTFwd_RToCCS_64f", "ippsFFTGetBufSize_R_64f",
          "ippsFIRInitAlloc_64f", "ippsFIRFree_64f", "ippsFIROne_64f"}},
        {"NZScopeDispatcher", {"ippsConvert_64f32f"}},
    });

    // Compares the variable itself with the export, so the check does not rest on what WhatServes
    // reports.
    EXPECT_EQ(reinterpret_cast<GenericEntry>(NZBasicDispatcher::ippsAdd_64f), Export(lib, "ippsAdd_64f"));
    EXPECT_EQ(CallStatus(NZBasicDispatcher::ippsAdd_64f, nullptr, nullptr, nullptr, 0), 1001);
    EXPECT_EQ(CallStatus(NZScopeDispatcher::ippsConvert_64f32f, nullptr, nullptr, 0), 1002);
    EXPECT_EQ(CallStatus(KRDispatcher::ippsFIROne_64f, 0.0, nullptr, nullptr), 1032);
    // An image name exported by the signal library is looked up in the image libraries only.
    EXPECT_NE(WhatServes(Row(NZScopeDispatcher::Bindings(), "ippiSet_8u_C4R")), BoundTo::library);
    EXPECT_EQ(RQIPPSLoader::ippGetCpuType(), 0);
}

// A state is laid out for the implementation that allocated it, so its init, processing and free
// functions must all come from the same one. One missing export therefore keeps the whole family
// in that unit from the library, even the names it does export.
TEST_F(BindingUnits, StateFamiliesAreNeverMixed)
{
    StartWith({.signal = "libwpfake_ipps.so"});
    // The signal library lacks the inverse real FFT, the block FIR and most of the
    // IIR family: those families stay wholly with the own implementations in the
    // units that bind the missing names, while the audio unit, whose real-FFT and
    // FIR families are complete there, takes them wholly from the library.
    for (const char* name : {"ippsFFTInitAlloc_R_64f", "ippsFFTFree_R_64f", "ippsFFTFwd_RToCCS_64f",
                             "ippsFFTInv_CCSToR_64f", "ippsFIRInitAlloc_64f", "ippsFIRFree_64f", "ippsFIR_64f"})
        EXPECT_NE(WhatServes(Row(NZBasicDispatcher::Bindings(), name)), BoundTo::library) << name;
    for (const char* name : {"ippsIIRInitAlloc_32f", "ippsIIR_32f", "ippsIIR_32f_I", "ippsIIRFree_32f",
                             "ippsIIRInit_BiQuad_32f", "ippsIIRGetStateSize_BiQuad_32f"})
        EXPECT_NE(WhatServes(Row(KRDispatcher::Bindings(), name)), BoundTo::library) << name;
    for (const char* name :
         {"ippsFFTInitAlloc_R_64f", "ippsFFTFree_R_64f", "ippsFFTFwd_RToCCS_64f", "ippsFFTGetBufSize_R_64f"})
        EXPECT_EQ(WhatServes(Row(KRDispatcher::Bindings(), name)), BoundTo::library) << name;
}

TEST_F(BindingUnits, DivC8uInPlaceIsAlwaysTheOwnImplementation)
{
    StartWith({.signal = "libwpfake_ipps.so", .image = "libwpfake_ippi.so", .colour = "libwpfake_ippcc.so"});
    // Shows that the library really offers the name; without this the row would hold its own
    // implementation for lack of an export, and the rule would go untested.
    ASSERT_NE(Export(RQIPPSLoader::SignalLibrary, "ippsDivC_8u_ISfs"), nullptr);
    const Binding& row = Row(KRBasicDispatcher::Bindings(), "ippsDivC_8u_ISfs");
    EXPECT_EQ(row.rule, BindRule::ownOnly);
    EXPECT_EQ(BoundEntry(row), row.own);
}

TEST_F(BindingUnits, CoreLibraryServesOnlyTheProcessorQuery)
{
    StartWith({.core = "libwpfake_ippcore.so"});
    ASSERT_NE(RQIPPSLoader::CoreLibrary, nullptr);
    // The query gives 7 from this core library and 0 when none is loaded.
    EXPECT_EQ(RQIPPSLoader::ippGetCpuType(), 7);
    ExpectLibraryRowsExactly({}); // its ippsAdd_64f is not a signal-library export
}

TEST_F(BindingUnits, ColourLibraryAloneServesImageNames)
{
    StartWith({.colour = "libwpfake_ippcc.so"});
    ExpectLibraryRowsExactly({
        {"KRBasicDispatcher", {"ippiAdd_8u_C1IRSfs"}},
        {"NZBasicDispatcher", {"ippiSet_8u_C4R"}},
        {"NZScopeDispatcher", {"ippiSet_8u_C4R"}},
    });
    // 3001 and 3002 are the colour library's answers; the image library answers the same
    // ippiAdd_8u_C1IRSfs call with 2001, so the number shows which of the two was bound.
    EXPECT_EQ(CallStatus(KRBasicDispatcher::ippiAdd_8u_C1IRSfs, nullptr, 0, nullptr, 0, IppiSize{1, 1}, 0), 3001);
    EXPECT_EQ(CallStatus(NZScopeDispatcher::ippiSet_8u_C4R, nullptr, nullptr, 0, IppiSize{1, 1}), 3002);
}

TEST_F(BindingUnits, ImageLibraryComesBeforeTheColourLibrary)
{
    StartWith({.image = "libwpfake_ippi.so", .colour = "libwpfake_ippcc.so"});
    ExpectLibraryRowsExactly({
        {"KRBasicDispatcher", {"ippiAdd_8u_C1IRSfs"}},
        {"NZBasicDispatcher", {"ippiSet_8u_C4R", "ippiCopy_32s_C1R"}},
        {"NZScopeDispatcher", {"ippiSet_8u_C4R"}},
        {"KRDispatcher", {"ippiConvert_16s32f_C1R"}},
    });
    // Exported by both: the image library's entry.
    EXPECT_EQ(CallStatus(KRBasicDispatcher::ippiAdd_8u_C1IRSfs, nullptr, 0, nullptr, 0, IppiSize{1, 1}, 0), 2001);
    // Exported by the colour library only.
    EXPECT_EQ(CallStatus(NZBasicDispatcher::ippiSet_8u_C4R, nullptr, nullptr, 0, IppiSize{1, 1}), 3002);
    // A signal name exported only by the image library is not bound to it
    // (ExpectLibraryRowsExactly checked ippsMul_64f is not library-bound).
    ASSERT_NE(Export(RQIPPILoader::ImageLibrary, "ippsMul_64f"), nullptr);
}

// A file that cannot be loaded leaves its handle null, and every row falls back as if the library
// were absent.
TEST_F(BindingUnits, ACorruptLibraryCountsAsMissing)
{
    StartWith({.signal = "libwpfake_corrupt.so", .image = "libwpfake_corrupt.so"});
    EXPECT_EQ(RQIPPSLoader::SignalLibrary, nullptr);
    EXPECT_EQ(RQIPPILoader::ImageLibrary, nullptr);
    ExpectLibraryRowsExactly({});
}

TEST_F(BindingUnits, FinalisationFreesAllButTheCoreLibrary)
{
    StartWith({.signal = "libwpfake_ipps.so",
               .core = "libwpfake_ippcore.so",
               .image = "libwpfake_ippi.so",
               .colour = "libwpfake_ippcc.so"});
    // The handles must be set before finalising, or the null checks afterwards would pass without
    // anything having been freed.
    ASSERT_NE(RQIPPSLoader::SignalLibrary, nullptr);
    ASSERT_NE(RQIPPILoader::ImageLibrary, nullptr);
    ASSERT_NE(RQIPPILoader::ColourLibrary, nullptr);
    FinalizePrimitives();
    // Keeps TearDown from finalising a second time.
    started_ = false;
    EXPECT_EQ(RQIPPSLoader::SignalLibrary, nullptr);
    EXPECT_EQ(RQIPPILoader::ImageLibrary, nullptr);
    EXPECT_EQ(RQIPPILoader::ColourLibrary, nullptr);
    EXPECT_NE(RQIPPSLoader::CoreLibrary, nullptr);
    EXPECT_EQ(RQIPPSLoader::ippGetCpuType(), 7) << "the core library stays loaded";
}

TEST_F(BindingUnits, NamesAreLookedUpByTheirPrefix)
{
    // The colour library is left absent on purpose: it exports ippiSet_8u_C4R, which the lookup
    // below must not find.
    StartWith({.signal = "libwpfake_ipps.so", .core = "libwpfake_ippcore.so", .image = "libwpfake_ippi.so"});
    EXPECT_EQ(LookUpEntryPoint("ippsAdd_64f"), GetIppsProcAddress("ippsAdd_64f"));
    // Needed beside the equality above, which would also hold if both lookups returned null.
    EXPECT_NE(LookUpEntryPoint("ippsAdd_64f"), nullptr);
    EXPECT_EQ(LookUpEntryPoint("ippiCopy_32s_C1R"), GetIppiProcAddress("ippiCopy_32s_C1R"));
    EXPECT_NE(LookUpEntryPoint("ippiCopy_32s_C1R"), nullptr);
    EXPECT_EQ(LookUpEntryPoint("ippiSet_8u_C4R"), nullptr) << "only the signal library exports it";
    EXPECT_EQ(LookUpEntryPoint("ippsMul_64f"), nullptr) << "only the image library exports it";
    EXPECT_NE(GetIppCoreProcAddress("ippGetCpuType"), nullptr);
    EXPECT_EQ(LookUpEntryPoint("ippGetCpuType"), nullptr) << "the core query is no binding-table name";
}
