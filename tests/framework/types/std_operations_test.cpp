// The standard operations: their class tree as receivers test it, and the pump
// negotiation between a player and the outputs below it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/types/typed_pins_sink.h"
#include "framework/types/typed_pins_source.h"
#include "tests/framework/value_doubles.h"

using namespace values_test;
using platform::Ref;
using platform::TObject;

namespace {

// One row of the ancestry table: each flag says whether a cast of Operation to that class must
// succeed. The row holds a reference, so the operation lives as long as the table does.
struct Ancestry {
    std::string Name;
    Ref<IGKNotifyOperation> Operation;
    bool Clock, Supplied, Start, Stop, RealValue, Int64Value, DateTimeValue;
};

} // namespace

// Casts one instance of each listed operation to seven classes and compares every outcome with its
// flag, so a cast that wrongly succeeds fails the test just as one that wrongly returns null does.
TEST(StdOperationsTest, ReceiversSeeEveryOperationAsItsAncestors)
{
    // An operation with a value and its range counts as the plain value too: "real value range"
    // has the real flag set. "real range" carries bounds without a value and is supplied data but
    // no real value. Likewise "end stop" passes as a stop, while "file end without stop" does not.
    const Ancestry table[] = {
        // name, operation, clock, supplied, start, stop, real, int64, date/time
        {"clock", NewOperation<TGKClockOperation>(), true, false, false, false, false, false, false},
        {"single", NewOperation<TGKSuppliedSingleOperation>(1.0f), true, true, false, false, false, false, false},
        {"bool", NewOperation<TGKSuppliedBoolOperation>(true), true, true, false, false, false, false, false},
        {"string", NewOperation<TGKSuppliedStringOperation>("x"), true, true, false, false, false, false, false},
        {"real", NewOperation<TGKSuppliedRealOperation>(1.0), true, true, false, false, true, false, false},
        {"real value range", NewOperation<TGKSuppliedRealValueRangeOperation>(1.0, 0.0, 2.0), true, true, false, false,
         true, false, false},
        {"real range", NewOperation<TGKSuppliedRealRangeOperation>(0.0, 2.0), true, true, false, false, false, false,
         false},
        {"int range", NewOperation<TGKSuppliedIntRangeOperation>(0, 2), true, true, false, false, false, false, false},
        {"int64", NewOperation<TGKSuppliedInt64Operation>(1), true, true, false, false, false, true, false},
        {"int64 value range", NewOperation<TGKSuppliedInt64ValueRangeOperation>(1, 0, 2), true, true, false, false,
         false, true, false},
        {"date/time", NewOperation<TGKSuppliedDateTimeOperation>(1.0), true, true, false, false, false, false, true},
        {"date/time value range", NewOperation<TGKSuppliedDateTimeValueRangeOperation>(1.0, 0.0, 2.0), true, true,
         false, false, false, false, true},
        {"date/time range", NewOperation<TGKSuppliedDateTimeRangeOperation>(0.0, 2.0), true, true, false, false, false,
         false, false},
        {"clock needed", NewOperation<TGKClockNeededOperation>(true), false, false, false, false, false, false, false},
        {"master pump", NewOperation<TGKMasterPumpOperation>(nullptr), false, false, false, false, false, false, false},
        {"pump request", NewOperation<TGKPumpRequestOperation>(), false, false, false, false, false, false, false},
        {"start pump", NewOperation<TGKStartPumpOperation>(nullptr), false, false, false, false, false, false, false},
        {"start", NewOperation<TGKStartOperation>(), false, false, true, false, false, false, false},
        {"start with rate", NewOperation<TGKStartRateOperation>(44100.0f), false, false, true, false, false, false,
         false},
        {"stop", NewOperation<TGKStopOperation>(), false, false, false, true, false, false, false},
        {"end stop", NewOperation<TGKEndStopOperation>(), false, false, false, true, false, false, false},
        {"file end without stop", NewOperation<TGKFileEndNoStopOperation>(), false, false, false, false, false, false,
         false},
        {"query stream", NewOperation<TGKQueryStreamOperation>(), false, false, false, false, false, false, false},
        {"ignore stream", NewOperation<TGKIgnoreStreamOperation>(), false, false, false, false, false, false, false},
        {"flush stream", NewOperation<TGKFlushStreamOperation>(), false, false, false, false, false, false, false},
    };
    for (const Ancestry& row : table) {
        // The rows share the same checks, so the row's name is what tells in a failure message
        // which operation broke.
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(OperationAs<TGKClockOperation>(row.Operation) != nullptr, row.Clock);
        EXPECT_EQ(OperationAs<TGKSuppliedOperation>(row.Operation) != nullptr, row.Supplied);
        EXPECT_EQ(OperationAs<TGKStartOperation>(row.Operation) != nullptr, row.Start);
        EXPECT_EQ(OperationAs<TGKStopOperation>(row.Operation) != nullptr, row.Stop);
        EXPECT_EQ(OperationAs<TGKSuppliedRealOperation>(row.Operation) != nullptr, row.RealValue);
        EXPECT_EQ(OperationAs<TGKSuppliedInt64Operation>(row.Operation) != nullptr, row.Int64Value);
        EXPECT_EQ(OperationAs<TGKSuppliedDateTimeOperation>(row.Operation) != nullptr, row.DateTimeValue);
        // Holds for all rows, and so also keeps a null operation from passing as a row whose flags
        // are all false.
        EXPECT_NE(OperationAs<TGKNotifyOperation>(row.Operation), nullptr);
    }
    // A null reference casts to null, so a receiver can cast first and test only the result.
    EXPECT_EQ(OperationAs<TGKClockOperation>(nullptr), nullptr);
}

