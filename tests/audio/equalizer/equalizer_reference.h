#pragma once
// An equaliser written out plainly for the tests: windowed-sinc taps from the
// textbook formulas (Hamming window 0.54 − 0.46·cos(2πn/(N−1))), summed by
// band gain, and a direct-form FIR over each channel's history with zero
// initial state, rounded and clamped per sample width.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace eqref {

// The band frequencies of the demo's five-band equaliser.
inline const std::vector<double> kFreqs{31.25, 62.5, 125, 250, 500};

inline double Hamming(int n, int N)
{
    return N == 1 ? 1.0 : 0.54 - 0.46 * std::cos(2 * std::numbers::pi * n / (N - 1));
}

// Ideal low-pass of normalised cutoff fc (1 = Nyquist), windowed.
inline std::vector<double> LowPass(int N, double fc)
{
    std::vector<double> h(N);
    const int M = (N - 1) / 2;
    for (int n = 0; n < N; ++n) {
        const int k = n - M;
        const double x = k * std::numbers::pi;
        h[n] = (k == 0 ? fc : std::sin(fc * x) / x) * Hamming(n, N);
    }
    return h;
}

inline std::vector<double> BandPass(int N, double fl, double fh)
{
    std::vector<double> h(N);
    const int M = (N - 1) / 2;
    for (int n = 0; n < N; ++n) {
        const int k = n - M;
        const double x = k * std::numbers::pi;
        h[n] = (k == 0 ? fh - fl : (std::sin(fh * x) - std::sin(fl * x)) / x) * Hamming(n, N);
    }
    return h;
}

// Inverted low-pass scaled to gain 1 at Nyquist (centre index even).
inline std::vector<double> HighPass(int N, double fc)
{
    auto h = LowPass(N, fc);
    double nyquist = 0;
    for (int n = 0; n < N; ++n) {
        h[n] = -h[n];
        nyquist += (n % 2 ? -h[n] : h[n]);
    }
    h[(N - 1) / 2] += 1;
    nyquist += 1;
    for (double& t : h)
        t /= std::fabs(nyquist);
    return h;
}

// Octave bands from `freqs` (ascending) with `gains`; edges a third of the
// way up each gap, kept as floats.
inline std::vector<double> EqualizerTaps(int N, const std::vector<double>& freqs, const std::vector<double>& gains,
                                         double rate)
{
    const std::size_t n = freqs.size();
    std::vector<double> taps(N, 0.0);
    auto add = [&](const std::vector<double>& h, double g) {
        for (int i = 0; i < N; ++i)
            taps[i] += h[i] * g;
    };
    const double low = static_cast<float>(freqs[0] + (freqs[1] - freqs[0]) / 3);
    add(LowPass(N, 2 * low / rate), gains[0]);
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const double w =
            static_cast<float>((freqs[k] - freqs[k - 1]) * (freqs[k + 1] - freqs[k]) / (freqs[k + 1] - freqs[k - 1]));
        add(BandPass(N, 2 * (freqs[k] - w) / rate, 2 * (freqs[k] + w) / rate), gains[k]);
    }
    const double high = static_cast<float>(freqs[n - 2] + (freqs[n - 1] - freqs[n - 2]) / 3);
    add(HighPass(N, 2 * high / rate), gains[n - 1]);
    return taps;
}

// Filters interleaved integer samples (all channels) from zero history:
// each output summed in extended precision, limited to [ALow, AHigh] and
// rounded to the nearest integer, halves to even. Extended precision keeps
// the sum of 41 products of 32-bit samples within a hundred-millionth of a
// unit; a double sum can be off by some millionths, and rounds more outputs
// the other way than the equaliser's own sums do.
template <class T>
std::vector<T> FilterInterleaved(const std::vector<T>& in, int channels, const std::vector<double>& taps, double ALow,
                                 double AHigh)
{
    std::vector<T> out(in.size());
    const int frames = static_cast<int>(in.size()) / channels;
    for (int c = 0; c < channels; ++c)
        for (int f = 0; f < frames; ++f) {
            long double y = 0;
            for (int t = 0; t < static_cast<int>(taps.size()) && t <= f; ++t)
                y += static_cast<long double>(taps[t]) * static_cast<long double>(in[(f - t) * channels + c]);
            const long double limited = std::clamp<long double>(y, ALow, AHigh);
            out[f * channels + c] = static_cast<T>(std::nearbyint(limited));
        }
    return out;
}

// Filters interleaved 16-bit samples (all channels) from zero history.
inline std::vector<std::int16_t> Filter16(const std::vector<std::int16_t>& in, int channels,
                                          const std::vector<double>& taps)
{
    return FilterInterleaved(in, channels, taps, -32767.0, 32767.0);
}

} // namespace eqref
