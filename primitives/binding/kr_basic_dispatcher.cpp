// Binding table of KRBasicDispatcher.
//
// Each row binds one pointer variable: the library entry of that name when the
// IPP library exports it, else the own implementation given in the row. A row
// whose own implementation is not written yet says nullptr; when own::<name>
// exists, include its header below and replace that nullptr with own::<name>
// (one line per name; the row only compiles when own::<name> has the exact type
// of ipp_signature::<name>). BIND_STATE rows belong to one opaque-state family
// (FFT specs, FIR or IIR states): a family is bound wholly to the library or
// wholly to the own implementations, so that no state crosses between them.

#include "primitives/binding/kr_basic_dispatcher.h"
#include "primitives/samples/sample_arith.h"
#include "primitives/samples/sample_convert.h"
#include "primitives/samples/sample_div.h"
#include "primitives/samples/sample_fill_copy.h"

namespace KRBasicDispatcher {

ipp_signature::ippiAdd_8u_C1IRSfs* ippiAdd_8u_C1IRSfs = nullptr;
ipp_signature::ippiAdd_16s_C1IRSfs* ippiAdd_16s_C1IRSfs = nullptr;
ipp_signature::ippiSub_8u_C1IRSfs* ippiSub_8u_C1IRSfs = nullptr;
ipp_signature::ippiSub_16s_C1IRSfs* ippiSub_16s_C1IRSfs = nullptr;
ipp_signature::ippiMul_8u_C1IRSfs* ippiMul_8u_C1IRSfs = nullptr;
ipp_signature::ippiMul_16s_C1IRSfs* ippiMul_16s_C1IRSfs = nullptr;
ipp_signature::ippiDiv_8u_C1IRSfs* ippiDiv_8u_C1IRSfs = nullptr;
ipp_signature::ippiDiv_16s_C1IRSfs* ippiDiv_16s_C1IRSfs = nullptr;
ipp_signature::ippsDivC_16s_ISfs* ippsDivC_16s_ISfs = nullptr;
ipp_signature::ippsDivC_16s_Sfs* ippsDivC_16s_Sfs = nullptr;
ipp_signature::ippsSet_16s* ippsSet_16s = nullptr;
ipp_signature::ippsConvert_8s16s* ippsConvert_8s16s = nullptr;
ipp_signature::ippiSet_8u_C1R* ippiSet_8u_C1R = nullptr;
ipp_signature::ippiSet_16s_C1R* ippiSet_16s_C1R = nullptr;
ipp_signature::ippiSet_32s_C1R* ippiSet_32s_C1R = nullptr;
ipp_signature::ippsAddC_8u_ISfs* ippsAddC_8u_ISfs = nullptr;
ipp_signature::ippsAddC_8u_Sfs* ippsAddC_8u_Sfs = nullptr;
ipp_signature::ippsAddC_16s_ISfs* ippsAddC_16s_ISfs = nullptr;
ipp_signature::ippsAddC_16s_Sfs* ippsAddC_16s_Sfs = nullptr;
ipp_signature::ippiAddC_8u_C1IRSfs* ippiAddC_8u_C1IRSfs = nullptr;
ipp_signature::ippiAddC_8u_C1RSfs* ippiAddC_8u_C1RSfs = nullptr;
ipp_signature::ippiAddC_16s_C1IRSfs* ippiAddC_16s_C1IRSfs = nullptr;
ipp_signature::ippiAddC_16s_C1RSfs* ippiAddC_16s_C1RSfs = nullptr;
ipp_signature::ippsSubC_8u_ISfs* ippsSubC_8u_ISfs = nullptr;
ipp_signature::ippsSubC_8u_Sfs* ippsSubC_8u_Sfs = nullptr;
ipp_signature::ippsSubC_16s_ISfs* ippsSubC_16s_ISfs = nullptr;
ipp_signature::ippsSubC_16s_Sfs* ippsSubC_16s_Sfs = nullptr;
ipp_signature::ippiSubC_8u_C1IRSfs* ippiSubC_8u_C1IRSfs = nullptr;
ipp_signature::ippiSubC_8u_C1RSfs* ippiSubC_8u_C1RSfs = nullptr;
ipp_signature::ippiSubC_16s_C1IRSfs* ippiSubC_16s_C1IRSfs = nullptr;
ipp_signature::ippiSubC_16s_C1RSfs* ippiSubC_16s_C1RSfs = nullptr;
ipp_signature::ippsMulC_8u_ISfs* ippsMulC_8u_ISfs = nullptr;
ipp_signature::ippsMulC_8u_Sfs* ippsMulC_8u_Sfs = nullptr;
ipp_signature::ippsMulC_16s_ISfs* ippsMulC_16s_ISfs = nullptr;
ipp_signature::ippsMulC_16s_Sfs* ippsMulC_16s_Sfs = nullptr;
ipp_signature::ippiMulC_8u_C1IRSfs* ippiMulC_8u_C1IRSfs = nullptr;
ipp_signature::ippiMulC_8u_C1RSfs* ippiMulC_8u_C1RSfs = nullptr;
ipp_signature::ippiMulC_16s_C1IRSfs* ippiMulC_16s_C1IRSfs = nullptr;
ipp_signature::ippiMulC_16s_C1RSfs* ippiMulC_16s_C1RSfs = nullptr;
ipp_signature::ippsDivC_8u_ISfs* ippsDivC_8u_ISfs = nullptr;
ipp_signature::ippsDivC_8u_Sfs* ippsDivC_8u_Sfs = nullptr;
ipp_signature::ippiDivC_8u_C1IRSfs* ippiDivC_8u_C1IRSfs = nullptr;
ipp_signature::ippiDivC_8u_C1RSfs* ippiDivC_8u_C1RSfs = nullptr;
ipp_signature::ippiDivC_16s_C1IRSfs* ippiDivC_16s_C1IRSfs = nullptr;
ipp_signature::ippiDivC_16s_C1RSfs* ippiDivC_16s_C1RSfs = nullptr;
ipp_signature::ippiCopy_8u_C1R* ippiCopy_8u_C1R = nullptr;
ipp_signature::ippiCopy_16s_C1R* ippiCopy_16s_C1R = nullptr;
ipp_signature::ippiConvert_8u16u_C1R* ippiConvert_8u16u_C1R = nullptr;
ipp_signature::ippiConvert_8u32f_C1R* ippiConvert_8u32f_C1R = nullptr;
ipp_signature::ippiConvert_32f8u_C1R* ippiConvert_32f8u_C1R = nullptr;
ipp_signature::ippiScale_8u16s_C1R* ippiScale_8u16s_C1R = nullptr;
ipp_signature::ippiScale_8u32s_C1R* ippiScale_8u32s_C1R = nullptr;
ipp_signature::ippiScale_16s8u_C1R* ippiScale_16s8u_C1R = nullptr;
ipp_signature::ippiScale_32s8u_C1R* ippiScale_32s8u_C1R = nullptr;

std::span<const Binding> Bindings()
{
    static const Binding table[] = {
        BIND(ippiAdd_8u_C1IRSfs, own::ippiAdd_8u_C1IRSfs),
        BIND(ippiAdd_16s_C1IRSfs, own::ippiAdd_16s_C1IRSfs),
        BIND(ippiSub_8u_C1IRSfs, own::ippiSub_8u_C1IRSfs),
        BIND(ippiSub_16s_C1IRSfs, own::ippiSub_16s_C1IRSfs),
        BIND(ippiMul_8u_C1IRSfs, own::ippiMul_8u_C1IRSfs),
        BIND(ippiMul_16s_C1IRSfs, own::ippiMul_16s_C1IRSfs),
        BIND(ippiDiv_8u_C1IRSfs, own::ippiDiv_8u_C1IRSfs),
        BIND(ippiDiv_16s_C1IRSfs, own::ippiDiv_16s_C1IRSfs),
        BIND(ippsDivC_16s_ISfs, own::ippsDivC_16s_ISfs),
        BIND(ippsDivC_16s_Sfs, own::ippsDivC_16s_Sfs),
        BIND(ippsSet_16s, own::ippsSet_16s),
        BIND(ippsConvert_8s16s, own::ippsConvert_8s16s),
        BIND(ippiSet_8u_C1R, own::ippiSet_8u_C1R),
        BIND(ippiSet_16s_C1R, own::ippiSet_16s_C1R),
        BIND(ippiSet_32s_C1R, own::ippiSet_32s_C1R),
        BIND(ippsAddC_8u_ISfs, own::ippsAddC_8u_ISfs),
        BIND(ippsAddC_8u_Sfs, own::ippsAddC_8u_Sfs),
        BIND(ippsAddC_16s_ISfs, own::ippsAddC_16s_ISfs),
        BIND(ippsAddC_16s_Sfs, own::ippsAddC_16s_Sfs),
        BIND(ippiAddC_8u_C1IRSfs, own::ippiAddC_8u_C1IRSfs),
        BIND(ippiAddC_8u_C1RSfs, own::ippiAddC_8u_C1RSfs),
        BIND(ippiAddC_16s_C1IRSfs, own::ippiAddC_16s_C1IRSfs),
        BIND(ippiAddC_16s_C1RSfs, own::ippiAddC_16s_C1RSfs),
        BIND(ippsSubC_8u_ISfs, own::ippsSubC_8u_ISfs),
        BIND(ippsSubC_8u_Sfs, own::ippsSubC_8u_Sfs),
        BIND(ippsSubC_16s_ISfs, own::ippsSubC_16s_ISfs),
        BIND(ippsSubC_16s_Sfs, own::ippsSubC_16s_Sfs),
        BIND(ippiSubC_8u_C1IRSfs, own::ippiSubC_8u_C1IRSfs),
        BIND(ippiSubC_8u_C1RSfs, own::ippiSubC_8u_C1RSfs),
        BIND(ippiSubC_16s_C1IRSfs, own::ippiSubC_16s_C1IRSfs),
        BIND(ippiSubC_16s_C1RSfs, own::ippiSubC_16s_C1RSfs),
        BIND(ippsMulC_8u_ISfs, own::ippsMulC_8u_ISfs),
        BIND(ippsMulC_8u_Sfs, own::ippsMulC_8u_Sfs),
        BIND(ippsMulC_16s_ISfs, own::ippsMulC_16s_ISfs),
        BIND(ippsMulC_16s_Sfs, own::ippsMulC_16s_Sfs),
        BIND(ippiMulC_8u_C1IRSfs, own::ippiMulC_8u_C1IRSfs),
        BIND(ippiMulC_8u_C1RSfs, own::ippiMulC_8u_C1RSfs),
        BIND(ippiMulC_16s_C1IRSfs, own::ippiMulC_16s_C1IRSfs),
        BIND(ippiMulC_16s_C1RSfs, own::ippiMulC_16s_C1RSfs),
        // Always the own implementation: never looked up in a library.
        BIND_OWN_ONLY(ippsDivC_8u_ISfs, own::ippsDivC_8u_ISfs),
        BIND(ippsDivC_8u_Sfs, own::ippsDivC_8u_Sfs),
        BIND(ippiDivC_8u_C1IRSfs, own::ippiDivC_8u_C1IRSfs),
        BIND(ippiDivC_8u_C1RSfs, own::ippiDivC_8u_C1RSfs),
        BIND(ippiDivC_16s_C1IRSfs, own::ippiDivC_16s_C1IRSfs),
        BIND(ippiDivC_16s_C1RSfs, own::ippiDivC_16s_C1RSfs),
        BIND(ippiCopy_8u_C1R, own::ippiCopy_8u_C1R),
        BIND(ippiCopy_16s_C1R, own::ippiCopy_16s_C1R),
        BIND(ippiConvert_8u16u_C1R, own::ippiConvert_8u16u_C1R),
        BIND(ippiConvert_8u32f_C1R, own::ippiConvert_8u32f_C1R),
        BIND(ippiConvert_32f8u_C1R, own::ippiConvert_32f8u_C1R),
        BIND(ippiScale_8u16s_C1R, own::ippiScale_8u16s_C1R),
        BIND(ippiScale_8u32s_C1R, own::ippiScale_8u32s_C1R),
        BIND(ippiScale_16s8u_C1R, own::ippiScale_16s8u_C1R),
        BIND(ippiScale_32s8u_C1R, own::ippiScale_32s8u_C1R),
    };
    return table;
}

void Initialize()
{
    BindUnit(Bindings());
}

void Finalize() {}

} // namespace KRBasicDispatcher
