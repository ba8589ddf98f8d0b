#pragma once
// Delivers an open device's callback messages on a thread of the service, one
// at a time and in the order they were posted, so that a caller's callback
// never runs inside a device call or under the service's own locks.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/base/ring_queue.h"
#include "platform/waveout/wave_types.h"

namespace platform::waveout {

class CallbackDispatcher {
public:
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

    const Handle handle_;
    const Callback callback_;
    void* const instance_;
    std::mutex mutex_;
    std::condition_variable cv_;
    RingQueue<Message> queue_;
    bool finishing_ = false;
    std::thread thread_;
};

} // namespace platform::waveout
