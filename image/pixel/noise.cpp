// Additive noise: a lagged subtract-with-borrow generator combined with a
// linear congruential one, started afresh from the caller's seed by every call
// and handing the last state back as the next seed. Uniform noise scales the
// raw value into the bounds; Gaussian noise draws pairs by the polar method.

#include "image/common/math_helpers.h"
#include "image/pixel/point_ops.h"
#include "primitives/image_side/image_rows.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace own {
namespace {

const double kScale32 = std::bit_cast<double>(std::uint64_t{0x3DF0000000000007}); // just above 2^-32
const double kScale31 = std::bit_cast<double>(std::uint64_t{0x3DFFFFFFFFFFFD09}); // just below 2^-31

class NoiseGenerator {
public:
    explicit NoiseGenerator(std::uint32_t seed)
        : x0_(seed), x1_(69069u * x0_ + 1013904243u), x2_(69069u * x1_ + 1013904243u)
    {}
    std::int32_t Next()
    {
        y_ = 69069u * y_ + 1013904243u;
        std::uint32_t t = x1_ + static_cast<std::uint32_t>(borrow_) - x2_;
        borrow_ = static_cast<std::int32_t>(t) < 0 ? -1 : 0;
        t -= static_cast<std::uint32_t>(borrow_) & 18u;
        x2_ = x1_;
        x1_ = x0_;
        x0_ = t;
        return static_cast<std::int32_t>(t + y_);
    }
    std::uint32_t Seed() const { return x0_; }

private:
    std::uint32_t x0_, x1_, x2_;
    std::int32_t borrow_ = -1;
    std::uint32_t y_ = 1131199209u;
};

Ipp8u AddSaturated(Ipp8u sample, int n)
{
    int v = sample + n;
    if (v >= 255) v = 255;
    if (v <= 0) v = 0;
    return static_cast<Ipp8u>(v);
}

struct Uniform {
    double scale, mid;
    Uniform(Ipp8u low, Ipp8u high) : scale((high - low) * kScale32), mid((low + high) * 0.5) {}
    int operator()(NoiseGenerator& g) { return static_cast<int>(std::trunc(g.Next() * scale + mid)); }
};

struct Gauss {
    double mean, deviation;
    bool pending = false;
    double m = 0, u2 = 0;
    Gauss(Ipp8u mu, Ipp8u sigma) : mean(mu), deviation(sigma) {}
    int operator()(NoiseGenerator& g)
    {
        if (pending) {
            pending = false;
            return static_cast<int>(std::trunc((deviation * m) * u2 + mean));
        }
        double u1, s;
        do {
            u1 = g.Next() * kScale31;
            u2 = g.Next() * kScale31;
            s = u1 * u1 + u2 * u2;
        } while (!(s < 1.0) || s == 0.0);
        m = SqrtDouble(-2.0 * LogDouble(s) / s);
        pending = true;
        return static_cast<int>(std::trunc((deviation * m) * u1 + mean));
    }
};

// Pixel: bytes a pixel; Channels: the leading ones that get noise. Samples
// are visited row by row, left to right; the generator runs on across rows.
template <class Noise, int Pixel, int Channels>
IppStatus AddNoise(Ipp8u* image, int step, ImageSize roi, Ipp8u first, Ipp8u second, unsigned int* seed)
{
    if (Pixel > 1 && Pixel == Channels && roi.width <= 0)
        return StatusSizeError; // the interleaved forms widen the row first
    if (image == nullptr || seed == nullptr) return StatusNullPointer;
    if (roi.height <= 0 || roi.width <= 0) return StatusSizeError;
    if (step <= 0) return StatusStepError;
    NoiseGenerator generator(*seed);
    Noise noise(first, second);
    for (int y = 0; y < roi.height; ++y) {
        Ipp8u* row = RowAt(image, step, y);
        for (int x = 0; x < roi.width; ++x)
            for (int c = 0; c < Channels; ++c)
                row[x * Pixel + c] = AddSaturated(row[x * Pixel + c], noise(generator));
    }
    *seed = generator.Seed();
    return StatusOk;
}

} // namespace

#define OWN_NOISE(name, noise, pixel, channels)                                                                        \
    IppStatus name(Ipp8u* p, int step, ImageSize roi, Ipp8u a, Ipp8u b, unsigned int* seed)                            \
    {                                                                                                                  \
        return AddNoise<noise, pixel, channels>(p, step, roi, a, b, seed);                                             \
    }
OWN_NOISE(ippiAddRandUniform_Direct_8u_C1IR, Uniform, 1, 1)
OWN_NOISE(ippiAddRandUniform_Direct_8u_C3IR, Uniform, 3, 3)
OWN_NOISE(ippiAddRandUniform_Direct_8u_C4IR, Uniform, 4, 4)
OWN_NOISE(ippiAddRandUniform_Direct_8u_AC4IR, Uniform, 4, 3)
OWN_NOISE(ippiAddRandGauss_Direct_8u_C1IR, Gauss, 1, 1)
OWN_NOISE(ippiAddRandGauss_Direct_8u_C3IR, Gauss, 3, 3)
OWN_NOISE(ippiAddRandGauss_Direct_8u_C4IR, Gauss, 4, 4)
OWN_NOISE(ippiAddRandGauss_Direct_8u_AC4IR, Gauss, 4, 3)
#undef OWN_NOISE

} // namespace own
