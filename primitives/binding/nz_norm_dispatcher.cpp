// Binding table of NZNormDispatcher.
//
// Each row binds one pointer variable: the library entry of that name when the
// IPP library exports it, else the own implementation given in the row. A row
// whose own implementation is not written yet says nullptr; when own::<name>
// exists, include its header below and replace that nullptr with own::<name>
// (one line per name; the row only compiles when own::<name> has the exact type
// of ipp_signature::<name>). BIND_STATE rows belong to one opaque-state family
// (FFT specs, FIR or IIR states): a family is bound wholly to the library or
// wholly to the own implementations, so that no state crosses between them.

#include "primitives/binding/nz_norm_dispatcher.h"
#include "primitives/statistics/complex_norm.h"

namespace NZNormDispatcher {

ipp_signature::ippsNorm_L2_64fc64f* ippsNorm_L2_64fc64f = nullptr;

std::span<const Binding> Bindings()
{
    static const Binding table[] = {
        BIND(ippsNorm_L2_64fc64f, own::ippsNorm_L2_64fc64f),
    };
    return table;
}

void Initialize()
{
    BindUnit(Bindings());
}

void Finalize() {}

} // namespace NZNormDispatcher
