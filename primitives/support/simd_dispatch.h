#pragma once
// The one way the hot loops pick their SIMD copies. A loop is compiled once per
// instruction set it has a copy for, each copy's function marked with one of
// the OWN_TARGET_* sets below, and called through a pointer (or a test) chosen
// on first use from the queries below. (Not an ifunc: its resolver runs while
// the program is being loaded, before a sanitizer's runtime is ready.) Every
// query is lowered by OWN_SIMD_LIMIT ("baseline" or "avx2"), so the narrower
// copies, which a processor with wider vectors never chooses, can be tested on
// it. The body of a dispatched loop is an always-inline function, so each copy
// is vectorised for its own instruction set.

#include <cstdlib>
#include <cstring>

#define OWN_ALWAYS_INLINE inline __attribute__((always_inline))

// The instruction sets of the copies. The AVX-512 copies run only where
// `HasAvx512` holds, i.e. on processors with all four subsets named here; the
// _FMA sets allow fused multiply-adds where the source asks for contraction.
#define OWN_TARGET_SSE3 __attribute__((target("sse3")))
#define OWN_TARGET_SSSE3 __attribute__((target("ssse3")))
#define OWN_TARGET_AVX2 __attribute__((target("avx2")))
#define OWN_TARGET_AVX2_FMA __attribute__((target("avx2,fma")))
#define OWN_TARGET_AVX512_SET "avx512f,avx512bw,avx512dq,avx512vl,avx2"
#define OWN_TARGET_AVX512 __attribute__((target(OWN_TARGET_AVX512_SET)))
#define OWN_TARGET_AVX512_FMA __attribute__((target(OWN_TARGET_AVX512_SET ",fma")))
// Byte permutations across a whole register (VBMI), for the three-byte pixel
// loops; run where `HasAvx512Vbmi` holds.
#define OWN_TARGET_AVX512_VBMI __attribute__((target(OWN_TARGET_AVX512_SET ",avx512vbmi,fma")))

// Defines `void name params` calling `body args`, compiled for AVX2 and for the
// baseline; the choice is made once. The AVX2 copy may use FMA, which only a
// source file that asks for contraction gets.
#define OWN_DISPATCHED(name, params, body, args)                                                                       \
    OWN_TARGET_AVX2_FMA static void name##Avx2 params { body args; }                                                   \
    static void name##Baseline params { body args; }                                                                   \
    void name params                                                                                                   \
    {                                                                                                                  \
        static void(*const chosen) params = ::own::HasAvx2Fma() ? name##Avx2 : name##Baseline;                         \
        chosen args;                                                                                                   \
    }

// The same with a third copy for AVX-512: `wideBody` runs there, `body` in the
// AVX2 copy and `narrowBody` in the baseline (a body templated on its vector
// width runs at the width of each copy).
#define OWN_DISPATCHED_WIDE(name, params, wideBody, body, narrowBody, args)                                            \
    OWN_TARGET_AVX512_FMA static void name##Avx512 params { wideBody args; }                                           \
    OWN_TARGET_AVX2_FMA static void name##Avx2 params { body args; }                                                   \
    static void name##Baseline params { narrowBody args; }                                                             \
    void name params                                                                                                   \
    {                                                                                                                  \
        static void(*const chosen) params = ::own::HasAvx512()    ? name##Avx512                                       \
                                            : ::own::HasAvx2Fma() ? name##Avx2                                         \
                                                                  : name##Baseline;                                    \
        chosen args;                                                                                                   \
    }

namespace own {

enum class SimdLevel { Baseline, Avx2, Avx512 };

// The widest copies the dispatched loops may choose: the processor's, lowered
// by OWN_SIMD_LIMIT.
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

// SSE3 and SSSE3 copies count as above the baseline: OWN_SIMD_LIMIT=baseline
// keeps them out too.
inline bool HasSse3()
{
    static const bool has = SimdLimit() != SimdLevel::Baseline && __builtin_cpu_supports("sse3") != 0;
    return has;
}

inline bool HasSsse3()
{
    static const bool has = SimdLimit() != SimdLevel::Baseline && __builtin_cpu_supports("ssse3") != 0;
    return has;
}

inline bool HasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0 && SimdLimit() >= SimdLevel::Avx2;
    }();
    return has;
}

inline bool HasAvx2Fma()
{
    static const bool has = HasAvx2() && __builtin_cpu_supports("fma") != 0;
    return has;
}

// The AVX-512 subsets the wide copies are built for: foundation, bytes and
// words, double and quad words, and the 128/256-bit forms (processors have
// all four or none of them), lowered by OWN_SIMD_LIMIT. Every such processor
// has FMA too.
inline bool HasAvx512()
{
    static const bool has = HasAvx2Fma() && SimdLimit() >= SimdLevel::Avx512 &&
                            __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0 &&
                            __builtin_cpu_supports("avx512dq") != 0 && __builtin_cpu_supports("avx512vl") != 0;
    return has;
}

inline bool HasAvx512Vbmi()
{
    static const bool has = HasAvx512() && __builtin_cpu_supports("avx512vbmi") != 0;
    return has;
}

} // namespace own
