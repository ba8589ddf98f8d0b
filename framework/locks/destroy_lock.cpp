#include "framework/locks/destroy_lock.h"

#include <algorithm>
#include <utility>

#include "framework/locks/gk_exception.h"
#include "framework/locks/locked_object.h"
#include "framework/locks/section_pool.h"

using platform::GetCurrentThreadId;
using platform::Ref;
using platform::ThreadId;

// A delivery's pass.
class TGKDestroyLockSection final : public IGKDestroyLockSection, public TGKPooledObject {
public:
    TGKDestroyLockSection(TGKDestroyLock* ALock, std::uint64_t ATicket) : FLock(ALock), FTicket(ATicket) {}
    ~TGKDestroyLockSection() override { FLock->Instance()->LeaveUser(FTicket); }

private:
    Ref<IGKDestroyLock> FLock;
    std::uint64_t FTicket; // the pass stays counted for the thread that took it, wherever it ends
};

// The gate closed.
class TGKDestroyLockLockSection final : public IGKDestroyLockSection, public TGKPooledObject {
public:
    explicit TGKDestroyLockLockSection(TGKDestroyLock* ALock) : FLock(ALock) {}
    ~TGKDestroyLockLockSection() override { FLock->Instance()->AddDestroying(-1); }

private:
    Ref<IGKDestroyLock> FLock;
};

// The gate opened again for a while; its end restores the closing marks.
class TGKDestroyLockUnlockSection final : public IGKDestroyLockSection, public TGKPooledObject {
public:
    TGKDestroyLockUnlockSection(TGKDestroyLock* ALock, std::int32_t ACount) : FLock(ALock), FCount(ACount) {}
    ~TGKDestroyLockUnlockSection() override { FLock->Instance()->AddDestroying(FCount); }

private:
    Ref<IGKDestroyLock> FLock;
    std::int32_t FCount;
};

TGKDestroyLock::TGKDestroyLock(TGKObject* AOwner) : FOwner(AOwner)
{
    // Room for the passes of a few delivering threads at once, so that taking
    // a pass while a stream runs does not allocate the first time the
    // deliveries overlap.
    FUsers.reserve(kReservedPasses);
}

bool TGKDestroyLock::EnterUser(std::uint64_t& ATicket)
{
    const ThreadId me = GetCurrentThreadId();
    std::lock_guard guard(FMutex);
    if (FDestroying != 0) return false;
    ++FLockCounter;
    ATicket = FNextTicket++;
    FUsers.push_back({ATicket, me});
    return true;
}

Ref<IGKDestroyLockSection> TGKDestroyLock::Lock()
{
    std::uint64_t ticket;
    if (!EnterUser(ticket)) return nullptr;
    return Ref<IGKDestroyLockSection>(new TGKDestroyLockSection(this, ticket));
}

void TGKDestroyLock::CheckNotOwnPass(ThreadId AThread) const
{
    for (const TPass& p : FUsers)
        if (p.Thread == AThread)
            throw EGKException("A pin cannot be unlinked or freed while a delivery through it is in progress on the "
                               "same thread");
}

Ref<IGKDestroyLockSection> TGKDestroyLock::DestroyLock()
{
    const ThreadId me = GetCurrentThreadId();
    {
        std::lock_guard guard(FMutex);
        CheckNotOwnPass(me);
        ++FDestroying; // new passes are refused from here on
    }
    Ref<IGKDestroyLockSection> closed(new TGKDestroyLockLockSection(this));
    {
        // The caller's holds of the owner's lock go back while it waits, so
        // that deliveries in progress can take that lock and finish.
        Ref<IGKLockSection> unlock;
        if (FOwner) unlock = FOwner->UnlockAll();
        std::unique_lock guard(FMutex);
        ++FWaiters;
        FUsersLeft.wait(guard, [&] { return FLockCounter == 0; });
        --FWaiters;
    }
    return closed;
}

void TGKDestroyLock::WaitForPasses()
{
    std::uint64_t before;
    {
        std::lock_guard guard(FMutex);
        if (FUsers.empty()) return;
        CheckNotOwnPass(GetCurrentThreadId());
        before = FNextTicket;
    }
    Ref<IGKLockSection> unlock;
    if (FOwner) unlock = FOwner->UnlockAll();
    std::unique_lock guard(FMutex);
    ++FWaiters;
    FUsersLeft.wait(guard, [&] {
        for (const TPass& p : FUsers)
            if (p.Ticket < before) return false;
        return true;
    });
    --FWaiters;
}

Ref<IGKDestroyLockSection> TGKDestroyLock::DestroyUnlockLock()
{
    std::int32_t old;
    {
        std::lock_guard guard(FMutex);
        old = std::exchange(FDestroying, 0);
    }
    return Ref<IGKDestroyLockSection>(new TGKDestroyLockUnlockSection(this, old));
}

std::int32_t TGKDestroyLock::GetLockCounter() const
{
    std::lock_guard guard(FMutex);
    return FLockCounter;
}

std::int32_t TGKDestroyLock::GetDestroying() const
{
    std::lock_guard guard(FMutex);
    return FDestroying;
}

std::int32_t TGKDestroyLock::GetWaiters() const
{
    std::lock_guard guard(FMutex);
    return FWaiters;
}

void TGKDestroyLock::LeaveUser(std::uint64_t ATicket)
{
    std::lock_guard guard(FMutex);
    auto it = std::find_if(FUsers.begin(), FUsers.end(), [&](const TPass& p) { return p.Ticket == ATicket; });
    if (it != FUsers.end()) FUsers.erase(it);
    --FLockCounter;
    // Closing waits for no pass at all, draining for the older ones.
    if (FWaiters > 0) FUsersLeft.notify_all();
}

void TGKDestroyLock::AddDestroying(std::int32_t ADelta)
{
    std::lock_guard guard(FMutex);
    FDestroying += ADelta;
}
