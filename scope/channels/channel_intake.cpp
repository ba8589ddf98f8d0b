// The scope channel's intake: operations arriving on its Y and X input pins
// on the delivering thread, the size synchronisation with the other
// channels, and the take of a buffer as the channel's current data. Nothing
// here paints: a take only marks new data for the refresh.
//
// Lock order: the scope's lock (held for a whole handler), the scope's
// all-channel section (around the vote and every take), the channel's data
// section (inside each take).

#include <cmath>
#include <mutex>

#include "data/buffers/complex_buffer.h"
#include "data/buffers/memory_buffer.h"
#include "data/streams/nz_operations.h"
#include "framework/links/pin_list.h"
#include "framework/types/std_operations.h"
#include "scope/channels/channel_data.h"
#include "scope/channels/scope_channel.h"
#include "scope/core/scope_control.h"

using namespace platform;

namespace {

bool IsControl(const Ref<IGKNotifyOperation>& Operation)
{
    return OperationAs<TGKStartOperation>(Operation) || OperationAs<TGKStopOperation>(Operation) ||
           OperationAs<TGKIgnoreStreamOperation>(Operation);
}


// Any buffer as doubles: integers converted, a real buffer shared, any other
// memory buffer's bytes read as doubles.
Ref<INZRealBuffer> AsReal(const Ref<INZData>& AData)
{
    if (!AData) return TNZRealBuffer::Create();
    if (auto integer = RefCast<INZIntegerBuffer>(AData))
        return TNZRealBuffer::CreateIntegerData(integer->Read(), integer->GetSize());
    return TNZRealBuffer::CreateUniversal(AData);
}

} // namespace

TGKNotifyResult TNZScopeChannel::YPinOperation(TGKBasicPin*, PDataTypeID, const Ref<IGKNotifyOperation>& Operation,
                                               TGKNotifyState)
{
    PinOperation(false, Operation);
    return {};
}

TGKNotifyResult TNZScopeChannel::XPinOperation(TGKBasicPin*, PDataTypeID, const Ref<IGKNotifyOperation>& Operation,
                                               TGKNotifyState)
{
    PinOperation(true, Operation);
    return {};
}

void TNZScopeChannel::PinOperation(bool AXPin, const Ref<IGKNotifyOperation>& Operation)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!RQSectionHeld(section)) {
        // A stop is being taken elsewhere: data may go, control must not.
        if (IsControl(Operation)) {
            const std::lock_guard<std::mutex> pending(FPendingSection);
            FPendingControls.emplace_back(AXPin, Operation);
        }
        return;
    }
    ReplayPendingControls();
    if (AXPin) XOperation(Operation);
    else YOperation(Operation);
}

void TNZScopeChannel::ReplayPendingControls()
{
    std::vector<std::pair<bool, Ref<IGKNotifyOperation>>> pending;
    {
        const std::lock_guard<std::mutex> hold(FPendingSection);
        pending.swap(FPendingControls);
    }
    for (const auto& [isX, operation] : pending) {
        if (isX) XOperation(operation);
        else YOperation(operation);
    }
}

