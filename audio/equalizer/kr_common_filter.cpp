/*
 * Routes operations between an input and an output pin and carries audio buffers through one
 * processing step. Arriving operations are sorted under the input write lock: a start stores the
 * format and starts processing, a stop ends it, and a buffer gets a time stamp if it has none and
 * goes to the base class's ReceiveBuffer. ProcessSuppliedOperation and ProcessData are the hooks
 * for the later stages, the second filtering and submitting to the output pin. FCurrentTime links
 * the stages of a stream: starts and stops zero it, and buffers move it on.
 */
#include "audio/equalizer/kr_common_filter.h"

#include "data/streams/nz_operations.h"
#include "platform/mainthread/application_exception.h"

using platform::Ref;
using platform::TClassBuilder;
using platform::TClassInfo;

const TClassInfo& TKRCommonFilter::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TKRCommonFilter>("TKRCommonFilter")
                                        .Property("InputPin", &TKRCommonFilter::InputPin)
                                        .Property("OutputPin", &TKRCommonFilter::OutputPin)
                                        .Build();
    return info;
}

TKRCommonFilter::TKRCommonFilter(platform::TComponent* AOwner) : TNZBasicCommonFilter(AOwner)
{
    // Both pin callbacks call virtual methods, so an override in a derived class receives the
    // pin's traffic.
    FInputPin = platform::Create<TKRGKAudioSinkPin>(
        this, FInputLock,
        [this](TGKBasicPin* Sender, PDataTypeID ID, const Ref<IGKNotifyOperation>& Op, TGKNotifyState State) {
            return InputPinOperation(Sender, ID, Op, State);
        });
    FOutputPin = platform::Create<TKRGKAudioSourcePin>(
        this, FOutputLock, FInputLock,
        [this](TGKBasicPin* Sender, PDataTypeID ID, const Ref<IGKNotifyOperation>& Op, TGKNotifyState State) {
            return OutputPinOperation(Sender, ID, Op, State);
        });
    // The output's values depend on the input pin.
    FOutputPin->FunctionSources().Add(FInputPin);
}

TKRCommonFilter::~TKRCommonFilter()
{
    // The section lasts to the end of the body, so both pins are freed inside it.
    auto section = FLock->StopLock();
    platform::Free(FInputPin);
    platform::Free(FOutputPin);
}

void TKRCommonFilter::BeforeDestruction()
{
    {
        // The inner block ends the stop section before the inherited call, which therefore runs
        // without this hold.
        auto section = FLock->StopLock();
        FInputPin->Disconnect();
    }
    inherited::BeforeDestruction();
}

TGKNotifyResult TKRCommonFilter::InputPinOperation(TGKBasicPin*, PDataTypeID, const Ref<IGKNotifyOperation>& AOperation,
                                                   TGKNotifyState AState)
{
    auto section = FInputLock->WriteLock();
    // Without the lock, or without an operation, the call is dropped with an empty result and
    // nothing is forwarded.
    if (!RQSectionHeld(section) || !AOperation) return {};
    TGKNotifyOperation* op = AOperation->Instance();
    // Buffers are nearly all the traffic: they are recognised first (no
    // buffer is a start or a stop).
    auto* supplied = platform::CachedCast<TGKSuppliedBufferOperation>(op);
    if (!supplied) {
        // StartWave forwards the start itself, so returning here keeps the sinks from getting it
        // twice.
        if (platform::CachedCast<TGKStartWaveOperation>(op)) {
            StartWave(AOperation);
            return {};
        }
        // On a stop this filter ends its own processing before the sinks hear of it. Other
        // operations that are not buffers pass straight through.
        if (platform::CachedCast<TGKStopOperation>(op)) StopProcessing();
        return FOutputPin->Notify(AOperation);
    }

    auto buffer = platform::RefCast<IKRAudioBuffer>(supplied->Buffer);
    if (!buffer) return {};
    THBTimeStamp* stamp = buffer->GetTimeStamp();
    // A stamped buffer resets the running clock to its own end, and a following unstamped one
    // begins there.
    if (stamp->Available()) {
        FCurrentTime = stamp->EndTime();
        return ReceiveBuffer(AOperation, AState);
    }
    stamp->SetAvailable(true);
    stamp->SetBeginTime(FCurrentTime);
    const std::uint32_t rate = FWaveFormat.Format.nSamplesPerSec;
    // The cast widens before the multiplication, which could overflow 32 bits. A size of 1024 at
    // rate 48000 adds 213333 units, the fraction dropped. With rate 0, as before the first start,
    // the division is skipped and the buffer begins and ends at the same time.
    if (rate != 0) FCurrentTime += static_cast<std::int64_t>(buffer->GetSize()) * 10000000 / rate;
    stamp->SetEndTime(FCurrentTime);
    auto stamped = Ref<IGKNotifyOperation>(new TGKSuppliedBufferOperation(supplied->Buffer));
    return ReceiveBuffer(stamped, AState);
}

