/*
 * Sends clock ticks and float, real or ranged real values to linked sinks. A setter or submit
 * stores the new value in the pin's shared cell and then calls Notify with an operation; the send
 * function registered for a stream type gets that operation with a handler and decides what the
 * handler receives. For a new link the value send functions build an operation from the cell,
 * unless a pin-notification event is assigned, which then takes over the delivery. Both real
 * sources share SendReal, while operations coming upstream go through the clock source's
 * DispatchData.
 */
#include "framework/types/typed_pins_source.h"

#include "framework/components/plain_class_info.h"

using platform::Ref;
using platform::TComponent;

GK_PLAIN_CLASS_INFO(TGKClockSourcePin)
GK_PLAIN_CLASS_INFO(TGKFloatSourcePin)
GK_PLAIN_CLASS_INFO(TGKRealSourcePin)
GK_PLAIN_CLASS_INFO(TGKRealRangedSourcePin)

namespace {

// The send functions of the real sources. A real stream takes the operation
// as it is; a float stream gets every real as a single; a "Ranged Real"
// handler (no interface of the system has that ID) gets the value with its
// range on a new link. ACurrent is read only for a new link.
template <class FCurrent>
TGKNotifyResult SendReal(IGKStream* Handler, PDataTypeID DataTypeID, const Ref<IGKNotifyOperation>& Operation,
                         TGKNotifyState State, const TGKPinNotificationEvent& Event, bool AOffersRanged,
                         FCurrent ACurrent)
{
    // kind has no initial value: the chain below either sets it together with target or returns. A
    // new branch must do the same, because the switch further down reads it.
    enum { kReal, kFloat, kRanged } kind;
    IGKBasicStream* target = nullptr;
    // Real is tried before float because a handler may offer both. TGKRealSinkPin implements
    // IGKRealStream and IGKFloatStream, and asking for float first would hand it rounded values.
    if ((target = QueryStreamAs<IGKRealStream>(Handler))) {
        kind = kReal;
    } else if ((target = QueryStreamAs<IGKFloatStream>(Handler))) {
        kind = kFloat;
    } else if (AOffersRanged && Handler && Handler->QueryInterface(RangedRealDataTypeID) == S_OK &&
               (target = platform::CachedCast<IGKBasicStream>(Handler))) {
        // Reached only by a handler that offers neither the real nor the float stream, and only
        // when the caller passes AOffersRanged as true.
        kind = kRanged;
    } else {
        // No usable stream: the operation is dropped for this handler and the event is not called.
        return {};
    }
    // An assigned event replaces everything below, also for a new link. It gets the operation
    // unconverted, so sending the current value or rounding for a float stream is then up to the
    // event.
    if (Event) return Event(platform::CachedCast<IGKDataStream>(target), DataTypeID, Operation, State);
    // By default the handler shares the incoming operation. It is replaced only for a new link or
    // when a real goes to a float stream; anything else, such as a clock tick, passes unchanged.
    Ref<IGKNotifyOperation> delivered = Operation;
    if (State.Contains(nsNewLink)) {
        const TGKValueRange<double> current = ACurrent();
        switch (kind) {
        case kReal: delivered = NewOperation<TGKSuppliedRealOperation>(current.Value); break;
        case kFloat: delivered = NewOperation<TGKSuppliedSingleOperation>(static_cast<float>(current.Value)); break;
        case kRanged:
            delivered = NewOperation<TGKSuppliedRealValueRangeOperation>(current.Value, current.Min, current.Max);
            break;
        }
    } else if (kind == kFloat) {
        // A new operation is made because the incoming one is not altered. A real of 0.1 reaches
        // the float stream as about 0.10000000149, the nearest single.
        if (auto* real = OperationAs<TGKSuppliedRealOperation>(Operation))
            delivered = NewOperation<TGKSuppliedSingleOperation>(static_cast<float>(real->Value));
    }
    // The handler's own result is discarded, so without an event the sender gets an empty result.
    // DataTypeID stays the one passed in, even when the operation was replaced.
    target->DispatchData(DataTypeID, delivered, State);
    return {};
}

} // namespace

// ---- clock source ----------------------------------------------------------------------

TGKClockSourcePin::TGKClockSourcePin(TComponent* AOwner, TGKClockPinNotificationEvent APinNotificationEvent)
    : TGKClockSourcePin(AOwner, nullptr, nullptr, std::move(APinNotificationEvent))
{}

