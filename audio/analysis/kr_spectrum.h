#pragma once
// TKRSpectrum: the spectrum analyser. Each channel's samples are collected
// into windows of 2^Order samples; every full window is transformed by the
// bound real FFT and sent as 2^Order / 2 magnitude bins (bin 0 always 0) on
// the channel's output pin, optionally in decibels. The peak bin's frequency
// goes to OnFrequencyResult (on the main thread when Synchronize is set) and
// to the channel's ranged frequency pin. No window function is applied.
//
// One FFT plan per stream serves every channel; it exists between a
// start-wave and a stop, and nothing is transformed without it.

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/analysis/kr_common_splitter.h"
#include "audio/analysis/recycled_buffer.h"
#include "data/buffers/buffer_interfaces.h"
#include "data/buffers/complex_buffer.h"
#include "data/common/nz_filter_types.h"
#include "data/threads/main_thread_notify.h"
#include "framework/locks/lock_hold.h"
#include "framework/types/typed_pins_source.h"
#include "platform/classes/method.h"
#include "primitives/binding/ipp_types.h"

class TNZGKSourcePin;

enum class TKRdBMode : std::uint8_t { adbNone, adbPower, adbAmplitude };
PLATFORM_ENUM(TKRdBMode, "adbNone", "adbPower", "adbAmplitude")

// (Sender, AChannel, Frequency, MaxFrequency)
using TKRFrequencyEvent = platform::TEvent<platform::TObject*, int, double, double>;

class TKRSpectrum : public TKRCommonSplitter {
    PLATFORM_CLASS(TKRSpectrum, TKRCommonSplitter)
public:
    // The value the dB modes give a bin that has no logarithm.
    static constexpr double kdBFloor = -1.7e308;

    explicit TKRSpectrum(platform::TComponent* AOwner);
    ~TKRSpectrum() override;

    int Order() const { return FLock->Getter(FOrder); }
    void SetOrder(int Value) { FLock->SetterMinMax(FOrder, Value, 2, 30); }
    std::uint32_t SamplingWindowStep() const { return FLock->Getter(FSamplingWindowStep); }
    void SetSamplingWindowStep(std::uint32_t Value) { FLock->Setter(FSamplingWindowStep, Value); }
    TNZFourierNormalization Normalization() const { return FNormalize; }
    void SetNormalization(TNZFourierNormalization Value);
    TKRdBMode ModedB() const { return FModedB; }
    void SetModedB(TKRdBMode Value);
    bool Synchronize() const { return FSynchronize; }
    void SetSynchronize(bool Value) { FSynchronize = Value; }
    const TKRFrequencyEvent& OnFrequencyResult() const { return FOnFrequencyResult; }
    void SetOnFrequencyResult(const TKRFrequencyEvent& Value);
    TGKPinList* FrequencyOutputPins() const { return FFrequencyOutputPins; }

    // The last peak frequency of a channel, in Hz.
    double Frequency(int AChannel);
    // Runs the main-thread report at once (what a posted message does).
    void FrequencyNotify(platform::TObject* Sender);

protected:
    void ApplyCountChannels(int Value) override;
    TGKBasicPin* CreateOutputPin() override;
    void StartStream(const TKRWaveFormatExtensible* AWaveFormat) override;
    void StopStream() override;
    bool GetChannelNeeded(int AChannel) override;
    void ProcessChannel(int AChannel, const platform::Ref<TNZRealBuffer>& ABuffer) override;

    void CreateFFTState();
    void FreeFFTState();
    // The plan's work block on a cache line (as the transform's own blocks
    // are), or nil when there is none.
    Ipp8u* FFTWork();
    // Raises the analyser's error when either primitive fails (the analyser
    // is then stopped).
    void RunFFT(int AChannel, const double* AWindow, std::uint32_t N, TGKRealComplex* AResult);
    // Transforms the channel's full window and sends its spectrum. False once
    // the calling thread no longer holds the analyser: a stop came while the
    // spectrum was delivered (the thread's holds are given back around each
    // delivery), and the caller leaves the analyser's state alone from then on.
    // A failed primitive stops the analyser and raises its error.
    bool ComputeSpectrum(int AChannel);

private:
    // The spectra of one channel's buffer computed and not yet sent, on the
    // windowing thread's stack: they go out together (one giving-up of the
    // lock and one pass of the pin for all) once the buffer's windows are
    // done or the run is full. Spectra whose peak is wanted go one by one,
    // in order with their frequencies.
    struct TSpectrumRun {
        static constexpr int kMost = 8;
        // Larger spectra go one by one: a run holds at most this many bins.
        static constexpr std::uint32_t kMostBins = kMost * 2048;
        platform::Ref<INZData> Buffers[kMost];
        int Count = 0;
    };

