// test-labels: gui
// test-app: gui
// The standard form controls: which steps fire their events (code and user
// for change events; only the user for list clicks and check marks), the
// up-down's limits and its keys in the tied edit, the edit's key step and the
// page control's sheets.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include <QApplication>
#include <QClipboard>

#include <string>
#include <utility>
#include <vector>

#include "platform/widgets/buttons.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/font_dialog.h"
#include "platform/widgets/form.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/page_control.h"

using namespace platform;

namespace {

// Form owns and parents the controls that Make creates, so deleting it cleans up those a test has
// not deleted itself. It is deleted in the destructor's body, while Fired and Count still exist
// for events that fire during the teardown.
struct Controls : ::testing::Test {
    TForm* Form = new TForm(nullptr);
    int Fired = 0;
    TNotifyEvent Count = [this](TObject*) { ++Fired; };
    ~Controls() override { delete Form; }

    template <class T>
    T* Make()
    {
        auto* control = new T(Form);
        control->SetParent(Form);
        return control;
    }
};

} // namespace

TEST_F(Controls, ChangeEventsFireForCodeAndUser)
{
    auto* edit = Make<TEdit>();
    edit->OnChange = Count;
    edit->SetText("a");
    // Changing the Qt widget directly stands for the user's action; it bypasses the control's own
    // setter and must still reach OnChange.
    static_cast<QLineEdit*>(edit->Widget())->setText("b");
    edit->SetText("b"); // no change
    EXPECT_EQ(Fired, 2);

    Fired = 0;
    auto* combo = Make<TComboBox>();
    combo->OnChange = Count;
    // Filling the list selects nothing and fires nothing, so the two events counted below come
    // from the two index changes.
    combo->SetItems({"x", "y"});
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(Fired, 0);
    combo->SetItemIndex(1);
    static_cast<QComboBox*>(combo->Widget())->setCurrentIndex(0);
    EXPECT_EQ(Fired, 2);

    Fired = 0;
    auto* check = Make<TCheckBox>();
    check->OnClick = Count;
    check->SetChecked(true);
    static_cast<QCheckBox*>(check->Widget())->setChecked(false);
    EXPECT_EQ(Fired, 2);
}

