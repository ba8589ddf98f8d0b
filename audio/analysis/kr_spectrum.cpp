#include "audio/analysis/kr_spectrum.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "data/buffers/complex_buffer.h"
#include "data/common/nz_exception.h"
#include "data/streams/nz_operations.h"
#include "data/streams/nz_pins.h"
#include "primitives/binding/kr_dispatcher.h"
#include "primitives/binding/nz_basic_dispatcher.h"

using platform::Ref;
using platform::TClassBuilder;
using platform::TClassInfo;

namespace {

// The line the transforms' work block starts on.
constexpr std::uintptr_t kWorkLine = 64;

std::string WindowsOf(std::int32_t AOrder)
{
    return "Can't analyse windows of 2^" + std::to_string(AOrder) + " samples: ";
}

[[noreturn]] void RefuseOrder(std::int32_t AOrder)
{
    throw ENZException(WindowsOf(AOrder) + "not enough memory for the analyser's buffers.");
}

// A primitive of the analysis failed (the plan, the transform or the
// magnitudes): AStep names it.
[[noreturn]] void RefuseFailed(std::int32_t AOrder, const char* AStep, IppStatus AStatus)
{
    throw ENZException(WindowsOf(AOrder) + AStep + " failed with status " + std::to_string(AStatus) + ".");
}

} // namespace

const TClassInfo& TKRSpectrum::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TKRSpectrum>("TKRSpectrum")
            .Property("Order", &TKRSpectrum::Order, &TKRSpectrum::SetOrder)
            .Default(8)
            .Property("SamplingWindowStep", &TKRSpectrum::SamplingWindowStep, &TKRSpectrum::SetSamplingWindowStep)
            .Property("Normalization", &TKRSpectrum::Normalization, &TKRSpectrum::SetNormalization)
            .Default(TNZFourierNormalization::fnNormalize)
            .Property("ModedB", &TKRSpectrum::ModedB, &TKRSpectrum::SetModedB)
            .Default(TKRdBMode::adbNone)
            .Property("Synchronize", &TKRSpectrum::Synchronize, &TKRSpectrum::SetSynchronize)
            .Default(true)
            .Property("OnFrequencyResult", &TKRSpectrum::FOnFrequencyResult, &TKRSpectrum::SetOnFrequencyResult)
            .Property("FrequencyOutputPins", &TKRSpectrum::FrequencyOutputPins)
            .Build();
    return info;
}

TKRSpectrum::TKRSpectrum(platform::TComponent* AOwner) : TKRCommonSplitter(AOwner)
{
    FFrequencyOutputPins = platform::Create<TGKPinList>(this, FLock, true);
    FMainThreadNotify = std::make_unique<TNZMainThreadNotify>(
        platform::TNotifyEvent([this](platform::TObject* Sender) { FrequencyNotify(Sender); }));
}

TKRSpectrum::~TKRSpectrum()
{
    auto section = FLock->StopLock();
    FreeFFTState();
    FMainThreadNotify.reset();
    platform::FreeAndNil(FFrequencyOutputPins);
}

void TKRSpectrum::SetNormalization(TNZFourierNormalization Value)
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section) || Value == FNormalize) return;
    FNormalize = Value;
    if (FIntState) {
        FreeFFTState();
        CreateFFTState();
    }
}

void TKRSpectrum::SetModedB(TKRdBMode Value)
{
    auto section = FLock->WriteLock();
    if (RQSectionHeld(section)) FModedB = Value;
}

void TKRSpectrum::SetOnFrequencyResult(const TKRFrequencyEvent& Value)
{
    auto section = FLock->WriteLock();
    if (RQSectionHeld(section)) FOnFrequencyResult = Value;
}

double TKRSpectrum::Frequency(int AChannel)
{
    auto section = FLock->ReadLock();
    if (!RQSectionHeld(section) || AChannel < 0 || AChannel >= static_cast<int>(FFrequencies.size())) return 0.0;
    return FFrequencies[AChannel];
}

