/*
 * Implements two pins that both hold a state and exchange it with linked pins: a boolean, and a
 * 64-bit position whose range is mapped onto a time range. Setting a state stores it first and
 * then sends it through Notify, and the send functions answer a new link from the stored state. A
 * value arriving through DispatchData is stored and reported by the change event, but is not sent
 * on from there. The time of a position is not stored; Int64PositionToTime computes it from the
 * five stored fields whenever it is needed.
 */
#include "framework/types/typed_pins_state.h"

#include <cmath>
#include <limits>

#include "framework/components/plain_class_info.h"

using platform::Ref;
using platform::TComponent;

GK_PLAIN_CLASS_INFO(TGKBoolStatePin)
GK_PLAIN_CLASS_INFO(TGKInt64TimeRangedStatePin)

// ---- boolean state pin ------------------------------------------------------------------------

TGKBoolStatePin::TGKBoolStatePin(TComponent* AOwner, TGKBoolChangeEvent AOnDataChange, platform::TObject* ACustomData)
    : TGKBoolStatePin(AOwner, nullptr, std::move(AOnDataChange), ACustomData)
{}

TGKBoolStatePin::TGKBoolStatePin(TComponent* AOwner, Ref<IGKLock> AOwnerLock, TGKBoolChangeEvent AOnDataChange,
                                 platform::TObject* ACustomData)
    : TGKStatePin(AOwner, std::move(AOwnerLock)), FOnDataChange(std::move(AOnDataChange))
{
    FCustomData = ACustomData;
    AddStreamType(IGKBoolStream::IID, SendFunctionOf<&TGKBoolStatePin::BoolNotification>(this));
}

// The change event is not fired from here; it reports values that arrive through DispatchData.
void TGKBoolStatePin::SetValue(bool Value)
{
    if (FValue.Change(Value)) Notify(NewOperation<TGKSuppliedBoolOperation>(Value));
}

TGKNotifyResult TGKBoolStatePin::BoolNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                                  const Ref<IGKNotifyOperation>& Operation, TGKNotifyState State)
{
    // Done before the handler is checked, so a boolean sent through this pin without SetValue is
    // remembered even if the handler takes no booleans. It also keeps the answer to a later new
    // link in step with what was last sent.
    if (auto* passing = OperationAs<TGKSuppliedBoolOperation>(Operation)) FValue.Store(passing->Value);
    auto* target = QueryStreamAs<IGKBoolStream>(Handler);
    if (!target) return {};
    // With an event assigned, the new-link answer below is skipped and the event's result goes
    // back to the sender.
    if (FPinNotificationEvent) return FPinNotificationEvent(target, DataTypeID, Operation, State);
    if (State.Contains(nsNewLink))
        target->DispatchData(DataTypeID, NewOperation<TGKSuppliedBoolOperation>(FValue.Load()), State);
    else
        target->DispatchData(DataTypeID, Operation, State);
    return {};
}

TGKNotifyResult TGKBoolStatePin::DispatchData(PDataTypeID /*DataTypeID*/, const Ref<IGKNotifyOperation>& Operation,
                                              TGKNotifyState /*State*/)
{
    if (auto* op = OperationAs<TGKSuppliedBoolOperation>(Operation)) {
        // Stored before the event fires, so a handler that reads the pin's value sees the one it
        // is being told about.
        FValue.Store(op->Value);
        if (FOnDataChange) FOnDataChange(this, op->Value);
    }
    return {};
}

// ---- position and time ------------------------------------------------------------------------

