// test-program: own
#include <gtest/gtest.h>

#include "image/binding/fy_basic_dispatcher.h"
#include "image/binding/fy_color_twist_dispatcher.h"
#include "image/binding/fy_dispatcher.h"
#include "image/colour/colour_models.h"
#include "image/filters/rank_filters.h"
#include "image/pixel/pixel_ops.h"
#include "primitives/vectors/vector_copy.h"
#include "image/binding/image_units.h"
#include "image/directx/directx_loaders.h"
#include "platform/loader/library_loader.h"
#include "primitives/binding/kr_basic_dispatcher.h"
#include "primitives/binding/nz_basic_dispatcher.h"
#include "primitives/binding/startup.h"

#include <bit>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Mapping a library to this name makes its load fail, so it must not match a file the loader can
// find.
const char* const kAbsent = "libwp-absent-library.so";

// The tests fill this by position, and every field has the same type, so reordering the fields
// would compile and quietly hand the fakes to the wrong libraries. A field left out means that
// library is absent.
struct Libraries {
    const char* signal = kAbsent;
    const char* image = kAbsent;
    const char* colour = kAbsent;
    const char* ddraw = kAbsent;
};

class ImageBinding : public ::testing::Test {
protected:
    // Done once, before any test body: the start-up order test reads PrimitivesUnits without
    // calling StartWith, so the join cannot wait until then.
    static void SetUpTestSuite() { JoinImageUnitsToStartUp(); }

    // The names have to be mapped before StartUpPrimitives, which binds from whatever they lead
    // to. Libraries the caller cannot choose are mapped to kAbsent, so that a copy installed on
    // the machine does not change the result. A failed ASSERT leaves only this function, not the
    // test, and started_ then stays false.
    void StartWith(const Libraries& libs)
    {
        ASSERT_TRUE(platform::MapLibraryName("ipps-5.1.dll", libs.signal));
        ASSERT_TRUE(platform::MapLibraryName("ippcore-5.1.dll", kAbsent));
        ASSERT_TRUE(platform::MapLibraryName("ippi-5.1.dll", libs.image));
        ASSERT_TRUE(platform::MapLibraryName("ippcc-5.1.dll", libs.colour));
        ASSERT_TRUE(platform::MapLibraryName("ddraw.dll", libs.ddraw));
        ASSERT_TRUE(platform::MapLibraryName("dsound.dll", kAbsent));
        ASSERT_TRUE(platform::MapLibraryName("d3d9.dll", kAbsent));
        StartUpPrimitives();
        started_ = true;
    }
    void TearDown() override
    {
        // Finalizes only what StartWith started; a test that finalizes by itself must clear
        // started_ first.
        if (started_) FinalizePrimitives();
    }

    // Collects the rows of all image units in unit order, passing over units without a table. A
    // name bound by two units appears twice. The pointers are used after the loop ends, so this
    // relies on bindings() exposing storage that outlives the call.
    static std::vector<const Binding*> ImageRows()
    {
        std::vector<const Binding*> rows;
        for (const auto& unit : ImageUnits())
            if (unit.bindings)
                for (const Binding& row : unit.bindings())
                    rows.push_back(&row);
        return rows;
    }
    static const Binding& Row(const char* name)
    {
        for (const Binding* row : ImageRows())
            if (std::strcmp(row->name, name) == 0) return *row;
        ADD_FAILURE() << "no row " << name;
        static const Binding none{};
        return none;
    }
    template <class F>
    static int Call(F* fn)
    {
        // The fakes take no arguments and return an identifying number, so the result tells which
        // function was bound. Use this only on entries a fake serves: an own implementation called
        // this way would read arguments that were never passed.
        return std::bit_cast<int (*)()>(fn)();
    }

    bool started_ = false;
};

} // namespace

