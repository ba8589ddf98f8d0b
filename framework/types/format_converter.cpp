/*
 * Joins an input pin and an output pin into one converter component and controls how both are
 * taken down. Make creates an instance from a class reference, a subclass hands its pins to
 * CreateWithPins, and the destructor disconnects both pins before freeing either.
 */
#include "framework/types/format_converter.h"

#include "framework/pins/sink_pin.h"
#include "framework/pins/source_pin.h"
#include "platform/classes/typinfo.h"

using platform::Ref;

const platform::TClassInfo& TGKFormatConverter::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<TGKFormatConverter>("TGKFormatConverter").Build();
    return info;
}

TGKFormatConverter::TGKFormatConverter(platform::TComponent* AOwner)
    : platform::TComponent(AOwner), FLock(TGKLock::Create())
{}

void TGKFormatConverter::CreateWithPins(TGKSinkPin* AInputPin, TGKSourcePin* AOutputPin)
{
    // An existing lock is kept, because pins already built with it as owner lock must go on
    // sharing it.
    if (!FLock) FLock = TGKLock::Create();
    FInputPin = AInputPin;
    FOutputPin = AOutputPin;
    if (FInputPin && FOutputPin) FOutputPin->FunctionSources().Add(FInputPin);
}

TGKFormatConverter::~TGKFormatConverter()
{
    if (FInputPin) {
        // The result of UnlockAll lives only to the end of this block, so it is gone before
        // StopLock is taken for the final disconnects.
        auto unlock = FLock ? FLock->UnlockAll() : nullptr;
        FInputPin->Disconnect();
    }
    auto stop = FLock ? FLock->StopLock() : nullptr;
    if (FInputPin) FInputPin->Disconnect();
    if (FOutputPin) FOutputPin->Disconnect();
    platform::Free(FInputPin);
    platform::Free(FOutputPin);
    FInputPin = nullptr;
    FOutputPin = nullptr;
}

TGKNotifyResult TGKFormatConverter::InputPinNotification(TGKBasicPin* /*Sender*/, PDataTypeID /*DataTypeID*/,
                                                         const Ref<IGKNotifyOperation>& Operation,
                                                         TGKNotifyState /*State*/)
{
    return FInputPin ? FInputPin->Notify(Operation) : TGKNotifyResult{};
}

Ref<IGKFormatConverter> TGKFormatConverter::Make(platform::TClass AConverterClass)
{
    if (!AConverterClass) return nullptr;
    platform::TComponent* made = AConverterClass->CreateComponent(nullptr);
    auto* converter = dynamic_cast<TGKFormatConverter*>(made);
    if (!converter) {
        // An instance of another class is freed here, as no reference would ever own it.
        platform::Free(made);
        return nullptr;
    }
    return Ref<IGKFormatConverter>(converter);
}
