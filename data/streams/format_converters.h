#pragma once
// The buffer format converters: each sits inside a link whose ends share no
// buffer format and re-emits every supplied buffer as a buffer of the target
// format; every other operation (start, stop, pause ...) passes unchanged,
// so a start's rate is not converted.

#include "data/streams/kr_audio_pins.h"
#include <type_traits>

#include "data/streams/nz_operations.h"
#include "framework/types/format_converter.h"

// The output pin of a converter; a real output also offers "Float".
template <class TOutput>
TOutput* NewConverterOutput(platform::TComponent* AOwner, const platform::Ref<IGKLock>& ALock, TNZOperationEvent AEvent)
{
    if constexpr (std::is_same_v<TOutput, TNZGKRealSourcePin>)
        return platform::Create<TOutput>(AOwner, ALock, nullptr, std::move(AEvent), true);
    else
        return platform::Create<TOutput>(AOwner, ALock, nullptr, std::move(AEvent));
}

// Input pin TInput, output pin TOutput (made in that order, output first, on
// the converter's own lock), Convert(buffer) -> target.
template <class TInput, class TOutput, platform::Ref<INZData> (*Convert)(const platform::Ref<INZData>&)>
class TNZBufferFormatConverter : public TGKFormatConverter {
public:
    explicit TNZBufferFormatConverter(platform::TComponent* AOwner) : TGKFormatConverter(AOwner)
    {
        auto* output = NewConverterOutput<TOutput>(
            this, FLock,
            [this](TGKBasicPin* Sender, PDataTypeID DataTypeID, const platform::Ref<IGKNotifyOperation>& Operation,
                   TGKNotifyState State) { return InputPinNotification(Sender, DataTypeID, Operation, State); });
        auto* input = platform::Create<TInput>(this, FLock,
                                               [this](TGKBasicPin*, PDataTypeID,
                                                      const platform::Ref<IGKNotifyOperation>& Operation,
                                                      TGKNotifyState) { return Forward(Operation); });
        CreateWithPins(input, output);
    }

private:
    TGKNotifyResult Forward(const platform::Ref<IGKNotifyOperation>& Operation)
    {
        if (auto* supplied = OperationAs<TGKSuppliedBufferOperation>(Operation))
            return FOutputPin->Notify(NewOperation<TGKSuppliedBufferOperation>(Convert(supplied->Buffer)));
        return FOutputPin->Notify(Operation);
    }
};

#define NZ_BUFFER_CONVERTER(Name, Input, Output, Convert)                                                              \
    platform::Ref<INZData> Convert(const platform::Ref<INZData>& Buffer);                                              \
    class Name : public TNZBufferFormatConverter<Input, Output, Convert> {                                             \
        PLATFORM_CLASS(Name, TGKFormatConverter)                                                                       \
    public:                                                                                                            \
        explicit Name(platform::TComponent* AOwner = nullptr) : TNZBufferFormatConverter(AOwner) {}                    \
    };

NZ_BUFFER_CONVERTER(TNZGKIntToBinaryFormatConverter, TNZGKIntegerSinkPin, TNZGKBinarySourcePin, ByteView)
NZ_BUFFER_CONVERTER(TNZGKRealToBinaryFormatConverter, TNZGKRealSinkPin, TNZGKBinarySourcePin, ByteView)
NZ_BUFFER_CONVERTER(TNZGKComplexToBinaryFormatConverter, TNZGKComplexSinkPin, TNZGKBinarySourcePin, ByteView)
NZ_BUFFER_CONVERTER(TNZGKIntToRealFormatConverter, TNZGKIntegerSinkPin, TNZGKRealSourcePin, IntegerValuesAsReal)
NZ_BUFFER_CONVERTER(TNZGKRealToRealMatrixFormatConverter, TNZGKRealSinkPin, TNZGKRealMatrixSourcePin, MatrixView)
NZ_BUFFER_CONVERTER(TGKAudioToIntFormatConverter, TKRGKAudioSinkPin, TNZGKIntegerSourcePin, FirstChannelAsIntegers)
NZ_BUFFER_CONVERTER(TGKAudioToRealFormatConverter, TKRGKAudioSinkPin, TNZGKRealSourcePin, FirstChannelAsReals)
NZ_BUFFER_CONVERTER(TGKAudioToBinaryFormatConverter, TKRGKAudioSinkPin, TNZGKBinarySourcePin, ByteView)
#undef NZ_BUFFER_CONVERTER
