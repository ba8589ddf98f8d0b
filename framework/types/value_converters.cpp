/*
 * Turns integer and single values into floating-point ones on their way between two pins, and
 * enters each conversion in the converter registry under its input and output type. Each
 * constructor hands its base a lambda that becomes the input pin's change event. When a value is
 * reported, the lambda converts it, wraps it in a newly made supplied operation and passes that to
 * the output pin through Send. The two ranged converters share one helper that picks the operation
 * to make.
 */
#include "framework/types/value_converters.h"

#include "framework/registry/converter_registry.h"
#include "framework/components/plain_class_info.h"

using platform::TComponent;

GK_PLAIN_CLASS_INFO(TGKIntToFloatFormatConverter)
GK_PLAIN_CLASS_INFO(TGKIntToRealFormatConverter)
GK_PLAIN_CLASS_INFO(TGKInt64ToFloatFormatConverter)
GK_PLAIN_CLASS_INFO(TGKInt64ToRealFormatConverter)
GK_PLAIN_CLASS_INFO(TGKFloatToRealFormatConverter)
GK_PLAIN_CLASS_INFO(TGKIntToRealRangedFormatConverter)
GK_PLAIN_CLASS_INFO(TGKInt64ToRealRangedFormatConverter)

TGKIntToFloatFormatConverter::TGKIntToFloatFormatConverter(TComponent* AOwner)
    : TGKValueFormatConverter(AOwner, [this](TGKPin*, std::int32_t AValue) {
          // A single has 24 significant bits, so whole numbers above 16777216 can be rounded:
          // 16777217 goes on as 16777216.
          Send(NewOperation<TGKSuppliedSingleOperation>(static_cast<float>(AValue)));
      })
{}

// No cast is needed, as a double holds every 32-bit integer exactly.
TGKIntToRealFormatConverter::TGKIntToRealFormatConverter(TComponent* AOwner)
    : TGKValueFormatConverter(
          AOwner, [this](TGKPin*, std::int32_t AValue) { Send(NewOperation<TGKSuppliedRealOperation>(AValue)); })
{}

TGKInt64ToFloatFormatConverter::TGKInt64ToFloatFormatConverter(TComponent* AOwner)
    : TGKValueFormatConverter(AOwner, [this](TGKPin*, std::int64_t AValue) {
          Send(NewOperation<TGKSuppliedSingleOperation>(static_cast<float>(AValue)));
      })
{}

TGKInt64ToRealFormatConverter::TGKInt64ToRealFormatConverter(TComponent* AOwner)
    : TGKValueFormatConverter(AOwner, [this](TGKPin*, std::int64_t AValue) {
          // Exact up to 2^53 in magnitude; beyond that the cast may round, so 9007199254740993
          // goes on as 9007199254740992.
          Send(NewOperation<TGKSuppliedRealOperation>(static_cast<double>(AValue)));
      })
{}

// Widening keeps the single's exact value but cannot restore lost digits: 0.1 stored as a single
// goes on as about 0.100000001.
TGKFloatToRealFormatConverter::TGKFloatToRealFormatConverter(TComponent* AOwner)
    : TGKValueFormatConverter(AOwner,
                              [this](TGKPin*, float AValue) { Send(NewOperation<TGKSuppliedRealOperation>(AValue)); })
{}

namespace {

// A value with its range goes on as a real with its range; a value without
// its range as a single.
template <class T>
platform::Ref<IGKNotifyOperation> RangedRealOperation(T AValue, T AMin, T AMax, bool RangesFilled)
{
    // With RangesFilled, 5 in 0 to 10 becomes the real 5.0 with the bounds 0.0 and 10.0. Without
    // it AMin and AMax are ignored, so they need not hold anything meaningful.
    if (RangesFilled)
        return NewOperation<TGKSuppliedRealValueRangeOperation>(static_cast<double>(AValue), static_cast<double>(AMin),
                                                                static_cast<double>(AMax));
    return NewOperation<TGKSuppliedSingleOperation>(static_cast<float>(AValue));
}

} // namespace

TGKIntToRealRangedFormatConverter::TGKIntToRealRangedFormatConverter(TComponent* AOwner)
    : TGKValueFormatConverter(
          AOwner, [this](TGKPin*, std::int32_t AValue, std::int32_t AMin, std::int32_t AMax, bool RangesFilled) {
              Send(RangedRealOperation(AValue, AMin, AMax, RangesFilled));
          })
{}

TGKInt64ToRealRangedFormatConverter::TGKInt64ToRealRangedFormatConverter(TComponent* AOwner)
    : TGKValueFormatConverter(
          AOwner, [this](TGKPin*, std::int64_t AValue, std::int64_t AMin, std::int64_t AMax, bool RangesFilled) {
              Send(RangedRealOperation(AValue, AMin, AMax, RangesFilled));
          })
{}

void RegisterValueConverters()
{
    RegisterTypeConverter(IGKIntegerStream::IID, IGKFloatStream::IID, &TGKIntToFloatFormatConverter::StaticClassInfo());
    RegisterTypeConverter(IGKIntegerStream::IID, IGKRealStream::IID, &TGKIntToRealFormatConverter::StaticClassInfo());
    RegisterTypeConverter(IGKInt64Stream::IID, IGKFloatStream::IID, &TGKInt64ToFloatFormatConverter::StaticClassInfo());
    RegisterTypeConverter(IGKInt64Stream::IID, IGKRealStream::IID, &TGKInt64ToRealFormatConverter::StaticClassInfo());
    RegisterTypeConverter(IGKFloatStream::IID, IGKRealStream::IID, &TGKFloatToRealFormatConverter::StaticClassInfo());
    // The ranged converters are entered under the ranged input types, apart from the plain integer
    // entries above, and both name the same output type.
    RegisterTypeConverter(IGKIntRangedStream::IID, RangedRealDataTypeID,
                          &TGKIntToRealRangedFormatConverter::StaticClassInfo());
    RegisterTypeConverter(IGKInt64RangedStream::IID, RangedRealDataTypeID,
                          &TGKInt64ToRealRangedFormatConverter::StaticClassInfo());
}
