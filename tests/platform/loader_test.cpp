// test-program: own
#include <gtest/gtest.h>

#include "platform/loader/library_loader.h"

using namespace platform;

TEST(LibraryLoader, MissingIppLibraryIsSilentlyAbsent)
{
    EXPECT_EQ(LinuxLibraryName("ipps-5.1.dll"), "libipps-5.1.so");
    EXPECT_EQ(LinuxLibraryName("IPPS-5.1.DLL"), "libipps-5.1.so") << "Windows names ignore case";
    EXPECT_EQ(LoadLibrary("ipps-5.1.dll"), nullptr);
    EXPECT_EQ(LoadLibrary("d3d9.dll"), nullptr);
    EXPECT_EQ(LoadLibrary("unknown.dll"), nullptr);
    // A null handle gives a null entry point, so a caller may look up functions after a failed
    // load.
    EXPECT_EQ(GetProcAddress(nullptr, "ippsAdd_64f"), nullptr);
    FreeLibrary(nullptr); // harmless
}

TEST(LibraryLoader, FindsAnEntryPointInAMappedTestLibrary)
{
    ASSERT_TRUE(MapLibraryName("wpfake.dll", "libwpfake.so"));
    LibraryHandle lib = LoadLibrary("wpfake.dll");
    ASSERT_NE(lib, nullptr);
    // GetProcAddress carries no type, so the cast must match the exported function's real
    // signature.
    auto answer = reinterpret_cast<int (*)()>(GetProcAddress(lib, "wp_fake_answer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(lib, "not_exported"), nullptr);
    FreeLibrary(lib);
}

TEST(LibraryLoader, OnlyBareNamesAreAccepted)
{
    // Slashes, backslashes, a drive prefix, an empty name and dots alone are each refused, both
    // when mapping and when loading.
    for (const char* bad : {"/tmp/evil.dll", "..\\evil.dll", "sub/evil.dll", "C:evil.dll", "", ".."}) {
        EXPECT_FALSE(MapLibraryName(bad, "libwpfake.so")) << bad;
        EXPECT_EQ(LoadLibrary(bad), nullptr) << bad;
    }
    // The target of a mapping must be a bare name too; the load below shows that neither refused
    // call left an entry for evil.dll.
    EXPECT_FALSE(MapLibraryName("evil.dll", "./libwpfake.so"));
    EXPECT_FALSE(MapLibraryName("evil.dll", "/usr/lib/libc.so.6"));
    EXPECT_EQ(LoadLibrary("evil.dll"), nullptr);
}
