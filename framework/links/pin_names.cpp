/*
 * Finds pins by walking the published class properties of components and builds their names from
 * the property paths. FindPath looks for one object and stops at the first match, while
 * CollectPins gathers all pins of a class; both go into pin lists and nested persistent objects,
 * and a visited set keeps them from circling. Pin lists are read through Entries, so a walk for
 * names does not drop placeholders. ListConnectablePins runs the collection over everything below
 * the root and keeps the pins that can be linked.
 */
#include "framework/links/pin_names.h"

#include <functional>
#include <set>
#include <stdexcept>
#include <utility>

#include "framework/links/pin_list.h"
#include "framework/registry/root_component.h"
#include "platform/classes/typinfo.h"

using platform::TComponent;
using platform::TObject;

namespace {

// Objects nested deeper below a component are not walked for pin names.
constexpr int kMaxPinNameDepth = 20;

bool IsClassOrDescendant(TObject* AObject, const std::string& AClassName)
{
    return AObject && AObject->ClassType()->InheritsFrom(std::string_view(AClassName));
}

bool IsDestroyingComponent(TObject* AObject)
{
    // Objects that are not components count as not being destroyed, so the walk goes on into them.
    auto* c = dynamic_cast<TComponent*>(AObject);
    return c && c->ComponentState().Contains(platform::csDestroying);
}

bool IsWalkedPersistent(TObject* AObject)
{
    // Components are left out because a property may just refer to one that stands elsewhere, and
    // its pins would then get a path below the wrong component.
    return dynamic_cast<platform::TPersistent*>(AObject) && !dynamic_cast<TComponent*>(AObject);
}

std::string FindPath(TObject* AObject, const std::string& AClassName, TObject* ATarget, std::set<TObject*>& AVisited,
                     const std::string& APrefix)
{
    if (IsDestroyingComponent(AObject)) return {};
    for (const platform::TPropInfo* prop : platform::GetPropList(AObject)) {
        if (prop->Kind() != platform::tkClass || !prop->GetObj) continue;
        TObject* value = prop->GetObj(*AObject);
        if (!value) continue;
        // A direct match needs no class check; AClassName only filters the entries of pin lists
        // below.
        if (value == ATarget) return APrefix + prop->Name;
        if (auto* list = dynamic_cast<TGKPinList*>(value)) {
            const auto entries = list->Entries();
            // An entry's path ends in its display name, for example "OutputPins.Pin [0]".
            for (std::size_t i = 0; i < entries.size(); ++i)
                if (entries[i].second == ATarget && IsClassOrDescendant(ATarget, AClassName))
                    return APrefix + prop->Name + "." + list->GetPinName(static_cast<int>(i));
            continue;
        }
        // The insert fails for an object met before, which ends cycles and also saves walking a
        // shared object twice.
        if (IsWalkedPersistent(value) && AVisited.insert(value).second) {
            std::string path = FindPath(value, AClassName, ATarget, AVisited, APrefix + prop->Name + ".");
            if (!path.empty()) return path;
        }
    }
    return {};
}

struct NamedPin {
    std::string Name;
    TGKBasicPin* Pin;
};

void CollectPins(TObject* AObject, const std::string& AClassName, const std::string& APrefix, bool AIdentNames,
                 std::set<TObject*>& AVisited, int ADepth, std::vector<NamedPin>& AOut)
{
    // The exception is caught one level up, so it cuts off only the branch that is too deep and
    // the remaining properties are still listed.
    if (ADepth > kMaxPinNameDepth) throw std::runtime_error("pin names nested too deeply");
    for (const platform::TPropInfo* prop : platform::GetPropList(AObject)) {
        if (prop->Kind() != platform::tkClass || !prop->GetObj) continue;
        TObject* value = prop->GetObj(*AObject);
        if (!value) continue;
        const std::string path = APrefix + prop->Name;
        if (auto* list = dynamic_cast<TGKPinList*>(value)) {
            const auto entries = list->Entries();
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (!IsClassOrDescendant(entries[i].second, AClassName)) continue;
                const int index = static_cast<int>(i);
                // For entry 0 of "OutputPins" this gives "OutputPins._Pin0" as the ident name and
                // "OutputPins.Pin [0]" or the given name for display.
                AOut.push_back({path + (AIdentNames ? "._Pin" + std::to_string(index) : "." + list->GetPinName(index)),
                                entries[i].second});
            }
        } else if (IsClassOrDescendant(value, AClassName)) {
            // The cast gives null when AClassName names a class that is not a pin, so users of Pin
            // must test it.
            AOut.push_back({path, dynamic_cast<TGKBasicPin*>(value)});
        } else if (IsWalkedPersistent(value) && AVisited.insert(value).second) {
            try {
                CollectPins(value, AClassName, path + ".", AIdentNames, AVisited, ADepth + 1, AOut);
            } catch (...) {
                // a failing branch ends there; the rest is still listed
            }
        }
    }
}

