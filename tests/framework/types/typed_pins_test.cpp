// The typed value pins: what they send and when, the current value replayed to
// a new sink, the conversion of reals for float sinks, ranged values, clock
// pins, and what each value sink takes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/types/typed_pins_sink.h"
#include "framework/types/typed_pins_source.h"
#include "framework/types/typed_pins_state.h"
#include "tests/framework/value_doubles.h"

using namespace values_test;
using platform::Ref;

namespace {

// Counts the change events of a sink and keeps the values they reported.
template <class T>
struct Changes {
    std::vector<T> Values;
    // The returned event holds a pointer to this object, so the object must stay where it is for
    // as long as the sink may call the event.
    auto Event()
    {
        return [this](TGKPin*, T AValue) { Values.push_back(AValue); };
    }
};

using TypedPinsTest = StdTypesTest;

} // namespace

// SetValue compares with the stored value and sends only a change; SubmitReal sends without
// comparing.
TEST_F(TypedPinsTest, AnEqualValueSendsNothingWhileSubmitRealAlwaysSends)
{
    Changes<double> real;
    Changes<float> single;
    auto* realSource = Make<TGKRealSourcePin>();
    auto* floatSource = Make<TGKFloatSourcePin>();
    ASSERT_TRUE(Make<TGKRealSinkPin>(real.Event())->Connect(realSource));
    ASSERT_TRUE(Make<TGKFloatSinkPin>(single.Event())->Connect(floatSource));
    // Linking has already delivered the sources' initial zero, so the lists are emptied to count
    // only what follows.
    real.Values.clear();
    single.Values.clear();

    realSource->SetValue(1.5);
    realSource->SetValue(1.5);
    floatSource->SetValue(2.5f);
    floatSource->SetValue(2.5f);
    EXPECT_EQ(real.Values, std::vector<double>{1.5});
    EXPECT_EQ(single.Values, std::vector<float>{2.5f});

    // Two submits of the value already stored give two more events, three in all.
    realSource->SubmitReal(1.5);
    realSource->SubmitReal(1.5);
    EXPECT_EQ(real.Values, (std::vector<double>{1.5, 1.5, 1.5}));
    // SetValue also compares with what SubmitReal stored: 1.5 is still current, so the count stays
    // at three.
    realSource->SetValue(1.5);
    EXPECT_EQ(real.Values.size(), 3u);
    EXPECT_EQ(realSource->Value(), 1.5);
}

TEST_F(TypedPinsTest, ANewLinkDeliversTheCurrentValueAtOnce)
{
    // A source never set delivers zero.
    Changes<double> fresh;
    auto* source = Make<TGKRealSourcePin>();
    ASSERT_TRUE(Make<TGKRealSinkPin>(fresh.Event())->Connect(source));
    EXPECT_EQ(fresh.Values, std::vector<double>{0.0});

    // A source that has a value delivers it to each sink as it is linked,
    // and only to that sink.
    source->SetValue(0.25);
    Changes<double> late;
    ASSERT_TRUE(Make<TGKRealSinkPin>(late.Event())->Connect(source));
    EXPECT_EQ(late.Values, std::vector<double>{0.25});
    // The 0.0 came with this sink's own link and the 0.25 from SetValue. Linking the second sink
    // added nothing here.
    EXPECT_EQ(fresh.Values, (std::vector<double>{0.0, 0.25}));

    Changes<float> single;
    auto* floatSource = Make<TGKFloatSourcePin>();
    floatSource->SetValue(-3.0f);
    ASSERT_TRUE(Make<TGKFloatSinkPin>(single.Event())->Connect(floatSource));
    EXPECT_EQ(single.Values, std::vector<float>{-3.0f});

    Changes<bool> flag;
    auto* a = Make<TGKBoolStatePin>();
    a->SetValue(true);
    auto* b = Make<TGKBoolStatePin>(flag.Event());
    // The value passes from the pin that is asked to connect to the one given as argument: b
    // starts out false and takes over the true of a.
    ASSERT_TRUE(a->ConnectByState(b));
    EXPECT_EQ(flag.Values, std::vector<bool>{true});
    EXPECT_TRUE(b->Value());
}

