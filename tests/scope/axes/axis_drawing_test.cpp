// test-labels: gui
// test-app: gui
// What an axis draws beyond its ticks, into a recording canvas with fixed
// text metrics: the axis line by placement, the caption's rectangle, the
// caption button's hidden, lit, pressed and released looks and its click
// (the settings dialog on this axis, or the author's handler, or a pan when
// the button is off), dragging and the wheel on an axis; and the axes'
// toolbars as the display makes, draws and clicks them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "scope/axes/scope_axes.h"
#include "scope/core/properties_form.h"
#include "scope/display/display_zoom.h"
#include "scope/legend/legend_view.h"
#include "scope/toolbars/axis_toolbar.h"
#include "scope/toolbars/display_toolbar.h"
#include "tests/scope/core/scope_fixtures.h"
#include "tests/scope/support/fake_display.h"
#include "tests/support/pictures.h"

namespace axis_drawing_test {

using namespace platform;
using scopefix::FakeDisplay;

namespace {

// The scope's own axes beside a 400 × 200 data view at (40, 20): the X axis
// below it, the Y axis left of it. Text is 6 pixels a character, 10 high.
struct PlacedAxes {
    FakeDisplay d;
    TNZScopeXAxis* x = d.scope->XAxis();
    TNZScopeYAxis* y = d.scope->YAxis();
    PlacedAxes()
    {
        x->SetAlign(vaBottom);
        x->SetDrawRect({40, 220, 440, 260});
        y->SetAlign(vaLeft);
        y->SetDrawRect({0, 20, 40, 220});
        x->AxisLabel()->SetText("Time");
        y->AxisLabel()->SetText("Level");
        d.Canvas()->Brush()->SetColor(clBlack);
        d.Canvas()->FillRect({0, 0, 600, 400});
        d.calls.clear();
    }
    TColor Pixel(int X, int Y) { return FromQRgb(d.target.Image().pixel(X, Y)); }
    std::vector<std::string> Calls()
    {
        std::vector<std::string> out;
        out.swap(d.calls);
        return out;
    }
};

struct LineCase {
    bool xAxis;
    TNZViewAlign align;
    TRect rect;
    std::vector<std::string> line;
};

TEST(AxisDrawing, TheAxisLineRunsAlongTheDataViewByPlacement)
{
    // M = 3: the line lies M + 2 pixels inside the axis's edge that faces the
    // data view and spans the data view's rectangle.
    const std::vector<LineCase> cases{
        {true, vaBottom, {40, 220, 440, 260}, {"MoveTo 40,225", "LineTo 440,225"}},
        {true, vaTop, {40, 0, 440, 20}, {"MoveTo 40,15", "LineTo 440,15"}},
        {false, vaLeft, {0, 20, 40, 220}, {"MoveTo 35,20", "LineTo 35,220"}},
        {false, vaRight, {440, 20, 480, 220}, {"MoveTo 445,20", "LineTo 445,220"}},
    };
    for (const LineCase& c : cases) {
        PlacedAxes a;
        TNZDisplayAxis* axis = c.xAxis ? static_cast<TNZDisplayAxis*>(a.x) : a.y;
        axis->SetAlign(c.align);
        axis->SetDrawRect(c.rect);
        axis->SetColor(clRed);
        axis->DrawAxis(a.d.Canvas(), true, false);
        const std::vector<std::string> calls = a.Calls();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 2), c.line) << c.align;
        // The line is drawn in the axis's colour, half-way along it.
        const bool horizontal = c.xAxis;
        const int mid = horizontal ? 240 : 120;
        const int across =
            horizontal ? std::stoi(c.line[0].substr(c.line[0].find(',') + 1)) : std::stoi(c.line[0].substr(7));
        EXPECT_EQ(horizontal ? a.Pixel(mid, across) : a.Pixel(across, mid), clRed) << c.align;
        // Without the line only the ticks are walked.
        axis->DrawAxis(a.d.Canvas(), false, false);
        const std::vector<std::string> ticks = a.Calls();
        ASSERT_FALSE(ticks.empty());
        EXPECT_NE(ticks.front(), c.line[0]);
    }
}

