/*
 * Fills the area between two channels of a chart and manages the collection of such links. Each
 * end has a channel pointer, used for drawing, the legend and saving, and an index that can hold a
 * loaded position until ResolveChannels turns it into a channel. Setting an end through SetChannel
 * also joins or leaves the channel's own link list, which is how ChannelRemoved can reach the
 * link. Draw has CollectCurve gather both curves into one point list, the second reversed, and
 * paints that list as an outline or as bars.
 */
#include "scope/elements/channel_links/display_channel_link.h"

#include <algorithm>

#include "platform/classes/typinfo.h"
#include "scope/base/least_used.h"
#include "scope/channels/channel_collection.h"
#include "scope/display/display_host.h"
#include "scope/display/highlighting.h"
#include "scope/elements/element_chart.h"
#include "scope/elements/replacement.h"
#include "scope/views/data_view.h"

using namespace platform;

const TClassInfo& TNZDisplayChannelLink::StaticClassInfo()
{
    using C = TNZDisplayChannelLink;
    // The two index properties are marked as not stored because DefineProperties writes both
    // indexes itself, as one list. The default given for Width has to stay equal to the initial
    // value of FWidth.
    static const TClassInfo& info =
        TClassBuilder<C>("TNZDisplayChannelLink")
            .Property("FirstChannelIndex", &C::FirstChannelIndex, &C::SetFirstChannelIndex)
            .Stored(false)
            .Property("SecondChannelIndex", &C::SecondChannelIndex, &C::SetSecondChannelIndex)
            .Stored(false)
            .Property("Brush", &C::Brush, &C::SetBrush)
            .Property("Width", &C::Width, &C::SetWidth)
            .Default(5)
            .Property("ChannelLinkMode", &C::ChannelLinkMode, &C::SetChannelLinkMode)
            .Build();
    return info;
}

TNZDisplayChannelLink::TNZDisplayChannelLink(TCollection* Collection)
    : TNZSceneItem(Collection), FBrush(std::make_unique<TNZDisplayBrush>())
{
    FBrush->SetStyle(bsSolid);
    // The handler captures this, so it must not outlive the link; the destructor clears it before
    // the members go.
    FBrush->OnChange = [this](TObject*) {
        if (FOwner) FOwner->InvalidateRefresh();
    };
}

TNZDisplayChannelLink::~TNZDisplayChannelLink()
{
    // The channels hold plain pointers to the link in their lists, so it has to leave both lists
    // before it is gone. The view gets the same treatment below: its highlight pointer is reset if
    // it names this link, and Forget is called before the display recalculates.
    if (FFirst) FFirst->RemoveChannelLink(this);
    if (FSecond) FSecond->RemoveChannelLink(this);
    FFirst = FSecond = nullptr;
    FBrush->OnChange = {};
    if (FOwner) {
        if (TNZScopeDataView* view = FOwner->GetDataView()) {
            if (view->FExtHighlightChannelLink == this) view->FExtHighlightChannelLink = nullptr;
            view->Forget(this);
        }
        FOwner->Recalculate();
    }
}

void TNZDisplayChannelLink::AfterConstruction()
{
    inherited::AfterConstruction();
    // The number is the collection's count at this moment, not a running counter, so a number can
    // come up again after a link was deleted.
    if (Collection()) SetName("Link" + std::to_string(Collection()->Count()));
}

INZElementChart* TNZDisplayChannelLink::Chart() const { return dynamic_cast<INZElementChart*>(FOwner); }

void TNZDisplayChannelLink::SetChannel(TNZDisplayChannel*& AField, std::int32_t& AIndex, TNZDisplayChannel* AChannel)
{
    {
        // The block ends the lock taken here before the display is asked to refresh. Setting the
        // channel an end already has returns early: the lists stay as they are, no refresh
        // follows, and the stored index is not touched either.
        const Ref<IGKLockSection> section = FLock->WriteLock();
        if (AField == AChannel) return;
        if (AField) AField->RemoveChannelLink(this);
        AField = AChannel;
        AIndex = AChannel ? AChannel->Index() : -1;
        if (AChannel) AChannel->AddChannelLink(this);
    }
    if (FOwner) FOwner->InvalidateRefresh();
}