// One source feeds a float sink and a real sink at the same time, so each value is checked both
// rounded and in full precision.
TEST_F(TypedPinsTest, ARealSentIntoAFloatSinkArrivesRoundedToSinglePrecision)
{
    // 1 + 2^-23 + 2^-25 lies below the midpoint to the next single; 1 + 2^-24
    // is a tie and goes to the even neighbour 1.
    const double values[] = {1.0 + 0x1p-23 + 0x1p-25, 1.0 + 0x1p-24, 0.1};
    // As a double, 0.1 is 0x1.999999999999ap-4. Cutting it to the 24 significant bits of a single
    // drops more than half a step, so it rounds up to 0x1.99999ap-4.
    const float rounded[] = {1.0f + 0x1p-23f, 1.0f, 0x1.99999ap-4f};
    auto* source = Make<TGKRealSourcePin>();
    auto* single = Make<TGKFloatSinkPin>();
    auto* real = Make<TGKRealSinkPin>();
    ASSERT_TRUE(single->Connect(source));
    ASSERT_TRUE(real->Connect(source));
    // The sink decides the type of the link: the same real source is linked as "Float" to one sink
    // and as "Real" to the other.
    EXPECT_EQ(source->GetConnectionName(single), "Float");
    EXPECT_EQ(source->GetConnectionName(real), "Real");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        source->SubmitReal(values[i]);
        EXPECT_EQ(single->Value(), rounded[i]);
        EXPECT_EQ(real->Value(), values[i]);
    }
    // The value a new float sink gets is rounded too.
    auto* late = Make<TGKFloatSinkPin>();
    // The source last sent 0.1, so the replay on this link must give the third rounded value.
    ASSERT_TRUE(late->Connect(source));
    EXPECT_EQ(late->Value(), rounded[2]);
}

// Plain real sinks and ranged sinks can hang on the same source. The first part shows what a real
// sink is spared, the second what a ranged sink receives.
TEST_F(TypedPinsTest, ARangedRealSourceFeedsRealSinksItsValuesButNotItsRanges)
{
    Changes<double> real;
    auto* source = Make<TGKRealRangedSourcePin>();
    auto* sink = Make<TGKRealSinkPin>(real.Event());
    ASSERT_TRUE(sink->Connect(source));
    // Drops the zero that was delivered on linking.
    real.Values.clear();

    // The real sink takes the 0.5 out of the combined operation and gets one event for it.
    source->SubmitValueRange(0.5, -1.0, 1.0);
    EXPECT_EQ(real.Values, std::vector<double>{0.5});
    // Changing the bounds alters the source but gives the real sink no event, so its list still
    // has one entry.
    source->SetMin(-2.0);
    source->SetMax(2.0);
    source->SetMax(2.0);
    EXPECT_EQ(real.Values.size(), 1u);
    EXPECT_EQ(source->Min(), -2.0);
    EXPECT_EQ(source->Max(), 2.0);
    source->SetValue(0.75);
    source->SetValue(0.75);
    EXPECT_EQ(real.Values, (std::vector<double>{0.5, 0.75}));
    EXPECT_EQ(source->Value(), 0.75);

    // A sink of the value with its range gets both, replayed on its link too.
    auto* ranged = Make<ValueSink<IRangedRealStream>>();
    ASSERT_TRUE(ranged->Connect(source));
    EXPECT_EQ(source->GetConnectionName(ranged), "Ranged Real");
    // Only the minimum changes, yet the operation sent carries both bounds: the new -3 and the
    // unchanged maximum of 2. It holds no value.
    source->SetMin(-3.0);
    // This local list keeps the operations alive while the pointers below are in use.
    const auto ops = ranged->Operations();
    // Asserted before the indexing: one operation from the link and one from SetMin.
    ASSERT_EQ(ops.size(), 2u);
    auto* replay = OperationAs<TGKSuppliedRealValueRangeOperation>(ops[0]);
    ASSERT_NE(replay, nullptr);
    // The replay carries the state at the moment of linking, before SetMin: value 0.75 with the
    // range -2 to 2.
    EXPECT_EQ(replay->Value, 0.75);
    EXPECT_EQ(replay->Min, -2.0);
    EXPECT_EQ(replay->Max, 2.0);
    auto* range = OperationAs<TGKSuppliedRealRangeOperation>(ops[1]);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->Min, -3.0);
    EXPECT_EQ(range->Max, 2.0);
}

