/*
 * Connects drawing layers with the collection items that refer to them. A link item finds the
 * layer list through its collection's owner, resolves a stored index to a layer and registers
 * itself there; the layer keeps these back pointers and owns data cached per link. Both sides undo
 * the connection on destruction: a dying link leaves its layer's list, and a dying layer deletes
 * the links still registered. The layer also takes mouse events from outside and passes them to
 * its own handlers while it is active.
 */
#include "scope/draw/draw_layers.h"

#include <algorithm>

#include "framework/locks/lock.h"
#include "platform/classes/filer.h"
#include "platform/classes/typinfo.h"

using namespace platform;

// --- TRQControlDrawLayer ----------------------------------------------------

const TClassInfo& TRQControlDrawLayer::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TRQControlDrawLayer>("TRQControlDrawLayer").Build();
    return info;
}

const TClassInfo& TRQDrawLayers::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TRQDrawLayers>("TRQDrawLayers").Build();
    return info;
}

TRQControlDrawLayer::TRQControlDrawLayer(TComponent* AOwner) : TNZCustomControlItem(AOwner) {}

TRQControlDrawLayer::~TRQControlDrawLayer()
{
    // A host walking its links must not see them half torn down.
    const Ref<IGKLockSection> stop = FLock->StopLock();
    // The link items themselves are deleted, not just detached. Each destructor shrinks FLinkList
    // through RemoveLayerLink, so the loop takes the last entry afresh each time; the check after
    // the delete compares addresses only and makes sure the list gets shorter.
    while (!FLinkList.empty()) {
        TRQLayerCollectionItem* link = FLinkList.back();
        delete link; // removes itself from FLinkList
        if (!FLinkList.empty() && FLinkList.back() == link) FLinkList.pop_back();
    }
    FCachedLayersList.clear();
    FCachedList.clear();
}

TClass TRQControlDrawLayer::GetComponentListClass() const { return &TRQDrawLayers::StaticClassInfo(); }

void TRQControlDrawLayer::DoLayerMouseMove(TShiftState AShift, int AX, int AY)
{
    // An inactive layer drops the event. The coordinates go on unchanged and, unlike for the
    // wheel, are not tested against the bounds.
    if (Active()) MouseMove(AShift, AX, AY);
}

void TRQControlDrawLayer::DoLayerMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Active()) MouseDown(Button, Shift, X, Y);
}

void TRQControlDrawLayer::DoLayerMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Active()) MouseUp(Button, Shift, X, Y);
}

void TRQControlDrawLayer::DoLayerMouseWheelDown(TShiftState AShift, int AX, int AY)
{
    // Strictly inside the bounds: a point on the left or top edge is not ours.
    if (Active() && Left() < AX && AX < Left() + Width() && Top() < AY && AY < Top() + Height())
        DoMouseWheelDown(AShift, {AX, AY});
}

void TRQControlDrawLayer::DoLayerMouseWheelUp(TShiftState AShift, int AX, int AY)
{
    if (Active() && Left() < AX && AX < Left() + Width() && Top() < AY && AY < Top() + Height())
        DoMouseWheelUp(AShift, {AX, AY});
}

void TRQControlDrawLayer::DoLayerMouseEnter()
{
    if (Active()) Perform(CM_MOUSEENTER);
}

void TRQControlDrawLayer::DoLayerMouseLeave()
{
    if (Active()) Perform(CM_MOUSELEAVE);
}

// The two lists run in parallel: the data for the link at position i is at position i of
// FCachedList. The result stays owned by the layer and is null for a link without data.
TObject* TRQControlDrawLayer::GetChachedData(TObject* ALink)
{
    const auto it = std::find(FCachedLayersList.begin(), FCachedLayersList.end(), ALink);
    return it == FCachedLayersList.end() ? nullptr
                                         : FCachedList[static_cast<std::size_t>(it - FCachedLayersList.begin())].get();
}

