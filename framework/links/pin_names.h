#pragma once
// The names by which pins are stored and found. A pin is named by its root
// component, its owner component and the published properties that lead from
// the owner to it ("Form1.KRWavePlayer1.OutputPin"); a pin of a pin list adds
// "._Pin" and its index (the ident name, "Form1.KRSpectrum1.OutputPins._Pin0")
// or "." and its display name in the list (the display name,
// "Form1.KRSpectrum1.OutputPins.Pin [0]"). Stored links use both, and the
// lookups below find a pin, real or placeholder, by either.

#include <string>
#include <vector>

#include "framework/pins/basic_pin.h"
#include "framework/registry/pin_registry.h"
#include "platform/classes/component.h"

// The names of the published object properties that lead from AComponent to
// ATarget, joined by "."; for a pin of a pin list (whose class is or descends
// from AClassName) the list's path, "." and the pin's display name. Empty
// when ATarget cannot be reached (or the walk raised).
std::string FindPropertyPath(platform::TComponent* AComponent, const std::string& AClassName,
                             platform::TObject* ATarget);

// The path of APin below its owner: display form, or with AIdent the ident
// form ("._Pin" and the index for a pin of its owner's pin list).
std::string PinPropertyPath(platform::TComponent* AOwner, TGKBasicPin* APin, bool AIdent);

// Adds every pin reachable from AComponent's published properties (objects
// whose class descends from AClassName), named relative to AComponent; the
// pins of a pin list by ident ("._Pin0") or display name. False when reading
// AComponent's own properties raised.
bool CollectPinNames(platform::TComponent* AComponent, const std::string& AClassName, std::vector<std::string>& AList,
                     bool AIdentNames);

// Options of ListConnectablePins.
enum : int {
    lcpCompatible = 1,   // IsCompatible rather than CanConnectTo
    lcpIdentNames = 2,   // ident names rather than display names
    lcpNoDependants = 4, // with lcpCompatible: leave out pins APin directly depends on
};

// The pins of the components under ARoot's root (recursively through owned
// components) that APin may link to, as component name + ASeparator + pin
// name, with APrefix + ASeparator in front when APrefix is given. False when
// some walk failed.
bool ListConnectablePins(std::vector<std::string>& AList, platform::TComponent* ARoot, TGKBasicPin* APin, int Options,
                         const std::string& APrefix, const std::string& ASeparator);
// The same from the root of APin's owner, without prefix.
bool ListConnectablePins(std::vector<std::string>& AList, TGKBasicPin* APin, const std::string& ASeparator,
                         int Options);
