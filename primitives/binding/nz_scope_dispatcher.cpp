// Binding table of NZScopeDispatcher.
//
// Each row binds one pointer variable: the library entry of that name when the
// IPP library exports it, else the own implementation given in the row. A row
// whose own implementation is not written yet says nullptr; when own::<name>
// exists, include its header below and replace that nullptr with own::<name>
// (one line per name; the row only compiles when own::<name> has the exact type
// of ipp_signature::<name>). BIND_STATE rows belong to one opaque-state family
// (FFT specs, FIR or IIR states): a family is bound wholly to the library or
// wholly to the own implementations, so that no state crosses between them.

#include "primitives/binding/nz_scope_dispatcher.h"
#include "primitives/image_side/image_side.h"
#include "primitives/vectors/scope_vector_ops.h"
#include "primitives/vectors/vector_convert.h"

namespace NZScopeDispatcher {

ipp_signature::ippiSet_8u_C4R* ippiSet_8u_C4R = nullptr;
ipp_signature::ippsConvert_64f32f* ippsConvert_64f32f = nullptr;
ipp_signature::ippsConvert_64f32s_Sfs* ippsConvert_64f32s_Sfs = nullptr;
ipp_signature::ippsMove_8u* ippsMove_8u = nullptr;
ipp_signature::ippsSubCRev_32s_ISfs* ippsSubCRev_32s_ISfs = nullptr;
ipp_signature::ippsSubCRev_64f_I* ippsSubCRev_64f_I = nullptr;
ipp_signature::ippsSubCRev_32f_I* ippsSubCRev_32f_I = nullptr;
ipp_signature::ippsThreshold_LT_32s_I* ippsThreshold_LT_32s_I = nullptr;
ipp_signature::ippsThreshold_GT_32s_I* ippsThreshold_GT_32s_I = nullptr;

std::span<const Binding> Bindings()
{
    static const Binding table[] = {
        BIND(ippiSet_8u_C4R, own::ippiSet_8u_C4R),
        BIND(ippsConvert_64f32f, own::ippsConvert_64f32f),
        BIND(ippsConvert_64f32s_Sfs, own::ippsConvert_64f32s_Sfs),
        BIND(ippsMove_8u, own::ippsMove_8u),
        BIND(ippsSubCRev_32s_ISfs, own::ippsSubCRev_32s_ISfs),
        BIND(ippsSubCRev_64f_I, own::ippsSubCRev_64f_I),
        BIND(ippsSubCRev_32f_I, own::ippsSubCRev_32f_I),
        BIND(ippsThreshold_LT_32s_I, own::ippsThreshold_LT_32s_I),
        BIND(ippsThreshold_GT_32s_I, own::ippsThreshold_GT_32s_I),
    };
    return table;
}

void Initialize()
{
    BindUnit(Bindings());
}

void Finalize() {}

} // namespace NZScopeDispatcher
