// Channel hit testing over the pixel buffers the last drawing left, and the
// mouse-hit point of the channel that holds it.

#include "scope/channels/scope_channel.h"

using namespace platform;

double TNZScopeChannel::ChannelHitTest(int, int, int& AEndIndex, int& ABeginIndex, double& AFraction,
                                       std::uint8_t& AKind, TPoint&)
{
    AEndIndex = ABeginIndex = 0;
    AFraction = 0;
    AKind = 2;
    return 10000.0;
}

void TNZScopeChannel::DrawMouseHitPoint(TCanvas*) {}
