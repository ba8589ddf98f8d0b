#include <gtest/gtest.h>

#include "image/arithmetic/const_arith.h"
#include "image/arithmetic/logic_shift.h"
#include "image/arithmetic/scaled_arith.h"
#include "image/colour/colour_models.h"
#include "image/copy/set_copy.h"

#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace unchecked_arguments_test {

using namespace own;

namespace {

// An entry point that takes its rows' steps unchecked, run on a source and a
// destination laid out with one common step (the second source, where there
// is one, is the destination's buffer before the call).
using Run = std::function<IppStatus(const Ipp8u* src, Ipp8u* dst, int step, IppiSize roi)>;

struct UncheckedStep {
    std::string what;
    int pixelBytes;
    Run run;
};

std::vector<UncheckedStep> Entries()
{
    return {
        {"copy C3", 3,
         [](const Ipp8u* s, Ipp8u* d, int step, IppiSize roi) { return ippiCopy_8u_C3R(s, step, d, step, roi); }},
        {"mirror C1 about both axes", 1,
         [](const Ipp8u* s, Ipp8u* d, int step, IppiSize roi) {
             return ippiMirror_8u_C1R(s, step, d, step, roi, ippAxsBoth);
         }},
        {"mirror C1 in place about the vertical axis", 1,
         [](const Ipp8u*, Ipp8u* d, int step, IppiSize roi) {
             return ippiMirror_8u_C1IR(d, step, roi, ippAxsVertical);
         }},
        {"add C1", 1,
         [](const Ipp8u* s, Ipp8u* d, int step, IppiSize roi) {
             return ippiAdd_8u_C1RSfs(s, step, d, step, d, step, roi, 1);
         }},
        {"subtract C3", 3,
         [](const Ipp8u* s, Ipp8u* d, int step, IppiSize roi) {
             return ippiSub_8u_C3RSfs(s, step, d, step, d, step, roi, 0);
         }},
        {"multiply C1", 1,
         [](const Ipp8u* s, Ipp8u* d, int step, IppiSize roi) {
             return ippiMul_8u_C1RSfs(s, step, d, step, d, step, roi, 4);
         }},
        {"RGB to HSV", 3,
         [](const Ipp8u* s, Ipp8u* d, int step, IppiSize roi) { return ippiRGBToHSV_8u_C3R(s, step, d, step, roi); }},
    };
}

std::vector<Ipp8u> Random(std::size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<Ipp8u> v(n);
    for (Ipp8u& b : v)
        b = static_cast<Ipp8u>(rng());
    return v;
}

// Steps of 0 and below are the caller's layout: one row with any step, INT_MIN
// included, is that row alone; a bottom-up image (the last row first, a
// negative step) gives the rows of the same image top-down.
TEST(ImageUncheckedSteps, AnyStepOfOneRowAndBottomUpImagesWork)
{
    constexpr int kWidth = 37, kHeight = 4;
    for (const UncheckedStep& e : Entries()) {
        const int rowBytes = e.pixelBytes * kWidth;
        const auto src = Random(static_cast<std::size_t>(rowBytes) * kHeight, 1);
        const auto dstBefore = Random(static_cast<std::size_t>(rowBytes) * kHeight, 2);
        std::vector<Ipp8u> topDown = dstBefore;
        ASSERT_EQ(e.run(src.data(), topDown.data(), rowBytes, {kWidth, kHeight}), StatusOk) << e.what;

        for (int step : {0, -1, INT_MIN}) {
            std::vector<Ipp8u> oneRow = dstBefore;
            ASSERT_EQ(e.run(src.data(), oneRow.data(), step, {kWidth, 1}), StatusOk) << e.what << " step " << step;
            std::vector<Ipp8u> expected = dstBefore;
            ASSERT_EQ(e.run(src.data(), expected.data(), rowBytes, {kWidth, 1}), StatusOk);
            EXPECT_EQ(oneRow, expected) << e.what << " step " << step;
        }

        // Rows reversed in memory and walked from the last one: the same image.
        std::vector<Ipp8u> srcUp(src.size()), dstUp(src.size());
        for (int y = 0; y < kHeight; ++y)
            for (int i = 0; i < rowBytes; ++i) {
                srcUp[static_cast<std::size_t>(kHeight - 1 - y) * rowBytes + i] = src[y * rowBytes + i];
                dstUp[static_cast<std::size_t>(kHeight - 1 - y) * rowBytes + i] = dstBefore[y * rowBytes + i];
            }
        const std::size_t last = static_cast<std::size_t>(kHeight - 1) * rowBytes;
        ASSERT_EQ(e.run(srcUp.data() + last, dstUp.data() + last, -rowBytes, {kWidth, kHeight}), StatusOk) << e.what;
        for (int y = 0; y < kHeight; ++y)
            for (int i = 0; i < rowBytes; ++i)
                ASSERT_EQ(dstUp[static_cast<std::size_t>(kHeight - 1 - y) * rowBytes + i], topDown[y * rowBytes + i])
                    << e.what << " row " << y << " byte " << i;
    }
}

// Three- and four-channel forms run as rows of bytes: rows of more than
// INT_MAX bytes are taken in strips, so the byte count never overflows, and
// the checks still decide (a nil pointer here).
TEST(ImageUncheckedSteps, RowsPastTheIntRangeOfBytesAreCheckedAlike)
{
    Ipp8u byte = 0;
    const IppiSize wide{1000000000, 2}; // 3 or 4 bytes a pixel pass INT_MAX
    const struct {
        std::string what;
        std::function<IppStatus()> call;
    } cases[] = {
        {"add C3", [&] { return ippiAdd_8u_C3RSfs(&byte, 1, nullptr, 1, &byte, 1, wide, 0); }},
        {"add C4 cleared", [&] { return ippiAdd_8u_C4RSfs(&byte, 1, &byte, 1, nullptr, 1, wide, 12); }},
        {"multiply scaled C3 in place", [&] { return ippiMulScale_8u_C3IR(nullptr, 1, &byte, 1, wide); }},
        {"and C3", [&] { return ippiAnd_8u_C3R(&byte, 1, nullptr, 1, &byte, 1, wide); }},
        {"not C3", [&] { return ippiNot_8u_C3R(nullptr, 1, &byte, 1, wide); }},
        {"not C4 in place", [&] { return ippiNot_8u_C4IR(nullptr, 1, wide); }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.call(), StatusNullPointer) << c.what;
}

} // namespace
} // namespace unchecked_arguments_test
