/*
 * Wraps the platform's events, mutexes and semaphores and gives each wrapper a number from one
 * process-wide counter. Named events and mutexes go through a single map guarded by one mutex, so
 * wrappers opened under the same name share one platform object, which the wrappers' shared
 * pointers keep alive. An empty name bypasses the map and yields a private object. Successful
 * mutex acquires and releases also update a list kept per thread, which is worked off when the
 * thread ends.
 */
#include "framework/locks/kernel_objects.h"

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "framework/locks/gk_exception.h"

namespace {

// Handles only identify a wrapper (tracing, logs); they are never 0.
std::uint32_t NewHandle()
{
    static std::atomic<std::uint32_t> next{0};
    std::uint32_t h;
    // The counter wraps after 4294967295: adding 1 then gives 0, so the loop draws again and
    // returns 1.
    do
        h = next.fetch_add(1, std::memory_order_relaxed) + 1;
    while (h == 0);
    return h;
}

// The process's named objects: a name belongs to one kind of object while any
// wrapper holds it open.
struct NamedEntry {
    std::type_index kind;
    // Weak, so the map does not keep an object alive; untyped, so one map serves every kind, with
    // the stored kind telling which cast is valid.
    std::weak_ptr<void> object;
};

std::mutex gNamesMutex;
std::map<std::string, NamedEntry>& Names()
{
    static std::map<std::string, NamedEntry> names;
    return names;
}

template <class T, class Make>
std::shared_ptr<T> OpenOrCreate(const std::string& name, Make make)
{
    // Held from the lookup through make() to the insert, so two threads opening the same new name
    // cannot each create an object.
    std::lock_guard guard(gNamesMutex);
    auto& names = Names();
    auto it = names.find(name);
    if (it != names.end()) {
        if (auto existing = it->second.object.lock()) {
            if (it->second.kind != std::type_index(typeid(T)))
                throw EGKException("Cannot create \"" + name + "\": the name belongs to another kind of object");
            return std::static_pointer_cast<T>(existing);
        }
    }
    std::shared_ptr<T> created = make();
    // An entry whose object has died stays in the map, so the new object must overwrite it; a
    // plain insert would keep the dead one.
    names.insert_or_assign(name, NamedEntry{std::type_index(typeid(T)), created});
    return created;
}

// The mutexes the calling thread owns through TGKMutex. A thread that ends
// while it owns one releases it on its way out, so that a waiter gets the
// abandoned mutex instead of waiting forever, as the kernel does.
class OwnedMutexes {
public:
    // Keeps one entry per mutex however often it is taken; the destructor needs no depth, since it
    // releases until the thread is no longer the owner.
    void Acquired(const std::shared_ptr<platform::Mutex>& m)
    {
        for (const auto& w : list_)
            if (w.lock() == m) return;
        list_.push_back(m);
    }
    // Runs after the platform release. With two holds, the first release leaves this thread as
    // owner and the entry stays; the second removes it, along with entries of mutexes that no
    // longer exist.
    void Released(const std::shared_ptr<platform::Mutex>& m)
    {
        if (m->Owner() == platform::GetCurrentThreadId()) return; // still held recursively
        std::erase_if(list_, [&](const std::weak_ptr<platform::Mutex>& w) { return w.expired() || w.lock() == m; });
    }
    ~OwnedMutexes()
    {
        const platform::ThreadId me = platform::GetCurrentThreadId();
        for (const auto& w : list_)
            if (auto m = w.lock())
                while (m->Owner() == me)
                    m->Release();
    }

private:
    std::vector<std::weak_ptr<platform::Mutex>> list_;
};

thread_local OwnedMutexes tOwnedMutexes;

} // namespace

TGKEvent::TGKEvent(bool AManualReset, bool AInitialState)
    : TGKEvent(std::make_shared<platform::Event>(AManualReset, AInitialState))
{}

TGKEvent::TGKEvent(std::shared_ptr<platform::Event> AEvent) : FEvent(std::move(AEvent)), FHandle(NewHandle()) {}

std::unique_ptr<TGKEvent> TGKEvent::CreateNamed(const std::string& AName, bool AManualReset, bool AInitialState)
{
    if (AName.empty()) return std::make_unique<TGKEvent>(AManualReset, AInitialState);
    auto object = OpenOrCreate<platform::Event>(
        AName, [&] { return std::make_shared<platform::Event>(AManualReset, AInitialState); });
    // The wrapping constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<TGKEvent>(new TGKEvent(std::move(object)));
}

TGKEvent::~TGKEvent() = default;

void TGKEvent::Signal() { FEvent->Set(); }
void TGKEvent::Reset() { FEvent->Reset(); }
bool TGKEvent::WaitFor(std::uint32_t Timeout) { return FEvent->Wait(Timeout) == platform::WaitResult::Signaled; }

TGKMutex::TGKMutex(bool AInitialOwner) : TGKMutex(std::make_shared<platform::Mutex>(AInitialOwner)) {}

TGKMutex::TGKMutex(std::shared_ptr<platform::Mutex> AMutex) : FMutex(std::move(AMutex)), FHandle(NewHandle()) {}

std::unique_ptr<TGKMutex> TGKMutex::CreateNamed(const std::string& AName, bool AInitialOwner)
{
    if (AName.empty()) return std::make_unique<TGKMutex>(AInitialOwner);
    auto object =
        OpenOrCreate<platform::Mutex>(AName, [&] { return std::make_shared<platform::Mutex>(AInitialOwner); });
    return std::unique_ptr<TGKMutex>(new TGKMutex(std::move(object)));
}

TGKMutex::~TGKMutex() = default;

bool TGKMutex::Acquire(std::uint32_t Milliseconds)
{
    if (!FMutex->Acquire(Milliseconds)) return false;
    tOwnedMutexes.Acquired(FMutex);
    return true;
}

bool TGKMutex::Release()
{
    if (!FMutex->Release()) return false;
    tOwnedMutexes.Released(FMutex);
    return true;
}

TGKSemaphore::TGKSemaphore(std::int32_t AInitialCount, std::int32_t AMaximumCount) : FHandle(NewHandle())
{
    // Turns the platform's refusal of the counts into the framework's error; other exceptions pass
    // through unchanged.
    try {
        FSemaphore = std::make_unique<platform::Semaphore>(AInitialCount, AMaximumCount);
    } catch (const std::invalid_argument&) {
        throw EGKException("Cannot create a semaphore with initial count " + std::to_string(AInitialCount) +
                           " and maximum count " + std::to_string(AMaximumCount));
    }
}

TGKSemaphore::~TGKSemaphore() = default;

bool TGKSemaphore::Increment(std::int32_t ACount) { return FSemaphore->Release(ACount); }
bool TGKSemaphore::Decrement(std::uint32_t AMilliseconds) { return FSemaphore->Wait(AMilliseconds); }
