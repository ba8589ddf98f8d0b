#pragma once
// What the typed value pins share: their event types and the cell that holds
// a pin's current value.
//
// A typed pin's value is written by the thread that sets it or by whichever
// thread delivers to the pin, and read by any thread, so it lives in a
// TGKSharedValue: an atomic for a value of one machine word, a small guarded
// cell otherwise (strings, a value with its range). The guard is held only
// to copy the value in or out, never while the pin sends or fires an event.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <type_traits>

#include "framework/types/std_operations.h"
#include "framework/pins/stream.h"
#include "platform/classes/method.h"

class TGKPin;
class TGKBasicPin;
class IGKDataStream;
class IGKFloatStream;
class IGKBoolStream;

// ---- events ------------------------------------------------------------------------------
// A change event is a plain notification after the pin has stored the new value.

using TGKClockEvent = platform::TEvent<TGKPin*>;
using TGKBoolChangeEvent = platform::TEvent<TGKPin*, bool>;
using TGKFloatChangeEvent = platform::TEvent<TGKPin*, float>;
using TGKRealChangeEvent = platform::TEvent<TGKPin*, double>;
using TGKStringChangeEvent = platform::TEvent<TGKPin*, const std::string&>;
using TGKIntegerChangeEvent = platform::TEvent<TGKPin*, std::int32_t>;
using TGKInt64ChangeEvent = platform::TEvent<TGKPin*, std::int64_t>;
using TGKDateTimeChangeEvent = platform::TEvent<TGKPin*, TDateTime>;
// (Sender, AValue, AMin, AMax, RangesFilled): RangesFilled tells that the range came with the value.
using TGKIntValueRangeChangeEvent = platform::TEvent<TGKPin*, std::int32_t, std::int32_t, std::int32_t, bool>;
using TGKInt64ValueRangeChangeEvent = platform::TEvent<TGKPin*, std::int64_t, std::int64_t, std::int64_t, bool>;
using TGKIntRangeChangeEvent = platform::TEvent<TGKPin*, std::int32_t, std::int32_t>;
using TGKInt64RangeChangeEvent = platform::TEvent<TGKPin*, std::int64_t, std::int64_t>;
// (Sender, AValue, AMin, AMax, AMinTime, AMaxTime, RangesFilled)
using TGKInt64DateTimeValueRangeChangeEvent =
    platform::TEvent<TGKPin*, std::int64_t, std::int64_t, std::int64_t, TDateTime, TDateTime, bool>;
// (Sender, AMin, AMax, AMinTime, AMaxTime)
using TGKInt64DateTimeRangeChangeEvent = platform::TEvent<TGKPin*, std::int64_t, std::int64_t, TDateTime, TDateTime>;

// A pin-notification event, when assigned, replaces the pin's own handling of
// one delivery, and its result becomes the delivery's result.
template <class THandler>
using TGKHandlerNotificationEvent =
    std::function<TGKNotifyResult(THandler* Handler, PDataTypeID DataTypeID,
                                  const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State)>;
using TGKPinNotificationEvent = TGKHandlerNotificationEvent<IGKDataStream>;
using TGKFloatPinNotificationEvent = TGKHandlerNotificationEvent<IGKFloatStream>;
using TGKBoolPinNotificationEvent = TGKHandlerNotificationEvent<IGKBoolStream>;
using TGKClockPinNotificationEvent = TGKHandlerNotificationEvent<TGKBasicPin>;

// ---- the value cell ------------------------------------------------------------------------

template <class T, bool = std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(std::uint64_t)>
class TGKSharedValue;

template <class T>
class TGKSharedValue<T, true> {
public:
    T Load() const { return FValue.load(std::memory_order_acquire); }
    void Store(T AValue) { FValue.store(AValue, std::memory_order_release); }
    // Stores AValue; true when it differs from the value it replaced.
    bool Change(T AValue) { return FValue.exchange(AValue, std::memory_order_acq_rel) != AValue; }
    // AModify changes a copy and says whether it changed anything; a changed
    // copy is stored as one step and also left in ANew.
    template <class F>
    bool Modify(F AModify, T& ANew)
    {
        T old = Load();
        do {
            ANew = old;
            if (!AModify(ANew)) return false;
        } while (!FValue.compare_exchange_weak(old, ANew, std::memory_order_acq_rel, std::memory_order_acquire));
        return true;
    }

private:
    std::atomic<T> FValue{};
};

template <class T>
class TGKSharedValue<T, false> {
public:
    T Load() const
    {
        std::lock_guard guard(FGuard);
        return FValue;
    }
    void Store(T AValue)
    {
        std::lock_guard guard(FGuard);
        FValue = std::move(AValue);
    }
    bool Change(const T& AValue)
    {
        std::lock_guard guard(FGuard);
        if (FValue == AValue) return false;
        FValue = AValue;
        return true;
    }
    template <class F>
    bool Modify(F AModify, T& ANew)
    {
        std::lock_guard guard(FGuard);
        ANew = FValue;
        if (!AModify(ANew)) return false;
        FValue = ANew;
        return true;
    }

private:
    mutable std::mutex FGuard;
    T FValue{};
};

// Stores AValue in the field AField of ACell's value when it differs from
// it; true then, with the changed value in ANew.
template <class T, class V>
bool ChangeField(TGKSharedValue<T>& ACell, V T::*AField, V AValue, T& ANew)
{
    return ACell.Modify(
        [AField, &AValue](T& AStored) {
            if (AStored.*AField == AValue) return false;
            AStored.*AField = AValue;
            return true;
        },
        ANew);
}

// A value with its range, as the ranged pins keep it.
template <class T>
struct TGKValueRange {
    T Value{};
    T Min{};
    T Max{};
    friend bool operator==(const TGKValueRange&, const TGKValueRange&) = default;
};

// A send function that calls ASend of APin: how a typed pin offers a type.
// The method is a template argument, so the function holds only the pin and
// copies without allocating: a source pin copies its sinks' send functions
// for every broadcast.
template <class P>
using TGKPinSend = TGKNotifyResult (P::*)(IGKStream*, PDataTypeID, const platform::Ref<IGKNotifyOperation>&,
                                          TGKNotifyState);
template <auto ASend, class P>
TGKSubmit SendFunctionOf(P* APin)
{
    return [APin](IGKStream* Handler, PDataTypeID DataTypeID, const platform::Ref<IGKNotifyOperation>& Operation,
                  TGKNotifyState State) { return (APin->*ASend)(Handler, DataTypeID, Operation, State); };
}

// The interface I of Handler when Handler answers I's ID; nil otherwise.
template <class I>
I* QueryStreamAs(IGKStream* Handler)
{
    return Handler && Handler->QueryInterface(I::IID) == S_OK ? platform::CachedCast<I>(Handler) : nullptr;
}
