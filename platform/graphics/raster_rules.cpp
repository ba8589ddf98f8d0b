#include "platform/graphics/raster_rules.h"

#include <algorithm>
#include <cstdint>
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

bool PatternDraws(const std::vector<int>& Pattern, int Period, std::int64_t Step)
{
    if (Pattern.empty()) return true;
    std::int64_t pos = Step % Period;
    for (std::size_t i = 0; i < Pattern.size(); ++i) {
        if (pos < Pattern[i]) return i % 2 == 0;
        pos -= Pattern[i];
    }
    return true;
}

// Every pattern's period divides this, so the pattern position can be kept
// modulo it without changing which pixels any style draws.
constexpr int PatternCycle = 24;

} // namespace

void AppendLinePixels(TPoint From, TPoint To, TPenStyle Style, int& Step, const TRect& Bounds,
                      std::vector<TPoint>& Pixels)
{
    // Bresenham's line, taken in closed form: along the major axis the k-th
    // pixel is k steps from From, across it the offset is
    // floor((2 k minor + major) / (2 major)), which is the midpoint rule with
    // halves rounded towards To's side as the classic error walk rounds them.
    const std::int64_t dx = std::abs(std::int64_t{To.X} - From.X);
    const std::int64_t dy = std::abs(std::int64_t{To.Y} - From.Y);
    const bool xMajor = dx >= dy;
    const std::int64_t major = xMajor ? dx : dy;
    const std::int64_t minor = xMajor ? dy : dx;
    if (major == 0) return;
    const std::int64_t majorFrom = xMajor ? From.X : From.Y;
    const std::int64_t minorFrom = xMajor ? From.Y : From.X;
    const int majorStep = (xMajor ? From.X < To.X : From.Y < To.Y) ? 1 : -1;
    const int minorStep = (xMajor ? From.Y < To.Y : From.X < To.X) ? 1 : -1;
    const std::int64_t majorLo = xMajor ? Bounds.Left : Bounds.Top;
    const std::int64_t majorHi = (xMajor ? Bounds.Right : Bounds.Bottom) - std::int64_t{1};
    const std::int64_t minorLo = xMajor ? Bounds.Top : Bounds.Left;
    const std::int64_t minorHi = (xMajor ? Bounds.Bottom : Bounds.Right) - std::int64_t{1};

    // The steps whose major coordinate lies inside Bounds.
    std::int64_t first = majorStep > 0 ? majorLo - majorFrom : majorFrom - majorHi;
    std::int64_t last = majorStep > 0 ? majorHi - majorFrom : majorFrom - majorLo;
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, major - 1);

    const std::vector<int> pattern = DashPattern(Style);
    int period = 0;
    for (int run : pattern)
        period += run;
    if (first <= last) {
        const std::int64_t twiceMajor = 2 * major;
        const std::int64_t numerator = 2 * first * minor + major;
        std::int64_t offset = numerator / twiceMajor;
        std::int64_t rest = numerator % twiceMajor;
        for (std::int64_t k = first; k <= last; ++k) {
            const std::int64_t across = minorFrom + minorStep * offset;
            if (across >= minorLo && across <= minorHi && PatternDraws(pattern, period, Step + k)) {
                const auto along = static_cast<std::int32_t>(majorFrom + majorStep * k);
                const auto side = static_cast<std::int32_t>(across);
                Pixels.push_back(xMajor ? TPoint{along, side} : TPoint{side, along});
            }
            rest += 2 * minor;
            if (rest >= twiceMajor) {
                rest -= twiceMajor;
                ++offset;
            }
        }
    }
    Step = static_cast<int>((Step + major) % PatternCycle);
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
    bands.emplace_back(R.Left, R.Top, width, W);                   // top
    bands.emplace_back(R.Left, R.Bottom - W, width, W);            // bottom
    bands.emplace_back(R.Left, R.Top + W, W, height - 2 * W);      // left
    bands.emplace_back(R.Right - W, R.Top + W, W, height - 2 * W); // right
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
