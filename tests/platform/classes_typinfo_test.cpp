/*
 * Checks the class library's run-time type information, its class registry, its collections and
 * its events, using the fixture classes. A test takes a property by name, sets or reads it through
 * a typed accessor and compares the result with the fixture's own field, so accessor and storage
 * are checked against each other. Class information has to be registered before lookups by class
 * name can work, which is why the registration helper is called first, directly or through the
 * shared fixture. Collections are watched through a subclass that records its notifications in
 * order, and handlers are copied as method values to show that they still call the same target.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "classes_fixtures.h"

namespace classes_typinfo_test {

using namespace platform;
using namespace fixtures;

namespace {

// Keeps the order of the list it is given, so comparing two results also compares property order.
std::vector<std::string> Names(const std::vector<const TPropInfo*>& props)
{
    std::vector<std::string> out;
    for (const TPropInfo* p : props)
        out.push_back(p->Name);
    return out;
}

// One form that owns two samples named A and B. The destructor frees just the form, so a test must
// not free a or b itself.
struct Family {
    TTestForm* form;
    TSample* a;
    TSample* b;
    Family()
    {
        // Several tests in one run repeat this call, so registering the same classes again has to
        // be harmless.
        RegisterFixtureClasses();
        form = new TTestForm(nullptr);
        a = Create<TSample>(form);
        a->SetName("A");
        b = Create<TSample>(form);
        b->SetName("B");
    }
    ~Family() { Free(form); }
};

} // namespace

TEST(TypeInfo, PropertiesInDeclarationOrderAndByName)
{
    RegisterFixtureClasses();
    const TClassInfo& c = TSample::StaticClassInfo();
    const auto declared = Names(c.Properties());
    // Stops the test here if the list is too short, before the fixed indexes below would read past
    // its end.
    ASSERT_GE(declared.size(), 4u);
    EXPECT_EQ(declared[0], "Name"); // the base class's first
    EXPECT_EQ(declared[1], "Tag");
    EXPECT_EQ(declared[2], "Int");
    // Builds the expected order from the declared one: the same names, sorted without regard to
    // letter case. A property missing from either list, or a case-sensitive sort, makes the
    // comparison fail.
    auto sorted = declared;
    std::sort(sorted.begin(), sorted.end(), [](const std::string& x, const std::string& y) {
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                            [](char p, char q) { return std::tolower(p) < std::tolower(q); });
    });
    EXPECT_EQ(Names(c.PropertiesByName()), sorted);
    // Compared by pointer: a lookup in another letter case must reach the very same property
    // record, not an equal one.
    EXPECT_EQ(c.FindProperty("oPtIoNs"), c.FindProperty("Options"));
    EXPECT_EQ(c.FindProperty("Nothing"), nullptr);
}

TEST(TypeInfo, KindsAndTypeNames)
{
    const TClassInfo& c = TSample::StaticClassInfo();
    // One expectation per published property. Kind and type name are separate facts: Byte and
    // Integer share tkInteger, Boolean counts as an enumeration, and TDateTime is a float kind
    // under its own type name.
    struct Row {
        const char* prop;
        TTypeKind kind;
        const char* type;
    };
    const Row rows[] = {
        {"Int", tkInteger, "Integer"},
        {"Big", tkInt64, "Int64"},
        {"Small", tkInteger, "Byte"},
        {"Sgl", tkFloat, "Single"},
        {"Dbl", tkFloat, "Double"},
        {"Ext", tkFloat, "Extended"},
        {"When", tkFloat, "TDateTime"},
        {"Mode", tkEnumeration, "TFileMode"},
        {"Options", tkSet, "set of TOption"},
        {"Flag", tkEnumeration, "Boolean"},
        {"Letter", tkWChar, "Char"},
        {"Ansi", tkChar, "AnsiChar"},
        {"Text", tkUString, "string"},
        {"Sub", tkClass, "TSubObject"},
        {"Items", tkClass, "TOwnedCollection"},
        {"OnChange", tkMethod, "TNotifyEvent"},
    };
    for (const Row& r : rows) {
        const TPropInfo* p = c.FindProperty(r.prop);
        // Ends the test before p is dereferenced, and names the row that failed.
        ASSERT_NE(p, nullptr) << r.prop;
        EXPECT_EQ(p->Kind(), r.kind) << r.prop;
        EXPECT_EQ(p->PropType->Name(), r.type) << r.prop;
    }
    EXPECT_FALSE(c.FindProperty("ReadOnly")->HasSetter());
    EXPECT_FALSE(c.FindProperty("Hidden")->StoredConst);
}

TEST(TypeInfo, GetAndSetByKindAndByName)
{
    Family f;
    SetOrdProp(f.a, "Int", 12);
    EXPECT_EQ(f.a->FInt, 12);
    // The long double is narrowed to the field's float, so the check is against 0.1f; 0.1L would
    // differ from the stored value.
    SetFloatProp(f.a, "Sgl", 0.1L);
    EXPECT_EQ(f.a->FSgl, 0.1f);
    SetStrProp(f.a, "Text", "t");
    EXPECT_EQ(GetStrProp(f.a, "text"), "t");
    SetEnumProp(f.a, "Mode", "fmAppend");
    EXPECT_EQ(GetEnumProp(f.a, "Mode"), "fmAppend");
    // The text is accepted with a space after the comma but read back without one: "[opB, opD]"
    // returns as "[opB,opD]".
    SetSetProp(f.a, "Options", "[opB, opD]");
    EXPECT_EQ(GetSetProp(f.a, "Options"), "[opB,opD]");
    SetObjectProp(f.a, "Link", f.b);
    EXPECT_EQ(GetObjectProp(f.a, "Link"), f.b);
    EXPECT_EQ(GetObjectProp(f.a, "Sub"), f.a->FSub);

    // A method value pairs the published method's record with the instance to call it on. The
    // sample is the sender, but the form is Data, so the call shows up in the form's list.
    TMethod m;
    m.Code = f.form->ClassType()->FindMethod("Changed");
    m.Data = f.form;
    SetMethodProp(f.a, "OnChange", m);
    f.a->FOnChange(f.a);
    EXPECT_EQ(f.form->Calls, std::vector<std::string>{"Changed"});
    EXPECT_EQ(GetMethodProp(f.a, "OnChange").Code, m.Code);
}

TEST(TypeInfo, ErrorsByKindNameAndAccess)
{
    Family f;
    EXPECT_THROW(SetOrdProp(f.a, "Missing", 1), EPropertyError);
    // Checks the exact text as well as the type, since the message has to name the property that
    // was asked for.
    EXPECT_THAT([&] { GetOrdProp(f.a, "Missing"); },
                testing::ThrowsMessage<EPropertyError>(testing::StrEq("Property Missing does not exist")));
    EXPECT_THROW(SetOrdProp(f.a, "ReadOnly", 1), EPropertyError);
    EXPECT_THROW(GetFloatProp(f.a, "Int"), EPropertyConvertError);
    EXPECT_THROW(SetStrProp(f.a, "Int", "1"), EPropertyConvertError);
    EXPECT_THROW(SetOrdProp(f.a, "Mode", 3), EPropertyConvertError); // outside the enumeration
    // A Byte holds 0 to 255, so 256 is the first value too large; it must be refused and not
    // wrapped to 0.
    EXPECT_THROW(SetOrdProp(f.a, "Small", 256), EPropertyConvertError);
    EXPECT_THROW(SetEnumProp(f.a, "Mode", "fmNone"), EPropertyConvertError);
    EXPECT_THROW(SetObjectProp(f.a, "Sub", f.b), EPropertyError); // read-only
    TSubObject notAComponent;
    EXPECT_THROW(SetObjectProp(f.a, "Link", &notAComponent), EPropertyConvertError);
    TMethod wrong;
    // Changed is accepted for this same event in the accessor test; Progress must be refused with
    // a conversion error.
    wrong.Code = f.form->ClassType()->FindMethod("Progress");
    wrong.Data = f.form;
    EXPECT_THROW(SetMethodProp(f.a, "OnChange", wrong), EPropertyConvertError);
}

TEST(TypeInfo, EventBoundInCodeFindsItsPublishedName)
{
    Family f;
    // Bound through a C++ member pointer, with no name given. Reading the property must still lead
    // back to the published record, which is what lets the handler be identified by name.
    f.a->FOnChange.Bind(f.form, &TTestForm::OtherChanged);
    const TMethod m = GetMethodProp(f.a, "OnChange");
    ASSERT_NE(m.Code, nullptr);
    EXPECT_EQ(m.Code->Name, "OtherChanged");
    EXPECT_EQ(m.Data, f.form);
    f.a->FOnChange.Clear();
    EXPECT_FALSE(GetMethodProp(f.a, "OnChange").Assigned());
}

TEST(Registry, CreatesByNameAndTestsAncestryByName)
{
    RegisterFixtureClasses();
    // Class names are matched without regard to case. For an unknown name GetClass returns null,
    // while FindClass throws.
    EXPECT_EQ(GetClass("tsample"), &TSample::StaticClassInfo());
    EXPECT_EQ(GetClass("TUnknown"), nullptr);
    try {
        FindClass("TUnknown");
        // Reached just when FindClass returns normally; the try block is used so that the message
        // can be read in the handler.
        FAIL();
    } catch (const EClassNotFound& e) {
        EXPECT_STREQ(e.what(), "Class TUnknown not found");
    }
    EXPECT_TRUE(ClassInheritsFrom("TTestForm", "TCustomForm"));
    EXPECT_TRUE(ClassInheritsFrom("TTestForm", "tcomponent"));
    EXPECT_FALSE(ClassInheritsFrom("TSample", "TCustomForm"));
    TComponent* owner = Create<TComponent>(nullptr);
    TComponent* made = CreateComponentByClassName("TSample", owner);
    EXPECT_EQ(made->ClassName(), "TSample");
    EXPECT_EQ(made->Owner(), owner);
    // TSubObject must be refused with EFilerError, a different error from the EClassNotFound of an
    // unknown name.
    EXPECT_THROW(CreateComponentByClassName("TSubObject", owner), EFilerError);
    Free(owner);
}

// A part whose finishing step fails, as a component whose loaded settings it
// cannot accept would.
class TRefusingPart : public TComponent {
public:
    using TComponent::TComponent;
    // By this point the constructor has finished, so C++ does not destroy the object during
    // unwinding; the code that made it has to.
    void AfterConstruction() override { throw std::runtime_error("refused"); }
};

// A made instance whose AfterConstruction throws is freed before the error
// goes on: its owner is left without it, made by class or by type.
TEST(TypeInfo, AnInstanceThatFailsToFinishIsFreed)
{
    static const TClassInfo& refusing = TClassBuilder<TRefusingPart>("TRefusingPart").Build();
    TComponent* owner = Create<TComponent>(nullptr);
    EXPECT_THROW(refusing.CreateComponent(owner), std::runtime_error);
    // Checked after each attempt, so a part left behind by the first way of making it is not
    // mistaken for one left by the second.
    EXPECT_EQ(owner->ComponentCount(), 0);
    EXPECT_THROW(Create<TRefusingPart>(owner), std::runtime_error);
    EXPECT_EQ(owner->ComponentCount(), 0);
    Free(owner);
}

// What a copy by type information reads and writes, kind by kind, through the
// class library's accessors by name (the copy itself is the component bases'
// and tested with them).
TEST(TypeInfo, EveryKindRoundTripsThroughTheAccessors)
{
    Family f;
    TSample& s = *f.a;
    s.FBig = -2;
    s.FDbl = 0.5;
    // One third has no exact binary form, so where long double is wider than double, a detour
    // through double would change the value and fail the check.
    s.FExt = 1.0L / 3;
    s.FFlag = true;
    s.FLetter = u'z';
    int closureCalls = 0;
    // This handler is a closure with no published method behind it, so the method value must carry
    // the closure itself. It counts through a reference, so a call made through b's copy raises
    // the same counter.
    s.FOnProgress = [&](TObject*, std::int64_t, std::int64_t, std::int64_t) { ++closureCalls; };
    SetOrdProp(f.b, "Big", GetOrdProp(f.a, "Big"));
    SetFloatProp(f.b, "Dbl", GetFloatProp(f.a, "Dbl"));
    SetFloatProp(f.b, "Ext", GetFloatProp(f.a, "Ext"));
    SetOrdProp(f.b, "Flag", GetOrdProp(f.a, "Flag"));
    SetOrdProp(f.b, "Letter", GetOrdProp(f.a, "Letter"));
    SetMethodProp(f.b, "OnProgress", GetMethodProp(f.a, "OnProgress"));
    EXPECT_EQ(f.b->FBig, -2);
    EXPECT_EQ(f.b->FDbl, 0.5);
    EXPECT_EQ(f.b->FExt, 1.0L / 3);
    EXPECT_TRUE(f.b->FFlag);
    EXPECT_EQ(f.b->FLetter, u'z');
    f.b->FOnProgress(nullptr, 0, 0, 0);
    EXPECT_EQ(closureCalls, 1) << "an unnamed handler survives the copy";

    // Sub-objects are reached through their published object properties.
    auto* sub = dynamic_cast<TPersistent*>(GetObjectProp(f.a, "Sub"));
    // Ends the test before sub is used as the instance for the next lookup.
    ASSERT_EQ(sub, f.a->FSub);
    EXPECT_EQ(GetObjectProp(sub, "Inner"), f.a->FSub->FInner);
    EXPECT_EQ(GetObjectProp(f.a, "Items"), f.a->FItems);
}

// --- collections ------------------------------------------------------------------

namespace {

// Records notifications as text, in order, and counts updates, so that tests can check both what
// was reported and when.
class TWatchedCollection : public TCollection {
    PLATFORM_CLASS(TWatchedCollection, TCollection)
public:
    // The item class given here decides what Add and Insert create, and makes the casts to
    // TSampleItem valid.
    TWatchedCollection() : TCollection(&TSampleItem::StaticClassInfo()) {}
    std::vector<std::string> log;
    int updates = 0;

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override
    {
        // Indexed by the notification's value, so the strings must stay in the enumeration's
        // order.
        static const char* names[] = {"added", "extracting", "deleting"};
        // The item is whole whenever its collection hears of it.
        log.push_back(std::string(names[Action]) + " " + Item->ClassName() + " " +
                      static_cast<TSampleItem*>(Item)->FLabel);
    }
    void Update(TCollectionItem*) override { ++updates; }
};

} // namespace

const TClassInfo& TWatchedCollection::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TWatchedCollection>("TWatchedCollection").Build();
    return info;
}

TEST(Collection, AddDeleteAndIndexWithNotifications)
{
    TWatchedCollection c;
    auto* first = static_cast<TSampleItem*>(c.Add());
    // Set after Add has returned, so the "added" entries in the log end with an empty label.
    first->FLabel = "1";
    auto* second = static_cast<TSampleItem*>(c.Add());
    second->FLabel = "2";
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(second->Index(), 1);
    EXPECT_EQ(second->Collection(), &c);
    EXPECT_NE(first->ID(), second->ID());
    EXPECT_EQ(c.FindItemID(second->ID()), second);
    // Moves the second item to the front, which leaves the first at index 1. With two items the
    // valid indexes are 0 and 1, so moving to 2 throws.
    second->SetIndex(0);
    EXPECT_EQ(c.Items(0), second);
    EXPECT_THROW(second->SetIndex(2), EListError);
    // Index 1 is now the item labelled 1. Its removal is reported twice, as deleting and then as
    // extracting.
    c.Delete(1);
    EXPECT_EQ(c.log, (std::vector<std::string>{"added TSampleItem ", "added TSampleItem ", "deleting TSampleItem 1",
                                               "extracting TSampleItem 1"}));
    EXPECT_THROW(c.Items(1), EListError);
    EXPECT_THROW(c.Delete(-1), EListError);
    auto* inserted = static_cast<TSampleItem*>(c.Insert(0));
    EXPECT_EQ(c.Items(0), inserted);
    EXPECT_EQ(c.Count(), 2);
}

TEST(Collection, AssignReplacesItemsByCopies)
{
    TWatchedCollection source, dest;
    static_cast<TSampleItem*>(dest.Add())->FLabel = "old";
    for (const char* l : {"x", "y"})
        static_cast<TSampleItem*>(source.Add())->FLabel = l;
    // Drops the entry made by adding "old", so the front of the log comes from Assign.
    dest.log.clear();
    dest.Assign(&source);
    ASSERT_EQ(dest.Count(), 2);
    EXPECT_EQ(static_cast<TSampleItem*>(dest.Items(0))->FLabel, "x");
    EXPECT_EQ(static_cast<TSampleItem*>(dest.Items(1))->FLabel, "y");
    EXPECT_NE(dest.Items(0), source.Items(0));
    // The old item leaves first, before copies arrive, and without the "deleting" entry that
    // Delete produces.
    EXPECT_EQ(dest.log.front(), "extracting TSampleItem old");
    TSubObject notACollection;
    EXPECT_THROW(dest.Assign(&notACollection), EConvertError);
    // Update blocks nest: after two BeginUpdate calls the first EndUpdate reports nothing, and the
    // second reports one update for the whole block.
    const int updatesBefore = dest.updates;
    dest.BeginUpdate();
    dest.BeginUpdate();
    dest.EndUpdate();
    EXPECT_EQ(dest.updates, updatesBefore);
    dest.EndUpdate();
    EXPECT_EQ(dest.updates, updatesBefore + 1);
}

TEST(Events, HandlersWithReferenceParametersAndClosures)
{
    using TCloseQueryEvent = TEvent<TObject*, bool&>;
    TCloseQueryEvent unassigned;
    bool canClose = true;
    unassigned(nullptr, canClose); // calling an unassigned event does nothing
    EXPECT_FALSE(unassigned.Assigned());

    // The flag travels by reference, so the handler changes the caller's own variable.
    TCloseQueryEvent e = [](TObject*, bool& CanClose) { CanClose = false; };
    e(nullptr, canClose);
    EXPECT_FALSE(canClose);
    // An unnamed handler survives a copy through type information.
    TCloseQueryEvent copy;
    EXPECT_TRUE(copy.SetMethod(e.Method()));
    // Reset to true, so that the false below can come just from the copied handler.
    canClose = true;
    copy(nullptr, canClose);
    EXPECT_FALSE(canClose);
    // A handler method without a published name is called, but has no name.
    struct TListener : TObject {
        int hits = 0;
        void Hit(TObject*) { ++hits; }
    } listener;
    TNotifyEvent n(&listener, &TListener::Hit);
    n(nullptr);
    EXPECT_EQ(listener.hits, 1);
    // An assigned handler may have a null Code, so Assigned must be asked, not Code compared with
    // null.
    EXPECT_EQ(n.Method().Code, nullptr);
    EXPECT_TRUE(n.Method().Assigned());
}

} // namespace classes_typinfo_test