void TKRSpectrum::ApplyCountChannels(int Value)
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    inherited::ApplyCountChannels(Value);
    const int count = FOutputPins->GetCount();
    FFrequencies.resize(count, 0.0);
    while (FFrequencyOutputPins->GetCount() > count)
        FFrequencyOutputPins->Delete(FFrequencyOutputPins->GetCount() - 1);
    while (FFrequencyOutputPins->GetCount() < count) {
        auto* pin = platform::Create<TGKRealRangedSourcePin>(this);
        pin->FunctionSources().Add(FInputPin);
        FFrequencyOutputPins->Add(pin);
    }
}

TGKBasicPin* TKRSpectrum::CreateOutputPin()
{
    return platform::Create<TNZGKRealSourcePin>(
        this, FLock, nullptr,
        [this](TGKBasicPin* s, PDataTypeID d, const Ref<IGKNotifyOperation>& o, TGKNotifyState st) {
            return OutputOperation(s, d, o, st);
        },
        true);
}

bool TKRSpectrum::GetChannelNeeded(int AChannel)
{
    if (FOnFrequencyResult.Assigned()) return true;
    // Asked for every channel of every buffer: the kept pin, not a lookup in
    // the list (the splitter calls this under the analyser's lock).
    TGKBasicPin* pin = KeptPins(AChannel).Frequency;
    return pin && pin->IsConnected();
}

void TKRSpectrum::CreateFFTState()
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    int flag = 1;
    if (FNormalize == TNZFourierNormalization::fnNormalizeSqrt) flag = 4;
    if (FNormalize == TNZFourierNormalization::fnNone) flag = 8;
    // The running windows' order: an Order written during a stream takes
    // effect at the next start, and a plan of another length would read past
    // the windows when Normalization rebuilds it meanwhile. A plan that cannot
    // be made (or sized) leaves the analyser stopped, and says why.
    if (const IppStatus st = KRDispatcher::ippsFFTInitAlloc_R_64f(&FIntState, FStreamOrder, flag, ippAlgHintAccurate);
        st < ippStsNoErr) {
        FIntState = nullptr;
        RefuseFailed(FStreamOrder, "the transform's plan", st);
    }
    int workSize = 0;
    if (const IppStatus st = KRDispatcher::ippsFFTGetBufSize_R_64f(FIntState, &workSize); st < ippStsNoErr) {
        FreeFFTState();
        RefuseFailed(FStreamOrder, "the transform's plan", st);
    }
    if (workSize <= 0) return;
    try {
        FFFTWork.assign(static_cast<std::size_t>(workSize) + kWorkLine, 0);
    } catch (const std::bad_alloc&) {
        FFFTWork = {};
    }
}

void TKRSpectrum::FreeFFTState()
{
    if (FIntState) KRDispatcher::ippsFFTFree_R_64f(FIntState);
    FIntState = nullptr;
    FFFTWork = {};
}

Ipp8u* TKRSpectrum::FFTWork()
{
    if (FFFTWork.empty()) return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(FFFTWork.data());
    return FFFTWork.data() + ((kWorkLine - address % kWorkLine) % kWorkLine);
}

