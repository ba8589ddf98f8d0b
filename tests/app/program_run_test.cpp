// The built program Kelvane started as a user starts it, in a folder of its
// own, off screen, with an ALSA configuration of the test's: on a table of
// "Demo.wav" files it cannot play and an "Output.wav" it cannot create, and
// without any sound device. Each run must print its message, go on, and end
// normally on SIGTERM; without a device the road still writes "Output.wav",
// equal to the equalised input. A second program in the same folder leaves
// the first one's "Output.wav" alone, and a killed run leaves a readable one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/wave_format.h"
#include "tests/audio/road/road_rig.h"
#include "tests/platform/avifile/malformed_waves.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kPatience = 30s; // for a start or an end under a sanitiser on a busy machine

// One run of the program in its own folder, its standard error kept in a file.
// Runs that share a folder tell their files apart by ATag.
class ProgramRun {
public:
    ProgramRun(const std::string& AFolder, const std::string& AAlsaConfig, const std::string& ATag = "")
        : folder_(AFolder), errors_(AFolder + "/stderr" + ATag + ".txt")
    {
        const std::string conf = folder_ + "/asound" + ATag + ".conf";
        std::ofstream(conf) << AAlsaConfig;
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string item = *e;
            if (item.rfind("QT_QPA_PLATFORM=", 0) == 0 || item.rfind("ALSA_CONFIG_PATH=", 0) == 0) continue;
            env.push_back(item);
        }
        env.push_back("QT_QPA_PLATFORM=offscreen");
        env.push_back("ALSA_CONFIG_PATH=" + conf);
        std::vector<char*> envp;
        for (std::string& item : env)
            envp.push_back(item.data());
        envp.push_back(nullptr);
        std::string program = WP_KELVANE;
        char* argv[] = {program.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ProgramRun()
    {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status_, 0);
        }
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool Started() const { return pid_ > 0; }
    std::string Errors() const
    {
        std::ifstream in(errors_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool HasEnded()
    {
        if (!ended_ && pid_ > 0 && ::waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
        return ended_;
    }
    bool Printed(const std::string& AText) { return Count(AText) > 0; }
    std::size_t Count(const std::string& AText) const
    {
        const std::string errors = Errors();
        std::size_t n = 0;
        for (std::size_t at = errors.find(AText); at != std::string::npos; at = errors.find(AText, at + 1))
            ++n;
        return n;
    }
    void Terminate() const { ::kill(pid_, SIGTERM); }
    void Kill() const { ::kill(pid_, SIGKILL); }
    // How the program ended: "exit N" or "signal N" ("running" when it has not).
    std::string Ending()
    {
        if (!HasEnded()) return "running";
        if (WIFEXITED(status_)) return "exit " + std::to_string(WEXITSTATUS(status_));
        return "signal " + std::to_string(WTERMSIG(status_));
    }

private:
    std::string folder_;
    std::string errors_;
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

bool WaitFor(const std::function<bool()>& ADone)
{
    const auto deadline = Clock::now() + kPatience;
    while (!ADone()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// The default device as a file device over the null device: APlayed holds
// what was played.
std::string FileDevice(const std::string& APlayed)
{
    return "pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \"" + APlayed + "\"\n  format \"raw\"\n}\n";
}

// The ALSA configuration of a machine without a sound device: the road plays
// on the player's own clock and still writes "Output.wav".
const char* const kNoDevice = "pcm.!default {\n  type hw\n  card 63\n}\n";

void WriteDemo(const std::string& AFolder, const std::vector<std::uint8_t>& ABytes)
{
    wavetest::WriteBytes(AFolder + "/Demo.wav", ABytes);
}

bool MakeDemoIn(const std::string& AFolder, double ASeconds)
{
    return wavetest::Run("cd '" + AFolder + "' && '" + WP_MAKE_DEMO_WAV + "' Demo.wav " + std::to_string(ASeconds));
}

const wavetest::Malformed& MalformedCase(const std::string& AName)
{
    for (const wavetest::Malformed& m : wavetest::MalformedWaves())
        if (AName == m.name) return m;
    throw std::runtime_error("no malformed wave named " + AName);
}

struct BadStart {
    const char* name;
    std::function<bool(const std::string&)> prepare; // false: the folder could not be made
    const char* message;
};

TEST(ProgramRun, AStartThatCannotPlayShowsItsMessageAndTheProgramEndsNormallyOnSigterm)
{
    auto malformed = [](const char* name) {
        return [name](const std::string& f) {
            WriteDemo(f, MalformedCase(name).bytes());
            return true;
        };
    };
    const std::vector<BadStart> cases = {
        {"no Demo.wav", [](const std::string&) { return true; }, "Can't open file : Demo.wav . (no such file)"},
        {"empty Demo.wav", malformed("Empty"), "Can't open file : Demo.wav ."},
        {"Demo.wav a folder", [](const std::string& f) { return std::filesystem::create_directory(f + "/Demo.wav"); },
         "Can't open file : Demo.wav . (a folder, not a file)"},
        // Opening a FIFO would wait for a writer that never comes.
        {"Demo.wav a FIFO", [](const std::string& f) { return ::mkfifo((f + "/Demo.wav").c_str(), 0644) == 0; },
         "Can't open file : Demo.wav . (not a regular file)"},
        {"Demo.wav a device",
         [](const std::string& f) { return ::symlink("/dev/zero", (f + "/Demo.wav").c_str()) == 0; },
         "Can't open file : Demo.wav . (not a regular file)"},
        {"not RIFF", malformed("NotRiff"), "Can't open file : Demo.wav ."},
        {"no fmt", malformed("MissingFmt"), "Can't open "},
        {"no data", malformed("MissingData"), "Can't open "},
        {"rate 0", malformed("ZeroRate"), "Can't open "},
        {"truncated", malformed("CutInFmt"), "Can't open "},
        {"unknown format tag",
         [](const std::string& f) {
             WriteDemo(f, wavetest::Riff().Fmt(0x7A7A, 2, 44100, 4, 16).Chunk("data", wavetest::Samples(4000)).Get());
             return true;
         },
         "Can't open "},
        {"Output.wav a folder",
         [](const std::string& f) {
             return MakeDemoIn(f, 0.2) && std::filesystem::create_directory(f + "/Output.wav");
         },
         "Can't open file : Output.wav . (a folder, not a file)"},
        {"Output.wav read-only",
         [](const std::string& f) {
             std::ofstream(f + "/Output.wav") << "keep me";
             return MakeDemoIn(f, 0.2) && ::chmod((f + "/Output.wav").c_str(), 0444) == 0;
         },
         "Can't open file : Output.wav . (the file is read-only)"},
    };
    // Every case runs at once: the whole table costs about one start.
    wavetest::ScratchDir scratch;
    std::vector<std::unique_ptr<ProgramRun>> runs;
    for (const BadStart& c : cases) {
        const std::string folder = scratch.File(std::to_string(runs.size()));
        std::filesystem::create_directory(folder);
        ASSERT_TRUE(c.prepare(folder)) << c.name;
        runs.push_back(std::make_unique<ProgramRun>(folder, FileDevice("/dev/null")));
        ASSERT_TRUE(runs.back()->Started()) << c.name;
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ProgramRun& run = *runs[i];
        const std::string expected = std::string("Kelvane: ") + cases[i].message;
        EXPECT_TRUE(WaitFor([&] { return run.Printed(expected) || run.HasEnded(); })) << cases[i].name;
        EXPECT_TRUE(run.Printed(expected)) << cases[i].name << ": " << run.Errors();
        EXPECT_EQ(run.Count("Kelvane: "), 1u) << cases[i].name << ": reported more than once: " << run.Errors();
        EXPECT_EQ(run.Ending(), "running") << cases[i].name << ": the program did not go on";
    }
    for (auto& run : runs)
        run->Terminate();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ProgramRun& run = *runs[i];
        EXPECT_TRUE(WaitFor([&] { return run.HasEnded(); })) << cases[i].name << ": no end after SIGTERM";
        EXPECT_EQ(run.Ending(), "exit 0") << cases[i].name << ": " << run.Errors();
    }
    EXPECT_TRUE(std::filesystem::is_directory(scratch.File(std::to_string(cases.size() - 2) + "/Output.wav")))
        << "the folder in the way of Output.wav was removed";
    EXPECT_EQ(wavetest::ReadBytes(scratch.File(std::to_string(cases.size() - 1) + "/Output.wav")),
              std::vector<std::uint8_t>({'k', 'e', 'e', 'p', ' ', 'm', 'e'}))
        << "the read-only Output.wav was replaced";
}

// SIGTERM while the start is under way (the moment "Output.wav" appears, the
// road still being made) or while the file plays closes the program the
// normal way: it never dies of the signal, "Output.wav" is a whole file
// whose sizes match, and it holds every frame the sound device was given.
TEST(ProgramRun, ASigtermDuringTheStartOrThePlayClosesTheProgramNormally)
{
    const int delaysMs[] = {0, 0, 2, 10, 50, 200, 350};
    wavetest::ScratchDir scratch;
    std::vector<std::unique_ptr<ProgramRun>> runs;
    std::vector<std::string> outputs;
    for (std::size_t i = 0; i < std::size(delaysMs); ++i) {
        const std::string folder = scratch.File(std::to_string(i));
        std::filesystem::create_directory(folder);
        ASSERT_TRUE(MakeDemoIn(folder, 0.3));
        outputs.push_back(folder + "/Output.wav");
        runs.push_back(std::make_unique<ProgramRun>(folder, FileDevice(folder + "/played.raw")));
        ASSERT_TRUE(runs.back()->Started());
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto deadline = Clock::now() + kPatience;
        while (!std::filesystem::exists(outputs[i]) && !runs[i]->HasEnded() && Clock::now() < deadline)
            std::this_thread::sleep_for(200us);
        std::this_thread::sleep_for(std::chrono::milliseconds(delaysMs[i]));
        runs[i]->Terminate();
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        ProgramRun& run = *runs[i];
        const std::string name = "SIGTERM " + std::to_string(delaysMs[i]) + " ms after Output.wav appeared";
        EXPECT_TRUE(WaitFor([&] { return run.HasEnded(); })) << name << ": no end";
        EXPECT_EQ(run.Ending(), "exit 0") << name << ": " << run.Errors();
        const std::vector<std::uint8_t> bytes = wavetest::ReadBytes(outputs[i]);
        ASSERT_GE(bytes.size(), 46u) << name;
        const auto le32 = [&](std::size_t at) {
            return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
        };
        EXPECT_EQ(le32(4), bytes.size() - 8) << name << ": the RIFF size does not match the file";
        EXPECT_EQ(le32(42), bytes.size() - 46) << name << ": the data size does not match the file";
        const std::vector<std::uint8_t> played = wavetest::ReadBytes(scratch.File(std::to_string(i) + "/played.raw"));
        EXPECT_LE(played.size(), bytes.size() - 46) << name << ": the device played frames the file lacks";
        EXPECT_TRUE(
            std::equal(played.begin(), played.begin() + std::min(played.size(), bytes.size() - 46), bytes.begin() + 46))
            << name << ": the device played other samples";
    }
}

TEST(ProgramRun, WithoutASoundDeviceTheRoadStillWritesTheEqualisedFile)
{
    constexpr double kSeconds = 0.5;
    wavetest::ScratchDir scratch;
    const std::string folder = scratch.File("");
    ASSERT_TRUE(MakeDemoIn(folder, kSeconds));
    ProgramRun run(folder, kNoDevice);
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(WaitFor([&] { return run.Printed("Kelvane: Can't open audio device.") || run.HasEnded(); }));
    ASSERT_EQ(run.Ending(), "running") << run.Errors();
    // The file plays on the player's own clock, and the logger writes as the
    // buffers come: the signal goes once the whole of it is in the file, however
    // slowly a busy machine started the program.
    const auto input = roadtest::DataSamples(folder + "/Demo.wav");
    const std::uintmax_t whole = 46 + input.size() * sizeof(input[0]);
    EXPECT_TRUE(WaitFor([&] {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(folder + "/Output.wav", error);
        return !error && size >= whole;
    })) << "Output.wav never held the whole input";
    run.Terminate();
    ASSERT_TRUE(WaitFor([&] { return run.HasEnded(); })) << "no end after SIGTERM";
    EXPECT_EQ(run.Ending(), "exit 0") << run.Errors();

    const auto output = roadtest::DataSamples(folder + "/Output.wav");
    ASSERT_EQ(input.size(), static_cast<std::size_t>(kSeconds * roadtest::kRate) * roadtest::kChannels);
    const auto want = roadtest::Reference(input, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, input.size());
    ASSERT_EQ(output.size(), want.size());
    std::size_t firstDiff = 0;
    while (firstDiff < want.size() && output[firstDiff] == want[firstDiff])
        ++firstDiff;
    EXPECT_EQ(firstDiff, want.size()) << "first difference at frame " << firstDiff / roadtest::kChannels;
}

// The equalised input, as a whole run writes it.
std::vector<std::int16_t> WholeRun(const std::string& AFolder)
{
    const auto input = roadtest::DataSamples(AFolder + "/Demo.wav");
    return roadtest::Reference(input, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, input.size());
}

// The frames of AWave as sox reads them (empty when it cannot).
std::vector<std::int16_t> SoxFrames(const std::string& AWave)
{
    const std::string raw = AWave + ".raw";
    if (!wavetest::Run("sox '" + AWave + "' -t raw -e signed -b 16 '" + raw + "'")) return {};
    const std::vector<std::uint8_t> bytes = wavetest::ReadBytes(raw);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// A second program started in the folder of one that is writing
// "Output.wav" does not take the file from it: it reports that it cannot
// open the file, and the first ends with its own file, which holds every
// frame it had written and reads as the first frames of a whole run.
TEST(ProgramRun, ASecondProgramInTheSameFolderLeavesTheFirstOnesOutputWhole)
{
    wavetest::ScratchDir scratch;
    const std::string folder = scratch.File("");
    // Long enough that the first is still writing when a slow start of the
    // second (under a sanitiser, on a busy machine) reaches the file.
    ASSERT_TRUE(MakeDemoIn(folder, 30));
    const std::string output = folder + "/Output.wav";
    const auto fileId = [&] {
        struct stat st {};
        return ::stat(output.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const auto fileSize = [&] {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(output, error);
        return error ? 0 : size;
    };
    ProgramRun first(folder, kNoDevice);
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(WaitFor([&] { return fileId() != 0 || first.HasEnded(); }));
    const ino_t firstFile = fileId();
    {
        // With a device, so that the file's message is the one the start reports.
        ProgramRun second(folder, FileDevice("/dev/null"), "-second");
        ASSERT_TRUE(second.Started());
        const std::string refused = "Kelvane: Can't open file : Output.wav . (in use by another program)";
        // Until it reports, ends, or takes the file: then it ends at once.
        EXPECT_TRUE(WaitFor([&] { return second.Printed(refused) || second.HasEnded() || fileId() != firstFile; }));
        second.Terminate();
        EXPECT_TRUE(second.Printed(refused)) << second.Errors();
        EXPECT_EQ(fileId(), firstFile) << "the second program replaced the first one's Output.wav";
        EXPECT_TRUE(WaitFor([&] { return second.HasEnded(); })) << "the second program did not end on SIGTERM";
    }
    // The first goes on writing: a second more of its audio reaches the file.
    const std::uintmax_t held = fileSize();
    EXPECT_TRUE(WaitFor([&] { return fileSize() > held + 44100 * 4 || first.HasEnded(); }));
    const std::uintmax_t written = fileSize();
    first.Terminate();
    ASSERT_TRUE(WaitFor([&] { return first.HasEnded(); })) << "no end after SIGTERM";
    EXPECT_EQ(first.Ending(), "exit 0") << first.Errors();
    EXPECT_EQ(first.Count("Kelvane: Can't open file"), 0u) << first.Errors();
    EXPECT_EQ(fileId(), firstFile);
    const std::vector<std::int16_t> read = SoxFrames(output);
    const std::vector<std::int16_t> want = WholeRun(folder);
    EXPECT_GE(46 + read.size() * sizeof(read[0]), written) << "frames the first program had written are missing";
    ASSERT_LE(read.size(), want.size());
    EXPECT_TRUE(std::equal(read.begin(), read.end(), want.begin()))
        << "the frames are not the first ones of a whole run";
}

// A run killed without warning (SIGKILL, as a session manager sends it after
// its patience) leaves an "Output.wav" that an independent reader opens, and
// whose frames are the first frames of a whole run.
TEST(ProgramRun, AKilledRunLeavesAReadablePrefixOfTheWholeRun)
{
    wavetest::ScratchDir scratch;
    const std::string folder = scratch.File("");
    ASSERT_TRUE(MakeDemoIn(folder, 8));
    const std::string output = folder + "/Output.wav";
    {
        ProgramRun run(folder, kNoDevice);
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(output) || run.HasEnded(); }));
        std::this_thread::sleep_for(3s);
        ASSERT_EQ(run.Ending(), "running") << run.Errors();
        run.Kill();
        ASSERT_TRUE(WaitFor([&] { return run.HasEnded(); }));
        EXPECT_EQ(run.Ending(), "signal 9");
    }
    const std::vector<std::int16_t> read = SoxFrames(output);
    ASSERT_FALSE(read.empty()) << "sox reads no frame of the killed run's Output.wav";
    const std::vector<std::int16_t> want = WholeRun(folder);
    ASSERT_LT(read.size(), want.size()) << "the run was not killed before its end";
    EXPECT_TRUE(std::equal(read.begin(), read.end(), want.begin())) << "the frames are not the whole run's first";
}

} // namespace
