// Binding table of FYBasicDispatcher, in the binding order of the unit.

#include "image/binding/fy_basic_dispatcher.h"

#include "image/binding/run_count.h"

namespace FYBasicDispatcher {

decltype(&own::ippiYUV422ToRGB_8u_C2C3R) ippiYUV422ToRGB_8u_C2C3R = nullptr;
decltype(&own::ippiColorTwist32f_8u_C3R) ippiColorTwist32f_8u_C3R = nullptr;
decltype(&own::ippiSwapChannels_8u_C3IR) ippiSwapChannels_8u_C3IR = nullptr;
decltype(&own::ippiSwapChannels_8u_C3R) ippiSwapChannels_8u_C3R = nullptr;
decltype(&own::ippiSwapChannels_8u_AC4R) ippiSwapChannels_8u_AC4R = nullptr;
decltype(&own::ippiRGBToYUV422_8u_C3C2R) ippiRGBToYUV422_8u_C3C2R = nullptr;
decltype(&own::ippiAlphaCompC_8u_C3R) ippiAlphaCompC_8u_C3R = nullptr;
decltype(&own::ippiAlphaCompC_8u_C1R) ippiAlphaCompC_8u_C1R = nullptr;
decltype(&own::ippiAlphaCompC_8u_C4R) ippiAlphaCompC_8u_C4R = nullptr;
decltype(&own::ippiAdd_8u_C3IRSfs) ippiAdd_8u_C3IRSfs = nullptr;
decltype(&own::ippiAdd_8u_AC4IRSfs) ippiAdd_8u_AC4IRSfs = nullptr;
decltype(&own::ippiSub_8u_C3IRSfs) ippiSub_8u_C3IRSfs = nullptr;
decltype(&own::ippiSub_8u_AC4IRSfs) ippiSub_8u_AC4IRSfs = nullptr;
decltype(&own::ippiMul_8u_C3IRSfs) ippiMul_8u_C3IRSfs = nullptr;
decltype(&own::ippiMul_8u_AC4IRSfs) ippiMul_8u_AC4IRSfs = nullptr;
decltype(&own::ippiDiv_8u_C3IRSfs) ippiDiv_8u_C3IRSfs = nullptr;
decltype(&own::ippiDiv_8u_AC4IRSfs) ippiDiv_8u_AC4IRSfs = nullptr;
decltype(&own::ippiSet_8u_C3R) ippiSet_8u_C3R = nullptr;
decltype(&own::ippiSet_8u_C1R) ippiSet_8u_C1R = nullptr;
decltype(&own::ippiSet_8u_C3CR) ippiSet_8u_C3CR = nullptr;
decltype(&own::ippiSet_8u_AC4R) ippiSet_8u_AC4R = nullptr;
decltype(&own::ippiSet_8u_C4CR) ippiSet_8u_C4CR = nullptr;
decltype(&own::ippiMirror_8u_C3R) ippiMirror_8u_C3R = nullptr;
decltype(&own::ippiMirror_8u_C3IR) ippiMirror_8u_C3IR = nullptr;
decltype(&own::ippiMirror_8u_C4R) ippiMirror_8u_C4R = nullptr;
decltype(&own::ippiMirror_8u_C4IR) ippiMirror_8u_C4IR = nullptr;
decltype(&own::ippiMirror_16u_C1R) ippiMirror_16u_C1R = nullptr;
decltype(&own::ippiMirror_8u_AC4R) ippiMirror_8u_AC4R = nullptr;
decltype(&own::ippiMirror_8u_AC4IR) ippiMirror_8u_AC4IR = nullptr;
decltype(&own::ippiFilterWiener_8u_C3R) ippiFilterWiener_8u_C3R = nullptr;
decltype(&own::ippiFilterWiener_8u_AC4R) ippiFilterWiener_8u_AC4R = nullptr;
decltype(&own::ippiFilterWiener_8u_C1R) ippiFilterWiener_8u_C1R = nullptr;
decltype(&own::ippiCopy_8u_C3R) ippiCopy_8u_C3R = nullptr;
decltype(&own::ippiCopy_8u_AC4R) ippiCopy_8u_AC4R = nullptr;
decltype(&own::ippiCopy_8u_C4CR) ippiCopy_8u_C4CR = nullptr;
decltype(&own::ippiCopy_8u_C1C3R) ippiCopy_8u_C1C3R = nullptr;
decltype(&own::ippiCopy_8u_C1C4R) ippiCopy_8u_C1C4R = nullptr;
decltype(&own::ippiCopy_8u_C3C1R) ippiCopy_8u_C3C1R = nullptr;
decltype(&own::ippiCopy_8u_C4C1R) ippiCopy_8u_C4C1R = nullptr;
decltype(&own::ippiAdd_8u_C3RSfs) ippiAdd_8u_C3RSfs = nullptr;
decltype(&own::ippiAdd_8u_C4RSfs) ippiAdd_8u_C4RSfs = nullptr;
decltype(&own::ippiAdd_8u_AC4RSfs) ippiAdd_8u_AC4RSfs = nullptr;
decltype(&own::ippiAdd_8u_C1RSfs) ippiAdd_8u_C1RSfs = nullptr;
decltype(&own::ippiSub_8u_C3RSfs) ippiSub_8u_C3RSfs = nullptr;
decltype(&own::ippiSub_8u_AC4RSfs) ippiSub_8u_AC4RSfs = nullptr;
decltype(&own::ippiSub_8u_C1RSfs) ippiSub_8u_C1RSfs = nullptr;
decltype(&own::ippiMul_8u_C3RSfs) ippiMul_8u_C3RSfs = nullptr;
decltype(&own::ippiMul_8u_AC4RSfs) ippiMul_8u_AC4RSfs = nullptr;
decltype(&own::ippiMul_8u_C1RSfs) ippiMul_8u_C1RSfs = nullptr;
decltype(&own::ippiDiv_8u_C3RSfs) ippiDiv_8u_C3RSfs = nullptr;
decltype(&own::ippiDiv_8u_AC4RSfs) ippiDiv_8u_AC4RSfs = nullptr;
decltype(&own::ippiDiv_8u_C1RSfs) ippiDiv_8u_C1RSfs = nullptr;
decltype(&own::ippiOr_8u_C3R) ippiOr_8u_C3R = nullptr;
decltype(&own::ippiOr_8u_AC4R) ippiOr_8u_AC4R = nullptr;
decltype(&own::ippiOr_8u_C1R) ippiOr_8u_C1R = nullptr;
decltype(&own::ippiAnd_8u_C3R) ippiAnd_8u_C3R = nullptr;
decltype(&own::ippiAnd_8u_AC4R) ippiAnd_8u_AC4R = nullptr;
decltype(&own::ippiAnd_8u_C1R) ippiAnd_8u_C1R = nullptr;
decltype(&own::ippiXor_8u_C3R) ippiXor_8u_C3R = nullptr;
decltype(&own::ippiXor_8u_AC4R) ippiXor_8u_AC4R = nullptr;
decltype(&own::ippiXor_8u_C1R) ippiXor_8u_C1R = nullptr;
decltype(&own::ippiAbsDiff_8u_C1R) ippiAbsDiff_8u_C1R = nullptr;
decltype(&own::ippiFilterWienerGetBufferSize) ippiFilterWienerGetBufferSize = nullptr;
decltype(&own::ippiCopy_8u_C3AC4R) ippiCopy_8u_C3AC4R = nullptr;
decltype(&own::ippiCopy_8u_AC4C3R) ippiCopy_8u_AC4C3R = nullptr;
decltype(&own::ippiNot_8u_C3IR) ippiNot_8u_C3IR = nullptr;
decltype(&own::ippiNot_8u_C4IR) ippiNot_8u_C4IR = nullptr;
decltype(&own::ippiNot_8u_AC4IR) ippiNot_8u_AC4IR = nullptr;
decltype(&own::ippiAnd_8u_C3IR) ippiAnd_8u_C3IR = nullptr;
decltype(&own::ippiAnd_8u_C1IR) ippiAnd_8u_C1IR = nullptr;
decltype(&own::ippiAnd_8u_C4IR) ippiAnd_8u_C4IR = nullptr;
decltype(&own::ippiAnd_8u_AC4IR) ippiAnd_8u_AC4IR = nullptr;
decltype(&own::ippiOr_8u_C3IR) ippiOr_8u_C3IR = nullptr;
decltype(&own::ippiOr_8u_C1IR) ippiOr_8u_C1IR = nullptr;
decltype(&own::ippiOr_8u_C4IR) ippiOr_8u_C4IR = nullptr;
decltype(&own::ippiOr_8u_AC4IR) ippiOr_8u_AC4IR = nullptr;
decltype(&own::ippiAddC_8u_C3IRSfs) ippiAddC_8u_C3IRSfs = nullptr;
decltype(&own::ippiAddC_8u_AC4IRSfs) ippiAddC_8u_AC4IRSfs = nullptr;
decltype(&own::ippiAddC_8u_C4IRSfs) ippiAddC_8u_C4IRSfs = nullptr;
decltype(&own::ippiSubC_8u_C3IRSfs) ippiSubC_8u_C3IRSfs = nullptr;
decltype(&own::ippiSubC_8u_C4IRSfs) ippiSubC_8u_C4IRSfs = nullptr;
decltype(&own::ippiMulC_8u_C3IRSfs) ippiMulC_8u_C3IRSfs = nullptr;
decltype(&own::ippiMulC_8u_AC4IRSfs) ippiMulC_8u_AC4IRSfs = nullptr;
decltype(&own::ippiMulC_8u_C4IRSfs) ippiMulC_8u_C4IRSfs = nullptr;
decltype(&own::ippiMulCScale_8u_C1IR) ippiMulCScale_8u_C1IR = nullptr;
decltype(&own::ippiMulCScale_8u_C1R) ippiMulCScale_8u_C1R = nullptr;
decltype(&own::ippiMulCScale_8u_C3IR) ippiMulCScale_8u_C3IR = nullptr;
decltype(&own::ippiMulCScale_8u_C3R) ippiMulCScale_8u_C3R = nullptr;
decltype(&own::ippiMulCScale_8u_AC4IR) ippiMulCScale_8u_AC4IR = nullptr;
decltype(&own::ippiMulCScale_8u_C4IR) ippiMulCScale_8u_C4IR = nullptr;
decltype(&own::ippiMulCScale_8u_C4R) ippiMulCScale_8u_C4R = nullptr;
decltype(&own::ippiMulScale_8u_C1IR) ippiMulScale_8u_C1IR = nullptr;
decltype(&own::ippiMulScale_8u_C3IR) ippiMulScale_8u_C3IR = nullptr;
decltype(&own::ippiMulScale_8u_AC4IR) ippiMulScale_8u_AC4IR = nullptr;
decltype(&own::ippiMulScale_8u_C4IR) ippiMulScale_8u_C4IR = nullptr;
decltype(&own::ippiDivC_8u_C3IRSfs) ippiDivC_8u_C3IRSfs = nullptr;
decltype(&own::ippiDivC_8u_C4IRSfs) ippiDivC_8u_C4IRSfs = nullptr;
decltype(&own::ippiDivC_8u_AC4IRSfs) ippiDivC_8u_AC4IRSfs = nullptr;
decltype(&own::ippiAbsDiffC_8u_C1R) ippiAbsDiffC_8u_C1R = nullptr;
decltype(&own::ippiSqr_8u_C3IRSfs) ippiSqr_8u_C3IRSfs = nullptr;
decltype(&own::ippiSqr_8u_AC4IRSfs) ippiSqr_8u_AC4IRSfs = nullptr;
decltype(&own::ippiLShiftC_8u_C3IR) ippiLShiftC_8u_C3IR = nullptr;
decltype(&own::ippiLShiftC_8u_AC4IR) ippiLShiftC_8u_AC4IR = nullptr;
decltype(&own::ippiLShiftC_8u_C4IR) ippiLShiftC_8u_C4IR = nullptr;
decltype(&own::ippiRShiftC_8u_C3IR) ippiRShiftC_8u_C3IR = nullptr;
decltype(&own::ippiRShiftC_8u_C4IR) ippiRShiftC_8u_C4IR = nullptr;
decltype(&own::ippiRShiftC_8u_AC4IR) ippiRShiftC_8u_AC4IR = nullptr;
decltype(&own::ippiNot_8u_C3R) ippiNot_8u_C3R = nullptr;
decltype(&own::ippiNot_8u_AC4R) ippiNot_8u_AC4R = nullptr;
decltype(&own::ippiAndC_8u_C3IR) ippiAndC_8u_C3IR = nullptr;
decltype(&own::ippiAndC_8u_C4IR) ippiAndC_8u_C4IR = nullptr;
decltype(&own::ippiAndC_8u_AC4IR) ippiAndC_8u_AC4IR = nullptr;
decltype(&own::ippiOrC_8u_C3IR) ippiOrC_8u_C3IR = nullptr;
decltype(&own::ippiOrC_8u_AC4IR) ippiOrC_8u_AC4IR = nullptr;
decltype(&own::ippiOrC_8u_C4IR) ippiOrC_8u_C4IR = nullptr;
decltype(&own::ippiLShiftC_8u_C3R) ippiLShiftC_8u_C3R = nullptr;
decltype(&own::ippiRShiftC_8u_C3R) ippiRShiftC_8u_C3R = nullptr;
decltype(&own::ippiAndC_8u_C3R) ippiAndC_8u_C3R = nullptr;
decltype(&own::ippiOrC_8u_C3R) ippiOrC_8u_C3R = nullptr;
decltype(&own::ippiXorC_8u_C3IR) ippiXorC_8u_C3IR = nullptr;
decltype(&own::ippiXorC_8u_AC4IR) ippiXorC_8u_AC4IR = nullptr;
decltype(&own::ippiXorC_8u_C4IR) ippiXorC_8u_C4IR = nullptr;
decltype(&own::ippiXor_8u_C3IR) ippiXor_8u_C3IR = nullptr;
decltype(&own::ippiXor_8u_C1IR) ippiXor_8u_C1IR = nullptr;
decltype(&own::ippiXor_8u_AC4IR) ippiXor_8u_AC4IR = nullptr;
decltype(&own::ippiXor_8u_C4IR) ippiXor_8u_C4IR = nullptr;
decltype(&own::ippiSqr_8u_C3RSfs) ippiSqr_8u_C3RSfs = nullptr;
decltype(&own::ippiSqr_8u_AC4RSfs) ippiSqr_8u_AC4RSfs = nullptr;
decltype(&own::ippiXorC_8u_C3R) ippiXorC_8u_C3R = nullptr;
decltype(&own::ippiColorToGray_8u_C3C1R) ippiColorToGray_8u_C3C1R = nullptr;
decltype(&own::ippiColorToGray_8u_AC4C1R) ippiColorToGray_8u_AC4C1R = nullptr;
decltype(&own::ippiFilterSobelHorizBorder_8u16s_C1R) ippiFilterSobelHorizBorder_8u16s_C1R = nullptr;
decltype(&own::ippiFilterSobelVertBorder_8u16s_C1R) ippiFilterSobelVertBorder_8u16s_C1R = nullptr;
decltype(&own::ippiFilterSobelHorizGetBufferSize_8u16s_C1R) ippiFilterSobelHorizGetBufferSize_8u16s_C1R = nullptr;
decltype(&own::ippiFilterSobelVertGetBufferSize_8u16s_C1R) ippiFilterSobelVertGetBufferSize_8u16s_C1R = nullptr;
decltype(&own::ippiCopy_8u_P3C3R) ippiCopy_8u_P3C3R = nullptr;
decltype(&own::ippiMirror_8u_C1IR) ippiMirror_8u_C1IR = nullptr;
decltype(&own::ippiMirror_8u_C1R) ippiMirror_8u_C1R = nullptr;
decltype(&own::ippsSwapBytes_16u_I) ippsSwapBytes_16u_I = nullptr;
decltype(&own::ippiMax_8u_C1R) ippiMax_8u_C1R = nullptr;
decltype(&own::ippiYUV420ToRGB_8u_P3C3R) ippiYUV420ToRGB_8u_P3C3R = nullptr;
decltype(&own::ippiYCbCr420ToRGB_8u_P3C3R) ippiYCbCr420ToRGB_8u_P3C3R = nullptr;
decltype(&own::ippiFilterColumn32f_8u_C3R) ippiFilterColumn32f_8u_C3R = nullptr;
decltype(&own::ippiFilterColumn32f_8u_C4R) ippiFilterColumn32f_8u_C4R = nullptr;
decltype(&own::ippiFilterColumn32f_8u_C1R) ippiFilterColumn32f_8u_C1R = nullptr;
decltype(&own::ippiFilterRow32f_8u_C3R) ippiFilterRow32f_8u_C3R = nullptr;
decltype(&own::ippiFilterRow32f_8u_C4R) ippiFilterRow32f_8u_C4R = nullptr;
decltype(&own::ippiFilterRow32f_8u_C1R) ippiFilterRow32f_8u_C1R = nullptr;
decltype(&own::ippiAddWeighted_8u32f_C1IR) ippiAddWeighted_8u32f_C1IR = nullptr;

std::span<const Binding> Bindings()
{
    static const Binding table[] = {
        BIND(ippiYUV422ToRGB_8u_C2C3R, own::ippiYUV422ToRGB_8u_C2C3R),
        BIND(ippiColorTwist32f_8u_C3R, own::ippiColorTwist32f_8u_C3R),
        BIND(ippiSwapChannels_8u_C3IR, own::ippiSwapChannels_8u_C3IR),
        BIND(ippiSwapChannels_8u_C3R, own::ippiSwapChannels_8u_C3R),
        BIND(ippiSwapChannels_8u_AC4R, own::ippiSwapChannels_8u_AC4R),
        BIND(ippiRGBToYUV422_8u_C3C2R, own::ippiRGBToYUV422_8u_C3C2R),
        BIND(ippiAlphaCompC_8u_C3R, own::ippiAlphaCompC_8u_C3R),
        BIND(ippiAlphaCompC_8u_C1R, own::ippiAlphaCompC_8u_C1R),
        BIND(ippiAlphaCompC_8u_C4R, own::ippiAlphaCompC_8u_C4R),
        BIND(ippiAdd_8u_C3IRSfs, own::ippiAdd_8u_C3IRSfs),
        BIND(ippiAdd_8u_AC4IRSfs, own::ippiAdd_8u_AC4IRSfs),
        BIND(ippiSub_8u_C3IRSfs, own::ippiSub_8u_C3IRSfs),
        BIND(ippiSub_8u_AC4IRSfs, own::ippiSub_8u_AC4IRSfs),
        BIND(ippiMul_8u_C3IRSfs, own::ippiMul_8u_C3IRSfs),
        BIND(ippiMul_8u_AC4IRSfs, own::ippiMul_8u_AC4IRSfs),
        BIND(ippiDiv_8u_C3IRSfs, own::ippiDiv_8u_C3IRSfs),
        BIND(ippiDiv_8u_AC4IRSfs, own::ippiDiv_8u_AC4IRSfs),
        BIND(ippiSet_8u_C3R, own::ippiSet_8u_C3R),
        BIND(ippiSet_8u_C1R, own::ippiSet_8u_C1R),
        BIND(ippiSet_8u_C3CR, own::ippiSet_8u_C3CR),
        BIND(ippiSet_8u_AC4R, own::ippiSet_8u_AC4R),
        BIND(ippiSet_8u_C4CR, own::ippiSet_8u_C4CR),
        BIND(ippiMirror_8u_C3R, own::ippiMirror_8u_C3R),
        BIND(ippiMirror_8u_C3IR, own::ippiMirror_8u_C3IR),
        BIND(ippiMirror_8u_C4R, own::ippiMirror_8u_C4R),
        BIND(ippiMirror_8u_C4IR, own::ippiMirror_8u_C4IR),
        BIND(ippiMirror_16u_C1R, own::ippiMirror_16u_C1R),
        BIND(ippiMirror_8u_AC4R, own::ippiMirror_8u_AC4R),
        BIND(ippiMirror_8u_AC4IR, own::ippiMirror_8u_AC4IR),
        BIND(ippiFilterWiener_8u_C3R, own::ippiFilterWiener_8u_C3R),
        BIND(ippiFilterWiener_8u_AC4R, own::ippiFilterWiener_8u_AC4R),
        BIND(ippiFilterWiener_8u_C1R, own::ippiFilterWiener_8u_C1R),
        BIND(ippiCopy_8u_C3R, own::ippiCopy_8u_C3R),
        BIND(ippiCopy_8u_AC4R, own::ippiCopy_8u_AC4R),
        BIND(ippiCopy_8u_C4CR, own::ippiCopy_8u_C4CR),
        BIND(ippiCopy_8u_C1C3R, own::ippiCopy_8u_C1C3R),
        BIND(ippiCopy_8u_C1C4R, own::ippiCopy_8u_C1C4R),
        BIND(ippiCopy_8u_C3C1R, own::ippiCopy_8u_C3C1R),
        BIND(ippiCopy_8u_C4C1R, own::ippiCopy_8u_C4C1R),
        BIND(ippiAdd_8u_C3RSfs, own::ippiAdd_8u_C3RSfs),
        BIND(ippiAdd_8u_C4RSfs, own::ippiAdd_8u_C4RSfs),
        BIND(ippiAdd_8u_AC4RSfs, own::ippiAdd_8u_AC4RSfs),
        BIND(ippiAdd_8u_C1RSfs, own::ippiAdd_8u_C1RSfs),
        BIND(ippiSub_8u_C3RSfs, own::ippiSub_8u_C3RSfs),
        BIND(ippiSub_8u_AC4RSfs, own::ippiSub_8u_AC4RSfs),
        BIND(ippiSub_8u_C1RSfs, own::ippiSub_8u_C1RSfs),
        BIND(ippiMul_8u_C3RSfs, own::ippiMul_8u_C3RSfs),
        BIND(ippiMul_8u_AC4RSfs, own::ippiMul_8u_AC4RSfs),
        BIND(ippiMul_8u_C1RSfs, own::ippiMul_8u_C1RSfs),
        BIND(ippiDiv_8u_C3RSfs, own::ippiDiv_8u_C3RSfs),
        BIND(ippiDiv_8u_AC4RSfs, own::ippiDiv_8u_AC4RSfs),
        BIND(ippiDiv_8u_C1RSfs, own::ippiDiv_8u_C1RSfs),
        BIND(ippiOr_8u_C3R, own::ippiOr_8u_C3R),
        BIND(ippiOr_8u_AC4R, own::ippiOr_8u_AC4R),
        BIND(ippiOr_8u_C1R, own::ippiOr_8u_C1R),
        BIND(ippiAnd_8u_C3R, own::ippiAnd_8u_C3R),
        BIND(ippiAnd_8u_AC4R, own::ippiAnd_8u_AC4R),
        BIND(ippiAnd_8u_C1R, own::ippiAnd_8u_C1R),
        BIND(ippiXor_8u_C3R, own::ippiXor_8u_C3R),
        BIND(ippiXor_8u_AC4R, own::ippiXor_8u_AC4R),
        BIND(ippiXor_8u_C1R, own::ippiXor_8u_C1R),
        BIND(ippiAbsDiff_8u_C1R, own::ippiAbsDiff_8u_C1R),
        BIND(ippiFilterWienerGetBufferSize, own::ippiFilterWienerGetBufferSize),
        BIND(ippiCopy_8u_C3AC4R, own::ippiCopy_8u_C3AC4R),
        BIND(ippiCopy_8u_AC4C3R, own::ippiCopy_8u_AC4C3R),
        BIND(ippiNot_8u_C3IR, own::ippiNot_8u_C3IR),
        BIND(ippiNot_8u_C4IR, own::ippiNot_8u_C4IR),
        BIND(ippiNot_8u_AC4IR, own::ippiNot_8u_AC4IR),
        BIND(ippiAnd_8u_C3IR, own::ippiAnd_8u_C3IR),
        BIND(ippiAnd_8u_C1IR, own::ippiAnd_8u_C1IR),
        BIND(ippiAnd_8u_C4IR, own::ippiAnd_8u_C4IR),
        BIND(ippiAnd_8u_AC4IR, own::ippiAnd_8u_AC4IR),
        BIND(ippiOr_8u_C3IR, own::ippiOr_8u_C3IR),
        BIND(ippiOr_8u_C1IR, own::ippiOr_8u_C1IR),
        BIND(ippiOr_8u_C4IR, own::ippiOr_8u_C4IR),
        BIND(ippiOr_8u_AC4IR, own::ippiOr_8u_AC4IR),
        BIND(ippiAddC_8u_C3IRSfs, own::ippiAddC_8u_C3IRSfs),
        BIND(ippiAddC_8u_AC4IRSfs, own::ippiAddC_8u_AC4IRSfs),
        BIND(ippiAddC_8u_C4IRSfs, own::ippiAddC_8u_C4IRSfs),
        BIND(ippiSubC_8u_C3IRSfs, own::ippiSubC_8u_C3IRSfs),
        BIND(ippiSubC_8u_C4IRSfs, own::ippiSubC_8u_C4IRSfs),
        BIND(ippiMulC_8u_C3IRSfs, own::ippiMulC_8u_C3IRSfs),
        BIND(ippiMulC_8u_AC4IRSfs, own::ippiMulC_8u_AC4IRSfs),
        BIND(ippiMulC_8u_C4IRSfs, own::ippiMulC_8u_C4IRSfs),
        BIND(ippiMulCScale_8u_C1IR, own::ippiMulCScale_8u_C1IR),
        BIND(ippiMulCScale_8u_C1R, own::ippiMulCScale_8u_C1R),
        BIND(ippiMulCScale_8u_C3IR, own::ippiMulCScale_8u_C3IR),
        BIND(ippiMulCScale_8u_C3R, own::ippiMulCScale_8u_C3R),
        BIND(ippiMulCScale_8u_AC4IR, own::ippiMulCScale_8u_AC4IR),
        BIND(ippiMulCScale_8u_C4IR, own::ippiMulCScale_8u_C4IR),
        BIND(ippiMulCScale_8u_C4R, own::ippiMulCScale_8u_C4R),
        BIND(ippiMulScale_8u_C1IR, own::ippiMulScale_8u_C1IR),
        BIND(ippiMulScale_8u_C3IR, own::ippiMulScale_8u_C3IR),
        BIND(ippiMulScale_8u_AC4IR, own::ippiMulScale_8u_AC4IR),
        BIND(ippiMulScale_8u_C4IR, own::ippiMulScale_8u_C4IR),
        BIND(ippiDivC_8u_C3IRSfs, own::ippiDivC_8u_C3IRSfs),
        BIND(ippiDivC_8u_C4IRSfs, own::ippiDivC_8u_C4IRSfs),
        BIND(ippiDivC_8u_AC4IRSfs, own::ippiDivC_8u_AC4IRSfs),
        BIND(ippiAbsDiffC_8u_C1R, own::ippiAbsDiffC_8u_C1R),
        BIND(ippiSqr_8u_C3IRSfs, own::ippiSqr_8u_C3IRSfs),
        BIND(ippiSqr_8u_AC4IRSfs, own::ippiSqr_8u_AC4IRSfs),
        BIND(ippiLShiftC_8u_C3IR, own::ippiLShiftC_8u_C3IR),
        BIND(ippiLShiftC_8u_AC4IR, own::ippiLShiftC_8u_AC4IR),
        BIND(ippiLShiftC_8u_C4IR, own::ippiLShiftC_8u_C4IR),
        BIND(ippiRShiftC_8u_C3IR, own::ippiRShiftC_8u_C3IR),
        BIND(ippiRShiftC_8u_C4IR, own::ippiRShiftC_8u_C4IR),
        BIND(ippiRShiftC_8u_AC4IR, own::ippiRShiftC_8u_AC4IR),
        BIND(ippiNot_8u_C3R, own::ippiNot_8u_C3R),
        BIND(ippiNot_8u_AC4R, own::ippiNot_8u_AC4R),
        BIND(ippiAndC_8u_C3IR, own::ippiAndC_8u_C3IR),
        BIND(ippiAndC_8u_C4IR, own::ippiAndC_8u_C4IR),
        BIND(ippiAndC_8u_AC4IR, own::ippiAndC_8u_AC4IR),
        BIND(ippiOrC_8u_C3IR, own::ippiOrC_8u_C3IR),
        BIND(ippiOrC_8u_AC4IR, own::ippiOrC_8u_AC4IR),
        BIND(ippiOrC_8u_C4IR, own::ippiOrC_8u_C4IR),
        BIND(ippiLShiftC_8u_C3R, own::ippiLShiftC_8u_C3R),
        BIND(ippiRShiftC_8u_C3R, own::ippiRShiftC_8u_C3R),
        BIND(ippiAndC_8u_C3R, own::ippiAndC_8u_C3R),
        BIND(ippiOrC_8u_C3R, own::ippiOrC_8u_C3R),
        BIND(ippiXorC_8u_C3IR, own::ippiXorC_8u_C3IR),
        BIND(ippiXorC_8u_AC4IR, own::ippiXorC_8u_AC4IR),
        BIND(ippiXorC_8u_C4IR, own::ippiXorC_8u_C4IR),
        BIND(ippiXor_8u_C3IR, own::ippiXor_8u_C3IR),
        BIND(ippiXor_8u_C1IR, own::ippiXor_8u_C1IR),
        BIND(ippiXor_8u_AC4IR, own::ippiXor_8u_AC4IR),
        BIND(ippiXor_8u_C4IR, own::ippiXor_8u_C4IR),
        BIND(ippiSqr_8u_C3RSfs, own::ippiSqr_8u_C3RSfs),
        BIND(ippiSqr_8u_AC4RSfs, own::ippiSqr_8u_AC4RSfs),
        BIND(ippiXorC_8u_C3R, own::ippiXorC_8u_C3R),
        BIND(ippiColorToGray_8u_C3C1R, own::ippiColorToGray_8u_C3C1R),
        BIND(ippiColorToGray_8u_AC4C1R, own::ippiColorToGray_8u_AC4C1R),
        BIND(ippiFilterSobelHorizBorder_8u16s_C1R, own::ippiFilterSobelHorizBorder_8u16s_C1R),
        BIND(ippiFilterSobelVertBorder_8u16s_C1R, own::ippiFilterSobelVertBorder_8u16s_C1R),
        BIND(ippiFilterSobelHorizGetBufferSize_8u16s_C1R, own::ippiFilterSobelHorizGetBufferSize_8u16s_C1R),
        BIND(ippiFilterSobelVertGetBufferSize_8u16s_C1R, own::ippiFilterSobelVertGetBufferSize_8u16s_C1R),
        BIND(ippiCopy_8u_P3C3R, own::ippiCopy_8u_P3C3R),
        BIND(ippiMirror_8u_C1IR, own::ippiMirror_8u_C1IR),
        BIND(ippiMirror_8u_C1R, own::ippiMirror_8u_C1R),
        BIND(ippsSwapBytes_16u_I, own::ippsSwapBytes_16u_I),
        BIND(ippiMax_8u_C1R, own::ippiMax_8u_C1R),
        BIND(ippiYUV420ToRGB_8u_P3C3R, own::ippiYUV420ToRGB_8u_P3C3R),
        BIND(ippiYCbCr420ToRGB_8u_P3C3R, own::ippiYCbCr420ToRGB_8u_P3C3R),
        BIND(ippiFilterColumn32f_8u_C3R, own::ippiFilterColumn32f_8u_C3R),
        BIND(ippiFilterColumn32f_8u_C4R, own::ippiFilterColumn32f_8u_C4R),
        BIND(ippiFilterColumn32f_8u_C1R, own::ippiFilterColumn32f_8u_C1R),
        BIND(ippiFilterRow32f_8u_C3R, own::ippiFilterRow32f_8u_C3R),
        BIND(ippiFilterRow32f_8u_C4R, own::ippiFilterRow32f_8u_C4R),
        BIND(ippiFilterRow32f_8u_C1R, own::ippiFilterRow32f_8u_C1R),
        BIND(ippiAddWeighted_8u32f_C1IR, own::ippiAddWeighted_8u32f_C1IR),
    };
    return table;
}

namespace {
RunCountedBinding unit(Bindings);
}

void Initialize() { unit.Initialize(); }
void Finalize() { unit.Finalize(); }

} // namespace FYBasicDispatcher