void TKRSpectrum::StartStream(const TKRWaveFormatExtensible* AWaveFormat)
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section) || !AWaveFormat) return;
    FWaveFormat = *AWaveFormat;
    NotifyOutputs(Ref<IGKNotifyOperation>(new TGKStartSpectrumOperation(FWaveFormat.Format.nSamplesPerSec)));
    // The starts went out with this thread's holds given back; after a stop
    // that came meanwhile the analyser is the stopper's.
    if (!RQSectionHeld(section)) return;
    const std::size_t count = static_cast<std::size_t>(CountChannels());
    FStreamOrder = FOrder;
    FStreamStep = FSamplingWindowStep;
    FreeFFTState();
    FFFTBuffers.assign(count, nullptr);
    FSpectrumWork = nullptr;
    FBufferLastEndPos.assign(count, 0);
    FNeededSamples.assign(count, 0);
    FBufferFilled.assign(count, false);
    FSampleOffsetCounter.assign(count, FStreamStep);
    FSentSpectra.assign(count, {});
    // Windows too large for the buffers (2^27 samples and more) leave this
    // analyser stopped, without windows or plan, and say why; the stream
    // goes on to the rest of the road.
    // The transform's complex work buffer is the largest: 16 bytes a sample,
    // and no buffer holds more than 2^30 bytes.
    if ((std::uint64_t{16} << FStreamOrder) > (std::uint64_t{1} << 30)) RefuseOrder(FStreamOrder);
    std::vector<platform::Ref<TNZRealBuffer>> windows(count);
    try {
        for (auto& window : windows)
            window = TNZRealBuffer::CreateSize(std::uint32_t{1} << FStreamOrder);
        FSpectrumWork = TNZComplexBuffer::CreateSize(std::uint32_t{1} << FStreamOrder);
    } catch (const platform::EOutOfMemory&) {
        RefuseOrder(FStreamOrder);
    } catch (const std::bad_alloc&) {
        RefuseOrder(FStreamOrder);
    }
    FFFTBuffers = std::move(windows);
    CreateFFTState();
}

void TKRSpectrum::StopStream()
{
    inherited::StopStream();
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    FreeFFTState();
}

void TKRSpectrum::ProcessChannel(int AChannel, const Ref<TNZRealBuffer>& ABuffer)
{
    const TGKKeptWriteHold section(*FLock);
    if (!section.Held() || !FIntState || !ABuffer) return;
    if (AChannel < 0 || static_cast<std::size_t>(AChannel) >= FFFTBuffers.size() || !FFFTBuffers[AChannel]) return;
    const std::uint32_t N = FFFTBuffers[AChannel]->GetSize();
    const std::uint32_t s = FBufferFilled[AChannel] ? FStreamStep : 0;
    const double* S = ABuffer->Read();
    const std::uint32_t L = ABuffer->GetSize();
    // A run needs the lock to tell a stop between its spectra.
    TSpectrumRun run;
    TSpectrumRun* runOrNil =
        FLock->SingleLock() && N / 2 * TSpectrumRun::kMost <= TSpectrumRun::kMostBins ? &run : nullptr;
    if (s > 0 && s < N)
        TakeOverlapping(section, AChannel, S, L, s, runOrNil);
    else
        TakeSpaced(section, AChannel, S, L, s, runOrNil);
    // A failed primitive is raised once the spectra before it went out; it is
    // taken first, as a stop during their delivery has the analyser then.
    const TPrimitiveFailure failure = section.Held() ? std::exchange(FFailure, {}) : TPrimitiveFailure{};
    // The windows stop taking samples once a stop came; the run then stays unsent.
    if (run.Count > 0 && section.Held()) SendRun(section, AChannel, run);
    if (failure.Step) RaiseFailure(failure);
}

void TKRSpectrum::TakeOverlapping(const TGKKeptWriteHold& ASection, int AChannel, const double* S, std::uint32_t L,
                                  std::uint32_t s, TSpectrumRun* ARun)
{
    double* W = FFFTBuffers[AChannel]->Modify();
    const std::uint32_t N = FFFTBuffers[AChannel]->GetSize();
    std::uint32_t k = FNeededSamples[AChannel];
    if (k > 0) {
        // A buffer shorter than what the pending window still needs only
        // adds to it; the window completes with a later buffer.
        if (L < k) {
            if (L > 0) NZBasicDispatcher::ippsCopy_64f(S, W + (N - k), static_cast<int>(L));
            FNeededSamples[AChannel] = k - L;
            return;
        }
        NZBasicDispatcher::ippsCopy_64f(S, W + (N - k), static_cast<int>(k));
        if (!ComputeSpectrumHeld(ASection, AChannel, ARun, W)) return;
    }
    const std::uint32_t m = (L - k) / s;
    for (std::uint32_t j = 0; j < m; ++j) {
        NZBasicDispatcher::ippsMove_64f(W + s, W, static_cast<int>(N - s));
        NZBasicDispatcher::ippsCopy_64f(S + k + s * j, W + (N - s), static_cast<int>(s));
        if (!ComputeSpectrumHeld(ASection, AChannel, ARun, W)) return;
    }
    const std::uint32_t r = (L - k) % s;
    if (r > 0) {
        NZBasicDispatcher::ippsMove_64f(W + s, W, static_cast<int>(N - s));
        NZBasicDispatcher::ippsCopy_64f(S + (L - r), W + (N - s), static_cast<int>(r));
        FNeededSamples[AChannel] = s - r;
    } else {
        FNeededSamples[AChannel] = 0;
    }
}

