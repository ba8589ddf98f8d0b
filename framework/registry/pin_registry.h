#pragma once
// The process-wide pin registry: its section and the list of every pin.
//
// The pin-registry section guards the list of all pins, the placeholder list
// and the dispatcher lists. It is innermost: code that holds it takes no
// other lock (name lookups call only lock-free name getters of the pins).
// A pin enters the list of all pins once it is fully built and leaves it as
// its destruction begins, so every listed pin can be called; adding and
// removing a pin costs the same however many pins exist.

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/locks/critical_section.h"

class TGKBasicPin;
enum TGKPinType : int;
namespace platform {
class TComponent;
}

TGKCriticalSection& GetPinRegistrySection();

// Holds the pin-registry section for a scope.
class TGKPinRegistryHold {
public:
    TGKPinRegistryHold() { GetPinRegistrySection().Enter(); }
    ~TGKPinRegistryHold() { GetPinRegistrySection().Leave(); }
    TGKPinRegistryHold(const TGKPinRegistryHold&) = delete;
    TGKPinRegistryHold& operator=(const TGKPinRegistryHold&) = delete;
};

// A list of pins guarded by the pin-registry section; it does not own them.
// Name lookups are added by the link storage.
class TGKBasicPinList {
public:
    virtual ~TGKBasicPinList() = default;

    // Appends APin unless it is already listed; its index.
    int Add(TGKBasicPin* APin);
    // Removes APin; nothing when it is not listed.
    void Remove(TGKBasicPin* APin);
    int IndexOf(const TGKBasicPin* APin) const;
    int Count() const;
    // A copy of the list, for walks that call into the pins.
    std::vector<TGKBasicPin*> Snapshot() const;

    // The first pin stored under the ident name APinName (with or without its
    // root's name) as seen from ARoot; nil when none.
    TGKBasicPin* GetByIdentName(platform::TComponent* ARoot, const std::string& APinName) const;
    // The first pin under ARoot whose display name, with or without root, is APinName.
    TGKBasicPin* GetByDisplayName(platform::TComponent* ARoot, const std::string& APinName) const;

protected:
    // In the order added (lookups answer the first match); the index finds a
    // pin's place without a walk.
    std::list<TGKBasicPin*> FList;
    std::unordered_map<const TGKBasicPin*, std::list<TGKBasicPin*>::iterator> FIndex;
};

// The list of all pins: every pin, real and placeholder, from its
// construction until its destruction begins.
class TGKInternalPinList : public TGKBasicPinList {
public:
    // The pin of that ident name, else of that display name, else a new
    // placeholder standing for it; nil for an empty ident name.
    TGKBasicPin* GetByNameCreate(platform::TComponent* ARoot, TGKPinType AType, const std::string& APinIdentName,
                                 const std::string& APinDisplayName, const std::string& ACreatedFrom);
};

TGKInternalPinList& GetAllPins();
