/*
 * Keeps groups of pins that share a state, finds them by name and settles when an emptied group
 * may be deleted. CreateNamed lists a new dispatcher and then announces it; pins enter through
 * AddPinAfter and leave through RemovePin, which ends in FreeWhenUnused once no member is left.
 * TGKDispatcherUse counts running uses, so the deletion falls either to the leaving member or to
 * the last use. The dispatcher's own lock covers its members and converters, the registry hold
 * covers the two name lists, and the use section covers the counts.
 */
#include "framework/pins/state_dispatcher.h"

#include <algorithm>
#include <mutex>

#include "framework/registry/pin_observer.h"
#include "framework/registry/pin_registry.h"
#include "framework/pins/sink_pin.h"
#include "framework/pins/source_pin.h"
#include "platform/classes/typinfo.h"

using platform::Ref;
using platform::TComponent;

const platform::TClassInfo& TGKStateDispatcher::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<TGKStateDispatcher>("TGKStateDispatcher").Build();
    return info;
}

namespace {

// The two dispatcher lists, under the pin-registry section.
std::vector<TGKStateDispatcher*>& DispatcherList(bool DesignTime)
{
    // Allocated once and not deleted, so the lists stay usable for dispatchers destroyed during
    // static destruction. Slot 0 is design time, slot 1 run time.
    static auto* lists = new std::vector<TGKStateDispatcher*>[2];
    return lists[DesignTime ? 0 : 1];
}

TGKStateDispatcher* FindIn(const std::vector<TGKStateDispatcher*>& AList, const std::string& AName)
{
    for (TGKStateDispatcher* d : AList)
        if (d->Name() == AName) return d;
    return nullptr;
}

} // namespace

namespace {

// Guards the use counts of all dispatchers and the reading of a pin's
// dispatcher field that starts a use; innermost.
std::mutex& UseSection()
{
    static auto* section = new std::mutex;
    return *section;
}

} // namespace

TGKDispatcherUse::TGKDispatcherUse(TGKBasicPin* APin)
{
    // Most pins join no dispatcher, and every broadcast asks: a pin found
    // without one needs no use, and the process-wide section is not taken.
    // (A join racing with this read is one that came after the broadcast.)
    if (!APin || !APin->GetDispatcher()) return;
    std::lock_guard guard(UseSection());
    // Read again under the section, because the pin may have left its dispatcher since the
    // unlocked check above. FOrphan is set under the same section, so a dispatcher seen here
    // without it cannot be freed before the count goes up.
    TGKStateDispatcher* d = APin ? APin->GetDispatcher() : nullptr;
    if (!d || d->FOrphan) return;
    ++d->FUsers;
    FDispatcher = d;
}

TGKDispatcherUse::~TGKDispatcherUse()
{
    if (!FDispatcher) return;
    bool free;
    {
        std::lock_guard guard(UseSection());
        // Count and flag are judged in one step, so only one side deletes. With two uses when the
        // dispatcher is emptied, FreeWhenUnused sees 2 and leaves it, the first use to end leaves
        // 1, and the second reaches 0 with FOrphan set and deletes.
        free = --FDispatcher->FUsers == 0 && FDispatcher->FOrphan;
    }
    // Deleted after the section is released: the destructor takes the dispatcher's lock and the
    // registry hold, and the use section must stay innermost.
    if (free) delete FDispatcher;
}

void TGKStateDispatcher::FreeWhenUnused()
{
    bool free;
    {
        // The members' fields were cleared before: no new use can find it.
        std::lock_guard guard(UseSection());
        FOrphan = true;
        free = FUsers == 0;
    }
    if (free) delete this;
}

TGKStateDispatcher::TGKStateDispatcher(std::string AName, bool DesignTime)
    : FName(std::move(AName)), FDesignTime(DesignTime)
{}

// Does not check that AName is free; callers look the name up first. The new dispatcher has no
// members yet.
TGKStateDispatcher* TGKStateDispatcher::CreateNamed(const std::string& AName, bool DesignTime)
{
    auto* d = new TGKStateDispatcher(AName, DesignTime);
    {
        TGKPinRegistryHold hold;
        DispatcherList(DesignTime).push_back(d);
    }
    NotifyDispatcherCreated(d);
    return d;
}

TGKStateDispatcher* TGKStateDispatcher::Create(TComponent* OwnerForm)
{
    const bool designTime = OwnerForm && OwnerForm->ComponentState().Contains(platform::csDesigning);
    // CreateNamed and GetUniqueName take the hold again inside this one, so it has to be
    // re-entrant.
    TGKPinRegistryHold hold; // the name stays unique until the dispatcher is listed
    return CreateNamed(GetUniqueName(OwnerForm), designTime);
}

