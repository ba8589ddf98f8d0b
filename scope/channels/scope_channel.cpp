/*
 * Keeps a channel's samples in two sets of buffers and moves them from one to the other. Arriving
 * or assigned data goes into the data buffers under the data section; UpdateDrawData then hands
 * them to the draw buffers under both sections, and range queries read the draw side. Where locks
 * nest, the order is FLock, the scope's all-channel section, the data section, then the draw
 * section. The two pins exist from AfterConstruction to BeforeDestruction and keep the same place
 * in both pin lists, which SetIndex and Changed maintain.
 */
#include "scope/channels/scope_channel.h"

#include <algorithm>
#include <cstring>

#include "framework/links/pin_list.h"
#include "primitives/statistics/plain_extremes.h"
#include "scope/axes/display_axis.h"
#include "scope/axes/x_axis.h"
#include "scope/channels/channel_data.h"
#include "scope/channels/channel_scope.h"
#include "scope/display/display_host.h"

using namespace platform;

namespace {

// Holds a framework critical section for a scope.

} // namespace

const TClassInfo& TNZScopeChannel::StaticClassInfo()
{
    using C = TNZScopeChannel;
    // Properties given without a setter, such as InputPin, are read-only; the description is built
    // once, on the first call.
    static const TClassInfo& info = TClassBuilder<C>("TNZScopeChannel")
                                        .Property("InputPin", &C::InputPin)
                                        .Property("XInputPin", &C::XInputPin)
                                        .Property("ShadeMode", &C::ShadeMode, &C::SetShadeMode)
                                        .Property("Markers", &C::Markers, &C::SetMarkers)
                                        .Property("OnSampleDraw", &C::OnSampleDraw, &C::SetOnSampleDraw)
                                        .Property("OnChannelDraw", &C::OnChannelDraw, &C::SetOnChannelDraw)
                                        .Build();
    return info;
}

TNZScopeChannel::TNZScopeChannel(TCollection* Collection)
    : TNZDisplayChannel(Collection),
      FScope(dynamic_cast<INZChannelScope*>(FOwner)),
      FGapsBuffer(TNZIntegerBuffer::Create()),
      FData(std::make_unique<TNZChannelData>(this)),
      FMarkers(std::make_unique<TNZScopeChannelMarkers>(this, FOwner)),
      FDrawMarkers(std::make_unique<TNZScopeChannelMarkers>(this, FOwner))
{
    // Empty buffers from the start let the size checks in AddGap, ApplySizeLimit and
    // UpdateDrawData run before any data has arrived.
    FYDataBuffer = TNZRealBuffer::Create();
    FXDataBuffer = TNZRealBuffer::Create();
}

void TNZScopeChannel::AfterConstruction()
{
    if (FScope) {
        // The callbacks capture this channel, so the pins must not outlive it; BeforeDestruction
        // takes them down.
        FInputPin = Create<TNZGKComboRealIntComplexPairedQueuedSinkPin>(
            FOwner->Control(), FLock,
            [this](TGKBasicPin* Pin, PDataTypeID DataType, const Ref<IGKNotifyOperation>& Operation,
                   TGKNotifyState State) { return YPinOperation(Pin, DataType, Operation, State); });
        FXInputPin = Create<TNZGKQueuedIntegerRealSinkPin>(
            FOwner->Control(), FLock,
            [this](TGKBasicPin* Pin, PDataTypeID DataType, const Ref<IGKNotifyOperation>& Operation,
                   TGKNotifyState State) { return XPinOperation(Pin, DataType, Operation, State); });
        FInputPin->SetIgnoreUpstream(true);
        FXInputPin->SetIgnoreUpstream(true);
        // The count is read before this channel's pin is added, so with two pins listed the new
        // channel becomes Channel2. Both lists get the same name.
        FName = "Channel" + std::to_string(FScope->InputPins()->GetCount());
        FScope->InputPins()->AddNamed(FInputPin, FName);
        FScope->XInputPins()->AddNamed(FXInputPin, FName);
    }
    inherited::AfterConstruction();
}

