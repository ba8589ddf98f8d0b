/*
 * Implements the receiving side of the typed pins. The clock sink offers itself under the clock ID
 * and turns deliveries into events. The Take functions extract a value by the operation's class
 * and return an empty optional when the class does not fit. The ranged integer sinks keep value
 * and range together in one shared cell, update it first, and fire their change event afterwards
 * from a local copy or from the operation.
 */
#include "framework/types/typed_pins_sink.h"

#include "framework/components/plain_class_info.h"

using platform::Ref;
using platform::TComponent;

GK_PLAIN_CLASS_INFO(TGKClockSinkPin)
GK_PLAIN_CLASS_INFO(TGKFloatSinkPin)
GK_PLAIN_CLASS_INFO(TGKRealSinkPin)
GK_PLAIN_CLASS_INFO(TGKBoolSinkPin)
GK_PLAIN_CLASS_INFO(TGKStringSinkPin)
GK_PLAIN_CLASS_INFO(TGKIntegerSinkPin)
GK_PLAIN_CLASS_INFO(TGKInt64SinkPin)
GK_PLAIN_CLASS_INFO(TGKDateTimeSinkPin)
GK_PLAIN_CLASS_INFO(TGKIntAndRangedSinkPin)
GK_PLAIN_CLASS_INFO(TGKInt64AndRangedSinkPin)

// ---- clock sink ----------------------------------------------------------------------------

TGKClockSinkPin::TGKClockSinkPin(TComponent* AOwner, TGKClockEvent AOnClock,
                                 TGKClockPinNotificationEvent AOnPinNotificationEvent, platform::TObject* ACustomData)
    : TGKClockSinkPin(AOwner, nullptr, std::move(AOnClock), std::move(AOnPinNotificationEvent), ACustomData)
{}

TGKClockSinkPin::TGKClockSinkPin(TComponent* AOwner, Ref<IGKLock> AOwnerLock, TGKClockEvent AOnClock,
                                 TGKClockPinNotificationEvent AOnPinNotificationEvent, platform::TObject* ACustomData)
    : TGKSinkPin(AOwner, std::move(AOwnerLock)),
      FOnPinNotificationEvent(std::move(AOnPinNotificationEvent)),
      FOnClock(std::move(AOnClock))
{
    FCustomData = ACustomData;
    // The send function holds a bare pointer to this pin, so it must not be called once the pin is
    // destroyed.
    AddStreamType(IGKClockStream::IID, SendFunctionOf<&TGKClockSinkPin::ClockNotification>(this));
}

TGKNotifyResult TGKClockSinkPin::ClockNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                                   const Ref<IGKNotifyOperation>& Operation, TGKNotifyState State)
{
    return ClockStreamNotification(Handler, DataTypeID, Operation, State);
}

TGKNotifyResult TGKClockSinkPin::DispatchData(PDataTypeID DataTypeID, const Ref<IGKNotifyOperation>& Operation,
                                              TGKNotifyState State)
{
    if (FOnPinNotificationEvent) FOnPinNotificationEvent(this, DataTypeID, Operation, State);
    // Supplied values descend from the clock operation, so a delivered float or string also fires
    // this event; a nil operation does not.
    if (FOnClock && OperationAs<TGKClockOperation>(Operation)) FOnClock(this);
    return {};
}

// ---- what the value sinks take -----------------------------------------------------------------

std::optional<float> TakeSingle(const Ref<IGKNotifyOperation>& Operation)
{
    if (auto* op = OperationAs<TGKSuppliedSingleOperation>(Operation)) return op->Value;
    return std::nullopt;
}

std::optional<double> TakeReal(const Ref<IGKNotifyOperation>& Operation)
{
    // A real that comes with its range matches here too, and its range is ignored.
    if (auto* op = OperationAs<TGKSuppliedRealOperation>(Operation)) return op->Value;
    // A single is not a descendant of the real operation, so it needs its own test; widening it to
    // double loses nothing.
    if (auto* op = OperationAs<TGKSuppliedSingleOperation>(Operation)) return op->Value;
    return std::nullopt;
}

