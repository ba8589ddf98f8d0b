/*
 * Wraps a LocalTimer as a component. The property setters store their value and call RestartTimer,
 * which decides from the three settings together whether to arm; each tick then passes through
 * Fire to DoTimer and on to the handler.
 */
#include "framework/components/rq_timer.h"

#include <algorithm>
#include <exception>

#include "platform/base/reason_text.h"
#include "platform/classes/typinfo.h"
#include "platform/mainthread/application_exception.h"
#include "platform/mainthread/main_thread.h"

using namespace platform;

const TClassInfo& TRQTimer::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TRQTimer>("TRQTimer")
                                        .Property("Enabled", &TRQTimer::Enabled, &TRQTimer::SetEnabled)
                                        .Default(true)
                                        .Property("Interval", &TRQTimer::Interval, &TRQTimer::SetInterval)
                                        .Default(1000u)
                                        .Property("OnTimer", &TRQTimer::OnTimer, &TRQTimer::SetOnTimer)
                                        .Build();
    return info;
}

TRQTimer::TRQTimer(TComponent* AOwner) : TComponent(AOwner), FTimer(std::make_unique<LocalTimer>([this] { Fire(); }))
{
    // Nothing is armed yet: OnTimer is still unassigned.
}

TRQTimer::~TRQTimer()
{
    // With FEnabled cleared first, RestartTimer stops the timer and returns before it could arm it
    // again.
    FEnabled = false;
    RestartTimer();
}

void TRQTimer::SetEnabled(bool Value)
{
    // Writing the present value returns early, so it does not restart the running period.
    if (Value == FEnabled) return;
    FEnabled = Value;
    RestartTimer();
}

void TRQTimer::SetInterval(std::uint32_t Value)
{
    if (Value == FInterval) return;
    FInterval = Value;
    RestartTimer();
}

void TRQTimer::SetOnTimer(const TNotifyEvent& Value)
{
    // Unlike the other setters this one does not compare, so assigning the same handler again also
    // restarts the period.
    FOnTimer = Value;
    RestartTimer();
}

bool TRQTimer::Armed() const { return FTimer->Active(); }

void TRQTimer::RestartTimer()
{
    // Stopping comes first so that both the early return and the exception below leave the timer
    // stopped.
    FTimer->SetEnabled(false);
    if (FInterval == 0 || !FEnabled || !FOnTimer) return;
    // A window timer's longest period; a longer one is cut to it.
    constexpr std::uint32_t kLongestPeriod = 0x7FFFFFFF;
    if (!LocalTimer::Available())
        throw EOutOfResources("Not enough timers available" + ReasonInParentheses(LocalTimer::UnavailableReason()));
    // An interval of 3000000000 is armed as 2147483647, while FInterval keeps the larger number
    // for Interval to report.
    FTimer->SetInterval(std::min(FInterval, kLongestPeriod));
    FTimer->SetEnabled(true);
    ++FArmCount;
}

void TRQTimer::DoTimer()
{
    if (FOnTimer) FOnTimer(this);
}

void TRQTimer::Fire()
{
    try {
        DoTimer();
    } catch (...) {
        HandleApplicationException(std::current_exception());
    }
}
