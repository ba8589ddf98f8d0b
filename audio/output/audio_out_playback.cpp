// The device half of the audio output: opening and closing the device,
// writing blocks, restarting after the prefill, and the finished headers
// handled on the wave thread.
#include "audio/output/audio_out.h"

#include <algorithm>

#include "framework/components/rq_lock.h"
#include "platform/base/reason_text.h"
#include "platform/waveout/wave_out.h"

using namespace platform;
namespace wo = platform::waveout;

std::uint32_t TKRAudioOut::OpenFlags(std::uint32_t ADeviceID) const
{
    std::uint32_t flags = wo::kCallbackFunction | wo::kAllowSync;
    if (ADeviceID != wo::kWaveMapper) flags |= wo::kMapped;
    return flags;
}

void TKRAudioOut::OpenDevice(const TKRWaveFormatExtensible* AFormat)
{
    if (!FEnabled) return;
    if (FParams->GetIsOpen()) CloseDevice(false);
    TKRAudioParamsHold hold(*FParams);
    FParams->SetIsOpen(true);
    FWaveThread = std::make_unique<TKRWaveThread>(
        this, [this](std::uint32_t uMsg, wo::Handle hwo, wo::WaveHeader* hdr) { WaveMessage(uMsg, hwo, hdr); });
    const std::uint32_t id = FDevice->GetDeviceID();
    std::string failure;
    wo::Result r =
        wo::Open(&HOut, id, AFormat, &TKRWaveThread::WaveOutCallback, FWaveThread.get(), OpenFlags(id), &failure);
    KeepWaveFormat(AFormat);
    if (r != wo::kNoError) {
        // Nothing was opened: the output stays closed.
        FParams->SetIsOpen(false);
        hold.Leave();
        FWaveThread.reset();
        HOut = 0;
        ReportError("Can't open audio device." + ReasonInParentheses(failure), static_cast<std::int32_t>(r));
        return;
    }
    r = wo::Pause(HOut);
    hold.Leave();
    if (r != wo::kNoError) ReportError("Can't pause audio device.", static_cast<std::int32_t>(r));
}

void TKRAudioOut::ReleaseBlocks()
{
    for (TKRWaveBuffer* block : FParams->GetList()) {
        // A header the device still holds must outlive it: kept, not freed.
        if (wo::UnprepareHeader(HOut, &block->WaveHdr) != wo::kStillPlaying) delete block;
    }
    FParams->GetList().clear();
}

void TKRAudioOut::CloseDevice(bool AResetPump)
{
    auto stop = FLock->StopLock();
    {
        TKRAudioParamsHold hold(*FParams);
        if (!FParams->GetIsOpen()) return;
        FWaveThread->Lock();
        FWaveThread->ClearRecords();
        FWaveThread->Unlock();
        if (AResetPump) FParams->SetIsPump(false);
        FParams->SetIsOpen(false);
    }
    const wo::Result reset = wo::Reset(HOut);
    // Closed either way: after a failed reset the device is reset once more
    // and let go with its thread and blocks, so the output is in one
    // consistent closed state, and the failure is reported as what it was.
    FWaveThread->Terminate();
    {
        TKRAudioParamsHold hold(*FParams);
        if (reset != wo::kNoError) wo::Reset(HOut);
        ReleaseBlocks();
        wo::Close(HOut);
    }
    FWaveThread.reset();
    HOut = 0;
    if (reset != wo::kNoError) ReportError("Can't reset audio device.", static_cast<std::int32_t>(reset));
}

