#include <gtest/gtest.h>

#include <thread>

#include "platform/base/cached_cast.h"

using platform::CachedCast;

namespace {

// A tree with what makes a cast's answer depend on more than the class:
// a base reached twice (two Node subobjects in Twice), a virtual base, a
// non-public base and a cross cast between sibling interfaces.
struct Node {
    virtual ~Node() = default;
    int Tag = 0;
};
struct Left : Node {};
struct Right : Node {};
struct Twice : Left, Right {};

struct IShared {
    virtual ~IShared() = default;
};
struct IA : virtual IShared {
    int A = 1;
};
struct IB : virtual IShared {
    int B = 2;
};
struct AB : IA, IB {};
struct OnlyA : IA {};
struct Hidden : private IB, IA {
    IA* AsA() { return this; }
};

// Each cast asked twice, so the second answer comes from the kept one, and
// both compared with dynamic_cast's.
template <class U, std::size_t N = 4, class T>
void ExpectSameAsDynamicCast(T* p)
{
    U* expected = dynamic_cast<U*>(p);
    EXPECT_EQ((CachedCast<U, N>(p)), expected);
    EXPECT_EQ((CachedCast<U, N>(p)), expected);
}

TEST(CachedCastTest, AnswersAsDynamicCastDoes)
{
    Twice twice;
    Node* viaLeft = static_cast<Left*>(&twice);
    Node* viaRight = static_cast<Right*>(&twice);
    ExpectSameAsDynamicCast<Left>(viaLeft);
    ExpectSameAsDynamicCast<Right>(viaLeft); // cross cast from the other subobject
    ExpectSameAsDynamicCast<Left>(viaRight);
    ExpectSameAsDynamicCast<Right>(viaRight);
    ExpectSameAsDynamicCast<Twice>(viaLeft);
    ExpectSameAsDynamicCast<Twice>(viaRight);
    // The two subobjects give different addresses for the same class.
    EXPECT_NE(static_cast<void*>(CachedCast<Left>(viaRight)), static_cast<void*>(viaRight));

    AB ab;
    OnlyA onlyA;
    IShared* shared = static_cast<IA*>(&ab);
    ExpectSameAsDynamicCast<IB>(shared);
    ExpectSameAsDynamicCast<AB>(shared);
    ExpectSameAsDynamicCast<IB>(static_cast<IA*>(&ab));
    ExpectSameAsDynamicCast<IB>(static_cast<IShared*>(&onlyA)); // fails, and keeps failing
    ExpectSameAsDynamicCast<IA>(static_cast<IShared*>(&onlyA));

    Hidden hidden;
    ExpectSameAsDynamicCast<IB>(hidden.AsA()); // a private base is not reached
    Node plain;
    ExpectSameAsDynamicCast<Left>(&plain);
    EXPECT_EQ(CachedCast<Left>(static_cast<Node*>(nullptr)), nullptr);
}

TEST(CachedCastTest, ManyClassesThroughOneCallSite)
{
    // More classes than the cache keeps, in turns: every answer stays right
    // when entries are replaced.
    Twice twice;
    Left left;
    Right right;
    Node plain;
    AB ab;
    Node* nodes[] = {static_cast<Left*>(&twice), static_cast<Right*>(&twice), &left, &right, &plain};
    for (int round = 0; round < 3; ++round)
        for (Node* n : nodes) {
            ExpectSameAsDynamicCast<Left>(n);
            ExpectSameAsDynamicCast<const Right>(static_cast<const Node*>(n));
            // A call site may keep fewer or more classes than the usual
            // four: the answers are the same either way.
            ExpectSameAsDynamicCast<Left, 2>(n);
            ExpectSameAsDynamicCast<Left, 8>(n);
        }
    ExpectSameAsDynamicCast<IB>(static_cast<IA*>(&ab));
}

TEST(CachedCastTest, EachThreadKeepsItsOwnAnswers)
{
    Twice twice;
    Node* viaRight = static_cast<Right*>(&twice);
    Left* expected = dynamic_cast<Left*>(viaRight);
    Left* seenOnThread = nullptr;
    std::thread other([&] { seenOnThread = CachedCast<Left>(viaRight); });
    Left* seenHere = CachedCast<Left>(viaRight);
    other.join();
    EXPECT_EQ(seenHere, expected);
    EXPECT_EQ(seenOnThread, expected);
}

} // namespace
