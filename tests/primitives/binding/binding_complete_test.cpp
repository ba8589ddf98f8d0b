// test-program: own
#include <gtest/gtest.h>

#include "platform/loader/library_loader.h"
#include "primitives/binding/kr_dispatcher.h"
#include "primitives/binding/nz_basic_dispatcher.h"
#include "primitives/binding/startup.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Starts the units with none of the IPP libraries loadable, as on a machine
// without them: every name must then be served by its own implementation.
class WithoutLibraries : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"ipps-5.1.dll", "ippcore-5.1.dll", "ippi-5.1.dll", "ippcc-5.1.dll"})
            ASSERT_TRUE(platform::MapLibraryName(name, "libwp-absent-library.so"));
        StartUpPrimitives();
    }
    void TearDown() override { FinalizePrimitives(); }
};

} // namespace

TEST_F(WithoutLibraries, OnlyTheDecompositionStaysNil)
{
    std::map<std::string, std::vector<std::string>> nil;
    for (const auto& unit : PrimitivesUnits()) {
        if (!unit.bindings) continue;
        nil[unit.name]; // every unit is listed, with no names when all are bound
        for (const Binding& row : unit.bindings())
            if (WhatServes(row) == BoundTo::nil) nil[unit.name].push_back(row.name);
    }
    const std::map<std::string, std::vector<std::string>> want = {
        {"KRBasicDispatcher", {}}, {"NZBasicDispatcher", {"ippsSVD_64f_D2L"}},
        {"NZNormDispatcher", {}},  {"KRDispatcher", {}},
        {"NZScopeDispatcher", {}},
    };
    EXPECT_EQ(nil, want);
}

TEST_F(WithoutLibraries, FiltersRunThroughTheAudioUnitsVariables)
{
    const float taps[] = {2.0f, 4.0f};
    IppsIIRState_32f* state = nullptr;
    ASSERT_EQ(KRDispatcher::ippsIIRInitAlloc_32f(&state, taps, 0, nullptr), 0);
    float x[3] = {1.0f, -6.0f, 0.5f};
    ASSERT_EQ(KRDispatcher::ippsIIR_32f_I(x, 3, state), 0);
    EXPECT_EQ(x[0], 0.5f);
    EXPECT_EQ(x[1], -3.0f);
    EXPECT_EQ(x[2], 0.25f);
    EXPECT_EQ(KRDispatcher::ippsIIRFree_32f(state), 0);

    Ipp8u px[4] = {200, 100, 50, 255}, under[4] = {1, 2, 3, 4};
    EXPECT_EQ(NZBasicDispatcher::ippiAlphaComp_8u_AC4R(px, 4, under, 4, under, 4, {1, 1}, ippAlphaOver), 0);
    EXPECT_EQ(under[0], 200);
}