void TKRSpectrum::TakeSpaced(const TGKKeptWriteHold& ASection, int AChannel, const double* S, std::uint32_t L,
                             std::uint32_t s, TSpectrumRun* ARun)
{
    const std::uint32_t N = FFFTBuffers[AChannel]->GetSize();
    std::uint32_t& p = FBufferLastEndPos[AChannel];
    std::uint32_t& counter = FSampleOffsetCounter[AChannel];
    std::uint32_t c = L;
    std::uint32_t o = 0;
    if (s > 0) {
        if (counter > s) counter -= s;
        if (p == 0) {
            o = s - counter;
            if (L < o) {
                counter += L;
                return;
            }
            c = L - o;
            counter = 0;
        }
    }
    // Spaced windows are filled from their start every time: a whole window
    // inside the buffer is transformed where it lies, unless overlapping
    // windows go on from it (they move the window buffer along).
    const bool overlapping = FStreamStep > 0 && FStreamStep < N;
    while (c > 0) {
        const std::uint32_t room = N - p;
        if (c < room) {
            NZBasicDispatcher::ippsCopy_64f(S + o, FFFTBuffers[AChannel]->Modify() + p, static_cast<int>(c));
            p += c;
            counter += c;
            return;
        }
        const double* window = S + o;
        if (p > 0 || overlapping) {
            double* W = FFFTBuffers[AChannel]->Modify();
            NZBasicDispatcher::ippsCopy_64f(S + o, W + p, static_cast<int>(room));
            window = W;
        }
        counter += room;
        const bool first = !FBufferFilled[AChannel];
        FBufferFilled[AChannel] = true;
        if (!ComputeSpectrumHeld(ASection, AChannel, ARun, window)) return;
        p = 0;
        if (s > 0 && counter > s) counter -= s;
        c -= room;
        // The step applies from the end of the first window on, also to the
        // rest of the buffer that completed it: overlapping windows go on a
        // step at a time, spaced windows count their gap from the start of
        // the window just analysed.
        if (first && FStreamStep > 0) {
            s = FStreamStep;
            if (s < N) {
                FNeededSamples[AChannel] = 0;
                if (c > 0) TakeOverlapping(ASection, AChannel, S + o + room, c, s, ARun);
                return;
            }
            counter = N;
        }
        if (s > 0) {
            const std::uint32_t g = s - counter;
            if (g >= c) {
                counter += c;
                return;
            }
            counter = 0;
            o += room + g;
            c -= g;
        } else {
            o += room;
        }
    }
}

void TKRSpectrum::RunFFT(int, const double* AWindow, std::uint32_t N, TGKRealComplex* AResult)
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    if (!Succeeded(
            KRDispatcher::ippsFFTFwd_RToCCS_64f(AWindow, reinterpret_cast<double*>(AResult), FIntState, FFTWork()),
            "the transform") ||
        !Succeeded(KRDispatcher::ippsConjCcs_64fc_I(reinterpret_cast<Ipp64fc*>(AResult), static_cast<int>(N)),
                   "the transform"))
        RaiseFailure(std::exchange(FFailure, {}));
}

