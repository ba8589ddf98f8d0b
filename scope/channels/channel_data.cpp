/*
 * Moves samples into and out of a channel's X and Y buffers. Replacing writers trim to the newest
 * samples the limit allows and swap in whole buffers through ReplaceY or ReplaceXY, while appends
 * build a new buffer from the kept old values and the new ones, then shift the gaps by the number
 * dropped. They change X, Y and gaps under FDataCriticalSection and call SetNewBuffer before
 * leaving it, so a reader holding that section sees a matching set. Readers of the drawn data use
 * FDrawCriticalSection and the draw buffers instead.
 */
#include "scope/channels/channel_data.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "scope/channels/channel_scope.h"
#include "scope/channels/column_reduction.h"
#include "scope/channels/scope_channel.h"

using namespace platform;

namespace {

// The channel's data section, held for a whole writer or reader.

Ref<INZRealBuffer> NewReal(const double* AData, std::uint32_t ASize) { return TNZRealBuffer::CreateData(AData, ASize); }

// Copies from the start of the buffer and returns the count. A null buffer or a capacity of zero
// or less gives 0 and leaves ADest untouched.
int CopyOut(const Ref<INZRealBuffer>& ABuffer, double* ADest, int ACapacity)
{
    if (!ABuffer || ACapacity <= 0) return 0;
    const int n = std::min<int>(ACapacity, static_cast<int>(ABuffer->GetSize()));
    if (n > 0) std::memcpy(ADest, ABuffer->Read(), sizeof(double) * static_cast<std::size_t>(n));
    return n;
}

// AOld's newest AKeep values followed by ASize new ones, as a new buffer.
Ref<INZRealBuffer> KeptAndNew(const Ref<INZRealBuffer>& AOld, std::uint32_t AKeep, const double* AData,
                              std::uint32_t ASize)
{
    // Callers ask to keep at most the old size, so the size set here is filled exactly. Keeping 3
    // of {1, 2, 3, 4, 5} and adding {8, 9} gives {3, 4, 5, 8, 9}.
    auto result = TNZRealBuffer::CreateSize(AKeep + ASize);
    double* out = result->Write();
    const std::uint32_t old = AOld ? AOld->GetSize() : 0;
    AKeep = std::min(AKeep, old);
    if (AKeep > 0) std::memcpy(out, AOld->Read() + (old - AKeep), sizeof(double) * AKeep);
    // With a null AData the new places are left for the caller to fill, as AddPoint does.
    if (ASize > 0 && AData) std::memcpy(out + AKeep, AData, sizeof(double) * ASize);
    return result;
}

// Appends ASize values to ABuffer, keeping at most ALimit (0: all); returns
// how many old values dropped out.
std::uint32_t AppendLimited(Ref<INZRealBuffer>& ABuffer, const double* AData, std::uint32_t ASize, std::uint32_t ALimit)
{
    const std::uint32_t n = ABuffer ? ABuffer->GetSize() : 0;
    // A block longer than the limit keeps only its own newest values. The ones cut here never
    // entered the buffer, so they do not count as dropped.
    if (ALimit > 0 && ASize > ALimit) {
        AData += ASize - ALimit;
        ASize = ALimit;
    }
    if (ALimit == 0) {
        ABuffer = KeptAndNew(ABuffer, n, AData, ASize);
        return 0;
    }
    // The sum is taken in 64 bits so it cannot wrap. With 8 old values, 5 new and a limit of 10, m
    // is 10, 5 old values stay and 3 are reported dropped. ASize is at most the limit by now, so m
    // - ASize cannot go below zero.
    const std::uint32_t m = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{n} + ASize, ALimit));
    ABuffer = KeptAndNew(ABuffer, m - ASize, AData, ASize);
    return n + ASize - m;
}

} // namespace

// --- snapshots ---------------------------------------------------------------------

TNZChannelDataSnapshot::TNZChannelDataSnapshot(const Ref<INZRealBuffer>& AXData, const Ref<INZRealBuffer>& AYData)
    : FXData(MakeCopyAs(AXData)), FYData(MakeCopyAs(AYData))
{}

