// The 64-bit position state pin: the time a position stands for, what its
// setters and submits send to the other members, and what a new member gets.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "framework/types/typed_pins_sink.h"
#include "framework/types/typed_pins_state.h"
#include "tests/framework/value_doubles.h"

using namespace values_test;
using platform::Ref;

namespace {

using TypedStatePinsTest = StdTypesTest;

constexpr std::int64_t kMsPerDay = 86400000;

struct TimeCase {
    const char* Name;
    std::int64_t Value, Min, Max;
    TDateTime MinTime, MaxTime;
    TDateTime Expected;
};

} // namespace

TEST(PositionToTimeTest, APositionMapsLinearlyOntoItsTimeRangeToTheMillisecond)
{
    const TimeCase cases[] = {
        {"noon of day 0", 500, 0, 1000, 0.0, 1.0, 0.5},
        {"empty range", 7, 5, 5, 3.25, 9.0, 3.25},
        {"below the range", -500, 0, 1000, 0.0, 1.0, -0.5},
        {"a date", 250, 0, 1000, 45000.0, 45001.0, 45000.25},
        // Half a millisecond goes to the even neighbour: 0.5 to 0, 1.5 to 2.
        {"half to even, down", 1, 0, 2 * kMsPerDay, 0.0, 1.0, 0.0},
        {"half to even, up", 3, 0, 2 * kMsPerDay, 0.0, 1.0, static_cast<double>(2.0L / kMsPerDay)},
        {"a third of a millisecond", 1, 0, 3 * kMsPerDay, 10.0, 11.0, 10.0},
        // The span of the whole 64-bit range wraps to -1, and so does the offset.
        {"wrapping differences", std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
         std::numeric_limits<std::int64_t>::max(), 0.0, 1.0, 1.0},
        // A time range too wide for a 64-bit count of milliseconds, or no time
        // at all, gives no failure in the middle of a send.
        {"no time range", 1, 0, 2, 2.0, std::nan(""), 2.0},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Int64PositionToTime(c.Value, c.Min, c.Max, c.MinTime, c.MaxTime), c.Expected);
    }
    const TDateTime far = Int64PositionToTime(1, 0, 1, 0.0, 1e300);
    EXPECT_EQ(far, static_cast<double>(9223372036854775807.0L / kMsPerDay));
}

TEST_F(TypedStatePinsTest, SettersSendAllFiveValuesToTheOtherMembers)
{
    struct Report {
        std::int64_t Value, Min, Max;
        TDateTime MinTime, MaxTime;
        bool RangesFilled;
    };
    std::vector<Report> reports;
    auto* a = Make<TGKInt64TimeRangedStatePin>();
    auto* b = Make<TGKInt64TimeRangedStatePin>(
        [&](TGKPin*, std::int64_t V, std::int64_t Mn, std::int64_t Mx, TDateTime T0, TDateTime T1, bool Filled) {
            reports.push_back({V, Mn, Mx, T0, T1, Filled});
        });
    ASSERT_TRUE(a->ConnectByState(b));
    reports.clear();

    a->SetMaxTime(1.0);
    a->SetMax(1000);
    a->SetMax(1000);
    a->SetValue(500);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(b->Value(), 500);
    EXPECT_EQ(b->Min(), 0);
    EXPECT_EQ(b->Max(), 1000);
    EXPECT_TRUE(reports.back().RangesFilled);
    // The times travel only as the date/time operation, which a position pin does not take.
    EXPECT_EQ(b->MaxTime(), 0.0);
    EXPECT_EQ(a->Time(), 0.5);

    a->SetMinTime(2.0);
    EXPECT_EQ(reports.size(), 4u);
    EXPECT_EQ(a->MinTime(), 2.0);
}

TEST_F(TypedStatePinsTest, SubmitsReachSinksOfPositionsAndOfTimes)
{
    auto* position = Make<TGKInt64TimeRangedStatePin>();
    auto* int64 = Make<TGKInt64SinkPin>();
    auto* time = Make<TGKDateTimeSinkPin>();
    auto* recorder = Make<ValueSink<IGKInt64Stream>>();
    ASSERT_TRUE(position->ConnectByState(int64));
    ASSERT_TRUE(position->ConnectByState(time));
    ASSERT_TRUE(position->ConnectByState(recorder));

    position->SubmitValueRange(250, 0, 1000, 45000.0, 45001.0);
    EXPECT_EQ(int64->Value(), 250);
    EXPECT_EQ(time->Value(), 45000.25);

    // The 32-bit range carries the low halves of the 64-bit bounds.
    const std::size_t before = recorder->Operations().size();
    position->SubmitRange(-1, 4294967296LL + 7, 1.0, 2.0);
    const auto ops = recorder->Operations();
    ASSERT_EQ(ops.size(), before + 2);
    auto* range = OperationAs<TGKSuppliedIntRangeOperation>(ops[before]);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->Min, -1);
    EXPECT_EQ(range->Max, 7);
    auto* times = OperationAs<TGKSuppliedDateTimeRangeOperation>(ops[before + 1]);
    ASSERT_NE(times, nullptr);
    EXPECT_EQ(times->Min, 1.0);
    EXPECT_EQ(times->Max, 2.0);
    EXPECT_EQ(position->Min(), -1);
    EXPECT_EQ(position->Max(), 4294967296LL + 7);
    EXPECT_EQ(position->Value(), 250);
    EXPECT_EQ(int64->Value(), 250); // a range alone changes no value
}

TEST_F(TypedStatePinsTest, ANewMemberGetsTheCurrentPositionOrItsTime)
{
    auto* position = Make<TGKInt64TimeRangedStatePin>();
    auto* first = Make<TGKInt64SinkPin>();
    ASSERT_TRUE(position->ConnectByState(first));
    position->SubmitValueRange(750, 0, 1000, 0.0, 2.0);

    auto* int64 = Make<TGKInt64AndRangedSinkPin>();
    auto* time = Make<TGKDateTimeSinkPin>();
    ASSERT_TRUE(position->ConnectByState(int64));
    ASSERT_TRUE(position->ConnectByState(time));
    EXPECT_EQ(int64->Value(), 750);
    EXPECT_EQ(int64->Min(), 0);
    EXPECT_EQ(int64->Max(), 1000);
    EXPECT_EQ(time->Value(), 1.5);
}
