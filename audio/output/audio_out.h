#pragma once
// TKRAudioOut: plays the incoming audio stream on a sound device through the
// wave-output service. A stream start opens the device paused; every arriving
// buffer is written as one prepared header; once more than PrefillInterval ms
// were written (or the stream stops) the device is restarted. Finished headers
// come back through the wave thread, which frees them, ticks the clock output
// pin and, as master pump, asks upstream for the next buffer.
//
// Locks: the component lock guards the operation queue; the params' section
// (shared with the wave-thread handlers) guards the open and pump flags and the
// block list. The section is left before every device write, every pin
// delivery and every queue drain, so the wave thread is never kept waiting for
// it by a thread that waits for the wave thread. CloseDevice takes the stop
// lock, so deliveries on other threads give up while the device closes.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "audio/output/audio_out_device.h"
#include "audio/output/audio_params.h"
#include "audio/output/basic_audio_out.h"
#include "audio/output/notify_thread.h"
#include "audio/output/wave_thread.h"
#include "data/audio/audio_buffer.h"
#include "data/common/nz_filter_types.h"
#include "data/queues/nz_operation_list.h"
#include "data/threads/main_thread_notify.h"
#include "framework/locks/section_pool.h"
#include "platform/waveout/wave_types.h"

// One block given to the device: the header points into the audio buffer's
// samples, which the block keeps alive until the device is done with them.
// One is made and freed per buffer (on different threads): from the pool.
class TKRWaveBuffer final : public TGKPooledObject {
public:
    platform::waveout::Handle HOut = 0;
    platform::waveout::WaveHeader WaveHdr;
    platform::Ref<IKRAudioBuffer> Data;
};

class TKRAudioOut : public TKRBasicAudioOut {
    PLATFORM_CLASS(TKRAudioOut, TKRBasicAudioOut)
public:
    explicit TKRAudioOut(platform::TComponent* AOwner);
    void BeforeDestruction() override;
    ~TKRAudioOut() override;

    std::uint32_t PrefillInterval() const { return FPrefillInterval; }
    void SetPrefillInterval(std::uint32_t AValue);
    TKRAudioOutDevice* Device() const { return FDevice; }
    void SetDevice(TKRAudioOutDevice* AValue);
    TNZErrorEvent OnError() const { return FOnError; }
    void SetOnError(TNZErrorEvent AValue);
    TNZWarningEvent OnWarning() const { return FOnWarning; }
    void SetOnWarning(TNZWarningEvent AValue);
    void DefineProperties(platform::TFiler& Filer) override;

    // Empties the queue; with the device open, holds it paused and returns
    // every header it has.
    void Flush();

    void ReportWarning(const std::string& AText, std::int32_t ACode);

protected:
    void EnableChanged() override;
    TGKNotifyResult ProcessInputOperation(TGKBasicPin* Sender, PDataTypeID DataTypeID,
                                          const platform::Ref<IGKNotifyOperation>& Operation,
                                          TGKNotifyState State) override;

private:
    void OpenDevice(const TKRWaveFormatExtensible* AFormat);
    void CloseDevice(bool AResetPump);
    // Both false when the calling thread no longer holds the output: a stop
    // took it while a pump ran upstream (the thread's holds are given back
    // around it), and the caller leaves the output alone from then on.
    // ABuffer is a handle of the output's own, which the block keeps.
    bool WriteBuffer(platform::Ref<IKRAudioBuffer> ABuffer);
    bool ResumeDevice();
    void DrainQueue(bool AFromDone);
    bool HandleQueued(platform::Ref<IGKNotifyOperation> Operation, bool AFromDone);
    void PauseDevice();
    void ProbeDevice(TGKPumpRequestOperation& ARequest);
    void ResetPrefill();
    void WaveMessage(std::uint32_t uMsg, platform::waveout::Handle hwo, platform::waveout::WaveHeader* AWaveHdr);
    void BufferDone(platform::waveout::Handle hwo, platform::waveout::WaveHeader* AWaveHdr);
    void ReleaseBlocks(); // under the params' section
    void ReportError(const std::string& AText, std::int32_t ACode);
    std::uint32_t OpenFlags(std::uint32_t ADeviceID) const;

    platform::waveout::Handle HOut = 0;
    std::uint32_t FPrefillInterval = 300;
    platform::Ref<IKRAudioParams> FParams;
    // Read by the wave thread's handler, written by the delivering thread.
    std::atomic<bool> FStopped{false};
    TKRAudioOutDevice* FDevice = nullptr;
    std::unique_ptr<TKRWaveThread> FWaveThread;
    std::unique_ptr<TNZNotifyThread> FNotifyThread;
    std::unique_ptr<TNZMainThreadNotify> FProcessNotify;
    bool FResumed = false;
    std::atomic<bool> FPaused{false};
    std::atomic<std::int32_t> FMissedPumps{0};
    std::unique_ptr<TNZOperationList> FBufferQueue;
    bool FStartResumed = false;
    std::int32_t FStopping = 0;
    std::int64_t FStartInterval = 0;
    TNZErrorEvent FOnError;
    TNZWarningEvent FOnWarning;
};