// Setters called from code stay silent, while changes made on the widget, and Click and
// ClickCheck, count as the user's.
TEST_F(Controls, ListClicksAndCheckMarksFireOnlyForTheUser)
{
    auto* list = Make<TCheckListBox>();
    int checks = 0;
    list->OnClick = Count;
    list->OnClickCheck = [&](TObject*) { ++checks; };
    list->Add("one");
    list->Add("two");
    list->SetItemIndex(1);
    list->SetChecked(0, true);
    EXPECT_EQ(Fired, 0);
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(list->Checked(0));

    auto* widget = static_cast<QListWidget*>(list->Widget());
    widget->setCurrentRow(0); // as a user's click selects
    EXPECT_EQ(Fired, 1);
    // The click on the mark also moves the selection from row 0 to row 1, yet fires only
    // OnClickCheck: Fired stays at 1.
    widget->item(1)->setCheckState(Qt::Checked); // as a user's click on the mark
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(Fired, 1);

    // Toggles the mark as a user would: row 0 was checked from code above, so it is now cleared.
    list->ClickCheck(0);
    EXPECT_FALSE(list->Checked(0));
    EXPECT_EQ(checks, 2);
    // Row 1 is already selected, and the click still fires OnClick.
    list->Click(1);
    EXPECT_EQ(Fired, 2);
    // An index past the end clears the selection.
    list->SetItemIndex(5);
    EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(Controls, UpDownArrowsStayWithinTheirLimitsButNotTheEdit)
{
    auto* edit = Make<TEdit>();
    auto* updown = Make<TUpDown>();
    updown->SetMin(1);
    updown->SetMax(500);
    updown->SetAssociate(edit);
    // Tying the edit writes the current position into it at once.
    EXPECT_EQ(edit->Text(), "1");
    updown->SetPosition(900);
    EXPECT_EQ(edit->Text(), "500");
    edit->SetText("2000"); // typed: kept
    // The step starts from the edit's text, not from the stored position: 2000 - 1 is cut to the
    // limit 500, where a step from position 500 would have given 499.
    updown->Click(false);
    EXPECT_EQ(edit->Text(), "500");
    edit->SetText("7");
    updown->Click(true);
    EXPECT_EQ(updown->Position(), 8);
    edit->SetText("junk");
    // Text that is no number falls back on the last position, so 8 steps down to 7.
    updown->Click(false);
    EXPECT_EQ(edit->Text(), "7");
}

TEST_F(Controls, TypedKeysGoThroughTheFormAndOnKeyPress)
{
    auto* edit = Make<TEdit>();
    auto* ok = Make<TButton>();
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    // The handler may change the key before the edit takes it, and setting it to 0 swallows it. So
    // 'a' arrives as 'A', 'z' vanishes and 'b' passes unchanged.
    edit->OnKeyPress = [](TObject*, char& Key) {
        if (Key == 'z') Key = 0;
        if (Key == 'a') Key = 'A';
    };
    // One key comes as a Qt event and the others through SendKey; both ways must lead through
    // OnKeyPress.
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(edit->Widget(), &a);
    edit->SendKey('z');
    edit->SendKey('b');
    EXPECT_EQ(edit->Text(), "Ab");
    edit->SendKey('\b');
    EXPECT_EQ(edit->Text(), "A");
    EXPECT_EQ(Form->ModalResult(), mrNone);
    // Enter presses the default button, whose modal result passes to the form. The check just
    // before shows that the other keys did not do so.
    edit->SendKey('\r');
    EXPECT_EQ(Form->ModalResult(), mrOk);
}

namespace {

// One key as the windowing system delivers it: with the control character a
// Ctrl chord carries as its text, as X11 gives it.
struct Key {
    int Code;
    Qt::KeyboardModifiers Modifiers;
    const char* Text;
};

// sendEvent delivers straight to the widget and returns when it is handled, so neither focus nor a
// running event loop is needed.
void Press(QWidget* Widget, const Key& K)
{
    const QString text = QString::fromLatin1(K.Text);
    QKeyEvent press(QEvent::KeyPress, K.Code, K.Modifiers, text);
    QApplication::sendEvent(Widget, &press);
    QKeyEvent release(QEvent::KeyRelease, K.Code, K.Modifiers, text);
    QApplication::sendEvent(Widget, &release);
}

// Delete and the Ctrl chords carry control characters as text, so text alone does not mean that a
// key types something; the check on `typed` below depends on this.
const Key CtrlA{Qt::Key_A, Qt::ControlModifier, "\x01"}, CtrlC{Qt::Key_C, Qt::ControlModifier, "\x03"},
    CtrlV{Qt::Key_V, Qt::ControlModifier, "\x16"}, CtrlX{Qt::Key_X, Qt::ControlModifier, "\x18"},
    CtrlZ{Qt::Key_Z, Qt::ControlModifier, "\x1a"}, Home{Qt::Key_Home, {}, ""}, End{Qt::Key_End, {}, ""},
    ShiftLeft{Qt::Key_Left, Qt::ShiftModifier, ""}, ShiftHome{Qt::Key_Home, Qt::ShiftModifier, ""},
    Left{Qt::Key_Left, {}, ""}, Delete{Qt::Key_Delete, {}, "\x7f"}, Backspace{Qt::Key_Backspace, {}, "\b"},
    X{Qt::Key_X, {}, "X"}, Y{Qt::Key_Y, {}, "Y"};

} // namespace

TEST_F(Controls, EditsTakeTheStandardEditingKeys)
{
    // Each case starts with the caret at 0. For example, End and two ShiftLeft in "abc" select
    // "bc", and Delete leaves "a".
    const struct {
        const char* Start;
        std::vector<Key> Keys;
        const char* Expected;
        const char* Clipboard; // after the keys; null: not checked
    } cases[] = {
        {"Left", {CtrlA, X, Y}, "XY", nullptr},
        {"abc", {End, ShiftLeft, ShiftLeft, Delete}, "a", nullptr},
        {"abc", {Home, Delete}, "bc", nullptr},
        {"abc", {End, Left, Backspace}, "ac", nullptr},
        {"abc", {End, ShiftHome, Backspace}, "", nullptr},
        {"abc", {CtrlA, CtrlC, End, CtrlV}, "abcabc", "abc"},
        {"abc", {End, ShiftLeft, CtrlX}, "ab", "c"},
        {"ab", {End, X, CtrlZ}, "ab", nullptr},
    };
    for (const auto& c : cases) {
        auto* edit = Make<TEdit>();
        std::string typed;
        edit->OnKeyPress = [&typed](TObject*, char& K) { typed += K; };
        edit->SetText(c.Start);
        edit->SetSelStart(0);
        for (const Key& k : c.Keys)
            Press(edit->Widget(), k);
        EXPECT_EQ(edit->Text(), c.Expected) << "from \"" << c.Start << "\"";
        // The clipboard outlives the single case, so it is compared only where the case itself
        // copied or cut.
        if (c.Clipboard) {
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.Clipboard) << c.Start;
        }
        // Only characters and Backspace reach the key step, never a chord.
        for (char k : typed)
            EXPECT_TRUE(k == 'X' || k == 'Y' || k == '\b') << int(k) << " reached OnKeyPress";
        // The handler refers to this turn's `typed`, so the edit is deleted before that string
        // goes out of scope.
        delete edit;
    }
}

