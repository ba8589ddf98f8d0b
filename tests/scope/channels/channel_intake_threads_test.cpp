// test-labels: gui threads
// test-app: gui
// The application's road: a worker thread delivers a start, 128-bin spectra
// and a stop to "Channel0" and "Channel1" while the main thread refreshes;
// the channels take their windows together and the draw buffers share the
// sender's storage.
#include "tests/scope/channels/intake_fixture.h"

#include <atomic>
#include <chrono>
#include <future>

using namespace platform;
using namespace intakefix;

namespace {

TEST_F(IntakeFixture, AWorkerFeedsTwoChannelsInStepWhileTheMainThreadRefreshes)
{
    ASSERT_EQ(d->scope->InputPins()->GetPinName(0), "Channel0");
    ASSERT_EQ(d->scope->InputPins()->GetPinName(1), "Channel1");
    constexpr int Windows = 200;
    std::vector<Ref<TNZRealBuffer>> last(2);
    std::atomic<bool> done{false};
    std::vector<int> mismatches;
    auto worker = std::async(std::launch::async, [&] {
        Start(0);
        Start(1);
        for (int w = 1; w <= Windows; ++w) {
            for (int c = 0; c < 2; ++c) {
                last[c] = Window(w);
                Supply(c, last[c]);
            }
            // After both deliveries both channels hold window w.
            if (WindowOf(0) != w || WindowOf(1) != w) mismatches.push_back(w);
        }
        for (int c = 0; c < 2; ++c)
            Send(sources[c], NewOperation<TGKStopOperation>());
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done && std::chrono::steady_clock::now() < deadline)
        d->scope->RefreshView();
    ASSERT_EQ(worker.wait_until(deadline), std::future_status::ready) << "the worker did not finish in time";
    worker.get();
    EXPECT_TRUE(mismatches.empty()) << "first unsynchronised window " << mismatches.front();

    d->scope->RefreshView();
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(Channel(c)->YDrawData()->Read(), last[c]->Read()) << "channel " << c << " shares the spectrum";
        EXPECT_EQ(Channel(c)->YDrawData()->GetSize(), 128u);
        EXPECT_FALSE(Channel(c)->HasNewBuffer());
        EXPECT_TRUE(Channel(c)->InputPin()->Queue()->IsIgnored()) << "stopped";
    }
}

} // namespace
