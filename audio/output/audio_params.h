#pragma once
// TKRAudioParams: the state the audio output shares with the handlers that run
// on its wave thread: whether the device is open, whether the output has
// claimed the master pump, the blocks given to the device, and the critical
// section that guards them. The accessors do not lock; callers bracket what
// must be consistent with Lock and Unlock. The section is never held during a
// pin delivery or a waveOutWrite-style device write.

#include <vector>

#include "data/buffers/pool_allocator.h"
#include "framework/locks/critical_section.h"
#include "platform/base/guid.h"
#include "platform/base/ref.h"

class TKRWaveBuffer;

// The blocks the device holds. Its storage comes from the storage pool, which
// keeps it beyond this output's life: the next stream's list (this output's
// or a new one's) grows back into it instead of asking the heap while the
// device falls behind.
using TKRWaveBufferList = std::vector<TKRWaveBuffer*, TNZPoolAllocator<TKRWaveBuffer*>>;

class IKRAudioParams : public virtual platform::RefCounted {
public:
    static constexpr platform::Guid IID{0xEDF390D0, 0x01DA, 0x47DE, {0xBE, 0x7D, 0x8E, 0xCE, 0xB4, 0x97, 0xAE, 0x7D}};
    virtual bool GetIsOpen() = 0;
    virtual void SetIsOpen(bool AValue) = 0;
    virtual bool GetIsPump() = 0;
    virtual void SetIsPump(bool AValue) = 0;
    virtual TKRWaveBufferList& GetList() = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

class TKRAudioParams final : public IKRAudioParams {
public:
    bool GetIsOpen() override { return FIsOpen; }
    void SetIsOpen(bool AValue) override { FIsOpen = AValue; }
    bool GetIsPump() override { return FIsPump; }
    void SetIsPump(bool AValue) override { FIsPump = AValue; }
    TKRWaveBufferList& GetList() override { return FBufferList; }
    void Lock() override { FSection.Enter(); }
    void Unlock() override { FSection.Leave(); }

private:
    bool FIsOpen = false;
    bool FIsPump = false;
    TKRWaveBufferList FBufferList;
    TGKCriticalSection FSection;
};

// Holds the params' section for a scope; Leave ends the hold early.
class TKRAudioParamsHold {
public:
    explicit TKRAudioParamsHold(IKRAudioParams& AParams) : FParams(AParams) { FParams.Lock(); }
    ~TKRAudioParamsHold() { Leave(); }
    TKRAudioParamsHold(const TKRAudioParamsHold&) = delete;
    TKRAudioParamsHold& operator=(const TKRAudioParamsHold&) = delete;
    void Leave()
    {
        if (FHeld) FParams.Unlock();
        FHeld = false;
    }
    void Enter()
    {
        if (!FHeld) FParams.Lock();
        FHeld = true;
    }

private:
    IKRAudioParams& FParams;
    bool FHeld = true;
};