TEST(AxisDrawing, CaptionRectanglesByPlacement)
{
    PlacedAxes a;
    TCanvas* canvas = a.d.Canvas();
    // "Time" is 24 wide; the view's width is 400 - 1, so the caption starts
    // at 40 + 399 div 2 - 12; it sits 2 above the axis's bottom, 10 high.
    EXPECT_EQ(a.x->CaptionRect(canvas, false), (TRect{227, 248, 252, 258}));
    a.x->SetAlign(vaTop);
    a.x->SetDrawRect({40, 0, 440, 20});
    EXPECT_EQ(a.x->CaptionRect(canvas, false), (TRect{227, 2, 252, 12}));
    // "Level" is 30 long along a vertical axis: from 20 + 199 div 2 - 15,
    // 31 long, 10 thick, 2 inside the axis's outer edge.
    EXPECT_EQ(a.y->CaptionRect(canvas, false), (TRect{2, 104, 12, 135}));
    EXPECT_EQ(a.y->CaptionRect(canvas, true), (TRect{2, 104, 12, 135}));
    a.y->SetAlign(vaRight);
    a.y->SetDrawRect({440, 20, 480, 220});
    EXPECT_EQ(a.y->CaptionRect(canvas, false), (TRect{468, 104, 478, 135}));
}

// The recorded drawing of the lit caption R: the face, the frame one pixel
// outside it, then the text at its corner.
std::vector<std::string> LitCaption(const TRect& R, const std::string& Text)
{
    auto at = [](const char* call, int x, int y) {
        return std::string(call) + " " + std::to_string(x) + "," + std::to_string(y);
    };
    return {"FillRect " + std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right) + "," +
                std::to_string(R.Bottom),
            at("MoveTo", R.Left, R.Top - 1),
            at("LineTo", R.Right, R.Top - 1),
            at("MoveTo", R.Left - 1, R.Top),
            at("LineTo", R.Left - 1, R.Bottom),
            at("MoveTo", R.Left, R.Bottom),
            at("LineTo", R.Right, R.Bottom),
            at("MoveTo", R.Right, R.Top),
            at("LineTo", R.Right, R.Bottom),
            at("TextOut", R.Left, R.Top) + " " + Text};
}

struct DialogSpy {
    int page = -1, item = -1, shown = 0;
    DialogSpy()
    {
        struct Form : INZScopePropertiesForm {
            int Width() const override { return 100; }
            void SetDesignedPosition(int, int) override {}
            int ShowModal() override { return 1; }
        };
        SetScopePropertiesFormFactory([this](TComponent*, TNZScopePropertiesStartPage p, int i) {
            page = p;
            item = i;
            ++shown;
            return std::make_unique<Form>();
        });
    }
    ~DialogSpy() { SetScopePropertiesFormFactory(nullptr); }
};

