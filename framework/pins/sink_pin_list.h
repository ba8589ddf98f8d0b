#pragma once
// Lists of sink pins that a source pin keeps: the sinks its values are
// computed from (function sources) and the sinks whose data type it carries
// through (data-type sources). Every access locks the owner source pin; the
// two subclasses also record the owner in the sink's own list of dependants.

#include <vector>

#include "platform/base/ref.h"

class TGKBasicSinkPin;
class TGKSourcePin;

class TGKSinkPinList {
public:
    explicit TGKSinkPinList(TGKSourcePin* AOwner) : FOwner(AOwner) {}
    virtual ~TGKSinkPinList() = default;
    TGKSinkPinList(const TGKSinkPinList&) = delete;
    TGKSinkPinList& operator=(const TGKSinkPinList&) = delete;

    int Count() const;
    TGKBasicSinkPin* Items(int Index) const;
    bool Contains(const TGKBasicSinkPin* APin) const;
    // A copy, for walks that call into the pins.
    std::vector<TGKBasicSinkPin*> Snapshot() const;
    // nil is ignored.
    virtual void Add(TGKBasicSinkPin* APin);
    // Removes the first occurrence.
    virtual void Remove(TGKBasicSinkPin* APin);

protected:
    std::vector<TGKBasicSinkPin*> FList; // not owned
    TGKSourcePin* FOwner;
};

class TGKFunctionSinkPinList final : public TGKSinkPinList {
public:
    using TGKSinkPinList::TGKSinkPinList;
    void Add(TGKBasicSinkPin* APin) override;
    void Remove(TGKBasicSinkPin* APin) override;
};

class TGKDataTypeSinkPinList final : public TGKSinkPinList {
public:
    using TGKSinkPinList::TGKSinkPinList;
    void Add(TGKBasicSinkPin* APin) override;
    void Remove(TGKBasicSinkPin* APin) override;
};
