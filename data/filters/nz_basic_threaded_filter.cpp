/*
 * Routes operations from an input pin to processing, either directly or through a worker thread.
 * InputPinOperation dispatches under the input lock; ReceiveBuffer then queues the operation or
 * processes it at once, and the worker comes back through ProcessOperation, which takes the output
 * lock. A start operation creates the worker when threading is enabled, and a stop operation or
 * destruction ends it. The common filter replaces the direct path with one that prepares two
 * buffer handles for ProcessData, while its worker path arrives there through ProcessBuffer.
 */
#include "data/filters/nz_basic_threaded_filter.h"

#include "data/buffers/generic_buffer.h"
#include "data/streams/nz_operations.h"
#include "framework/locks/lock_hold.h"

using platform::Ref;
using platform::TClassBuilder;
using platform::TClassInfo;

const TClassInfo& TNZBasicThreadedFilter::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZBasicThreadedFilter>("TNZBasicThreadedFilter")
            .Property("Threading", &TNZBasicThreadedFilter::Threading, &TNZBasicThreadedFilter::SetThreading)
            .Build();
    return info;
}

TNZBasicThreadedFilter::TNZBasicThreadedFilter(platform::TComponent* AOwner) : TRQComponent(AOwner)
{
    // Order matters: the settings share the input lock, and the component
    // lock becomes the pair once both halves exist.
    FInputLock = FLock;
    FOutputLock = TRQLock::Create([this] { PropertyChanged(); });
    FThreading = new TNZThreading(this, FInputLock, [this] { ApplyPriority(); });
    // From here on FLock means both locks, while FInputLock still names the single original one.
    FLock = TRQPairedLock::Create(FInputLock, FOutputLock, [this] { PropertyChanged(); });
}

TNZBasicThreadedFilter::~TNZBasicThreadedFilter()
{
    // In a destructor this reaches this class's version, not a subclass override. The worker was
    // given FThreading, so it has to be gone before the settings are freed.
    StopProcessing();
    auto section = FLock->StopLock();
    platform::Free(FThreading);
    FThreading = nullptr;
}

void TNZBasicThreadedFilter::BeforeDestruction()
{
    {
        auto section = FLock->StopLock();
        // Called while the object is still whole, so a subclass override of StopProcessing runs
        // here.
        StopProcessing();
    }
    inherited::BeforeDestruction();
}

void TNZBasicThreadedFilter::SetThreading(TNZThreading* Value) { FThreading->Assign(Value); }

void TNZBasicThreadedFilter::ApplyPriority()
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    if (FFilterThread) FFilterThread->SetPriority(FThreading->Priority());
}

void TNZBasicThreadedFilter::ProcessOperation(const Ref<IGKNotifyOperation>& AOperation)
{
    // A denied hold drops the operation; the result of processing is not passed back to the
    // worker.
    const TGKKeptWriteHold section(*FOutputLock);
    if (!section.Held()) return;
    ProcessSuppliedOperation(AOperation);
}

Ref<INZDataBuffer> SuppliedDataBuffer(const Ref<IGKNotifyOperation>& AOperation)
{
    // A null operation or one of another kind gives a null buffer, which ProcessBuffer overrides
    // must expect.
    auto* supplied = AOperation ? platform::CachedCast<TGKSuppliedBufferOperation>(AOperation->Instance()) : nullptr;
    return supplied ? platform::RefCast<INZDataBuffer>(supplied->Buffer) : nullptr;
}

TGKNotifyResult TNZBasicThreadedFilter::ProcessSuppliedOperation(const Ref<IGKNotifyOperation>& AOperation)
{
    return ProcessBuffer(SuppliedDataBuffer(AOperation));
}

TGKNotifyResult TNZBasicThreadedFilter::InputPinOperation(TGKBasicPin*, PDataTypeID,
                                                          const Ref<IGKNotifyOperation>& AOperation,
                                                          TGKNotifyState AState)
{
    // The hold lasts through forwarding too. On a start the worker exists before the operation
    // travels on; on a stop it is gone before the output pin hears of it.
    const TGKKeptWriteHold section(*FInputLock);
    if (!section.Held() || !AOperation) return {};
    TGKNotifyOperation* op = AOperation->Instance();
    if (platform::CachedCast<TGKStartSampleRateOperation>(op))
        StartProcessing();
    else if (platform::CachedCast<TGKStopOperation>(op))
        StopProcessing();
    else if (platform::CachedCast<TGKSuppliedBufferOperation>(op))
        return ReceiveBuffer(AOperation, AState);
    return ForwardOperation(AOperation);
}

