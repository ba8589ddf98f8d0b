// test-labels: gui
// test-app: gui
// Controls as items of a component's list: joining and leaving, the index
// by exchange, the parking form, clearing with and without freeing, and the
// parent whose list property a control joins.
#include <gtest/gtest.h>

#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/typinfo.h"
#include "scope/base/component_items.h"

namespace component_items_test {

using namespace platform;

namespace {

// Exercises controls that are items of a component's list, using a small host class that owns such
// a list and publishes it as a property. An item joins through AddItem, through SetParentComponent
// or while being read from stored text; the last two find the list through the host's class
// information. While listed, an item sits on the parking form and names the host as its parent
// component, but its owner stays the component it was created with. Leaving the list ends the
// parking, and clearing can either keep the items or free them.
class TItemHost : public TRQCustomControl {
    PLATFORM_CLASS(TItemHost, TRQCustomControl)
public:
    // The list gets the inherited FLock, which is ready because the base class is constructed
    // before FItems.
    explicit TItemHost(TComponent* AOwner) : TRQCustomControl(AOwner), FItems(new TNZComponentItems(this, FLock)) {}
    // The list goes first, while the inherited lock it was given still exists.
    ~TItemHost() override { delete FItems; }
    TNZComponentItems* Items() const { return FItems; }

private:
    TNZComponentItems* FItems;
};

// Has the same list as its base but is treated differently: a control given this parent does not
// join unless its stored text names the list.
class TZVGlassPanel : public TItemHost {
    PLATFORM_CLASS(TZVGlassPanel, TItemHost)
public:
    using TItemHost::TItemHost;
};

} // namespace

const TClassInfo& TItemHost::StaticClassInfo()
{
    // The published name matters: stored items refer to the list by it, as in "_OwnerCollection =
    // Items".
    static const TClassInfo& info = TClassBuilder<TItemHost>("TItemHost").Property("Items", &TItemHost::Items).Build();
    return info;
}

const TClassInfo& TZVGlassPanel::StaticClassInfo()
{
    // Adds no property; Items is found through the base class.
    static const TClassInfo& info = TClassBuilder<TZVGlassPanel>("TZVGlassPanel").Build();
    return info;
}

namespace {

struct Fixture {
    // Stands first because members are initialised in order and the host and items are created
    // with its address.
    TComponent owner{nullptr};
    TItemHost* host = new TItemHost(&owner);
    TNZCustomControlItem* item[3] = {new TNZCustomControlItem(&owner), new TNZCustomControlItem(&owner),
                                     new TNZCustomControlItem(&owner)};
    // Adding in array order gives item[0] to item[2] the indices 0 to 2, which the tests count on.
    Fixture()
    {
        for (auto* i : item)
            host->Items()->AddItem(i);
    }
};

TEST(ComponentItems, JoiningParksTheControlAndTakesTheListOwner)
{
    Fixture f;
    EXPECT_EQ(f.host->Items()->Count(), 3);
    EXPECT_EQ(f.item[1]->Index(), 1);
    EXPECT_EQ(f.item[1]->GetOwnerComponent(), f.host);
    // The real parent is the parking form, while GetParentComponent below answers with the host;
    // the two differ for as long as the item is listed.
    EXPECT_EQ(f.item[1]->Parent(), ParkingForm());
    EXPECT_TRUE(f.item[1]->HasParent());
    EXPECT_EQ(f.item[1]->GetParentComponent(), f.host);

    TWinControl other(nullptr);
    f.item[1]->SetParent(&other);
    EXPECT_EQ(f.item[1]->Parent(), ParkingForm()) << "a listed control stays parked";

    // Leaving the list closes the gap, turns the index into -1 and lets SetParent work normally
    // again.
    f.item[1]->SetComponentList(nullptr);
    EXPECT_EQ(f.host->Items()->Count(), 2);
    EXPECT_EQ(f.item[1]->Index(), -1);
    f.item[1]->SetIndex(5);
    EXPECT_EQ(f.item[1]->Index(), -1) << "no list: setting the index does nothing";
    f.item[1]->SetParent(&other);
    EXPECT_EQ(f.item[1]->Parent(), &other);
    // The local window is destroyed before the fixture, so the item is detached from it first.
    f.item[1]->SetParent(nullptr);
}

TEST(ComponentItems, IndexIsClampedAndExchanged)
{
    Fixture f;
    // 10 is clamped to the last index, 2, and the items there and at 0 change places. Moving with
    // a shift would have left item[2] at 1.
    f.item[0]->SetIndex(10);
    EXPECT_EQ(f.item[0]->Index(), 2);
    EXPECT_EQ(f.item[2]->Index(), 0) << "the last item took the old place";
    // The order is now 2, 1, 0; -4 is clamped to 0, so item[1] trades places with item[2].
    f.item[1]->SetIndex(-4);
    EXPECT_EQ(f.item[1]->Index(), 0);
    EXPECT_EQ(f.item[2]->Index(), 1);
    // Reading is strict where setting is lenient: an index past the end throws and is not clamped.
    EXPECT_THROW(f.host->Items()->GetItem(3), EListError);
}

TEST(ComponentItems, ClearWithoutDeleteKeepsTheControlsAlive)
{
    Fixture f;
    f.host->Items()->Clear(false);
    EXPECT_EQ(f.host->Items()->Count(), 0);
    for (auto* i : f.item) {
        EXPECT_EQ(i->Owner(), &f.owner);
        EXPECT_EQ(i->ComponentList(), nullptr);
    }
    // The host and the three items: leaving the list did not change who owns them.
    EXPECT_EQ(f.owner.ComponentCount(), 4);
}

TEST(ComponentItems, ClearWithDeleteAndDestructionLeaveTheList)
{
    Fixture f;
    // Destroying a listed item takes it out of the list, and the item behind it moves from 2 to 1.
    // The pointer in the fixture is invalid from here on.
    Free(f.item[1]);
    EXPECT_EQ(f.host->Items()->Count(), 2);
    EXPECT_EQ(f.item[2]->Index(), 1);
    // Frees the two remaining items as well, which also removes them from their owner.
    f.host->Items()->Clear(true);
    EXPECT_EQ(f.host->Items()->Count(), 0);
    EXPECT_EQ(f.owner.ComponentCount(), 1) << "only the host is left";
}

TEST(ComponentItems, ParentComponentWithAListPropertyIsJoined)
{
    TComponent owner(nullptr);
    auto* host = new TItemHost(&owner);
    auto* glass = new TZVGlassPanel(&owner);
    auto* item = new TNZCustomControlItem(&owner);
    item->SetParentComponent(glass);
    EXPECT_EQ(item->ComponentList(), nullptr) << "a glass panel collects its controls itself";
    // The same call with an ordinary host finds its Items property, joins the list and parks the
    // control.
    item->SetParentComponent(host);
    EXPECT_EQ(item->ComponentList(), host->Items());
    EXPECT_EQ(item->Parent(), ParkingForm());
}

TEST(ComponentItems, ElementListsInvalidateTheirOwner)
{
    TComponent owner(nullptr);
    auto* host = new TItemHost(&owner);
    // Declared before the list because the callback holds a reference to it.
    int invalidations = 0;
    TRQComponentElements elements(
        host, host->Lock(), [&] { ++invalidations; }, nullptr);
    auto* item = new TNZCustomControlItem(&owner);
    elements.AddItem(item);
    // At least one call is required; how many a single addition causes is left open.
    EXPECT_GE(invalidations, 1);
    // Any control item can be added, but asking for it as an element throws when it lacks that
    // interface.
    EXPECT_THROW(elements.GetElement(0), EConvertError) << "no element interface";
    // Empties the list without freeing the item, which belongs to the owner.
    elements.Clear(false);
}

} // namespace

namespace {

TEST(ComponentItems, AStoredControlJoinsItsParentsListWhenRead)
{
    // The reader creates objects from the class names in the text, so the classes must be
    // registered first.
    RegisterClasses<TItemHost, TZVGlassPanel, TNZCustomControlItem>();
    TComponent root(nullptr);
    // Three cases in one text: Item1 inside an ordinary host, Item2 inside a glass panel, and
    // Item3 inside the same panel but naming the list.
    ReadComponentFromText("object Root: TComponent\n"
                          "  object Host: TItemHost\n"
                          "    object Item1: TNZCustomControlItem\n"
                          "    end\n"
                          "  end\n"
                          "  object Glass: TZVGlassPanel\n"
                          "    object Item2: TNZCustomControlItem\n"
                          "    end\n"
                          "    object Item3: TNZCustomControlItem\n"
                          "      _OwnerCollection = Items\n"
                          "    end\n"
                          "  end\n"
                          "end\n",
                          &root);
    auto* host = dynamic_cast<TItemHost*>(root.FindComponent("Host"));
    auto* glass = dynamic_cast<TZVGlassPanel*>(root.FindComponent("Glass"));
    auto* item1 = dynamic_cast<TNZCustomControlItem*>(root.FindComponent("Item1"));
    auto* item2 = dynamic_cast<TNZCustomControlItem*>(root.FindComponent("Item2"));
    auto* item3 = dynamic_cast<TNZCustomControlItem*>(root.FindComponent("Item3"));
    // A missing component or one of another class gives a null pointer, so the test stops here
    // before using it.
    ASSERT_TRUE(host && glass && item1 && item2 && item3);
    EXPECT_EQ(item1->ComponentList(), host->Items()) << "read inside a component with a list property of its class";
    EXPECT_EQ(item1->Parent(), ParkingForm());
    EXPECT_EQ(item2->ComponentList(), nullptr) << "a glass panel collects its controls itself";
    EXPECT_EQ(item3->ComponentList(), glass->Items()) << "the stored list property names the list to join";
    EXPECT_EQ(item3->Parent(), ParkingForm());
}

TEST(ComponentItems, TheListPropertyIsStoredOnlyWhileInAList)
{
    TComponent owner(nullptr);
    auto* host = new TItemHost(&owner);
    auto* item = new TNZCustomControlItem(&owner);
    item->SetName("Item1");
    // Outside a list there is no name to store, so the property must be absent from the text.
    EXPECT_EQ(WriteComponentToText(item).find("_OwnerCollection"), std::string::npos);
    host->Items()->AddItem(item);
    // Once listed, the item writes the name of the host's property, the same form that Item3 is
    // read from in the test above.
    EXPECT_NE(WriteComponentToText(item).find("_OwnerCollection = Items"), std::string::npos)
        << WriteComponentToText(item);
}

} // namespace

} // namespace component_items_test
