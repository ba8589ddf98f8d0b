#pragma once
// The equaliser's filtering state for one stream: the designed taps, one FIR
// state per channel, and the most recent input frames (half the tap count)
// kept in time order. A settings change only marks the taps for
// recalculation (MarkRecalc takes no lock, so a band setter holding the
// output lock never waits for the delivering thread); the delivering thread
// redesigns before its next buffer and primes the new states with the
// recent history, so the response changes without a gap of silence.
//
// 8- and 16-bit samples are filtered a buffer at a time with every output
// the exact sum of its products rounded once (an exact plan and a history of
// the tap count less one samples per channel); other widths, and taps the
// exact plan cannot hold, go through one FIR state per channel a sample at a
// time.

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "audio/equalizer/equalizer_taps.h"
#include "data/audio/wave_format.h"
#include "primitives/binding/ipp_types.h"
#include "primitives/filters/exact_fir.h"

struct EqualizerFormat {
    std::uint32_t Channels = 0;
    // The container width: 8, 16, 24 or 32 bits are filtered; others pass.
    std::uint32_t BitsPerSample = 0;
    double SampleRate = 0;

    // A stream's: the container width its frames give each channel, whatever
    // its valid bits (a sample is filtered as a value of its container).
    static EqualizerFormat Of(const TKRWaveFormatExtensible& AWaveFormat);
};

struct EqualizerSettings {
    std::vector<TKREqualizerBand> Bands; // the enabled bands, in collection order
    TNZWindowType WindowType = TNZWindowType::wtHamming;
    double Alpha = 1.0;
};

class EqualizerFilterBank {
public:
    static constexpr std::int32_t kNumTaps = 41;

    EqualizerFilterBank() = default;
    ~EqualizerFilterBank();
    EqualizerFilterBank(const EqualizerFilterBank&) = delete;
    EqualizerFilterBank& operator=(const EqualizerFilterBank&) = delete;

    // New taps and states for a stream; the history starts silent.
    void Open(const EqualizerFormat& AFormat, const EqualizerSettings& ASettings);
    void Close();
    bool Opened() const { return FOpened.load(); }

    // Marks the taps for recalculation while the filters are open; safe from
    // any thread, takes no lock.
    void MarkRecalc();
    bool NeedsRecalc() const { return FNeedsRecalc.load(); }

    // Filters AFrames interleaved frames in place, redesigning first (with the
    // settings ASettings gives) when marked. Call with at least two enabled
    // bands; fewer pass buffers through unfiltered.
    void Process(std::uint8_t* AData, std::uint32_t AFrames, const std::function<EqualizerSettings()>& ASettings);
    // The same from ASource's frames into AData's (the same bytes or apart);
    // false, with nothing written, while the filters are closed.
    bool Process(const std::uint8_t* ASource, std::uint8_t* AData, std::uint32_t AFrames,
                 const std::function<EqualizerSettings()>& ASettings);

    const TNZAReal& Taps() const { return FTaps; }
    // The whole frames of the opened format in ABytes: what a buffer of that
    // many bytes can be filtered for, whatever its own header says.
    std::uint32_t FramesIn(std::uint32_t ABytes) const;

private:
    void OpenFilters(const EqualizerSettings& ASettings, bool APrime);
    void FreeStates();
    void RememberInput(const std::uint8_t* AData, std::uint32_t AFrames);
    std::size_t FrameBytes() const;

    EqualizerFormat FFormat;
    TNZAReal FTaps;
    std::vector<IppsFIRState_64f*> FStates;
    own::ExactFirPlan FPlan;           // levels 0: the states filter
    std::vector<double> FExactHistory; // per channel, kNumTaps - 1 samples, oldest first
    std::vector<double> FWork;
    std::vector<std::uint8_t> FHistory; // kNumTaps / 2 frames, oldest first
    std::atomic<bool> FOpened{false};
    std::atomic<bool> FNeedsRecalc{false};
};
