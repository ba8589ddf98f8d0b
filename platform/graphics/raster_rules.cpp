#include "platform/graphics/raster_rules.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace platform {

namespace {

// On and off runs of the cosmetic pen styles, in pixels.
std::vector<int> DashPattern(TPenStyle Style)
{
    switch (Style) {
    case psDash: return {18, 6};
    case psDot: return {3, 3};
    case psDashDot: return {9, 6, 3, 6};
    case psDashDotDot: return {9, 3, 3, 3, 3, 3};
    case psAlternate: return {1, 1};
    default: return {};
    }
}

bool PatternDraws(const std::vector<int>& Pattern, int Step)
{
    if (Pattern.empty()) return true;
    int period = 0;
    for (int run : Pattern)
        period += run;
    int pos = Step % period;
    for (std::size_t i = 0; i < Pattern.size(); ++i) {
        if (pos < Pattern[i]) return i % 2 == 0;
        pos -= Pattern[i];
    }
    return true;
}

} // namespace

std::vector<TPoint> LinePixels(TPoint From, TPoint To, TPenStyle Style, int& Step)
{
    std::vector<TPoint> pixels;
    const std::vector<int> pattern = DashPattern(Style);
    const int dx = std::abs(To.X - From.X);
    const int dy = -std::abs(To.Y - From.Y);
    const int sx = From.X < To.X ? 1 : -1;
    const int sy = From.Y < To.Y ? 1 : -1;
    int err = dx + dy;
    TPoint p = From;
    pixels.reserve(static_cast<std::size_t>(std::max(dx, -dy)));
    while (!(p.X == To.X && p.Y == To.Y)) {
        if (PatternDraws(pattern, Step)) pixels.push_back(p);
        ++Step;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.X += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.Y += sy;
        }
    }
    return pixels;
}

std::vector<QRect> FrameBands(const TRect& R, int W)
{
    std::vector<QRect> bands;
    const int width = R.Width();
    const int height = R.Height();
    if (width <= 0 || height <= 0) return bands;
    if (2 * W >= width || 2 * W >= height) {
        bands.emplace_back(R.Left, R.Top, width, height);
        return bands;
    }
    bands.emplace_back(R.Left, R.Top, width, W);                     // top
    bands.emplace_back(R.Left, R.Bottom - W, width, W);              // bottom
    bands.emplace_back(R.Left, R.Top + W, W, height - 2 * W);        // left
    bands.emplace_back(R.Right - W, R.Top + W, W, height - 2 * W);   // right
    return bands;
}

std::vector<TPoint> FocusFramePixels(const TRect& R)
{
    std::vector<TPoint> pixels;
    if (R.Width() <= 0 || R.Height() <= 0) return pixels;
    auto add = [&](int x, int y) {
        if (((x + y) & 1) == 0) pixels.push_back({x, y});
    };
    for (int x = R.Left; x < R.Right; ++x) {
        add(x, R.Top);
        if (R.Bottom - 1 > R.Top) add(x, R.Bottom - 1);
    }
    for (int y = R.Top + 1; y < R.Bottom - 1; ++y) {
        add(R.Left, y);
        if (R.Right - 1 > R.Left) add(R.Right - 1, y);
    }
    return pixels;
}

} // namespace platform
