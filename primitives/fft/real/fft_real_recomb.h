#pragma once
// The step between a real transform of N points and the complex transform of
// the N/2 values z[n] = x[2n] + i*x[2n+1] that carries it.

#include <cstddef>

#include "primitives/binding/ipp_types.h"

namespace own {

// N/4 entries each, from the sine table of the real order: forward entry k is
// (0.5*cos t, 0.5 - 0.5*sin t), inverse entry k is (cos t, -sin t), t = 2*pi*k/N;
// then a zero entry, which the wide steps' loads reach into but do not use.
std::size_t RealRecombTableBytes(int order);
void RealRecombTableFwd(int order, const double* sinTable, Ipp64fc* table);
void RealRecombTableInv(int order, const double* sinTable, Ipp64fc* table);

// In place over the M = N/2 values of Z (bin 0 already split): leaves X[k] in
// element k for k = 1 ... M - 1, i.e. the packed spectrum after bin 0.
void RealRecombFwd(Ipp64fc* data, std::size_t m, const Ipp64fc* table);

// The same from the M values of Z at src into dst (bin 0 left to the
// caller): for Z made apart from the destination.
void RealRecombFwdApart(const Ipp64fc* src, Ipp64fc* dst, std::size_t m, const Ipp64fc* table);

// From the spectrum bins 1 ... M/2 of src into Z elements 1 ... M - 1 of dst
// (without a factor 1/2); src may be dst.
void RealRecombInv(const Ipp64fc* src, Ipp64fc* dst, std::size_t m, const Ipp64fc* table);

// The values of Z that RealRecombInv gives (Z[0] from the real part of
// src[0] and xHalf), seen as m / columns rows of `columns`, by groups of
// `side` columns (side even, at most columns / 2): each step makes a value
// and its mirror, so a group holds columns and their mirrors and (in the AVX2
// copy; the others go value by value) every value of src and of the table is
// read once. Column RealRecombInvGroupColumn(..., slot) of the group into
// to[slot * toStride + row]. For a transform that gathers Z's columns; the
// bits of RealRecombInv in the AVX2 and baseline copies (the AVX-512 one's
// steps round otherwise).
void RealRecombInvGroup(const Ipp64fc* src, double xHalf, std::size_t m, std::size_t columns, std::size_t group,
                        std::size_t side, const Ipp64fc* table, Ipp64fc* to, std::size_t toStride);

// Slot i < side / 2 of group g is column g side / 2 + i, slot side / 2 + i its
// mirror's, C - g side / 2 - i (of column 0, whose mirrors lie in its own
// column, C / 2, whose mirrors do too). The groups 0 ... C / side - 1 hold
// every column once.
inline std::size_t RealRecombInvGroupColumn(std::size_t columns, std::size_t side, std::size_t group, std::size_t slot)
{
    const std::size_t half = side / 2;
    if (slot < half) {
        return group * half + slot;
    }
    const std::size_t i = slot - half;
    return group == 0 && i == 0 ? columns / 2 : columns - group * half - i;
}

} // namespace own
