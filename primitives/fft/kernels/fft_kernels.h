#pragma once
// Inline radix-pass kernels of the FFT engine, shared by the passes of the
// small plans and the rows, blocks and columns of the large plans, so that each
// caller's compiled version (AVX2 or baseline) runs them inline.

#include <cstddef>
#include <cstdint>

#include "primitives/fft/fft_tables.h"
#include "primitives/fft/kernels/fft_simd.h"

namespace own::fft_kernels {

using namespace fft_simd;

// The successor of a bit-reversed counter whose top bit has the value `top`:
// the carry runs from the top bit down.
FFT_INLINE std::size_t NextReversed(std::size_t rev, std::size_t top)
{
    std::size_t bit = top;
    while ((rev & bit) != 0) {
        rev ^= bit;
        bit >>= 1;
    }
    return rev | bit;
}

// The lanes of a line picked by Mask (bit 2l and 2l + 1 for lane l): a load
// that leaves the others zero and a store that leaves them as they are. A lane
// left out is not touched, so the line may begin before the data or end
// after them. (Written as instructions for the reason Twiddle gives.)
template <unsigned Mask>
FFT_INLINE V8 LoadLanes(const Ipp64fc* p)
{
    V8 r;
    asm("vmovupd %[m], %[r]%{%[k]%}%{z%}"
        : [r] "=v"(r)
        : [m] "m"(*reinterpret_cast<const V8u*>(p)), [k] "Yk"(static_cast<unsigned char>(Mask)));
    return r;
}
template <unsigned Mask>
FFT_INLINE void StoreLanes(Ipp64fc* p, V8 v)
{
    asm("vmovupd %[v], %[m]%{%[k]%}"
        : [m] "+m"(*reinterpret_cast<V8u*>(p))
        : [v] "v"(v), [k] "Yk"(static_cast<unsigned char>(Mask)));
}

// The first line of data kept rotated onto whole cache lines (see the
// blocked plan), which begins at `at`, before the data: the passes keep it at
// `held`, a line of the caller's, and take every other line where it lies.
// Only the AVX-512 copies (four values a vector) use it, and not in source
// order (inOrder).
struct HeldLine {
    Ipp64fc* at;
    Ipp64fc* held;
};

// The most values whose first passes write neighbouring groups one after the
// other (see GroupReader::WritesNeighbours).
constexpr std::size_t kNeighbourGroupsMaxValues = std::size_t{1} << 15;

// The first passes read each group either in place or, fusing the bit
// reversal of a copy into them, from the source at the bit-reversed positions:
// for a group of G values starting at position G*g, value k comes from
// rev(g) + rev_G(k) * N/G, rev(g) reversed in log2(N/G) bits (positions in
// units of `stride` source values). A vector of L complex lanes works on L
// groups at once: lane l on group g + rev_L(l) * S (S = N/G/L groups per
// lane, g < S), whose source is rev(g) + l, so that the lanes' sources lie side
// by side. Their twiddles are the same, broadcast to every lane.
//
// A source of four lanes side by side that starts 16, 32 or 48 bytes into a
// cache line is read a whole line at a time: the lanes take the sources
// rev(g) + shift ... rev(g) + shift + 3 (shift = 3, 2 or 1, the values before
// the source's first whole line), the last 4 - shift of them those of the
// next source quadruple, rev(g) + 4 = rev(g') with g' = partner(g), whose
// groups they write. Only the last iteration's lanes wrap around the source's
// end; they are read value by value.
template <bool FromSource, int G, class V, int Ahead = 0>
struct GroupReader {
    static constexpr int kL = static_cast<int>(kLanes<V>);
    // rev(k) in log2(G) bits.
    static constexpr auto kReversed = [] {
        struct {
            std::size_t at[G];
            constexpr std::size_t operator[](int k) const { return at[k]; }
        } table{};
        for (int k = 0; k < G; ++k) {
            int r = 0;
            for (int b = 1; b < G; b <<= 1) {
                r = (r << 1) | ((k & b) != 0);
            }
            table.at[k] = static_cast<std::size_t>(r);
        }
        return table;
    }();
    const Ipp64fc* src;
    std::size_t stride;
    std::size_t lane[kL]; // from lane 0's source (or group, in place) to lane l's
    std::size_t out[kL];  // from lane 0's group to lane l's
    std::size_t offset[G];
    std::size_t top, rev = 0;
    std::size_t span, shift = 0, iteration = 0;
    // With a shift: the source values between the groups' first passes
    // (offset[k] = rev(k) * step), and from lane 0's group to the group lane
    // l writes, taken from its own group or its partner's (see Write).
    std::size_t step = 0;
    std::size_t shiftedOut[kL] = {};
    bool wholeStep = false;
    // In source order: iteration i reads the source from i * kL on and
    // writes group rev(i) (in log2(span) bits), whose source that is, so that
    // every value's source line follows the one read the iteration before
    // instead of lying rev(i) apart (lines a prefetcher cannot foresee). With
    // a shift the lanes past it take the next source quadruple, group
    // rev(i + 1)'s, its partner as in the order of the groups.
    bool inOrder = false;
    std::size_t groupIndex = 0;
    // Into padded rows (see PadRows) from a source a value a step: with two
    // values a vector each lane's pairs go out in one store and both lanes'
    // sources come in one load, not a store and a load a value.
    bool pairs = false;

