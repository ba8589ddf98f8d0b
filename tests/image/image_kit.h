#pragma once
// Test kit of the image tests: images whose frame sits against inaccessible
// guard pages (so any read or write past the first or the last byte faults),
// whose row padding holds sentinel bytes checked after the call, and whose
// alpha elements can be filled with sentinels; plus reproducible random fills.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <random>
#include <type_traits>
#include <vector>

#include "tests/support/guarded_bytes.h"

namespace image_test {

using testsupport::GuardedBytes;
using testsupport::kSentinel;

// An image of width x height pixels of `elements` T each, rows padElements
// elements apart beyond the pixels, the whole frame between guard pages.
template <class T>
class GuardedImage {
public:
    GuardedImage(int width, int height, int elements, int padElements = 3, bool atEnd = true)
        : width_(width),
          height_(height),
          elements_(elements),
          step_(static_cast<int>(sizeof(T)) * (width * elements + padElements)),
          block_(static_cast<std::size_t>(step_) * (height - 1) + sizeof(T) * width * elements, atEnd)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        FillPaddingSentinel();
    }

    T* data() const { return reinterpret_cast<T*>(block_.data()); }
    int step() const { return step_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int elements() const { return elements_; }
    T* row(int y) const { return reinterpret_cast<T*>(block_.data() + static_cast<std::ptrdiff_t>(step_) * y); }
    T& at(int x, int y, int e = 0) const { return row(y)[x * elements_ + e]; }
    T* pixel(int x, int y) const { return row(y) + x * elements_; }

    // Padding and slack bytes still hold their sentinels.
    bool GuardsIntact() const
    {
        const std::size_t rowBytes = sizeof(T) * width_ * elements_;
        for (int y = 0; y + 1 < height_; ++y)
            for (std::size_t b = rowBytes; b < static_cast<std::size_t>(step_); ++b)
                if (block_.data()[static_cast<std::size_t>(step_) * y + b] != kSentinel) return false;
        return block_.SlackIntact();
    }

    template <class Rng>
    void FillRandom(Rng& rng, double lo, double hi)
    {
        for (int y = 0; y < height_; ++y)
            for (int i = 0; i < width_ * elements_; ++i)
                row(y)[i] = RandomValue(rng, lo, hi);
    }
    void Fill(T value)
    {
        for (int y = 0; y < height_; ++y)
            for (int i = 0; i < width_ * elements_; ++i)
                row(y)[i] = value;
    }
    // Copy of the pixel elements only (no padding).
    std::vector<T> Pixels() const
    {
        std::vector<T> v;
        for (int y = 0; y < height_; ++y)
            v.insert(v.end(), row(y), row(y) + width_ * elements_);
        return v;
    }

    template <class Rng>
    static T RandomValue(Rng& rng, double lo, double hi)
    {
        if constexpr (std::is_integral_v<T>) {
            std::uniform_int_distribution<long long> d(static_cast<long long>(lo), static_cast<long long>(hi));
            return static_cast<T>(d(rng));
        } else {
            std::uniform_real_distribution<double> d(lo, hi);
            return static_cast<T>(d(rng));
        }
    }

private:
    void FillPaddingSentinel() { std::memset(block_.data(), kSentinel, block_.size()); }

    int width_, height_, elements_, step_;
    GuardedBytes block_;
};

// The full value range of an element type used by random fills.
template <class T>
constexpr double kFullLow = std::is_integral_v<T> ? static_cast<double>(std::numeric_limits<T>::min()) : -1000.0;
template <class T>
constexpr double kFullHigh = std::is_integral_v<T> ? static_cast<double>(std::numeric_limits<T>::max()) : 1000.0;

} // namespace image_test
