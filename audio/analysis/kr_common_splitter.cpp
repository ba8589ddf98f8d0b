#include "audio/analysis/kr_common_splitter.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "data/audio/audio_columns.h"
#include "data/streams/nz_operations.h"
#include "framework/locks/lock_hold.h"
#include "framework/pins/source_pin.h"
#include "primitives/support/simd_dispatch.h"

using platform::Ref;
using platform::TClassBuilder;
using platform::TClassInfo;

namespace {

// A little-endian sample read in place (the road's hot loop: no width switch).
template <class T>
T ReadSample(const std::uint8_t* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Eight frames a step where the processor has AVX2, for ExtractStereo16.
// Without AScaled the offset is 0 and the factor 1: adding +0 and
// multiplying by 1 leave every converted sample as it is (an integer, never
// -0), so the doubles are the same without them.
template <bool AScaled>
OWN_TARGET_AVX2 std::uint32_t ExtractStereo16Avx2(const std::uint8_t* frame, std::uint32_t frames, double* out,
                                                  double AOffset, double AFactor, bool ASecond)
{
    const __m256d offset = _mm256_set1_pd(AOffset), factor = _mm256_set1_pd(AFactor);
    std::uint32_t f = 0;
    for (; f + 8 <= frames; f += 8, frame += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(frame));
        const __m256i samples = ASecond ? _mm256_srai_epi32(v, 16) : _mm256_srai_epi32(_mm256_slli_epi32(v, 16), 16);
        __m256d low = _mm256_cvtepi32_pd(_mm256_castsi256_si128(samples));
        __m256d high = _mm256_cvtepi32_pd(_mm256_extracti128_si256(samples, 1));
        if constexpr (AScaled) {
            low = _mm256_mul_pd(_mm256_add_pd(low, offset), factor);
            high = _mm256_mul_pd(_mm256_add_pd(high, offset), factor);
        }
        _mm256_storeu_pd(out + f, low);
        _mm256_storeu_pd(out + f + 4, high);
    }
    return f;
}

// One channel of interleaved 16-bit stereo frames, four frames a step, as
// (sample + AOffset) * AFactor: the same operations, in the same order, as
// the plain loop, so the same doubles. Returns the frames done (a multiple of
// four); `at` points at the channel's first sample.
std::uint32_t ExtractStereo16(const std::uint8_t* at, std::uint32_t frames, double* out, double AOffset, double AFactor,
                              bool ASecond)
{
    const __m128d offset = _mm_set1_pd(AOffset), factor = _mm_set1_pd(AFactor);
    // The four frames are read from the first channel's sample on.
    const std::uint8_t* frame = ASecond ? at - 2 : at;
    static const bool avx2 = own::HasAvx2();
    std::uint32_t f = 0;
    if (avx2) {
        f = AOffset == 0.0 && AFactor == 1.0 ? ExtractStereo16Avx2<false>(frame, frames, out, AOffset, AFactor, ASecond)
                                             : ExtractStereo16Avx2<true>(frame, frames, out, AOffset, AFactor, ASecond);
        frame += std::size_t{4} * f;
    }
    for (; f + 4 <= frames; f += 4, frame += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(frame));
        // Each 32-bit lane holds one frame: the first channel's sample low,
        // the second's high; arithmetic shifts sign-extend either.
        const __m128i samples = ASecond ? _mm_srai_epi32(v, 16) : _mm_srai_epi32(_mm_slli_epi32(v, 16), 16);
        const __m128d low = _mm_cvtepi32_pd(samples);
        const __m128d high = _mm_cvtepi32_pd(_mm_shuffle_epi32(samples, 0xEE));
        _mm_storeu_pd(out + f, _mm_mul_pd(_mm_add_pd(low, offset), factor));
        _mm_storeu_pd(out + f + 2, _mm_mul_pd(_mm_add_pd(high, offset), factor));
    }
    return f;
}

} // namespace

