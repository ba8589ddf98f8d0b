// Block, complex and matrix buffers, and the media buffers' time spans.
#include <gtest/gtest.h>

#include <complex>
#include <vector>

#include "data/buffers/block_buffer.h"
#include "data/buffers/complex_buffer.h"
#include "data/buffers/media_buffer.h"
#include "data/buffers/real_matrix_buffer.h"

#include "tests/data/buffers/buffer_makers.h"

using platform::Ref;

namespace {

using buffers_test::Bytes;
using buffers_test::Real;

// Byte, complex, matrix and media buffers are exercised for the behaviour that sets each apart:
// saturation, paired parts, a row and column shape, and a time span. Several tests lay one buffer
// type over the container of another and check that the storage is shared while the length or
// shape follows the new type. Others write through one handle and read through a second to see
// whether the change is shared or stays private.
std::vector<std::uint8_t> Values(const Ref<TNZBlockBuffer>& b) { return {b->Read(), b->Read() + b->GetSize()}; }

TEST(BlockBuffer, SaturatingByteArithmetic)
{
    struct Case {
        std::vector<std::uint8_t> x, y, expected;
        void (TNZBlockBuffer::*op)(const Ref<INZBlockBuffer>&);
    };
    // Results stay within a byte: 200 + 100 stops at 255, 10 - 20 at 0 and 20 * 20 at 255.
    // Quotients drop the fraction, so 7 / 2 is 3. In the last row the two surplus operand bytes
    // are ignored.
    const Case cases[] = {
        {{200, 10}, {100, 5}, {255, 15}, &TNZBlockBuffer::Add},
        {{10}, {20}, {0}, &TNZBlockBuffer::Subtract},
        {{20}, {20}, {255}, &TNZBlockBuffer::Multiply},
        {{7, 9}, {2, 3}, {3, 3}, &TNZBlockBuffer::Divide},
        {{1, 1, 1}, {1, 1, 1, 1, 1}, {2, 2, 2}, &TNZBlockBuffer::Add},
    };
    for (const Case& c : cases) {
        auto b = Bytes(c.x);
        ((*b).*c.op)(Bytes(c.y));
        EXPECT_EQ(Values(b), c.expected);
    }
    // Bytes have no substitute result for a zero divisor, so this throws where the real buffer
    // would store a value.
    EXPECT_THROW(Bytes({1, 2})->Divide(Bytes({1, 0})), platform::EDivByZero);
}

TEST(BlockBuffer, UniversalOverRealBytesAndClassTests)
{
    auto real = Real({1, 2});
    auto block = TNZBlockBuffer::CreateUniversal(real);
    EXPECT_EQ(block->GetSize(), 16u);
    EXPECT_EQ(block->DataContainer(), real->DataContainer());
    // Equality depends on the buffer class too: both directions give false although the two share
    // one container.
    EXPECT_FALSE(block->IsEqual(real));
    EXPECT_FALSE(real->IsEqual(block));
}

TEST(ComplexBuffer, PartsArithmeticAndShapes)
{
    auto c = TNZComplexBuffer::CreateSize(0);
    // The shorter part sets the length, so the real value 4 is dropped.
    c->SetBuffer(Real({1, 2, 3, 4}), Real({5, 6, 7}));
    ASSERT_EQ(c->GetSize(), 3u);
    EXPECT_EQ(c->GetItem(2), (TGKRealComplex{3, 7}));
    // The operand is the buffer being changed, so both old parts of an element must be read before
    // either is overwritten. Element 1 is (2 + 6i)², which is -32 + 24i with magnitude 40.
    c->Multiply(c);
    // Reference with std::complex.
    const std::complex<double> z(2, 6);
    EXPECT_DOUBLE_EQ(c->GetItem(1).Real, (z * z).real());
    EXPECT_DOUBLE_EQ(c->GetItem(1).Imaginary, (z * z).imag());
    auto mag = c->Magnitude();
    EXPECT_DOUBLE_EQ(mag->GetItem(1), std::abs(z * z));
    EXPECT_EQ(TNZComplexBuffer::Create()->Magnitude()->GetSize(), 0u);
    // The power is the squared magnitude without a root: 3 * 3 + 4 * 4 = 25.
    auto power = TNZComplexBuffer::CreateValue({3, 4}, 2)->PowerSpectrum();
    EXPECT_EQ(power->GetItem(1), 25);
}

TEST(ComplexBuffer, NoIdentityShortcutAndByteCopyTo)
{
    auto a = TNZComplexBuffer::CreateValue({1, 1}, 2);
    auto b = TNZComplexBuffer::CreateEx(*a);
    // Adding zero still separates the buffer from its sharer, unlike the real buffer, where it
    // leaves the storage alone.
    a->AddValue(0, 0);
    EXPECT_NE(a->DataContainer(), b->DataContainer());
    auto src = TNZComplexBuffer::CreateSize(2);
    src->SetItem(0, {1, 2});
    src->SetItem(1, {3, 4});
    auto dst = TNZComplexBuffer::CreateValue({0, 0}, 2);
    // Offsets and length are in bytes. One element is two doubles, 16 bytes, so this moves element
    // 1 to position 0.
    src->CopyTo(16, dst, 0, 16);
    EXPECT_EQ(dst->GetItem(0), (TGKRealComplex{3, 4}));
    EXPECT_FALSE(dst->IsEqual(Real({3, 4, 0, 0})));
}

TEST(RealMatrixBuffer, ShapeAndCheckOrder)
{
    auto m = TNZRealMatrixBuffer::CreateValue(2.0, 2, 3);
    EXPECT_EQ(m->GetRows(), 2);
    EXPECT_EQ(m->GetCols(), 3);
    EXPECT_EQ(m->GetSize(), 6u);
    struct Case {
        std::int32_t row, col;
        const char* message;
    };
    // The column is checked before the row, so {5, 7}, wrong in both, reports the column. A row of
    // -1 is printed as unsigned.
    for (const Case c : {Case{5, 7, "Column out of range = 7"}, Case{5, 1, "Row out of range = 5"},
                         Case{-1, 0, "Row out of range = 4294967295"}}) {
        try {
            m->GetItem(c.row, c.col);
            ADD_FAILURE() << "no range error";
        } catch (const platform::ERangeError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(RealMatrixBuffer, RowsUniversalAndSetSize)
{
    auto m = TNZRealMatrixBuffer::CreateValue(0.0, 2, 3);
    // A row shorter than the matrix is wide fills only the leading columns; the third keeps its 0.
    m->SetRow(1, Real({7, 8}));
    EXPECT_EQ(m->GetItem(1, 0), 7);
    EXPECT_EQ(m->GetItem(1, 1), 8);
    EXPECT_EQ(m->GetItem(1, 2), 0);
    auto row = m->GetRow(1);
    // Writing to the fetched row must not reach the matrix it came from.
    row->SetItem(0, 99);
    EXPECT_EQ(m->GetItem(1, 0), 7);

    const double flat[] = {1, 2, 3, 4, 5, 6};
    auto k = TNZRealMatrixBuffer::CreateData(flat, 2, 3);
    // The six values keep their flat order under the new shape: (2, 1) is index 2 * 2 + 1 = 5,
    // holding 6, and (1, 0) is index 2, holding 3.
    k->SetSize(3, 2, true);
    EXPECT_EQ(k->GetItem(2, 1), 6);
    EXPECT_EQ(k->GetItem(1, 0), 3);

    auto real = Real({1, 2, 3, 4});
    // A plain real buffer has no shape, so it is seen as one row; a matrix source keeps its own
    // rows and columns.
    auto u = TNZRealMatrixBuffer::CreateUniversal(real);
    EXPECT_EQ(u->GetRows(), 1);
    EXPECT_EQ(u->GetCols(), 4);
    EXPECT_EQ(u->DataContainer(), real->DataContainer());
    auto again = TNZRealMatrixBuffer::CreateUniversal(k);
    EXPECT_EQ(again->GetRows(), 3);
    EXPECT_EQ(again->GetCols(), 2);

    auto sum = TNZRealMatrixBuffer::CreateValue(1.0, 2, 2);
    // The smaller operand covers only the first row, so (0, 1) becomes 1 + 5 = 6 and the second
    // row stays 1.
    sum->AddArray(TNZRealMatrixBuffer::CreateValue(5.0, 1, 2));
    EXPECT_EQ(sum->GetItem(0, 1), 6);
    EXPECT_EQ(sum->GetItem(1, 0), 1);
    auto q = TNZRealMatrixBuffer::CreateData(flat, 1, 3);
    q->DivideArray(TNZRealMatrixBuffer::CreateValue(0.0, 1, 3));
    EXPECT_EQ(q->GetItem(0, 0), 1e15);
}

TEST(MediaBuffer, SpanLivesInTheContainerAndSurvivesCloning)
{
    auto* container = new THBSmartMediaBuffer;
    auto a = THBMediaBuffer::Create(container, 0);
    auto b = THBMediaBuffer::CreateEx(*a);
    EXPECT_FALSE(a->GetTimeStamp()->Available());
    EXPECT_EQ(a->GetTimeStamp()->BeginTime(), 0);
    // The span is set through b and then read through a, which works only because both refer to
    // the same container.
    b->GetTimeStamp()->SetAvailable(true);
    b->GetTimeStamp()->SetBeginTime(10'000);
    b->GetTimeStamp()->SetEndTime(5'000'000);
    auto& bMedia = dynamic_cast<THBMediaBuffer&>(*b->GetInstance());
    EXPECT_EQ(bMedia.DataContainer(), container); // no copy for a span
    EXPECT_EQ(a->GetTimeStamp()->BeginTime(), 10'000);
    EXPECT_TRUE(a->GetTimeStamp()->Available());

    // b still shares the container, so a has to move to a clone, and the three span values must
    // move with it.
    a->Unique(true); // the clone carries the span
    EXPECT_NE(a->DataContainer(), container);
    EXPECT_TRUE(a->GetTimeStamp()->Available());
    EXPECT_EQ(a->GetTimeStamp()->BeginTime(), 10'000);
    EXPECT_EQ(a->GetTimeStamp()->EndTime(), 5'000'000);
}

} // namespace
