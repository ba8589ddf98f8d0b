#include <gtest/gtest.h>

#include "image/geometry/kernels/running_sums.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace running_sums_test {
namespace {

std::uint64_t Bits(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

struct SumCase {
    const char* what;
    double start, step;
    int n;
};

} // namespace

// The running sums against the plain loop, bit for bit, with the sum after
// the last: sums that cross powers of two (where the spacing of doubles
// changes) upward, downward, mid-group and through zero; steps that round to
// the spacing as a tie; signed zeros; overflow, infinities and NaN; lengths
// around the group of four and the restart after a failing group.
TEST(WarpAffineRunningSums, EveryValueIsThePlainLoopsSum)
{
    constexpr double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const double u = std::ldexp(1.0, -52);
    const SumCase cases[] = {
        {"from zero through many powers of two", 0.0, 0.1, 300},
        {"rotation row across 1024", 1000.3, 0.99981, 256},
        {"rotation row downward", 10.3, -0.0191, 256},
        {"downward through zero", 5.0, -0.0195, 600},
        {"across 2048 within a group", 2047.9, 0.0001, 256},
        {"negative upward through zero", -3.3, 0.07, 100},
        {"down onto a power of two, rounding finer below", 1.0 + 16 * u, -1.3 * u, 40},
        {"up onto a power of two", 2.0 - 16 * u, 1.3 * u, 40},
        {"step under half the spacing", 1.0, std::ldexp(1.0, -54), 40},
        {"step a tie at an odd start", 1.0 + u, std::ldexp(1.0, -53), 40},
        {"step a tie and a half", 3.0, 1.5 * u, 40},
        {"step of three ties", 1.0, 3 * std::ldexp(1.0, -53), 40},
        {"negative zero start", -0.0, 0.25, 20},
        {"negative zeros", -0.0, -0.0, 20},
        {"positive zero step", 7.5, 0.0, 20},
        {"overflow", 1e308, 1e307, 40},
        {"infinite start", inf, 1.0, 20},
        {"not a number start", nan, 1.0, 20},
        {"not a number step", 2.0, nan, 20},
        {"tiny numbers", 0.0, std::ldexp(1.0, -1070), 200},
        {"huge steps", 1.0, 1e17, 50},
        {"empty", 4.0, 0.5, 0},
        {"one", 4.0, 0.5, 1},
        {"three", 4.0, 0.5, 3},
        {"seven", 4.0, 0.5, 7},
        {"eight", 4.0, 0.5, 8},
        {"nine", 4.0, 0.5, 9},
        {"a chunk", 12.25, 0.75, 255},
    };
    for (const SumCase& c : cases) {
        std::vector<double> got(static_cast<std::size_t>(c.n) + 1, 99.0), want(got.size(), 99.0);
        double s = c.start;
        for (int k = 0; k < c.n; ++k, s += c.step)
            want[k] = s;
        const double after = RunningSums(c.start, c.step, c.n, got.data());
        EXPECT_EQ(Bits(after), Bits(s)) << c.what;
        for (std::size_t k = 0; k < got.size(); ++k)
            if (Bits(got[k]) != Bits(want[k])) {
                ADD_FAILURE() << c.what << ": sum " << k << " is " << got[k] << ", the loop's " << want[k];
                break;
            }
    }
}

// Random rows of positions as the warps sum them: starts and steps of either
// sign over several powers of two, lengths around the chunks, whole and in
// pieces.
TEST(WarpAffineRunningSums, RandomRowsAreThePlainLoopsSums)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> magnitude(-12.0, 13.0), fraction(-1.0, 1.0);
    std::uniform_int_distribution<int> length(0, 300);
    std::vector<double> got(301), want(301);
    for (int i = 0; i < 3000; ++i) {
        const double start = std::ldexp(fraction(rng), static_cast<int>(magnitude(rng)));
        const double step = std::ldexp(fraction(rng), static_cast<int>(magnitude(rng)) / 3);
        const int n = length(rng);
        double s = start;
        for (int k = 0; k < n; ++k, s += step)
            want[k] = s;
        const double after = RunningSums(start, step, n, got.data());
        ASSERT_EQ(Bits(after), Bits(s)) << "start " << start << " step " << step << " n " << n;
        for (int k = 0; k < n; ++k)
            ASSERT_EQ(Bits(got[k]), Bits(want[k])) << "start " << start << " step " << step << " sum " << k;
        // The same row in pieces of 1 to 80 sums, the stretch carried from
        // piece to piece.
        std::fill(got.begin(), got.end(), 99.0);
        RunningSum sum{start};
        for (int at = 0; at < n;) {
            const int piece = std::min(n - at, 1 + static_cast<int>(rng() % 80));
            NextSums(sum, step, piece, got.data() + at);
            at += piece;
        }
        ASSERT_EQ(Bits(sum.value), Bits(s)) << "in pieces: start " << start << " step " << step << " n " << n;
        for (int k = 0; k < n; ++k)
            ASSERT_EQ(Bits(got[k]), Bits(want[k])) << "in pieces: start " << start << " step " << step << " sum " << k;
    }
}

} // namespace running_sums_test
