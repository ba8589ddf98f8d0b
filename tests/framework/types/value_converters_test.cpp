// The value converters inside links: which one a link gets, that it is made
// once and goes with the link, what it sends on and what it stops.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/registry/pin_registry.h"
#include "framework/types/value_converters.h"
#include "tests/framework/value_doubles.h"

using namespace values_test;
using platform::Ref;

namespace {

using ValueConvertersTest = StdTypesTest;
using IntegerSource = ValueSource<IGKIntegerStream>;
using Int64Source = ValueSource<IGKInt64Stream>;
using Int64RangedSource = ValueSource<IGKInt64RangedStream>;
using RealOnlySink = ValueSink<IGKRealStream>;
using RangedRealSink = ValueSink<IRangedRealStream>;

// Names the class of the converter in a sink's link, or gives "none" when the sink has no
// converter. The local Ref holds the converter while its class name is read.
std::string ConverterClassOf(TGKSinkPin* ASink)
{
    Ref<IGKFormatConverter> converter = ASink->GetFormatConverter();
    return converter ? converter->Instance()->ClassName() : std::string("none");
}

} // namespace

// One source feeding two real sinks shares a single converter. It appears with the first link, is
// reused by the second, and goes only when the last sink that needs it disconnects.
TEST_F(ValueConvertersTest, AnIntegerSourceReachesARealSinkThroughOneConverterFreedWithTheLink)
{
    auto* source = Make<IntegerSource>();
    auto* first = Make<TGKRealSinkPin>();
    auto* second = Make<TGKRealSinkPin>();
    // Counted after the source and both sinks exist, so each later difference belongs to the
    // converter's own pins.
    const int pinsBefore = GetAllPins().Count();

    ASSERT_TRUE(first->Connect(source));
    EXPECT_EQ(ConverterClassOf(first), "TGKIntToRealFormatConverter");
    EXPECT_TRUE(source->IsConnectedByConverterTo(first));
    // The connection is named after the source's integer type, not after the real type the sink
    // finally receives.
    EXPECT_EQ(source->GetConnectionName(first), "32 bit Integer");
    EXPECT_EQ(source->GetConverterCount(), 1);
    EXPECT_EQ(GetAllPins().Count(), pinsBefore + 2); // the converter's input and output

    ASSERT_TRUE(second->Connect(source));
    EXPECT_EQ(source->GetConverterCount(), 1);
    EXPECT_EQ(GetAllPins().Count(), pinsBefore + 2);
    EXPECT_EQ(first->GetFormatConverter(), second->GetFormatConverter());

    // Connecting to nullptr breaks the link. The converter must outlive this one, because the
    // second sink still receives through it.
    ASSERT_TRUE(first->Connect(nullptr));
    EXPECT_EQ(source->GetConverterCount(), 1);
    ASSERT_TRUE(second->Connect(nullptr));
    EXPECT_EQ(source->GetConverterCount(), 0);
    EXPECT_EQ(GetAllPins().Count(), pinsBefore);
}

