#include "platform/threads/thread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

#include "platform/base/utf8_cut.h"
#include "platform/mainthread/application_exception.h"

namespace platform {

std::string KernelThreadName(const std::string& name) { return CutUtf8(name, 15); }

void DeferWakeupsOfThisThread()
{
    // The batch policy keeps the thread's nice value and only gives up
    // preempting on wake-up; any process may choose it.
    const sched_param param{};
    sched_setscheduler(0, SCHED_BATCH, &param);
}

Thread::Thread(std::string name) : name_(std::move(name)) {}

Thread::~Thread()
{
    if (thread_.joinable()) {
        Terminate();
        if (thread_.get_id() == std::this_thread::get_id())
            thread_.detach();
        else
            thread_.join();
    }
}

void Thread::Start()
{
    if (started_) return;
    started_ = true;
    thread_ = std::thread([this] { Run(); });
}

void Thread::WaitFor()
{
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void Thread::Run()
{
    id_.store(GetCurrentThreadId());
    ApplyName();
    ApplyPriority();
    try {
        Execute();
    } catch (...) {
        {
            std::lock_guard lock(mutex_);
            fatal_ = std::current_exception();
        }
        // Kept for whoever waits for the thread, and shown: the application's
        // handler gets it on the main thread.
        HandleApplicationException(fatal_);
    }
    finished_.store(true);
}

void Thread::SetName(std::string name)
{
    {
        std::lock_guard lock(mutex_);
        name_ = std::move(name);
    }
    if (id_.load() != 0 && !finished_.load()) ApplyName();
}

std::string Thread::Name() const
{
    std::lock_guard lock(mutex_);
    return name_;
}

void Thread::ApplyName()
{
    const std::string kernelName = KernelThreadName(Name());
    if (kernelName.empty()) return;
    // From the thread itself use pthread_self(): thread_ is written by the
    // starting thread and must not be read here.
    if (id_.load() == GetCurrentThreadId())
        pthread_setname_np(pthread_self(), kernelName.c_str());
    else
        pthread_setname_np(thread_.native_handle(), kernelName.c_str());
}

void Thread::SetPriority(ThreadPriority priority)
{
    priority_.store(priority);
    if (id_.load() != 0 && !finished_.load()) ApplyPriority();
}

void Thread::ApplyPriority()
{
    // Linux gives each thread its own nice value; raising needs privileges and
    // a refusal is ignored.
    static constexpr int kNice[] = {19, 10, 5, 0, -5, -10, -15};
    const ThreadId id = id_.load();
    if (id != 0) setpriority(PRIO_PROCESS, id, kNice[static_cast<int>(priority_.load())]);
}

std::exception_ptr Thread::FatalError() const
{
    std::lock_guard lock(mutex_);
    return fatal_;
}

} // namespace platform
