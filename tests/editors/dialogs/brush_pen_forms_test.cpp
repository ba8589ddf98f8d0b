// test-labels: gui
// test-app: gui
// The brush and pen dialogs edit the object they are given in place and
// report every change; the colour step goes through a scripted chooser.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "data/common/nz_display_brush.h"
#include "editors/dialogs/brush_form.h"
#include "editors/dialogs/edit_in_place.h"
#include "editors/dialogs/pen_form.h"
#include "tests/editors/modal_step.h"

using namespace platform;

namespace {

// Answers the colour dialog: the colour to choose, or cancel; records the
// colour the dialog was preset with.
struct ScriptedColor {
    // Left empty, it stands for cancel: the chooser returns false and leaves the colour it was
    // passed alone.
    std::optional<TColor> Answer;
    std::vector<TColor> Presets;
    // Put back by the destructor, because the scripted chooser captures this object and must not
    // be called once it is gone.
    TColorDialog::TChooser Previous;

    ScriptedColor()
    {
        Previous = TColorDialog::SetChooser([this](TColor& Color) {
            // The parameter arrives holding the preset and leaves holding the choice, so it has to
            // be recorded before the answer overwrites it.
            Presets.push_back(Color);
            if (!Answer) return false;
            Color = *Answer;
            return true;
        });
    }
    ~ScriptedColor() { TColorDialog::SetChooser(Previous); }
};

// Deletes the form at the end of the scope, also when an ASSERT returns early. The tests declare
// it after the brush or pen, so the form goes first, while the object it edits still exists.
template <class F>
struct Owned {
    F* Form;
    ~Owned() { delete Form; }
    F* operator->() const { return Form; }
};

} // namespace

TEST(BrushForm, LoadsTheBrushAndListsTheStyles)
{
    TNZDisplayBrush brush;
    brush.SetStyle(bsCross);
    brush.SetColor(clRed);
    Owned<TNZBrushForm> form{new TNZBrushForm(nullptr, &brush)};
    EXPECT_EQ(form->Caption(), "Brush");
    EXPECT_EQ(form->BrushStyleComboBox->Items(),
              (std::vector<std::string>{"Solid", "Clear", "Horizontal", "Vertical", "FDiagonal", "BDiagonal", "Cross",
                                        "DiagCross"}));
    // The row index is the style's enum value, so the order of the list must follow the enum;
    // bsCross has to be the row named Cross, index 6.
    EXPECT_EQ(form->BrushStyleComboBox->ItemIndex(), int(bsCross));
    EXPECT_EQ(form->ColorPaintBox->Color(), clRed);
    EXPECT_EQ(brush.Style(), bsCross);
    EXPECT_EQ(brush.Color(), clRed);
}

TEST(BrushForm, ClearThenSolidShowsThePreviousColourAgain)
{
    TNZDisplayBrush brush;
    brush.SetColor(clBlue);
    Owned<TNZBrushForm> form{new TNZBrushForm(nullptr, &brush)};
    int changes = 0;
    form->OnChange = [&](TObject* Sender) {
        // The sender is the form, not the combo box or button that caused the change.
        EXPECT_EQ(Sender, form.Form);
        ++changes;
    };
    form->BrushStyleComboBox->SetItemIndex(bsClear);
    EXPECT_EQ(brush.Style(), bsClear);
    EXPECT_EQ(changes, 1);

    // A colour chosen while clear is kept and shows once filled again.
    ScriptedColor chooser;
    chooser.Answer = clLime;
    form->PointColorButton->Click();
    ASSERT_EQ(chooser.Presets, std::vector<TColor>{clBlue});
    EXPECT_EQ(brush.Color(), clLime);
    // The qualified call reads the base class's colour. While the style is clear the two differ:
    // the display brush reports lime, the base still holds blue, and choosing Solid below brings
    // the base to lime.
    EXPECT_EQ(brush.TBrush::Color(), clBlue); // still hollow: the brush's own colour untouched
    EXPECT_EQ(form->ColorPaintBox->Color(), clLime);
    EXPECT_EQ(changes, 2);

    form->BrushStyleComboBox->SetItemIndex(bsSolid);
    EXPECT_EQ(brush.Style(), bsSolid);
    EXPECT_EQ(brush.TBrush::Color(), clLime);
    EXPECT_EQ(changes, 3);
}

