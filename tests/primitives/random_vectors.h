/*
 * Draws uniform values from a generator seeded anew in each call, so within one standard library
 * the same length and seed give the same vector; complex elements take the real part first, then
 * the imaginary.
 */
#pragma once
// Reproducible test signals: uniform values in [-1, 1) from a fixed seed.

#include <cstddef>
#include <random>
#include <vector>

#include "primitives/binding/ipp_types.h"

namespace fft_test {

inline std::vector<Ipp64fc> RandomComplex(std::size_t n, unsigned seed)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<Ipp64fc> x(n);
    for (auto& v : x) {
        v.re = u(rng);
        v.im = u(rng);
    }
    return x;
}

inline std::vector<double> RandomReal(std::size_t n, unsigned seed)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> x(n);
    for (auto& v : x) {
        v = u(rng);
    }
    return x;
}

} // namespace fft_test