TGKClockSourcePin::TGKClockSourcePin(TComponent* AOwner, Ref<IGKLock> AOwnerLock, Ref<IGKLock> AInputOwnerLock,
                                     TGKClockPinNotificationEvent APinNotificationEvent)
    : TGKSourcePin(AOwner, std::move(AOwnerLock), std::move(AInputOwnerLock)),
      FPinNotificationEvent(std::move(APinNotificationEvent))
{
    // The value sources run this constructor first, so they offer "Clock" without registering it
    // themselves.
    AddStreamType(IGKClockStream::IID, SendFunctionOf<&TGKClockSourcePin::ClockNotification>(this));
}

void TGKClockSourcePin::Clock() { Notify(NewOperation<TGKClockOperation>()); }

// Unlike the value send functions, this one has no current value to put in place of the operation
// on a new link.
TGKNotifyResult TGKClockSourcePin::ClockNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                                     const Ref<IGKNotifyOperation>& Operation, TGKNotifyState State)
{
    return ClockStreamNotification(Handler, DataTypeID, Operation, State);
}

// The value sources do not override this. It reads the event member declared in TGKClockSourcePin,
// not the member of the same name that each derived class declares for its own send function.
TGKNotifyResult TGKClockSourcePin::DispatchData(PDataTypeID DataTypeID, const Ref<IGKNotifyOperation>& Operation,
                                                TGKNotifyState State)
{
    return FPinNotificationEvent ? FPinNotificationEvent(this, DataTypeID, Operation, State) : TGKNotifyResult{};
}

// ---- float source ------------------------------------------------------------------------

TGKFloatSourcePin::TGKFloatSourcePin(TComponent* AOwner, TGKFloatPinNotificationEvent APinNotificationEvent)
    : TGKFloatSourcePin(AOwner, nullptr, nullptr, std::move(APinNotificationEvent))
{}

// The event is stored in this class's own FPinNotificationEvent, which hides the clock source's
// member; the base constructor is not given an event. FloatNotification reads the one set here.
TGKFloatSourcePin::TGKFloatSourcePin(TComponent* AOwner, Ref<IGKLock> AOwnerLock, Ref<IGKLock> AInputOwnerLock,
                                     TGKFloatPinNotificationEvent APinNotificationEvent)
    : TGKClockSourcePin(AOwner, std::move(AOwnerLock), std::move(AInputOwnerLock)),
      FPinNotificationEvent(std::move(APinNotificationEvent))
{
    AddStreamType(IGKFloatStream::IID, SendFunctionOf<&TGKFloatSourcePin::FloatNotification>(this));
}

void TGKFloatSourcePin::SetValue(float AValue)
{
    // Change both stores and tells whether the value differed, so a new link made after this line
    // is already answered with AValue.
    if (FValue.Change(AValue)) Notify(NewOperation<TGKSuppliedSingleOperation>(AValue));
}

TGKNotifyResult TGKFloatSourcePin::FloatNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                                     const Ref<IGKNotifyOperation>& Operation, TGKNotifyState State)
{
    auto* target = QueryStreamAs<IGKFloatStream>(Handler);
    if (!target) return {};
    // The event is asked only after the handler proved to be a float stream, and it receives that
    // stream rather than the raw handler.
    if (FPinNotificationEvent) return FPinNotificationEvent(target, DataTypeID, Operation, State);
    if (State.Contains(nsNewLink))
        target->DispatchData(DataTypeID, NewOperation<TGKSuppliedSingleOperation>(FValue.Load()), State);
    else
        target->DispatchData(DataTypeID, Operation, State);
    return {};
}

// ---- real source ----------------------------------------------------------------------------

TGKRealSourcePin::TGKRealSourcePin(TComponent* AOwner, TGKPinNotificationEvent APinNotificationEvent)
    : TGKRealSourcePin(AOwner, nullptr, nullptr, std::move(APinNotificationEvent))
{}

TGKRealSourcePin::TGKRealSourcePin(TComponent* AOwner, Ref<IGKLock> AOwnerLock, Ref<IGKLock> AInputOwnerLock,
                                   TGKPinNotificationEvent APinNotificationEvent)
    : TGKClockSourcePin(AOwner, std::move(AOwnerLock), std::move(AInputOwnerLock)),
      FPinNotificationEvent(std::move(APinNotificationEvent))
{
    // Both types use one send function, since SendReal chooses between float and real by querying
    // the handler, not by the type it was registered under.
    AddStreamType(IGKFloatStream::IID, SendFunctionOf<&TGKRealSourcePin::RealNotification>(this));
    AddStreamType(IGKRealStream::IID, SendFunctionOf<&TGKRealSourcePin::RealNotification>(this));
}