// The tick event and the notification event of one clock sink are counted apart: the second sees
// every operation that arrives, the first only those that count as ticks.
TEST_F(TypedPinsTest, AClockSinkCountsEveryValueOfAFloatSourceAsATick)
{
    int ticks = 0;
    int seen = 0;
    auto* source = Make<TGKFloatSourcePin>();
    auto* clock =
        Make<TGKClockSinkPin>([&ticks](TGKPin*) { ++ticks; },
                              [&seen](TGKBasicPin*, PDataTypeID, const Ref<IGKNotifyOperation>&, TGKNotifyState) {
                                  ++seen;
                                  // The sink still counts its ticks although this event returns a
                                  // result other than the default.
                                  return TGKNotifyResult{nrDataChanged};
                              });
    ASSERT_TRUE(clock->Connect(source));
    EXPECT_EQ(source->GetConnectionName(clock), "Clock");
    EXPECT_EQ(ticks, 0); // the new-link announcement is no tick
    EXPECT_EQ(seen, 1);
    // The repeated 1.0 sends nothing. The two changes and the explicit Clock make three ticks, and
    // with the announcement the notification event has been called four times.
    source->SetValue(1.0f);
    source->SetValue(1.0f);
    source->SetValue(2.0f);
    source->Clock();
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(seen, 4);
    // A start operation is no clock operation, so it reaches the notification event without being
    // a tick.
    source->Notify(NewOperation<TGKStartOperation>());
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(seen, 5);
}

// Here the operation travels against the usual direction: the sink notifies, and the event of the
// linked source receives it.
TEST_F(TypedPinsTest, AClockSinkTellsItsSourceWhetherItNeedsTicks)
{
    std::vector<bool> needs;
    TGKBasicPin* sender = nullptr;
    auto* source = Make<TGKClockSourcePin>(
        [&](TGKBasicPin* Sender, PDataTypeID, const Ref<IGKNotifyOperation>& Op, TGKNotifyState) {
            // The pin handed to this event is the source that owns the event, not the sink that
            // sent the operation, as the last check shows.
            sender = Sender;
            if (auto* need = OperationAs<TGKClockNeededOperation>(Op)) needs.push_back(need->Enabled);
            // Differs from the default result, so the check below can tell a dropped answer from
            // one that was passed on.
            return TGKNotifyResult{nrDataChanged};
        });
    auto* clock = Make<TGKClockSinkPin>();
    ASSERT_TRUE(clock->Connect(source));
    // The clock send function drops the source's answer.
    EXPECT_EQ(clock->Notify(NewOperation<TGKClockNeededOperation>(true)), TGKNotifyResult{});
    clock->Notify(NewOperation<TGKClockNeededOperation>(false));
    EXPECT_EQ(needs, (std::vector<bool>{true, false}));
    EXPECT_EQ(sender, source);
}

// With a notification event assigned, the source calls it instead of delivering by itself, so even
// a linked sink stays at its initial value.
TEST_F(TypedPinsTest, APinNotificationEventReplacesTheSourcesOwnHandling)
{
    int calls = 0;
    auto* source = Make<TGKFloatSourcePin>(
        [&calls](IGKFloatStream* Handler, PDataTypeID, const Ref<IGKNotifyOperation>&, TGKNotifyState) {
            EXPECT_NE(Handler, nullptr);
            ++calls;
            return TGKNotifyResult{};
        });
    auto* sink = Make<TGKFloatSinkPin>();
    ASSERT_TRUE(sink->Connect(source));
    source->SetValue(4.0f);
    EXPECT_EQ(calls, 2);            // the announcement and the value
    EXPECT_EQ(sink->Value(), 0.0f); // nothing reached the sink
}

// a is linked to b and to c, but b and c are never linked to each other. A change made at c still
// reaches b, so the three act as one group.
TEST_F(TypedPinsTest, BooleanStatePinsShareTheirSwitch)
{
    Changes<bool> aChanges, bChanges, cChanges;
    auto* a = Make<TGKBoolStatePin>(aChanges.Event());
    auto* b = Make<TGKBoolStatePin>(bChanges.Event());
    auto* c = Make<TGKBoolStatePin>(cChanges.Event());
    ASSERT_TRUE(a->ConnectByState(b));
    ASSERT_TRUE(a->ConnectByState(c));
    // Linking may already have reported values, so the counting starts anew here.
    aChanges.Values.clear();
    bChanges.Values.clear();
    cChanges.Values.clear();

    a->SetValue(true);
    a->SetValue(true);
    // The pin whose setter was called gets no event of its own; the others get one for the change
    // and none for the repeated value.
    EXPECT_TRUE(aChanges.Values.empty());
    EXPECT_EQ(bChanges.Values, std::vector<bool>{true});
    EXPECT_EQ(cChanges.Values, std::vector<bool>{true});
    c->SetValue(false);
    EXPECT_EQ(aChanges.Values, std::vector<bool>{false});
    EXPECT_EQ(bChanges.Values, (std::vector<bool>{true, false}));
    EXPECT_FALSE(a->Value());
    EXPECT_FALSE(b->Value());
}

