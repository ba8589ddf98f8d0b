// test-labels: gui
// test-app: gui
// Channel data: every writer's effect on Y, the X ramp and the gaps under a
// size limit and without one, the readers' capacity, and snapshots that keep
// the values they were made with.
#include <gtest/gtest.h>

#include <vector>

#include "scope/channels/channel_collection.h"
#include "scope/channels/channel_data.h"
#include "tests/scope/support/fake_display.h"

using namespace platform;

namespace {

using Values = std::vector<double>;

// Writes samples to the first channel of a fake display and compares what the readers return with
// expected values. The fixture owns the display and keeps pointers to that channel and its data,
// so they live as long as the test. Y and X read the stored data directly, while the gaps are read
// from the draw data after a refresh. A size limit set on the scope decides how many samples
// survive a write.
struct DataFixture : ::testing::Test {
    scopefix::FakeDisplay d;
    TNZScopeChannel* channel = d.scope->Channels()->GetItem(0);
    TNZChannelData* data = channel->Data();

    Values Y()
    {
        Values v(static_cast<std::size_t>(data->GetSize()));
        // The vector shrinks to the count the reader returns, so a short read shows up as a size
        // mismatch.
        v.resize(static_cast<std::size_t>(data->GetYData(v.data(), static_cast<int>(v.size()))));
        return v;
    }
    Values X()
    {
        // Eight spare places show that the returned count follows the data and not the capacity
        // offered.
        Values v(static_cast<std::size_t>(data->GetSize()) + 8);
        v.resize(static_cast<std::size_t>(data->GetXData(v.data(), static_cast<int>(v.size()))));
        return v;
    }
    // The gaps as the refresh hands them to the drawing.
    std::vector<std::int32_t> Gaps()
    {
        // The refresh must come first, since a write alone does not update the draw data.
        channel->UpdateDrawData();
        const auto& g = channel->DrawGaps();
        return {g->Read(), g->Read() + g->GetSize()};
    }
};

TEST_F(DataFixture, AppendUnderALimitKeepsTheNewestAndShiftsRampAndGaps)
{
    d.scope->SetSizeLimit(4);
    const double first[] = {10, 11, 12};
    data->AddYData(first, 3);
    channel->AddGap(1);
    channel->AddGap(2);
    const double more[] = {20, 21, 22};
    data->AddYData(more, 3);
    // Three and three make six samples; the limit of 4 drops 10 and 11, so the ramp now starts at
    // 2 rather than 0.
    EXPECT_EQ(Y(), (Values{12, 20, 21, 22}));
    EXPECT_EQ(X(), (Values{2, 3, 4, 5}));
    // Two old values dropped: the gap at 2 moves to 0 and is dropped with the
    // one at 1 (0 is never a gap).
    EXPECT_EQ(Gaps(), std::vector<std::int32_t>{});
}

TEST_F(DataFixture, WritersAsTheExamplesSay)
{
    struct Case {
        const char* name;
        std::uint32_t limit;
        std::function<void(TNZChannelData*)> write;
        // Expected Y comes before expected X, the reverse of the argument order in AddXYPoint.
        Values y, x;
        std::vector<std::int32_t> gaps;
    };
    // Each value equals its index, so the expected lists show directly which samples were kept.
    const double ten[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::int16_t shorts[] = {-3, 4, -5};
    const std::uint16_t words[] = {65535, 1};
    const float singles[] = {0.5f, -1.25f};
    const std::int32_t ints[] = {7, 8, 9};
    const Case cases[] = {
        {"limit 4, ten values", 4, [&](TNZChannelData* c) { c->AddYData(ten, 10); }, {6, 7, 8, 9}, {0, 1, 2, 3}, {}},
        {"no limit, two blocks, second separate",
         0,
         [&](TNZChannelData* c) {
             c->AddYData(ten, 3);
             // The second block begins at index 3, which becomes the gap; its values 5 and 6 still
             // continue the ramp at 3 and 4.
             c->AddYData(ten + 5, 2, true);
         },
         {0, 1, 2, 5, 6},
         {0, 1, 2, 3, 4},
         {3}},
        {"no limit, X/Y twice keeps only the second",
         0,
         [&](TNZChannelData* c) {
             c->AddXYData(ten, ten + 1, 3);
             c->AddXYData(ten + 5, ten + 6, 2);
         },
         {6, 7},
         {5, 6},
         {}},
        {"points on empty data",
         0,
         [&](TNZChannelData* c) {
             // A separate point on empty data would put its gap at 0, so none is recorded.
             c->AddYPoint(5, true);
             c->AddYPoint(6);
         },
         {5, 6},
         {0, 1},
         {}},
        {"separate point starts a block",
         0,
         [&](TNZChannelData* c) {
             c->AddYPoint(5);
             // Here one sample already exists, so the same flag gives a gap at 1.
             c->AddYPoint(6, true);
         },
         {5, 6},
         {0, 1},
         {1}},
        {"limit 2, points drop the oldest",
         2,
         [&](TNZChannelData* c) {
             c->AddXYPoint(10, 1);
             c->AddXYPoint(20, 2);
             // The third point pushes out (10, 1), and X loses its oldest value together with Y.
             c->AddXYPoint(30, 3);
         },
         {2, 3},
         {20, 30},
         {}},
        {"small integers converted", 0, [&](TNZChannelData* c) { c->SetYData(shorts, 3); }, {-3, 4, -5}, {0, 1, 2}, {}},
        {"words widened", 0, [&](TNZChannelData* c) { c->SetYData(words, 2); }, {65535, 1}, {0, 1}, {}},
        {"singles", 0, [&](TNZChannelData* c) { c->SetYData(singles, 2); }, {0.5, -1.25}, {0, 1}, {}},
        {"set under a limit keeps the last", 2, [&](TNZChannelData* c) { c->SetYData(ints, 3); }, {8, 9}, {0, 1}, {}},
        {"X/Y set under a limit", 2, [&](TNZChannelData* c) { c->SetXYData(ints, ints, 3); }, {8, 9}, {8, 9}, {}},
        {"replacing clears the gaps",
         0,
         [&](TNZChannelData* c) {
             c->AddYData(ten, 3);
             c->AddYData(ten, 3, true);
             // The second block left a gap at 3, beyond the two new samples; it must go along with
             // the old values.
             c->SetYData(ten, 2);
         },
         {0, 1},
         {0, 1},
         {}},
        {"integer buffer appended",
         3,
         [&](TNZChannelData* c) {
             c->AddYData(ten, 2);
             // Two and two make four samples; the limit of 3 drops the 0 and moves the ramp to
             // start at 1.
             c->AddYData(Ref<INZIntegerBuffer>(TNZIntegerBuffer::CreateData(ints, 2)));
         },
         {1, 7, 8},
         {1, 2, 3},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one channel, so each begins with the old limit lifted and the data
        // cleared. The case's own limit must be in place before its writer runs, because trimming
        // happens as part of the write.
        d.scope->SetSizeLimit(0);
        data->Clear();
        d.scope->SetSizeLimit(c.limit);
        c.write(data);
        EXPECT_EQ(Y(), c.y);
        EXPECT_EQ(X(), c.x);
        EXPECT_EQ(Gaps(), c.gaps);
    }
}

TEST_F(DataFixture, ReadersNeverWriteBeyondTheCapacity)
{
    const double five[] = {1, 2, 3, 4, 5};
    data->SetYData(five, 5);
    double out[3] = {0, 0, 0};
    EXPECT_EQ(data->GetYData(out, 3), 3);
    // A short read takes samples from the oldest end: 1, 2, 3 out of five.
    EXPECT_EQ(out[2], 3);
    EXPECT_EQ(data->GetYData(out, 0), 0);
}

TEST_F(DataFixture, ABufferWithoutALimitIsSharedAndASnapshotKeepsItsValues)
{
    auto buffer = TNZRealBuffer::CreateValue(2.0, 4);
    data->SetYData(Ref<INZRealBuffer>(buffer));
    auto snapshot = data->GetDataSnapshot();
    // Equal pointers prove that neither the write nor the snapshot copied the values.
    EXPECT_EQ(snapshot->GetYData()->Read(), buffer->Read());
    // Appending must not touch the storage the snapshot refers to: it still has four values of 2.0
    // while the channel ends in 9.
    data->AddYPoint(9);
    EXPECT_EQ(snapshot->GetYData()->GetSize(), 4u);
    EXPECT_EQ(snapshot->GetYData()->Read()[3], 2.0);
    EXPECT_EQ(Y().back(), 9);

    // The draw data reaches the drawing on the refresh only.
    EXPECT_EQ(data->GetDrawSize(), 0);
    channel->UpdateDrawData();
    EXPECT_EQ(data->GetDrawSize(), 5);
    EXPECT_EQ(data->GetDrawDataSnapshot()->GetYData()->Read()[4], 9);
    EXPECT_EQ(data->GetDrawYValue(4), 9);
    // No X values were written, so the X of sample 4 is its place on the ramp.
    EXPECT_EQ(data->GetDrawXValue(4), 4);
}

TEST_F(DataFixture, LoweringTheLimitKeepsTheNewestSamples)
{
    const double five[] = {1, 2, 3, 4, 5};
    data->SetYData(five, 5);
    // Lowering the limit trims the stored samples at once, with no further write needed.
    d.scope->SetSizeLimit(2);
    EXPECT_EQ(Y(), (Values{4, 5}));
}

} // namespace
