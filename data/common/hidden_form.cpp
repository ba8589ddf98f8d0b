#include "data/common/hidden_form.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

#include "platform/mainthread/main_thread.h"

namespace {

// Live windows by handle, so that a delivery finds out whether its window
// still exists; handles only ever grow, so a dead handle never names a new
// window.
std::mutex gWindowsMutex;
std::unordered_map<std::uintptr_t, TNZHiddenForm*>& Windows()
{
    static std::unordered_map<std::uintptr_t, TNZHiddenForm*> windows;
    return windows;
}
std::atomic<std::uintptr_t> gNextHandle{0x10000};

} // namespace

TNZHiddenForm::TNZHiddenForm(TNZHiddenFormMessageEvent AOnMessage)
    : FForm(platform::Create<platform::TCustomForm>(nullptr)),
      FHandle(gNextHandle.fetch_add(4)),
      FOnMessage(std::move(AOnMessage))
{
    std::lock_guard lock(gWindowsMutex);
    Windows()[FHandle] = this;
}

TNZHiddenForm::~TNZHiddenForm()
{
    {
        std::lock_guard lock(gWindowsMutex);
        Windows().erase(FHandle);
    }
    platform::Free(FForm);
}

void TNZHiddenForm::WindowProc(platform::TMessage& Message)
{
    if (FOnMessage) FOnMessage(Message);
    // A hidden window has no processing of its own beyond the default.
}

bool TNZHiddenForm::PostMessage(std::uintptr_t Handle, std::uint32_t Msg, std::uintptr_t WParam, std::intptr_t LParam)
{
    if (Handle == 0) return false;
    return platform::PostToMainThread([Handle, Msg, WParam, LParam] {
        TNZHiddenForm* form = nullptr;
        {
            std::lock_guard lock(gWindowsMutex);
            auto it = Windows().find(Handle);
            if (it != Windows().end()) form = it->second;
        }
        // Windows are created and destroyed on the main thread, where this
        // runs, so the form stays alive during the call.
        if (!form) return;
        platform::TMessage message{Msg, WParam, LParam, 0};
        form->WindowProc(message);
    });
}
