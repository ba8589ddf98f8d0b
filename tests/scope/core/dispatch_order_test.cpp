// test-labels: gui
// test-app: gui
// The display hands the window's mouse, wheel and keys to its components,
// driven by synthetic Qt events: moves and presses reach toolbars first and
// then the others from the front-most, a press stops at the first component
// that takes it, a release reaches every component, a wheel step reaches the
// components under it and then zooms the display when it is over the data
// view; and the value-label templates.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "scope/axes/scope_axes.h"
#include "scope/display/display_zoom.h"
#include "tests/scope/core/scope_fixtures.h"
#include "tests/scope/support/fake_display.h"

namespace dispatch_order_test {

using namespace platform;
using namespace scopefix;

namespace {

// A component at a fixed place that logs what reaches it ("A move",
// "A down in", "A up out", "A wheel"); it takes a press when told to.
class TRecComponent : public TNZDisplayComponent {
public:
    TRecComponent(TNZDataDisplay* ADisplay, Log* ALog, std::string AName, TRect ARect, bool AToolBar = false)
        : TNZDisplayComponent(ADisplay), log(ALog), name(std::move(AName)), rect(ARect), toolbar(AToolBar)
    {}
    Log* log;
    std::string name;
    TRect rect;
    bool toolbar;
    bool visible = true;
    bool takesPress = false;
    TRect DoGetDrawRect() const override { return rect; }
    bool IsVisible() const override { return visible; }
    bool IsToolBar() const override { return toolbar; }
    void MouseMove(TShiftState Shift, int X, int Y, bool& AHandled) override
    {
        log->push_back(name + " move");
        TNZDisplayComponent::MouseMove(Shift, X, Y, AHandled);
    }
    void MouseDown(TMouseButton, TShiftState, int, int, bool AInView, bool& AHandled) override
    {
        log->push_back(name + (AInView ? " down in" : " down out"));
        if (takesPress && AInView) AHandled = true;
    }
    void MouseUp(TMouseButton, TShiftState, int, int, bool AInView) override
    {
        log->push_back(name + (AInView ? " up in" : " up out"));
    }
    void MouseWheelDown(TShiftState, const TPoint&) override { log->push_back(name + " wheel"); }
    void MouseWheelUp(TShiftState, const TPoint&) override { log->push_back(name + " wheel"); }
};

void SendMouse(QWidget* Window, QEvent::Type Type, QPoint At, Qt::MouseButton Button = Qt::NoButton)
{
    const Qt::MouseButtons buttons = Type == QEvent::MouseButtonPress ? Qt::MouseButtons(Button) : Qt::NoButton;
    QMouseEvent event(Type, QPointF(At), QPointF(Window->mapToGlobal(At)), Button, buttons, Qt::NoModifier);
    QApplication::sendEvent(Window, &event);
}

void SendWheel(QWidget* Window, QPoint At, int Notches)
{
    QWheelEvent event(QPointF(At), QPointF(Window->mapToGlobal(At)), QPoint(), QPoint(0, 120 * Notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Window, &event);
}

void SendKey(QWidget* Window, int Key, const char* Text)
{
    QKeyEvent event(QEvent::KeyPress, Key, Qt::NoModifier, Text);
    QApplication::sendEvent(Window, &event);
}

// A painted 400 × 300 scope with a toolbar T, then A, B over the middle of
// the data view and F elsewhere in it, made in that order.
struct Dispatch {
    PlacedScope s{400, 300};
    QWidget* window;
    Log log;
    TRect view;
    QPoint mid;
    std::unique_ptr<TRecComponent> t, a, b, f;
    Dispatch()
    {
        s.Paint();
        window = s.scope->Handle();
        view = s.scope->DataView()->DrawRect();
        mid = {(view.Left + view.Right) / 2, (view.Top + view.Bottom) / 2};
        const TRect middle{mid.x() - 20, mid.y() - 20, mid.x() + 20, mid.y() + 20};
        t = std::make_unique<TRecComponent>(s.scope, &log, "T", middle, true);
        a = std::make_unique<TRecComponent>(s.scope, &log, "A", middle);
        b = std::make_unique<TRecComponent>(s.scope, &log, "B", middle);
        f = std::make_unique<TRecComponent>(s.scope, &log, "F",
                                            TRect{view.Left + 2, view.Top + 2, view.Left + 12, view.Top + 12});
    }
    Log Take()
    {
        Log out;
        out.swap(log);
        return out;
    }
};

TEST(DisplayDispatch, MovesReachToolbarsFirstThenTheFrontMostComponent)
{
    Dispatch d;
    SendMouse(d.window, QEvent::MouseMove, d.mid);
    // Toolbars from the last to the first, then the others the same way.
    EXPECT_EQ(d.Take(), (Log{"T move", "F move", "B move", "A move"}));
    EXPECT_TRUE(d.t->MouseIsInView()) << "a visible toolbar wins over everything";
    EXPECT_FALSE(d.b->MouseIsInView());
    EXPECT_FALSE(d.a->MouseIsInView());
    EXPECT_FALSE(d.s.scope->DataView()->MouseIsInView());

    d.t->visible = false;
    SendMouse(d.window, QEvent::MouseMove, d.mid + QPoint(1, 0));
    EXPECT_EQ(d.Take(), (Log{"F move", "B move", "A move"})) << "a hidden toolbar hears nothing";
    EXPECT_TRUE(d.b->MouseIsInView()) << "the later of two overlapping components is in view";
    EXPECT_FALSE(d.a->MouseIsInView());
    EXPECT_FALSE(d.s.scope->DataView()->MouseIsInView());

    // Beside them the data view is in view, and B leaves its in-view state.
    SendMouse(d.window, QEvent::MouseMove, QPoint(d.view.Right - 30, d.view.Bottom - 30));
    EXPECT_FALSE(d.b->MouseIsInView());
    EXPECT_TRUE(d.s.scope->DataView()->MouseIsInView());
    // Over an axis only that axis is in view.
    SendMouse(d.window, QEvent::MouseMove, QPoint(d.s.scope->YAxis()->DrawRect().Left + 3, d.mid.y()));
    EXPECT_TRUE(d.s.scope->YAxis()->MouseIsInView());
    EXPECT_FALSE(d.s.scope->DataView()->MouseIsInView());
}

TEST(DisplayDispatch, APressStopsAtTheFirstComponentThatTakesIt)
{
    Dispatch d;
    d.t->takesPress = true;
    SendMouse(d.window, QEvent::MouseButtonPress, d.mid, Qt::LeftButton);
    EXPECT_EQ(d.Take(), (Log{"T down in"})) << "a press a toolbar takes reaches nobody else";
    EXPECT_FALSE(d.s.scope->DataView()->FLeftMouseDown) << "nor the data view";
    SendMouse(d.window, QEvent::MouseButtonRelease, d.mid, Qt::LeftButton);
    d.Take();

    // No toolbar takes it: the others from the front, until B takes it.
    d.t->takesPress = false;
    d.b->takesPress = true;
    SendMouse(d.window, QEvent::MouseButtonPress, d.mid, Qt::LeftButton);
    EXPECT_EQ(d.Take(), (Log{"T down in", "F down out", "B down in"}));
    EXPECT_FALSE(d.s.scope->DataView()->FLeftMouseDown);
    SendMouse(d.window, QEvent::MouseButtonRelease, d.mid, Qt::LeftButton);
    d.Take();

    // Nobody takes it: it goes on to the data view.
    d.b->takesPress = false;
    d.t->visible = false;
    SendMouse(d.window, QEvent::MouseButtonPress, d.mid, Qt::LeftButton);
    EXPECT_EQ(d.Take(), (Log{"F down out", "B down in", "A down in"})) << "hidden components are passed over";
    EXPECT_TRUE(d.s.scope->DataView()->FLeftMouseDown);
    SendMouse(d.window, QEvent::MouseButtonRelease, d.mid, Qt::LeftButton);
}

TEST(DisplayDispatch, AReleaseReachesEveryComponent)
{
    Dispatch d;
    d.t->visible = false;
    d.a->visible = false;
    SendMouse(d.window, QEvent::MouseButtonRelease, d.mid, Qt::LeftButton);
    // Hidden ones and those away from the point too, from the last to the first.
    EXPECT_EQ(d.Take(), (Log{"F up out", "B up in", "A up in", "T up in"}));
}

TEST(DisplayDispatch, AWheelStepReachesWhatIsUnderItThenZoomsOverTheDataView)
{
    Dispatch d;
    TNZScopeXAxis* x = d.s.scope->XAxis();
    TNZScopeYAxis* y = d.s.scope->YAxis();
    // Over the Y axis: only that axis zooms, as one undo step.
    const QPoint overY(y->DrawRect().Left + 3, d.mid.y());
    SendWheel(d.window, overY, 1);
    EXPECT_TRUE(d.Take().empty()) << "the components over the data view hear nothing";
    EXPECT_TRUE(y->IsZoomed());
    EXPECT_FALSE(x->IsZoomed()) << "the display did not zoom";
    EXPECT_TRUE(d.s.scope->CanUndoZoom());
    d.s.scope->UndoZoom();
    EXPECT_FALSE(y->IsZoomed());

    // Over the data view: every component under the point, from the first
    // to the last (toolbars are not set apart), then the display's zoom.
    SendWheel(d.window, d.mid, 1);
    EXPECT_EQ(d.Take(), (Log{"T wheel", "A wheel", "B wheel"}));
    EXPECT_TRUE(x->IsZoomed());
    EXPECT_TRUE(y->IsZoomed());
}

TEST(DisplayDispatch, KeyboardZoomOffLeavesOnlyTheKeyEvent)
{
    Dispatch d;
    const double min0 = d.s.scope->YAxis()->TickZoomedMin(), max0 = d.s.scope->YAxis()->TickZoomedMax();
    int keys = 0;
    d.s.scope->OnKeyPress = TKeyPressEvent([&](TObject*, char& key) {
        EXPECT_EQ(key, '+');
        ++keys;
    });
    d.s.scope->Zooming()->SetKeyboardZoom(false);
    SendKey(d.window, Qt::Key_Plus, "+");
    EXPECT_EQ(keys, 1);
    EXPECT_FALSE(d.s.scope->YAxis()->IsZoomed());
    EXPECT_FALSE(d.s.scope->CanUndoZoom());
    d.s.scope->Zooming()->SetKeyboardZoom(true);
    SendKey(d.window, Qt::Key_Plus, "+");
    EXPECT_EQ(keys, 2);
    TNZScopeYAxis* y = d.s.scope->YAxis();
    ASSERT_TRUE(y->IsZoomed());
    const double c = (min0 + max0) / 2, w = max0 - min0;
    EXPECT_NEAR(y->ZoomMin(), c - w / 4, 1e-9 * w) << "'+' halves the window about its centre";
    EXPECT_NEAR(y->ZoomMax(), c + w / 4, 1e-9 * w);
    d.s.scope->OnKeyPress = {};
    SendKey(d.window, Qt::Key_Minus, "-");
    EXPECT_NEAR(y->ZoomMin(), min0, 1e-9 * w) << "'-' doubles it";
    EXPECT_NEAR(y->ZoomMax(), max0, 1e-9 * w);
}

// --- value labels -----------------------------------------------------------------

// The main axes label a value as "x<v>" and "y<v>" with v printed as %g.
struct Labelled {
    FakeDisplay d;
    static std::string Text(const char* prefix, double v)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%s%g", prefix, v);
        return buffer;
    }
    Labelled()
    {
        d.scope->XAxis()->SetOnCustomLabel(
            TNZCustomAxisLabelEvent([](TObject*, double v, std::string& text) { text = Text("x", v); }));
        d.scope->YAxis()->SetOnCustomLabel(
            TNZCustomAxisLabelEvent([](TObject*, double v, std::string& text) { text = Text("y", v); }));
    }
};

struct LabelCase {
    const char* format;
    const char* defaultFormat;
    const char* expected;
};

TEST(ValueLabels, TemplatesExpand)
{
    Labelled l;
    const std::vector<LabelCase> cases{
        {"%X : %Y", "%X : %Y", "x1.5 : y2"},
        {"%x/%y", "", "x1.5/y2"},           // the letter is compared in upper case
        {"100%%", "", "100%"},              // a doubled percent sign gives one
        {"a%Qb%Zc", "", "abc"},             // another letter gives nothing
        {"end%", "", "end"},                // a trailing percent sign is dropped
        {"", "%X : %Y", "x1.5 : y2"},       // an empty template takes the default
        {"(%D)", "%Y", "(y2)"},             // %D inserts the default
        {"[%d] %X", "<%Y>", "[<y2>] x1.5"}, // ... expanded in turn
        {"plain", "%X", "plain"},
        {"", "", ""},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(l.d.scope->FormatValueLabel({}, c.format, 1.5, 2, c.defaultFormat), c.expected) << c.format;
    // A default that names itself finishes.
    EXPECT_EQ(l.d.scope->FormatValueLabel({}, "%D", 1.5, 2, "<%D>"), "<>");
}

TEST(ValueLabels, TheMouseHitLabelFollowsTheHighlightingsPointLabel)
{
    Labelled l;
    TNZScope* scope = l.d.scope;
    const TNZRealPoint value = scope->DataView()->ValuePoint();
    EXPECT_EQ(scope->FormatMouseHitLabel(), Labelled::Text("x", value.X) + " : " + Labelled::Text("y", value.Y))
        << "the point label's own template";
    scope->Highlighting()->MouseHitPoint()->PointLabel()->SetText("at %Y%%");
    EXPECT_EQ(scope->FormatMouseHitLabel(), "at " + Labelled::Text("y", value.Y) + "%");
    scope->Highlighting()->MouseHitPoint()->PointLabel()->SetText("");
    EXPECT_EQ(scope->FormatMouseHitLabel(), Labelled::Text("x", value.X) + " : " + Labelled::Text("y", value.Y))
        << "an empty template falls back to \"%X : %Y\"";
    // The custom handler may replace the text.
    scope->SetOnCustomMouseHitLabel(TNZScope::TNZCustomMouseLabelEvent(
        [&](TObject*, double, double, std::string&) { scope->SetLabelText("mine"); }));
    EXPECT_EQ(scope->GetMouseHitLabel(), "mine");
}

TEST(ValueLabels, ALabelNearTheTopRightCornerGoesBelowAndLeft)
{
    FakeDisplay d; // data view (40, 20) - (440, 220); text 6 a character, 10 high
    d.scope->Highlighting()->MouseHitPoint()->PointLabel()->SetText("abcd");
    const TNZScopeDataView* view = d.scope->DataView();
    const int w = 24, h = 10;
    // In the open the label sits right of and above the point.
    const TPoint open{200, 120};
    d.scope->DrawMouseHitLabel(d.Canvas(), open, true, nullptr);
    const std::string square = "Rectangle 198,118,203,123";
    EXPECT_EQ(d.calls, (std::vector<std::string>{square, "Rectangle 204,110,232,122", "TextOut 206,111 abcd"}));
    d.calls.clear();
    // Near the top right corner: it would pass the right edge and the top,
    // so it moves down by its height and left by its width + 11.
    const TPoint corner{view->Left() + view->Width() - 5, view->Top() + 3};
    d.scope->DrawMouseHitLabel(d.Canvas(), corner, true, nullptr);
    const int left = corner.X + 4 - (w + 11), top = corner.Y;
    ASSERT_EQ(d.calls.size(), 3u);
    EXPECT_EQ(d.calls[1], "Rectangle " + std::to_string(left) + "," + std::to_string(top) + "," +
                              std::to_string(left + w + 4) + "," + std::to_string(top + h + 2));
    EXPECT_LT(left + w + 4, corner.X) << "left of the point";
    EXPECT_GE(top, corner.Y) << "below it";
    d.calls.clear();
    // Without a visible label only the point's square.
    d.scope->DrawMouseHitLabel(d.Canvas(), open, false, nullptr);
    EXPECT_EQ(d.calls, (std::vector<std::string>{square}));
}

} // namespace

} // namespace dispatch_order_test
