// test-app: core
// The wave logger records a stream into a wave file that independent readers
// (a RIFF walk in the test and sox) read back sample for sample, while it
// grows too; it appends, overwrites at a position, reports failures instead
// of passing them over, leaves a file another writer holds alone, keeps a
// player of the process off the file it writes and opens a file late on the
// main thread without losing a buffer.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include "audio/logger/kr_wave_logger.h"
#include "audio/player/wave_file_source.h"
#include "data/common/nz_exception.h"
#include "data/streams/nz_operations.h"
#include "framework/types/std_operations.h"
#include "tests/audio/logger/logger_rig.h"

namespace {

using namespace loggertest;

// A file-size limit for the scope of a test: writes past it fail as on a full
// disk (the signal the kernel sends for them is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t ABytes) : FBytes(ABytes) {}
    ~FileSizeLimit()
    {
        if (!FSet) return;
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Set()
    {
        if (::getrlimit(RLIMIT_FSIZE, &FOld) != 0) return false;
        rlimit limit = FOld;
        limit.rlim_cur = FBytes;
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        FSet = true;
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }

private:
    rlim_t FBytes;
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
    bool FSet = false;
};

TEST_F(WaveLogger, CdStreamIsStoredWithTheShortFormatAndExactFrames)
{
    wavetest::ScratchDir dir;
    const std::string file = dir.File("Output.wav");
    const auto a = Pattern(4 * 1000, 1), b = Pattern(4 * 333, 2);
    {
        Rig rig(file);
        rig.Log({a, b});
        EXPECT_TRUE(rig.errors.empty());
        EXPECT_EQ(rig.logger->LoggedSampleCount(), 1333);
    }
    const Chunk c = ReadChunks(file);
    ASSERT_EQ(c.fmt.size(), 18u);
    platform::WaveFormatEx want{1, 2, 44100, 176400, 4, 16, 0};
    EXPECT_EQ(std::memcmp(c.fmt.data(), &want, 18), 0);
    EXPECT_EQ(c.data, Join(a, b));
    EXPECT_EQ(SoxSamples(file, dir.File("out.raw")), Join(a, b));
}

TEST_F(WaveLogger, FormatsTheShortRecordCannotDescribeUseTheExtensibleOne)
{
    for (const Stream s : {Stream{48000, 16, 2, 3}, Stream{44100, 24, 2, 3}, Stream{44100, 16, 2, 0x30}}) {
        SCOPED_TRACE(std::to_string(s.rate) + " Hz " + std::to_string(s.bits) + " bits mask " + std::to_string(s.mask));
        wavetest::ScratchDir dir;
        const std::string file = dir.File("Output.wav");
        const auto a = Pattern(s.frameBytes() * 777, 3);
        {
            Rig rig(file, s);
            rig.Log({a});
            EXPECT_TRUE(rig.errors.empty());
        }
        const Chunk c = ReadChunks(file);
        ASSERT_EQ(c.fmt.size(), 40u);
        platform::WaveFormatFields f;
        ASSERT_TRUE(platform::ReadWaveFormat(c.fmt.data(), c.fmt.size(), f));
        EXPECT_EQ(f.head.wFormatTag, platform::kWaveFormatExtensible);
        EXPECT_EQ(f.head.nSamplesPerSec, static_cast<std::uint32_t>(s.rate));
        EXPECT_EQ(f.validBits, s.bits);
        EXPECT_EQ(f.channelMask, s.mask);
        EXPECT_EQ(c.data, a);
        EXPECT_EQ(SoxSamples(file, dir.File("out.raw")), a);
    }
}

TEST_F(WaveLogger, AppendContinuesAfterTheLastSample)
{
    wavetest::ScratchDir dir;
    const std::string file = dir.File("Output.wav");
    const auto a = Pattern(4 * 500, 4), b = Pattern(4 * 300, 5);
    {
        Rig(file).Log({a});
    }
    {
        Rig rig(file);
        rig.logger->SetFileMode(TKRLoggerFileMode::fmAppend);
        rig.Log({b});
        EXPECT_TRUE(rig.errors.empty());
        EXPECT_EQ(rig.logger->LoggedSampleCount(), 800);
    }
    EXPECT_EQ(ReadChunks(file).data, Join(a, b));
    EXPECT_EQ(SoxSamples(file, dir.File("out.raw")), Join(a, b));
}

TEST_F(WaveLogger, AppendingAnotherFormatIsRefusedAndTheFileKept)
{
    wavetest::ScratchDir dir;
    const std::string file = dir.File("Output.wav");
    const auto a = Pattern(4 * 500, 6);
    {
        Rig(file).Log({a});
    }
    const auto before = wavetest::ReadBytes(file);
    for (const TKRLoggerFileMode mode : {TKRLoggerFileMode::fmAppend, TKRLoggerFileMode::fmOverride}) {
        Rig rig(file, Stream{22050, 8, 1, 1});
        rig.logger->SetFileMode(mode);
        rig.Log({Pattern(1000, 7)});
        EXPECT_EQ(rig.errors.size(), 1u);
    }
    EXPECT_EQ(wavetest::ReadBytes(file), before);
}

TEST_F(WaveLogger, OverrideWritesAtTheWritePositionAndGrowsOnlyPastTheEnd)
{
    wavetest::ScratchDir dir;
    const std::string file = dir.File("Output.wav");
    const auto a = Pattern(4 * 1000, 8), b = Pattern(4 * 200, 9), c = Pattern(4 * 300, 10);
    {
        Rig(file).Log({a});
    }
    std::vector<std::uint8_t> want = a;
    std::copy(b.begin(), b.end(), want.begin() + 4 * 100);
    {
        Rig rig(file);
        rig.logger->SetFileMode(TKRLoggerFileMode::fmOverride);
        rig.logger->SetWritePosition(100);
        rig.Log({b});
        EXPECT_EQ(rig.logger->LoggedSampleCount(), 1000);
        EXPECT_EQ(rig.logger->WritePosition(), 300);
    }
    EXPECT_EQ(ReadChunks(file).data, want);
    want.resize(4 * 900);
    want = Join(want, c);
    {
        Rig rig(file);
        rig.logger->SetFileMode(TKRLoggerFileMode::fmOverride);
        rig.logger->SetWritePosition(900);
        rig.Log({c});
        EXPECT_EQ(rig.logger->LoggedSampleCount(), 1200);
    }
    EXPECT_EQ(ReadChunks(file).data, want);
    EXPECT_EQ(SoxSamples(file, dir.File("out.raw")), want);
}

TEST_F(WaveLogger, AFullFileSystemIsReportedAndEndsTheLog)
{
    wavetest::ScratchDir dir;
    const std::string file = dir.File("Output.wav");
    std::vector<std::string> errors;
    {
        FileSizeLimit limit(64 * 1024);
        ASSERT_TRUE(limit.Set());
        Rig rig(file);
        rig.Start();
        for (int i = 0; i < 8; ++i)
            rig.Send(Pattern(4 * 4096, 11 + i));
        rig.Stop();
        errors = rig.errors;
    }
    ASSERT_EQ(errors.size(), 1u) << "the failed write was not reported exactly once";
    EXPECT_NE(errors[0].find("Output.wav"), std::string::npos);
}

// What a full disk must leave: the failure reported once with AReason, and a
// file that keeps every whole frame that still fitted in ACapacity bytes, with
// RIFF and data sizes that match what it holds, readable by sox.
void ExpectWholeFramesThatFitted(const std::string& AFile, const std::vector<std::uint8_t>& ASent,
                                 const std::vector<std::string>& AErrors, std::size_t ACapacity,
                                 const std::string& ASoxOutput, const std::string& AReason)
{
    ASSERT_EQ(AErrors.size(), 1u) << "the failed write was not reported exactly once";
    EXPECT_EQ(AErrors[0], "Can't write to file : " + AFile + " . (" + AReason + ")");
    const std::vector<std::uint8_t> bytes = wavetest::ReadBytes(AFile);
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_LE(bytes.size(), ACapacity);
    EXPECT_EQ(Le32(&bytes[4]), bytes.size() - 8) << "the RIFF size does not match the file";
    const Chunk chunks = ReadChunks(AFile);
    ASSERT_EQ(chunks.data.size() % 4, 0u);
    const std::size_t dataEnd = bytes.size() - (chunks.data.size() & 1);
    EXPECT_EQ(dataEnd, 12 + 8 + chunks.fmt.size() + 8 + chunks.data.size()) << "the data size does not match";
    EXPECT_GT(dataEnd + 4, ACapacity) << "a whole frame more would have fitted";
    ASSERT_LE(chunks.data.size(), ASent.size());
    EXPECT_TRUE(std::equal(chunks.data.begin(), chunks.data.end(), ASent.begin())) << "other samples were kept";
    EXPECT_EQ(SoxSamples(AFile, ASoxOutput), chunks.data);
}

// 2 s of CD stereo in buffers of 1024 frames into AFile; what was sent and
// what the logger reported.
void LogTwoSeconds(const std::string& AFile, bool AWorker, std::vector<std::uint8_t>& ASent,
                   std::vector<std::string>& AErrors)
{
    Rig rig(AFile);
    if (AWorker) rig.logger->Threading()->SetEnabled(true);
    rig.Start();
    for (int i = 0; i < 87; ++i) {
        const auto b = Pattern(4 * 1024, 50 + i);
        ASent.insert(ASent.end(), b.begin(), b.end());
        rig.Send(b);
    }
    rig.Stop();
    AErrors = rig.errors;
}

struct FullDiskCase {
    std::size_t capacity;
    bool worker;
};

// A full disk in the middle of a gathered run, made by a file-size limit:
// limits on and off a frame's boundary, with and without the logger's worker
// thread.
TEST_F(WaveLogger, AFullDiskKeepsEveryWholeFrameThatFittedWithSizesThatMatch)
{
    const FullDiskCase cases[] = {
        {64 * 1024, false}, {200 * 1024, false}, {200 * 1024 + 3, true}, {300 * 1024 + 2, true}};
    for (const FullDiskCase& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.capacity) + (c.worker ? " with the worker" : ""));
        wavetest::ScratchDir dir;
        const std::string file = dir.File("Output.wav");
        std::vector<std::uint8_t> sent;
        std::vector<std::string> errors;
        {
            FileSizeLimit limit(c.capacity);
            ASSERT_TRUE(limit.Set());
            LogTwoSeconds(file, c.worker, sent, errors);
        }
        ExpectWholeFramesThatFitted(file, sent, errors, c.capacity, dir.File("out.raw"),
                                    "the file reached the largest size allowed");
    }
}

