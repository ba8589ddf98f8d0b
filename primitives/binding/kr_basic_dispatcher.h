#pragma once
// Binding unit KRBasicDispatcher: the audio buffer's integer sample arithmetic, fills, copies and sample-format conversions.
// One pointer variable per bound entry point, named by its IPP name and called
// with the IPP argument list. The variables are written once by Initialize()
// during start-up and only read afterwards, so any thread may call through them.

#include "primitives/binding/binding.h"
#include "primitives/binding/ipp_signatures.h"

#include <span>

namespace KRBasicDispatcher {

extern ipp_signature::ippiAdd_8u_C1IRSfs* ippiAdd_8u_C1IRSfs;
extern ipp_signature::ippiAdd_16s_C1IRSfs* ippiAdd_16s_C1IRSfs;
extern ipp_signature::ippiSub_8u_C1IRSfs* ippiSub_8u_C1IRSfs;
extern ipp_signature::ippiSub_16s_C1IRSfs* ippiSub_16s_C1IRSfs;
extern ipp_signature::ippiMul_8u_C1IRSfs* ippiMul_8u_C1IRSfs;
extern ipp_signature::ippiMul_16s_C1IRSfs* ippiMul_16s_C1IRSfs;
extern ipp_signature::ippiDiv_8u_C1IRSfs* ippiDiv_8u_C1IRSfs;
extern ipp_signature::ippiDiv_16s_C1IRSfs* ippiDiv_16s_C1IRSfs;
extern ipp_signature::ippsDivC_16s_ISfs* ippsDivC_16s_ISfs;
extern ipp_signature::ippsDivC_16s_Sfs* ippsDivC_16s_Sfs;
extern ipp_signature::ippsSet_16s* ippsSet_16s;
extern ipp_signature::ippsConvert_8s16s* ippsConvert_8s16s;
extern ipp_signature::ippiSet_8u_C1R* ippiSet_8u_C1R;
extern ipp_signature::ippiSet_16s_C1R* ippiSet_16s_C1R;
extern ipp_signature::ippiSet_32s_C1R* ippiSet_32s_C1R;
extern ipp_signature::ippsAddC_8u_ISfs* ippsAddC_8u_ISfs;
extern ipp_signature::ippsAddC_8u_Sfs* ippsAddC_8u_Sfs;
extern ipp_signature::ippsAddC_16s_ISfs* ippsAddC_16s_ISfs;
extern ipp_signature::ippsAddC_16s_Sfs* ippsAddC_16s_Sfs;
extern ipp_signature::ippiAddC_8u_C1IRSfs* ippiAddC_8u_C1IRSfs;
extern ipp_signature::ippiAddC_8u_C1RSfs* ippiAddC_8u_C1RSfs;
extern ipp_signature::ippiAddC_16s_C1IRSfs* ippiAddC_16s_C1IRSfs;
extern ipp_signature::ippiAddC_16s_C1RSfs* ippiAddC_16s_C1RSfs;
extern ipp_signature::ippsSubC_8u_ISfs* ippsSubC_8u_ISfs;
extern ipp_signature::ippsSubC_8u_Sfs* ippsSubC_8u_Sfs;
extern ipp_signature::ippsSubC_16s_ISfs* ippsSubC_16s_ISfs;
extern ipp_signature::ippsSubC_16s_Sfs* ippsSubC_16s_Sfs;
extern ipp_signature::ippiSubC_8u_C1IRSfs* ippiSubC_8u_C1IRSfs;
extern ipp_signature::ippiSubC_8u_C1RSfs* ippiSubC_8u_C1RSfs;
extern ipp_signature::ippiSubC_16s_C1IRSfs* ippiSubC_16s_C1IRSfs;
extern ipp_signature::ippiSubC_16s_C1RSfs* ippiSubC_16s_C1RSfs;
extern ipp_signature::ippsMulC_8u_ISfs* ippsMulC_8u_ISfs;
extern ipp_signature::ippsMulC_8u_Sfs* ippsMulC_8u_Sfs;
extern ipp_signature::ippsMulC_16s_ISfs* ippsMulC_16s_ISfs;
extern ipp_signature::ippsMulC_16s_Sfs* ippsMulC_16s_Sfs;
extern ipp_signature::ippiMulC_8u_C1IRSfs* ippiMulC_8u_C1IRSfs;
extern ipp_signature::ippiMulC_8u_C1RSfs* ippiMulC_8u_C1RSfs;
extern ipp_signature::ippiMulC_16s_C1IRSfs* ippiMulC_16s_C1IRSfs;
extern ipp_signature::ippiMulC_16s_C1RSfs* ippiMulC_16s_C1RSfs;
extern ipp_signature::ippsDivC_8u_ISfs* ippsDivC_8u_ISfs;
extern ipp_signature::ippsDivC_8u_Sfs* ippsDivC_8u_Sfs;
extern ipp_signature::ippiDivC_8u_C1IRSfs* ippiDivC_8u_C1IRSfs;
extern ipp_signature::ippiDivC_8u_C1RSfs* ippiDivC_8u_C1RSfs;
extern ipp_signature::ippiDivC_16s_C1IRSfs* ippiDivC_16s_C1IRSfs;
extern ipp_signature::ippiDivC_16s_C1RSfs* ippiDivC_16s_C1RSfs;
extern ipp_signature::ippiCopy_8u_C1R* ippiCopy_8u_C1R;
extern ipp_signature::ippiCopy_16s_C1R* ippiCopy_16s_C1R;
extern ipp_signature::ippiConvert_8u16u_C1R* ippiConvert_8u16u_C1R;
extern ipp_signature::ippiConvert_8u32f_C1R* ippiConvert_8u32f_C1R;
extern ipp_signature::ippiConvert_32f8u_C1R* ippiConvert_32f8u_C1R;
extern ipp_signature::ippiScale_8u16s_C1R* ippiScale_8u16s_C1R;
extern ipp_signature::ippiScale_8u32s_C1R* ippiScale_8u32s_C1R;
extern ipp_signature::ippiScale_16s8u_C1R* ippiScale_16s8u_C1R;
extern ipp_signature::ippiScale_32s8u_C1R* ippiScale_32s8u_C1R;

// The unit's binding table, in binding order.
std::span<const Binding> Bindings();

// Binds every variable of the table (start-up of the unit).
void Initialize();
// Finalisation: the variables keep their values.
void Finalize();

} // namespace KRBasicDispatcher
