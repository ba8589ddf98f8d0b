#pragma once
// The 8-bit linear resize where it halves the width (or, for four channels,
// takes a third or a quarter of it): both blends of a destination row in one sweep over its two
// source rows, with no intermediate row in memory. Where pixel i of a run
// reads source pixels s i and s i + 1 (from the run's start; s the span, two,
// three or four) the taps of consecutive values lie in one or two loads of the
// source, so a block of values takes loads and in-lane byte shuffles per row
// instead of a gather.
//
// The arithmetic is rewritten in 16-bit lanes, every value the same integer as
// the two blends of linear_blend_8u.h:
//   horizontal (a w0 + b w + 128) >> 8 with w0 = 16384 - w
//     = 64 a + floor(((b - a) w + 128) / 256)
//     = 64 a + pmulhrsw(64 (b - a), 2 w)          (w < 16384)
//   vertical   (U w0 + L w + 2^19) >> 20
//     = (U + 32 + floor((L - U) w / 2^14)) >> 6
//     = (U + 32 + pmulhw(2 (L - U), 2 w)) >> 6     (w <= 8192; else U and L,
//                                                   w0 and w change places)
// (nested floors: floor((n + x) / m) = floor((n + floor(x)) / m) for whole n.)

#include <cstddef>
#include <cstdint>

namespace own::resize_stride {

// Pixels per block: the values of one block are sixteen (one and four
// channels) or forty-eight (three channels).
constexpr int BlockPixels(int channels) { return channels == 4 ? 4 : 16; }

// Whether the sweep can run: the vector unit is there (AVX2) and the layout
// is one of packed one, three or four channels. The span is two, or for four
// channels also three or four.
bool StrideAvailable(int channels);

// The walk over a row's pixels: a block of BlockPixels pixels from `first`
// whose pixels read source pixels index[first] + s t and + s t + 1 and whose
// weights are below 16384 (plain == 0), or `plain` pixels from `first` one by
// one. Blocks may overlap the one before (the end of a run of such pixels),
// writing the same values again.
struct StrideStep {
    int first;
    int plain;
};

// Plans the columns of one call into `steps` (at most width + 1 of them) and
// doubled[v] = 2 * weight of value v's pixel; returns the number of steps and
// sets `blockPixels` to the pixels the blocks cover.
int PlanStride(int channels, int span, const int* index, const int* weight, int width, StrideStep* steps,
               std::int16_t* doubled, int& blockPixels);

// One destination row from its upper and lower source rows (ROI-relative
// pixel 0) with the vertical weights w0 + w = 16384; `index`, `weight` the
// columns' taps and weights, `steps` and `doubled` from PlanStride. The
// rows `ahead` bytes on from both are fetched into the cache (none if 0).
void BlendStrideRowPair8u(int channels, int span, const std::uint8_t* upper, const std::uint8_t* lower,
                          std::ptrdiff_t ahead, const int* index, const int* weight, const StrideStep* steps,
                          int stepCount, const std::int16_t* doubled, std::int16_t w0, std::int16_t w,
                          std::uint8_t* out);

} // namespace own::resize_stride
