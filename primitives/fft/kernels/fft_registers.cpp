#include "primitives/fft/kernels/fft_registers.h"

// Complex products contract into fused multiply-adds (see fft_simd.h).
#pragma GCC optimize("fp-contract=fast")

#include <algorithm>
#include <memory>

#include "primitives/fft/fft_tables.h"
#include "primitives/fft/kernels/fft_kernels.h"
#include "primitives/fft/kernels/fft_passes.h"
#include "primitives/fft/kernels/fft_simd.h"
#include "primitives/fft/kernels/fft_small_dfts.h"

namespace own {

using namespace fft_simd;

namespace {

// The twiddles between the two steps: W_N^(c * r) for row r < N / Columns
// and column c < Columns, four columns to a vector, rows in order. With a
// shift, entry j of a row is column (j + Shift) mod Columns: the order in
// which the columns are taken from a source Shift values before a line.
template <int N, int Columns = 8, int Shift = 0>
struct RegisterTwiddles {
    alignas(64) Ipp64fc w[N];
    RegisterTwiddles()
    {
        for (int r = 0; r < N / Columns; ++r)
            for (int c = 0; c < Columns; ++c)
                w[Columns * r + c] = FFTRoot(r * ((c + Shift) % Columns), N);
    }
};

// W_N^k, k < N / 2, for the first split of the N-point column transforms,
// each four times over: one vector load apiece.
template <int N>
struct SplitRoots {
    alignas(64) Ipp64fc w[N / 2 * 4];
    SplitRoots()
    {
        for (int k = 0; k < N / 2; ++k)
            for (int l = 0; l < 4; ++l)
                w[4 * k + l] = FFTRoot(k, N);
    }
};

// The tables, made at first use (a transform may run while other units'
// statics are being made). The twiddles are read split into their real and
// imaginary parts by the load unit (Twiddle::At), which reads one double
// past the four values: past each table lies the next, past the last `end`.
struct RegisterTables {
    RegisterTwiddles<32> w32;
    RegisterTwiddles<64> w64;
    RegisterTwiddles<128> w128;
    RegisterTwiddles<128, 8, 1> w128s1;
    RegisterTwiddles<256, 16> w256;
    RegisterTwiddles<512, 32> w512;
    RegisterTwiddles<512, 32, 1> w512s1;
    RegisterTwiddles<512, 32, 2> w512s2;
    RegisterTwiddles<512, 32, 3> w512s3;
    SplitRoots<16> w16;
    SplitRoots<32> w32split;
    Ipp64fc end[1] = {};
};

const RegisterTables& Tables()
{
    static const RegisterTables tables;
    return tables;
}

// The twiddle products of these kernels: both parts of the twiddles read by
// duplicating loads and the sign change made inside the multiply-add wherever
// there is FMA (AVX-512 and AVX2): two shuffles and a sign change fewer a
// product than splitting them in registers.
template <bool Inv, class V>
using Products = Twiddle<Inv, V, (kLanes<V> >= 2)>;

// Two-, four- and eight-point transforms down R vectors, their sums with a
// rotation on the multiply-add units wherever there is FMA (AVX-512 and
// AVX2): the butterflies' other additions keep the adders busy.
template <int R, bool Inv, class V>
FFT_INLINE void Small(V* x)
{
    SmallColumns<R, Inv, V, (kLanes<V> >= 2)>(x);
}

// Sixteen-point transforms down sixteen vectors, split in frequency: the
// sums x[k] + x[k + 8] give the even outputs, the differences times W_16^k
// the odd ones, each by an eight-point transform in place. Output 2j lands
// in x[j], output 2j + 1 in x[8 + j].
template <bool Inv, class V>
FFT_INLINE void Columns16(V* x, const Ipp64fc* sixteenths)
{
#pragma GCC unroll 16
    for (int k = 0; k < 8; ++k) {
        const V sum = x[k] + x[k + 8], difference = x[k] - x[k + 8];
        x[k] = sum;
        x[k + 8] = k == 0 ? difference : Products<Inv, V>::At(sixteenths + 4 * k) * difference;
    }
    Small<8, Inv>(x);
    Small<8, Inv>(x + 8);
}

// A product by a constant twiddle w (given by its forward value; the inverse
// multiplies by the conjugate), its parts as constants: no table address to
// keep in a register.
template <bool Inv, class V>
FFT_INLINE V ByConstant(V v, double re, double im)
{
    Products<Inv, V> w;
    w.re = V{} + re;
    w.im = V{} + im;
    return w * v;
}

// Four-point transforms down a, b, c, d whose c (RotC) and d (RotD) are still
// to be turned by -i (forward) or +i (inverse), or negated (NegC, NegD): the
// turns made inside the first sums (RotSums). Output k to out[k].
template <bool Inv, bool RotC, bool RotD, class V, bool NegC = false, bool NegD = false>
FFT_INLINE void Columns4Turned(V a, V b, V c, V d, V* out)
{
    V a0, a1, a2, a3;
    if constexpr (RotC) {
        RotSums<Inv, V, true>(a, c, a0, a1);
    } else if constexpr (NegC) {
        a0 = a - c;
        a1 = a + c;
    } else {
        a0 = a + c;
        a1 = a - c;
    }
    if constexpr (RotD) {
        RotSums<Inv, V, true>(b, d, a2, a3);
    } else if constexpr (NegD) {
        a2 = b - d;
        a3 = b + d;
    } else {
        a2 = b + d;
        a3 = b - d;
    }
    out[0] = a0 + a2;
    out[2] = a0 - a2;
    RotSums<Inv, V, true>(a1, a3, out[1], out[3]);
}

// Sixteen-point transforms down sixteen vectors as 4 x 4, for the copies of
// sixteen registers: four-point transforms down x[q], x[q + 4], x[q + 8],
// x[q + 12] give Y[q][k1]; times W_16^(q k1), four-point transforms over q
// give output k1 + 4 k2. Of the nine twiddles four are general (W_16^1,
// W_16^3 twice, W_16^9), taken as constants; W_16^2 and W_16^6 are eighths
// (Eighth, the second turned by -i) and W_16^4 a turn, made inside the sums.
// Fewer products and loads than the split form (seven table products), whose
// twiddle addresses the compiler keeps in registers these copies lack.
// Output k lands where Columns16 puts it (Position<16>).
template <bool Inv, class V>
FFT_INLINE void Columns16Quarters(V* x)
{
    constexpr double c1 = 0.92387953251128675613, s1 = 0.38268343236508977173;
    V y[4][4];
#pragma GCC unroll 4
    for (int q = 0; q < 4; ++q) {
        V column[4] = {x[q], x[q + 4], x[q + 8], x[q + 12]};
        Small<4, Inv>(column);
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            y[q][k] = column[k];
    }
    V out[16];
    Columns4Turned<Inv, false, false>(y[0][0], y[1][0], y[2][0], y[3][0], out);
    Columns4Turned<Inv, false, false>(y[0][1], ByConstant<Inv>(y[1][1], c1, -s1), Eighth<Inv, V, true>(y[2][1]),
                                      ByConstant<Inv>(y[3][1], s1, -c1), out + 4);
    // The eighths turned once more as the other way's eighths negated (see
    // Columns8): plain sums instead of turned ones, the same bits.
    V t12 = Eighth<Inv, V, true>(y[1][2]), u32 = Eighth<!Inv, V, true>(y[3][2]);
    V u23 = Eighth<!Inv, V, true>(y[2][3]);
    asm("" : "+v"(t12), "+v"(u32), "+v"(u23));
    Columns4Turned<Inv, true, false, V, false, true>(y[0][2], t12, y[2][2], u32, out + 8);
    Columns4Turned<Inv, false, false, V, true>(y[0][3], ByConstant<Inv>(y[1][3], s1, -c1), u23,
                                               ByConstant<Inv>(y[3][3], -c1, s1), out + 12);
    // out[4 k1 + k2] holds output k1 + 4 k2.
#pragma GCC unroll 16
    for (int k = 0; k < 16; ++k)
        x[k % 2 == 0 ? k / 2 : 8 + k / 2] = out[4 * (k % 4) + k / 4];
}

// Thirty-two-point transforms down thirty-two vectors, split in frequency
// as the sixteen-point ones: output 2q of the sums' transform and 2q + 1 of
// the differences' land where Columns16 puts output q, in the first and the
// second sixteen (Position).
template <bool Inv, class V>
FFT_INLINE void Columns32(V* x, const Ipp64fc* splits, const Ipp64fc* sixteenths)
{
#pragma GCC unroll 16
    for (int k = 0; k < 16; ++k) {
        const V sum = x[k] + x[k + 16], difference = x[k] - x[k + 16];
        x[k] = sum;
        x[k + 16] = k == 0 ? difference : Products<Inv, V>::At(splits + 4 * k) * difference;
    }
    Columns16<Inv>(x, sixteenths);
    Columns16<Inv>(x + 16, sixteenths);
}

// Where the N-point column transforms leave output k (the 4- and 8-point
// ones in order).
template <int N>
FFT_INLINE constexpr int Position(int k)
{
    if constexpr (N <= 8) {
        return k;
    } else if constexpr (N == 16) {
        return k % 2 == 0 ? k / 2 : 8 + k / 2;
    } else {
        return (k % 2 == 0 ? 0 : 16) + Position<16>(k / 2);
    }
}

// N-point transforms down N vectors, lane by lane, in place; output k lands
// in x[Position<N>(k)].
template <int N, bool Inv, class V>
FFT_INLINE void ColumnsOf(V* x, const RegisterTables& t)
{
    if constexpr (N <= 8) {
        Small<N, Inv>(x);
    } else if constexpr (N == 16) {
        if constexpr (kLanes<V> == 2) {
            Columns16Quarters<Inv>(x);
        } else {
            Columns16<Inv>(x, t.w16.w);
        }
    } else {
        Columns32<Inv>(x, t.w32split.w, t.w16.w);
    }
}

// A square block of as many vectors as they hold complex values transposed:
// lane l of in[r] into lane r of out[l].
FFT_INLINE void TransposeLanes(const V8* in, V8* out) { Transpose4(in[0], in[1], in[2], in[3], out); }
FFT_INLINE void TransposeLanes(const V2* in, V2* out) { out[0] = in[0]; }
FFT_INLINE void TransposeLanes(const V4* in, V4* out) { Transpose2(in[0], in[1], out); }

// The 8 x 8 block of rows (two vectors each) transposed into columns held the
// same way: column c's values from row 0 to 3 in cols[2c], 4 to 7 in cols[2c + 1].
FFT_INLINE void Transpose8(const V8* rows, V8* cols)
{
    V8 t[4];
#pragma GCC unroll 16
    for (int half = 0; half < 2; ++half) {
        // Rows 0-3 and 4-7 of the left (half 0) or right (half 1) four columns.
        Transpose4(rows[half], rows[2 + half], rows[4 + half], rows[6 + half], t);
#pragma GCC unroll 16
        for (int l = 0; l < 4; ++l)
            cols[2 * (4 * half + l)] = t[l];
        Transpose4(rows[8 + half], rows[10 + half], rows[12 + half], rows[14 + half], t);
#pragma GCC unroll 16
        for (int l = 0; l < 4; ++l)
            cols[2 * (4 * half + l) + 1] = t[l];
    }
}

// The second step on a block of eight transposed rows: eight-point transforms
// down the columns' two halves, row k of the result to out + k * stride.
template <bool Inv>
FFT_INLINE void Rows8(const V8* block, Ipp64fc* out, int stride)
{
    V8 cols[16], lo[8], hi[8];
    Transpose8(block, cols);
#pragma GCC unroll 16
    for (int c = 0; c < 8; ++c) {
        lo[c] = cols[2 * c];
        hi[c] = cols[2 * c + 1];
    }
    Columns8<Inv>(lo);
    Columns8<Inv>(hi);
#pragma GCC unroll 16
    for (int k = 0; k < 8; ++k) {
        Store8(out + k * stride, lo[k]);
        Store8(out + k * stride + 4, hi[k]);
    }
}

// Count vectors from p, p + stride, p + 2 stride, ...
template <int Count, class V>
FFT_INLINE void LoadStrided(const Ipp64fc* p, int stride, V* out)
{
#pragma GCC unroll 16
    for (int i = 0; i < Count; ++i)
        out[i] = Load<V>(p + stride * i);
}

// The first step of the transforms below on x[8 r + c] as row r < Rows,
// column c: column transforms down the rows, in two halves of four columns,
// give Y[k1][c] (row k1 in lo[k1] and hi[k1]), times the twiddles
// W_N^(c k1) from the table's rows.
template <int Rows, bool Inv>
FFT_INLINE void ColumnStep(const Ipp64fc* src, const Ipp64fc* twiddles, V8* lo, V8* hi)
{
    LoadStrided<Rows>(src, 8, lo);
    LoadStrided<Rows>(src + 4, 8, hi);
    if constexpr (Rows == 4) {
        Columns4<Inv>(lo);
        Columns4<Inv>(hi);
    } else {
        Columns8<Inv>(lo);
        Columns8<Inv>(hi);
    }
#pragma GCC unroll 16
    for (int r = 1; r < Rows; ++r) {
        lo[r] = Twiddle<Inv, V8>::At(twiddles + 8 * r) * lo[r];
        hi[r] = Twiddle<Inv, V8>::At(twiddles + 8 * r + 4) * hi[r];
    }
}

// 4 x 8: the block transposed, eight-point transforms down it give
// X[k1 + 4 k2] in row k2.
template <bool Inv>
FFT_INLINE void Transform32(const Ipp64fc* src, Ipp64fc* dst, const RegisterTables& t)
{
    V8 lo[4], hi[4], columns[8];
    ColumnStep<4, Inv>(src, t.w32.w, lo, hi);
    Transpose4(lo[0], lo[1], lo[2], lo[3], columns);
    Transpose4(hi[0], hi[1], hi[2], hi[3], columns + 4);
    Columns8<Inv>(columns);
#pragma GCC unroll 16
    for (int k = 0; k < 8; ++k)
        Store8(dst + 4 * k, columns[k]);
}

// 8 x 8: row transforms along each row k1 give X[k1 + 8 k2].
template <bool Inv>
FFT_INLINE void Transform64(const Ipp64fc* src, Ipp64fc* dst, const RegisterTables& t)
{
    V8 lo[8], hi[8], rows[16];
    ColumnStep<8, Inv>(src, t.w64.w, lo, hi);
#pragma GCC unroll 16
    for (int r = 0; r < 8; ++r) {
        rows[2 * r] = lo[r];
        rows[2 * r + 1] = hi[r];
    }
    Rows8<Inv>(rows, dst, 8);
}

// Whether TwoSteps keeps its loops rolled: on the AVX2 copy (two values a
// vector) at 128 points, whose transform unrolled is some thousand
// instructions, its speed moved with where the linker put it (the forward or
// the inverse slower by up to a tenth by build); rolled it is a third of the
// code and no slower. The smaller transforms lose by it.
template <class V, int N>
inline constexpr bool Rolled = kLanes<V> == 2 && N >= 128;

// step(i) for i < count, in a rolled loop or one unrolled by four.
template <bool InLoop, class Step>
FFT_INLINE void Repeat(int count, Step step)
{
    if constexpr (InLoop) {
#pragma GCC unroll 1
        for (int i = 0; i < count; ++i)
            step(i);
    } else {
#pragma GCC unroll 4
        for (int i = 0; i < count; ++i)
            step(i);
    }
}

// Rows x Width values (x[Width r + c], row r, column c), written once for
// any vector width: L = 1, 2 or 4 complex values a vector. The first step:
// Rows-point transforms down each group of L columns, times W_N^(c k1), row
// k1 to memory (so that dst may be src). The second: Width-point transforms
// along each group of L rows transposed L by L; X[k1 + Rows k2] in row k2.
// (With L = 4, the 16 x 8 second step takes the rows eight at a time as in
// the 64-point transform.) AVX-512 runs 16 x 8, 16 x 16 and 16 x 32 (128,
// 256 and 512 points) this way; the AVX2 copy, with half as many registers
// of half the width, 4 x 8 to 16 x 8 (from 256 points its steps spill:
// RadixSteps). (With one value a register, the baseline's sixteen hold too
// few of a step's values: it runs fft_steps.)
//
// At 512 points on AVX-512, data 16, 32 or 48 bytes into a cache line are
// read and written a whole line at a time (a vector across two lines costs
// two accesses):
// - a source Shift values before a line: group g takes the columns 4g +
//   Shift ... 4g + Shift + 3, the last group the last 4 - Shift columns and
//   the first Shift (these from the line before: the rows run on without a
//   gap); row r of the middle array holds its columns rotated by Shift, which
//   the second step undoes by the registers it loads them into.
// - a result Ahead values before a line: row r of the first step goes to
//   row r - Ahead (mod 16) of the middle array, so that the second step's
//   block b holds the rows 4b + Ahead ... 4b + Ahead + 3 and its values of
//   an output row are one line; the last block's lanes from row 16 on are
//   the first values of the output row, in the line before, stored by mask.
// (Each placement is its own copy: taken at run time the offsets and masks
// cost as much as the lines save.)
template <class V, int Rows, int Width, bool Inv, int Shift = 0, int Ahead = 0>
FFT_INLINE void TwoSteps(const Ipp64fc* src, Ipp64fc* dst, const RegisterTables& t)
{
    constexpr int L = static_cast<int>(kLanes<V>);
    static_assert((Shift == 0 && Ahead == 0) || (Rows == 16 && Width == 32 && L == 4) ||
                  (Rows == 16 && Width == 8 && L == 2 && Shift == 1 && Ahead == 0));
    alignas(64) Ipp64fc middle[Rows * Width];
    constexpr int n = Rows * Width;
    const Ipp64fc* twiddles = n == 32      ? t.w32.w
                              : n == 64    ? t.w64.w
                              : n == 128   ? (Shift == 0 ? t.w128.w : t.w128s1.w)
                              : n == 256   ? t.w256.w
                              : Shift == 0 ? t.w512.w
                              : Shift == 1 ? t.w512s1.w
                              : Shift == 2 ? t.w512s2.w
                                           : t.w512s3.w;
    // Each step's loop body once, the loops rolled or unrolled by four
    // (Rolled).
    const auto firstStep = [&](int group) FFT_LAMBDA_INLINE {
        V x[Rows];
        if (Shift == 0 || group + 1 < Width / L) {
            LoadStrided<Rows>(src + L * group + Shift, Width, x);
        } else if constexpr (L == 4) {
            // Lanes below 4 - Shift from row r's line, the others (the
            // first columns) from the line before it.
            constexpr std::size_t kTail = 4 - Shift;
            constexpr unsigned kLow = (1u << (2 * kTail)) - 1, kHigh = 0xffu & ~kLow;
            const Ipp64fc* lines = src + 4 * group + Shift;
            V8 before = fft_kernels::LoadLanes<kHigh>(src + Shift - 4);
#pragma GCC unroll 16
            for (int r = 0; r < 16; ++r) {
                const V8 line = r < 15 ? Load8(lines + Width * r) : fft_kernels::LoadLanes<kLow>(lines + Width * r);
                x[r] = fft_kernels::Blend<kTail>(line, before);
                before = line;
            }
        } else if constexpr (L == 2) {
            // Lane 0 (column 7) from row r's pair, lane 1 (column 0) from
            // the pair before, which ends in row r; row 0's column 0 and
            // row 15's column 7 by broadcasts, so that nothing outside the
            // source is read.
            const Ipp64fc* pairs = src + 2 * group + 1;
            V4 before = Load4(src, src);
#pragma GCC unroll 16
            for (int r = 0; r < Rows; ++r) {
                const V4 pair = r + 1 < Rows ? Load4(pairs + Width * r) : Load4(pairs + Width * r, pairs + Width * r);
                x[r] = __builtin_shufflevector(pair, before, 0, 1, 6, 7);
                before = pair;
            }
        }
        ColumnsOf<Rows, Inv>(x, t);
        // The group's twiddles from one register: on the narrow copies,
        // whose loop over the groups is not unrolled whole, the compiler
        // would otherwise keep a pointer of its own for each row's real and
        // imaginary parts (the duplicating loads), more than the registers hold.
        const Ipp64fc* groupTwiddles = twiddles + L * group;
        if constexpr (L == 2) {
            asm("" : "+r"(groupTwiddles));
        }
#pragma GCC unroll 16
        for (int r = 0; r < Rows; ++r) {
            const V y = x[Position<Rows>(r)];
            Store(middle + Width * ((r - Ahead) & (Rows - 1)) + L * group,
                  Products<Inv, V>::At(groupTwiddles + Width * r) * y);
        }
    };
    const auto secondStep = [&](int block) FFT_LAMBDA_INLINE {
        if constexpr (L == 4 && Width == 8) {
            V8 rows[16];
            LoadStrided<16>(middle + 64 * block, 4, rows);
            Rows8<Inv>(rows, dst + 8 * block, 16);
        } else {
            V rows[L], z[Width];
#pragma GCC unroll 8
            for (int group = 0; group < Width / L; ++group) {
                LoadStrided<L>(middle + L * Width * block + L * group, Width, rows);
                V columns[L];
                TransposeLanes(rows, columns);
#pragma GCC unroll 4
                for (int l = 0; l < L; ++l)
                    z[(L * group + l + Shift) % Width] = columns[l];
            }
            ColumnsOf<Width, Inv>(z, t);
#pragma GCC unroll 32
            for (int k = 0; k < Width; ++k) {
                Ipp64fc* at = dst + Rows * k + L * block + Ahead;
                if (Ahead == 0 || block < 3) {
                    Store(at, z[Position<Width>(k)]);
                } else if constexpr (L == 4) {
                    constexpr std::size_t kTail = 4 - Ahead;
                    constexpr unsigned kLow = (1u << (2 * kTail)) - 1, kHigh = 0xffu & ~kLow;
                    fft_kernels::StoreLanes<kLow>(at, z[Position<Width>(k)]);
                    fft_kernels::StoreLanes<kHigh>(at - 16, z[Position<Width>(k)]);
                }
            }
        }
    };
    Repeat<Rolled<V, n>>(Width / L, firstStep);
    Repeat<Rolled<V, n>>(Rows / (L == 4 && Width == 8 ? 8 : L), secondStep);
}

// The twiddles of a step on blocks of S values taken as S / Columns rows,
// W_S^(c r), spread for products that read them as operands of the
// arithmetic (BySpread): for each group of two columns (the AVX2 vectors)
// the real parts each twice, then the imaginary parts each twice. Twice the
// bytes of the complex values, two loads a product fewer. Made at first use.
template <int S, int Columns>
struct SpreadTwiddles {
    alignas(64) double w[4 * S];

