// A pin's offered types, a source pin's link entries and the counted object list.
#include <gtest/gtest.h>

#include <vector>

#include "framework/pins/object_list.h"
#include "framework/pins/pin_entry_list.h"
#include "framework/pins/pin_stream_type.h"
#include "platform/classes/errors.h"

using platform::Guid;
using platform::Ref;

namespace {

// Checks three index-based containers: the types a pin offers, the link entries of a source pin
// and a reference-counted object list. Small helpers build stand-alone inputs, such as identifiers
// that differ in one number, and turn a container into a plain vector, so one comparison covers
// both content and order. Pins and objects are mere made-up addresses, which works because the
// containers only store and compare them.
Guid G(std::uint32_t n) { return Guid{n, 0, 0, {}}; }

// A submit function that answers a tag, so a test can tell which one is stored.
TGKSubmit Tagged(int tag)
{
    // All arguments are ignored, so tests may call it with null pointers; a non-zero tag answers a
    // set with nrDataChanged, zero an empty set.
    return [tag](IGKStream*, PDataTypeID, const Ref<IGKNotifyOperation>&, TGKNotifyState) {
        return tag ? TGKNotifyResult{nrDataChanged} : TGKNotifyResult{};
    };
}

std::vector<std::uint32_t> Ids(const TGKPinStreamType& t)
{
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < t.GetLength(); ++i)
        ids.push_back(t.GetID(i).Data1);
    return ids;
}

// Entries are told apart by their ModificationLevel in these tests.
std::vector<int> Levels(const TGKPinEntryList& l)
{
    std::vector<int> levels;
    for (int i = 0; i < l.Count(); ++i)
        levels.push_back(l.Items(i)->ModificationLevel);
    return levels;
}

// The result must never be dereferenced; FakePin(2) is just the address 0x2000.
TGKBasicPin* FakePin(int n) { return reinterpret_cast<TGKBasicPin*>(static_cast<std::uintptr_t>(0x1000 * n)); }

} // namespace

TEST(PinStreamType, AddingAPresentTypeReplacesOnlyItsFunction)
{
    TGKPinStreamType types;
    types.AddType(G(1), Tagged(0));
    types.AddType(G(2), nullptr);
    types.AddType(G(3), Tagged(0));
    // Type 1 keeps position 0 and gets the new function, so the list still has three types and the
    // call below answers nrDataChanged.
    types.AddType(G(1), Tagged(1));
    EXPECT_EQ(Ids(types), (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_TRUE(types.GetSubmitFunc(0)(nullptr, nullptr, nullptr, {}).Contains(nrDataChanged));
    EXPECT_FALSE(types.GetSubmitFunc(1)) << "a type without a function";
}

TEST(PinStreamType, RemovingKeepsTheOrderOfTheRest)
{
    TGKPinStreamType types;
    for (std::uint32_t n : {1, 2, 3, 4})
        types.AddType(G(n), nullptr);
    // Removing a type that is not present changes nothing and raises nothing.
    types.RemoveType(G(9));
    EXPECT_EQ(Ids(types), (std::vector<std::uint32_t>{1, 2, 3, 4}));
    types.RemoveType(G(2));
    EXPECT_EQ(Ids(types), (std::vector<std::uint32_t>{1, 3, 4}));
    types.SwapPosition(0, 2);
    EXPECT_EQ(Ids(types), (std::vector<std::uint32_t>{4, 3, 1}));
    types.ClearTypes();
    EXPECT_EQ(types.GetLength(), 0);
}

TEST(PinStreamType, IndexOutsideTheListRaisesTheListError)
{
    TGKPinTypeRestricted types;
    EXPECT_FALSE(types.Ordered);
    types.AddType(G(1), nullptr);
    // Only index 0 exists. Both 1 and -1 raise, and a swap raises even when just one of its
    // positions is outside.
    EXPECT_THROW(types.GetID(1), platform::EListError);
    EXPECT_THROW(types.GetSubmitFunc(-1), platform::EListError);
    EXPECT_THROW(types.SwapPosition(0, 1), platform::EListError);
}

TEST(PinEntryList, OwnsItsEntriesAndFindsThemByPin)
{
    TGKPinEntryList list;
    // Add creates the entry and returns its address, so the test fills entries in place and never
    // deletes them.
    PGKPinEntry a = list.Add();
    PGKPinEntry b = list.Add();
    PGKPinEntry c = list.Add();
    a->RealPin = FakePin(1);
    b->RealPin = FakePin(2);
    // Two entries share this pin on purpose: the search finds b first, and c once b is removed.
    c->RealPin = FakePin(2);
    a->ModificationLevel = 1;
    b->ModificationLevel = 2;
    c->ModificationLevel = 3;
    EXPECT_EQ(list.GetItemByPin(FakePin(2)), b) << "the first entry of that pin";
    EXPECT_EQ(list.GetItemByPin(FakePin(3)), nullptr);

    TGKPinEntry foreign;
    // An entry the list did not make is answered with -1, whereas a successful Remove returns the
    // index the entry had.
    EXPECT_EQ(list.Remove(&foreign), -1);
    EXPECT_EQ(list.Remove(b), 1);
    EXPECT_EQ(Levels(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(list.GetItemByPin(FakePin(2)), c);
    list.Delete(0);
    EXPECT_EQ(list.Items(0), c);
    // After the deletion c is the only entry, at index 0, so index 1 raises.
    EXPECT_THROW(list.Delete(1), platform::EListError);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(PinEntryList, MovingAndSortingKeepEntryAddresses)
{
    TGKPinEntryList list;
    std::vector<PGKPinEntry> made;
    for (int level : {3, 1, 2, 0}) {
        made.push_back(list.Add());
        made.back()->ModificationLevel = level;
    }
    // Move takes the entry out and puts it back at index 2, so 3,1,2,0 becomes 1,2,3,0; Exchange
    // below swaps just the two named positions.
    list.Move(0, 2);
    EXPECT_EQ(Levels(list), (std::vector<int>{1, 2, 3, 0}));
    list.Exchange(0, 3);
    EXPECT_EQ(Levels(list), (std::vector<int>{0, 2, 3, 1}));
    list.Sort([](const TGKPinEntry& x, const TGKPinEntry& y) { return x.ModificationLevel < y.ModificationLevel; });
    EXPECT_EQ(Levels(list), (std::vector<int>{0, 1, 2, 3}));
    // Level 0 was made last and level 3 first. Pointers kept from Add stay valid because
    // reordering moves no entry in memory.
    EXPECT_EQ(list.Items(0), made[3]);
    EXPECT_EQ(list.Items(3), made[0]);
}

TEST(ObjectList, IsCountedAndIndexed)
{
    Ref<IGKObjectList> list = TGKObjectList::Create();
    auto* a = reinterpret_cast<TGKObject*>(0x1000);
    auto* b = reinterpret_cast<TGKObject*>(0x2000);
    list->Add(a);
    // The same pointer may be stored twice; each takes its own position, so replacing index 1
    // leaves index 0 as it was.
    list->Add(a);
    list->SetItem(1, b);
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetItem(0), a);
    EXPECT_EQ(list->GetItem(1), b);
    EXPECT_THROW(list->GetItem(2), platform::EListError);
    Ref<IGKObjectList> second = list;
    EXPECT_EQ(list->RefCount(), 2);
    second.reset();
    EXPECT_EQ(list->RefCount(), 1);
    list.reset(); // the last reference frees it (the leak checker would tell otherwise)
}