void TNZScopeChannel::YOperation(const Ref<IGKNotifyOperation>& Operation)
{
    TNZGKQueuedPinImpl* yQueue = YQueueImpl();
    TNZGKQueuedPinImpl* xQueue = XQueueImpl();
    if (OperationAs<TGKStartOperation>(Operation)) {
        yQueue->SetIsIgnored(false);
        if (FScope) FScope->StreamStarted();
        auto* rated = OperationAs<TGKStartSampleRateOperation>(Operation);
        FSampleRate = rated ? rated->SampleRate : 10000.0;
        FFrequencyDomain = OperationAs<TGKStartSpectrumOperation>(Operation) != nullptr;
        FIntensityDomain = false;
        {
            TGKCriticalSectionGuard data(FDataCriticalSection);
            FYDataBuffer = TNZRealBuffer::Create();
            FXDataBuffer = TNZRealBuffer::Create();
            ClearGaps();
        }
        if (FScope)
            for (int i = 0; i < FScope->InputPins()->GetCount(); ++i)
                if (TGKBasicPin* pin = FScope->InputPins()->GetPin(i))
                    pin->Notify(NewOperation<TGKQueryStreamOperation>());
        xQueue->SetIsIgnored(false);
        FXInputPin->Notify(NewOperation<TGKQueryStreamOperation>());
        FXPinActive = FInAxisDomain = FXInputPin->IsConnected() && !xQueue->IsIgnored();
        SetNewBuffer();
        InvalidateChannel();
        InvalidateXDomain();
        return;
    }
    if (OperationAs<TGKStopOperation>(Operation)) {
        yQueue->StopFull();
        if (FScope) FScope->StreamStarted();
        return;
    }
    if (auto* supplied = OperationAs<TGKSuppliedBufferOperation>(Operation)) {
        auto buffer = RefCast<INZDataBuffer>(supplied->Buffer);
        if (auto complex = RefCast<INZComplexBuffer>(supplied->Buffer)) {
            // Real part against imaginary part, at once.
            TakeXYBuffers(complex->GetReal(), complex->GetImaginary());
            return;
        }
        if (!buffer) {
            SetNewBuffer();
            return;
        }
        if (FXPinActive) {
            yQueue->AddBuffer(buffer);
            FXIsConnected = FXInputPin->IsConnected();
            FYIsConnected = true;
            TakeSynchronised();
            return;
        }
        if (FScope) FScope->UpdateChannelConnections();
        std::unique_lock<std::recursive_mutex> all;
        if (FScope) all = std::unique_lock<std::recursive_mutex>(FScope->AllChannelSection());
        const double rate = FSampleRate;
        auto allowed = [&](std::uint32_t ASize) { return !FScope || FScope->SynchronizeChannelSizes(this, ASize, rate); };
        if (yQueue->GetBufferCount() == 0) {
            if (allowed(buffer->GetSize())) TakeYBuffer(buffer);
            else yQueue->AddBuffer(buffer);
        } else {
            yQueue->AddBuffer(buffer);
            while (yQueue->GetBufferCount() > 0 && allowed(yQueue->GetFirstBufferSize()))
                TakeYBuffer(yQueue->GetFirstBuffer());
        }
        return;
    }
    if (auto* single = OperationAs<TGKSuppliedSingleOperation>(Operation)) {
        FData->AddYPoint(single->Value);
        return;
    }
    if (auto* real = OperationAs<TGKSuppliedRealOperation>(Operation)) {
        FData->AddYPoint(real->Value);
        return;
    }
    if (OperationAs<TGKIgnoreStreamOperation>(Operation)) yQueue->SetIsIgnored(true);
}

void TNZScopeChannel::XOperation(const Ref<IGKNotifyOperation>& Operation)
{
    TNZGKQueuedPinImpl* xQueue = XQueueImpl();
    if (auto* rated = OperationAs<TGKStartSampleRateOperation>(Operation)) {
        xQueue->SetIsIgnored(false);
        xQueue->StartRate(rated->SampleRate);
    } else if (OperationAs<TGKStopOperation>(Operation)) {
        xQueue->StopFull();
    } else if (OperationAs<TGKIgnoreStreamOperation>(Operation)) {
        xQueue->SetIsIgnored(true);
    } else if (auto* supplied = OperationAs<TGKSuppliedBufferOperation>(Operation)) {
        if (auto buffer = RefCast<INZDataBuffer>(supplied->Buffer)) xQueue->AddBuffer(buffer);
    }
}

void TNZScopeChannel::UpdateConnections()
{
    FYIsConnected = FInputPin && FInputPin->IsConnected();
    FXIsConnected = FXInputPin && FXInputPin->IsConnected();
}

bool TNZScopeChannel::CanTakeSamples(std::uint32_t ASize, double ARate)
{
    TNZGKQueuedPinImpl* yQueue = YQueueImpl();
    if (!FVisible || !FYIsConnected || yQueue->IsIgnored()) return true;
    const double rate = FSampleRate;
    if (ARate != rate) return true;
    if (yQueue->GetBufferCount() > 0 && yQueue->GetFirstBufferSize() != ASize) return true;
    if (rate == 0 || ASize > yQueue->GetCollectedSamples() * ARate / rate) return false;
    TNZGKQueuedPinImpl* xQueue = XQueueImpl();
    if (!FXIsConnected || xQueue->IsIgnored()) return true;
    const double xRate = xQueue->GetRate();
    return xRate > 0 && ASize <= xQueue->GetCollectedSamples() * ARate / xRate;
}

