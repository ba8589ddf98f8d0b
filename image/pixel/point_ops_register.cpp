/*
 * Binds the noise, gamma, histogram and lookup-table routines of namespace own to the FYDispatcher
 * entries of the same names, one RegisterOwn call to a routine. No pixels are touched here; a new
 * routine in point_ops.h also needs its own call below.
 */
#include "image/binding/fy_dispatcher.h"
#include "image/pixel/point_ops.h"

void RegisterPointOps()
{
    using namespace FYDispatcher;
    // Both arguments share one spelling: the using directive makes the bare name the dispatcher's
    // entry, and own:: selects the routine. The eight noise routines have one signature, so their
    // types cannot reveal a swapped pair.
    RegisterOwn(ippiAddRandUniform_Direct_8u_C3IR, &own::ippiAddRandUniform_Direct_8u_C3IR);
    RegisterOwn(ippiAddRandUniform_Direct_8u_C1IR, &own::ippiAddRandUniform_Direct_8u_C1IR);
    RegisterOwn(ippiAddRandUniform_Direct_8u_AC4IR, &own::ippiAddRandUniform_Direct_8u_AC4IR);
    RegisterOwn(ippiAddRandUniform_Direct_8u_C4IR, &own::ippiAddRandUniform_Direct_8u_C4IR);
    RegisterOwn(ippiAddRandGauss_Direct_8u_C3IR, &own::ippiAddRandGauss_Direct_8u_C3IR);
    RegisterOwn(ippiAddRandGauss_Direct_8u_C1IR, &own::ippiAddRandGauss_Direct_8u_C1IR);
    RegisterOwn(ippiAddRandGauss_Direct_8u_AC4IR, &own::ippiAddRandGauss_Direct_8u_AC4IR);
    RegisterOwn(ippiAddRandGauss_Direct_8u_C4IR, &own::ippiAddRandGauss_Direct_8u_C4IR);
    RegisterOwn(ippiGammaFwd_8u_C3R, &own::ippiGammaFwd_8u_C3R);
    RegisterOwn(ippiGammaFwd_8u_AC4R, &own::ippiGammaFwd_8u_AC4R);
    RegisterOwn(ippiGammaInv_8u_C3R, &own::ippiGammaInv_8u_C3R);
    RegisterOwn(ippiGammaInv_8u_AC4R, &own::ippiGammaInv_8u_AC4R);
    RegisterOwn(ippiGammaFwd_8u_C3IR, &own::ippiGammaFwd_8u_C3IR);
    RegisterOwn(ippiGammaInv_8u_C3IR, &own::ippiGammaInv_8u_C3IR);
    // Array parameters decay to pointers, so C3R, C4R and AC4R have the same function type despite
    // bounds of 3, 4 and 3.
    RegisterOwn(ippiHistogramEven_8u_C3R, &own::ippiHistogramEven_8u_C3R);
    RegisterOwn(ippiHistogramEven_8u_C4R, &own::ippiHistogramEven_8u_C4R);
    RegisterOwn(ippiHistogramEven_8u_AC4R, &own::ippiHistogramEven_8u_AC4R);
    RegisterOwn(ippiHistogramEven_8u_C1R, &own::ippiHistogramEven_8u_C1R);
    RegisterOwn(ippiLUT_8u_C1R, &own::ippiLUT_8u_C1R);
    RegisterOwn(ippiLUT_8u_C3R, &own::ippiLUT_8u_C3R);
    RegisterOwn(ippiLUT_8u_C4R, &own::ippiLUT_8u_C4R);
    RegisterOwn(ippiLUT_8u_C4IR, &own::ippiLUT_8u_C4IR);
    RegisterOwn(ippiLUT_Linear_8u_C1R, &own::ippiLUT_Linear_8u_C1R);
    RegisterOwn(ippiLUT_Linear_8u_C3R, &own::ippiLUT_Linear_8u_C3R);
    // The linear AC4R form takes three tables, the cubic C4R form below four.
    RegisterOwn(ippiLUT_Linear_8u_AC4R, &own::ippiLUT_Linear_8u_AC4R);
    RegisterOwn(ippiLUT_Cubic_8u_C1R, &own::ippiLUT_Cubic_8u_C1R);
    RegisterOwn(ippiLUT_Cubic_8u_C3R, &own::ippiLUT_Cubic_8u_C3R);
    RegisterOwn(ippiLUT_Cubic_8u_C4R, &own::ippiLUT_Cubic_8u_C4R);
    // Destination and table hold Ipp8u here, Ipp32u in the 32u form.
    RegisterOwn(ippiLUTPalette_8u24u_C1R, &own::ippiLUTPalette_8u24u_C1R);
    RegisterOwn(ippiLUTPalette_8u32u_C1R, &own::ippiLUTPalette_8u32u_C1R);
}
