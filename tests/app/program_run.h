#pragma once
// The built program Kelvane started as a user starts it, for the program
// tests: each run in a folder of its own, with an ALSA configuration of the
// test's, its standard error kept in a file; and what a test asks of the
// files a run leaves.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/audio/road/road_rig.h"
#include "tests/platform/avifile/wave_test_files.h"

extern char** environ;

namespace programtest {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kPatience = 30s; // for a start or an end under a sanitiser on a busy machine
// How much slower a sanitiser build runs the program (and its leak check at
// the end), for the limits a user's run is held to.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kSanitizerSlowdown = 4;
#else
constexpr int kSanitizerSlowdown = 1;
#endif

// How a run is started: its ALSA configuration, the X display it shows its
// windows on (off screen when empty), a limit in 512-byte blocks on the size
// of any file it writes (0: none), which a write past it fails as on a full
// disk, and whether its folder is one the run may not change (its folders
// above must let anyone through).
struct RunSetup {
    std::string alsaConfig;
    std::string display;
    int fileSizeBlocks = 0;
    bool readOnlyFolder = false;
};

// One run of the program in its own folder, its standard error kept in a file.
// Runs that share a folder tell their files apart by ATag.
class ProgramRun {
public:
    ProgramRun(const std::string& AFolder, const std::string& AAlsaConfig, const std::string& ATag = "")
        : ProgramRun(AFolder, RunSetup{AAlsaConfig, "", 0}, ATag)
    {}
    ProgramRun(const std::string& AFolder, const RunSetup& ASetup, const std::string& ATag = "")
        : folder_(AFolder), errors_(AFolder + "/stderr" + ATag + ".txt")
    {
        const std::string conf = folder_ + "/asound" + ATag + ".conf";
        std::ofstream(conf) << ASetup.alsaConfig;
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string item = *e;
            if (item.rfind("QT_QPA_PLATFORM=", 0) == 0 || item.rfind("ALSA_CONFIG_PATH=", 0) == 0 ||
                item.rfind("DISPLAY=", 0) == 0 || item.rfind("LSAN_OPTIONS=", 0) == 0)
                continue;
            env.push_back(item);
        }
        if (ASetup.display.empty()) {
            env.push_back("QT_QPA_PLATFORM=offscreen");
        } else {
            env.push_back("QT_QPA_PLATFORM=xcb");
            env.push_back("DISPLAY=" + ASetup.display);
            // On X, Qt talks to the session bus, whose library keeps a buffer
            // to the end: not the program's leak.
            const std::string suppressions = folder_ + "/lsan.supp";
            std::ofstream(suppressions) << "leak:libdbus-1.so\n";
            env.push_back("LSAN_OPTIONS=suppressions=" + suppressions + ":print_suppressions=0");
        }
        env.push_back("ALSA_CONFIG_PATH=" + conf);
        std::vector<char*> envp;
        for (std::string& item : env)
            envp.push_back(item.data());
        envp.push_back(nullptr);
        std::string program = WP_KELVANE;
        std::vector<std::string> args = {program};
        if (ASetup.fileSizeBlocks > 0)
            args = {"/bin/sh", "-c", "ulimit -f " + std::to_string(ASetup.fileSizeBlocks) + " && exec \"$0\"", program};
        if (ASetup.readOnlyFolder) {
            // Its standard error is made while the folder may still be written.
            std::ofstream{errors_};
            ::chmod(folder_.c_str(), 0555);
            // The system's administrator may change any folder: run so, the
            // program runs as a user who may not.
            if (::geteuid() == 0)
                args.insert(args.begin(), {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"});
        }
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The termination signals as a terminal gives them, whatever the
        // test runner was started with.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes, &signals);
        for (const int signal : {SIGHUP, SIGINT, SIGTERM})
            sigaddset(&signals, signal);
        posix_spawnattr_setsigdefault(&attributes, &signals);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        if (posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawnattr_destroy(&attributes);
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
    // The program has installed its own handler for the signal (before, the
    // signal would end it at once).
    bool Catches(int ASignal) const
    {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (ASignal - 1)) & 1;
        return false;
    }
    // Where the program's main thread sleeps in the kernel ("0" when it runs).
    std::string MainThreadWait() const
    {
        std::ifstream wchan("/proc/" + std::to_string(pid_) + "/wchan");
        std::string where;
        std::getline(wchan, where);
        return where;
    }
    void Terminate() const { Signal(SIGTERM); }
    void Signal(int ASignal) const { ::kill(pid_, ASignal); }
    void Kill() const { Signal(SIGKILL); }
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

inline bool WaitFor(const std::function<bool()>& ADone, Clock::duration ALimit = kPatience)
{
    const auto deadline = Clock::now() + ALimit;
    while (!ADone()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// The default device as a file device over the null device: APlayed holds
// what was played.
inline std::string FileDevice(const std::string& APlayed)
{
    return "pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \"" + APlayed + "\"\n  format \"raw\"\n}\n";
}

// The ALSA configuration of a machine without a sound device: the road plays
// on the player's own clock and still writes "Output.wav".
const char* const kNoDevice = "pcm.!default {\n  type hw\n  card 63\n}\n";

inline bool MakeDemoIn(const std::string& AFolder, double ASeconds)
{
    return wavetest::Run("cd '" + AFolder + "' && '" + WP_MAKE_DEMO_WAV + "' Demo.wav " + std::to_string(ASeconds));
}

// "Output.wav" is a whole wave file: its RIFF and data sizes match the file.
// The size of its data; 0 (and a failure) when it is not.
inline std::size_t WholeWaveData(const std::string& APath, const std::string& AName)
{
    const std::vector<std::uint8_t> bytes = wavetest::ReadBytes(APath);
    EXPECT_GE(bytes.size(), 46u) << AName;
    if (bytes.size() < 46) return 0;
    const auto le32 = [&](std::size_t at) {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
    };
    EXPECT_EQ(le32(4), bytes.size() - 8) << AName << ": the RIFF size does not match the file";
    EXPECT_EQ(le32(42), bytes.size() - 46) << AName << ": the data size does not match the file";
    return le32(4) == bytes.size() - 8 && le32(42) == bytes.size() - 46 ? bytes.size() - 46 : 0;
}

// The size "Output.wav" has once the whole of "Demo.wav" went through.
inline std::uintmax_t WholeOutputSize(const std::string& AFolder)
{
    return 46 + roadtest::DataSamples(AFolder + "/Demo.wav").size() * sizeof(std::int16_t);
}

inline bool HoldsAtLeast(const std::string& APath, std::uintmax_t ASize)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(APath, error);
    return !error && size >= ASize;
}

} // namespace programtest
