// Calls into Qt, POSIX, ALSA, FFmpeg and libjpeg belong to the platform
// layer: no source of another product folder includes their headers or names
// their types and functions, so a port replaces platform/ alone. Comments
// may speak of them.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform_calls_test {

const std::filesystem::path kRepoDir = std::filesystem::path(WP_TEST_SOURCE_DIR).parent_path().parent_path();

const char* const kProductFolders[] = {"framework", "primitives", "data", "audio", "scope", "editors", "image", "app"};

// The header of an angle-bracket #include line, or empty (header names
// hold no blanks, so the line is read without them).
std::string SystemHeader(const std::string& ALine)
{
    std::string packed;
    for (char c : ALine)
        if (c != ' ' && c != '\t') packed += c;
    const std::string start = "#include<";
    const auto close = packed.find('>');
    if (packed.rfind(start, 0) != 0 || close == std::string::npos) return {};
    return packed.substr(start.size(), close - start.size());
}

bool IsPlatformHeader(const std::string& AHeader)
{
    static const char* const prefixes[] = {"Q", "qt", "sys/", "alsa/", "libav", "libsw", "linux/", "X11/"};
    static const char* const names[] = {"unistd.h", "fcntl.h",   "pthread.h", "dlfcn.h",    "signal.h",
                                        "poll.h",   "jpeglib.h", "dirent.h",  "semaphore.h"};
    for (const char* prefix : prefixes) {
        const std::string p = prefix;
        // "Q" only as the start of a Qt class header (QImage), not of any name.
        if (AHeader.rfind(p, 0) == 0 && (p != "Q" || (AHeader.size() > 1 && std::isupper(AHeader[1])))) return true;
    }
    for (const char* name : names)
        if (AHeader == name) return true;
    return false;
}

// The first Qt name of ACode (QImage, qRgb, qobject_cast ...), or empty.
std::string QtName(const std::string& ACode)
{
    for (std::size_t i = 0; i < ACode.size();) {
        if (!std::isalpha(static_cast<unsigned char>(ACode[i])) && ACode[i] != '_') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < ACode.size() && (std::isalnum(static_cast<unsigned char>(ACode[end])) || ACode[end] == '_'))
            ++end;
        const std::string word = ACode.substr(i, end - i);
        const bool qtClass = word.size() > 2 && word[0] == 'Q' && std::isupper(word[1]) && std::islower(word[2]);
        const bool qtFunction =
            word.size() > 1 && word[0] == 'q' && (std::isupper(word[1]) || word.rfind("qobject_", 0) == 0);
        if (qtClass || qtFunction) return word;
        i = end;
    }
    return {};
}

// ALine without its // comment (a "//" inside a string cuts it short too,
// which can only hide a finding, never make one).
std::string CodeOf(const std::string& ALine)
{
    const auto comment = ALine.find("//");
    return comment == std::string::npos ? ALine : ALine.substr(0, comment);
}

TEST(PlatformCalls, OnlyThePlatformLayerUsesTheSystemsLibraries)
{
    // The checks themselves, on lines they must tell apart.
    struct Case {
        const char* line;
        bool include, name;
    };
    const Case cases[] = {
        {"#include <QImage>", true, true},
        {"#  include <sys/stat.h>", true, false},
        {"#include <unistd.h>", true, false},
        {"#include <jpeglib.h>", true, false},
        {"#include <alsa/asoundlib.h>", true, false},
        {"#include <queue>", false, false},
        {"#include \"platform/graphics/canvas.h\"", false, false},
        {"    const QImage picture = Export();", false, true},
        {"    return qRgb(0, 0, 0);", false, true},
        {"    TQueue Queue; // a QImage in a comment", false, false},
        {"    if (!qobject_cast<X*>(p)) return;", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPlatformHeader(SystemHeader(c.line)), c.include) << c.line;
        EXPECT_EQ(!QtName(CodeOf(c.line)).empty(), c.name) << c.line;
    }

    std::vector<std::string> findings;
    int files = 0;
    for (const char* folder : kProductFolders) {
        const std::filesystem::path root = kRepoDir / folder;
        ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            ++files;
            const std::string file = entry.path().lexically_relative(kRepoDir).generic_string();
            std::ifstream in(entry.path());
            int number = 0;
            for (std::string line; std::getline(in, line);) {
                ++number;
                const std::string where = file + ":" + std::to_string(number) + ": ";
                const std::string header = SystemHeader(line);
                if (IsPlatformHeader(header))
                    findings.push_back(where + "<" + header + ">");
                else if (const std::string name = QtName(CodeOf(line)); !name.empty())
                    findings.push_back(where + name);
            }
        }
    }
    EXPECT_GT(files, 500) << "the walk found the product's sources";
    std::string list;
    for (const std::string& f : findings)
        list += "\n  " + f;
    EXPECT_TRUE(findings.empty()) << "platform calls outside platform/:" << list;
}

} // namespace platform_calls_test
