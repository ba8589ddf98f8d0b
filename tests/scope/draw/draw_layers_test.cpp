// test-labels: gui
// test-app: gui
// Draw layers and the host's link items: linking rules, unlinking, the
// per-link cache, wheel forwarding inside the bounds only, and link items
// freed with their layer.
#include <gtest/gtest.h>

#include "platform/classes/typinfo.h"
#include "scope/draw/draw_layers.h"

namespace draw_layers_test {

using namespace platform;

namespace {

// Sets up a minimal host with one list of layers and one collection of links, and checks how the
// two stay in step. A link finds its layer through the host's GetLayers, by pointer or by index,
// and the layer in turn counts its links and takes them along when it is destroyed. Layers that
// count wheel calls and objects that count themselves make forwarding and freeing visible.
class TLayerHost : public TRQCustomControl, public IRQLayerHost {
public:
    explicit TLayerHost(TComponent* AOwner)
        : TRQCustomControl(AOwner),
          FLayers(this, FLock),
          FLinks(this, FLock, &TRQLayerCollectionItem::StaticClassInfo())
    {}
    TNZComponentItems* GetLayers() override { return &FLayers; }
    TRQCollection& Links() { return FLinks; }
    // The cast holds because FLinks was constructed with the class info of TRQLayerCollectionItem.
    TRQLayerCollectionItem* NewLink() { return static_cast<TRQLayerCollectionItem*>(FLinks.Add()); }

private:
    TRQDrawLayers FLayers;
    // Declared after FLayers and so destroyed before it: the links go while the layer list still
    // exists.
    TRQCollection FLinks;
};

class TWheelLayer : public TRQControlDrawLayer {
public:
    using TRQControlDrawLayer::TRQControlDrawLayer;
    int downs = 0, ups = 0;

protected:
    // The comma operator counts the call first and then returns true.
    bool DoMouseWheelDown(TShiftState, const TPoint&) override { return ++downs, true; }
    bool DoMouseWheelUp(TShiftState, const TPoint&) override { return ++ups, true; }
};

// Raises a shared counter while it lives, so a test can tell whether cached data was freed. The
// counter must outlive the object.
struct Counted : TObject {
    int* alive;
    explicit Counted(int* a) : alive(a) { ++*alive; }
    ~Counted() override { --*alive; }
};

struct Fixture {
    // Declared first because host and layer are constructed with its address.
    TComponent owner{nullptr};
    TLayerHost* host = new TLayerHost(&owner);
    TWheelLayer* layer = new TWheelLayer(&owner);
    Fixture()
    {
        layer->SetName("Layer1");
        host->GetLayers()->AddItem(layer);
    }
};

TEST(DrawLayers, LinkingAndUnlinking)
{
    Fixture f;
    TRQLayerCollectionItem* link = f.host->NewLink();
    link->SetLayer(f.layer);
    EXPECT_EQ(link->GetLayer(), f.layer);
    EXPECT_EQ(link->GetLayerIndex(), 0);
    EXPECT_EQ(f.layer->LinkCount(), 1);
    EXPECT_EQ(link->GetDisplayName(), "Layer1");

    link->SetLayer(nullptr);
    EXPECT_EQ(link->GetLayer(), nullptr);
    EXPECT_EQ(link->GetLayerIndex(), -1);
    EXPECT_EQ(f.layer->LinkCount(), 0);

    auto* stranger = new TWheelLayer(&f.owner); // in no list of the host
    // The link was empty before, and a refused layer leaves it so.
    link->SetLayer(stranger);
    EXPECT_EQ(link->GetLayer(), nullptr) << "a control of another list is refused";

    link->SetLayerIndex(0);
    EXPECT_EQ(link->GetLayer(), f.layer) << "an index resolves through the host's list";
}

TEST(DrawLayers, AStoredIndexIsResolvedOnFirstUse)
{
    TComponent owner(nullptr);
    auto* host = new TLayerHost(&owner);
    TRQLayerCollectionItem* link = host->NewLink();
    // The index is kept although the list is still empty; GetLayer looks it up once a layer has
    // been added.
    link->SetLayerIndex(0); // read before the layer exists
    EXPECT_EQ(link->GetLayerIndex(), 0);
    auto* layer = new TWheelLayer(&owner);
    host->GetLayers()->AddItem(layer);
    EXPECT_EQ(link->GetLayer(), layer);
}

TEST(DrawLayers, DestroyingALayerFreesItsLinks)
{
    Fixture f;
    f.host->NewLink()->SetLayer(f.layer);
    f.host->NewLink()->SetLayer(f.layer);
    f.host->NewLink();
    ASSERT_EQ(f.host->Links().Count(), 3);
    // Takes the two bound links along and leaves the unbound one, so 3 becomes 1. f.layer dangles
    // from here on.
    Free(f.layer);
    EXPECT_EQ(f.host->Links().Count(), 1);
    EXPECT_EQ(f.host->GetLayers()->Count(), 0);
}

TEST(DrawLayers, CachePerLink)
{
    Fixture f;
    int alive = 0;
    TObject link1, link2;
    f.layer->SetChachedData(&link1, nullptr);
    EXPECT_EQ(f.layer->GetChachedData(&link1), nullptr);
    auto* first = new Counted(&alive);
    f.layer->SetChachedData(&link1, first);
    EXPECT_EQ(f.layer->GetChachedData(&link1), first);
    f.layer->SetChachedData(&link1, new Counted(&alive));
    EXPECT_EQ(alive, 1) << "replaced data is freed";
    f.layer->SetChachedData(&link2, new Counted(&alive));
    // Frees only the data of link1; the one object still alive belongs to link2.
    f.layer->SetChachedData(&link1, nullptr);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(f.layer->GetChachedData(&link1), nullptr);
    // Empties the cache before the test ends, since a Counted left in it would outlive the local
    // counter it decrements.
    f.layer->ClearLayerCache();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(f.layer->GetOperations(), TRQDrawLayerOperations{dlmDraw});
}

TEST(DrawLayers, WheelIsForwardedStrictlyInsideTheBounds)
{
    Fixture f;
    // Left 10, top 20, right 40, bottom 60. The edges themselves do not count: x = 10 and x = 40
    // fail, 11 and 39 pass.
    f.layer->SetBounds(10, 20, 30, 40);
    const struct {
        int x, y;
        bool passed;
    } cases[] = {{10, 30, false}, {20, 20, false}, {11, 21, true}, {39, 59, true}, {40, 30, false}};
    for (const auto& c : cases) {
        const int before = f.layer->downs;
        f.layer->DoLayerMouseWheelDown({}, c.x, c.y);
        EXPECT_EQ(f.layer->downs - before, c.passed ? 1 : 0) << c.x << "," << c.y;
    }
    // The point 20,30 lies inside the bounds, so only the disabled state can stop the call.
    f.layer->SetEnabled(false);
    f.layer->DoLayerMouseWheelUp({}, 20, 30);
    EXPECT_EQ(f.layer->ups, 0) << "a disabled layer takes no input";
}

} // namespace

} // namespace draw_layers_test
