#include <gtest/gtest.h>

#include "image/resize/nearest_rows_8u.h"

#include <cstdint>
#include <random>
#include <vector>

namespace nearest_rows_8u_test {

using own::resize_nearest::NearestRow8u;

// Rows of every layout and widths around the gathers' steps (8 and 32
// pixels), offsets that shrink, repeat and enlarge and that reach the row's
// last pixel, and every split between gathered and copied pixels: each pixel
// equals its source pixel, and nothing past the row is written. The source
// row is a vector of exactly its bytes, so that a word read past it shows
// under the address sanitizer.
TEST(ResizeNearestRows, EveryPixelIsItsSourcePixel)
{
    std::mt19937 rng(93);
    for (int channels : {1, 3, 4})
        for (int width : {1, 7, 8, 9, 31, 32, 33, 40, 67, 100})
            for (int sourceWidth : {1, 5, 40, 130}) {
                std::vector<std::uint8_t> row(static_cast<std::size_t>(sourceWidth) * channels);
                for (auto& b : row)
                    b = static_cast<std::uint8_t>(rng());
                std::vector<int> offsets(width);
                for (int i = 0; i < width; ++i) {
                    // Spread over the source, the last pixel taking its last pixel.
                    const long long spread = width == 1 ? sourceWidth - 1 : 1LL * i * (sourceWidth - 1) / (width - 1);
                    offsets[i] = static_cast<int>(spread) * channels;
                }
                int wordSafe = 0;
                while (wordSafe < width && offsets[wordSafe] + 4 <= static_cast<int>(row.size()))
                    ++wordSafe;
                for (int limit : {wordSafe, wordSafe / 2, 0}) {
                    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * channels + 16, 0xA5);
                    // (The row itself as the next one, or none: fetching it changes nothing.)
                    NearestRow8u(channels, row.data(), limit % 2 ? row.data() : nullptr, offsets.data(), width, limit,
                                 out.data());
                    for (int i = 0; i < width; ++i)
                        for (int c = 0; c < channels; ++c)
                            ASSERT_EQ(out[static_cast<std::size_t>(i) * channels + c], row[offsets[i] + c])
                                << "channels " << channels << " width " << width << " source " << sourceWidth
                                << " gathered " << limit << " pixel " << i;
                    for (std::size_t b = static_cast<std::size_t>(width) * channels; b < out.size(); ++b)
                        ASSERT_EQ(out[b], 0xA5) << "written past the row, channels " << channels << " width " << width;
                }
            }
}

} // namespace nearest_rows_8u_test
