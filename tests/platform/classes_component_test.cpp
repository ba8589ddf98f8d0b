/*
 * Exercises component ownership, notification, naming and form loading, mostly through a component
 * that writes what happens to it into one shared event list. Tests that compare the list clear it
 * after their setup and then match it whole, so both the order of events and the absence of extra
 * ones are checked. Later tests turn to fields that follow a component's name and to the texts of
 * conversion errors. The last one takes an application from a textual form description through
 * creation, running and destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classes_fixtures.h"
#include "platform/classes/application.h"

namespace classes_component_test {

using namespace platform;
using namespace fixtures;

namespace {

// Shared by all watchers and kept from one test to the next, so a test must clear it before the
// call whose events it compares.
std::vector<std::string> g_events;

// Reports its notifications and its destruction.
class TWatcher : public TComponent {
    PLATFORM_CLASS(TWatcher, TComponent)
public:
    explicit TWatcher(TComponent* AOwner) : TComponent(AOwner) {}
    // This body runs before the TComponent destructor, so the name is still readable and an
    // owner's line comes before those of the components it frees.
    ~TWatcher() override { g_events.push_back("free " + Name()); }
    // The base call comes first and passes the notice on to owned components, so they record it
    // before their owner does: inserting B under Root gives B, A, Root. A removal also clears
    // Partner, which would otherwise dangle once that component is freed.
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        g_events.push_back(Name() + (Operation == opInsert ? " +" : " -") + AComponent->Name());
        if (Operation == opRemove && AComponent == Partner) Partner = nullptr;
    }
    // The flags are read after the base call, since that call is what sets csDestroying. With no
    // owned components the second flag is true; otherwise it reflects just the first one.
    void BeforeDestruction() override
    {
        TComponent::BeforeDestruction();
        destroyingSeen = ComponentState().Contains(csDestroying);
        ownedDestroyingSeen = ComponentCount() == 0 || Components(0)->ComponentState().Contains(csDestroying);
    }
    TComponent* Partner = nullptr;
    bool destroyingSeen = false;
    bool ownedDestroyingSeen = false;
};

} // namespace

// The info is built on the first call and the same object is returned from then on.
const TClassInfo& TWatcher::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TWatcher>("TWatcher").Build();
    return info;
}

TEST(Component, OwnedComponentsAreFreedWithTheirOwnerLastFirst)
{
    g_events.clear();
    auto* root = Create<TWatcher>(nullptr);
    root->SetName("Root");
    for (const char* n : {"A", "B", "C"})
        Create<TWatcher>(root)->SetName(n);
    ASSERT_EQ(root->ComponentCount(), 3);
    EXPECT_EQ(root->Components(1)->Name(), "B");
    EXPECT_EQ(root->Components(2)->ComponentIndex(), 2);
    // Drops whatever creating and naming recorded. The exact match below then also shows that no
    // watcher records a removal notice while the whole family goes down.
    g_events.clear();
    Free(root);
    EXPECT_EQ(g_events, (std::vector<std::string>{"free Root", "free C", "free B", "free A"}));
}

TEST(Component, DestroyingMarksTheWholeFamilyFirst)
{
    auto* root = Create<TWatcher>(nullptr);
    Create<TWatcher>(root);
    Free(root); // checks are recorded in BeforeDestruction
    auto* probe = Create<TWatcher>(nullptr);
    auto* child = Create<TWatcher>(probe);
    // Calling the hook by hand leaves the object alive, so its flags can still be read; after Free
    // they would be gone with it.
    probe->BeforeDestruction();
    EXPECT_TRUE(probe->destroyingSeen);
    EXPECT_TRUE(probe->ownedDestroyingSeen);
    EXPECT_TRUE(child->ComponentState().Contains(csDestroying));
    delete probe; // a plain delete frees the family too
}

TEST(Component, FamilyHearsOfInsertAndRemove)
{
    auto* root = Create<TWatcher>(nullptr);
    root->SetName("Root");
    auto* a = Create<TWatcher>(root);
    a->SetName("A");
    g_events.clear();
    auto* b = Create<TWatcher>(nullptr);
    b->SetName("B");
    root->InsertComponent(b);
    // The owner passes it on to every owned component, the new one included.
    EXPECT_EQ(g_events, (std::vector<std::string>{"B +B", "A +B", "Root +B"}));
    g_events.clear();
    // Partner is set so that the removal notice has something to clear in a sibling.
    a->Partner = b;
    root->RemoveComponent(b);
    EXPECT_EQ(a->Partner, nullptr);
    EXPECT_EQ(b->Owner(), nullptr);
    EXPECT_EQ(root->ComponentCount(), 1);
    // Removal left b without an owner, so freeing root would no longer free it.
    Free(b);
    Free(root);
}

TEST(Component, FreeNotificationReachesComponentsOfOtherOwners)
{
    auto* one = Create<TWatcher>(nullptr);
    auto* two = Create<TWatcher>(nullptr);
    one->SetName("One");
    two->SetName("Two");
    two->Partner = one;
    // The two share no owner, so two hears of the end of one just because it is registered here.
    one->FreeNotification(two);
    g_events.clear();
    Free(one);
    EXPECT_EQ(two->Partner, nullptr);
    Free(two); // must not notify the freed one
    EXPECT_EQ(g_events, (std::vector<std::string>{"free One", "Two -One", "free Two"}));
}

TEST(Component, NamesAreCheckedAndFoundIgnoringCase)
{
    auto* root = Create<TComponent>(nullptr);
    auto* a = Create<TComponent>(root);
    a->SetName("Button1");
    EXPECT_EQ(root->FindComponent("BUTTON1"), a);
    EXPECT_EQ(root->FindComponent(""), nullptr);
    auto* b = Create<TComponent>(root);
    try {
        // The clash is found regardless of case, and the message quotes the name as newly given.
        // FAIL leaves the test at once if nothing is thrown.
        b->SetName("button1");
        FAIL();
    } catch (const EComponentError& e) {
        EXPECT_STREQ(e.what(), "A component named button1 already exists");
    }
    try {
        b->SetName("1st");
        FAIL();
    } catch (const EComponentError& e) {
        EXPECT_STREQ(e.what(), "'1st' is not a valid component name");
    }
    a->SetName("BUTTON1"); // renaming itself by case is fine
    EXPECT_EQ(a->Name(), "BUTTON1");
    try {
        // Root owns a and b, so the valid indexes are 0 and 1 and 2 is the first one outside.
        root->Components(2);
        FAIL();
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (2)");
    }
    Free(root);
}

TEST(Component, PublishedFieldFollowsTheNamedComponent)
{
    RegisterFixtureClasses();
    auto* form = new TTestForm(nullptr);
    auto* s = Create<TSample>(form);
    EXPECT_EQ(form->Sample1, nullptr);
    s->SetName("Sample1");
    EXPECT_EQ(form->Sample1, s);
    s->SetName("Renamed");
    EXPECT_EQ(form->Sample1, nullptr);
    // Takes the name back so that the field is set again and freeing the component has something
    // to clear.
    s->SetName("Sample1");
    Free(s);
    EXPECT_EQ(form->Sample1, nullptr);
    Create<TSample>(form)->SetName("Sample1");
    // Frees the owned components but keeps the form, so the field can be checked and the name used
    // again below.
    form->DestroyComponents();
    EXPECT_EQ(form->Sample1, nullptr);
    // A field of another class is left alone.
    auto* wrong = Create<TComponent>(form);
    wrong->SetName("Sample1");
    EXPECT_EQ(form->Sample1, nullptr);
    Free(form);
}

// Covers both ways to get the state: a exists when it is set, b is created afterwards.
TEST(Component, DesigningSpreadsToOwnedComponents)
{
    auto* root = Create<TComponent>(nullptr);
    auto* a = Create<TComponent>(root);
    root->SetDesigning(true);
    EXPECT_TRUE(a->ComponentState().Contains(csDesigning));
    auto* b = Create<TComponent>(root);
    EXPECT_TRUE(b->ComponentState().Contains(csDesigning));
    Free(root);
}

TEST(Persistent, AssignWithoutSupportRaisesConversionError)
{
    TSubObject a;
    TPersistent* nothing = nullptr;
    try {
        // A null source is reported as "nil" where a class name would stand.
        a.Assign(nothing);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a nil to a TSubObject");
    }
    auto* c = Create<TComponent>(nullptr);
    try {
        c->Assign(&a);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TSubObject to a TComponent");
    }
    Free(c);
}

// --- application and forms ------------------------------------------------------

namespace {

class TAppForm : public TCustomForm {
    PLATFORM_CLASS(TAppForm, TCustomForm)
public:
    explicit TAppForm(TComponent* AOwner) : TCustomForm(AOwner) {}
    TSample* Sample1 = nullptr;
    std::vector<std::string> log;
    // Static, so that it can be read after the form is gone.
    static inline bool sampleAliveAtDestroy = false;
    static TAppForm* Global;
    // Tells whether the global variable was already filled when the handler ran.
    void FormCreate(TObject*) { log.push_back(Global == this ? "create, global set" : "create"); }
    void FormDestroy(TObject*)
    {
        // The field is emptied when its component is freed, so a non-null value means that the
        // sample still exists.
        sampleAliveAtDestroy = Sample1 != nullptr && !Sample1->ComponentState().Contains(csLoading);
        log.push_back("destroy");
    }
};
TAppForm* TAppForm::Global = nullptr;

} // namespace

const TClassInfo& TAppForm::StaticClassInfo()
{
    // These strings are the names by which the form description refers to the handlers and the
    // field, so both sides must agree.
    static const TClassInfo& info = TClassBuilder<TAppForm>("TAppForm")
                                        .Method("FormCreate", &TAppForm::FormCreate)
                                        .Method("FormDestroy", &TAppForm::FormDestroy)
                                        .Field("Sample1", &TAppForm::Sample1)
                                        .Build();
    return info;
}

TEST(Application, CreatesFormsFromTheirDescriptionAndFreesThem)
{
    RegisterFixtureClasses();
    RegisterFormResource("TAppForm", "object AppForm: TAppForm\n"
                                     "  OnCreate = FormCreate\n"
                                     "  OnDestroy = FormDestroy\n"
                                     "  object Sample1: TSample\n"
                                     "    Int = 42\n"
                                     "    Link = AppForm.Sample1\n"
                                     "  end\n"
                                     "end\n");
    auto* app = new TApplication(nullptr);
    ASSERT_EQ(Application, app);
    // The variable passed in is filled before OnCreate runs, as the log checked below shows, and
    // the first form created becomes the main form.
    app->CreateForm(TAppForm::Global);
    TAppForm* form = TAppForm::Global;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(app->MainForm(), form);
    EXPECT_EQ(form->Name(), "AppForm");
    ASSERT_NE(form->Sample1, nullptr);
    EXPECT_EQ(form->Sample1->FInt, 42);
    EXPECT_EQ(form->Sample1->FLink, form->Sample1);
    EXPECT_EQ(form->log, (std::vector<std::string>{"create, global set"}));
    EXPECT_EQ(FindGlobalComponent("appform"), form);

    bool ran = false;
    // The loop given here returns at once, which lets Run return too.
    app->SetMessageLoop([&] { ran = true; }, [] {});
    app->Run();
    EXPECT_TRUE(ran);

    // A second form of the class takes a name of its own; its references
    // by the stored name still mean itself.
    TAppForm* second = nullptr;
    app->CreateForm(second);
    EXPECT_EQ(second->Name(), "AppForm_1");
    EXPECT_EQ(app->MainForm(), form);
    EXPECT_NE(second->Sample1, form->Sample1);
    EXPECT_EQ(second->Sample1->FLink, second->Sample1);

    // OnDestroy runs before the form's components are freed.
    TAppForm::sampleAliveAtDestroy = false;
    // Each form's FormDestroy overwrites the flag, so the value read below comes from the form
    // destroyed last.
    Free(app);
    EXPECT_TRUE(TAppForm::sampleAliveAtDestroy);
    EXPECT_EQ(Application, nullptr);
}

} // namespace classes_component_test
