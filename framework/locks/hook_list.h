#pragma once
// A process-wide list of hooks (lock tracers, pin observers) that tools may
// register. The hooks are called under the list's section, which is innermost:
// a hook takes no other lock. An empty list, the normal case, costs one atomic
// read and no section, so that every lock and pin does not meet at one
// process-wide section.

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/base/ref.h"
#include "platform/sync/critical_section.h"

template <class T>
class TGKHookList {
public:
    void Register(const platform::Ref<T>& AHook)
    {
        if (!AHook) return;
        platform::CriticalSectionGuard guard(FSection);
        FList.push_back(AHook);
        FCount.store(static_cast<int>(FList.size()), std::memory_order_release);
    }

    // True when AHook was registered (and is no longer).
    bool Unregister(const platform::Ref<T>& AHook)
    {
        platform::CriticalSectionGuard guard(FSection);
        auto it = std::find(FList.begin(), FList.end(), AHook);
        const bool found = it != FList.end();
        if (found) FList.erase(it);
        FCount.store(static_cast<int>(FList.size()), std::memory_order_release);
        return found;
    }

    // Calls Call (hook) on every hook, first to last or last to first.
    template <class Call>
    void ForEach(bool ALastToFirst, Call call)
    {
        if (FCount.load(std::memory_order_acquire) == 0) return;
        platform::CriticalSectionGuard guard(FSection);
        // A copy, so that a hook may unregister itself while it is called.
        std::vector<platform::Ref<T>> hooks = FList;
        if (ALastToFirst) std::reverse(hooks.begin(), hooks.end());
        for (const auto& hook : hooks)
            call(*hook);
    }

private:
    platform::CriticalSection FSection;
    std::vector<platform::Ref<T>> FList;
    std::atomic<int> FCount{0};
};
