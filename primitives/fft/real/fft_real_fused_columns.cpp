#include "primitives/fft/real/fft_real_fused_columns.h"

// Complex products contract into fused multiply-adds (see fft_simd.h).
#pragma GCC optimize("fp-contract=fast")

#include <utility>

#include "primitives/fft/kernels/fft_columns.h"
#include "primitives/fft/real/fft_real_steps.h"
#include "primitives/support/simd_dispatch.h"

namespace own {

using namespace fft_simd;
using namespace fft_real;

namespace {

constexpr std::size_t kRows = kRealFusedRows;
constexpr std::size_t kHalf = kRows / 2;
// A row of the upper group in its buffer: its four columns, then the column
// after them (held from the group before).
constexpr std::size_t kUpperStride = 8;

// Columns g ... g + 3 of x transformed into `into`, row r at into + r * stride.
FFT_INLINE void GroupColumns(const Ipp64fc* x, std::size_t length, const Ipp64fc* twiddles, const Ipp64fc* triplets,
                             Ipp64fc* work, Ipp64fc* into, std::size_t stride)
{
    fft_columns::GatherFirstPass<false, V4>(x, length, kRows, twiddles, work);
    fft_columns::ColumnPasses<false, V4>(work, kRows, triplets, into, stride);
}

// The step of k and k + 1 (a their values, b those of M - k and M - k - 1
// in that order): returns X[k], X[k + 1] and sets X[M - k - 1], X[M - k]
// (in that order).
FFT_INLINE V4 Step(V4 a, V4 b, const Ipp64fc* table, std::size_t k, V4& atMirror)
{
    V4 alpha, beta, mirror;
    FusedTableParts(table + k, alpha, beta);
    const V4 atK = FusedFwdValues(a, b, alpha, beta, mirror);
    atMirror = Reverse(mirror);
    return atK;
}

// A group's sixteen rows of results (row r at 4r) into its columns.
FFT_INLINE void WriteLines(Ipp64fc* out, std::size_t length, const Ipp64fc* results)
{
    for (std::size_t r = 0; r < kRows; ++r) {
        Store4(out + r * length, Load4(results + r * 4));
        Store4(out + r * length + 2, Load4(results + r * 4 + 2));
    }
}

} // namespace

// Z[k], k = c + A*r (column c, row r of A = length columns), pairs with
// Z[M - k] in column A - c, row 15 - r (column 0 with itself, a row on). So
// the lower groups of columns g = 0, 4, ... A/2 - 4 are taken each with the
// upper group h = A - 4 - g: column g + i pairs with column h + 4 - i, where
// column h + 4 = A - g is the first of the upper group before, held aside;
// the first column of this upper group waits for the next lower group. The
// values of a step lie side by side in one group and mirrored in the other;
// the rows under 8 take the step (their k lie below M/2). The column A/2,
// the last upper group's first, pairs with itself. Every group is read
// before any of its values is written (x may be out).
// A lower group's results go out as they are made, whole halves of its lines;
// an upper group's are gathered in a buffer and written a whole line at a
// time once its first column is made (with the next lower group): a store
// across two lines costs two of the cache's accesses, and a line written in
// two visits is fetched twice, since the sixteen rows share one cache set.
OWN_TARGET_AVX2_FMA void RealFusedColumnsAvx2(const Ipp64fc* x, Ipp64fc* out, std::size_t length,
                                              const Ipp64fc* twiddles, const Ipp64fc* triplets, Ipp64fc* work,
                                              const Ipp64fc* table)
{
    const std::size_t m = kRows * length;
    alignas(64) Ipp64fc lower[kRows * 4];
    alignas(64) Ipp64fc upper[kRows * kUpperStride]{};
    // The upper groups' results, row r at 4r: the group's and the one before's.
    alignas(64) Ipp64fc results[2][kRows * 4];
    Ipp64fc* made = results[0];
    Ipp64fc* before = results[1];
    for (std::size_t g = 0; g < length / 2; g += 4) {
        const std::size_t h = length - 4 - g;
        GroupColumns(x + g, length, twiddles + g * kRows, triplets, work, lower, 4);
        if (g == 0) {
            // Column A: column 0 a row on; its last row (Z[M], which is
            // Z[0]) makes only X[0], written below.
            for (std::size_t r = 0; r + 1 < kRows; ++r) {
                upper[r * kUpperStride + 4] = lower[(r + 1) * 4];
            }
            upper[(kRows - 1) * kUpperStride + 4] = lower[0];
        } else {
            for (std::size_t r = 0; r < kRows; ++r) {
                upper[r * kUpperStride + 4] = upper[r * kUpperStride];
            }
        }
        GroupColumns(x + h, length, twiddles + h * kRows, triplets, work, upper, kUpperStride);
        for (std::size_t r = 0; r < kHalf; ++r) {
            __builtin_prefetch(table + g + 4 + length * r);
            __builtin_prefetch(table + h - 3 + length * r);
        }
        // Results in column A - g go to the first column of the group before.
        for (std::size_t r = 0; r < kHalf; ++r) {
            const Ipp64fc* low = lower + r * 4;
            const std::size_t mirrorRow = (kRows - 1 - r) * 4;
            const Ipp64fc* up = upper + (kRows - 1 - r) * kUpperStride;
            const std::size_t k = g + length * r;
            V4 atMirror;
            Store4(out + k, Step(Load4(low), Reverse(Load4(up + 3)), table, k, atMirror));
            Store2(made + mirrorRow + 3, Low(atMirror));
            Store2(before + mirrorRow, High(atMirror));
            Store4(out + k + 2, Step(Load4(low + 2), Reverse(Load4(up + 1)), table, k + 2, atMirror));
            Store4(made + mirrorRow + 1, atMirror);
        }
        for (std::size_t r = 0; r < kHalf; ++r) {
            const Ipp64fc* up = upper + r * kUpperStride;
            const Ipp64fc* low = lower + (kRows - 1 - r) * 4;
            Ipp64fc* mirror = out + g + length * (kRows - 1 - r);
            const std::size_t k = h + 1 + length * r;
            V4 atMirror;
            Store4(made + r * 4 + 1, Step(Load4(up + 1), Reverse(Load4(low + 2)), table, k, atMirror));
            Store4(mirror + 2, atMirror);
            const V4 atK = Step(Load4(up + 3), Reverse(Load4(low)), table, k + 2, atMirror);
            Store2(made + r * 4 + 3, Low(atK));
            Store2(before + r * 4, High(atK));
            Store4(mirror, atMirror);
        }
        if (g == 0) {
            // Column A is column 0 a row on: rows 9 ... 15 of it are made only
            // here (the rows below also by the lower group's steps).
            for (std::size_t r = kHalf; r + 1 < kRows; ++r) {
                Store2(out + length * (r + 1), Load2(before + r * 4));
            }
            // X[M/2 - 1] and X[M/2 + 1] as the recombination pass makes
            // them, one value a step, and X[M/2] = conj(Z[M/2]); X[0] and
            // X[N/2] (Z[0]'s sum and difference) in element 0.
            const std::size_t k = m / 2 - 1;
            const V2 z0 = Load2(lower), zHalf = Load2(lower + kHalf * 4);
            V2 atMirror;
            const V2 atK = FwdValues(Load2(upper + (kHalf - 1) * kUpperStride + 3), Load2(lower + kHalf * 4 + 1),
                                     Load2(table + k), atMirror);
            Store2(made + (kHalf - 1) * 4 + 3, atK);
            Store2(out + m - k, atMirror);
            Store2(out + m / 2, NegIm(zHalf));
            Store2(out, V2{z0[0] + z0[1], z0[0] - z0[1]});
        } else {
            WriteLines(out + h + 4, length, before);
        }
        std::swap(made, before);
    }
    // Column A/2 with itself, rows r and r + 1 a step.
    const std::size_t c = length / 2;
    for (std::size_t r = 0; r < kHalf; r += 2) {
        const std::size_t k = c + length * r;
        const V4 a = Load4(upper + r * kUpperStride, upper + (r + 1) * kUpperStride);
        const V4 b = Load4(upper + (kRows - 1 - r) * kUpperStride, upper + (kRows - 2 - r) * kUpperStride);
        const V4 t = Load4(table + k, table + k + length);
        V4 atMirror;
        const V4 atK = FusedFwdValues(a, b, DupRe(t), DupIm(t), atMirror);
        Store2(before + r * 4, Low(atK));
        Store2(before + (r + 1) * 4, High(atK));
        Store2(before + (kRows - 1 - r) * 4, Low(atMirror));
        Store2(before + (kRows - 2 - r) * 4, High(atMirror));
    }
    WriteLines(out + c, length, before);
}

} // namespace own
