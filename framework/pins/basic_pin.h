#pragma once
// The classes every pin stands on.
//
// TGKPinObject is a locked object that takes part in pin-reference
// maintenance (pins and state dispatchers). TGKBasicPin is the abstract pin:
// its place in the list of all pins, its destroy gate, its link to a state
// dispatcher, its names, and the whole connect / disconnect / notify
// vocabulary as virtual operations.
//
// Pins are not counted: they implement IGKStream only to be passed as the
// Handler of a delivery. A pin belongs to its owner component, which makes it
// with platform::Create<T>(...) and frees it with platform::Free(pin), so that
// the creation and destruction steps (observer reports, unlinking, leaving
// the list of all pins) run around the constructors.

#include <atomic>
#include <string>

#include "framework/registry/converter_registry.h"
#include "framework/registry/pin_references.h"
#include "framework/locks/destroy_lock.h"
#include "framework/types/format_converter.h"
#include "framework/locks/locked_object.h"
#include "framework/pins/stream.h"
#include "platform/classes/component.h"
#include "platform/classes/filer.h"
#include "platform/classes/persistent.h"

class TGKBasicPin;
class TGKBasicSinkPin;
class TGKStateDispatcher;
class TGKPinList;

// The kind a pin reports, and the kind a placeholder stands for.
enum TGKPinType : int { ptSource, ptSink, ptState, ptMultiSink, ptDispatcher };

class TGKPinObject : public TGKObject, public platform::TPersistent {
    PLATFORM_CLASS(TGKPinObject, platform::TPersistent)
public:
    // Forget every reference to APin, which is being freed.
    virtual void RemovePinReferences(TGKBasicPin* /*APin*/) {}
    // Replace references to AOldPin by ANewPin (a placeholder being resolved).
    virtual void ReplacePinReferences(TGKBasicPin* /*AOldPin*/, TGKBasicPin* /*ANewPin*/) {}
    virtual void SetAfterPinDisplayName(TGKBasicPin* /*APin*/, const std::string& /*AName*/) {}
    virtual std::string GetAfterPinDisplayName(TGKBasicPin* /*APin*/) { return {}; }
};

class TGKBasicPin : public TGKPinObject, public virtual IGKStream {
    PLATFORM_CLASS(TGKBasicPin, TGKPinObject)
public:
    TGKBasicPin();
    ~TGKBasicPin() override;

    // Enters the list of all pins (only a fully built pin is listed, so no
    // other thread can call a virtual of a pin still under construction),
    // then reports the pin to the observers.
    void AfterConstruction() override;
    // Closes the destroy gate (waiting for deliveries in progress; new ones
    // are refused from here on), unlinks everything, reports the pin's end,
    // leaves the list of all pins and makes the pins that may refer to it
    // forget it (those noted with NotePinReference, not every pin), without
    // the pin-registry section held.
    void BeforeDestruction() override;