TEST_F(ImageBinding, UnitsJoinTheStartUpOrderAfterTheSignalBasics)
{
    std::vector<std::string> names;
    for (const auto& unit : PrimitivesUnits())
        names.push_back(unit.name);
    const std::vector<std::string> expected{
        "RQIPPSLoader",       "RQIPPILoader",      "KRBasicDispatcher", "FYColorTwistDispatcher", "FYBasicDispatcher",
        "NZResizeDispatcher", "FYDispatcher",      "FYDirectDraw",      "FYDirectSound",          "FYDirect3D9",
        "FYDirectShow",       "NZBasicDispatcher", "NZNormDispatcher",  "KRDispatcher",           "NZScopeDispatcher"};
    EXPECT_EQ(names, expected);
    // Names are unique within a unit; a name may be bound by more than one unit.
    std::size_t rows = 0;
    for (const auto& unit : ImageUnits()) {
        if (!unit.bindings) continue;
        std::set<std::string> unique;
        for (const Binding& row : unit.bindings())
            EXPECT_TRUE(unique.insert(row.name).second) << row.name;
        // Sums the sizes of the per-unit sets, so a name shared by two units counts once for each.
        // The 148 is the length of the FYDispatcher table checked further down.
        rows += unique.size();
    }
    EXPECT_EQ(rows, 154u + 148u);
}

TEST_F(ImageBinding, WithoutLibrariesEveryVariableHoldsItsOwnImplementation)
{
    StartWith({});
    for (const Binding* row : ImageRows()) {
        // A name whose own implementation is not built yet stays nil.
        EXPECT_EQ(WhatServes(*row), row->own ? BoundTo::own : BoundTo::nil) << row->name;
        // Covers both cases of the line above: where own is null, the variable must be null too.
        EXPECT_EQ(BoundEntry(*row), row->own) << row->name;
    }
    // The unit's own variables: a name shared with a signal unit is bound in each.
    EXPECT_EQ(FYBasicDispatcher::ippiSet_8u_C1R, &own::ippiSet_8u_C1R);
    EXPECT_EQ(KRBasicDispatcher::ippiSet_8u_C1R, &own::ippiSet_8u_C1R);
    EXPECT_EQ(FYBasicDispatcher::ippiMirror_8u_C3IR, &own::ippiMirror_8u_C3IR);
    Ipp8u a = 1, b = 2, d = 0;
    EXPECT_EQ(FYBasicDispatcher::ippiAdd_8u_C1RSfs(&a, 1, &b, 1, &d, 1, {1, 1}, 0), 0);
    EXPECT_EQ(d, 3);
    EXPECT_FALSE(FYDirectDraw::IsDirectDrawLoaded());
    for (void* entry : FYDirectDraw::EntryPoints)
        EXPECT_EQ(entry, nullptr);
    EXPECT_FALSE(FYDirectSound::IsDirectSoundLoaded());
    EXPECT_FALSE(FYDirect3D9::IsDirect3D9Loaded());
}

TEST_F(ImageBinding, FakeLibrariesServeTheNamesTheyExport)
{
    StartWith({"libwpfake_ipps_image.so", "libwpfake_ippi_image.so", "libwpfake_ippcc_image.so", kAbsent});
    EXPECT_EQ(Call(FYBasicDispatcher::ippiAdd_8u_C1RSfs), 3001); // the image library is asked first
    EXPECT_EQ(Call(FYColorTwistDispatcher::ippiColorTwist32f_8u_C3IR), 3002);
    EXPECT_EQ(Call(FYBasicDispatcher::ippiFilterWiener_8u_C1R), 3003);
    EXPECT_EQ(Call(FYBasicDispatcher::ippiYUV422ToRGB_8u_C2C3R), 4002);
    EXPECT_EQ(Call(FYBasicDispatcher::ippsSwapBytes_16u_I), 5001); // the signal library only
    const std::set<std::string> served{"ippiAdd_8u_C1RSfs",          "ippiColorTwist32f_8u_C3IR",
                                       "ippiFilterWiener_8u_C1R",    "ippiYUV422ToRGB_8u_C2C3R",
                                       "ippsSwapBytes_16u_I",        "ippsSet_8u",
                                       "ippiThreshold_GTVal_8u_C3R", "ippiRGBToHLS_8u_C3R"};
    // Compares in both directions: a listed name that falls back to its own function fails, and so
    // does an unlisted name that a library serves.
    for (const Binding* row : ImageRows())
        EXPECT_EQ(WhatServes(*row) == BoundTo::library, served.count(row->name) == 1) << row->name;
    // A second start-up run changes nothing (the run count is below 0 then).
    FYBasicDispatcher::ippiAdd_8u_C1RSfs = nullptr;
    // Binding again would overwrite the null just stored, so finding it still there shows that the
    // repeated call left the variables alone. The Finalize below balances this extra Initialize
    // before TearDown runs the real one, and the variable gets a usable function back.
    FYBasicDispatcher::Initialize();
    EXPECT_EQ(FYBasicDispatcher::ippiAdd_8u_C1RSfs, nullptr);
    FYBasicDispatcher::Finalize();
    FYBasicDispatcher::ippiAdd_8u_C1RSfs = &own::ippiAdd_8u_C1RSfs;
}

