/*
 * Keeps a component's pins in order and restores their links when the component is loaded.
 * LinkPinByIndex pads a short list through EnsureEntry with placeholders that record links;
 * AddNamed later puts a real pin in the first placeholder's entry and hands the links over, and
 * PurgeIfNeeded drops what is left once loading is done. FUnloadedCount must match the placeholder
 * entries, because GetCount subtracts it. Methods call one another with the lock already held, so
 * the lock has to be re-entrant.
 */
#include "framework/links/pin_list.h"

#include "framework/links/pin_names.h"
#include "framework/registry/pin_observer.h"
#include "framework/registry/root_component.h"
#include "framework/links/unloaded_pin.h"
#include "platform/classes/errors.h"
#include "platform/classes/typinfo.h"

using platform::Ref;
using platform::TComponent;

const platform::TClassInfo& TGKPinList::StaticClassInfo()
{
    // The Count getter casts const away because GetCount may drop placeholders on the way.
    static const platform::TClassInfo& info =
        platform::TClassBuilder<TGKPinList>("TGKPinList")
            .Property(
                "Count",
                [](const TGKPinList& l) { return static_cast<std::int32_t>(const_cast<TGKPinList&>(l).GetCount()); },
                [](TGKPinList& l, std::int32_t v) { l.SetCount(v); })
            .Stored(false)
            .Build();
    return info;
}

