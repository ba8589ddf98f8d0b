#pragma once
// A scope whose channels are fed through their input pins by real source
// pins, as an analyser feeds them: the stream units started, two channels
// ("Channel0", "Channel1"), one linked source per channel and helpers that
// deliver starts, stops and buffers whose values name their window.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/buffers/complex_buffer.h"
#include "data/startup/system_units.h"
#include "data/streams/nz_operations.h"
#include "data/streams/nz_pins.h"
#include "framework/links/pin_list.h"
#include "scope/channels/channel_collection.h"
#include "scope/channels/channel_data.h"
#include "tests/scope/support/fake_display.h"

namespace intakefix {

class TComplexSourcePin : public TNZGKSourcePin, public virtual IGKNZComplexStream {
public:
    TComplexSourcePin(platform::TComponent* AOwner, platform::Ref<IGKLock> ALock, platform::Ref<IGKLock> AInputLock)
        : TNZGKSourcePin(AOwner, std::move(ALock), std::move(AInputLock))
    {
        AddBufferType(IGKNZComplexStream::IID);
    }
};

struct IntakeFixture : ::testing::Test {
    std::unique_ptr<TStreamUnits> units = std::make_unique<TStreamUnits>();
    platform::TComponent form{nullptr};
    std::unique_ptr<scopefix::FakeDisplay> d = std::make_unique<scopefix::FakeDisplay>();
    std::vector<TGKBasicPin*> sources;

    void SetUp() override
    {
        d->scope->Channels()->Add();
        for (int i = 0; i < 2; ++i) {
            sources.push_back(Source<TNZGKRealSourcePin>());
            ASSERT_TRUE(sources[i]->Connect(d->scope->InputPins()->GetPin(i)));
        }
    }
    void TearDown() override
    {
        for (TGKBasicPin* pin : sources)
            platform::Free(pin);
        sources.clear();
        d.reset();
        units.reset();
    }
    template <class P>
    P* Source()
    {
        return platform::Create<P>(&form, nullptr, nullptr);
    }
    TNZScopeChannel* Channel(int i) { return d->scope->Channels()->GetItem(i); }
    // A spectrum of N bins whose every value is AValue.
    static platform::Ref<TNZRealBuffer> Window(double AValue, std::uint32_t N = 128)
    {
        return TNZRealBuffer::CreateValue(AValue, N);
    }
    void Send(TGKBasicPin* ASource, const platform::Ref<IGKNotifyOperation>& AOperation)
    {
        ASource->Notify(AOperation);
    }
    void Start(int i, double ARate = 172.265625) { Send(sources[i], NewOperation<TGKStartSpectrumOperation>(ARate)); }
    void Supply(int i, const platform::Ref<INZData>& ABuffer)
    {
        Send(sources[i], NewOperation<TGKSuppliedBufferOperation>(ABuffer));
    }
    // The channel's current Y values.
    std::vector<double> Y(int i)
    {
        auto snapshot = Channel(i)->Data()->GetDataSnapshot();
        auto y = snapshot->GetYData();
        return {y->Read(), y->Read() + y->GetSize()};
    }
    // The window a channel's data came from (-1: none yet).
    double WindowOf(int i)
    {
        const auto y = Y(i);
        return y.empty() ? -1 : y.front();
    }
};

} // namespace intakefix
