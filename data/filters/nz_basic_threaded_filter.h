#pragma once
// The common machinery of components that receive buffers on an input pin:
// two component locks (input and output), the choice between processing a
// supplied buffer on the delivering thread and handing it to an optional
// worker with a bounded queue, and the start and stop of processing. The
// classes declare no pins of their own; subclasses create the input and
// output pins and route the input pin's operations here.
//
// Lock order: input lock, then output lock. The component lock is the pair,
// taken input first. Dispatch runs under the input lock, processing under the
// output lock (on the delivering thread both are held; the worker takes only
// the output lock). Threading settings share the input lock.
//
// After StopProcessing returns, no worker exists and none of its processing
// is still running.

#include "data/buffers/buffer_interfaces.h"
#include "data/filters/nz_filter_thread.h"
#include "data/filters/nz_threading.h"
#include "framework/components/rq_component.h"
#include "framework/pins/basic_pin.h"
#include "framework/types/typed_pins_sink.h"
#include "framework/types/std_operations.h"

class TNZBasicThreadedFilter : public TRQComponent {
    PLATFORM_CLASS(TNZBasicThreadedFilter, TRQComponent)
public:
    explicit TNZBasicThreadedFilter(platform::TComponent* AOwner);
    ~TNZBasicThreadedFilter() override;
    // Stops processing under a stop lock before anything is freed; a subclass
    // unlinks its pins in its own BeforeDestruction before calling this one.
    void BeforeDestruction() override;

    TNZThreading* Threading() const { return FThreading; }
    // Copies Value's published properties.
    void SetThreading(TNZThreading* Value);

    const platform::Ref<IRQLock>& InputLock() const { return FInputLock; }
    const platform::Ref<IRQLock>& OutputLock() const { return FOutputLock; }
    bool Running() const { return FRunning.load(); }
    TNZFilterThread* FilterThread() const { return FFilterThread; }

    // The input pin's operation event, under the input lock: a start of a
    // sampled stream starts processing and is forwarded; a stop (any kind)
    // stops processing and is forwarded; a supplied buffer goes to
    // ReceiveBuffer and is not forwarded; anything else is forwarded.
    virtual TGKNotifyResult InputPinOperation(TGKBasicPin* Sender, PDataTypeID DataTypeID,
                                              const platform::Ref<IGKNotifyOperation>& AOperation,
                                              TGKNotifyState AState);
    // What the input pin's operation event hands over for a supplied buffer:
    // empty unless CanProcess; with a worker the operation is queued and the
    // result is empty; otherwise it is processed on the calling thread.
    virtual TGKNotifyResult ReceiveBuffer(const platform::Ref<IGKNotifyOperation>& AOperation, TGKNotifyState AState);
    // Ends the worker (waiting for it) and clears Running.
    virtual void StopProcessing();
    // Sets Running; with Threading.Enabled and no worker, starts one.
    virtual void StartProcessing();

protected:
    virtual bool CanProcess() { return true; }
    // The worker's call for each queued operation: ProcessSuppliedOperation
    // under the output lock (nothing while another thread's stop lock denies it).
    virtual void ProcessOperation(const platform::Ref<IGKNotifyOperation>& AOperation);
    // ProcessBuffer for the buffer the supplied-buffer operation carries (the
    // same handle, not a copy).
    virtual TGKNotifyResult ProcessSuppliedOperation(const platform::Ref<IGKNotifyOperation>& AOperation);
    virtual TGKNotifyResult ProcessBuffer(const platform::Ref<INZDataBuffer>&) { return {}; }
    // The update function of the locked setters of settings.
    virtual void SettingsChanged() {}
    // Empty while the component is being destroyed or has no output pin;
    // otherwise the output pin's Notify.
    virtual TGKNotifyResult ForwardOperation(const platform::Ref<IGKNotifyOperation>& AOperation);
    virtual TGKBasicPin* GetOutputPin() { return nullptr; }

    platform::Ref<IRQLock> FInputLock;
    platform::Ref<IRQLock> FOutputLock;

private:
    void ApplyPriority();

    TNZThreading* FThreading = nullptr;       // owned
    TNZFilterThread* FFilterThread = nullptr; // owned
    std::atomic<bool> FRunning{false};
};

// The buffer a supplied-buffer operation carries, as a data buffer; nil for
// any other operation.
platform::Ref<INZDataBuffer> SuppliedDataBuffer(const platform::Ref<IGKNotifyOperation>& AOperation);

class TNZBasicThreadedEnableFilter : public TNZBasicThreadedFilter {
    PLATFORM_CLASS(TNZBasicThreadedEnableFilter, TNZBasicThreadedFilter)
public:
    explicit TNZBasicThreadedEnableFilter(platform::TComponent* AOwner);
    ~TNZBasicThreadedEnableFilter() override;

    bool Enabled() const { return FEnabled.load(); }
    void SetEnabled(bool Value) { DoSetEnabled(Value); }
    // Each Boolean arriving on it is written to Enabled.
    TGKBoolSinkPin* EnablePin() const { return FEnablePin; }

protected:
    bool CanProcess() override { return Enabled(); }
    virtual void DoSetEnabled(bool Value);

private:
    TGKBoolSinkPin* FEnablePin = nullptr; // owned
    std::atomic<bool> FEnabled{true};
};

// Processes a private copy of every supplied buffer: ProcessData gets the
// arriving handle and a second handle on the same storage; writing through
// the second makes its storage private first, so the sender's buffer and the
// other sinks' deliveries never change. A disabled common filter still
// reaches ProcessData; its subclass decides what a disabled filter does.
class TNZBasicCommonFilter : public TNZBasicThreadedEnableFilter {
    PLATFORM_CLASS(TNZBasicCommonFilter, TNZBasicThreadedEnableFilter)
public:
    using TNZBasicThreadedEnableFilter::TNZBasicThreadedEnableFilter;

    TGKNotifyResult ReceiveBuffer(const platform::Ref<IGKNotifyOperation>& AOperation, TGKNotifyState AState) override;

protected:
    // The worker's path: copy, then ProcessData (no lock of its own).
    TGKNotifyResult ProcessBuffer(const platform::Ref<INZDataBuffer>& ABuffer) override;
    virtual TGKNotifyResult ProcessData(const platform::Ref<INZDataBuffer>&, const platform::Ref<INZDataBuffer>&)
    {
        return {};
    }
    virtual bool CanProcessInPlace() { return false; }
};
