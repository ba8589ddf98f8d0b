// Component and property bases: run-time initialisation, Assign by type
// information, the lock wiring of components, property objects and
// collections, and the optional visibility and pen properties.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/components/rq_master_pumping.h"
#include "framework/components/rq_optional_property.h"
#include "platform/classes/custom_form.h"
#include "platform/classes/filer.h"
#include "tests/framework/rq_fixtures.h"

using namespace rqfix;
using platform::Ref;
using platform::TObject;

// --- run-time initialisation ----------------------------------------------

TEST(RQComponentInit, MadeInCodeInitialisesWhenConstructionEnds)
{
    platform::TCustomForm form(nullptr);
    // The counter must be exactly 1 although the test never calls Loaded: creation through
    // platform::Create is enough when no owner is loading.
    TGauge* gauge = platform::Create<TGauge>(&form);
    EXPECT_EQ(gauge->initialized, 1);
}

// Two reasons to hold initialisation back are tried: a loading owner, which merely delays it until
// Loaded, and a designing owner, which rules it out even then.
TEST(RQComponentInit, NotWhileItOrAnOwnerIsLoadingOrItIsDesigned)
{
    platform::TCustomForm form(nullptr);
    form.SetComponentStateFlag(platform::csLoading, true);
    // The loading flag is set on the form, not on this direct owner, so the gauge has to look
    // further up the chain.
    platform::TComponent holder(&form);
    TGauge* deep = platform::Create<TGauge>(&holder);
    EXPECT_EQ(deep->initialized, 0) << "an owner up the chain is loading";
    // The form's loading flag is still set here, so it is the gauge's own Loaded call that starts
    // the initialisation.
    deep->Loaded();
    EXPECT_EQ(deep->initialized, 1) << "the loaded step runs it";

    platform::TCustomForm designer(nullptr);
    designer.SetDesigning(true);
    TGauge* designed = platform::Create<TGauge>(&designer);
    designed->Loaded();
    EXPECT_EQ(designed->initialized, 0);
}

TEST(RQComponentInit, ReadWithAFormInitialisesOnceAfterReading)
{
    // The text names the class only as a string, so TGauge must be registered before the reader
    // can make one.
    platform::RegisterClasses<TGauge>();
    platform::TCustomForm form(nullptr);
    platform::ReadComponentFromText("object Form1: TCustomForm\n"
                                    "  object Gauge1: TGauge\n"
                                    "    Count = 7\n"
                                    "  end\n"
                                    "end\n",
                                    &form);
    auto* gauge = dynamic_cast<TGauge*>(form.FindComponent("Gauge1"));
    ASSERT_TRUE(gauge);
    // Reading both creates the gauge and loads it, yet the two steps together may initialise it
    // just once.
    EXPECT_EQ(gauge->initialized, 1);
    EXPECT_EQ(gauge->Count(), 7);
}

// --- Assign by type information ------------------------------------------

namespace {

struct Handler : TObject {
    int calls = 0;
    void OnChange(TObject*) { ++calls; }
};

} // namespace

TEST(RQComponentAssign, CopiesStoredPropertiesWithWritersAndEventsButNotNameOrPins)
{
    platform::TCustomForm form(nullptr);
    TGauge* source = new TGauge(&form);
    TGauge* dest = new TGauge(&form);
    source->SetName("Source");
    dest->SetName("Dest");
    source->SetGain(-3);
    source->SetLevel(0);
    source->SetCount(11);
    source->SetStarted(45000.25);
    source->Range()->SetLow(9);
    source->Range()->SetName("band");
    // High has no writer, so the test sets the field directly. The destination must keep its own 4
    // and not take the 99.
    source->Range()->FHigh = 99;
    Handler h;
    source->OnChange.Bind(&h, &Handler::OnChange);
    // Both addresses are remembered before the copy. If Assign took over the source's objects, the
    // values would still match but these pointers would not.
    TRange* destRange = dest->Range();
    TPinStandIn* destPin = dest->FPin;

    dest->Assign(source);
    EXPECT_EQ(dest->Name(), "Dest");
    EXPECT_EQ(dest->Gain(), -3);
    EXPECT_EQ(dest->Level(), 0.0f);
    EXPECT_EQ(dest->Count(), 11);
    EXPECT_EQ(dest->Started(), 45000.25);
    EXPECT_EQ(dest->Range(), destRange) << "object properties are copied into the existing objects";
    EXPECT_EQ(destRange->Low(), 9);
    EXPECT_EQ(destRange->Name(), "band") << "between two TRQPersistent objects Name is copied";
    EXPECT_EQ(destRange->FHigh, 4) << "a property without a writer is not copied";
    EXPECT_EQ(dest->FPin, destPin);
    EXPECT_EQ(destPin->assigned, 0) << "pins are never copied";
    // The copied event must call the same handler object as the source's. A count of 1 also shows
    // that Assign did not fire the event itself.
    ASSERT_TRUE(dest->OnChange);
    dest->OnChange(dest);
    EXPECT_EQ(h.calls, 1);
}

