// test-labels: gui
// test-app: gui
// The settings dialog in front of a painted scope: a change made on any
// page shows in the scope's next picture, while the dialog is still open.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <vector>

#include "editors/pages/axes_form.h"
#include "editors/pages/channels_form.h"
#include "editors/pages/cursor_links_form.h"
#include "editors/pages/cursors_form.h"
#include "editors/pages/ellipses_form.h"
#include "editors/pages/zones_form.h"
#include "editors/settings/scope_properties_form.h"
#include "platform/graphics/colors.h"
#include "scope/axes/auto_scaling.h"
#include "scope/axes/scope_axes.h"
#include "scope/channels/channel_collection.h"
#include "scope/channels/channel_data.h"
#include "scope/core/scope_control.h"
#include "scope/elements/cursors/cursor_link.h"
#include "scope/elements/cursors/display_cursor.h"
#include "scope/elements/zones/display_zone.h"
#include "tests/editors/pages/page_fixture.h"

using namespace platform;

namespace {

// Colours nothing else on the scope is drawn in.
constexpr TColor ZoneColor = 0x203040;
constexpr TColor EllipseColor = 0x405060;
constexpr TColor CursorColor = 0x60F070;
constexpr TColor BandColor = 0x80A0C0;
constexpr TColor ChannelColor = 0x10E0F0;
// This is the answer given to the colour button. It differs from ChannelColor, so the test can
// tell a recoloured channel from one that has merely vanished.
constexpr TColor NewChannelColor = 0xF010E0;

// Host is declared before Owner, so Owner is destroyed first, while the parent window still
// exists.
struct Pictured : ::testing::Test {
    QWidget Host;
    TComponent Owner{nullptr};
    TNZScope* Scope = new TNZScope(&Owner);

    Pictured()
    {
        // Both axes are fixed at 0 to 100 so that the coordinates below lie in view and hiding an
        // element cannot rescale the picture.
        Scope->XAxis()->Min()->SetAutoScale(false);
        Scope->XAxis()->Max()->SetAutoScale(false);
        Scope->XAxis()->Min()->SetValue(0);
        Scope->XAxis()->Max()->SetValue(100);
        Scope->YAxis()->AutoScaling()->SetEnabled(false);
        Scope->YAxis()->Min()->SetValue(0);
        Scope->YAxis()->Max()->SetValue(100);

        Scope->Channels()->Clear();
        TNZScopeChannel* channel = Scope->Channels()->Add();
        channel->SetColor(ChannelColor);
        channel->SetWidth(3);
        // Sample i has the value i, so the 101 samples climb through the whole Y range, from 0 to
        // 100.
        std::vector<double> ramp(101);
        for (int i = 0; i <= 100; ++i)
            ramp[i] = i;
        channel->Data()->SetYData(ramp.data(), static_cast<int>(ramp.size()));

        TNZDisplayZone* zone = Scope->Zones()->Add();
        // The zone covers x 5 to 30 and y 60 to 90, the ellipse x 60 to 95 and y 10 to 40, and the
        // cursors stand at 40 and 50. They do not overlap, so none hides another's colour.
        for (auto [x, y] : {std::pair{5.0, 60.0}, {30.0, 60.0}, {30.0, 90.0}, {5.0, 90.0}})
            zone->Points()->AddPoint(x, y);
        zone->Brush()->SetStyle(bsSolid);
        zone->Brush()->SetColor(ZoneColor);

        TNZDisplayEllipticZone* ellipse = Scope->Ellipses()->Add();
        ellipse->Point1()->SetX(60);
        ellipse->Point1()->SetY(10);
        ellipse->Point2()->SetX(95);
        ellipse->Point2()->SetY(40);
        ellipse->Brush()->SetStyle(bsSolid);
        ellipse->Brush()->SetColor(EllipseColor);

        for (double x : {40.0, 50.0}) {
            TNZDisplayCursor* cursor = Scope->Cursors()->Add();
            cursor->Position()->SetX(x);
            cursor->SetColor(CursorColor);
        }
        TNZDisplayCursorLink* link = Scope->CursorLinks()->Add();
        link->Selection()->SetVisible(true);
        link->Selection()->Brush()->SetStyle(bsSolid);
        link->Selection()->Brush()->SetColor(BandColor);

        Host.resize(620, 400);
        Scope->SetBounds(0, 0, 600, 380);
        Scope->SetParentWindow(&Host);
        // The handle is requested once bounds and parent are set. Host is never shown, because the
        // pictures come from PaintToImage and not from the screen.
        Scope->HandleNeeded();
    }