void TNZDisplayChannelLink::SetFirstChannel(TNZDisplayChannel* AChannel) { SetChannel(FFirst, FFirstIndex, AChannel); }

void TNZDisplayChannelLink::SetSecondChannel(TNZDisplayChannel* AChannel)
{
    SetChannel(FSecond, FSecondIndex, AChannel);
}

// The position comes from the channel itself, so it follows the channel when channels are
// reordered. An index that is still waiting for ResolveChannels reads as -1 here.
int TNZDisplayChannelLink::FirstChannelIndex() const { return FFirst ? FFirst->Index() : -1; }

int TNZDisplayChannelLink::SecondChannelIndex() const { return FSecond ? FSecond->Index() : -1; }

void TNZDisplayChannelLink::SetChannelIndex(TNZDisplayChannel*& AField, std::int32_t& AIndex, int AValue)
{
    // SetChannel takes the same write lock again, so this relies on the lock being allowed to nest
    // within one thread.
    const Ref<IGKLockSection> section = FLock->WriteLock();
    INZElementChart* chart = Chart();
    // An index outside the chart's channels is ignored and the end keeps its channel. That
    // includes -1, so an end can't be cleared by index; SetFirstChannel or SetSecondChannel with
    // nullptr does that.
    if (!chart || AValue < 0 || AValue >= chart->Channels()->Count()) return;
    SetChannel(AField, AIndex, chart->Channels()->GetItem(AValue));
}

void TNZDisplayChannelLink::SetFirstChannelIndex(int AIndex) { SetChannelIndex(FFirst, FFirstIndex, AIndex); }

void TNZDisplayChannelLink::SetSecondChannelIndex(int AIndex) { SetChannelIndex(FSecond, FSecondIndex, AIndex); }

void TNZDisplayChannelLink::SetWidth(std::int32_t Value)
{
    FLock->Setter(FWidth, std::clamp(Value, 1, 2000), [this] { FOwner->InvalidateRefresh(); });
}

void TNZDisplayChannelLink::SetChannelLinkMode(TNZScopeChannelLinkMode Value)
{
    {
        const Ref<IGKLockSection> section = FLock->WriteLock();
        if (Value == FMode) return;
        FMode = Value;
    }
    FOwner->InvalidateRefresh();
}

void TNZDisplayChannelLink::ChannelRemoved(TNZDisplayChannel* AChannel)
{
    // The end is emptied first, which takes the link off the departing channel's list even when no
    // replacement turns up. The channel at the other end is passed along to the search for a
    // replacement. Both ends are tested separately, since both may hold the departing channel.
    if (AChannel == FFirst) {
        SetFirstChannel(nullptr);
        SetFirstChannel(ReplacementItem<TNZDisplayChannel>(AChannel, FSecond));
    }
    if (AChannel == FSecond) {
        SetSecondChannel(nullptr);
        SetSecondChannel(ReplacementItem<TNZDisplayChannel>(AChannel, FFirst));
    }
}

void TNZDisplayChannelLink::ResolveChannels()
{
    INZElementChart* chart = Chart();
    if (!chart) return;
    TNZScopeChannels* channels = chart->Channels();
    if (!channels) return;
    // The link joins each channel's list, so that a channel that goes tells it.
    auto resolve = [&](TNZDisplayChannel*& AField, std::int32_t AIndex) {
        // An end that already has a channel is left alone, so repeated calls don't add the link to
        // a list twice. An index beyond the current channels stays stored and can be resolved by a
        // later call.
        if (AIndex == -1 || AField || AIndex >= channels->Count() || AIndex < 0) return;
        AField = channels->GetItem(AIndex);
        AField->AddChannelLink(this);
    };
    resolve(FFirst, FFirstIndex);
    resolve(FSecond, FSecondIndex);
}

