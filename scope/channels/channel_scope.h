#pragma once
// What the scope channels ask of the scope they belong to: the input pin
// lists their pins join, the size limit, the stream's start, the common
// section and vote that keep the channels' takes in step, the highlight
// settings they draw with. Declared with the channels; the scope implements
// it (scope/core).

#include <cstdint>
#include <mutex>

class TGKPinList;
class TNZDisplayHighlighting;
class TNZScopeChannel;

class INZChannelScope {
public:
    // One Y and one X input pin per channel, at the channel's index.
    virtual TGKPinList* InputPins() const = 0;
    virtual TGKPinList* XInputPins() const = 0;
    virtual std::uint32_t SizeLimit() const = 0;
    // A channel received a start operation.
    virtual void StreamStarted() = 0;
    // Makes the vote and the takes of all channels one step.
    virtual std::recursive_mutex& AllChannelSection() = 0;
    // Whether AChannel may take ASize samples at ARate now.
    virtual bool SynchronizeChannelSizes(TNZScopeChannel* AChannel, std::uint32_t ASize, double ARate) = 0;
    virtual void UpdateChannelConnections() = 0;
    virtual TNZDisplayHighlighting* Highlighting() const = 0;

protected:
    ~INZChannelScope() = default;
};