// A delivered false is still a filled optional, so callers must test for presence, not just for
// truth.
std::optional<bool> TakeBool(const Ref<IGKNotifyOperation>& Operation)
{
    if (auto* op = OperationAs<TGKSuppliedBoolOperation>(Operation)) return op->Value;
    return std::nullopt;
}

std::optional<std::string> TakeString(const Ref<IGKNotifyOperation>& Operation)
{
    if (auto* op = OperationAs<TGKSuppliedStringOperation>(Operation)) return op->Value;
    return std::nullopt;
}

// Takes nothing from any operation, so even a supplied 64 bit value is not narrowed to 32 bits.
std::optional<std::int32_t> TakeNoInteger(const Ref<IGKNotifyOperation>& /*Operation*/) { return std::nullopt; }

std::optional<std::int64_t> TakeInt64(const Ref<IGKNotifyOperation>& Operation)
{
    // Also matches a value with its range, passing on the value alone.
    if (auto* op = OperationAs<TGKSuppliedInt64Operation>(Operation)) return op->Value;
    return std::nullopt;
}

std::optional<TDateTime> TakeDateTime(const Ref<IGKNotifyOperation>& Operation)
{
    if (auto* op = OperationAs<TGKSuppliedDateTimeOperation>(Operation)) return op->Value;
    return std::nullopt;
}

// ---- ranged integer sinks ------------------------------------------------------------------------

TGKNotifyResult TGKIntAndRangedSinkPin::DispatchData(PDataTypeID /*DataTypeID*/,
                                                     const Ref<IGKNotifyOperation>& Operation, TGKNotifyState /*State*/)
{
    if (auto* op = OperationAs<TGKSuppliedIntRangeOperation>(Operation)) {
        TGKValueRange<std::int32_t> range;
        // Only the limits change: a stored value 7 with range 0 to 10 becomes 7 with range 1 to 5
        // after such an operation, and the value is not clamped to new limits.
        FRange.Modify(
            [op](TGKValueRange<std::int32_t>& r) {
                r.Min = op->Min;
                r.Max = op->Max;
                // Returning true unconditionally stores the range and leads to the event even when
                // the limits are the same as before.
                return true;
            },
            range);
        // Fired after Modify has released the cell's guard, so a handler may read the cell without
        // deadlocking on its non-recursive mutex.
        if (FOnRangeChange) FOnRangeChange(this, range.Min, range.Max);
    }
    return {};
}

TGKNotifyResult TGKInt64AndRangedSinkPin::DispatchData(PDataTypeID /*DataTypeID*/,
                                                       const Ref<IGKNotifyOperation>& Operation,
                                                       TGKNotifyState /*State*/)
{
    // The ranged operation derives from the plain one, so it must be tested first; in the other
    // order its limits would be lost.
    if (auto* op = OperationAs<TGKSuppliedInt64ValueRangeOperation>(Operation)) {
        FRange.Store({op->Value, op->Min, op->Max});
        if (FOnDataChange) FOnDataChange(this, op->Value, op->Min, op->Max, true);
    } else if (auto* plain = OperationAs<TGKSuppliedInt64Operation>(Operation)) {
        TGKValueRange<std::int64_t> range;
        // A plain value keeps the limits stored earlier: with 7 in 0 to 10, a supplied 42 gives 42
        // in 0 to 10, unclamped.
        FRange.Modify(
            [plain](TGKValueRange<std::int64_t>& r) {
                r.Value = plain->Value;
                return true;
            },
            range);
        // The arguments come from the copy made in the same guarded step, so value and limits
        // match even if another thread stores meanwhile; false tells that the limits did not come
        // with this value.
        if (FOnDataChange) FOnDataChange(this, range.Value, range.Min, range.Max, false);
    }
    return {};
}
