#pragma once
// The seven standard converters between the value types. Each is a format
// converter whose input pin is a typed value sink and whose output pin a
// typed value source, both locking with the converter's own lock; the input
// pin's change event translates the value it reports and sends the result
// through the output pin, without keeping it in the output pin's Value.
// Operations other than values (start, stop, ticks) end at the input pin, and
// what reaches the output pin from below goes no further.
//
// The converters whose input is a 32-bit type never send anything: no
// standard operation carries a single 32-bit value or one with its range.

#include <cstdint>

#include "framework/types/format_converter.h"
#include "framework/types/typed_pins_sink.h"
#include "framework/types/typed_pins_source.h"

// Makes the pins of a value converter: the output pin, then the input pin
// whose change event is ATranslate.
template <class TInput, class TOutput>
class TGKValueFormatConverter : public TGKFormatConverter {
public:
    TInput* Input() const { return static_cast<TInput*>(FInputPin); }
    TOutput* Output() const { return static_cast<TOutput*>(FOutputPin); }

protected:
    template <class E>
    TGKValueFormatConverter(platform::TComponent* AOwner, E ATranslate) : TGKFormatConverter(AOwner)
    {
        auto* output = platform::Create<TOutput>(this, FLock);
        auto* input = platform::Create<TInput>(this, FLock, std::move(ATranslate));
        CreateWithPins(input, output);
    }

    void Send(const platform::Ref<IGKNotifyOperation>& Operation) { FOutputPin->Notify(Operation); }
};

class TGKIntToFloatFormatConverter : public TGKValueFormatConverter<TGKIntegerSinkPin, TGKFloatSourcePin> {
    PLATFORM_CLASS(TGKIntToFloatFormatConverter, TGKFormatConverter)
public:
    explicit TGKIntToFloatFormatConverter(platform::TComponent* AOwner = nullptr);
};

class TGKIntToRealFormatConverter : public TGKValueFormatConverter<TGKIntegerSinkPin, TGKRealSourcePin> {
    PLATFORM_CLASS(TGKIntToRealFormatConverter, TGKFormatConverter)
public:
    explicit TGKIntToRealFormatConverter(platform::TComponent* AOwner = nullptr);
};

class TGKInt64ToFloatFormatConverter : public TGKValueFormatConverter<TGKInt64SinkPin, TGKFloatSourcePin> {
    PLATFORM_CLASS(TGKInt64ToFloatFormatConverter, TGKFormatConverter)
public:
    explicit TGKInt64ToFloatFormatConverter(platform::TComponent* AOwner = nullptr);
};

class TGKInt64ToRealFormatConverter : public TGKValueFormatConverter<TGKInt64SinkPin, TGKRealSourcePin> {
    PLATFORM_CLASS(TGKInt64ToRealFormatConverter, TGKFormatConverter)
public:
    explicit TGKInt64ToRealFormatConverter(platform::TComponent* AOwner = nullptr);
};

class TGKFloatToRealFormatConverter : public TGKValueFormatConverter<TGKFloatSinkPin, TGKRealSourcePin> {
    PLATFORM_CLASS(TGKFloatToRealFormatConverter, TGKFormatConverter)
public:
    explicit TGKFloatToRealFormatConverter(platform::TComponent* AOwner = nullptr);
};

class TGKIntToRealRangedFormatConverter
    : public TGKValueFormatConverter<TGKIntAndRangedSinkPin, TGKRealRangedSourcePin> {
    PLATFORM_CLASS(TGKIntToRealRangedFormatConverter, TGKFormatConverter)
public:
    explicit TGKIntToRealRangedFormatConverter(platform::TComponent* AOwner = nullptr);
};

class TGKInt64ToRealRangedFormatConverter
    : public TGKValueFormatConverter<TGKInt64AndRangedSinkPin, TGKRealRangedSourcePin> {
    PLATFORM_CLASS(TGKInt64ToRealRangedFormatConverter, TGKFormatConverter)
public:
    explicit TGKInt64ToRealRangedFormatConverter(platform::TComponent* AOwner = nullptr);
};

// Registers the seven converters, in this order: 32-bit integer to float and
// to real, 64-bit integer to float and to real, float to real, ranged 32-bit
// and ranged 64-bit integer to ranged real.
void RegisterValueConverters();
