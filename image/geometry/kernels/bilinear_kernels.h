#pragma once
// The bilinear warp row kernels, all from the one pixel sampler, index
// 18 x type (0 8u, 1 32f) + 3 x layout + mode (0 nearest, 1 linear, 2 cubic).
//
// Forward table: a band of destination rows with one span each; per row
// BilinearInverseRow turns the inverse of the caller's transform into the
// span's source positions. Back tables: every destination ROI pixel (u, v) maps
// to (c00 u v + c01 u + c02 v + c03, c10 u v + c11 u + c12 v + c13), carried
// along rows and from row to row by additions; the second table skips a pixel
// whose position leaves the clipped source ROI {xs0..xs1} x {ys0..ys1}.

// The inverse of a forward transform: linear forms A = aU u + aV v + aC,
// B = bU u + bV v + bC, C = cU u + cV v + cC of the destination position, read
// by case: 0 x = t + offset, y = C + slope t with t = A -/+ sqrt(A A - B) (root
// selector 0/1); 1 x = B / A + offset, y = C; 2 x = B, y = C / A + offset;
// 3 x = B, y = C.
struct BilinearInverse {
    double aU, aV, aC, slope, bU, cU, bV, cV, bC, cC, offset;
};

using BilinearKernel = void (*)(const void* src, void* dst, int srcStep, int dstStep, int firstRow, int lastRow,
                                const int* spans, const BilinearInverse* inverse, int inverseCase, int root,
                                double* rowBuffer, int wLast, int hLast);
using BilinearBackKernel = void (*)(const void* src, void* dst, int srcStep, int dstStep, int dx, int dy, int dw,
                                    int dh, const double* coeffs, int wLast, int hLast);
using BilinearBackCheckedKernel = void (*)(const void* src, void* dst, int srcStep, int dstStep, int dx, int dy, int dw,
                                           int dh, const double* coeffs, int xs0, int ys0, int xs1, int ys1, int wLast,
                                           int hLast);

extern const BilinearKernel (&BilinearKernelTable)[36];
// The two back tables: without and with the per-pixel source test.
struct BilinearBackTables {
    const BilinearBackKernel (&unchecked)[36];
    const BilinearBackCheckedKernel (&checked)[36];
};
extern const BilinearBackTables BilinearBackKernelTables;

// Fills buffer[0..n) with source x and buffer[n..2n) with source y of n
// consecutive pixels whose forms start at C0, B0, A0 and grow by dC, dB, dA;
// nothing for n <= 0 or a case outside 0..3.
void BilinearInverseRow(double* buffer, int n, double C0, double dC, double B0, double dB, double A0, double dA,
                        double slope, double offset, int inverseCase, int root);
