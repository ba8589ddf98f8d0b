#pragma once
// How many times each of the 256 byte values occurs in a one-byte-a-pixel
// image: the counting behind the one-channel histogram.

#include "image/common/image_types.h"

namespace own {

// counts[v] is set to the number of samples equal to v in the roi.
void CountBytes(const Ipp8u* src, int srcStep, ImageSize roi, Ipp32s counts[256]);

} // namespace own
