/*
 * Gives tests pins whose deliveries can be observed and steered. Each pin class joins a framework
 * pin with Receiver: the constructor ties an interface IID to a submit function, and DispatchData
 * hands what arrives to Receive, which counts it, logs it if there is a log, and lets the hook
 * choose the result. The tests register the interfaces before they make pins; RegisterConverterAB
 * does that as well and adds the A to B converter.
 */
#pragma once
// Test doubles of the pin framework: two stream interfaces ("A" and "B"), a
// source that speaks A (and accepts it upstream), recording sinks that speak
// A or only B, a converter from A to B, and a minimal state-linked pin.
// Every sink logs what reaches it; a hook lets a test act inside a delivery.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "framework/types/format_converter.h"
#include "framework/pins/sink_pin.h"
#include "framework/pins/source_pin.h"
#include "framework/pins/object_list.h"
#include "framework/pins/state_pin.h"
#include "platform/classes/typinfo.h"

namespace pins_test {

class IStreamA : public virtual IGKBasicStream {
public:
    static constexpr platform::Guid IID{0x6A1F0C2E, 0x1111, 0x4A00, {0x80, 0, 0, 0, 0, 0, 0, 0x0A}};
};
class IStreamB : public virtual IGKBasicStream {
public:
    static constexpr platform::Guid IID{0x6A1F0C2E, 0x2222, 0x4B00, {0x80, 0, 0, 0, 0, 0, 0, 0x0B}};
};

// Tests call this at their start, so it may run many times in one process and both registrations
// have to bear repeating.
inline void RegisterStreams()
{
    RegisterStreamInterface<IStreamA>();
    RegisterStreamInterface<IStreamB>();
}

template <class I>
TGKSubmit SubmitOf()
{
    // The interface comes from the template argument, not from ID: SubmitOf<IStreamA>() submits
    // under IStreamA::IID whichever data type is passed along.
    return [](IGKStream* Handler, PDataTypeID ID, const platform::Ref<IGKNotifyOperation>& Op, TGKNotifyState State) {
        return SubmitToStream(Handler, I::IID, ID, Op, State);
    };
}

// Holds values rather than the operation itself, so an entry stays readable after the operation
// has ended.
struct Delivery {
    std::string Receiver;
    TGKNotifyState State;
    std::uint32_t OperationID;
    platform::Guid Type;
};

// Deliveries may arrive on several threads, so one mutex guards the list and readers get copies,
// never references into it.
class DeliveryLog {
public:
    void Add(Delivery d)
    {
        std::lock_guard guard(mutex_);
        items_.push_back(std::move(d));
    }
    // Deliveries other than new-link announcements.
    std::vector<Delivery> Operations() const
    {
        std::lock_guard guard(mutex_);
        std::vector<Delivery> result;
        for (const Delivery& d : items_)
            if (!d.State.Contains(nsNewLink)) result.push_back(d);
        return result;
    }
    std::vector<Delivery> All() const
    {
        std::lock_guard guard(mutex_);
        // The copy is made before the guard lets go, so a concurrent Add cannot disturb it.
        return items_;
    }
    void Clear()
    {
        std::lock_guard guard(mutex_);
        items_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Delivery> items_;
};

using DispatchHook = std::function<TGKNotifyResult(const platform::Ref<IGKNotifyOperation>&, TGKNotifyState)>;

// What a pin does with what reaches it: log it, then run the hook.
class Receiver {
public:
    Receiver(std::string AName, DeliveryLog* ALog) : Name(std::move(AName)), Log(ALog) {}
    TGKNotifyResult Receive(PDataTypeID ID, const platform::Ref<IGKNotifyOperation>& Op, TGKNotifyState State)
    {
        // New-link announcements count too, which is why a test that links first sets Count back
        // to 0 before it counts operations.
        ++Count;
        // A null operation is logged with ID 0 and a null type as an empty Guid.
        if (Log) Log->Add({Name, State, Op ? Op->Instance()->OperationID() : 0, ID ? *ID : platform::Guid{}});
        // Add has released the log's mutex by now, so a hook may read or clear the log without
        // deadlock.
        return Hook ? Hook(Op, State) : TGKNotifyResult{};
    }

