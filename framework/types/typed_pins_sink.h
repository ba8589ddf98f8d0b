#pragma once
// The typed sink pins: a clock sink, and value sinks that keep the last value
// that reached them and fire their change event after storing it.
//
// A value sink implements the stream interfaces of the types it accepts and
// takes the supplied-value operations of its kind in DispatchData (a
// descendant counts as its parent); every other operation is ignored and the
// result of a delivery is always empty. The change events run on the sending
// thread. Nothing resets a sink's value when its link is dropped.
//
// The standard operations carry no single 32-bit value, no 32-bit value with
// its range and no 64-bit range alone: an integer sink therefore never takes a
// value, the 32-bit ranged sink takes only 32-bit ranges, and the 64-bit
// ranged sink takes no range-only operation.

#include <optional>
#include <string>

#include "framework/pins/sink_pin.h"
#include "framework/types/std_streams.h"
#include "framework/types/typed_pin_values.h"

class TGKClockSinkPin : public TGKSinkPin, public IGKClockStream {
    PLATFORM_CLASS(TGKClockSinkPin, TGKSinkPin)
public:
    explicit TGKClockSinkPin(platform::TComponent* AOwner, TGKClockEvent AOnClock = {},
                             TGKClockPinNotificationEvent AOnPinNotificationEvent = nullptr,
                             platform::TObject* ACustomData = nullptr);
    TGKClockSinkPin(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock, TGKClockEvent AOnClock = {},
                    TGKClockPinNotificationEvent AOnPinNotificationEvent = nullptr,
                    platform::TObject* ACustomData = nullptr);

    // The send function of "Clock", for operations sent upstream.
    virtual TGKNotifyResult ClockNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                              const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);
    // Every operation goes to the pin-notification event (its result is
    // dropped); a clock tick, and so every supplied value, then fires OnClock.
    TGKNotifyResult DispatchData(PDataTypeID DataTypeID, const platform::Ref<IGKNotifyOperation>& Operation,
                                 TGKNotifyState State) override;

protected:
    TGKClockPinNotificationEvent FOnPinNotificationEvent;
    TGKClockEvent FOnClock;
};

// The common part of the single-value sinks: the value of type T taken from
// the operations ATake recognises, stored, then reported by the change event
// E; the pin accepts the stream interfaces I.
template <class T, class E, std::optional<T> (*ATake)(const platform::Ref<IGKNotifyOperation>&), class... I>
class TGKValueSinkPin : public TGKSinkPin, public I... {
public:
    explicit TGKValueSinkPin(platform::TComponent* AOwner, E AOnDataChange = {},
                             platform::TObject* ACustomData = nullptr)
        : TGKValueSinkPin(AOwner, nullptr, std::move(AOnDataChange), ACustomData)
    {}
    TGKValueSinkPin(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock, E AOnDataChange = {},
                    platform::TObject* ACustomData = nullptr)
        : TGKSinkPin(AOwner, std::move(AOwnerLock)), FOnDataChange(std::move(AOnDataChange))
    {
        FCustomData = ACustomData;
    }

    T Value() const { return FValue.Load(); }

    TGKNotifyResult DispatchData(PDataTypeID /*DataTypeID*/, const platform::Ref<IGKNotifyOperation>& Operation,
                                 TGKNotifyState /*State*/) override
    {
        if (std::optional<T> value = ATake(Operation)) {
            FValue.Store(*value);
            if (FOnDataChange) FOnDataChange(this, *value);
        }
        return {};
    }

protected:
    E FOnDataChange;
    TGKSharedValue<T> FValue;
};

// What each value sink takes from an operation.
std::optional<float> TakeSingle(const platform::Ref<IGKNotifyOperation>& Operation);
// A real, or a single widened to a real.
std::optional<double> TakeReal(const platform::Ref<IGKNotifyOperation>& Operation);
std::optional<bool> TakeBool(const platform::Ref<IGKNotifyOperation>& Operation);
std::optional<std::string> TakeString(const platform::Ref<IGKNotifyOperation>& Operation);
// Nothing: no standard operation carries a single 32-bit value.
std::optional<std::int32_t> TakeNoInteger(const platform::Ref<IGKNotifyOperation>& Operation);
std::optional<std::int64_t> TakeInt64(const platform::Ref<IGKNotifyOperation>& Operation);
std::optional<TDateTime> TakeDateTime(const platform::Ref<IGKNotifyOperation>& Operation);

class TGKFloatSinkPin : public TGKValueSinkPin<float, TGKFloatChangeEvent, TakeSingle, IGKFloatStream> {
    PLATFORM_CLASS(TGKFloatSinkPin, TGKSinkPin)
public:
    using TGKValueSinkPin::TGKValueSinkPin;
};

