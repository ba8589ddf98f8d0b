/*
 * Runs arithmetic, bit operations, shifts and reductions over the 32-bit integers of a handle, for
 * the most part through the ipp kernels. Operations with a second buffer pass through WithBuffer,
 * which settles the common length and takes this handle's storage; where a plain loop does the
 * work, Elementwise runs it on top of WithBuffer. Which accessor a method calls matters: Modify
 * gives private storage with the old values, Write gives private storage for a full overwrite, and
 * Read leaves a shared container shared. The length of the buffer stays as it is throughout.
 */
#include "data/buffers/integer_buffer.h"

#include <algorithm>

#include "primitives/binding/nz_basic_dispatcher.h"
#include "primitives/vectors/vector_integer.h"

using platform::Ref;
namespace ipp = NZBasicDispatcher;

namespace {

using Int = std::int32_t;
using UInt = std::uint32_t;

// x[i] := op(x[i], Right[i]) over the shorter length, the storage taken with
// its data kept.
template <class Op>
void WithBuffer(TNZIntegerBuffer& self, const INZIntegerBuffer::Ptr& Right, Op op)
{
    // Elements past the shorter length keep their values: 5 elements plus a Right of 3 changes the
    // first 3.
    const int n = static_cast<int>(std::min(self.GetSize(), Right->GetSize()));
    const Int* src = Right->Read();
    // If both handles share one container, Modify moves self to a clone, while src still points
    // into the container that Right holds.
    op(src, self.Modify(), n);
}

template <class F>
void Elementwise(TNZIntegerBuffer& self, const INZIntegerBuffer::Ptr& Right, F f)
{
    WithBuffer(self, Right, [&](const Int* s, Int* d, int n) {
        for (int i = 0; i < n; ++i)
            d[i] = f(d[i], s[i]);
    });
}

// The sign follows the dividend: -7 and 3 give -1.
Int Remainder(Int x, Int y)
{
    if (y == 0) throw platform::EDivByZero("Division by zero");
    if (y == -1) return 0; // INT_MIN mod -1 would trap
    return x % y;
}

UInt* AsUnsigned(Int* p) { return reinterpret_cast<UInt*>(p); }
const UInt* AsUnsigned(const Int* p) { return reinterpret_cast<const UInt*>(p); }

} // namespace

void TNZIntegerBuffer::CopyTo(std::uint32_t SrcOffset, const platform::Ref<INZDataBuffer>& Dest,
                              std::uint32_t DestOffset, std::uint32_t Count)
{
    // Dest may be nil or of another class; the generic copy then takes offsets and count as bytes.
    auto* other = Dest ? platform::CachedCast<TNZIntegerBuffer>(Dest->GetInstance()) : nullptr;
    if (!other) return TNZGenericBuffer::CopyTo(SrcOffset, Dest, DestOffset, Count);
    // Elements become bytes by the factor 4: SrcOffset 2, DestOffset 1 and Count 3 copy bytes 8 to
    // 19 onto bytes 4 to 15. The caller keeps both ranges inside their buffers.
    const std::uint8_t* src = ByteRead() + std::size_t{SrcOffset} * 4;
    ipp::ippsCopy_8u(src, other->ByteModify() + std::size_t{DestOffset} * 4, static_cast<int>(Count * 4));
}

void TNZIntegerBuffer::Add(const Ptr& Right)
{
    // The final 0 is the scale factor, so sums are unscaled and merely saturate: 2147483647 + 1
    // stays 2147483647.
    WithBuffer(*this, Right, [](const Int* s, Int* d, int n) { ipp::ippsAdd_32s_ISfs(s, d, n, 0); });
}

void TNZIntegerBuffer::Subtract(const Ptr& Right)
{
    WithBuffer(*this, Right, [](const Int* s, Int* d, int n) { ipp::ippsSub_32s_ISfs(s, d, n, 0); });
}

void TNZIntegerBuffer::Multiply(const Ptr& Right)
{
    WithBuffer(*this, Right, [](const Int* s, Int* d, int n) { ipp::ippsMul_32s_ISfs(s, d, n, 0); });
}

void TNZIntegerBuffer::Divide(const Ptr& Right)
{
    WithBuffer(*this, Right, [](const Int* s, Int* d, int n) { ipp::ippsDiv_32s_ISfs(s, d, n, 0); });
}

// A zero divisor stops the loop midway with the earlier results in place: 7, -7, 5 by 4, 4, 0
// leaves 3, -3, 5 and raises.
void TNZIntegerBuffer::ModBuffer(const Ptr& Right) { Elementwise(*this, Right, Remainder); }

void TNZIntegerBuffer::AndBuffer(const Ptr& Right)
{
    WithBuffer(*this, Right, [](const Int* s, Int* d, int n) { ipp::ippsAnd_32u_I(AsUnsigned(s), AsUnsigned(d), n); });
}

