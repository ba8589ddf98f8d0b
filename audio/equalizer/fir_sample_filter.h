#pragma once
// Runs interleaved audio samples in place through one FIR state per channel,
// a sample at a time, in double precision, saturating to the sample width:
// 8-bit samples are centred on 127 and kept in 0 .. 255; 16-, 24- and 32-bit
// samples are limited symmetrically (±32767, ±8388607, ±2147483647). Results
// are rounded to the nearest integer, halves to even; a NaN result is silence
// and infinities saturate. Other widths are left unchanged.

#include <cstdint>

#include "primitives/binding/ipp_types.h"

void FilterInterleavedSamples(std::uint8_t* AData, std::uint32_t AFrames, std::uint32_t AChannels,
                              std::uint32_t ABitsPerSample, IppsFIRState_64f* const* AStates);
