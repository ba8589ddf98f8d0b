// Pin lists: names, placeholders while the owner loads and their drop once it
// has loaded, the changing operations, and the framework's start-up and
// finalisation.

#include <gtest/gtest.h>

#include "framework/registry/data_type_registry.h"
#include "framework/registry/gk_pins_unit.h"
#include "framework/registry/pin_observer.h"
#include "framework/links/unloaded_pin.h"
#include "platform/classes/errors.h"
#include "tests/framework/link_doubles.h"

using namespace links_test;
using platform::Create;
using platform::Free;

namespace {

// Exercises a pin list through a fresh form for each test, holding a spectrum, whose output list
// is the usual subject, and a scope, whose first channel is the sink to link to. Tests change the
// list and read it back by position, by name and through each pin's owner list. EntryCount and
// Entries show the raw entries, placeholders included, while GetCount counts real pins and, once
// the loading flag is off, drops leftover placeholders. So the order matters: flag on, link by
// index, add pins, flag off, then read. Placeholders also sit in a registry shared by all tests,
// which TearDown empties.
class PinListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterLinkTestClasses();
        form_ = Create<TLinkTestForm>(nullptr);
        form_->SetName("Form1");
        spectrum_ = new TLinkTestSpectrum(form_);
        spectrum_->SetName("KRSpectrum1");
        scope_ = new TLinkTestScope(form_);
        scope_->SetName("NZScope1");
        list_ = spectrum_->FOutputPins;
    }
    void TearDown() override
    {
        Free(form_);
        // The registry outlives the form, so a placeholder left here would upset the next test
        // that checks its count.
        ReleaseAllUnloadedPins();
    }
    SourceA* NewPin() { return Create<SourceA>(spectrum_); }
    void SetLoading(bool On) { spectrum_->SetComponentStateFlag(platform::csLoading, On); }
    // Entries 0 .. ACount-1 become placeholders linked to the scope's first channel.
    void LinkWhileLoading(int ACount)
    {
        // The flag stays on when this helper returns; each test switches it off at the moment it
        // wants loading to end.
        SetLoading(true);
        for (int i = 0; i < ACount; ++i)
            list_->LinkPinByIndex(i, ptSource, ptSink, "Form1.NZScope1.InputPins._Pin0",
                                  "Form1.NZScope1.InputPins.Channel0");
    }

    TComponent* form_;
    TLinkTestSpectrum* spectrum_;
    TLinkTestScope* scope_;
    TGKPinList* list_;
};

} // namespace

TEST_F(PinListTest, AnEmptyListCountsNothingAndHasNoNames)
{
    EXPECT_EQ(list_->GetCount(), 0);
    // Reading by index raises on an empty list, while the search by pin below answers -1.
    EXPECT_THROW(list_->GetPinName(0), platform::EListError);
    EXPECT_THROW(list_->GetPin(0), platform::EListError);
    EXPECT_EQ(list_->IndexOf(scope_->ChannelPin(0)), -1);
}

TEST_F(PinListTest, ADefaultNameIsStoredEmptyAndFollowsTheIndex)
{
    SourceA* a = NewPin();
    SourceA* b = NewPin();
    list_->Add(a);
    list_->AddNamed(b, "Right");
    EXPECT_EQ(list_->GetPinName(1), "Right");
    EXPECT_EQ(b->GetFullName(true), "Form1.KRSpectrum1.OutputPins.Right");
    // The identifier name is built from the position alone, so the given name "Right" does not
    // show in it.
    EXPECT_EQ(b->GetFullIdentName(true), "Form1.KRSpectrum1.OutputPins._Pin1");
    // This text equals the default for index 1, so it is stored as empty. That is why the swap
    // below turns it into "Pin [0]"; a stored "Pin [1]" would have moved along unchanged.
    list_->SetPinNameByIndex(1, "Pin [1]");
    EXPECT_EQ(list_->Entries()[1].first, "");
    EXPECT_EQ(list_->GetPinName(1), "Pin [1]");
    list_->Swap(0, 1);
    EXPECT_EQ(list_->GetPin(0), b);
    EXPECT_EQ(b->GetFullName(true), "Form1.KRSpectrum1.OutputPins.Pin [0]");
    // The swap put a at index 1, hence _Pin1; passing false leaves out the form's name.
    EXPECT_EQ(a->GetFullIdentName(false), "KRSpectrum1.OutputPins._Pin1");
    list_->SetPinName(a, "Left");
    EXPECT_EQ(list_->GetPinName(1), "Left");
    list_->SetPinNameByIndex(5, "Nowhere"); // outside the entries: nothing
    // A pin that is not in this list is ignored, just like an index outside it.
    list_->SetPinName(scope_->ChannelPin(0), "Nobody");
    EXPECT_EQ(list_->GetCount(), 2);
}