namespace {

constexpr long double kMillisecondsPerDay = 86400000.0L;

// The difference of two positions as the 64-bit integer arithmetic of the
// system gives it: wrapping, never trapping.
std::int64_t Difference(std::int64_t A, std::int64_t B)
{
    // The subtraction is done unsigned because signed overflow is undefined. With A the largest
    // 64-bit integer and B -1, the result wraps to the smallest one.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(A) - static_cast<std::uint64_t>(B));
}

// Rounds to a 64-bit integer, halves to even. An offset outside the 64-bit
// range (a time range of millions of years, or infinite) saturates, and a
// NaN counts as no offset, instead of failing inside a send.
std::int64_t RoundMilliseconds(long double X)
{
    constexpr long double kLimit = 9223372036854775808.0L; // 2^63
    // Must come first: a NaN compares false with both limits and would reach the cast, whose
    // result is undefined for it.
    if (std::isnan(X)) return 0;
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    const long double rounded = std::nearbyintl(X);
    // The two tests differ on purpose of range: 2^63 itself does not fit and must saturate, while
    // -2^63 is the smallest valid integer and may be cast.
    if (rounded >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (rounded < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

} // namespace

// Maps a position linearly onto the time range, with times in days and the offset rounded to whole
// milliseconds. Position 25 in 0..100 over 45000.0 to 45000.5 gives 0.5 * 86400000 * 25 / 100 =
// 10800000 ms, so 45000.125. A position outside the range is extrapolated, not clamped: 150 gives
// 45000.75.
TDateTime Int64PositionToTime(std::int64_t AValue, std::int64_t AMin, std::int64_t AMax, TDateTime AMinTime,
                              TDateTime AMaxTime)
{
    std::int64_t offset = 0;
    // An empty range would divide by zero, so it yields AMinTime. The test is sufficient despite
    // the wrapping, since two different bounds never have a wrapped difference of zero.
    if (AMax != AMin) {
        // In extended precision and in this order, as the position is mapped everywhere.
        const long double x = (static_cast<long double>(AMaxTime) - static_cast<long double>(AMinTime)) *
                              kMillisecondsPerDay * static_cast<long double>(Difference(AValue, AMin)) /
                              static_cast<long double>(Difference(AMax, AMin));
        offset = RoundMilliseconds(x);
    }
    // The start is scaled to milliseconds too, so the rounded offset is added in the same unit
    // before going back to days.
    return static_cast<TDateTime>(
        (static_cast<long double>(AMinTime) * kMillisecondsPerDay + static_cast<long double>(offset)) /
        kMillisecondsPerDay);
}

// ---- 64-bit position state pin ---------------------------------------------------------------------

TGKInt64TimeRangedStatePin::TGKInt64TimeRangedStatePin(TComponent* AOwner,
                                                       TGKInt64DateTimeValueRangeChangeEvent AOnDataChange,
                                                       TGKInt64DateTimeRangeChangeEvent AOnRangeChange,
                                                       platform::TObject* ACustomData)
    : TGKInt64TimeRangedStatePin(AOwner, nullptr, std::move(AOnDataChange), std::move(AOnRangeChange), ACustomData)
{}

TGKInt64TimeRangedStatePin::TGKInt64TimeRangedStatePin(TComponent* AOwner, Ref<IGKLock> AOwnerLock,
                                                       TGKInt64DateTimeValueRangeChangeEvent AOnDataChange,
                                                       TGKInt64DateTimeRangeChangeEvent AOnRangeChange,
                                                       platform::TObject* ACustomData)
    : TGKStatePin(AOwner, std::move(AOwnerLock)),
      FOnDataChange(std::move(AOnDataChange)),
      FOnRangeChange(std::move(AOnRangeChange))
{
    FCustomData = ACustomData;
    // Four views of one state, each with its own send function: the plain position, the position
    // with its range, the plain time, and the time with its range.
    AddStreamType(IGKInt64Stream::IID, SendFunctionOf<&TGKInt64TimeRangedStatePin::IntNotification>(this));
    AddStreamType(IGKInt64RangedStream::IID, SendFunctionOf<&TGKInt64TimeRangedStatePin::IntRangedNotification>(this));
    AddStreamType(IGKDateTimeStream::IID, SendFunctionOf<&TGKInt64TimeRangedStatePin::TimeNotification>(this));
    AddStreamType(IGKDateTimeRangedStream::IID,
                  SendFunctionOf<&TGKInt64TimeRangedStatePin::TimeRangedNotification>(this));
}

TDateTime TGKInt64TimeRangedStatePin::Time() const
{
    // Loaded once, so all five fields belong to the same state; separate loads could mix the
    // fields of two states.
    const TGKInt64TimeRange s = FState.Load();
    return Int64PositionToTime(s.Value, s.Min, s.Max, s.MinTime, s.MaxTime);
}

// Reorders the fields: the structure holds the times first and the value last, while
// SubmitValueRange takes the value first.
void TGKInt64TimeRangedStatePin::SubmitState(const TGKInt64TimeRange& AState)
{
    SubmitValueRange(AState.Value, AState.Min, AState.Max, AState.MinTime, AState.MaxTime);
}

// This and the four setters below send the full state, not just the changed field, because the
// time depends on all five. With value 25 in 0..100 over 45000.0 to 45000.5, SetMax(200) moves the
// time from 45000.125 to 45000.0625. An equal value sends nothing.
void TGKInt64TimeRangedStatePin::SetMin(std::int64_t AMin)
{
    TGKInt64TimeRange s;
    if (ChangeField(FState, &TGKInt64TimeRange::Min, AMin, s)) SubmitState(s);
}

void TGKInt64TimeRangedStatePin::SetMax(std::int64_t AMax)
{
    TGKInt64TimeRange s;
    if (ChangeField(FState, &TGKInt64TimeRange::Max, AMax, s)) SubmitState(s);
}

void TGKInt64TimeRangedStatePin::SetValue(std::int64_t AValue)
{
    TGKInt64TimeRange s;
    if (ChangeField(FState, &TGKInt64TimeRange::Value, AValue, s)) SubmitState(s);
}

void TGKInt64TimeRangedStatePin::SetMinTime(TDateTime AMinTime)
{
    TGKInt64TimeRange s;
    if (ChangeField(FState, &TGKInt64TimeRange::MinTime, AMinTime, s)) SubmitState(s);
}

void TGKInt64TimeRangedStatePin::SetMaxTime(TDateTime AMaxTime)
{
    TGKInt64TimeRange s;
    if (ChangeField(FState, &TGKInt64TimeRange::MaxTime, AMaxTime, s)) SubmitState(s);
}

void TGKInt64TimeRangedStatePin::SubmitValueRange(std::int64_t AValue, std::int64_t AMin, std::int64_t AMax,
                                                  TDateTime AMinTime, TDateTime AMaxTime)
{
    // The order here is that of the structure's fields, not of the parameters; swapping the two
    // bounds or the two times would still compile.
    FState.Store({AMinTime, AMaxTime, AMin, AMax, AValue});
    // The state goes out twice, first as a position and then as a time. Both operations are built
    // from the arguments rather than from a fresh load, so they describe the same state even if
    // another thread stores a new one in between.
    Notify(NewOperation<TGKSuppliedInt64ValueRangeOperation>(AValue, AMin, AMax));
    Notify(NewOperation<TGKSuppliedDateTimeValueRangeOperation>(
        Int64PositionToTime(AValue, AMin, AMax, AMinTime, AMaxTime), AMinTime, AMaxTime));
}

void TGKInt64TimeRangedStatePin::SubmitRange(std::int64_t AMin, std::int64_t AMax, TDateTime AMinTime,
                                             TDateTime AMaxTime)
{
    TGKInt64TimeRange s;
    // Value is left alone, so the position stays while the time that Time() computes for it may
    // shift. The lambda returns true without comparing, and both range operations are sent even
    // for unchanged bounds.
    FState.Modify(
        [&](TGKInt64TimeRange& r) {
            r.Min = AMin;
            r.Max = AMax;
            r.MinTime = AMinTime;
            r.MaxTime = AMaxTime;
            return true;
        },
        s);
    // The 32-bit range operation carries the low halves of the 64-bit bounds.
    Notify(NewOperation<TGKSuppliedIntRangeOperation>(static_cast<std::int32_t>(static_cast<std::uint32_t>(AMin)),
                                                      static_cast<std::int32_t>(static_cast<std::uint32_t>(AMax))));
    Notify(NewOperation<TGKSuppliedDateTimeRangeOperation>(AMinTime, AMaxTime));
}

template <class I, class F>
TGKNotifyResult TGKInt64TimeRangedStatePin::SendTo(IGKStream* Handler, PDataTypeID DataTypeID,
                                                   const Ref<IGKNotifyOperation>& Operation, TGKNotifyState State,
                                                   F ANewLinkOperation)
{
    auto* target = QueryStreamAs<I>(Handler);
    if (!target) return {};
    if (State.Contains(nsNewLink))
        target->DispatchData(DataTypeID, ANewLinkOperation(FState.Load()), State);
    else
        target->DispatchData(DataTypeID, Operation, State);
    return {};
}

namespace {

// Serves the plain and the ranged position stream alike, so a plain 64-bit handler also gets the
// range with its first value.
Ref<IGKNotifyOperation> PositionOperation(const TGKInt64TimeRange& s)
{
    return NewOperation<TGKSuppliedInt64ValueRangeOperation>(s.Value, s.Min, s.Max);
}

TDateTime TimeOf(const TGKInt64TimeRange& s)
{
    return Int64PositionToTime(s.Value, s.Min, s.Max, s.MinTime, s.MaxTime);
}

} // namespace

TGKNotifyResult TGKInt64TimeRangedStatePin::IntNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                                            const Ref<IGKNotifyOperation>& Operation,
                                                            TGKNotifyState State)
{
    return SendTo<IGKInt64Stream>(Handler, DataTypeID, Operation, State, PositionOperation);
}

TGKNotifyResult TGKInt64TimeRangedStatePin::IntRangedNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                                                  const Ref<IGKNotifyOperation>& Operation,
                                                                  TGKNotifyState State)
{
    return SendTo<IGKInt64RangedStream>(Handler, DataTypeID, Operation, State, PositionOperation);
}

TGKNotifyResult TGKInt64TimeRangedStatePin::TimeNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                                             const Ref<IGKNotifyOperation>& Operation,
                                                             TGKNotifyState State)
{
    // The plain time stream gets the computed time alone; the bounds were used for the mapping but
    // are not sent.
    return SendTo<IGKDateTimeStream>(Handler, DataTypeID, Operation, State, [](const TGKInt64TimeRange& s) {
        return NewOperation<TGKSuppliedDateTimeOperation>(TimeOf(s));
    });
}

