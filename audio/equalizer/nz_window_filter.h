#pragma once
// Linear-phase FIR design by the windowed-sinc method. Every design makes the
// tap count odd (an even count gets one more tap) and centres the impulse at
// M = (N - 1) / 2; frequencies are normalised to the Nyquist frequency
// (fc = 2 * frequency / sample rate). The low-pass and band-pass taps are not
// normalised; the high-pass is the spectral inversion of a windowed low-pass,
// scaled to gain 1 at the Nyquist frequency. Vector work goes through the
// bound signal entry points.

#include <cstdint>
#include <vector>

#include "data/common/nz_filter_types.h"

using TNZAReal = std::vector<double>;

// Multiplies AData in place by the window (AAlpha: the Blackman and Kaiser
// parameter).
void ApplyWindow(TNZAReal& AData, TNZWindowType AWindowType, double AAlpha);
void DesignLowPass(TNZAReal& AData, std::int32_t ACount, TNZWindowType AWindowType, double ACutoff, double ASampleRate,
                   double AAlpha);
void DesignBandPass(TNZAReal& AData, std::int32_t ACount, TNZWindowType AWindowType, double ALow, double AHigh,
                    double ASampleRate, double AAlpha);
void DesignHighPass(TNZAReal& AData, std::int32_t ACount, TNZWindowType AWindowType, double ACutoff, double ASampleRate,
                    double AAlpha);
