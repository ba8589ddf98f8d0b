#pragma once
// The small C run time the own implementations are written against (the
// system's LibCDispatcher): heap allocation and seven mathematical functions.
// The mathematical functions compute in extended precision and round once to
// double; they check nothing (a domain error yields the default NaN), the entry
// points that call them test their inputs themselves.

#include <cstddef>

namespace own {

// A block from the process heap, not zeroed; nullptr when the heap refuses.
void* CRTMalloc(std::size_t size);
// Frees a CRTMalloc block; nullptr is ignored.
void CRTFree(void* address);

// The largest integer not above x, formed as a 32-bit integer; required only
// within the 32-bit integer range (outside it the plain floor is returned).
double CRTFloor(double x);
double CRTSin(double x);
double CRTCos(double x);
double CRTSqrt(double x);
double CRTExp(double x);
double CRTLog(double x);
// The angle of the point (x, y) in radians, -pi..pi; y comes first.
double CRTAtan2(double y, double x);

} // namespace own
