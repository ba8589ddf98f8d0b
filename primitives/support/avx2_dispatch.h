#pragma once
// Hot loops compiled twice, for AVX2 and for the x86-64 baseline, and called
// through a pointer chosen on first use from the processor's features. (Not an
// ifunc: its resolver runs while the program is being loaded, before a
// sanitizer's runtime is ready.) The body is an always-inline function, so
// each copy is vectorised for its own instruction set.

#define OWN_ALWAYS_INLINE inline __attribute__((always_inline))

// Defines `void name params` calling `body args`, compiled for AVX2 and for the
// baseline; the choice is made once.
#define OWN_AVX2_DISPATCHED(name, params, body, args)                                                                  \
    __attribute__((target("avx2"))) static void name##Avx2 params { body args; }                                       \
    static void name##Baseline params { body args; }                                                                   \
    void name params                                                                                                   \
    {                                                                                                                  \
        static void(*const chosen) params = ::own::HasAvx2() ? name##Avx2 : name##Baseline;                            \
        chosen args;                                                                                                   \
    }

#include <cstdlib>
#include <cstring>

namespace own {

enum class SimdLevel { Baseline, Avx2, Avx512 };

// The widest copies the dispatched loops may choose: the processor's, lowered
// by OWN_SIMD_LIMIT ("baseline" or "avx2") so that the narrower copies, which
// a processor with wider vectors never chooses, can be tested on it.
inline SimdLevel SimdLimit()
{
    static const SimdLevel limit = [] {
        const char* value = std::getenv("OWN_SIMD_LIMIT");
        if (value != nullptr && std::strcmp(value, "baseline") == 0) return SimdLevel::Baseline;
        if (value != nullptr && std::strcmp(value, "avx2") == 0) return SimdLevel::Avx2;
        return SimdLevel::Avx512;
    }();
    return limit;
}

inline bool HasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0 && SimdLimit() >= SimdLevel::Avx2;
    }();
    return has;
}

// The AVX-512 subsets the wide copies are built for: foundation, bytes and
// words, double and quad words, and the 128/256-bit forms (processors have
// all four or none of them), lowered by OWN_SIMD_LIMIT.
inline bool HasAvx512()
{
    static const bool has = HasAvx2() && SimdLimit() >= SimdLevel::Avx512 && __builtin_cpu_supports("avx512f") != 0 &&
                            __builtin_cpu_supports("avx512bw") != 0 && __builtin_cpu_supports("avx512dq") != 0 &&
                            __builtin_cpu_supports("avx512vl") != 0;
    return has;
}

} // namespace own
