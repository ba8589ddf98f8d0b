/*
 * Carries buffers and stream operations between linked pins. A submitted buffer is wrapped in an
 * operation and broadcast through Notify; the handler registered for a buffer format,
 * NotificationUniversal, passes it to DispatchData, which in these pins calls the owner's
 * callback. The source pin also records the current start and the sinks it was replayed to, so
 * that linking can replay it and unlinking can send a stop. FStartOperation, FStartedPins and
 * FStoppedPins are all guarded by FLPDataSection.
 */
#include "data/streams/nz_pins.h"

#include <algorithm>
#include <typeinfo>

#include "data/buffers/real_buffer.h"
#include "data/streams/nz_operations.h"
#include "framework/components/plain_class_info.h"
#include "platform/mainthread/application_exception.h"

using platform::Ref;
using platform::TComponent;

GK_PLAIN_CLASS_INFO(TNZGKSourcePin)
GK_PLAIN_CLASS_INFO(TNZGKSinkPin)
GK_PLAIN_CLASS_INFO(TNZGKBinarySourcePin)
GK_PLAIN_CLASS_INFO(TNZGKIntegerSourcePin)
GK_PLAIN_CLASS_INFO(TNZGKRealMatrixSourcePin)
GK_PLAIN_CLASS_INFO(TNZGKRealSourcePin)
GK_PLAIN_CLASS_INFO(TNZGKStringSourcePin)
GK_PLAIN_CLASS_INFO(TNZGKIntegerSinkPin)
GK_PLAIN_CLASS_INFO(TNZGKRealSinkPin)
GK_PLAIN_CLASS_INFO(TNZGKComplexSinkPin)
GK_PLAIN_CLASS_INFO(TNZGKComboRealSinkPin)
GK_PLAIN_CLASS_INFO(TNZGKComboRealIntSinkPin)
GK_PLAIN_CLASS_INFO(TNZGKComboRealIntComplexPairedSinkPin)

// ---- source ---------------------------------------------------------------------------

TNZGKSourcePin::TNZGKSourcePin(TComponent* AOwner, Ref<IGKLock> AOwnerLock, Ref<IGKLock> AInputOwnerLock,
                               TNZOperationEvent AOperationEvent, platform::TNotifyEvent AOnConnect)
    : TGKSourcePin(AOwner, std::move(AOwnerLock), std::move(AInputOwnerLock)),
      FOnConnect(std::move(AOnConnect)),
      FOperationEvent(std::move(AOperationEvent))
{
    AddStreamType(IGKClockStream::IID, SendFunctionOf<&TNZGKSourcePin::NotificationClock>(this));
    AddBufferType(NZUniversalBufferID);
}

void TNZGKSourcePin::AddBufferType(const platform::Guid& ID)
{
    // The handler is the same for each buffer format, so a derived pin adds a format by its ID
    // alone and leaves the routing to NotificationUniversal.
    AddStreamType(ID, SendFunctionOf<&TNZGKSourcePin::NotificationUniversal>(this));
}

TGKNotifyResult TNZGKSourcePin::Notify(const Ref<IGKNotifyOperation>& Operation)
{
    // The broadcast runs before the section is taken. While it runs StoredStart still gives the
    // previous start, and if it raises, the record stays as it was.
    const TGKNotifyResult result = TGKSourcePin::Notify(Operation);
    // Buffers are most of the traffic, and a buffer is neither a start nor a
    // stop: its exact class says so without a search of the class tree.
    if (Operation && typeid(*Operation->Instance()) == typeid(TGKSuppliedBufferOperation)) return result;
    platform::CriticalSectionGuard hold(FLPDataSection);
    if (OperationAs<TGKStartOperation>(Operation)) {
        FStartOperation = Operation;
        // The list holds sinks reached by a replay of the stored start, not those reached by the
        // broadcast above, so each new start begins with an empty list.
        FStartedPins.clear();
    } else if (OperationAs<TGKStopOperation>(Operation)) {
        FStartOperation = nullptr;
        FStartedPins.clear();
    }
    return result;
}

TGKNotifyResult TNZGKSourcePin::NotifyBuffer(const Ref<IGKNotifyOperation>& AOperation)
{
    // A buffer's delivery never raises to the sender (a player's clock, a
    // filter's worker); the failure of a receiver is not lost either: it
    // goes to the application's handler, on the main thread.
    try {
        return Notify(AOperation);
    } catch (...) {
        platform::HandleApplicationException(std::current_exception());
        return {};
    }
}

