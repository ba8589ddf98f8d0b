/*
 * Applies byte arithmetic to a buffer in place, with this buffer as the left operand and the
 * result. The binary operations go through Elementwise, which picks the common length and fetches
 * both pointers; the fills ask for write access directly.
 */
#include "data/buffers/block_buffer.h"

#include <algorithm>

#include "primitives/binding/nz_basic_dispatcher.h"

using platform::Ref;
namespace ipp = NZBasicDispatcher;

namespace {

// Handles the shorter of the two lengths; bytes past it stay as they are. The source pointer is
// taken before Modify, which may move this handle to private storage.
template <class Op>
void Elementwise(TNZBlockBuffer& self, const Ref<INZBlockBuffer>& Right, Op op)
{
    const int n = static_cast<int>(std::min(self.GetSize(), Right->GetSize()));
    const std::uint8_t* src = Right->Read();
    op(src, self.Modify(), n);
}

} // namespace

void TNZBlockBuffer::Add(const Ref<INZBlockBuffer>& Right)
{
    // Scale factor 0 leaves results unscaled before saturation: 200 + 100 gives 255, and in
    // Subtract 10 - 20 gives 0.
    Elementwise(*this, Right, [](auto* s, auto* d, int n) { ipp::ippsAdd_8u_ISfs(s, d, n, 0); });
}

void TNZBlockBuffer::Subtract(const Ref<INZBlockBuffer>& Right)
{
    Elementwise(*this, Right, [](auto* s, auto* d, int n) { ipp::ippsSub_8u_ISfs(s, d, n, 0); });
}

void TNZBlockBuffer::Multiply(const Ref<INZBlockBuffer>& Right)
{
    Elementwise(*this, Right, [](auto* s, auto* d, int n) { ipp::ippsMul_8u_ISfs(s, d, n, 0); });
}

void TNZBlockBuffer::Divide(const Ref<INZBlockBuffer>& Right)
{
    Elementwise(*this, Right, [](const std::uint8_t* s, std::uint8_t* d, int n) {
        for (int i = 0; i < n; ++i) {
            if (s[i] == 0) throw platform::EDivByZero("Division by zero");
            // The quotient is truncated, so 7 / 2 stores 3.
            d[i] = static_cast<std::uint8_t>(d[i] / s[i]);
        }
    });
}

// Write is enough here because the old contents are overwritten in full.
void TNZBlockBuffer::SetValue(std::uint8_t AValue) { ipp::ippsSet_8u(AValue, Write(), Count()); }

void TNZBlockBuffer::Zero() { ipp::ippsZero_8u(Write(), Count()); }
