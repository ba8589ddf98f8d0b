#include "audio/output/audio_out.h"

#include "data/common/nz_exception.h"
#include "framework/components/rq_lock.h"
#include "framework/locks/lock_hold.h"
#include "platform/classes/filer.h"
#include "platform/classes/typinfo.h"
#include "platform/waveout/wave_out.h"

using namespace platform;

const TClassInfo& TKRAudioOut::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TKRAudioOut>("TKRAudioOut")
            .Property("PrefillInterval", &TKRAudioOut::FPrefillInterval, &TKRAudioOut::SetPrefillInterval)
            .Default(300u)
            .Property("Device", &TKRAudioOut::FDevice, &TKRAudioOut::SetDevice)
            .Property("OnError", &TKRAudioOut::FOnError, &TKRAudioOut::SetOnError)
            .Property("OnWarning", &TKRAudioOut::FOnWarning, &TKRAudioOut::SetOnWarning)
            .Build();
    return info;
}

TKRAudioOut::TKRAudioOut(TComponent* AOwner) : TKRBasicAudioOut(AOwner)
{
    FPrefillInterval = 300;
    if (!ComponentState().Contains(csDesigning)) {
        FProcessNotify = std::make_unique<TNZMainThreadNotify>([this](TObject*) { DrainQueue(false); });
        // Signalled when a plain stop is handled and when a stopped stream's
        // last header comes back; nothing is attached to it.
        FNotifyThread = std::make_unique<TNZNotifyThread>(this, TNotifyEvent());
    }
    FParams = Ref<IKRAudioParams>(new TKRAudioParams());
    FDevice = new TKRAudioOutDevice(this);
    FBufferQueue = std::make_unique<TNZOperationList>(FLock);
}

void TKRAudioOut::BeforeDestruction()
{
    auto stop = FLock->StopLock();
    TKRBasicAudioOut::BeforeDestruction();
    FInputPin->Disconnect();
    CloseDevice(true);
}

TKRAudioOut::~TKRAudioOut()
{
    if (FNotifyThread) FNotifyThread->Terminate();
    FNotifyThread.reset();
    FProcessNotify.reset();
    FBufferQueue.reset();
    delete FDevice;
    FDevice = nullptr;
}

void TKRAudioOut::SetPrefillInterval(std::uint32_t AValue) { FLock->Setter(FPrefillInterval, AValue); }
void TKRAudioOut::SetDevice(TKRAudioOutDevice* AValue) { FDevice->Assign(AValue); }

void TKRAudioOut::SetOnError(TNZErrorEvent AValue)
{
    auto section = FLock->WriteLock();
    FOnError = std::move(AValue);
}

void TKRAudioOut::SetOnWarning(TNZWarningEvent AValue)
{
    auto section = FLock->WriteLock();
    FOnWarning = std::move(AValue);
}

void TKRAudioOut::DefineProperties(TFiler& Filer)
{
    TKRBasicAudioOut::DefineProperties(Filer);
    Filer.DefineProperty(
        "PreFillEnabled", [](TReader& Reader) { Reader.ReadBoolean(); }, nullptr, false);
}

void TKRAudioOut::ResetPrefill()
{
    FStartResumed = false;
    FStartInterval = 0;
    FPaused = true;
}

void TKRAudioOut::EnableChanged()
{
    if (!FEnabled) return;
    ResetPrefill();
    if (WaveFormat()) {
        OpenDevice(WaveFormat());
        FStopped = false;
    } else {
        FPaused = true;
    }
}

void TKRAudioOut::Flush()
{
    FBufferQueue->Clear();
    TKRAudioParamsHold hold(*FParams);
    if (!FParams->GetIsOpen()) return;
    FStartResumed = false;
    FPaused = true;
    FStartInterval = 0;
    platform::waveout::Reset(HOut);
    platform::waveout::Pause(HOut);
}

