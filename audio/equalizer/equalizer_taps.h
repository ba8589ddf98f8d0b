#pragma once
// The equaliser's tap design: from the enabled bands (frequency, linear
// gain), a windowed low-pass for the lowest band, a band-pass for each middle
// band and a high-pass for the highest, each scaled by its gain and summed.
// Adjacent bands meet a third of the way up the gap between their
// frequencies, so octave-spaced bands tile the spectrum and equal gains of 1
// approximate an all-pass filter.

#include <cstdint>
#include <vector>

#include "audio/equalizer/nz_window_filter.h"

struct TKREqualizerBand {
    double Frequency;
    double Coefficient;
};

// ABands in collection order (only enabled bands); nothing happens with
// fewer than two. ATaps gets ANumTaps (made odd) taps.
void DesignEqualizerTaps(TNZAReal& ATaps, std::vector<TKREqualizerBand> ABands, std::int32_t ANumTaps,
                         TNZWindowType AWindowType, double ASampleRate, double AAlpha);
