#pragma once
// Hot loops compiled twice, for AVX2 and for the x86-64 baseline, and called
// through a pointer chosen on first use from the processor's features. (Not an
// ifunc: its resolver runs while the program is being loaded, before a
// sanitizer's runtime is ready.) The body is an always-inline function, so
// each copy is vectorised for its own instruction set.

#define OWN_ALWAYS_INLINE inline __attribute__((always_inline))

// Defines `void name params` calling `body args`, compiled for AVX2 and for the
// baseline; the choice is made once.
#define OWN_AVX2_DISPATCHED(name, params, body, args)                                                \
    __attribute__((target("avx2"))) static void name##Avx2 params { body args; }                     \
    static void name##Baseline params { body args; }                                                 \
    void name params                                                                                 \
    {                                                                                                \
        static void(*const chosen) params = ::own::HasAvx2() ? name##Avx2 : name##Baseline;          \
        chosen args;                                                                                 \
    }

namespace own {

inline bool HasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

} // namespace own
