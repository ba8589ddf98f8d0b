// test-labels: threads
// Component locks between threads: a shared copy waits for its owner's lock,
// a paired lock waits on its second half while holding the first, and typed
// accessors give up instead of touching the field while another thread stops
// the component.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/components/rq_lock.h"
#include "tests/framework/actor.h"

using platform::Ref;

namespace {

// Plays out lock contention by giving each thread's steps to an actor: Run finishes the step
// before the test goes on, while Post returns a future for a step that is expected to block. A
// typical test lets one actor hold a lock, posts a second taker, sees that it is not done, then
// releases and collects the future. Sections are released on the actor that took them, because
// ownership belongs to a thread. The stop tests add a pending stop request, and StopWanted tells
// when it has been registered.
bool StopWanted(IGKLock& lock) { return lock.Instance()->GetCounts().InStopCount > 0; }

} // namespace

TEST(RQLockThreads, CopyWaitsForTheOwnersLockAndViceVersa)
{
    Ref<TRQLock> component = TRQLock::Create();
    Ref<TRQLock> property = TRQLock::CreateCopy(component);
    Actor a, b;
    Ref<IGKLockSection> held, waited;

    a.Run([&] { held = component->WriteLock(); });
    auto copyTakes = b.Post([&] { waited = property->WriteLock(); });
    EXPECT_FALSE(IsDone(copyTakes));
    a.Run([&] { held.reset(); });
    copyTakes.get();
    // Ownership is read through the component although b locked through the property, since both
    // stand on one lock.
    EXPECT_EQ(component->Instance()->GetCounts().OwningThread, b.Id());

    auto ownerTakes = a.Post([&] { held = component->WriteLock(); });
    EXPECT_FALSE(IsDone(ownerTakes));
    b.Run([&] { waited.reset(); });
    ownerTakes.get();
    EXPECT_EQ(component->Instance()->GetCounts().OwningThread, a.Id());
    a.Run([&] { held.reset(); });
}

TEST(RQLockThreads, PairedWriteWaitsOnTheSecondLockHoldingTheFirst)
{
    Ref<TRQLock> input = TRQLock::Create();
    Ref<TRQLock> output = TRQLock::Create();
    Ref<TRQPairedLock> paired = TRQPairedLock::Create(input, output);
    Actor a, b;
    Ref<IGKLockSection> outputHeld, pairHeld;

    // Only the second half is taken, so the pair can get its first half and has to wait on the
    // other.
    a.Run([&] { outputHeld = output->WriteLock(); });
    auto pairTakes = b.Post([&] { pairHeld = paired->WriteLock(); });
    // Post returns before b has necessarily run, so the test polls. Once b owns the input lock, it
    // has passed the first half and can only be held up by the second.
    ASSERT_TRUE(Eventually([&] { return input->Instance()->GetCounts().OwningThread == b.Id(); }));
    EXPECT_FALSE(IsDone(pairTakes));
    a.Run([&] { outputHeld.reset(); });
    pairTakes.get();
    EXPECT_EQ(output->Instance()->GetCounts().OwningThread, b.Id());
    b.Run([&] { pairHeld.reset(); });
    EXPECT_EQ(input->Instance()->GetCounts().OwningThread, 0u);
    EXPECT_EQ(output->Instance()->GetCounts().OwningThread, 0u);
}

// The worker owns the lock, the stopper wants a stop lock and waits for it;
// a third thread's accessors then have no section.
class RQLockStopped : public ::testing::Test {
protected:
    void Stop(IGKLock& lock)
    {
        // The worker has to own the lock first, or the stop lock would be granted at once and no
        // request would be pending.
        worker.Run([&] { workerHeld = lock.WriteLock(); });
        // Posted rather than run, because this step cannot finish until the worker lets go in
        // Finish.
        stopTaken = stopper.Post([&] { stopHeld = lock.StopLock(); });
        ASSERT_TRUE(Eventually([&] { return StopWanted(lock); }));
    }
    void Finish()
    {
        // The worker goes first, since the stopper's future becomes ready only after this release.
        // Waiting on it earlier would never end.
        worker.Run([&] { workerHeld.reset(); });
        stopTaken.get();
        stopper.Run([&] { stopHeld.reset(); });
    }

    Actor worker, stopper, other;
    Ref<IGKLockSection> workerHeld, stopHeld;
    std::future<void> stopTaken;
};

