#pragma once
// The process-wide registry of data types. A data type is named by the GUID of
// its stream interface and carries a display name, how a link of that type is
// drawn in a link editor, and the registry's send function that serves pins
// which offer the type without a submit function of their own.
//
// The registry is filled by the start-up of the units that define types,
// before any pin is linked, and read afterwards. An entry is never removed;
// registering again overwrites its fields.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/pins/stream.h"
#include "platform/base/guid.h"

struct TGKStreamTypeEntry {
    platform::Guid ID;
    std::string Name;
    bool HasColor = false;
    std::int32_t Color = 0; // a TColor value
    float Thickness = 0;
    TGKGlobalSubmit SendFunction = nullptr;
};

// Index of the entry with ID; an entry with that ID, an empty name, no colour
// and no send function is appended when there is none.
int FindOrAddStreamType(const platform::Guid& ID);
void RegisterStreamTypeName(const platform::Guid& ID, const std::string& Name);
void RegisterStreamType(const platform::Guid& ID, const std::string& Name, std::int32_t Color, float Thickness);
void RegisterStreamTypeSendFunction(const platform::Guid& ID, TGKGlobalSubmit SendFunction);

// "NIL ID" for the null GUID (whatever is registered for it); else the name of
// the entry with ID, also when that name is empty; else DataTypeIDToText (ID).
std::string GetStreamTypeName(const platform::Guid& ID);
// The braced upper-case text form: {2BFF1BE1-1698-4CFA-A427-9E0801C5B357}.
std::string DataTypeIDToText(const platform::Guid& ID);

// Reading the registry: a copy of the entry with ID, or nothing.
std::optional<TGKStreamTypeEntry> FindStreamType(const platform::Guid& ID);
// The send function of ID's entry; nil when there is none.
TGKGlobalSubmit GetStreamTypeSendFunction(const platform::Guid& ID);
int GetStreamTypeCount();
// A copy of entry Index (0 .. GetStreamTypeCount() - 1, in registration order).
TGKStreamTypeEntry GetStreamTypeEntry(int Index);

// Empties the registry (the pin framework's finalisation).
void ClearStreamTypes();
