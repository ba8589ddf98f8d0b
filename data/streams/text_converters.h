#pragma once
// The value-to-text converters into "NZ String": each new value of the input
// pin goes on as a supplied string; other operations are not forwarded.

#include <string>

#include "data/streams/nz_pins.h"
#include "framework/types/format_converter.h"
#include "framework/types/typed_pins_sink.h"

// The class library's shortest text of a real: 15 significant digits, fixed
// notation from 0.00001 up to 15 integer digits, else "1.5E20" / "1E-6"; the
// decimal separator is the process's.
std::string FloatToStr(double AValue);

template <class TInput, class TValue, std::string (*Text)(TValue)>
class TNZTextFormatConverter : public TGKFormatConverter {
public:
    explicit TNZTextFormatConverter(platform::TComponent* AOwner) : TGKFormatConverter(AOwner)
    {
        auto* output = platform::Create<TNZGKStringSourcePin>(
            this, FLock, nullptr,
            [this](TGKBasicPin* Sender, PDataTypeID DataTypeID, const platform::Ref<IGKNotifyOperation>& Operation,
                   TGKNotifyState State) { return InputPinNotification(Sender, DataTypeID, Operation, State); });
        auto* input = platform::Create<TInput>(this, FLock, [this](TGKPin*, TValue AValue) {
            FOutputPin->Notify(NewOperation<TGKSuppliedStringOperation>(Text(AValue)));
        });
        CreateWithPins(input, output);
    }
};

std::string IntegerText(std::int32_t AValue);

// The class library's date-time text: the date in the process's short date
// form, then, unless the time of day is exactly midnight, the time in its long
// time form. The forms are those of the process's locale (LC_TIME: "%x" and
// "%X"). A date-time counts days from 30 December 1899; the fraction is the
// time of day (its magnitude, also before that day).
std::string DateTimeToStr(TDateTime AValue);

class TNZGKIntegerToStringFormatConverter
    : public TNZTextFormatConverter<TGKIntegerSinkPin, std::int32_t, IntegerText> {
    PLATFORM_CLASS(TNZGKIntegerToStringFormatConverter, TGKFormatConverter)
public:
    explicit TNZGKIntegerToStringFormatConverter(platform::TComponent* AOwner = nullptr)
        : TNZTextFormatConverter(AOwner)
    {}
};

class TNZGKTimeToStringFormatConverter : public TNZTextFormatConverter<TGKDateTimeSinkPin, TDateTime, DateTimeToStr> {
    PLATFORM_CLASS(TNZGKTimeToStringFormatConverter, TGKFormatConverter)
public:
    explicit TNZGKTimeToStringFormatConverter(platform::TComponent* AOwner = nullptr) : TNZTextFormatConverter(AOwner)
    {}
};

class TNZGKRealToStringFormatConverter : public TNZTextFormatConverter<TGKRealSinkPin, double, FloatToStr> {
    PLATFORM_CLASS(TNZGKRealToStringFormatConverter, TGKFormatConverter)
public:
    explicit TNZGKRealToStringFormatConverter(platform::TComponent* AOwner = nullptr) : TNZTextFormatConverter(AOwner)
    {}
};
