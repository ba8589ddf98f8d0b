// test-labels: gui
// test-app: gui
// The chart's highlight and trail settings: defaults, copying one kind's
// settings into another, and changes that redraw the display.
#include <gtest/gtest.h>

#include "tests/scope/core/scope_fixtures.h"
#include "tests/scope/support/fake_display.h"

using namespace platform;
using scopefix::FakeDisplay;

namespace {

// Compares the settings a scope hands out with literal values, then changes some and watches the
// effect. The redraw test pairs Paint, which brings the picture up to date, with RefreshImage,
// whose result tells whether something changed since. Each test builds its own display, so a
// changed setting cannot reach the next test, but within the redraw test the changes pile up.
TEST(Highlighting, Defaults)
{
    FakeDisplay d;
    TNZDisplayHighlighting* h = d.scope->Highlighting();
    for (TNZDisplayItemHighlighting* kind :
         {h->Markers(), h->Zones(), h->Ellipses(), h->Cursors(), h->Labels(), h->CursorLinks()}) {
        EXPECT_TRUE(kind->HiglightLegendButton());
        EXPECT_TRUE(kind->HiglightFromLegend());
        EXPECT_TRUE(kind->HiglightFromMouse());
        EXPECT_EQ(kind->Color(), 0x00FF00);
        EXPECT_TRUE(kind->IsHighlightActive());
    }
    // The casts give both entries one pointer type, which the braced list needs to deduce its
    // element type.
    for (TNZDisplayItemHighlighting* kind : {static_cast<TNZDisplayItemHighlighting*>(h->Channels()),
                                             static_cast<TNZDisplayItemHighlighting*>(h->ChannelLinks())}) {
        EXPECT_FALSE(kind->HiglightFromMouse()) << "hovering a channel in the plot does not highlight it";
        EXPECT_TRUE(kind->HiglightFromLegend());
        EXPECT_TRUE(kind->IsHighlightActive());
    }
    EXPECT_TRUE(h->MouseHitPoint()->Enabled());
    EXPECT_EQ(h->MouseHitPoint()->Color(), 0x0000FF);
    EXPECT_TRUE(h->MouseHitPoint()->UseChannelColor());
    EXPECT_EQ(d.scope->Trails()->Color(), 0xFFFFFF);
    EXPECT_EQ(d.scope->Trails()->Font()->Name(), "Arial");
    EXPECT_EQ(d.scope->Trails()->Font()->Size(), 8);
    EXPECT_EQ(d.scope->Trails()->Font()->Color(), clWhite);
}

TEST(Highlighting, CopyingIntoOneKindLeavesTheOthers)
{
    FakeDisplay d;
    TNZDisplayHighlighting* h = d.scope->Highlighting();
    TNZChannelItemHighlighting settings(d.scope);
    // Both values differ from the defaults, false and 0x00FF00, so the checks below can tell a
    // setting that arrived from one that was never touched.
    settings.SetHiglightFromMouse(true);
    settings.SetColor(0x123456);
    h->SetChannelLinks(&settings);
    EXPECT_TRUE(h->ChannelLinks()->HiglightFromMouse());
    EXPECT_EQ(h->ChannelLinks()->Color(), 0x123456);
    EXPECT_FALSE(h->Channels()->HiglightFromMouse());
    EXPECT_EQ(h->Channels()->Color(), 0x00FF00);
}

TEST(Highlighting, ChangesRedrawTheDisplay)
{
    scopefix::PlacedScope s(200, 120);
    TNZDisplayHighlighting* h = s.scope->Highlighting();
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"cursor hover off", [&] { h->Cursors()->SetHiglightFromMouse(false); }},
        {"legend button off", [&] { h->Cursors()->SetHiglightLegendButton(false); }},
        {"hit point colour", [&] { h->MouseHitPoint()->SetColor(0x00FFFF); }},
        {"trail colour", [&] { s.scope->Trails()->SetColor(0x0000FF); }},
        {"trail font", [&] { s.scope->Trails()->Font()->SetSize(10); }},
    };
    for (const auto& c : cases) {
        s.Paint();
        // Without a clean start the true result after the change would prove nothing, so a pending
        // redraw stops the test here.
        ASSERT_FALSE(s.scope->RefreshImage());
        c.change();
        EXPECT_TRUE(s.scope->RefreshImage()) << c.name;
    }
    // The first two cases add up, as the scope is not rebuilt between them. HiglightFromLegend was
    // not touched, so the legend button alone is enough to silence the legend's side.
    EXPECT_FALSE(h->Cursors()->IsHighlightActive()) << "both hover switches off";
    s.Paint();
    // The first case already set this to false.
    h->Cursors()->SetHiglightFromMouse(false);
    EXPECT_FALSE(s.scope->RefreshImage()) << "an unchanged value changes nothing";
}

} // namespace
