#pragma once
// The framework's critical section and its counted hold. The section is
// recursive for its owner; a hold enters it when made and leaves it when the
// last reference to it goes, so a hold cannot be forgotten on an exception path.

#include "platform/base/guid.h"
#include "platform/base/ref.h"
#include "platform/sync/critical_section.h"

class TGKCriticalSection {
public:
    TGKCriticalSection() = default;
    TGKCriticalSection(const TGKCriticalSection&) = delete;
    TGKCriticalSection& operator=(const TGKCriticalSection&) = delete;

    void Enter() { FSection.Enter(); }
    void Leave() { FSection.Leave(); }

private:
    platform::CriticalSection FSection;
};

// The scoped hold of a section, for code that holds it within one block.
using TGKCriticalSectionGuard = platform::ScopedEnter<TGKCriticalSection>;

// A held critical section.
class IGKCriticalSectionLock : public virtual platform::RefCounted {
public:
    static constexpr platform::Guid IID{0x6DFB975B, 0x32D5, 0x4980, {0x9D, 0x7D, 0x9E, 0xCF, 0xB2, 0x77, 0x96, 0x82}};
};

class TGKCriticalSectionLock final : public IGKCriticalSectionLock {
public:
    explicit TGKCriticalSectionLock(TGKCriticalSection& ASection) : FSection(ASection) { FSection.Enter(); }
    ~TGKCriticalSectionLock() override { FSection.Leave(); }

    // The usual way to take one: the section is held until the result's last
    // reference goes.
    static platform::Ref<IGKCriticalSectionLock> Create(TGKCriticalSection& ASection)
    {
        return platform::Ref<IGKCriticalSectionLock>(new TGKCriticalSectionLock(ASection));
    }

private:
    TGKCriticalSection& FSection;
};
