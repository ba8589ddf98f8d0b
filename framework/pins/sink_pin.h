#pragma once
// Sink pins, a component's inputs. A sink is linked to at most one source,
// and every stream link is made from the sink's side: ConnectAfter drops an
// older link, asks the source for an entry (the source negotiates the type
// and any converter), binds the sink's own type and submit function for
// talking back upstream, has the source announce the new link and carries
// the type along pass-through chains. Operations arrive through DispatchData
// (typed subclasses); Notify sends one upstream to the source.
//
// An upstream send reads the link and takes this pin's destroy-gate pass
// under the pin's lock; every unlink clears the link under that lock and then
// waits for the passes taken before (WaitForDeliveries). So once an unlink
// (or the source's freeing) has returned, no upstream send to the former
// source runs, and the source may be freed at once. See source_pin.h for the
// whole delivery contract.

#include <vector>

#include "framework/pins/pin.h"

class TGKSourcePin;

class TGKBasicSinkPin : public TGKStreamPin {
    PLATFORM_CLASS(TGKBasicSinkPin, TGKStreamPin)
public:
    using TGKStreamPin::TGKStreamPin;

    virtual void RestrictOfferedTypes(TGKPinStreamType& ATypes, TGKBasicPin* ARequester) = 0;
    virtual void RestrictAcceptedTypes(TGKPinStreamType& ATypes, TGKBasicPin* ARequester) = 0;
    virtual HResult CheckTypeOffered(const platform::Guid& DataTypeID, TGKBasicPin* ARequester) = 0;
    virtual HResult CheckTypeAccepted(const platform::Guid& DataTypeID, TGKBasicPin* ARequester) = 0;
    virtual void PropagateTypeChange(const platform::Guid& DataTypeID, int AFlag) = 0;
    virtual void UpdateConnectionType(const platform::Guid& DataTypeID, int AFlag) = 0;
    virtual bool CanAcceptFrom(TGKSourcePin* ASourcePin, bool UseConverters);

    // Kept by the sink-pin lists of a source pin, never by components.
    void AddFunctionDependant(TGKSourcePin* Item);
    void RemoveFunctionDependant(TGKSourcePin* Item);
    void AddDataTypeDependant(TGKSourcePin* Item);
    void RemoveDataTypeDependant(TGKSourcePin* Item);
    std::vector<TGKSourcePin*> DataTypeDependants();

    // The pin takes whatever the source offers, or has no own types.
    bool IgnoresTypes();
    void SetIgnoreUpstream(bool Value);
    // The type this pin holds for a link from ASourcePin: AOfferedID when the
    // source also accepts it, else the last accepted candidate.
    platform::Guid ChooseConnectedType(TGKSourcePin* ASourcePin, const platform::Guid& AOfferedID);

    bool IsCompatible(TGKBasicPin* OtherPin, bool UseConverters) override;
    bool InternalCanConnectTo(TGKBasicPin* OtherPin, platform::Ref<IGKFormatConverter>& AConverter, bool UseConverters,
                              TGKFormatConverterClass& AConverterClass) override;

    // The sink steps of the data-type walks.
    void NarrowOffered(TGKPinStreamType& L, TGKBasicPin* R);
    void NarrowAccepted(TGKPinStreamType& L, TGKBasicPin* R);
    HResult CheckOffered(const platform::Guid& T, TGKBasicPin* R);
    HResult CheckAccepted(const platform::Guid& T, TGKBasicPin* R);

protected:
    std::vector<TGKSourcePin*> FFunctionDependants; // not owned
    std::vector<TGKSourcePin*> FDataTypeDependants; // not owned
    bool FIgnoreUpstream = false;
};

class TGKSinkPin : public TGKBasicSinkPin {
    PLATFORM_CLASS(TGKSinkPin, TGKBasicSinkPin)
public:
    using TGKBasicSinkPin::TGKBasicSinkPin;
    ~TGKSinkPin() override;

    virtual TGKBasicPin* GetSourcePin();
    TGKBasicPin* GetRealSourcePin();
    TGKBasicPin* GetConnectionSourcePin();
    // Set while a state member joins through a converter.
    void SetConnectionSource(TGKBasicPin* APin);
    void SetRealSource(TGKBasicPin* APin);
    const platform::Guid& GetConnectedID();
    PDataTypeID GetConnectedDataTypeID() { return &FConnectedID; }

