/*
 * Checks that three image calls accept 4-byte elements at addresses and row steps that are not
 * multiples of 4. ByteRows lays the elements out in a byte buffer, and each test runs its call
 * once for every entry of kPlacements. The sum and remap tests fill such buffers as input, while
 * the palette test reads one back as output. Expected values are computed from ordinary indexing,
 * independently of the layout.
 */
#include <gtest/gtest.h>

#include "image/geometry/remap.h"
#include "image/pixel/pixel_ops.h"
#include "image/pixel/point_ops.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace unaligned_steps_test {

using namespace own;

namespace {

// Rows of 4-byte elements `step` bytes apart, the first `offset` bytes into a
// byte buffer: neither need be a multiple of 4. Elements go in and out
// through byte copies.
class ByteRows {
public:
    // Each row takes step bytes, and 4 * width more follow the last one. The 0xA5 fill keeps
    // elements the call did not write from reading as zero.
    ByteRows(int width, int height, int step, int offset)
        : step_(step), offset_(offset), bytes_(static_cast<std::size_t>(offset + step * height + 4 * width), 0xA5)
    {}
    Ipp8u* origin() { return bytes_.data() + offset_; }
    // The result may be misaligned for T, so the tests only hand it to the call under test and
    // never dereference it themselves.
    template <class T>
    T* typed()
    {
        return reinterpret_cast<T*>(origin());
    }
    // T must be 4 bytes wide, since exactly 4 are copied here and in Get.
    template <class T>
    void Put(int x, int y, T v)
    {
        std::memcpy(origin() + static_cast<std::ptrdiff_t>(y) * step_ + 4 * x, &v, 4);
    }
    template <class T>
    T Get(int x, int y)
    {
        T v;
        std::memcpy(&v, origin() + static_cast<std::ptrdiff_t>(y) * step_ + 4 * x, 4);
        return v;
    }
    int step() const { return step_; }

private:
    int step_, offset_;
    std::vector<Ipp8u> bytes_;
};

// Steps 4 w + 0 .. 3 and starts 0 .. 3 bytes into the buffer.
struct Placement {
    int extra, offset;
};
// With an odd extra the alignment shifts from row to row: {1, 2} at width 9 gives step 37, so rows
// start 2, 39, 76 and 113 bytes in.
const Placement kPlacements[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 1}};

TEST(ImageUnalignedSteps, FloatSumReadsElementsAtAnyStep)
{
    constexpr int kWidth = 9, kHeight = 4;
    for (const Placement& p : kPlacements) {
        ByteRows rows(kWidth, kHeight, 4 * kWidth + p.extra, p.offset);
        double exact = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const float v = static_cast<float>(x * 3 - y * 7 + 1); // small integers: the sum is exact
                rows.Put(x, y, v);
                exact += v;
            }
        Ipp64f sum = 0;
        ASSERT_EQ(ippiSum_32f_C1R(rows.typed<Ipp32f>(), rows.step(), {kWidth, kHeight}, &sum, 0), StatusOk);
        EXPECT_EQ(sum, exact) << "step " << rows.step() << " offset " << p.offset;
    }
}

TEST(ImageUnalignedSteps, PaletteWritesElementsAtAnyStep)
{
    constexpr int kWidth = 11, kHeight = 3, kBits = 3;
    Ipp32u palette[1 << kBits];
    // The four bytes of an entry differ, so an element written at a shifted position does not
    // match.
    for (int i = 0; i < (1 << kBits); ++i)
        palette[i] = 0x01020304u * static_cast<Ipp32u>(i + 1);
    std::vector<Ipp8u> src(static_cast<std::size_t>(kWidth) * kHeight);
    std::mt19937 rng(132);
    for (Ipp8u& v : src)
        v = static_cast<Ipp8u>(rng());
    for (const Placement& p : kPlacements) {
        ByteRows dst(kWidth, kHeight, 4 * kWidth + p.extra, p.offset);
        ASSERT_EQ(ippiLUTPalette_8u32u_C1R(src.data(), kWidth, dst.typed<Ipp32u>(), dst.step(), {kWidth, kHeight},
                                           palette, kBits),
                  StatusOk);
        // Source bytes span 0 to 255 but the palette has 8 entries, so the low three bits are
        // expected to select one: 0xFD picks entry 5.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                EXPECT_EQ(dst.Get<Ipp32u>(x, y), palette[src[y * kWidth + x] & 7]) << x << " " << y;
    }
}

TEST(ImageUnalignedSteps, RemapReadsItsMapsAtAnyStep)
{
    constexpr int kSrc = 8, kWidth = 6, kHeight = 5;
    std::vector<Ipp8u> src(kSrc * kSrc);
    // The largest value is 3 * 63 + 1 = 190, so no two pixels share a value and a wrong position
    // shows.
    for (int i = 0; i < kSrc * kSrc; ++i)
        src[i] = static_cast<Ipp8u>(3 * i + 1);
    for (const Placement& p : kPlacements) {
        ByteRows xs(kWidth, kHeight, 4 * kWidth + p.extra, p.offset);
        // The two maps always differ in step and offset: {3, 1} gives xs step 27 at offset 1, and
        // ys step 24 at offset 3.
        ByteRows ys(kWidth, kHeight, 4 * kWidth + (p.extra + 1) % 4, (p.offset + 2) % 4);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Whole-pixel positions: nearest sampling copies those pixels.
                xs.Put(x, y, static_cast<float>((x * 5 + y) % kSrc));
                ys.Put(x, y, static_cast<float>((y * 3 + x) % kSrc));
            }
        std::vector<Ipp8u> dst(static_cast<std::size_t>(kWidth) * kHeight, 0);
        ASSERT_EQ(ippiRemap_8u_C1R(src.data(), {kSrc, kSrc}, kSrc, {0, 0, kSrc, kSrc}, xs.typed<Ipp32f>(), xs.step(),
                                   ys.typed<Ipp32f>(), ys.step(), dst.data(), kWidth, {kWidth, kHeight}, 1),
                  StatusOk);
        // For x = 2, y = 3 the maps hold 5 and 3, so the pixel expected is src[29], which is 88.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                EXPECT_EQ(dst[y * kWidth + x], src[((y * 3 + x) % kSrc) * kSrc + (x * 5 + y) % kSrc])
                    << x << " " << y << " map steps " << xs.step() << ", " << ys.step();
    }
}

} // namespace
} // namespace unaligned_steps_test