TEST(RQComponentAssign, HoldsTheWriteLockWhileCopying)
{
    platform::TCustomForm form(nullptr);
    TGauge* source = new TGauge(&form);
    TGauge* dest = new TGauge(&form);
    source->SetGain(5);
    bool held = false;
    // The lock is looked at from inside the copy: assigning Low changes the destination's range,
    // and its callback compares the lock's owning thread with the current one. If the callback
    // never ran, held would stay false and the test would fail.
    dest->FRange->SetOnChange(
        [&](TObject*) { held = dest->Lock()->Instance()->GetCounts().OwningThread == platform::GetCurrentThreadId(); });
    source->Range()->SetLow(1);
    dest->Assign(source);
    EXPECT_TRUE(held);
}

TEST(RQComponentAssign, OtherFamilyFallsBackToTheClassLibrary)
{
    platform::TCustomForm form(nullptr);
    TGauge* gauge = new TGauge(&form);
    // A form is not of the gauge's family, so the property copy does not apply and the class
    // library's refusal, EConvertError, comes through.
    EXPECT_THROW(gauge->Assign(&form), platform::EConvertError);
}

TEST(RQComponentAssign, MissingSourcePropertyRaisesAfterCopyingThoseBefore)
{
    platform::TCustomForm form(nullptr);
    TDial* dial = new TDial(&form);
    TGauge* gauge = new TGauge(&form);
    // Name order: Count, Day, Gain, ... ; TDial lacks Count first.
    try {
        // Count is the first name in order, so the copy stops at once here, with no earlier
        // property to carry over.
        gauge->Assign(dial);
        FAIL();
    } catch (const platform::EPropertyError& e) {
        EXPECT_EQ(e.Message(), "Property Count does not exist");
    }
}

// --- lock wiring ------------------------------------------------------------

TEST(RQLockWiring, PersistentWithoutLockRaises)
{
    try {
        TRQPersistent p;
        FAIL();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Message(), "Calling TRQPersistent.Create without lock!");
    }
    // A lock reference that is passed but empty is refused just like a missing one.
    EXPECT_THROW(TRQPersistent(nullptr, Ref<IRQLock>()), platform::Exception);
}

// Lock and notification follow different paths: the lock is shared down the chain of owners, while
// a change is counted only by the object it was made on.
TEST(RQLockWiring, PropertyObjectsShareTheComponentsLockAndNotifyThemselves)
{
    platform::TCustomForm form(nullptr);
    TGauge* gauge = new TGauge(&form);
    TRange* range = gauge->Range();
    // Two IRQLock objects can stand for the same TGKLock, so sharing is checked on Instance() and
    // not on the references.
    EXPECT_EQ(range->Lock()->Instance(), gauge->Lock()->Instance());
    EXPECT_EQ(range->GetOwner(), gauge);

    int ranged = 0;
    range->SetOnChange([&](TObject* sender) {
        EXPECT_EQ(sender, range);
        ++ranged;
    });
    range->SetLow(7);
    EXPECT_EQ(range->changes, 1);
    EXPECT_EQ(ranged, 1);
    EXPECT_EQ(gauge->changed, 0);
    gauge->SetGain(2);
    EXPECT_EQ(gauge->changed, 1);
    EXPECT_EQ(range->changes, 1);

    // A property object inside another one reports the range as its owner, yet still ends up with
    // the gauge's lock.
    TRange nested(range);
    EXPECT_EQ(nested.Lock()->Instance(), gauge->Lock()->Instance());
    EXPECT_EQ(nested.GetOwner(), range);
}