// ---- what each value sink takes -------------------------------------------------------------

namespace {

// Callers pass the same counter twice: the copy in AEventsBefore freezes the count at the call,
// while the reference AEvents shows how far the dispatch moved it. Exactly one event is expected.
template <class P, class T>
void ExpectTakes(P* APin, const Ref<IGKNotifyOperation>& AOperation, T AExpected, int AEventsBefore, int& AEvents)
{
    APin->DispatchData(nullptr, AOperation, {});
    EXPECT_EQ(APin->Value(), AExpected);
    EXPECT_EQ(AEvents, AEventsBefore + 1);
}

} // namespace

// Operations are dispatched straight to each sink, without a source, so the test shows what the
// sink itself accepts.
TEST_F(TypedPinsTest, EachRecordingSinkTakesItsOperationsAndIgnoresOthers)
{
    int events = 0;
    // Accepts any arguments, so one counter serves the change events of all the value types.
    auto count = [&events](auto&&...) { ++events; };
    // Operations without a value for these sinks: a tick, a start, a stop and two that carry
    // bounds only.
    const std::vector<Ref<IGKNotifyOperation>> others = {
        NewOperation<TGKClockOperation>(), NewOperation<TGKStartOperation>(), NewOperation<TGKStopOperation>(),
        NewOperation<TGKSuppliedRealRangeOperation>(1.0, 2.0),
        NewOperation<TGKSuppliedDateTimeRangeOperation>(1.0, 2.0)};
    // An ignored operation must give the default result and must not fire a change event.
    auto ignoresOthers = [&](IGKBasicStream* APin) {
        const int before = events;
        for (const auto& op : others)
            EXPECT_EQ(APin->DispatchData(nullptr, op, {}), TGKNotifyResult{});
        EXPECT_EQ(events, before);
    };

    auto* single = Make<TGKFloatSinkPin>(count);
    ExpectTakes(single, NewOperation<TGKSuppliedSingleOperation>(1.25f), 1.25f, events, events);
    // The float sink does not narrow a real operation by itself; the 9.0 is ignored and 1.25
    // stays.
    single->DispatchData(nullptr, NewOperation<TGKSuppliedRealOperation>(9.0), {});
    EXPECT_EQ(single->Value(), 1.25f);
    ignoresOthers(single);

    auto* real = Make<TGKRealSinkPin>(count);
    ExpectTakes(real, NewOperation<TGKSuppliedRealValueRangeOperation>(7.5, 0.0, 10.0), 7.5, events, events);
    // The other way round works: a real sink widens a single. The expected number is the double
    // equal to 0.1f, which differs from the double 0.1.
    ExpectTakes(real, NewOperation<TGKSuppliedSingleOperation>(0.1f), static_cast<double>(0.1f), events, events);
    ignoresOthers(real);

    auto* flag = Make<TGKBoolSinkPin>(count);
    ExpectTakes(flag, NewOperation<TGKSuppliedBoolOperation>(true), true, events, events);
    ignoresOthers(flag);

    std::string text;
    auto* string = Make<TGKStringSinkPin>([&](TGKPin*, const std::string& AValue) {
        text = AValue;
        ++events;
    });
    ExpectTakes(string, NewOperation<TGKSuppliedStringOperation>("Form1"), std::string("Form1"), events, events);
    EXPECT_EQ(text, "Form1");
    ignoresOthers(string);

    auto* int64 = Make<TGKInt64SinkPin>(count);
    // The value lies outside the range 0 to 1 that comes with it and is stored as it is, not
    // clamped. The date/time sink below does the same with 45000.5.
    ExpectTakes(int64, NewOperation<TGKSuppliedInt64ValueRangeOperation>(INT64_MIN, 0, 1), INT64_MIN, events, events);
    ignoresOthers(int64);

    auto* time = Make<TGKDateTimeSinkPin>(count);
    ExpectTakes(time, NewOperation<TGKSuppliedDateTimeValueRangeOperation>(45000.5, 0.0, 1.0), 45000.5, events, events);
    ignoresOthers(time);

    // No standard operation carries a single 32-bit value.
    auto* integer = Make<TGKIntegerSinkPin>(count);
    // The sink neither narrows the 64-bit 5 nor takes a bound for a value, so it stays at 0.
    integer->DispatchData(nullptr, NewOperation<TGKSuppliedInt64Operation>(5), {});
    integer->DispatchData(nullptr, NewOperation<TGKSuppliedIntRangeOperation>(1, 2), {});
    EXPECT_EQ(integer->Value(), 0);
    ignoresOthers(integer);
}

