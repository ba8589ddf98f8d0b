#pragma once
// The typed state pins: a shared switch (TGKBoolStatePin) and a shared 64-bit
// position with its range mapped onto a time range (TGKInt64TimeRangedStatePin).
// What one member of their state dispatcher sends reaches every other member.

#include <cstdint>

#include "framework/pins/state_pin.h"
#include "framework/types/std_streams.h"
#include "framework/types/typed_pin_values.h"

class TGKBoolStatePin : public TGKStatePin, public IGKBoolStream {
    PLATFORM_CLASS(TGKBoolStatePin, TGKStatePin)
public:
    explicit TGKBoolStatePin(platform::TComponent* AOwner, TGKBoolChangeEvent AOnDataChange = {},
                             platform::TObject* ACustomData = nullptr);
    TGKBoolStatePin(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock,
                    TGKBoolChangeEvent AOnDataChange = {}, platform::TObject* ACustomData = nullptr);

    bool Value() const { return FValue.Load(); }
    // Stores and sends a supplied boolean to the other members when Value differs.
    void SetValue(bool Value);

    // No constructor sets it; set it before the pin is linked.
    void SetPinNotificationEvent(TGKBoolPinNotificationEvent AEvent) { FPinNotificationEvent = std::move(AEvent); }

    // The send function of "Boolean". A boolean passing through also becomes
    // this pin's value (without a change event); a new member gets the value.
    virtual TGKNotifyResult BoolNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                             const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);
    TGKNotifyResult DispatchData(PDataTypeID DataTypeID, const platform::Ref<IGKNotifyOperation>& Operation,
                                 TGKNotifyState State) override;

protected:
    TGKBoolPinNotificationEvent FPinNotificationEvent;
    TGKBoolChangeEvent FOnDataChange;
    TGKSharedValue<bool> FValue;
};

// The time that the position AValue stands for when [AMin, AMax] is mapped
// linearly onto [AMinTime, AMaxTime], to the millisecond (halves to even); AMinTime
// when AMin = AMax.
TDateTime Int64PositionToTime(std::int64_t AValue, std::int64_t AMin, std::int64_t AMax, TDateTime AMinTime,
                              TDateTime AMaxTime);

// A position with its range and the time range it maps onto.
struct TGKInt64TimeRange {
    TDateTime MinTime = 0;
    TDateTime MaxTime = 0;
    std::int64_t Min = 0;
    std::int64_t Max = 0;
    std::int64_t Value = 0;
    friend bool operator==(const TGKInt64TimeRange&, const TGKInt64TimeRange&) = default;
};

class TGKInt64TimeRangedStatePin : public TGKStatePin,
                                   public IGKDateTimeStream,
                                   public IGKDateTimeRangedStream,
                                   public IGKInt64Stream,
                                   public IGKInt64RangedStream {
    PLATFORM_CLASS(TGKInt64TimeRangedStatePin, TGKStatePin)
public:
    explicit TGKInt64TimeRangedStatePin(platform::TComponent* AOwner,
                                        TGKInt64DateTimeValueRangeChangeEvent AOnDataChange = {},
                                        TGKInt64DateTimeRangeChangeEvent AOnRangeChange = {},
                                        platform::TObject* ACustomData = nullptr);
    TGKInt64TimeRangedStatePin(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock,
                               TGKInt64DateTimeValueRangeChangeEvent AOnDataChange = {},
                               TGKInt64DateTimeRangeChangeEvent AOnRangeChange = {},
                               platform::TObject* ACustomData = nullptr);

    std::int64_t Value() const { return FState.Load().Value; }
    std::int64_t Min() const { return FState.Load().Min; }
    std::int64_t Max() const { return FState.Load().Max; }
    TDateTime MinTime() const { return FState.Load().MinTime; }
    TDateTime MaxTime() const { return FState.Load().MaxTime; }
    // The time of the current position.
    TDateTime Time() const;

    // Each stores a changed field and sends all five current values (SubmitValueRange).
    void SetMin(std::int64_t AMin);
    void SetMax(std::int64_t AMax);
    void SetValue(std::int64_t AValue);
    void SetMinTime(TDateTime AMinTime);
    void SetMaxTime(TDateTime AMaxTime);

    // Stores all five, then sends the position with its range and the time of
    // the position with the time range.
    void SubmitValueRange(std::int64_t AValue, std::int64_t AMin, std::int64_t AMax, TDateTime AMinTime,
                          TDateTime AMaxTime);
    // Stores the four bounds, then sends the 32-bit range (the low 32 bits of
    // AMin and AMax) and the time range.
    void SubmitRange(std::int64_t AMin, std::int64_t AMax, TDateTime AMinTime, TDateTime AMaxTime);

    // The send functions of "64 bit Integer", "Ranged 64 bit Integer",
    // "Date/Time" and the ranged date/time type: operations pass unchanged; a
    // new member gets the current position (as a time for the time types).
    virtual TGKNotifyResult IntNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                            const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);
    virtual TGKNotifyResult IntRangedNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                                  const platform::Ref<IGKNotifyOperation>& Operation,
                                                  TGKNotifyState State);
    virtual TGKNotifyResult TimeNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                             const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);
    virtual TGKNotifyResult TimeRangedNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                                   const platform::Ref<IGKNotifyOperation>& Operation,
                                                   TGKNotifyState State);
    // Takes a position with its range (RangesFilled true) or a plain position;
    // range-only operations are not taken.
    TGKNotifyResult DispatchData(PDataTypeID DataTypeID, const platform::Ref<IGKNotifyOperation>& Operation,
                                 TGKNotifyState State) override;

protected:
    TGKSharedValue<TGKInt64TimeRange> FState;
    TGKInt64DateTimeValueRangeChangeEvent FOnDataChange;
    TGKInt64DateTimeRangeChangeEvent FOnRangeChange;

private:
    void SubmitState(const TGKInt64TimeRange& AState);
    // The send functions' common step: to Handler when it is an I, the
    // operation unchanged, or on a new link what ANewLinkOperation makes.
    template <class I, class F>
    TGKNotifyResult SendTo(IGKStream* Handler, PDataTypeID DataTypeID,
                           const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State,
                           F ANewLinkOperation);
};
