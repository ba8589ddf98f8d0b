#pragma once
// The standard notify operations: clock ticks, start and stop of a stream,
// the pump negotiation between a player and an output device, stream
// queries, and the supplied values that the typed pins send and take.
//
// Receivers recognise an operation by its class, and a descendant counts as
// its ancestor, so the class tree is part of the protocol: an end stop is a
// stop, a value with its range is the plain value, and every supplied value
// is also a clock tick. A receiver that treats a descendant differently tests
// for the descendant first (OperationAs<TDescendant> before OperationAs<TParent>).

#include <cstdint>
#include <string>
#include <utility>

#include "framework/pins/notify_operation.h"
#include "platform/classes/object.h"

// A date and time: days since 30 December 1899, the time of day as the fraction.
using TDateTime = double;

// The operation behind Operation as a T (or a descendant of T); nil when it is
// of another class or when Operation is nil.
template <class T>
T* OperationAs(const platform::Ref<IGKNotifyOperation>& Operation)
{
    return Operation ? platform::CachedCast<T>(Operation->Instance()) : nullptr;
}

// A new operation of class T, held as the interface senders pass on.
template <class T, class... Args>
platform::Ref<IGKNotifyOperation> NewOperation(Args&&... args)
{
    return platform::Ref<IGKNotifyOperation>(new T(std::forward<Args>(args)...));
}

// ---- clock ticks and supplied values -----------------------------------------------

class TGKClockOperation : public TGKNotifyOperation {};

// The base of every value-carrying operation: being a clock tick, each value
// also counts as a tick for a clock receiver.
class TGKSuppliedOperation : public TGKClockOperation {};

class TGKSuppliedSingleOperation : public TGKSuppliedOperation {
public:
    explicit TGKSuppliedSingleOperation(float AValue) : Value(AValue) {}
    float Value;
};

class TGKSuppliedBoolOperation : public TGKSuppliedOperation {
public:
    explicit TGKSuppliedBoolOperation(bool AValue) : Value(AValue) {}
    bool Value;
};

class TGKSuppliedStringOperation : public TGKSuppliedOperation {
public:
    explicit TGKSuppliedStringOperation(std::string AValue) : Value(std::move(AValue)) {}
    std::string Value;
};

class TGKSuppliedRealOperation : public TGKSuppliedOperation {
public:
    explicit TGKSuppliedRealOperation(double AValue) : Value(AValue) {}
    double Value;
};

class TGKSuppliedRealValueRangeOperation : public TGKSuppliedRealOperation {
public:
    TGKSuppliedRealValueRangeOperation(double AValue, double AMin, double AMax)
        : TGKSuppliedRealOperation(AValue), Min(AMin), Max(AMax)
    {}
    double Min;
    double Max;
};

class TGKSuppliedRealRangeOperation : public TGKSuppliedOperation {
public:
    TGKSuppliedRealRangeOperation(double AMin, double AMax) : Min(AMin), Max(AMax) {}
    double Min;
    double Max;
};

class TGKSuppliedIntRangeOperation : public TGKSuppliedOperation {
public:
    TGKSuppliedIntRangeOperation(std::int32_t AMinValue, std::int32_t AMaxValue) : Min(AMinValue), Max(AMaxValue) {}
    std::int32_t Min;
    std::int32_t Max;
};

class TGKSuppliedInt64Operation : public TGKSuppliedOperation {
public:
    explicit TGKSuppliedInt64Operation(std::int64_t AValue) : Value(AValue) {}
    std::int64_t Value;
};

class TGKSuppliedInt64ValueRangeOperation : public TGKSuppliedInt64Operation {
public:
    TGKSuppliedInt64ValueRangeOperation(std::int64_t AValue, std::int64_t AMinValue, std::int64_t AMaxValue)
        : TGKSuppliedInt64Operation(AValue), Min(AMinValue), Max(AMaxValue)
    {}
    std::int64_t Min;
    std::int64_t Max;
};