// The owner's static type and the presence of a lock argument choose the constructor, hence the
// casts. The results range from a lock of its own, through the given lock object itself, to a new
// object around the same TGKLock.
TEST(RQLockWiring, CollectionConstructors)
{
    platform::TCustomForm form(nullptr);
    TGauge* gauge = new TGauge(&form);
    const platform::TClass item = &TBand::StaticClassInfo();
    TGKLock* component = gauge->Lock()->Instance();

    // Seen as a plain TPersistent, the gauge is not asked for its lock, so the collection makes
    // its own although its owner has one.
    TBands own(static_cast<platform::TPersistent*>(gauge), item);
    EXPECT_NE(own.Lock()->Instance(), component);
    EXPECT_EQ(own.GetOwner(), gauge);

    const Ref<IRQLock> given = gauge->Lock();
    TBands same(static_cast<platform::TPersistent*>(gauge), given, item);
    EXPECT_EQ(same.Lock().get(), given.get()) << "the very lock object";

    // With the owner passed as a component, the collection wraps the given lock in an object of
    // its own: the references differ, the TGKLock beneath is the same.
    TBands copied(static_cast<platform::TComponent*>(gauge), given, item);
    EXPECT_NE(copied.Lock().get(), given.get());
    EXPECT_EQ(copied.Lock()->Instance(), component);

    TBands ofProperty(gauge->Range(), item);
    EXPECT_EQ(ofProperty.Lock()->Instance(), component);

    // The item comes from copied, which shares the component's lock, so the lock can be followed
    // from collection to item and on to a collection and a property object owned by that item.
    TBand* band = static_cast<TBand*>(copied.Add());
    TBands ofItem(band, item);
    EXPECT_EQ(ofItem.Lock()->Instance(), component);

    EXPECT_EQ(band->Lock()->Instance(), component) << "items share the collection's lock";
    band->SetFrequency(50);
    EXPECT_EQ(band->changes, 1) << "an item's copy notifies the item";

    TRange ofBand(band);
    EXPECT_EQ(ofBand.Lock()->Instance(), component);
    EXPECT_EQ(ofBand.GetOwner(), band);
}

TEST(RQLockWiring, ItemKeepsALockItsSubclassHandsIn)
{
    // The cast gives the null owner a type, which selects the constructor that needs no lock.
    TBands bands(static_cast<platform::TPersistent*>(nullptr), &TBand::StaticClassInfo());
    const Ref<IRQLock> own = TRQLock::Create();
    // The item joins the collection through its constructor, so Count is 1 without a call to Add.
    // The lock handed in wins over the collection's.
    TBand* band = platform::Create<TBand>(&bands, own);
    EXPECT_EQ(band->Lock().get(), own.get());
    EXPECT_EQ(bands.Count(), 1);
}

// --- collections ------------------------------------------------------------

namespace {

// Writes its entry before raising, so a failing call still leaves a trace. The log is held by
// reference and may be shared between observers, which makes their relative order visible; it has
// to outlive the notifications.
struct Observer : IGKExtCollectionNotify {
    std::vector<std::string>& log;
    bool raise;
    Observer(std::vector<std::string>& l, bool r) : log(l), raise(r) {}
    void ItemAdded(TGKExtCollection*, platform::TCollectionItem*) override
    {
        log.push_back(raise ? "raising added" : "observer added");
        if (raise) throw std::runtime_error("observer failed");
    }
    void ItemRemoving(TGKExtCollection*, platform::TCollectionItem*) override
    {
        log.push_back(raise ? "raising removing" : "observer removing");
        if (raise) throw std::runtime_error("observer failed");
    }
};

} // namespace

TEST(RQCollection, NotificationsReachObserversInOrderAndSwallowTheirErrors)
{
    TBands bands(static_cast<platform::TPersistent*>(nullptr), &TBand::StaticClassInfo());
    std::vector<std::string> log;
    // The raising observer is registered first on purpose: if its exception ended the round, the
    // second observer would log nothing.
    bands.AddNotify(Ref<IGKExtCollectionNotify>(new Observer(log, true)));
    bands.AddNotify(Ref<IGKExtCollectionNotify>(new Observer(log, false)));
    // Any value other than -1 would do; it makes the reset by Add visible.
    bands.LastIndicatedCount = 5;
    bands.Add();
    // bands.log holds the collection's own notifications, while the local log holds those of the
    // observers.
    EXPECT_EQ(bands.log, (std::vector<std::string>{"created", "added"}));
    EXPECT_EQ(log, (std::vector<std::string>{"raising added", "observer added"}));
    EXPECT_EQ(bands.LastIndicatedCount, -1);

    bands.log.clear();
    log.clear();
    bands.LastIndicatedCount = 5;
    bands.Delete(0);
    // Deleting announces the deletion, then the extraction of the item.
    EXPECT_EQ(bands.log, (std::vector<std::string>{"removing", "removing"}));
    // Two announcements to two observers give four entries, and the first round is complete before
    // the second begins.
    EXPECT_EQ(log, (std::vector<std::string>{"raising removing", "observer removing", "raising removing",
                                             "observer removing"}));
    EXPECT_EQ(bands.LastIndicatedCount, -1);
}

