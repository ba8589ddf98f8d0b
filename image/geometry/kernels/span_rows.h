#pragma once
// The band walk of the warp kernels that fill one span of columns per
// destination row (perspective and forward bilinear): per row a position
// routine fills the row buffer with the span's n source x positions followed
// by its n source y positions, then every span pixel is sampled in column
// order. The checked form first tests each position against the clipped
// source ROI (a position that is not a number fails) and skips what lies out.

#include "image/geometry/kernels/pixel_sampler.h"

#include <limits>

// Inclusive bounds of the clipped source ROI, compared as doubles; unchecked
// rows take the whole line, which every finite position is inside.
struct SourceBounds {
    double xs0, ys0, xs1, ys1;
    bool Inside(double sx, double sy) const { return sx >= xs0 && sx <= xs1 && sy >= ys0 && sy <= ys1; }
    static SourceBounds Unbounded()
    {
        constexpr double inf = std::numeric_limits<double>::infinity();
        return {-inf, -inf, inf, inf};
    }
};

// rows.Fill(y, first, n, buffer) fills the buffer for row y; rows.Next()
// advances the carried row terms, after every row, empty ones too.
template <bool Checked, class Sampler, class Rows>
void SampleSpanRows(const Sampler& sampler, void* dst, int dstStep, int yFirst, int yLast, const int* spans,
                    double* buffer, const SourceBounds& bounds, Rows& rows)
{
    if (yLast < yFirst) return;
    typename Sampler::Element* out[4] = {};
    Sampler::StartRows(dst, out);
    for (int y = yFirst; y <= yLast; ++y) {
        const int first = spans[2 * (y - yFirst)], last = spans[2 * (y - yFirst) + 1];
        const int n = last - first + 1;
        if (n > 0) {
            rows.Fill(y, first, n, buffer);
            const SourceBounds limits = Checked ? bounds : SourceBounds::Unbounded();
            const double box[4] = {limits.xs0, limits.ys0, limits.xs1, limits.ys1};
            sampler.SampleRow(buffer, buffer + n, n, box, out, first);
        }
        Sampler::NextRows(out, dstStep);
        rows.Next();
    }
}