TNZZoneChannelDataSnapshot::TNZZoneChannelDataSnapshot(const Ref<INZRealBuffer>& AXData,
                                                       const Ref<INZRealBuffer>& AYData,
                                                       const Ref<INZIntegerBuffer>& AIndexes)
    : TNZChannelDataSnapshot(AXData, AYData), FIndexesBuffer(MakeCopyAs(AIndexes))
{}

// --- conversions ---------------------------------------------------------------------

template <class T>
Ref<INZRealBuffer> TNZChannelData::Converted(const T* AData, std::uint32_t ASize)
{
    // The branch is chosen at compile time. An element type without a branch of its own reaches
    // NewReal, which accepts only doubles, and so does not compile.
    if constexpr (std::is_same_v<T, std::uint16_t>)
        return TNZRealBuffer::CreateWordData(AData, ASize);
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return TNZRealBuffer::CreateSmallIntData(AData, ASize);
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return TNZRealBuffer::CreateCardinalData(AData, ASize);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return TNZRealBuffer::CreateIntegerData(AData, ASize);
    else if constexpr (std::is_same_v<T, float>)
        return TNZRealBuffer::CreateSingleData(AData, ASize);
    else
        return NewReal(AData, ASize);
}

// The header declares these instantiations extern and has no body for them. A new element type
// needs a branch above, a line here and its extern line in the header.
template Ref<INZRealBuffer> TNZChannelData::Converted(const std::uint16_t*, std::uint32_t);
template Ref<INZRealBuffer> TNZChannelData::Converted(const std::int16_t*, std::uint32_t);
template Ref<INZRealBuffer> TNZChannelData::Converted(const std::uint32_t*, std::uint32_t);
template Ref<INZRealBuffer> TNZChannelData::Converted(const std::int32_t*, std::uint32_t);
template Ref<INZRealBuffer> TNZChannelData::Converted(const float*, std::uint32_t);
template Ref<INZRealBuffer> TNZChannelData::Converted(const double*, std::uint32_t);

// A null buffer becomes an empty one, so callers can ask for its size without a check.
Ref<INZRealBuffer> TNZChannelData::Converted(const Ref<INZIntegerBuffer>& ABuffer)
{
    if (!ABuffer) return TNZRealBuffer::Create();
    return TNZRealBuffer::CreateIntegerData(ABuffer->Read(), ABuffer->GetSize());
}

// With 10 values and a limit of 4, the copy starts at index 6. A null buffer gives an empty one,
// so the writers can pass the result on unchecked.
Ref<INZRealBuffer> TNZChannelData::Newest(const Ref<INZRealBuffer>& ABuffer, std::uint32_t ALimit)
{
    if (!ABuffer) return TNZRealBuffer::Create();
    const std::uint32_t n = ABuffer->GetSize();
    if (ALimit == 0 || n <= ALimit) return MakeCopyAs(ABuffer);
    return NewReal(ABuffer->Read() + (n - ALimit), ALimit);
}

// A channel without a scope has no limit.
std::uint32_t TNZChannelData::Limit() const { return FChannel->Scope() ? FChannel->Scope()->SizeLimit() : 0; }

double TNZChannelData::SampleRate() const { return FChannel->FSampleRate.load(); }

void TNZChannelData::SetSampleRate(double AValue)
{
    // The new rate is stored before the invalidations, so work they set off reads the new value.
    FChannel->FSampleRate.store(AValue);
    FChannel->InvalidateChannel();
    FChannel->InvalidateXDomain();
}

// --- writers ---------------------------------------------------------------------------

void TNZChannelData::ReplaceYCopied(const double* AData, std::uint32_t ASize)
{
    // The copy and its block extremes are made before the section is taken, so a large array does
    // not hold up other users of the data.
    Ref<INZRealBuffer> y = TNZRealBuffer::CreateSize(ASize);
    auto blocks = std::make_shared<TNZScopeChannel::TYBlocks>();
    CopyWithBlockExtremes(AData, ASize, y->Write(), blocks->Extremes);
    blocks->Values = MakeCopyAs(y);
    ReplaceY(y);
    // ReplaceY has released the section by now, so another writer may have replaced the data.
    // Comparing the storage addresses shows whether the extremes still belong to it, and y keeps
    // the storage alive, so its address cannot be reused meanwhile.
    TGKCriticalSectionGuard hold(FChannel->FDataCriticalSection);
    // Only while no other writer came between.
    if (FChannel->FYDataBuffer->Read() == y->Read()) FChannel->FYBlocks = std::move(blocks);
}

