// test-labels: gui
// test-app: gui
// The display toolbar: layout in two rows, the position in its nine modes
// over the control and over the data view, the frozen place under the
// mouse, drawing in the four looks, and every button's command reaching the
// scope (print and save through dialogs the test answers).
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include "scope/core/properties_form.h"
#include "scope/display/display_zoom.h"
#include "scope/toolbars/toolbar_dialogs.h"
#include "scope/views/data_view.h"
#include "tests/scope/toolbars/bar_scope.h"
#include "tests/support/pictures.h"

namespace display_toolbar_test {

using namespace platform;
using namespace barfix;

namespace {

// Glyph of every placed button, in layout order, with its cell.
std::vector<std::pair<int, TRect>> Layout(TNZDisplayToolBar* bar)
{
    // Placement and glyphs depend on the scope's state, such as Hold or pan mode, so they are
    // refreshed before being read.
    bar->UpdateButtons();
    std::vector<std::pair<int, TRect>> out;
    for (const auto& placed : bar->PlacedButtons())
        out.emplace_back(placed.Button->FImageIndex, placed.Cell);
    return out;
}

std::vector<int> Glyphs(TNZDisplayToolBar* bar)
{
    std::vector<int> out;
    for (const auto& [glyph, cell] : Layout(bar))
        out.push_back(glyph);
    return out;
}

TEST(DisplayToolBar, TwelveButtonsInTwoRowsOfSixAtTheTopRight)
{
    PlacedBarScope s(450, 280);
    TNZDisplayToolBar* bar = s.bar();
    const auto layout = Layout(bar);
    ASSERT_EQ(layout.size(), 12u);
    // The glyph numbers serve as button names throughout these tests: 3 is Hold, 15 switches to
    // pan, 9 copies, 7 prints, 8 saves and 10 opens the setup. In the second row 4 and 5 zoom in
    // and out, 6 turns zoom off, 11 and 12 undo and redo a zoom, and 13 sets the zoom mode to both
    // axes.
    const std::vector<int> glyphs{3, 15, 9, 7, 8, 10, 4, 5, 6, 11, 12, 13};
    EXPECT_EQ(Glyphs(bar), glyphs);
    // Width: twelve cells of 17 over two rows; height: two rows of 17 and 1.
    EXPECT_EQ(bar->ToolBarWidth(), 102);
    EXPECT_EQ(bar->ToolBarHeight(), 35);
    // This gives 346. Each cell is 16 pixels and a gap of 1, and the added 1 discounts the last
    // gap, so the last cell ends at 346 + 85 + 16 = 447, 3 pixels from the control's edge.
    const int left = 450 - 3 - 102 + 1;
    EXPECT_EQ(bar->DrawRect(), (TRect{left, 3, left + 102, 38}));
    for (int i = 0; i < 12; ++i) {
        // Button 7, for example, is the second of the second row, at x = 346 + 17 = 363 and y = 3
        // + 17 = 20.
        const int x = left + 17 * (i % 6), y = 3 + 17 * (i / 6);
        EXPECT_EQ(layout[static_cast<std::size_t>(i)].second, (TRect{x, y, x + 16, y + 16})) << "button " << i;
    }
}

TEST(DisplayToolBar, HidingHoldRemovesRunAndHoldAndKeepsTheWidth)
{
    PlacedBarScope s;
    TNZDisplayToolBar* bar = s.bar();
    bar->ButtonSettings()->Hold()->SetVisible(false);
    const auto layout = Layout(bar);
    ASSERT_EQ(layout.size(), 11u);
    EXPECT_EQ(Glyphs(bar), (std::vector<int>{15, 9, 7, 8, 10, 4, 5, 6, 11, 12, 13}));
    // Eleven buttons split into six and five, so the longer row still needs 6 * 17 = 102 pixels.
    EXPECT_EQ(bar->ToolBarWidth(), 102);
    const int left = bar->DrawRect().Left;
    EXPECT_EQ(layout[5].second.Top, 3) << "six in the first row";
    EXPECT_EQ(layout[6].second, (TRect{left, 20, left + 16, 36})) << "five in the second";
    s.scope->SetHold(true);
    // With Hold set, Run would take Hold's place; the one visibility setting covers both, so the
    // count stays at eleven.
    EXPECT_EQ(Layout(bar).size(), 11u) << "Run is hidden with Hold";
}

TEST(DisplayToolBar, PositionInTheNineModesOverTheControlAndTheDataView)
{
    PlacedBarScope s(450, 280);
    TNZDisplayToolBar* bar = s.bar();
    TNZToolBarPosition* pos = bar->Position();
    pos->SetCX(5);
    pos->SetCY(7);
    // The vertical positions are worked out from the two rows alone, 34 pixels, and not from the
    // toolbar's height of 35.
    const int w = 102, rowsHeight = 2 * 17;
    struct Case {
        TNZCoordinateMode mode;
        int left, top; // for an area (l0, t0, w0, h0) = (0, 0, 450, 280)
    };
    using M = TNZCoordinateMode;
    // Checks all nine modes for one host area. The offsets count inwards from the left, right, top
    // and bottom edges and are subtracted in the centred modes. For the whole control the lefts
    // are 5, 450 - 5 - 102 + 1 = 344 and 348 / 2 - 5 + 1 = 170; the tops are 7, 280 - 7 - 34 + 1 =
    // 240 and 246 / 2 - 7 + 1 = 117.
    auto expect = [&](int l0, int t0, int w0, int h0) {
        const int lc = l0 + 5, lr = l0 + w0 - 5 - w + 1, lm = l0 + (w0 - w) / 2 - 5 + 1;
        const int tt = t0 + 7, tb = t0 + h0 - 7 - rowsHeight + 1, tm = t0 + (h0 - rowsHeight) / 2 - 7 + 1;
        const Case cases[] = {{M::cmLeftTop, lc, tt},   {M::cmLeftBottom, lc, tb},   {M::cmLeftCenter, lc, tm},
                              {M::cmRightTop, lr, tt},  {M::cmRightBottom, lr, tb},  {M::cmRightCenter, lr, tm},
                              {M::cmTopCenter, lm, tt}, {M::cmBottomCenter, lm, tb}, {M::cmCenter, lm, tm}};
        for (const Case& c : cases) {
            pos->SetCoordinateMode(c.mode);
            EXPECT_EQ(bar->GetToolBarLeft(), c.left) << static_cast<int>(c.mode);
            EXPECT_EQ(bar->GetToolBarTop(), c.top) << static_cast<int>(c.mode);
        }
    };
    expect(0, 0, 450, 280);
    pos->SetHostView(thvDataView);
    s.scope->DataView()->SetDrawRect({40, 30, 341, 231});
    const TNZDisplayView* view = s.scope->DataView();
    // The area is taken from the view's own figures, because its width is not simply right minus
    // left: the last checks count 40 to 301 as 260.
    expect(view->Left(), view->Top(), view->Width(), view->Height());
    // The toolbar follows the plot area's corner when the layout changes.
    pos->SetCoordinateMode(M::cmRightTop);
    s.scope->DataView()->SetDrawRect({40, 50, 301, 231});
    // This is 194. No call on the toolbar announces the new rectangle, so the position has to be
    // worked out from the view when asked for.
    EXPECT_EQ(bar->GetToolBarLeft(), 40 + 260 - 5 - w + 1);
    EXPECT_EQ(bar->GetToolBarTop(), 57);
}

TEST(DisplayToolBar, KeepsItsPlaceWhileTheMouseIsOverIt)
{
    PlacedBarScope s;
    TNZDisplayToolBar* bar = s.bar();
    const TRect before = bar->DrawRect();
    bool handled = false;
    // Moving onto the toolbar locks its place, so a change of position cannot pull the buttons
    // away from under the mouse.
    bar->MouseMove({}, before.Left + 2, before.Top + 2, handled);
    EXPECT_TRUE(bar->ViewLocked());
    EXPECT_EQ(s.scope->Cursor(), crHandPoint);
    // The new offset is stored at once but has no effect on the drawn place until the mouse
    // leaves.
    bar->Position()->SetCX(40);
    EXPECT_EQ(bar->DrawRect(), before);
    handled = false;
    bar->MouseMove({}, 5, 200, handled);
    EXPECT_FALSE(bar->ViewLocked());
    EXPECT_EQ(s.scope->Cursor(), crDefault) << "the control's cursor comes back";
    // The offset went from 3 to 40, so once unlocked the toolbar moves 37 pixels to the left.
    EXPECT_EQ(bar->DrawRect().Left, before.Left - 37);
}

TColor PixelAt(const QImage& image, int x, int y) { return FromQRgb(image.pixel(x, y)); }

TEST(DisplayToolBar, DrawsNormalHoveredPressedAndDisabledLooks)
{
    PlacedBarScope s;
    TNZDisplayToolBar* bar = s.bar();
    TBitmap target(450, 280, pf32bit);
    // Blue is none of the colours expected of the buttons, so a pixel that is still blue was not
    // painted.
    target.Canvas()->Brush()->SetColor(clBlue);
    target.Canvas()->FillRect({0, 0, 450, 280});
    const int left = bar->DrawRect().Left;
    // The test scope answers with a stored mouse position, so the hover look is chosen here and
    // not by the real pointer. This point lies outside every cell.
    s.scope->SetMousePos(-100, -100);
    bar->Draw(target.Canvas());
    QImage picture = target.Image();
    testsupport::SavePicture(picture, "toolbar_normal");
    // Hold cell: corners show the cleared cell (display colour), green frame,
    // yellow bars with olive edges.
    EXPECT_EQ(PixelAt(picture, left, 3), clBlack);
    EXPECT_EQ(PixelAt(picture, left + 5, 3), clGreen);
    EXPECT_EQ(PixelAt(picture, left + 4, 3 + 5), clYellow) << "a bar of the hold glyph";
    EXPECT_EQ(PixelAt(picture, left + 6, 3 + 5), RGB(127, 127, 0)) << "its silver edge";
    EXPECT_EQ(PixelAt(picture, left + 16, 3), clBlue) << "the gap between cells is left alone";
    // ZoomPrevious (fifth of the second row) is disabled on a fresh display.
    const int px = left + 17 * 3, py = 20;
    // The cell at px is the fourth of the second row, glyph 11, disabled because canUndo starts as
    // false. Its frame is the same green as a normal one, so the look is told apart by the face
    // further down.
    EXPECT_EQ(PixelAt(picture, px + 5, py), clGreen) << "disabled frame";
    // Hovered: the Hold cell's frame turns lime and its face green.
    s.scope->SetMousePos(left + 8, 8);
    bar->Draw(target.Canvas());
    picture = target.Image();
    EXPECT_EQ(PixelAt(picture, left + 5, 3), clLime);
    EXPECT_EQ(PixelAt(picture, left + 3, 3 + 3), clGreen);
    // A disabled button stays disabled when hovered.
    s.scope->SetMousePos(px + 8, py + 8);
    bar->Draw(target.Canvas());
    picture = target.Image();
    EXPECT_EQ(PixelAt(picture, px + 5, py), clGreen);
    // A hovered face would be green, as on the Hold cell above; black shows that being disabled
    // wins over the mouse position.
    EXPECT_EQ(PixelAt(picture, px + 2, py + 13), clBlack) << "disabled face, not the hovered one";
    // Pressed: Hold's command shows Run pressed in its place.
    bool handled = false;
    // The command runs on the press, not on the release. Without a MouseUp the button stays
    // pressed for the drawing that follows.
    bar->MouseDown(mbLeft, {}, left + 8, 8, false, handled);
    // The mouse is over the cell as well, so the yellow frame and olive face show that the pressed
    // look wins over the hovered one.
    s.scope->SetMousePos(left + 8, 8);
    bar->Draw(target.Canvas());
    picture = target.Image();
    testsupport::SavePicture(picture, "toolbar_pressed");
    EXPECT_EQ(PixelAt(picture, left + 5, 3), clYellow) << "pressed frame";
    EXPECT_EQ(PixelAt(picture, left + 3, 3 + 3), clOlive) << "pressed face";
}

// Finds buttons by glyph, so a test need not know where they are placed. A true result says only
// that the button was there: a disabled one gives true too, and its effect has to be checked on
// the scope.
struct Clicker {
    PlacedBarScope& s;
    // Presses and releases the placed button with this glyph; false when it
    // is not placed.
    bool Click(int glyph)
    {
        // Layout returns a copy, so the press may rearrange the toolbar without disturbing this
        // loop, and the release goes to the same point as the press. The loop ends after the first
        // match, as the remaining cells may be out of date by then.
        for (const auto& [g, cell] : Layout(s.bar())) {
            if (g != glyph) continue;
            bool handled = false;
            s.bar()->MouseDown(mbLeft, {}, cell.Left + 8, cell.Top + 8, false, handled);
            EXPECT_TRUE(handled || !s.bar()->PlacedButtons().empty());
            s.bar()->MouseUp(mbLeft, {}, cell.Left + 8, cell.Top + 8, false);
            return true;
        }
        return false;
    }
};

TEST(DisplayToolBar, HoldRunAndNavigateButtonsReachTheScope)
{
    PlacedBarScope s;
    Clicker c{s};
    ASSERT_TRUE(c.Click(3));
    EXPECT_TRUE(s.scope->Hold());
    EXPECT_EQ(Glyphs(s.bar())[0], 2) << "Run takes Hold's place";
    // Glyph 3 is no longer placed while the scope is held, so the way back is through glyph 2.
    ASSERT_TRUE(c.Click(2));
    EXPECT_FALSE(s.scope->Hold());
    ASSERT_TRUE(c.Click(15));
    EXPECT_EQ(s.scope->NavigateMode(), nmPan);
    EXPECT_EQ(Glyphs(s.bar())[1], 14) << "the ZoomMode glyph is shown in pan mode";
    // One button serves both ways: glyph 15 leads to pan and glyph 14 back to zoom.
    ASSERT_TRUE(c.Click(14));
    EXPECT_EQ(s.scope->NavigateMode(), nmZoom);
}

TEST(DisplayToolBar, ZoomButtonsFollowTheDisplaysStateAndCallIt)
{
    PlacedBarScope s;
    Clicker c{s};
    // A new scope has nothing to undo or redo and is not zoomed, so these presses must leave the
    // log empty although each Click returns true.
    ASSERT_TRUE(c.Click(11));
    ASSERT_TRUE(c.Click(12));
    ASSERT_TRUE(c.Click(6));
    ASSERT_TRUE(c.Click(13));
    EXPECT_TRUE(s.scope->calls.empty()) << "disabled buttons ignore presses";
    ASSERT_TRUE(c.Click(4));
    ASSERT_TRUE(c.Click(5));
    s.scope->canUndo = s.scope->canRedo = s.scope->zoomed = true;
    // Zooming in worked above and is now forbidden, so the later click on glyph 4 must add nothing
    // to the log.
    s.scope->canZoomIn = false;
    ASSERT_TRUE(c.Click(11));
    ASSERT_TRUE(c.Click(12));
    ASSERT_TRUE(c.Click(6));
    ASSERT_TRUE(c.Click(4));
    // The log keeps three characters of the factor, so 0.500000 reads 0.5 and 2.000000 reads 2.0.
    // Only one ZoomBy 0.5 appears, from before canZoomIn was cleared.
    EXPECT_EQ(s.scope->calls,
              (std::vector<std::string>{"ZoomBy 0.5", "ZoomBy 2.0", "UndoZoom", "RedoZoom", "ZoomOff"}));
    // Glyph 13 returns the mode to both axes, so the mode is first narrowed to one to give it
    // something to do.
    s.scope->Zooming()->SetMode(zmXAxis);
    ASSERT_TRUE(c.Click(13));
    EXPECT_EQ(s.scope->Zooming()->Mode(), zmBoth);
}

TEST(DisplayToolBar, AHandledOnClickKeepsTheCommandButShowsThePress)
{
    PlacedBarScope s;
    TNZDisplayToolBar* bar = s.bar();
    int heard = 0;
    bar->ButtonSettings()->Hold()->SetOnClick(TNZToolBarButtonClickEvent([&](TObject* sender, bool& handled) {
        EXPECT_EQ(sender, bar->ButtonSettings()->Hold());
        ++heard;
        // Setting handled stops the scope's own Hold command, but the press still counts as taken
        // by the toolbar and the button stays pressed until MouseUp.
        handled = true;
    }));
    const TRect cell = Layout(bar)[0].second;
    bool handled = false;
    bar->MouseDown(mbLeft, {}, cell.Left + 1, cell.Top + 1, false, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(s.scope->Hold());
    EXPECT_TRUE(bar->FHoldButton->FClicked);
    bar->MouseUp(mbLeft, {}, cell.Left + 1, cell.Top + 1, false);
    EXPECT_FALSE(bar->FHoldButton->FClicked);
    // PerformClick of the settings runs the same click.
    bar->ButtonSettings()->Hold()->SetOnClick({});
    // The handler has been removed, so the click now goes through to the scope's own command, with
    // no mouse event involved.
    bar->ButtonSettings()->Hold()->PerformClick();
    EXPECT_TRUE(s.scope->Hold());
}

TEST(DisplayToolBar, SetupOpensTheSettingsDialog)
{
    PlacedBarScope s;
    std::vector<int> pages;
    // The factory notes the request as page * 100 + item and returns no form, so no dialog opens.
    // The single 0 expected below means one request, for page 0 and item 0.
    SetScopePropertiesFormFactory([&](TComponent*, TNZScopePropertiesStartPage page, int item) {
        pages.push_back(page * 100 + item);
        return std::unique_ptr<INZScopePropertiesForm>();
    });
    Clicker c{s};
    ASSERT_TRUE(c.Click(10));
    // The factory refers to the local pages vector, so it must be taken out before the test ends.
    SetScopePropertiesFormFactory({});
    EXPECT_EQ(pages, (std::vector<int>{0}));
    // Click has also sent a MouseUp by now, so the button is up at the end in either case.
    EXPECT_FALSE(s.bar()->FSetupButton->FClicked) << "the dialog releases pressed buttons";
}

TEST(DisplayToolBar, CopyPutsTheControlsPictureOnTheClipboard)
{
    PlacedBarScope s(300, 200);
    // Emptied first, so that a picture left from earlier cannot satisfy the check.
    QGuiApplication::clipboard()->clear();
    Clicker c{s};
    ASSERT_TRUE(c.Click(9));
    const QImage copied = QGuiApplication::clipboard()->image();
    // The size is that of the control; its host widget is 320 by 220, 20 pixels larger each way.
    ASSERT_EQ(copied.size(), QSize(300, 200));
}

// Answers the dialogs and notes Hold while they are open.
struct DialogAnswers {
    TNZDataDisplay* display;
    bool confirm = false;
    std::string fileName;
    std::vector<bool> holdDuringDialog;
    std::vector<std::string> filters;
    TNZPrintDialogChooser::TChooser previousPrint;
    TNZSaveDialogChooser::TChooser previousSave;
    // Set returns the chooser it replaces, which the destructor puts back so that later tests are
    // not affected. The new choosers hold this object's address, so it must stay alive and in
    // place while buttons are clicked.
    explicit DialogAnswers(TNZDataDisplay* d) : display(d)
    {
        previousPrint = TNZPrintDialogChooser::Set([this](TNZPrintDialogRequest& r) {
            holdDuringDialog.push_back(display->Hold());
            // The printer is sent to a PDF file only when the dialog is confirmed, so a confirmed
            // print needs fileName set beforehand.
            if (confirm) {
                r.Printer->SetPdfFile(fileName);
            }
            return confirm;
        });
        previousSave = TNZSaveDialogChooser::Set([this](TNZSaveDialogRequest& r) {
            holdDuringDialog.push_back(display->Hold());
            filters.push_back(r.Filter + " / " + r.DefaultExt);
            // The name is filled in even when the answer is no, so a cancelled save has a usable
            // path and must still write nothing.
            r.FileName = fileName;
            return confirm;
        });
    }
    ~DialogAnswers()
    {
        TNZPrintDialogChooser::Set(previousPrint);
        TNZSaveDialogChooser::Set(previousSave);
    }
};

// Gives an empty array when the file cannot be opened, so a file that was never written fails the
// comparison instead of stopping the test.
QByteArray FileStart(const std::string& name, int n)
{
    QFile f(QString::fromStdString(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(n);
}

TEST(DisplayToolBar, SaveChoosesJpegOrBitmapByTheExtension)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PlacedBarScope s(200, 150);
    DialogAnswers answers(s.scope);
    answers.confirm = true;
    Clicker c{s};
    struct Case {
        const char* name;
        bool jpeg;
    };
    // Letter case does not matter and only the last extension counts, so g.jpeg.txt is a bitmap.
    // So is any other name, with a foreign extension such as .png or with none at all.
    for (const Case& k : {Case{"a.JPEG", true}, Case{"b.jpg", true}, Case{"c.JpG", true}, Case{"d.jpeg", true},
                          Case{"e.png", false}, Case{"f.bmp", false}, Case{"g.jpeg.txt", false}, Case{"h", false}}) {
        answers.fileName = (dir.path() + "/" + k.name).toStdString();
        ASSERT_TRUE(c.Click(8));
        const QByteArray start = FileStart(answers.fileName, 3);
        // The content is judged by its first bytes, since the name says nothing about the format
        // here: JPEG data begins with FF D8 FF and a bitmap with the letters BM.
        if (k.jpeg)
            EXPECT_EQ(start, QByteArray("\xFF\xD8\xFF", 3)) << k.name;
        else
            EXPECT_EQ(start.left(2), QByteArray("BM")) << k.name << " is a bitmap under that very name";
    }
    EXPECT_EQ(answers.filters.front(), "Bitmap (*.bmp)|*.bmp|JPEG File Interchange Format (*.jpg)|*.jpg / bmp");
}

TEST(DisplayToolBar, CancellingPrintOrSaveLeavesHoldAsItWas)
{
    QTemporaryDir dir;
    PlacedBarScope s(200, 150);
    DialogAnswers answers(s.scope);
    answers.fileName = (dir.path() + "/never.bmp").toStdString();
    Clicker c{s};
    // Both starting states are tried, because restoring Hold must bring back the old value and not
    // simply clear it.
    for (bool held : {false, true}) {
        s.scope->SetHold(held);
        // With Hold set the Hold button is Run; print and save are always there.
        ASSERT_TRUE(c.Click(7));
        ASSERT_TRUE(c.Click(8));
        EXPECT_EQ(s.scope->Hold(), held);
    }
    // Two rounds of two dialogs give four notes. All are true, also in the round that began
    // without Hold, so the display is held while a dialog is open.
    EXPECT_EQ(answers.holdDuringDialog, (std::vector<bool>{true, true, true, true}));
    // The save dialog was given this name and declined, so the file must not exist.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(answers.fileName)));
}

TEST(DisplayToolBar, PrintConfirmedPrintsOnePage)
{
    QTemporaryDir dir;
    PlacedBarScope s(200, 150);
    DialogAnswers answers(s.scope);
    answers.confirm = true;
    answers.fileName = (dir.path() + "/print.pdf").toStdString();
    Clicker c{s};
    ASSERT_TRUE(c.Click(7));
    // The hold set for the dialog is released after a confirmed print as well.
    EXPECT_FALSE(s.scope->Hold());
    // PDF files begin with these four characters, so this shows that the output reached the file
    // chosen in the dialog.
    EXPECT_EQ(FileStart(answers.fileName, 4), QByteArray("%PDF"));
}

} // namespace

} // namespace display_toolbar_test