// Every row makes a fresh source and sink, so no row can pick up a converter left by another. The
// expected class name also labels the row in failure output.
TEST_F(ValueConvertersTest, EachLinkGetsTheConverterOfItsTypes)
{
    struct Case {
        const char* Expected;
        TGKSourcePin* Source;
        TGKSinkPin* Sink;
    } cases[] = {
        {"TGKIntToFloatFormatConverter", Make<IntegerSource>(), Make<TGKFloatSinkPin>()},
        {"TGKIntToRealFormatConverter", Make<IntegerSource>(), Make<RealOnlySink>()},
        {"TGKInt64ToFloatFormatConverter", Make<Int64Source>(), Make<TGKFloatSinkPin>()},
        {"TGKInt64ToRealFormatConverter", Make<Int64Source>(), Make<TGKRealSinkPin>()},
        {"TGKFloatToRealFormatConverter", Make<TGKFloatSourcePin>(), Make<RealOnlySink>()},
        {"TGKIntToRealRangedFormatConverter", Make<ValueSource<IGKIntRangedStream>>(), Make<RangedRealSink>()},
        {"TGKInt64ToRealRangedFormatConverter", Make<Int64RangedSource>(), Make<RangedRealSink>()},
        // A real sink takes a float directly.
        {"none", Make<TGKFloatSourcePin>(), Make<TGKRealSinkPin>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        ASSERT_TRUE(c.Sink->Connect(c.Source));
        EXPECT_EQ(ConverterClassOf(c.Sink), c.Expected);
    }
}

// One source drives a double sink and a single sink at once, each through its own converter, so
// every value sent reaches both.
TEST_F(ValueConvertersTest, SixtyFourBitValuesArriveConverted)
{
    auto* source = Make<Int64Source>();
    auto* real = Make<TGKRealSinkPin>();
    auto* single = Make<TGKFloatSinkPin>();
    ASSERT_TRUE(real->Connect(source));
    ASSERT_TRUE(single->Connect(source));

    // 2^53 + 1 is no double, 2^24 + 1 no single: each rounds to the even neighbour below.
    source->Send(NewOperation<TGKSuppliedInt64Operation>((1LL << 53) + 1));
    EXPECT_EQ(real->Value(), 9007199254740992.0);
    source->Send(NewOperation<TGKSuppliedInt64Operation>((1LL << 24) + 1));
    EXPECT_EQ(single->Value(), 16777216.0f);
    // The same 2^24 + 1 that a single cannot hold is exact in a double, so this sink shows the
    // value was not narrowed on its way.
    EXPECT_EQ(real->Value(), 16777217.0);
}

// Values cross the float converter one by one, other operations stop there, and the converter's
// output pin does not remember what it passed.
TEST_F(ValueConvertersTest, AFloatConverterPassesValuesButKeepsNone)
{
    auto* source = Make<TGKFloatSourcePin>();
    auto* sink = Make<RealOnlySink>();
    ASSERT_TRUE(sink->Connect(source));
    // Linking may already have replayed a value to the sink. Without this the list compared below
    // could begin with an extra entry.
    sink->Clear();
    source->SetValue(0.1f);
    // The start and clock operations are sent between the two values, so a converter that let
    // either through would fail the type check in the loop.
    source->Notify(NewOperation<TGKStartOperation>());
    source->Clock();
    source->SetValue(-2.0f);

    std::vector<double> values;
    for (const auto& op : sink->Operations()) {
        auto* real = OperationAs<TGKSuppliedRealOperation>(op);
        ASSERT_NE(real, nullptr) << "only values pass a converter";
        values.push_back(real->Value);
    }
    // 0.1f widened to double is not the double 0.1, so the expected value is built by the same
    // widening.
    EXPECT_EQ(values, (std::vector<double>{static_cast<double>(0.1f), -2.0}));

    Ref<IGKFormatConverter> converter = sink->GetFormatConverter();
    ASSERT_TRUE(converter);
    // The cast relies on a float source and a real-only sink getting exactly this converter class,
    // as the table of types above checks.
    auto* output = static_cast<TGKFloatToRealFormatConverter*>(converter->Instance())->Output();
    // Still the initial 0.0, although -2.0 was the last value to pass through this pin.
    EXPECT_EQ(output->Value(), 0.0);
}

// A value sent with its range arrives as one real operation with all three numbers widened. A
// plain value sent to the same ranged sink arrives as a single instead.
TEST_F(ValueConvertersTest, RangedValuesGoOnWithTheirRangeAndPlainOnesAsSingles)
{
    auto* source = Make<Int64RangedSource>();
    auto* sink = Make<RangedRealSink>();
    ASSERT_TRUE(sink->Connect(source));
    sink->Clear();
    source->Send(NewOperation<TGKSuppliedInt64ValueRangeOperation>(5, -10, 10));
    source->Send(NewOperation<TGKSuppliedInt64Operation>(7));

    const auto ops = sink->Operations();
    ASSERT_EQ(ops.size(), 2u);
    auto* ranged = OperationAs<TGKSuppliedRealValueRangeOperation>(ops[0]);
    ASSERT_NE(ranged, nullptr);
    EXPECT_EQ(ranged->Value, 5.0);
    EXPECT_EQ(ranged->Min, -10.0);
    EXPECT_EQ(ranged->Max, 10.0);
    auto* plain = OperationAs<TGKSuppliedSingleOperation>(ops[1]);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Value, 7.0f);
}

// A 64-bit value, a 32-bit range and a real are sent into a link with a 32-bit integer converter,
// and none of the three comes out at the sink.
TEST_F(ValueConvertersTest, ThirtyTwoBitConvertersNeverSend)
{
    auto* source = Make<IntegerSource>();
    auto* sink = Make<RealOnlySink>();
    ASSERT_TRUE(sink->Connect(source));
    sink->Clear();
    source->Send(NewOperation<TGKSuppliedInt64Operation>(3));
    source->Send(NewOperation<TGKSuppliedIntRangeOperation>(1, 2));
    source->Send(NewOperation<TGKSuppliedRealOperation>(4.0));
    EXPECT_TRUE(sink->Operations().empty());
}