TGKNotifyResult TKRAudioOut::ProcessInputOperation(TGKBasicPin*, PDataTypeID, const Ref<IGKNotifyOperation>& Operation,
                                                   TGKNotifyState)
{
    const TGKKeptWriteHold section(*FLock);
    if (!section.Held()) return {};
    // Buffers are nearly all the traffic: recognised first (no buffer is a
    // resume, a flush, a start or a stop).
    if (OperationAs<TGKSuppliedBufferOperation>(Operation)) {
        if (FEnabled) FBufferQueue->Push(Operation, false);
    } else if (OperationAs<TGKNZResumeOperation>(Operation)) {
        ResumeDevice();
        return {};
    } else if (OperationAs<TGKFlushStreamOperation>(Operation)) {
        Flush();
        return {};
    } else if (FEnabled) {
        if (OperationAs<TGKStopOperation>(Operation)) {
            ++FStopping;
            // A stream shorter than the prefill still plays.
            if (!FStartResumed && FPaused) {
                if (!ResumeDevice()) {
                    // A stop took the output during the resume's pumps: the
                    // stream's stop is queued all the same (the queue takes
                    // the output's lock itself), nothing else is touched.
                    FBufferQueue->Push(Operation, false);
                    return {};
                }
                FStartResumed = true;
            }
        } else if (OperationAs<TGKStartWaveOperation>(Operation)) {
            ++FStopping;
        }
        FBufferQueue->Push(Operation, false);
    } else if (auto* start = OperationAs<TGKStartWaveOperation>(Operation)) {
        KeepWaveFormat(&start->WaveFormat);
    } else if (OperationAs<TGKStopOperation>(Operation)) {
        FreeWaveFormat();
    }

    if (!FResumed || !FStartResumed) {
        DrainQueue(false);
        return {};
    }
    // Decided under the params' section, drained after leaving it: draining
    // may close the device, which waits for the wave thread, whose handler
    // needs that section.
    bool drain = true;
    {
        TKRAudioParamsHold hold(*FParams);
        if (FStopping <= 0 && FParams->GetList().size() > 1) drain = false;
    }
    if (drain) DrainQueue(false);
    return {};
}

void TKRAudioOut::DrainQueue(bool AFromDone)
{
    const TGKKeptWriteHold section(*FLock);
    if (!section.Held()) return;
    while (Ref<IGKNotifyOperation> operation = FBufferQueue->Pop()) {
        if (!HandleQueued(std::move(operation), AFromDone)) break;
    }
}

bool TKRAudioOut::HandleQueued(Ref<IGKNotifyOperation> Operation, bool AFromDone)
{
    const TGKKeptWriteHold section(*FLock);
    if (!section.Held()) return false;
    if (auto* supplied = OperationAs<TGKSuppliedBufferOperation>(Operation)) {
        FParams->Lock();
        FParams->Unlock();
        Ref<IKRAudioBuffer> buffer = TKRAudioBuffer::CreateUniversal(supplied->Buffer);
        // The queue's hold on the samples ends before the block makes them
        // private: once the delivery is over it is often the last one, and
        // then the device's own copy needs no copying.
        Operation = nullptr;
        if (!WriteBuffer(std::move(buffer))) return false;
        if (FMasterPumping->FEnabled && !FStartResumed) FInputPin->MasterPump(this);
        // A pump runs the road upstream with this thread's holds given back;
        // after a stop that came meanwhile the queue is left to the stopper.
        return section.Held();
    }
    if (auto* start = OperationAs<TGKStartWaveOperation>(Operation)) {
        --FStopping;
        ResetPrefill();
        if (FParams->GetIsOpen()) {
            if (!FStopped) {
                // The previous stream is still playing: the start waits for its stop.
                FBufferQueue->PushBack(Operation);
                return false;
            }
            if (AFromDone) {
                // Not on the wave thread: closing the device waits for it.
                FBufferQueue->PushBack(Operation);
                FProcessNotify->Notify();
                return false;
            }
        }
        FResumed = false;
        OpenDevice(&start->WaveFormat);
        FStopped = false;
        return true;
    }
    if (OperationAs<TGKStartPumpOperation>(Operation)) {
        if (FParams->GetIsPump() && FMasterPumping->FEnabled) {
            FInputPin->MasterPump(this);
            if (!section.Held()) return false;
            if (FPrefillInterval != 0) FInputPin->MasterPump(this);
        }
        return section.Held();
    }
    if (OperationAs<TGKStopOperation>(Operation)) {
        --FStopping;
        FStopped = true;
        if (!OperationAs<TGKEndStopOperation>(Operation) && FNotifyThread) FNotifyThread->Notify();
        return true;
    }
    if (OperationAs<TGKNZPauseOperation>(Operation)) {
        PauseDevice();
        return true;
    }
    if (auto* request = OperationAs<TGKPumpRequestOperation>(Operation)) {
        if (FMasterPumping->FEnabled) ProbeDevice(*request);
        return true;
    }
    return true;
}

void TKRAudioOut::ReportError(const std::string& AText, std::int32_t ACode)
{
    bool handled = false;
    if (FOnError) FOnError(this, AText, ACode, handled);
    if (!handled) throw ENZException::FromError(AText, ACode);
}

void TKRAudioOut::ReportWarning(const std::string& AText, std::int32_t ACode)
{
    if (FOnWarning) FOnWarning(this, AText, ACode);
}
