// test-labels: gui
// test-app: gui
// The legend with fixed text metrics (6 pixels a character, 10 high) and
// its repeat timer stepped by the test: group heights and drawing, custom
// groups and items, hover and clicks, scrolling by buttons, repeat and
// wheel.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/components/rq_timer.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "scope/core/properties_form.h"
#include "scope/legend/custom_legend_items.h"
#include "scope/legend/legend_view.h"
#include "tests/scope/support/fake_display.h"
#include "tests/scope/toolbars/bar_scope.h"
#include "tests/support/pictures.h"

using namespace platform;
using namespace barfix;

namespace {

// Entry line A = 10 + 1; a caption adds max(10 + 1, 6) - 6 = 5.
constexpr int A = 11, CaptionExtra = 5;
// Left, top, right, bottom in the scope's pixels. The tests' numbers come from it: texts start at
// 350 + 4 for captions and 350 + 23 for entries, and the vertical positions count from the top at
// 40.
const TRect View{350, 40, 450, 280};

// Sets the legend's rectangle itself instead of having the scope lay it out, and turns drawing,
// mouse input and timer ticks into plain calls. The member order matters: legend is taken from s,
// so s has to be built first.
struct LegendFixture {
    PlacedBarScope s{450, 280};
    TNZScopeLegendView* legend = s.scope->Legend();
    TBitmap target{450, 280, pf32bit};
    std::vector<std::string> calls;
    std::vector<int> dialogs;
    LegendFixture()
    {
        // The scope's own canvas and the test's target get the same measurer, so heights and text
        // positions agree with each other and do not depend on the fonts installed.
        s.scope->GetDrawCanvas()->SetTextMeasurer(scopefix::FixedTextExtent);
        target.Canvas()->SetTextMeasurer(scopefix::FixedTextExtent);
        legend->SetDrawRect(View);
        // Records each request as page * 100 + item and returns no form, so no window opens during
        // a test.
        SetScopePropertiesFormFactory([this](TComponent*, TNZScopePropertiesStartPage page, int item) {
            dialogs.push_back(page * 100 + item);
            return std::unique_ptr<INZScopePropertiesForm>();
        });
    }
    // The factory captures this fixture, so it has to be taken out before the fixture is gone.
    ~LegendFixture() { SetScopePropertiesFormFactory({}); }
    TNZLegendGroupCollectionItem* AddCustom(int items)
    {
        TNZLegendGroupCollectionItem* group = legend->CustomGroups()->Add();
        for (int i = 0; i < items; ++i)
            group->Items()->Add();
        return group;
    }
    // Draws the legend once and returns its text calls in drawing order. The recorder is attached
    // for this one draw only, so other drawing on the target adds nothing to the list.
    std::vector<std::string> Texts()
    {
        calls.clear();
        target.Canvas()->SetRecorder([this](const std::string& c) {
            if (c.rfind("TextOut", 0) == 0) calls.push_back(c);
        });
        legend->Draw(ddpFeatures, target.Canvas(), false, false);
        target.Canvas()->SetRecorder({});
        return calls;
    }
    void Move(int x, int y)
    {
        bool handled = false;
        legend->MouseMove({}, x, y, handled);
    }
    // Returns whether the legend took the press. Coordinates are the scope's, as in View, not
    // relative to the legend.
    bool Press(int x, int y)
    {
        bool handled = false;
        legend->MouseDown(mbLeft, {}, x, y, true, handled);
        return handled;
    }
    void Release(int x, int y) { legend->MouseUp(mbLeft, {}, x, y, true); }
    // Calls the timer's handler directly, without waiting and without looking at whether the timer
    // is enabled. Tests that care about that check Enabled() themselves.
    void Tick() { legend->RepeatTimer()->OnTimer()(legend->RepeatTimer()); }
};

TEST(Legend, TheScopesEightGroupsInOrderWithTheirCaptions)
{
    LegendFixture f;
    std::vector<std::string> captions;
    for (TNZBasicLegendGroup* g : f.legend->Groups())
        captions.push_back(g->DefaultLabel());
    // The order counts as well as the names: groups are drawn and hit from the top down in this
    // order, with custom groups after them.
    EXPECT_EQ(captions, (std::vector<std::string>{"Channels", "Channel Links", "Marker Groups", "Zones", "Ellipses",
                                                  "Cursors", "Cursor Links", "Labels"}));
    EXPECT_EQ(f.legend->GetViewAlign(), vaRight);
}

TEST(Legend, GroupHeightsCountTheGapBetweenGroupsOnly)
{
    LegendFixture f;
    // The scope starts with one channel.
    EXPECT_EQ(f.legend->GetContentHeight(), CaptionExtra + A);
    f.AddCustom(3);
    // The gap A comes before the second group only: 16 for the channels, then 11 + 5 + 33,
    // together 65.
    EXPECT_EQ(f.legend->GetContentHeight(), CaptionExtra + A + (A + CaptionExtra + 3 * A));
    f.AddCustom(0);
    EXPECT_EQ(f.legend->GetContentHeight(), CaptionExtra + A + (A + CaptionExtra + 3 * A))
        << "an empty group takes no room";
    f.legend->Channels()->Caption()->SetVisible(false);
    // Without its caption the first group loses the extra 5 and keeps its entry: 65 becomes 60.
    EXPECT_EQ(f.legend->GetContentHeight(), A + (A + CaptionExtra + 3 * A));
    // Hiding the whole group takes away its entry and also the gap after it, 22 in all, which
    // leaves 38.
    f.legend->Channels()->SetVisible(false);
    EXPECT_EQ(f.legend->GetContentHeight(), CaptionExtra + 3 * A) << "the custom group is first now";
}

TEST(Legend, DrawsCaptionsAndEntriesDownTheView)
{
    LegendFixture f;
    TNZLegendGroupCollectionItem* custom = f.AddCustom(2);
    f.legend->Channels()->Caption()->SetText("Inputs");
    const std::string channelName = f.s.scope->Channels()->Items(0)->GetDisplayName();
    // YPos starts at 11 div 2 + top + 2 = 47; a caption is written 6 above
    // it, centred on its height.
    int y = 47 - 6;
    // The 5 subtracted is half the fixed text height, as TextOut takes the top of the text. The
    // caption's centre is 41, so it is written at 36; the channel entry's centre is 52, so it is
    // written at 47.
    std::vector<std::string> want{"TextOut 354," + std::to_string(y - 5) + " Inputs"};
    y += 11;
    want.push_back("TextOut 373," + std::to_string(y - 5) + " " + channelName);
    y += A + A; // the entry, then the gap after the group
    // The custom caption again sits 6 above the line position: 74 - 6 = 68, written at 63. Its
    // items then follow at 74 and 85.
    y -= 6;
    want.push_back("TextOut 354," + std::to_string(y - 5) + " Custom");
    y += 11;
    for (const char* item : {"Item1", "Item2"}) {
        want.push_back("TextOut 373," + std::to_string(y - 5) + " " + item);
        y += A;
    }
    EXPECT_EQ(f.Texts(), want);
    custom->LegendGroup()->Caption()->SetText("Mine");
    // Index 2 is the custom caption, after the channels' caption and the single channel entry.
    EXPECT_EQ(f.Texts()[2].substr(f.Texts()[2].size() - 4), "Mine");
    EXPECT_EQ(custom->GetDisplayName(), "Mine");
}

TEST(Legend, ACustomItemWithoutSymbolShowsABarInItsPenAndBrush)
{
    LegendFixture f;
    // With the channels hidden the custom group is the first one, which puts its entry's centre at
    // 52.
    f.legend->Channels()->SetVisible(false);
    TNZLegendGroupCollectionItem* custom = f.AddCustom(1);
    // Only the brush is set here. The red expected at the bar's edges is the pen the item has
    // without being told.
    custom->Items()->Item(0)->Brush()->SetColor(clLime);
    f.target.Canvas()->Brush()->SetColor(clBlack);
    f.target.Canvas()->FillRect({0, 0, 450, 280});
    f.legend->Draw(ddpFeatures, f.target.Canvas(), false, false);
    // Entry centre: 47 - 6 + 11 = 52; the bar is (356, 51) .. (369, 54).
    const QImage picture = f.target.Image();
    auto at = [&](int x, int y) { return FromQRgb(picture.pixel(x, y)); };
    // The right and bottom limits are exclusive: the bar covers columns 356 to 368 and rows 51 to
    // 53. The pen takes the outer rows and the brush the middle one, between the two edge columns.
    for (int x = 356; x < 369; ++x) {
        EXPECT_EQ(at(x, 51), clRed) << x;
        EXPECT_EQ(at(x, 53), clRed) << x;
    }
    for (int x = 357; x < 368; ++x)
        EXPECT_EQ(at(x, 52), clLime) << x;
    // These three points lie just outside the bar on the left, on the right and below, and must
    // keep the black background.
    EXPECT_EQ(at(355, 52), clBlack);
    EXPECT_EQ(at(369, 52), clBlack);
    EXPECT_EQ(at(362, 54), clBlack);
}

TEST(Legend, HoveringAnEntryHighlightsItAndChangesTheCursor)
{
    LegendFixture f;
    // The hit test runs from 11 div 2 + top + 1 = 46: the channel entry is
    // at 46 - 6 + 11 = 51, its row 46 .. 57.
    f.Move(380, 50);
    // An index of -1 means that no entry is highlighted. A move to y = 50 falls in the channel's
    // row and one to 58 falls just below it.
    EXPECT_EQ(f.legend->Channels()->FHighlightedItemIndex, 0);
    EXPECT_EQ(f.s.scope->Cursor(), crHandPoint);
    f.Move(380, 58);
    EXPECT_EQ(f.legend->Channels()->FHighlightedItemIndex, -1);
    EXPECT_EQ(f.s.scope->Cursor(), crDefault);
    f.Move(380, 50);
    // Leaving the control sends no further move, so the highlight and the hand have to be cleared
    // by this call alone.
    f.legend->ControlMouseLeave();
    EXPECT_EQ(f.legend->Channels()->FHighlightedItemIndex, -1);
    EXPECT_EQ(f.s.scope->Cursor(), crDefault);
    f.legend->Buttons()->SetEnabled(false);
    f.Move(380, 50);
    EXPECT_EQ(f.legend->Channels()->FHighlightedItemIndex, -1) << "buttons off: entries do not react";
    // The press is reported as not handled, so with the buttons off the legend does not claim the
    // click.
    EXPECT_FALSE(f.Press(380, 50));
    EXPECT_TRUE(f.dialogs.empty());
}

// The entry's hand is shown, never stored: the user's cursor comes back on
// leaving the entry or the control, including one set while the hand showed.
TEST(Legend, TheUsersCursorSurvivesAnEntry)
{
    LegendFixture f;
    f.s.scope->SetCursor(crCross);
    f.Move(380, 50);
    EXPECT_EQ(f.s.scope->Cursor(), crHandPoint);
    EXPECT_EQ(f.s.scope->StoredCursor(), crCross) << "shown, never stored";
    f.Move(380, 58);
    EXPECT_EQ(f.s.scope->Cursor(), crCross);
    f.Move(380, 50);
    // Set while the hand is showing, this changes the stored cursor. A legend that had saved
    // crCross on entering and put it back on leaving would lose it.
    f.s.scope->SetCursor(crIBeam);
    f.Move(380, 58);
    EXPECT_EQ(f.s.scope->Cursor(), crIBeam) << "the user's newer cursor, not a copy of the older one";
    f.Move(380, 50);
    EXPECT_EQ(f.s.scope->Cursor(), crHandPoint);
    // This leave goes in at the scope and not at the legend, so it also checks that the scope
    // passes it on.
    f.s.scope->NotifyMouseLeave();
    EXPECT_EQ(f.s.scope->Cursor(), crIBeam);
    EXPECT_EQ(f.s.scope->StoredCursor(), crIBeam);
}

// Hovering a channel's entry highlights the channel in the plot when the
// settings let the legend do so; the entry itself shows it highlighted only
// with the legend button highlight on. Leaving the entry ends it.
TEST(Legend, HoveringAChannelEntryHighlightsTheChannel)
{
    // marked is the channel the plot is told to highlight, highlighted what the channel and its
    // entry report. The second case separates them: the plot gets the channel while the entry
    // stays plain. In the third the button setting alone does nothing.
    const struct {
        bool fromLegend, legendButton;
        bool marked, highlighted;
    } cases[] = {{true, true, true, true}, {true, false, true, false}, {false, true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromLegend) + std::to_string(c.legendButton));
        // A new fixture for each case, so that no hover or setting carries over from the case
        // before.
        LegendFixture f;
        TNZChannelItemHighlighting* settings = f.s.scope->Highlighting()->Channels();
        settings->SetHiglightFromLegend(c.fromLegend);
        settings->SetHiglightLegendButton(c.legendButton);
        TNZScopeChannel* channel = f.s.scope->Channels()->GetItem(0);
        f.Move(380, 50);
        EXPECT_EQ(f.s.scope->DataView()->FExtHighlightChannel, c.marked ? channel : nullptr);
        EXPECT_EQ(channel->GetIsHighlighted(), c.highlighted);
        EXPECT_EQ(f.legend->Channels()->GetItemHighlighted(0), c.highlighted);
        f.Move(380, 58);
        EXPECT_EQ(f.s.scope->DataView()->FExtHighlightChannel, nullptr);
        EXPECT_FALSE(channel->GetIsHighlighted());
    }
}