    QImage Picture() { return Scope->PaintToImage(); }
    // Paints afresh on every call and counts exact colour matches. Blended edge pixels do not
    // count, which is why the brushes above are solid.
    int Count(TColor AColor)
    {
        const QImage image = Picture();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += FromQRgb(image.pixel(x, y)) == AColor;
        return n;
    }
};

} // namespace

// The dialog is never run modally and OK is never clicked, so whatever the pictures show was
// applied by the page itself. The changes pile up on one scope from page to page.
TEST_F(Pictured, EveryPagesChangeShowsOnTheScopeAtOnce)
{
    // Without this check the later counts of zero would also pass for an element that was never
    // drawn.
    for (TColor c : {ZoneColor, EllipseColor, CursorColor, BandColor, ChannelColor})
        ASSERT_GT(Count(c), 0) << std::hex << c << " is drawn before the dialog changes anything";

    TNZScopePropertiesForm form(Scope, spspChannels, 0);
    auto* channels = dynamic_cast<TNZScopeChannelForm*>(form.Page(spspChannels));
    ASSERT_NE(channels, nullptr);
    pagefix::AnswerColor answer;
    // Set before the click, since the pixels are counted as soon as Click returns.
    answer.Answer = NewChannelColor;
    channels->ColorButton->Click();
    EXPECT_EQ(Count(ChannelColor), 0) << "Channels";
    EXPECT_GT(Count(NewChannelColor), 0) << "Channels";

    auto* zones = dynamic_cast<TNZDisplayZonesForm*>(form.Page(spspZoneGroups));
    ASSERT_NE(zones, nullptr);
    zones->ZonesListBox->ClickCheck(0);
    EXPECT_EQ(Count(ZoneColor), 0) << "Zones";

    auto* ellipses = dynamic_cast<TNZDisplayEllipsesForm*>(form.Page(spspEllipseGroups));
    ASSERT_NE(ellipses, nullptr);
    ellipses->ZonesListBox->ClickCheck(0);
    EXPECT_EQ(Count(EllipseColor), 0) << "Ellipses";

    auto* links = dynamic_cast<TNZScopeCursorLinksForm*>(form.Page(spspCursorLinks));
    ASSERT_NE(links, nullptr);
    // Tried while both cursors are still shown, so the band cannot have gone merely because its
    // cursors did.
    links->SelectionVisibleCheckBox->SetChecked(false);
    EXPECT_EQ(Count(BandColor), 0) << "Cursor Links";

    auto* cursors = dynamic_cast<TNZScopeCursorsForm*>(form.Page(spspCursors));
    ASSERT_NE(cursors, nullptr);
    // Both cursors share one colour, so the count falls to zero only when both rows are unchecked.
    cursors->CursorListBox->ClickCheck(0);
    cursors->CursorListBox->ClickCheck(1);
    EXPECT_EQ(Count(CursorColor), 0) << "Cursors";

    for (TNZScopePropertiesStartPage axes : {spspXAxes, spspYAxes}) {
        auto* page = dynamic_cast<TNZScopeAxesForm*>(form.Page(axes));
        ASSERT_NE(page, nullptr);
        // The axes have no colour of their own here, so whole pictures are compared. The reference
        // is taken anew in each round: for the Y axes it already lacks the main X axis.
        const QImage before = Picture();
        page->AxisListBox->ClickCheck(0); // the main axis is hidden
        EXPECT_NE(Picture(), before) << (axes == spspXAxes ? "X Axes" : "Y Axes");
    }
}
