#pragma once
// The stream pins of the buffer formats. A source pin remembers the last
// start sent through it (cleared by a stop) and replays it to every sink
// linked later, so a component linked into a running chain starts with the
// current rate and format; a sink being unlinked always receives a stop
// first. The section that guards the stored start is never held while an
// operation is delivered or an event runs.

#include <vector>

#include "data/buffers/buffer_interfaces.h"
#include "data/streams/nz_streams.h"
#include "framework/pins/sink_pin.h"
#include "framework/pins/source_pin.h"
#include "framework/types/typed_pin_values.h"
#include "platform/classes/method.h"
#include "platform/sync/critical_section.h"

struct TGKHandOver;

// The owner's callback for every operation that reaches a pin of the family.
using TNZOperationEvent = TGKHandlerNotificationEvent<TGKBasicPin>;

class TNZGKSourcePin : public TGKSourcePin, public virtual IGKNZGenericStream {
    PLATFORM_CLASS(TNZGKSourcePin, TGKSourcePin)
public:
    TNZGKSourcePin(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock,
                   platform::Ref<IGKLock> AInputOwnerLock, TNZOperationEvent AOperationEvent = {},
                   platform::TNotifyEvent AOnConnect = {});

    // Broadcasts, then keeps a start (any start) or forgets it on a stop.
    TGKNotifyResult Notify(const platform::Ref<IGKNotifyOperation>& Operation) override;
    // Never raises: an exception from a receiver ends the delivery with the
    // empty result.
    TGKNotifyResult SubmitBuffer(const platform::Ref<INZData>& Buffer);
    // The same with the sender's handle handed over (TGKHandOver): the
    // receivers get Buffer itself, and Buffer is nil here afterwards.
    TGKNotifyResult SubmitBuffer(platform::Ref<INZData>&& Buffer, TGKHandOver);
    // SubmitBuffer of each of ACount buffers in turn, sharing the broadcasts'
    // bookkeeping where the pin allows (TGKSourcePin::NotifyEach, with AGoOn
    // asked before every buffer after the first). Never raises. Returns the
    // number of buffers submitted. The handles are handed over
    // (TGKHandOver): each submitted one goes to the receivers as it is and
    // is nil here afterwards; those not submitted stay.
    int SubmitBuffers(platform::Ref<INZData>* ABuffers, int ACount, TGKGoOn AGoOn);
    virtual void Stop();
    void EndStop();
    void FileEndNoStop();
    void BCBNotify(const platform::Ref<IGKNotifyOperation>& Operation) { Notify(Operation); }

    // Links, then replays the stored start to the new sink, then OnConnect.
    void LinkSinkPin(TGKBasicPin* ASinkPin, TGKBasicPin* NotifyAfterPin) override;
    // Links, then OnConnect, then the replay (the opposite order).
    bool InternalConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin) override;
    // A stop to that sink alone, then the unlink. A disconnect made from
    // this side sends the stops before the framework closes the pin's gate.
    void UnlinkPin(TGKBasicPin* APin, bool ALeavePlaceholder) override;
    void DisconnectFrom(TGKBasicPin* OtherPin) override;
    void Disconnect() override;

    // Operations the sinks send upstream.
    TGKNotifyResult DispatchData(PDataTypeID DataTypeID, const platform::Ref<IGKNotifyOperation>& Operation,
                                 TGKNotifyState State) override;

    virtual TGKNotifyResult NotificationClock(IGKStream* Handler, PDataTypeID DataTypeID,
                                              const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);
    TGKNotifyResult NotificationUniversal(IGKStream* Handler, PDataTypeID DataTypeID,
                                          const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);
    virtual TGKNotifyResult NotificationOther(IGKStream* Handler, PDataTypeID DataTypeID,
                                              const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);

protected:
    // Offers a buffer format through NotificationUniversal.
    void AddBufferType(const platform::Guid& ID);
    // Notify of a buffer's operation, with SubmitBuffer's handling of failures.
    TGKNotifyResult NotifyBuffer(const platform::Ref<IGKNotifyOperation>& AOperation);
    platform::Ref<IGKNotifyOperation> StoredStart();
    void Deliver(TGKBasicPin* APin, const platform::Ref<IGKNotifyOperation>& Operation);
    // Delivers the stored start to APin unless this start already reached it:
    // one link is announced more than once (through both connect paths, and
    // twice to a sink behind a converter), the start arrives once.
    void ReplayStart(TGKBasicPin* APin);
    void SendStop(TGKBasicPin* APin);

    platform::CriticalSection FLPDataSection;
    platform::Ref<IGKNotifyOperation> FStartOperation;
    std::vector<TGKBasicPin*> FStartedPins; // reached by the stored start
    std::vector<TGKBasicPin*> FStoppedPins; // stopped by a disconnect in progress
    platform::TNotifyEvent FOnConnect;
    TNZOperationEvent FOperationEvent;
};

