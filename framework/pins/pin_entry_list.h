#pragma once
// The records a source pin keeps for its links: one entry per linked sink,
// the snapshot of a broadcast, and the owning list of entries. Not locked:
// the pin that owns a list guards it with its own lock (only the published
// count may be read without it).

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "framework/pins/stream.h"
#include "platform/base/guid.h"
#include "platform/base/ref.h"

class TGKBasicPin;
class IGKFormatConverter;

struct TGKPinEntry {
    TGKBasicPin* ConnectionPin = nullptr;  // where deliveries go: the sink, or a converter's input pin
    TGKBasicPin* RealPin = nullptr;        // the linked sink
    TGKBasicPin* NotifyAfterPin = nullptr; // the sink after which this one is served, or nil
    platform::Guid ConnectedID;            // the link's data type
    TGKSubmit SubmitFunction;              // the source's submit function for ConnectedID
    int ModificationLevel = 0;             // notify-order weight, 0 when linked
};
using PGKPinEntry = TGKPinEntry*;

// One element of a broadcast's snapshot; Converter keeps the converter that
// serves the link alive while the broadcast runs. (Destroying one needs the
// converter's declaration.)
struct TGKNotifyPinEntry {
    TGKPinEntry Entry;
    platform::Ref<IGKFormatConverter> Converter;
    // The sink answered that its data changed: its level rises once the
    // broadcast is over.
    bool DataChanged = false;
};
using TGKPinEntryListNotifyArray = std::vector<TGKNotifyPinEntry>;

// Owns its entries: they are made by Add and freed when removed. Entry
// pointers stay valid while the entry is in the list, whatever else moves.
class TGKPinEntryList {
public:
    // Appends a new entry; the caller fills every field.
    PGKPinEntry Add();
    // Frees Item and removes it; its former index, or -1 when it is not in the list.
    int Remove(PGKPinEntry Item);
    // Frees and removes entry Index.
    void Delete(int Index);
    void Clear();
    // The first entry whose RealPin is APin; nil when none.
    PGKPinEntry GetItemByPin(const TGKBasicPin* APin) const;

    int Count() const { return static_cast<int>(FItems.size()); }
    // The count as of the last change, readable without the owner's lock
    // (by a sender asking whether anything is linked at all).
    int PublishedCount() const { return FPublishedCount.load(std::memory_order_acquire); }
    // Index in 0 .. Count() - 1; outside it raises the list index error.
    PGKPinEntry Items(int Index) const;
    int IndexOf(const TGKPinEntry* Item) const;
    // Moves entry CurIndex to NewIndex; the entries between shift by one.
    void Move(int CurIndex, int NewIndex);
    void Exchange(int Index1, int Index2);
    // Sorts by Less on the entries; equal entries keep no defined order.
    void Sort(const std::function<bool(const TGKPinEntry&, const TGKPinEntry&)>& Less);

private:
    void CheckIndex(int Index) const;
    void Publish() { FPublishedCount.store(static_cast<int>(FItems.size()), std::memory_order_release); }
    std::vector<std::unique_ptr<TGKPinEntry>> FItems;
    std::atomic<int> FPublishedCount{0};
};