// A converter made outside any link has no owner component, so the reference alone keeps it and
// its two pins alive.
TEST_F(ValueConvertersTest, ReleasingTheLastReferenceFreesTheConverterAndItsPins)
{
    const int pinsBefore = GetAllPins().Count();
    Ref<IGKFormatConverter> converter = TGKFormatConverter::Make(&TGKInt64ToRealFormatConverter::StaticClassInfo());
    ASSERT_TRUE(converter);
    TGKFormatConverter* c = converter->Instance();
    EXPECT_EQ(c->GetOwner(), nullptr);
    EXPECT_EQ(GetAllPins().Count(), pinsBefore + 2);
    ASSERT_NE(c->InputPin(), nullptr);
    ASSERT_NE(c->OutputPin(), nullptr);
    // Both pins use the converter's own lock, so input, output and converter are guarded together.
    EXPECT_EQ(c->InputPin()->GetOwnerLock(), c->Lock());
    EXPECT_EQ(c->OutputPin()->GetOwnerLock(), c->Lock());
    EXPECT_TRUE(c->OutputPin()->DependsOn(c->InputPin()));

    // Linked on both sides, then released by its holder alone.
    auto* sink = Make<TGKRealSinkPin>();
    ASSERT_TRUE(sink->Connect(c->OutputPin()));
    // This was the only reference, so c and its pins are gone from here on and must not be used.
    // The count goes from pinsBefore + 3 to pinsBefore + 1, and what remains is the sink.
    converter = nullptr;
    EXPECT_EQ(GetAllPins().Count(), pinsBefore + 1);
    EXPECT_FALSE(sink->IsConnected());
}

namespace {

// A converter of clock ticks whose output passes what comes from below on
// upstream through its input, as the buffer converters do.
class ClockPassConverter : public TGKFormatConverter {
public:
    // The output is made first because the input's callback captures its pointer. A tick at the
    // input clocks the output, and a notification reaching the output is handed to
    // InputPinNotification. CreateWithPins then takes both as the converter's pins.
    ClockPassConverter() : TGKFormatConverter(nullptr)
    {
        auto* output = platform::Create<TGKClockSourcePin>(
            this, FLock, nullptr,
            [this](TGKBasicPin* Sender, PDataTypeID ID, const Ref<IGKNotifyOperation>& Op, TGKNotifyState State) {
                return InputPinNotification(Sender, ID, Op, State);
            });
        auto* input = platform::Create<TGKClockSinkPin>(this, FLock, [output](TGKPin*) { output->Clock(); });
        CreateWithPins(input, output);
    }
};

} // namespace

// Ticks travel down from source to sink and clock requests travel up from sink to source, both
// through the same converter.
TEST_F(ValueConvertersTest, InputPinNotificationSendsOnUpstreamFromTheInput)
{
    std::vector<bool> needs;
    auto* source =
        Make<TGKClockSourcePin>([&](TGKBasicPin*, PDataTypeID, const Ref<IGKNotifyOperation>& Op, TGKNotifyState) {
            // Only clock requests are recorded, so any other notification that comes upstream
            // cannot disturb the list compared at the end.
            if (auto* need = OperationAs<TGKClockNeededOperation>(Op)) needs.push_back(need->Enabled);
            return TGKNotifyResult{};
        });
    Ref<IGKFormatConverter> converter(new ClockPassConverter);
    TGKFormatConverter* c = converter->Instance();
    int ticks = 0;
    auto* sink = Make<TGKClockSinkPin>([&ticks](TGKPin*) { ++ticks; });
    ASSERT_TRUE(c->InputPin()->Connect(source));
    ASSERT_TRUE(sink->Connect(c->OutputPin()));

    source->Clock();
    EXPECT_EQ(ticks, 1);
    // This request takes the full way up: sink, converter output, its callback, converter input,
    // source. The next call enters at InputPinNotification directly, and both must end at the
    // source in this order.
    sink->Notify(NewOperation<TGKClockNeededOperation>(true));
    c->InputPinNotification(c->OutputPin(), nullptr, NewOperation<TGKClockNeededOperation>(false), {});
    EXPECT_EQ(needs, (std::vector<bool>{true, false}));
    // Dropping the last reference must undo the links on both sides, since the source and the sink
    // outlive the converter.
    converter = nullptr;
    EXPECT_FALSE(sink->IsConnected());
    EXPECT_FALSE(source->IsConnected());
}