TGKStateDispatcher* TGKStateDispatcher::GetByName(const std::string& AName, bool DesignTime)
{
    TGKPinRegistryHold hold;
    return FindIn(DispatcherList(DesignTime), AName);
}

TGKStateDispatcher* TGKStateDispatcher::GetByNameCreate(TGKBasicPin* APin, const std::string& AName, bool DesignTime)
{
    if (TGKStateDispatcher* d = GetByName(AName, DesignTime)) return d;
    return APin ? APin->CreateNamedStateDispatcher(AName, DesignTime) : CreateNamed(AName, DesignTime);
}

std::string TGKStateDispatcher::GetUniqueName(TComponent* OwnerForm)
{
    const bool designTime = OwnerForm && OwnerForm->ComponentState().Contains(platform::csDesigning);
    const std::string base = (OwnerForm ? OwnerForm->Name() : std::string()) + "Link";
    TGKPinRegistryHold hold;
    // Takes the lowest free number: with "Form1Link1" and "Form1Link3" listed, Form1 gets
    // "Form1Link2". Without a form the names start at "Link1". Numbers of freed dispatchers are
    // used again.
    for (int n = 1;; ++n) {
        std::string name = base + std::to_string(n);
        if (!FindIn(DispatcherList(designTime), name)) return name;
    }
}

bool TGKStateDispatcher::IsUniqueName(const std::string& AName, bool DesignTime)
{
    return GetByName(AName, DesignTime) == nullptr;
}

TGKStateDispatcher::~TGKStateDispatcher()
{
    // Announced first, while the name, the list entry and the converters are still in place.
    NotifyDispatcherDestroying(this, false);
    // Declared outside the locked block, so the converter references are dropped only after the
    // lock is released.
    std::vector<Ref<IGKFormatConverter>> converters;
    {
        auto w = WriteLock();
        {
            TGKPinRegistryHold hold;
            for (bool designTime : {true, false}) {
                auto& list = DispatcherList(designTime);
                list.erase(std::remove(list.begin(), list.end(), this), list.end());
            }
        }
        converters.swap(FFormatConverters);
        FPins.clear();
    }
}

// Finds a member by its RealPin, not by the converter input that may stand in ConnectionPin. The
// caller must hold the dispatcher's lock.
int TGKStateDispatcher::IndexOfRealPin(TGKBasicPin* APin) const
{
    for (std::size_t i = 0; i < FPins.size(); ++i)
        if (FPins[i].RealPin == APin) return static_cast<int>(i);
    return -1;
}

int TGKStateDispatcher::GetPinCount()
{
    auto r = ReadLock();
    return static_cast<int>(FPins.size());
}

// Nil for an index out of range. The lock is released between GetPinCount and this call, so a
// caller looping over the members must expect nil when one leaves meanwhile.
TGKBasicPin* TGKStateDispatcher::GetRealPin(int Index)
{
    auto r = ReadLock();
    return Index >= 0 && Index < static_cast<int>(FPins.size()) ? FPins[Index].RealPin : nullptr;
}

TGKBasicPin* TGKStateDispatcher::GetConnectionPin(int Index)
{
    auto r = ReadLock();
    return Index >= 0 && Index < static_cast<int>(FPins.size()) ? FPins[Index].ConnectionPin : nullptr;
}

TGKBasicPin* TGKStateDispatcher::GetAfterPin(int Index)
{
    auto r = ReadLock();
    return Index >= 0 && Index < static_cast<int>(FPins.size()) ? FPins[Index].AfterPin : nullptr;
}

void TGKStateDispatcher::AddPinAfter(TGKBasicPin* AConnectionPin, TGKBasicPin* ARealPin, TGKBasicPin* NotifyAfterPin)
{
    {
        auto w = WriteLock();
        if (IndexOfRealPin(AConnectionPin) >= 0) return;
        FPins.push_back({AConnectionPin, ARealPin, NotifyAfterPin});
    }
    NotifyDispatcherChanged(this);
}