TGKNotifyResult TNZGKSourcePin::SubmitBuffer(const Ref<INZData>& Buffer)
{
    return NotifyBuffer(NewOperation<TGKSuppliedBufferOperation>(Buffer));
}

TGKNotifyResult TNZGKSourcePin::SubmitBuffer(Ref<INZData>&& Buffer, TGKHandOver)
{
    return NotifyBuffer(NewOperation<TGKSuppliedBufferOperation>(std::move(Buffer), TGKHandOver{}));
}

int TNZGKSourcePin::SubmitBuffers(Ref<INZData>* ABuffers, int ACount, TGKGoOn AGoOn)
{
    // The operations of a few buffers at a time, on the stack.
    constexpr int kChunk = 16;
    int done = 0;
    while (done < ACount) {
        // NotifyEach asks AGoOn only before the buffers after its first, so the first buffer of
        // each later chunk is asked for here. The very first buffer of the call goes out unasked.
        if (done > 0 && AGoOn && !AGoOn.Ask(AGoOn.Context)) break;
        // With ACount 40 the chunks are 16, 16 and 8. If the last one ends after 5 buffers, the
        // method returns 37 and the final 3 handles stay with the sender.
        const int n = std::min(kChunk, ACount - done);
        Ref<IGKNotifyOperation> operations[kChunk];
        std::exception_ptr errors[kChunk];
        TGKSuppliedBufferOperation* made[kChunk];
        for (int i = 0; i < n; ++i) {
            // The handle moves into the operation, leaving the sender's slot nil. The raw pointer
            // is kept only to reach Buffer again below; operations[i] owns the object and keeps it
            // alive until the end of this pass.
            made[i] = new TGKSuppliedBufferOperation(std::move(ABuffers[done + i]), TGKHandOver{});
            operations[i] = Ref<IGKNotifyOperation>(made[i]);
        }
        // Set beforehand for the case that NotifyEach raises: the whole chunk then counts as
        // submitted, no handle goes back, and the loop moves on to the next chunk.
        int sent = n;
        try {
            sent = NotifyEach(operations, n, AGoOn, errors);
        } catch (...) {
            // Raised before anything was delivered (a loop of links): each of
            // these buffers' deliveries would have raised it.
            platform::HandleApplicationException(std::current_exception());
        }
        // The operations never delivered reached nobody: their handles go
        // back to the sender.
        for (int i = sent; i < n; ++i)
            ABuffers[done + i] = std::move(made[i]->Buffer);
        // As SubmitBuffer does, each failure goes to the application's handler.
        for (int i = 0; i < sent; ++i)
            if (errors[i]) platform::HandleApplicationException(errors[i]);
        done += sent;
        // Without this exit the loop would go round again with the very buffers just handed back.
        if (sent < n) break;
    }
    return done;
}

// Goes through the virtual Notify, so the stop also clears the stored start and, in
// TKRGKAudioSourcePin, the remembered resume.
void TNZGKSourcePin::Stop() { Notify(NewOperation<TGKStopOperation>()); }
void TNZGKSourcePin::EndStop() { Notify(NewOperation<TGKEndStopOperation>()); }
void TNZGKSourcePin::FileEndNoStop() { Notify(NewOperation<TGKFileEndNoStopOperation>()); }

Ref<IGKNotifyOperation> TNZGKSourcePin::StoredStart()
{
    platform::CriticalSectionGuard hold(FLPDataSection);
    // The returned reference keeps the operation alive even if a stop on another thread clears the
    // field right afterwards.
    return FStartOperation;
}

// Reaches the one given pin and leaves the stored start alone, unlike Notify. Nil is accepted, so
// a caller can pass a start or resume that may not be set.
void TNZGKSourcePin::Deliver(TGKBasicPin* APin, const Ref<IGKNotifyOperation>& Operation)
{
    if (Operation) NotifySinkPins(APin, Operation);
}

void TNZGKSourcePin::ReplayStart(TGKBasicPin* APin)
{
    Ref<IGKNotifyOperation> start;
    {
        platform::CriticalSectionGuard hold(FLPDataSection);
        if (!FStartOperation || std::find(FStartedPins.begin(), FStartedPins.end(), APin) != FStartedPins.end()) return;
        // Entered under the same hold as the check and before the delivery, so a second
        // announcement, from another thread or from inside the delivery, finds the pin listed and
        // sends nothing.
        FStartedPins.push_back(APin);
        start = FStartOperation;
    }
    Deliver(APin, start);
}

