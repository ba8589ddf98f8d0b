// test-labels: threads
#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/sync/event.h"
#include "platform/threads/thread.h"
#include "tests/platform/bounded_wait.h"
#include "tests/support/handled_exceptions.h"

using namespace platform;

namespace {

class NameProbe : public Thread {
public:
    using Thread::Thread;
    // Written by the thread and read by the test only after WaitFor, so it needs no lock.
    std::string kernelName;

protected:
    void Execute() override
    {
        // Linux thread names take at most 16 bytes with the terminator, so 32 leaves room to
        // spare.
        char buf[32] = {};
        pthread_getname_np(pthread_self(), buf, sizeof buf);
        kernelName = buf;
    }
};

class Thrower : public Thread {
protected:
    void Execute() override { throw std::runtime_error("boom"); }
};

class Looper : public Thread {
public:
    // Manual reset, so it stays set once the loop has been reached, however late the test looks.
    Event started{true, false};
    int loops = 0;

protected:
    void Execute() override
    {
        started.Set();
        // Terminate only raises a flag; the loop ends because it asks for it about every
        // millisecond.
        while (!Terminated()) {
            ++loops;
            Sleep(1);
        }
    }
};

} // namespace

TEST(Thread, KernelSeesTheNameCutTo15CharactersTheProgramKeepsItWhole)
{
    NameProbe t("KRAudioOut1.TKRWaveThread");
    t.SetPriority(ThreadPriority::Highest); // best effort: must not fail
    t.Start();
    ASSERT_TRUE(bounded::WaitUntil([&] { return t.Finished(); })) << "the thread did not finish within 5 s";
    t.WaitFor();
    // Eleven characters, the dot and TKR make 15.
    EXPECT_EQ(t.kernelName, "KRAudioOut1.TKR");
    EXPECT_EQ(t.Name(), "KRAudioOut1.TKRWaveThread");
    EXPECT_TRUE(t.Finished());
}

TEST(Thread, CutKeepsUtf8Valid)
{
    // Fourteen letters and a two-byte character make 16 bytes. A cut at 15 would split the
    // character, so it is dropped whole and 14 bytes remain.
    EXPECT_EQ(KernelThreadName("abcdefghijklmn\xC3\xA9xyz"), "abcdefghijklmn");
    EXPECT_EQ(KernelThreadName("short"), "short");
}

TEST(Thread, ExceptionStaysInsideTheThreadAndGoesToTheApplicationHandler)
{
    testsupport::HandledExceptions exceptions;
    Thrower t;
    t.Start();
    ASSERT_TRUE(bounded::WaitUntil([&] { return t.Finished(); })) << "the thread did not finish within 5 s";
    t.WaitFor();
    ASSERT_TRUE(t.FatalError());
    // The thread keeps the exception with its type, so it can be thrown again here; the handler
    // received its message once.
    EXPECT_THROW(std::rethrow_exception(t.FatalError()), std::runtime_error);
    EXPECT_EQ(exceptions.Messages(), std::vector<std::string>{"boom"});
}

TEST(Thread, TerminateEndsAPollingLoop)
{
    Looper t;
    t.Start();
    // Without this wait Terminate could arrive before Execute runs, and no running loop would be
    // ended.
    ASSERT_EQ(t.started.Wait(5000), WaitResult::Signaled) << "the thread did not start within 5 s";
    t.Terminate();
    ASSERT_TRUE(bounded::WaitUntil([&] { return t.Finished(); })) << "Terminate did not end the loop within 5 s";
    t.WaitFor();
    EXPECT_TRUE(t.Finished());
}

// A thread whose wake-ups are deferred keeps the priority it was given: only
// its scheduling on wake-up changes (the batch policy, open to any process).
TEST(Thread, DeferredWakeupsKeepTheThreadsPriority)
{
    int policy = -1, niceBefore = 0, niceAfter = 0;
    // On Linux the nice value and the policy belong to a single thread, so a short-lived one
    // leaves the test's own scheduling alone.
    std::thread([&] {
        const auto tid = static_cast<id_t>(gettid());
        // Lowering needs no privilege.
        ASSERT_EQ(0, setpriority(PRIO_PROCESS, tid, 7));
        niceBefore = getpriority(PRIO_PROCESS, tid);
        DeferWakeupsOfThisThread();
        policy = sched_getscheduler(0);
        niceAfter = getpriority(PRIO_PROCESS, tid);
    }).join();
    EXPECT_EQ(7, niceBefore);
    EXPECT_EQ(SCHED_BATCH, policy);
    EXPECT_EQ(niceBefore, niceAfter);
}
