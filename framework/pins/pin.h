#pragma once
// TGKPin, the concrete base of every real pin: its owner component and the
// owner's lock, the data types it offers (each with the submit function that
// sends it), the send-nesting counter, and the state link's negotiation and
// delivery. TGKStreamPin is the base of data-stream pins (sources and sinks)
// and brings the hooks of the data-type walks.

#include <memory>
#include <string>

#include "framework/pins/basic_pin.h"
#include "framework/pins/pin_stream_type.h"

class TGKObjectList;

class TGKPin : public TGKBasicPin {
    PLATFORM_CLASS(TGKPin, TGKBasicPin)
public:
    explicit TGKPin(platform::TComponent* AOwner);
    // AOwnerLock: the owner component's lock; a pin waiting long for its own
    // lock gives the owner's holds back meanwhile.
    TGKPin(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock);
    ~TGKPin() override;

    platform::Ref<IGKLockSection> ReadLock() override;
    platform::Ref<IGKLockSection> WriteLock() override;

    platform::TComponent* GetOwner() override { return FOwner; }
    const platform::Ref<IGKLock>& GetOwnerLock() const { return FOwnerLock; }
    bool IsRootDestroying() override;
    bool InternalCanConnectTo(TGKBasicPin* OtherPin, platform::Ref<IGKFormatConverter>& AConverter, bool UseConverters,
                              TGKFormatConverterClass& AConverterClass) override;
    bool IsCompatible(TGKBasicPin* OtherPin, bool UseConverters) override;
    platform::Guid GetConnectionID(TGKBasicPin* OtherPin) override { return FindConnectionID(OtherPin); }
    std::string GetRootName() override;
    std::string GetName() override;
    std::string GetSaveName() override;
    std::string GetFullName(bool IncludeRootForm) override;
    std::string GetFullIdentName(bool IncludeRootForm) override;
    TGKNotifyResult Notify(const platform::Ref<IGKNotifyOperation>& Operation) override
    {
        return NotifyStatePins(Operation, {}, nullptr);
    }
    bool IsDesignTime() override;
    platform::Guid FindConnectionType(TGKBasicPin* OtherPin, platform::Ref<IGKFormatConverter>& AConverter,
                                      TGKFormatConverterClass& AConverterClass, bool UseConverters) override;
    // Delivers to the other members of the pin's dispatcher, in joining order;
    // only the last delivery (or the target's) carries nsLastIteration.
    TGKNotifyResult NotifyStatePins(const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State,
                                    TGKBasicPin* ATargetPin) override;

    virtual platform::Guid GetPrimaryConnectionID();
    // The type a state delivery from this pin to AConnection carries.
    platform::Guid StateLinkType(TGKBasicPin* AConnection);
    // FindConnectionType with converters, the converters dropped.
    virtual platform::Guid FindConnectionID(TGKBasicPin* OtherPin);

    // One call per type the pin speaks, in the constructors of typed pins; an
    // ID added again keeps its place and gets the new function. The type
    // added last is the one a link prefers.
    void AddStreamType(const platform::Guid& ID, TGKSubmit SubmitFunction);
    // The function that sends ID: nil for the null GUID and for a type the pin
    // does not offer; the default dispatcher for a type offered without one.
    TGKSubmit GetSubmitFunctionFor(const platform::Guid& ID);
    // Serves a type offered without a submit function through the registry's
    // send function of that type.
    TGKNotifyResult DefaultNotifyDispatcher(IGKStream* Handler, PDataTypeID DataTypeID,
                                            const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);
    std::string GetConnectionName(TGKBasicPin* OtherPin) { return GetTypeName(GetConnectionID(OtherPin)); }
    std::string GetTypeName(const platform::Guid& ID);
    // Puts a candidate list into this pin's preference order, once per list.
    void ReorderForNotify(TGKPinTypeRestricted& ATypes);
    bool IsLoading();

    // The send-nesting counter (broadcasts and announcements of this pin in
    // progress on the stack).
    int GetInSending();
    // A copy of the offered types, in the order added.
    TGKPinStreamType GetStreamTypes();

protected:
    platform::TComponent* FOwner;
    std::string FLastRootName;
    std::unique_ptr<TGKPinStreamType> StreamType;
    int FInSending = 0;
    bool FIsLoaded = false;
    platform::Ref<IGKLock> FOwnerLock;
};

class TGKStreamPin : public TGKPin {
    PLATFORM_CLASS(TGKStreamPin, TGKPin)
public:
    using TGKPin::TGKPin;

    // Own types with their submit functions, in own order.
    virtual void CollectOfferedTypes(TGKPinStreamType& ATypes, TGKBasicPin* ARequester);
    virtual void CollectAcceptedTypes(TGKPinStreamType& ATypes, TGKBasicPin* ARequester);
    virtual HResult CheckAcceptedByDependants(const platform::Guid& /*DataTypeID*/) { return S_OK; }
    virtual HResult CheckOfferedByDependants(const platform::Guid& /*DataTypeID*/) { return S_OK; }
    virtual void CollectChainPins(std::vector<platform::Ref<TGKObjectList>>& AChains, TGKObjectList* AChain);

    // The pin implements the stream interface (without asking its dependants).
    bool Implements(const platform::Guid& DataTypeID) { return TGKBasicPin::QueryStream(DataTypeID) == S_OK; }
    // ID is one of the pin's own types.
    bool HasOwnType(const platform::Guid& ID);
};
