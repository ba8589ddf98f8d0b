#pragma once
// A gate that threads wait at until the test opens it; the test sees how many
// have arrived, so it can script where another thread stands.

#include <condition_variable>
#include <mutex>

namespace testsupport {

class Gate {
public:
    void Open()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }
    void Pass()
    {
        std::unique_lock lock(mutex_);
        ++waiting_;
        cv_.wait(lock, [this] { return open_; });
    }
    int Waiting()
    {
        std::lock_guard lock(mutex_);
        return waiting_;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
    int waiting_ = 0;
};

} // namespace testsupport
