#pragma once
// The chart's main X and Y axes and their additional axes. Each main axis
// carries a collection of additional axes of its kind; an additional axis
// is a full axis view of the chart, made and freed with its collection
// item, and placed outside the axes made before it. Channels and elements
// choose an axis by index: 0 the main axis, k its k-th additional axis.

#include <memory>

#include "framework/components/rq_collection.h"
#include "scope/axes/x_axis.h"
#include "scope/axes/y_axis.h"

class TNZScopeYAxesCollection;
class TNZScopeXAxesCollection;

class TNZScopeYAxis : public TNZBasicScopeYAxis {
    PLATFORM_CLASS(TNZScopeYAxis, TNZBasicScopeYAxis)
public:
    explicit TNZScopeYAxis(INZDisplayHost* AScope);
    ~TNZScopeYAxis() override;
    TNZScopeYAxesCollection* AdditionalAxes() const { return FAdditionalAxes.get(); }
    void SetAdditionalAxes(TNZScopeYAxesCollection* Value);

private:
    std::unique_ptr<TNZScopeYAxesCollection> FAdditionalAxes;
};

class TNZScopeXAxis : public TNZBasicScopeXAxis {
    PLATFORM_CLASS(TNZScopeXAxis, TNZBasicScopeXAxis)
public:
    explicit TNZScopeXAxis(INZDisplayHost* AScope);
    ~TNZScopeXAxis() override;
    TNZScopeXAxesCollection* AdditionalAxes() const { return FAdditionalAxes.get(); }
    void SetAdditionalAxes(TNZScopeXAxesCollection* Value);

private:
    std::unique_ptr<TNZScopeXAxesCollection> FAdditionalAxes;
};

class TNZScopeYAxesCollectionItem;
class TNZScopeXAxesCollectionItem;

// Additional axes show no grid by default (grey lines, a silver zero line).
class TNZAdditionalScopeYAxis : public TNZBasicScopeYAxis {
    PLATFORM_CLASS(TNZAdditionalScopeYAxis, TNZBasicScopeYAxis)
public:
    TNZAdditionalScopeYAxis(INZDisplayHost* AScope, TNZScopeYAxesCollectionItem* AOwnerItem);
    platform::TPersistent* GetOwner() override;

private:
    TNZScopeYAxesCollectionItem* FOwnerItem;
};

class TNZAdditionalScopeXAxis : public TNZBasicScopeXAxis {
    PLATFORM_CLASS(TNZAdditionalScopeXAxis, TNZBasicScopeXAxis)
public:
    TNZAdditionalScopeXAxis(INZDisplayHost* AScope, TNZScopeXAxesCollectionItem* AOwnerItem);
    platform::TPersistent* GetOwner() override;

private:
    TNZScopeXAxesCollectionItem* FOwnerItem;
};

class TNZScopeYAxesCollectionItem : public TRQCollectionItem {
    PLATFORM_CLASS(TNZScopeYAxesCollectionItem, TRQCollectionItem)
public:
    explicit TNZScopeYAxesCollectionItem(platform::TCollection* Collection);
    ~TNZScopeYAxesCollectionItem() override;
    void AfterConstruction() override;
    std::string GetDisplayName() override;
    TNZAdditionalScopeYAxis* Axis() const { return FAxis.get(); }
    void SetAxis(TNZAdditionalScopeYAxis* Value) { FAxis->Assign(Value); }

private:
    TNZScopeYAxis* FMain;
    std::unique_ptr<TNZAdditionalScopeYAxis> FAxis;
};

class TNZScopeXAxesCollectionItem : public TRQCollectionItem {
    PLATFORM_CLASS(TNZScopeXAxesCollectionItem, TRQCollectionItem)
public:
    explicit TNZScopeXAxesCollectionItem(platform::TCollection* Collection);
    ~TNZScopeXAxesCollectionItem() override;
    void AfterConstruction() override;
    std::string GetDisplayName() override;
    TNZAdditionalScopeXAxis* Axis() const { return FAxis.get(); }
    void SetAxis(TNZAdditionalScopeXAxis* Value) { FAxis->Assign(Value); }

private:
    TNZScopeXAxis* FMain;
    std::unique_ptr<TNZAdditionalScopeXAxis> FAxis;
};

class TNZScopeYAxesCollection : public TRQCollection {
    PLATFORM_CLASS(TNZScopeYAxesCollection, TRQCollection)
public:
    explicit TNZScopeYAxesCollection(TNZScopeYAxis* AOwner);
    TNZScopeYAxis* MainAxis() const { return FMain; }
    TNZScopeYAxesCollectionItem* Add() { return static_cast<TNZScopeYAxesCollectionItem*>(TRQCollection::Add()); }
    TNZScopeYAxesCollectionItem* GetItem(int Index) const
    {
        return static_cast<TNZScopeYAxesCollectionItem*>(Items(Index));
    }

private:
    TNZScopeYAxis* FMain;
};

class TNZScopeXAxesCollection : public TRQCollection {
    PLATFORM_CLASS(TNZScopeXAxesCollection, TRQCollection)
public:
    explicit TNZScopeXAxesCollection(TNZScopeXAxis* AOwner);
    TNZScopeXAxis* MainAxis() const { return FMain; }
    TNZScopeXAxesCollectionItem* Add() { return static_cast<TNZScopeXAxesCollectionItem*>(TRQCollection::Add()); }
    TNZScopeXAxesCollectionItem* GetItem(int Index) const
    {
        return static_cast<TNZScopeXAxesCollectionItem*>(Items(Index));
    }

private:
    TNZScopeXAxis* FMain;
};
