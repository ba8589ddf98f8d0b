#pragma once
// TGKSourcePin, a component's output. It feeds an ordered list of sink
// entries, one per linked sink; each carries the data type negotiated for
// that link and this pin's submit function for it, and where the two ends
// share no type a format converter sits between them.
//
// Sending is a broadcast: the pin gives up its owner component's locks, takes
// a snapshot of its entries together with a pass of its destroy gate (both
// under its lock), lets its lock go, and then serves its state-linked pins
// and calls each entry's submit function in turn, so a thread never delivers
// with two components' locks held nor with this pin's lock. Only the last
// delivery carries nsLastIteration. Every sink is served even when one of them
// raises; the first exception then reaches the sender.
//
// What a sender and a receiver can rely on, with links changing on other
// threads at any time:
// - A sink linked during a whole broadcast receives it exactly once; a sink
//   linked or unlinked meanwhile receives it at most once.
// - When an unlink returns (Connect(nil) or Disconnect of the sink,
//   Disconnect / DisconnectFrom / UnlinkPin of the source, the removal of a
//   converter, the freeing of either pin), no delivery to the unlinked pin is
//   running or will start, so it may be freed at once. The same holds for
//   upstream sends (TGKSinkPin::Notify) towards the former source, and for
//   state links in both directions. An unlink waits for the deliveries over
//   the link that started before it; it does not stop new broadcasts, which
//   no longer see the link.
// - A delivery cannot unlink a sink from the source that is delivering to it
//   on the same thread (that would wait for itself): it raises EGKException.
// - The sender's holds of its owner component's locks are given back for the
//   broadcast and taken back when it ends. When another thread took a stop
//   lock on the component meanwhile, they come back as give-up holds (by
//   design: the stopping thread must get the lock once the sender's sections
//   end). A sender tells by asking its component's TGKLock for a section
//   after the broadcast: nil (a give-up) means the component is being
//   stopped, and the sender should finish without touching it.
//
// Links are driven by the sink (TGKSinkPin::ConnectAfter), which asks the
// source for an entry (LinkSinkPin).

#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/pins/pin.h"
#include "framework/pins/pin_entry_list.h"
#include "framework/pins/sink_pin_list.h"

class TGKBasicSinkPin;

// Asked between the broadcasts of a run whether to go on (a plain function
// and its context: asked once per operation, without an allocation).
struct TGKGoOn {
    bool (*Ask)(void* AContext) = nullptr;
    void* Context = nullptr;
    explicit operator bool() const { return Ask != nullptr; }
};

using TGKFormatConverterList = std::vector<platform::Ref<IGKFormatConverter>>;

class TGKSourcePin : public TGKStreamPin {
    PLATFORM_CLASS(TGKSourcePin, TGKStreamPin)
public:
    // Broadcasts deeper than this on one pin mean a loop of links.
    static constexpr int kMaxSendNesting = 200;
    // New-link announcements deeper than this mean a loop of links.
    static constexpr int kMaxAnnounceNesting = 10;

    explicit TGKSourcePin(platform::TComponent* AOwner);
    // AInputOwnerLock: the input lock of a component whose lock is a pair.
    TGKSourcePin(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock,
                 platform::Ref<IGKLock> AInputOwnerLock = nullptr);
    ~TGKSourcePin() override;

    // --- sending ----------------------------------------------------------------
    // The broadcast to every sink; always answers the empty set (the sinks'
    // results only steer the notify order).
    TGKNotifyResult Notify(const platform::Ref<IGKNotifyOperation>& Operation) override;
    // With ATargetPin only that sink's entry is served.
    TGKNotifyResult NotifySinkPins(TGKBasicPin* ATargetPin, const platform::Ref<IGKNotifyOperation>& Operation);
    // Broadcasts ACount operations in turn, as that many calls of this
    // class's Notify would, for a sender with several results at once (an
    // analyser's spectra of one buffer). While the pin feeds one sink at
    // most, without a converter, the run shares one giving-up of the owner's
    // locks, one snapshot and one pass; otherwise it goes one broadcast at a
    // time. AGoOn, when given, is asked before every operation after the
    // first; false ends the run there. The first exception raised while an
    // operation is delivered goes to AErrors[i] (ACount slots), every sink
    // still being served. Returns the number of operations broadcast; a pin
    // being freed refuses them all, and they count as broadcast.
    int NotifyEach(const platform::Ref<IGKNotifyOperation>* AOperations, int ACount, TGKGoOn AGoOn,
                   std::exception_ptr* AErrors);
    virtual void SendNewLinkTo(TGKBasicSinkPin* ASinkPin, const TGKSubmit& ASubmit);
    virtual void NotifySinkNewLink(TGKBasicPin* APin);
    void NotifyNewLink() override;