TEST(Legend, AChannelDeletedWhileHighlightedLeavesNoHighlight)
{
    LegendFixture f;
    // The second channel moves to index 0 when the first is deleted. The highlight must end and
    // neither pass to it nor keep pointing at the deleted one.
    f.s.scope->Channels()->Add();
    f.Move(380, 50);
    ASSERT_EQ(f.s.scope->DataView()->FExtHighlightChannel, f.s.scope->Channels()->GetItem(0));
    f.s.scope->Channels()->Delete(0);
    EXPECT_EQ(f.s.scope->DataView()->FExtHighlightChannel, nullptr);
}

TEST(Legend, AClickOpensTheSettingsPageOfItsGroupUnlessHandled)
{
    LegendFixture f;
    int heard = 0;
    f.Move(380, 50);
    EXPECT_TRUE(f.Press(380, 50));
    f.Release(380, 50);
    // Exactly one request after the press and the release together: the channels page with item 0
    // selected.
    EXPECT_EQ(f.dialogs, (std::vector<int>{spspChannels * 100 + 0}));
    f.legend->Channels()->SetOnItemClick(TNZChartItemClickEvent([&](TObject* sender, int index, bool& handled) {
        EXPECT_EQ(sender, f.legend->Channels());
        EXPECT_EQ(index, 0);
        ++heard;
        handled = true;
    }));
    f.Move(380, 50);
    EXPECT_TRUE(f.Press(380, 50));
    EXPECT_EQ(heard, 1);
    // The one entry is still that of the first click.
    EXPECT_EQ(f.dialogs.size(), 1u) << "a handled click opens nothing";
    // No release follows this press, yet no entry may stay marked as pressed once the handler has
    // taken the click.
    EXPECT_EQ(f.legend->Channels()->FMuseDownItemIndex, -1);
}

