/*
 * Holds the list of pins and answers lookups by address, ident name or display name, all under the
 * pin-registry section. A linked list keeps the order added, and a hash index maps each pin to its
 * node. GetByNameCreate ties the lookups together: ident name first, then display name, then a new
 * placeholder.
 */
#include "framework/registry/pin_registry.h"

#include <algorithm>

#include "framework/pins/basic_pin.h"
#include "framework/links/unloaded_pin.h"

namespace {

// Kept for the life of the process: pins may end during static destruction.
struct Registry {
    // Add calls IndexOf while holding the section, so the same thread must be able to enter it
    // again.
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
    if (FIndex.count(APin)) return IndexOf(APin);
    FList.push_back(APin);
    // List iterators survive the adding and removing of other pins, which is what lets the index
    // store them; a vector's would not.
    FIndex.emplace(APin, std::prev(FList.end()));
    return static_cast<int>(FList.size()) - 1;
}

void TGKBasicPinList::Remove(TGKBasicPin* APin)
{
    TGKPinRegistryHold hold;
    auto it = FIndex.find(APin);
    if (it == FIndex.end()) return;
    // The node goes first, because the iterator to it is read from the index entry erased next.
    FList.erase(it->second);
    FIndex.erase(it);
}

int TGKBasicPinList::IndexOf(const TGKBasicPin* APin) const
{
    TGKPinRegistryHold hold;
    // A miss is answered by the index alone, but a hit still walks the list to count its position.
    if (!FIndex.count(APin)) return -1;
    auto it = std::find(FList.begin(), FList.end(), APin);
    return static_cast<int>(std::distance(FList.begin(), it));
}

int TGKBasicPinList::Count() const
{
    TGKPinRegistryHold hold;
    return static_cast<int>(FList.size());
}

// The copy keeps no pin alive: once the section is left, a pin in it may be freed by another
// thread.
std::vector<TGKBasicPin*> TGKBasicPinList::Snapshot() const
{
    TGKPinRegistryHold hold;
    return {FList.begin(), FList.end()};
}

namespace {

// "Form1.Edit1.Out" gives "Edit1.Out"; a name without a dot gives an empty string.
std::string WithoutFirstSegment(const std::string& AName)
{
    const auto dot = AName.find('.');
    return dot == std::string::npos ? std::string() : AName.substr(dot + 1);
}

} // namespace

TGKBasicPin* TGKBasicPinList::GetByIdentName(platform::TComponent* ARoot, const std::string& APinName) const
{
    const std::string shortName = WithoutFirstSegment(APinName);
    TGKPinRegistryHold hold;
    for (TGKBasicPin* pin : FList) {
        platform::TComponent* root = pin->GetRoot();
        const std::string identWithRoot = pin->GetFullIdentName(true);
        // A pin under another root matches only by its full rooted name, and only if that root's
        // name differs from ARoot's. With equal root names the text could not tell the two apart,
        // so the pin is passed over.
        if (root && ARoot && root != ARoot) {
            if (pin->GetRootName() != ARoot->Name() && identWithRoot == APinName) return pin;
            continue;
        }
        if ((!ARoot || pin->GetRootName() == ARoot->Name()) && pin->GetFullIdentName(false) == APinName) return pin;
        // The shortened form drops a leading segment: "Main.Form1.Out" also finds a pin whose
        // rooted name is "Form1.Out". The empty check keeps an undotted name from matching a pin
        // with an empty one.
        if (identWithRoot == APinName || (!shortName.empty() && identWithRoot == shortName)) return pin;
    }
    return nullptr;
}

TGKBasicPin* TGKBasicPinList::GetByDisplayName(platform::TComponent* ARoot, const std::string& APinName) const
{
    TGKPinRegistryHold hold;
    for (TGKBasicPin* pin : FList) {
        platform::TComponent* root = pin->GetRoot();
        // A pin without a root stays a candidate whatever ARoot is.
        if (root && ARoot && root != ARoot) continue;
        if (pin->GetFullName(false) == APinName || pin->GetFullName(true) == APinName) return pin;
    }
    return nullptr;
}

TGKBasicPin* TGKInternalPinList::GetByNameCreate(platform::TComponent* ARoot, TGKPinType AType,
                                                 const std::string& APinIdentName, const std::string& APinDisplayName,
                                                 const std::string& ACreatedFrom)
{
    if (APinIdentName.empty()) return nullptr;
    if (TGKBasicPin* pin = GetByIdentName(ARoot, APinIdentName)) return pin;
    if (TGKBasicPin* pin = GetByDisplayName(ARoot, APinDisplayName)) return pin;
    // Made after the section is left: a new pin enters the list itself.
    return TGKUnloadedPin::Make(ARoot, AType, APinIdentName, APinDisplayName, ACreatedFrom);
}