namespace {

TGKUnloadedPin* AsPlaceholder(TGKBasicPin* APin) { return dynamic_cast<TGKUnloadedPin*>(APin); }

std::string DefaultPinName(int Index) { return "Pin [" + std::to_string(Index) + "]"; }

// Sets a flag for a scope, also when the scope is left by an exception.
class FlagScope {
public:
    explicit FlagScope(bool& AFlag) : FFlag(AFlag), FOld(AFlag) { FFlag = true; }
    // Puts back the earlier value rather than false, so an inner scope does not clear a flag that
    // an outer one still needs.
    ~FlagScope() { FFlag = FOld; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

} // namespace

TGKPinList::TGKPinList(TComponent* AOwner, bool IsPinsOwner) : TGKPinList(AOwner, nullptr, IsPinsOwner) {}

TGKPinList::TGKPinList(TComponent* AOwner, Ref<IGKLock> AOwnerLock, bool IsPinsOwner)
    : FOwner(AOwner), FOwnerLock(std::move(AOwnerLock)), FPinsOwner(IsPinsOwner)
{}

TGKPinList::~TGKPinList()
{
    auto w = WriteLock();
    Clear();
}

void TGKPinList::AfterConstruction()
{
    auto w = WriteLock();
    NotifyPinListCreated(this);
}

void TGKPinList::BeforeDestruction()
{
    auto w = WriteLock();
    NotifyPinListDestroying(this);
}

Ref<IGKLockSection> TGKPinList::ReadLock() { return FIntLock->ReadSection(FOwnerLock); }

Ref<IGKLockSection> TGKPinList::WriteLock() { return FIntLock->WriteSection(FOwnerLock); }

void TGKPinList::CheckIndex(int Index) const
{
    // Checks against all entries, placeholders included, so while placeholders wait an index at or
    // past GetCount() can still pass.
    if (Index < 0 || Index >= static_cast<int>(FPinsList.size())) platform::ListIndexError(Index);
}

// ---- reading ------------------------------------------------------------------

void TGKPinList::PurgeIfNeeded()
{
    // FInUnload keeps a purge from starting inside a running purge or Clear, when releasing a pin
    // leads back to a read of this list.
    if (FUnloadedCount <= 0 || FInUnload) return;
    FlagScope unloading(FInUnload);
    PurgeUnloadedPins();
}

void TGKPinList::PurgeUnloadedPins()
{
    // Without an owner there is no loading state to ask, so placeholders stay. They also stay
    // while the owner is loading or being designed, since the real pins may still come.
    if (!FOwner) return;
    const platform::TComponentState state = FOwner->ComponentState();
    if (state.Contains(platform::csDesigning) || state.Contains(platform::csLoading)) return;
    // Goes backwards so that a deletion does not shift the entries still to be visited. Delete
    // lowers FUnloadedCount, which ends the walk as soon as the last placeholder is gone.
    for (int i = static_cast<int>(FPinsList.size()) - 1; i >= 0 && FUnloadedCount > 0; --i)
        if (AsPlaceholder(FPinsList[i].Pin)) Delete(i);
}

int TGKPinList::GetCount()
{
    // Asked for every delivered buffer (a splitter's channels): the section
    // lives on the stack and takes no reference, the list holding its lock.
    TGKSimpleReadLockSection r(FIntLock.get(), FOwnerLock, TGKLockKeptByHolder{});
    PurgeIfNeeded();
    // Placeholders that may not be dropped yet are left out: five entries with two placeholders
    // count as 3 during loading.
    return static_cast<int>(FPinsList.size()) - FUnloadedCount;
}

TGKBasicPin* TGKPinList::GetPin(int Index)
{
    TGKSimpleReadLockSection r(FIntLock.get(), FOwnerLock, TGKLockKeptByHolder{}); // as GetCount's
    PurgeIfNeeded();
    CheckIndex(Index);
    return FPinsList[Index].Pin;
}

std::string TGKPinList::GetPinName(int Index)
{
    auto r = ReadLock();
    CheckIndex(Index);
    // An empty name stands for the default, which is made from the current position: when entry 0
    // is deleted, an unnamed pin shown as "Pin [1]" becomes "Pin [0]".
    return FPinsList[Index].Name.empty() ? DefaultPinName(Index) : FPinsList[Index].Name;
}

int TGKPinList::IndexOf(TGKBasicPin* Item)
{
    auto r = ReadLock();
    for (std::size_t i = 0; i < FPinsList.size(); ++i)
        if (FPinsList[i].Pin == Item) return static_cast<int>(i);
    return -1;
}

std::string TGKPinList::GetPropertyPath() { return FindPropertyPath(FOwner, "TGKPinList", this); }

TComponent* TGKPinList::GetRoot() { return FOwner ? GetRootComponent(FOwner) : nullptr; }

std::vector<std::pair<std::string, TGKBasicPin*>> TGKPinList::Entries()
{
    // The copy lets callers walk the entries without holding the lock, but it holds bare pointers
    // and does not keep the pins alive.
    auto r = ReadLock();
    std::vector<std::pair<std::string, TGKBasicPin*>> result;
    for (const Entry& e : FPinsList)
        result.emplace_back(e.Name, e.Pin);
    return result;
}

int TGKPinList::EntryCount()
{
    auto r = ReadLock();
    return static_cast<int>(FPinsList.size());
}

// ---- changing ------------------------------------------------------------------

void TGKPinList::ClaimPin(TGKBasicPin* APin)
{
    // A pin that belongs to another component can be listed, but this list is not recorded as its
    // owner list.
    if (FOwner && APin->GetOwner() == FOwner) {
        APin->SetOwnerPinList(this);
        NotifyPinChanged(APin);
    }
}

void TGKPinList::ReleasePin(TGKBasicPin* APin)
{
    if (TGKUnloadedPin* placeholder = AsPlaceholder(APin)) {
        placeholder->SetOwnedByList(false);
        // An owning list ends a placeholder through ReleaseUnloadedPin and not through Free, which
        // is for real pins only.
        if (FPinsOwner)
            ReleaseUnloadedPin(placeholder);
        else
            placeholder->LinkRemoved(); // ends it unless it still records links
        return;
    }
    if (FPinsOwner) {
        platform::Free(APin);
        return;
    }
    // The pin may have been claimed by another list since, and that claim must survive.
    if (APin->GetOwnerPinList() == this) APin->SetOwnerPinList(nullptr);
    NotifyPinChanged(APin);
}

void TGKPinList::AddNamed(TGKBasicPin* Item, const std::string& Name)
{
    if (!Item) return;
    // Declared ahead of the lock and of the link transfer, so the second move of the change count
    // comes after both are finished.
    ChangeScope changing(*this);
    TGKUnloadedPin* replaced = nullptr;
    {
        auto w = WriteLock();
        if (TGKUnloadedPin* placeholder = AsPlaceholder(Item)) {
            placeholder->SetOwnedByList(true);
            ++FUnloadedCount;
            FPinsList.push_back({Name, Item});
        } else {
            // Purging first means that after loading a new pin is appended and does not inherit an
            // outdated entry. During loading the first placeholder gives way: with two
            // placeholders P0 and P1, adding A gives A, P1 and lowers the count from 2 to 1;
            // adding B then gives A, B.
            if (FUnloadedCount > 0) {
                PurgeIfNeeded();
                for (Entry& e : FPinsList)
                    if (TGKUnloadedPin* placeholder = AsPlaceholder(e.Pin)) {
                        replaced = placeholder;
                        e = {Name, Item};
                        --FUnloadedCount;
                        placeholder->SetOwnedByList(false);
                        break;
                    }
            }
            if (!replaced) FPinsList.push_back({Name, Item});
        }
        ClaimPin(Item);
        NotifyPinListChanged(this);
        NotifyPinListPinInserted(this, Item, static_cast<int>(FPinsList.size()) - 1);
    }
    // The links move outside the list's lock: they take the locks of the
    // pins at the other ends, which belong to other components.
    if (replaced) replaced->PopulatePinAndDestroy(Item);
}

void TGKPinList::Add(TGKBasicPin* Item)
{
    AddNamed(Item, {});
    if (Item) NotifyPinChanged(Item);
}

void TGKPinList::InsertNamed(int Index, TGKBasicPin* Item, const std::string& Name)
{
    if (!Item) return;
    ChangeScope changing(*this);
    auto w = WriteLock();
    // GetCount leaves placeholders out, so an index at or past the real pins goes to AddNamed,
    // which may fill a waiting entry instead of appending. It also has to run before a new
    // placeholder is counted below.
    if (Index >= GetCount()) {
        AddNamed(Item, Name);
        return;
    }
    if (Index < 0) platform::ListIndexError(Index);
    if (TGKUnloadedPin* placeholder = AsPlaceholder(Item)) {
        placeholder->SetOwnedByList(true);
        ++FUnloadedCount;
    }
    FPinsList.insert(FPinsList.begin() + Index, Entry{Name, Item});
    ClaimPin(Item);
    NotifyPinListChanged(this);
    NotifyPinListPinInserted(this, Item, static_cast<int>(FPinsList.size()) - 1);
}

void TGKPinList::Insert(int Index, TGKBasicPin* Item)
{
    InsertNamed(Index, Item, {});
    if (Item) NotifyPinChanged(Item);
}

void TGKPinList::Delete(int Index)
{
    ChangeScope changing(*this);
    auto w = WriteLock();
    CheckIndex(Index);
    TGKBasicPin* pin = FPinsList[Index].Pin;
    // The placeholder count follows the entries, so that a list changed while
    // it still waits for pins keeps counting its real pins right.
    if (AsPlaceholder(pin)) --FUnloadedCount;
    ReleasePin(pin);
    NotifyPinListPinRemoved(this, pin, Index);
    // Releasing the pin or telling the observers may already have taken the entry out. Erasing by
    // index alone would then drop the neighbour that moved up.
    if (Index < static_cast<int>(FPinsList.size()) && FPinsList[Index].Pin == pin)
        FPinsList.erase(FPinsList.begin() + Index);
    NotifyPinListChanged(this);
}

void TGKPinList::Remove(TGKBasicPin* Item)
{
    ChangeScope changing(*this);
    auto w = WriteLock();
    // Removes every entry that holds the pin, not just the first. The bound is tested again
    // because one Delete may shorten the list by more than one entry.
    for (int i = static_cast<int>(FPinsList.size()) - 1; i >= 0; --i)
        if (i < static_cast<int>(FPinsList.size()) && FPinsList[i].Pin == Item) Delete(i);
    NotifyPinListChanged(this);
}

void TGKPinList::Swap(int Index1, int Index2)
{
    ChangeScope changing(*this);
    auto w = WriteLock();
    CheckIndex(Index1);
    CheckIndex(Index2);
    // Observers hear of the swap while both pins are still at their old positions. Given names
    // travel with their pins; default names stay with the position.
    NotifyPinListPinsSwapped(this, FPinsList[Index1].Pin, Index1, Index2, FPinsList[Index2].Pin);
    std::swap(FPinsList[Index1], FPinsList[Index2]);
    NotifyPinListChanged(this);
}

void TGKPinList::Clear()
{
    ChangeScope changing(*this);
    auto w = WriteLock();
    {
        // Keeps PurgeIfNeeded from deleting entries while the loop below is taking them off the
        // end.
        FlagScope unloading(FInUnload);
        // Each entry goes once its pin is freed, so that no walk over the
        // list meets a pin freed before.
        while (!FPinsList.empty()) {
            TGKBasicPin* pin = FPinsList.back().Pin;
            ReleasePin(pin);
            // The pin may have removed its own entry while it was released, so the last entry goes
            // only if it still holds that pin.
            if (!FPinsList.empty() && FPinsList.back().Pin == pin) FPinsList.pop_back();
        }
    }
    FPinsList.clear();
    // ReleasePin leaves this count alone, so it is reset here together with the entries.
    FUnloadedCount = 0;
    LastIndicatedCount = -1;
    NotifyPinListChanged(this);
}

void TGKPinList::SetPinNameByIndex(int Index, const std::string& Name)
{
    auto w = WriteLock();
    // An index outside the entries is ignored here, whereas GetPinName raises the list index
    // error.
    if (Index < 0 || Index >= static_cast<int>(FPinsList.size())) return;
    // The default text is stored as empty so that it keeps following the position. "Pin [2]" given
    // to entry 2 is dropped, but given to entry 1 it is kept as a real name.
    const std::string stored = Name == DefaultPinName(Index) ? std::string() : Name;
    if (FPinsList[Index].Name == stored) return;
    FPinsList[Index].Name = stored;
    LastIndicatedCount = -1;
    NotifyPinChanged(FPinsList[Index].Pin);
}

void TGKPinList::SetPinName(TGKBasicPin* Pin, const std::string& Name)
{
    auto w = WriteLock();
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        if (FPinsList[i].Pin == Pin) {
            SetPinNameByIndex(i, Name);
            return;
        }
}

void TGKPinList::RebaseLoadedName(std::string& AName)
{
    if (FLoadFormName.empty() || AName.compare(0, FLoadFormName.size(), FLoadFormName) != 0) return;
    // With "Form1" as the loaded form name and a root now called "Form2", "Form1.Scope.Input"
    // becomes "Form2.Scope.Input". Without a root the name stays as it was read.
    if (TComponent* root = GetRoot()) AName = root->Name() + AName.substr(FLoadFormName.size());
}

// ---- stored links -----------------------------------------------------------------

void TGKPinList::DefineProperties(platform::TFiler& Filer)
{
    TComponent* root = GetRoot();
    // "Form" is defined ahead of "Pins" because the form name must be known before the links are
    // read, or their names would not be rebased.
    Filer.DefineProperty(
        "Form", [this](platform::TReader& r) { FLoadFormName = r.ReadIdent(); },
        [root](platform::TWriter& w) { w.WriteIdent(root->Name()); }, root && !root->Name().empty());
    Filer.DefineProperty(
        "Pins", [this](platform::TReader& r) { ReadPins(r); }, [this](platform::TWriter& w) { WritePins(w); },
        IsPinsStored());
    // Written by older versions; whether the list owns its pins is the
    // component's choice, not the description's.
    Filer.DefineProperty(
        "PinsOwner", [](platform::TReader& r) { r.ReadBoolean(); }, nullptr, false);
}

bool TGKPinList::IsPinsStored()
{
    // One connected pin is enough to store the whole list; a list without connections writes no
    // "Pins" value.
    for (const auto& entry : Entries())
        if (entry.second->IsConnected()) return true;
    return false;
}

void TGKPinList::WritePins(platform::TWriter& Writer)
{
    auto r = ReadLock();
    PurgeIfNeeded();
    Writer.WriteListBegin();
    // ReadPins numbers entries by their order, so each entry has to write exactly one element,
    // linked or not, or later links would land on the wrong pins.
    for (const auto& entry : Entries())
        entry.second->WritePinListEntry(Writer);
    Writer.WriteListEnd();
}

TGKBasicPin* TGKPinList::EnsureEntry(int Index, TGKPinType AOwnType)
{
    auto w = WriteLock();
    TComponent* root = GetRoot();
    const std::string base = (root ? root->Name() : std::string()) + "." + (FOwner ? FOwner->Name() : std::string()) +
                             "." + GetPropertyPath();
    // Fills the gap up to Index with pins named by position. A list with one entry asked for Index
    // 3 gets "._Pin1", "._Pin2" and "._Pin3", all of the type asked for.
    while (static_cast<int>(FPinsList.size()) <= Index) {
        std::string name = base + "._Pin" + std::to_string(FPinsList.size());
        RebaseLoadedName(name);
        TGKBasicPin* pin = GetAllPins().GetByNameCreate(root, AOwnType, name, name, name);
        const std::size_t before = FPinsList.size();
        AddNamed(pin, {});
        if (FPinsList.size() == before) break; // a real pin took a placeholder's place
    }
    // After an early break the list may still be shorter than Index, so the last entry is returned
    // instead.
    return FPinsList[std::min<std::size_t>(Index, FPinsList.size() - 1)].Pin;
}

void TGKPinList::LinkPinByIndex(int Index, TGKPinType AOwnType, TGKPinType ALinkType, std::string AIdentName,
                                std::string ADisplayName, std::string ANotifyAfterName)
{
    auto w = WriteLock();
    TComponent* root = GetRoot();
    TGKBasicPin* pin;
    if (Index < static_cast<int>(FPinsList.size())) {
        pin = FPinsList[Index].Pin;
        // A real pin first settles what it still has pending, so that the new link is added to its
        // current state.
        if (pin->GetIsRealPin()) pin->ResolveUnloadedPins();
    } else {
        pin = EnsureEntry(Index, AOwnType);
    }
    // Both names have to be rebased before the lookup, which would otherwise search under the old
    // form name.
    RebaseLoadedName(AIdentName);
    RebaseLoadedName(ADisplayName);
    const std::string creator = pin->GetFullName(true);
    TGKBasicPin* other = GetAllPins().GetByNameCreate(root, ALinkType, AIdentName, ADisplayName, creator);
    // Without a pin at the other end nothing is linked, but an entry made above stays in the list.
    if (!other) return;
    TGKBasicPin* after = nullptr;
    if (!ANotifyAfterName.empty()) {
        RebaseLoadedName(ANotifyAfterName);
        // Looked up as a sink whatever the link's own type, because a link is ordered after
        // another sink.
        after = GetAllPins().GetByNameCreate(root, ptSink, ANotifyAfterName, ANotifyAfterName, creator);
    }
    ConnectStoredLink(pin, other, after);
}
