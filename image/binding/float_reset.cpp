#include "image/binding/float_reset.h"

#include <cfenv>

void ResetFloatingPoint()
{
#if defined(__x86_64__) || defined(__i386__)
    // x87: fninit masks every exception, rounds to nearest, selects the 64-bit
    // significand, clears the flags and empties the register stack.
    asm volatile("fninit");
    // SSE: the power-on control word (all masked, round to nearest, flags clear).
    unsigned int mxcsr = 0x1F80;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
#else
    std::fesetenv(FE_DFL_ENV);
#endif
}