bool TKRAudioOut::WriteBuffer(Ref<IKRAudioBuffer> ABuffer)
{
    // Without an open device (it failed to open) there is nothing to play
    // to and no close to let a block go again: the buffer is dropped.
    if (!FEnabled || !ABuffer || !FParams->GetIsOpen()) return true;
    auto* block = new TKRWaveBuffer;
    {
        TKRAudioParamsHold hold(*FParams);
        // The device plays its own copy: the block's handle is made private
        // once, which copies the samples only while another handle holds them.
        block->Data = ABuffer;
        block->WaveHdr.lpData = reinterpret_cast<char*>(block->Data->Modify());
        block->WaveHdr.dwBufferLength = block->Data->GetByteSize();
        block->WaveHdr.dwUser = reinterpret_cast<std::uintptr_t>(block);
        block->HOut = HOut;
        wo::PrepareHeader(HOut, &block->WaveHdr);
        FParams->GetList().push_back(block);
    }
    wo::Write(HOut, &block->WaveHdr);
    if (!FStartResumed) {
        const std::uint32_t rate = ABuffer->GetSampleRate();
        if (rate != 0) FStartInterval += static_cast<std::int64_t>(ABuffer->GetSize()) * 1000 / rate;
        if (FStartInterval > static_cast<std::int64_t>(FPrefillInterval)) {
            if (FPaused && !ResumeDevice()) return false;
            FStartResumed = true;
        }
    }
    return true;
}

bool TKRAudioOut::ResumeDevice()
{
    // Nested in the caller's section; its own tells whether the pumps below
    // leave this thread holding the output.
    const auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return false;
    // A device that failed to open is not restarted: that would only report
    // a second, misleading failure.
    if (!FEnabled || !FPaused || !FParams->GetIsOpen()) return true;
    FResumed = true;
    FPaused = false;
    if (const wo::Result r = wo::Restart(HOut); r != wo::kNoError)
        ReportError("Can't restart audio device.", static_cast<std::int32_t>(r));
    for (; FMissedPumps > 0; --FMissedPumps) {
        FInputPin->MasterPump(this);
        // A pump runs the road upstream with this thread's holds given back;
        // after a stop that came meanwhile the output is the stopper's.
        if (!RQSectionHeld(section)) return false;
    }
    return true;
}

void TKRAudioOut::PauseDevice()
{
    FPaused = true;
    wo::Pause(HOut);
}

void TKRAudioOut::ProbeDevice(TGKPumpRequestOperation& ARequest)
{
    if (ARequest.PumpType == ptHardware && ARequest.PumpPriority >= FMasterPumping->FPriority) return;
    // 11 025 Hz, mono, 16-bit extensible PCM, front left.
    TKRWaveFormatExtensible probe{};
    FillWaveFormat(probe, 11025, 16, 1, SpeakerBit(spFrontLeft));
    const std::uint32_t id = FDevice->GetDeviceID();
    wo::Handle handle = 0;
    if (wo::Open(&handle, id, &probe, &TKRWaveThread::WaveOutCallback, nullptr, OpenFlags(id)) == wo::kNoError) {
        ARequest.Pump = this;
        ARequest.PumpPriority = FMasterPumping->FPriority;
        ARequest.PumpType = ptHardware;
        FParams->SetIsPump(true);
        wo::Close(handle);
    } else {
        FParams->SetIsPump(false);
    }
}

void TKRAudioOut::WaveMessage(std::uint32_t uMsg, wo::Handle hwo, wo::WaveHeader* AWaveHdr)
{
    if (uMsg == wo::kMsgDone) BufferDone(hwo, AWaveHdr);
}

void TKRAudioOut::BufferDone(wo::Handle hwo, wo::WaveHeader* AWaveHdr)
{
    TKRAudioParamsHold hold(*FParams);
    if (!FParams->GetIsOpen()) return;
    if (FParams->GetIsPump() || FClockOutputPin->IsConnected()) {
        const bool pump = FParams->GetIsPump();
        hold.Leave();
        if (FPaused) ++FMissedPumps;
        FClockOutputPin->Clock();
        if (pump) FInputPin->MasterPump(this);
        hold.Enter();
    }
    wo::UnprepareHeader(hwo, AWaveHdr);
    auto* block = reinterpret_cast<TKRWaveBuffer*>(AWaveHdr->dwUser);
    auto& list = FParams->GetList();
    if (auto it = std::find(list.begin(), list.end(), block); it != list.end()) {
        list.erase(it);
        delete block;
    }
    if (FStopped && list.empty() && FNotifyThread) FNotifyThread->Notify();
    hold.Leave();
    DrainQueue(true);
}