    SpreadTwiddles()
    {
        const RegisterTwiddles<S, Columns> table;
        for (int j = 0; j < S; j += 2)
            for (int l = 0; l < 2; ++l)
                for (int d = 0; d < 2; ++d) {
                    w[4 * j + 2 * l + d] = table.w[j + l].re;
                    w[4 * j + 4 + 2 * l + d] = table.w[j + l].im;
                }
    }

    static const double* Get()
    {
        static const SpreadTwiddles tables;
        return tables.w;
    }
};

// a times the two twiddles spread at w (SpreadTwiddles), both parts read by
// the multiplies themselves; the sign change inside the multiply-add as in
// Twiddle. The inverse multiplies by the conjugates.
template <bool Inv>
FFT_INLINE V4 BySpread(V4 a, const double* w)
{
    const V4 p = Swap(a) * *reinterpret_cast<const V4u*>(w + 4);
    V4 r = a;
    if constexpr (Inv) {
        asm("vfmsubadd132pd %[re], %[p], %[r]" : [r] "+v"(r) : [p] "v"(p), [re] "m"(*reinterpret_cast<const V4u*>(w)));
    } else {
        asm("vfmaddsub132pd %[re], %[p], %[r]" : [r] "+v"(r) : [p] "v"(p), [re] "m"(*reinterpret_cast<const V4u*>(w)));
    }
    return r;
}

// The pair of values at p by two loads of a value each, the second inserted
// into the upper half: for a pair across a cache line, which costs more as
// one load. (As asm: the compiler would join the halves into one load again.)
FFT_INLINE V4 LoadHalves(const Ipp64fc* p)
{
    V4 r;
    asm("vinsertf128 $1, %[hi], %[lo], %[r]"
        : [r] "=v"(r)
        : [lo] "v"(__builtin_shufflevector(Load2(p), Load2(p), 0, 1, 0, 1)), [hi] "m"(*(p + 1)));
    return r;
}

// The vector at p read into a register once: the compiler would read a value
// that feeds both a sum and a difference from memory for each, and the
// radix steps are bound by their loads as much as by the instructions they
// issue.
template <class V>
FFT_INLINE V LoadOnce(const Ipp64fc* p)
{
    V v = Load<V>(p);
    asm("" : "+v"(v));
    return v;
}

// One group of DownColumns: the two columns from `at` on; the twiddles of
// row k (from 1) at rowTwiddles + Stride (k - 1).
template <bool Inv, int R, int S, bool Halves, int Stride>
FFT_INLINE void DownGroup(const Ipp64fc* in, Ipp64fc* out, int at, const double* rowTwiddles, const RegisterTables& t)
{
    constexpr int C = S / R;
    V4 x[R];
    if constexpr (Halves) {
#pragma GCC unroll 16
        for (int i = 0; i < R; ++i)
            x[i] = LoadHalves(in + at + C * i);
    } else {
#pragma GCC unroll 16
        for (int i = 0; i < R; ++i)
            x[i] = LoadOnce<V4>(in + at + C * i);
    }
    ColumnsOf<R, Inv>(x, t);
    // The group's twiddles from one register (see TwoSteps).
    asm("" : "+r"(rowTwiddles));
    Store(out + at, x[0]);
#pragma GCC unroll 16
    for (int k = 1; k < R; ++k)
        Store(out + at + C * k, BySpread<Inv>(x[Position<R>(k)], rowTwiddles + Stride * (k - 1)));
}

// SpreadTwiddles of one block (S values as R rows of S / R) laid out group
// by group: the rows 1 to R - 1 of each group of two columns one after the
// other, so that a step that goes down the columns reads its twiddles as
// one stream (laid out by rows they are R - 1 streams beside the R of the
// source and the R of the result, more than the prefetchers follow).
template <int S, int R>
struct GroupedTwiddles {
    static constexpr int C = S / R;
    alignas(64) double w[4 * C * (R - 1)];

