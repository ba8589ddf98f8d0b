#pragma once
// A counted list of locked objects (pins), used to collect chains of pins.
// It frees itself when its last reference goes.

#include <vector>

#include "platform/base/ref.h"

class TGKObject;

class IGKObjectList : public virtual platform::RefCounted {
public:
    virtual void SetItem(int Index, TGKObject* Item) = 0;
    virtual TGKObject* GetItem(int Index) const = 0;
    virtual int GetCount() const = 0;
    virtual void Add(TGKObject* AList) = 0;
};

class TGKObjectList final : public IGKObjectList {
public:
    static platform::Ref<TGKObjectList> Create() { return platform::Ref<TGKObjectList>(new TGKObjectList); }

    // Index in 0 .. GetCount() - 1; outside it raises the list index error.
    void SetItem(int Index, TGKObject* Item) override;
    TGKObject* GetItem(int Index) const override;
    int GetCount() const override { return static_cast<int>(FList.size()); }
    void Add(TGKObject* AList) override { FList.push_back(AList); }

private:
    void CheckIndex(int Index) const;
    std::vector<TGKObject*> FList; // not owned
};