// Both sinks write to one log, so the final comparison proves the events that came, their order,
// and that the ignored operations caused none.
TEST_F(TypedPinsTest, RangedIntegerSinksTakeWhatTheOperationsCarry)
{
    std::vector<std::string> log;
    auto* int32 = Make<TGKIntAndRangedSinkPin>(
        [&](TGKPin*, std::int32_t, std::int32_t, std::int32_t, bool) { log.push_back("int32 data"); },
        [&](TGKPin*, std::int32_t AMin, std::int32_t AMax) {
            log.push_back("int32 range " + std::to_string(AMin) + ".." + std::to_string(AMax));
        });
    int32->DispatchData(nullptr, NewOperation<TGKSuppliedIntRangeOperation>(-4, 9), {});
    // Ignored by the 32-bit sink, although 5 and its bounds would fit: value and range stay as
    // they were, and the log gets no entry.
    int32->DispatchData(nullptr, NewOperation<TGKSuppliedInt64ValueRangeOperation>(5, 0, 10), {});
    EXPECT_EQ(int32->Min(), -4);
    EXPECT_EQ(int32->Max(), 9);
    EXPECT_EQ(int32->Value(), 0);

    // RangesFilled tells whether the bounds came with this operation or are those that the sink
    // already had.
    auto* int64 = Make<TGKInt64AndRangedSinkPin>(
        [&](TGKPin*, std::int64_t AValue, std::int64_t AMin, std::int64_t AMax, bool RangesFilled) {
            log.push_back("int64 data " + std::to_string(AValue) + " " + std::to_string(AMin) + ".." +
                          std::to_string(AMax) + (RangesFilled ? " filled" : " plain"));
        },
        [&](TGKPin*, std::int64_t, std::int64_t) { log.push_back("int64 range"); });
    int64->DispatchData(nullptr, NewOperation<TGKSuppliedInt64ValueRangeOperation>(5, -10, 10), {});
    // Brings a value without bounds, so the event reports 7 with the stored range -10 to 10 and
    // RangesFilled false.
    int64->DispatchData(nullptr, NewOperation<TGKSuppliedInt64Operation>(7), {});
    // A 32-bit range does not touch the 64-bit sink: the range stays at -10 to 10.
    int64->DispatchData(nullptr, NewOperation<TGKSuppliedIntRangeOperation>(1, 2), {});
    EXPECT_EQ(int64->Value(), 7);
    EXPECT_EQ(int64->Min(), -10);
    EXPECT_EQ(int64->Max(), 10);
    EXPECT_EQ(log, (std::vector<std::string>{"int32 range -4..9", "int64 data 5 -10..10 filled",
                                             "int64 data 7 -10..10 plain"}));
}

TEST_F(TypedPinsTest, SinksKeepTheirValueWhenUnlinkedAndTheirCustomData)
{
    platform::TObject data;
    auto* source = Make<TGKRealSourcePin>();
    auto* sink = Make<TGKRealSinkPin>(TGKRealChangeEvent{}, &data);
    EXPECT_EQ(sink->GetCustomData(), &data);
    ASSERT_TRUE(sink->Connect(source));
    source->SetValue(3.0);
    // Connecting to null removes the link and reports success; the 3.0 received before stays
    // readable.
    ASSERT_TRUE(sink->Connect(nullptr));
    EXPECT_EQ(sink->Value(), 3.0);
}