const TClassInfo& TKRCommonSplitter::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TKRCommonSplitter>("TKRCommonSplitter")
            .Property("InputPin", &TKRCommonSplitter::InputPin)
            .Property("OutputPins", &TKRCommonSplitter::OutputPins)
            .Property("CountChannels", &TKRCommonSplitter::CountChannels, &TKRCommonSplitter::SetCountChannels)
            .Default(2)
            .Build();
    return info;
}

TKRCommonSplitter::TKRCommonSplitter(platform::TComponent* AOwner) : TRQComponent(AOwner)
{
    FInputPin = platform::Create<TKRGKAudioSinkPin>(
        this, FLock, [this](TGKBasicPin* s, PDataTypeID d, const Ref<IGKNotifyOperation>& o, TGKNotifyState st) {
            return InputOperation(s, d, o, st);
        });
    FOutputPins = platform::Create<TGKPinList>(this, FLock, true);
}

TKRCommonSplitter::~TKRCommonSplitter()
{
    auto section = FLock->StopLock();
    platform::FreeAndNil(FOutputPins);
    platform::FreeAndNil(FInputPin);
}

void TKRCommonSplitter::AfterConstruction()
{
    inherited::AfterConstruction();
    ApplyCountChannels(2);
}

void TKRCommonSplitter::BeforeDestruction()
{
    {
        auto section = FLock->StopLock();
        FInputPin->Disconnect();
        StopStream();
    }
    inherited::BeforeDestruction();
}

void TKRCommonSplitter::ApplyCountChannels(int Value)
{
    Value = std::clamp(Value, 1, kMaxChannels);
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    while (FOutputPins->GetCount() > Value)
        FOutputPins->Delete(FOutputPins->GetCount() - 1);
    while (FOutputPins->GetCount() < Value) {
        TGKBasicPin* pin = CreateOutputPin();
        if (auto* source = dynamic_cast<TGKSourcePin*>(pin)) source->FunctionSources().Add(FInputPin);
        FOutputPins->Add(pin);
    }
}

void TKRCommonSplitter::StopStream() { NotifyOutputs(Ref<IGKNotifyOperation>(new TGKStopOperation)); }

void TKRCommonSplitter::ResumeStream() { NotifyOutputs(Ref<IGKNotifyOperation>(new TGKNZResumeOperation)); }

void TKRCommonSplitter::NotifyOutputs(const Ref<IGKNotifyOperation>& AOperation)
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    for (int i = 0; i < FOutputPins->GetCount(); ++i) {
        if (TGKBasicPin* pin = FOutputPins->GetPin(i)) pin->Notify(AOperation);
        // Each delivery gives this thread's holds back; a stop that came
        // meanwhile has the splitter, its pins included.
        if (!RQSectionHeld(section)) return;
    }
}

TGKNotifyResult TKRCommonSplitter::InputOperation(TGKBasicPin*, PDataTypeID, const Ref<IGKNotifyOperation>& Operation,
                                                  TGKNotifyState)
{
    const TGKKeptWriteHold section(*FLock);
    if (!section.Held()) return {};
    if (auto* start = OperationAs<TGKStartWaveOperation>(Operation))
        StartStream(&start->WaveFormat);
    else if (OperationAs<TGKStopOperation>(Operation))
        StopStream();
    else if (OperationAs<TGKNZResumeOperation>(Operation))
        ResumeStream();
    else if (auto* supplied = OperationAs<TGKSuppliedBufferOperation>(Operation)) {
        if (supplied->Buffer) SplitBuffer(TKRAudioBuffer::ReadUniversal(supplied->Buffer));
    }
    return {};
}

TGKNotifyResult TKRCommonSplitter::OutputOperation(TGKBasicPin* Sender, PDataTypeID DataTypeID,
                                                   const Ref<IGKNotifyOperation>& Operation, TGKNotifyState State)
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return {};
    if (OperationAs<TGKQueryStreamOperation>(Operation)) {
        const int index = FOutputPins->IndexOf(Sender);
        if (index >= 0 && index >= static_cast<int>(FWaveFormat.Format.nChannels))
            Sender->Notify(Ref<IGKNotifyOperation>(new TGKIgnoreStreamOperation));
        return {};
    }
    if (!FInputPin->IsConnected()) return InputOperation(Sender, DataTypeID, Operation, State);
    return FInputPin->Notify(Operation);
}

