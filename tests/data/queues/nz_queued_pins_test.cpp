// The queued sink pins: the per-pin queue's rate, readiness and flags, and
// the nearest-index stretch of the needed samples to the display's size.
#include "tests/data/streams_fixture.h"

#include <cmath>
#include <vector>

#include "data/buffers/integer_buffer.h"
#include "data/buffers/real_buffer.h"
#include "data/queues/nz_queued_pins.h"

namespace nz_queued_pins_test {

using platform::Ref;

namespace queued_pins_test {
namespace {

// A source pin that offers only the complex stream, used to give a sink pin a complex link.
class TComplexSourcePin : public TNZGKSourcePin, public virtual IGKNZComplexStream {
public:
    TComplexSourcePin(platform::TComponent* AOwner, Ref<IGKLock> ALock, Ref<IGKLock> AInputLock)
        : TNZGKSourcePin(AOwner, std::move(ALock), std::move(AInputLock))
    {
        AddBufferType(IGKNZComplexStream::IID);
    }
};

// Builds linked pins for the tests; RealPin leaves the queue started and its needed sample count
// already set.
class QueuedPins : public streams_test::StreamsTest {
protected:
    // A queued pin linked to a real source, wanting AN samples per take.
    TNZGKQueuedIntegerRealSinkPin* RealPin(std::uint32_t AN)
    {
        auto* source = Make<TNZGKRealSourcePin>(nullptr, nullptr);
        auto* pin = Make<TNZGKQueuedIntegerRealSinkPin>(nullptr);
        EXPECT_TRUE(source->Connect(pin));
        EXPECT_TRUE(pin->GetConnectedID() == IGKNZRealStream::IID);
        pin->Queue()->StartRate(AN);
        // Needed samples are size * rate / reference. With all three equal to AN this comes to AN,
        // which the check below confirms.
        pin->Queue()->CalculateSampleCount(static_cast<std::int32_t>(AN), static_cast<float>(AN));
        EXPECT_EQ(pin->Queue()->NeededSamples(), AN);
        return pin;
    }
    static std::vector<double> Values(const Ref<INZDataBuffer>& ABuffer)
    {
        // Reads the result as real values whatever buffer type it has, so the expected lists can
        // be plain doubles.
        auto real = TNZRealBuffer::CreateUniversal(ABuffer);
        return {real->Read(), real->Read() + real->GetSize()};
    }
};

// The nearest-index pick computed here from its definition: the element at
// round-half-even(i * (N - 1) / ASize), capped at N - 1.
std::vector<double> Stretched(const std::vector<double>& AIn, std::uint32_t ASize)
{
    std::vector<double> out;
    // The division is by ASize and not ASize - 1, so the last pick can fall short of the last
    // sample. For 8 samples to 4 the step is 7 / 4 = 1.75, the positions are 0, 1.75, 3.5 and
    // 5.25, and the picks are 0, 2, 4 and 5.
    const double step = double(AIn.size() - 1) / ASize;
    for (std::uint32_t i = 0; i < ASize; ++i) {
        // nearbyint follows the current rounding mode, which is half to even by default, so 3.5
        // goes to 4 and 2.5 to 2.
        const double k = std::nearbyint(step * i);
        out.push_back(AIn[std::min<std::size_t>(static_cast<std::size_t>(k), AIn.size() - 1)]);
    }
    return out;
}

TEST_F(QueuedPins, StretchPicksTheNearestSamples)
{
    struct Case {
        std::vector<double> In;
        std::uint32_t Size;
        std::vector<double> Out;
    };
    // The first two cases list their results by hand, one shrinking and one growing. An empty Out,
    // as in the third, means the expected values are computed by Stretched.
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5, 6, 7}, 4, {0, 2, 4, 5}},
        {{10, 11, 12, 13}, 8, {10, 10, 11, 11, 12, 12, 12, 13}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 7, {}},
    };
    for (const auto& c : cases) {
        auto* pin = RealPin(static_cast<std::uint32_t>(c.In.size()));
        pin->Queue()->AddBuffer(TNZRealBuffer::CreateData(c.In.data(), static_cast<std::uint32_t>(c.In.size())));
        const auto expected = c.Out.empty() ? Stretched(c.In, c.Size) : c.Out;
        EXPECT_EQ(Values(pin->StretchLoadBufferSize(c.Size)), expected) << c.In.size() << " to " << c.Size;
        // The needed count equals the input length, so one call takes everything, whatever the
        // output size.
        EXPECT_EQ(pin->Queue()->GetCollectedSamples(), 0u);
    }
}

TEST_F(QueuedPins, EqualSizeJoinsQueuedBuffersAndLeavesTheRest)
{
    auto* pin = RealPin(5);
    const double a[] = {1, 2, 3}, b[] = {4, 5, 6, 7};
    pin->Queue()->AddBuffer(TNZRealBuffer::CreateData(a, 3));
    pin->Queue()->AddBuffer(TNZRealBuffer::CreateData(b, 4));
    // Seven samples are queued and five are needed.
    EXPECT_TRUE(pin->Queue()->IsReady());
    EXPECT_EQ(Values(pin->StretchLoadBufferSize(5)), (std::vector<double>{1, 2, 3, 4, 5}));
    // The take ends inside the second buffer: 7 - 5 = 2 samples stay queued, too few for another
    // take of five.
    EXPECT_EQ(pin->Queue()->GetCollectedSamples(), 2u);
    EXPECT_FALSE(pin->Queue()->IsReady());
}

