/*
 * Pairs each filter entry point declared in rank_filters.h with the address of its namespace own
 * implementation, one RegisterOwn call per name; no pixels are processed here.
 */
#include "image/binding/fy_dispatcher.h"
#include "image/filters/rank_filters.h"

void RegisterRankFilters()
{
    using namespace FYDispatcher;
    // This function stands outside namespace own, so the own:: prefix is what selects the
    // implementation. The min, max, median and box filters share one signature, so a mismatched
    // pair, say C3R with C4R, would not show up as a type difference.
    RegisterOwn(ippiFilterMin_8u_C1R, &own::ippiFilterMin_8u_C1R);
    RegisterOwn(ippiFilterMin_8u_C3R, &own::ippiFilterMin_8u_C3R);
    RegisterOwn(ippiFilterMin_8u_C4R, &own::ippiFilterMin_8u_C4R);
    RegisterOwn(ippiFilterMax_8u_C1R, &own::ippiFilterMax_8u_C1R);
    RegisterOwn(ippiFilterMax_8u_C3R, &own::ippiFilterMax_8u_C3R);
    RegisterOwn(ippiFilterMax_8u_C4R, &own::ippiFilterMax_8u_C4R);
    RegisterOwn(ippiFilterMedian_8u_C1R, &own::ippiFilterMedian_8u_C1R);
    RegisterOwn(ippiFilterMedian_8u_C3R, &own::ippiFilterMedian_8u_C3R);
    RegisterOwn(ippiFilterMedian_8u_C4R, &own::ippiFilterMedian_8u_C4R);
    RegisterOwn(ippiFilterBox_8u_C1R, &own::ippiFilterBox_8u_C1R);
    RegisterOwn(ippiFilterBox_8u_C3R, &own::ippiFilterBox_8u_C3R);
    RegisterOwn(ippiFilterBox_8u_C4R, &own::ippiFilterBox_8u_C4R);
    // From here the signature ends in an int mask code, 33 or 55, instead of a mask size and
    // anchor.
    RegisterOwn(ippiFilterMedianCross_8u_C1R, &own::ippiFilterMedianCross_8u_C1R);
    RegisterOwn(ippiFilterMedianCross_8u_C3R, &own::ippiFilterMedianCross_8u_C3R);
    RegisterOwn(ippiFilterMedianCross_8u_AC4R, &own::ippiFilterMedianCross_8u_AC4R);
    RegisterOwn(ippiFilterMedianColor_8u_C3R, &own::ippiFilterMedianColor_8u_C3R);
    RegisterOwn(ippiFilterMedianColor_8u_AC4R, &own::ippiFilterMedianColor_8u_AC4R);
}