TEST(RQCollection, FreedItemClearsTheEditorsReference)
{
    TBands bands(static_cast<platform::TPersistent*>(nullptr), &TBand::StaticClassInfo());
    auto* band = static_cast<TBand*>(bands.Add());
    TGKExtCollectionItem* shown = band;
    // The item keeps the address of the editor's pointer, not a copy of it, so it can null the
    // pointer when freed. The variable must therefore outlive the item.
    band->CurrentEditorPtr = &shown;
    bands.Delete(0);
    EXPECT_EQ(shown, nullptr);
}

TEST(RQCollection, AssignCopiesPropertiesAndItems)
{
    TBands source(static_cast<platform::TPersistent*>(nullptr), &TBand::StaticClassInfo());
    TBands dest(static_cast<platform::TPersistent*>(nullptr), &TBand::StaticClassInfo());
    source.SetOrder(4);
    static_cast<TBand*>(source.Add())->SetFrequency(31.25);
    static_cast<TBand*>(source.Add())->SetFrequency(62.5);
    // This item must be replaced: had Assign appended to it, Count would be 3 and not 2.
    dest.Add();
    dest.Assign(&source);
    EXPECT_EQ(dest.Order(), 4);
    ASSERT_EQ(dest.Count(), 2);
    EXPECT_EQ(static_cast<TBand*>(dest.Items(0))->Frequency(), 31.25);
    EXPECT_EQ(static_cast<TBand*>(dest.Items(1))->Frequency(), 62.5);
    // The items were made anew for dest and not moved over from source.
    EXPECT_EQ(dest.Items(1)->Collection(), &dest);
}

// --- optional properties and master pumping ------------------------------

TEST(RQOptionalProperty, VisibleFiresOnChangeAndIsStoredOnlyWhenFalse)
{
    platform::TCustomForm form(nullptr);
    TGauge* gauge = new TGauge(&form);
    int changes = 0;
    TRQOptionalVisibilityProperty line(gauge, gauge->Lock(), [&](TObject*) { ++changes; });
    EXPECT_TRUE(line.Visible());
    EXPECT_EQ(line.Lock()->Instance(), gauge->Lock()->Instance());
    const platform::TPropInfo* visible = platform::GetPropInfo(&line, "Visible");
    ASSERT_TRUE(visible);
    // A property at its default is left out when the object is stored, so a visible line writes
    // nothing.
    EXPECT_TRUE(platform::IsDefaultPropValue(&line, visible));
    // Setting the value it already has must not notify.
    line.SetVisible(true);
    EXPECT_EQ(changes, 0);
    line.SetVisible(false);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(platform::IsDefaultPropValue(&line, visible));
}

TEST(RQOptionalProperty, PenChangesFireTheOwnersEventAndSetPenCopies)
{
    platform::TCustomForm form(nullptr);
    TGauge* gauge = new TGauge(&form);
    int changes = 0;
    TRQOptionalPenProperty cross(gauge, gauge->Lock(), [&](TObject*) { ++changes; });
    cross.Pen()->SetColor(0x00FFFF);
    EXPECT_EQ(changes, 1);

    platform::TPen other;
    other.SetWidth(3);
    other.SetStyle(platform::psDot);
    // Kept to show that SetPen copies into the existing pen and does not adopt the one passed in.
    platform::TPen* own = cross.Pen();
    cross.SetPen(&other);
    EXPECT_EQ(cross.Pen(), own);
    EXPECT_EQ(own->Width(), 3);
    EXPECT_EQ(own->Style(), platform::psDot);
    // Black is the colour other was created with; it replaces the colour set above, so unchanged
    // attributes are copied too.
    EXPECT_EQ(own->Color(), platform::clBlack);
    // Width, style and colour all changed, but SetPen raises one notification for the lot: the
    // count goes from 1 to 2.
    EXPECT_EQ(changes, 2);
}

TEST(RQMasterPumping, PublishedDefaultsAndSharedLock)
{
    platform::TCustomForm form(nullptr);
    TGauge* gauge = new TGauge(&form);
    TRQMasterPumping pumping(gauge, gauge->Lock());
    EXPECT_EQ(pumping.Lock()->Instance(), gauge->Lock()->Instance());
    for (const char* name : {"Enabled", "Priority"}) {
        const platform::TPropInfo* p = platform::GetPropInfo(&pumping, name);
        ASSERT_TRUE(p) << name;
        EXPECT_TRUE(platform::IsDefaultPropValue(&pumping, p)) << name;
    }
    // Made before the source's fields change, so the new values have to reach it through Assign.
    TRQMasterPumping copy(gauge, gauge->Lock());
    pumping.FEnabled = true;
    pumping.FPriority = 2;
    copy.Assign(&pumping);
    EXPECT_TRUE(copy.FEnabled);
    EXPECT_EQ(copy.FPriority, 2);
}