void TNZDisplayChannelLink::ReadChannelIndex(TReader& Reader, bool AFirst)
{
    const std::int32_t index = Reader.ReadInteger();
    INZElementChart* chart = Chart();
    // An index that can't be bound yet is kept for ResolveChannels. With two channels present, a
    // stored list of 0 and 3 binds the first end at once and leaves 3 in FSecondIndex until at
    // least four channels exist. A stored -1 also lands in the other branch and simply means no
    // channel.
    if (chart && index >= 0 && index < chart->Channels()->Count()) {
        TNZDisplayChannel* channel = chart->Channels()->GetItem(index);
        if (AFirst)
            SetFirstChannel(channel);
        else
            SetSecondChannel(channel);
        channel->ResolveChannelLinks();
    } else {
        (AFirst ? FFirstIndex : FSecondIndex) = index;
    }
}

void TNZDisplayChannelLink::DefineProperties(TFiler& Filer)
{
    inherited::DefineProperties(Filer);
    Filer.DefineProperty(
        "ChannelIndex_",
        [this](TReader& Reader) {
            // Both ends are emptied before reading, so a list with fewer than two entries doesn't
            // leave an old channel in place. Entries after the second are read and dropped,
            // because the reader has to stand at the end of the list before ReadListEnd.
            SetFirstChannel(nullptr);
            SetSecondChannel(nullptr);
            Reader.ReadListBegin();
            if (!Reader.EndOfList()) ReadChannelIndex(Reader, true);
            if (!Reader.EndOfList()) ReadChannelIndex(Reader, false);
            while (!Reader.EndOfList())
                Reader.ReadInteger();
            Reader.ReadListEnd();
        },
        [this](TWriter& Writer) {
            Writer.WriteListBegin();
            Writer.WriteInteger(FirstChannelIndex());
            Writer.WriteInteger(SecondChannelIndex());
            Writer.WriteListEnd();
        },
        true);
}

bool TNZDisplayChannelLink::GetLegendVisible()
{
    return FFirst && FSecond && FFirst->Visible() && FSecond->Visible() && Visible();
}

bool TNZDisplayChannelLink::DrawLegendSymbol(TCanvas* ACanvas, int X, int Y)
{
    ACanvas->SetBrush(FBrush.get());
    // The bar symbol is 5 pixels wide and centered in the 13 pixels of the zone symbol: X + 4 to X
    // + 9 leaves 4 pixels on either side. The two lines drawn afterwards lie on the top and bottom
    // rows of the fill, Y - 4 and Y + 4, in the colors of the channels.
    if (FMode == clmBar)
        ACanvas->FillRect({X + 4, Y - 4, X + 9, Y + 5});
    else
        ACanvas->FillRect({X, Y - 4, X + 13, Y + 5});
    if (FFirst && FSecond) {
        ACanvas->Pen()->SetStyle(psSolid);
        ACanvas->Pen()->SetWidth(1);
        ACanvas->Pen()->SetColor(FFirst->Color());
        ACanvas->MoveTo(X, Y - 4);
        ACanvas->LineTo(X + 13, Y - 4);
        ACanvas->Pen()->SetColor(FSecond->Color());
        ACanvas->MoveTo(X, Y + 4);
        ACanvas->LineTo(X + 13, Y + 4);
    }
    return true;
}

void TNZDisplayChannelLink::SetLegendHighlight(bool AValue)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    INZElementChart* chart = Chart();
    TNZScopeDataView* view = chart ? FOwner->GetDataView() : nullptr;
    if (!view) return;
    // Switching off clears the highlight whatever the settings say, so it can't get stuck when the
    // option is turned off in between. Only switching on depends on the option.
    if (!AValue)
        view->FExtHighlightChannelLink = nullptr;
    else if (chart->Highlighting()->ChannelLinks()->HiglightFromLegend())
        view->FExtHighlightChannelLink = this;
    view->InvalidateView();
}