void TNZScopeChannel::TakeQueuedIfReady()
{
    TNZGKQueuedPinImpl* yQueue = YQueueImpl();
    if (FVisible && FYIsConnected && !yQueue->IsIgnored() && yQueue->GetFirstBufferSize() > 0) TakeQueuedBuffer();
}

void TNZScopeChannel::TakeQueuedBuffer()
{
    TNZGKQueuedPinImpl* yQueue = YQueueImpl();
    if (FXPinActive) {
        TNZGKQueuedPinImpl* xQueue = XQueueImpl();
        const std::uint32_t n = yQueue->GetFirstBufferSize();
        const double xRate = xQueue->GetRate();
        const double rate = FSampleRate;
        if (n == 0 || xRate <= 0 || n > xQueue->GetCollectedSamples() * rate / xRate) return;
        xQueue->CalculateSampleCount(static_cast<std::int32_t>(n), static_cast<float>(rate));
        auto y = yQueue->GetFirstBuffer();
        auto x = FXInputPin->StretchLoadBufferSize(n);
        TakeXYBuffers(x, y);
        return;
    }
    TakeYBuffer(yQueue->GetFirstBuffer());
}

void TNZScopeChannel::TakeSynchronised()
{
    if (FScope) FScope->UpdateChannelConnections();
    std::unique_lock<std::recursive_mutex> all;
    if (FScope) all = std::unique_lock<std::recursive_mutex>(FScope->AllChannelSection());
    TNZGKQueuedPinImpl* yQueue = YQueueImpl();
    if (yQueue->GetBufferCount() == 0) return;
    if (!FScope || FScope->SynchronizeChannelSizes(this, yQueue->GetFirstBufferSize(), FSampleRate))
        TakeQueuedBuffer();
}

void TNZScopeChannel::TakeYBuffer(const Ref<INZDataBuffer>& ABuffer)
{
    TGKCriticalSectionGuard data(FDataCriticalSection);
    const std::uint32_t l = FScope ? FScope->SizeLimit() : 0;
    Ref<INZRealBuffer> values;
    if (auto integer = RefCast<INZIntegerBuffer>(ABuffer)) {
        const std::uint32_t n = integer->GetSize();
        if (l > 0 && n < l) {
            FData->AddYData(integer);
        } else {
            const std::uint32_t keep = l > 0 ? l : n;
            FYDataBuffer = TNZRealBuffer::CreateIntegerData(integer->Read() + (n - keep), keep);
            ClearGaps();
        }
    } else if (ABuffer && dynamic_cast<TNZMemoryBuffer*>(ABuffer->GetInstance())) {
        // Real buffers, and any other memory buffer read as doubles.
        auto real = TNZRealBuffer::CreateUniversal(ABuffer);
        const std::uint32_t n = real->GetSize();
        if (l > 0 && n > l) {
            FYDataBuffer = TNZRealBuffer::CreateData(real->Read() + (n - l), l);
            ClearGaps();
        } else if (l > 0 && n < l) {
            FData->AddYData(Ref<INZRealBuffer>(real));
        } else {
            // Shared, not copied.
            FYDataBuffer = real;
            ClearGaps();
        }
    }
    RebuildRamp(FYDataBuffer->GetSize());
    SetNewBuffer();
}

void TNZScopeChannel::TakeXYBuffers(const Ref<INZData>& AX, const Ref<INZData>& AY)
{
    TGKCriticalSectionGuard data(FDataCriticalSection);
    const Ref<INZRealBuffer> x = AsReal(AX);
    const Ref<INZRealBuffer> y = AsReal(AY);
    const std::uint32_t l = FScope ? FScope->SizeLimit() : 0;
    if (l > 0) {
        const std::uint32_t n = std::min(x->GetSize(), y->GetSize());
        FData->AddXYData(x->Read(), y->Read(), n);
    } else {
        FXDataBuffer = x;
        FYDataBuffer = y;
        FIsRamp = false;
        ClearGaps();
    }
    if (!FInAxisDomain) {
        FInAxisDomain = true;
        InvalidateXDomain();
    }
    SetNewBuffer();
}