// AY must not be null. X is rebuilt to the new count, since X values from an earlier write would
// not fit the new samples, and the old gaps are dropped because they index the old data.
void TNZChannelData::ReplaceY(const Ref<INZRealBuffer>& AY)
{
    TGKCriticalSectionGuard hold(FChannel->FDataCriticalSection);
    FChannel->FYDataBuffer = AY;
    FChannel->RebuildRamp(AY->GetSize());
    FChannel->ClearGaps();
    FChannel->SetNewBuffer();
}

// Both buffers are swapped under one hold of the section, so no reader holding it can pair the new
// X with the old Y. Turning FIsRamp off stops the crossing query from estimating a sample's index
// from its X value.
void TNZChannelData::ReplaceXY(const Ref<INZRealBuffer>& AX, const Ref<INZRealBuffer>& AY)
{
    TGKCriticalSectionGuard hold(FChannel->FDataCriticalSection);
    FChannel->FXDataBuffer = AX;
    FChannel->FYDataBuffer = AY;
    // Given X values are not evenly spaced indexes.
    FChannel->FIsRamp = false;
    FChannel->ClearGaps();
    FChannel->SetNewBuffer();
}

void TNZChannelData::SetYData(const Ref<INZRealBuffer>& ABuffer) { ReplaceY(Newest(ABuffer, Limit())); }

// The whole buffer is converted first, because Newest works on doubles.
void TNZChannelData::SetYData(const Ref<INZIntegerBuffer>& ABuffer) { ReplaceY(Newest(Converted(ABuffer), Limit())); }

// X and Y are each trimmed by their own size, so they stay paired only when they come in equally
// long.
void TNZChannelData::SetXYData(const Ref<INZRealBuffer>& XBuffer, const Ref<INZRealBuffer>& YBuffer)
{
    ReplaceXY(Newest(XBuffer, Limit()), Newest(YBuffer, Limit()));
}

void TNZChannelData::SetXYData(const Ref<INZIntegerBuffer>& XBuffer, const Ref<INZIntegerBuffer>& YBuffer)
{
    ReplaceXY(Newest(Converted(XBuffer), Limit()), Newest(Converted(YBuffer), Limit()));
}

void TNZChannelData::AppendY(const double* AData, std::uint32_t ASize, bool ASeparate)
{
    TGKCriticalSectionGuard hold(FChannel->FDataCriticalSection);
    const std::uint32_t l = Limit();
    const std::uint32_t n = FChannel->FYDataBuffer->GetSize();
    // The gap is recorded before the append, at the index the first new sample would have if
    // nothing dropped out. ShiftGaps below then corrects it with the others: with 8 old samples, 5
    // new and a limit of 10, gap 8 moves by 3 to 5.
    if (ASeparate) FChannel->AddGap(static_cast<std::int32_t>(n));
    const std::uint32_t d = AppendLimited(FChannel->FYDataBuffer, AData, ASize, l);
    const std::uint32_t m = FChannel->FYDataBuffer->GetSize();
    // Counts the new values really stored, which is less than ASize when the block itself was cut
    // to the limit.
    const std::uint32_t added = m - (n - d);
    // X follows as the continued index ramp.
    Ref<INZRealBuffer>& x = FChannel->FXDataBuffer;
    const std::uint32_t xn = x ? x->GetSize() : 0;
    // With no old X value left there is nothing to continue from, and the loop below would read
    // before the start of the buffer. This also covers the first append to an empty channel.
    if (xn <= d) {
        FChannel->RebuildRamp(m);
    } else {
        const double* old = x->Read();
        auto next = TNZRealBuffer::CreateSize(xn - d + added);
        double* out = next->Write();
        std::memcpy(out, old + d, sizeof(double) * (xn - d));
        // Each new X is the one before plus 1. If X was 0 to 7 and 3 dropped out, 3 to 7 stay and
        // 5 new samples get 8 to 12.
        for (std::uint32_t i = 0; i < added; ++i)
            out[xn - d + i] = out[xn - d + i - 1] + 1;
        x = next;
    }
    if (d > 0) FChannel->ShiftGaps(d);
    FChannel->SetNewBuffer();
}