bool TKRSpectrum::ComputeSpectrum(int AChannel)
{
    const TGKKeptWriteHold section(*FLock);
    if (!section.Held()) return false;
    if (ComputeSpectrumHeld(section, AChannel, nullptr, FFFTBuffers[AChannel]->Read())) return true;
    // A failure returns before any delivery, with the analyser still held.
    if (section.Held() && FFailure.Step) RaiseFailure(std::exchange(FFailure, {}));
    return false;
}

bool TKRSpectrum::Succeeded(IppStatus AStatus, const char* AStep)
{
    if (AStatus >= ippStsNoErr) return true;
    // The analyser stops with its first failure, so no later window fails again.
    if (!FFailure.Step) FFailure = {FStreamOrder, AStep, AStatus};
    FreeFFTState();
    return false;
}

void TKRSpectrum::RaiseFailure(const TPrimitiveFailure& AFailure)
{
    RefuseFailed(AFailure.Order, AFailure.Step, AFailure.Status);
}

bool TKRSpectrum::ComputeSpectrumHeld(const TGKKeptWriteHold& ASection, int AChannel, TSpectrumRun* ARun,
                                      const double* AWindow)
{
    const auto& window = FFFTBuffers[AChannel];
    const std::uint32_t N = window->GetSize();
    const std::uint32_t half = N / 2;
    if (!FSpectrumWork || FSpectrumWork->GetSize() != N || static_cast<std::size_t>(AChannel) >= FSentSpectra.size())
        return true;
    TGKRealComplex* transform = FSpectrumWork->Write();
    // The magnitudes read the first N / 2 values only, which the packed
    // result already holds as they are: the conjugate second half that
    // RunFFT adds is never read here.
    // A failed primitive sends nothing for the window and stops the analyser
    // (the caller reports it).
    if (!Succeeded(
            KRDispatcher::ippsFFTFwd_RToCCS_64f(AWindow, reinterpret_cast<double*>(transform), FIntState, FFTWork()),
            "the transform"))
        return false;
    auto B = FSentSpectra[AChannel].Take(half);
    double* bins = B->Write();
    if (!Succeeded(NZBasicDispatcher::ippsMagnitude_64fc(reinterpret_cast<const Ipp64fc*>(transform), bins,
                                                         static_cast<int>(half)),
                   "the magnitudes"))
        return false;
    bins[0] = 0.0;
    if (FModedB != TKRdBMode::adbNone) {
        const double scale = FModedB == TKRdBMode::adbPower ? 10.0 : 20.0;
        for (std::uint32_t i = 1; i < half; ++i)
            bins[i] = bins[i] > 0.0 ? std::log10(bins[i]) * scale : kdBFloor;
    }
    if (ARun) {
        const TKeptPins pins = KeptPins(AChannel);
        if (!PeakWanted(pins.Frequency)) {
            // No peak wanted: the spectrum waits for the rest of the run.
            FFrequencies[AChannel] = 0.0;
            if (!pins.Output) return true;
            ARun->Buffers[ARun->Count++] = std::move(B);
            return ARun->Count < TSpectrumRun::kMost || SendRun(ASection, AChannel, *ARun);
        }
        // The spectra before it go first.
        if (ARun->Count > 0 && !SendRun(ASection, AChannel, *ARun)) return false;
    }
    if (auto* out = KeptPins(AChannel).Output) out->SubmitBuffer(B);
    // A stop that came during the delivery has the analyser now: nothing of
    // it is touched from here on.
    if (!ASection.Held()) return false;

    // Looked up after the delivery: a sink may have changed the lists meanwhile.
    auto* frequencyPin = KeptPins(AChannel).Frequency;
    if (!PeakWanted(frequencyPin)) {
        FFrequencies[AChannel] = 0.0;
        return true;
    }
    std::uint32_t peak = 0;
    for (std::uint32_t i = 1; i < half; ++i)
        if (bins[i] > bins[peak]) peak = i;
    FMaxFrequency = FWaveFormat.Format.nSamplesPerSec / 2.0;
    FFrequencies[AChannel] = peak * FMaxFrequency / half;
    if (FSynchronize)
        FMainThreadNotify->Notify(false);
    else
        FOnFrequencyResult(this, AChannel, FFrequencies[AChannel], FMaxFrequency);
    if (frequencyPin) frequencyPin->SubmitValueRange(FFrequencies[AChannel], 0.0, FMaxFrequency);
    return ASection.Held();
}

