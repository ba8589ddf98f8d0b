// test-labels: gui
// test-app: gui
// The scope control core: the empty scope's picture, the cached picture
// redrawn only when stale or resized, the invalidation operations, the
// fixed scene order, new data taken over on the refresh step, the axis
// numbering and the settings dialog's placement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "scope/axes/scope_axes.h"
#include "scope/legend/legend_view.h"
#include "scope/views/data_view.h"
#include "tests/scope/core/scope_fixtures.h"
#include "tests/support/pictures.h"

using namespace platform;
using namespace scopefix;

namespace {

TEST(ScopeCore, AnEmptyScopePaintsBlackWithTheTitleCentredInItsBand)
{
    // The odd size gives the plot width a centre at 260.5, which the title's extent is measured
    // against below.
    PlacedScope s(521, 281);
    // The legend would list the scope's first channel.
    s.scope->Legend()->SetVisible(false);
    const QImage picture = s.Paint();
    ASSERT_EQ(picture.size(), QSize(521, 281));
    testsupport::SavePicture(picture, "empty_scope");

    // The band: the height of "Xg" in 16-point bold Arial, plus 16.
    QFont font("Arial");
    // At 96 dots per inch, 16 points are 16 * 96 / 72 = 21.3 pixels, so 21. The font is set in
    // pixels to keep the band independent of the screen's resolution.
    font.setPixelSize(21);
    font.setBold(true);
    const int band = QFontMetrics(font).height() + 16;
    // The band holds the title alone; only the top label of the Y axis may
    // reach into its lower padding (the title is written 4 pixels down and
    // the band is 16 pixels taller than the text).
    int left = 521, right = -1, top = 281, bottom = -1;
    // The last 8 rows of the band are skipped because the Y axis's top label may reach into them.
    // The extent gathered here therefore belongs to the title.
    for (int y = 0; y < band - 8; ++y) {
        for (int x = 0; x < 521; ++x) {
            const TColor c = FromQRgb(picture.pixel(x, y));
            if (c == clBlack) continue;
            // Each pixel that is not background must be pure white, so a title drawn with
            // smoothed, grey edges stops the test here.
            ASSERT_EQ(c, clWhite) << "at " << x << "," << y;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // With no white pixel found, right keeps its start value of -1 and the checks below would
    // measure nothing.
    ASSERT_GE(right, 0) << "no title drawn";
    EXPECT_GE(top, 4);
    EXPECT_LT(bottom, band);
    // The middle of the title may lie between 257.5 and 263.5, which leaves room for the blank
    // columns beside the first and last letter.
    EXPECT_NEAR((left + right) / 2.0, 521 / 2.0, 3.0) << "centred on the plot width";
    EXPECT_GT(right - left, 30);
    EXPECT_EQ(s.scope->Title()->DrawRect(), (TRect{0, 0, 521, band}));
}

TEST(ScopeCore, TheSceneIsRedrawnOnlyWhenStaleOrResized)
{
    PlacedScope s(200, 120);
    s.Paint();
    // The counter rises in DrawScene, so it tells a real drawing from a copy of the cached
    // picture, which the returned images could not.
    EXPECT_EQ(s.scope->scenes, 1);
    EXPECT_FALSE(s.scope->RefreshImage());
    s.Paint();
    EXPECT_EQ(s.scope->scenes, 1) << "an unchanged picture is copied, not redrawn";
    // A change of the width alone must be enough; the height stays at 120.
    s.scope->SetBounds(0, 0, 180, 120);
    EXPECT_TRUE(s.scope->NeedsRecalc()) << "a resize recalculates the layout";
    s.Paint();
    EXPECT_EQ(s.scope->scenes, 2);
    EXPECT_EQ(s.scope->BackgroundBitmap()->Width(), 180);
}

TEST(ScopeCore, InvalidationOperations)
{
    PlacedScope s(200, 120);
    // The first scene computes the Y axis's step and asks for one more layout.
    s.Paint();
    // This second drawing uses up the layout request left by the first. The two assertions then
    // make sure both flags start clear, so that what a case shows comes from its own operation.
    s.scope->InvalidateRefresh();
    s.Paint();
    ASSERT_FALSE(s.scope->RefreshImage());
    ASSERT_FALSE(s.scope->NeedsRecalc());
    const struct {
        const char* name;
        void (*op)(TNZScope*);
        bool refreshImage, needsRecalc;
    } cases[] = {
        {"Invalidate", [](TNZScope* d) { d->Invalidate(); }, false, false},
        {"InvalidateRefresh", [](TNZScope* d) { d->InvalidateRefresh(); }, true, false},
        {"PostRefresh", [](TNZScope* d) { d->PostRefresh(); }, true, false},
        {"Recalculate", [](TNZScope* d) { d->Recalculate(); }, true, true},
        {"RecalcLayout", [](TNZScope* d) { d->RecalcLayout(); }, true, true},
        // The same operations seen through the control interface.
        {"ICXBasicControl::RecalcLayout", [](TNZScope* d) { static_cast<ICXBasicControl*>(d)->RecalcLayout(); }, true,
         true},
        {"ICXBasicControl::InvalidateControl",
         [](TNZScope* d) { static_cast<ICXBasicControl*>(d)->InvalidateControl(); }, false, false},
        {"ICXBasicControl::InvalidateItems", [](TNZScope* d) { static_cast<ICXBasicControl*>(d)->InvalidateItems(); },
         false, false},
    };
    // Each pass paints and checks that both flags are clear again, which is the state the next
    // case relies on. A new case must keep to that.
    for (const auto& c : cases) {
        const int scenes = s.scope->scenes;
        c.op(s.scope);
        // The flags are read before the paint, since painting clears them.
        EXPECT_EQ(s.scope->RefreshImage(), c.refreshImage) << c.name;
        EXPECT_EQ(s.scope->NeedsRecalc(), c.needsRecalc) << c.name;
        s.Paint();
        // An operation that leaves the picture valid, such as Invalidate, must add no scene: the
        // paint that follows copies the cached one.
        EXPECT_EQ(s.scope->scenes - scenes, c.refreshImage ? 1 : 0) << c.name;
        EXPECT_FALSE(s.scope->RefreshImage());
        EXPECT_FALSE(s.scope->NeedsRecalc());
    }
    TObject link;
    // The address of link serves as the key of the cached entry, so link has to live until the
    // last lookup.
    s.scope->SetChachedData(&link, new TObject);
    s.scope->RecalcLayout();
    EXPECT_EQ(s.scope->GetChachedData(&link), nullptr) << "RecalcLayout clears the layer caches";
    ICXBasicControl* control = s.scope;
    EXPECT_EQ(control->GetControl(), s.scope);
    EXPECT_EQ(control->GetLock().get(), s.scope->Lock().get());
}

TEST(ScopeCore, RecordingFakesShowTheSceneOrder)
{
    PlacedScope s(300, 200);
    Log log;
    Create<TRecItem>(s.scope->CursorLinks(), &log, "cursor link");
    Create<TRecItem>(s.scope->Zones(), &log, "zone");
    Create<TRecItem>(s.scope->Ellipses(), &log, "ellipse");
    Create<TRecItem>(s.scope->ChannelLinks(), &log, "channel link");
    Create<TRecItem>(s.scope->Labels(), &log, "label");
    Create<TRecItem>(s.scope->Cursors(), &log, "cursor");
    // The channel is created last but must be drawn before the label and the cursor, so the
    // expected order cannot come from the order of creation.
    Create<TRecChannel>(s.scope->Channels(), &log);
    auto* hidden = Create<TRecItem>(s.scope->ChannelLinks(), &log, "hidden channel link");
    hidden->SetVisible(false);
    s.Paint();
    // Entries with a part name come from DrawPart, bare names from Draw. Cursor links, zones and
    // ellipses are visited in three passes: backgrounds behind the channels, and features on top
    // of all else. The hidden channel link must leave no entry.
    const Log expected{"cursor link bg", "zone bg",         "ellipse bg", "zone fg", "ellipse fg",
                       "channel link",   "channel",         "label",      "cursor",  "cursor link features",
                       "zone features",  "ellipse features"};
    EXPECT_EQ(log, expected);

    log.clear();
    // The picture is made stale first. Otherwise an empty log could simply mean that the cached
    // picture was copied.
    s.scope->InvalidateRefresh();
    s.scope->SetVisible(false);
    s.Paint();
    EXPECT_TRUE(log.empty()) << "an invisible control paints nothing";
}

TEST(ScopeCore, TheRefreshStepTakesNewDataOverUnlessHeld)
{
    PlacedScope s(200, 120);
    Log log;
    auto* channel = Create<TRecChannel>(s.scope->Channels(), &log);
    s.Paint();
    log.clear();
    channel->MarkNewBuffer();
    s.scope->SetHold(true);
    s.Paint();
    // Cleared after the paint so that the log holds nothing but what the refresh steps do from
    // here on.
    log.clear();
    s.scope->RefreshView();
    EXPECT_TRUE(channel->HasNewBuffer()) << "held: the data wait";
    // The mouse flag is set before Hold is released, because releasing Hold takes waiting data
    // over at once. In the other order the data would be gone before the zoom selection could hold
    // them back.
    s.scope->DataView()->FLeftMouseDown = true;
    s.scope->SetHold(false);
    s.scope->RefreshView();
    EXPECT_TRUE(channel->HasNewBuffer()) << "a zoom selection is being drawn";
    s.scope->DataView()->FLeftMouseDown = false;
    s.scope->RefreshView();
    EXPECT_FALSE(channel->HasNewBuffer());
    // One single entry for three refresh steps: the two that gave up did not touch the channel's
    // data.
    EXPECT_EQ(log, Log{"take new data"});
    EXPECT_TRUE(s.scope->RefreshImage());
    EXPECT_TRUE(s.scope->NeedsRecalc());
    // Releasing Hold takes over what arrived meanwhile at once, before the
    // next refresh.
    s.Paint();
    log.clear();
    s.scope->SetHold(true);
    channel->MarkNewBuffer();
    s.scope->RefreshView();
    EXPECT_TRUE(channel->HasNewBuffer());
    s.scope->SetHold(false);
    // No refresh step lies between the release of Hold and this check, so SetHold itself did the
    // work.
    EXPECT_FALSE(channel->HasNewBuffer());
    EXPECT_EQ(log, Log{"take new data"});
    EXPECT_TRUE(s.scope->RefreshImage());
}

TEST(ScopeCore, LoadedOpensAnEmptyYRange)
{
    // An empty range such as 5 to 5 becomes -5 to 5 by moving the minimum. The range 0 to 0 stays
    // as it is, and -2 to 7 is not empty and keeps both limits.
    const struct {
        double min, max, loadedMin;
    } cases[] = {{5, 5, -5}, {0, 0, 0}, {-2, 7, -2}};
    for (const auto& c : cases) {
        PlacedScope s(100, 80);
        s.scope->YAxis()->Min()->SetValue(c.min);
        s.scope->YAxis()->Max()->SetValue(c.max);
        s.scope->Loaded();
        EXPECT_EQ(s.scope->YAxis()->Min()->Value(), c.loadedMin);
        EXPECT_EQ(s.scope->YAxis()->Max()->Value(), c.max);
        EXPECT_TRUE(s.scope->NeedsRecalc());
    }
}

TEST(ScopeCore, AxisNumberingAndTheSettingsDialog)
{
    PlacedScope s(400, 300);
    // The extra axes are locals declared after the scope, so they are destroyed before it. That is
    // why the end of the test takes them off the main axes again.
    TNZScopeXAxis x1(s.scope), x2(s.scope);
    TNZScopeYAxis y1(s.scope);
    s.scope->XAxis()->AddAdditionalAxis(&x1);
    s.scope->XAxis()->AddAdditionalAxis(&x2);
    s.scope->YAxis()->AddAdditionalAxis(&y1);
    EXPECT_EQ(s.scope->GetXAxisIndex(nullptr), 0);
    EXPECT_EQ(s.scope->GetXAxisIndex(&x2), 2);
    // A Y axis asked for among the X axes gives 0, as does nullptr. Since 0 is also the main
    // axis's number, it does not prove that the axis was found.
    EXPECT_EQ(s.scope->GetXAxisIndex(&y1), 0);
    EXPECT_EQ(s.scope->GetYAxisIndex(&y1), 1);
    EXPECT_EQ(s.scope->GetXAxis(0), s.scope->XAxis());
    EXPECT_EQ(s.scope->GetXAxis(2), &x2);
    EXPECT_EQ(s.scope->GetXAxis(3), nullptr);
    EXPECT_EQ(s.scope->GetYAxis(1), &y1);
    EXPECT_EQ(s.scope->GetAxisIndex(s.scope->XAxis()), 0);
    EXPECT_EQ(s.scope->GetAxisIndex(&x1), 1);
    // The common numbering counts the X axes first: main 0, x1 1, x2 2. The Y axes follow, main 3
    // and y1 4, so their numbers shift when an X axis is added or removed.
    EXPECT_EQ(s.scope->GetAxisIndex(s.scope->YAxis()), 3);
    EXPECT_EQ(s.scope->GetAxisIndex(&y1), 4);

    // The form writes through pointers to the test's locals because the scope receives it as a
    // unique_ptr, and its own fields could not be relied on after the dialog closes.
    struct Form : INZScopePropertiesForm {
        int* shown;
        int* left;
        int* top;
        int Width() const override { return 100; }
        void SetDesignedPosition(int L, int T) override { *left = L, *top = T; }
        int ShowModal() override { return ++*shown; }
    };
    int shown = 0, left = 0, top = 0, page = -1, item = -1;
    // The factory stays set after this call and captures locals by reference, so it has to be
    // reset before the test returns.
    SetScopePropertiesFormFactory([&](TComponent* owner, TNZScopePropertiesStartPage p, int i) {
        EXPECT_EQ(owner, s.scope);
        page = p;
        item = i;
        auto form = std::make_unique<Form>();
        form->shown = &shown;
        form->left = &left;
        form->top = &top;
        return form;
    });
    // With three X axes, 4 means Y axis number 4 - 3 = 1. Below, 2 is still an X axis and keeps
    // its number.
    s.scope->ShowAxisProperties(4);
    EXPECT_EQ(page, spspYAxes);
    EXPECT_EQ(item, 1);
    s.scope->ShowAxisProperties(2);
    EXPECT_EQ(page, spspXAxes);
    EXPECT_EQ(item, 2);
    EXPECT_EQ(shown, 2);
    // The dialog sits 20 pixels in from the scope's top right corner: 400 wide, less the form's
    // 100, less 20, is client x 280. Both values are then converted to screen coordinates.
    EXPECT_EQ(left, s.scope->ClientToScreen({400 - 100 - 20, 0}).X);
    EXPECT_EQ(top, s.scope->ClientToScreen({0, 20}).Y);
    SetScopePropertiesFormFactory(nullptr);
    s.scope->XAxis()->RemoveAdditionalAxis(&x1);
    s.scope->XAxis()->RemoveAdditionalAxis(&x2);
    s.scope->YAxis()->RemoveAdditionalAxis(&y1);
}

TEST(ScopeCore, TheFocusFrameIsDrawnOnTheScreenOnly)
{
    PlacedScope s(120, 80);
    // The scope can take the focus only in a shown and active window, so both steps come before
    // SetFocus.
    s.host.show();
    QApplication::setActiveWindow(&s.host);
    s.scope->SetFocus();
    ASSERT_TRUE(s.scope->Focused());
    const QImage screen = s.Paint();
    EXPECT_EQ(FromQRgb(screen.pixel(0, 0)), clWhite) << "the focus frame's first dot";

    TFYBasicBitmap print(120, 80);
    print.SetPixelFormat(pf32bit);
    // The scope still has the focus here. The printing flag, passed as true, is what must keep the
    // frame out of the bitmap.
    s.scope->DrawScene(print.Canvas(), {0, 0, 120, 80}, true, TRegion::Rect({0, 0, 120, 80}));
    EXPECT_EQ(print.Canvas()->Pixel(0, 0), clBlack) << "no focus frame in a print";
}

} // namespace