void TNZScopeChannel::BeforeDestruction()
{
    // The pins go while the channel is whole: a delivery in progress ends
    // before the channel's data does.
    if (FScope) {
        // Disconnected first, then unlisted, and freed only after that, so the scope's lists hold
        // no pointer to a freed pin.
        if (FInputPin) {
            FInputPin->Disconnect();
            FScope->InputPins()->Remove(FInputPin);
        }
        if (FXInputPin) {
            FXInputPin->Disconnect();
            FScope->XInputPins()->Remove(FXInputPin);
        }
    }
    // Nulling the pointers makes YQueue, YQueueImpl and XQueueImpl return null from here on, as
    // they also do for a channel without a scope.
    FreeAndNil(FInputPin);
    FreeAndNil(FXInputPin);
    inherited::BeforeDestruction();
}

TNZScopeChannel::~TNZScopeChannel() = default;

IGKNZQueuedPin* TNZScopeChannel::YQueue() const { return FInputPin ? FInputPin->QueuedPin().get() : nullptr; }

TNZGKQueuedPinImpl* TNZScopeChannel::YQueueImpl() const { return FInputPin ? FInputPin->Queue() : nullptr; }

TNZGKQueuedPinImpl* TNZScopeChannel::XQueueImpl() const { return FXInputPin ? FXInputPin->Queue() : nullptr; }

int TNZScopeChannel::MarkerSampleCount() { return FData->GetSize(); }

void TNZScopeChannel::SetMarkers(TNZScopeChannelMarkers* Value)
{
    // Copies the contents into the channel's own object; the caller keeps Value. The drawing's
    // copy takes them over in UpdateDrawData.
    FMarkers->Assign(Value);
    if (FOwner) FOwner->InvalidateRefresh();
}

void TNZScopeChannel::SetDrawMarkers(TNZScopeChannelMarkers* Value)
{
    FDrawMarkers->Assign(Value);
    if (FOwner) FOwner->InvalidateRefresh();
}

void TNZScopeChannel::SetShadeMode(TNZChannelShadeMode Value)
{
    {
        const Ref<IGKLockSection> section = FLock->WriteLock();
        // A refused lock or an unchanged value ends here without a redraw. The inner block
        // releases the lock before the refresh is requested.
        if (!RQSectionHeld(section) || Value == FShadeMode) return;
        FShadeMode = Value;
    }
    FOwner->InvalidateRefresh();
}

void TNZScopeChannel::Changed()
{
    if (FScope) {
        // The pins sit at the channel's index in both lists.
        const int index = FScope->InputPins()->IndexOf(FInputPin);
        // The name is pushed to each list separately, and a pin not listed (index -1) is skipped,
        // so a change before the pins are added does no harm.
        if (index >= 0) FScope->InputPins()->SetPinNameByIndex(index, FName);
        const int xIndex = FScope->XInputPins()->IndexOf(FXInputPin);
        if (xIndex >= 0) FScope->XInputPins()->SetPinNameByIndex(xIndex, FName);
    }
    inherited::Changed();
}

void TNZScopeChannel::SetIndex(int Value)
{
    if (FScope && FInputPin) {
        const Ref<IGKLockSection> section = FLock->WriteLock();
        // The channel's own entries move with it, so names and stored links
        // keep pointing at this channel.
        TGKPinList* lists[] = {FScope->InputPins(), FScope->XInputPins()};
        TGKBasicPin* pins[] = {FInputPin, FXInputPin};
        for (int k = 0; k < 2; ++k) {
            TGKPinList* list = lists[k];
            const int current = list->IndexOf(pins[k]);
            // Checked for each list on its own: an unlisted pin, one already in place or a target
            // outside the list is left alone, while the base class still gets the new index below.
            if (current < 0 || current == Value || Value < 0 || Value >= list->GetCount()) continue;
            // Read before Remove, since the name belongs to the list entry. Moving entry 0 of
            // three to 2 removes it, leaving two, and inserts at 2, the end.
            const std::string name = list->GetPinName(current);
            list->Remove(pins[k]);
            list->InsertNamed(Value, pins[k], name);
        }
    }
    inherited::SetIndex(Value);
}