void TNZDisplayChannelLink::Changed()
{
    if (FOwner) FOwner->Recalculate();
}

bool TNZDisplayChannelLink::HitTest(bool& AVertical, bool& AHorizontal, int, int, const TRect&)
{
    AVertical = false;
    AHorizontal = false;
    return false;
}

void TNZDisplayChannelLink::CollectCurve(TNZDisplayChannel* AChannel, TCanvas* ACanvas, bool APrinting,
                                         const TRect& DispRect, bool AReversed)
{
    const bool vertical = FOwner->GetIsVertical();
    // DrawChannel hands the scaled points to the callback, which copies them into FPoints instead
    // of painting them.
    AChannel->DrawChannel(
        ACanvas, AChannel->Color(), APrinting, DispRect,
        [&](void*, TCanvas*, TColor, bool, const Ref<INZIntegerBuffer>& AScaledY, const Ref<INZIntegerBuffer>& AScaledX,
            int ACount, const double*, const double*, double, const TRect&) {
            // The count is cut to the shorter of the two buffers so that neither is read past its
            // end: a count of 100 with 80 X values gives 80 points.
            const int n =
                std::min({ACount, static_cast<int>(AScaledX->GetSize()), static_cast<int>(AScaledY->GetSize())});
            if (n <= 0) return;
            const std::int32_t* xs = AScaledX->Read();
            const std::int32_t* ys = AScaledY->Read();
            const std::size_t start = FPoints.size();
            FPoints.resize(start + static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                // Reversing the second curve lets the outline run out along the first curve and
                // back along the second. In the original order the closing edges would cross the
                // area.
                const int k = AReversed ? n - 1 - i : i;
                // The screen point: X runs down the display with the vertical option.
                FPoints[start + static_cast<std::size_t>(i)] = vertical ? TPoint{ys[k], xs[k]} : TPoint{xs[k], ys[k]};
            }
            (AReversed ? FSecondCount : FFirstCount) = n;
        },
        nullptr);
}

bool TNZDisplayChannelLink::IsHighlighted() const
{
    INZElementChart* chart = Chart();
    TNZScopeDataView* view = chart ? FOwner->GetDataView() : nullptr;
    if (!view) return false;
    TNZChannelItemHighlighting* settings = chart->Highlighting()->ChannelLinks();
    return (view->FExtHighlightChannelLink == this && settings->HiglightFromLegend()) ||
           (view->FHighlightedItem == this && settings->HiglightFromMouse());
}