void TKRCommonFilter::StartWave(const Ref<IGKNotifyOperation>& AOperation)
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    auto* start = platform::CachedCast<TGKStartWaveOperation>(AOperation->Instance());
    if (!start) return;
    FCurrentTime = 0;
    // Stored before the start is forwarded, so a reader of WaveFormat() during that call sees the
    // new format.
    FWaveFormat = start->WaveFormat;
    // A sink that cannot start (an output without its device) does not keep
    // this filter from starting for the others; its error goes on to the
    // sender once this filter runs.
    std::exception_ptr sinkError;
    if (GetForwardStart()) {
        FStartSent = true;
        sinkError = platform::CallKeepingError([&] { FOutputPin->Notify(AOperation); });
    }
    // The start went on with this thread's holds given back; after a stop
    // that came meanwhile the filter is the stopper's, and it stays stopped.
    if (RQSectionHeld(section)) StartProcessing();
    if (sinkError) std::rethrow_exception(sinkError);
}

void TKRCommonFilter::StopProcessing()
{
    // After the reset an unstamped buffer is timed from 0 again.
    inherited::StopProcessing();
    FStartSent = false;
    FCurrentTime = 0;
}

TGKNotifyResult TKRCommonFilter::ProcessData(const Ref<INZDataBuffer>& AIn, const Ref<INZDataBuffer>& AOut)
{
    IKRAudioBuffer::Ptr in = platform::RefCast<IKRAudioBuffer>(AIn);
    IKRAudioBuffer::Ptr out = platform::RefCast<IKRAudioBuffer>(AOut);
    bool send = true;
    if (Enabled()) {
        // FilterBuffer is called even when processing is to be skipped, so an override still sees
        // the buffer and can clear send.
        const bool doProcess = FOutputPin->IsConnected() || !GetSkipUnconnected();
        FilterBuffer(in, out, send, doProcess);
    }
    // With the filter disabled, out is still the buffer passed in as AOut and is submitted without
    // the signal step.
    return send ? FOutputPin->SubmitBuffer(out) : TGKNotifyResult{};
}

void TKRCommonFilter::FilterBuffer(const IKRAudioBuffer::Ptr& AIn, IKRAudioBuffer::Ptr& AOut, bool& ASend,
                                   bool ADoProcess)
{
    if (ADoProcess) ProcessSamples(AIn, AOut, ASend);
}

TGKNotifyResult TKRCommonFilter::OutputPinOperation(TGKBasicPin* Sender, PDataTypeID DataTypeID,
                                                    const Ref<IGKNotifyOperation>& AOperation, TGKNotifyState AState)
{
    if (AOperation && platform::CachedCast<TGKMasterPumpOperation>(AOperation->Instance())) {
        NotifyUpstream(AOperation);
        return {};
    }
    // With nothing connected upstream, the operation is handled as if it had arrived at the input
    // pin, so a sink can start or stop this filter itself. That path takes the input lock; the
    // pump branch above does not.
    if (FInputPin->IsConnected()) return FInputPin->Notify(AOperation);
    return InputPinOperation(Sender, DataTypeID, AOperation, AState);
}

TGKNotifyResult TKRCommonFilter::NotifyUpstream(const Ref<IGKNotifyOperation>& AOperation)
{
    return FInputPin->Notify(AOperation);
}

TGKNotifyResult TKRCommonFilter::ProcessSuppliedOperation(const Ref<IGKNotifyOperation>& AOperation)
{
    auto* supplied = AOperation ? platform::CachedCast<TGKSuppliedBufferOperation>(AOperation->Instance()) : nullptr;
    // A missing operation, another kind of operation or an absent buffer ends here with an empty
    // result, so ProcessBuffer is reached only with a buffer to wrap.
    if (!supplied || !supplied->Buffer) return {};
    return ProcessBuffer(TKRAudioBuffer::CreateUniversal(supplied->Buffer));
}
