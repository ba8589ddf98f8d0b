// What a name is without following links, removal that spares directories
// and link targets, and the size of regular files only.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/file_system.h"

namespace file_system_test {

namespace fs = std::filesystem;
namespace files = platform::files;

// Checks the file helpers against real entries on disk: a test makes a scratch directory, puts
// entries in it, calls a helper and looks at its answer or at what is left. The directory's name
// joins the object's address and the test seed. It is cleared before use, and the destructor
// removes it with its contents.
struct TempDir {
    fs::path path;
    TempDir()
    {
        path = fs::temp_directory_path() / ("wp-files-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "-" +
                                            std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

TEST(FileSystem, LinksAreSeenAndRemovedThemselvesDirectoriesStay)
{
    TempDir dir;
    const fs::path file = dir.path / "file", link = dir.path / "link", sub = dir.path / "sub",
                   dangling = dir.path / "dangling", missing = dir.path / "missing";
    std::ofstream(file) << "12345";
    fs::create_symlink(file, link);
    fs::create_directory(sub);
    // The target is never made, so only a look at the link itself can recognise this one;
    // following it finds nothing.
    fs::create_symlink(dir.path / "nowhere", dangling);

    const std::pair<fs::path, bool> links[] = {
        {file, false}, {link, true}, {sub, false}, {dangling, true}, {missing, false}};
    for (const auto& [name, isLink] : links)
        EXPECT_EQ(isLink, files::IsSymbolicLink(name.string())) << name;

    files::RemoveUnlessDirectory(link.string());
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_regular_file(file)) << "the link's target is kept";
    files::RemoveUnlessDirectory(dangling.string());
    // exists() follows links and would be false here even before the removal; is_symlink shows
    // that the link itself is gone.
    EXPECT_FALSE(fs::is_symlink(dangling));
    files::RemoveUnlessDirectory(sub.string());
    EXPECT_TRUE(fs::is_directory(sub));
    // A missing name has to pass without an exception.
    files::RemoveUnlessDirectory(missing.string());
    files::RemoveUnlessDirectory(file.string());
    EXPECT_FALSE(fs::exists(file));
}

TEST(FileSystem, OnlyRegularFilesHaveASize)
{
    TempDir dir;
    const fs::path file = dir.path / "file";
    std::ofstream(file) << "12345";
    std::FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::uint64_t size = 0;
    EXPECT_TRUE(files::RegularFileSize(f, size));
    EXPECT_EQ(size, 5u);
    std::fclose(f);

    // On Linux fopen opens a directory for reading, which gives a valid stream that is no regular
    // file.
    std::FILE* d = std::fopen(dir.path.c_str(), "rb");
    ASSERT_NE(d, nullptr);
    // A marker: a refused call must leave the caller's size as it was.
    size = 77;
    EXPECT_FALSE(files::RegularFileSize(d, size));
    EXPECT_EQ(size, 77u);
    std::fclose(d);
    EXPECT_FALSE(files::RegularFileSize(nullptr, size));
}

} // namespace file_system_test
