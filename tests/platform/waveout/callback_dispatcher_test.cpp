// test-labels: threads
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "platform/waveout/callback_dispatcher.h"
#include "wave_callbacks.h"

using namespace platform::waveout;
using wavetest::Callbacks;

namespace {

// Whether the callbacks saw exactly these headers, in this order.
bool DeliveredInOrder(Callbacks& callbacks, const std::vector<WaveHeader>& headers)
{
    const auto messages = callbacks.Messages();
    if (messages.size() != headers.size()) return false;
    for (std::size_t i = 0; i < headers.size(); ++i)
        if (messages[i].header != &headers[i] || messages[i].message != kMsgDone) return false;
    return true;
}

} // namespace

// Once the thread has stopped lingering it sleeps without a time limit: only
// the post's wake-up can make it deliver.
TEST(CallbackDispatcher, APostReachesAThreadAsleepWithoutTimeLimit)
{
    Callbacks callbacks;
    std::vector<WaveHeader> headers(3);
    CallbackDispatcher dispatcher(1, &Callbacks::Entry, &callbacks);
    for (std::size_t i = 0; i < headers.size(); ++i) {
        // Far past the linger: the thread is in its untimed sleep.
        std::this_thread::sleep_for(CallbackDispatcher::kLinger * 30);
        dispatcher.Post(kMsgDone, &headers[i]);
        ASSERT_TRUE(callbacks.WaitForCount(i + 1)) << "message " << i << " was never delivered: its wake-up was lost";
    }
    EXPECT_TRUE(DeliveredInOrder(callbacks, headers));
}

// Posts at gaps around the linger race the thread's choice between lingering
// and sleeping; every message still arrives, once and in order.
TEST(CallbackDispatcher, PostsRacingTheEndOfTheLingerAreAllDelivered)
{
    Callbacks callbacks;
    std::vector<WaveHeader> headers(600);
    CallbackDispatcher dispatcher(1, &Callbacks::Entry, &callbacks);
    std::thread poster([&] {
        std::mt19937 random(5);
        const auto linger = std::chrono::duration_cast<std::chrono::microseconds>(CallbackDispatcher::kLinger);
        std::uniform_int_distribution<long> gap(0, 2 * linger.count());
        for (auto& header : headers) {
            dispatcher.Post(kMsgDone, &header);
            std::this_thread::sleep_for(std::chrono::microseconds(gap(random)));
        }
    });
    poster.join();
    ASSERT_TRUE(callbacks.WaitForCount(headers.size()))
        << callbacks.Messages().size() << " of " << headers.size() << " messages arrived: a wake-up was lost";
    EXPECT_TRUE(DeliveredInOrder(callbacks, headers));
}

// Finishing delivers what was posted before, and nothing posted after.
TEST(CallbackDispatcher, FinishDeliversWhatWasPostedAndThenNothing)
{
    Callbacks callbacks;
    std::vector<WaveHeader> headers(50);
    WaveHeader late;
    {
        CallbackDispatcher dispatcher(1, &Callbacks::Entry, &callbacks);
        for (auto& header : headers)
            dispatcher.Post(kMsgDone, &header);
        dispatcher.Finish();
        dispatcher.Post(kMsgDone, &late);
    }
    EXPECT_TRUE(DeliveredInOrder(callbacks, headers));
}
