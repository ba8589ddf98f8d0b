#pragma once
// The class registry: classes that a stored description may name are
// registered once (at start-up) and then found by name, ignoring case.
// Registering is safe from any thread; lookups too.

#include <string_view>

#include "platform/classes/object.h"

namespace platform {

class TComponent;

// Registering a class again, or another class of the same name, changes nothing.
void RegisterClass(TClass AClass);
template <class... T>
void RegisterClasses()
{
    (RegisterClass(&T::StaticClassInfo()), ...);
}
void UnRegisterClass(TClass AClass);

// Null when no class of that name is registered.
TClass GetClass(std::string_view ClassName);
// Raises EClassNotFound "Class <name> not found" when none is registered.
TClass FindClass(std::string_view ClassName);

// Ancestry by class name: whether the registered class ClassName is, or
// descends from, a class named AncestorName.
bool ClassInheritsFrom(std::string_view ClassName, std::string_view AncestorName);

// Creates a component of a registered class, AfterConstruction included;
// raises EClassNotFound for an unknown name and EFilerError for a class that
// is not a component.
TComponent* CreateComponentByClassName(std::string_view ClassName, TComponent* AOwner);

} // namespace platform
