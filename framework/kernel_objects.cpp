/*
 * Wraps platform events, mutexes and semaphores in objects that each carry a handle number. Events
 * and mutexes can also be opened by name: CreateNamed asks OpenOrCreate, which finds or makes the
 * shared platform object under one mutex, and wrappers opened with the same name then act on the
 * same object. Semaphores have no named form here.
 */
#include "framework/kernel_objects.h"

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <typeindex>

#include "framework/gk_exception.h"

namespace {

// Handles only identify a wrapper (tracing, logs); they are never 0.
std::uint32_t NewHandle()
{
    static std::atomic<std::uint32_t> next{0};
    std::uint32_t h;
    // The first handle is 1. When the counter holds 4294967295 the sum wraps to 0, so the loop
    // takes another number and returns 1; after such a wrap, handles can repeat.
    do
        h = next.fetch_add(1, std::memory_order_relaxed) + 1;
    while (h == 0);
    return h;
}

// The process's named objects: a name belongs to one kind of object while any
// wrapper holds it open.
struct NamedEntry {
    std::type_index kind;
    // The weak reference lets the object die with its last wrapper instead of being kept alive by
    // the table.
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
    // Held across the lookup, the creation and the insertion, so two threads opening one new name
    // cannot each make an object.
    std::lock_guard guard(gNamesMutex);
    auto& names = Names();
    auto it = names.find(name);
    if (it != names.end()) {
        if (auto existing = it->second.object.lock()) {
            // The stored pointer has lost its type, so this check is what makes the static cast
            // below valid.
            if (it->second.kind != std::type_index(typeid(T)))
                throw EGKException("Cannot create \"" + name + "\": the name belongs to another kind of object");
            return std::static_pointer_cast<T>(existing);
        }
    }
    std::shared_ptr<T> created = make();
    // An entry whose object has died is still in the map, and a plain insert would leave it there.
    // Overwriting it also lets the name pass to another kind of object.
    names.insert_or_assign(name, NamedEntry{std::type_index(typeid(T)), created});
    return created;
}

} // namespace

TGKEvent::TGKEvent(bool AManualReset, bool AInitialState)
    : TGKEvent(std::make_shared<platform::Event>(AManualReset, AInitialState))
{
}

TGKEvent::TGKEvent(std::shared_ptr<platform::Event> AEvent) : FEvent(std::move(AEvent)), FHandle(NewHandle()) {}

std::unique_ptr<TGKEvent> TGKEvent::CreateNamed(const std::string& AName, bool AManualReset, bool AInitialState)
{
    // An empty name never enters the table, so each such call gets an event of its own.
    if (AName.empty()) return std::make_unique<TGKEvent>(AManualReset, AInitialState);
    // The two flags matter only when the event is created here; opening an existing name leaves
    // its mode and state as they are.
    auto object = OpenOrCreate<platform::Event>(
        AName, [&] { return std::make_shared<platform::Event>(AManualReset, AInitialState); });
    return std::unique_ptr<TGKEvent>(new TGKEvent(std::move(object)));
}

TGKEvent::~TGKEvent() = default;

void TGKEvent::Signal() { FEvent->Set(); }
void TGKEvent::Reset() { FEvent->Reset(); }
// Any result other than Signaled, a timeout included, comes back as false.
bool TGKEvent::WaitFor(std::uint32_t Timeout) { return FEvent->Wait(Timeout) == platform::WaitResult::Signaled; }

TGKMutex::TGKMutex(bool AInitialOwner) : TGKMutex(std::make_shared<platform::Mutex>(AInitialOwner)) {}

TGKMutex::TGKMutex(std::shared_ptr<platform::Mutex> AMutex) : FMutex(std::move(AMutex)), FHandle(NewHandle()) {}

std::unique_ptr<TGKMutex> TGKMutex::CreateNamed(const std::string& AName, bool AInitialOwner)
{
    if (AName.empty()) return std::make_unique<TGKMutex>(AInitialOwner);
    // AInitialOwner is likewise used only on creation, so opening an existing name does not
    // acquire the mutex.
    auto object = OpenOrCreate<platform::Mutex>(AName, [&] { return std::make_shared<platform::Mutex>(AInitialOwner); });
    return std::unique_ptr<TGKMutex>(new TGKMutex(std::move(object)));
}

TGKMutex::~TGKMutex() = default;

bool TGKMutex::Acquire(std::uint32_t Milliseconds) { return FMutex->Acquire(Milliseconds); }
bool TGKMutex::Release() { return FMutex->Release(); }

TGKSemaphore::TGKSemaphore(std::int32_t AInitialCount, std::int32_t AMaximumCount) : FHandle(NewHandle())
{
    try {
        FSemaphore = std::make_unique<platform::Semaphore>(AInitialCount, AMaximumCount);
    } catch (const std::invalid_argument&) {
        // The platform's complaint about the counts is replaced by the framework's own exception
        // type, with both numbers in the message.
        throw EGKException("Cannot create a semaphore with initial count " + std::to_string(AInitialCount) +
                           " and maximum count " + std::to_string(AMaximumCount));
    }
}

TGKSemaphore::~TGKSemaphore() = default;

bool TGKSemaphore::Increment(std::int32_t ACount) { return FSemaphore->Release(ACount); }
bool TGKSemaphore::Decrement(std::uint32_t AMilliseconds) { return FSemaphore->Wait(AMilliseconds); }
