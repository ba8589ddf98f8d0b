#pragma once
// Pins of the stream formats under test: the framework's, the standard types'
// and the stream-format units started, a form owning every pin, and sinks
// that record the class of every operation reaching them.

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "data/streams/kr_audio_pins.h"
#include "data/streams/nz_operations.h"
#include "data/startup/system_units.h"
#include "data/streams/stream_types_unit.h"

namespace streams_test {

// What one sink saw, in order (new-link announcements left out).
struct Recorder {
    std::vector<platform::Ref<IGKNotifyOperation>> Ops;
    std::mutex Lock;

    TNZOperationEvent Event()
    {
        return [this](TGKBasicPin*, PDataTypeID, const platform::Ref<IGKNotifyOperation>& Operation,
                      TGKNotifyState State) {
            if (!State.Contains(nsNewLink)) {
                std::lock_guard<std::mutex> hold(Lock);
                Ops.push_back(Operation);
            }
            return TGKNotifyResult{};
        };
    }
    template <class T>
    int Count()
    {
        std::lock_guard<std::mutex> hold(Lock);
        int n = 0;
        for (auto& op : Ops)
            if (OperationAs<T>(op)) ++n;
        return n;
    }
    template <class T>
    T* At(std::size_t i)
    {
        return i < Ops.size() ? OperationAs<T>(Ops[i]) : nullptr;
    }
};

class StreamsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        units_ = std::make_unique<TStreamUnits>();
        form_.SetName("FormS");
    }
    // Frees the pins while the recorders their sinks report to still live:
    // an unlink delivers a stop.
    void FreePins()
    {
        for (auto it = pins_.rbegin(); it != pins_.rend(); ++it)
            platform::Free(*it);
        pins_.clear();
    }
    void TearDown() override
    {
        FreePins();
        units_.reset();
    }
    template <class P, class... Args>
    P* Make(Args&&... args)
    {
        P* pin = platform::Create<P>(&form_, std::forward<Args>(args)...);
        pins_.push_back(pin);
        return pin;
    }

    // Recorders outlive the pins, which report their unlinking to them.
    Recorder& NewRecorder() { return recorders_.emplace_back(); }

    std::unique_ptr<TStreamUnits> units_;
    std::deque<Recorder> recorders_;
    platform::TComponent form_{nullptr};
    std::vector<TGKBasicPin*> pins_;
};

} // namespace streams_test