TEST_F(PinListTest, InsertAtOrBeyondTheCountAppends)
{
    SourceA* a = NewPin();
    SourceA* b = NewPin();
    SourceA* c = NewPin();
    list_->Insert(0, a);
    // With one entry present, index 7 lands at 1 and leaves no gap. The next insert at 0 then
    // shifts a to 1 and b to 2.
    list_->Insert(7, b);
    list_->Insert(0, c);
    ASSERT_EQ(list_->GetCount(), 3);
    EXPECT_EQ(list_->GetPin(0), c);
    EXPECT_EQ(list_->GetPin(1), a);
    EXPECT_EQ(list_->GetPin(2), b);
    EXPECT_EQ(a->GetOwnerPinList(), list_);
}

TEST_F(PinListTest, PlaceholdersHoldTheEntriesWhileTheOwnerLoadsAndRealPinsTakeTheirLinks)
{
    LinkWhileLoading(2);
    ASSERT_EQ(list_->EntryCount(), 2);
    EXPECT_EQ(list_->GetCount(), 0); // two placeholder entries, no real pin yet
    EXPECT_FALSE(list_->Entries()[0].second->GetIsRealPin());
    SourceA* first = NewPin();
    SourceA* second = NewPin();
    // Pins added while the flag is on take over the placeholder entries in order, so first gets
    // entry 0 and second entry 1, instead of being appended as entries 2 and 3.
    list_->Add(first);
    list_->Add(second);
    SetLoading(false);
    ASSERT_EQ(list_->GetCount(), 2);
    EXPECT_EQ(list_->GetPin(0), first);
    EXPECT_EQ(list_->GetPin(1), second);
    EXPECT_EQ(scope_->ChannelPin(0)->GetRealSourcePin(), second); // the last link made wins the one-source sink
    EXPECT_EQ(GetUnloadedPins().Count(), 0);
}

TEST_F(PinListTest, APlaceholderLeftAfterLoadingIsDroppedAtTheFirstReadAndItsLinksGo)
{
    SetLoading(true);
    // Linking index 2 of an empty list creates entries 0 to 2; the two pins added next fill 0 and
    // 1, so only entry 2 is still a placeholder.
    list_->LinkPinByIndex(2, ptSource, ptSink, "Form1.NZScope1.InputPins._Pin0", "Form1.NZScope1.InputPins.Channel0");
    ASSERT_EQ(list_->EntryCount(), 3);
    list_->Add(NewPin());
    list_->Add(NewPin());
    SinkA* channel = scope_->ChannelPin(0);
    TGKBasicPin* third = list_->Entries()[2].second;
    ASSERT_FALSE(third->GetIsRealPin());
    EXPECT_EQ(channel->GetRealSourcePin(), third);
    SetLoading(false);
    // EntryCount must come before GetCount here, since GetCount is the read that performs the
    // drop.
    EXPECT_EQ(list_->EntryCount(), 3); // nothing dropped until the list is read
    EXPECT_EQ(list_->GetCount(), 2);
    EXPECT_EQ(list_->EntryCount(), 2);
    EXPECT_EQ(GetUnloadedPins().Count(), 0);
    EXPECT_EQ(GetAllPins().GetByIdentName(form_, "Form1.KRSpectrum1.OutputPins._Pin2"), nullptr);
    EXPECT_FALSE(channel->IsConnected());
}

TEST_F(PinListTest, PinsAddedAfterLoadingFindThePlaceholdersGone)
{
    LinkWhileLoading(1);
    SetLoading(false);
    // The flag is already off, so unlike a pin added during loading this one does not inherit the
    // placeholder's link.
    list_->Add(NewPin());
    EXPECT_EQ(list_->GetCount(), 1);
    EXPECT_FALSE(list_->GetPin(0)->IsConnected());
    EXPECT_FALSE(scope_->ChannelPin(0)->IsConnected());
}

