// The standard types unit: the thirteen data types in their order with their
// IDs, names and link colours, the value-stream send function, the seven
// converters, and the start-up and finalisation around the components' life.

#include <gtest/gtest.h>

#include <string>

#include "framework/registry/converter_registry.h"
#include "framework/registry/data_type_registry.h"
#include "framework/registry/pin_registry.h"
#include "framework/types/typed_pins_sink.h"
#include "framework/types/typed_pins_source.h"
#include "tests/framework/value_doubles.h"

using namespace values_test;

namespace {

// The expected registry entry of one type. Where HasColor is false, Color and Thickness are still
// compared, so an entry without a colour must hold zeros there.
struct TypeRow {
    const char* Name;
    const char* ID;
    bool HasColor;
    std::int32_t Color; // 0x00BBGGRR
    float Thickness;
};

// Written from the table of the standard types, not from the code.
const TypeRow kStandardTypes[] = {
    {"Clock", "{48CDAF9F-00C7-4B45-999D-4EE25353A952}", false, 0, 0.0f},
    {"32 bit Integer", "{92F6B47E-B46E-49BB-9A8E-676D3C2F2E66}", true, 0x00FF00FF, 1.0f},
    {"64 bit Integer", "{6D054E38-F733-4212-8D5A-0E866802F866}", true, 0x00FF00FF, 1.0f},
    {"Float", "{67F6997B-7EB4-4E2F-8320-4A512B5F2BC7}", true, 0x000000FF, 1.0f},
    {"Real", "{208F9564-3C20-4C97-BB77-2FC5AE6E4194}", true, 0x000000FF, 1.0f},
    {"Real Complex", "{4CC4ADE6-E5AE-4E27-A9E7-42C14E062F41}", true, 0x00FFFF00, 1.0f},
    {"Boolean", "{7AA677AE-F983-4714-8E64-EC6F3D17695B}", true, 0x00FF0000, 1.0f},
    {"Character", "{3241B885-95E1-495F-ACEC-4A1C98872B63}", true, 0x00808000, 1.0f},
    {"Sting", "{25C048B4-89D4-4277-AA98-A835EB29F5C1}", true, 0x00808000, 2.0f},
    {"Ranged 32 bit Integer", "{836EE1EA-B8BD-4E04-8225-6AB547D1A3C4}", true, 0x00FF00FF, 1.0f},
    {"Ranged 64 bit Integer", "{B201C2F8-CA4D-4CF3-8E6D-E620D2B9D7EF}", true, 0x00FF00FF, 1.0f},
    {"Ranged Real", "{648AC95D-2772-427C-AD9D-2B7F1EDDE1A7}", true, 0x000000FF, 1.0f},
    {"Date/Time", "{475D7D8B-4796-42A5-8F8E-B512B8FD2704}", false, 0, 0.0f},
};

// Names the two types by their registered names instead of their IDs, so checking a converter also
// needs the types to be registered.
struct ConverterRow {
    const char* ClassName;
    const char* InputName;
    const char* OutputName;
};

// The order counts: the test compares row i with registry entry i.
const ConverterRow kStandardConverters[] = {
    {"TGKIntToFloatFormatConverter", "32 bit Integer", "Float"},
    {"TGKIntToRealFormatConverter", "32 bit Integer", "Real"},
    {"TGKInt64ToFloatFormatConverter", "64 bit Integer", "Float"},
    {"TGKInt64ToRealFormatConverter", "64 bit Integer", "Real"},
    {"TGKFloatToRealFormatConverter", "Float", "Real"},
    {"TGKIntToRealRangedFormatConverter", "Ranged 32 bit Integer", "Ranged Real"},
    {"TGKInt64ToRealRangedFormatConverter", "Ranged 64 bit Integer", "Ranged Real"},
};

} // namespace

TEST_F(StdTypesTest, TheRegistryListsTheThirteenTypesInOrder)
{
    // Thirteen named types plus the value-stream base type make 14. The count is asserted because
    // the entries are then read by index.
    ASSERT_EQ(GetStreamTypeCount(), 14);
    for (int i = 0; i < 13; ++i) {
        const TypeRow& row = kStandardTypes[i];
        SCOPED_TRACE(row.Name);
        const TGKStreamTypeEntry entry = GetStreamTypeEntry(i);
        EXPECT_EQ(entry.Name, row.Name);
        EXPECT_EQ(DataTypeIDToText(entry.ID), row.ID);
        EXPECT_EQ(entry.HasColor, row.HasColor);
        EXPECT_EQ(entry.Color, row.Color);
        EXPECT_EQ(entry.Thickness, row.Thickness);
        // None of the thirteen brings a send function of its own; only the entry at index 13 has
        // one.
        EXPECT_EQ(entry.SendFunction, nullptr);
    }
    // The value-stream base type: registered by its send function alone.
    const TGKStreamTypeEntry data = GetStreamTypeEntry(13);
    EXPECT_EQ(DataTypeIDToText(data.ID), "{CFDF94D7-5134-49D9-AC65-902BBC1CD140}");
    EXPECT_EQ(data.Name, "");
    EXPECT_FALSE(data.HasColor);
    EXPECT_EQ(data.SendFunction, &DataStreamNotification);
}