class TGKSuppliedDateTimeOperation : public TGKSuppliedOperation {
public:
    explicit TGKSuppliedDateTimeOperation(TDateTime AValue) : Value(AValue) {}
    TDateTime Value;
};

class TGKSuppliedDateTimeValueRangeOperation : public TGKSuppliedDateTimeOperation {
public:
    TGKSuppliedDateTimeValueRangeOperation(TDateTime AValue, TDateTime AMinValue, TDateTime AMaxValue)
        : TGKSuppliedDateTimeOperation(AValue), Min(AMinValue), Max(AMaxValue)
    {}
    TDateTime Min;
    TDateTime Max;
};

class TGKSuppliedDateTimeRangeOperation : public TGKSuppliedOperation {
public:
    TGKSuppliedDateTimeRangeOperation(TDateTime AMinValue, TDateTime AMaxValue) : Min(AMinValue), Max(AMaxValue) {}
    TDateTime Min;
    TDateTime Max;
};

// ---- clocks and pumps ------------------------------------------------------------------

// A clock consumer tells its clock source whether it wants ticks.
class TGKClockNeededOperation : public TGKNotifyOperation {
public:
    explicit TGKClockNeededOperation(bool AEnabled) : Enabled(AEnabled) {}
    bool Enabled;
};

// A pump pass of the master pump, sent upstream towards the player.
class TGKMasterPumpOperation : public TGKNotifyOperation {
public:
    explicit TGKMasterPumpOperation(platform::TObject* APump) : Pump(APump) {}
    platform::TObject* Pump;
};

enum TGKPumpType : std::uint8_t { ptNone, ptSlave, ptMaster, ptHardware };

// Asks the chain below who drives it. The sender (a player) fills in itself
// as master; a receiver able to drive the chain claims the request by writing
// itself in; when the sender's Notify returns, Pump names the winner (still
// the sender when nobody claimed it). The fields are written only on the
// delivering thread, during the sender's Notify.
class TGKPumpRequestOperation : public TGKNotifyOperation {
public:
    TGKPumpRequestOperation() = default;
    TGKPumpRequestOperation(platform::TObject* APump, TGKPumpType APumpType, std::int32_t APumpPriority,
                            float ADesiredRate)
        : Pump(APump), PumpType(APumpType), PumpPriority(APumpPriority), DesiredRate(ADesiredRate)
    {}

    // The claim of a receiver that can drive the chain with APriority: it
    // leaves alone a request already claimed by hardware with a priority not
    // below its own. True when the request is now APump's.
    bool Claim(platform::TObject* APump, std::int32_t APriority);

    platform::TObject* Pump = nullptr;
    TGKPumpType PumpType = ptNone;
    std::int32_t PumpPriority = 0;
    float DesiredRate = 0;
};

// Tells the chain below which object pumps it.
class TGKStartPumpOperation : public TGKNotifyOperation {
public:
    explicit TGKStartPumpOperation(platform::TObject* APump) : Pump(APump) {}
    platform::TObject* Pump;
};

// ---- stream start, stop and queries ---------------------------------------------------

class TGKStartOperation : public TGKNotifyOperation {};

// A start with the stream's rate; the sample-rate start of the stream formats derives from it.
class TGKStartRateOperation : public TGKStartOperation {
public:
    explicit TGKStartRateOperation(float ARate) : Rate(ARate) {}
    float Rate;
};

class TGKStopOperation : public TGKNotifyOperation {};
// The stream stops because its data ended; a receiver testing for a stop sees it too.
class TGKEndStopOperation : public TGKStopOperation {};
// The end of a file was reached without stopping the stream.
class TGKFileEndNoStopOperation : public TGKNotifyOperation {};
// Asks the chain to announce its stream again.
class TGKQueryStreamOperation : public TGKNotifyOperation {};
class TGKIgnoreStreamOperation : public TGKNotifyOperation {};
// Asks receivers to drop what they have queued.
class TGKFlushStreamOperation : public TGKNotifyOperation {};
