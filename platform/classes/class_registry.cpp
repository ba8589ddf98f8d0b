/*
 * Holds one list of classes behind a mutex and finds them by a linear search that ignores case.
 * GetClass does the search, and FindClass, ClassInheritsFrom and CreateComponentByClassName build
 * on it. The lock is released before a found class is used, so a constructor run by
 * CreateComponent can itself register or look up classes.
 */
#include "platform/classes/class_registry.h"

#include <mutex>
#include <vector>

#include "platform/classes/component.h"
#include "platform/classes/errors.h"
#include "platform/classes/typinfo.h"

namespace platform {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<TClass> classes;
};

Registry& registry()
{
    static Registry* r = new Registry; // kept to the end: classes may be looked up during exit
    return *r;
}

} // namespace

void RegisterClass(TClass AClass)
{
    if (!AClass) return;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The first class of a name wins: with TFoo listed, a different class named tfoo is dropped
    // without an error.
    for (TClass c : r.classes)
        if (c == AClass || SameText(c->ClassName(), AClass->ClassName())) return;
    r.classes.push_back(AClass);
}

void UnRegisterClass(TClass AClass)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Matches by pointer, so a class that was turned away for its name does not remove the one
    // listed.
    std::erase(r.classes, AClass);
}

TClass GetClass(std::string_view ClassName)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (TClass c : r.classes)
        if (SameText(c->ClassName(), ClassName)) return c;
    return nullptr;
}

TClass FindClass(std::string_view ClassName)
{
    TClass c = GetClass(ClassName);
    if (!c) throw EClassNotFound("Class " + std::string(ClassName) + " not found");
    return c;
}

bool ClassInheritsFrom(std::string_view ClassName, std::string_view AncestorName)
{
    TClass c = GetClass(ClassName);
    return c && c->InheritsFrom(AncestorName);
}

TComponent* CreateComponentByClassName(std::string_view ClassName, TComponent* AOwner)
{
    TClass c = FindClass(ClassName);
    if (!c->IsComponentClass()) throw EFilerError("Class " + c->ClassName() + " is not a component class");
    return c->CreateComponent(AOwner);
}

} // namespace platform
