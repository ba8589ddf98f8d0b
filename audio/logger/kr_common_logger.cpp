#include "audio/logger/kr_common_logger.h"

#include "data/streams/nz_operations.h"
#include "framework/locks/lock_hold.h"
#include "framework/types/std_operations.h"
#include "platform/mainthread/application_exception.h"

using platform::Ref;
using platform::TClassBuilder;
using platform::TClassInfo;

const TClassInfo& TKRCommonLogger::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TKRCommonLogger>("TKRCommonLogger")
                                        .Property("FileName", &TKRCommonLogger::FileName, &TKRCommonLogger::SetFileName)
                                        .Property("FileNamePin", &TKRCommonLogger::FileNamePin)
                                        .Property("InputPin", &TKRCommonLogger::InputPin)
                                        .Build();
    return info;
}

TKRCommonLogger::TKRCommonLogger(platform::TComponent* AOwner) : TNZBasicThreadedEnableFilter(AOwner)
{
    FMainThreadNotify = std::make_unique<TNZMainThreadNotify>([this](platform::TObject*) { ProcessSyncQueue(true); });
    FFileNamePin = platform::Create<TGKStringSinkPin>(
        this, FLock, [this](TGKPin*, const std::string& Value) { SetFileName(Value); });
    FInputPin = platform::Create<TKRGKAudioSinkPin>(
        this, FInputLock,
        [this](TGKBasicPin* Sender, PDataTypeID DataTypeID, const Ref<IGKNotifyOperation>& Operation,
               TGKNotifyState State) { return ReceiveOperation(Sender, DataTypeID, Operation, State); });
    FAudioSyncQueue = std::make_unique<TNZOperationList>(FLock);
}

TKRCommonLogger::~TKRCommonLogger()
{
    auto section = FLock->StopLock();
    FMainThreadNotify.reset();
    FAudioSyncQueue.reset();
    platform::Free(FInputPin);
    FInputPin = nullptr;
    platform::Free(FFileNamePin);
    FFileNamePin = nullptr;
    FWaveFormat.reset();
}

void TKRCommonLogger::BeforeDestruction()
{
    {
        auto section = FLock->StopLock();
        FInputPin->Disconnect();
        CloseLog();
    }
    inherited::BeforeDestruction();
}

TGKNotifyResult TKRCommonLogger::ReceiveOperation(TGKBasicPin*, PDataTypeID, const Ref<IGKNotifyOperation>& AOperation,
                                                  TGKNotifyState)
{
    const TGKKeptWriteHold section(*FInputLock);
    if (!section.Held()) return {};
    if (FInSyncMode.load()) {
        FAudioSyncQueue->Push(AOperation, false);
        FMainThreadNotify->Notify(false);
    } else {
        HandleOperation(AOperation, false);
    }
    return {};
}

bool TKRCommonLogger::HandleOperation(const Ref<IGKNotifyOperation>& AOperation, bool AFromQueue)
{
    const TGKKeptWriteHold section(*FInputLock);
    if (!section.Held()) return false;
    TGKNotifyOperation* op = AOperation->Instance();
    // Buffers are nearly all the traffic: recognised first (no buffer is a
    // start or a stop).
    if (platform::CachedCast<TGKSuppliedBufferOperation>(op)) return HandleBuffer(AOperation, AFromQueue);
    if (auto* start = platform::CachedCast<TGKStartWaveOperation>(op)) {
        KeepFormat(&start->WaveFormat);
        if (Enabled()) StartLog(*FWaveFormat);
        return true;
    }
    if (platform::CachedCast<TGKStopOperation>(op)) {
        // Every buffer handed to the worker is written before the file closes.
        if (TNZFilterThread* worker = FilterThread()) worker->GetQueueEvent().WaitFor(platform::INFINITE);
        CloseLog();
        FreeFormat();
        return true;
    }
    return true;
}