void TKRCommonSplitter::SplitBuffer(const Ref<TKRAudioBuffer>& ABuffer)
{
    const TGKKeptWriteHold section(*FLock);
    if (!section.Held() || !ABuffer) return;
    const int count = std::min<int>(CountChannels(), FWaveFormat.Format.nChannels);
    for (int i = 0; i < count; ++i) {
        TGKBasicPin* pin = FOutputPins->GetPin(i);
        if (!GetChannelNeeded(i) && !(pin && pin->IsConnected())) continue;
        switch (FWaveFormat.Format.wBitsPerSample) {
        case 8: ExtractChannel8(i, ABuffer); break;
        case 16: ExtractChannel16(i, ABuffer); break;
        case 24: ExtractChannel24(i, ABuffer); break;
        case 32: ExtractChannel32(i, ABuffer); break;
        default: return;
        }
        // The channel's results went out with this thread's holds given back;
        // a stop that came meanwhile has the splitter now.
        if (!section.Held()) return;
    }
}

template <class R>
void TKRCommonSplitter::ExtractColumn(int AChannel, const Ref<TKRAudioBuffer>& ABuffer, R ARead, double AOffset,
                                      double AScale)
{
    const TGKKeptWriteHold section(*FLock);
    if (!section.Held()) return;
    const std::uint32_t step = FWaveFormat.Format.nBlockAlign;
    const std::uint32_t width = FWaveFormat.Format.wBitsPerSample / 8;
    if (step == 0 || width * (AChannel + 1u) > step) return;
    const std::uint32_t frames = ABuffer->GetDataByteSize() / step;
    if (FChannelSamples.size() < static_cast<std::size_t>(AChannel) + 1) FChannelSamples.resize(AChannel + 1);
    auto result = FChannelSamples[AChannel].Take(frames);
    double* out = result->Write();
    const std::uint8_t* at = ABuffer->Read() + width * AChannel;
    // Every scale is a power of two, so multiplying by its inverse gives
    // exactly the quotient.
    const double factor = GetNormalizeSamples() ? 1.0 / AScale : 1.0;
    std::uint32_t f = 0;
    // Two channels of 16 bits, the usual stream, four frames a step.
    if constexpr (std::is_same_v<decltype(ARead(at)), std::int16_t>) {
        if (step == 4) {
            f = ExtractStereo16(at, frames, out, AOffset, factor, AChannel == 1);
            at += step * f;
        }
    }
    for (; f < frames; ++f, at += step)
        out[f] = (static_cast<double>(ARead(at)) + AOffset) * factor;
    ProcessChannel(AChannel, result);
}

void TKRCommonSplitter::ExtractChannel8(int AChannel, const Ref<TKRAudioBuffer>& ABuffer)
{
    ExtractColumn(
        AChannel, ABuffer, [](const std::uint8_t* p) { return *p; }, -127.0, 128.0);
}

void TKRCommonSplitter::ExtractChannel16(int AChannel, const Ref<TKRAudioBuffer>& ABuffer)
{
    ExtractColumn(
        AChannel, ABuffer, [](const std::uint8_t* p) { return ReadSample<std::int16_t>(p); }, 0.0, 32768.0);
}

void TKRCommonSplitter::ExtractChannel24(int AChannel, const Ref<TKRAudioBuffer>& ABuffer)
{
    ExtractColumn(
        AChannel, ABuffer, [](const std::uint8_t* p) { return GetInt24(p); }, 0.0, 8388608.0);
}

void TKRCommonSplitter::ExtractChannel32(int AChannel, const Ref<TKRAudioBuffer>& ABuffer)
{
    ExtractColumn(
        AChannel, ABuffer, [](const std::uint8_t* p) { return ReadSample<std::int32_t>(p); }, 0.0, 2147483648.0);
}
