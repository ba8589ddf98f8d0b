#pragma once
// A hidden message window on the thread that creates it (the main thread for
// its users): it has a handle that other threads post messages to, and a
// window procedure that shows every message to the OnMessage handler before
// the window's own processing. Messages are carried by the main thread's
// event loop; a message posted to a window that is gone by the time it is
// delivered is dropped.

#include <cstdint>
#include <functional>

#include "platform/classes/custom_form.h"
#include "platform/controls/messages.h"

// Returns whether the handler took the message; the window's own processing
// runs either way.
using TNZHiddenFormMessageEvent = std::function<bool(platform::TMessage& Message)>;

class TNZHiddenForm {
public:
    explicit TNZHiddenForm(TNZHiddenFormMessageEvent AOnMessage);
    ~TNZHiddenForm();
    TNZHiddenForm(const TNZHiddenForm&) = delete;
    TNZHiddenForm& operator=(const TNZHiddenForm&) = delete;

    // The form behind the window: made without a stored description and
    // without an owner, freed with the hidden form.
    platform::TCustomForm* Form() const { return FForm; }
    // Never 0 while the window exists; not reused after it is gone.
    std::uintptr_t Handle() const { return FHandle; }

    // The window procedure: OnMessage, then the window's own processing.
    void WindowProc(platform::TMessage& Message);

    // PostMessage: queues the message for the window's thread; false when no
    // event loop exists to carry it (nothing is queued) or Handle is 0.
    static bool PostMessage(std::uintptr_t Handle, std::uint32_t Msg, std::uintptr_t WParam, std::intptr_t LParam);

private:
    platform::TCustomForm* FForm;
    const std::uintptr_t FHandle;
    TNZHiddenFormMessageEvent FOnMessage;
};
