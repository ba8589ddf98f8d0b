/*
 * Stands in for a channel so that axis code can run against it: it registers with both axes when
 * built, answers their questions from members the test sets, and unregisters when destroyed. Both
 * axes must be non-null at construction and must outlive the channel for as long as it points at
 * them. ReleaseAxis moves the channel from the released axis to the matching main axis, or to none
 * when that is null.
 */
#pragma once
// A channel as the axes see it: visible or not, bound to an X and a Y axis,
// with Y values to draw, an optional X data range, a rate and a domain.

#include <vector>

#include "scope/axes/axis_channel.h"
#include "scope/axes/display_axis.h"

namespace scopefix {

class FakeAxisChannel : public INZAxisChannel {
public:
    FakeAxisChannel(TNZDisplayAxis* AX, TNZDisplayAxis* AY) : x(AX), y(AY)
    {
        x->AssociateChannel(this);
        y->AssociateChannel(this);
    }
    ~FakeAxisChannel() override
    {
        // ReleaseAxis can leave either pointer null, so both are checked.
        if (x) x->DissociateChannel(this);
        if (y) y->DissociateChannel(this);
    }
    void SetValues(const std::vector<double>& AValues)
    {
        values = TNZRealBuffer::CreateData(AValues.data(), static_cast<std::uint32_t>(AValues.size()));
    }

    bool AxisChannelVisible() override { return visible; }
    TNZDisplayAxis* AxisChannelXAxis() override { return x; }
    TNZDisplayAxis* AxisChannelYAxis() override { return y; }
    INZRealBuffer::Ptr AxisChannelYDrawBuffer() override { return values; }
    INZRealBuffer::Ptr AxisChannelXDrawBuffer() override { return xValues; }
    double AxisChannelSampleRate() override { return rate; }
    bool AxisChannelInFrequencyDomain() override { return frequency; }
    bool AxisChannelInIntensityDomain() override { return false; }
    bool AxisChannelInAxisDomain() override { return false; }
    void AxisChannelXDataRange(double& AMin, double& AMax, std::int32_t& ACount) override
    {
        // Five values give the range 0 to 4 with count 5; with no buffer the count is 0 and the
        // range runs from 0 to -1.
        ACount = values ? static_cast<std::int32_t>(values->GetSize()) : 0;
        AMin = 0;
        AMax = ACount - 1;
    }
    void ReleaseAxis(TNZDisplayAxis* AAxis) override
    {
        AAxis->DissociateChannel(this);
        // An axis that is not x is taken to be y, so the caller must pass one of the two.
        TNZDisplayAxis*& slot = AAxis == x ? x : y;
        slot = AAxis == x ? mainX : mainY;
        if (slot) slot->AssociateChannel(this);
    }

    TNZDisplayAxis* x;
    TNZDisplayAxis* y;
    TNZDisplayAxis* mainX = nullptr;
    TNZDisplayAxis* mainY = nullptr;
    bool visible = true;
    INZRealBuffer::Ptr values;
    INZRealBuffer::Ptr xValues;
    double rate = 0;
    bool frequency = false;
};

} // namespace scopefix
