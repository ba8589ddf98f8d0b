/*
 * Checks a reference-counted pointer through objects that implement one or two interfaces over a
 * shared counted base. Both adds one to a caller's int when it is destroyed, so the tests see at
 * which release the object goes.
 */
#include <gtest/gtest.h>

#include "platform/base/ref.h"

using namespace platform;

namespace {

// Virtual inheritance gives Both a single RefCounted base, so references through either interface
// share one count; plain inheritance would give it two.
struct IFirst : virtual RefCounted {
    virtual int First() const = 0;
};
struct ISecond : virtual RefCounted {
    virtual int Second() const = 0;
};
struct Both : IFirst, ISecond {
    explicit Both(int* destroyed) : destroyed_(destroyed) {}
    ~Both() override { ++*destroyed_; }
    int First() const override { return 1; }
    int Second() const override { return 2; }
    int* destroyed_;
};

} // namespace

TEST(Ref, OneCountAcrossInterfacesAndFreedWithTheLastReference)
{
    int destroyed = 0;
    Ref<IFirst> first = MakeRef<Both>(&destroyed);
    Ref<ISecond> second = RefCast<ISecond>(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->RefCount(), 2);
    EXPECT_EQ(second->Second(), 2);
    first.reset();
    EXPECT_EQ(destroyed, 0);
    Ref<ISecond> moved = std::move(second);
    EXPECT_FALSE(second);
    moved = nullptr;
    EXPECT_EQ(destroyed, 1);
}

TEST(Ref, RawPointerRoundTripKeepsTheObjectAlive)
{
    int destroyed = 0;
    Ref<IFirst> a = MakeRef<Both>(&destroyed);
    IFirst* raw = a.get();
    // The count lives in the object, so a Ref made from the raw pointer joins it.
    Ref<IFirst> b(raw);
    a.reset();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(b->First(), 1);
    b.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(Ref, CastToAnUnimplementedInterfaceIsEmpty)
{
    struct OnlyFirst : IFirst {
        int First() const override { return 7; }
    };
    Ref<IFirst> a = MakeRef<OnlyFirst>();
    EXPECT_FALSE(RefCast<ISecond>(a));
    EXPECT_FALSE(RefCast<ISecond>(Ref<IFirst>()));
}