void TNZDisplayChannelLink::Draw(TCanvas* ACanvas, const TRect& DispRect, bool APrinting)
{
    if (!FFirst || !FSecond || FFirst == FSecond || !FFirst->Visible() || !FSecond->Visible()) return;
    FPoints.clear();
    // The counts are reset with the points because the callback leaves them untouched when a curve
    // has no samples; old counts would then pass the test below.
    FFirstCount = FSecondCount = 0;
    CollectCurve(FFirst, ACanvas, APrinting, DispRect, false);
    CollectCurve(FSecond, ACanvas, APrinting, DispRect, true);
    if (FFirstCount == 0 || FSecondCount == 0) return;
    const bool highlighted = IsHighlighted();
    const bool vertical = FOwner->GetIsVertical();
    if (FMode == clmZone) {
        if (highlighted) {
            ACanvas->Brush()->SetStyle(bsClear);
            ACanvas->Pen()->SetStyle(psSolid);
            ACanvas->Pen()->SetWidth(3);
            ACanvas->Pen()->SetColor(0xFF00);
            ACanvas->Polygon(FPoints);
        }
        ACanvas->SetBrush(FBrush.get());
        ACanvas->Pen()->SetStyle(psSolid);
        ACanvas->Pen()->SetWidth(1);
        ACanvas->Pen()->SetColor(FBrush->Color());
        ACanvas->Polygon(FPoints);
        return;
    }
    // One bar per sample from the first curve to the second, across the
    // display's X direction.
    const int bars = std::min(FFirstCount, FSecondCount);
    const int total = static_cast<int>(FPoints.size());
    // Since the second curve is stored reversed, counting back from the end gives its sample i.
    // With 3 and 4 points the total is 7, so bar 2 pairs point 2 with point 4, which is sample 2
    // of the second curve. The position across comes from the first curve alone: width 5 at X 100
    // spans 98 to 103.
    auto bar = [&](int i) {
        const TPoint a = FPoints[static_cast<std::size_t>(i)];
        const TPoint b = FPoints[static_cast<std::size_t>(total - 1 - i)];
        const int half = FWidth / 2;
        return vertical ? TRect{a.X, a.Y - half, b.X, a.Y - half + FWidth}
                        : TRect{a.X - half, a.Y, a.X - half + FWidth, b.Y};
    };
    ACanvas->Pen()->SetStyle(psSolid);
    if (highlighted) {
        // The thick frames are drawn before the filled bars, so each fill covers the inner part of
        // its frame and the rest shows around it.
        ACanvas->Brush()->SetStyle(bsClear);
        ACanvas->Pen()->SetWidth(3);
        ACanvas->Pen()->SetColor(Chart()->Highlighting()->ChannelLinks()->Color());
        for (int i = 0; i < bars; ++i) {
            const TRect r = bar(i);
            ACanvas->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        }
    }
    ACanvas->SetBrush(FBrush.get());
    ACanvas->Pen()->SetColor(FBrush->Color());
    ACanvas->Pen()->SetWidth(1);
    for (int i = 0; i < bars; ++i) {
        const TRect r = bar(i);
        ACanvas->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    }
}

const TClassInfo& TNZDisplayChannelLinks::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayChannelLinks>("TNZDisplayChannelLinks").Build();
    return info;
}

TNZDisplayChannelLinks::TNZDisplayChannelLinks(TComponent* AOwner, const Ref<IRQLock>& ALock)
    : TNZSceneCollection(AOwner, ALock, &TNZDisplayChannelLink::StaticClassInfo())
{}

void TNZDisplayChannelLinks::ResolveChannels()
{
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->ResolveChannels();
}

void TNZDisplayChannelLinks::NewItemCreated(TCollectionItem* Item)
{
    TNZSceneCollection::NewItemCreated(Item);
    auto* link = dynamic_cast<TNZDisplayChannelLink*>(Item);
    auto* chart = dynamic_cast<INZElementChart*>(FOwner);
    if (!link || !chart) return;
    TNZScopeChannels* channels = chart->Channels();
    int first = 0, second = 0;
    // Counts how many links already join each pair, in either direction, so that A to B and B to A
    // are the same pair. The new link has no channels yet and doesn't affect the count. If no pair
    // is found, it stays without channels and Draw skips it.
    const bool found = LeastUsedPair(
        channels->Count(),
        [&](int i, int j) {
            const TNZDisplayChannel* a = channels->GetItem(i);
            const TNZDisplayChannel* b = channels->GetItem(j);
            int n = 0;
            for (int k = 0; k < Count(); ++k) {
                const TNZDisplayChannelLink* l = GetItem(k);
                if ((l->FirstChannel() == a && l->SecondChannel() == b) ||
                    (l->FirstChannel() == b && l->SecondChannel() == a))
                    ++n;
            }
            return n;
        },
        first, second);
    if (found) {
        link->SetFirstChannel(channels->GetItem(first));
        link->SetSecondChannel(channels->GetItem(second));
    }
    link->Brush()->SetColor(LeastUsedColor(kNZElementPalette, [this](TColor c) {
        int n = 0;
        for (int i = 0; i < Count(); ++i)
            if (GetItem(i)->Brush()->Color() == c) ++n;
        return n;
    }));
    FOwner->Recalculate();
}