class TGKRealSinkPin : public TGKValueSinkPin<double, TGKRealChangeEvent, TakeReal, IGKRealStream, IGKFloatStream> {
    PLATFORM_CLASS(TGKRealSinkPin, TGKSinkPin)
public:
    using TGKValueSinkPin::TGKValueSinkPin;
};

class TGKBoolSinkPin : public TGKValueSinkPin<bool, TGKBoolChangeEvent, TakeBool, IGKBoolStream> {
    PLATFORM_CLASS(TGKBoolSinkPin, TGKSinkPin)
public:
    using TGKValueSinkPin::TGKValueSinkPin;
};

class TGKStringSinkPin : public TGKValueSinkPin<std::string, TGKStringChangeEvent, TakeString, IGKStringStream> {
    PLATFORM_CLASS(TGKStringSinkPin, TGKSinkPin)
public:
    using TGKValueSinkPin::TGKValueSinkPin;
};

class TGKIntegerSinkPin : public TGKValueSinkPin<std::int32_t, TGKIntegerChangeEvent, TakeNoInteger, IGKIntegerStream> {
    PLATFORM_CLASS(TGKIntegerSinkPin, TGKSinkPin)
public:
    using TGKValueSinkPin::TGKValueSinkPin;
};

class TGKInt64SinkPin : public TGKValueSinkPin<std::int64_t, TGKInt64ChangeEvent, TakeInt64, IGKInt64Stream> {
    PLATFORM_CLASS(TGKInt64SinkPin, TGKSinkPin)
public:
    using TGKValueSinkPin::TGKValueSinkPin;
};

class TGKDateTimeSinkPin : public TGKValueSinkPin<TDateTime, TGKDateTimeChangeEvent, TakeDateTime, IGKDateTimeStream> {
    PLATFORM_CLASS(TGKDateTimeSinkPin, TGKSinkPin)
public:
    using TGKValueSinkPin::TGKValueSinkPin;
};

// The common part of the ranged integer sinks: a value with its range and the
// two events; the pin accepts the stream interfaces I.
template <class T, class EData, class ERange, class... I>
class TGKRangedSinkPin : public TGKSinkPin, public I... {
public:
    explicit TGKRangedSinkPin(platform::TComponent* AOwner, EData AOnDataChange = {}, ERange AOnRangeChange = {},
                              platform::TObject* ACustomData = nullptr)
        : TGKRangedSinkPin(AOwner, nullptr, std::move(AOnDataChange), std::move(AOnRangeChange), ACustomData)
    {}
    TGKRangedSinkPin(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock, EData AOnDataChange = {},
                     ERange AOnRangeChange = {}, platform::TObject* ACustomData = nullptr)
        : TGKSinkPin(AOwner, std::move(AOwnerLock)),
          FOnDataChange(std::move(AOnDataChange)),
          FOnRangeChange(std::move(AOnRangeChange))
    {
        FCustomData = ACustomData;
    }

    T Value() const { return FRange.Load().Value; }
    T Min() const { return FRange.Load().Min; }
    T Max() const { return FRange.Load().Max; }

protected:
    EData FOnDataChange;
    ERange FOnRangeChange;
    TGKSharedValue<TGKValueRange<T>> FRange;
};

// Takes 32-bit ranges (and fires OnRangeChange); no standard operation brings it a value.
class TGKIntAndRangedSinkPin : public TGKRangedSinkPin<std::int32_t, TGKIntValueRangeChangeEvent,
                                                       TGKIntRangeChangeEvent, IGKIntRangedStream, IGKIntegerStream> {
    PLATFORM_CLASS(TGKIntAndRangedSinkPin, TGKSinkPin)
public:
    using TGKRangedSinkPin::TGKRangedSinkPin;

    TGKNotifyResult DispatchData(PDataTypeID DataTypeID, const platform::Ref<IGKNotifyOperation>& Operation,
                                 TGKNotifyState State) override;
};

// Takes a 64-bit value with its range (RangesFilled true) or a plain 64-bit
// value (the range kept, RangesFilled false).
class TGKInt64AndRangedSinkPin
    : public TGKRangedSinkPin<std::int64_t, TGKInt64ValueRangeChangeEvent, TGKInt64RangeChangeEvent,
                              IGKInt64RangedStream, IGKInt64Stream> {
    PLATFORM_CLASS(TGKInt64AndRangedSinkPin, TGKSinkPin)
public:
    using TGKRangedSinkPin::TGKRangedSinkPin;

    TGKNotifyResult DispatchData(PDataTypeID DataTypeID, const platform::Ref<IGKNotifyOperation>& Operation,
                                 TGKNotifyState State) override;
};
