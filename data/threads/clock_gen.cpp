#include "data/threads/clock_gen.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "data/common/nz_exception.h"
#include "platform/sync/critical_section.h"
#include "platform/sync/wait.h"

namespace {

constexpr std::int64_t kTickUnits = 10000; // one millisecond in 100 ns units

// The unit's state: the section guarding the master clock and its list, the
// instance, the tick-source factory and the live-clock count.
platform::CriticalSection& MasterSection()
{
    static platform::CriticalSection section;
    return section;
}
TSMediaMasterClock* gMasterClock = nullptr;
std::mutex gFactoryMutex;
TSMediaMasterClock::TickSourceFactory gFactory;
std::atomic<std::int32_t> gLiveClocks{0};

// Guards the master clock and its list.
class SectionGuard : public platform::CriticalSectionGuard {
public:
    SectionGuard() : platform::CriticalSectionGuard(MasterSection()) {}
};

std::unique_ptr<platform::TickSource> NewTickSource()
{
    std::lock_guard lock(gFactoryMutex);
    if (gFactory) return gFactory();
    return std::make_unique<platform::MonotonicTickSource>();
}

std::int64_t CheckedInterval(std::int64_t AInterval)
{
    // A clock of no interval would release on every tick without end.
    if (AInterval <= 0) throw ENZException("Clock interval must be positive.");
    return AInterval;
}

} // namespace

TNZClockGen::TNZClockGen(platform::TComponent* AOwner, std::int64_t AInterval, TNZClockGenEvent AEvent)
    : TRQThread(OwnedThreadName(AOwner, "TNZClockGen")),
      FEvent(std::move(AEvent)),
      FInterval(CheckedInterval(AInterval))
{
    gLiveClocks.fetch_add(1);
    TSMediaMasterClock::RegisterClock(this);
    Start();
}

TNZClockGen::~TNZClockGen()
{
    TSMediaMasterClock::UnregisterClock(this);
    Terminate();
    gLiveClocks.fetch_sub(1);
}

void TNZClockGen::Terminate()
{
    if (Id() == platform::GetCurrentThreadId()) {
        // Inside the tick: waiting for ourselves would never end.
        FFreeOnTerminate.store(true);
        platform::Thread::Terminate();
        return;
    }
    FFreeOnTerminate.store(false);
    platform::Thread::Terminate();
    FSemaphore.Increment(1);
    WaitFor();
}

std::int64_t TNZClockGen::Accumulator() const
{
    SectionGuard guard;
    return FAccumulator;
}

std::int32_t TNZClockGen::LiveCount() { return gLiveClocks.load(); }

void NZClockGenFinalization()
{
    while (TNZClockGen::LiveCount() != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TNZClockGen::Execute()
{
    NameThreadForDebugger();
    while (!Terminated()) {
        FSemaphore.Decrement(platform::INFINITE);
        if (Terminated()) break;
        if (FEvent) FEvent();
    }
    if (FFreeOnTerminate.load()) {
        // The thread object cannot be freed on its own thread while the
        // thread is still running; a short-lived helper waits for the end of
        // this thread and frees it.
        std::thread([this] {
            WaitFor();
            delete this;
        }).detach();
    }
}

TSMediaMasterClock::TSMediaMasterClock() : FTimer(NewTickSource())
{
    FTimer.Start(1, [this] { TimerTick(); });
}

TSMediaMasterClock::~TSMediaMasterClock() { FTimer.Stop(); }

void TSMediaMasterClock::RegisterClock(TNZClockGen* AClock)
{
    SectionGuard guard;
    if (!gMasterClock) gMasterClock = new TSMediaMasterClock();
    gMasterClock->FClockList.push_back(AClock);
}

void TSMediaMasterClock::UnregisterClock(TNZClockGen* AClock)
{
    std::unique_ptr<TSMediaMasterClock> retired;
    {
        SectionGuard guard;
        if (!gMasterClock) return;
        auto& list = gMasterClock->FClockList;
        list.erase(std::remove(list.begin(), list.end(), AClock), list.end());
        if (list.empty()) {
            retired.reset(gMasterClock);
            gMasterClock = nullptr;
        }
    }
    // Stopping waits for the timer thread, whose tick needs the section: it
    // must happen outside it.
}

bool TSMediaMasterClock::Exists()
{
    SectionGuard guard;
    return gMasterClock != nullptr;
}

void TSMediaMasterClock::SetTickSourceFactory(TickSourceFactory AFactory)
{
    std::lock_guard lock(gFactoryMutex);
    gFactory = std::move(AFactory);
}

void TSMediaMasterClock::TimerTick()
{
    SectionGuard guard;
    // A retired master clock's timer may tick once more while it stops; only
    // the current one walks its clocks.
    if (gMasterClock != this) return;
    for (auto it = FClockList.rbegin(); it != FClockList.rend(); ++it) {
        TNZClockGen* clock = *it;
        clock->FAccumulator += kTickUnits;
        while (clock->FAccumulator > clock->FInterval) {
            clock->FSemaphore.Increment(1);
            clock->FAccumulator -= clock->FInterval;
        }
    }
}
