// The real buffer: the zero-divisor rule, identity shortcuts, lengths,
// conversions, ranged and restricted extremes, CopyTo units.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/buffers/block_buffer.h"
#include "data/buffers/real_buffer.h"

#include "tests/data/buffers/buffer_makers.h"

using platform::Ref;

namespace {

using buffers_test::Bytes;
using buffers_test::Real;

// Arithmetic, conversions, searches and copies on buffers of doubles are compared with literal
// results. Buffers come from the shared makers, and this helper turns them back into vectors for
// whole-value comparison. Several tests put two buffers on one container, change one, and check
// that the other keeps its values. Container pointers tell whether an operation copied the storage
// or left it in place.
std::vector<double> Values(const Ref<TNZRealBuffer>& b) { return {b->Read(), b->Read() + b->GetSize()}; }

TEST(RealBuffer, DivideAppliesTheZeroDivisorRule)
{
    auto x = Real({4, -4, 0, 5});
    x->Divide(Real({0, 0, 0, 2}));
    EXPECT_EQ(Values(x), (std::vector<double>{1e15, -1e14, 0, 2.5}));
}

TEST(RealBuffer, IdentityValueOperationsNeverCopySharedStorage)
{
    auto a = Real({1, 2, 3});
    auto b = TNZRealBuffer::CreateEx(*a);
    TNZSmartBuffer* shared = a->DataContainer();
    a->AddValue(0);
    a->SubtractValue(0);
    a->MultiplyValue(1);
    a->DivideValue(1);
    // Dividing by the single value 0 leaves the buffer untouched, unlike Divide with a buffer of
    // zeros, which substitutes results.
    a->DivideValue(0);
    EXPECT_EQ(a->DataContainer(), shared);
    EXPECT_EQ(b->DataContainer(), shared);
    EXPECT_EQ(Values(a), (std::vector<double>{1, 2, 3}));
    a->AddValue(1); // a real change copies once
    EXPECT_NE(a->DataContainer(), shared);
    EXPECT_EQ(Values(a), (std::vector<double>{2, 3, 4}));
    EXPECT_EQ(Values(b), (std::vector<double>{1, 2, 3}));
}

TEST(RealBuffer, TwoBufferOperationsUseTheShorterLength)
{
    auto a = Real({1, 1, 1, 1, 1});
    // Elements past the shorter operand keep their old value, so the last two ones stay.
    a->Add(Real({1, 2, 3}));
    EXPECT_EQ(Values(a), (std::vector<double>{2, 3, 4, 1, 1}));
    auto s = Real({1, 2});
    s->Multiply(Real({3, 4, 5}));
    EXPECT_EQ(Values(s), (std::vector<double>{3, 8}));
    // The third element has no partner: 1 * 4 + 2 * 5 = 14.
    EXPECT_DOUBLE_EQ(Real({1, 2, 3})->Dot(Real({4, 5})), 14);
}

TEST(RealBuffer, ConversionsRoundSaturateAndWrap)
{
    struct Case {
        double value;
        bool round;
        std::int16_t asShort;
    };
    // Conversion to 16 bits wraps instead of clamping: 40000 - 65536 = -25536. Ties go to the even
    // neighbour, so 2.5 gives 2 but 3.5 gives 4; without rounding the fraction is cut off, so -2.9
    // gives -2.
    for (const Case c : {Case{40000.0, true, -25536}, Case{2.5, true, 2}, Case{-2.5, true, -2}, Case{3.5, true, 4},
                         Case{2.9, false, 2}, Case{-2.9, false, -2}}) {
        std::int16_t out = 0;
        Real({c.value})->ToShort(&out, c.round);
        // Reference: nearest-even or truncation, then the low 16 bits.
        const long long whole = c.round ? std::llrint(c.value) : static_cast<long long>(c.value);
        EXPECT_EQ(out, static_cast<std::int16_t>(static_cast<std::uint16_t>(whole & 0xFFFF))) << c.value;
        EXPECT_EQ(out, c.asShort) << c.value;
    }
    std::int32_t ints[3] = {};
    // Unlike ToShort, ToInt clamps to the limits of its type, so 3e9 becomes 2147483647 instead of
    // wrapping.
    Real({3e9, -3e9, 2.5})->ToInt(ints, true);
    EXPECT_EQ(ints[0], 2147483647);
    // The lowest value is written as a subtraction because 2147483648 does not fit in an int.
    EXPECT_EQ(ints[1], -2147483647 - 1);
    EXPECT_EQ(ints[2], 2);
    float singles[1] = {};
    Real({0.1})->ToSingle(singles);
    EXPECT_EQ(singles[0], 0.1f);
    // Read as signed, 65535 would come out as -1, so this value proves that words are widened
    // without a sign.
    const std::uint16_t words[] = {65535, 1};
    EXPECT_EQ(Values(TNZRealBuffer::CreateWordData(words, 2)), (std::vector<double>{65535, 1}));
    const std::uint32_t cards[] = {4294967295u};
    EXPECT_EQ(Values(TNZRealBuffer::CreateCardinalData(cards, 1)), (std::vector<double>{4294967295.0}));
    const std::int16_t shorts[] = {-32768, 7};
    EXPECT_EQ(Values(TNZRealBuffer::CreateSmallIntData(shorts, 2)), (std::vector<double>{-32768, 7}));
}

TEST(RealBuffer, RangedAndRestrictedExtremes)
{
    auto ten = Real({5, 4, 3, 2, 1, 0, 1, 2, 3, 4});
    EXPECT_EQ(ten->GetMin(5, 2), 0); // end below begin: nothing read
    // The end index is exclusive: elements 0 to 2 are 5, 4, 3, so the minimum is 3 and the 2 at
    // index 3 is not seen.
    EXPECT_EQ(ten->GetMin(0, 3), 3);
    // Both ends are clamped to the buffer, so this searches all ten elements.
    EXPECT_EQ(ten->GetMax(-5, 100), 5);
    EXPECT_EQ(ten->GetMax(20, 100), 4); // begin clamped to the last element
    EXPECT_EQ(Real({1.7e308, 3, -1.7e308, 2})->GetMinRestricted(0, 4), 0);
    // The huge 1.7e308 is passed over, which leaves 5 as the maximum.
    EXPECT_EQ(Real({1, 1.7e308, 5, -1.7e308})->GetMaxRestricted(0, 4), 5);
    EXPECT_EQ(Real({-1.7e308, 3})->GetMaxRestricted(0, 2), 3);
    EXPECT_EQ(TNZRealBuffer::Create()->GetMinRestricted(0, 4), 0);
    EXPECT_EQ(TNZRealBuffer::Create()->GetMin(0, 4), 0);
    std::int32_t index = -1;
    // On a tie the first position wins: the value 1 stands at indexes 1 and 2, and 1 is reported.
    EXPECT_EQ(Real({3, 1, 1})->GetMinIndex(index), 1);
    EXPECT_EQ(index, 1);
    // The index still holds 1 from the call above, so reading 0 afterwards proves that an empty
    // buffer writes it too.
    EXPECT_EQ(TNZRealBuffer::Create()->GetMaxIndex(index), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(TNZRealBuffer::Create()->GetMinValue(), 0);
}

TEST(RealBuffer, CopyToCountsDoublesForRealDestinationsAndBytesOtherwise)
{
    auto src = Real({1, 2, 3, 4});
    auto dst = Real({0, 0, 0});
    // With a real destination the numbers count doubles, so elements 1 and 2 arrive and the third
    // stays 0.
    src->CopyTo(1, dst, 0, 2);
    EXPECT_EQ(Values(dst), (std::vector<double>{2, 3, 0}));
    auto bytes = TNZBlockBuffer::CreateValue(0xAA, 4);
    // The same arguments now mean bytes: two bytes from byte offset 1, which lies inside the first
    // double. The 0xAA fill shows where writing stopped.
    src->CopyTo(1, bytes, 0, 2);
    const auto* raw = reinterpret_cast<const std::uint8_t*>(src->Read());
    EXPECT_EQ(bytes->GetItem(0), raw[1]);
    EXPECT_EQ(bytes->GetItem(1), raw[2]);
    EXPECT_EQ(bytes->GetItem(2), 0xAA);
}

TEST(RealBuffer, UniversalViewOfBlockBytesCopiesOnWrite)
{
    const double two[] = {1.5, -2.5};
    auto block = TNZBlockBuffer::CreateData(reinterpret_cast<const std::uint8_t*>(two), 16);
    // The view takes over the container without copying, and its length is counted in doubles: 16
    // bytes / 8 = 2.
    auto real = TNZRealBuffer::CreateUniversal(block);
    EXPECT_EQ(real->GetSize(), 2u);
    EXPECT_EQ(real->DataContainer(), block->DataContainer());
    EXPECT_EQ(real->GetItem(1), -2.5);
    real->SetItem(0, 9);
    EXPECT_NE(real->DataContainer(), block->DataContainer());
    EXPECT_FALSE(real->IsEqual(block));
    EXPECT_FALSE(block->IsEqual(real));
}

TEST(RealBuffer, IndexErrorsNameTheIndex)
{
    auto b = Real({1, 2});
    for (std::int32_t index : {-1, 2}) {
        try {
            b->GetItem(index);
            ADD_FAILURE() << "no range error for " << index;
        } catch (const platform::ERangeError& e) {
            // The message prints the index as an unsigned number, so -1 appears as 4294967295.
            EXPECT_EQ(std::string(e.what()),
                      "Index out of range = " + std::to_string(static_cast<std::uint32_t>(index)));
        }
    }
}

TEST(RealBuffer, NormalizeKeepsItsSourceAndSharers)
{
    auto a = Real({2, 4});
    auto sharer = TNZRealBuffer::CreateEx(*a);
    // Each value has the first argument subtracted and is then divided by the second: (2 - 1) / 2
    // = 0.5 and (4 - 1) / 2 = 1.5.
    a->Normalize(1, 2);
    EXPECT_EQ(Values(a), (std::vector<double>{0.5, 1.5}));
    EXPECT_EQ(Values(sharer), (std::vector<double>{2, 4}));
    auto alone = Real({3});
    // This repeats the calculation on storage nobody shares: (3 - 1) / 2 = 1.
    alone->Normalize(1, 2);
    EXPECT_EQ(alone->GetItem(0), 1);
}

TEST(RealBuffer, ThresholdDirections)
{
    auto a = Real({1, 5, -3});
    // The direction names the values that are replaced by the limit: above 2, only 5 becomes 2;
    // below 0 in the next call, only -3 becomes 0.
    a->Threshold(2, ttGreaterThan);
    EXPECT_EQ(Values(a), (std::vector<double>{1, 2, -3}));
    a->Threshold(0, ttLessThan);
    EXPECT_EQ(Values(a), (std::vector<double>{1, 2, 0}));
}

} // namespace