void TNZScopeChannel::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TNZScopeChannel*>(Source);
    // Any other kind of source, null included, is left to the base class.
    if (!source) {
        inherited::Assign(Source);
        return;
    }
    // Outside the sections: the property copy takes the write lock itself.
    inherited::Assign(Source);
    {
        const Ref<IGKLockSection> section = FLock->WriteLock();
        std::unique_lock<std::recursive_mutex> all;
        // Taken only with a scope; the empty lock object otherwise holds nothing. Declared outside
        // the if, it lasts to the end of the block.
        if (FScope) all = std::unique_lock<std::recursive_mutex>(FScope->AllChannelSection());
        TGKCriticalSectionGuard data(FDataCriticalSection);
        TGKCriticalSectionGuard draw(FDrawCriticalSection);
        {
            // The source's sections are taken one after the other, each held only while its own
            // buffers are read.
            TGKCriticalSectionGuard sourceData(source->FDataCriticalSection);
            FYDataBuffer = MakeCopyAs(source->FYDataBuffer);
            // The source's block extremes are not taken over, so the old ones must go with the
            // values they described.
            FYBlocks.reset();
            FXDataBuffer = MakeCopyAs(source->FXDataBuffer);
            FGapsBuffer = MakeCopyAs(source->FGapsBuffer);
            FIsRamp = source->FIsRamp.load();
        }
        {
            TGKCriticalSectionGuard sourceDraw(source->FDrawCriticalSection);
            FYDrawDataBuffer = MakeCopyAs(source->FYDrawDataBuffer);
            FYDrawBlocks.reset();
            FXDrawDataBuffer = MakeCopyAs(source->FXDrawDataBuffer);
            // The kept range belongs to the replaced X values. Ramp goes too, because it means
            // sharing this channel's own FRamp, so the next GetXDataRange scans the values.
            FXRange.Known = false;
            FXRange.Ramp = false;
            FDrawGapsBuffer = MakeCopyAs(source->FDrawGapsBuffer);
            FScaledRealDrawBufferX = MakeCopyAs(source->ScaledRealX());
        }
        // The axes may hold values worked out from the replaced draw data.
        if (TNZDisplayAxis* x = GetXAxis()) x->InvalidateCachedValues(true);
        if (TNZDisplayAxis* y = GetYAxis()) y->InvalidateCachedValues(true);
        FDataChanged = true;
    }
    SetColor(source->Color());
}

void TNZScopeChannel::InvalidateChannel()
{
    // No real size or width is -1, so the next comparison with the cache key fails and the pixels
    // are worked out again.
    FCurrentDataSize = FCurrentDownsampledDataSize = FCurrentWidth = FCurrentHeight = -1;
    FCurrentXDataOffset = FCurrentXBegin = FCurrentYBegin = -1;
    FCurrentXMin = FCurrentXMax = -1.0;
    FCurrentAxisXMin = FCurrentAxisXMax = FCurrentAxisYMin = FCurrentAxisYMax = -1.0;
    FXDrawMinValue = FXDrawMaxValue = FYDrawMinValue = FYDrawMaxValue = -1;
}

// Resets only the two sizes and leaves the other key fields, unlike InvalidateChannel.
void TNZScopeChannel::ScaleChanged() { FCurrentDataSize = FCurrentDownsampledDataSize = -1; }

void TNZScopeChannel::InvalidateXDomain()
{
    // A missing axis or one of another class gives null from the cast and is passed over.
    if (auto* x = dynamic_cast<TNZBasicScopeXAxis*>(GetXAxis())) x->InvalidateDomain();
}

