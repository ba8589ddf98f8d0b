#pragma once
// Holds a control's stop lock on another thread for as long as the holder
// lives, so the test's own attempts to lock the control give up meanwhile.
// The constructor returns once the lock is held (or fails the test after
// ten seconds).

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "framework/components/rq_lock.h"

namespace scopefix {

class StopLockHolder {
public:
    explicit StopLockHolder(const platform::Ref<IRQLock>& ALock)
    {
        FThread = std::thread([this, ALock] {
            const platform::Ref<IGKLockSection> stop = ALock->StopLock();
            std::unique_lock<std::mutex> lock(FMutex);
            FHeld = true;
            FChanged.notify_all();
            FChanged.wait_for(lock, std::chrono::seconds(10), [&] { return FRelease; });
        });
        std::unique_lock<std::mutex> lock(FMutex);
        EXPECT_TRUE(FChanged.wait_for(lock, std::chrono::seconds(10), [&] { return FHeld; })) << "stop lock not taken";
    }
    ~StopLockHolder() { Release(); }
    StopLockHolder(const StopLockHolder&) = delete;
    StopLockHolder& operator=(const StopLockHolder&) = delete;

    void Release()
    {
        if (!FThread.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(FMutex);
            FRelease = true;
        }
        FChanged.notify_all();
        FThread.join();
    }

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    bool FHeld = false, FRelease = false;
    std::thread FThread;
};

} // namespace scopefix
