#include "framework/types/std_types_unit.h"

#include <cstdint>

#include "framework/registry/data_type_registry.h"
#include "framework/types/std_streams.h"
#include "framework/types/value_converters.h"

namespace {

int initCount = 0;

// A Windows colour value: red in the low byte, blue highest.
constexpr std::int32_t RGB(std::uint8_t ARed, std::uint8_t AGreen, std::uint8_t ABlue)
{
    return ARed | (AGreen << 8) | (ABlue << 16);
}

constexpr std::int32_t kMagenta = RGB(255, 0, 255);
constexpr std::int32_t kRed = RGB(255, 0, 0);
constexpr std::int32_t kAqua = RGB(0, 255, 255);
constexpr std::int32_t kBlue = RGB(0, 0, 255);
constexpr std::int32_t kTeal = RGB(0, 128, 128);

} // namespace

void GKStdTypesInitialization()
{
    if (initCount++ > 0) return;
    RegisterStandardStreamInterfaces();
    // The order is the order in which link editors list the types.
    RegisterStreamTypeName(IGKClockStream::IID, "Clock");
    RegisterStreamType(IGKIntegerStream::IID, "32 bit Integer", kMagenta, 1.0f);
    RegisterStreamType(IGKInt64Stream::IID, "64 bit Integer", kMagenta, 1.0f);
    RegisterStreamType(IGKFloatStream::IID, "Float", kRed, 1.0f);
    RegisterStreamType(IGKRealStream::IID, "Real", kRed, 1.0f);
    RegisterStreamType(IGKRealComplexStream::IID, "Real Complex", kAqua, 1.0f);
    RegisterStreamType(IGKBoolStream::IID, "Boolean", kBlue, 1.0f);
    RegisterStreamType(CharacterDataTypeID, "Character", kTeal, 1.0f);
    // The name is spelled so in the registry, and stored links and editors know it by it.
    RegisterStreamType(IGKStringStream::IID, "Sting", kTeal, 2.0f);
    RegisterStreamType(IGKIntRangedStream::IID, "Ranged 32 bit Integer", kMagenta, 1.0f);
    RegisterStreamType(IGKInt64RangedStream::IID, "Ranged 64 bit Integer", kMagenta, 1.0f);
    RegisterStreamType(RangedRealDataTypeID, "Ranged Real", kRed, 1.0f);
    RegisterStreamTypeName(IGKDateTimeStream::IID, "Date/Time");
    RegisterStreamTypeSendFunction(IGKDataStream::IID, DataStreamNotification);
    RegisterValueConverters();
}

void GKStdTypesFinalization()
{
    if (initCount > 0) --initCount;
}

int GKStdTypesInitCount() { return initCount; }
