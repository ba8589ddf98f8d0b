#include "platform/mainthread/main_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <mutex>

namespace platform {

bool IsMainThread()
{
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool PostToMainThread(std::function<void()> call)
{
    auto* app = QCoreApplication::instance();
    if (!app || !call) return false;
    return QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
}

struct MainThreadPoster::State {
    std::mutex mutex;
    std::function<void()> handler;
    bool pending = false;

    void Deliver()
    {
        std::function<void()> call;
        {
            std::lock_guard lock(mutex);
            pending = false;
            call = handler;
        }
        if (call) call();
    }
};

MainThreadPoster::MainThreadPoster(std::function<void()> handler, bool coalesce)
    : state_(std::make_shared<State>()), coalesce_(coalesce)
{
    state_->handler = std::move(handler);
}

MainThreadPoster::~MainThreadPoster()
{
    std::lock_guard lock(state_->mutex);
    state_->handler = nullptr;
}

bool MainThreadPoster::Post()
{
    {
        std::lock_guard lock(state_->mutex);
        if (coalesce_ && state_->pending) return true;
        state_->pending = true;
    }
    std::weak_ptr<State> weak = state_;
    const bool posted = PostToMainThread([weak] {
        if (auto state = weak.lock()) state->Deliver();
    });
    if (!posted) {
        std::lock_guard lock(state_->mutex);
        state_->pending = false;
    }
    return posted;
}

bool MainThreadPoster::Pending() const
{
    std::lock_guard lock(state_->mutex);
    return state_->pending;
}

LocalTimer::LocalTimer(std::function<void()> onTimer)
    : timer_(std::make_unique<QTimer>()), onTimer_(std::move(onTimer))
{
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        if (onTimer_) onTimer_();
    });
}

LocalTimer::~LocalTimer() = default;

void LocalTimer::SetInterval(std::uint32_t milliseconds)
{
    interval_ = milliseconds;
    Rearm();
}

void LocalTimer::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Rearm();
}

bool LocalTimer::Active() const
{
    return timer_->isActive();
}

void LocalTimer::Rearm()
{
    timer_->stop();
    if (enabled_ && interval_ > 0) timer_->start(static_cast<int>(interval_));
}

} // namespace platform