// The lookup gives back the registered name letter for letter, so code that compares type names
// has to use exactly "Sting".
TEST_F(StdTypesTest, TheStringTypeIsFoundUnderItsRegisteredName)
{
    EXPECT_EQ(GetStreamTypeName(IGKStringStream::IID), "Sting");
    EXPECT_EQ(GetStreamTypeName(IGKDataStream::IID), "");
    // Interfaces that are not registered read as their IDs.
    EXPECT_EQ(GetStreamTypeName(IGKDateTimeRangedStream::IID), "{92419B6E-F281-455A-852F-8253D761E30B}");
    EXPECT_EQ(GetStreamTypeName(IGKBasicStream::IID), "{561B072C-1698-49C6-9F22-21791EF977D9}");
}

TEST_F(StdTypesTest, TheSevenConvertersAreRegisteredInOrder)
{
    ASSERT_EQ(GetTypeConverterCount(), 7);
    for (int i = 0; i < 7; ++i) {
        const ConverterRow& row = kStandardConverters[i];
        SCOPED_TRACE(row.ClassName);
        const TGKTypeConverterEntry entry = GetTypeConverterEntry(i);
        // Asserted, since the next lines call through this pointer.
        ASSERT_NE(entry.ConverterClass, nullptr);
        EXPECT_EQ(entry.ConverterClass->ClassName(), row.ClassName);
        EXPECT_TRUE(entry.ConverterClass->InheritsFrom("TGKFormatConverter"));
        // Turns the converter's type ID back into a name through the type registry, so a wrong ID
        // shows up as a different name or as bare ID text.
        EXPECT_EQ(GetStreamTypeName(entry.InputID), row.InputName);
        EXPECT_EQ(GetStreamTypeName(entry.OutputID), row.OutputName);
    }
}

// Calls the send function directly, without a link, once with a sink that takes values and then
// with two targets that it must pass over.
TEST_F(StdTypesTest, TheDataStreamSendFunctionReachesOnlyDataStreams)
{
    auto* sink = Make<TGKRealSinkPin>();
    auto* clock = Make<TGKClockSinkPin>();
    // A local copy, because the function takes the ID by pointer.
    const platform::Guid id = IGKRealStream::IID;
    DataStreamNotification(nullptr, sink, &id, NewOperation<TGKSuppliedRealOperation>(2.5), {});
    EXPECT_EQ(sink->Value(), 2.5);
    // A clock sink is no data stream, so the call ends with the default result. A null target on
    // the next line must end the same way.
    EXPECT_EQ(DataStreamNotification(nullptr, clock, &id, NewOperation<TGKClockOperation>(), {}), TGKNotifyResult{});
    EXPECT_EQ(DataStreamNotification(nullptr, nullptr, &id, NewOperation<TGKClockOperation>(), {}), TGKNotifyResult{});
}

// A plain TEST without the fixture, because it makes the start-up and finalisation calls itself
// and follows the counters from zero back to zero.
TEST(StdTypesUnitTest, StartUpRegistersBeforeAnyPinAndFinalisationUndoesItAfterTheLastComponent)
{
    // Both counters must start at zero. Otherwise the start-up below would merely be counted, and
    // the checks after it would prove nothing about registration.
    ASSERT_EQ(GKPinsInitCount(), 0);
    ASSERT_EQ(GKStdTypesInitCount(), 0);
    // The pin framework starts before the standard types and is finalised after them, since it is
    // its finalisation that empties the registries.
    GKPinsInitialization();
    GKStdTypesInitialization();
    EXPECT_EQ(GetAllPins().Count(), 0);
    EXPECT_EQ(GetStreamTypeCount(), 14);
    EXPECT_EQ(GetTypeConverterCount(), 7);

    // A second start-up is only counted.
    GKStdTypesInitialization();
    EXPECT_EQ(GetStreamTypeCount(), 14);
    EXPECT_EQ(GetTypeConverterCount(), 7);
    // Balances the second start-up only. The count is still one afterwards, so the pins made below
    // find their types registered.
    GKStdTypesFinalization();

    {
        // Both pins are freed by hand, the sink before its source, while the owner still exists.
        platform::TComponent owner(nullptr);
        auto* source = platform::Create<TGKRealSourcePin>(&owner);
        auto* sink = platform::Create<TGKFloatSinkPin>(&owner);
        // A float sink on a real source: the link is made as "Float", and 0.5 arrives unchanged
        // because single precision holds it exactly.
        ASSERT_TRUE(sink->Connect(source));
        EXPECT_EQ(source->GetConnectionName(sink), "Float");
        source->SetValue(0.5);
        EXPECT_EQ(sink->Value(), 0.5f);
        platform::Free(sink);
        platform::Free(source);
    }
    // With the pins gone the finalisation can begin; the next checks follow its two stages.
    EXPECT_EQ(GetAllPins().Count(), 0);

    // The unit's own finalisation leaves the entries to the pin framework's.
    GKStdTypesFinalization();
    EXPECT_EQ(GKStdTypesInitCount(), 0);
    // The unit's counter is already zero, yet all 14 entries remain. They go only with
    // GKPinsFinalization, which empties the type and the converter registry together.
    EXPECT_EQ(GetStreamTypeCount(), 14);
    GKPinsFinalization();
    EXPECT_EQ(GKPinsInitCount(), 0);
    EXPECT_EQ(GetStreamTypeCount(), 0);
    EXPECT_EQ(GetTypeConverterCount(), 0);

    // A later start-up registers everything again.
    GKPinsInitialization();
    GKStdTypesInitialization();
    EXPECT_EQ(GetStreamTypeCount(), 14);
    EXPECT_EQ(GetStreamTypeName(IGKStringStream::IID), "Sting");
    // Brings both counters back to zero, which a test that starts up by itself expects to find.
    GKStdTypesFinalization();
    GKPinsFinalization();
}