class TNZGKSinkPin : public TGKSinkPin, public virtual IGKNZGenericStream {
    PLATFORM_CLASS(TNZGKSinkPin, TGKSinkPin)
public:
    TNZGKSinkPin(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock,
                 TNZOperationEvent AOperationEvent = {});

    // Every operation the source delivers goes to the owner's callback.
    TGKNotifyResult DispatchData(PDataTypeID DataTypeID, const platform::Ref<IGKNotifyOperation>& Operation,
                                 TGKNotifyState State) override;
    TGKNotifyResult NotificationUniversal(IGKStream* Handler, PDataTypeID DataTypeID,
                                          const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);
    void BCBNotify(const platform::Ref<IGKNotifyOperation>& Operation) { Notify(Operation); }
    // Asks upstream for buffers as the master pump.
    TGKNotifyResult MasterPump(platform::TObject* Sender);

protected:
    void AddBufferType(const platform::Guid& ID);

    TNZOperationEvent FOperationEvent;
};

// ---- typed pins: each adds its formats after its parent's ---------------------------

#define NZ_SOURCE_PIN(Name, Interface)                                                                                 \
    class Name : public TNZGKSourcePin, public virtual Interface {                                                     \
        PLATFORM_CLASS(Name, TNZGKSourcePin)                                                                           \
    public:                                                                                                            \
        Name(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock, platform::Ref<IGKLock> AInputOwnerLock,  \
             TNZOperationEvent AOperationEvent = {});                                                                  \
    };
NZ_SOURCE_PIN(TNZGKBinarySourcePin, IGKNZBinaryStream)
NZ_SOURCE_PIN(TNZGKIntegerSourcePin, IGKNZIntegerStream)
NZ_SOURCE_PIN(TNZGKRealMatrixSourcePin, IGKNZRealMatrixStream)
#undef NZ_SOURCE_PIN

class TNZGKRealSourcePin : public TNZGKSourcePin, public virtual IGKNZRealStream {
    PLATFORM_CLASS(TNZGKRealSourcePin, TNZGKSourcePin)
public:
    // AUseFloat also offers "Float": the last element of each real buffer.
    TNZGKRealSourcePin(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock,
                       platform::Ref<IGKLock> AInputOwnerLock, TNZOperationEvent AOperationEvent = {},
                       bool AUseFloat = false);
    virtual TGKNotifyResult NotificationSingle(IGKStream* Handler, PDataTypeID DataTypeID,
                                               const platform::Ref<IGKNotifyOperation>& Operation,
                                               TGKNotifyState State);
};

class TNZGKStringSourcePin : public TNZGKSourcePin, public virtual IGKNZStringStream {
    PLATFORM_CLASS(TNZGKStringSourcePin, TNZGKSourcePin)
public:
    TNZGKStringSourcePin(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock,
                         platform::Ref<IGKLock> AInputOwnerLock, TNZOperationEvent AOperationEvent = {});
    virtual TGKNotifyResult NotificationString(IGKStream* Handler, PDataTypeID DataTypeID,
                                               const platform::Ref<IGKNotifyOperation>& Operation,
                                               TGKNotifyState State);
};

#define NZ_SINK_PIN(Name, Parent, ...)                                                                                 \
    class Name : public Parent, __VA_ARGS__ {                                                                          \
        PLATFORM_CLASS(Name, Parent)                                                                                   \
    public:                                                                                                            \
        Name(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock, TNZOperationEvent AOperationEvent = {}); \
    };
NZ_SINK_PIN(TNZGKIntegerSinkPin, TNZGKSinkPin, public virtual IGKNZIntegerStream)
NZ_SINK_PIN(TNZGKRealSinkPin, TNZGKSinkPin, public virtual IGKNZRealStream)
NZ_SINK_PIN(TNZGKComplexSinkPin, TNZGKSinkPin, public virtual IGKNZComplexStream)
NZ_SINK_PIN(TNZGKComboRealSinkPin, TNZGKRealSinkPin, public virtual IGKRealStream, public virtual IGKFloatStream)
NZ_SINK_PIN(TNZGKComboRealIntSinkPin, TNZGKComboRealSinkPin, public virtual IGKIntegerStream,
            public virtual IGKNZIntegerStream)
NZ_SINK_PIN(TNZGKComboRealIntComplexPairedSinkPin, TNZGKComboRealIntSinkPin, public virtual IGKRealComplexStream,
            public virtual IGKNZPairedStream, public virtual IGKNZComplexStream)
#undef NZ_SINK_PIN