void TNZIntegerBuffer::OrBuffer(const Ptr& Right)
{
    WithBuffer(*this, Right, [](const Int* s, Int* d, int n) { ipp::ippsOr_32u_I(AsUnsigned(s), AsUnsigned(d), n); });
}

void TNZIntegerBuffer::XorBuffer(const Ptr& Right)
{
    WithBuffer(*this, Right, [](const Int* s, Int* d, int n) { ipp::ippsXor_32u_I(AsUnsigned(s), AsUnsigned(d), n); });
}

void TNZIntegerBuffer::LShift(const Ptr& Right)
{
    // Shifting as unsigned keeps bits that leave at the top well defined. A count of 33 shifts by
    // 1, a count of -1 by 31.
    Elementwise(*this, Right, [](Int x, Int by) { return static_cast<Int>(static_cast<UInt>(x) << (by & 31)); });
}

void TNZIntegerBuffer::RShift(const Ptr& Right)
{
    // The unsigned cast brings in the zeros: -8 by 1 gives 2147483644, where RShiftValue gives -4.
    Elementwise(*this, Right, [](Int x, Int by) { return static_cast<Int>(static_cast<UInt>(x) >> (by & 31)); });
}

void TNZIntegerBuffer::SetValue(Int AValue) { ipp::ippsSet_32s(AValue, Write(), Count()); }

void TNZIntegerBuffer::AddValue(Int AValue)
{
    if (AValue == 0) return;
    ipp::ippsAddC_32s_ISfs(AValue, Modify(), Count(), 0);
}

void TNZIntegerBuffer::SubtractValue(Int AValue) { ipp::ippsSubC_32s_ISfs(AValue, Modify(), Count(), 0); }

void TNZIntegerBuffer::MultiplyValue(Int AValue)
{
    if (AValue == 1) return;
    ipp::ippsMulC_32s_ISfs(AValue, Modify(), Count(), 0);
}

void TNZIntegerBuffer::DivideValue(Int AValue)
{
    // A zero divisor leaves the data unchanged here, while ModValue raises for it.
    if (AValue == 0 || AValue == 1) return;
    if (!pDataContainer || pDataContainer->SingleOwner()) {
        own::DivCInt32_I(AValue, Data(), Count(), 0);
        return;
    }
    // Shared: the division itself is the copy. The second handle keeps the
    // shared data reachable while this handle moves to fresh storage.
    auto source = CreateEx(*this);
    // The handle in source counts as an owner itself, so Write finds the container shared even if
    // the other owner has let go since the test above.
    own::DivCInt32(source->Read(), AValue, Write(), Count(), 0);
}

void TNZIntegerBuffer::ModValue(Int AValue)
{
    Int* x = Modify();
    for (int i = 0; i < Count(); ++i)
        x[i] = Remainder(x[i], AValue);
}

void TNZIntegerBuffer::AndValue(Int AValue)
{
    // -1 has all 32 bits set.
    if (AValue == -1) return;
    ipp::ippsAndC_32u_I(static_cast<UInt>(AValue), AsUnsigned(Modify()), Count());
}

void TNZIntegerBuffer::OrValue(Int AValue)
{
    if (AValue == 0) return;
    ipp::ippsOrC_32u_I(static_cast<UInt>(AValue), AsUnsigned(Modify()), Count());
}

void TNZIntegerBuffer::XorValue(Int AValue)
{
    if (AValue == 0) return;
    ipp::ippsXorC_32u_I(static_cast<UInt>(AValue), AsUnsigned(Modify()), Count());
}

void TNZIntegerBuffer::LShiftValue(Int AValue)
{
    if (AValue == 0) return;
    ipp::ippsLShiftC_32s_I(AValue, Modify(), Count());
}

void TNZIntegerBuffer::RShiftValue(Int AValue)
{
    if (AValue == 0) return;
    ipp::ippsRShiftC_32s_I(AValue, Modify(), Count());
}

// Two 16-bit zeros cover one integer, so 5 integers are cleared as 10 halves.
void TNZIntegerBuffer::Zero() { ipp::ippsZero_16s(reinterpret_cast<std::int16_t*>(Write()), 2 * Count()); }

Int TNZIntegerBuffer::Dot(const Ptr& Right)
{
    Int result = 0;
    const int n = static_cast<int>(std::min(GetSize(), Right->GetSize()));
    if (n > 0) ipp::ippsDotProd_32s_Sfs(Read(), Right->Read(), n, &result, 0);
    return result;
}

Int TNZIntegerBuffer::GetMinValue()
{
    // Without this test an empty buffer would dereference the end pointer. The 0 returned looks
    // like a real minimum, so callers that care check the count.
    if (Count() == 0) return 0;
    return *std::min_element(Read(), Read() + Count());
}

Int TNZIntegerBuffer::GetMaxValue()
{
    if (Count() == 0) return 0;
    return *std::max_element(Read(), Read() + Count());
}