bool TKRSpectrum::PeakWanted(TGKRealRangedSourcePin* AFrequencyPin) const
{
    return FOnFrequencyResult.Assigned() || (AFrequencyPin && AFrequencyPin->IsConnected());
}

namespace {

// Between a run's spectra: none goes out once another thread's stop is wanted.
bool NoStopWanted(void* ALock) { return !static_cast<TGKLock*>(ALock)->StoppedByOther(); }

} // namespace

bool TKRSpectrum::SendRun(const TGKKeptWriteHold& ASection, int AChannel, TSpectrumRun& ARun)
{
    int sent = 0;
    while (sent < ARun.Count) {
        TNZGKSourcePin* out = KeptPins(AChannel).Output;
        TGKLock* lock = FLock->SingleLock();
        if (!out || !lock) break;
        sent += out->SubmitBuffers(ARun.Buffers + sent, ARun.Count - sent, TGKGoOn{NoStopWanted, lock});
        // A stop that came during the deliveries has the analyser now: nothing
        // of it is touched from here on. A stop that came and went leaves the
        // rest of the run to send, as it would have gone one by one.
        if (!ASection.Held()) return false;
    }
    for (int i = 0; i < ARun.Count; ++i)
        ARun.Buffers[i] = nullptr;
    ARun.Count = 0;
    return true;
}

TKRSpectrum::TKeptPins TKRSpectrum::KeptPins(int AChannel)
{
    const std::uint32_t outputChanges = FOutputPins->ChangeCount();
    const std::uint32_t frequencyChanges = FFrequencyOutputPins->ChangeCount();
    if (!FPinsKept || outputChanges != FKeptOutputChanges || frequencyChanges != FKeptFrequencyChanges) {
        // The counts are taken before the lookups: a change meanwhile moves
        // them on, and the next call looks again.
        const int outputs = FOutputPins->GetCount();
        const int frequencies = FFrequencyOutputPins->GetCount();
        FKeptPins.assign(static_cast<std::size_t>(std::max(outputs, frequencies)), TKeptPins{});
        for (int i = 0; i < outputs; ++i)
            FKeptPins[i].Output = dynamic_cast<TNZGKSourcePin*>(FOutputPins->GetPin(i));
        for (int i = 0; i < frequencies; ++i)
            FKeptPins[i].Frequency = dynamic_cast<TGKRealRangedSourcePin*>(FFrequencyOutputPins->GetPin(i));
        FKeptOutputChanges = outputChanges;
        FKeptFrequencyChanges = frequencyChanges;
        FPinsKept = true;
    }
    if (AChannel < 0 || static_cast<std::size_t>(AChannel) >= FKeptPins.size()) return {};
    return FKeptPins[AChannel];
}

void TKRSpectrum::FrequencyNotify(platform::TObject*)
{
    std::vector<double> frequencies;
    double maxFrequency = 0.0;
    TKRFrequencyEvent event;
    {
        auto section = FLock->ReadLock();
        if (!RQSectionHeld(section)) return;
        frequencies = FFrequencies;
        maxFrequency = FMaxFrequency;
        event = FOnFrequencyResult;
    }
    if (!event.Assigned()) return;
    for (std::size_t i = 0; i < frequencies.size(); ++i)
        event(this, static_cast<int>(i), frequencies[i], maxFrequency);
}