TEST(BrushForm, CancelledColourChangesNothing)
{
    TNZDisplayBrush brush;
    brush.SetColor(clYellow);
    Owned<TNZBrushForm> form{new TNZBrushForm(nullptr, &brush)};
    int changes = 0;
    form->OnChange = [&](TObject*) { ++changes; };
    ScriptedColor chooser; // no answer: cancel
    form->PointColorButton->Click();
    // One preset proves that the dialog was asked, so the unchanged brush is due to the cancel and
    // not to a click that did nothing.
    EXPECT_EQ(chooser.Presets.size(), 1u);
    EXPECT_EQ(brush.Color(), clYellow);
    EXPECT_EQ(form->ColorPaintBox->Color(), clYellow);
    EXPECT_EQ(changes, 0);
}

TEST(PenForm, LoadingWritesNothingAndShowsThePen)
{
    TPen pen;
    pen.SetWidth(7);
    pen.SetStyle(psDot);
    pen.SetMode(pmXor);
    pen.SetColor(clGreen);
    int penChanges = 0;
    // Attached after the setters above, so the count covers just what the form writes while it
    // loads.
    pen.OnChange = [&](TObject*) { ++penChanges; };
    Owned<TNZPenForm> form{new TNZPenForm(nullptr, &pen)};
    int changes = 0;
    form->OnChange = [&](TObject*) { ++changes; };
    EXPECT_EQ(penChanges, 0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(form->Caption(), "Pen");
    EXPECT_EQ(form->WidthEdit->Text(), "7");
    EXPECT_EQ(form->PointSizeUpDown->Position(), 7);
    EXPECT_EQ(form->PenStyleComboBox->Items(),
              (std::vector<std::string>{"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear", "InsideFrame",
                                        "UserStyle", "Alternate"}));
    EXPECT_EQ(form->PenStyleComboBox->ItemIndex(), int(psDot));
    ASSERT_EQ(form->PenModeComboBox->Items().size(), 16u);
    EXPECT_EQ(form->PenModeComboBox->Items()[14], "Xor");
    EXPECT_EQ(form->PenModeComboBox->ItemIndex(), int(pmXor));
    EXPECT_EQ(form->ColorPaintBox->Color(), clGreen);
}

TEST(PenForm, ChoicesWriteThroughAtOnce)
{
    TPen pen;
    Owned<TNZPenForm> form{new TNZPenForm(nullptr, &pen)};
    int changes = 0;
    form->OnChange = [&](TObject*) { ++changes; };
    form->PenStyleComboBox->SetItemIndex(psDashDot);
    EXPECT_EQ(pen.Style(), psDashDot);
    form->PenModeComboBox->SetItemIndex(pmNotXor);
    EXPECT_EQ(pen.Mode(), pmNotXor);
    ScriptedColor chooser;
    chooser.Answer = clFuchsia;
    form->PointColorButton->Click();
    EXPECT_EQ(pen.Color(), clFuchsia);
    EXPECT_EQ(chooser.Presets, std::vector<TColor>{clBlack});
    // One report each for the style, the mode and the colour.
    EXPECT_EQ(changes, 3);
}

TEST(PenForm, WidthIsWhateverTheEditHolds)
{
    TPen pen;
    Owned<TNZPenForm> form{new TNZPenForm(nullptr, &pen)};
    struct Case {
        std::string Typed;
        std::string Shown;
        int Width;
    };
    // Characters other than digits drop out, so "1,5" becomes 15, not one and a half. Typed values
    // are not held to the arrows' range: 0 and 1000 go through as they are. An empty text, or a
    // number too large for an int, stays in the edit but gives width 1.
    for (const Case& c : {Case{"0", "0", 0}, Case{"1000", "1000", 1000}, Case{"1a2", "12", 12}, Case{"", "", 1},
                          Case{"1,5", "15", 15}, Case{"99999999999", "99999999999", 1}}) {
        // No case expects 3, so a width left over from the previous case cannot pass for a result.
        pen.SetWidth(3);
        form->WidthEdit->SetText(c.Typed);
        EXPECT_EQ(form->WidthEdit->Text(), c.Shown) << c.Typed;
        EXPECT_EQ(pen.Width(), c.Width) << c.Typed;
    }
    // The arrows stay within 1..500.
    form->WidthEdit->SetText("500");
    // True steps up and false steps down. At 500 the upward step changes nothing; from 0 the
    // downward step lands on the lower limit, 1.
    form->PointSizeUpDown->Click(true);
    EXPECT_EQ(form->WidthEdit->Text(), "500");
    form->WidthEdit->SetText("0");
    form->PointSizeUpDown->Click(false);
    EXPECT_EQ(pen.Width(), 1);
}

TEST(PenForm, APasteThroughTheKeyboardKeepsItsDigitsOnly)
{
    TPen pen;
    Owned<TNZPenForm> form{new TNZPenForm(nullptr, &pen)};
    QWidget* edit = form->WidthEdit->Widget();
    // Sends the key press straight to the Qt widget, and sendEvent returns after it is handled, so
    // the text can be checked at once. The text argument is the control character that belongs to
    // the chord: 1 for Ctrl+A, 0x16 for Ctrl+V.
    const auto chord = [edit](int Code, const char* Text) {
        QKeyEvent press(QEvent::KeyPress, Code, Qt::ControlModifier, QString::fromLatin1(Text));
        QApplication::sendEvent(edit, &press);
    };
    for (const auto& [clip, shown, width] :
         {std::tuple{"1a2", "12", 12}, std::tuple{"37", "37", 37}, std::tuple{"ab", "", 1}}) {
        pen.SetWidth(3);
        QApplication::clipboard()->setText(clip);
        // Selecting everything first makes the paste replace the old text; otherwise the second
        // case would add to the first and show 1237 instead of 37.
        chord(Qt::Key_A, "\x01");
        chord(Qt::Key_V, "\x16");
        EXPECT_EQ(form->WidthEdit->Text(), shown) << "pasted " << clip;
        EXPECT_EQ(pen.Width(), width) << "pasted " << clip;
    }
}

TEST(PenForm, TypingTakesTheDefaultFromOkUntilEnter)
{
    TPen pen;
    Owned<TNZPenForm> form{new TNZPenForm(nullptr, &pen)};
    form->WidthEdit->SetText("");
    form->WidthEdit->SendKey('4');
    EXPECT_FALSE(form->OkButton->Default());
    form->WidthEdit->SendKey('x'); // swallowed
    form->WidthEdit->SendKey('2');
    EXPECT_EQ(form->WidthEdit->Text(), "42");
    EXPECT_EQ(pen.Width(), 42);
    form->WidthEdit->SendKey('\r'); // commits: OK is the default again, the dialog stays
    EXPECT_TRUE(form->OkButton->Default());
    EXPECT_EQ(form->ModalResult(), mrNone);
    form->WidthEdit->SendKey('\r'); // now Enter reaches OK
    EXPECT_EQ(form->ModalResult(), mrOk);
}

// The pen dialog that EditInPlace made under Owner.
TNZPenForm* OpenPenForm(TComponent& Owner)
{
    // Gives null when the owner holds no component, more than one, or one of another type, so the
    // caller's ASSERT reports it instead of a bad pointer being used.
    return Owner.ComponentCount() == 1 ? dynamic_cast<TNZPenForm*>(Owner.Components(0)) : nullptr;
}

TEST(EditInPlace, ReloadsOnEveryChangeAndOnceMoreAfterOk)
{
    TPen pen;
    TComponent owner(nullptr);
    std::vector<TPenStyle> reloads; // the pen's style at each reload
    // The step has to be set up before EditInPlace, which returns only when the dialog has closed.
    WhenShown([&] {
        TNZPenForm* form = OpenPenForm(owner);
        ASSERT_NE(form, nullptr);
        form->PenStyleComboBox->SetItemIndex(psDash);
        form->OkButton->Click();
    });
    EXPECT_EQ(editors::EditInPlace<TNZPenForm>(&owner, &pen, [&] { reloads.push_back(pen.Style()); }), mrOk);
    // The first entry comes from the style change, the second from the extra reload after OK.
    EXPECT_EQ(reloads, (std::vector<TPenStyle>{psDash, psDash}));
    EXPECT_EQ(owner.ComponentCount(), 0); // freed
}

TEST(EditInPlace, ClosingWithTheCloseBoxKeepsTheChangeAndSkipsTheLastReload)
{
    TNZDisplayBrush brush;
    TComponent owner(nullptr);
    int reloads = 0;
    WhenShown([&] {
        auto* form = owner.ComponentCount() == 1 ? dynamic_cast<TNZBrushForm*>(owner.Components(0)) : nullptr;
        ASSERT_NE(form, nullptr);
        form->BrushStyleComboBox->SetItemIndex(bsClear);
        form->Close();
    });
    EXPECT_EQ(editors::EditInPlace<TNZBrushForm>(&owner, &brush, [&] { ++reloads; }), mrCancel);
    // The close box gives mrCancel but undoes nothing, since the form wrote the style straight
    // into the brush. The single reload is the one for that change.
    EXPECT_EQ(brush.Style(), bsClear);
    EXPECT_EQ(reloads, 1);
}
