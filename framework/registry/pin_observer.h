#pragma once
// Process-wide pin observation: a design tool may register observers that
// hear of pins, pin lists and state dispatchers being made, changed, linked
// and freed, and of owned control items moving. Nothing in the system
// registers one, so a broadcast normally costs one atomic read.
//
// Broadcasts run under the observer section, over the registered observers in
// the order given per broadcast; an exception raised by one observer is
// swallowed so that the next one is still told. The observer section is
// innermost: an observer takes no other lock.

#include "platform/base/ref.h"

class TGKBasicPin;
class TGKPinObject;
class TGKPinList;
class TGKStateDispatcher;
namespace platform {
class TPersistent;
}

// Every method has an empty default, so an observer overrides what it needs.
class IGKPinObserver : public virtual platform::RefCounted {
public:
    virtual void NotifyPinCreated(TGKBasicPin*) {}
    virtual void NotifyPinDestroying(TGKBasicPin*, bool /*AKeepLinks*/) {}
    virtual void NotifyPinChanged(TGKBasicPin*) {}
    // AOtherPin: the linked pin, or the state dispatcher joined.
    virtual void NotifyPinLinked(TGKBasicPin*, TGKPinObject* /*AOtherPin*/) {}
    virtual void NotifyPinUnlinked(TGKBasicPin*, TGKPinObject* /*AOtherPin*/) {}
    virtual void NotifyPinListCreated(TGKPinList*) {}
    virtual void NotifyPinListDestroying(TGKPinList*) {}
    virtual void NotifyPinListChanged(TGKPinList*) {}
    virtual void NotifyPinListPinInserted(TGKPinList*, TGKBasicPin*, int /*AIndex*/) {}
    virtual void NotifyPinListPinRemoved(TGKPinList*, TGKBasicPin*, int /*AIndex*/) {}
    virtual void NotifyPinListPinsSwapped(TGKPinList*, TGKBasicPin*, int /*AIndex1*/, int /*AIndex2*/,
                                          TGKBasicPin* /*AOtherPin*/)
    {}
    virtual void NotifyDispatcherCreated(TGKStateDispatcher*) {}
    virtual void NotifyDispatcherDestroying(TGKStateDispatcher*, bool /*AFlag*/) {}
    virtual void NotifyDispatcherChanged(TGKStateDispatcher*) {}
    virtual void NotifyOwnedComponentListChanged(platform::TPersistent* /*AItem*/) {}
    virtual void NotifyOwnedComponentIndexChanged(platform::TPersistent* /*AItem*/, int /*ANewIndex*/) {}
};

void RegisterPinObserver(const platform::Ref<IGKPinObserver>& AObserver);
void UnregisterPinObserver(const platform::Ref<IGKPinObserver>& AObserver);

// The broadcasts; the comment gives the order over the observers.
void NotifyPinCreated(TGKBasicPin* APin);                                        // first to last
void NotifyPinDestroying(TGKBasicPin* APin, bool AKeepLinks);                    // last to first
void NotifyPinChanged(TGKBasicPin* APin);                                        // last to first
void NotifyPinLinked(TGKBasicPin* APin, TGKPinObject* AOtherPin);                // first to last
void NotifyPinUnlinked(TGKBasicPin* APin, TGKPinObject* AOtherPin);              // last to first
void NotifyPinListCreated(TGKPinList* AList);                                    // first to last
void NotifyPinListDestroying(TGKPinList* AList);                                 // last to first
void NotifyPinListChanged(TGKPinList* AList);                                    // first to last
void NotifyPinListPinInserted(TGKPinList* AList, TGKBasicPin* APin, int AIndex); // first to last
void NotifyPinListPinRemoved(TGKPinList* AList, TGKBasicPin* APin, int AIndex);  // last to first
void NotifyPinListPinsSwapped(TGKPinList* AList, TGKBasicPin* APin, int AIndex1, int AIndex2,
                              TGKBasicPin* AOtherPin);                              // first to last
void NotifyDispatcherCreated(TGKStateDispatcher* ADispatcher);                      // first to last
void NotifyDispatcherDestroying(TGKStateDispatcher* ADispatcher, bool AFlag);       // last to first
void NotifyDispatcherChanged(TGKStateDispatcher* ADispatcher);                      // first to last
void NotifyOwnedComponentListChanged(platform::TPersistent* AItem);                 // first to last
void NotifyOwnedComponentIndexChanged(platform::TPersistent* AItem, int ANewIndex); // first to last
