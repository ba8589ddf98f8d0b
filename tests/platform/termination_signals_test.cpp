// test-program: own
// The termination signals in a child process of the test's, which catches
// them and then stands for a program at some step: blocked in a call that a
// signal does not interrupt (a step of the start-up that hangs), or taking
// the request itself and closing in its own time. Every child is ended by
// the test if it outlives its limit.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/mainthread/termination_signals.h"
#include "tests/support/eventually.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The grace period, plus what a loaded machine may add.
constexpr auto kLimit = platform::kTerminationGrace + 8s;

// A child that catches the signals, says so on a pipe, and runs AThen with
// only async-signal-safe calls (the test process has threads).
class Child {
public:
    // AIgnored: a signal the child starts with ignored (0: none).
    explicit Child(const std::function<void()>& AThen, int AIgnored = 0)
    {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            if (AIgnored != 0) ::signal(AIgnored, SIG_IGN);
            platform::CatchTerminationSignals();
            const char byte = 1;
            [[maybe_unused]] const auto written = ::write(ready[1], &byte, 1);
            AThen();
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        if (pid_ > 0 && ::read(ready[0], &byte, 1) != 1) pid_ = -1;
        ::close(ready[0]);
    }
    ~Child()
    {
        if (pid_ > 0 && ending_.empty()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return pid_ > 0; }
    void Send(int ASignal) const { ::kill(pid_, ASignal); }
    // How it ended ("exit N", "signal N"), or "running" once ALimit passed.
    std::string WaitForEnd(std::chrono::nanoseconds ALimit)
    {
        testsupport::Eventually(
            [this] {
                int status = 0;
                if (ending_.empty() && ::waitpid(pid_, &status, WNOHANG) == pid_)
                    ending_ = WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                                : "signal " + std::to_string(WTERMSIG(status));
                return !ending_.empty();
            },
            std::chrono::ceil<std::chrono::milliseconds>(ALimit));
        return ending_.empty() ? "running" : ending_;
    }

private:
    pid_t pid_ = -1;
    std::string ending_;
};

// A call a signal handled with SA_RESTART does not end: a read from a pipe
// nobody writes to.
void BlockForever()
{
    int never[2];
    if (::pipe(never) != 0) ::_exit(3);
    char byte;
    [[maybe_unused]] const auto got = ::read(never[0], &byte, 1);
    ::_exit(4);
}

} // namespace

TEST(TerminationSignals, ARequestNobodyAnswersEndsTheProcessByItsSignalAfterTheGracePeriod)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer runs a signal's handler only once the thread leaves the call it is blocked in";
#endif
    const int signals[] = {SIGTERM, SIGINT, SIGHUP};
    std::vector<std::unique_ptr<Child>> children;
    for (std::size_t i = 0; i < std::size(signals); ++i) {
        children.push_back(std::make_unique<Child>(BlockForever));
        ASSERT_TRUE(children.back()->Started());
    }
    const auto sent = Clock::now();
    for (std::size_t i = 0; i < std::size(signals); ++i)
        children[i]->Send(signals[i]);
    for (std::size_t i = 0; i < std::size(signals); ++i) {
        EXPECT_EQ(children[i]->WaitForEnd(kLimit), "signal " + std::to_string(signals[i])) << strsignal(signals[i]);
        EXPECT_GE(Clock::now() - sent, platform::kTerminationGrace - 100ms)
            << strsignal(signals[i]) << ": ended before the program had its chance to close";
    }
}

TEST(TerminationSignals, ARequestTakenIsLeftToTheProgramsOwnClose)
{
    // The child sees the request between two steps and closes itself, slower
    // than the grace period: the grace period must not cut its close short.
    Child child([] {
        while (!platform::TakeTerminationRequest())
            ::usleep(1000);
        const auto closing = std::chrono::duration_cast<std::chrono::microseconds>(platform::kTerminationGrace + 1s);
        ::usleep(static_cast<useconds_t>(closing.count()));
        ::_exit(7);
    });
    ASSERT_TRUE(child.Started());
    child.Send(SIGHUP);
    EXPECT_EQ(child.WaitForEnd(2 * platform::kTerminationGrace + kLimit), "exit 7");
}

TEST(TerminationSignals, AMainThreadAtWorkGetsMoreTimeToTakeTheRequest)
{
    // A slow start (a sanitiser build on a loaded machine) is at work, not
    // stuck: it reaches its next step and closes normally.
    Child child([] {
        timespec start{}, now{};
        ::clock_gettime(CLOCK_MONOTONIC, &start);
        const auto work = std::chrono::nanoseconds(platform::kTerminationGrace * 2).count();
        do
            ::clock_gettime(CLOCK_MONOTONIC, &now);
        while ((now.tv_sec - start.tv_sec) * 1000000000LL + (now.tv_nsec - start.tv_nsec) < work);
        ::_exit(platform::TakeTerminationRequest() ? 7 : 8);
    });
    ASSERT_TRUE(child.Started());
    child.Send(SIGTERM);
    EXPECT_EQ(child.WaitForEnd(2 * platform::kTerminationGrace + kLimit), "exit 7");
}

TEST(TerminationSignals, OnlyAHangupIgnoredFromTheStartStaysIgnored)
{
    // Under nohup closing the terminal is not a request to end; a script's
    // background job, started with SIGINT ignored, is still stopped by it.
    struct Case {
        int signal;
        const char* ending;
    };
    for (const Case c : {Case{SIGHUP, "exit 6"}, Case{SIGINT, "exit 5"}, Case{SIGTERM, "exit 5"}}) {
        Child child(
            [] {
                // A second for the signal to arrive; caught, it is a request.
                // Only an ignored one takes the whole second.
                bool requested = false;
                for (int waited = 0; waited < 1000 && !(requested = platform::TakeTerminationRequest()); ++waited)
                    ::usleep(1000);
                ::_exit(requested ? 5 : 6);
            },
            c.signal);
        ASSERT_TRUE(child.Started());
        child.Send(c.signal);
        EXPECT_EQ(child.WaitForEnd(kLimit), c.ending) << strsignal(c.signal);
    }
}

TEST(TerminationSignals, AHandledSignalLeavesTheInterruptedCodesErrno)
{
    // A signal may come between a failed call and the caller's look at errno.
    // Once the pipe to the main thread is full (nobody drains it here), the
    // handler's own write fails: it must not leave its EAGAIN behind.
    Child child([] {
        ::raise(SIGTERM);
        if (!platform::TakeTerminationRequest()) ::_exit(8);
        constexpr int kMoreThanAPipeHolds = 1 << 18;
        for (int i = 0; i < kMoreThanAPipeHolds; ++i) {
            errno = EDOM;
            ::raise(SIGTERM);
            if (errno != EDOM) ::_exit(9);
        }
        ::_exit(7);
    });
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.WaitForEnd(kLimit), "exit 7") << "exit 9: errno changed by the handler";
}