void TNZScopeChannel::GetXDataRange(double& AMin, double& AMax, int& ACount)
{
    // Held throughout, so the draw buffer can't be exchanged between reading its pointer and its
    // values.
    TGKCriticalSectionGuard draw(FDrawCriticalSection);
    ACount = static_cast<int>(FXDrawDataBuffer->GetSize());
    // The X axis asks once per channel drawn; the range is read again only
    // after new draw data.
    if (!FXRange.Known || FXRange.Values != FXDrawDataBuffer->Read() || FXRange.Count != ACount) {
        // The buffer's minimum and maximum, in one pass unless a NaN is
        // there; a zero extreme is the first zero, with its sign.
        const double* x = FXDrawDataBuffer->Read();
        const std::size_t n = static_cast<std::size_t>(ACount);
        double lo = 0, hi = 0;
        // The ends suffice for a ramp: five samples give 0 and 4 without a scan. Empty data skips
        // every branch and reports 0 to 0.
        if (n > 0 && FXRange.Ramp) {
            // The index ramp: 0, 1, 2 ... up to its last.
            lo = x[0];
            hi = x[n - 1];
        } else if (n > 0 && own::PlainExtremes(x, n, lo, hi)) {
            // Zero and negative zero compare equal, so a scan may return either. For -0.0, 0.0,
            // 3.0 the first equal value is at index 0, giving -0.0.
            if (lo == 0) lo = x[own::FirstEqual(x, n, lo)];
            if (hi == 0) hi = x[own::FirstEqual(x, n, hi)];
        } else if (n > 0) {
            // Reached when the plain scan declines because of a NaN; the buffer's own methods then
            // decide.
            lo = FXDrawDataBuffer->GetMinValue();
            hi = FXDrawDataBuffer->GetMaxValue();
        }
        FXRange.Min = lo;
        FXRange.Max = hi;
        FXRange.Values = FXDrawDataBuffer->Read();
        FXRange.Count = ACount;
        FXRange.Known = true;
    }
    AMin = FXRange.Min;
    AMax = FXRange.Max;
}

void TNZScopeChannel::RebuildRamp(std::uint32_t AM)
{
    FIsRamp = true;
    // New data of the length before share the ramp made then: the kept
    // handle shares its storage, so a write through any other handle gets
    // storage of its own and the kept ramp stays 0, 1, 2 ...
    if (!FRamp || FRamp->GetSize() != AM) {
        // Four values give 0, 1, 2, 3; another four reuse them, while six make a new ramp.
        FRamp = TNZRealBuffer::CreateSize(AM);
        double* x = FRamp->Write();
        for (std::uint32_t i = 0; i < AM; ++i)
            x[i] = i;
    }
    // X gets a handle of its own on the ramp's storage; UpdateDrawData later recognises the ramp
    // by that shared address.
    FXDataBuffer = MakeCopyAs(FRamp);
}

void TNZScopeChannel::ClearGaps()
{
    // Takes no section itself. The buffer is replaced, so FDrawGapsBuffer keeps the gaps of the
    // data being drawn until the next UpdateDrawData.
    if (FGapsBuffer->GetSize() > 0) FGapsBuffer = TNZIntegerBuffer::Create();
}

void TNZScopeChannel::AddGap(std::int32_t AIndex)
{
    // Sample 0 starts the data, so there is no earlier sample to be parted from.
    if (AIndex == 0) return;
    TGKCriticalSectionGuard data(FDataCriticalSection);
    const std::uint32_t n = FGapsBuffer->GetSize();
    auto gaps = TNZIntegerBuffer::CreateSize(n + 1);
    std::int32_t* out = gaps->Write();
    if (n > 0) std::memcpy(out, FGapsBuffer->Read(), sizeof(std::int32_t) * n);
    // Appended without sorting: callers must add gaps in ascending order.
    out[n] = AIndex;
    FGapsBuffer = gaps;
}

void TNZScopeChannel::ShiftGaps(std::uint32_t ACount)
{
    TGKCriticalSectionGuard data(FDataCriticalSection);
    const std::uint32_t n = FGapsBuffer->GetSize();
    const std::int32_t* in = FGapsBuffer->Read();
    std::vector<std::int32_t> kept;
    // With gaps 10, 25, 40 and a count of 25, gap 10 falls away, 25 would become 0 and is dropped
    // too, and 40 becomes 15. The 64-bit comparison keeps a large unsigned count from turning
    // negative.
    for (std::uint32_t i = 0; i < n; ++i)
        if (in[i] > static_cast<std::int64_t>(ACount)) kept.push_back(in[i] - static_cast<std::int32_t>(ACount));
    FGapsBuffer = TNZIntegerBuffer::CreateData(kept.data(), static_cast<std::uint32_t>(kept.size()));
}