void TNZGKSourcePin::LinkSinkPin(TGKBasicPin* ASinkPin, TGKBasicPin* NotifyAfterPin)
{
    TGKSourcePin::LinkSinkPin(ASinkPin, NotifyAfterPin);
    ReplayStart(ASinkPin);
    if (FOnConnect) FOnConnect(this);
}

bool TNZGKSourcePin::InternalConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin)
{
    const bool result = TGKSourcePin::InternalConnectAfter(OtherPin, NotifyAfterPin);
    if (FOnConnect) FOnConnect(this);
    // Does nothing if the base call already came through LinkSinkPin and the start was replayed
    // there. FOnConnect has no such filter and runs for each announcement of the link.
    ReplayStart(OtherPin);
    return result;
}

void TNZGKSourcePin::SendStop(TGKBasicPin* APin)
{
    {
        platform::CriticalSectionGuard hold(FLPDataSection);
        // A disconnect in progress has already stopped this pin. The base's disconnect may come
        // back through UnlinkPin, and this check keeps the sink from hearing a second stop.
        if (std::find(FStoppedPins.begin(), FStoppedPins.end(), APin) != FStoppedPins.end()) return;
        // Forgotten here so that the sink, if linked again while the stream still runs, gets the
        // stored start once more.
        FStartedPins.erase(std::remove(FStartedPins.begin(), FStartedPins.end(), APin), FStartedPins.end());
    }
    // Delivered directly and not through Notify, which would stop the other sinks too and drop the
    // stored start.
    Deliver(APin, NewOperation<TGKStopOperation>());
}

void TNZGKSourcePin::UnlinkPin(TGKBasicPin* APin, bool ALeavePlaceholder)
{
    // The stop has to go first, while the link it travels over still exists.
    SendStop(APin);
    TGKSourcePin::UnlinkPin(APin, ALeavePlaceholder);
}

void TNZGKSourcePin::DisconnectFrom(TGKBasicPin* OtherPin)
{
    // A pin that is not linked gets no stop and no entry in FStoppedPins.
    const bool linked = IsConnectedTo(OtherPin);
    if (linked) {
        SendStop(OtherPin);
        platform::CriticalSectionGuard hold(FLPDataSection);
        // Entered only after the stop has gone out, because SendStop skips the pins listed here.
        FStoppedPins.push_back(OtherPin);
    }
    TGKSourcePin::DisconnectFrom(OtherPin);
    platform::CriticalSectionGuard hold(FLPDataSection);
    // A pin left in the list would get no stop at its next unlink.
    FStoppedPins.clear();
}

void TNZGKSourcePin::Disconnect()
{
    // The sinks are gathered before the first stop goes out, since a stop runs receivers' code,
    // which could change the links while the indices are being walked. Empty positions are left
    // out.
    std::vector<TGKBasicPin*> sinks;
    for (int i = 0; i < GetSinkCount(); ++i)
        if (TGKBasicPin* sink = GetSinkPin(i)) sinks.push_back(sink);
    for (TGKBasicPin* sink : sinks) {
        SendStop(sink);
        platform::CriticalSectionGuard hold(FLPDataSection);
        FStoppedPins.push_back(sink);
    }
    TGKSourcePin::Disconnect();
    platform::CriticalSectionGuard hold(FLPDataSection);
    FStoppedPins.clear();
}

TGKNotifyResult TNZGKSourcePin::DispatchData(PDataTypeID DataTypeID, const Ref<IGKNotifyOperation>& Operation,
                                             TGKNotifyState State)
{
    // Operations from downstream end at the owner's callback: nothing is stored from them, and
    // without a callback the result is empty.
    return FOperationEvent ? FOperationEvent(this, DataTypeID, Operation, State) : TGKNotifyResult{};
}

TGKNotifyResult TNZGKSourcePin::NotificationClock(IGKStream* Handler, PDataTypeID DataTypeID,
                                                  const Ref<IGKNotifyOperation>& Operation, TGKNotifyState State)
{
    // Unlike the buffer handler, this one also passes operations flagged nsNewLink. The clock's
    // own result is dropped and the sender gets an empty one.
    if (auto* clock = QueryStreamAs<IGKClockStream>(Handler)) clock->DispatchData(DataTypeID, Operation, State);
    return {};
}

