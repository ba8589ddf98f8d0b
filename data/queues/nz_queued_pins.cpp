/*
 * Fits inputs of differing sample rates to blocks of one size. StartRate records the input's rate,
 * CalculateSampleCount turns a block length into a number of this input's samples, and once
 * IsReady finds that many collected, StretchLoadBufferSize takes them and resizes them.
 */
#include "data/queues/nz_queued_pins.h"

#include <algorithm>
#include <cmath>

#include "data/buffers/integer_buffer.h"
#include "data/buffers/real_buffer.h"
#include "framework/components/plain_class_info.h"
#include "framework/types/std_operations.h"

using platform::Ref;

GK_PLAIN_CLASS_INFO(TNZGKQueuedIntegerRealSinkPin)
GK_PLAIN_CLASS_INFO(TNZGKComboRealIntComplexPairedQueuedSinkPin)

void TNZGKQueuedPinImpl::StartRate(double AValue)
{
    FRate = AValue;
    Running = true;
}

void TNZGKQueuedPinImpl::Stop()
{
    FDelayed = true;
    FIgnored = true;
    FStreaming = false;
}

void TNZGKQueuedPinImpl::StopFull()
{
    Stop();
    Running = false;
}

bool TNZGKQueuedPinImpl::IsStartReady()
{
    if (Running) return true;
    if (!FPin->IsConnected() || !FEnabled) return true;
    // Cleared first, so a true answer comes from this query and not from an earlier Stop.
    FIgnored = false;
    FPin->Notify(Ref<IGKNotifyOperation>(new TGKQueryStreamOperation));
    return FIgnored;
}

// A block of 1000 at 96000 needs 500 samples when FRate is 48000. Call StartRate first: FRate
// begins at 0, which gives a count of 0.
void TNZGKQueuedPinImpl::CalculateSampleCount(std::int32_t ABufferSize, float ACalculatedRate)
{
    // The default rounding mode rounds half to even.
    FNeddedSamples = static_cast<std::uint32_t>(std::nearbyint(ABufferSize * FRate / ACalculatedRate));
}

bool TNZGKQueuedPinImpl::IsActive()
{
    if (FIgnored) return true;
    return FPin->IsConnected() && FStreaming;
}

namespace {

// N samples popped into a new buffer, then picked by nearest index into a
// buffer of ASize elements when the sizes differ.
template <class TBuffer>
Ref<INZDataBuffer> PopStretched(TNZBufferQueue& AQueue, std::uint32_t N, std::uint32_t ASize)
{
    auto taken = TBuffer::CreateSize(N);
    // Needs N samples collected beforehand, as IsReady reports; with fewer, Pop copies nothing.
    AQueue.Pop(taken);
    if (ASize == N) return taken;
    auto result = TBuffer::CreateSize(ASize);
    const auto* in = taken->Read();
    auto* out = result->Write();
    // N is at least 1 here, because the caller turns 0 away and N - 1 would wrap. For N = 5 and
    // ASize = 2 the step is 2, which picks indices 0 and 2.
    const double step = static_cast<double>(N - 1) / ASize;
    double p = 0.0;
    for (std::uint32_t i = 0; i < ASize; ++i, p += step)
        out[i] = in[std::min(static_cast<std::uint32_t>(std::nearbyint(p)), N - 1)];
    return result;
}

} // namespace

Ref<INZDataBuffer> TNZGKQueuedPinImpl::StretchLoadBufferSize(std::uint32_t ASize)
{
    const std::uint32_t N = FNeddedSamples;
    auto* sink = dynamic_cast<TGKSinkPin*>(FPin);
    if (N == 0 || !sink) return nullptr;
    const platform::Guid& type = sink->GetConnectedID();
    if (type == IGKNZRealStream::IID) return PopStretched<TNZRealBuffer>(FBufferQueue, N, ASize);
    if (type == IGKNZIntegerStream::IID) return PopStretched<TNZIntegerBuffer>(FBufferQueue, N, ASize);
    return nullptr;
}

// The two pin classes come from different template instances and share no queued base, so each is
// tried in turn; a further queued pin class needs its own line here.
Ref<IGKNZQueuedPin> QueryQueuedPin(TGKBasicPin* APin)
{
    if (auto* pin = dynamic_cast<TNZGKQueuedIntegerRealSinkPin*>(APin)) return pin->QueuedPin();
    if (auto* pin = dynamic_cast<TNZGKComboRealIntComplexPairedQueuedSinkPin*>(APin)) return pin->QueuedPin();
    return nullptr;
}
