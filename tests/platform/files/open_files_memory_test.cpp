// test-program: own
// An open of a wave file that runs out of memory fails with the memory error,
// closes what it opened and leaves the registry of the files open as it was,
// whichever allocation of the open is the first refused: every allocation of
// this program goes through the operator new below, which refuses, on the
// thread that asks, every allocation from the chosen one on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/avifile/avi_file.h"
#include "platform/files/open_files.h"
#include "tests/platform/avifile/wave_test_files.h"
#include "tests/platform/bounded_wait.h"
#include "tests/support/replaced_new.h"

namespace {
// Allocations of this thread that still succeed; negative: all do.
thread_local long tAllocationsLeft = -1;
} // namespace

void* ReplacedNew(std::size_t ASize, std::size_t AAlignment)
{
    if (tAllocationsLeft == 0) throw std::bad_alloc();
    if (tAllocationsLeft > 0) --tAllocationsLeft;
    return BlockFromHeap(ASize, AAlignment);
}

namespace open_files_memory_test {

using namespace platform;
using namespace platform::avifile;
using files::TFileUse;
using files::TOpenFailure;

namespace {

std::size_t OpenDescriptors()
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

// Runs ACall on a thread of its own; false when it has not returned within
// the limit (it hangs, and the thread is left to it).
bool ReturnsInTime(std::function<void()> ACall)
{
    auto returned = std::make_shared<std::promise<void>>();
    std::future<void> done = returned->get_future();
    std::thread([call = std::move(ACall), returned] {
        call();
        returned->set_value();
    }).detach();
    return done.wait_for(bounded::kLimit) == std::future_status::ready;
}

struct Use {
    const char* what;
    unsigned mode;
    TFileUse use;
    unsigned otherMode; // an open for the other use
};

const Use kUses[] = {
    {"reading", kOpenRead, TFileUse::Reading, kOpenWrite},
    {"writing", kOpenWrite, TFileUse::Writing, kOpenRead},
    {"creating", kOpenCreate | kOpenWrite, TFileUse::Writing, kOpenRead},
};

TEST(OpenFilesMemory, AnOpenThatRunsOutOfMemoryFailsWithTheMemoryErrorAndLeavesNothingOpen)
{
    wavetest::ScratchDir dir;
    const std::string path = dir.File("tone.wav");
    // Written by hand: the wave-file service would register it.
    const std::vector<std::uint8_t> wave =
        wavetest::Riff().Fmt(1, 1, 8000, 2, 16).Chunk("data", std::vector<std::uint8_t>(40)).Get();
    for (const Use& u : kUses) {
        // Other files open meanwhile: the list of open files must grow for
        // an open at some of these counts and has room at others (the list
        // keeps the room it once took).
        for (int held = 0; held <= 4; ++held) {
            std::vector<Ref<AviFile>> others(held);
            for (int i = 0; i < held; ++i) {
                const std::string other = dir.File("other" + std::to_string(i) + ".wav");
                wavetest::WriteBytes(other, wave);
                ASSERT_EQ(AviFile::Open(other, kOpenRead, others[i]), kOk);
            }
            for (long allowed = 0;; ++allowed) {
                SCOPED_TRACE(std::string(u.what) + ", " + std::to_string(held) + " files open, " +
                             std::to_string(allowed) + " allocations allowed");
                ASSERT_LT(allowed, 1000) << "the open never succeeds";
                wavetest::WriteBytes(path, wave);
                const std::size_t descriptors = OpenDescriptors();
                Ref<AviFile> file;
                TOpenFailure failure = TOpenFailure::None;
                Result result = kOk;
                ASSERT_TRUE(ReturnsInTime([&] {
                    tAllocationsLeft = allowed;
                    result = AviFile::Open(path, u.mode, file, &failure);
                    tAllocationsLeft = -1;
                })) << "the open hangs";
                if (result == kOk) {
                    EXPECT_GT(allowed, 0);
                    break;
                }
                EXPECT_EQ(result, kErrMemory);
                EXPECT_EQ(failure, TOpenFailure::OutOfMemory);
                EXPECT_EQ(files::ReasonSuffix(failure), " (not enough memory)");
                EXPECT_FALSE(file);
                EXPECT_EQ(OpenDescriptors(), descriptors) << "the file is closed again";
                EXPECT_EQ(files::NameOpenAs(path, u.use), std::nullopt) << "nothing of it is registered";
            }
            // Later opens work, the one for the other use included (opened
            // only now: it would make room in the list for the next open).
            wavetest::WriteBytes(path, wave);
            Ref<AviFile> other;
            EXPECT_EQ(AviFile::Open(path, u.otherMode, other), kOk);
        }
    }
}

} // namespace

} // namespace open_files_memory_test
