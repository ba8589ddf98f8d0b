#pragma once
// The Y axis's auto-scaling settings: on or off, the margins above and
// below the data (percentages of the data span, halved when applied, so 20
// means 10 %), the thresholds a bound must move by before it moves inwards,
// and the history of the last refreshes' data extremes that steadies the
// scale. Every change makes the axis compute its step anew.

#include <cstdint>

#include "data/buffers/real_buffer.h"
#include "framework/components/rq_persistent.h"

class TNZDisplayAxis;

class TNZScopeAutoScalingSpace : public TRQPersistent {
    PLATFORM_CLASS(TNZScopeAutoScalingSpace, TRQPersistent)
public:
    TNZScopeAutoScalingSpace(TRQPersistent* AOwner, TNZDisplayAxis* AAxis);
    std::uint32_t Space() const { return FSpace; }
    void SetSpace(std::uint32_t Value);
    std::uint32_t Threshold() const { return FThreshold; }
    void SetThreshold(std::uint32_t Value);

private:
    TNZDisplayAxis* FAxis;
    std::uint32_t FSpace = 20;
    std::uint32_t FThreshold = 10;
};

class TNZScopeAutoScaling : public TRQPersistent {
    PLATFORM_CLASS(TNZScopeAutoScaling, TRQPersistent)
public:
    explicit TNZScopeAutoScaling(TNZDisplayAxis* AAxis);

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    TNZScopeAutoScalingSpace* SpaceAbove() const { return &FSpaceAbove; }
    void SetSpaceAbove(TNZScopeAutoScalingSpace* Value) { FSpaceAbove.Assign(Value); }
    TNZScopeAutoScalingSpace* SpaceBelow() const { return &FSpaceBelow; }
    void SetSpaceBelow(TNZScopeAutoScalingSpace* Value) { FSpaceBelow.Assign(Value); }
    std::uint32_t MaxHistory() const { return FMaxHistory; }
    // New history rings of the new size; the history starts again empty,
    // since slots never written would otherwise count as history.
    void SetMaxHistory(std::uint32_t Value);

    const INZRealBuffer::Ptr& MaxValuesBuffer() const { return FMaxValuesBuffer; }
    const INZRealBuffer::Ptr& MinValuesBuffer() const { return FMinValuesBuffer; }

protected:
    void PropertyChanged() override;

private:
    TNZDisplayAxis* FAxis;
    bool FEnabled = true;
    mutable TNZScopeAutoScalingSpace FSpaceAbove;
    mutable TNZScopeAutoScalingSpace FSpaceBelow;
    std::uint32_t FMaxHistory = 20;
    INZRealBuffer::Ptr FMaxValuesBuffer;
    INZRealBuffer::Ptr FMinValuesBuffer;
};