TEST_F(RQLockStopped, SetterSkipsTheStoreAndReturnsFalse)
{
    int notified = 0, updated = 0;
    Ref<TRQLock> lock = TRQLock::Create([&] { ++notified; });
    Stop(*lock);

    std::int32_t level = 1;
    std::string caption = "Spectrum";
    // All three start true, so a false afterwards must come from the setter's result.
    bool changed = true, changedText = true, changedClamped = true;
    other.Run([&] {
        changed = lock->Setter(level, 2, [&] { ++updated; });
        changedText = lock->Setter(caption, "Scope", [&] { ++updated; });
        // 50 would be cut to 10, which differs from the current 1, so false here means the store
        // was skipped and not that the value was equal.
        changedClamped = lock->SetterMinMax(level, 50, 0, 10, [&] { ++updated; });
    });
    EXPECT_FALSE(changed);
    EXPECT_FALSE(changedText);
    EXPECT_FALSE(changedClamped);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(caption, "Spectrum");
    EXPECT_EQ(updated, 0);
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(lock->Instance()->GetCounts().GiveUpHolds, 0) << "the give-up hold is taken back";

    // The worker itself keeps its recursive hold and still stores.
    bool workerChanged = false;
    worker.Run([&] { workerChanged = lock->Setter(level, 3); });
    EXPECT_TRUE(workerChanged);
    EXPECT_EQ(level, 3);
    Finish();
}

TEST_F(RQLockStopped, PairedSetterSkipsWhenAHalfGivesUp)
{
    Ref<TRQLock> input = TRQLock::Create();
    Ref<TRQLock> output = TRQLock::Create();
    Ref<TRQPairedLock> paired = TRQPairedLock::Create(input, output);
    // Only the second half is being stopped. The input lock stays free, so the pair gets one half
    // and gives up on the other.
    Stop(*output);

    double gain = 0.5;
    bool changed = true;
    Ref<IGKLockSection> section;
    other.Run([&] {
        // The section is returned even though the output half gave up, so a section that is not
        // nil does not prove that both halves are held.
        section = paired->WriteLock();
        changed = paired->Setter(gain, 2.0);
    });
    EXPECT_TRUE(section) << "a paired section is never nil";
    // Released on the thread that took it, and before Finish, so that no half is still held when
    // the stop goes through.
    other.Run([&] { section.reset(); });
    EXPECT_FALSE(changed);
    EXPECT_EQ(gain, 0.5);
    Finish();
}

TEST_F(RQLockStopped, GetterReturnsZeroWithoutReadingTheField)
{
    Ref<TRQLock> lock = TRQLock::Create();
    Stop(*lock);
    const std::int32_t level = 7;
    const std::string caption = "Spectrum";
    // The starting values differ from 0 and the empty string, so the results below must have been
    // written by the getter.
    std::int32_t seenLevel = -1;
    std::string seenCaption = "x";
    other.Run([&] {
        seenLevel = lock->Getter(level);
        seenCaption = lock->Getter(caption);
    });
    EXPECT_EQ(seenLevel, 0);
    EXPECT_EQ(seenCaption, "");
    Finish();
}

TEST(RQLockThreads, SettersAndGettersThroughSharedCopiesDoNotRace)
{
    Ref<TRQLock> component = TRQLock::Create();
    Ref<TRQLock> property = TRQLock::CreateCopy(component);
    double gain = 0;
    std::string caption;
    Actor writer, reader;
    // The writer goes through the copy and the reader through the component. The plain fields are
    // protected only because both objects lock the same TGKLock.
    auto writing = writer.Post([&] {
        for (int i = 1; i <= 2000; ++i) {
            property->Setter(gain, static_cast<double>(i));
            property->Setter(caption, std::to_string(i));
        }
    });
    double lastGain = 0;
    bool ordered = true;
    reader.Run([&] {
        while (!IsDone(writing)) {
            const double g = component->Getter(gain);
            // The writer stores 1, 2, 3 and so on, so a later read may repeat or skip values but
            // never go down, such as from 5 to 4.
            if (g < lastGain) ordered = false;
            lastGain = g;
            (void)component->Getter(caption);
        }
    });
    writing.get();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(component->Getter(gain), 2000.0);
    EXPECT_EQ(component->Getter(caption), "2000");
}
