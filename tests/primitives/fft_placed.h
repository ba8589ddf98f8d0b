/*
 * Runs transforms between arrays at chosen distances past a 64-byte line and requires the result
 * not to depend on the distance. Each check takes one result as its baseline and compares the
 * others with it, so a mismatch is tied to the placement named in the trace. The first two checks
 * also measure against the long-double reference; the last relies on its on-line result and looks
 * at the bytes around the output instead. Placed supplies the arrays, except for that guarded
 * output, which sits in a larger buffer of its own.
 */
#pragma once
// The placement checks of the FFT tests: transforms from and into arrays
// placed anywhere in a cache line, for one order each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "primitives/fft/fft_complex.h"
#include "primitives/fft/fft_real.h"
#include "tests/primitives/fft_reference.h"

namespace fft_test {

// Room for `bytes` starting `offset` bytes past a cache line.
class Placed {
public:
    // Of the 128 spare bytes up to 63 go to reaching a line and the rest must cover the offset,
    // which can therefore be at most 65; the checks here stay at 56 or below.
    Placed(std::size_t bytes, std::size_t offset) : storage_(bytes + 128)
    {
        const auto line = (reinterpret_cast<std::uintptr_t>(storage_.data()) + 63) & ~std::uintptr_t{63};
        at_ = reinterpret_cast<unsigned char*>(line + offset);
    }
    template <class T>
    T* As() const
    {
        // The pointer is writable even from a const Placed, because only the pointer member is
        // const, not the bytes it refers to. The checks fill and overwrite const objects this way.
        return reinterpret_cast<T*>(at_);
    }

private:
    std::vector<unsigned char> storage_;
    // Points into storage_, so it holds only while that vector keeps its buffer.
    unsigned char* at_;
};

// Steps of 16 bytes, the size of one Ipp64fc: the four places in a line where a 16-byte aligned
// complex array can start.
constexpr std::size_t kOffsets[] = {0, 16, 32, 48};

// The complex transforms of the order from and into arrays at every placement
// in a cache line, and in place: the reference, and the same bits everywhere.
inline void CheckComplexAtEveryPlacement(int order)
{
    const std::size_t n = Points(order), bytes = n * sizeof(Ipp64fc);
    const std::vector<Ipp64fc> x = RandomComplex(n, 3000 + order);
    IppsFFTSpec_C_64fc* spec = nullptr;
    ASSERT_EQ(own::ippsFFTInitAlloc_C_64fc(&spec, order, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone), ippStsNoErr);
    for (const bool inverse : {false, true}) {
        const std::vector<LComplex> reference = ReferenceDft(Widen(x), inverse);
        // Starts empty for each direction. The run with both arrays at +0 fills it, and the other
        // 15 combinations and the in-place runs must match its bits.
        std::vector<Ipp64fc> first;
        for (const std::size_t srcOffset : kOffsets) {
            for (const std::size_t dstOffset : kOffsets) {
                SCOPED_TRACE(testing::Message() << "order " << order << (inverse ? " inverse" : " forward")
                                                << ", source at +" << srcOffset << ", result at +" << dstOffset);
                const Placed src(bytes, srcOffset), dst(bytes, dstOffset);
                std::memcpy(src.As<Ipp64fc>(), x.data(), bytes);
                const auto run = [&](const Ipp64fc* from, Ipp64fc* to) {
                    return inverse ? own::ippsFFTInv_CToC_64fc(from, to, spec, nullptr)
                                   : own::ippsFFTFwd_CToC_64fc(from, to, spec, nullptr);
                };
                ASSERT_EQ(run(src.As<Ipp64fc>(), dst.As<Ipp64fc>()), ippStsNoErr);
                EXPECT_LE(RelativeRms(dst.As<Ipp64fc>(), reference, 1.0L), Tolerance(order));
                if (first.empty()) {
                    first.assign(dst.As<Ipp64fc>(), dst.As<Ipp64fc>() + n);
                } else {
                    EXPECT_EQ(std::memcmp(dst.As<Ipp64fc>(), first.data(), bytes), 0) << "differs from +0";
                }
                // An in-place run has no separate source, so doing it only during the first source
                // offset covers each of the four placements once. dst has already been compared
                // and can be overwritten.
                if (srcOffset == 0) {
                    // In place at the result's placement.
                    std::memcpy(dst.As<Ipp64fc>(), x.data(), bytes);
                    ASSERT_EQ(run(dst.As<Ipp64fc>(), dst.As<Ipp64fc>()), ippStsNoErr);
                    EXPECT_EQ(std::memcmp(dst.As<Ipp64fc>(), first.data(), bytes), 0) << "in place differs";
                }
            }
        }
    }
    EXPECT_EQ(own::ippsFFTFree_C_64fc(spec), ippStsNoErr);
}

// The same for the real transforms, source and result at one placement.
inline void CheckRealAtEveryPlacement(int order)
{
    const std::size_t n = Points(order), bins = n / 2 + 1;
    const std::vector<double> x = RandomReal(n, 4000 + order);
    const std::vector<LComplex> spectrum = ReferenceDft(Widen(x), false);
    const std::vector<double> ccs = Ccs(spectrum, n);
    IppsFFTSpec_R_64f* spec = nullptr;
    ASSERT_EQ(own::ippsFFTInitAlloc_R_64f(&spec, order, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone), ippStsNoErr);
    std::vector<double> firstSpectrum, firstSignal;
    // A double needs only 8-byte alignment, so all eight such starts in a line are tried. Offset 0
    // comes first and sets the baseline.
    for (const std::size_t offset : {0, 8, 16, 24, 32, 40, 48, 56}) {
        SCOPED_TRACE(testing::Message() << "real order " << order << " at +" << offset);
        // The source also gets n + 2 doubles because it later carries the CCS input of the
        // inverse; for the forward transform only the first n are filled.
        const Placed src((n + 2) * sizeof(double), offset), dst((n + 2) * sizeof(double), offset);
        std::memcpy(src.As<double>(), x.data(), n * sizeof(double));
        ASSERT_EQ(own::ippsFFTFwd_RToCCS_64f(src.As<double>(), dst.As<double>(), spec, nullptr), ippStsNoErr);
        EXPECT_LE(RelativeRms(dst.As<Ipp64fc>(), spectrum, 1.0L, bins), Tolerance(order));
        // Copied out now, as the inverse below writes into the same dst.
        const std::vector<double> gotSpectrum(dst.As<double>(), dst.As<double>() + n + 2);

        std::memcpy(src.As<double>(), ccs.data(), (n + 2) * sizeof(double));
        ASSERT_EQ(own::ippsFFTInv_CCSToR_64f(src.As<double>(), dst.As<double>(), spec, nullptr), ippStsNoErr);
        EXPECT_LE(RelativeRms(dst.As<double>(), x, static_cast<long double>(n)), Tolerance(order));
        const std::vector<double> gotSignal(dst.As<double>(), dst.As<double>() + n);
        if (firstSpectrum.empty()) {
            firstSpectrum = gotSpectrum;
            firstSignal = gotSignal;
        } else {
            EXPECT_EQ(gotSpectrum, firstSpectrum) << "spectrum differs from +0";
            EXPECT_EQ(gotSignal, firstSignal) << "signal differs from +0";
        }
    }
    EXPECT_EQ(own::ippsFFTFree_R_64f(spec), ippStsNoErr);
}

// A result off a cache line is worked on whole lines from the line start
// before it; nothing outside the result may be touched, its first and last
// values must land where they belong, and every scaling must give the bits of
// the same transform into an array on a line.
inline void CheckResultsOffALineTouchNothing(int order)
{
    constexpr unsigned char kGuard = 0xa5;
    constexpr std::size_t kRoom = 192; // guarded bytes on each side
    const int flags[] = {IPP_FFT_NODIV_BY_ANY, IPP_FFT_DIV_FWD_BY_N, IPP_FFT_DIV_INV_BY_N, IPP_FFT_DIV_BY_SQRTN};
    const std::size_t n = Points(order), bytes = n * sizeof(Ipp64fc);
    const std::vector<Ipp64fc> x = RandomComplex(n, 5000 + order);
    for (const int flag : flags) {
        IppsFFTSpec_C_64fc* spec = nullptr;
        ASSERT_EQ(own::ippsFFTInitAlloc_C_64fc(&spec, order, flag, ippAlgHintNone), ippStsNoErr);
        for (const bool inverse : {false, true}) {
            const auto run = [&](const Ipp64fc* from, Ipp64fc* to) {
                return inverse ? own::ippsFFTInv_CToC_64fc(from, to, spec, nullptr)
                               : own::ippsFFTFwd_CToC_64fc(from, to, spec, nullptr);
            };
            // The baseline is made anew for each flag and direction, since both change the values.
            const Placed src(bytes, 0), onLine(bytes, 0);
            std::copy(x.begin(), x.end(), src.As<Ipp64fc>());
            ASSERT_EQ(run(src.As<Ipp64fc>(), onLine.As<Ipp64fc>()), ippStsNoErr);
            for (const std::size_t srcOffset : {0, 16}) {
                // Offset 0 is left out because onLine is that case.
                for (const std::size_t dstOffset : {16, 32, 48}) {
                    SCOPED_TRACE(testing::Message()
                                 << "order " << order << " flag " << flag << (inverse ? " inverse" : " forward")
                                 << ", source at +" << srcOffset << ", result at +" << dstOffset);
                    const Placed from(bytes, srcOffset);
                    std::copy(x.begin(), x.end(), from.As<Ipp64fc>());
                    // The result starts at most 63 + 192 + 48 = 303 bytes in. With 448 spare bytes
                    // that leaves at least 145 guarded bytes after it, and at least 192 + 16 = 208
                    // before it.
                    std::vector<unsigned char> room(bytes + 2 * kRoom + 64, kGuard);
                    const auto line = (reinterpret_cast<std::uintptr_t>(room.data()) + 63) & ~std::uintptr_t{63};
                    auto* at = reinterpret_cast<unsigned char*>(line + kRoom) + dstOffset;
                    ASSERT_EQ(run(from.As<Ipp64fc>(), reinterpret_cast<Ipp64fc*>(at)), ippStsNoErr);
                    EXPECT_EQ(std::memcmp(at, onLine.As<Ipp64fc>(), bytes), 0) << "differs from +0";
                    std::size_t touched = 0;
                    for (unsigned char* p = room.data(); p != room.data() + room.size(); ++p) {
                        // Adds 1 for each byte outside the range from at to at + bytes that no
                        // longer holds the guard value; bytes of the result itself may hold
                        // anything.
                        touched += (p < at || p >= at + bytes) && *p != kGuard;
                    }
                    EXPECT_EQ(touched, 0u) << "bytes outside the result written";
                }
            }
        }
        EXPECT_EQ(own::ippsFFTFree_C_64fc(spec), ippStsNoErr);
    }
}

} // namespace fft_test