    bool Connect(TGKBasicPin* OtherPin) override { return ConnectAfter(OtherPin, nullptr); }
    bool ConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin) override;
    bool CanConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin, bool UseConverters) override;
    void Disconnect() override;
    void DisconnectFrom(TGKBasicPin* OtherPin) override;
    void UnlinkPin(TGKBasicPin* APin, bool ALeavePlaceholder) override;
    void RemovePinReferences(TGKBasicPin* APin) override;
    // Sends an operation upstream to the source; skipped (empty result) while
    // another thread stops the owner component.
    TGKNotifyResult Notify(const platform::Ref<IGKNotifyOperation>& Operation) override;
    TGKPinType GetPinType() override { return ptSink; }
    TGKBasicPin* GetNotifyAfterPin(TGKBasicPin* APin) override;
    bool DependsOn(TGKBasicPin* OtherPin) override;
    bool DirectDependsOn(TGKBasicPin* OtherPin) override;
    platform::Guid GetConnectionID(TGKBasicPin* OtherPin) override;
    platform::Guid GetPrimaryConnectionID() override;
    bool IsConnected() override;
    bool IsConnectedTo(TGKBasicPin* OtherPin) override;
    bool IsConnectedByConverterTo(TGKBasicPin* OtherPin) override;
    int GetConnectedPinCount() override;
    TGKBasicPin* GetConnectedPin(int Index) override;
    HResult QueryStream(const platform::Guid& DataTypeID) override;
    void CollectOfferedTypes(TGKPinStreamType& ATypes, TGKBasicPin* ARequester) override;
    void CollectAcceptedTypes(TGKPinStreamType& ATypes, TGKBasicPin* ARequester) override;
    HResult CheckAcceptedByDependants(const platform::Guid& DataTypeID) override;
    HResult CheckOfferedByDependants(const platform::Guid& DataTypeID) override;
    void CollectChainPins(std::vector<platform::Ref<TGKObjectList>>& AChains, TGKObjectList* AChain) override;
    void RestrictOfferedTypes(TGKPinStreamType& ATypes, TGKBasicPin* ARequester) override;
    void RestrictAcceptedTypes(TGKPinStreamType& ATypes, TGKBasicPin* ARequester) override;
    HResult CheckTypeOffered(const platform::Guid& DataTypeID, TGKBasicPin* ARequester) override;
    HResult CheckTypeAccepted(const platform::Guid& DataTypeID, TGKBasicPin* ARequester) override;
    void PropagateTypeChange(const platform::Guid& DataTypeID, int AFlag) override;
    void UpdateConnectionType(const platform::Guid& DataTypeID, int AFlag) override;

    // --- state links: a stream link and a state link exclude each other -------------
    bool ConnectToState(TGKStateDispatcher* ADispatcher) override;
    bool ConnectToStateAfter(TGKStateDispatcher* ADispatcher, TGKBasicPin* NotifyAfterPin) override;
    bool InternalCanConnectToState(TGKStateDispatcher* ADispatcher, platform::Ref<IGKFormatConverter>& AConverter,
                                   bool UseConverters, TGKFormatConverterClass& AConverterClass) override;
    void NotifyNewLink() override;
    void BreakDirectLink() override;

    // --- names and types of the link ------------------------------------------------
    // nil: unlink; another sink pin: link to its source; anything else raises
    // the class library's conversion error.
    void Assign(platform::TPersistent* Source) override;
    std::string GetSourceLinkName();
    std::string GetLinksDisplayName() override;
    bool IsLinkedTo(const std::string& PinName) override;
    // "(Disconnected)" or an empty name unlinks; a pin name links to that pin;
    // else the run-time dispatcher of that name is joined.
    bool LinkToName(platform::TComponent* ARoot, const std::string& AName) override;
    // "nil" unlinks; otherwise links to the pin of that ident (or display)
    // name under this pin's root.
    bool TryLinkTo(platform::TComponent* Root, const std::string& Soutce, const std::string& SoutceName, bool SaveForm);
    virtual std::string GetUpStreamLinkName();
    virtual std::string GetDownStreamLinkName();
    platform::Guid GetUpStreamID();
    platform::Guid GetDownStreamID();
    // The converter serving the link; nil for a direct link.
    platform::Ref<IGKFormatConverter> GetFormatConverter();

protected:
    TGKSourcePin* SourceAsSourcePin(); // the real source when it is a source pin

    TGKBasicPin* FConnectionSourcePin = nullptr; // delivers to this pin: the source or a converter's output
    TGKBasicPin* FRealSourcePin = nullptr;       // the linked source, set when linking completes
    TGKBasicPin* FIntRealSourcePin = nullptr;    // the source upstream sends go to, set as linking begins
    TGKSubmit FSubmitFunction;
    platform::Guid FConnectedID;
    bool FInConnect = false;
};