TEST(AxisDrawing, CaptionButtonHiddenLitPressedReleasedAndLeft)
{
    PlacedAxes a;
    DialogSpy dialog;
    TNZViewButtonSettings* button = a.x->Button();
    button->SetMouseOverColor(clRed);
    button->SetMouseOverBorderColor(clBlue);
    button->SetMouseDownColor(clMaroon);
    button->SetMouseDownBorderColor(clLime);
    TCanvas* canvas = a.d.Canvas();
    TFont* font = a.x->AxisLabel()->Font();
    const TRect caption{227, 248, 252, 258};
    auto draw = [&](bool printing) {
        a.Calls();
        a.x->DrawHorizontalAxisLabel(canvas, font, printing);
        return a.Calls();
    };
    const std::vector<std::string> plain{"TextOut 227,248 Time"};

    // Hidden until the mouse is over the caption.
    bool handled = false;
    a.x->MouseMove({}, 100, 240, handled);
    EXPECT_TRUE(handled) << "the axis takes the mouse in its rectangle";
    EXPECT_FALSE(a.x->LabelButtonShown());
    EXPECT_EQ(draw(false), plain);

    // Lit: the over colours, corners in the frame colour.
    handled = false;
    a.x->MouseMove({}, 230, 250, handled);
    EXPECT_TRUE(a.x->LabelButtonShown());
    EXPECT_EQ(a.d.scope->Cursor(), button->Cursor()) << "the button's cursor is shown";
    EXPECT_EQ(draw(false), LitCaption(caption, "Time"));
    // (The text is drawn last in the real font, so a corner under it is not checked.)
    for (TPoint corner : {TPoint{227, 248}, TPoint{251, 248}, TPoint{227, 257}})
        EXPECT_EQ(a.Pixel(corner.X, corner.Y), clBlue) << corner.X << "," << corner.Y;
    EXPECT_EQ(a.Pixel(240, 247), clBlue) << "the frame's top line";
    EXPECT_EQ(a.Pixel(251, 249), clRed) << "the face";
    EXPECT_EQ(draw(true), plain) << "print-outs show no button";

    // Pressed (a handler takes the click, so no dialog comes between): the
    // down colours.
    int clicks = 0;
    button->SetOnClick(TNZToolBarButtonClickEvent([&](TObject* sender, bool& AHandled) {
        EXPECT_EQ(sender, a.x);
        ++clicks;
        AHandled = true;
    }));
    handled = false;
    a.x->MouseDown(mbLeft, {}, 230, 250, true, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dialog.shown, 0) << "a handler that sets Handled keeps the dialog shut";
    EXPECT_TRUE(a.x->LabelButtonDown());
    EXPECT_FALSE(a.x->MousePanning()) << "a click on the caption starts no pan";
    EXPECT_EQ(draw(false), LitCaption(caption, "Time"));
    EXPECT_EQ(a.Pixel(227, 248), clLime);
    EXPECT_EQ(a.Pixel(251, 249), clMaroon);

    // Released: lit again while the mouse stays on it.
    a.x->MouseUp(mbLeft, {}, 230, 250, true);
    EXPECT_FALSE(a.x->LabelButtonDown());
    EXPECT_TRUE(a.x->LabelButtonShown());
    draw(false);
    EXPECT_EQ(a.Pixel(227, 248), clBlue);

    // Without a handler the click opens the settings dialog on this axis (the
    // X axes' page, item 0); the dialog takes the mouse, so the caption goes
    // out, and no pan starts.
    button->SetOnClick({});
    handled = false;
    a.x->MouseDown(mbLeft, {}, 230, 250, true, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(dialog.page, spspXAxes);
    EXPECT_EQ(dialog.item, 0);
    EXPECT_FALSE(a.x->MousePanning());
    EXPECT_FALSE(a.x->LabelButtonShown());
    a.x->MouseUp(mbLeft, {}, 230, 250, true);

    // Lit again, then leaving the control hides it and gives the user's
    // cursor back.
    handled = false;
    a.x->MouseMove({}, 231, 250, handled);
    EXPECT_TRUE(a.x->LabelButtonShown());
    a.d.scope->NotifyMouseLeave();
    EXPECT_FALSE(a.x->LabelButtonShown());
    EXPECT_EQ(draw(false), plain);
    EXPECT_EQ(a.d.scope->Cursor(), a.d.scope->StoredCursor());
}

TEST(AxisDrawing, TheTurnedCaptionOfAYAxis)
{
    PlacedAxes a;
    a.y->Button()->SetMouseOverBorderColor(clBlue);
    bool handled = false;
    // "Level" lies from (2, 104) to (12, 135) beside the axis.
    a.y->MouseMove({}, 5, 120, handled);
    EXPECT_TRUE(a.y->LabelButtonShown());
    a.y->DrawVerticalAxisLabel(a.d.Canvas(), a.y->AxisLabel()->Font(), false);
    std::vector<std::string> want = LitCaption({2, 104, 12, 135}, "Level");
    want.back() = "TextOut 2,135 Level"; // upwards from the bottom left corner
    EXPECT_EQ(a.Calls(), want);
    EXPECT_EQ(a.Pixel(2, 104), clBlue);
    // Beside the caption the button goes out.
    a.y->MouseMove({}, 5, 60, handled = false);
    EXPECT_FALSE(a.y->LabelButtonShown());
}

TEST(AxisDrawing, ADisabledButtonNeverLightsAndAPressOnItPans)
{
    PlacedAxes a;
    DialogSpy dialog;
    a.x->Button()->SetEnabled(false);
    bool handled = false;
    a.x->MouseMove({}, 231, 250, handled);
    EXPECT_FALSE(a.x->LabelButtonShown());
    handled = false;
    a.x->MouseDown(mbLeft, {}, 231, 250, true, handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(a.x->MousePanning());
    EXPECT_EQ(dialog.shown, 0);
    a.x->MouseUp(mbLeft, {}, 231, 250, true);
    EXPECT_FALSE(a.x->MousePanning());
    // A press outside the axis starts nothing.
    handled = false;
    a.x->MouseDown(mbLeft, {}, 231, 100, false, handled);
    EXPECT_FALSE(handled);
    EXPECT_FALSE(a.x->MousePanning());
}

TEST(AxisDrawing, TheCaptionOfAnAdditionalYAxisOpensItsPage)
{
    PlacedAxes a;
    DialogSpy dialog;
    auto* item = a.y->AdditionalAxes()->Add();
    TNZAdditionalScopeYAxis* extra = item->Axis();
    extra->SetAlign(vaLeft);
    extra->SetDrawRect({0, 20, 40, 220});
    bool handled = false;
    // "Y Axis 1" is 48 long: from 20 + 99 - 24 = 95 to 144.
    extra->MouseMove({}, 5, 100, handled);
    ASSERT_TRUE(extra->LabelButtonShown());
    handled = false;
    extra->MouseDown(mbLeft, {}, 5, 100, true, handled);
    EXPECT_EQ(dialog.page, spspYAxes);
    EXPECT_EQ(dialog.item, 1);
    extra->MouseUp(mbLeft, {}, 5, 100, true);
    delete item;
}

TEST(AxisDrawing, DraggingPansAZoomedAxisUnlessPanningIsOff)
{
    PlacedAxes a;
    a.y->AutoScaling()->SetEnabled(false);
    a.y->Min()->SetValue(0);
    a.y->Max()->SetValue(200);
    a.y->IntZoomTo(50, 100, zoZoom, true);
    const double min0 = a.y->ZoomMin(), max0 = a.y->ZoomMax();
    auto drag = [&](int dy) {
        bool handled = false;
        a.y->MouseMove({}, 20, 60, handled);
        handled = false;
        a.y->MouseDown(mbLeft, {}, 20, 60, true, handled);
        handled = false;
        a.y->MouseMove({}, 20, 60 + dy, handled);
        a.y->MouseUp(mbLeft, {}, 20, 60 + dy, true);
    };
    a.y->Zooming()->SetMousePan(false);
    drag(40);
    EXPECT_EQ(a.y->ZoomMin(), min0) << "panning off: the window stays";
    EXPECT_EQ(a.y->ZoomMax(), max0);
    a.y->Zooming()->SetMousePan(true);
    drag(40);
    EXPECT_NE(a.y->ZoomMin(), min0) << "a drag moves the zoomed window";
    EXPECT_DOUBLE_EQ(a.y->ZoomMax() - a.y->ZoomMin(), max0 - min0) << "and keeps its width";
}

TEST(AxisDrawing, TheWheelOnAnAxisZoomsItAboutTheValueUnderTheMouse)
{
    PlacedAxes a;
    a.y->AutoScaling()->SetEnabled(false);
    a.y->Min()->SetValue(0);
    a.y->Max()->SetValue(200);
    const TPoint mouse{20, 70};
    const double w0 = a.y->TickZoomedMax() - a.y->TickZoomedMin();
    a.y->Zooming()->SetMouseWheelEnabled(false);
    a.y->MouseWheelUp({}, mouse);
    EXPECT_FALSE(a.y->IsZoomed()) << "the wheel is off";
    EXPECT_FALSE(a.d.scope->CanUndoZoom());
    a.y->Zooming()->SetMouseWheelEnabled(true);
    ASSERT_EQ(a.y->DataZoomedMin(), 0);
    ASSERT_EQ(a.y->DataZoomedMax(), 200);
    a.y->MouseWheelUp({}, mouse);
    ASSERT_TRUE(a.y->IsZoomed());
    // Along the view's 200 pixels the mouse is 50 above the middle: rel = -0.5,
    // c = -100, a = c/2 - 0.9 c/2 = -5, d = (0.9 w - w)/2 = -10: the window
    // becomes (0 + 10 + 5, 200 - 10 + 5), 0.9 of the width, the value 150 at
    // the mouse's row keeping its place.
    EXPECT_NEAR(a.y->ZoomMin(), 15, 1e-9);
    EXPECT_NEAR(a.y->ZoomMax(), 195, 1e-9);
    EXPECT_NEAR(a.y->ZoomMax() - a.y->ZoomMin(), 0.9 * w0, 1e-9);
    EXPECT_FALSE(a.x->IsZoomed()) << "only this axis";
    EXPECT_TRUE(a.d.scope->CanUndoZoom());
}

// --- the axes' toolbars on a painted scope ---------------------------------------

bool HasColor(const QImage& Image, const TRect& R, TColor Color)
{
    for (int y = R.Top; y < R.Bottom; ++y)
        for (int x = R.Left; x < R.Right; ++x)
            if (FromQRgb(Image.pixel(x, y)) == Color) return true;
    return false;
}

void SendMouse(QWidget* Window, QEvent::Type Type, QPoint At, Qt::MouseButton Button)
{
    const Qt::MouseButtons buttons = Type == QEvent::MouseButtonPress ? Qt::MouseButtons(Button) : Qt::NoButton;
    QMouseEvent event(Type, QPointF(At), QPointF(Window->mapToGlobal(At)), Button, buttons, Qt::NoModifier);
    QApplication::sendEvent(Window, &event);
}

QPoint CentreOf(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

void Click(QWidget* Window, const TRect& Cell)
{
    SendMouse(Window, QEvent::MouseMove, CentreOf(Cell), Qt::NoButton);
    SendMouse(Window, QEvent::MouseButtonPress, CentreOf(Cell), Qt::LeftButton);
    SendMouse(Window, QEvent::MouseButtonRelease, CentreOf(Cell), Qt::LeftButton);
}

TEST(AxisToolBars, EachAxisMakesItsToolbarRightAfterItself)
{
    FakeDisplay d;
    TNZScope* scope = d.scope;
    TNZDisplayComponents& c = scope->Components();
    // The display toolbar, the title, the legend, each main axis followed by
    // its toolbar, then the data view.
    ASSERT_EQ(c.Count(), 8);
    EXPECT_EQ(c[0], scope->ToolBar());
    EXPECT_EQ(c[1], scope->Title());
    EXPECT_EQ(c[2], scope->Legend());
    EXPECT_EQ(c[3], scope->XAxis());
    EXPECT_EQ(c[4], scope->XAxis()->ToolBar());
    EXPECT_EQ(c[5], scope->YAxis());
    EXPECT_EQ(c[6], scope->YAxis()->ToolBar());
    EXPECT_EQ(c[7], scope->DataView());
    EXPECT_EQ(scope->XAxis()->ToolBar()->Axis(), scope->XAxis());
    // An additional axis and its toolbar come and go with their item.
    auto* item = scope->YAxis()->AdditionalAxes()->Add();
    ASSERT_EQ(c.Count(), 10);
    EXPECT_EQ(c[8], item->Axis());
    EXPECT_EQ(c[9], item->Axis()->ToolBar());
    EXPECT_EQ(item->Axis()->ToolBar()->GetLayoutMode(), 4) << "one column beside a vertical axis";
    EXPECT_EQ(scope->XAxis()->ToolBar()->GetLayoutMode(), 1) << "one row along a horizontal one";
    delete item;
    EXPECT_EQ(c.Count(), 8);
    EXPECT_EQ(scope->Axes().size(), 2u);
}

TEST(AxisToolBars, ShownOverTheirAxisAndClickedThroughTheWindow)
{
    scopefix::PlacedScope s(521, 281);
    QWidget* window = s.scope->Handle();
    TNZScopeXAxis* x = s.scope->XAxis();
    TNZScopeYAxis* y = s.scope->YAxis();
    s.Paint();
    const TRect viewRect = s.scope->DataView()->DrawRect();
    auto cells = [](TNZAxisToolBar* bar) {
        std::vector<TRect> out;
        for (const auto& placed : bar->PlacedButtons())
            out.push_back(placed.Cell);
        return out;
    };
    std::vector<TRect> xCells = cells(x->ToolBar());
    ASSERT_EQ(xCells.size(), 4u);
    // The X toolbar: one row at the data view's left, 3 above the axis's bottom.
    EXPECT_EQ(xCells[0].Left, viewRect.Left);
    EXPECT_EQ(xCells[0].Bottom, x->DrawRect().Bottom - 3);
    EXPECT_EQ(xCells[1].Left, xCells[0].Right + 1);
    EXPECT_EQ(xCells[1].Top, xCells[0].Top);

    // Auto-hiding: nothing of it while the mouse is elsewhere. The glyphs
    // of enabled buttons are yellow, nothing else on the scope is.
    QImage picture = s.Paint();
    EXPECT_FALSE(HasColor(picture, x->ToolBar()->DrawRect(), clYellow));

    // Over the axis: zoom in and out enabled, zoom off not (the axis is not zoomed).
    SendMouse(window, QEvent::MouseMove, QPoint(viewRect.Right - 20, x->DrawRect().Top + 5), Qt::NoButton);
    ASSERT_TRUE(x->MouseIsInView());
    picture = s.Paint();
    testsupport::SavePicture(picture, "axis_toolbar_shown");
    EXPECT_TRUE(HasColor(picture, xCells[0], clYellow)) << "zoom in";
    EXPECT_TRUE(HasColor(picture, xCells[1], clYellow)) << "zoom out";
    EXPECT_FALSE(HasColor(picture, xCells[2], clYellow)) << "zoom off is disabled";
    EXPECT_TRUE(HasColor(picture, xCells[2], clGreen)) << "and drawn in the disabled colour";
    EXPECT_TRUE(HasColor(picture, xCells[3], clYellow)) << "one-direction zoom";
    // Never in print-outs.
    TBitmap print(521, 281, pf32bit);
    ASSERT_TRUE(s.scope->DrawToCanvas(print.Canvas(), true));
    EXPECT_FALSE(HasColor(print.Image(), x->ToolBar()->DrawRect(), clYellow));

    // Zoom in halves the axis's window about its centre, as an undo step.
    const double min0 = x->TickZoomedMin(), max0 = x->TickZoomedMax();
    Click(window, xCells[0]);
    ASSERT_TRUE(x->IsZoomed());
    EXPECT_NEAR(x->TickZoomedMax() - x->TickZoomedMin(), (max0 - min0) / 2, 1e-9 * (max0 - min0));
    EXPECT_NEAR(x->TickZoomedMax() + x->TickZoomedMin(), max0 + min0, 1e-9 * (max0 - min0));
    EXPECT_FALSE(y->IsZoomed()) << "the other axis stays";
    EXPECT_TRUE(s.scope->CanUndoZoom());
    picture = s.Paint();
    EXPECT_TRUE(HasColor(picture, xCells[2], clYellow)) << "zoom off is enabled on a zoomed axis";
    // Zoom off.
    Click(window, xCells[2]);
    EXPECT_FALSE(x->IsZoomed());
    // Zoom out doubles the window.
    Click(window, xCells[1]);
    ASSERT_TRUE(x->IsZoomed());
    EXPECT_GE(x->ZoomMax() - x->ZoomMin(), max0 - min0);
    s.scope->UndoZoom();
    EXPECT_FALSE(x->IsZoomed());
    s.scope->UndoZoom();
    EXPECT_TRUE(x->IsZoomed()) << "undo brings back the zoomed-in window";
    EXPECT_NEAR(x->TickZoomedMax() - x->TickZoomedMin(), (max0 - min0) / 2, 1e-9 * (max0 - min0));

    // The Y toolbar: one column at the data view's top; its fourth button
    // turns the display's zoom to the Y direction and is then disabled.
    std::vector<TRect> yCells = cells(y->ToolBar());
    ASSERT_EQ(yCells.size(), 4u);
    EXPECT_EQ(yCells[0].Top, viewRect.Top);
    EXPECT_EQ(yCells[1].Top, yCells[0].Bottom + 1);
    EXPECT_EQ(yCells[1].Left, yCells[0].Left);
    SendMouse(window, QEvent::MouseMove, QPoint(y->DrawRect().Left + 5, viewRect.Bottom - 10), Qt::NoButton);
    picture = s.Paint();
    EXPECT_TRUE(HasColor(picture, yCells[3], clYellow));
    EXPECT_FALSE(HasColor(picture, xCells[0], clYellow)) << "the X toolbar hides again";
    Click(window, yCells[3]);
    EXPECT_EQ(s.scope->Zooming()->Mode(), zmYAxis);
    picture = s.Paint();
    EXPECT_FALSE(HasColor(picture, yCells[3], clYellow));
    Click(window, yCells[3]);
    EXPECT_EQ(s.scope->Zooming()->Mode(), zmYAxis);

    // Without auto-hiding the toolbar shows wherever the mouse is.
    x->ToolBar()->SetAutoHide(false);
    SendMouse(window, QEvent::MouseMove, CentreOf(viewRect), Qt::NoButton);
    picture = s.Paint();
    EXPECT_TRUE(HasColor(picture, xCells[0], clYellow));
    // A hidden axis shows no toolbar and takes no clicks on it.
    x->SetVisible(false);
    EXPECT_FALSE(x->ToolBar()->IsVisible());
}

TEST(AxisToolBars, TheUsersCursorSurvivesTheCaptionAndTheToolbar)
{
    scopefix::PlacedScope s(521, 281);
    QWidget* window = s.scope->Handle();
    TNZScopeXAxis* x = s.scope->XAxis();
    s.scope->SetCursor(crCross);
    s.Paint();
    const TRect caption = x->CaptionRect(s.scope->GetDrawCanvas(), false);
    const TRect cell = x->ToolBar()->PlacedButtons().at(0).Cell;
    SendMouse(window, QEvent::MouseMove, CentreOf(caption), Qt::NoButton);
    ASSERT_TRUE(x->LabelButtonShown());
    EXPECT_EQ(s.scope->Cursor(), crHandPoint) << "the caption button's cursor";
    // Straight from the caption onto the axis's toolbar, then off both.
    SendMouse(window, QEvent::MouseMove, CentreOf(cell), Qt::NoButton);
    EXPECT_EQ(s.scope->Cursor(), crHandPoint) << "the toolbar's cursor";
    EXPECT_EQ(s.scope->StoredCursor(), crCross) << "shown, never stored";
    SendMouse(window, QEvent::MouseMove, CentreOf(s.scope->DataView()->DrawRect()), Qt::NoButton);
    EXPECT_EQ(s.scope->Cursor(), crCross);
    // Leaving the control from the toolbar gives the user's cursor back too.
    SendMouse(window, QEvent::MouseMove, CentreOf(cell), Qt::NoButton);
    s.scope->NotifyMouseLeave();
    EXPECT_EQ(s.scope->Cursor(), crCross);
    EXPECT_EQ(s.scope->StoredCursor(), crCross);
}

} // namespace

} // namespace axis_drawing_test
