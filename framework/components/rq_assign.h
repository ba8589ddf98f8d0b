#pragma once
// Copy by type information: what Assign between two objects of one base family
// does. Every published property of Dest, in name order, gets Source's value
// when it is stored and has a writer (events included); object-valued
// properties are copied into Dest's existing objects, except components and
// the framework's locked objects (pins, pin lists, dispatchers), which are
// never copied. A property Source lacks raises the class library's
// "Property <name> does not exist"; those before it stay copied.

#include "framework/components/rq_lock.h"
#include "platform/classes/persistent.h"

// SkipName leaves the "Name" property alone (components keep their names).
void AssignPublishedProperties(platform::TObject* Dest, platform::TObject* Source, bool SkipName);

// Assign of a base of the family Family: under Dest's write section, a Source
// of the family is copied by type information; any other goes to Inherited
// (the class library's Assign, which raises for sources it cannot copy).
template <class Family, class Inherited>
void RQAssign(IRQLock& DestLock, Family* Dest, platform::TPersistent* Source, bool SkipName, Inherited AInherited)
{
    const platform::Ref<IGKLockSection> section = DestLock.WriteLock();
    if (auto* source = dynamic_cast<Family*>(Source))
        AssignPublishedProperties(Dest, source, SkipName);
    else
        AInherited(Source);
}
