// Interface queries of stream objects and the submit contract.
#include <gtest/gtest.h>

#include "framework/pins/stream.h"

using platform::Guid;
using platform::Ref;

namespace {

// Both test interfaces derive virtually from IGKBasicStream, so an object implementing either has
// a single base to convert to. Only the IIDs tell them apart.
class ITestValueStream : public virtual IGKBasicStream {
public:
    static constexpr Guid IID{0x5E1F0001, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}};
};
class ITestOtherStream : public virtual IGKBasicStream {
public:
    static constexpr Guid IID{0x5E1F0002, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 2}};
};
// None of the tests here registers this id, so a query for it has no interface test to answer by.
constexpr Guid kUnregistered{0x5E1F0003, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 3}};

// A receiver of the value type only; records its last delivery.
class StreamReceiver final : public ITestValueStream {
public:
    // Answers nrDataChanged, so a submit that really arrived can be told from the empty result of
    // a refused one.
    TGKNotifyResult DispatchData(PDataTypeID DataTypeID, const Ref<IGKNotifyOperation>& Operation,
                                 TGKNotifyState State) override
    {
        ++calls;
        lastType = DataTypeID;
        lastOperation = Operation.get();
        lastState = State;
        return {nrDataChanged};
    }
    int calls = 0;
    // The test compares this address with that of its own Guid, so passing on a pointer to an
    // equal copy would fail.
    PDataTypeID lastType = nullptr;
    IGKNotifyOperation* lastOperation = nullptr;
    TGKNotifyState lastState;
};

class PlainStream final : public IGKStream {};

// Each test that needs the interfaces keeps its own static instance, so it can run alone or in any
// order. When both run in one process the same interfaces are registered twice, which must change
// no answer.
struct Registered {
    Registered()
    {
        RegisterStreamInterface<ITestValueStream>();
        RegisterStreamInterface<ITestOtherStream>();
    }
};

} // namespace

TEST(Stream, QueryAnswersTheInterfacesTheObjectImplements)
{
    static Registered once;
    StreamReceiver r;
    PlainStream plain;
    EXPECT_EQ(r.QueryInterface(IGKStream::IID), S_OK);
    EXPECT_EQ(r.QueryInterface(IGKBasicStream::IID), S_OK);
    EXPECT_EQ(r.QueryInterface(ITestValueStream::IID), S_OK);
    // This refusal and the next differ in cause: here the interface is registered but r does not
    // implement it, while kUnregistered was never registered.
    EXPECT_EQ(r.QueryInterface(ITestOtherStream::IID), E_NOINTERFACE);
    EXPECT_EQ(r.QueryInterface(kUnregistered), E_NOINTERFACE);
    EXPECT_EQ(plain.QueryInterface(IGKStream::IID), S_OK);
    EXPECT_EQ(plain.QueryInterface(IGKBasicStream::IID), E_NOINTERFACE);
}

TEST(Stream, SubmitDeliversOnlyToAnObjectOfTheType)
{
    static Registered once;
    StreamReceiver r;
    PlainStream plain;
    const Guid type = ITestValueStream::IID;
    Ref<IGKNotifyOperation> op = TGKNotifyOperation::Create();

    const TGKNotifyResult result = SubmitToStream(&r, ITestValueStream::IID, &type, op, {nsLastIteration});
    EXPECT_TRUE(result.Contains(nrDataChanged));
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.lastType, &type);
    EXPECT_EQ(r.lastOperation, op.get());
    EXPECT_EQ(r.lastState, TGKNotifyState{nsLastIteration});

    // Three refusals follow: an interface r lacks, an object that is no IGKBasicStream, and a null
    // object. Each must return an empty result, and r.calls must stay at 1.
    EXPECT_TRUE(SubmitToStream(&r, ITestOtherStream::IID, &type, op, {}).Empty());
    EXPECT_TRUE(SubmitToStream(&plain, IGKBasicStream::IID, &type, op, {}).Empty());
    EXPECT_TRUE(SubmitToStream(nullptr, ITestValueStream::IID, &type, op, {}).Empty());
    EXPECT_EQ(r.calls, 1);
}

// A thread keeps the tests it looked up; registering a test again, also after
// the old one was asked for, must be what the next query answers by.
TEST(Stream, ARegistrationAfterAQueryChangesTheNextAnswer)
{
    // An id used by this test alone. The last registration answers false, so a repeated run in the
    // same process starts from E_NOINTERFACE again.
    static constexpr Guid kLater{0x5E1F0004, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 4}};
    StreamReceiver r;
    EXPECT_EQ(r.QueryInterface(kLater), E_NOINTERFACE);
    RegisterStreamInterfaceTest(kLater, [](IGKStream*) { return true; });
    EXPECT_EQ(r.QueryInterface(kLater), S_OK);
    EXPECT_EQ(r.QueryInterface(kLater), S_OK);
    RegisterStreamInterfaceTest(kLater, [](IGKStream*) { return false; });
    EXPECT_EQ(r.QueryInterface(kLater), E_NOINTERFACE);
}
