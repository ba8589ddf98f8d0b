// The scope channel's intake: operations arriving on its Y and X input pins
// on the delivering thread, the size synchronisation with the other
// channels, and the take of a buffer as the channel's current data. Nothing
// here paints: a take only marks new data for the refresh.
//
// Lock order: the scope's lock (held for a whole handler), the scope's
// all-channel section (around the vote and every take), the channel's data
// section (inside each take).
//
// A start's queries go upstream with this thread's holds of the scope given
// back; a stop taken by another thread meanwhile leaves them give-up holds.
// The start then ends there, unfinished, and waits with the controls behind
// it for the next hold, which runs it again whole.

#include <cmath>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

#include "data/buffers/complex_buffer.h"
#include "data/buffers/memory_buffer.h"
#include "data/streams/nz_operations.h"
#include "framework/components/rq_lock.h"
#include "framework/links/pin_list.h"
#include "framework/types/std_operations.h"
#include "scope/channels/channel_data.h"
#include "scope/channels/channel_scope.h"
#include "scope/channels/scope_channel.h"
#include "scope/display/display_host.h"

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
    // Refused, or lost while the waiting controls ran: a stop is being taken
    // elsewhere. Data may go, control must not.
    if (!RQSectionHeld(section) || !ReplayPendingControls(section)) {
        if (IsControl(Operation)) {
            const std::lock_guard<std::mutex> pending(FPendingSection);
            FPendingControls.emplace_back(AXPin, Operation);
        }
        return;
    }
    if (AXPin)
        XOperation(Operation);
    else if (!YOperation(Operation, section))
        KeepPendingControls({{false, Operation}});
}

bool TNZScopeChannel::ReplayPendingControls()
{
    {
        const std::lock_guard<std::mutex> hold(FPendingSection);
        if (FPendingControls.empty()) return true;
    }
    // The refresh holds the scope's lock already: a recursive hold.
    const Ref<IGKLockSection> section = FLock->WriteLock();
    return RQSectionHeld(section) && ReplayPendingControls(section);
}

bool TNZScopeChannel::ReplayPendingControls(const Ref<IGKLockSection>& ASection)
{
    std::vector<std::pair<bool, Ref<IGKNotifyOperation>>> pending;
    {
        const std::lock_guard<std::mutex> hold(FPendingSection);
        pending.swap(FPendingControls);
    }
    for (auto next = pending.begin(); next != pending.end(); ++next) {
        const auto& [isX, operation] = *next;
        if (isX) {
            XOperation(operation);
            continue;
        }
        if (YOperation(operation, ASection)) continue;
        // A start whose hold was lost during its queries: it and those
        // behind it run again at the next hold.
        pending.erase(pending.begin(), next);
        KeepPendingControls(std::move(pending));
        return false;
    }
    return true;
}

void TNZScopeChannel::KeepPendingControls(std::vector<std::pair<bool, Ref<IGKNotifyOperation>>> AControls)
{
    const std::lock_guard<std::mutex> hold(FPendingSection);
    // Those refused meanwhile arrived later.
    AControls.insert(AControls.end(), std::make_move_iterator(FPendingControls.begin()),
                     std::make_move_iterator(FPendingControls.end()));
    FPendingControls.swap(AControls);
}

bool TNZScopeChannel::YOperation(const Ref<IGKNotifyOperation>& Operation, const Ref<IGKLockSection>& ASection)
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
        // Each query goes upstream with this thread's holds given back: after
        // a stop that came meanwhile the channel is the stopper's, and the
        // start is left unfinished for the caller to keep.
        if (FScope)
            for (int i = 0; i < FScope->InputPins()->GetCount(); ++i)
                if (TGKBasicPin* pin = FScope->InputPins()->GetPin(i)) {
                    pin->Notify(NewOperation<TGKQueryStreamOperation>());
                    if (!RQSectionHeld(ASection)) return false;
                }
        xQueue->SetIsIgnored(false);
        FXInputPin->Notify(NewOperation<TGKQueryStreamOperation>());
        if (!RQSectionHeld(ASection)) return false;
        FXPinActive = FInAxisDomain = FXInputPin->IsConnected() && !xQueue->IsIgnored();
        SetNewBuffer();
        InvalidateChannel();
        InvalidateXDomain();
        return true;
    }
    if (OperationAs<TGKStopOperation>(Operation)) {
        yQueue->StopFull();
        if (FScope) FScope->StreamStarted();
        return true;
    }
    if (auto* supplied = OperationAs<TGKSuppliedBufferOperation>(Operation)) {
        auto buffer = RefCast<INZDataBuffer>(supplied->Buffer);
        if (auto complex = RefCast<INZComplexBuffer>(supplied->Buffer)) {
            // Real part against imaginary part, at once.
            TakeXYBuffers(complex->GetReal(), complex->GetImaginary());
            return true;
        }
        if (!buffer) {
            SetNewBuffer();
            return true;
        }
        if (FXPinActive) {
            yQueue->AddBuffer(buffer);
            FXIsConnected = FXInputPin->IsConnected();
            FYIsConnected = true;
            TakeSynchronised();
            return true;
        }
        if (FScope) FScope->UpdateChannelConnections();
        std::unique_lock<std::recursive_mutex> all;
        if (FScope) all = std::unique_lock<std::recursive_mutex>(FScope->AllChannelSection());
        const double rate = FSampleRate;
        auto allowed = [&](std::uint32_t ASize) {
            return !FScope || FScope->SynchronizeChannelSizes(this, ASize, rate);
        };
        if (yQueue->GetBufferCount() == 0) {
            if (allowed(buffer->GetSize()))
                TakeYBuffer(buffer);
            else
                yQueue->AddBuffer(buffer);
        } else {
            yQueue->AddBuffer(buffer);
            while (yQueue->GetBufferCount() > 0 && allowed(yQueue->GetFirstBufferSize()))
                TakeYBuffer(yQueue->GetFirstBuffer());
        }
        return true;
    }
    if (auto* single = OperationAs<TGKSuppliedSingleOperation>(Operation)) {
        FData->AddYPoint(single->Value);
        return true;
    }
    if (auto* real = OperationAs<TGKSuppliedRealOperation>(Operation)) {
        FData->AddYPoint(real->Value);
        return true;
    }
    if (OperationAs<TGKIgnoreStreamOperation>(Operation)) yQueue->SetIsIgnored(true);
    return true;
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
    if (!FScope || FScope->SynchronizeChannelSizes(this, yQueue->GetFirstBufferSize(), FSampleRate)) TakeQueuedBuffer();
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
