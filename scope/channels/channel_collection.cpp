/*
 * Holds a display's channels, finds the one nearest to a point and gives new channels a colour.
 * Hit testing asks each channel for its distance and keeps the smallest. Item changes are passed
 * on to the host: an update asks for a new picture, a new item for a recalculated layout.
 */
#include "scope/channels/channel_collection.h"

#include "platform/classes/typinfo.h"
#include "scope/display/display_host.h"

using namespace platform;

namespace {

// The order decides between equally used colours, so the second clAqua is never chosen.
constexpr TColor ChannelPalette[] = {clRed,   clLime,   clBlue,   clYellow,  clAqua, 0xF0FBFF, clOlive,
                                     clWhite, clSilver, clPurple, clFuchsia, clAqua, clTeal,   clNavy};

} // namespace

const TClassInfo& TNZDisplayChannels::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayChannels>("TNZDisplayChannels").Build();
    return info;
}

// AOwner must not be null: its control supplies both the owner and the lock of the collection.
TNZDisplayChannels::TNZDisplayChannels(INZDisplayHost* AOwner, TClass AItemClass)
    : TNZSceneCollection(AOwner->Control(), AOwner->Control()->Lock(), AItemClass), FScope(AOwner)
{}

bool TNZDisplayChannels::FindChannelAt(int X, int Y, int& AEndIndex, int& ABeginIndex, double& AFraction,
                                       std::uint8_t& AKind, TPoint& APoint, int& AChannelIndex)
{
    // With no channels these values stay, APoint is untouched and the result is false; index 0
    // alone does not mean a hit.
    AKind = 2;
    AChannelIndex = 0;
    AEndIndex = ABeginIndex = 0;
    AFraction = 0;
    double best = 10000.0;
    for (int i = Count() - 1; i >= 0 && best > 0; --i) {
        int endIndex = 0, beginIndex = 0;
        double fraction = 0;
        std::uint8_t kind = 2;
        TPoint point = APoint;
        const double d = GetItem(i)->ChannelHitTest(X, Y, endIndex, beginIndex, fraction, kind, point);
        // The last channel is accepted at any distance, so the outputs describe the nearest
        // channel even when the result is false. Later ones must be strictly nearer: distances
        // 1.5, 4 and 1.5 for channels 0 to 2 give channel 2. A distance of 0 ends the loop.
        if (i == Count() - 1 || d < best) {
            best = d;
            AChannelIndex = i;
            AEndIndex = endIndex;
            ABeginIndex = beginIndex;
            AFraction = fraction;
            AKind = kind;
            APoint = point;
        }
    }
    return best < 3.0;
}

const TClassInfo& TNZScopeChannels::StaticClassInfo()
{
    using C = TNZScopeChannels;
    static const TClassInfo& info =
        TClassBuilder<C>("TNZScopeChannels").Property("OnClick", &C::OnClick, &C::SetOnClick).Build();
    return info;
}

TNZScopeChannels::TNZScopeChannels(INZDisplayHost* AOwner)
    : TNZDisplayChannels(AOwner, &TNZScopeChannel::StaticClassInfo()), FOwnerScope(AOwner)
{}

// With one red and one lime channel, both count 1 and blue, the first with 0, is returned. The
// cast is unchecked, so the items must be TNZDisplayChannel descendants.
TColor TNZScopeChannels::LeastUsedColor() const
{
    int best = 22000;
    TColor result = clRed;
    for (TColor candidate : ChannelPalette) {
        int count = 0;
        for (int i = 0; i < Count(); ++i)
            if (static_cast<TNZDisplayChannel*>(Items(i))->Color() == candidate) ++count;
        if (count < best) {
            best = count;
            result = candidate;
        }
    }
    return result;
}

void TNZScopeChannels::Update(TCollectionItem* Item)
{
    inherited::Update(Item);
    if (FOwnerScope) FOwnerScope->InvalidateRefresh();
}

void TNZScopeChannels::NewItemCreated(TCollectionItem* Item)
{
    inherited::NewItemCreated(Item);
    // The colour is set before Recalculate, so the host is notified with it in place.
    if (auto* channel = dynamic_cast<TNZDisplayChannel*>(Item)) channel->FColor = LeastUsedColor();
    if (FOwnerScope) FOwnerScope->Recalculate();
}
