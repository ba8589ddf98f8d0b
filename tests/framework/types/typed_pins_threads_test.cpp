// test-labels: threads
// Typed value pins used from several threads at once: values set and sent
// while others read them, links made and dropped during sends, ranged values
// changed field by field.

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "framework/types/typed_pins_sink.h"
#include "framework/types/typed_pins_source.h"
#include "framework/types/typed_pins_state.h"
#include "tests/framework/value_doubles.h"

using namespace values_test;

namespace {

using TypedPinsThreadsTest = StdTypesTest;

// Senders number their values i * kRounds + r, which gives 0 to 1999 with no number used twice.
// The readers' upper bound kSenders * kRounds is therefore never reached by a sent value.
constexpr int kSenders = 4;
constexpr int kRounds = 500;

// Runs ABody(i) on kSenders threads and AReader on one more until they end.
template <class FBody, class FReader>
void RunConcurrently(FBody ABody, FReader AReader)
{
    // Atomic, because the reader polls it while another thread sets it. The reader may run any
    // number of times, even none if the senders finish first.
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done.load())
            AReader();
    });
    std::vector<std::thread> senders;
    // The index is copied, as it changes with each turn of the loop. ABody can be taken by
    // reference because all senders are joined before this function returns.
    for (int i = 0; i < kSenders; ++i)
        senders.emplace_back([&ABody, i] { ABody(i); });
    for (auto& t : senders)
        t.join();
    // Set only after the senders are joined, so the reader keeps reading for as long as anything
    // is being sent.
    done = true;
    reader.join();
}

} // namespace

TEST_F(TypedPinsThreadsTest, ValuesSentFromSeveralThreadsAllArriveAndStayReadable)
{
    std::atomic<int> realEvents{0}, floatEvents{0};
    auto* source = Make<TGKRealSourcePin>();
    auto* real = Make<TGKRealSinkPin>([&](TGKPin*, double) { ++realEvents; });
    auto* single = Make<TGKFloatSinkPin>([&](TGKPin*, float) { ++floatEvents; });
    ASSERT_TRUE(real->Connect(source));
    ASSERT_TRUE(single->Connect(source));
    // Linking has already fired events, so both counters restart at zero before the exact count
    // below.
    realEvents = 0;
    floatEvents = 0;

    RunConcurrently(
        [&](int i) {
            for (int r = 0; r < kRounds; ++r)
                source->SubmitReal(i * kRounds + r);
        },
        [&] {
            const double v = real->Value();
            EXPECT_GE(v, 0.0);
            EXPECT_LT(single->Value(), kSenders * kRounds);
            EXPECT_GE(source->Value(), 0.0);
        });
    // SubmitReal sends even equal values, so 4 senders with 500 rounds must give exactly 2000
    // events at each sink; a lost send would show here.
    EXPECT_EQ(realEvents.load(), kSenders * kRounds);
    EXPECT_EQ(floatEvents.load(), kSenders * kRounds);
}

TEST_F(TypedPinsThreadsTest, ASinkLinkedDuringSendsEndsWithTheLastValue)
{
    // Links are made by one thread (the main thread in the system) while the
    // senders' threads set values.
    auto* source = Make<TGKFloatSourcePin>();
    auto* sink = Make<TGKFloatSinkPin>();
    RunConcurrently(
        [&](int i) {
            for (int r = 0; r < kRounds; ++r)
                source->SetValue(static_cast<float>(i * kRounds + r));
        },
        [&] {
            // The reader's thread alone makes and drops the link, over and over, while the senders
            // keep setting values.
            ASSERT_TRUE(sink->Connect(source));
            EXPECT_LT(sink->Value(), kSenders * kRounds);
            ASSERT_TRUE(sink->Connect(nullptr));
        });
    // The senders have ended, so the replay on this link must bring the sink level with the
    // source.
    ASSERT_TRUE(sink->Connect(source));
    EXPECT_EQ(sink->Value(), source->Value());
    // No sender used -1, so this is certainly a change and is sent.
    source->SetValue(-1.0f);
    EXPECT_EQ(sink->Value(), -1.0f);
}

TEST_F(TypedPinsThreadsTest, RangedFieldsChangedTogetherAreNeverTorn)
{
    auto* source = Make<TGKRealRangedSourcePin>();
    auto* ranged = Make<ValueSink<IRangedRealStream>>();
    ASSERT_TRUE(ranged->Connect(source));
    RunConcurrently(
        [&](int i) {
            for (int r = 0; r < kRounds; ++r) {
                // With four senders, 0 and 3 submit whole triples while 1 moves only the minimum
                // and 2 only the maximum.
                switch (i % 3) {
                case 0: source->SubmitValueRange(r, -r, r); break;
                case 1: source->SetMin(-r - 1.0); break;
                default: source->SetMax(r + 1.0); break;
                }
            }
        },
        [&] {
            // All writers keep the minimum at or below zero and the maximum at or above it, so
            // these checks hold for any interleaving, even between the two reads.
            const double min = source->Min();
            const double max = source->Max();
            EXPECT_LE(min, 0.0);
            EXPECT_GE(max, 0.0);
        });
    for (const auto& op : ranged->Operations()) {
        // Operations with bounds only, from SetMin and SetMax, are skipped. Each triple must stem
        // from a single submit: 7 goes with -7 and 7, so a bound mixed in from another thread
        // breaks the symmetry.
        if (auto* range = OperationAs<TGKSuppliedRealValueRangeOperation>(op)) {
            EXPECT_EQ(range->Min, -range->Value);
            EXPECT_EQ(range->Max, range->Value);
        }
    }
}

TEST_F(TypedPinsThreadsTest, StringsAndPositionsAreReadWhileTheyChange)
{
    auto* text = Make<TGKStringSinkPin>();
    auto* position = Make<TGKInt64TimeRangedStatePin>();
    auto* other = Make<TGKInt64TimeRangedStatePin>();
    ASSERT_TRUE(position->ConnectByState(other));
    // Maps positions 0 to 1000 onto times 0.0 to 1.0, so a position of 250 reads as 0.25.
    position->SubmitValueRange(0, 0, 1000, 0.0, 1.0);
    // A string read in the middle of a change would match none of these words. The set is not
    // modified while the threads run.
    const std::set<std::string> words = {"Form1", "KRWavePlayer1", "OutputPin"};
    RunConcurrently(
        [&](int i) {
            for (int r = 0; r < kRounds; ++r) {
                const std::string word = *std::next(words.begin(), (i + r) % 3);
                text->DispatchData(nullptr, NewOperation<TGKSuppliedStringOperation>(word), {});
                // The remainder keeps positions within 0 to 999, so the time stays below 1.0 as
                // the reader expects.
                position->SetValue((i * kRounds + r) % 1000);
            }
        },
        [&] {
            const std::string value = text->Value();
            // Empty is allowed because the reader may look before the first word has arrived.
            EXPECT_TRUE(value.empty() || words.count(value)) << value;
            const TDateTime t = position->Time();
            EXPECT_GE(t, 0.0);
            EXPECT_LT(t, 1.0);
            EXPECT_GE(other->Value(), 0);
        });
    // Sends from several threads may reach the other member in another order
    // than they were stored; the next send puts both in step again.
    position->SubmitValueRange(500, 0, 1000, 0.0, 1.0);
    EXPECT_EQ(other->Value(), 500);
    EXPECT_EQ(position->Time(), 0.5);
}