    // --- operations every kind of pin answers -------------------------------
    platform::TComponent* GetOwner() override { return nullptr; }
    virtual bool IsRootDestroying() { return false; }
    virtual void UnlinkPin(TGKBasicPin* /*APin*/, bool /*ALeavePlaceholder*/) {}
    // Adds an entry for ASinkPin (a sink pin or a placeholder standing for one).
    virtual void LinkSinkPin(TGKBasicPin* /*ASinkPin*/, TGKBasicPin* /*NotifyAfterPin*/) {}
    // Told to a pin after a link to it was dropped.
    virtual void LinkRemoved() {}
    virtual bool InternalCanConnectTo(TGKBasicPin* OtherPin, platform::Ref<IGKFormatConverter>& AConverter,
                                      bool UseConverters, TGKFormatConverterClass& AConverterClass) = 0;
    virtual TGKPinType GetPinType() = 0;
    virtual TGKBasicPin* GetNotifyAfterPin(TGKBasicPin* APin);
    virtual bool DirectDependsOn(TGKBasicPin* OtherPin) { return DependsOn(OtherPin); }
    virtual platform::Guid GetConnectionID(TGKBasicPin* /*OtherPin*/) { return {}; }
    virtual std::string GetRootName();
    virtual platform::TComponent* GetRoot();
    virtual std::string GetName() = 0;
    virtual std::string GetSaveName() { return GetName(); }
    virtual std::string GetOwnerName();
    virtual std::string GetFullName(bool IncludeRootForm) = 0;
    virtual std::string GetFullIdentName(bool IncludeRootForm) = 0;
    virtual bool DependsOn(TGKBasicPin* OtherPin) = 0;
    virtual bool IsCompatible(TGKBasicPin* OtherPin, bool UseConverters) = 0;
    virtual bool IsConnected() { return IsStateConnected(); }
    virtual bool IsStateConnected();
    virtual bool IsConnectedTo(TGKBasicPin* OtherPin) { return IsConnectedByStateTo(OtherPin); }
    virtual bool IsConnectedToAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin)
    {
        return IsConnectedByStateToAfter(OtherPin, NotifyAfterPin);
    }
    virtual bool IsConnectedToState(TGKStateDispatcher* ADispatcher);
    virtual bool IsConnectedByStateTo(TGKBasicPin* OtherPin);
    virtual bool IsConnectedByStateToAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin);
    virtual bool IsConnectedByConverterTo(TGKBasicPin* /*OtherPin*/) { return false; }
    virtual bool ConnectByState(TGKBasicPin* OtherPin) { return ConnectByStateAfter(OtherPin, nullptr); }
    virtual bool ConnectByStateAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin);
    virtual bool Connect(TGKBasicPin* OtherPin) { return ConnectAfter(OtherPin, nullptr); }
    virtual bool ConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin);
    virtual bool CanConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin, bool UseConverters);
    // Leaves the state dispatcher (subclasses drop their stream links too).
    virtual void Disconnect();
    virtual void DisconnectFrom(TGKBasicPin* OtherPin);
    // Sends an operation from this pin; the base delivers nothing.
    virtual TGKNotifyResult Notify(const platform::Ref<IGKNotifyOperation>& /*Operation*/) { return {}; }
    // Hands the links of placeholders that stand for this pin to it.
    virtual void ResolveUnloadedPins();
    virtual bool IsStateStored();
    // A sink joined to a state dispatcher through a format converter.
    virtual bool HasStateConverter();
    // The pin has a stored link ("State", "SinkPins" or "SourcePin").
    virtual bool IsFormStored();
    // The stored links (link_storage.cpp): "Form", "State", and "SinkPins"
    // of sources, "SourcePin" and "StateConverter" of sinks.
    void DefineProperties(platform::TFiler& Filer) override;
    virtual void ReadLinks(platform::TReader& Reader);
    virtual void ReadStateLink(platform::TReader& Reader);
    virtual void WriteStateLink(platform::TWriter& Writer);
    // The element of this pin in its pin list's "Pins" value.
    virtual void WritePinListEntry(platform::TWriter& Writer);
    // The links part of that element; false when there is nothing to write.
    virtual bool WritePinListLinks(platform::TWriter& Writer);
    // Joins the state dispatcher named AName (made when there is none).
    virtual bool ConnectToStateByName(const std::string& AName);
    virtual int GetConnectedPinCount() { return 0; }
    virtual TGKBasicPin* GetConnectedPin(int /*Index*/) { return nullptr; }
    virtual TGKBasicPin* GetConnectedPinAfter(int Index) { return GetNotifyAfterPin(GetConnectedPin(Index)); }
    virtual int GetConnectedDispatcherCount();
    virtual TGKStateDispatcher* GetConnectedDispatcher(int /*Index*/) { return FDispatcher; }
    virtual void SetInEditor(bool /*Value*/) {}
    virtual bool InternalCanConnectToState(TGKStateDispatcher* ADispatcher,
                                           platform::Ref<IGKFormatConverter>& AConverter, bool UseConverters,
                                           TGKFormatConverterClass& AConverterClass);
    virtual void BreakDirectLink() {}
    virtual std::string GetLinksDisplayName();
    virtual bool LinkToName(platform::TComponent* /*ARoot*/, const std::string& /*AName*/) { return false; }
    virtual bool IsLinkedTo(const std::string& PinName);
    virtual bool ConnectToState(TGKStateDispatcher* ADispatcher) { return ConnectToStateAfter(ADispatcher, nullptr); }
    virtual bool ConnectToStateAfter(TGKStateDispatcher* ADispatcher, TGKBasicPin* NotifyAfterPin);
    virtual TGKStateDispatcher* CreateStateDispatcher(platform::TComponent* AOwner);
    virtual TGKStateDispatcher* CreateNamedStateDispatcher(const std::string& AName, bool DesignTime);
    virtual bool IsDesignTime() = 0;
    virtual platform::Guid FindConnectionType(TGKBasicPin* OtherPin, platform::Ref<IGKFormatConverter>& AConverter,
                                              TGKFormatConverterClass& AConverterClass, bool UseConverters) = 0;
    virtual TGKNotifyResult NotifyStatePins(const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State,
                                            TGKBasicPin* ATargetPin) = 0;
    // Source and sink pins announce a new state link.
    virtual void NotifyNewLink() {}
    // S_OK when the pin implements the stream interface DataTypeID.
    virtual HResult QueryStream(const platform::Guid& DataTypeID) { return QueryInterface(DataTypeID); }

    // --- helpers --------------------------------------------------------------
    // The pin's dispatcher announces it, as a new member, to the others.
    void AnnounceToDispatcher();
    bool CanConnectTo(TGKBasicPin* OtherPin, bool UseConverters);
    bool CanConnectToState(TGKStateDispatcher* ADispatcher);
    // The pin is a real pin, not a placeholder.
    bool GetIsRealPin() const;
    // A stored name beginning with the form name the links were stored under
    // gets the current root's name instead.
    void RebaseLoadedName(std::string& AName);

    const platform::Ref<IGKDestroyLock>& GetDestroyLock() const { return FDestroyLock; }
    // Waits until the deliveries through this pin that started before now
    // have ended (see TGKDestroyLock::WaitForPasses); every unlink ends with it.
    void WaitForDeliveries() { FDestroyLock->Instance()->WaitForPasses(); }
    TGKPinReferenceLinks& GetReferenceLinks() { return FReferenceLinks; }
    TGKStateDispatcher* GetDispatcher() const { return FDispatcher; }
    // Set by whoever joins the pin to a dispatcher or takes it out.
    void SetDispatcherField(TGKStateDispatcher* ADispatcher) { FDispatcher = ADispatcher; }
    TGKPinList* GetOwnerPinList() const { return FOwnerPinList; }
    void SetOwnerPinList(TGKPinList* AList) { FOwnerPinList = AList; }
    platform::TObject* GetCustomData() const { return FCustomData; }
    void SetCustomData(platform::TObject* AData) { FCustomData = AData; }
    const std::string& GetLoadFormName() const { return FLoadFormName; }
    void SetLoadFormName(const std::string& AName) { FLoadFormName = AName; }

    // A link editor showing this pin; the variable is cleared when the pin ends.
    TGKBasicPin** CurrentEditorPtr = nullptr;

protected:
    friend class TGKStateDispatcher;

    TGKPinList* FOwnerPinList = nullptr;
    platform::TObject* FCustomData = nullptr; // not owned
    std::string FLoadFormName;
    platform::Ref<IGKDestroyLock> FDestroyLock;
    // Written by the pin under its lock, and by a dispatcher that lets its
    // last members go (without their locks), hence atomic.
    std::atomic<TGKStateDispatcher*> FDispatcher{nullptr};

private:
    bool FInAllPins = false;
    TGKPinReferenceLinks FReferenceLinks; // guarded by the reference section
};

// The converter owning APin, or nil when APin is not a converter's pin.
IGKFormatConverter* ConverterOfPin(TGKBasicPin* APin);

// A pin of a component being designed and a pin of a running component never
// link. Converter pins are exempt, and so are placeholders: they count as
// design-time whatever their root, and a running pin must still be able to
// take a stored link to a pin not read yet.
bool DesignTimeMismatch(TGKBasicPin* A, TGKBasicPin* B);