bool CollectNamedPins(TComponent* AComponent, const std::string& AClassName, bool AIdentNames,
                      std::vector<NamedPin>& AOut)
{
    std::set<TObject*> visited;
    try {
        CollectPins(AComponent, AClassName, "", AIdentNames, visited, 0, AOut);
    } catch (...) {
        // Only a failure at the component's own level gets here, as nested ones are swallowed in
        // CollectPins. Pins found before it stay in AOut.
        return false;
    }
    return true;
}

void ForEachOwned(TComponent* AComponent, const std::function<void(TComponent*)>& AProc)
{
    for (int i = 0; i < AComponent->ComponentCount(); ++i) {
        TComponent* c = AComponent->Components(i);
        // The component is handled before the ones it owns, and the starting component itself is
        // not passed to AProc.
        AProc(c);
        ForEachOwned(c, AProc);
    }
}

} // namespace

std::string FindPropertyPath(TComponent* AComponent, const std::string& AClassName, TObject* ATarget)
{
    if (!AComponent || !ATarget) return {};
    try {
        std::set<TObject*> visited;
        return FindPath(AComponent, AClassName, ATarget, visited, "");
    } catch (...) {
        // A failed walk looks the same to the caller as an object that was not found: an empty
        // path.
        return {};
    }
}

std::string PinPropertyPath(TComponent* AOwner, TGKBasicPin* APin, bool AIdent)
{
    if (AIdent) {
        TGKPinList* list = APin->GetOwnerPinList();
        // The path is relative to AOwner, so a list of another component cannot supply it. In that
        // case, or when the pin is no longer listed, the general search below is used.
        if (list && list->GetOwnerComponent() == AOwner) {
            const int index = list->IndexOf(APin);
            if (index >= 0) return list->GetPropertyPath() + "._Pin" + std::to_string(index);
        }
    }
    return FindPropertyPath(AOwner, "TGKPin", APin);
}

bool CollectPinNames(TComponent* AComponent, const std::string& AClassName, std::vector<std::string>& AList,
                     bool AIdentNames)
{
    std::vector<NamedPin> pins;
    const bool result = CollectNamedPins(AComponent, AClassName, AIdentNames, pins);
    // Names found before a failure are still handed over, so AList can grow even when the result
    // is false.
    for (NamedPin& p : pins)
        AList.push_back(std::move(p.Name));
    return result;
}

bool ListConnectablePins(std::vector<std::string>& AList, TComponent* ARoot, TGKBasicPin* APin, int Options,
                         const std::string& APrefix, const std::string& ASeparator)
{
    // Starts from the root whatever component was given, so pins of the whole form are offered.
    TComponent* root = GetRootComponent(ARoot);
    if (!root || !APin) return false;
    bool result = true;
    ForEachOwned(root, [&](TComponent* c) {
        std::vector<NamedPin> pins;
        // A component that fails makes the result false, but its partial pins and the other
        // components are still listed.
        if (!CollectNamedPins(c, "TGKPin", (Options & lcpIdentNames) != 0, pins)) result = false;
        for (const NamedPin& p : pins) {
            // A pin reached through a property of a component that does not own it is skipped; it
            // would otherwise appear under a wrong name or twice.
            if (!p.Pin || p.Pin == APin || p.Pin->GetOwner() != c) continue;
            bool linkable;
            // lcpNoDependants has an effect only together with lcpCompatible; without the latter
            // CanConnectTo decides alone.
            if (Options & lcpCompatible)
                linkable =
                    APin->IsCompatible(p.Pin, true) && (!(Options & lcpNoDependants) || !APin->DirectDependsOn(p.Pin));
            else
                linkable = APin->CanConnectTo(p.Pin, true);
            if (!linkable) continue;
            std::string name = c->Name() + ASeparator + p.Name;
            // With prefix "Form1" and separator "." a pin is listed as "Form1.Scope.OutputPins.Pin
            // [0]"; without a prefix the name starts at the component.
            AList.push_back(APrefix.empty() ? name : APrefix + ASeparator + name);
        }
    });
    return result;
}

bool ListConnectablePins(std::vector<std::string>& AList, TGKBasicPin* APin, const std::string& ASeparator, int Options)
{
    TComponent* owner = APin ? APin->GetOwner() : nullptr;
    if (!owner) return false;
    return ListConnectablePins(AList, owner, APin, Options, {}, ASeparator);
}