bool TKRCommonLogger::HandleBuffer(const Ref<IGKNotifyOperation>& AOperation, bool AFromQueue)
{
    // The count is read before the name: a change made after the read moves
    // it again, and the next buffer compares.
    if (const std::uint64_t changes = FFileNameChanges.load(std::memory_order_acquire); changes != FFileNameCheckedAt) {
        FFileNameCheckedAt = changes;
        if (FCurrentFileName != FileName()) CloseLog();
    }
    if (!Enabled()) return true;
    if (!FStarted.load() && FWaveFormat) {
        if (AFromQueue) {
            StartLog(*FWaveFormat);
        } else {
            // The file has to open on the main thread. This buffer waits in
            // the queue behind the start so that it is written to the new file.
            EnterSyncMode(Ref<IGKNotifyOperation>(new TGKStartWaveOperation(FWaveFormat.get(), false)), false);
            FAudioSyncQueue->Push(AOperation, false);
            FMainThreadNotify->Notify(false);
            return true;
        }
    }
    return QueueOperation(AOperation);
}

void TKRCommonLogger::EnterSyncMode(const Ref<IGKNotifyOperation>& AStart, bool AtHead)
{
    FInSyncMode.store(true);
    if (!AStart) return;
    if (AtHead)
        FAudioSyncQueue->PushBack(AStart);
    else
        FAudioSyncQueue->Push(AStart, false);
}

bool TKRCommonLogger::QueueOperation(const Ref<IGKNotifyOperation>& AOperation)
{
    if (TNZFilterThread* worker = FilterThread()) {
        worker->PushOperation(AOperation);
        return true;
    }
    return WriteOperation(AOperation);
}

void TKRCommonLogger::ProcessOperation(const Ref<IGKNotifyOperation>& AOperation)
{
    const TGKKeptWriteHold section(*FOutputLock);
    if (!section.Held()) return;
    // A write failure has ended the log by the time it raises; on the worker
    // there is nobody to raise it to, so it goes to the application's
    // handler (on the main thread).
    platform::CallGuarded([&] { WriteOperation(AOperation); });
}

bool TKRCommonLogger::WriteOperation(const Ref<IGKNotifyOperation>& AOperation)
{
    auto* supplied = platform::CachedCast<TGKSuppliedBufferOperation>(AOperation->Instance());
    if (!supplied || !supplied->Buffer) return true;
    IKRAudioBuffer::Ptr buffer = TKRAudioBuffer::ReadUniversal(supplied->Buffer);
    return WriteBuffer(buffer);
}

void TKRCommonLogger::StartLog(const TKRWaveFormatExtensible& AFormat)
{
    FStarted.store(true);
    OpenStream(AFormat);
}

void TKRCommonLogger::CloseLog()
{
    if (!FStarted.load()) return;
    FStarted.store(false);
    CloseStream();
}

void TKRCommonLogger::KeepFormat(const TKRWaveFormatExtensible* AFormat)
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    FWaveFormat.reset();
    if (AFormat) FWaveFormat = std::make_unique<TKRWaveFormatExtensible>(*AFormat);
}

void TKRCommonLogger::FreeFormat()
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    FWaveFormat.reset();
}

void TKRCommonLogger::ProcessSyncQueue(bool AFromQueue)
{
    auto section = FInputLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    while (Ref<IGKNotifyOperation> op = FAudioSyncQueue->Pop()) {
        if (!HandleOperation(op, AFromQueue)) break;
    }
    FInSyncMode.store(false);
}

void TKRCommonLogger::DoSetEnabled(bool Value)
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section) || Enabled() == Value) return;
    inherited::DoSetEnabled(Value);
    if (!FileName().empty() && Value && !FStarted.load()) {
        // Opened on the main thread before the next buffer is written; while
        // no format is known the next start opens the file itself.
        EnterSyncMode(FWaveFormat ? Ref<IGKNotifyOperation>(new TGKStartWaveOperation(FWaveFormat.get(), false))
                                  : Ref<IGKNotifyOperation>(),
                      true);
    }
}
