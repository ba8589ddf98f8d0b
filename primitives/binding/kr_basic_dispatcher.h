/*
 * Turns one ordered list of sample arithmetic, fill, copy and conversion names into typed
 * function-pointer variables and the functions that bind them. The list mixes "ipps" and "ippi"
 * names, so both the signal and the image loader must have run before Initialize() if library
 * exports are to be found. No row here belongs to a state family, so each one is decided by
 * itself: one operation may run in the library while its neighbour runs the own implementation.
 * Before Initialize() the variables are null and must not be called.
 */
#pragma once
// Binding unit KRBasicDispatcher: the audio buffer's integer sample arithmetic, fills, copies and sample-format conversions.
// One pointer variable per bound entry point, named by its IPP name, of the own
// implementation's type (the IPP argument list). The variables are written once
// by Initialize() during start-up and only read afterwards, so any thread may
// call through them.

#include "primitives/binding/entry_list.h"
#include "primitives/samples/sample_arith.h"
#include "primitives/samples/sample_convert.h"
#include "primitives/samples/sample_div.h"
#include "primitives/samples/sample_fill_copy.h"

// The unit's entry points, in binding order (row makers: entry_list.h).
#define KR_BASIC_DISPATCHER_ENTRIES(E, S, O, N)                                                                        \
    E(ippiAdd_8u_C1IRSfs)                                                                                              \
    E(ippiAdd_16s_C1IRSfs)                                                                                             \
    E(ippiSub_8u_C1IRSfs)                                                                                              \
    E(ippiSub_16s_C1IRSfs)                                                                                             \
    E(ippiMul_8u_C1IRSfs)                                                                                              \
    E(ippiMul_16s_C1IRSfs)                                                                                             \
    E(ippiDiv_8u_C1IRSfs)                                                                                              \
    E(ippiDiv_16s_C1IRSfs)                                                                                             \
    E(ippsDivC_16s_ISfs)                                                                                               \
    E(ippsDivC_16s_Sfs)                                                                                                \
    E(ippsSet_16s)                                                                                                     \
    E(ippsConvert_8s16s)                                                                                               \
    E(ippiSet_8u_C1R)                                                                                                  \
    E(ippiSet_16s_C1R)                                                                                                 \
    E(ippiSet_32s_C1R)                                                                                                 \
    E(ippsAddC_8u_ISfs)                                                                                                \
    E(ippsAddC_8u_Sfs)                                                                                                 \
    E(ippsAddC_16s_ISfs)                                                                                               \
    E(ippsAddC_16s_Sfs)                                                                                                \
    E(ippiAddC_8u_C1IRSfs)                                                                                             \
    E(ippiAddC_8u_C1RSfs)                                                                                              \
    E(ippiAddC_16s_C1IRSfs)                                                                                            \
    E(ippiAddC_16s_C1RSfs)                                                                                             \
    E(ippsSubC_8u_ISfs)                                                                                                \
    E(ippsSubC_8u_Sfs)                                                                                                 \
    E(ippsSubC_16s_ISfs)                                                                                               \
    E(ippsSubC_16s_Sfs)                                                                                                \
    E(ippiSubC_8u_C1IRSfs)                                                                                             \
    E(ippiSubC_8u_C1RSfs)                                                                                              \
    E(ippiSubC_16s_C1IRSfs)                                                                                            \
    E(ippiSubC_16s_C1RSfs)                                                                                             \
    E(ippsMulC_8u_ISfs)                                                                                                \
    E(ippsMulC_8u_Sfs)                                                                                                 \
    E(ippsMulC_16s_ISfs)                                                                                               \
    E(ippsMulC_16s_Sfs)                                                                                                \
    E(ippiMulC_8u_C1IRSfs)                                                                                             \
    E(ippiMulC_8u_C1RSfs)                                                                                              \
    E(ippiMulC_16s_C1IRSfs)                                                                                            \
    E(ippiMulC_16s_C1RSfs)                                                                                             \
    O(ippsDivC_8u_ISfs)                                                                                                \
    E(ippsDivC_8u_Sfs)                                                                                                 \
    E(ippiDivC_8u_C1IRSfs)                                                                                             \
    E(ippiDivC_8u_C1RSfs)                                                                                              \
    E(ippiDivC_16s_C1IRSfs)                                                                                            \
    E(ippiDivC_16s_C1RSfs)                                                                                             \
    E(ippiCopy_8u_C1R)                                                                                                 \
    E(ippiCopy_16s_C1R)                                                                                                \
    E(ippiConvert_8u16u_C1R)                                                                                           \
    E(ippiConvert_8u32f_C1R)                                                                                           \
    E(ippiConvert_32f8u_C1R)                                                                                           \
    E(ippiScale_8u16s_C1R)                                                                                             \
    E(ippiScale_8u32s_C1R)                                                                                             \
    E(ippiScale_16s8u_C1R)                                                                                             \
    E(ippiScale_32s8u_C1R)

namespace KRBasicDispatcher {

// Expands the list into one extern pointer for each name, then Bindings(), Initialize() and
// Finalize(). E(ippsSet_16s) becomes "extern decltype(&own::ippsSet_16s) ippsSet_16s;", so the
// header declaring that own function must be included above, and the function must not be
// overloaded or its address has no single type. An O row is declared just like an E row and
// differs only in the table. For ippsDivC_8u_ISfs BindUnit() skips the look-up, the found entry
// stays null and the own address is stored, even when the library exports the name. The next row,
// ippsDivC_8u_Sfs, is looked up normally.
DECLARE_BINDING_UNIT(KR_BASIC_DISPATCHER_ENTRIES)

} // namespace KRBasicDispatcher