TGKNotifyResult TNZGKSourcePin::NotificationUniversal(IGKStream* Handler, PDataTypeID DataTypeID,
                                                      const Ref<IGKNotifyOperation>& Operation, TGKNotifyState State)
{
    // Operations flagged nsNewLink are dropped here; a new sink gets its start from ReplayStart.
    if (State.Contains(nsNewLink)) return {};
    // The order matters for a handler that offers several interfaces: the generic buffer stream
    // wins over the plain data stream, and NotificationOther is left with handlers that offer
    // neither.
    if (auto* generic = QueryStreamAs<IGKNZGenericStream>(Handler))
        return generic->DispatchData(DataTypeID, Operation, State);
    if (auto* data = QueryStreamAs<IGKDataStream>(Handler)) return data->DispatchData(DataTypeID, Operation, State);
    return NotificationOther(Handler, DataTypeID, Operation, State);
}

// An extension point: a derived pin overrides it to serve handlers that NotificationUniversal does
// not recognise. By default they receive nothing.
TGKNotifyResult TNZGKSourcePin::NotificationOther(IGKStream*, PDataTypeID, const Ref<IGKNotifyOperation>&,
                                                  TGKNotifyState)
{
    return {};
}

// The base constructor has already registered the clock and the universal format, so each of these
// pins adds just the ID of its own interface.
#define NZ_SOURCE_PIN_BODY(Name, Interface)                                                                            \
    Name::Name(TComponent* AOwner, Ref<IGKLock> AOwnerLock, Ref<IGKLock> AInputOwnerLock,                              \
               TNZOperationEvent AOperationEvent)                                                                      \
        : TNZGKSourcePin(AOwner, std::move(AOwnerLock), std::move(AInputOwnerLock), std::move(AOperationEvent))        \
    {                                                                                                                  \
        AddBufferType(Interface::IID);                                                                                 \
    }
NZ_SOURCE_PIN_BODY(TNZGKBinarySourcePin, IGKNZBinaryStream)
NZ_SOURCE_PIN_BODY(TNZGKIntegerSourcePin, IGKNZIntegerStream)
NZ_SOURCE_PIN_BODY(TNZGKRealMatrixSourcePin, IGKNZRealMatrixStream)
#undef NZ_SOURCE_PIN_BODY

TNZGKRealSourcePin::TNZGKRealSourcePin(TComponent* AOwner, Ref<IGKLock> AOwnerLock, Ref<IGKLock> AInputOwnerLock,
                                       TNZOperationEvent AOperationEvent, bool AUseFloat)
    : TNZGKSourcePin(AOwner, std::move(AOwnerLock), std::move(AInputOwnerLock), std::move(AOperationEvent))
{
    if (AUseFloat) AddStreamType(IGKFloatStream::IID, SendFunctionOf<&TNZGKRealSourcePin::NotificationSingle>(this));
    AddBufferType(IGKNZRealStream::IID);
}

TGKNotifyResult TNZGKRealSourcePin::NotificationSingle(IGKStream* Handler, PDataTypeID DataTypeID,
                                                       const Ref<IGKNotifyOperation>& Operation, TGKNotifyState State)
{
    if (State.Contains(nsNewLink)) return {};
    auto* supplied = OperationAs<TGKSuppliedBufferOperation>(Operation);
    // Starts, stops and pauses end here; a link on the Float format carries values only.
    if (!supplied) return {};
    auto real = platform::RefCast<INZRealBuffer>(supplied->Buffer);
    // An empty buffer has no last element to send.
    if (!real || real->GetSize() == 0) return {};
    // Of a buffer holding 1, 2, 5 and 7 only GetItem(3) = 7 is sent; the other three values never
    // reach this kind of link.
    const double last = real->GetItem(static_cast<std::int32_t>(real->GetSize() - 1));
    // A handler that offers both streams gets the double alone. Narrowing to float happens only
    // when there is no real stream to take the full value.
    if (auto* r = QueryStreamAs<IGKRealStream>(Handler))
        r->DispatchData(DataTypeID, NewOperation<TGKSuppliedRealOperation>(last), State);
    else if (auto* f = QueryStreamAs<IGKFloatStream>(Handler))
        f->DispatchData(DataTypeID, NewOperation<TGKSuppliedSingleOperation>(static_cast<float>(last)), State);
    return {};
}

TNZGKStringSourcePin::TNZGKStringSourcePin(TComponent* AOwner, Ref<IGKLock> AOwnerLock, Ref<IGKLock> AInputOwnerLock,
                                           TNZOperationEvent AOperationEvent)
    : TNZGKSourcePin(AOwner, std::move(AOwnerLock), std::move(AInputOwnerLock), std::move(AOperationEvent))
{
    AddStreamType(IGKStringStream::IID, SendFunctionOf<&TNZGKStringSourcePin::NotificationString>(this));
    AddBufferType(IGKNZStringStream::IID);
}