// Checks the defaults of a request made without arguments, then that stored numbers come back
// exactly.
TEST(StdOperationsTest, ValuesAndFieldsAreKept)
{
    auto request = NewOperation<TGKPumpRequestOperation>();
    auto* r = OperationAs<TGKPumpRequestOperation>(request);
    EXPECT_EQ(r->Pump, nullptr);
    EXPECT_EQ(r->PumpType, ptNone);
    EXPECT_EQ(r->PumpPriority, 0);
    EXPECT_EQ(r->DesiredRate, 0.0f);
    static_assert(sizeof(TGKPumpType) == 1, "the pump type is one byte");

    // The bounds are the 64-bit extremes: a detour through double would round INT64_MAX up to
    // 2^63. The three numbers differ, so swapped fields would show.
    auto range = NewOperation<TGKSuppliedInt64ValueRangeOperation>(-5, INT64_MIN, INT64_MAX);
    auto* v = OperationAs<TGKSuppliedInt64ValueRangeOperation>(range);
    EXPECT_EQ(v->Value, -5);
    EXPECT_EQ(v->Min, INT64_MIN);
    EXPECT_EQ(v->Max, INT64_MAX);
    // Nothing here keeps the operation beyond this statement, so Rate is read within the same
    // expression.
    EXPECT_EQ(OperationAs<TGKStartRateOperation>(NewOperation<TGKStartRateOperation>(22050.0f))->Rate, 22050.0f);
}

// ---- pump negotiation -------------------------------------------------------------------------

namespace {

// A request goes from source_ to both sinks, and each sink's notification event may claim it for
// its output. All of them work on the same request object, so the outcome is read from it once
// Notify has returned.
class PumpNegotiationTest : public StdTypesTest {
protected:
    // A player's output with two outputs below it; each output claims a pump
    // request with its priority when it can pump (priority >= 0).
    void Build(int AFirstPriority, int ASecondPriority)
    {
        // first_ is linked before second_, and the tie case relies on the claims being made in
        // that order. Build must run before Request, which uses source_.
        source_ = Make<TGKClockSourcePin>();
        MakeOutput(&first_, AFirstPriority);
        MakeOutput(&second_, ASecondPriority);
    }
    Ref<IGKNotifyOperation> Request()
    {
        // The player enters itself as the pump with priority 3. An output's claim need not beat
        // that number: in the case -1 then 0, second_ takes over with priority 0.
        auto request = NewOperation<TGKPumpRequestOperation>(&player_, ptMaster, 3, 44100.0f);
        source_->Notify(request);
        return request;
    }

    // They stand for the player and its outputs by address alone; the tests compare pointers and
    // use nothing else of them.
    TObject player_, first_, second_;
    TGKClockSourcePin* source_ = nullptr;

private:
    void MakeOutput(TObject* AOutput, int APriority)
    {
        // Captured by value, because the pin keeps this event after MakeOutput has returned.
        auto claim = [AOutput, APriority](TGKBasicPin*, PDataTypeID, const Ref<IGKNotifyOperation>& Op,
                                          TGKNotifyState) {
            // The event also sees other operations, such as the announcement of a new link, so the
            // cast filters them out. A negative priority means that the output does not claim at
            // all.
            if (auto* request = OperationAs<TGKPumpRequestOperation>(Op); request && APriority >= 0)
                request->Claim(AOutput, APriority);
            return TGKNotifyResult{};
        };
        // The tick event is left empty, as only the notification event matters here. A failed
        // ASSERT_TRUE leaves this helper but not the test that called it.
        ASSERT_TRUE(Make<TGKClockSinkPin>(TGKClockEvent{}, claim)->Connect(source_));
    }
};

} // namespace

TEST_F(PumpNegotiationTest, ARequestNobodyClaimsComesBackUnchanged)
{
    Build(-1, -1);
    auto request = Request();
    auto* r = OperationAs<TGKPumpRequestOperation>(request);
    EXPECT_EQ(r->Pump, &player_);
    EXPECT_EQ(r->PumpType, ptMaster);
    EXPECT_EQ(r->PumpPriority, 3);
    EXPECT_EQ(r->DesiredRate, 44100.0f);
}

// Runs each pair of priorities through a fresh set of pins and reads the winner from the request.
TEST_F(PumpNegotiationTest, TheSecondClaimerWinsOnlyWithAHigherPriority)
{
    // With 5 then 5 the tie stays with the first claimer, while 5 then 6 moves the pump to the
    // second. In the last two pairs one output abstains, so the other wins even with priority 0.
    struct Case {
        int First, Second;
        bool SecondWins;
    } cases[] = {{5, 3, false}, {5, 5, false}, {5, 6, true}, {-1, 0, true}, {0, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.First << " then " << c.Second);
        // googletest sets the fixture up once per test, so each case renews it by hand. Tearing
        // down first keeps the calls paired: the last SetUp is matched by the framework's own
        // TearDown.
        TearDown();
        SetUp();
        Build(c.First, c.Second);
        auto request = Request();
        auto* r = OperationAs<TGKPumpRequestOperation>(request);
        EXPECT_EQ(r->Pump, c.SecondWins ? &second_ : &first_);
        // A claim replaces the pump, its type and its priority, here ptMaster by ptHardware, but
        // leaves the rate that the player asked for.
        EXPECT_EQ(r->PumpType, ptHardware);
        EXPECT_EQ(r->PumpPriority, c.SecondWins ? c.Second : c.First);
        EXPECT_EQ(r->DesiredRate, 44100.0f);
    }
}