    GroupedTwiddles()
    {
        // Each group's row of eight doubles, taken from the rows' layout.
        const auto byRows = std::make_unique<const SpreadTwiddles<S, C>>();
        for (int g = 0; g < C / 2; ++g)
            for (int k = 1; k < R; ++k)
                std::copy_n(byRows->w + 4 * (C * k + 2 * g), 8, w + 8 * ((R - 1) * g + k - 1));
    }

    static const double* Get()
    {
        static const GroupedTwiddles tables;
        return tables.w;
    }
};

// Within each block of S values at `in` (of N), taken as R rows of S / R:
// R-point transforms down the columns, two at a time, times W_S^(c k), row k
// of the result where row k was, at `out` (which may be `in`). For the AVX2
// copy (RadixSteps), two values a vector: its products read the twiddles
// spread for that width (with Grouped, laid out group by group).
// Cross (0 or 2, for `in` 48 or 16 bytes into a line; -1 none): the groups
// whose pairs start that many values past a multiple of four cross a line,
// and are loaded by halves; the groups then go two at a time, so that the
// code of each knows whether its pairs cross.
template <bool Inv, int R, int S, int N, int Cross = -1, bool Grouped = false>
FFT_INLINE void DownColumns(const Ipp64fc* in, Ipp64fc* out, const RegisterTables& t)
{
    constexpr int L = 2, C = S / R;
    // Where group g's twiddles of row 1 lie, and how far apart its rows'.
    constexpr int Stride = Grouped ? 8 : 4 * C, PerGroup = Grouped ? 8 * (R - 1) : 4 * L;
    const double* twiddles = Grouped ? GroupedTwiddles<S, R>::Get() : SpreadTwiddles<S, C>::Get() + 4 * C;
    for (int block = 0; block < N; block += S) {
        if constexpr (Cross < 0) {
#pragma GCC unroll 2
            for (int group = 0; group < C / L; ++group)
                DownGroup<Inv, R, S, false, Stride>(in, out, block + L * group, twiddles + PerGroup * group, t);
        } else {
            for (int group = 0; group < C / L; group += 2) {
                const int at = block + L * group;
                DownGroup<Inv, R, S, Cross == 0, Stride>(in, out, at, twiddles + PerGroup * group, t);
                DownGroup<Inv, R, S, Cross == 2, Stride>(in, out, at + L, twiddles + PerGroup * (group + 1), t);
            }
        }
    }
}

// The octal digits of o (Digits of them) in reverse order.
template <int Digits>
FFT_INLINE constexpr int ReverseOctal(int o)
{
    int r = 0;
    for (int i = 0; i < Digits; ++i, o /= 8)
        r = 8 * r + o % 8;
    return r;
}

// The radix-8 steps within rows of S values, down to blocks of 64 (each
// leaving eight blocks of an eighth in place).
template <class V, bool Inv, int S, int N>
FFT_INLINE void EighthSteps(Ipp64fc* middle, const RegisterTables& t)
{
    if constexpr (S >= 64) {
        DownColumns<Inv, 8, S, N>(middle, middle, t);
        EighthSteps<V, Inv, S / 8, N>(middle, t);
    }
}

// N = R1 x 8 x ... x 8 points (R1 = 2 to 16, at least two eights) in steps
// of column transforms through a stack array, each held in few registers
// (for copies of sixteen registers, where the two steps of TwoSteps spill):
// - R1-point transforms down the source's R1 rows, times W_N^(c k1): row k1;
// - in each row, then in each eighth of it, and so on down to blocks of 64,
//   eight-point transforms down its eight rows times their twiddles (the
//   block of rows k1, k2, ... lands at k1 N / R1 + k2 N / (8 R1) + ...);
// - eight-point transforms along the blocks of eight, L rows k1 at a time
//   transposed L by L, into X[k1 + R1 (k2 + 8 k3 + ...) + N / 8 k_last]:
//   the blocks' digits read in reverse.
// No value is read after the destination is written, so dst may be src.
template <class V, bool Inv, int N, int R1, int Cross = -1>
FFT_INLINE void RadixSteps(const Ipp64fc* src, Ipp64fc* dst, const RegisterTables& t)
{
    constexpr int L = static_cast<int>(kLanes<V>), Row = N / R1, Blocks = Row / 8;
    constexpr int Digits = Blocks >= 512 ? 3 : Blocks >= 64 ? 2 : 1;
    static_assert(Row >= 64 && R1 >= L);
    // The first step loads rows of the source 1 KB apart and stores rows of
    // the stack array 1 KB apart: where the array's stores lie just ahead of
    // the source's next loads within a page, the loads wait on them (4 KB
    // aliasing). The array therefore starts half a kilobyte past the source
    // modulo 1 KB, wherever the stack lies.
    constexpr std::uintptr_t Apart = N >= 1024 ? 512 : 0, Room = N >= 1024 ? 1024 : 0;
    alignas(64) Ipp64fc room[N + Room / sizeof(Ipp64fc)];
    constexpr std::uintptr_t Mask = Room > 0 ? (Room - 1) & ~std::uintptr_t{63} : 0;
    const std::uintptr_t shift =
        (reinterpret_cast<std::uintptr_t>(src) + Apart - reinterpret_cast<std::uintptr_t>(room)) & Mask;
    Ipp64fc* const middle = room + shift / sizeof(Ipp64fc);
    DownColumns<Inv, R1, N, N, Cross, N == 1024>(src, middle, t);
    EighthSteps<V, Inv, Row, N>(middle, t);
    // Block by block, all rows k1 of one before the next: its outputs fill
    // whole lines of the destination at once.
    for (int o = 0; o < Blocks; ++o) {
#pragma GCC unroll 2
        for (int k1 = 0; k1 < R1; k1 += L) {
            const Ipp64fc* block = middle + Row * k1 + 8 * ReverseOctal<Digits>(o);
            V z[8];
#pragma GCC unroll 4
            for (int group = 0; group < 8 / L; ++group) {
                V rows[L], columns[L];
#pragma GCC unroll 4
                for (int l = 0; l < L; ++l)
                    rows[l] = LoadOnce<V>(block + L * group + Row * l);
                TransposeLanes(rows, columns);
#pragma GCC unroll 4
                for (int l = 0; l < L; ++l)
                    z[L * group + l] = columns[l];
            }
            Small<8, Inv>(z);
#pragma GCC unroll 8
            for (int k = 0; k < 8; ++k)
                Store(dst + k1 + R1 * o + N / 8 * k, z[k]);
        }
    }
}

// The pair of values at p, or with Wrapped the last pair of an array of n
// values whose last value lies just before its first (see RadixStepsUp).
FFT_INLINE V4 LoadPair(const Ipp64fc* p, bool wrapped, int n) { return wrapped ? Load4(p, p + 1 - n) : Load4(p); }
FFT_INLINE void StorePair(Ipp64fc* p, V4 v, bool wrapped, int n)
{
    if (wrapped) {
        Store2(p, Low(v));
        Store2(p + 1 - n, High(v));
    } else {
        Store4(p, v);
    }
}

// The transpose of DownColumns (the transform's matrix is symmetric, so its
// steps taken backwards, each transposed, make it again): within each block
// of S values at `in`, row k of R times W_S^(c k), then R-point transforms
// down the columns, output k where row k was, at `out` (which may be `in`).
// With Wrap, the last value of `in` (and of `out` where S < N) lies just
// before its first. With Odd (one block, `out` an odd number of values into
// 32 bytes), the pairs are stored from the second value of each row on, each
// the second lane of one group and the first of the next, the rows' last
// values alone and their first at the end, after every value of `in` is
// read (`in` may be `out` one value on).
template <bool Inv, int R, int S, int N, bool Odd = false, bool Wrap = false>
FFT_INLINE void TwiddledColumns(const Ipp64fc* in, Ipp64fc* out, const RegisterTables& t)
{
    constexpr int L = 2, C = S / R;
    static_assert(!Odd || S == N);
    const double* twiddles = SpreadTwiddles<S, C>::Get();
    for (int block = 0; block < N; block += S) {
        [[maybe_unused]] V4 before[R] = {}, head[R] = {};
#pragma GCC unroll 2
        for (int group = 0; group < C / L; ++group) {
            const int at = block + L * group;
            const bool wrapped = Wrap && at + C * (R - 1) == N - 2;
            // The group's twiddles from one register (see TwoSteps).
            const double* groupTwiddles = twiddles + 4 * L * group;
            asm("" : "+r"(groupTwiddles));
            V4 x[R];
            x[0] = Load<V4>(in + at);
#pragma GCC unroll 16
            for (int k = 1; k < R; ++k)
                x[k] = BySpread<Inv>(k + 1 < R ? Load<V4>(in + at + C * k) : LoadPair(in + at + C * k, wrapped, N),
                                     groupTwiddles + 4 * C * k);
            ColumnsOf<R, Inv>(x, t);
#pragma GCC unroll 16
            for (int k = 0; k < R; ++k) {
                const V4 y = x[Position<R>(k)];
                if constexpr (!Odd) {
                    if (k + 1 < R) {
                        Store(out + at + C * k, y);
                    } else {
                        StorePair(out + at + C * k, y, wrapped, N);
                    }
                } else {
                    if (group == 0) {
                        head[k] = y;
                    } else {
                        Store(out + at - 1 + C * k, __builtin_shufflevector(before[k], y, 2, 3, 4, 5));
                    }
                    before[k] = y;
                }
            }
        }
        if constexpr (Odd) {
#pragma GCC unroll 16
            for (int k = 0; k < R; ++k) {
                Store2(out + C - 1 + C * k, High(before[k]));
                Store2(out + C * k, Low(head[k]));
            }
        }
    }
}

// RadixSteps transposed: its last step first, eight-point transforms of the
// source's values N / 8 apart, R1 (k2 + 8 k3 + ...) + k1 into the block
// its digits reversed name in row k1 of the middle array; then the eighth
// steps from blocks of 64 up to rows; then the R1-point step into dst. Only
// the first step reads the source and only the last writes the destination,
// so the middle array may be dst (out of place: a third array's lines fewer)
// and the transform the same whichever it is.
template <bool Inv, int S, int Row, int N, bool Wrap>
FFT_INLINE void EighthStepsUp(Ipp64fc* middle, const RegisterTables& t)
{
    if constexpr (S <= Row) {
        TwiddledColumns<Inv, 8, S, N, false, Wrap>(middle, middle, t);
        EighthStepsUp<Inv, S * 8, Row, N, Wrap>(middle, t);
    }
}

// With DstOdd (a destination an odd number of values into 32 bytes) the
// last step stores its pairs from the second value on (TwiddledColumns).
// With Wrap the middle array's last value lies just before its first: out of
// place into such a destination, the middle array is the destination one
// value on, its pairs on whole lines, its last value in the destination's
// first.
template <class V, bool Inv, int N, int R1, bool DstOdd = false, bool Wrap = false>
FFT_INLINE void RadixStepsUp(const Ipp64fc* src, Ipp64fc* middle, Ipp64fc* dst, const RegisterTables& t)
{
    constexpr int L = static_cast<int>(kLanes<V>), Row = N / R1, Blocks = Row / 8;
    constexpr int Digits = Blocks >= 512 ? 3 : Blocks >= 64 ? 2 : 1;
    static_assert(Row >= 64 && R1 >= L && (!Wrap || L == 2));
    for (int o = 0; o < Blocks; ++o) {
#pragma GCC unroll 2
        for (int k1 = 0; k1 < R1; k1 += L) {
            V z[8];
            LoadStrided<8>(src + k1 + R1 * o, N / 8, z);
            Small<8, Inv>(z);
            Ipp64fc* block = middle + Row * k1 + 8 * ReverseOctal<Digits>(o);
            // The middle array's last pair: row R1 - 1 of the last block.
            const bool last = Wrap && o + 1 == Blocks && k1 + L == R1;
#pragma GCC unroll 4
            for (int group = 0; group < 8 / L; ++group) {
                V rows[L];
                TransposeLanes(z + L * group, rows);
#pragma GCC unroll 4
                for (int l = 0; l < L; ++l) {
                    if constexpr (Wrap) {
                        StorePair(block + L * group + Row * l, rows[l], last && group + 1 == 8 / L && l + 1 == L, N);
                    } else {
                        Store(block + L * group + Row * l, rows[l]);
                    }
                }
            }
        }
    }
    EighthStepsUp<Inv, 64, Row, N, Wrap>(middle, t);
    TwiddledColumns<Inv, R1, N, N, DstOdd, Wrap>(middle, dst, t);
}

#define FFT_REGISTER_COPY(name, body)                                                                                  \
    OWN_TARGET_AVX512_FMA __attribute__((noinline)) void name(const Ipp64fc* src, Ipp64fc* dst,                        \
                                                              const RegisterTables& t)                                 \
    {                                                                                                                  \
        body(src, dst, t);                                                                                             \
    }

FFT_REGISTER_COPY(Forward32, Transform32<false>)
FFT_REGISTER_COPY(Inverse32, Transform32<true>)
FFT_REGISTER_COPY(Forward64, Transform64<false>)
FFT_REGISTER_COPY(Inverse64, Transform64<true>)
FFT_REGISTER_COPY(Forward128, (TwoSteps<V8, 16, 8, false>))
FFT_REGISTER_COPY(Inverse128, (TwoSteps<V8, 16, 8, true>))
FFT_REGISTER_COPY(Forward256, (TwoSteps<V8, 16, 16, false>))
FFT_REGISTER_COPY(Inverse256, (TwoSteps<V8, 16, 16, true>))

// The 512-point copies for the source's and the result's placements.
template <bool Inv, int Shift, int Ahead>
OWN_TARGET_AVX512_FMA __attribute__((noinline)) void Placed512(const Ipp64fc* src, Ipp64fc* dst,
                                                               const RegisterTables& t)
{
    TwoSteps<V8, 16, 32, Inv, Shift, Ahead>(src, dst, t);
}

using RegisterCopy = void (*)(const Ipp64fc*, Ipp64fc*, const RegisterTables&);

template <bool Inv, int Shift>
constexpr RegisterCopy kPlaced512Row[4] = {Placed512<Inv, Shift, 0>, Placed512<Inv, Shift, 1>, Placed512<Inv, Shift, 2>,
                                           Placed512<Inv, Shift, 3>};

// By the source's values before a cache line (1 to 3), then the result's
// (see fft_kernels::LineSkew). A source on a line takes the one copy whatever
// the result's place: copies for the result's skew alone gained nothing.
template <bool Inv>
constexpr const RegisterCopy* kPlaced512[3] = {kPlaced512Row<Inv, 1>, kPlaced512Row<Inv, 2>, kPlaced512Row<Inv, 3>};

// The copies for AVX2 with FMA (two complex values a vector): a copy per
// size and direction, from 256 points in radix steps, whose registers hold
// each step's values. (The baseline copy, one value a vector, takes radix-8
// steps instead: see fft_steps.h.)
template <bool Inv, int Rows, int Width>
OWN_TARGET_AVX2_FMA __attribute__((noinline)) void NarrowAvx2(const Ipp64fc* src, Ipp64fc* dst, const RegisterTables& t)
{
    TwoSteps<V4, Rows, Width, Inv>(src, dst, t);
}
// 128 points from a source an odd number of values into a line, its
// column pairs taken from the second value on (Shift 1 of TwoSteps): no
// load then crosses a line.
template <bool Inv>
OWN_TARGET_AVX2_FMA __attribute__((noinline)) void Shifted128Avx2(const Ipp64fc* src, Ipp64fc* dst,
                                                                  const RegisterTables& t)
{
    TwoSteps<V4, 16, 8, Inv, 1>(src, dst, t);
}
// The radix steps scheduled before register allocation too, with an eye on
// register pressure (GCC schedules x86 code only after it by default): the
// butterflies of neighbouring columns then interleave, and the out-of-order
// core overlaps their chains of dependent operations (on Zen 3, with its small
// floating-point scheduler, it did not as written). (The copies that hold a
// whole transform in registers, TwoSteps, spill when so scheduled.) Functions
// these copies call must be FFT_INLINE: GCC inlines no plain function into
// one with optimize options of its own.
#define FFT_SCHEDULED __attribute__((optimize("schedule-insns", "sched-pressure")))
// At 1024 points from a source 16 or 48 bytes into a line, the first step's
// pairs across a line are loaded by halves (smaller transforms fit the
// first-level cache, where a load across a line costs little).
template <bool Inv, int N, int R1>
OWN_TARGET_AVX2_FMA FFT_SCHEDULED __attribute__((noinline)) void StepsAvx2(const Ipp64fc* src, Ipp64fc* dst,
                                                                           const RegisterTables& t)
{
    const std::uintptr_t skew = reinterpret_cast<std::uintptr_t>(src) & 63;
    if (N >= 1024 && skew == 16) {
        RadixSteps<V4, Inv, N, R1, 2>(src, dst, t);
    } else if (N >= 1024 && skew == 48) {
        RadixSteps<V4, Inv, N, R1, 0>(src, dst, t);
    } else {
        RadixSteps<V4, Inv, N, R1>(src, dst, t);
    }
}
// Out of place into a destination whose vectors cross no line, the steps
// taken backwards run through the destination instead of a stack array (its
// lines fewer), and into one 16 or 48 bytes into a line through the
// destination one value on; elsewhere through the stack array, for the same
// bits.
template <bool Inv, int N, int R1>
OWN_TARGET_AVX2_FMA __attribute__((noinline)) void StepsUpAvx2(const Ipp64fc* src, Ipp64fc* dst,
                                                               const RegisterTables& t)
{
    const std::uintptr_t skew = reinterpret_cast<std::uintptr_t>(dst) & 31;
    if (src != dst && skew == 16) {
        RadixStepsUp<V4, Inv, N, R1, true, true>(src, dst + 1, dst, t);
        return;
    }
    if (src != dst && skew == 0) {
        RadixStepsUp<V4, Inv, N, R1>(src, dst, dst, t);
        return;
    }
    alignas(64) Ipp64fc middle[N];
    if (skew == 16) {
        RadixStepsUp<V4, Inv, N, R1, true>(src, middle, dst, t);
    } else {
        RadixStepsUp<V4, Inv, N, R1>(src, middle, dst, t);
    }
}

// A cell kernel of a copy: the copy, then the scaling the record asks for.
template <bool Inv, RegisterCopy Copy>
void Cell(const FFTSpecRecord* spec, const Ipp64fc* src, Ipp64fc* dst, int m, void*)
{
    Copy(src, dst, Tables());
    FFTScaleAsAsked<Inv>(spec, dst, m);
}

template <bool Inv>
void Placed512Cell(const FFTSpecRecord* spec, const Ipp64fc* src, Ipp64fc* dst, int m, void*)
{
    kPlaced512<Inv>[fft_kernels::LineSkew<V8>(src) - 1][fft_kernels::LineSkew<V8>(dst)](src, dst, Tables());
    FFTScaleAsAsked<Inv>(spec, dst, m);
}

template <RegisterCopy Forward, RegisterCopy Inverse>
constexpr FFTKernel Registers(const char* name)
{
    return {name, FFTRoute::Registers, Cell<false, Forward>, Cell<true, Inverse>};
}

} // namespace

const FFTKernel kFFTRegistersAvx512[5] = {
    Registers<Forward32, Inverse32>("Registers32Avx512"),
    Registers<Forward64, Inverse64>("Registers64Avx512"),
    Registers<Forward128, Inverse128>("Registers128Avx512"),
    Registers<Forward256, Inverse256>("Registers256Avx512"),
    Registers<Placed512<false, 0, 0>, Placed512<true, 0, 0>>("Registers512Avx512"),
};

const FFTKernel kFFTPlaced512Avx512 = {"Placed512Avx512", FFTRoute::RegistersPlaced, Placed512Cell<false>,
                                       Placed512Cell<true>};

const FFTKernel kFFTRegistersAvx2[7] = {
    Registers<NarrowAvx2<false, 4, 8>, NarrowAvx2<true, 4, 8>>("Registers32Avx2"),
    Registers<NarrowAvx2<false, 8, 8>, NarrowAvx2<true, 8, 8>>("Registers64Avx2"),
    Registers<NarrowAvx2<false, 16, 8>, NarrowAvx2<true, 16, 8>>("Registers128Avx2"),
    Registers<StepsAvx2<false, 256, 4>, StepsAvx2<true, 256, 4>>("Steps256Avx2"),
    Registers<StepsAvx2<false, 512, 8>, StepsAvx2<true, 512, 8>>("Steps512Avx2"),
    Registers<StepsAvx2<false, 1024, 16>, StepsAvx2<true, 1024, 16>>("Steps1024Avx2"),
    Registers<StepsUpAvx2<false, 2048, 4>, StepsUpAvx2<true, 2048, 4>>("StepsUp2048Avx2"),
};

const FFTKernel kFFTShifted128Avx2 = {"Shifted128Avx2", FFTRoute::RegistersPlaced, Cell<false, Shifted128Avx2<false>>,
                                      Cell<true, Shifted128Avx2<true>>};

void FFTStepsRowAvx2(const Ipp64fc* src, Ipp64fc* dst, int m, bool inverse)
{
    if (m == 10) {
        inverse ? StepsAvx2<true, 1024, 16>(src, dst, Tables()) : StepsAvx2<false, 1024, 16>(src, dst, Tables());
    } else {
        inverse ? StepsAvx2<true, 512, 8>(src, dst, Tables()) : StepsAvx2<false, 512, 8>(src, dst, Tables());
    }
}

} // namespace own
