#pragma once
// A thread that runs the tasks a test gives it, one after another, so that a
// test can script which thread takes and releases what. Post returns at once
// with a future (to see whether a task is still blocked); Run waits for it.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "platform/sync/thread_id.h"
#include "tests/support/eventually.h"

class Actor {
public:
    Actor() : thread_([this] { Loop(); })
    {
        Run([this] { id_ = platform::GetCurrentThreadId(); });
    }
    ~Actor()
    {
        {
            std::lock_guard guard(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    std::future<void> Post(std::function<void()> task)
    {
        std::packaged_task<void()> job(std::move(task));
        std::future<void> done = job.get_future();
        {
            std::lock_guard guard(mutex_);
            tasks_.push_back(std::move(job));
        }
        wake_.notify_one();
        return done;
    }
    void Run(std::function<void()> task) { Post(std::move(task)).get(); }

    platform::ThreadId Id() const { return id_; }

private:
    void Loop()
    {
        for (;;) {
            std::packaged_task<void()> job;
            {
                std::unique_lock guard(mutex_);
                wake_.wait(guard, [this] { return stop_ || !tasks_.empty(); });
                if (tasks_.empty()) return;
                job = std::move(tasks_.front());
                tasks_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<void()>> tasks_;
    bool stop_ = false;
    platform::ThreadId id_ = 0;
    std::thread thread_;
};

// Waits until a condition holds, polling; false when the limit passes first.
// Used to see another thread arrive in a blocked state, never to order work
// by time.
using testsupport::Eventually;

inline bool IsDone(const std::future<void>& f)
{
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}
