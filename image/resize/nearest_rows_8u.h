#pragma once
// The 8-bit nearest-neighbour resize over whole rows: each destination pixel
// copies the source pixel at its byte offset. With AVX2 the pixels are read
// eight at a time by one gather of four-byte words, so a pixel of fewer than
// four bytes reads past itself: only the first `wordSafe` pixels, whose word
// lies within the source row, are gathered; the rest are copied byte by byte.

#include <cstdint>

namespace own::resize_nearest {

// out[i * channels + c] = row[offsets[i] + c] for i < width, c < channels
// (1, 3 or 4 channels in pixels of as many bytes). The same pixels of `next`
// (the next row to be read, or null) are fetched into the cache meanwhile.
void NearestRow8u(int channels, const std::uint8_t* row, const std::uint8_t* next, const int* offsets, int width,
                  int wordSafe, std::uint8_t* out);

} // namespace own::resize_nearest