TGKNotifyResult TNZBasicThreadedFilter::ReceiveBuffer(const Ref<IGKNotifyOperation>& AOperation, TGKNotifyState)
{
    // Asked on arrival and not again in ProcessOperation, so a buffer queued before a filter is
    // disabled can still be processed.
    if (!CanProcess()) return {};
    if (FFilterThread) {
        FFilterThread->PushOperation(AOperation);
        return {};
    }
    return ProcessSuppliedOperation(AOperation);
}

void TNZBasicThreadedFilter::StopProcessing()
{
    if (FFilterThread) {
        // Taken before waiting for the worker: its request for the output lock is then denied
        // instead of blocking against the thread that waits for it to end.
        auto section = FLock->StopLock();
        FFilterThread->Terminate();
        delete FFilterThread;
        FFilterThread = nullptr;
    }
    FRunning.store(false);
}

void TNZBasicThreadedFilter::StartProcessing()
{
    FRunning.store(true);
    // Enabled is read here and not per buffer: switching it while running takes effect at the next
    // start or stop. A repeated start keeps the existing worker.
    if (FThreading->Enabled() && !FFilterThread)
        FFilterThread = new TNZFilterThread(this, FInputLock, FThreading,
                                            [this](const Ref<IGKNotifyOperation>& op) { ProcessOperation(op); });
}

TGKNotifyResult TNZBasicThreadedFilter::ForwardOperation(const Ref<IGKNotifyOperation>& AOperation)
{
    if (ComponentState().Contains(platform::csDestroying)) return {};
    TGKBasicPin* pin = GetOutputPin();
    return pin ? pin->Notify(AOperation) : TGKNotifyResult{};
}

const TClassInfo& TNZBasicThreadedEnableFilter::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZBasicThreadedEnableFilter>("TNZBasicThreadedEnableFilter")
            .Property("Enabled", &TNZBasicThreadedEnableFilter::Enabled, &TNZBasicThreadedEnableFilter::SetEnabled)
            .Default(true)
            .Property("EnablePin", &TNZBasicThreadedEnableFilter::EnablePin)
            .Build();
    return info;
}

TNZBasicThreadedEnableFilter::TNZBasicThreadedEnableFilter(platform::TComponent* AOwner)
    : TNZBasicThreadedFilter(AOwner)
{
    // The base constructor has finished, so the pin gets the paired lock.
    FEnablePin = platform::Create<TGKBoolSinkPin>(this, FLock, [this](TGKPin*, bool Value) { SetEnabled(Value); });
}

TNZBasicThreadedEnableFilter::~TNZBasicThreadedEnableFilter() { platform::Free(FEnablePin); }

void TNZBasicThreadedEnableFilter::DoSetEnabled(bool Value)
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section) || FEnabled.load() == Value) return;
    FEnabled.store(Value);
    // Runs before the notification, so that whatever a subclass derives from its settings is
    // current when handlers look.
    SettingsChanged();
    PropertyChanged();
}

TGKNotifyResult TNZBasicCommonFilter::ReceiveBuffer(const Ref<IGKNotifyOperation>& AOperation, TGKNotifyState AState)
{
    // CanProcess is not consulted on either path, so ProcessData must handle the disabled state
    // itself.
    if (FilterThread()) {
        FilterThread()->PushOperation(AOperation);
        return {};
    }
    Ref<INZDataBuffer> arriving = SuppliedDataBuffer(AOperation);
    if (!arriving) return {};
    Ref<INZDataBuffer> in = MakeCopyAs(arriving);
    Ref<INZDataBuffer> out = MakeCopyAs(in);
    // Only the copy gives up its ownership, and only for the last sink of a
    // delivery: the storage then counts one owner fewer when it is written.
    if (AState.Contains(nsLastIteration) && CanProcessInPlace())
        if (auto* handle = platform::CachedCast<TNZGenericBuffer>(out->GetInstance())) handle->RemoveOwnerShip();
    // Taken after the handles are prepared; a delivery from InputPinOperation already holds the
    // input lock, which keeps the input-then-output order.
    const TGKKeptWriteHold section(*FOutputLock);
    if (!section.Held()) return {};
    return ProcessData(in, out);
}

TGKNotifyResult TNZBasicCommonFilter::ProcessBuffer(const Ref<INZDataBuffer>& ABuffer)
{
    if (!ABuffer) return {};
    // The arriving handle itself serves as input, and no ownership is given up, since the delivery
    // state does not reach this path.
    ProcessData(ABuffer, MakeCopyAs(ABuffer));
    return {};
}

const TClassInfo& TNZBasicCommonFilter::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZBasicCommonFilter>("TNZBasicCommonFilter").Build();
    return info;
}
