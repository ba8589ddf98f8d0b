#pragma once
// What an axis reads of the channels bound to it: visibility, which axes
// the channel uses, its drawing buffers (filled on the main thread only),
// its rate and domain, and the range of its own X data. A channel binds
// itself with the axis's AssociateChannel and leaves with DissociateChannel;
// an axis that goes away asks each bound channel to release it.

#include <cstdint>

#include "data/buffers/real_buffer.h"

class TNZDisplayAxis;

class INZAxisChannel {
public:
    virtual ~INZAxisChannel() = default;

    virtual bool AxisChannelVisible() = 0;
    virtual TNZDisplayAxis* AxisChannelXAxis() = 0;
    virtual TNZDisplayAxis* AxisChannelYAxis() = 0;
    // The Y values drawn (nil or empty before the first data).
    virtual INZRealBuffer::Ptr AxisChannelYDrawBuffer() = 0;
    // The X values drawn, in the X axis's data units: the channel's own X
    // data, or its sample positions when it has none (nil or empty before
    // the first data).
    virtual INZRealBuffer::Ptr AxisChannelXDrawBuffer() = 0;
    // Samples per second (0 while unknown).
    virtual double AxisChannelSampleRate() = 0;
    // The kind of X values the channel's source declares.
    virtual bool AxisChannelInFrequencyDomain() = 0;
    virtual bool AxisChannelInIntensityDomain() = 0;
    virtual bool AxisChannelInAxisDomain() = 0;
    // The X range of the channel's own X data and its sample count (0: none).
    virtual void AxisChannelXDataRange(double& AMin, double& AMax, std::int32_t& ACount) = 0;
    // The smallest and the largest of AValues [AFirst, ALast), where AValues
    // are the Y values drawn (0 <= AFirst < ALast <= their size), from what
    // the channel learnt of them as they came in, without reading them all.
    // False when it knows nothing of these values or a NaN is among them:
    // the axis then reads them itself. The extremes are exactly those values
    // (the sign of a zero extreme aside).
    virtual bool AxisChannelYExtremes(const INZRealBuffer::Ptr& /*AValues*/, std::int32_t /*AFirst*/,
                                      std::int32_t /*ALast*/, double& /*AMin*/, double& /*AMax*/)
    {
        return false;
    }
    // The axis goes away: bind to the main axis instead (which dissociates
    // the channel from AAxis).
    virtual void ReleaseAxis(TNZDisplayAxis* AAxis) = 0;
};
