#include "audio/output/wave_thread.h"

#include "platform/threads/thread.h"

using platform::waveout::Handle;
using platform::waveout::WaveHeader;

TKRWaveThread::TKRWaveThread(platform::TComponent* AOwner, TKRWaveProcessMessage AOnProcess)
    : TRQThread(OwnedThreadName(AOwner, "TKRWaveThread")), FOnProcess(std::move(AOnProcess))
{
    SetPriority(platform::ThreadPriority::Highest);
    Start();
}

TKRWaveThread::~TKRWaveThread()
{
    if (!Finished()) Terminate();
    ClearRecords();
}

void TKRWaveThread::PushRecord(std::uint32_t uMsg, Handle hwo, WaveHeader* AWaveHdr)
{
    if (Terminated()) return;
    Lock();
    FNodes.push_back({uMsg, hwo, AWaveHdr});
    // Only a thread asleep on an empty list is woken: one at work hands on
    // every queued record before it sleeps again. A device returns its headers
    // in bursts, and a release for each had the callback's thread wake the
    // wave thread, which then waited for this very section, once per header.
    const bool wake = FSleeping;
    FSleeping = false;
    Unlock();
    if (wake) FSemaphore.Increment(1);
}

void TKRWaveThread::ClearRecords()
{
    Lock();
    FNodes.clear();
    Unlock();
}

bool TKRWaveThread::PopRecord(std::uint32_t& uMsg, Handle& hwo, WaveHeader*& AWaveHdr)
{
    Lock();
    const bool any = !FNodes.empty();
    if (any) {
        uMsg = FNodes.front().uMsg;
        hwo = FNodes.front().hwo;
        AWaveHdr = FNodes.front().AWaveHdr;
        FNodes.pop_front();
    }
    Unlock();
    return any;
}

std::size_t TKRWaveThread::RecordCount()
{
    Lock();
    const std::size_t n = FNodes.size();
    Unlock();
    return n;
}

void TKRWaveThread::Terminate()
{
    TRQThread::Terminate();
    FSemaphore.Increment(1);
    WaitFor();
}

void TKRWaveThread::WaveOutCallback(Handle hwo, std::uint32_t uMsg, void* instance, WaveHeader* AWaveHdr)
{
    if (instance) static_cast<TKRWaveThread*>(instance)->PushRecord(uMsg, hwo, AWaveHdr);
}

void TKRWaveThread::Execute()
{
    NameThreadForDebugger();
    // The device's callback thread hands back its finished headers in a
    // burst: woken by the first, this thread waits until the burst is queued
    // and hands it all on in one wake-up.
    platform::DeferWakeupsOfThisThread();
    while (!Terminated()) {
        std::uint32_t uMsg = 0;
        Handle hwo = 0;
        WaveHeader* header = nullptr;
        Lock();
        const bool popped = PopRecord(uMsg, hwo, header);
        // Decided under the section: a record pushed after this point sees
        // the flag and releases the semaphore; one pushed before it was popped.
        if (!popped) FSleeping = true;
        if (Terminated()) {
            Unlock();
            break;
        }
        Unlock();
        if (popped) {
            if (FOnProcess) FOnProcess(uMsg, hwo, header);
        } else {
            FSemaphore.Decrement(platform::INFINITE);
        }
    }
    ClearRecords();
}
