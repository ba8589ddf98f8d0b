/*
 * Holds the process-wide list of pins with its critical section, both made on first use, and
 * implements the pin list operations. Each operation takes a registry hold for its own duration,
 * so an index or count may be out of date once it has returned.
 */
#include "framework/pin_registry.h"

#include <algorithm>

namespace {

// Kept for the life of the process: pins may end during static destruction.
struct Registry {
    TGKCriticalSection Section;
    TGKInternalPinList AllPins;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}


} // namespace

TGKCriticalSection& GetPinRegistrySection() { return TheRegistry().Section; }

TGKInternalPinList& GetAllPins() { return TheRegistry().AllPins; }

int TGKBasicPinList::Add(TGKBasicPin* APin)
{
    TGKPinRegistryHold hold;
    auto it = std::find(FList.begin(), FList.end(), APin);
    // Adding a listed pin again returns its present index and changes nothing.
    if (it != FList.end()) return static_cast<int>(it - FList.begin());
    FList.push_back(APin);
    return static_cast<int>(FList.size()) - 1;
}

void TGKBasicPinList::Remove(TGKBasicPin* APin)
{
    TGKPinRegistryHold hold;
    auto it = std::find(FList.begin(), FList.end(), APin);
    if (it != FList.end()) FList.erase(it);
}

int TGKBasicPinList::IndexOf(const TGKBasicPin* APin) const
{
    TGKPinRegistryHold hold;
    auto it = std::find(FList.begin(), FList.end(), APin);
    return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

int TGKBasicPinList::Count() const
{
    TGKPinRegistryHold hold;
    return static_cast<int>(FList.size());
}

std::vector<TGKBasicPin*> TGKBasicPinList::Snapshot() const
{
    TGKPinRegistryHold hold;
    // The caller gets a copy to walk without the hold; the copied pointers do not keep the pins
    // alive.
    return FList;
}