    // --- links ------------------------------------------------------------------
    virtual int GetSinkCount();
    virtual TGKBasicPin* GetSinkPin(int Index);
    virtual bool CanFeedSink(TGKBasicSinkPin* ASinkPin, bool UseConverters);
    virtual bool InternalConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin);
    bool Connect(TGKBasicPin* OtherPin) override { return ConnectAfter(OtherPin, nullptr); }
    bool ConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin) override;
    bool CanConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin, bool UseConverters) override;
    void LinkSinkPin(TGKBasicPin* ASinkPin, TGKBasicPin* NotifyAfterPin) override;
    void UnlinkPin(TGKBasicPin* APin, bool ALeavePlaceholder) override;
    void Disconnect() override;
    void DisconnectFrom(TGKBasicPin* OtherPin) override;
    bool InternalCanConnectTo(TGKBasicPin* OtherPin, platform::Ref<IGKFormatConverter>& AConverter, bool UseConverters,
                              TGKFormatConverterClass& AConverterClass) override;
    bool IsCompatible(TGKBasicPin* OtherPin, bool UseConverters) override;
    TGKPinType GetPinType() override { return ptSource; }
    void SetInEditor(bool Value) override;
    bool LinkToName(platform::TComponent* ARoot, const std::string& AName) override;
    // Links the pin listed under AName among the compatible pins under ARoot
    // (prefixed with ARoot's name when that is another root). An empty name
    // unlinks. False when no pin is listed so, and also when the listing failed.
    bool LinkByName(platform::TComponent* ARoot, const std::string& AName, bool AIdentNames);

    // --- queries ------------------------------------------------------------------
    platform::Guid GetConnectionID(TGKBasicPin* OtherPin) override;
    platform::Guid GetPrimaryConnectionID() override;
    bool IsConnected() override;
    bool IsConnectedTo(TGKBasicPin* OtherPin) override;
    bool IsConnectedToAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin) override;
    bool IsConnectedByConverterTo(TGKBasicPin* OtherPin) override;
    int GetConnectedPinCount() override { return GetSinkCount(); }
    TGKBasicPin* GetConnectedPin(int Index) override { return GetSinkPin(Index); }
    TGKBasicPin* GetNotifyAfterPin(TGKBasicPin* APin) override;
    int GetConverterCount();
    std::string GetSinkPinName(int Index);
    std::string GetLinksDisplayName() override;
    bool IsLinkedTo(const std::string& PinName) override;
    std::string GetAfterPinDisplayName(TGKBasicPin* APin) override;
    void SetAfterPinDisplayName(TGKBasicPin* APin, const std::string& AName) override;
    // The entries as they stand: (sink, notify-after pin, level), in notify order.
    struct TEntryView {
        TGKBasicPin* RealPin;
        TGKBasicPin* ConnectionPin;
        TGKBasicPin* NotifyAfterPin;
        platform::Guid ConnectedID;
        int ModificationLevel;
    };
    std::vector<TEntryView> GetEntries();

    // --- reference maintenance ------------------------------------------------------
    void RemovePinReferences(TGKBasicPin* APin) override;
    void ReplacePinReferences(TGKBasicPin* AOldPin, TGKBasicPin* ANewPin) override;

    // --- dependencies ------------------------------------------------------------------
    TGKFunctionSinkPinList& FunctionSources() { return *FFunctionSources; }
    TGKDataTypeSinkPinList& DataTypeSources() { return *FDataTypeSources; }
    bool DependsOn(TGKBasicPin* OtherPin) override;
    bool DirectDependsOn(TGKBasicPin* OtherPin) override;
    void CollectChainPins(std::vector<platform::Ref<TGKObjectList>>& AChains, TGKObjectList* AChain) override;

    // --- type negotiation and the data-type walks ------------------------------------
    // The type this pin delivers to ASinkPin (to a converter's input when the
    // link needs one), with the converter found or the class to make.
    void FindSinkConnectionType(TGKBasicPin* ASinkPin, bool UseConverters, platform::Guid& ADataTypeID,
                                TGKFormatConverterClass& AConverterClass, platform::Ref<IGKFormatConverter>& AConverter,
                                bool ACreateConverters);
    // FindSinkConnectionType without new converters, the converters dropped.
    platform::Guid NegotiatedType(TGKBasicPin* ASinkPin, bool UseConverters);
    void PropagateSourceTypeChange(const platform::Guid& ID, int AFlag);
    void UpdateSinkTypes(const platform::Guid& ID, int AFlag);
    void UpdateSinkEntryType(int Index, const platform::Guid& ID);
    HResult QueryStream(const platform::Guid& DataTypeID) override;
    void CollectOfferedTypes(TGKPinStreamType& ATypes, TGKBasicPin* ARequester) override;
    void CollectAcceptedTypes(TGKPinStreamType& ATypes, TGKBasicPin* ARequester) override;
    HResult CheckAcceptedByDependants(const platform::Guid& DataTypeID) override;
    HResult CheckOfferedByDependants(const platform::Guid& DataTypeID) override;
    void NarrowOffered(TGKPinStreamType& L, TGKBasicPin* R);
    void NarrowAccepted(TGKPinStreamType& L, TGKBasicPin* R);
    void RestrictOffered(TGKPinStreamType& L, TGKBasicPin* R);
    void RestrictAccepted(TGKPinStreamType& L, TGKBasicPin* R);
    HResult CheckOfferedDownstream(const platform::Guid& T, TGKBasicPin* R);
    HResult CheckAcceptedDownstream(const platform::Guid& T, TGKBasicPin* R);
    HResult CheckOffered(const platform::Guid& T, TGKBasicPin* R);
    HResult CheckAccepted(const platform::Guid& T, TGKBasicPin* R);

    // Puts the entries in notify order: levels decay by one, lower levels
    // first, then an entry with an after pin moves directly behind it.
    void ReorderSinkPins();

