#include "platform/mainthread/main_thread.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <mutex>

#include "platform/mainthread/application_exception.h"

namespace platform {

bool IsMainThread()
{
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

namespace {

// Qt hands a posted event from the posting thread to the main thread through
// its own (uninstrumented) locks, so ThreadSanitizer does not see that the
// event was complete before the main thread read it. The two marks below say
// so; they cost nothing in other builds.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
void MarkPublished(void* object) { __tsan_release(object); }
void MarkReceived(void* object) { __tsan_acquire(object); }
#else
void MarkPublished(void*) {}
void MarkReceived(void*) {}
#endif

const QEvent::Type kCallEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class CallEvent : public QEvent {
public:
    explicit CallEvent(std::function<void()> call) : QEvent(kCallEvent), call_(std::move(call)) {}
    void Run() { call_(); }

private:
    std::function<void()> call_;
};

// Receives the posted calls; lives on the main thread.
class CallReceiver : public QObject {
public:
    bool event(QEvent* e) override
    {
        MarkReceived(e);
        if (e->type() != kCallEvent) return QObject::event(e);
        // An exception of the call goes to the application's handler, not
        // through Qt's event loop, which cannot carry one.
        CallGuarded([e] { static_cast<CallEvent*>(e)->Run(); });
        return true;
    }
};

QObject* Receiver(QCoreApplication* app)
{
    static std::mutex mutex;
    static CallReceiver* receiver = nullptr; // kept to the end of the process
    std::lock_guard lock(mutex);
    if (!receiver) {
        receiver = new CallReceiver;
        if (receiver->thread() != app->thread()) receiver->moveToThread(app->thread());
    }
    return receiver;
}

} // namespace

bool PostToMainThread(std::function<void()> call)
{
    auto* app = QCoreApplication::instance();
    if (!app || !call) return false;
    QObject* receiver = Receiver(app);
    auto* event = new CallEvent(std::move(call));
    MarkPublished(event);
    QCoreApplication::postEvent(receiver, event);
    return true;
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

LocalTimer::LocalTimer(std::function<void()> onTimer) : timer_(std::make_unique<QTimer>()), onTimer_(std::move(onTimer))
{
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        if (onTimer_) CallGuarded(onTimer_);
    });
}

LocalTimer::~LocalTimer() = default;

bool LocalTimer::Available() { return QAbstractEventDispatcher::instance() != nullptr; }

std::string LocalTimer::UnavailableReason()
{
    if (Available()) return {};
    // The main thread gets its event loop with the application object.
    if (!QCoreApplication::instance())
        return "no application object yet: the timers run on its event loop, so create the QCoreApplication or "
               "QApplication first";
    return "this thread runs no event loop";
}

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

bool LocalTimer::Active() const { return timer_->isActive(); }

void LocalTimer::Rearm()
{
    timer_->stop();
    if (enabled_ && interval_ > 0) timer_->start(static_cast<int>(interval_));
}

} // namespace platform
