#include <gtest/gtest.h>

#include "image/resize/cubic_rows_8u.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace cubic_rows_8u_test {

using namespace own::resize_cubic;

namespace {

struct ColumnCase {
    float t;
    int taps[4];
};

long double HorizontalCoeff(long double t) { return (t - 1) * t * (1 + t) / 6; }

// The cases every layout walks: a straight ramp's cubic is exactly 1 + t,
// which for a fraction with all 24 bits set lies halfway between two floats,
// where the double sum of rounded weights falls to either side; zero and
// constant taps; fractions tiny, negative, beyond one and two (the edges).
std::vector<ColumnCase> ColumnCases()
{
    std::vector<ColumnCase> cases = {
        {0x1.88162ep-1f, {0, 1, 2, 3}},
        {0x1.f7dba6p-1f, {0, 1, 2, 3}},
        {0x1.4886e4p-2f, {3, 2, 1, 0}},
        {0x1.08ab82p-1f, {0, 1, 2, 3}},
        {0x1.d50c08p-3f, {3, 2, 1, 0}},
        {0x1.ad60eap-1f, {0, 1, 2, 3}},
        {0x1.fffffep-1f, {10, 20, 30, 40}},
        {0x1.000002p-1f, {255, 254, 253, 252}},
        {0.0f, {0, 0, 0, 0}},
        {0.37f, {0, 0, 0, 0}},
        {0.37f, {255, 255, 255, 255}},
        {0.5f, {1, 1, 1, 1}},
        {1e-9f, {0, 0, 0, 1}},
        {1e-9f, {0, 0, 1, 0}},
        {-0.25f, {0, 255, 0, 255}},
        {-1.0f, {7, 0, 0, 0}},
        {1.75f, {255, 0, 255, 0}},
        {2.0f, {9, 8, 7, 6}},
        {0.999999f, {0, 255, 255, 0}},
        {0.5f, {0, 0, 0, 1}},
    };
    std::mt19937 rng(91);
    // Ramps of every slope from bases across the range, and random taps at
    // fractions of 24 significant bits.
    for (int slope = -85; slope <= 85; slope += 17)
        for (int base = 0; base < 256; base += 51) {
            const int last = base + 3 * slope;
            if (last < 0 || last > 255) continue;
            const float mantissa = static_cast<float>((rng() & 0xFFFFFFu) | 0x800000u) / 16777216.0f;
            const float t = std::ldexp(mantissa, -static_cast<int>(rng() % 3));
            cases.push_back({t, {base, base + slope, base + 2 * slope, last}});
        }
    for (int n = 0; n < 20000; ++n) {
        const float t = n % 4 == 0 ? static_cast<float>(rng() % 1000) / 1000.0f
                                   : std::ldexp(static_cast<float>(rng() & 0xFFFFFFu), -24);
        const unsigned range = n % 3 == 0 ? 4 : 256;
        cases.push_back({t,
                         {static_cast<int>(rng() % range), static_cast<int>(rng() % range),
                          static_cast<int>(rng() % range), static_cast<int>(rng() % range)}});
    }
    return cases;
}

// Each case on a pixel of its own in a row of `channels`-byte pixels, its
// channel c taking the taps of case i + c, so that the channels differ; every
// value against the extended evaluation.
void CheckColumns(int channels, const std::vector<ColumnCase>& cases)
{
    const int width = static_cast<int>(cases.size());
    const std::size_t values = static_cast<std::size_t>(width) * channels;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(4 * width + 4) * channels);
    std::vector<int> index(width);
    std::vector<float> frac(width), out(values);
    std::vector<double> weights(4 * values);
    for (int i = 0; i < width; ++i) {
        index[i] = 4 * i + 1;
        frac[i] = cases[i].t;
        double w[4];
        TapWeights(cases[i].t, HorizontalCoeff(cases[i].t), w);
        for (int c = 0; c < channels; ++c) {
            const ColumnCase& source = cases[(i + c) % width];
            for (int q = 0; q < 4; ++q) {
                const std::size_t at = static_cast<std::size_t>(index[i] - 1 + q) * channels + c;
                row[at] = static_cast<std::uint8_t>(source.taps[q]);
                weights[q * values + static_cast<std::size_t>(i) * channels + c] = w[q];
            }
        }
    }
    CubicColumns8u(channels, row.data(), index.data(), frac.data(), weights.data(), values, width, out.data());
    for (int i = 0; i < width; ++i)
        for (int c = 0; c < channels; ++c) {
            const std::uint8_t* p = row.data() + static_cast<std::size_t>(index[i]) * channels + c;
            const long double t = frac[i];
            const float want =
                static_cast<float>(CubicValue(p[-channels], p[0], p[channels], p[2 * channels], t, HorizontalCoeff(t)));
            const float got = out[static_cast<std::size_t>(i) * channels + c];
            ASSERT_EQ(got, want) << "channels " << channels << " case " << i << " t " << frac[i] << " taps "
                                 << int(p[-channels]) << " " << int(p[0]) << " " << int(p[channels]) << " "
                                 << int(p[2 * channels]);
        }
}

} // namespace

