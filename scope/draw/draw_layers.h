#pragma once
// Draw layers: a control that can also be painted onto another control's
// canvas and take that control's mouse input, so a host can stack several
// such controls as layers of one picture. The host links each layer through
// a collection item (TRQLayerCollectionItem) by reference and by its index in
// the host's layer list; the layer keeps the link items that point at it and
// one cached data object per link for the host.
//
// No host of this kind exists in this system; the machinery stays idle
// unless one is built elsewhere.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/components/rq_collection.h"
#include "platform/classes/set.h"
#include "platform/graphics/canvas.h"
#include "scope/base/component_items.h"

class TRQLayerCollectionItem;

enum TRQDrawLayerOperation { dlmDraw, dlmInvertAlpha, dlmFilter };
using TRQDrawLayerOperations = platform::TSet<TRQDrawLayerOperation>;

class IRQDrawItem : public virtual INZComponentItem {
public:
    virtual void DoLayerBegin(platform::TCanvas* ACanvas, unsigned AWidth, unsigned AHeight, float AXCoeff,
                              float AYCoeff) = 0;
    virtual void DoLayerEnd() = 0;
    virtual void DoLayerDraw(platform::TCanvas* ACanvas, unsigned AWidth, unsigned AHeight, float AXCoeff,
                             float AYCoeff, bool AContoursOnly) = 0;
    virtual void DoLayerMouseMove(platform::TShiftState AShift, int AX, int AY) = 0;
    virtual void DoLayerMouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) = 0;
    virtual void DoLayerMouseUp(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) = 0;
    virtual void DoLayerMouseWheelDown(platform::TShiftState AShift, int AX, int AY) = 0;
    virtual void DoLayerMouseWheelUp(platform::TShiftState AShift, int AX, int AY) = 0;
    virtual void DoLayerMouseEnter() = 0;
    virtual void DoLayerMouseLeave() = 0;
    virtual platform::TObject* GetChachedData(platform::TObject* ALink) = 0;
    virtual void SetChachedData(platform::TObject* ALink, platform::TObject* AData) = 0;
    virtual TRQDrawLayerOperations GetOperations() = 0;
    virtual void AddLayerLink(TRQLayerCollectionItem* ALink) = 0;
    virtual void RemoveLayerLink(TRQLayerCollectionItem* ALink) = 0;
    virtual std::string GetName() = 0;
    virtual platform::Ref<IGKLockSection> WriteLock() = 0;
};

// The component list that holds draw layers.
class TRQDrawLayers : public TNZComponentItems {
    PLATFORM_CLASS(TRQDrawLayers, TNZComponentItems)
public:
    using TNZComponentItems::TNZComponentItems;
};

// A host of layers: the owner of the link items' collection.
class IRQLayerHost {
public:
    virtual ~IRQLayerHost() = default;
    virtual TNZComponentItems* GetLayers() = 0;
};

class TRQControlDrawLayer : public TNZCustomControlItem, public IRQDrawItem {
    PLATFORM_CLASS(TRQControlDrawLayer, TNZCustomControlItem)
public:
    explicit TRQControlDrawLayer(platform::TComponent* AOwner);
    ~TRQControlDrawLayer() override;

    platform::TClass GetComponentListClass() const override;

    void DoLayerBegin(platform::TCanvas*, unsigned, unsigned, float, float) override {}
    void DoLayerEnd() override {}
    void DoLayerDraw(platform::TCanvas*, unsigned, unsigned, float, float, bool) override {}
    void DoLayerMouseMove(platform::TShiftState AShift, int AX, int AY) override;
    void DoLayerMouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override;
    void DoLayerMouseUp(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override;
    void DoLayerMouseWheelDown(platform::TShiftState AShift, int AX, int AY) override;
    void DoLayerMouseWheelUp(platform::TShiftState AShift, int AX, int AY) override;
    void DoLayerMouseEnter() override;
    void DoLayerMouseLeave() override;
    platform::TObject* GetChachedData(platform::TObject* ALink) override;
    // Takes AData over (nil removes the entry); the replaced data is freed.
    void SetChachedData(platform::TObject* ALink, platform::TObject* AData) override;
    void ClearLayerCache();
    TRQDrawLayerOperations GetOperations() override { return {dlmDraw}; }
    void AddLayerLink(TRQLayerCollectionItem* ALink) override;
    void RemoveLayerLink(TRQLayerCollectionItem* ALink) override;
    std::string GetName() override { return Name(); }
    platform::Ref<IGKLockSection> WriteLock() override { return FLock->WriteLock(); }

    int LinkCount() const { return static_cast<int>(FLinkList.size()); }

private:
    bool Active() const { return Visible() && Enabled(); }

    std::vector<TRQLayerCollectionItem*> FLinkList;
    std::vector<platform::TObject*> FCachedLayersList;
    std::vector<std::unique_ptr<platform::TObject>> FCachedList;
};

class TRQLayerCollectionItem : public TRQCollectionItem {
    PLATFORM_CLASS(TRQLayerCollectionItem, TRQCollectionItem)
public:
    explicit TRQLayerCollectionItem(platform::TCollection* Collection);
    ~TRQLayerCollectionItem() override;

    platform::TComponent* GetLayer();
    void SetLayer(platform::TComponent* Value);
    int GetLayerIndex();
    void SetLayerIndex(int Value);
    std::string GetDisplayName() override;
    void DefineProperties(platform::TFiler& Filer) override;

    // The layer, without resolving a stored index.
    IRQDrawItem* Layer() const { return FLayer; }

private:
    TNZComponentItems* HostLayers() const;
    platform::TComponent* HostControl() const;

    IRQDrawItem* FLayer = nullptr;
    int FLayerIndex = -1;
};
