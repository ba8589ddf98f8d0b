// The built program Kelvane started as a user starts it, in a folder of its
// own, off screen (or on an X server of the test's), with an ALSA
// configuration of the test's: on a table of "Demo.wav" files it cannot play
// and an "Output.wav" it cannot create or write whole, and without any sound
// device. Each run must print its message (and why, in words, where it can
// say), go on, and end normally on SIGTERM, with exit code 1 where the files
// failed; without a device the road
// still writes "Output.wav", equal to the equalised input, and the run counts
// as good. A termination signal closes the program the normal way at any
// moment: during the start, while the file plays, with the settings dialog
// open, and with a sound device that stopped taking data; a start that hangs
// is ended all the same. A second program in the same folder leaves the first
// one's "Output.wav" alone, and a killed run leaves a readable one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/wave_format.h"
#include "platform/mainthread/termination_signals.h"
#include "tests/audio/road/road_rig.h"
#include "tests/platform/avifile/malformed_waves.h"
#include "tests/support/x_display.h"
#include "tests/app/program_run.h"

namespace {

using namespace programtest;

void WriteDemo(const std::string& AFolder, const std::vector<std::uint8_t>& ABytes)
{
    wavetest::WriteBytes(AFolder + "/Demo.wav", ABytes);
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
    const char* message;                             // how a line of standard error begins, after "Kelvane: "
    int fileSizeBlocks = 0;
    const char* lineEnd = "";      // and how that line ends
    const char* alsaConfig = "";   // none: a file device over the null device
    const char* ending = "exit 1"; // how the run ends on SIGTERM: without a sound device it is a good run
    bool readOnlyFolder = false;   // the run may not change its folder
};

// Pseudo-random bytes that begin as no RIFF file does.
std::vector<std::uint8_t> Noise(std::size_t ASize)
{
    std::vector<std::uint8_t> bytes(ASize);
    std::uint32_t state = 12345;
    for (std::uint8_t& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(state >> 16);
    }
    bytes[0] = 'X';
    return bytes;
}

// Every refusal says the system's message, then why in words, then the codes:
// a "Demo.wav" that opened but is no wave file or one whose header is damaged,
// an "Output.wav" that is a link its read-only folder will not let be replaced,
// no such sound device (the device named, with the sound system's reason).
TEST(ProgramRun, AStartThatCannotPlayShowsItsMessageAndWhyAndTheProgramEndsOnSigtermWithTheRunsCode)
{
    auto malformed = [](const char* name) {
        return [name](const std::string& f) {
            WriteDemo(f, MalformedCase(name).bytes());
            return true;
        };
    };
    const std::vector<BadStart> cases = {
        {"no Demo.wav", [](const std::string&) { return true; }, "Can't open file : Demo.wav . (no such file)"},
        {"empty Demo.wav", malformed("Empty"),
         "Can't open file : Demo.wav . (not a wave file) - 2147762278 - 80044066"},
        {"Demo.wav random bytes",
         [](const std::string& f) {
             WriteDemo(f, Noise(4096));
             return true;
         },
         "Can't open file : Demo.wav . (not a wave file) - 2147762278 - 80044066"},
        {"Demo.wav a folder", [](const std::string& f) { return std::filesystem::create_directory(f + "/Demo.wav"); },
         "Can't open file : Demo.wav . (a folder, not a file)"},
        // Opening a FIFO would wait for a writer that never comes.
        {"Demo.wav a FIFO", [](const std::string& f) { return ::mkfifo((f + "/Demo.wav").c_str(), 0644) == 0; },
         "Can't open file : Demo.wav . (not a regular file)"},
        {"Demo.wav a device",
         [](const std::string& f) { return ::symlink("/dev/zero", (f + "/Demo.wav").c_str()) == 0; },
         "Can't open file : Demo.wav . (not a regular file)"},
        {"not RIFF", malformed("NotRiff"), "Can't open file : Demo.wav . (not a wave file) - 2147762278 - 80044066"},
        {"no fmt", malformed("MissingFmt"),
         "Can't open file : Demo.wav . (the file's header is damaged) - 2147762278 - 80044066"},
        {"no data", malformed("MissingData"),
         "Can't open file : Demo.wav . (the file's header is damaged) - 2147762278 - 80044066"},
        {"rate 0", malformed("ZeroRate"),
         "Can't open file : Demo.wav . (the file's header is damaged) - 2147762278 - 80044066"},
        {"truncated", malformed("CutInFmt"),
         "Can't open file : Demo.wav . (the file's header is damaged) - 2147762278 - 80044066"},
        {"unknown format tag",
         [](const std::string& f) {
             WriteDemo(f, wavetest::Riff().Fmt(0x7A7A, 2, 44100, 4, 16).Chunk("data", wavetest::Samples(4000)).Get());
             return true;
         },
         "Can't open "},
        {"more valid bits than the slots",
         [](const std::string& f) {
             platform::WaveFormatExtensibleRecord x{};
             x.Format = {platform::kWaveFormatExtensible, 2, 44100, 44100 * 4, 4, 16, 22};
             x.wValidBitsPerSample = 24;
             x.dwChannelMask = 3;
             platform::WaveSubFormatFromTag(platform::kWaveFormatPcm, x.SubFormat);
             const auto* fmt = reinterpret_cast<const std::uint8_t*>(&x);
             WriteDemo(
                 f, wavetest::Riff().Chunk("fmt ", {fmt, fmt + sizeof x}).Chunk("data", wavetest::Samples(4000)).Get());
             return true;
         },
         "Can't open stream : Demo.wav . (24 valid bits in 16-bit slots) - 2147762278 - 80044066"},
        {"Output.wav a folder",
         [](const std::string& f) {
             return MakeDemoIn(f, 0.2) && std::filesystem::create_directory(f + "/Output.wav");
         },
         "Can't open file : Output.wav . (a folder, not a file)"},
        // As on a full disk: 32 KiB of room for a file of 172 KiB, the user's
        // file-size limit, which would end the program without a word had it
        // kept the kernel's default for the signal that limit sends.
        {"Output.wav cut short", [](const std::string& f) { return MakeDemoIn(f, 1.0); },
         "Can't write to file : Output.wav . (the file reached the largest size allowed)", 64},
        {"Output.wav read-only",
         [](const std::string& f) {
             std::ofstream(f + "/Output.wav") << "keep me";
             return MakeDemoIn(f, 0.2) && ::chmod((f + "/Output.wav").c_str(), 0444) == 0;
         },
         "Can't open file : Output.wav . (the file is read-only)"},
        // The link is never written through, and cannot go: the folder is
        // closed to writing when the run starts.
        {.name = "Output.wav a link in a read-only folder",
         .prepare =
             [](const std::string& f) {
                 std::ofstream(f + "/Kept.wav") << "keep me";
                 return MakeDemoIn(f, 0.2) && ::symlink("Kept.wav", (f + "/Output.wav").c_str()) == 0 &&
                        ::chmod((f + "/..").c_str(), 0755) == 0;
             },
         .message = "Can't open file : Output.wav . (a symbolic link, which cannot be replaced in a read-only folder) "
                    "- 2147762287 - 8004406F",
         .readOnlyFolder = true},
        // ALSA's default device names a sound card that does not exist.
        {.name = "no such sound device",
         .prepare = [](const std::string& f) { return MakeDemoIn(f, 0.2); },
         .message = "Can't open audio device. (ALSA device \"default\": ",
         .lineEnd = ") - 6 - 6",
         .alsaConfig = "pcm.!default {\n  type hw\n  card \"NoSuchCard\"\n}\n",
         .ending = "exit 0"},
    };
    const auto said = [](ProgramRun& ARun, const std::string& ABegin, const std::string& AEnd) {
        std::istringstream lines(ARun.Errors());
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with(ABegin) && line.ends_with(AEnd)) return true;
        return false;
    };
    // Every case runs at once: the whole table costs about one start.
    wavetest::ScratchDir scratch;
    std::vector<std::unique_ptr<ProgramRun>> runs;
    std::size_t folderInTheWay = 0;
    for (const BadStart& c : cases) {
        const std::string folder = scratch.File(std::to_string(runs.size()));
        std::filesystem::create_directory(folder);
        ASSERT_TRUE(c.prepare(folder)) << c.name;
        if (std::filesystem::is_directory(folder + "/Output.wav")) folderInTheWay = runs.size();
        const std::string alsa = *c.alsaConfig ? c.alsaConfig : FileDevice("/dev/null");
        runs.push_back(std::make_unique<ProgramRun>(folder, RunSetup{alsa, "", c.fileSizeBlocks, c.readOnlyFolder}));
        ASSERT_TRUE(runs.back()->Started()) << c.name;
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ProgramRun& run = *runs[i];
        const std::string expected = std::string("Kelvane: ") + cases[i].message;
        EXPECT_TRUE(WaitFor([&] { return said(run, expected, cases[i].lineEnd) || run.HasEnded(); })) << cases[i].name;
        EXPECT_TRUE(said(run, expected, cases[i].lineEnd)) << cases[i].name << ": " << run.Errors();
        EXPECT_EQ(run.Count("Kelvane: "), 1u) << cases[i].name << ": reported more than once: " << run.Errors();
        EXPECT_EQ(run.Ending(), "running") << cases[i].name << ": the program did not go on";
    }
    for (auto& run : runs)
        run->Terminate();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ProgramRun& run = *runs[i];
        EXPECT_TRUE(WaitFor([&] { return run.HasEnded(); })) << cases[i].name << ": no end after SIGTERM";
        EXPECT_EQ(run.Ending(), cases[i].ending) << cases[i].name << ": " << run.Errors();
        if (cases[i].readOnlyFolder) {
            const std::string folder = scratch.File(std::to_string(i));
            EXPECT_TRUE(std::filesystem::is_symlink(folder + "/Output.wav")) << cases[i].name << ": the link went";
            EXPECT_EQ(wavetest::ReadBytes(folder + "/Kept.wav"),
                      std::vector<std::uint8_t>({'k', 'e', 'e', 'p', ' ', 'm', 'e'}))
                << cases[i].name << ": the link's file was written";
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(scratch.File(std::to_string(folderInTheWay) + "/Output.wav")))
        << "the folder in the way of Output.wav was removed";
    const auto readOnly = std::find_if(cases.begin(), cases.end(),
                                       [](const BadStart& c) { return std::string(c.name) == "Output.wav read-only"; });
    EXPECT_EQ(wavetest::ReadBytes(scratch.File(std::to_string(readOnly - cases.begin()) + "/Output.wav")),
              std::vector<std::uint8_t>({'k', 'e', 'e', 'p', ' ', 'm', 'e'}))
        << "the read-only Output.wav was replaced";
}

