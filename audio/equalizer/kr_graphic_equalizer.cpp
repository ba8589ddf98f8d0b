#include "audio/equalizer/kr_graphic_equalizer.h"

#include <cstring>
#include <exception>

#include "platform/mainthread/application_exception.h"

using platform::Ref;
using platform::TClassBuilder;
using platform::TClassInfo;

const TClassInfo& TKRGraphicEqualizer::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TKRGraphicEqualizer>("TKRGraphicEqualizer")
            .Property("Channels", &TKRGraphicEqualizer::Channels, &TKRGraphicEqualizer::SetChannels)
            .Property("WindowType", &TKRGraphicEqualizer::WindowType, &TKRGraphicEqualizer::SetWindowType)
            .Default(static_cast<int>(TNZWindowType::wtHamming))
            .Property("Alpha", &TKRGraphicEqualizer::Alpha, &TKRGraphicEqualizer::SetAlpha)
            .Build();
    return info;
}

TKRGraphicEqualizer::TKRGraphicEqualizer(platform::TComponent* AOwner) : TKRCommonFilter(AOwner)
{
    FChannels = new TKRGraphicEqualizerChannels(this, FOutputLock, [this] { MarkRecalc(); });
}

TKRGraphicEqualizer::~TKRGraphicEqualizer()
{
    StopProcessing();
    platform::Free(FChannels);
}

void TKRGraphicEqualizer::SetChannels(TKRGraphicEqualizerChannels* Value) { FChannels->Assign(Value); }

void TKRGraphicEqualizer::SetWindowType(TNZWindowType Value)
{
    {
        auto section = FLock->WriteLock();
        if (!RQSectionHeld(section)) return;
        FWindowType = Value;
    }
    MarkRecalc();
}

void TKRGraphicEqualizer::SetAlpha(double Value)
{
    FLock->Setter(FAlpha, Value, [this] { MarkRecalc(); });
}

EqualizerSettings TKRGraphicEqualizer::Settings() const { return {FChannels->EnabledBands(), FWindowType, FAlpha}; }

void TKRGraphicEqualizer::OpenFilters()
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    FBank.Open(EqualizerFormat::Of(FWaveFormat), Settings());
}

void TKRGraphicEqualizer::StartWave(const Ref<IGKNotifyOperation>& AOperation)
{
    // The filters open even when a sink of the forwarded start failed.
    const std::exception_ptr sinkError = platform::CallKeepingError([&] { TKRCommonFilter::StartWave(AOperation); });
    OpenFilters();
    if (sinkError) std::rethrow_exception(sinkError);
}

void TKRGraphicEqualizer::StopProcessing()
{
    TKRCommonFilter::StopProcessing();
    auto section = FLock->WriteLock();
    if (RQSectionHeld(section)) FBank.Close();
}

void TKRGraphicEqualizer::ProcessSamples(const IKRAudioBuffer::Ptr& AIn, IKRAudioBuffer::Ptr& AOut, bool&)
{
    if (FChannels->EnabledBandCount() <= 1 || !AIn) {
        AOut = AIn;
        return;
    }
    // The filter writes every sample from the input's: where other owners
    // still hold the input's storage, the handle gets storage of its own
    // without a copy of the samples it is about to replace, and the filter
    // reads the shared ones.
    TNZContainerHold shared;
    TNZGenericBuffer& handle = GenericBufferOf(AIn);
    const std::uint8_t* source = handle.ByteRewrite(shared);
    std::uint8_t* samples = AIn->Modify();
    // The frames the stream's format fits in the buffer's bytes: a buffer
    // whose own frames are narrower is never written past.
    if (!FBank.Process(source, samples, FBank.FramesIn(AIn->GetByteSize()), [this] { return Settings(); }) &&
        source != samples)
        std::memcpy(samples, source, AIn->GetByteSize());
    AOut = AIn;
}
