#pragma once
// A pin's list of the data types it offers, each with the submit function
// that sends it, in the order added (the type added last is the one a link
// prefers). Negotiations build temporary lists of candidates. Not locked: the
// pin that owns a list guards it with its own lock.

#include <vector>

#include "framework/pins/stream.h"
#include "platform/base/guid.h"

struct TGKPinTypeEntry {
    platform::Guid ID;
    TGKSubmit SubmitFunction; // empty: served by the pin's default dispatcher
};

class TGKPinStreamType {
public:
    virtual ~TGKPinStreamType() = default;

    // An ID already present gets the new function and keeps its position;
    // otherwise the entry is appended.
    void AddType(const platform::Guid& ID, TGKSubmit SubmitFunction);
    // Removes the first entry with ID (later entries move up); nothing when absent.
    void RemoveType(const platform::Guid& ID);
    void SwapPosition(int Index1, int Index2);
    void ClearTypes();

    // Index in 0 .. GetLength() - 1; outside it raises the list index error.
    const platform::Guid& GetID(int Index) const;
    const TGKSubmit& GetSubmitFunc(int Index) const;
    int GetLength() const { return static_cast<int>(Types.size()); }

    std::vector<TGKPinTypeEntry> Types;

private:
    void CheckIndex(int Index) const;
};

// The type candidates of one negotiation; Ordered records that the list has
// already been put into a pin's preference order.
class TGKPinTypeRestricted : public TGKPinStreamType {
public:
    bool Ordered = false;
};