    // ComputeSpectrum's work, for a caller that holds the write section (the
    // windowing, up to eight spectra a buffer: a nested section for each
    // cost as much as its magnitudes). With ARun the spectrum joins it
    // unless its peak is wanted (the run is sent first then).
    // False as ComputeSpectrum is. AWindow holds the window's samples: the
    // channel's window buffer, or the input where a whole window lies in it.
    bool ComputeSpectrumHeld(const TGKKeptWriteHold& ASection, int AChannel, TSpectrumRun* ARun, const double* AWindow);
    // A primitive's failure not yet raised: the window order, the step that
    // failed (nil when none) and its status.
    struct TPrimitiveFailure {
        std::int32_t Order = 0;
        const char* Step = nullptr;
        IppStatus Status = ippStsNoErr;
    };
    // True when AStatus is no error. Otherwise the failure of AStep is kept in
    // FFailure (the first one) and the plan freed: nothing is transformed
    // until the next start.
    bool Succeeded(IppStatus AStatus, const char* AStep);
    // The analyser's error for a failure: an ENZException naming the window
    // length, the primitive and its status.
    [[noreturn]] static void RaiseFailure(const TPrimitiveFailure& AFailure);
    // Sends the run's spectra on the channel's output pin and empties it.
    // False as ComputeSpectrum is: a stop came while they were delivered
    // (no spectrum goes out once it is wanted).
    bool SendRun(const TGKKeptWriteHold& ASection, int AChannel, TSpectrumRun& ARun);
    // The two ways of taking samples into a channel's window. Called with the
    // write section ASection held; they stop once it no longer holds.
    void TakeOverlapping(const TGKKeptWriteHold& ASection, int AChannel, const double* S, std::uint32_t L,
                         std::uint32_t s, TSpectrumRun* ARun);
    void TakeSpaced(const TGKKeptWriteHold& ASection, int AChannel, const double* S, std::uint32_t L, std::uint32_t s,
                    TSpectrumRun* ARun);

    // A channel's two pins, kept between spectra: looking them up in their
    // lists for every spectrum cost more than the spectrum's own delivery.
    struct TKeptPins {
        TNZGKSourcePin* Output = nullptr;
        TGKRealRangedSourcePin* Frequency = nullptr;
    };
    // Looks the pins up again once either list has changed since they were
    // kept. Called with the analyser's lock held.
    TKeptPins KeptPins(int AChannel);
    // Whether a spectrum's peak frequency is asked for: by the handler, or by
    // a sink linked to the channel's frequency pin.
    bool PeakWanted(TGKRealRangedSourcePin* AFrequencyPin) const;

    std::int32_t FOrder = 8;
    std::int32_t FStreamOrder = 8; // the order of the running stream's windows
    IppsFFTSpec_R_64f* FIntState = nullptr;
    // The transforms' work block, made and freed with the plan: a transform
    // of a large order given none allocates and frees one of its own on every
    // call, on the thread that delivers the samples. Empty when the plan
    // wants none or the block could not be had (each transform then makes its
    // own, with the same results).
    std::vector<Ipp8u> FFFTWork;
    TPrimitiveFailure FFailure;
    std::uint32_t FSamplingWindowStep = 0;
    // The running stream's step: a step written during a stream takes effect
    // at the next start, since the windows' counters are kept for the step
    // they were started with (a counter past a smaller step never completes
    // a window again).
    std::uint32_t FStreamStep = 0;
    std::vector<platform::Ref<TNZRealBuffer>> FFFTBuffers;
    // The transform's output, made once per stream: it never leaves the analyser.
    platform::Ref<TNZComplexBuffer> FSpectrumWork;
    // The spectra sent on each channel's pin, filled again once no receiver
    // holds them: a run's, and one more that a receiver keeps.
    std::vector<TRecycledRealBuffers<TSpectrumRun::kMost + 2>> FSentSpectra;
    std::vector<std::uint32_t> FBufferLastEndPos;
    std::vector<std::uint32_t> FNeededSamples;
    std::vector<bool> FBufferFilled;
    std::vector<std::uint32_t> FSampleOffsetCounter;
    TKRFrequencyEvent FOnFrequencyResult;
    TGKPinList* FFrequencyOutputPins = nullptr;
    std::vector<TKeptPins> FKeptPins;
    // The lists' change counts the kept pins were looked up at; the first
    // lookup always finds them differing.
    std::uint32_t FKeptOutputChanges = 0;
    std::uint32_t FKeptFrequencyChanges = 0;
    bool FPinsKept = false;
    std::vector<double> FFrequencies;
    double FMaxFrequency = 0.0;
    std::unique_ptr<TNZMainThreadNotify> FMainThreadNotify;
    TNZFourierNormalization FNormalize = TNZFourierNormalization::fnNormalize;
    bool FSynchronize = true;
    TKRdBMode FModedB = TKRdBMode::adbNone;
};
