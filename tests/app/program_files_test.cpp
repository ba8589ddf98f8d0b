// The program's two files as a user may have set them up by mistake, the
// built program started on each: "Demo.wav" and "Output.wav" one file under
// two names (either one a symbolic link to the other, or hard links of one
// file), an "Output.wav" that is a further name of another file, and an
// "Output.wav" the program may not write on a machine without a sound
// device. No file a run may not write is changed; a refusal is said on
// standard error, naming "Output.wav", and the run fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/program_run.h"

namespace {

using namespace programtest;
namespace fs = std::filesystem;

ino_t InodeOf(const std::string& APath)
{
    struct stat st {};
    return ::stat(APath.c_str(), &st) == 0 ? st.st_ino : 0;
}

struct OneFileCase {
    const char* name;
    std::function<bool(const std::string&)> prepare; // false: the folder could not be made
    const char* file;                                // the file both names lead to
    const char* link;                                // the name that is a symbolic link, if any
};

TEST(ProgramFiles, ADemoAndAnOutputThatAreOneFileAreLeftAsTheyWereAndTheRunFails)
{
    const auto in = [](const std::string& f, const char* name) { return f + "/" + name; };
    const std::vector<OneFileCase> cases = {
        {"Demo.wav a symbolic link to Output.wav",
         [&](const std::string& f) {
             return MakeDemoIn(f, 0.3) && ::rename(in(f, "Demo.wav").c_str(), in(f, "Output.wav").c_str()) == 0 &&
                    ::symlink("Output.wav", in(f, "Demo.wav").c_str()) == 0;
         },
         "Output.wav", "Demo.wav"},
        {"Output.wav a symbolic link to Demo.wav",
         [&](const std::string& f) {
             return MakeDemoIn(f, 0.3) && ::symlink("Demo.wav", in(f, "Output.wav").c_str()) == 0;
         },
         "Demo.wav", "Output.wav"},
        {"Output.wav a hard link of Demo.wav",
         [&](const std::string& f) {
             return MakeDemoIn(f, 0.3) && ::link(in(f, "Demo.wav").c_str(), in(f, "Output.wav").c_str()) == 0;
         },
         "Demo.wav", nullptr},
    };
    const std::string expected = "Kelvane: Can't open file : Output.wav . (the same file as Demo.wav) - ";
    wavetest::ScratchDir scratch;
    std::vector<std::unique_ptr<ProgramRun>> runs;
    std::vector<std::vector<std::uint8_t>> before;
    for (const OneFileCase& c : cases) {
        const std::string folder = scratch.File(std::to_string(runs.size()));
        fs::create_directory(folder);
        ASSERT_TRUE(c.prepare(folder)) << c.name;
        before.push_back(wavetest::ReadBytes(in(folder, c.file)));
        runs.push_back(std::make_unique<ProgramRun>(folder, FileDevice("/dev/null")));
        ASSERT_TRUE(runs.back()->Started()) << c.name;
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ProgramRun& run = *runs[i];
        EXPECT_TRUE(WaitFor([&] { return run.Printed(expected) || run.HasEnded(); })) << cases[i].name;
        EXPECT_TRUE(run.Printed(expected)) << cases[i].name << ": " << run.Errors();
        EXPECT_EQ(run.Count("Kelvane: "), 1u) << cases[i].name << ": " << run.Errors();
        run.Terminate();
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const OneFileCase& c = cases[i];
        ProgramRun& run = *runs[i];
        EXPECT_TRUE(WaitFor([&] { return run.HasEnded(); })) << c.name << ": no end after SIGTERM";
        EXPECT_EQ(run.Ending(), "exit 1") << c.name << ": " << run.Errors();
        const std::string folder = scratch.File(std::to_string(i));
        EXPECT_EQ(wavetest::ReadBytes(in(folder, c.file)), before[i]) << c.name << ": the file was changed";
        if (c.link) {
            EXPECT_TRUE(fs::is_symlink(in(folder, c.link))) << c.name << ": the link was replaced";
        }
        EXPECT_EQ(InodeOf(in(folder, "Demo.wav")), InodeOf(in(folder, "Output.wav")))
            << c.name << ": the two names no longer lead to one file";
    }
}

// A user's file that "Output.wav" is a further name of (a hard link) keeps
// its content; the run writes a file of its own under the name.
TEST(ProgramFiles, AnOutputWithAnotherNameGetsAFileOfItsOwnAndTheOtherNameKeepsItsContent)
{
    wavetest::ScratchDir scratch;
    const std::string folder = scratch.File("");
    const std::string notes = folder + "/notes.txt", output = folder + "/Output.wav";
    std::ofstream(notes) << "a user's notes, nothing to do with the run\n";
    const std::vector<std::uint8_t> kept = wavetest::ReadBytes(notes);
    ASSERT_EQ(::link(notes.c_str(), output.c_str()), 0);
    ASSERT_TRUE(MakeDemoIn(folder, 0.3));
    const std::uintmax_t whole = WholeOutputSize(folder);
    ProgramRun run(folder, FileDevice("/dev/null"));
    ASSERT_TRUE(run.Started());
    EXPECT_TRUE(WaitFor([&] { return HoldsAtLeast(output, whole) || run.HasEnded(); }))
        << "Output.wav never held the whole input";
    run.Terminate();
    ASSERT_TRUE(WaitFor([&] { return run.HasEnded(); })) << "no end after SIGTERM";
    EXPECT_EQ(run.Ending(), "exit 0") << run.Errors();
    EXPECT_EQ(wavetest::ReadBytes(notes), kept) << "the other name's content was changed";
    EXPECT_NE(InodeOf(notes), InodeOf(output));
    EXPECT_EQ(WholeWaveData(output, "Output.wav"), whole - 46);
}

struct RefusedOutput {
    const char* name;
    std::function<bool(const std::string&)> prepare; // Output.wav in the folder
    const char* reason;
};

// Without a sound device the start fails twice, at the output and at the
// logger, in one delivery: both errors are said, in the order they occurred,
// and the run fails for the logger's.
TEST(ProgramFiles, ARefusedOutputIsSaidBesideAMissingSoundDevice)
{
    int held = -1;
    const std::vector<RefusedOutput> cases = {
        {"a folder", [](const std::string& o) { return fs::create_directory(o); }, "a folder, not a file"},
        {"read-only",
         [](const std::string& o) {
             std::ofstream(o) << "keep me";
             return ::chmod(o.c_str(), 0444) == 0;
         },
         "the file is read-only"},
        {"held by another process",
         [&held](const std::string& o) {
             held = ::open(o.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
             return held >= 0 && ::write(held, "keep me", 7) == 7 && ::flock(held, LOCK_EX | LOCK_NB) == 0;
         },
         "in use by another program"},
    };
    wavetest::ScratchDir scratch;
    std::vector<std::unique_ptr<ProgramRun>> runs;
    for (const RefusedOutput& c : cases) {
        const std::string folder = scratch.File(std::to_string(runs.size()));
        fs::create_directory(folder);
        ASSERT_TRUE(MakeDemoIn(folder, 0.3) && c.prepare(folder + "/Output.wav")) << c.name;
        runs.push_back(std::make_unique<ProgramRun>(folder, kNoDevice));
        ASSERT_TRUE(runs.back()->Started()) << c.name;
    }
    const std::string device = "Kelvane: Can't open audio device.";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ProgramRun& run = *runs[i];
        const std::string file = std::string("Kelvane: Can't open file : Output.wav . (") + cases[i].reason + ") - ";
        EXPECT_TRUE(WaitFor([&] { return (run.Printed(file) && run.Printed(device)) || run.HasEnded(); }))
            << cases[i].name;
        EXPECT_EQ(run.Count(file), 1u) << cases[i].name << ": " << run.Errors();
        EXPECT_EQ(run.Count(device), 1u) << cases[i].name << ": " << run.Errors();
        // In the order they occurred: the output's link is made as soon as
        // the equaliser is read, before the logger exists, so the output is
        // served (and fails) first.
        EXPECT_LT(run.Errors().find(device), run.Errors().find(file)) << cases[i].name << ": " << run.Errors();
        run.Terminate();
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ProgramRun& run = *runs[i];
        EXPECT_TRUE(WaitFor([&] { return run.HasEnded(); })) << cases[i].name << ": no end after SIGTERM";
        EXPECT_EQ(run.Ending(), "exit 1") << cases[i].name << ": " << run.Errors();
    }
    EXPECT_TRUE(fs::is_directory(scratch.File("0/Output.wav")));
    EXPECT_EQ(wavetest::ReadBytes(scratch.File("1/Output.wav")),
              std::vector<std::uint8_t>({'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
    EXPECT_EQ(wavetest::ReadBytes(scratch.File("2/Output.wav")),
              std::vector<std::uint8_t>({'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
    if (held >= 0) ::close(held);
}

} // namespace