void TGKRealSourcePin::SetValue(double AValue)
{
    if (FValue.Change(AValue)) Notify(NewOperation<TGKSuppliedRealOperation>(AValue));
}

void TGKRealSourcePin::SubmitReal(double AValue)
{
    FValue.Store(AValue);
    Notify(NewOperation<TGKSuppliedRealOperation>(AValue));
}

TGKNotifyResult TGKRealSourcePin::RealNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                                   const Ref<IGKNotifyOperation>& Operation, TGKNotifyState State)
{
    // The zero bounds only fill the shared range type. AOffersRanged is false here, so the ranged
    // case that would read them cannot be reached.
    return SendReal(Handler, DataTypeID, Operation, State, FPinNotificationEvent, false, [this] {
        return TGKValueRange<double>{FValue.Load(), 0, 0};
    });
}

// ---- ranged real source ------------------------------------------------------------------------

TGKRealRangedSourcePin::TGKRealRangedSourcePin(TComponent* AOwner, TGKPinNotificationEvent APinNotificationEvent)
    : TGKRealRangedSourcePin(AOwner, nullptr, nullptr, std::move(APinNotificationEvent))
{}

TGKRealRangedSourcePin::TGKRealRangedSourcePin(TComponent* AOwner, Ref<IGKLock> AOwnerLock,
                                               Ref<IGKLock> AInputOwnerLock,
                                               TGKPinNotificationEvent APinNotificationEvent)
    : TGKClockSourcePin(AOwner, std::move(AOwnerLock), std::move(AInputOwnerLock)),
      FPinNotificationEvent(std::move(APinNotificationEvent))
{
    const TGKSubmit send = SendFunctionOf<&TGKRealRangedSourcePin::RealRangedNotification>(this);
    AddStreamType(IGKFloatStream::IID, send);
    AddStreamType(IGKRealStream::IID, send);
    AddStreamType(RangedRealDataTypeID, send);
}

void TGKRealRangedSourcePin::SetValue(double AValue)
{
    // ChangeField fills range with the whole state after the change, which supplies the bounds to
    // send. From value 5 in 0..10, SetValue(7) submits 7 with 0 and 10; SetValue(5) stops here.
    TGKValueRange<double> range;
    if (ChangeField(FRange, &TGKValueRange<double>::Value, AValue, range))
        SubmitValueRange(range.Value, range.Min, range.Max);
}

void TGKRealRangedSourcePin::SetMin(double AMin)
{
    // The value is neither sent nor adjusted, even when it lies outside the new bounds.
    TGKValueRange<double> range;
    if (ChangeField(FRange, &TGKValueRange<double>::Min, AMin, range)) SubmitRange(range.Min, range.Max);
}

void TGKRealRangedSourcePin::SetMax(double AMax)
{
    TGKValueRange<double> range;
    if (ChangeField(FRange, &TGKValueRange<double>::Max, AMax, range)) SubmitRange(range.Min, range.Max);
}

void TGKRealRangedSourcePin::SubmitValueRange(double AValue, double AMin, double AMax)
{
    FRange.Store({AValue, AMin, AMax});
    Notify(NewOperation<TGKSuppliedRealValueRangeOperation>(AValue, AMin, AMax));
}

void TGKRealRangedSourcePin::SubmitRange(double AMin, double AMax)
{
    TGKValueRange<double> range;
    // Only the bounds are written inside Modify, which keeps the stored value; a plain Store would
    // need a value that the caller has not given.
    FRange.Modify(
        [AMin, AMax](TGKValueRange<double>& r) {
            r.Min = AMin;
            r.Max = AMax;
            return true;
        },
        range);
    Notify(NewOperation<TGKSuppliedRealRangeOperation>(AMin, AMax));
}

TGKNotifyResult TGKRealRangedSourcePin::RealRangedNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                                               const Ref<IGKNotifyOperation>& Operation,
                                                               TGKNotifyState State)
{
    return SendReal(Handler, DataTypeID, Operation, State, FPinNotificationEvent, true,
                    [this] { return FRange.Load(); });
}