// A file system of its own, mounted for the scope of a test where the test
// may mount one (tmpfs; its size is whole pages).
class SmallFileSystem {
public:
    SmallFileSystem(const std::string& APath, std::size_t ABytes) : path_(APath)
    {
        std::filesystem::create_directory(path_);
        const std::string options = "size=" + std::to_string(ABytes);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~SmallFileSystem()
    {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool Mounted() const { return mounted_; }

private:
    std::string path_;
    bool mounted_ = false;
};

// The same on a file system that really fills up, where the kernel's last
// write is a short one at a page's end.
TEST_F(WaveLogger, ASmallFileSystemThatFillsKeepsEveryWholeFrameThatFitted)
{
    const FullDiskCase cases[] = {{64 * 1024, false}, {200 * 1024, true}};
    for (const FullDiskCase& c : cases) {
        SCOPED_TRACE("file system of " + std::to_string(c.capacity) + (c.worker ? " with the worker" : ""));
        wavetest::ScratchDir dir;
        SmallFileSystem small(dir.File("small"), c.capacity);
        if (!small.Mounted()) GTEST_SKIP() << "no file system can be mounted here; the file-size limits stand in";
        const std::string file = dir.File("small/Output.wav");
        std::vector<std::uint8_t> sent;
        std::vector<std::string> errors;
        LogTwoSeconds(file, c.worker, sent, errors);
        ExpectWholeFramesThatFitted(file, sent, errors, c.capacity, dir.File("out.raw"), "the disk is full");
    }
}

TEST_F(WaveLogger, AnUnhandledFailureRaisesTheFamilyException)
{
    wavetest::ScratchDir dir;
    std::filesystem::create_directory(dir.File("Output.wav"));
    auto* logger = platform::Create<TKRWaveLogger>(nullptr);
    logger->SetFileName(dir.File("Output.wav"));
    auto* source = new TKRGKAudioSourcePin(nullptr, nullptr, nullptr);
    ASSERT_TRUE(source->Connect(logger->InputPin()));
    TKRWaveFormatExtensible f{};
    FillWaveFormat(f, 44100, 16, 2, 3);
    bool raised = false;
    try {
        source->Notify(NewOperation<TGKStartWaveOperation>(&f, false));
    } catch (const ENZException& e) {
        raised = std::string(e.what()).find("Can't open file : ") == 0;
    }
    EXPECT_TRUE(raised);
    platform::Free(source);
    platform::Free(logger);
}

TEST_F(WaveLogger, TruncationRemovesALinkItselfAndNeverADirectory)
{
    wavetest::ScratchDir dir;
    const std::string file = dir.File("Output.wav");
    const std::string target = dir.File("precious.wav");
    std::ofstream(target) << "keep me";
    std::filesystem::create_symlink(target, file);
    const auto a = Pattern(4 * 100, 12);
    {
        Rig rig(file);
        rig.Log({a});
        EXPECT_TRUE(rig.errors.empty());
    }
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(ReadChunks(file).data, a);
    std::ifstream in(target);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "keep me");

    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    std::ofstream(file + "/inside.txt") << "x";
    {
        Rig rig(file);
        rig.Log({a});
        ASSERT_FALSE(rig.errors.empty());
        for (const std::string& e : rig.errors)
            EXPECT_EQ(e.rfind("Can't open file : ", 0), 0u) << e;
    }
    EXPECT_TRUE(std::filesystem::exists(file + "/inside.txt"));
}

// A file another writer holds is not taken from it, and a file marked
// read-only is not replaced: the log is refused with the reason, in every
// mode, and the file keeps every byte.
TEST_F(WaveLogger, AFileHeldByAnotherWriterOrMarkedReadOnlyIsRefusedAndKeptWhole)
{
    wavetest::ScratchDir dir;
    const std::string file = dir.File("Output.wav");
    {
        Rig(file).Log({Pattern(4 * 1000, 30)});
    }
    const std::vector<std::uint8_t> before = wavetest::ReadBytes(file);
    const TKRLoggerFileMode modes[] = {TKRLoggerFileMode::fmTruncate, TKRLoggerFileMode::fmAppend,
                                       TKRLoggerFileMode::fmOverride};
    const auto refused = [&](const std::string& AReason) {
        for (const TKRLoggerFileMode mode : modes) {
            Rig rig(file);
            rig.logger->SetFileMode(mode);
            rig.Log({Pattern(4 * 500, 31)});
            ASSERT_EQ(rig.errors.size(), 1u) << AReason << ", mode " << static_cast<int>(mode);
            EXPECT_EQ(rig.errors[0], "Can't open file : " + file + " . (" + AReason + ")");
            EXPECT_EQ(wavetest::ReadBytes(file), before) << AReason << ", mode " << static_cast<int>(mode);
        }
    };
    {
        Ref<platform::avifile::AviFile> writer;
        ASSERT_EQ(platform::avifile::AviFile::Open(file, platform::avifile::kOpenWrite, writer), 0u);
        refused("in use by another program");
    }
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    refused("the file is read-only");
}

// A file the logger is writing is not read by a player of the process under
// any of its names (itself, a symbolic link, a hard link): the player would
// read a file half made, and one the log emptied when the log came first. It
// is refused with the name the logger writes it by, and plays once the log
// has ended.
TEST_F(WaveLogger, AFileBeingLoggedIsRefusedToAPlayerUnderAnyName)
{
    wavetest::ScratchDir dir;
    const std::string file = dir.File("Output.wav");
    const std::string names[] = {file, dir.File("Demo.wav"), dir.File("Hard.wav")};
    const auto sent = Pattern(4 * 1000, 34);
    {
        Rig rig(file);
        rig.Start();
        rig.Send(sent);
        ASSERT_EQ(::symlink("Output.wav", names[1].c_str()), 0);
        ASSERT_EQ(::link(file.c_str(), names[2].c_str()), 0);
        for (const std::string& name : names) {
            TKRWaveFileSource player;
            const TKRWaveFileSource::TOpenResult r = player.Open(name);
            EXPECT_EQ(r.Status, TKRWaveFileSource::TOpenStatus::FileError) << name;
            EXPECT_EQ(r.Code, platform::avifile::kErrFileOpen) << name;
            EXPECT_EQ(TKRWaveFileSource::OpenErrorText(r, name),
                      "Can't open file : " + name + " . (the same file as " + file + ")");
        }
        rig.Stop();
        EXPECT_TRUE(rig.errors.empty());
    }
    for (const std::string& name : names) {
        TKRWaveFileSource player;
        ASSERT_EQ(player.Open(name).Status, TKRWaveFileSource::TOpenStatus::Opened) << name;
        std::vector<std::uint8_t> frames(sent.size());
        EXPECT_EQ(player.ReadData(frames.data(), frames.size(), 1000), 1000) << name;
        EXPECT_EQ(frames, sent) << name;
    }
}

// Writing past the wave format's size limit (its sizes are 32-bit) is
// refused before a byte is written, and the message names the limit.
TEST_F(WaveLogger, TheWaveFormatsSizeLimitIsNamedInTheMessage)
{
    wavetest::ScratchDir dir;
    const std::string file = dir.File("Output.wav");
    {
        Rig(file).Log({Pattern(4 * 100, 32)});
    }
    const std::vector<std::uint8_t> before = wavetest::ReadBytes(file);
    Rig rig(file);
    rig.logger->SetFileMode(TKRLoggerFileMode::fmOverride);
    // A position at which not even one frame fits below 4 GiB.
    rig.logger->SetWritePosition((std::int64_t{1} << 30) - 4);
    rig.Log({Pattern(4 * 100, 33)});
    ASSERT_EQ(rig.errors.size(), 1u);
    EXPECT_EQ(rig.errors[0], "Can't write to file : " + file + " . (the wave format's size limit of 4 GB was reached)");
    EXPECT_EQ(wavetest::ReadBytes(file), before);
}

// The file reads as a wave file while the log runs, before any close: its
// header is valid from the start and follows the data as it reaches the
// disk, so sox reads every frame written so far.
TEST_F(WaveLogger, TheFileReadsAsAWaveFileWhileTheLogRuns)
{
    wavetest::ScratchDir dir;
    const std::string file = dir.File("Output.wav");
    Rig rig(file);
    rig.Start();
    EXPECT_TRUE(wavetest::Run("sox '" + file + "' -n stat")) << "the new file is not a wave file";
    std::vector<std::uint8_t> sent;
    for (int i = 0; i < 87 * 2; ++i) {
        const auto b = Pattern(4 * 1024, 40 + i);
        sent.insert(sent.end(), b.begin(), b.end());
        rig.Send(b);
    }
    const std::vector<std::uint8_t> read = SoxSamples(file, dir.File("out.raw"));
    EXPECT_GE(read.size(), sent.size() / 2) << "less than half of 4 s written reads back";
    ASSERT_LE(read.size(), sent.size());
    EXPECT_TRUE(std::equal(read.begin(), read.end(), sent.begin())) << "other frames read back";
    rig.Stop();
    EXPECT_EQ(SoxSamples(file, dir.File("out.raw")), sent);
}

TEST_F(WaveLogger, EnablingMidStreamOpensOnTheMainThreadAndKeepsEveryBuffer)
{
    wavetest::ScratchDir dir;
    const std::string file = dir.File("Output.wav");
    const auto a = Pattern(4 * 100, 13), b = Pattern(4 * 200, 14), c = Pattern(4 * 300, 15);
    Rig rig(file);
    rig.logger->SetEnabled(false);
    rig.Start();
    rig.Send(a); // dropped: not enabled
    rig.logger->SetEnabled(true);
    EXPECT_TRUE(rig.logger->InSyncMode());
    std::int64_t lastSample = -1, lastTotal = -1;
    rig.logger->OnProgress = [&](platform::TObject*, std::int64_t sample, std::int64_t total) {
        lastSample = sample;
        lastTotal = total;
    };
    // Delivered on another thread, as the player's clock delivers.
    std::thread([&] {
        rig.Send(b);
        rig.Send(c);
    }).join();
    EXPECT_TRUE(ReadChunks(file).data.empty()) << "written before the main thread opened the file";
    ASSERT_TRUE(PumpUntil([&] { return !rig.logger->InSyncMode(); })) << "the queue was never replayed";
    ASSERT_TRUE(PumpUntil([&] { return lastSample == 500; })) << "no progress for the last buffer";
    EXPECT_EQ(lastTotal, 500);
    rig.Stop();
    EXPECT_TRUE(rig.errors.empty());
    EXPECT_EQ(ReadChunks(file).data, Join(b, c));
}

TEST_F(WaveLogger, ANewFileNameMidStreamStartsANewFileWithTheNextBuffer)
{
    wavetest::ScratchDir dir;
    const auto a = Pattern(4 * 100, 16), b = Pattern(4 * 200, 17), c = Pattern(4 * 50, 18);
    Rig rig(dir.File("first.wav"));
    rig.Start();
    rig.Send(a);
    rig.logger->SetFileName(dir.File("second.wav"));
    std::thread([&] {
        rig.Send(b); // switches to the main thread and waits there for the file
        rig.Send(c);
    }).join();
    ASSERT_TRUE(PumpUntil([&] { return !rig.logger->InSyncMode(); })) << "the queue was never replayed";
    rig.Stop();
    EXPECT_TRUE(rig.errors.empty());
    EXPECT_EQ(ReadChunks(dir.File("first.wav")).data, a);
    EXPECT_EQ(ReadChunks(dir.File("second.wav")).data, Join(b, c));
}

// Buffers are gathered into larger file writes; whatever the sizes and
// wherever the write position moves between buffers, the file holds exactly
// what was sent once the log has stopped, with the logger still alive.
TEST_F(WaveLogger, TheFileIsCompleteWhenTheLogStops)
{
    struct Step {
        int frames;          // a buffer of this many frames...
        std::int64_t moveTo; // ...sent after moving the write position here (-1: no move)
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"one short buffer", {{7, -1}}},
        {"many player buffers", std::vector<Step>(300, Step{1024, -1})},
        {"a buffer larger than any run between small ones", {{1024, -1}, {70000, -1}, {3, -1}, {1024, -1}}},
        {"back over written samples, then past the end", {{1024, -1}, {1024, -1}, {500, 100}, {1024, 5000}, {10, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wavetest::ScratchDir dir;
        const std::string file = dir.File("Output.wav");
        std::vector<std::uint8_t> want;
        std::int64_t position = 0;
        Rig rig(file);
        rig.logger->SetFileMode(TKRLoggerFileMode::fmOverride);
        rig.Start();
        unsigned seed = 30;
        for (const Step& step : c.steps) {
            if (step.moveTo >= 0) {
                rig.logger->SetWritePosition(step.moveTo);
                position = step.moveTo;
            }
            const auto bytes = Pattern(4 * static_cast<std::size_t>(step.frames), seed++);
            rig.Send(bytes);
            const std::size_t at = static_cast<std::size_t>(position) * 4;
            if (want.size() < at + bytes.size()) want.resize(at + bytes.size()); // a gap reads as silence
            std::copy(bytes.begin(), bytes.end(), want.begin() + static_cast<std::ptrdiff_t>(at));
            position += step.frames;
        }
        EXPECT_EQ(rig.logger->LoggedSampleCount(), static_cast<std::int64_t>(want.size() / 4));
        rig.Stop();
        EXPECT_TRUE(rig.errors.empty());
        EXPECT_EQ(ReadChunks(file).data, want);
    }
}

// A logger freed in the middle of a stream writes its last gathered run then;
// when that write fails it is reported, never raised out of Free.
TEST_F(WaveLogger, ALastWriteFailingWhileTheLoggerIsFreedIsReportedNotRaised)
{
    for (const bool handler : {true, false}) {
        SCOPED_TRACE(handler ? "with OnError" : "without OnError");
        wavetest::ScratchDir dir;
        FileSizeLimit limit(8 * 1024);
        ASSERT_TRUE(limit.Set());
        Rig rig(dir.File("Output.wav"));
        if (!handler) rig.logger->SetOnError(TNZErrorEvent());
        rig.Start();
        for (int i = 0; i < 4; ++i)
            rig.Send(Pattern(4 * 1024, 40 + i));
        EXPECT_NO_THROW(platform::Free(rig.logger));
        rig.logger = nullptr;
        EXPECT_EQ(rig.errors.size(), handler ? 1u : 0u);
    }
}

} // namespace