void TNZChannelData::AppendXY(const double* AX, std::uint32_t AXSize, const double* AY, std::uint32_t AYSize,
                              bool ASeparate)
{
    TGKCriticalSectionGuard hold(FChannel->FDataCriticalSection);
    const std::uint32_t l = Limit();
    // Given X values need not be evenly spaced, even if the older ones were.
    FChannel->FIsRamp = false;
    const std::uint32_t n = FChannel->FYDataBuffer->GetSize();
    if (ASeparate) FChannel->AddGap(static_cast<std::int32_t>(n));
    AppendLimited(FChannel->FXDataBuffer, AX, AXSize, l);
    // Gaps are indexes of Y samples, so the shift takes the Y count; the count dropped from X is
    // ignored.
    const std::uint32_t d = AppendLimited(FChannel->FYDataBuffer, AY, AYSize, l);
    if (d > 0) FChannel->ShiftGaps(d);
    FChannel->SetNewBuffer();
}

void TNZChannelData::AppendXYShared(const Ref<INZRealBuffer>& AX, const Ref<INZRealBuffer>& AY, bool ASeparate)
{
    // Without a limit the pair becomes the channel's whole data through new handles, and ASeparate
    // plays no part. Neither buffer may be null; AddXYData puts empty ones in their place.
    if (Limit() == 0) {
        ReplaceXY(MakeCopyAs(AX), MakeCopyAs(AY));
        return;
    }
    AppendXY(AX->Read(), AX->GetSize(), AY->Read(), AY->GetSize(), ASeparate);
}

void TNZChannelData::AddYData(const Ref<INZRealBuffer>& ABuffer, bool ASeparate)
{
    // Nothing is added for a null buffer, but with ASeparate a gap is still set at the current
    // end, where the next sample will land.
    if (!ABuffer) return AppendY(nullptr, 0, ASeparate);
    AddYData(ABuffer->Read(), ABuffer->GetSize(), ASeparate);
}

void TNZChannelData::AddYData(const Ref<INZIntegerBuffer>& ABuffer, bool ASeparate)
{
    if (!ABuffer) return AppendY(nullptr, 0, ASeparate);
    AddYData(ABuffer->Read(), ABuffer->GetSize(), ASeparate);
}

void TNZChannelData::AddXYData(const Ref<INZRealBuffer>& XBuffer, const Ref<INZRealBuffer>& YBuffer, bool ASeparate)
{
    AppendXYShared(XBuffer ? XBuffer : TNZRealBuffer::Create(), YBuffer ? YBuffer : TNZRealBuffer::Create(), ASeparate);
}

void TNZChannelData::AddXYData(const Ref<INZIntegerBuffer>& XBuffer, const Ref<INZIntegerBuffer>& YBuffer,
                               bool ASeparate)
{
    AppendXYShared(Converted(XBuffer), Converted(YBuffer), ASeparate);
}

// A null XValue continues the index ramp. X and Y grow by one place each and are filled
// afterwards, all under one hold of the section.
void TNZChannelData::AddPoint(const double* XValue, double YValue, bool ASeparate)
{
    TGKCriticalSectionGuard hold(FChannel->FDataCriticalSection);
    const std::uint32_t l = Limit();
    // One place further: the oldest drops out when the limit is reached.
    auto push = [l](Ref<INZRealBuffer>& ABuffer) {
        const std::uint32_t n = ABuffer ? ABuffer->GetSize() : 0;
        // At the limit one old value leaves as one arrives: with 100 values and a limit of 100, 99
        // stay and the size is 100 again.
        const bool full = l > 0 && n >= l;
        ABuffer = KeptAndNew(ABuffer, full ? n - 1 : n, nullptr, 1);
        return full;
    };
    push(FChannel->FXDataBuffer);
    {
        const std::uint32_t xn = FChannel->FXDataBuffer->GetSize();
        double* x = FChannel->FXDataBuffer->Modify();
        // The first point gets X 0, and a later one the previous X plus 1, so 42 after 41.
        x[xn - 1] = XValue ? *XValue : (xn < 2 ? 0.0 : x[xn - 2] + 1);
    }
    // Unlike in AppendY, the shift must come before AddGap, because yn - 1 is already the index
    // after the drop. The other order would move the new gap one sample too far back.
    if (push(FChannel->FYDataBuffer)) FChannel->ShiftGaps(1);
    const std::uint32_t yn = FChannel->FYDataBuffer->GetSize();
    if (ASeparate) FChannel->AddGap(static_cast<std::int32_t>(yn - 1));
    FChannel->FYDataBuffer->Modify()[yn - 1] = YValue;
    FChannel->SetNewBuffer();
}

