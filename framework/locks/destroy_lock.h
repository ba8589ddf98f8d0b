#pragma once
// A pin's destroy gate. Deliveries through the pin enter it (Lock) while the
// pin lives. Freeing the pin closes it (DestroyLock), which waits for the
// deliveries in progress to end and refuses new ones until the closing section
// ends. Unlinking does not close it: the unlink first removes the link under
// the pin's lock and then waits for the passes taken before that moment
// (WaitForPasses), so deliveries that started later (and cannot see the link)
// go on undisturbed, and no delivery over the removed link runs once the
// unlink returns.

#include <condition_variable>
#include <cstdint>
#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/base/guid.h"
#include "platform/base/ref.h"
#include "platform/sync/thread_id.h"

class TGKObject;
class TGKDestroyLock;

class IGKDestroyLockSection : public virtual platform::RefCounted {
public:
    static constexpr platform::Guid IID{0x913E5C19, 0xE2E0, 0x4937, {0x84, 0x35, 0x3A, 0x88, 0x38, 0xAE, 0x90, 0xC4}};
};

class IGKDestroyLock : public virtual platform::RefCounted {
public:
    static constexpr platform::Guid IID{0x941BEB02, 0x70F3, 0x4FC6, {0xAC, 0xAA, 0x07, 0x54, 0xD6, 0xCB, 0x8A, 0x0A}};

    // A delivery's pass; nil while the gate is closed, and the caller then
    // does not deliver.
    virtual platform::Ref<IGKDestroyLockSection> Lock() = 0;
    // Closes the gate and waits until every pass is released. Raises
    // EGKException when the calling thread holds a pass of this gate itself,
    // which would wait forever.
    virtual platform::Ref<IGKDestroyLockSection> DestroyLock() = 0;
    // Opens a closed gate for the life of the returned section.
    virtual platform::Ref<IGKDestroyLockSection> DestroyUnlockLock() = 0;
    virtual TGKDestroyLock* Instance() = 0;
};

class TGKDestroyLock final : public IGKDestroyLock {
public:
    // AOwner (not owned, may be nil) is the object whose lock the closing
    // thread gives up while it waits, so that deliveries in progress can take
    // it and finish.
    explicit TGKDestroyLock(TGKObject* AOwner);
    static platform::Ref<TGKDestroyLock> Create(TGKObject* AOwner)
    {
        return platform::Ref<TGKDestroyLock>(new TGKDestroyLock(AOwner));
    }

    platform::Ref<IGKDestroyLockSection> Lock() override;
    platform::Ref<IGKDestroyLockSection> DestroyLock() override;
    platform::Ref<IGKDestroyLockSection> DestroyUnlockLock() override;
    TGKDestroyLock* Instance() override { return this; }

    // Waits until every pass taken before this call is released; passes
    // taken meanwhile are neither refused nor waited for. The caller's holds
    // of the owner's lock go back while it waits. Raises EGKException when
    // the calling thread holds a pass of this gate itself.
    void WaitForPasses();

    // For diagnostics: passes held, and closing marks in force.
    std::int32_t GetLockCounter() const;
    std::int32_t GetDestroying() const;
    // Threads waiting in DestroyLock or WaitForPasses.
    std::int32_t GetWaiters() const;

private:
    friend class TGKDestroyLockSection;
    friend class TGKDestroyLockLockSection;
    friend class TGKDestroyLockUnlockSection;
    friend class TGKDestroyPass;

    // Counts a pass for the calling thread and gives its ticket; false
    // while the gate is closed.
    bool EnterUser(std::uint64_t& ATicket);
    void LeaveUser(std::uint64_t ATicket);
    // Raises when the calling thread holds a pass; the caller holds FMutex.
    void CheckNotOwnPass(platform::ThreadId AThread) const;
    void AddDestroying(std::int32_t ADelta);

    // One mutex guards both counters and the pass holders: a closing thread
    // sleeps on FUsersLeft until the last pass is released.
    mutable std::mutex FMutex;
    std::condition_variable FUsersLeft;
    std::int32_t FLockCounter = 0;
    std::int32_t FDestroying = 0;
    std::int32_t FWaiters = 0;
    std::uint64_t FNextTicket = 0;
    struct TPass {
        std::uint64_t Ticket;      // passes are numbered in the order granted
        platform::ThreadId Thread; // to catch a thread waiting for its own pass
    };
    static constexpr std::size_t kReservedPasses = 4;
    std::vector<TPass> FUsers;
    TGKObject* FOwner;
};

// A delivery's pass on the deliverer's stack: Lock()'s pass without the
// pooled section and its references, for a holder that keeps the gate alive
// while the pass lives. A pin delivering through its own gate is one: freeing
// the pin closes the gate and waits for this pass before the pin (and with it
// the gate) goes, and the pass touches the gate last in the gate's mutex,
// which the closing thread takes after it.
class TGKDestroyPass {
public:
    explicit TGKDestroyPass(TGKDestroyLock& AGate) : FGate(AGate.EnterUser(FTicket) ? &AGate : nullptr) {}
    ~TGKDestroyPass() { Release(); }
    TGKDestroyPass(const TGKDestroyPass&) = delete;
    TGKDestroyPass& operator=(const TGKDestroyPass&) = delete;

    // False when the gate was closed: the caller does not deliver.
    explicit operator bool() const { return FGate != nullptr; }
    void Release()
    {
        if (FGate) FGate->LeaveUser(FTicket);
        FGate = nullptr;
    }

private:
    std::uint64_t FTicket = 0;
    TGKDestroyLock* FGate;
};
