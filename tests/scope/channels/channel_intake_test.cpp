// test-labels: gui
// test-app: gui
// The scope channels' intake: synchronised takes across linked visible
// channels of one rate, what frees a channel from waiting (hidden, unlinked,
// ignored, stopped, another rate or size), the queue's limit, the size
// limit, complex buffers as X/Y pairs, X pairing, and control operations
// that arrive while a stop lock is held.
#include "tests/scope/channels/intake_fixture.h"

#include <thread>

using namespace platform;
using namespace intakefix;

namespace {

// Sends starts, buffers and stops through the fixture's sources and reads back what the channels
// took. A window's samples carry its number, so WindowOf tells which window a channel holds, or -1
// while it has none. A supplied window stays queued until the other channel that counts has one
// too; tests about a single channel therefore hide channel 1 so that channel 0 takes its data at
// once.
TEST_F(IntakeFixture, AlternateWindowsAreTakenTogether)
{
    Start(0);
    Start(1);
    EXPECT_EQ(Channel(0)->SampleRate(), 172.265625);
    EXPECT_TRUE(Channel(0)->FrequencyDomain());
    Supply(0, Window(1));
    EXPECT_EQ(WindowOf(0), -1) << "waits for channel 1";
    Supply(1, Window(1));
    EXPECT_EQ(WindowOf(0), 1);
    EXPECT_EQ(WindowOf(1), 1);
}

TEST_F(IntakeFixture, FourWindowsQueuedAreReleasedOneByOneInOrder)
{
    Start(0);
    Start(1);
    for (int w = 1; w <= 4; ++w)
        Supply(0, Window(w));
    EXPECT_EQ(WindowOf(0), -1);
    for (int w = 1; w <= 4; ++w) {
        // Each window for channel 1 completes just one pair, so channel 0 moves on by one window
        // and keeps the rest queued.
        Supply(1, Window(w));
        EXPECT_EQ(WindowOf(0), w);
        EXPECT_EQ(WindowOf(1), w);
    }
}

TEST_F(IntakeFixture, WhatNeverHoldsAChannelBack)
{
    // Each case changes channel 1 after both channels have started, when it would otherwise make
    // channel 0 wait.
    struct Case {
        const char* name;
        std::function<void(IntakeFixture&)> prepare;
    };
    const Case cases[] = {
        {"hidden", [](IntakeFixture& f) { f.Channel(1)->SetVisible(false); }},
        {"unlinked", [](IntakeFixture& f) { f.sources[1]->Disconnect(); }},
        {"ignored", [](IntakeFixture& f) { f.Send(f.sources[1], NewOperation<TGKIgnoreStreamOperation>()); }},
        {"stopped", [](IntakeFixture& f) { f.Send(f.sources[1], NewOperation<TGKStopOperation>()); }},
        {"another rate", [](IntakeFixture& f) { f.Start(1, 44100); }},
        {"another size", [](IntakeFixture& f) { f.Supply(1, Window(7, 64)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets new units and a new display, since a hidden, unlinked or stopped channel
        // would otherwise carry over and free channel 0 in the next case as well.
        TearDown();
        units = std::make_unique<TStreamUnits>();
        d = std::make_unique<scopefix::FakeDisplay>();
        SetUp();
        Start(0);
        Start(1);
        c.prepare(*this);
        Supply(0, Window(3));
        EXPECT_EQ(WindowOf(0), 3);
    }
}

TEST_F(IntakeFixture, TheQueueKeepsItsNewestHundredBuffers)
{
    Start(0);
    Start(1);
    for (int w = 1; w <= 105; ++w)
        Supply(0, Window(w));
    EXPECT_EQ(Channel(0)->InputPin()->Queue()->GetBufferCount(), 100);
    // Windows 6 to 105 are left in channel 0's queue. Pairing goes by queue position, not by
    // content, so channel 1's window 1 releases window 6.
    Supply(1, Window(1));
    EXPECT_EQ(WindowOf(0), 6) << "the five oldest were dropped";
}

TEST_F(IntakeFixture, SizeLimitWindowsAndAppends)
{
    Start(0);
    Channel(1)->SetVisible(false);
    d->scope->SetSizeLimit(200);
    Supply(0, Window(1));
    Supply(0, Window(2));
    auto y = Y(0);
    // Two windows of 128 make 256 samples, and the limit drops the oldest 56. Window 1 keeps 200 -
    // 128 = 72 samples at indices 0 to 71, and window 2 starts at 72.
    ASSERT_EQ(y.size(), 200u);
    EXPECT_EQ(y[71], 1) << "the newest 72 of window 1";
    EXPECT_EQ(y[72], 2);
    d->scope->SetSizeLimit(0);
    d->scope->SetSizeLimit(100);
    Supply(0, Window(3));
    y = Y(0);
    ASSERT_EQ(y.size(), 100u);
    // Window 3 alone exceeds the limit of 100, so even the oldest sample kept comes from it.
    EXPECT_EQ(y.front(), 3);
}

TEST_F(IntakeFixture, AStartEmptiesTheDataButNotThePicture)
{
    Start(0);
    Channel(1)->SetVisible(false);
    Supply(0, Window(1));
    d->scope->RefreshView();
    Start(0);
    // The start clears the samples at once, but the draw buffer keeps its 128 points until the
    // next refresh, so the picture does not go blank in between.
    EXPECT_TRUE(Y(0).empty());
    EXPECT_EQ(Channel(0)->Data()->GetDrawSize(), 128);
    d->scope->RefreshView();
    EXPECT_EQ(Channel(0)->Data()->GetDrawSize(), 0);
}

TEST_F(IntakeFixture, AComplexBufferIsDrawnAsXYPairs)
{
    auto* complexSource = Source<TComplexSourcePin>();
    // The real source gives up pin 0 first, so that the complex one can be linked there.
    sources[0]->Disconnect();
    ASSERT_TRUE(complexSource->Connect(d->scope->InputPins()->GetPin(0)));
    Send(complexSource, NewOperation<TGKStartSampleRateOperation>(100.0));
    const TGKRealComplex values[] = {{1, 10}, {2, 20}, {3, 30}};
    Send(complexSource, NewOperation<TGKSuppliedBufferOperation>(TNZComplexBuffer::CreateData(values, 3)));
    double x[3] = {}, y[3] = {};
    EXPECT_EQ(Channel(0)->Data()->GetXYData(x, y, 3), 3);
    // The real parts become X and the imaginary parts Y; the rate of 100 does not space the
    // points, or X would advance by 0.01.
    EXPECT_EQ((std::vector<double>{x, x + 3}), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ((std::vector<double>{y, y + 3}), (std::vector<double>{10, 20, 30}));
    EXPECT_TRUE(Channel(0)->InAxisDomain());
    platform::Free(complexSource);
}

TEST_F(IntakeFixture, YBuffersArePairedWithXSamples)
{
    auto* xSource = Source<TNZGKRealSourcePin>();
    ASSERT_TRUE(xSource->Connect(d->scope->XInputPins()->GetPin(0)));
    Channel(1)->SetVisible(false);
    Send(xSource, NewOperation<TGKStartSampleRateOperation>(8.0));
    Start(0, 8.0);
    EXPECT_TRUE(Channel(0)->InAxisDomain());
    const double xs[] = {0.5, 1.5, 2.5, 3.5};
    // The X samples are delivered first, so they are already there when the Y buffer arrives to be
    // paired. X then comes from them and not from the rate of 8.
    Send(xSource, NewOperation<TGKSuppliedBufferOperation>(TNZRealBuffer::CreateData(xs, 4)));
    const double ys[] = {4, 3, 2, 1};
    Supply(0, TNZRealBuffer::CreateData(ys, 4));
    double x[4] = {}, y[4] = {};
    ASSERT_EQ(Channel(0)->Data()->GetXYData(x, y, 4), 4);
    EXPECT_EQ((std::vector<double>{x, x + 4}), (std::vector<double>{xs, xs + 4}));
    EXPECT_EQ((std::vector<double>{y, y + 4}), (std::vector<double>{ys, ys + 4}));
    platform::Free(xSource);
}

TEST_F(IntakeFixture, SingleValuesAppendPoints)
{
    Send(sources[0], NewOperation<TGKSuppliedRealOperation>(2.5));
    Send(sources[0], NewOperation<TGKSuppliedSingleOperation>(3.5f));
    EXPECT_EQ(Y(0), (std::vector<double>{2.5, 3.5}));
    double x[2] = {};
    Channel(0)->Data()->GetXData(x, 2);
    // No start was sent, and the second value lies at x = 1, one unit after the first.
    EXPECT_EQ(x[1], 1);
}

TEST_F(IntakeFixture, AStopRefusedByAStopLockIsNotLost)
{
    Start(0);
    Start(1);
    {
        const Ref<IGKLockSection> stop = d->scope->Lock()->StopLock();
        // Another thread delivers while this one holds the stop lock.
        std::thread other([&] { Send(sources[1], NewOperation<TGKStopOperation>()); });
        // The join returns only if the refused delivery does not wait for the lock, which this
        // thread releases after the block.
        other.join();
        EXPECT_FALSE(Channel(1)->InputPin()->Queue()->IsIgnored());
    }
    // The next hold of the scope's lock runs it.
    d->scope->RefreshView();
    EXPECT_TRUE(Channel(1)->InputPin()->Queue()->IsIgnored());
    Supply(0, Window(4));
    // Channel 0 takes its window alone, which shows that the stop, run late, also ended the
    // waiting for channel 1.
    EXPECT_EQ(WindowOf(0), 4);
}

} // namespace
