#pragma once
// Plays a "Demo.wav" to its end through the road read from its stored
// description, on the virtual device with a stepped master clock, a buffer
// every clock period, and keeps what the play left behind. The player's file
// side may be made to give short reads, so every buffer is topped up from
// further reads as when a file gives fewer frames than asked.

#include <cstdint>
#include <string>
#include <vector>

namespace roadtest {

using Bytes = std::vector<std::uint8_t>;

enum class Reads { whole, cutShort };

// What one play of a "Demo.wav" left behind.
struct Played {
    Bytes output;    // "Output.wav"
    Bytes sent;      // what the device took
    int spectra = 0; // the scope's first channel
    std::vector<double> lastSpectrum;
    int shortReads = 0;  // reads the player's file side gave short
    std::string refusal; // what reached the application's handler as the road was made: the player's refusal
};

// ADemo played in a working folder of its own; AFrames the frames it plays to.
Played Play(const Bytes& ADemo, int AFrames, Reads AReads = Reads::whole);

// A chunk's payload in a RIFF wave file, from a plain walk; empty when absent.
Bytes ChunkOf(const Bytes& AFile, const char* AId);

} // namespace roadtest