    std::string Name;
    // Not owned: the log must outlive the pin. Null turns logging off, while Count and Hook still
    // work.
    DeliveryLog* Log;
    // Unguarded, so set it before another thread can deliver to this pin.
    DispatchHook Hook;
    std::atomic<int> Count{0};
};

class SourceA : public TGKSourcePin, public IStreamA, public Receiver {
public:
    SourceA(platform::TComponent* AOwner, DeliveryLog* ALog = nullptr, platform::Ref<IGKLock> ALock = nullptr,
            platform::Ref<IGKLock> AInputLock = nullptr)
        : TGKSourcePin(AOwner, std::move(ALock), std::move(AInputLock)), Receiver("source", ALog)
    {
        AddStreamType(IStreamA::IID, SubmitOf<IStreamA>());
    }
    TGKNotifyResult DispatchData(PDataTypeID ID, const platform::Ref<IGKNotifyOperation>& Op,
                                 TGKNotifyState State) override
    {
        return Receive(ID, Op, State);
    }
};

class SourceB : public TGKSourcePin, public IStreamB, public Receiver {
public:
    SourceB(platform::TComponent* AOwner, platform::Ref<IGKLock> ALock)
        : TGKSourcePin(AOwner, std::move(ALock)), Receiver("converter output", nullptr)
    {
        AddStreamType(IStreamB::IID, SubmitOf<IStreamB>());
    }
    TGKNotifyResult DispatchData(PDataTypeID ID, const platform::Ref<IGKNotifyOperation>& Op,
                                 TGKNotifyState State) override
    {
        return Receive(ID, Op, State);
    }
};

template <class I>
class RecordingSink : public TGKSinkPin, public I, public Receiver {
public:
    // AOffersUpstream: the sink speaks its type upstream too (else it has no own types).
    RecordingSink(platform::TComponent* AOwner, std::string AName, DeliveryLog* ALog,
                  platform::Ref<IGKLock> ALock = nullptr, bool AOffersUpstream = true)
        : TGKSinkPin(AOwner, std::move(ALock)), Receiver(std::move(AName), ALog)
    {
        if (AOffersUpstream) AddStreamType(I::IID, SubmitOf<I>());
    }
    TGKNotifyResult DispatchData(PDataTypeID ID, const platform::Ref<IGKNotifyOperation>& Op,
                                 TGKNotifyState State) override
    {
        return Receive(ID, Op, State);
    }
};
using SinkA = RecordingSink<IStreamA>;
using SinkB = RecordingSink<IStreamB>;

// Translates A into B: whatever reaches its input goes out of its output.
class ConverterAB : public TGKFormatConverter {
    PLATFORM_CLASS(ConverterAB, TGKFormatConverter)
public:
    // Alive falls again as converters end, Made only grows: after making two and freeing one,
    // Alive is up by 1 and Made by 2.
    static inline std::atomic<int> Alive{0};
    static inline std::atomic<int> Made{0};

    explicit ConverterAB(platform::TComponent* AOwner = nullptr) : TGKFormatConverter(AOwner)
    {
        // Must exist before the pins, since both are built on this one lock.
        FLock = TGKLock::Create();
        auto* output = platform::Create<SourceB>(this, FLock);
        auto* input = platform::Create<SinkA>(this, "converter input", nullptr, FLock);
        input->Hook = [output](const platform::Ref<IGKNotifyOperation>& Op, TGKNotifyState State) {
            // Link announcements stop here; only operations go on to the output. What Notify
            // returns is dropped, so the sender sees an empty result.
            if (!State.Contains(nsNewLink)) output->Notify(Op);
            return TGKNotifyResult{};
        };
        CreateWithPins(input, output);
        // Counted last: if construction throws, the destructor does not run, and Alive stays
        // balanced.
        ++Alive;
        ++Made;
    }
    ~ConverterAB() override { --Alive; }
    // The cast holds because the constructor passes a SinkA as the input pin.
    SinkA* Input() { return static_cast<SinkA*>(InputPin()); }
};

inline void RegisterConverterAB()
{
    RegisterStreams();
    RegisterTypeConverter(IStreamA::IID, IStreamB::IID, &ConverterAB::StaticClassInfo());
}

// A state pin speaking A.
class StatePinA : public TGKStatePin, public IStreamA, public Receiver {
public:
    StatePinA(platform::TComponent* AOwner, std::string AName, DeliveryLog* ALog)
        : TGKStatePin(AOwner), Receiver(std::move(AName), ALog)
    {
        AddStreamType(IStreamA::IID, SubmitOf<IStreamA>());
    }
    TGKNotifyResult DispatchData(PDataTypeID ID, const platform::Ref<IGKNotifyOperation>& Op,
                                 TGKNotifyState State) override
    {
        return Receive(ID, Op, State);
    }
};

} // namespace pins_test

// Defined after the class, where ConverterAB is complete; the static local builds the class info
// once, on first use.
inline const platform::TClassInfo& pins_test::ConverterAB::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<ConverterAB>("TPinsTestConverterAB").Build();
    return info;
}