TGKNotifyResult TGKInt64TimeRangedStatePin::TimeRangedNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                                                   const Ref<IGKNotifyOperation>& Operation,
                                                                   TGKNotifyState State)
{
    // The bounds are taken from the same snapshot as the time, so the three numbers agree.
    return SendTo<IGKDateTimeRangedStream>(Handler, DataTypeID, Operation, State, [](const TGKInt64TimeRange& s) {
        return NewOperation<TGKSuppliedDateTimeValueRangeOperation>(TimeOf(s), s.MinTime, s.MaxTime);
    });
}

TGKNotifyResult TGKInt64TimeRangedStatePin::DispatchData(PDataTypeID /*DataTypeID*/,
                                                         const Ref<IGKNotifyOperation>& Operation,
                                                         TGKNotifyState /*State*/)
{
    auto* op = OperationAs<TGKSuppliedInt64Operation>(Operation);
    // Time operations and range-only operations end here without touching the state, so the pin
    // can be moved from outside only by a 64-bit position.
    if (!op) return {};
    // An operation with a range must also match the plain 64-bit type to get this far; this second
    // cast only tells whether bounds came along.
    auto* withRange = OperationAs<TGKSuppliedInt64ValueRangeOperation>(Operation);
    TGKInt64TimeRange s;
    FState.Modify(
        [&](TGKInt64TimeRange& r) {
            // The times are not written in either case, so an incoming position moves along the
            // existing time range. With 0..100 stored, a plain 40 keeps these bounds, while 40
            // with 0..200 replaces them.
            r.Value = op->Value;
            if (withRange) {
                r.Min = withRange->Min;
                r.Max = withRange->Max;
            }
            return true;
        },
        s);
    // Fired after Modify has returned, with the state it left in s. The last argument tells the
    // handler whether the bounds came with this operation or were kept from before.
    if (FOnDataChange) FOnDataChange(this, s.Value, s.Min, s.Max, s.MinTime, s.MaxTime, withRange != nullptr);
    return {};
}