// A termination signal while the start is under way (before "Output.wav"
// appears, the moment it appears, the road still being made) or while the
// file plays closes the program the normal way: it never dies of the
// signal, "Output.wav", where the start made it, is a whole file whose sizes
// match, and it holds every frame the sound device was given.
TEST(ProgramRun, ATerminationSignalDuringTheStartOrThePlayClosesTheProgramNormally)
{
    struct Stop {
        int signal;
        int delayMs;
        bool fromStart; // the delay counts from the moment the program catches the signal, not from "Output.wav"
    };
    const Stop stops[] = {{SIGTERM, 0, false},  {SIGTERM, 0, false},   {SIGTERM, 2, false},   {SIGTERM, 10, false},
                          {SIGTERM, 50, false}, {SIGTERM, 200, false}, {SIGTERM, 350, false}, {SIGHUP, 0, false},
                          {SIGHUP, 50, false},  {SIGHUP, 350, false},  {SIGINT, 50, false},   {SIGTERM, 0, true},
                          {SIGHUP, 20, true},   {SIGTERM, 80, true}};
    wavetest::ScratchDir scratch;
    std::vector<std::unique_ptr<ProgramRun>> runs;
    std::vector<std::string> outputs;
    for (std::size_t i = 0; i < std::size(stops); ++i) {
        const std::string folder = scratch.File(std::to_string(i));
        std::filesystem::create_directory(folder);
        ASSERT_TRUE(MakeDemoIn(folder, 0.3));
        outputs.push_back(folder + "/Output.wav");
    }
    for (std::size_t i = 0; i < std::size(stops); ++i) {
        runs.push_back(std::make_unique<ProgramRun>(scratch.File(std::to_string(i)),
                                                    FileDevice(scratch.File(std::to_string(i)) + "/played.raw")));
        ASSERT_TRUE(runs.back()->Started());
        if (stops[i].fromStart) {
            EXPECT_TRUE(WaitFor([&] { return runs[i]->Catches(stops[i].signal) || runs[i]->HasEnded(); }))
                << sigabbrev_np(stops[i].signal) << " not caught";
            std::this_thread::sleep_for(std::chrono::milliseconds(stops[i].delayMs));
            runs[i]->Signal(stops[i].signal);
        }
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (stops[i].fromStart) continue;
        const auto deadline = Clock::now() + kPatience;
        while (!std::filesystem::exists(outputs[i]) && !runs[i]->HasEnded() && Clock::now() < deadline)
            std::this_thread::sleep_for(200us);
        std::this_thread::sleep_for(std::chrono::milliseconds(stops[i].delayMs));
        runs[i]->Signal(stops[i].signal);
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        ProgramRun& run = *runs[i];
        const std::string name = std::string(sigabbrev_np(stops[i].signal)) + " " + std::to_string(stops[i].delayMs) +
                                 " ms after " + (stops[i].fromStart ? "the program caught it" : "Output.wav appeared");
        EXPECT_TRUE(WaitFor([&] { return run.HasEnded(); })) << name << ": no end";
        EXPECT_EQ(run.Ending(), "exit 0") << name << ": " << run.Errors();
        if (stops[i].fromStart && !std::filesystem::exists(outputs[i])) continue;
        const std::size_t data = WholeWaveData(outputs[i], name);
        const std::vector<std::uint8_t> bytes = wavetest::ReadBytes(outputs[i]);
        const std::vector<std::uint8_t> played = wavetest::ReadBytes(scratch.File(std::to_string(i) + "/played.raw"));
        EXPECT_LE(played.size(), data) << name << ": the device played frames the file lacks";
        EXPECT_TRUE(std::equal(played.begin(), played.begin() + std::min(played.size(), data), bytes.begin() + 46))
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
    // The files are whole: a run without a sound card is a good run.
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

// The default device as a file device that writes into a FIFO: with nobody
// at the other end its open blocks; with a reader that never reads, its
// writes stop once the pipe is full (a device that stopped taking data).
std::string FifoDevice(const std::string& AFifo)
{
    return "pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \"" + AFifo + "\"\n  format \"raw\"\n}\n";
}

// A folder with a "Demo.wav" of ASeconds whose sound device writes into the
// FIFO "device.fifo" there.
struct FifoDeviceFolder {
    explicit FifoDeviceFolder(double ASeconds)
        : folder(scratch.File("")),
          fifo(folder + "/device.fifo"),
          ready(MakeDemoIn(folder, ASeconds) && ::mkfifo(fifo.c_str(), 0600) == 0)
    {}
    wavetest::ScratchDir scratch;
    const std::string folder;
    const std::string fifo;
    const bool ready;
};

// The sound device's open blocks while the main form is made, before the
// message loop runs: a termination signal still ends the program, by the
// signal once nobody answered it within the grace period (not sooner: the
// program caught it, and a start that does not hang closes normally).
TEST(ProgramRun, ATerminationSignalEndsAStartThatHangs)
{
    const FifoDeviceFolder f(0.3);
    ASSERT_TRUE(f.ready);
    ProgramRun run(f.folder, FifoDevice(f.fifo));
    ASSERT_TRUE(run.Started());
    // The main thread waits in the open of the FIFO for a reader that never comes.
    ASSERT_TRUE(WaitFor([&] { return run.MainThreadWait() == "wait_for_partner" || run.HasEnded(); }))
        << "the start never reached the device's open: " << run.MainThreadWait() << " " << run.Errors();
    ASSERT_TRUE(run.Catches(SIGTERM));
    const auto sent = Clock::now();
    run.Terminate();
    const bool ended = WaitFor([&] { return run.HasEnded(); }, platform::kTerminationGrace + 10s);
    if (!ended) {
        // Free the start, so the run can close and be reaped.
        const int unblock = ::open(f.fifo.c_str(), O_RDONLY | O_NONBLOCK);
        WaitFor([&] { return run.HasEnded(); });
        if (unblock >= 0) ::close(unblock);
    }
    EXPECT_TRUE(ended) << "no end after SIGTERM while the start hung";
    EXPECT_EQ(run.Ending(), "signal " + std::to_string(SIGTERM)) << run.Errors();
    EXPECT_GE(Clock::now() - sent, platform::kTerminationGrace - 100ms) << "ended before its grace period";
}

// The sound device stops taking data while the file plays (its writes block
// for good): SIGTERM still closes the program the normal way, and
// "Output.wav", which the road writes on its own clock, is whole.
TEST(ProgramRun, ASigtermClosesTheProgramWhenTheSoundDeviceStoppedTakingData)
{
    const FifoDeviceFolder f(1.0);
    ASSERT_TRUE(f.ready);
    const std::string& folder = f.folder;
    const int stalled = ::open(f.fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(stalled, 0);
    ProgramRun run(folder, FifoDevice(f.fifo));
    ASSERT_TRUE(run.Started());
    const std::uintmax_t whole = WholeOutputSize(folder);
    EXPECT_TRUE(WaitFor([&] { return HoldsAtLeast(folder + "/Output.wav", whole) || run.HasEnded(); }))
        << "Output.wav never held the whole input";
    run.Terminate();
    const bool ended = WaitFor([&] { return run.HasEnded(); }, 10s);
    ::close(stalled); // the device's writes fail now: a run that hung ends
    EXPECT_TRUE(ended) << "no end after SIGTERM with a stalled sound device";
    WaitFor([&] { return run.HasEnded(); });
    EXPECT_EQ(run.Ending(), "exit 0") << run.Errors();
    EXPECT_EQ(WholeWaveData(folder + "/Output.wav", "Output.wav"), whole - 46);
}

// The scope's settings dialog is open (a click on a legend entry, on an X
// server of the test's): SIGTERM closes it and the main window, and the
// program ends within two seconds with "Output.wav" whole.
TEST(ProgramRun, ASigtermWithTheSettingsDialogOpenClosesTheProgram)
{
    testsupport::XvfbDisplay display;
    if (!display.Running()) GTEST_SKIP() << "no Xvfb to show the windows on";
    wavetest::ScratchDir scratch;
    const std::string folder = scratch.File("");
    ASSERT_TRUE(MakeDemoIn(folder, 0.5));
    ProgramRun run(folder, RunSetup{FileDevice("/dev/null"), display.Name(), 0});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(WaitFor([&] { return display.Shows("Processing Wave File") || run.HasEnded(); })) << run.Errors();
    const std::uintmax_t whole = WholeOutputSize(folder);
    ASSERT_TRUE(WaitFor([&] { return HoldsAtLeast(folder + "/Output.wav", whole) || run.HasEnded(); }))
        << "Output.wav never held the whole input";
    // The window stands at its stored place, 100,100, with nothing around
    // it; "Channel0" heads the legend at the scope's right edge.
    constexpr int kLegendEntryX = 100 + 480, kLegendEntryY = 100 + 57;
    ASSERT_TRUE(WaitFor([&] {
        if (!display.Shows("Settings")) display.Click(kLegendEntryX, kLegendEntryY);
        std::this_thread::sleep_for(200ms);
        return display.Shows("Settings") || run.HasEnded();
    })) << "the settings dialog did not open";
    ASSERT_EQ(run.Ending(), "running") << run.Errors();
    const auto limit = 2s * kSanitizerSlowdown;
    const auto sent = Clock::now();
    run.Terminate();
    EXPECT_TRUE(WaitFor([&] { return run.HasEnded(); }, limit))
        << "still running " << limit.count() << " s after SIGTERM";
    const auto took = Clock::now() - sent;
    if (!run.HasEnded()) run.Signal(SIGKILL);
    ASSERT_TRUE(WaitFor([&] { return run.HasEnded(); }));
    EXPECT_EQ(run.Ending(), "exit 0") << run.Errors();
    EXPECT_LT(took, limit);
    EXPECT_EQ(WholeWaveData(folder + "/Output.wav", "Output.wav"), whole - 46);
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
