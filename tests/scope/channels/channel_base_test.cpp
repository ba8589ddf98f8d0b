// test-labels: gui
// test-app: gui
// The display channel base: a new channel's settings, its palette colour and
// name, width clamping, axis binding with its fallback to the main axes, the
// point settings and the legend symbol.
#include <gtest/gtest.h>

#include "scope/axes/scope_axes.h"
#include "framework/links/pin_list.h"
#include "scope/channels/channel_collection.h"
#include "tests/scope/support/fake_display.h"

using namespace platform;

namespace {

TEST(ChannelBase, NewChannelsTakeTheLeastUsedPaletteColourAndANumberedName)
{
    scopefix::FakeDisplay d;
    TNZScopeChannels* channels = d.scope->Channels();
    channels->Clear();
    // The palette as the collection walks it; the second aqua is never the
    // first choice, so the fourteenth channel is red again.
    const TColor expected[] = {clRed,   clLime,   clBlue,   clYellow,  clAqua, 0xF0FBFF, clOlive,
                               clWhite, clSilver, clPurple, clFuchsia, clTeal, clNavy,   clRed};
    for (TColor colour : expected) {
        TNZScopeChannel* c = channels->Add();
        EXPECT_EQ(c->Color(), colour) << channels->Count();
    }
    EXPECT_EQ(channels->GetItem(0)->Name(), "Channel0");
    EXPECT_EQ(channels->GetItem(13)->Name(), "Channel13");

    channels->Clear();
    channels->Add();
    channels->Add();
    channels->Add();
    channels->Delete(1);
    EXPECT_EQ(channels->Add()->Color(), clLime);
}

TEST(ChannelBase, ANewChannelIsALineOfWidthOneOnTheMainAxes)
{
    scopefix::FakeDisplay d;
    TNZScopeChannel* c = d.scope->Channels()->GetItem(0);
    EXPECT_EQ(c->ChannelMode(), cmLine);
    EXPECT_EQ(c->Width(), 1);
    EXPECT_EQ(c->ShadeMode(), csmZero);
    EXPECT_EQ(c->GetXAxis(), d.scope->GetMainXAxis());
    EXPECT_EQ(c->GetYAxis(), d.scope->GetMainYAxis());
    EXPECT_TRUE(c->Visible());

    const std::pair<int, int> widths[] = {{0, 1}, {-4, 1}, {5000, 2000}, {7, 7}};
    for (auto [in, out] : widths) {
        c->SetWidth(in);
        EXPECT_EQ(c->Width(), out) << in;
    }
}

TEST(ChannelBase, AxisBindingFallsBackToTheMainAxis)
{
    scopefix::FakeDisplay d;
    TNZScopeChannel* c = d.scope->Channels()->GetItem(0);
    TNZScopeYAxis extra(d.scope);
    d.scope->YAxis()->AddAdditionalAxis(&extra);
    c->SetYAxisIndex(1);
    EXPECT_EQ(c->GetYAxis(), &extra);
    EXPECT_EQ(c->YAxisIndex(), 1);
    // No axis at that index, or a negative one: the binding stays.
    c->SetYAxisIndex(5);
    c->SetYAxisIndex(-1);
    EXPECT_EQ(c->GetYAxis(), &extra);
    // The bound axis goes away: the channel returns to the main axis.
    c->ReleaseAxis(&extra);
    EXPECT_EQ(c->GetYAxis(), d.scope->GetMainYAxis());
    EXPECT_EQ(c->YAxisIndex(), 0);
    d.scope->YAxis()->RemoveAdditionalAxis(&extra);
}

TEST(ChannelBase, PointSettingsStartInvisibleRedCirclesOfSizeThree)
{
    scopefix::FakeDisplay d;
    TNZScopePoints* p = d.scope->Channels()->GetItem(0)->Points();
    EXPECT_FALSE(p->Visible());
    EXPECT_EQ(p->Shape(), psCircle);
    EXPECT_EQ(p->Size(), 3u);
    EXPECT_EQ(p->Pen()->Color(), clRed);
    EXPECT_EQ(p->Brush()->Color(), clRed);
    EXPECT_TRUE(p->UseChannelColor());
    p->SetSize(0);
    EXPECT_EQ(p->Size(), 1u);
}

TEST(ChannelBase, RenamingAChannelRenamesItsPinsAndMovingItMovesThem)
{
    scopefix::FakeDisplay d;
    TNZScopeChannels* channels = d.scope->Channels();
    channels->Add();
    channels->Add();
    TNZScopeChannel* first = channels->GetItem(0);
    first->SetName("Left");
    EXPECT_EQ(d.scope->InputPins()->GetPinName(0), "Left");
    EXPECT_EQ(d.scope->XInputPins()->GetPinName(0), "Left");
    first->SetIndex(2);
    for (TGKPinList* list : {d.scope->InputPins(), d.scope->XInputPins()}) {
        EXPECT_EQ(list->GetPinName(0), "Channel1");
        EXPECT_EQ(list->GetPinName(1), "Channel2");
        EXPECT_EQ(list->GetPinName(2), "Left");
    }
    EXPECT_EQ(d.scope->InputPins()->GetPin(2), first->InputPin());
    first->SetName("Right");
    EXPECT_EQ(d.scope->InputPins()->GetPinName(2), "Right");
    EXPECT_EQ(d.scope->InputPins()->GetPinName(1), "Channel2");
}

} // namespace