TEST_F(PinListTest, DeleteAndClearFreeThePinsOfAnOwningList)
{
    int alive = 0;
    struct Counting : SourceA {
        Counting(TComponent* AOwner, int& AAlive) : SourceA(AOwner), Alive(AAlive) { ++Alive; }
        ~Counting() override { --Alive; }
        int& Alive;
    };
    for (int i = 0; i < 3; ++i)
        list_->Add(Create<Counting>(spectrum_, alive));
    ASSERT_EQ(alive, 3);
    // Two pins remain, at indexes 0 and 1, so the next call with index 2 is out of range.
    list_->Delete(1);
    EXPECT_EQ(alive, 2);
    EXPECT_THROW(list_->Delete(2), platform::EListError);
    // The pins hold a reference to the local counter, so they have to be gone before the test body
    // ends; TearDown would free them too late.
    list_->Clear();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(list_->GetCount(), 0);
    EXPECT_EQ(list_->GetLastIndicatedCount(), -1);
}

TEST_F(PinListTest, AListThatDoesNotOwnItsPinsLetsThemGo)
{
    auto* list = Create<TGKPinList>(spectrum_, false);
    SourceA* pin = NewPin();
    list->Add(pin);
    EXPECT_EQ(pin->GetOwnerPinList(), list);
    // Removing clears the pin's link back to the list but leaves the pin alive, so the test frees
    // both objects itself.
    list->Remove(pin);
    EXPECT_EQ(pin->GetOwnerPinList(), nullptr);
    EXPECT_EQ(list->GetCount(), 0);
    Free(list);
    Free(pin);
}

TEST_F(PinListTest, TheObserversHearOfTheListsChanges)
{
    struct Observer : IGKPinObserver {
        void NotifyPinListCreated(TGKPinList*) override { Log += "created "; }
        void NotifyPinListPinInserted(TGKPinList*, TGKBasicPin*, int AIndex) override
        {
            Log += "inserted" + std::to_string(AIndex) + " ";
        }
        void NotifyPinListPinsSwapped(TGKPinList*, TGKBasicPin*, int, int, TGKBasicPin*) override { Log += "swapped "; }
        void NotifyPinListPinRemoved(TGKPinList*, TGKBasicPin*, int AIndex) override
        {
            Log += "removed" + std::to_string(AIndex) + " ";
        }
        void NotifyPinListDestroying(TGKPinList*) override { Log += "destroying"; }
        std::string Log;
    };
    platform::Ref<Observer> observer(new Observer);
    // Registration has to precede the list's creation, or "created" would be missing from the log.
    RegisterPinObserver(observer);
    auto* list = Create<TGKPinList>(spectrum_, true);
    list->Add(NewPin());
    list->Add(NewPin());
    list->Swap(0, 1);
    list->Delete(0);
    // One pin is still in the list, yet its end is reported by "destroying" alone, with no
    // "removed" for that pin.
    Free(list);
    // Without this the observer would also hear of the fixture's own lists going away and of those
    // in later tests.
    UnregisterPinObserver(observer);
    EXPECT_EQ(observer->Log, "created inserted0 inserted1 swapped removed0 destroying");
}

TEST_F(PinListTest, TheFinalisationFreesThePlaceholdersStillWaiting)
{
    // The count may already be above zero, so the test compares with this value and not with zero.
    const int before = GKPinsInitCount();
    GKPinsInitialization();
    GKPinsInitialization(); // counted: only the matching finalisation acts
    TGKUnloadedPin::Make(form_, ptSink, "Form1.Nowhere1.InputPin", "Form1.Nowhere1.InputPin", "test");
    ASSERT_EQ(GetUnloadedPins().Count(), 1);
    // The count goes from before + 2 to before + 1, so nothing is freed yet.
    GKPinsFinalization();
    EXPECT_EQ(GetUnloadedPins().Count(), 1);
    if (before == 0) {
        GKPinsFinalization();
        EXPECT_EQ(GetUnloadedPins().Count(), 0);
        EXPECT_EQ(GetStreamTypeCount(), 0);
    } else {
        // Another initialisation is still open, so this call only restores the balance and
        // TearDown releases the placeholder.
        GKPinsFinalization();
    }
    EXPECT_EQ(GKPinsInitCount(), before);
}
