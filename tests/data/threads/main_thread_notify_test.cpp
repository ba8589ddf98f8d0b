// test-labels: threads
// test-app: core
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "data/common/hidden_form.h"
#include "data/threads/main_thread_notify.h"
#include "platform/mainthread/main_thread.h"
#include "tests/framework/event_loop.h"

namespace {

// The ten Notify calls are meant to collapse into a single event, delivered later on the main
// thread with the notifier itself as sender.
TEST(MainThreadNotify, TenPostsBeforeTheMainThreadRunsGiveOneCall)
{
    int calls = 0;
    platform::TObject* sender = nullptr;
    TNZMainThreadNotify notify([&](platform::TObject* s) {
        ++calls;
        sender = s;
    });
    std::thread poster([&] {
        for (int i = 0; i < 10; ++i)
            notify.Notify();
    });
    // Joining first means all ten calls are made while the main thread is blocked here, so none
    // can be delivered before the check below, and the handler's plain int needs no lock.
    poster.join();
    EXPECT_EQ(calls, 0) << "the event ran off the main thread";
    ASSERT_TRUE(ProcessUntil([&] { return calls > 0; })) << "the posted notify never arrived";
    // Anything else still queued would arrive behind a marker posted now.
    bool drained = false;
    ASSERT_TRUE(platform::PostToMainThread([&] { drained = true; }));
    ASSERT_TRUE(ProcessUntil([&] { return drained; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, &notify);
    EXPECT_FALSE(notify.Signaled());
}

TEST(MainThreadNotify, MainThreadCallsAtOnceUnlessForcedToPost)
{
    int calls = 0;
    TNZMainThreadNotify notify([&](platform::TObject*) { ++calls; });
    notify.Notify(false);
    EXPECT_EQ(calls, 1);
    // Passing true queues the call even on the main thread, so the count stays at 1 until
    // ProcessUntil runs the queue.
    notify.Notify(true);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(ProcessUntil([&] { return calls == 2; })) << "the forced post never arrived";
}

TEST(MainThreadNotify, NotifyInsideTheEventPostsAgain)
{
    int calls = 0;
    // The handler needs a pointer that is filled in afterwards, because the notifier is still
    // being constructed when the lambda is written.
    TNZMainThreadNotify* self = nullptr;
    TNZMainThreadNotify notify([&](platform::TObject*) {
        // Posting again on the first call alone ends the chain at two; an unconditional post would
        // keep the queue busy for ever.
        if (++calls == 1) self->Notify(true);
    });
    self = &notify;
    notify.Notify(true);
    ASSERT_TRUE(ProcessUntil([&] { return calls == 2; })) << "the notify made inside the event was lost";
}

TEST(MainThreadNotify, PostForAFreedNotifierIsDropped)
{
    int calls = 0;
    // This one is not notified. It keeps the hidden window open after the other is freed, which
    // the two GetHandle checks below rely on.
    auto keep = std::make_unique<TNZMainThreadNotify>([&](platform::TObject*) { ++calls; });
    auto gone = std::make_unique<TNZMainThreadNotify>([&](platform::TObject*) { ++calls; });
    gone->Notify(true);
    gone.reset();
    bool drained = false;
    ASSERT_TRUE(platform::PostToMainThread([&] { drained = true; }));
    ASSERT_TRUE(ProcessUntil([&] { return drained; }));
    EXPECT_EQ(calls, 0);
    EXPECT_NE(TNZMainWindowNode::GetHandle(), 0u);
    keep.reset();
    EXPECT_EQ(TNZMainWindowNode::GetHandle(), 0u) << "the hidden window outlived the last notifier";
}

TEST(HiddenForm, MessagesPostedToItsHandleReachTheHandlerAndNotAfterItIsGone)
{
    std::vector<std::uint32_t> seen;
    auto form = std::make_unique<TNZHiddenForm>([&](platform::TMessage& Message) {
        seen.push_back(Message.Msg);
        return true;
    });
    ASSERT_NE(form->Form(), nullptr);
    EXPECT_EQ(form->Form()->Owner(), nullptr);
    const std::uintptr_t handle = form->Handle();
    ASSERT_NE(handle, 0u);
    ASSERT_TRUE(TNZHiddenForm::PostMessage(handle, 0x8600, 0, 0));
    bool drained = false;
    ASSERT_TRUE(platform::PostToMainThread([&] { drained = true; }));
    ASSERT_TRUE(ProcessUntil([&] { return drained; }));
    EXPECT_EQ(seen, std::vector<std::uint32_t>{0x8600});
    form.reset();
    // The flag is still true from the first marker; without the reset the next wait would return
    // before the late message had its chance to arrive.
    drained = false;
    TNZHiddenForm::PostMessage(handle, 0x8601, 0, 0);
    ASSERT_TRUE(platform::PostToMainThread([&] { drained = true; }));
    ASSERT_TRUE(ProcessUntil([&] { return drained; }));
    EXPECT_EQ(seen.size(), 1u) << "a message reached a freed window";
}

} // namespace
