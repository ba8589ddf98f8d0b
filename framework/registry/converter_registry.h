#pragma once
// The process-wide registry of format converters: at most one converter class
// per (input type, output type) pair. Link negotiation walks it from the last
// entry to the first, so of several converters that could serve a link the
// one registered last wins. Filled at start-up; an entry is never removed.

#include "platform/base/guid.h"
#include "platform/classes/object.h"

// A class reference of a format converter (a TGKFormatConverter class); made
// by its parameterless constructor (TClassInfo::CreateComponent (nil)).
using TGKFormatConverterClass = platform::TClass;

struct TGKTypeConverterEntry {
    platform::Guid InputID;
    platform::Guid OutputID;
    TGKFormatConverterClass ConverterClass = nullptr;
};

// -1 when the pair is not registered.
int IndexOfTypeConverter(const platform::Guid& InputID, const platform::Guid& OutputID);
// A registered pair gets the new class in place; otherwise an entry is appended.
void RegisterTypeConverter(const platform::Guid& InputID, const platform::Guid& OutputID,
                           TGKFormatConverterClass ConverterClass);
// nil when the pair is not registered.
TGKFormatConverterClass FindTypeConverter(const platform::Guid& InputID, const platform::Guid& OutputID);

int GetTypeConverterCount();
// A copy of entry Index (0 .. GetTypeConverterCount() - 1, in registration order).
TGKTypeConverterEntry GetTypeConverterEntry(int Index);

// Empties the registry (the pin framework's finalisation).
void ClearTypeConverters();
