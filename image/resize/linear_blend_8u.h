#pragma once
// The two blends of the 8-bit linear resize in 14-bit fixed point, over whole
// rows: the horizontal one of two taps per value into 16-bit intermediates,
// the vertical one of two intermediate rows into bytes. Both sums fit signed
// 16-bit factors (taps up to 16320, weights up to 16384), so the x86-64 vector
// unit forms each as one multiply-add of interleaved pairs (pmaddwd); the
// scalar forms below give every value the same integer result and finish the
// rows the vector loops leave.

#include <cstddef>
#include <cstdint>

namespace own::resize_blend {

// (a * w0 + b * w + 128) >> 8 with the tap pair (a, b) and weights (w0, w).
inline std::uint16_t BlendTaps8u(std::uint8_t a, std::uint8_t b, std::int16_t w0, std::int16_t w)
{
    return static_cast<std::uint16_t>((std::int32_t{a} * w0 + std::int32_t{b} * w + 128) >> 8);
}

// (upper * w0 + lower * w + 2^19) >> 20 of two intermediates.
inline std::uint8_t BlendRows8u(std::uint16_t upper, std::uint16_t lower, std::int16_t w0, std::int16_t w)
{
    return static_cast<std::uint8_t>((std::int32_t{upper} * w0 + std::int32_t{lower} * w + 524288) >> 20);
}

// out[v] = BlendTaps8u(pairs[2v], pairs[2v + 1], weights[2v], weights[2v + 1]).
void BlendTapRow8u(const std::uint8_t* pairs, const std::int16_t* weights, std::uint16_t* out, std::size_t count);

// out[v] = BlendRows8u(upper[v], lower[v], w0, w) over a contiguous row.
void BlendRowPair8u(const std::uint16_t* upper, const std::uint16_t* lower, std::int16_t w0, std::int16_t w,
                    std::uint8_t* out, std::size_t count);

// Eight consecutive one-channel outputs whose sixteen taps (each index and the
// one after it) lie in the sixteen bytes from `base`: one load and one byte
// shuffle gather them; or, when `wide`, in the thirty-two bytes from `base`:
// two loads, two shuffles (`shuffle` of the first sixteen, `shuffleHigh` of the
// second; a byte of 0x80 takes nothing) and their union. `base` is -1 where
// they do not, or where those bytes would run past the row.
struct TapBlock {
    std::uint8_t shuffle[16];
    std::uint8_t shuffleHigh[16];
    std::int32_t base;
    std::int32_t wide;
};

// One block per eight outputs, for taps at index[i] and index[i] + 1 of rows
// that hold `rowLength` bytes from index 0.
void PlanTapBlocks(const int* index, int width, int rowLength, TapBlock* blocks);

// out[i] = BlendTaps8u(row[index[i]], row[index[i] + 1], weights[2i], weights[2i + 1])
// for a one-channel row; `blocks` from PlanTapBlocks (width / 8 of them).
void ResampleRow8uC1(const std::uint8_t* row, const int* index, const TapBlock* blocks, const std::int16_t* weights,
                     std::uint16_t* out, int width);

// pairs[2(CH i + c)] = row[ST index[i] + c], pairs[2(CH i + c) + 1] = row[ST (index[i] + 1) + c]
// for c < CH: the taps of `width` pixels of CH channels in ST-element pixels
// (three in three or four, four in four).
template <int CH, int ST>
void GatherTapPairs8u(const std::uint8_t* row, const int* index, std::uint8_t* pairs, int width);

} // namespace own::resize_blend
