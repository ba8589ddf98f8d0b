#include <gtest/gtest.h>

#include "image/copy/set_copy.h"
#include "tests/image/image_kit.h"

#include <random>
#include <string>

namespace copy_in_place_test {

using namespace own;
using image_test::GuardedImage;

namespace {

using Copy = IppStatus (*)(const Ipp8u*, int, Ipp8u*, int, IppiSize);

IppStatus CopyRowsOfBytes(const Ipp8u* s, int ss, Ipp8u* d, int ds, IppiSize roi)
{
    return CopyRows_8u(s, ss, d, ds, roi.width, roi.height);
}

TEST(ImageCopyInPlace, TheSameImageInAndOutIsLeftAsItWas)
{
    // The copies whose source and destination layouts agree.
    const struct {
        std::string what;
        Copy copy;
        int elements; // bytes a pixel
    } copies[] = {{"C3", ippiCopy_8u_C3R, 3},
                  {"AC4", ippiCopy_8u_AC4R, 4},
                  {"C4C", ippiCopy_8u_C4CR, 4},
                  {"rows of bytes", CopyRowsOfBytes, 1}};
    const IppiSize sizes[] = {{1, 1}, {7, 3}, {64, 5}};
    std::mt19937 rng(132);
    for (const auto& c : copies)
        for (const IppiSize roi : sizes)
            for (int pad : {0, 5}) {
                GuardedImage<Ipp8u> image(roi.width, roi.height, c.elements, pad);
                image.FillRandom(rng, 0, 255);
                const auto before = image.Pixels();
                EXPECT_EQ(c.copy(image.data(), image.step(), image.data(), image.step(), roi), StatusOk) << c.what;
                EXPECT_EQ(image.Pixels(), before) << c.what << " " << roi.width << " x " << roi.height;
                EXPECT_TRUE(image.GuardsIntact()) << c.what;
            }
}

} // namespace
} // namespace copy_in_place_test