TEST(Legend, CustomAndLabelEntriesFireTheirEventAndOpenNothing)
{
    LegendFixture f;
    f.legend->Channels()->SetVisible(false);
    f.s.scope->Labels()->Add();
    f.AddCustom(1);
    std::vector<std::string> heard;
    auto note = [&](const char* what) {
        // heard is captured by reference and what as a pointer; the callers pass string literals,
        // which outlive the handlers. The handler leaves handled as it is, so a missing dialog is
        // due to the kind of group and not to the event.
        return TNZChartItemClickEvent(
            [&heard, what](TObject*, int index, bool&) { heard.push_back(what + std::to_string(index)); });
    };
    f.legend->Labels()->SetOnItemClick(note("label "));
    f.legend->CustomGroups()->Item(0)->LegendGroup()->SetOnItemClick(note("custom "));
    // Labels first (46 - 6 + 11 = 51), then the custom group after the gap:
    // 51 + 11 + 11 - 6 + 11 = 78.
    f.Move(380, 51);
    EXPECT_TRUE(f.Press(380, 51));
    f.Move(380, 78);
    EXPECT_TRUE(f.Press(380, 78));
    EXPECT_EQ(heard, (std::vector<std::string>{"label 0", "custom 0"}));
    EXPECT_TRUE(f.dialogs.empty());
}