protected:
    // Unlinks APin seen from this side, as a disconnect does: the subclass's
    // own part of UnlinkPin runs, the entry is left to the caller.
    void DropSinkLink(TGKBasicPin* APin);
    // Removes APin's entry (the last one found) and the converter links that
    // served it; the caller holds the write lock.
    void RemoveSinkEntry(TGKBasicPin* APin);
    // The linked sinks (entries whose ConnectionPin is a sink pin).
    std::vector<TGKBasicSinkPin*> LinkedSinks();

    platform::Ref<IGKLock> FInputOwnerLock;
    std::unique_ptr<TGKPinEntryList> FSinkPins;
    TGKFormatConverterList FFormatConverters;
    std::unique_ptr<TGKFunctionSinkPinList> FFunctionSources;
    std::unique_ptr<TGKDataTypeSinkPinList> FDataTypeSources;
    bool FInDependOn = false;
    bool FInDisconnect = false;
    bool FInEditor = false;

private:
    // ReorderSinkPins for a caller that holds the write lock (every
    // broadcast's end) without a section of its own.
    void ReorderHeld();
    // The broadcast of NotifySinkPins and NotifyEach: the first operation, and
    // as many of the rest as one snapshot may serve. Returns how many were
    // broadcast (all when the pass is refused); AStopped tells that AGoOn
    // ended the run.
    int Broadcast(TGKBasicPin* ATargetPin, const platform::Ref<IGKNotifyOperation>* AOperations, int ACount,
                  TGKGoOn AGoOn, std::exception_ptr* AErrors, bool& AStopped);

    // Snapshot arrays of finished broadcasts, kept for the next ones so that a
    // steady broadcast allocates nothing. Guarded by the pin's lock.
    std::vector<std::unique_ptr<TGKPinEntryListNotifyArray>> FFreeSnapshots;
};
