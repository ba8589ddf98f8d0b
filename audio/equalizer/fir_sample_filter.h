#pragma once
// Runs interleaved audio samples in place through one FIR state per channel,
// a sample at a time, in double precision, saturating to the sample width:
// 8-bit samples are centred on 127 and kept in 0 .. 255; 16-, 24- and 32-bit
// samples are limited symmetrically (±32767, ±8388607, ±2147483647). Results
// are rounded to the nearest integer, halves to even; a NaN result is silence
// and infinities saturate. Other widths are left unchanged.

#include <cstdint>
#include <vector>

#include "primitives/binding/ipp_types.h"
#include "primitives/filters/exact_fir.h"

void FilterInterleavedSamples(std::uint8_t* AData, std::uint32_t AFrames, std::uint32_t AChannels,
                              std::uint32_t ABitsPerSample, IppsFIRState_64f* const* AStates);

// True when FilterInterleavedExact takes samples of ABitsPerSample bits (8 and
// 16: their values fit the exact sums with any sensible taps).
bool ExactFilteringWidth(std::uint32_t ABitsPerSample);

// The same filtering a buffer at a time, from ASource's frames into AData's
// (the same bytes or apart), each output the exact sum of its products
// rounded once to a double: AHistory holds the plan's tap count less one
// samples per channel (channel after channel, oldest first; silence is 0) and
// is moved on past this buffer. AWork is scratch, grown on first use only.
// The plan is made for ABitsPerSample, which ExactFilteringWidth accepts.
void FilterInterleavedExact(const std::uint8_t* ASource, std::uint8_t* AData, std::uint32_t AFrames,
                            std::uint32_t AChannels, std::uint32_t ABitsPerSample, const own::ExactFirPlan& APlan,
                            double* AHistory, std::vector<double>& AWork);

// Reads interleaved frames as the filters see them (8-bit samples less 127):
// AOut gets AFrames values of channel AChannel.
void ReadChannelSamples(const std::uint8_t* AData, std::uint32_t AFrames, std::uint32_t AChannels,
                        std::uint32_t ABitsPerSample, std::uint32_t AChannel, double* AOut);