void TNZScopeChannel::ApplySizeLimit(std::uint32_t ALimit)
{
    TGKCriticalSectionGuard data(FDataCriticalSection);
    const std::uint32_t n = FYDataBuffer->GetSize();
    // A limit of 0 means no limit.
    if (ALimit == 0 || n <= ALimit) return;
    // The newest samples stay, as every append under the limit keeps them.
    auto newest = [ALimit](const Ref<INZRealBuffer>& ABuffer) -> Ref<INZRealBuffer> {
        const std::uint32_t size = ABuffer->GetSize();
        if (size <= ALimit) return ABuffer;
        return TNZRealBuffer::CreateData(ABuffer->Read() + (size - ALimit), ALimit);
    };
    // With 1000 samples and a limit of 600, the kept part starts at sample 400, and the gaps below
    // move down by the same 400.
    FYDataBuffer = newest(FYDataBuffer);
    FXDataBuffer = newest(FXDataBuffer);
    // Enters the data section again while it is held here, so that section must allow re-entry by
    // the same thread.
    ShiftGaps(n - ALimit);
    // Marks the shortened data as new, so a refresh knows it has to reach the draw buffers.
    SetNewBuffer();
}

void TNZScopeChannel::UpdateDrawData()
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    // Without the lock nothing moves and FHasNewBuffer stays set, so the data still counts as
    // waiting.
    if (!RQSectionHeld(section)) return;
    {
        TGKCriticalSectionGuard data(FDataCriticalSection);
        TGKCriticalSectionGuard draw(FDrawCriticalSection);
        // Taken together with the samples, so the markers drawn match the data drawn.
        FDrawMarkers->Assign(FMarkers.get());
        FXDrawDataBuffer = MakeCopyAs(FXDataBuffer);
        FXRange.Known = false;
        // Sharing the ramp's storage, the X values are the ramp (a write
        // through any handle would have copied them).
        FXRange.Ramp =
            FRamp && FXDrawDataBuffer->Read() == FRamp->Read() && FXDrawDataBuffer->GetSize() == FRamp->GetSize();
        FYDrawDataBuffer = MakeCopyAs(FYDataBuffer);
        // Block extremes of other values (written since) are let go.
        if (FYBlocks && (FYBlocks->Values->Read() != FYDataBuffer->Read() ||
                         FYBlocks->Values->GetSize() != FYDataBuffer->GetSize()))
            FYBlocks.reset();
        // Shared ownership lets the drawing keep these extremes after the data side drops or
        // replaces its own.
        FYDrawBlocks = FYBlocks;
        FDrawGapsBuffer = MakeCopyAs(FGapsBuffer);
        if (TNZDisplayAxis* x = GetXAxis()) x->InvalidateCachedValues(true);
        if (TNZDisplayAxis* y = GetYAxis()) y->InvalidateCachedValues(true);
        // Empty data leaves no samples to map, so pending mappings are cancelled and the pixel
        // buffers emptied; otherwise pixels of the earlier data would remain. The downsampled
        // buffers then refer to the same empty ones.
        if (FYDrawDataBuffer->GetSize() == 0) {
            FSampleMapping.XPending = FSampleMapping.YPending = false;
            FScaledIntDrawBufferX->Resize(0, false);
            FScaledIntDrawBufferY->Resize(0, false);
            FDownsampledIntDrawBufferX = FScaledIntDrawBufferX;
            FDownsampledIntDrawBufferY = FScaledIntDrawBufferY;
        }
        FDataChanged = true;
        // Cleared inside the data section, so a write that follows is never
        // lost.
        FHasNewBuffer = false;
    }
}
