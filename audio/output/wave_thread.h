#pragma once
// TKRWaveThread: the audio output's high-priority thread. The wave-output
// service's callback only appends the message to this thread's list, and
// releases its semaphore when the thread sleeps; the thread hands every
// queued message, one at a time and in arrival order, to its owner's handler
// outside the callback, and sleeps on the semaphore only once the list is
// empty, so that device calls made by the handler never run inside a callback
// and a burst of messages costs at most one wake-up.
//
// The list's section is held only for list work; the handler runs after it is
// left. After Terminate returns the handler is never called again, and
// messages pushed afterwards are ignored.

#include <cstdint>
#include <functional>

#include "data/threads/rq_thread.h"
#include "framework/locks/critical_section.h"
#include "framework/locks/kernel_objects.h"
#include "platform/base/ring_queue.h"
#include "platform/waveout/wave_types.h"

using TKRWaveProcessMessage =
    std::function<void(std::uint32_t uMsg, platform::waveout::Handle hwo, platform::waveout::WaveHeader* AWaveHdr)>;

class TKRWaveThread : public TRQThread {
public:
    // Named "<owner>.TKRWaveThread", highest priority, started at once.
    TKRWaveThread(platform::TComponent* AOwner, TKRWaveProcessMessage AOnProcess);
    // Terminates first when that has not been done, then drops queued records.
    ~TKRWaveThread() override;

    // From the wave-out callback: nothing once terminated.
    void PushRecord(std::uint32_t uMsg, platform::waveout::Handle hwo, platform::waveout::WaveHeader* AWaveHdr);
    // The list's section; re-entrant.
    void Lock() { FSection.Enter(); }
    void Unlock() { FSection.Leave(); }
    // Drops every queued message without handling it.
    void ClearRecords();
    bool PopRecord(std::uint32_t& uMsg, platform::waveout::Handle& hwo, platform::waveout::WaveHeader*& AWaveHdr);
    // Marks the thread terminated, wakes it and waits for it (not from itself).
    void Terminate();
    std::size_t RecordCount();

    // The wave-out callback of the service: `instance` is the wave thread.
    static void WaveOutCallback(platform::waveout::Handle hwo, std::uint32_t uMsg, void* instance,
                                platform::waveout::WaveHeader* AWaveHdr);

protected:
    void Execute() override;

private:
    struct TKRWaveItemNode {
        std::uint32_t uMsg;
        platform::waveout::Handle hwo;
        platform::waveout::WaveHeader* AWaveHdr;
    };

    TKRWaveProcessMessage FOnProcess;
    TGKSemaphore FSemaphore{0, 2000};
    platform::RingQueue<TKRWaveItemNode> FNodes;
    TGKCriticalSection FSection;
    // Under FSection: the thread found the list empty and sleeps (or is about
    // to) until a release.
    bool FSleeping = false;
};
