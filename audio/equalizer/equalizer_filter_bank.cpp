/*
 * Filters one stream's interleaved frames through taps designed from the equaliser bands. Opening
 * fixes the format and fills the raw input history with silence; each buffer then passes a check
 * for marked settings, is remembered, and is filtered by either the exact plan or the per-channel
 * FIR states, whichever the last design set up. A redesign replaces the taps but keeps the raw
 * history, which primes the new filters. The open flag and the recalculation mark are atomic, so
 * marking needs no lock.
 */
#include "audio/equalizer/equalizer_filter_bank.h"

#include <cstring>

#include "audio/equalizer/fir_sample_filter.h"
#include "primitives/binding/kr_dispatcher.h"

namespace {

// 41 / 2 gives 20 frames, half the 40 earlier samples that 41 taps reach back over.
constexpr std::uint32_t kHistoryFrames = EqualizerFilterBank::kNumTaps / 2;

} // namespace

EqualizerFormat EqualizerFormat::Of(const TKRWaveFormatExtensible& AWaveFormat)
{
    const tWAVEFORMATEX& f = AWaveFormat.Format;
    // Two channels with a block alignment of 8 give 8 * 8 / 2 = 32 bits, even if fewer are valid.
    // Zero channels give width 0 instead of a division by zero.
    return {f.nChannels, f.nChannels ? f.nBlockAlign * 8u / f.nChannels : 0, static_cast<double>(f.nSamplesPerSec)};
}

EqualizerFilterBank::~EqualizerFilterBank() { Close(); }

std::uint32_t EqualizerFilterBank::FramesIn(std::uint32_t ABytes) const
{
    const std::size_t frame = FrameBytes();
    // A trailing partial frame is dropped: 1027 bytes of 4-byte frames give 256.
    return frame == 0 ? 0 : static_cast<std::uint32_t>(ABytes / frame);
}

std::size_t EqualizerFilterBank::FrameBytes() const
{
    const std::uint32_t bytes = FFormat.BitsPerSample <= 8 ? 1 : (FFormat.BitsPerSample + 7) / 8;
    return std::size_t{FFormat.Channels} * bytes;
}

void EqualizerFilterBank::Open(const EqualizerFormat& AFormat, const EqualizerSettings& ASettings)
{
    Close();
    FFormat = AFormat;
    FNeedsRecalc.store(false);
    // Silence before the stream began: 127 for 8-bit samples, 0 otherwise.
    FHistory.assign(kHistoryFrames * FrameBytes(), FFormat.BitsPerSample <= 8 ? 127 : 0);
    OpenFilters(ASettings, false);
}

void EqualizerFilterBank::Close()
{
    // Closed filters need no mark: the next stream designs its taps afresh.
    FNeedsRecalc.store(false);
    if (!FOpened.exchange(false)) return;
    FreeStates();
}

void EqualizerFilterBank::FreeStates()
{
    for (auto*& state : FStates) {
        if (state) KRDispatcher::ippsFIRFree_64f(state);
        state = nullptr;
    }
    FStates.clear();
}

void EqualizerFilterBank::MarkRecalc()
{
    if (FOpened.load()) FNeedsRecalc.store(true);
}

void EqualizerFilterBank::OpenFilters(const EqualizerSettings& ASettings, bool APrime)
{
    FOpened.store(false);
    // Must come before the vector is refilled with nulls below, which would lose the old states'
    // pointers.
    FreeStates();
    FTaps.assign(kNumTaps, 1.0); // never used unless two bands or more design them
    if (ASettings.Bands.size() > 1)
        DesignEqualizerTaps(FTaps, ASettings.Bands, kNumTaps, ASettings.WindowType, FFormat.SampleRate,
                            ASettings.Alpha);
    // Back to levels 0, so a plan made for earlier taps cannot be chosen when this width has none.
    FPlan = own::ExactFirPlan{};
    if (ExactFilteringWidth(FFormat.BitsPerSample) &&
        own::MakeExactFirPlan(FTaps.data(), static_cast<int>(FTaps.size()), static_cast<int>(FFormat.BitsPerSample),
                              FPlan)) {
        // The history starts silent; primed, its newest samples are the
        // recent input, as after running that input through fresh states.
        const std::size_t keep = FTaps.size() - 1;
        FExactHistory.assign(keep * FFormat.Channels, 0.0);
        // With keep = 40, channel 0's 20 recent samples land at 20 to 39 and channel 1's at 60 to
        // 79; the older half of each stays silent.
        if (APrime) {
            for (std::uint32_t c = 0; c < FFormat.Channels; ++c)
                ReadChannelSamples(FHistory.data(), kHistoryFrames, FFormat.Channels, FFormat.BitsPerSample, c,
                                   FExactHistory.data() + (c + 1) * keep - kHistoryFrames);
        }
        FOpened.store(true);
        return;
    }
    FStates.assign(FFormat.Channels, nullptr);
    for (auto*& state : FStates)
        KRDispatcher::ippsFIRInitAlloc_64f(&state, FTaps.data(), static_cast<int>(FTaps.size()), nullptr);
    FOpened.store(true);
    if (APrime) {
        // The recent input passes through the new filters; the output is
        // discarded and the history itself is left as it was.
        std::vector<std::uint8_t> scratch = FHistory;
        FilterInterleavedSamples(scratch.data(), kHistoryFrames, FFormat.Channels, FFormat.BitsPerSample,
                                 FStates.data());
    }
}

void EqualizerFilterBank::RememberInput(const std::uint8_t* AData, std::uint32_t AFrames)
{
    const std::size_t frameBytes = FrameBytes();
    if (frameBytes == 0) return;
    if (AFrames >= kHistoryFrames) {
        std::memcpy(FHistory.data(), AData + (AFrames - kHistoryFrames) * frameBytes, FHistory.size());
        return;
    }
    // Short buffers: the oldest frames leave, so the history stays in time
    // order for priming.
    const std::size_t keep = (kHistoryFrames - AFrames) * frameBytes;
    // For 5 new frames, the newest 15 move to the front and the 5 follow. The ranges overlap,
    // hence memmove.
    std::memmove(FHistory.data(), FHistory.data() + AFrames * frameBytes, keep);
    std::memcpy(FHistory.data() + keep, AData, AFrames * frameBytes);
}

void EqualizerFilterBank::Process(std::uint8_t* AData, std::uint32_t AFrames,
                                  const std::function<EqualizerSettings()>& ASettings)
{
    Process(AData, AData, AFrames, ASettings);
}

bool EqualizerFilterBank::Process(const std::uint8_t* ASource, std::uint8_t* AData, std::uint32_t AFrames,
                                  const std::function<EqualizerSettings()>& ASettings)
{
    if (!FOpened.load()) return false;
    // The mark is cleared before the settings are read, so one set while they are gathered stays
    // for the next buffer.
    if (FNeedsRecalc.exchange(false)) OpenFilters(ASettings(), true);
    // After the redesign, or priming would already include this buffer; before filtering, which
    // may overwrite the source.
    RememberInput(ASource, AFrames);
    if (FPlan.levels > 0) {
        FilterInterleavedExact(ASource, AData, AFrames, FFormat.Channels, FFormat.BitsPerSample, FPlan,
                               FExactHistory.data(), FWork);
        return true;
    }
    // The states filter in place.
    if (ASource != AData) std::memcpy(AData, ASource, AFrames * FrameBytes());
    FilterInterleavedSamples(AData, AFrames, FFormat.Channels, FFormat.BitsPerSample, FStates.data());
    return true;
}
