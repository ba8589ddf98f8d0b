#pragma once
// TGKPinList: an ordered, optionally owning list of pins of one component,
// each with an optional display name, published as one property of the
// component (the spectrum analyser's output pins, the scope's channel pins).
//
// The list names its pins for storage by position ("OutputPins._Pin0") and
// for people by display name ("OutputPins.Pin [0]", or the name given), and
// stores their links with the component ("Form", "Pins", and the legacy
// "PinsOwner", which is read and ignored). While a form is read it holds
// placeholders for entries whose pins the component makes only later: a real
// pin added later takes the place and the links of the first placeholder, and
// placeholders still left once the owner has loaded are dropped the next time
// the list is read.

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/pins/basic_pin.h"
#include "framework/locks/locked_object.h"
#include "platform/classes/filer.h"
#include "platform/classes/persistent.h"

class TGKUnloadedPin;

class TGKPinList : public TGKObject, public platform::TPersistent {
    PLATFORM_CLASS(TGKPinList, platform::TPersistent)
public:
    TGKPinList(platform::TComponent* AOwner, bool IsPinsOwner);
    // AOwnerLock: the owner component's lock, taken with the list's own.
    TGKPinList(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock, bool IsPinsOwner);
    ~TGKPinList() override;

    // Reports the list to the pin observers.
    void AfterConstruction() override;
    void BeforeDestruction() override;

    platform::Ref<IGKLockSection> ReadLock() override;
    platform::Ref<IGKLockSection> WriteLock() override;

    // --- reading (placeholders left after loading are dropped first) ---------
    int GetCount();
    TGKBasicPin* GetPin(int Index);
    // The stored display name, or "Pin [Index]"; raises the list index error
    // outside the entries.
    std::string GetPinName(int Index);
    // Counts placeholder entries; -1 when Item is not listed.
    int IndexOf(TGKBasicPin* Item);
    std::string GetPropertyPath();
    platform::TComponent* GetRoot();
    platform::TComponent* GetOwnerComponent() const { return FOwner; }
    bool GetPinsOwner() const { return FPinsOwner; }
    int GetLastIndicatedCount() const { return LastIndicatedCount; }
    void SetLastIndicatedCount(int Value) { LastIndicatedCount = Value; }

    // Every entry as it stands, placeholders included; nothing is dropped.
    std::vector<std::pair<std::string, TGKBasicPin*>> Entries();
    int EntryCount();
    // Moves on when a change begins and again when it ends: a reader that keeps
    // a pin it looked up by index looks it up again once this has moved, so a
    // kept pin is never one the list has moved, dropped or freed since.
    std::uint32_t ChangeCount() const { return FChangeCount.load(std::memory_order_acquire); }

    // --- changing ----------------------------------------------------------------
    void AddNamed(TGKBasicPin* Item, const std::string& Name);
    void Add(TGKBasicPin* Item);
    void InsertNamed(int Index, TGKBasicPin* Item, const std::string& Name);
    void Insert(int Index, TGKBasicPin* Item);
    void Delete(int Index);
    void Remove(TGKBasicPin* Item);
    void Swap(int Index1, int Index2);
    void Clear();
    void SetPinNameByIndex(int Index, const std::string& Name);
    void SetPinName(TGKBasicPin* Pin, const std::string& Name);
    // Writing Count changes nothing; it is published for link editors.
    virtual void SetCount(int /*Value*/) {}

    // --- stored links --------------------------------------------------------------
    void DefineProperties(platform::TFiler& Filer) override;
    virtual void ReadPins(platform::TReader& Reader);
    virtual void WritePins(platform::TWriter& Writer);
    virtual bool IsPinsStored();
    // Links entry Index (made a placeholder when the list is shorter) to the
    // pin named AIdentName / ADisplayName, after ANotifyAfterName when given.
    void LinkPinByIndex(int Index, TGKPinType AOwnType, TGKPinType ALinkType, std::string AIdentName,
                        std::string ADisplayName, std::string ANotifyAfterName = {});
    // A stored name beginning with the form name the list was stored under
    // gets the current root's name instead.
    void RebaseLoadedName(std::string& AName);

private:
    struct Entry {
        std::string Name;
        TGKBasicPin* Pin;
    };

    // Moves the change count on entering and on leaving a change.
    class ChangeScope {
    public:
        explicit ChangeScope(TGKPinList& AList) : FList(AList) { FList.BumpChangeCount(); }
        ~ChangeScope() { FList.BumpChangeCount(); }
        ChangeScope(const ChangeScope&) = delete;
        ChangeScope& operator=(const ChangeScope&) = delete;

    private:
        TGKPinList& FList;
    };
    void BumpChangeCount() { FChangeCount.fetch_add(1, std::memory_order_acq_rel); }

    void PurgeUnloadedPins();
    void PurgeIfNeeded();
    void CheckIndex(int Index) const;
    // Lets entry Index's pin go (freeing it in an owning list) without
    // removing the entry.
    void ReleasePin(TGKBasicPin* APin);
    void ClaimPin(TGKBasicPin* APin);
    void ReadState(platform::TReader& Reader, int Index);
    void ReadLinksPart(platform::TReader& Reader, int Index, TGKPinType AOwnType);
    TGKBasicPin* EnsureEntry(int Index, TGKPinType AOwnType);

    platform::TComponent* FOwner;
    platform::Ref<IGKLock> FOwnerLock;
    std::vector<Entry> FPinsList;
    bool FPinsOwner;
    int LastIndicatedCount = -1;
    int FUnloadedCount = 0;
    std::string FLoadFormName;
    bool FInUnload = false;
    std::atomic<std::uint32_t> FChangeCount{0};
};