    FFT_INLINE GroupReader(const Ipp64fc* source, std::size_t n, std::size_t sourceStride, bool sourceInOrder = false)
        : src(source), stride(sourceStride), top(n / G / 2), span(n / G / kL)
    {
        if constexpr (FromSource && kL == 4) {
            const auto into = reinterpret_cast<std::uintptr_t>(source) & 63;
            if (sourceStride == 1 && into % 16 == 0) {
                shift = (64 - into) / 16 % 4;
            }
        }
        inOrder = FromSource && sourceInOrder;
        for (int l = 0; l < kL; ++l) {
            const std::size_t r =
                kL == 4 ? static_cast<std::size_t>(((l & 1) << 1) | (l >> 1)) : static_cast<std::size_t>(l);
            out[l] = r * span * G;
            lane[l] = FromSource ? static_cast<std::size_t>(l) * stride : out[l];
        }
        for (int k = 0; k < G; ++k) {
            int r = 0;
            for (int b = 1; b < G; b <<= 1) {
                r = (r << 1) | ((k & b) != 0);
            }
            offset[k] = FromSource ? static_cast<std::size_t>(r) * (n / G) * stride : static_cast<std::size_t>(k);
        }
        if constexpr (FromSource && kL == 4) {
            step = n / G;
            wholeStep = sourceStride == 1;
            for (std::size_t l = 0; l < 4; ++l) {
                shiftedOut[l] = out[(l + shift) % 4];
            }
        }
    }
    FFT_INLINE void Read(const Ipp64fc* group, V* y) const
    {
        const Ipp64fc* base = FromSource ? src + rev * stride : group;
        if constexpr (FromSource && kL == 4) {
            // Sixteen offsets held one by one are more than the general
            // registers hold beside the pointers: the shifted lanes (but for
            // the last iteration's, which wrap), and lanes side by side in
            // the source, take them from the one step.
            if (shift != 0 ? iteration + 1 != span : G == 16 && wholeStep) {
                const Ipp64fc* first = base + shift;
#pragma GCC unroll 16
                for (int k = 0; k < G; ++k) {
                    y[k] = Load8(first + kReversed[k] * step);
                }
                return;
            }
            if (shift != 0) {
                const Ipp64fc* from[4];
                for (std::size_t l = 0; l < 4; ++l) {
                    from[l] = l + shift < 4 ? base + shift + l : src + (shift + l - 4);
                }
#pragma GCC unroll 16
                for (int k = 0; k < G; ++k) {
                    y[k] = Load8(from[0] + offset[k], from[1] + offset[k], from[2] + offset[k], from[3] + offset[k]);
                }
                return;
            }
        }
        if constexpr (FromSource && kL == 2) {
            // The two lanes' sources side by side: one load for both.
            if (pairs) {
#pragma GCC unroll 16
                for (int k = 0; k < G; ++k) {
                    y[k] = Load4(base + offset[k]);
                }
                return;
            }
        }
#pragma GCC unroll 16
        for (int k = 0; k < G; ++k) {
            const Ipp64fc* p = base + offset[k];
            if constexpr (kL == 1) {
                y[k] = Load2(p);
            } else if constexpr (kL == 2) {
                y[k] = Load4(p, p + lane[1]);
            } else {
                // Side by side in the source when its stride is one value.
                y[k] = FromSource && stride == 1 ? Load8(p) : Load8(p, p + lane[1], p + lane[2], p + lane[3]);
            }
        }
    }
    // The G values of every lane l to to[l], Ahead values past a cache line:
    // whole lines, each transposed from the fours of the lanes that fall in it
    // (y[4m - Ahead ... 4m + 3 - Ahead] for line m), the first and the last
    // line, shared with the groups either side, only in their part. A store of
    // a whole line across two lines costs two; this way a group of G values
    // takes G / 4 + 1 stores, none of them across a line.
    FFT_INLINE static void WriteLines(Ipp64fc* const* to, const V* y)
    {
        static_assert(kL == 4 && G % 4 == 0 && Ahead > 0 && Ahead < 4);
        constexpr unsigned kLow = (1u << (2 * Ahead)) - 1, kHigh = 0xffu & ~kLow;
        const auto at = [y](int k) FFT_LAMBDA_INLINE { return y[k < 0 ? 0 : k >= G ? G - 1 : k]; };
#pragma GCC unroll 8
        for (int m = 0; m <= G / 4; ++m) {
            const int k = 4 * m - Ahead;
            V lanes[4];
            Transpose4(at(k), at(k + 1), at(k + 2), at(k + 3), lanes);
#pragma GCC unroll 4
            for (std::size_t l = 0; l < 4; ++l) {
                Ipp64fc* line = to[l] + k;
                if (m == 0) {
                    StoreLanes<kHigh>(line, lanes[l]);
                } else if (m == G / 4) {
                    StoreLanes<kLow>(line, lanes[l]);
                } else {
                    Store8(line, lanes[l]);
                }
            }
        }
    }
    // The lanes' lines, the held first line where it is held (Write<true>).
    FFT_INLINE static void WriteHeld(Ipp64fc* const* to, const V* y, const HeldLine* held)
    {
        if constexpr (kL == 4 && G % 4 == 0) {
#pragma GCC unroll 8
            for (int k = 0; k < G; k += 4) {
                V lanes[4];
                Transpose4(y[k], y[k + 1], y[k + 2], y[k + 3], lanes);
#pragma GCC unroll 4
                for (std::size_t l = 0; l < 4; ++l) {
                    Store8(to[l] + k == held->at ? held->held : to[l] + k, lanes[l]);
                }
            }
        }
    }
    // The iteration that writes the first line of data held apart (see
    // HeldBase) takes Write<true>.
    template <bool Held = false>
    FFT_INLINE void Write(Ipp64fc* group, const V* y, const HeldLine* held = nullptr) const
    {
        if constexpr (kL == 4 && G % 4 == 0) {
            if constexpr (FromSource) {
                if (shift != 0) {
                    const std::size_t written = inOrder ? groupIndex : iteration;
                    const auto ahead = static_cast<std::ptrdiff_t>(NextReversed(written, span / 2)) -
                                       static_cast<std::ptrdiff_t>(written);
                    Ipp64fc* partner = group + ahead * G;
                    Ipp64fc* to[4];
                    for (std::size_t l = 0; l < 4; ++l) {
                        to[l] = (l + shift < 4 ? group : partner) + shiftedOut[l];
                    }
                    if constexpr (Held) {
                        WriteHeld(to, y, held);
                        return;
                    }
                    if constexpr (Ahead != 0) {
                        WriteLines(to, y);
                        return;
                    }
#pragma GCC unroll 4
                    for (int k = 0; k < G; k += 4) {
                        V lanes[4];
                        Transpose4(y[k], y[k + 1], y[k + 2], y[k + 3], lanes);
                        Store8(to[0] + k, lanes[0]);
                        Store8(to[1] + k, lanes[1]);
                        Store8(to[2] + k, lanes[2]);
                        Store8(to[3] + k, lanes[3]);
                    }
                    return;
                }
            }
            if constexpr (Held) {
                Ipp64fc* const to[4] = {group, group + out[1], group + out[2], group + out[3]};
                WriteHeld(to, y, held);
                return;
            }
            if constexpr (Ahead != 0) {
                Ipp64fc* const to[4] = {group, group + out[1], group + out[2], group + out[3]};
                WriteLines(to, y);
                return;
            }
            // Four values of every lane at once: y[k ... k + 3] transposed
            // by 16-byte parts, one 64-byte store per lane.
#pragma GCC unroll 4
            for (int k = 0; k < G; k += 4) {
                V lanes[4];
                Transpose4(y[k], y[k + 1], y[k + 2], y[k + 3], lanes);
                Store8(group + k, lanes[0]);
                Store8(group + k + out[1], lanes[1]);
                Store8(group + k + out[2], lanes[2]);
                Store8(group + k + out[3], lanes[3]);
            }
            return;
        }
        if constexpr (kL == 2 && !Held) {
            // Each lane's values k, k + 1 in one store: padded rows lie on
            // whole lines, their groups an even number of values apart.
            // (Into rows a power of two apart, where the real transforms'
            // halves on a line lie, the stores by pairs took 1.2-1.3 times
            // as long; the loads by pairs there were level.)
            if (pairs) {
#pragma GCC unroll 8
                for (int k = 0; k < G; k += 2) {
                    Store4(group + k, __builtin_shufflevector(y[k], y[k + 1], 0, 1, 4, 5));
                    Store4(group + k + out[1], __builtin_shufflevector(y[k], y[k + 1], 2, 3, 6, 7));
                }
                return;
            }
        }
#pragma GCC unroll 16
        for (int k = 0; k < G; ++k) {
            Store2(group + k, Lane<0>(y[k]));
            if constexpr (kL >= 2) {
                Store2(group + k + out[1], Lane<1>(y[k]));
            }
            if constexpr (kL == 4) {
                Store2(group + k + out[2], Lane<2>(y[k]));
                Store2(group + k + out[3], Lane<3>(y[k]));
            }
        }
    }
    // The `base` of the iteration whose lanes write the first line of data:
    // the first, or with a shift the last, whose partner (see Write) is the
    // first group. (Not in source order, which a held line does not take.)
    FFT_INLINE std::size_t HeldBase() const { return FromSource && shift != 0 ? (span - 1) * G : 0; }
    // Where this iteration's groups start, at `base` in the order of the data.
    FFT_INLINE std::size_t Base(std::size_t base) const { return inOrder ? groupIndex * G : base; }
    // In source order with two groups a vector and data x off a line: the
    // iterations that write neighbouring groups go one after the other, so
    // that a line the two share is written twice while it is still in the
    // first-level cache. Up to kNeighbourGroupsMaxValues values: at 2^16,
    // where the source and the data no longer fit the second-level cache
    // together, the twice as many source lines read at once cost more; and
    // data on a line, whose groups share no line, gain nothing.
    FFT_INLINE bool WritesNeighbours(const Ipp64fc* x) const
    {
        return kL == 2 && inOrder && span >= 4 && span * G * kL <= kNeighbourGroupsMaxValues &&
               (reinterpret_cast<std::uintptr_t>(x) & 63) != 0;
    }
    // Iteration i of the source order, which writes group `group` (rev(i)).
    FFT_INLINE void Seek(std::size_t i, std::size_t group)
    {
        iteration = i;
        rev = i * kL;
        groupIndex = group;
    }
    FFT_INLINE void Next()
    {
        if constexpr (FromSource) {
            ++iteration;
            if (inOrder) {
                rev = iteration * kL;
                groupIndex = NextReversed(groupIndex, span / 2);
            } else {
                rev = NextReversed(rev, top);
            }
        }
    }
};

template <class V>
FFT_INLINE V Broadcast(V2 w)
{
    if constexpr (kLanes<V> == 1) {
        return w;
    } else if constexpr (kLanes<V> == 2) {
        return Join(w, w);
    } else {
        const V4 w2 = Join(w, w);
        return __builtin_shufflevector(w2, w2, 0, 1, 2, 3, 4, 5, 6, 7);
    }
}

// The iterations of the first passes, body(base, write) each; the one whose
// lanes write the held first line (see HeldBase) after all the others and
// outside the loop, so that the loop's registers are as they are without it.
template <class Reader, class Body>
FFT_INLINE void ForEachGroupOf(Reader& reader, const Ipp64fc* x, std::size_t end, std::size_t g, const HeldLine* held,
                               Body body)
{
    const auto write = [&reader](Ipp64fc* p, const auto* y) FFT_LAMBDA_INLINE { reader.Write(p, y); };
    const auto writeHeld = [&reader, held](Ipp64fc* p, const auto* y)
                               FFT_LAMBDA_INLINE { reader.template Write<true>(p, y, held); };
    if (held != nullptr && reader.HeldBase() == 0) {
        // The first iteration last, from a copy of the state it starts in.
        const Reader first = reader;
        reader.Next();
        for (std::size_t base = g; base < end; base += g, reader.Next()) {
            body(base, write);
        }
        reader = first;
        body(0, writeHeld);
        return;
    }
    if constexpr (Reader::kL == 2) {
        // Iterations i and i + span/2 write neighbouring groups (see
        // WritesNeighbours), one after the other.
        if (reader.WritesNeighbours(x)) {
            const std::size_t half = reader.span / 2;
            std::size_t q = 0; // rev(i) / 2
            for (std::size_t i = 0; i < half; ++i, q = NextReversed(q, reader.span / 4)) {
                reader.Seek(i, 2 * q);
                body(2 * q * g, write);
                reader.Seek(i + half, 2 * q + 1);
                body((2 * q + 1) * g, write);
            }
            return;
        }
    }
    const std::size_t stop = held != nullptr ? reader.HeldBase() : end;
    std::size_t base = 0;
    for (; base < stop; base += g, reader.Next()) {
        body(base, write);
    }
    if (stop != end) {
        body(base, writeHeld);
    }
}

// Data laid out in rows of 2^rowBits values, each RowPad values (a cache
// line) longer than its values, so that the same place of neighbouring rows
// falls in different sets of the data cache: where value `at` of the unpadded
// order lies.
template <std::size_t RowPad>
FFT_INLINE std::size_t PaddedAt(std::size_t at, std::size_t rowBits)
{
    if constexpr (RowPad == 0) {
        return at;
    } else {
        return at + (at >> rowBits) * RowPad;
    }
}

// The lanes' groups of a reader whose groups go into padded rows (their
// distances are whole rows).
template <std::size_t RowPad, class Reader>
FFT_INLINE void PadRows(Reader& reader, std::size_t rowBits)
{
    if constexpr (RowPad != 0) {
        static_assert(Reader::kL == 2, "padded rows are written two groups a vector");
        reader.out[1] = PaddedAt<RowPad>(reader.out[1], rowBits);
        reader.pairs = reader.stride == 1;
    }
}

// Radix-4 pass over groups of 4, then radix-4 over groups of 16, done group
// by group in registers (even orders).
template <bool Inv, bool FromSource, class V, int Ahead = 0, std::size_t RowPad = 0>
FFT_INLINE void FirstPassesEven(const Ipp64fc* src, std::size_t stride, Ipp64fc* x, std::size_t n, std::size_t total,
                                const Ipp64fc* tw, bool inOrder, const HeldLine* held = nullptr,
                                std::size_t rowBits = 0)
{
    const Ipp64fc* h = tw + FFTPassHeader(n);
    const auto w = [&](std::size_t i) FFT_LAMBDA_INLINE { return Twiddle<Inv, V>(Broadcast<V>(Load2(h + i))); };
    const Twiddle<Inv, V> w11 = w(0), w12 = w(1), w13 = w(2);
    const Twiddle<Inv, V> w21 = w(3), w22 = w(4), w23 = w(5);
    const Twiddle<Inv, V> w31 = w(6), w32 = w(7), w33 = w(8);
    GroupReader<FromSource, 16, V, Ahead> reader(src, total, stride, inOrder);
    PadRows<RowPad>(reader, rowBits);
    ForEachGroupOf(reader, x, total / kLanes<V>, 16, held, [&](std::size_t base, auto write) FFT_LAMBDA_INLINE {
        Ipp64fc* p = x + PaddedAt<RowPad>(reader.Base(base), rowBits);
        V y[16];
        reader.Read(p, y);
        for (int k = 0; k < 16; k += 4) {
            Butterfly4<Inv>(y[k], y[k + 1], y[k + 2], y[k + 3]);
        }
        Butterfly4<Inv>(y[0], y[4], y[8], y[12]);
        y[5] = w12 * y[5];
        y[9] = w11 * y[9];
        y[13] = w13 * y[13];
        Butterfly4<Inv>(y[1], y[5], y[9], y[13]);
        y[6] = w22 * y[6];
        y[10] = w21 * y[10];
        y[14] = w23 * y[14];
        Butterfly4<Inv>(y[2], y[6], y[10], y[14]);
        y[7] = w32 * y[7];
        y[11] = w31 * y[11];
        y[15] = w33 * y[15];
        Butterfly4<Inv>(y[3], y[7], y[11], y[15]);
        write(p, y);
    });
}

// Radix-4 pass over groups of 4, then the radix-2 pass over groups of 8 with
// W8^k, k = 0 ... 3 (odd orders).
template <bool Inv, bool FromSource, class V, int Ahead = 0, std::size_t RowPad = 0>
FFT_INLINE void FirstPassesOdd(const Ipp64fc* src, std::size_t stride, Ipp64fc* x, std::size_t n, std::size_t total,
                               const Ipp64fc* tw, bool inOrder, const HeldLine* held = nullptr, std::size_t rowBits = 0)
{
    const V w81v = Broadcast<V>(Load2(tw + FFTPassHeader(n)));
    const Twiddle<Inv, V> w81(w81v), w83(NegRe(w81v)); // W8^3 = -(sqrt(1/2) + i*sqrt(1/2))
    GroupReader<FromSource, 8, V, Ahead> reader(src, total, stride, inOrder);
    PadRows<RowPad>(reader, rowBits);
    ForEachGroupOf(reader, x, total / kLanes<V>, 8, held, [&](std::size_t base, auto write) FFT_LAMBDA_INLINE {
        Ipp64fc* p = x + PaddedAt<RowPad>(reader.Base(base), rowBits);
        V y[8];
        reader.Read(p, y);
        Butterfly4<Inv>(y[0], y[1], y[2], y[3]);
        Butterfly4<Inv>(y[4], y[5], y[6], y[7]);
        const V t[4] = {y[4], w81 * y[5], y[6], w83 * y[7]};
        V z[8];
        for (int k = 0; k < 4; ++k) {
            if (k == 2) {
                RotSums<Inv>(y[k], t[k], z[k], z[k + 4]); // the rotation of y[6]
            } else {
                z[k] = y[k] + t[k];
                z[k + 4] = y[k] - t[k];
            }
        }
        write(p, z);
    });
}

// Four values of a quarter starting at index j, taken as one vector: whole
// from p (= the quarter + j), or for the group of lanes that wraps around the
// quarter's end (j = Q - tail), the last `tail` values from p and the first
// 4 - tail from p - (Q - tail).
FFT_INLINE V8 LoadWrapped(const Ipp64fc* p, std::size_t back, std::size_t tail)
{
    const Ipp64fc* head = p - back;
    if (tail == 2) {
        return __builtin_shufflevector(Load4(p), Load4(head), 0, 1, 2, 3, 4, 5, 6, 7);
    }
    return tail == 1 ? Load8(p, head, head + 1, head + 2) : Load8(p, p + 1, p + 2, head);
}
FFT_INLINE void StoreWrapped(Ipp64fc* p, std::size_t back, std::size_t tail, V8 v)
{
    Ipp64fc* head = p - back;
    if (tail == 2) {
        Store4(p, __builtin_shufflevector(v, v, 0, 1, 2, 3));
        Store4(head, __builtin_shufflevector(v, v, 4, 5, 6, 7));
        return;
    }
    Store2(p, Lane<0>(v));
    Store2(tail == 1 ? head : p + 1, Lane<1>(v));
    Store2(tail == 3 ? p + 2 : head + (tail == 1 ? 1 : 0), Lane<2>(v));
    Store2(tail == 1 ? head + 2 : head + (tail == 3 ? 0 : 1), Lane<3>(v));
}

// The lanes of a vector of four values cover j ... j + 3 of a quarter, so
// that a vector is a cache line when the data start on a line (skew 0). Data
// that start 16, 32 or 48 bytes into a line are taken from j = 3, 2 or 1, so
// that each vector is still one whole line, with one wrapped group of lanes
// (the last 4 - skew and the first skew) at the end: a vector across two
// lines costs two accesses, which is what bounds these passes.
template <class V>
FFT_INLINE std::size_t LineSkew(const Ipp64fc* x)
{
    const auto into = reinterpret_cast<std::uintptr_t>(x) & 63;
    return kLanes<V> == 4 && into % 16 == 0 ? (64 - into) / 16 % 4 : 0;
}

template <bool Inv, class V, class Ld, class St>
FFT_INLINE void Radix4Lanes(Ipp64fc* p, std::size_t q, const Twiddle<Inv, V>& w1, const Twiddle<Inv, V>& w2,
                            const Twiddle<Inv, V>& w3, Ld load, St store)
{
    V a = load(p), b = w2 * load(p + q), c = w1 * load(p + 2 * q), d = w3 * load(p + 3 * q);
    Butterfly4<Inv>(a, b, c, d);
    store(p, a);
    store(p + q, b);
    store(p + 2 * q, c);
    store(p + 3 * q, d);
}

// Lanes 0 ... Tail - 1 of a, the others of b.
template <std::size_t Tail>
FFT_INLINE V8 Blend(V8 a, V8 b)
{
    // Double i from a below 2 Tail, else from b (indices 8 ... 15).
    constexpr auto from = [](int i) { return i < static_cast<int>(2 * Tail) ? i : 8 + i; };
    return __builtin_shufflevector(a, b, from(0), from(1), from(2), from(3), from(4), from(5), from(6), from(7));
}

// The wrapped groups of lanes (j = Q - Tail) of a radix-4 pass over data whose
// lines start 4 - Tail values into every quarter. Such a group of quarter k
// is the first Tail values of the line at its end and the last 4 - Tail of the
// line at its start, which it shares with the quarter before: the five lines
// of a group's quarter boundaries hold all four wrapped groups, so each is
// read whole, once (the line shared with the next group is carried to it in
// a register), and each result goes back as the two parts of the lines it
// came from, stored lane by mask: no shuffle on the way out, and the first
// and last groups, whose outer lines lie partly outside the data, go the same
// way as the others.
template <bool Inv, std::size_t Tail>
FFT_INLINE void WrappedGroups(Ipp64fc* x, std::size_t total, std::size_t g, const Twiddle<Inv, V8>& w1,
                              const Twiddle<Inv, V8>& w2, const Twiddle<Inv, V8>& w3)
{
    constexpr unsigned kLow = (1u << (2 * Tail)) - 1, kHigh = 0xffu & ~kLow;
    const std::size_t q = g / 4;
    // This group's first values, in the line at its start (carried apart
    // from the results: a blend of the two would chain each group's
    // butterfly to the one before).
    V8 ahead = LoadLanes<kHigh>(x - Tail);
    for (std::size_t start = 0; start < total; start += g) {
        Ipp64fc* l = x + start - Tail;
        const V8 line1 = Load8(l + q), line2 = Load8(l + 2 * q), line3 = Load8(l + 3 * q);
        const V8 line4 = start + g < total ? Load8(l + 4 * q) : LoadLanes<kLow>(l + 4 * q);
        V8 a = Blend<Tail>(line1, ahead), b = w2 * Blend<Tail>(line2, line1), c = w1 * Blend<Tail>(line3, line2),
           d = w3 * Blend<Tail>(line4, line3);
        Butterfly4<Inv>(a, b, c, d);
        StoreLanes<kHigh>(l, a);
        StoreLanes<kLow>(l + q, a);
        StoreLanes<kHigh>(l + q, b);
        StoreLanes<kLow>(l + 2 * q, b);
        StoreLanes<kHigh>(l + 2 * q, c);
        StoreLanes<kLow>(l + 3 * q, c);
        StoreLanes<kHigh>(l + 3 * q, d);
        StoreLanes<kLow>(l + 4 * q, d);
        ahead = line4;
    }
}

// The wrapped groups of lanes of the radix-4 pass with group size g over data
// `skew` values before a line (see LineSkew), t its twiddles.
template <bool Inv>
FFT_INLINE void WrappedLanes(Ipp64fc* x, std::size_t total, std::size_t g, const Ipp64fc* t, std::size_t skew)
{
    const std::size_t q = g / 4, tail = 4 - skew, j = q - tail, back = q - tail;
    const Twiddle<Inv, V8> w1(LoadWrapped(t + j, back, tail)), w2(LoadWrapped(t + q + j, back, tail)),
        w3(LoadWrapped(t + 2 * q + j, back, tail));
    switch (tail) {
    case 1: WrappedGroups<Inv, 1>(x, total, g, w1, w2, w3); break;
    case 2: WrappedGroups<Inv, 2>(x, total, g, w1, w2, w3); break;
    default: WrappedGroups<Inv, 3>(x, total, g, w1, w2, w3); break;
    }
}

// With the data's first line held apart (x = its start), the first group's
// lanes j = 0 take it from where it is held.
template <class V>
FFT_INLINE auto HeldLoad(const HeldLine* held)
{
    return [held](const Ipp64fc* p) FFT_LAMBDA_INLINE { return Load<V>(p == held->at ? held->held : p); };
}
template <class V>
FFT_INLINE auto HeldStore(const HeldLine* held)
{
    return [held](Ipp64fc* p, V v) FFT_LAMBDA_INLINE { Store(p == held->at ? held->held : p, v); };
}

// Radix-4 pass with group size g >= 32: for j = 0 ... g/4 - 1 the values at
// j, j + Q, j + 2Q, j + 3Q of every group, as many j at a time as V holds,
// their twiddles loaded side by side from the pass table. The second quarter
// takes W^2j and the third W^j, because the quarters of a bit-reversed group
// hold the sub-transforms of the indices = 0, 2, 1, 3 (mod 4).
template <bool Inv, class V>
FFT_INLINE void Radix4Pass(Ipp64fc* x, std::size_t n, std::size_t total, std::size_t g, const Ipp64fc* tw,
                           const HeldLine* held = nullptr)
{
    const std::size_t q = g / 4, skew = LineSkew<V>(x);
    const Ipp64fc* t = tw + FFTPassOffset(n, g);
    const auto load = [](const Ipp64fc* p) FFT_LAMBDA_INLINE { return Load<V>(p); };
    const auto store = [](Ipp64fc* p, V v) FFT_LAMBDA_INLINE { Store(p, v); };
    for (std::size_t j = skew; j + kLanes<V> <= q; j += kLanes<V>) {
        const Twiddle<Inv, V> w1(Load<V>(t + j)), w2(Load<V>(t + q + j)), w3(Load<V>(t + 2 * q + j));
        std::size_t base = j;
        if (held != nullptr && j == 0) {
            Radix4Lanes<Inv, V>(x, q, w1, w2, w3, HeldLoad<V>(held), HeldStore<V>(held));
            base = g;
        }
        for (; base < total; base += g) {
            Radix4Lanes<Inv, V>(x + base, q, w1, w2, w3, load, store);
        }
    }
    if constexpr (kLanes<V> == 4) {
        if (skew != 0) {
            WrappedLanes<Inv>(x, total, g, t, skew);
        }
    }
}

// Two radix-4 passes, group sizes g and 4g, in one: for each j < g/4 the
// sixteen values j + (0 ... 15) g/4 of every group of 4g, read once, the
// first pass over each four neighbours and the second over each four g
// apart, with the same products and sums as one pass after the other. Data
// off a line: the lanes wrapped in the first pass are left to the passes one
// after the other (they are the second pass's vectors across the boundaries
// of the first pass's quarters, and its wrapped lanes).
template <bool Inv, class V>
FFT_INLINE void TwoRadix4Passes(Ipp64fc* x, std::size_t n, std::size_t total, std::size_t g, const Ipp64fc* tw,
                                const HeldLine* held = nullptr)
{
    const std::size_t q = g / 4, g2 = 4 * g, skew = LineSkew<V>(x);
    const Ipp64fc* t1 = tw + FFTPassOffset(n, g);
    const Ipp64fc* t2 = tw + FFTPassOffset(n, g2);
    const auto load = [](const Ipp64fc* p) FFT_LAMBDA_INLINE { return Load<V>(p); };
    const auto store = [](Ipp64fc* p, V v) FFT_LAMBDA_INLINE { Store(p, v); };
    for (std::size_t j = skew; j + kLanes<V> <= q; j += kLanes<V>) {
        const Twiddle<Inv, V> w1(Load<V>(t1 + j)), w2(Load<V>(t1 + q + j)), w3(Load<V>(t1 + 2 * q + j));
        Twiddle<Inv, V> u1[4], u2[4], u3[4];
        for (std::size_t u = 0; u < 4; ++u) {
            const std::size_t j2 = j + u * q;
            u1[u] = Twiddle<Inv, V>(Load<V>(t2 + j2));
            u2[u] = Twiddle<Inv, V>(Load<V>(t2 + g + j2));
            u3[u] = Twiddle<Inv, V>(Load<V>(t2 + 2 * g + j2));
        }
        const auto group = [&](Ipp64fc* p, auto load, auto store) FFT_LAMBDA_INLINE {
            V y[16];
            for (std::size_t i = 0; i < 16; ++i) {
                y[i] = load(p + i * q);
            }
            for (std::size_t i = 0; i < 16; i += 4) {
                y[i + 1] = w2 * y[i + 1];
                y[i + 2] = w1 * y[i + 2];
                y[i + 3] = w3 * y[i + 3];
                Butterfly4<Inv>(y[i], y[i + 1], y[i + 2], y[i + 3]);
            }
            for (std::size_t u = 0; u < 4; ++u) {
                y[u + 4] = u2[u] * y[u + 4];
                y[u + 8] = u1[u] * y[u + 8];
                y[u + 12] = u3[u] * y[u + 12];
                Butterfly4<Inv>(y[u], y[u + 4], y[u + 8], y[u + 12]);
            }
            for (std::size_t i = 0; i < 16; ++i) {
                store(p + i * q, y[i]);
            }
        };
        std::size_t base = j;
        if (held != nullptr && j == 0) {
            group(x, HeldLoad<V>(held), HeldStore<V>(held));
            base = g2;
        }
        for (; base < total; base += g2) {
            group(x + base, load, store);
        }
    }
    if constexpr (kLanes<V> == 4) {
        if (skew != 0) {
            WrappedLanes<Inv>(x, total, g, t1, skew);
            for (std::size_t u = 1; u < 4; ++u) {
                const std::size_t j2 = u * q - (4 - skew);
                const Twiddle<Inv, V> w1(Load<V>(t2 + j2)), w2(Load<V>(t2 + g + j2)), w3(Load<V>(t2 + 2 * g + j2));
                for (std::size_t base = j2; base < total; base += g2) {
                    Radix4Lanes<Inv, V>(x + base, g, w1, w2, w3, load, store);
                }
            }
            WrappedLanes<Inv>(x, total, g2, t2, skew);
        }
    }
}

// The first passes of an odd order (to groups of G = 32) or an even one (64).
template <std::size_t G, bool Inv, bool FromSource, class V, int Ahead = 0, std::size_t RowPad = 0, class... Args>
FFT_INLINE void FirstPassesTo(Args... args)
{
    if constexpr (G == 32) {
        FirstPassesOdd<Inv, FromSource, V, Ahead, RowPad>(args...);
    } else {
        FirstPassesEven<Inv, FromSource, V, Ahead, RowPad>(args...);
    }
}

// FirstPasses below for the order's parity (G = 32 or 64): as many groups a
// register as there are, each copy's own width.
template <std::size_t G, bool Inv, bool FromSource, class W, int Ahead, std::size_t RowPad>
FFT_INLINE std::size_t FirstPassesOf(Ipp64fc* x, std::size_t n, const Ipp64fc* tw, std::size_t count,
                                     const Ipp64fc* src, std::size_t stride, bool inOrder, const HeldLine* held,
                                     std::size_t rowBits)
{
    const std::size_t total = n * count;
    if constexpr (RowPad != 0) {
        static_assert(kLanes<W> == 2, "padded rows are written two groups a vector");
        FirstPassesTo<G, Inv, FromSource, V4, 0, RowPad>(src, stride, x, n, total, tw, inOrder, nullptr, rowBits);
    } else if constexpr (kLanes<W> == 1) {
        // One value a register (the baseline): a vector of two is two
        // registers there, and building one from two halves goes through
        // memory. A group's values, one a load, come from as many lines of
        // the source: read in source order, the next groups take the rest of
        // those lines while they are still in the first-level cache.
        FirstPassesTo<G, Inv, FromSource, V2>(src, stride, x, n, total, tw, true);
    } else if (kLanes<W> == 4 && total >= G) {
        FirstPassesTo<G, Inv, FromSource, W, Ahead>(src, stride, x, n, total, tw, inOrder, held);
    } else if (total >= G / 2) {
        FirstPassesTo<G, Inv, FromSource, V4>(src, stride, x, n, total, tw, inOrder);
    } else {
        FirstPassesTo<G, Inv, FromSource, V2>(src, stride, x, n, total, tw, inOrder);
    }
    return G;
}

// The first passes (to groups of 32 for odd orders, 64 for even ones) of
// `count` consecutive transforms of N = 8 ... 512 points, as Passes below;
// returns the group size the later passes start from.
// Ahead: x lies that many values past a cache line (AVX-512 only; see
// GroupReader::WriteLines), else 0.
// RowPad (two values a vector only): x in padded rows of 2^rowBits values
// (see PaddedAt).
template <bool Inv, bool FromSource = false, class W = V4, int Ahead = 0, std::size_t RowPad = 0>
FFT_INLINE std::size_t FirstPasses(Ipp64fc* x, std::size_t n, const Ipp64fc* tw, std::size_t count = 1,
                                   const Ipp64fc* src = nullptr, std::size_t stride = 1, bool inOrder = false,
                                   const HeldLine* held = nullptr, std::size_t rowBits = 0)
{
    return (__builtin_ctzll(n) & 1) != 0
               ? FirstPassesOf<32, Inv, FromSource, W, Ahead, RowPad>(x, n, tw, count, src, stride, inOrder, held,
                                                                      rowBits)
               : FirstPassesOf<64, Inv, FromSource, W, Ahead, RowPad>(x, n, tw, count, src, stride, inOrder, held,
                                                                      rowBits);
}

// The radix-4 passes from group size g on of `count` consecutive transforms
// of N points; the last two in one where each has groups of 64 or more (with
// fewer j per group the wrapped lanes of data off a line are too many), but
// for the AVX2 copy: its sixteen registers hold the sixteen values of the two
// passes in one but not their fifteen twiddles beside them, and the spills
// cost more than the second sweep over data in the first-level cache.
template <bool Inv, class W = V4>
FFT_INLINE void LaterPasses(Ipp64fc* x, std::size_t n, const Ipp64fc* tw, std::size_t count, std::size_t g,
                            const HeldLine* held = nullptr)
{
    const std::size_t total = n * count;
    while (g <= n) {
        if (kLanes<W> != 2 && 4 * g <= n && g >= 64) {
            TwoRadix4Passes<Inv, W>(x, n, total, g, tw, held);
            g *= 16;
        } else {
            Radix4Pass<Inv, W>(x, n, total, g, tw, held);
            g *= 4;
        }
    }
}

// All passes of `count` consecutive transforms of N = 8 ... 512 points on
// bit-reversed data, or, FromSource, on the bit-reversed copy of the N*count
// source values src[0], src[stride], src[2 stride], ... made on the way (the
// reversal of the whole is the reversal of every transform's share of it).
// `tw` is the pass table of N points; W is the widest vector of the caller's
// instruction set (V4, or V8 with AVX-512).
template <bool Inv, bool FromSource = false, class W = V4>
FFT_INLINE void Passes(Ipp64fc* x, std::size_t n, const Ipp64fc* tw, std::size_t count = 1,
                       const Ipp64fc* src = nullptr, std::size_t stride = 1)
{
    LaterPasses<Inv, W>(x, n, tw, count, FirstPasses<Inv, FromSource, W>(x, n, tw, count, src, stride));
}

FFT_INLINE void Scale(double factor, double* data, std::size_t count)
{
    const V4 f = {factor, factor, factor, factor};
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        *reinterpret_cast<V4u*>(data + i) = *reinterpret_cast<const V4u*>(data + i) * f;
    }
    for (; i < count; ++i) {
        data[i] *= factor;
    }
}

} // namespace own::fft_kernels
