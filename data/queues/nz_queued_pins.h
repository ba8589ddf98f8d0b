#pragma once
// Queued sink pins: an input of a display channel keeps the buffers it
// receives in a queue of its own, with the stream's sample rate and a few
// state flags, so the display can take from every participating input once
// each has enough samples, whatever thread and rate each arrives on. The
// pin's operation event still decides what enters the queue.
//
// The flags, the rate and the wanted sample count are plain fields written
// by the display under its own locks; the buffer queue's section makes push,
// pop and the counts safe between the delivering thread and the display.

#include <cstdint>

#include "data/queues/nz_buffer_queue.h"
#include "data/streams/nz_pins.h"

class IGKNZQueuedPin : public virtual platform::RefCounted {
public:
    static constexpr platform::Guid IID{0xAEE73535, 0x9267, 0x4CB2, {0xAB, 0xF7, 0x90, 0x52, 0x45, 0xE0, 0xEB, 0x46}};

    virtual void StartRate(double AValue) = 0;
    virtual void AddBuffer(const platform::Ref<INZDataBuffer>& Buffer) = 0;
    virtual void Stop() = 0;
    virtual void StopFull() = 0;
    virtual bool IsRunning() = 0;
    virtual bool IsReady() = 0;
    virtual double GetRate() = 0;
    virtual void SetIsIgnored(bool AValue) = 0;
    virtual void SetIsDelayed(bool AValue) = 0;
    virtual bool IsIgnored() = 0;
    virtual bool IsDelayed() = 0;
    virtual bool IsEnabled() = 0;
    virtual bool IsStartReady() = 0;
    virtual void CalculateSampleCount(std::int32_t ABufferSize, float ACalculatedRate) = 0;
};

class TNZGKQueuedPinImpl final : public IGKNZQueuedPin {
public:
    explicit TNZGKQueuedPinImpl(TGKPin* APin) : FPin(APin) {}

    void StartRate(double AValue) override;
    void AddBuffer(const platform::Ref<INZDataBuffer>& Buffer) override { FBufferQueue.Push(Buffer); }
    // Marks the input delayed and ignored; it stays running.
    void Stop() override;
    void StopFull() override;
    bool IsRunning() override { return Running; }
    bool IsReady() override { return FBufferQueue.GetCollectedSamples() >= FNeddedSamples; }
    double GetRate() override { return FRate; }
    void SetIsIgnored(bool AValue) override { FIgnored = AValue; }
    void SetIsDelayed(bool AValue) override { FDelayed = AValue; }
    bool IsIgnored() override { return FIgnored; }
    bool IsDelayed() override { return FDelayed; }
    bool IsEnabled() override { return FEnabled; }
    // Running, or nothing to ask; otherwise asks upstream for the stream and
    // answers whether the handler marked the input ignored meanwhile.
    bool IsStartReady() override;
    // The samples of this input that cover the time of ABufferSize samples
    // at ACalculatedRate, rounded half to even.
    void CalculateSampleCount(std::int32_t ABufferSize, float ACalculatedRate) override;
    bool IsActive();

    void ClearBuffers() { FBufferQueue.Clear(); }
    std::uint32_t GetCollectedSamples() { return FBufferQueue.GetCollectedSamples(); }
    std::uint32_t GetFirstBufferSize() { return FBufferQueue.GetFirstBufferSize(); }
    // Removes the oldest buffer and returns it whole; nil when empty.
    platform::Ref<INZDataBuffer> GetFirstBuffer() { return FBufferQueue.GetFirstBuffer(); }
    std::int32_t GetBufferCount() { return FBufferQueue.GetCount(); }
    void SetMaxBufferCount(std::int32_t AValue) { FBufferQueue.SetMaxBufferCount(AValue); }
    std::uint32_t NeededSamples() const { return FNeddedSamples; }
    // The next NeededSamples samples as one buffer of ASize elements of the
    // link's element type (see the pins).
    platform::Ref<INZDataBuffer> StretchLoadBufferSize(std::uint32_t ASize);

private:
    TGKPin* FPin; // not owned
    std::uint32_t FNeddedSamples = 0;
    TNZBufferQueue FBufferQueue;
    bool Running = false;
    bool FDelayed = false;
    bool FIgnored = false;
    bool FStreaming = false;
    bool FEnabled = false;
    double FRate = 0.0;
};

// The two queued sink pins share their queue and its delegation.
template <class TBase>
class TNZGKQueuedSinkPin : public TBase {
public:
    TNZGKQueuedSinkPin(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock,
                       TNZOperationEvent AOperationEvent = {})
        : TBase(AOwner, std::move(AOwnerLock), std::move(AOperationEvent)),
          FQueue(new TNZGKQueuedPinImpl(this)),
          FQueueIntf(FQueue)
    {}

    const platform::Ref<IGKNZQueuedPin>& QueuedPin() const { return FQueueIntf; }
    TNZGKQueuedPinImpl* Queue() const { return FQueue; }
    // The next needed samples stretched or squeezed to ASize elements by
    // nearest index; nil when nothing is needed or the link carries neither
    // real nor integer buffers.
    platform::Ref<INZDataBuffer> StretchLoadBufferSize(std::uint32_t ASize)
    {
        return FQueue->StretchLoadBufferSize(ASize);
    }

private:
    TNZGKQueuedPinImpl* FQueue; // kept alive by FQueueIntf
    platform::Ref<IGKNZQueuedPin> FQueueIntf;
};

class TNZGKQueuedIntegerRealSinkPin : public TNZGKQueuedSinkPin<TNZGKComboRealIntSinkPin> {
    PLATFORM_CLASS(TNZGKQueuedIntegerRealSinkPin, TNZGKComboRealIntSinkPin)
public:
    using TNZGKQueuedSinkPin::TNZGKQueuedSinkPin;
};

class TNZGKComboRealIntComplexPairedQueuedSinkPin : public TNZGKQueuedSinkPin<TNZGKComboRealIntComplexPairedSinkPin> {
    PLATFORM_CLASS(TNZGKComboRealIntComplexPairedQueuedSinkPin, TNZGKComboRealIntComplexPairedSinkPin)
public:
    using TNZGKQueuedSinkPin::TNZGKQueuedSinkPin;
};

// The queue of a queued sink pin; nil for any other pin.
platform::Ref<IGKNZQueuedPin> QueryQueuedPin(TGKBasicPin* APin);