TEST(Legend, CustomItemsAreNumberedAndGroupsLeaveWhenDeleted)
{
    LegendFixture f;
    TNZLegendGroupCollectionItem* custom = f.AddCustom(2);
    EXPECT_EQ(custom->Items()->Item(0)->Name(), "Item1");
    EXPECT_EQ(custom->Items()->Item(1)->Name(), "Item2");
    EXPECT_EQ(custom->LegendGroup()->DefaultLabel(), "Custom");
    EXPECT_FALSE(custom->LegendGroup()->GetOpensProperties());
    // The scope's own eight and the custom one, which joins at the end of the list.
    ASSERT_EQ(f.legend->Groups().size(), 9u);
    EXPECT_EQ(f.legend->Groups().back(), custom->LegendGroup());
    // Deleting the collection item must also take its group out of the legend's list, or the
    // legend would go on using a group that no longer exists. custom may not be used after this.
    Free(custom);
    EXPECT_EQ(f.legend->Groups().size(), 8u);
    EXPECT_EQ(f.legend->GetContentHeight(), CaptionExtra + A);
}

TEST(Legend, ScrollButtonsRepeatAfter400msThenEvery50msUntilTheEnd)
{
    LegendFixture f;
    f.AddCustom(30);
    // Content: the channel block, then 11 + 5 + 30 × 11; it fits once the
    // scroll reaches content + top - height.
    const int content = CaptionExtra + A + A + CaptionExtra + 30 * A;
    ASSERT_EQ(f.legend->GetContentHeight(), content);
    // Here content is 5 + 11 + 11 + 5 + 330 = 362, so the list fits once scrolled by 362 + 40 -
    // 280 = 122.
    const int needed = content + View.Top - 280;
    // Scrolling goes in steps of 10, so it stops at the first multiple of 10 that reaches 122,
    // which is 130.
    const int last = (needed + 9) / 10 * 10;
    EXPECT_TRUE(f.legend->Overflows());
    const TRect down = f.legend->DownButtonRect();
    // A square of 16 pixels, 3 away from the view's right and bottom edges.
    EXPECT_EQ(down, (TRect{450 - 3 - 16, 280 - 16 - 3, 450 - 3, 280 - 3}));
    f.Move(down.Left + 4, down.Top + 4);
    EXPECT_EQ(f.legend->HighlightButtonID(), 2);
    f.Press(down.Left + 4, down.Top + 4);
    // The press itself scrolls one step at once. The timer only adds repeats, the first after the
    // longer wait.
    EXPECT_EQ(f.legend->ScrollPos(), 10);
    EXPECT_TRUE(f.legend->RepeatTimer()->Enabled());
    EXPECT_EQ(f.legend->RepeatTimer()->Interval(), 400u);
    f.Tick();
    EXPECT_EQ(f.legend->RepeatTimer()->Interval(), 50u);
    EXPECT_EQ(f.legend->ScrollPos(), 20);
    // More ticks than needed: from 20 it takes 11 steps to reach 130, and the rest must change
    // nothing.
    for (int i = 0; i < 40; ++i)
        f.Tick();
    EXPECT_EQ(f.legend->ScrollPos(), last) << "stops once the list fits";
    EXPECT_FALSE(f.legend->Overflows());
    f.Release(down.Left + 4, down.Top + 4);
    EXPECT_FALSE(f.legend->RepeatTimer()->Enabled());
    // Up again, one step per press.
    const TRect up = f.legend->UpButtonRect();
    f.Move(up.Left + 4, up.Top + 4);
    f.Press(up.Left + 4, up.Top + 4);
    f.Release(up.Left + 4, up.Top + 4);
    // At 120 the list is again 2 pixels short of fitting, so this step up brings the overflow
    // back.
    EXPECT_EQ(f.legend->ScrollPos(), last - 10);
}

