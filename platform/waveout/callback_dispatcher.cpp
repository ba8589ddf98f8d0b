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
    {
        std::lock_guard lock(mutex_);
        if (finishing_) return;
        queue_.push_back({message, header});
    }
    cv_.notify_one();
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

void CallbackDispatcher::Run()
{
    pthread_setname_np(pthread_self(), "waveout.cb");
    std::unique_lock lock(mutex_);
    for (;;) {
        cv_.wait(lock, [this] { return finishing_ || !queue_.empty(); });
        if (queue_.empty()) return;
        const Message m = queue_.front();
        queue_.pop_front();
        lock.unlock();
        if (callback_) callback_(handle_, m.message, instance_, m.header);
        lock.lock();
    }
}

} // namespace platform::waveout