TEST(ResizeCubicRows, EveryColumnValueRoundsAsTheExtendedEvaluation)
{
    const auto cases = ColumnCases();
    for (int channels : {1, 3, 4}) {
        CheckColumns(channels, cases);
        // Widths around the chunk of pixels and the vector step.
        for (int width : {1, 3, 5, 63, 64, 65, 130}) {
            const std::vector<ColumnCase> part(cases.begin(), cases.begin() + width);
            CheckColumns(channels, part);
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
}

namespace {

struct RowCase {
    float t;
    float rows[4];
};

// Four float rows whose cubic at t = 1/2 (weights -1/16, 9/16, 9/16, -1/16,
// all exact) lies within about 2^-50 of the point where the byte's rounding
// turns, n - 0.5000001, below it or above it: b holds the nearest float to
// the wanted sum, c the rest.
RowCase NearTurn(int n, bool above)
{
    const long double target = (n - 0.5000001L) * 16 / 9;
    const float b = static_cast<float>(target);
    float c = static_cast<float>(target - b);
    const long double rest = target - b - c;
    if ((rest > 0) == above) c = std::nextafter(c, above ? 1.0f : -1.0f);
    return {0.5f, {0.0f, b, c, 0.0f}};
}

} // namespace

TEST(ResizeCubicRows, EveryRowValueRoundsAsTheExtendedEvaluation)
{
    std::vector<RowCase> cases;
    for (int n = 1; n <= 256; n += 5)
        for (bool above : {false, true})
            cases.push_back(NearTurn(n, above));
    cases.push_back({0.0f, {0, 254.4999f, 0, 0}});
    cases.push_back({0.0f, {0, 0.4999999f, 0, 0}});
    cases.push_back({0.0f, {0, -0.6f, 0, 0}});
    cases.push_back({2.0f, {0, 0, 0, 300.0f}});
    cases.push_back({-0.5f, {-100.0f, 400.0f, -100.0f, 400.0f}});
    cases.push_back({1.5f, {1e-30f, 3e-38f, -255.0f, 417.0f}});
    std::mt19937 rng(92);
    std::uniform_real_distribution<float> value(-200.0f, 460.0f);
    for (int n = 0; n < 3000; ++n) {
        const float t = n % 2 ? std::ldexp(static_cast<float>(rng() & 0xFFFFFFu), -24)
                              : static_cast<float>(rng() % 3001) / 1000.0f - 1.0f;
        cases.push_back({t, {value(rng), value(rng), value(rng), value(rng)}});
    }
    // Each case's t makes a row's weights; its values are those of the cases
    // from it on, so that neighbouring lanes differ. Rows of several lengths,
    // so that values go through the vector steps and the remainder.
    for (std::size_t i = 0; i < cases.size(); ++i)
        for (std::size_t count : {std::size_t{1}, std::size_t{9}, std::size_t{300}}) {
            std::vector<float> planes[4];
            for (int q = 0; q < 4; ++q)
                for (std::size_t v = 0; v < count; ++v)
                    planes[q].push_back(cases[(i + v) % cases.size()].rows[q]);
            const float* rows[4] = {planes[0].data(), planes[1].data(), planes[2].data(), planes[3].data()};
            const long double t = cases[i].t;
            const long double coeff = static_cast<float>((t - 1) * t * (1 + t) / 6);
            double w[4];
            TapWeights(t, coeff, w);
            std::vector<std::uint8_t> out(count, 77);
            CubicRows8u(rows, w, t, coeff, out.data(), count);
            for (std::size_t v = 0; v < count; ++v)
                ASSERT_EQ(out[v], RoundCubic8u(CubicValue(rows[0][v], rows[1][v], rows[2][v], rows[3][v], t, coeff)))
                    << "t " << cases[i].t << " rows " << rows[0][v] << " " << rows[1][v] << " " << rows[2][v] << " "
                    << rows[3][v] << " value " << v << " of " << count;
        }
}

} // namespace cubic_rows_8u_test