namespace {

const Key UpKey{Qt::Key_Up, {}, ""}, DownKey{Qt::Key_Down, {}, ""}, KeypadUpKey{Qt::Key_Up, Qt::KeypadModifier, ""},
    TabKey{Qt::Key_Tab, {}, "\t"};

// Finds the real button by the direction of its arrow, so that a test's click takes the path of a
// mouse click and not that of TUpDown::Click.
QToolButton* UpDownArrow(TUpDown* UpDown, bool Up)
{
    for (auto* button : UpDown->Widget()->findChildren<QToolButton*>())
        if (button->arrowType() == (Up ? Qt::UpArrow : Qt::DownArrow)) return button;
    return nullptr;
}

} // namespace

TEST_F(Controls, UpAndDownInTheTiedEditStepAsItsArrowsDo)
{
    auto* edit = Make<TEdit>();
    auto* updown = Make<TUpDown>();
    updown->SetMin(1);
    updown->SetMax(500);
    updown->SetAssociate(edit);
    edit->OnChange = Count;
    const struct {
        const char* Start;
        Key Pressed;
        const char* Expected;
    } cases[] = {
        {"1", UpKey, "2"},        {"2", DownKey, "1"},       {"1", DownKey, "1"},  {"500", UpKey, "500"},
        {"2000", DownKey, "500"}, {"41", KeypadUpKey, "42"}, {"junk", UpKey, "2"}, // from the position 1
    };
    for (const auto& c : cases) {
        // The arrow's click first, then the key from the same start: the
        // same text, position and change events.
        updown->SetPosition(1);
        // Set after the position, because SetPosition writes its own number into the edit. Fired
        // is cleared last, since both setters can raise OnChange.
        edit->SetText(c.Start);
        Fired = 0;
        UpDownArrow(updown, c.Pressed.Code == Qt::Key_Up)->click();
        // The events are compared with the click's and not with a fixed number, because a step at
        // a limit, such as Up at 500, leaves the text as it was.
        const int clickEvents = Fired;
        const int clickPosition = updown->Position();
        EXPECT_EQ(edit->Text(), c.Expected) << "arrow from " << c.Start;

        updown->SetPosition(1);
        edit->SetText(c.Start);
        Fired = 0;
        Press(edit->Widget(), c.Pressed);
        EXPECT_EQ(edit->Text(), c.Expected) << "key from " << c.Start;
        EXPECT_EQ(updown->Position(), clickPosition) << c.Start;
        EXPECT_EQ(Fired, clickEvents) << c.Start;
    }

    // Tied to another edit, the up-down leaves the first one's keys alone.
    auto* other = Make<TEdit>();
    // Tying a new edit must also release the keys of the old one. The texts are set afterwards
    // because tying writes the position into the edit.
    updown->SetAssociate(other);
    edit->SetText("5");
    other->SetText("5");
    Press(edit->Widget(), UpKey);
    EXPECT_EQ(edit->Text(), "5");
    Press(other->Widget(), UpKey);
    EXPECT_EQ(other->Text(), "6");
}

