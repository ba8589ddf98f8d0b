/*
 * Keeps a process-wide list of observers and passes pin, pin list, dispatcher and owned-component
 * events on to them. The Notify functions pack their arguments into a call and choose a direction;
 * Broadcast then runs that call on the observers one after another, on the notifying thread.
 * Registration, removal and delivery share one critical section, so a slow observer holds up
 * events and registrations from other threads. An atomic count lets an event with no observers
 * return before it takes that section.
 */
#include "framework/pin_observer.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/sync/critical_section.h"

namespace {

struct Observers {
    platform::CriticalSection section;
    std::vector<platform::Ref<IGKPinObserver>> list;
    std::atomic<int> count{0}; // read without the section, so an empty hook costs no section
};

Observers& TheObservers()
{
    static Observers* observers = new Observers; // pins in static objects may still report at exit
    return *observers;
}

// Creation, linking and insertion go in registration order; destruction, unlinking and removal go
// in reverse, so that observers see things taken down in the opposite order to their set-up.
enum Order { FirstToLast, LastToFirst };

template <class Call>
void Broadcast(Order order, Call call)
{
    Observers& o = TheObservers();
    // An observer whose registration is still in progress on another thread may miss this event,
    // as the count is raised after the list has grown.
    if (o.count.load(std::memory_order_acquire) == 0) return;
    platform::CriticalSectionGuard guard(o.section);
    // A copy, so that an observer may unregister itself while it is told.
    std::vector<platform::Ref<IGKPinObserver>> list = o.list;
    // Turns the copy round, not the shared list: observers registered as A, B, C are told as C, B,
    // A, and the next forward event still starts at A.
    if (order == LastToFirst) std::reverse(list.begin(), list.end());
    for (const auto& observer : list) {
        try {
            call(*observer);
        } catch (...) {
            // One failing observer must not keep the others from hearing.
        }
    }
}

} // namespace

void RegisterPinObserver(const platform::Ref<IGKPinObserver>& AObserver)
{
    if (!AObserver) return;
    Observers& o = TheObservers();
    platform::CriticalSectionGuard guard(o.section);
    // Duplicates are kept: an observer registered twice is told twice per event and has to be
    // unregistered twice.
    o.list.push_back(AObserver);
    // Stored while the section is still held, so that the count follows the list in step when
    // several threads register or unregister.
    o.count.store(static_cast<int>(o.list.size()), std::memory_order_release);
}

void UnregisterPinObserver(const platform::Ref<IGKPinObserver>& AObserver)
{
    Observers& o = TheObservers();
    platform::CriticalSectionGuard guard(o.section);
    auto it = std::find(o.list.begin(), o.list.end(), AObserver);
    // Takes out the first match at most; an unknown or nil observer leaves the list and the count
    // as they were.
    if (it != o.list.end()) o.list.erase(it);
    o.count.store(static_cast<int>(o.list.size()), std::memory_order_release);
}

void NotifyPinCreated(TGKBasicPin* APin)
{
    Broadcast(FirstToLast, [&](IGKPinObserver& o) { o.NotifyPinCreated(APin); });
}
void NotifyPinDestroying(TGKBasicPin* APin, bool AKeepLinks)
{
    Broadcast(LastToFirst, [&](IGKPinObserver& o) { o.NotifyPinDestroying(APin, AKeepLinks); });
}
void NotifyPinChanged(TGKBasicPin* APin)
{
    // Pin changes go last to first, unlike the changes of pin lists and dispatchers below.
    Broadcast(LastToFirst, [&](IGKPinObserver& o) { o.NotifyPinChanged(APin); });
}
void NotifyPinLinked(TGKBasicPin* APin, TGKBasicPin* AOtherPin)
{
    Broadcast(FirstToLast, [&](IGKPinObserver& o) { o.NotifyPinLinked(APin, AOtherPin); });
}
void NotifyPinUnlinked(TGKBasicPin* APin, TGKBasicPin* AOtherPin)
{
    Broadcast(LastToFirst, [&](IGKPinObserver& o) { o.NotifyPinUnlinked(APin, AOtherPin); });
}
void NotifyPinListCreated(TGKPinList* AList)
{
    Broadcast(FirstToLast, [&](IGKPinObserver& o) { o.NotifyPinListCreated(AList); });
}
void NotifyPinListDestroying(TGKPinList* AList)
{
    Broadcast(LastToFirst, [&](IGKPinObserver& o) { o.NotifyPinListDestroying(AList); });
}
void NotifyPinListChanged(TGKPinList* AList)
{
    Broadcast(FirstToLast, [&](IGKPinObserver& o) { o.NotifyPinListChanged(AList); });
}
void NotifyPinListPinInserted(TGKPinList* AList, TGKBasicPin* APin, int AIndex)
{
    Broadcast(FirstToLast, [&](IGKPinObserver& o) { o.NotifyPinListPinInserted(AList, APin, AIndex); });
}
void NotifyPinListPinRemoved(TGKPinList* AList, TGKBasicPin* APin, int AIndex)
{
    Broadcast(LastToFirst, [&](IGKPinObserver& o) { o.NotifyPinListPinRemoved(AList, APin, AIndex); });
}
void NotifyPinListPinsSwapped(TGKPinList* AList, TGKBasicPin* APin, int AIndex1, int AIndex2, TGKBasicPin* AOtherPin)
{
    Broadcast(FirstToLast,
              [&](IGKPinObserver& o) { o.NotifyPinListPinsSwapped(AList, APin, AIndex1, AIndex2, AOtherPin); });
}
void NotifyDispatcherCreated(TGKStateDispatcher* ADispatcher)
{
    Broadcast(FirstToLast, [&](IGKPinObserver& o) { o.NotifyDispatcherCreated(ADispatcher); });
}
void NotifyDispatcherDestroying(TGKStateDispatcher* ADispatcher, bool AFlag)
{
    Broadcast(LastToFirst, [&](IGKPinObserver& o) { o.NotifyDispatcherDestroying(ADispatcher, AFlag); });
}
void NotifyDispatcherChanged(TGKStateDispatcher* ADispatcher)
{
    Broadcast(FirstToLast, [&](IGKPinObserver& o) { o.NotifyDispatcherChanged(ADispatcher); });
}
void NotifyOwnedComponentListChanged(platform::TPersistent* AItem)
{
    Broadcast(FirstToLast, [&](IGKPinObserver& o) { o.NotifyOwnedComponentListChanged(AItem); });
}
void NotifyOwnedComponentIndexChanged(platform::TPersistent* AItem, int ANewIndex)
{
    Broadcast(FirstToLast, [&](IGKPinObserver& o) { o.NotifyOwnedComponentIndexChanged(AItem, ANewIndex); });
}
