/*
 * Gives callers typed function pointers for basic 8-bit image operations, so that a call through a
 * variable is checked against the signature declared in own. Initialize() drives a run count: when
 * it stands at 0, the table from Bindings() goes to BindUnit, and the pointers are usable from
 * then on. Start-up therefore has to come before the first call through any of them. ImageUnits()
 * lists this unit second, after FYColorTwistDispatcher.
 */
#pragma once
// Binding unit FYBasicDispatcher: colour conversion, alpha compositing, arithmetic, logic, set, copy, mirror and filters of 8-bit images.
// One pointer variable per entry point, named by its IPP name, of the own
// implementation's type (the IPP argument list). Initialize() binds them once,
// in table order, during start-up; afterwards they are only read.

#include "primitives/binding/binding.h"
#include "image/arithmetic/const_arith.h"
#include "image/arithmetic/logic_shift.h"
#include "image/arithmetic/scaled_arith.h"
#include "image/colour/colour.h"
#include "image/copy/set_copy.h"
#include "image/filters/row_column_filters.h"
#include "image/filters/sobel_border.h"
#include "image/filters/wiener.h"

#include <span>

namespace FYBasicDispatcher {

// The own:: qualifier matters: variable and function share a name, and decltype takes only the
// function's type. A parameter changed in the own declaration changes the pointer's type here too.
// Packed 4:2:2 has two bytes a pixel, so a 6-pixel row is 12 bytes in and 18 bytes out.
extern decltype(&own::ippiYUV422ToRGB_8u_C2C3R) ippiYUV422ToRGB_8u_C2C3R;
// FYDispatcher has an entry of the same name, an enum value there and a pointer here, so code that
// opens both namespaces must qualify it. The in-place twists are bound by FYColorTwistDispatcher.
extern decltype(&own::ippiColorTwist32f_8u_C3R) ippiColorTwist32f_8u_C3R;
extern decltype(&own::ippiSwapChannels_8u_C3IR) ippiSwapChannels_8u_C3IR;
extern decltype(&own::ippiSwapChannels_8u_C3R) ippiSwapChannels_8u_C3R;
extern decltype(&own::ippiSwapChannels_8u_AC4R) ippiSwapChannels_8u_AC4R;
extern decltype(&own::ippiRGBToYUV422_8u_C3C2R) ippiRGBToYUV422_8u_C3C2R;
// Each opacity follows its own image's step in the argument list. The C4 form composites the
// fourth byte like the others instead of reading it as alpha.
extern decltype(&own::ippiAlphaCompC_8u_C3R) ippiAlphaCompC_8u_C3R;
extern decltype(&own::ippiAlphaCompC_8u_C1R) ippiAlphaCompC_8u_C1R;
extern decltype(&own::ippiAlphaCompC_8u_C4R) ippiAlphaCompC_8u_C4R;
// By IPP convention an Sfs function scales its result by 2^-scaleFactor and saturates it: 200 +
// 100 gives 150 at factor 1 and 255 at factor 0. AC4 forms leave the destination's fourth byte as
// it was.
extern decltype(&own::ippiAdd_8u_C3IRSfs) ippiAdd_8u_C3IRSfs;
extern decltype(&own::ippiAdd_8u_AC4IRSfs) ippiAdd_8u_AC4IRSfs;
extern decltype(&own::ippiSub_8u_C3IRSfs) ippiSub_8u_C3IRSfs;
extern decltype(&own::ippiSub_8u_AC4IRSfs) ippiSub_8u_AC4IRSfs;
extern decltype(&own::ippiMul_8u_C3IRSfs) ippiMul_8u_C3IRSfs;
extern decltype(&own::ippiMul_8u_AC4IRSfs) ippiMul_8u_AC4IRSfs;
extern decltype(&own::ippiDiv_8u_C3IRSfs) ippiDiv_8u_C3IRSfs;
extern decltype(&own::ippiDiv_8u_AC4IRSfs) ippiDiv_8u_AC4IRSfs;
extern decltype(&own::ippiSet_8u_C3R) ippiSet_8u_C3R;
extern decltype(&own::ippiSet_8u_C1R) ippiSet_8u_C1R;
// The C3CR and C4CR forms set one channel and step over the others; the caller picks it by
// offsetting the pointer, for example pDst + 2 for the third.
extern decltype(&own::ippiSet_8u_C3CR) ippiSet_8u_C3CR;
extern decltype(&own::ippiSet_8u_AC4R) ippiSet_8u_AC4R;
extern decltype(&own::ippiSet_8u_C4CR) ippiSet_8u_C4CR;
extern decltype(&own::ippiMirror_8u_C3R) ippiMirror_8u_C3R;
extern decltype(&own::ippiMirror_8u_C3IR) ippiMirror_8u_C3IR;
extern decltype(&own::ippiMirror_8u_C4R) ippiMirror_8u_C4R;
extern decltype(&own::ippiMirror_8u_C4IR) ippiMirror_8u_C4IR;
extern decltype(&own::ippiMirror_16u_C1R) ippiMirror_16u_C1R;
extern decltype(&own::ippiMirror_8u_AC4R) ippiMirror_8u_AC4R;
extern decltype(&own::ippiMirror_8u_AC4IR) ippiMirror_8u_AC4IR;
// The Wiener filters work in a buffer supplied by the caller, whose size comes from
// ippiFilterWienerGetBufferSize, declared further down: table order is not call order.
extern decltype(&own::ippiFilterWiener_8u_C3R) ippiFilterWiener_8u_C3R;
extern decltype(&own::ippiFilterWiener_8u_AC4R) ippiFilterWiener_8u_AC4R;
extern decltype(&own::ippiFilterWiener_8u_C1R) ippiFilterWiener_8u_C1R;
extern decltype(&own::ippiCopy_8u_C3R) ippiCopy_8u_C3R;
extern decltype(&own::ippiCopy_8u_AC4R) ippiCopy_8u_AC4R;
extern decltype(&own::ippiCopy_8u_C4CR) ippiCopy_8u_C4CR;
extern decltype(&own::ippiCopy_8u_C1C3R) ippiCopy_8u_C1C3R;
extern decltype(&own::ippiCopy_8u_C1C4R) ippiCopy_8u_C1C4R;
extern decltype(&own::ippiCopy_8u_C3C1R) ippiCopy_8u_C3C1R;
extern decltype(&own::ippiCopy_8u_C4C1R) ippiCopy_8u_C4C1R;
extern decltype(&own::ippiAdd_8u_C3RSfs) ippiAdd_8u_C3RSfs;
extern decltype(&own::ippiAdd_8u_C4RSfs) ippiAdd_8u_C4RSfs;
extern decltype(&own::ippiAdd_8u_AC4RSfs) ippiAdd_8u_AC4RSfs;
extern decltype(&own::ippiAdd_8u_C1RSfs) ippiAdd_8u_C1RSfs;
extern decltype(&own::ippiSub_8u_C3RSfs) ippiSub_8u_C3RSfs;
extern decltype(&own::ippiSub_8u_AC4RSfs) ippiSub_8u_AC4RSfs;
extern decltype(&own::ippiSub_8u_C1RSfs) ippiSub_8u_C1RSfs;
extern decltype(&own::ippiMul_8u_C3RSfs) ippiMul_8u_C3RSfs;
extern decltype(&own::ippiMul_8u_AC4RSfs) ippiMul_8u_AC4RSfs;
extern decltype(&own::ippiMul_8u_C1RSfs) ippiMul_8u_C1RSfs;
extern decltype(&own::ippiDiv_8u_C3RSfs) ippiDiv_8u_C3RSfs;
extern decltype(&own::ippiDiv_8u_AC4RSfs) ippiDiv_8u_AC4RSfs;
extern decltype(&own::ippiDiv_8u_C1RSfs) ippiDiv_8u_C1RSfs;
extern decltype(&own::ippiOr_8u_C3R) ippiOr_8u_C3R;
extern decltype(&own::ippiOr_8u_AC4R) ippiOr_8u_AC4R;
extern decltype(&own::ippiOr_8u_C1R) ippiOr_8u_C1R;
extern decltype(&own::ippiAnd_8u_C3R) ippiAnd_8u_C3R;
extern decltype(&own::ippiAnd_8u_AC4R) ippiAnd_8u_AC4R;
extern decltype(&own::ippiAnd_8u_C1R) ippiAnd_8u_C1R;
extern decltype(&own::ippiXor_8u_C3R) ippiXor_8u_C3R;
extern decltype(&own::ippiXor_8u_AC4R) ippiXor_8u_AC4R;
extern decltype(&own::ippiXor_8u_C1R) ippiXor_8u_C1R;
extern decltype(&own::ippiAbsDiff_8u_C1R) ippiAbsDiff_8u_C1R;
extern decltype(&own::ippiFilterWienerGetBufferSize) ippiFilterWienerGetBufferSize;
extern decltype(&own::ippiCopy_8u_C3AC4R) ippiCopy_8u_C3AC4R;
extern decltype(&own::ippiCopy_8u_AC4C3R) ippiCopy_8u_AC4C3R;
extern decltype(&own::ippiNot_8u_C3IR) ippiNot_8u_C3IR;
extern decltype(&own::ippiNot_8u_C4IR) ippiNot_8u_C4IR;
extern decltype(&own::ippiNot_8u_AC4IR) ippiNot_8u_AC4IR;
extern decltype(&own::ippiAnd_8u_C3IR) ippiAnd_8u_C3IR;
extern decltype(&own::ippiAnd_8u_C1IR) ippiAnd_8u_C1IR;
extern decltype(&own::ippiAnd_8u_C4IR) ippiAnd_8u_C4IR;
extern decltype(&own::ippiAnd_8u_AC4IR) ippiAnd_8u_AC4IR;
extern decltype(&own::ippiOr_8u_C3IR) ippiOr_8u_C3IR;
extern decltype(&own::ippiOr_8u_C1IR) ippiOr_8u_C1IR;
extern decltype(&own::ippiOr_8u_C4IR) ippiOr_8u_C4IR;
extern decltype(&own::ippiOr_8u_AC4IR) ippiOr_8u_AC4IR;
extern decltype(&own::ippiAddC_8u_C3IRSfs) ippiAddC_8u_C3IRSfs;
extern decltype(&own::ippiAddC_8u_AC4IRSfs) ippiAddC_8u_AC4IRSfs;
extern decltype(&own::ippiAddC_8u_C4IRSfs) ippiAddC_8u_C4IRSfs;
extern decltype(&own::ippiSubC_8u_C3IRSfs) ippiSubC_8u_C3IRSfs;
extern decltype(&own::ippiSubC_8u_C4IRSfs) ippiSubC_8u_C4IRSfs;
extern decltype(&own::ippiMulC_8u_C3IRSfs) ippiMulC_8u_C3IRSfs;
extern decltype(&own::ippiMulC_8u_AC4IRSfs) ippiMulC_8u_AC4IRSfs;
extern decltype(&own::ippiMulC_8u_C4IRSfs) ippiMulC_8u_C4IRSfs;
// The product is divided by 255, the full range of a byte, so a constant of 255 leaves a pixel
// unchanged and 51 turns 100 into 20.
extern decltype(&own::ippiMulCScale_8u_C1IR) ippiMulCScale_8u_C1IR;
extern decltype(&own::ippiMulCScale_8u_C1R) ippiMulCScale_8u_C1R;
extern decltype(&own::ippiMulCScale_8u_C3IR) ippiMulCScale_8u_C3IR;
extern decltype(&own::ippiMulCScale_8u_C3R) ippiMulCScale_8u_C3R;
extern decltype(&own::ippiMulCScale_8u_AC4IR) ippiMulCScale_8u_AC4IR;
extern decltype(&own::ippiMulCScale_8u_C4IR) ippiMulCScale_8u_C4IR;
extern decltype(&own::ippiMulCScale_8u_C4R) ippiMulCScale_8u_C4R;
extern decltype(&own::ippiMulScale_8u_C1IR) ippiMulScale_8u_C1IR;
extern decltype(&own::ippiMulScale_8u_C3IR) ippiMulScale_8u_C3IR;
extern decltype(&own::ippiMulScale_8u_AC4IR) ippiMulScale_8u_AC4IR;
extern decltype(&own::ippiMulScale_8u_C4IR) ippiMulScale_8u_C4IR;
extern decltype(&own::ippiDivC_8u_C3IRSfs) ippiDivC_8u_C3IRSfs;
extern decltype(&own::ippiDivC_8u_C4IRSfs) ippiDivC_8u_C4IRSfs;
extern decltype(&own::ippiDivC_8u_AC4IRSfs) ippiDivC_8u_AC4IRSfs;
extern decltype(&own::ippiAbsDiffC_8u_C1R) ippiAbsDiffC_8u_C1R;
extern decltype(&own::ippiSqr_8u_C3IRSfs) ippiSqr_8u_C3IRSfs;
extern decltype(&own::ippiSqr_8u_AC4IRSfs) ippiSqr_8u_AC4IRSfs;
extern decltype(&own::ippiLShiftC_8u_C3IR) ippiLShiftC_8u_C3IR;
extern decltype(&own::ippiLShiftC_8u_AC4IR) ippiLShiftC_8u_AC4IR;
extern decltype(&own::ippiLShiftC_8u_C4IR) ippiLShiftC_8u_C4IR;
extern decltype(&own::ippiRShiftC_8u_C3IR) ippiRShiftC_8u_C3IR;
extern decltype(&own::ippiRShiftC_8u_C4IR) ippiRShiftC_8u_C4IR;
extern decltype(&own::ippiRShiftC_8u_AC4IR) ippiRShiftC_8u_AC4IR;
extern decltype(&own::ippiNot_8u_C3R) ippiNot_8u_C3R;
extern decltype(&own::ippiNot_8u_AC4R) ippiNot_8u_AC4R;
extern decltype(&own::ippiAndC_8u_C3IR) ippiAndC_8u_C3IR;
extern decltype(&own::ippiAndC_8u_C4IR) ippiAndC_8u_C4IR;
extern decltype(&own::ippiAndC_8u_AC4IR) ippiAndC_8u_AC4IR;
extern decltype(&own::ippiOrC_8u_C3IR) ippiOrC_8u_C3IR;
extern decltype(&own::ippiOrC_8u_AC4IR) ippiOrC_8u_AC4IR;
extern decltype(&own::ippiOrC_8u_C4IR) ippiOrC_8u_C4IR;
extern decltype(&own::ippiLShiftC_8u_C3R) ippiLShiftC_8u_C3R;
extern decltype(&own::ippiRShiftC_8u_C3R) ippiRShiftC_8u_C3R;
extern decltype(&own::ippiAndC_8u_C3R) ippiAndC_8u_C3R;
extern decltype(&own::ippiOrC_8u_C3R) ippiOrC_8u_C3R;
extern decltype(&own::ippiXorC_8u_C3IR) ippiXorC_8u_C3IR;
extern decltype(&own::ippiXorC_8u_AC4IR) ippiXorC_8u_AC4IR;
extern decltype(&own::ippiXorC_8u_C4IR) ippiXorC_8u_C4IR;
extern decltype(&own::ippiXor_8u_C3IR) ippiXor_8u_C3IR;
extern decltype(&own::ippiXor_8u_C1IR) ippiXor_8u_C1IR;
extern decltype(&own::ippiXor_8u_AC4IR) ippiXor_8u_AC4IR;
extern decltype(&own::ippiXor_8u_C4IR) ippiXor_8u_C4IR;
extern decltype(&own::ippiSqr_8u_C3RSfs) ippiSqr_8u_C3RSfs;
extern decltype(&own::ippiSqr_8u_AC4RSfs) ippiSqr_8u_AC4RSfs;
extern decltype(&own::ippiXorC_8u_C3R) ippiXorC_8u_C3R;
// With the default weights a pure red of 255 gives 76 (0.299 x 255 = 76.2). Because larger results
// wrap, non-negative weights from the caller should sum to at most 1.
extern decltype(&own::ippiColorToGray_8u_C3C1R) ippiColorToGray_8u_C3C1R;
extern decltype(&own::ippiColorToGray_8u_AC4C1R) ippiColorToGray_8u_AC4C1R;
// The output is signed 16-bit because a 3 x 3 Sobel sum reaches 4 x 255 = 1020 in either
// direction. Ask the matching GetBufferSize entry for the work buffer's size first.
extern decltype(&own::ippiFilterSobelHorizBorder_8u16s_C1R) ippiFilterSobelHorizBorder_8u16s_C1R;
extern decltype(&own::ippiFilterSobelVertBorder_8u16s_C1R) ippiFilterSobelVertBorder_8u16s_C1R;
extern decltype(&own::ippiFilterSobelHorizGetBufferSize_8u16s_C1R) ippiFilterSobelHorizGetBufferSize_8u16s_C1R;
extern decltype(&own::ippiFilterSobelVertGetBufferSize_8u16s_C1R) ippiFilterSobelVertGetBufferSize_8u16s_C1R;
extern decltype(&own::ippiCopy_8u_P3C3R) ippiCopy_8u_P3C3R;
extern decltype(&own::ippiMirror_8u_C1IR) ippiMirror_8u_C1IR;
extern decltype(&own::ippiMirror_8u_C1R) ippiMirror_8u_C1R;
// A signal function: it takes a length in 16-bit elements and no row step, so an image with padded
// rows needs one call per row. 0x1234 becomes 0x3412.
extern decltype(&own::ippsSwapBytes_16u_I) ippsSwapBytes_16u_I;
extern decltype(&own::ippiMax_8u_C1R) ippiMax_8u_C1R;
// Each plane has its own pointer and step; srcStep points to non-const int, so a const array does
// not compile. A 6 x 4 image has 3 x 2 samples in each chroma plane.
extern decltype(&own::ippiYUV420ToRGB_8u_P3C3R) ippiYUV420ToRGB_8u_P3C3R;
extern decltype(&own::ippiYCbCr420ToRGB_8u_P3C3R) ippiYCbCr420ToRGB_8u_P3C3R;
extern decltype(&own::ippiFilterColumn32f_8u_C3R) ippiFilterColumn32f_8u_C3R;
extern decltype(&own::ippiFilterColumn32f_8u_C4R) ippiFilterColumn32f_8u_C4R;
extern decltype(&own::ippiFilterColumn32f_8u_C1R) ippiFilterColumn32f_8u_C1R;
extern decltype(&own::ippiFilterRow32f_8u_C3R) ippiFilterRow32f_8u_C3R;
extern decltype(&own::ippiFilterRow32f_8u_C4R) ippiFilterRow32f_8u_C4R;
extern decltype(&own::ippiFilterRow32f_8u_C1R) ippiFilterRow32f_8u_C1R;
// Keeps a running average in a float image: an old value of 100 and a source byte of 200 at alpha
// 0.25 give 125.
extern decltype(&own::ippiAddWeighted_8u32f_C1IR) ippiAddWeighted_8u32f_C1IR;

// Returns a view, not a copy. The run-counted start-up holds this function by pointer and calls it
// only when it binds; ImageUnits() publishes the same pointer.
std::span<const Binding> Bindings();
// Binds on the first run only; every run counts down, Finalize() counts up.
void Initialize();
// Pairs with one earlier Initialize() and leaves the variables bound. Two starts and two
// finalisations take the count through -1, -2, -1 and 0, so the next Initialize() binds again.
void Finalize();

} // namespace FYBasicDispatcher
