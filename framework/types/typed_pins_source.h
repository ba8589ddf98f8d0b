#pragma once
// The typed source pins: a clock source, and the value sources built on it
// (float, real, ranged real) that carry one value at a time.
//
// A value source offers "Clock" as well as its value types, so a clock sink
// linked to it counts every value it sends as a tick. Its send functions
// answer a new link with the current value instead of the empty announcement,
// so a sink receives the value as soon as it is linked; a float sink linked to
// a real source receives every real rounded to single precision.
//
// Setting a value equal to the current one sends nothing; SubmitReal and the
// submits of the ranged source always send. The pins take no lock of their
// own to store or send; the value cell is safe to read from any thread.

#include "framework/pins/source_pin.h"
#include "framework/types/std_streams.h"
#include "framework/types/typed_pin_values.h"

class TGKClockSourcePin : public TGKSourcePin, public IGKClockStream {
    PLATFORM_CLASS(TGKClockSourcePin, TGKSourcePin)
public:
    // APinNotificationEvent answers the operations that linked clock sinks send upstream.
    explicit TGKClockSourcePin(platform::TComponent* AOwner,
                               TGKClockPinNotificationEvent APinNotificationEvent = nullptr);
    TGKClockSourcePin(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock,
                      platform::Ref<IGKLock> AInputOwnerLock = nullptr,
                      TGKClockPinNotificationEvent APinNotificationEvent = nullptr);

    // Sends one clock tick to every linked sink.
    void Clock();

    // The send function of "Clock": a clock stream gets the operation unchanged.
    virtual TGKNotifyResult ClockNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                              const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);
    // An operation sent upstream by a linked clock sink: the pin-notification
    // event's result when it is assigned, else nothing.
    TGKNotifyResult DispatchData(PDataTypeID DataTypeID, const platform::Ref<IGKNotifyOperation>& Operation,
                                 TGKNotifyState State) override;

protected:
    TGKClockPinNotificationEvent FPinNotificationEvent;
};

class TGKFloatSourcePin : public TGKClockSourcePin {
    PLATFORM_CLASS(TGKFloatSourcePin, TGKClockSourcePin)
public:
    // Create and CreateEx.
    explicit TGKFloatSourcePin(platform::TComponent* AOwner,
                               TGKFloatPinNotificationEvent APinNotificationEvent = nullptr);
    // CreateLock and CreateLockEx.
    TGKFloatSourcePin(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock,
                      platform::Ref<IGKLock> AInputOwnerLock = nullptr,
                      TGKFloatPinNotificationEvent APinNotificationEvent = nullptr);

    float Value() const { return FValue.Load(); }
    // Stores and sends a supplied single when AValue differs from the value.
    void SetValue(float AValue);

    virtual TGKNotifyResult FloatNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                              const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);

protected:
    TGKFloatPinNotificationEvent FPinNotificationEvent;
    TGKSharedValue<float> FValue;
};

class TGKRealSourcePin : public TGKClockSourcePin {
    PLATFORM_CLASS(TGKRealSourcePin, TGKClockSourcePin)
public:
    explicit TGKRealSourcePin(platform::TComponent* AOwner, TGKPinNotificationEvent APinNotificationEvent = nullptr);
    TGKRealSourcePin(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock,
                     platform::Ref<IGKLock> AInputOwnerLock = nullptr,
                     TGKPinNotificationEvent APinNotificationEvent = nullptr);

    double Value() const { return FValue.Load(); }
    // Stores and sends a supplied real when AValue differs from the value.
    void SetValue(double AValue);
    // Stores and sends a supplied real, even an unchanged one.
    void SubmitReal(double AValue);

    virtual TGKNotifyResult RealNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                             const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);

protected:
    TGKPinNotificationEvent FPinNotificationEvent;
    TGKSharedValue<double> FValue;
};

class TGKRealRangedSourcePin : public TGKClockSourcePin {
    PLATFORM_CLASS(TGKRealRangedSourcePin, TGKClockSourcePin)
public:
    explicit TGKRealRangedSourcePin(platform::TComponent* AOwner,
                                    TGKPinNotificationEvent APinNotificationEvent = nullptr);
    TGKRealRangedSourcePin(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock,
                           platform::Ref<IGKLock> AInputOwnerLock = nullptr,
                           TGKPinNotificationEvent APinNotificationEvent = nullptr);

    double Value() const { return FRange.Load().Value; }
    double Min() const { return FRange.Load().Min; }
    double Max() const { return FRange.Load().Max; }
    // When the value differs: stores it and sends it with the current range.
    void SetValue(double AValue);
    // When the bound differs: stores it and sends the range alone.
    void SetMin(double AMin);
    void SetMax(double AMax);
    // Store and send, also unchanged values.
    void SubmitValueRange(double AValue, double AMin, double AMax);
    void SubmitRange(double AMin, double AMax);

    virtual TGKNotifyResult RealRangedNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                                   const platform::Ref<IGKNotifyOperation>& Operation,
                                                   TGKNotifyState State);

protected:
    TGKPinNotificationEvent FPinNotificationEvent;
    TGKSharedValue<TGKValueRange<double>> FRange;
};
