#pragma once
// Test doubles for the standard types: the units' start-up around every test,
// sources that send any value type as it is, and sinks that record what
// reaches them. Every pin made through the fixture is freed after the test,
// last made first.

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "framework/registry/gk_pins_unit.h"
#include "framework/pins/source_pin.h"
#include "framework/pins/sink_pin.h"
#include "framework/types/std_streams.h"
#include "framework/types/std_types_unit.h"
#include "framework/types/std_operations.h"
#include "platform/classes/component.h"

namespace values_test {

// The "Ranged Real" type has no interface in the system; a test sink takes it through this one.
class IRangedRealStream : public virtual IGKDataStream {
public:
    static constexpr platform::Guid IID = RangedRealDataTypeID;
};

// Offers the data type of I and passes every operation on unchanged.
template <class I>
class ValueSource : public TGKSourcePin {
public:
    explicit ValueSource(platform::TComponent* AOwner) : TGKSourcePin(AOwner)
    {
        AddStreamType(I::IID, [](IGKStream* Handler, PDataTypeID ID, const platform::Ref<IGKNotifyOperation>& Op,
                                 TGKNotifyState State) { return SubmitToStream(Handler, I::IID, ID, Op, State); });
    }
    void Send(platform::Ref<IGKNotifyOperation> Op) { Notify(Op); }
};

// Implements the interfaces I... and keeps every operation that reaches it.
template <class... I>
class ValueSink : public TGKSinkPin, public I... {
public:
    using TGKSinkPin::TGKSinkPin;
    TGKNotifyResult DispatchData(PDataTypeID, const platform::Ref<IGKNotifyOperation>& Op,
                                 TGKNotifyState State) override
    {
        std::lock_guard guard(mutex_);
        if (State.Contains(nsNewLink)) ++newLinks_;
        ops_.push_back(Op);
        return {};
    }
    // Operations other than the empty announcement of a new link.
    std::vector<platform::Ref<IGKNotifyOperation>> Operations() const
    {
        std::lock_guard guard(mutex_);
        std::vector<platform::Ref<IGKNotifyOperation>> result;
        for (const auto& op : ops_)
            if (typeid(*op->Instance()) != typeid(TGKNotifyOperation)) result.push_back(op);
        return result;
    }
    // Forgets what arrived so far (the values replayed when the link was made).
    void Clear()
    {
        std::lock_guard guard(mutex_);
        ops_.clear();
    }
    int NewLinks() const
    {
        std::lock_guard guard(mutex_);
        return newLinks_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<platform::Ref<IGKNotifyOperation>> ops_;
    int newLinks_ = 0;
};

class StdTypesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GKPinsInitialization();
        GKStdTypesInitialization();
        RegisterStreamInterface<IRangedRealStream>();
        form_.SetName("FormV");
    }
    void TearDown() override
    {
        for (auto it = pins_.rbegin(); it != pins_.rend(); ++it)
            platform::Free(*it);
        pins_.clear();
        GKStdTypesFinalization();
        GKPinsFinalization();
    }
    template <class P, class... Args>
    P* Make(Args&&... args)
    {
        P* pin = platform::Create<P>(&form_, std::forward<Args>(args)...);
        pins_.push_back(pin);
        return pin;
    }

    platform::TComponent form_{nullptr};
    std::vector<TGKBasicPin*> pins_;
};

} // namespace values_test