TEST_F(QueuedPins, IntegerLinksGiveIntegerBuffers)
{
    auto* source = Make<TNZGKIntegerSourcePin>(nullptr, nullptr);
    auto* pin = Make<TNZGKQueuedIntegerRealSinkPin>(nullptr);
    ASSERT_TRUE(source->Connect(pin));
    pin->Queue()->StartRate(4);
    pin->Queue()->CalculateSampleCount(4, 4.0f);
    const std::int32_t v[] = {7, 8, 9, 10};
    pin->Queue()->AddBuffer(TNZIntegerBuffer::CreateData(v, 4));
    auto result = pin->StretchLoadBufferSize(2);
    ASSERT_TRUE(result);
    // The link carries integers, so the result is read back as integers.
    auto ints = TNZIntegerBuffer::CreateUniversal(result);
    ASSERT_EQ(ints->GetSize(), 2u);
    EXPECT_EQ(ints->Read()[0], 7); // positions 0 and 1.5 -> 0 and 2
    EXPECT_EQ(ints->Read()[1], 9);
}

TEST_F(QueuedPins, NothingNeededOrAComplexLinkGivesNoBufferAndTakesNothing)
{
    auto* pin = RealPin(4);
    // A size of 0 brings the needed count down from 4 to 0, while the rate stays set.
    pin->Queue()->CalculateSampleCount(0, 4.0f);
    const double v[] = {1, 2, 3, 4};
    pin->Queue()->AddBuffer(TNZRealBuffer::CreateData(v, 4));
    // No buffer comes back, and the four queued samples must still be there afterwards.
    EXPECT_FALSE(pin->StretchLoadBufferSize(4));
    EXPECT_EQ(pin->Queue()->GetCollectedSamples(), 4u);

    auto* source = Make<TComplexSourcePin>(nullptr, nullptr);
    auto* paired = Make<TNZGKComboRealIntComplexPairedQueuedSinkPin>(nullptr);
    ASSERT_TRUE(source->Connect(paired));
    paired->Queue()->StartRate(4);
    paired->Queue()->CalculateSampleCount(4, 4.0f);
    // Four samples are needed and four are queued, so the refusal below comes from the complex
    // link and not from a lack of data.
    paired->Queue()->AddBuffer(TNZRealBuffer::CreateData(v, 4));
    EXPECT_FALSE(paired->StretchLoadBufferSize(4));
    EXPECT_EQ(paired->Queue()->GetCollectedSamples(), 4u);
    // The query answers with the pin's own queue. The cast makes both sides the same interface
    // pointer, and a pin without a queue gives null.
    EXPECT_EQ(QueryQueuedPin(paired).get(), static_cast<IGKNZQueuedPin*>(paired->Queue()));
    EXPECT_FALSE(QueryQueuedPin(source));
}

TEST_F(QueuedPins, SampleCountFollowsTheRateRoundingHalfToEven)
{
    auto* pin = Make<TNZGKQueuedIntegerRealSinkPin>(nullptr);
    const auto queue = pin->QueuedPin();
    struct Case {
        double Rate;
        std::int32_t Size;
        float Reference;
        std::uint32_t Needed;
    } cases[] = {{22050, 1024, 44100, 512}, {44100, 1024, 44100, 1024}, {1, 5, 2, 2}, {1, 7, 2, 4}};
    for (const auto& c : cases) {
        queue->StartRate(c.Rate);
        queue->CalculateSampleCount(c.Size, c.Reference);
        EXPECT_EQ(pin->Queue()->NeededSamples(), c.Needed) << c.Rate << " " << c.Size;
        EXPECT_EQ(queue->GetRate(), c.Rate);
    }
}

TEST_F(QueuedPins, StopKeepsRunningAndStopFullEndsIt)
{
    auto* pin = Make<TNZGKQueuedIntegerRealSinkPin>(nullptr);
    const auto queue = pin->QueuedPin();
    EXPECT_FALSE(queue->IsRunning());
    EXPECT_TRUE(queue->IsStartReady()); // not running, but unlinked
    queue->StartRate(100);
    queue->Stop();
    // After Stop the queue still counts as running, but it is marked ignored and delayed.
    EXPECT_TRUE(queue->IsRunning());
    EXPECT_TRUE(queue->IsIgnored());
    EXPECT_TRUE(queue->IsDelayed());
    // The ignored mark can be cleared by itself, without starting the queue again.
    queue->SetIsIgnored(false);
    EXPECT_FALSE(queue->IsIgnored());
    // Only the full stop ends the running state that Stop left in place.
    queue->StopFull();
    EXPECT_FALSE(queue->IsRunning());
}

} // namespace
} // namespace queued_pins_test

} // namespace nz_queued_pins_test