// Takes ownership of AData. Null removes the link's entry, or does nothing if there is none.
void TRQControlDrawLayer::SetChachedData(TObject* ALink, TObject* AData)
{
    const auto it = std::find(FCachedLayersList.begin(), FCachedLayersList.end(), ALink);
    if (it == FCachedLayersList.end()) {
        if (!AData) return;
        FCachedLayersList.push_back(ALink);
        FCachedList.emplace_back(AData);
        return;
    }
    const auto index = static_cast<std::size_t>(it - FCachedLayersList.begin());
    if (AData) {
        // This destroys the previous data, so AData must be a different object, and pointers
        // fetched earlier through GetChachedData become invalid.
        FCachedList[index].reset(AData);
    } else {
        // Both lists lose the same position, or later entries would pair with the wrong data. The
        // index was taken beforehand because erasing invalidates the iterator.
        FCachedLayersList.erase(it);
        FCachedList.erase(FCachedList.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void TRQControlDrawLayer::ClearLayerCache()
{
    const Ref<IGKLockSection> write = FLock->WriteLock();
    FCachedLayersList.clear();
    FCachedList.clear();
}

void TRQControlDrawLayer::AddLayerLink(TRQLayerCollectionItem* ALink) { FLinkList.push_back(ALink); }

// An unknown link is ignored.
void TRQControlDrawLayer::RemoveLayerLink(TRQLayerCollectionItem* ALink)
{
    const auto it = std::find(FLinkList.begin(), FLinkList.end(), ALink);
    if (it != FLinkList.end()) FLinkList.erase(it);
}

// --- TRQLayerCollectionItem -------------------------------------------------

const TClassInfo& TRQLayerCollectionItem::StaticClassInfo()
{
    // Layer itself is not stored; DefineProperties writes the link as a LayerIndex instead.
    static const TClassInfo& info =
        TClassBuilder<TRQLayerCollectionItem>("TRQLayerCollectionItem")
            // Reading resolves a stored index, so the getter may link.
            .Property(
                "Layer",
                [](const TRQLayerCollectionItem& o) { return const_cast<TRQLayerCollectionItem&>(o).GetLayer(); },
                &TRQLayerCollectionItem::SetLayer)
            .Stored(false)
            .Build();
    return info;
}

TRQLayerCollectionItem::TRQLayerCollectionItem(TCollection* Collection) : TRQCollectionItem(Collection) {}

TRQLayerCollectionItem::~TRQLayerCollectionItem()
{
    const Ref<IGKLockSection> stop = FLock->StopLock();
    // Without this the layer would keep a dangling pointer and delete it again in its own
    // destructor.
    if (FLayer) FLayer->RemoveLayerLink(this);
    FLayer = nullptr;
}

TComponent* TRQLayerCollectionItem::HostControl() const
{
    // Null while the item is in no collection, or when the collection's owner is not a component.
    return Collection() ? dynamic_cast<TComponent*>(Collection()->GetOwner()) : nullptr;
}

TNZComponentItems* TRQLayerCollectionItem::HostLayers() const
{
    auto* host = dynamic_cast<IRQLayerHost*>(HostControl());
    return host ? host->GetLayers() : nullptr;
}

TComponent* TRQLayerCollectionItem::GetLayer()
{
    // Retries an index that could not be resolved when it was set, for instance because the layer
    // did not exist yet; -1 means there is nothing to look up.
    if (!FLayer && FLayerIndex != -1) SetLayerIndex(FLayerIndex);
    return FLayer ? FLayer->GetComponent() : nullptr;
}

void TRQLayerCollectionItem::SetLayer(TComponent* Value)
{
    const TComponent* current = FLayer ? FLayer->GetComponent() : nullptr;
    // Also returns for null on an unlinked item, which leaves a pending FLayerIndex untouched.
    if (Value == current) return;
    // A component that is no IRQDrawItem counts as null and clears the link, whereas a layer
    // refused below leaves the present link as it is.
    auto* layer = dynamic_cast<IRQDrawItem*>(Value);
    if (layer) {
        // A layer must be another control of the host's own layer list.
        if (Value == HostControl() || layer->GetComponentList() != HostLayers()) return;
    }
    if (FLayer) FLayer->RemoveLayerLink(this);
    FLayerIndex = -1;
    FLayer = nullptr;
    if (layer) {
        FLayer = layer;
        layer->AddLayerLink(this);
        FLayerIndex = layer->GetIndex();
    }
}

// A linked item asks the layer for its present position, so the index follows when layers are
// reordered; the stored number serves only while unlinked.
int TRQLayerCollectionItem::GetLayerIndex() { return FLayer ? FLayer->GetIndex() : FLayerIndex; }

void TRQLayerCollectionItem::SetLayerIndex(int Value)
{
    FLayerIndex = Value;
    TNZComponentItems* layers = HostLayers();
    // Without a host list only the number is kept, for GetLayer to resolve later.
    if (!layers) return;
    if (Value >= 0 && Value < layers->Count()) {
        SetLayer(layers->GetItem(Value)->GetComponent());
    } else {
        // No layer at that position: the item stays unlinked and keeps the
        // index for a later look-up.
        const int keep = Value;
        // Dropping an existing link resets FLayerIndex to -1, hence the saved copy. Index 3 in a
        // list of two layers stays 3 and can link once a fourth layer exists.
        SetLayer(nullptr);
        FLayerIndex = keep;
    }
}

std::string TRQLayerCollectionItem::GetDisplayName()
{
    if (FLayer) return FLayer->GetName();
    return inherited::GetDisplayName();
}

void TRQLayerCollectionItem::DefineProperties(TFiler& Filer)
{
    inherited::DefineProperties(Filer);
    // The reader goes through SetLayerIndex, so a position read before its layer exists is kept as
    // pending.
    Filer.DefineProperty(
        "LayerIndex", [this](TReader& Reader) { SetLayerIndex(Reader.ReadInteger()); },
        [this](TWriter& Writer) { Writer.WriteInteger(GetLayerIndex()); }, true);
}