TEST(Legend, TheWheelScrollsOnlyWhereThereIsSomewhereToGo)
{
    LegendFixture f;
    f.legend->MouseWheelDown({}, {380, 100});
    f.legend->MouseWheelUp({}, {380, 100});
    // Checked after a turn each way, before there is anything to scroll.
    EXPECT_EQ(f.legend->ScrollPos(), 0) << "nothing overflows";
    f.AddCustom(30);
    f.legend->MouseWheelDown({}, {380, 100});
    f.legend->MouseWheelDown({}, {380, 100});
    // Each turn of the wheel moves as far as one press of a button, 10 pixels.
    EXPECT_EQ(f.legend->ScrollPos(), 20);
    f.legend->MouseWheelUp({}, {380, 100});
    EXPECT_EQ(f.legend->ScrollPos(), 10);
}

TEST(Legend, ScrollButtonsShowOnlyWithTheMouseOverAnOverflowingLegend)
{
    LegendFixture f;
    // Draws the legend on a fresh blue ground and returns the colour on the top edge of r, five
    // pixels in. Blue means that no button was drawn there. The brush is set to solid each time,
    // so that a style left by the previous draw cannot spoil the fill.
    auto frameAt = [&](const TRect& r) {
        f.target.Canvas()->Brush()->SetStyle(bsSolid);
        f.target.Canvas()->Brush()->SetColor(clBlue);
        f.target.Canvas()->FillRect({0, 0, 450, 280});
        f.legend->Draw(ddpFeatures, f.target.Canvas(), false, false);
        return FromQRgb(f.target.Image().pixel(r.Left + 5, r.Top));
    };
    // Over the legend but below its only entry, so the mouse counts as inside without hovering
    // anything.
    f.Move(380, 200);
    EXPECT_EQ(frameAt(f.legend->DownButtonRect()), clBlue) << "no overflow: no buttons";
    f.AddCustom(30);
    // No new move is needed after the items are added: the legend still knows that the mouse is
    // over it.
    EXPECT_EQ(frameAt(f.legend->DownButtonRect()), clGreen) << "normal look";
    EXPECT_EQ(frameAt(f.legend->UpButtonRect()), clGreen) << "disabled look at the top";
    f.legend->ControlMouseLeave();
    EXPECT_EQ(frameAt(f.legend->DownButtonRect()), clBlue) << "hidden once the mouse left";
}