TGKNotifyResult TNZGKStringSourcePin::NotificationString(IGKStream* Handler, PDataTypeID DataTypeID,
                                                         const Ref<IGKNotifyOperation>& Operation, TGKNotifyState State)
{
    // Only supplied data passes, so a string sink sees no start or stop.
    // TGKSuppliedBufferOperation derives from TGKSuppliedOperation and passes too, unchanged.
    if (State.Contains(nsNewLink) || !OperationAs<TGKSuppliedOperation>(Operation)) return {};
    if (auto* s = QueryStreamAs<IGKStringStream>(Handler)) s->DispatchData(DataTypeID, Operation, State);
    return {};
}

// ---- sink -----------------------------------------------------------------------------

TNZGKSinkPin::TNZGKSinkPin(TComponent* AOwner, Ref<IGKLock> AOwnerLock, TNZOperationEvent AOperationEvent)
    : TGKSinkPin(AOwner, std::move(AOwnerLock)), FOperationEvent(std::move(AOperationEvent))
{
    SetIgnoreUpstream(true);
    AddBufferType(NZUniversalBufferID);
}

void TNZGKSinkPin::AddBufferType(const platform::Guid& ID)
{
    AddStreamType(ID, SendFunctionOf<&TNZGKSinkPin::NotificationUniversal>(this));
}

TGKNotifyResult TNZGKSinkPin::DispatchData(PDataTypeID DataTypeID, const Ref<IGKNotifyOperation>& Operation,
                                           TGKNotifyState State)
{
    return FOperationEvent ? FOperationEvent(this, DataTypeID, Operation, State) : TGKNotifyResult{};
}

TGKNotifyResult TNZGKSinkPin::NotificationUniversal(IGKStream* Handler, PDataTypeID DataTypeID,
                                                    const Ref<IGKNotifyOperation>& Operation, TGKNotifyState State)
{
    if (State.Contains(nsNewLink)) return {};
    if (auto* generic = QueryStreamAs<IGKNZGenericStream>(Handler))
        return generic->DispatchData(DataTypeID, Operation, State);
    // There is no fallback as on the source side: a handler without the generic buffer stream gets
    // nothing.
    return {};
}

TGKNotifyResult TNZGKSinkPin::MasterPump(platform::TObject* Sender)
{
    return Notify(NewOperation<TGKMasterPumpOperation>(Sender));
}

// Parent constructors run first, so formats add up along the chain. TNZGKComboRealIntSinkPin
// registers the universal format, the real buffer, Float, Real, the integer buffer and Integer, in
// that order.
#define NZ_SINK_PIN_BODY(Name, Parent, ...)                                                                            \
    Name::Name(TComponent* AOwner, Ref<IGKLock> AOwnerLock, TNZOperationEvent AOperationEvent)                         \
        : Parent(AOwner, std::move(AOwnerLock), std::move(AOperationEvent))                                            \
    {                                                                                                                  \
        for (const platform::Guid& id : {__VA_ARGS__})                                                                 \
            AddBufferType(id);                                                                                         \
    }
// The combo pins also register single-value IDs through AddBufferType, so numbers and buffers
// arrive at the same owner callback, which has to tell them apart by DataTypeID or by the
// operation's class.
NZ_SINK_PIN_BODY(TNZGKIntegerSinkPin, TNZGKSinkPin, IGKNZIntegerStream::IID)
NZ_SINK_PIN_BODY(TNZGKRealSinkPin, TNZGKSinkPin, IGKNZRealStream::IID)
NZ_SINK_PIN_BODY(TNZGKComplexSinkPin, TNZGKSinkPin, IGKNZComplexStream::IID)
NZ_SINK_PIN_BODY(TNZGKComboRealSinkPin, TNZGKRealSinkPin, IGKFloatStream::IID, IGKRealStream::IID)
NZ_SINK_PIN_BODY(TNZGKComboRealIntSinkPin, TNZGKComboRealSinkPin, IGKNZIntegerStream::IID, IGKIntegerStream::IID)
NZ_SINK_PIN_BODY(TNZGKComboRealIntComplexPairedSinkPin, TNZGKComboRealIntSinkPin, IGKNZPairedStream::IID,
                 IGKNZComplexStream::IID)
#undef NZ_SINK_PIN_BODY
