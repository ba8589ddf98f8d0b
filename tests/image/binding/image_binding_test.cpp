// test-program: own
#include <gtest/gtest.h>

#include "image/binding/fy_basic_dispatcher.h"
#include "image/binding/fy_color_twist_dispatcher.h"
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

const char* const kAbsent = "libwp-absent-library.so";

struct Libraries {
    const char* signal = kAbsent;
    const char* image = kAbsent;
    const char* colour = kAbsent;
    const char* ddraw = kAbsent;
};

class ImageBinding : public ::testing::Test {
protected:
    static void SetUpTestSuite() { JoinImageUnitsToStartUp(); }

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
        if (started_) FinalizePrimitives();
    }

    static std::vector<const Binding*> ImageRows()
    {
        std::vector<const Binding*> rows;
        for (const auto& unit : ImageUnits())
            if (unit.bindings)
                for (const Binding& row : unit.bindings()) rows.push_back(&row);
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
        return std::bit_cast<int (*)()>(fn)();
    }

    bool started_ = false;
};

} // namespace

TEST_F(ImageBinding, UnitsJoinTheStartUpOrderAfterTheSignalBasics)
{
    std::vector<std::string> names;
    for (const auto& unit : PrimitivesUnits()) names.push_back(unit.name);
    const std::vector<std::string> expected{"RQIPPSLoader",      "RQIPPILoader",  "KRBasicDispatcher",
                                            "FYColorTwistDispatcher", "FYBasicDispatcher", "NZResizeDispatcher", "FYDirectDraw",
                                            "FYDirectSound",     "FYDirect3D9",   "FYDirectShow",
                                            "NZBasicDispatcher", "NZNormDispatcher", "KRDispatcher",
                                            "NZScopeDispatcher"};
    EXPECT_EQ(names, expected);
    std::set<std::string> unique;
    for (const Binding* row : ImageRows()) EXPECT_TRUE(unique.insert(row->name).second) << row->name;
    EXPECT_EQ(unique.size(), 154u);
}

TEST_F(ImageBinding, WithoutLibrariesEveryVariableHoldsItsOwnImplementation)
{
    StartWith({});
    for (const Binding* row : ImageRows()) {
        EXPECT_EQ(WhatServes(*row), BoundTo::own) << row->name;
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
    for (void* entry : FYDirectDraw::EntryPoints) EXPECT_EQ(entry, nullptr);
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
    const std::set<std::string> served{"ippiAdd_8u_C1RSfs", "ippiColorTwist32f_8u_C3IR", "ippiFilterWiener_8u_C1R",
                                       "ippiYUV422ToRGB_8u_C2C3R", "ippsSwapBytes_16u_I"};
    for (const Binding* row : ImageRows())
        EXPECT_EQ(WhatServes(*row) == BoundTo::library, served.count(row->name) == 1) << row->name;
    // A second start-up run changes nothing (the run count is below 0 then).
    FYBasicDispatcher::ippiAdd_8u_C1RSfs = nullptr;
    FYBasicDispatcher::Initialize();
    EXPECT_EQ(FYBasicDispatcher::ippiAdd_8u_C1RSfs, nullptr);
    FYBasicDispatcher::Finalize();
    FYBasicDispatcher::ippiAdd_8u_C1RSfs = &own::ippiAdd_8u_C1RSfs;
}

TEST_F(ImageBinding, SignalLibraryNameInTheImageLibraryIsIgnored)
{
    StartWith({kAbsent, "libwpfake_ippi_image.so", kAbsent, kAbsent});
    EXPECT_EQ(FYBasicDispatcher::ippsSwapBytes_16u_I, &own::ippsSwapBytes_16u_I);
}

TEST_F(ImageBinding, DirectDrawKeptOnlyWithItsCreateEntryPoint)
{
    StartWith({kAbsent, kAbsent, kAbsent, "libwpfake_ddraw.so"});
    ASSERT_TRUE(FYDirectDraw::IsDirectDrawLoaded());
    EXPECT_EQ(Call(FYDirectDraw::EntryPoints[6]), 1); // DirectDrawCreate
    EXPECT_EQ(Call(FYDirectDraw::EntryPoints[1]), 2); // DirectDrawEnumerateW, bound twice
    EXPECT_EQ(FYDirectDraw::EntryPoints[2], FYDirectDraw::EntryPoints[1]);
    EXPECT_EQ(FYDirectDraw::EntryPoints[0], nullptr);
    EXPECT_TRUE(FYDirectDraw::LoadDirectDraw()); // loading twice binds once
    FinalizePrimitives();
    started_ = false;
    EXPECT_FALSE(FYDirectDraw::IsDirectDrawLoaded());
    for (void* entry : FYDirectDraw::EntryPoints) EXPECT_EQ(entry, nullptr);
    EXPECT_TRUE(FYDirectDraw::UnloadDirectDraw()); // nothing left to free

    ASSERT_TRUE(platform::MapLibraryName("ddraw.dll", "libwpfake_ddraw_nokey.so"));
    EXPECT_FALSE(FYDirectDraw::LoadDirectDraw()); // loaded, found wanting, freed at once
    EXPECT_FALSE(FYDirectDraw::IsDirectDrawLoaded());
    for (void* entry : FYDirectDraw::EntryPoints) EXPECT_EQ(entry, nullptr);
    EXPECT_TRUE(FYDirectDraw::UnloadDirectDraw());
    EXPECT_FALSE(FYDirectShow::IsDirectShowModuleLoaded(1));
    EXPECT_TRUE(FYDirectShow::UnloadDirectShowModule(5));
}
