#pragma once
// Delivers an open device's callback messages on a thread of the service, one
// at a time and in the order they were posted, so that a caller's callback
// never runs inside a device call or under the service's own locks.
//
// After the queue runs empty the thread lingers awake for a short while
// (kLinger) before it sleeps without a time limit. A device hands back one
// header per buffer, and while a stream plays the next one usually comes back
// within that while: it is then picked up when the linger ends, and the
// device's thread does not pay a wake-up call per header. Only a post that
// finds the thread in its untimed sleep wakes it, so no message waits longer
// than kLinger.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/base/ring_queue.h"
#include "platform/waveout/wave_types.h"

namespace platform::waveout {

class CallbackDispatcher {
public:
    static constexpr std::chrono::microseconds kLinger{1000};

    CallbackDispatcher(Handle handle, Callback callback, void* instance);
    ~CallbackDispatcher();
    CallbackDispatcher(const CallbackDispatcher&) = delete;
    CallbackDispatcher& operator=(const CallbackDispatcher&) = delete;

    void Post(std::uint32_t message, WaveHeader* header);
    // Delivers what is posted, then ends the thread. After it returns the
    // callback is never called again.
    void Finish();
    bool OnDeliveryThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    struct Message {
        std::uint32_t message;
        WaveHeader* header;
    };
    void Run();
    // Under mutex_: waits until there is work, lingering first.
    void AwaitWork(std::unique_lock<std::mutex>& lock);

    const Handle handle_;
    const Callback callback_;
    void* const instance_;
    std::mutex mutex_;
    std::condition_variable cv_;
    RingQueue<Message> queue_;
    bool finishing_ = false;
    // The thread is in its untimed wait: a post must wake it.
    bool sleeping_ = false;
    std::thread thread_;
};

} // namespace platform::waveout
