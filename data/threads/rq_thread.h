#pragma once
// TRQThread: the base of the system's own threads (clocks, filter workers,
// the audio output's wave and notify threads). Each is named after its owner
// component: the owner's Name, or its class name while it has none, then a
// point and the thread's class name ("KRWavePlayer1.TNZClockGen").
//
// A subclass starts the thread as the last step of its own construction
// (Start), so Execute never runs on a half-built object.

#include <string>

#include "platform/classes/component.h"
#include "platform/classes/typinfo.h"
#include "platform/threads/thread.h"

// The class library's thread priorities, by their stored names.
PLATFORM_ENUM(platform::ThreadPriority, "tpIdle", "tpLowest", "tpLower", "tpNormal", "tpHigher", "tpHighest",
              "tpTimeCritical")

class TRQThread : public platform::Thread {
public:
    explicit TRQThread(std::string AName) : platform::Thread(std::move(AName)) {}

protected:
    // Called first in every Execute. The platform layer already gives the
    // thread its name for debuggers and tools, so there is nothing to raise.
    void NameThreadForDebugger() {}
};

// The thread-name prefix of AOwner: its Name, or its class name when the name
// is empty (or there is no owner).
void GetOwnerName(const platform::TComponent* AOwner, std::string& AName);
// The prefix, a point and AThreadClassName.
std::string OwnedThreadName(const platform::TComponent* AOwner, const std::string& AThreadClassName);
