// The integer buffer: division and remainder, shifts, saturation, identity
// shortcuts and the one-pass division of shared storage.
#include <gtest/gtest.h>

#include <vector>

#include "data/buffers/integer_buffer.h"

using platform::Ref;

namespace {

// Element-wise integer operations are checked for their results, and for whether they replace the
// storage a buffer shares with another. Buffers are built from literal lists and read back as
// vectors, so a whole result is compared at once. The sharing tests make a second buffer on the
// same container and then compare container pointers: an unchanged pointer means that no copy was
// made. Failing operations are checked for their exception and, for a buffer of divisors, for what
// they had already written.
Ref<TNZIntegerBuffer> Ints(std::vector<std::int32_t> v)
{
    return TNZIntegerBuffer::CreateData(v.data(), static_cast<std::uint32_t>(v.size()));
}

std::vector<std::int32_t> Values(const Ref<TNZIntegerBuffer>& b) { return {b->Read(), b->Read() + b->GetSize()}; }

TEST(IntegerBuffer, EdgeTable)
{
    struct Case {
        const char* name;
        std::vector<std::int32_t> x;
        // Lambdas without captures convert to this plain function pointer, so a row's operand
        // buffers have to be built inside its lambda.
        void (*op)(TNZIntegerBuffer&);
        std::vector<std::int32_t> expected;
    };
    // Division truncates toward zero, so -7 / 2 is -3 and leaves -1. RShift fills with zeros while
    // RShiftValue keeps the sign. A shift by 33 acts as a shift by 1. An operand of one element
    // changes only the first element, so {5, 5} xor {1} gives {4, 5}.
    const Case cases[] = {
        {"DivideValue", {7, -7}, [](TNZIntegerBuffer& b) { b.DivideValue(2); }, {3, -3}},
        {"ModValue", {7, -7}, [](TNZIntegerBuffer& b) { b.ModValue(2); }, {1, -1}},
        {"RShift", {-8}, [](TNZIntegerBuffer& b) { b.RShift(Ints({1})); }, {2147483644}},
        {"RShiftValue", {-8}, [](TNZIntegerBuffer& b) { b.RShiftValue(1); }, {-4}},
        {"LShift", {1}, [](TNZIntegerBuffer& b) { b.LShift(Ints({33})); }, {2}},
        {"Add saturates", {2147483647}, [](TNZIntegerBuffer& b) { b.Add(Ints({1})); }, {2147483647}},
        {"AndValue", {0xF0F}, [](TNZIntegerBuffer& b) { b.AndValue(0xFF); }, {0x0F}},
        {"XorBuffer", {5, 5}, [](TNZIntegerBuffer& b) { b.XorBuffer(Ints({1})); }, {4, 5}},
        {"ModBuffer",
         {9, -9},
         [](TNZIntegerBuffer& b) {
             b.ModBuffer(Ints({4, 4}));
         },
         {1, -1}},
        {"SubtractValue", {1}, [](TNZIntegerBuffer& b) { b.SubtractValue(3); }, {-2}},
    };
    for (const Case& c : cases) {
        auto b = Ints(c.x);
        c.op(*b);
        EXPECT_EQ(Values(b), c.expected) << c.name;
    }
    // Reference for the two right shifts of -8: logical and arithmetic.
    EXPECT_EQ(static_cast<std::int32_t>(static_cast<std::uint32_t>(-8) >> 1), 2147483644);
}

TEST(IntegerBuffer, IdentityOperationsLeaveSharedStorageAlone)
{
    auto a = Ints({1, 2});
    auto b = TNZIntegerBuffer::CreateEx(*a);
    TNZSmartBuffer* shared = a->DataContainer();
    a->AddValue(0);
    a->AndValue(-1);
    a->OrValue(0);
    a->XorValue(0);
    a->LShiftValue(0);
    a->RShiftValue(0);
    a->MultiplyValue(1);
    a->DivideValue(1);
    // A zero divisor is ignored here, whereas ModValue(0) throws.
    a->DivideValue(0);
    EXPECT_EQ(a->DataContainer(), shared);
    EXPECT_EQ(b->DataContainer(), shared);
    a->SubtractValue(0); // no shortcut: copies
    EXPECT_NE(a->DataContainer(), shared);
}

TEST(IntegerBuffer, DivideValueOnSharedStorageDividesIntoTheNewCopy)
{
    auto a = Ints({10, -21, 33});
    auto b = TNZIntegerBuffer::CreateEx(*a);
    TNZSmartBuffer* shared = a->DataContainer();
    // The quotients truncate toward zero: 10 / 4 is 2, -21 / 4 is -5 and 33 / 4 is 8.
    a->DivideValue(4);
    EXPECT_NE(a->DataContainer(), shared);
    EXPECT_EQ(b->DataContainer(), shared);
    EXPECT_EQ(Values(a), (std::vector<std::int32_t>{2, -5, 8}));
    EXPECT_EQ(Values(b), (std::vector<std::int32_t>{10, -21, 33}));
    // The shared container is back to its one owner: the helper handle is gone.
    EXPECT_EQ(shared->CountTransports(), 1);
    // Alone now, the next division is in place.
    TNZSmartBuffer* own = a->DataContainer();
    // With a single owner there is nobody to protect, so the container pointer must stay the same
    // while 2, -5, 8 become 1, -2, 4.
    a->DivideValue(2);
    EXPECT_EQ(a->DataContainer(), own);
    EXPECT_EQ(Values(a), (std::vector<std::int32_t>{1, -2, 4}));
}

TEST(IntegerBuffer, ZeroDivisorsAreDivisionErrorsAfterTheEarlierElements)
{
    auto a = Ints({9, 9, 9});
    // Elements are handled in order and nothing is rolled back: 9 % 2 = 1 is already stored when
    // the second divisor throws, and the third element is never reached.
    EXPECT_THROW(a->ModBuffer(Ints({2, 0, 2})), platform::EDivByZero);
    EXPECT_EQ(Values(a), (std::vector<std::int32_t>{1, 9, 9}));
    EXPECT_THROW(Ints({1})->ModValue(0), platform::EDivByZero);
}

TEST(IntegerBuffer, ZeroCopyToMinMaxAndRange)
{
    auto a = Ints({1, 2, 3, 4});
    // Shrinking leaves the fourth value in the block beyond the new length, where it serves as a
    // marker for how far Zero writes.
    a->Resize(3, true);
    a->Zero();
    EXPECT_EQ(Values(a), (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(a->Read()[3], 4); // exactly 12 bytes cleared
    auto src = Ints({5, 6});
    auto dst = Ints({0, 0});
    // Offsets and count are in elements here: one integer from source index 1 goes to destination
    // index 0.
    src->CopyTo(1, dst, 0, 1);
    EXPECT_EQ(Values(dst), (std::vector<std::int32_t>{6, 0}));
    EXPECT_EQ(Ints({3, -1, 7})->GetMinValue(), -1);
    EXPECT_EQ(Ints({3, -1, 7})->GetMaxValue(), 7);
    // An empty buffer reports 0 rather than failing, so 0 alone does not show that an element was
    // found.
    EXPECT_EQ(TNZIntegerBuffer::Create()->GetMaxValue(), 0);
    EXPECT_THROW(src->GetItem(-1), platform::ERangeError);
    EXPECT_THROW(src->GetItem(2), platform::ERangeError);
    // Only pairs count: 2 * 4 + 3 * 5 = 23, and the unmatched 6 is ignored.
    EXPECT_EQ(Ints({2, 3})->Dot(Ints({4, 5, 6})), 23);
}

} // namespace
