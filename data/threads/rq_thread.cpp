/*
 * Joins a component's name, or its class name when that is empty, to a thread class name; without
 * an owner the prefix is empty, as in ".TNZClockGen".
 */
#include "data/threads/rq_thread.h"

void GetOwnerName(const platform::TComponent* AOwner, std::string& AName)
{
    AName.clear();
    if (!AOwner) return;
    AName = AOwner->Name();
    if (AName.empty()) AName = AOwner->ClassName();
}

std::string OwnedThreadName(const platform::TComponent* AOwner, const std::string& AThreadClassName)
{
    std::string prefix;
    GetOwnerName(AOwner, prefix);
    return prefix + "." + AThreadClassName;
}