TEST_F(Controls, TabGoesFromTheTiedEditPastItsArrows)
{
    auto* before = Make<TEdit>();
    auto* edit = Make<TEdit>();
    auto* updown = Make<TUpDown>();
    // The up-down is created between `edit` and `after`, so its arrows would come next in the tab
    // order if they took focus.
    updown->SetAssociate(edit);
    auto* after = Make<TEdit>();
    Form->Widget()->show();
    // Widgets get keyboard focus only in an active window, and processEvents lets the pending
    // activation and focus changes arrive before the check.
    QApplication::setActiveWindow(Form->Widget());
    before->SetFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), before->Widget());
    Press(QApplication::focusWidget(), TabKey);
    EXPECT_EQ(QApplication::focusWidget(), edit->Widget());
    Press(QApplication::focusWidget(), TabKey);
    EXPECT_EQ(QApplication::focusWidget(), after->Widget()) << "no stop on an arrow";
}

TEST_F(Controls, APasteReachesOnChangeWhichMayCleanIt)
{
    // An edit that keeps digits only, as the numeric edits do in OnChange.
    auto* edit = Make<TEdit>();
    edit->OnChange = [edit](TObject*) {
        std::string digits;
        for (char c : edit->Text())
            if (c >= '0' && c <= '9') digits += c;
        // SetText raises OnChange again from inside the handler. The second pass finds digits only
        // and sets nothing, which ends the recursion: "1a2" becomes "12" and stays so.
        if (digits != edit->Text()) edit->SetText(digits);
    };
    edit->SetText("5");
    for (const auto& [clip, expected] : {std::pair{"1a2", "12"}, std::pair{"34", "34"}, std::pair{"x", ""}}) {
        QApplication::clipboard()->setText(clip);
        // Selecting everything first makes the paste replace the text left by the previous case.
        Press(edit->Widget(), CtrlA);
        Press(edit->Widget(), CtrlV);
        EXPECT_EQ(edit->Text(), expected) << "pasted " << clip;
    }
}

TEST_F(Controls, PageControlShowsOneSheetAndReportsChanges)
{
    auto* pages = Make<TPageControl>();
    pages->SetBounds(0, 0, 300, 200);
    pages->OnChange = Count;
    auto* first = new TTabSheet(Form);
    first->SetPageControl(pages);
    auto* second = new TTabSheet(Form);
    second->SetPageControl(pages);
    second->SetCaption("Second");
    EXPECT_EQ(pages->ActivePageIndex(), 0);
    // The first sheet becomes the active one as it is added, without an event; only a later switch
    // is reported.
    EXPECT_EQ(Fired, 0);
    // The second sheet has not been shown yet, but must already fill the client area.
    EXPECT_EQ(second->Width(), pages->ClientWidth());
    EXPECT_LT(pages->ClientHeight(), 200);
    pages->SetActivePage(second);
    EXPECT_EQ(Fired, 1);
    // The form is never shown here, so isVisible would be false for both sheets; isVisibleTo asks
    // only about the state below the page control.
    EXPECT_TRUE(second->Widget()->isVisibleTo(pages->Widget()));
    EXPECT_FALSE(first->Widget()->isVisibleTo(pages->Widget()));
    // Deleting the active sheet takes it out of the page control, which falls back to the
    // remaining one.
    delete second;
    EXPECT_EQ(pages->PageCount(), 1);
    EXPECT_EQ(pages->ActivePage(), first);
}

TEST(FontDialog, ConfirmedFontIsKeptCancelledLeavesIt)
{
    TFontDialog dialog(nullptr);
    TFont preset;
    preset.SetName("Arial");
    preset.SetSize(8);
    dialog.SetFont(&preset);
    std::string seen;
    bool answer = false;
    // Set installs a function that answers in place of the dialog and returns the one before.
    // `answer` is captured by reference, so the same chooser cancels the first time and confirms
    // the second.
    const auto previous = TDialogChooser<TFont>::Set([&](TFont& Font) {
        seen = Font.Name();
        // The size is changed in both runs, so the 8 after the cancelled one shows that the
        // chooser's edits were discarded.
        Font.SetSize(14);
        return answer;
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(seen, "Arial");
    EXPECT_EQ(dialog.Font()->Size(), 8);
    answer = true;
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Font()->Size(), 14);
    EXPECT_EQ(dialog.Font()->Name(), "Arial");
    // The chooser outlives this test if left in place, and it refers to local variables, so the
    // previous one must be restored before they go.
    TDialogChooser<TFont>::Set(previous);
}
