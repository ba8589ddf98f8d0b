/*
 * Builds the parts that audio renderers share and ties them to one component lock. Input pin
 * operations are forwarded to the virtual ProcessInputOperation, and a state arriving on the
 * enable pin goes through SetEnabled, the same path as the property, so both lead to
 * EnableChanged. The wave format is held as a private copy, so the caller's structure need not
 * outlive the call that passes it in.
 */
#include "audio/output/basic_audio_out.h"

#include "framework/components/rq_lock.h"
#include "platform/classes/filer.h"
#include "platform/classes/typinfo.h"

using namespace platform;

const TClassInfo& TKRBasicAudioOut::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TKRBasicAudioOut>("TKRBasicAudioOut")
            .Property("Enabled", &TKRBasicAudioOut::FEnabled, &TKRBasicAudioOut::SetEnabled)
            .Default(true)
            .Property("MasterPumping", &TKRBasicAudioOut::FMasterPumping, &TKRBasicAudioOut::SetMasterPumping)
            .Property("InputPin", &TKRBasicAudioOut::FInputPin)
            .Property("EnablePin", &TKRBasicAudioOut::FEnablePin)
            .Property("ClockOutputPin", &TKRBasicAudioOut::FClockOutputPin)
            .Build();
    return info;
}

TKRBasicAudioOut::TKRBasicAudioOut(TComponent* AOwner) : TRQComponent(AOwner)
{
    FMasterPumping = new TRQMasterPumping(this, FLock);
    FEnabled = true;
    FInputPin = platform::Create<TKRGKAudioSinkPin>(
        this, FLock,
        [this](TGKBasicPin* Sender, PDataTypeID DataTypeID, const Ref<IGKNotifyOperation>& Operation,
               TGKNotifyState State) { return ProcessInputOperation(Sender, DataTypeID, Operation, State); });
    FEnablePin = platform::Create<TGKBoolStatePin>(this, FLock, [this](TGKPin*, bool AValue) { SetEnabled(AValue); });
    FClockOutputPin = platform::Create<TGKClockSourcePin>(this, FLock);
}

TKRBasicAudioOut::~TKRBasicAudioOut()
{
    // Held to the end of the body, so the pins and pump settings are deleted and the format is
    // freed under the stop lock.
    auto stop = FLock->StopLock();
    delete FClockOutputPin;
    delete FInputPin;
    delete FEnablePin;
    delete FMasterPumping;
    FreeWaveFormat();
}

void TKRBasicAudioOut::SetEnabled(bool AValue)
{
    FLock->Setter(FEnabled, AValue, [this] { EnableChanged(); });
}

void TKRBasicAudioOut::SetMasterPumping(TRQMasterPumping* AValue) { FMasterPumping->Assign(AValue); }

void TKRBasicAudioOut::DefineProperties(TFiler& Filer)
{
    TRQComponent::DefineProperties(Filer);
    Filer.DefineProperty(
        "PumpPriority", [this](TReader& Reader) { FMasterPumping->FPriority = Reader.ReadInteger(); }, nullptr, false);
    Filer.DefineProperty(
        "EnableMasterPumping", [this](TReader& Reader) { FMasterPumping->FEnabled = Reader.ReadBoolean(); }, nullptr,
        false);
}

void TKRBasicAudioOut::KeepWaveFormat(const TKRWaveFormatExtensible* AWaveFormat)
{
    auto section = FLock->WriteLock();
    // Without the section the previous copy stays untouched.
    if (!RQSectionHeld(section)) return;
    // Must come before the reset: given the copy's own pointer, the reset would free the very
    // format that is copied next.
    if (AWaveFormat == FWaveFormat.get()) return;
    FWaveFormat.reset();
    if (AWaveFormat) FWaveFormat = std::make_unique<TKRWaveFormatExtensible>(*AWaveFormat);
}

void TKRBasicAudioOut::FreeWaveFormat()
{
    auto section = FLock->WriteLock();
    FWaveFormat.reset();
}