void TNZChannelData::AddYPoint(double AValue, bool ASeparate) { AddPoint(nullptr, AValue, ASeparate); }

void TNZChannelData::AddXYPoint(double XValue, double YValue, bool ASeparate) { AddPoint(&XValue, YValue, ASeparate); }

void TNZChannelData::Clear()
{
    {
        // The section covers the swap and the notice to the scope, and is released before
        // Invalidate is called.
        TGKCriticalSectionGuard hold(FChannel->FDataCriticalSection);
        FChannel->FXDataBuffer = TNZRealBuffer::Create();
        FChannel->FYDataBuffer = TNZRealBuffer::Create();
        FChannel->ClearGaps();
        FChannel->SetNewBuffer();
        if (FChannel->Scope()) FChannel->Scope()->StreamStarted();
    }
    FChannel->Invalidate();
}

// --- readers ------------------------------------------------------------------------------

int TNZChannelData::Read(bool ADraw, double* XBuffer, double* YBuffer, int ACapacity)
{
    // The section must match the buffers picked below, and it stays held until the copies are
    // done.
    TGKCriticalSectionGuard hold(ADraw ? FChannel->FDrawCriticalSection : FChannel->FDataCriticalSection);
    const Ref<INZRealBuffer>& x = ADraw ? FChannel->FXDrawDataBuffer : FChannel->FXDataBuffer;
    const Ref<INZRealBuffer>& y = ADraw ? FChannel->FYDrawDataBuffer : FChannel->FYDataBuffer;
    if (!XBuffer && !YBuffer) return static_cast<int>(y->GetSize());
    // X is copied first, but when both arrays are given the count returned is that of Y.
    const int nx = XBuffer ? CopyOut(x, XBuffer, ACapacity) : 0;
    return YBuffer ? CopyOut(y, YBuffer, ACapacity) : nx;
}

double TNZChannelData::ReadValue(bool AY, int AIndex)
{
    TGKCriticalSectionGuard hold(FChannel->FDrawCriticalSection);
    const auto& b = AY ? FChannel->FYDrawDataBuffer : FChannel->FXDrawDataBuffer;
    // The sign is tested before the cast, which would turn a negative index into a huge unsigned
    // one.
    return AIndex >= 0 && static_cast<std::uint32_t>(AIndex) < b->GetSize() ? b->Read()[AIndex] : 0.0;
}

Ref<INZChannelDataSnapshot> TNZChannelData::GetDataSnapshot()
{
    // Both handles are taken under one hold, so the X and Y of a snapshot come from the same
    // write.
    TGKCriticalSectionGuard hold(FChannel->FDataCriticalSection);
    return Ref<INZChannelDataSnapshot>(new TNZChannelDataSnapshot(FChannel->FXDataBuffer, FChannel->FYDataBuffer));
}

Ref<INZChannelDataSnapshot> TNZChannelData::GetDrawDataSnapshot()
{
    // Uses the draw section, so the snapshot shows the drawn data, which can lag behind what the
    // writers have stored.
    TGKCriticalSectionGuard hold(FChannel->FDrawCriticalSection);
    return Ref<INZChannelDataSnapshot>(
        new TNZChannelDataSnapshot(FChannel->FXDrawDataBuffer, FChannel->FYDrawDataBuffer));
}
