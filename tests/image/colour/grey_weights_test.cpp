// Conversion to grey with coefficients whose weights reach far past a pixel's
// range: the sum wraps to its low byte, as the format says, and is never an
// overflow; coefficients that are not finite give the weights of their limits.
#include <gtest/gtest.h>

#include "image/colour/colour.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace grey_weights_test {

constexpr int kPixels = 37;

using GreyEntry = IppStatus (*)(const Ipp8u*, int, Ipp8u*, int, IppiSize, const Ipp32f*);

// The weights number three in both layouts, so the fourth byte of an AC4 pixel takes no part in
// the expected sum.
struct Layout {
    const char* name;
    GreyEntry entry;
    int stride;
};
const Layout kLayouts[] = {{"C3", own::ippiColorToGray_8u_C3C1R, 3}, {"AC4", own::ippiColorToGray_8u_AC4C1R, 4}};

// Every fifth byte is 255, and as 5 shares no factor with a stride of 3 or 4, the full value
// reaches each channel in turn.
std::vector<Ipp8u> Pixels(int stride)
{
    std::vector<Ipp8u> pixels(static_cast<std::size_t>(kPixels * stride));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<Ipp8u>(i % 5 == 0 ? 255 : (i * 73 + 11) % 256);
    return pixels;
}

// Converts a single row of kPixels. The status check is non-fatal, so the row is still returned
// after a failure and the caller's comparison runs as well.
std::vector<Ipp8u> Grey(const Layout& layout, const Ipp32f* coefficients)
{
    const std::vector<Ipp8u> src = Pixels(layout.stride);
    std::vector<Ipp8u> dst(kPixels, 0);
    EXPECT_EQ(layout.entry(src.data(), kPixels * layout.stride, dst.data(), kPixels, {kPixels, 1}, coefficients), 0)
        << layout.name;
    return dst;
}

TEST(GreyWeights, LargeWeightsGiveTheLowByteOfTheExactSum)
{
    // Each weight fits 32 bits though the sums need not: 262144 x 4096 is 2^30, and 255 times that
    // does not fit. For this case the expected byte is 0 in every pixel, since 2^18 times a sample
    // has a zero low byte; a saturating conversion would give 255.
    const Ipp32f cases[][3] = {{262144.0f, 0.0f, 0.0f},
                               {-300000.0f, 200000.0f, 150000.0f},
                               {100000.0f, 100000.0f, 100000.0f},
                               {0.25f, -524287.0f, 99999.0f}};
    for (const Layout& layout : kLayouts) {
        const std::vector<Ipp8u> src = Pixels(layout.stride);
        for (const auto& c : cases) {
            std::int64_t w[3];
            // Adds half, then truncates toward zero: 0.25 gives 1024, but -524287 gives
            // -2147479551, one above the exact product.
            for (int i = 0; i < 3; ++i)
                w[i] = static_cast<std::int64_t>(std::trunc(4096.0 * c[i] + 0.5));
            const std::vector<Ipp8u> grey = Grey(layout, c);
            for (int x = 0; x < kPixels; ++x) {
                const Ipp8u* p = &src[static_cast<std::size_t>(x * layout.stride)];
                const std::int64_t sum = w[0] * p[0] + w[1] * p[1] + w[2] * p[2];
                // The shift rounds a negative sum down, so a sum of -1 gives 255.
                EXPECT_EQ(grey[x], static_cast<Ipp8u>((sum >> 12) & 0xff))
                    << layout.name << " pixel " << x << " coefficients " << c[0] << ", " << c[1] << ", " << c[2];
            }
        }
    }
}

TEST(GreyWeights, CoefficientsThatAreNotFiniteWeighAsTheirLimits)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Ipp32f odd[3];
        Ipp32f same[3];
    };
    const Case cases[] = {
        {{nan, 0.5f, 0.25f}, {0.0f, 0.5f, 0.25f}},
        {{inf, 0.0f, 0.0f}, {1e30f, 0.0f, 0.0f}},
        {{0.1f, -inf, 0.2f}, {0.1f, -1e30f, 0.2f}},
        {{nan, nan, nan}, {0.0f, 0.0f, 0.0f}},
    };
    // Both sides come from the same conversion, so this pins their equality and not the grey
    // values themselves.
    for (const Layout& layout : kLayouts)
        for (const Case& c : cases)
            EXPECT_EQ(Grey(layout, c.odd), Grey(layout, c.same)) << layout.name;
}

} // namespace grey_weights_test