TEST_F(ImageBinding, SignalLibraryNameInTheImageLibraryIsIgnored)
{
    StartWith({kAbsent, "libwpfake_ippi_image.so", kAbsent, kAbsent});
    // There is no signal library to ask here, so the own function must remain. With the signal
    // library present, the test above gets 5001 from the same variable.
    EXPECT_EQ(FYBasicDispatcher::ippsSwapBytes_16u_I, &own::ippsSwapBytes_16u_I);
}

TEST_F(ImageBinding, DirectDrawKeptOnlyWithItsCreateEntryPoint)
{
    StartWith({kAbsent, kAbsent, kAbsent, "libwpfake_ddraw.so"});
    ASSERT_TRUE(FYDirectDraw::IsDirectDrawLoaded());
    EXPECT_EQ(Call(FYDirectDraw::EntryPoints[6]), 1); // DirectDrawCreate
    EXPECT_EQ(Call(FYDirectDraw::EntryPoints[1]), 2); // DirectDrawEnumerateW, bound twice
    EXPECT_EQ(FYDirectDraw::EntryPoints[2], FYDirectDraw::EntryPoints[1]);
    // A missing optional entry point stays null without causing the library to be dropped.
    EXPECT_EQ(FYDirectDraw::EntryPoints[0], nullptr);
    EXPECT_TRUE(FYDirectDraw::LoadDirectDraw()); // loading twice binds once
    FinalizePrimitives();
    // Finalized by hand to look at the state afterwards; without this, TearDown would finalize a
    // second time.
    started_ = false;
    // One finalize is enough although LoadDirectDraw was called again above, so the repeated load
    // needs no unload of its own.
    EXPECT_FALSE(FYDirectDraw::IsDirectDrawLoaded());
    for (void* entry : FYDirectDraw::EntryPoints)
        EXPECT_EQ(entry, nullptr);
    EXPECT_TRUE(FYDirectDraw::UnloadDirectDraw()); // nothing left to free

    // Remapped only after the unload, because LoadDirectDraw keeps a library that is already
    // loaded and would not look at the new name.
    ASSERT_TRUE(platform::MapLibraryName("ddraw.dll", "libwpfake_ddraw_nokey.so"));
    EXPECT_FALSE(FYDirectDraw::LoadDirectDraw()); // loaded, found wanting, freed at once
    EXPECT_FALSE(FYDirectDraw::IsDirectDrawLoaded());
    for (void* entry : FYDirectDraw::EntryPoints)
        EXPECT_EQ(entry, nullptr);
    EXPECT_TRUE(FYDirectDraw::UnloadDirectDraw());
    EXPECT_FALSE(FYDirectShow::IsDirectShowModuleLoaded(1));
    EXPECT_TRUE(FYDirectShow::UnloadDirectShowModule(5));
}

TEST_F(ImageBinding, FYDispatcherTableFollowsTheBindingOrder)
{
    const auto table = FYDispatcher::Bindings();
    ASSERT_EQ(table.size(), 148u);
    // These fixed positions pin the order itself; the loop below only shows that the table,
    // EntryName and Variables agree with one another.
    EXPECT_STREQ(table[0].name, "ippiAddRandUniform_Direct_8u_C3IR");
    EXPECT_STREQ(table[107].name, "ippiFilterHipass_8u_AC4R");
    EXPECT_STREQ(table[120].name, "ippsSet_8u");
    EXPECT_STREQ(table[147].name, "ippiSum_32f_C1R");
    for (int i = 0; i < FYDispatcher::kEntryCount; ++i) {
        EXPECT_STREQ(table[i].name, FYDispatcher::EntryName(static_cast<FYDispatcher::Entry>(i)));
        // One index serves the Entry enum, the table and Variables alike, and other tests index
        // Bindings() by enum value. An entry inserted in only one of them would shift every later
        // name onto the wrong function.
        EXPECT_EQ(table[i].variable, &FYDispatcher::Variables[i]);
        // Row 107 is the high-pass filter, the one name that is never looked up in a library; the
        // last test checks the effect with the fakes loaded.
        EXPECT_EQ(table[i].rule, i == 107 ? BindRule::ownOnly : BindRule::lookUp) << table[i].name;
    }
}

