// The process-wide registries of data types and format converters.
#include <gtest/gtest.h>

#include "framework/registry/converter_registry.h"
#include "framework/registry/data_type_registry.h"
#include "platform/classes/component.h"
#include "platform/classes/errors.h"

using platform::Guid;

namespace {

// Every test uses GUIDs of its own: the registries live for the whole process.
Guid TestGuid(std::uint32_t n)
{
    // Only the first field depends on n, so different numbers give different GUIDs: TestGuid(2)
    // starts with 0xABCDEF02. A number used by two tests would let one see the other's entries.
    return Guid{0xABCDEF00u + n, 0x12AB, 0xCDEF, {0x9A, 0xBC, 0xDE, 0xF0, 0x01, 0x23, 0x45, 0x67}};
}

// SendA and SendB are told apart by address; the tests here store and compare them but call
// neither.
TGKNotifyResult SendA(TGKPin*, IGKStream*, PDataTypeID, const platform::Ref<IGKNotifyOperation>&, TGKNotifyState)
{
    return {};
}
TGKNotifyResult SendB(TGKPin*, IGKStream*, PDataTypeID, const platform::Ref<IGKNotifyOperation>&, TGKNotifyState)
{
    return {nrDataChanged};
}

} // namespace

TEST(DataTypeRegistry, NameOfTheNullGuidIsNilIdEvenWhenRegistered)
{
    EXPECT_EQ(GetStreamTypeName(Guid{}), "NIL ID");
    // The registration is accepted, but the name lookup keeps its fixed answer for the null GUID.
    RegisterStreamTypeName(Guid{}, "Nothing");
    EXPECT_EQ(GetStreamTypeName(Guid{}), "NIL ID");
}

TEST(DataTypeRegistry, UnregisteredGuidIsNamedByItsBracedUpperCaseText)
{
    const Guid id{0x0a1b2c3d, 0x4e5f, 0x00ab, {0xcd, 0xef, 0x01, 0x02, 0x0a, 0xb0, 0xff, 0x10}};
    // Leading zeros are kept in every group: 0x00ab becomes 00AB and the byte 0x0a becomes 0A. The
    // last eight bytes are split into two and six.
    EXPECT_EQ(GetStreamTypeName(id), "{0A1B2C3D-4E5F-00AB-CDEF-01020AB0FF10}");
    EXPECT_EQ(DataTypeIDToText(id), "{0A1B2C3D-4E5F-00AB-CDEF-01020AB0FF10}");
    EXPECT_FALSE(FindStreamType(id)) << "asking for a name registers nothing";
}

TEST(DataTypeRegistry, TypeRegisteredOnlyWithASendFunctionHasAnEmptyName)
{
    const Guid id = TestGuid(1);
    RegisterStreamTypeSendFunction(id, &SendA);
    // An entry exists now, so the lookup returns its empty name and doesn't fall back to the GUID
    // text.
    EXPECT_EQ(GetStreamTypeName(id), "");
    EXPECT_EQ(GetStreamTypeSendFunction(id), &SendA);
}

TEST(DataTypeRegistry, RegisteringAgainOverwritesFieldsAndKeepsThePlace)
{
    const Guid id = TestGuid(2), other = TestGuid(3);
    const int index = FindOrAddStreamType(id);
    EXPECT_EQ(FindOrAddStreamType(id), index);
    // A new type goes to the end, so its index is one higher, provided nothing else registers in
    // between.
    const int otherIndex = FindOrAddStreamType(other);
    EXPECT_EQ(otherIndex, index + 1);

    TGKStreamTypeEntry fresh = GetStreamTypeEntry(index);
    EXPECT_EQ(fresh.ID, id);
    EXPECT_EQ(fresh.Name, "");
    EXPECT_FALSE(fresh.HasColor);
    EXPECT_EQ(fresh.SendFunction, nullptr);

    RegisterStreamType(id, "Test Real", 0x00FF00, 1.5f);
    // From here on each call overwrites only the fields it is given. The name ends as "Test Real
    // 3" with the last colour and thickness.
    RegisterStreamTypeSendFunction(id, &SendA);
    RegisterStreamTypeSendFunction(id, &SendB);
    RegisterStreamTypeName(id, "Test Real 2");
    const int count = GetStreamTypeCount();
    RegisterStreamType(id, "Test Real 3", 0x0000FF, 2.0f);
    EXPECT_EQ(GetStreamTypeCount(), count);

    const TGKStreamTypeEntry e = GetStreamTypeEntry(index);
    EXPECT_EQ(e.Name, "Test Real 3");
    EXPECT_TRUE(e.HasColor);
    EXPECT_EQ(e.Color, 0x0000FF);
    EXPECT_EQ(e.Thickness, 2.0f);
    // RegisterStreamType ran after SendB was set and takes no send function, so SendB must still
    // be there.
    EXPECT_EQ(e.SendFunction, &SendB);
    EXPECT_EQ(GetStreamTypeName(id), "Test Real 3");
    EXPECT_EQ(FindStreamType(id)->Name, "Test Real 3");
    EXPECT_EQ(FindOrAddStreamType(id), index);
}

TEST(DataTypeRegistry, EntryIndexOutsideTheRegistryRaisesTheListError)
{
    // Valid indexes run from 0 to the count minus one; these are the nearest values on either
    // side.
    EXPECT_THROW(GetStreamTypeEntry(-1), platform::EListError);
    EXPECT_THROW(GetStreamTypeEntry(GetStreamTypeCount()), platform::EListError);
}

TEST(ConverterRegistry, SamePairRegisteredTwiceKeepsOneEntryWithTheSecondClass)
{
    const Guid in = TestGuid(10), out = TestGuid(11), out2 = TestGuid(12);
    // Two different class references are enough here, since the test compares them and creates no
    // object from them.
    const platform::TClass first = &platform::TPersistent::StaticClassInfo();
    const platform::TClass second = &platform::TComponent::StaticClassInfo();
    EXPECT_EQ(IndexOfTypeConverter(in, out), -1);
    EXPECT_EQ(FindTypeConverter(in, out), nullptr);

    // New pairs are appended, so the count taken now is the index the first pair gets, and the
    // second gets count + 1.
    const int count = GetTypeConverterCount();
    RegisterTypeConverter(in, out, first);
    RegisterTypeConverter(in, out2, first);
    const int index = IndexOfTypeConverter(in, out);
    EXPECT_EQ(index, count);
    EXPECT_EQ(IndexOfTypeConverter(in, out2), count + 1);

    // Both GUIDs match the first pair, so only its class is replaced and the total stays at count
    // + 2.
    RegisterTypeConverter(in, out, second);
    EXPECT_EQ(GetTypeConverterCount(), count + 2);
    EXPECT_EQ(IndexOfTypeConverter(in, out), index) << "the pair keeps its place";
    EXPECT_EQ(FindTypeConverter(in, out), second);
    EXPECT_EQ(FindTypeConverter(in, out2), first);
    EXPECT_EQ(FindTypeConverter(out, in), nullptr) << "pairs are ordered";
    const TGKTypeConverterEntry e = GetTypeConverterEntry(index);
    EXPECT_EQ(e.InputID, in);
    EXPECT_EQ(e.OutputID, out);
    EXPECT_EQ(e.ConverterClass, second);
}
