// test-labels: threads
// A stream running on its own thread while sinks are linked and unlinked on
// another: every late link hears the current start before any buffer, and
// nothing races on the stored start.
#include "tests/data/streams_fixture.h"

#include <atomic>
#include <thread>

#include "data/buffers/real_buffer.h"

using platform::Ref;

namespace streams_test {
namespace {

using StreamPinThreads = StreamsTest;

TEST_F(StreamPinThreads, LinksMadeWhileBuffersFlowStartBeforeTheirFirstBuffer)
{
    auto* source = Make<TNZGKRealSourcePin>(nullptr, nullptr);
    source->Notify(NewOperation<TGKStartSampleRateOperation>(8000.0));
    std::atomic<bool> stop{false};
    std::thread player([&] {
        auto buffer = TNZRealBuffer::CreateValue(1.0, 16);
        while (!stop.load())
            source->SubmitBuffer(buffer);
    });
    int badOrder = 0, linked = 0;
    for (int i = 0; i < 50; ++i) {
        Recorder& r = NewRecorder();
        auto* sink = Make<TNZGKRealSinkPin>(nullptr, r.Event());
        if (!source->Connect(sink)) continue;
        ++linked;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        source->DisconnectFrom(sink);
        std::lock_guard<std::mutex> hold(r.Lock);
        if (r.Ops.empty() || !OperationAs<TGKStartSampleRateOperation>(r.Ops.front())) ++badOrder;
    }
    stop = true;
    player.join();
    EXPECT_EQ(linked, 50);
    EXPECT_EQ(badOrder, 0);
    FreePins();
}

} // namespace
} // namespace streams_test
