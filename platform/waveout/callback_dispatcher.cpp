#include "platform/waveout/callback_dispatcher.h"

#include <pthread.h>

namespace platform::waveout {

CallbackDispatcher::CallbackDispatcher(Handle handle, Callback callback, void* instance)
    : handle_(handle), callback_(callback), instance_(instance)
{
    thread_ = std::thread([this] { Run(); });
}

CallbackDispatcher::~CallbackDispatcher() { Finish(); }

void CallbackDispatcher::Post(std::uint32_t message, WaveHeader* header)
{
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (finishing_) return;
        queue_.push_back({message, header});
        // A lingering thread looks at the queue again when its linger ends.
        wake = sleeping_;
    }
    if (wake) cv_.notify_one();
}

void CallbackDispatcher::Finish()
{
    {
        std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    cv_.notify_one();
    if (thread_.joinable() && !OnDeliveryThread()) thread_.join();
}

void CallbackDispatcher::AwaitWork(std::unique_lock<std::mutex>& lock)
{
    const auto ready = [this] { return finishing_ || !queue_.empty(); };
    if (cv_.wait_for(lock, kLinger, ready)) return;
    // Decided under the mutex: a post made after this point sees the flag
    // and wakes the thread; one made before it is already in the queue.
    sleeping_ = true;
    cv_.wait(lock, ready);
    sleeping_ = false;
}

void CallbackDispatcher::Run()
{
    pthread_setname_np(pthread_self(), "waveout.cb");
    std::unique_lock lock(mutex_);
    for (;;) {
        AwaitWork(lock);
        if (queue_.empty()) return;
        const Message m = queue_.front();
        queue_.pop_front();
        lock.unlock();
        if (callback_) callback_(handle_, m.message, instance_, m.header);
        lock.lock();
    }
}

} // namespace platform::waveout