TEST_F(ImageBinding, FYDispatcherFallsBackToItsOwnImplementations)
{
    StartWith({});
    using FYDispatcher::Get;
    // Variables holds untyped entries, and the own function given as template argument supplies
    // the signature to call them with.
    EXPECT_EQ(Get<&own::ippsSet_8u>(FYDispatcher::ippsSet_8u), &own::ippsSet_8u);
    EXPECT_EQ(Get<&own::ippiThreshold_LTValGTVal_8u_C3R>(FYDispatcher::ippiThreshold_LTValGTVal_8u_C3R),
              &own::ippiThreshold_LTValGTVal_8u_C3R);
    EXPECT_EQ(Get<&own::ippiThreshold_GTVal_8u_AC4R>(FYDispatcher::ippiThreshold_GTVal_8u_AC4R),
              &own::ippiThreshold_GTVal_8u_AC4R);
    EXPECT_EQ(Get<&own::ippiSum_32f_C1R>(FYDispatcher::ippiSum_32f_C1R), &own::ippiSum_32f_C1R);
    EXPECT_EQ(Get<&own::ippiCopy_8u_C4P4R>(FYDispatcher::ippiCopy_8u_C4P4R), &own::ippiCopy_8u_C4P4R);
    Ipp8u bytes[3] = {};
    EXPECT_EQ(Get<&own::ippsSet_8u>(FYDispatcher::ippsSet_8u)(4, bytes, 3), 0);
    EXPECT_EQ(bytes[2], 4);

    // With no library every one of the 148 names holds its own implementation.
    int own = 0;
    for (const Binding& row : FYDispatcher::Bindings()) {
        EXPECT_NE(row.own, nullptr) << row.name << " has no own implementation";
        // For the LUV rows, own is the wrapper that resets the floating-point state, not the plain
        // function, so this comparison holds for them as well.
        EXPECT_EQ(BoundEntry(row), row.own) << row.name;
        own += row.own != nullptr;
    }
    EXPECT_EQ(own, 148);
    // The LUV conversions are bound through the floating-point reset.
    EXPECT_EQ(FYDispatcher::Variables[FYDispatcher::ippiRGBToLUV_8u_AC4R],
              reinterpret_cast<GenericEntry>(&WithFloatReset<&own::ippiRGBToLUV_8u_AC4R>::Call));
    // Called rather than compared with &own::ippiRGBToLUV_8u_C3R, since the slot holds the
    // wrapper's address. The null source shows that the wrapper passes the status through.
    EXPECT_EQ(Get<&own::ippiRGBToLUV_8u_C3R>(FYDispatcher::ippiRGBToLUV_8u_C3R)(nullptr, 3, bytes, 3, {1, 1}),
              StatusNullPointer);
    EXPECT_EQ(Get<&own::ippiFilterMedian_8u_C1R>(FYDispatcher::ippiFilterMedian_8u_C1R), &own::ippiFilterMedian_8u_C1R);
}

TEST_F(ImageBinding, FYDispatcherTakesTheLibrariesInTheirOrder)
{
    StartWith({"libwpfake_ipps_image.so", "libwpfake_ippi_image.so", "libwpfake_ippcc_image.so", kAbsent});
    // One name from each library: signal, image, then colour.
    EXPECT_EQ(Call(FYDispatcher::Variables[FYDispatcher::ippsSet_8u]), 5002);
    EXPECT_EQ(Call(FYDispatcher::Variables[FYDispatcher::ippiThreshold_GTVal_8u_C3R]), 3006);
    EXPECT_EQ(Call(FYDispatcher::Variables[FYDispatcher::ippiRGBToHLS_8u_C3R]), 4003);
    // Exported by the image library and still the own one.
    const Binding& hipass = FYDispatcher::Bindings()[FYDispatcher::ippiFilterHipass_8u_AC4R];
    // The ownOnly rule at work: a loaded library that exports the name does not displace the own
    // filter.
    EXPECT_NE(WhatServes(hipass), BoundTo::library);
    EXPECT_EQ(BoundEntry(hipass), hipass.own);
    // Not exported anywhere: the own implementation.
    EXPECT_EQ(FYDispatcher::Get<&own::ippiSum_32f_C1R>(FYDispatcher::ippiSum_32f_C1R), &own::ippiSum_32f_C1R);
}