// Takes APin out and dissolves the group when one member would remain. With A, B and C joined,
// removing C leaves a working pair; removing B then takes A out as well, and the dispatcher is
// freed. A pin that is not a member changes no dispatcher field.
void TGKStateDispatcher::RemovePin(TGKBasicPin* APin)
{
    bool empty;
    {
        auto w = WriteLock();
        TGKBasicPin* after = nullptr;
        const int index = IndexOfRealPin(APin);
        if (index >= 0) {
            TGKDispatcherPinStorage e = FPins[index];
            // Cleared under the write lock and before FreeWhenUnused, which relies on no pin
            // leading to the dispatcher any more.
            e.RealPin->SetDispatcherField(nullptr);
            e.ConnectionPin->SetDispatcherField(nullptr);
            after = e.AfterPin;
            FPins.erase(FPins.begin() + index);
        }
        for (TGKDispatcherPinStorage& e : FPins)
            if (e.AfterPin == after) {
                e.AfterPin = nullptr;
                break;
            }
        if (FPins.size() == 1) {
            // A state of one pin is no state.
            FPins[0].RealPin->SetDispatcherField(nullptr);
            FPins[0].ConnectionPin->SetDispatcherField(nullptr);
            FPins.clear();
        }
        empty = FPins.empty();
    }
    NotifyDispatcherChanged(this);
    // Comes last and outside the write lock: the object may be gone when this returns, and its
    // destructor takes that lock itself.
    if (empty) FreeWhenUnused();
}

bool TGKStateDispatcher::IsConnectedTo(TGKBasicPin* APin)
{
    auto r = ReadLock();
    return IndexOfRealPin(APin) >= 0;
}

// Follows the AfterPin links from NotifyAfterPin and refuses when OtherPin turns up, since
// ordering it there would close a circle. If B comes after A, A cannot be put after B: the walk
// goes from B to A and stops with false. The lock is released before each further step.
bool TGKStateDispatcher::CanConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin, bool UseConverters)
{
    if (!NotifyAfterPin) return true;
    TGKBasicPin* next;
    {
        auto r = ReadLock();
        if (OtherPin == NotifyAfterPin) return false;
        const int index = IndexOfRealPin(NotifyAfterPin);
        if (index < 0) return false;
        next = FPins[index].AfterPin;
    }
    return !next || CanConnectAfter(OtherPin, next, UseConverters);
}

TGKBasicPin* TGKStateDispatcher::GetAfterPinOf(TGKBasicPin* APin)
{
    auto r = ReadLock();
    const int index = IndexOfRealPin(APin);
    return index >= 0 ? FPins[index].AfterPin : nullptr;
}

void TGKStateDispatcher::AddConverter(const Ref<IGKFormatConverter>& AConverter)
{
    auto w = WriteLock();
    FFormatConverters.push_back(AConverter);
}

int TGKStateDispatcher::GetConverterCount()
{
    auto r = ReadLock();
    return static_cast<int>(FFormatConverters.size());
}

Ref<IGKFormatConverter> TGKStateDispatcher::GetConverter(int Index)
{
    auto r = ReadLock();
    // An index out of range throws std::out_of_range here, unlike the pin getters, which return
    // nil.
    return FFormatConverters.at(Index);
}

// Clears the order references to APin in every entry; the entries themselves stay, so this does
// not replace RemovePin.
void TGKStateDispatcher::RemovePinReferences(TGKBasicPin* APin)
{
    auto w = WriteLock();
    for (TGKDispatcherPinStorage& e : FPins)
        if (e.AfterPin == APin) e.AfterPin = nullptr;
}

void TGKStateDispatcher::NotifyNewLinkFrom(TGKBasicPin* APin)
{
    struct Member {
        TGKBasicPin* Pin;
        Ref<IGKDestroyLockSection> Pass; // keeps a member from being freed while it is asked to announce
    };
    std::vector<Member> members;
    {
        auto w = WriteLock();
        // A member that refuses its destroy lock is skipped. The passes live in the vector until
        // the method returns, so the calls below can run without the dispatcher's lock.
        for (const TGKDispatcherPinStorage& e : FPins)
            if (auto pass = e.RealPin->GetDestroyLock()->Lock()) members.push_back({e.RealPin, std::move(pass)});
    }
    for (Member& member : members)
        if (dynamic_cast<TGKSourcePin*>(member.Pin)) {
            // The first source in joining order speaks for the whole group, and no other member
            // announces. A pin is not given itself as the target: when it is APin, nil is passed.
            member.Pin->NotifyStatePins(TGKNotifyOperation::Create(), {nsNewLink}, member.Pin == APin ? nullptr : APin);
            return;
        }
    for (Member& member : members) {
        // Without a source, each member that is not a sink announces its own state.
        if (dynamic_cast<TGKBasicSinkPin*>(member.Pin)) continue;
        member.Pin->NotifyStatePins(TGKNotifyOperation::Create(), {nsNewLink}, member.Pin == APin ? nullptr : APin);
    }
}
