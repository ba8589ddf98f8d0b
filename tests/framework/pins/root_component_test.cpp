// The root of a component, and the string kinds of stored values.
#include <gtest/gtest.h>

#include "framework/registry/root_component.h"
#include "platform/classes/application.h"
#include "platform/classes/custom_form.h"
#include "platform/classes/typinfo.h"

using platform::TComponent;

namespace {

// A form class, a frame and a control, as the visual class library has them.
#define ROOT_TEST_CLASS(Class, Base)                                                                                   \
    class Class : public Base {                                                                                        \
        PLATFORM_CLASS(Class, Base)                                                                                    \
    public:                                                                                                            \
        explicit Class(TComponent* AOwner) : Base(AOwner) {}                                                           \
    };                                                                                                                 \
    const platform::TClassInfo& Class::StaticClassInfo()                                                               \
    {                                                                                                                  \
        static const platform::TClassInfo& info = platform::TClassBuilder<Class>(#Class).Build();                      \
        return info;                                                                                                   \
    }

// Only TForm1 descends from the form class. The other two are plain components, which lets the
// test tell the rule about forms from the rule about owners.
ROOT_TEST_CLASS(TForm1, platform::TCustomForm)
ROOT_TEST_CLASS(TFrame1, TComponent)
ROOT_TEST_CLASS(TLabel, TComponent)

} // namespace

TEST(RootComponent, IsTheFormOrTheTopOwnerBelowTheApplication)
{
    // A null component gives a null root and raises nothing.
    EXPECT_EQ(GetRootComponent(nullptr), nullptr);

    platform::TApplication application(nullptr);
    // Nothing created with new is deleted in this test; each component goes with its owner, and
    // the outermost owners are locals.
    auto* form = new TForm1(&application);
    auto* frame = new TFrame1(form);
    auto* control = new TLabel(frame);
    EXPECT_EQ(GetRootComponent(&application), &application) << "no owner";
    EXPECT_EQ(GetRootComponent(form), form) << "owned by the application object";
    EXPECT_EQ(GetRootComponent(frame), form);
    // The search climbs from the control over the frame to the form and stops there, so the
    // application object is not returned although it is the topmost owner.
    EXPECT_EQ(GetRootComponent(control), form) << "a control on a frame inside a form";

    // A form owned by another component is still its own root.
    TComponent module(nullptr);
    auto* inner = new TForm1(&module);
    auto* label = new TLabel(inner);
    auto* plain = new TLabel(&module);
    EXPECT_EQ(GetRootComponent(inner), inner);
    // The module sits above the inner form, but the climb from the label ends at the first form it
    // meets.
    EXPECT_EQ(GetRootComponent(label), inner);
    // No form lies on this path, so the climb goes on to the module, which has no owner.
    EXPECT_EQ(GetRootComponent(plain), &module);

    // A component owned by the application object is its own root, form or not.
    auto* dataModule = new TLabel(&application);
    // TLabel is no form, so the result depends only on its owner being the application object.
    EXPECT_EQ(GetRootComponent(dataModule), dataModule);
}

TEST(RootComponent, StringValueTypesAreTheFourStringKinds)
{
    using namespace platform;
    // The loop prints the value type on failure, because the line alone wouldn't show which of the
    // four it was.
    for (TValueType t : {vaString, vaLString, vaWString, vaUTF8String})
        EXPECT_TRUE(IsStringValueType(t)) << t;
    // vaIdent belongs to this group: it carries an identifier, which is text too, but it doesn't
    // count as a string kind.
    for (TValueType t : {vaNull, vaList, vaInt8, vaInt16, vaInt32, vaExtended, vaIdent, vaFalse, vaTrue, vaBinary,
                         vaSet, vaNil, vaCollection, vaSingle, vaCurrency, vaDate, vaInt64, vaDouble})
        EXPECT_FALSE(IsStringValueType(t)) << t;
}