TEST(Legend, TheScopeLaysTheLegendOutAtItsRightAtItsDefaultWidth)
{
    PlacedBarScope s(450, 280);
    // This test goes without LegendFixture, because it needs the rectangle the scope itself gives
    // the legend.
    s.scope->GetDrawCanvas()->SetTextMeasurer(scopefix::FixedTextExtent);
    TNZLegendGroupCollectionItem* custom = s.scope->Legend()->CustomGroups()->Add();
    custom->Items()->Add()->SetName("A rather long entry");
    const QImage picture = s.scope->PaintToImage();
    testsupport::SavePicture(picture, "scope_with_legend");
    // Read after painting, so that it is the rectangle used for the picture.
    const TRect r = s.scope->Legend()->DrawRect();
    EXPECT_EQ(r.Right, 450);
    // The widest line: the entry's name (19 characters) and 30.
    EXPECT_EQ(s.scope->Legend()->GetDefaultRect().cx, 19 * 6 + 30);
    // 19 * 6 + 30 = 144, so the legend runs from 306 to the scope's right edge at 450.
    EXPECT_EQ(r.Right - r.Left, 19 * 6 + 30);
    s.scope->Legend()->ViewSize()->SetAutoSize(false);
    // With automatic sizing off the long entry no longer counts and the width is a fixed 100.
    EXPECT_EQ(s.scope->Legend()->GetDefaultRect().cx, 100);
}

TEST(Legend, AStoredFormWithTheOldFlatSettingsSetsTheButtons)
{
    // The reader creates components by their class name, so TNZScope has to be registered before
    // the text is read.
    RegisterClasses<TNZScope>();
    TComponent root(nullptr);
    ReadComponentFromText("object Root: TComponent\n"
                          "  object Scope1: TNZScope\n"
                          "    Legend.ButtonsEnabled = False\n"
                          "    Legend.MouseOverBorderColor = clRed\n"
                          "    Legend.MouseDownButtonColor = 255\n"
                          "  end\n"
                          "end\n",
                          &root);
    auto* scope = dynamic_cast<TNZScope*>(root.FindComponent("Scope1"));
    ASSERT_NE(scope, nullptr);
    EXPECT_FALSE(scope->Legend()->Buttons()->Enabled());
    EXPECT_EQ(scope->Legend()->Buttons()->MouseOverBorderColor(), clRed);
    // The stored colour may be a name or a plain number; the line above covers the name and this
    // one the number.
    EXPECT_EQ(scope->Legend()->Buttons()->MouseDownColor(), 255);
    // Read only: never written again.
    const std::string text = WriteComponentToText(scope);
    // The old name has no dot, so this search does not match the Legend.Buttons.Enabled that is
    // expected next.
    EXPECT_EQ(text.find("ButtonsEnabled"), std::string::npos) << text;
    EXPECT_NE(text.find("Legend.Buttons.Enabled = False"), std::string::npos) << text;
}

} // namespace
