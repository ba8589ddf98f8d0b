/*
 * Passes each pin, pin list, dispatcher and owned-item event on to the registered observers. Each
 * Notify function wraps its arguments in a lambda and hands it to Broadcast with a direction;
 * Broadcast walks the one shared hook list and isolates the observers' exceptions from each other.
 * Nothing is queued: the observers run on the calling thread, within the call.
 */
#include "framework/registry/pin_observer.h"

#include "framework/locks/hook_list.h"

namespace {

// Never destroyed: pins in static objects may still report at exit.
TGKHookList<IGKPinObserver>& Observers()
{
    static auto* observers = new TGKHookList<IGKPinObserver>;
    return *observers;
}

// Unscoped with bool as its base, so a value converts by itself to the walk's reverse flag: false
// walks from the first observer, true from the last.
enum Order : bool { FirstToLast = false, LastToFirst = true };

// The handler sits inside the per-observer callback; around the whole walk, the first exception
// would end it. The exception is dropped without a trace, so the code that reports an event never
// learns that an observer failed.
template <class Call>
void Broadcast(Order order, Call call)
{
    Observers().ForEach(order, [&](IGKPinObserver& o) {
        try {
            call(o);
        } catch (...) {
            // One failing observer must not keep the others from hearing.
        }
    });
}

} // namespace

void RegisterPinObserver(const platform::Ref<IGKPinObserver>& AObserver) { Observers().Register(AObserver); }

void UnregisterPinObserver(const platform::Ref<IGKPinObserver>& AObserver) { Observers().Unregister(AObserver); }

void NotifyPinCreated(TGKBasicPin* APin)
{
    Broadcast(FirstToLast, [&](IGKPinObserver& o) { o.NotifyPinCreated(APin); });
}
// Runs opposite to creation: with A registered before B, creation is told to A then B, and
// destruction to B then A. An observer that builds on an earlier one can thus let go first.
void NotifyPinDestroying(TGKBasicPin* APin, bool AKeepLinks)
{
    Broadcast(LastToFirst, [&](IGKPinObserver& o) { o.NotifyPinDestroying(APin, AKeepLinks); });
}
// Goes last to first, unlike the change broadcasts for pin lists and dispatchers, so observers
// can't rely on one direction for all changes.
void NotifyPinChanged(TGKBasicPin* APin)
{
    Broadcast(LastToFirst, [&](IGKPinObserver& o) { o.NotifyPinChanged(APin); });
}
void NotifyPinLinked(TGKBasicPin* APin, TGKPinObject* AOtherPin)
{
    Broadcast(FirstToLast, [&](IGKPinObserver& o) { o.NotifyPinLinked(APin, AOtherPin); });
}
void NotifyPinUnlinked(TGKBasicPin* APin, TGKPinObject* AOtherPin)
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
// Mirrors the insertion broadcast, so the observer told last of an insertion is told first of the
// removal.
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
// AFlag is handed on untouched; nothing here depends on it.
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
