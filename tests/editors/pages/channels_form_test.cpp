// test-labels: gui
// test-app: gui
// The "Channels" page: loading shows the channel, every control writes its
// property at once through the channel's own limits, Add and Remove stay
// disabled, and the number edits take Up, Down and Tab from the keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>

#include "editors/dialogs/pen_form.h"
#include "editors/pages/channels_form.h"
#include "scope/channels/channel_collection.h"
#include "scope/axes/scope_axes.h"
#include "scope/channels/scope_channel.h"
#include "tests/editors/modal_step.h"
#include "tests/editors/pages/page_fixture.h"

using namespace platform;

namespace {

// Checks the page at two levels: by setting controls directly and comparing them with the channel,
// and by sending real Qt key events to a dialog on the screen. The fixture fills two channels with
// different values, so showing or writing the wrong one is noticed. Modal tests queue their steps
// with WhenShown before opening the dialog, because opening it blocks until it closes. The
// keyboard tests go through FocusOnScreen first, since PressOnFocus sends to whichever widget has
// the focus.
struct ChannelsPage : pagefix::ScopePage, ::testing::Test {
    // Both channels are added by member initializers, which run after the fixture base has made
    // Scope and before the constructor body sets their properties.
    TNZScopeChannel* First = Scope->Channels()->Add();
    TNZScopeChannel* Second = Scope->Channels()->Add();

    ChannelsPage()
    {
        First->SetName("Channel0");
        First->SetColor(clRed);
        First->SetWidth(3);
        First->SetChannelMode(cmBar);
        Second->SetName("Channel1");
        Second->SetColor(clLime);
        Second->SetChannelMode(cmStep);
        Second->SetShadeMode(csmTop);
        Second->SetVisible(false);
        Second->Points()->SetShape(psStar);
        Second->Points()->SetSize(7);
    }
};

} // namespace

TEST_F(ChannelsPage, LoadingShowsTheSelectedChannel)
{
    auto* page = Show(new TNZScopeChannelForm(Dialog, Scope, 1));
    EXPECT_EQ(page->Caption(), "Channels");
    ASSERT_EQ(page->ChannelsListBox->Count(), 2);
    EXPECT_TRUE(page->ChannelsListBox->Checked(0));
    EXPECT_FALSE(page->ChannelsListBox->Checked(1));
    EXPECT_EQ(page->ModeComboBox->Items(), (std::vector<std::string>{"Line", "Step", "Bar", "Point"}));
    EXPECT_EQ(page->ShadeComboBox->Items(), (std::vector<std::string>{"Zero", "Top", "Bottom"}));
    EXPECT_EQ(page->PointsShapeComboBox->Items(),
              (std::vector<std::string>{"Circle", "Square", "Diamond", "Plus", "Cross", "Star"}));
    EXPECT_EQ(page->NameEdit->Text(), "Channel1");
    // The enum value doubles as the row number, so the order of the list entries must match the
    // order of the enum.
    EXPECT_EQ(page->ModeComboBox->ItemIndex(), int(cmStep));
    EXPECT_EQ(page->ShadeComboBox->ItemIndex(), int(csmTop));
    EXPECT_FALSE(page->VisibleCheckBox->Checked());
    EXPECT_EQ(page->ColorPaintBox->Color(), clLime);
    EXPECT_EQ(page->PointsShapeComboBox->ItemIndex(), int(psStar));
    EXPECT_EQ(page->PointsSizeEdit->Text(), "7");
    EXPECT_EQ(page->XAxisComboBox->ItemIndex(), 0);
    EXPECT_EQ(page->YAxisComboBox->ItemIndex(), 0);
    EXPECT_FALSE(Dialog->AddButton->Enabled());
    EXPECT_FALSE(Dialog->RemoveButton->Enabled());

    page->ChannelsListBox->Click(0);
    EXPECT_EQ(page->NameEdit->Text(), "Channel0");
    EXPECT_EQ(page->WidthEdit->Text(), "3");
    EXPECT_EQ(page->ModeComboBox->ItemIndex(), int(cmBar));
}

TEST_F(ChannelsPage, EachControlWritesItsPropertyAtOnce)
{
    auto* page = Show(new TNZScopeChannelForm(Dialog, Scope, 0));
    page->ModeComboBox->SetItemIndex(cmPoint);
    EXPECT_EQ(First->ChannelMode(), cmPoint);
    page->ShadeComboBox->SetItemIndex(csmBottom);
    EXPECT_EQ(First->ShadeMode(), csmBottom);
    page->PointsShapeComboBox->SetItemIndex(psDiamond);
    EXPECT_EQ(First->Points()->Shape(), psDiamond);
    // Inverts the current value instead of setting a fixed one, so a change really happens
    // whatever the default is.
    page->PointsVisibleCheckBox->SetChecked(!First->Points()->Visible());
    EXPECT_EQ(First->Points()->Visible(), page->PointsVisibleCheckBox->Checked());
    page->PointsUseChannelColorCheckBox->SetChecked(!First->Points()->UseChannelColor());
    EXPECT_EQ(First->Points()->UseChannelColor(), page->PointsUseChannelColorCheckBox->Checked());
    page->VisibleCheckBox->SetChecked(false);
    EXPECT_FALSE(First->Visible());
    // The list's check mark and the check box show the same property, so a change through either
    // one must update the other.
    EXPECT_FALSE(page->ChannelsListBox->Checked(0));
    page->ChannelsListBox->ClickCheck(0);
    EXPECT_TRUE(First->Visible());
    EXPECT_TRUE(page->VisibleCheckBox->Checked());
    EXPECT_EQ(Second->ChannelMode(), cmStep); // the other channel is untouched

    pagefix::AnswerColor color;
    color.Answer = clBlue;
    page->ColorButton->Click();
    EXPECT_EQ(First->Color(), clBlue);
    EXPECT_EQ(page->ColorPaintBox->Color(), clBlue);
}

TEST_F(ChannelsPage, BothNumbersAreWrittenWhicheverEditChanged)
{
    auto* page = Show(new TNZScopeChannelForm(Dialog, Scope, 0));
    // Entering the edit first gives it the state it has when a user types in it.
    page->WidthEdit->DoEnter();
    page->WidthEdit->SetText("2500");
    EXPECT_EQ(First->Width(), 2000); // the channel's own limit
    EXPECT_EQ(page->WidthEdit->Text(), "2500");
    page->PointsSizeEdit->SetText("0");
    EXPECT_EQ(First->Points()->Size(), 1u); // the points store 0 as 1
    // Any number change writes both edits: the width is written again from its text "2500" and
    // limited to 2000 once more.
    EXPECT_EQ(First->Width(), 2000);
    page->PointsSizeEdit->SetText("1a2");
    EXPECT_EQ(page->PointsSizeEdit->Text(), "12");
    EXPECT_EQ(First->Points()->Size(), 12u);
    // Empty text is written as 1, while the size is written again from its own "12" and so stays
    // the same.
    page->WidthEdit->SetText("");
    EXPECT_EQ(First->Width(), 1);
    EXPECT_EQ(First->Points()->Size(), 12u);

    // A typed digit takes the default from OK, so that the next Return ends the editing instead of
    // closing the dialog.
    page->WidthEdit->SendKey('5');
    EXPECT_FALSE(Dialog->OkButton->Default());
    page->WidthEdit->SendKey('\r');
    EXPECT_TRUE(Dialog->OkButton->Default());
    // The Return was used up by the edit: the dialog has no result yet, and only a second Return
    // would reach OK.
    EXPECT_EQ(Dialog->ModalResult(), mrNone);
}

TEST_F(ChannelsPage, NamesAreStoredAsTypedAndEscapeRestores)
{
    auto* page = Show(new TNZScopeChannelForm(Dialog, Scope, 0));
    page->NameEdit->DoEnter(); // keys reach the focused edit
    page->NameEdit->SetText("");
    page->NameEdit->SendKey('\r');
    EXPECT_EQ(First->Name(), "");
    EXPECT_EQ(page->ChannelsListBox->Strings(0), "");
    // This letter is typed after Return stored the empty name, so Escape discards it and brings
    // the stored "" back.
    page->NameEdit->SendKey('Z');
    page->NameEdit->SendKey(27);
    EXPECT_EQ(page->NameEdit->Text(), "");
    EXPECT_TRUE(Dialog->OkButton->Default());
}

TEST_F(ChannelsPage, TheSecondAxisRowBindsTheFirstAdditionalAxis)
{
    // Declared outside the inner block because it must outlive the dialog, whose page lists it.
    TNZScopeXAxis extra(Scope);
    Scope->XAxis()->AddAdditionalAxis(&extra);
    {
        auto* page = Show(new TNZScopeChannelForm(Dialog, Scope, 0));
        ASSERT_EQ(page->XAxisComboBox->Items().size(), 2u);
        page->XAxisComboBox->SetItemIndex(1);
        // Row 0 is the scope's main X axis, so row 1 stands for the first additional axis and is
        // stored as index 1.
        EXPECT_EQ(First->XAxisIndex(), 1);
        EXPECT_EQ(Second->XAxisIndex(), 0);
    }
    // The channel goes back to the main axis before the additional one is removed, so its index
    // never points past the remaining axes.
    First->SetXAxisIndex(0);
    // The page must be gone before the axis it lists, and the null pointer keeps the fixture from
    // using the deleted dialog.
    delete Dialog;
    Dialog = nullptr;
    Scope->XAxis()->RemoveAdditionalAxis(&extra);
}

TEST_F(ChannelsPage, ThePenDialogEditsThePointsPenInPlace)
{
    auto* page = Show(new TNZScopeChannelForm(Dialog, Scope, 0));
    // Queued before the click below, because that click does not return until the pen dialog has
    // closed.
    WhenShown([&] {
        // The pen form is reached as the button's first component, and only while a modal window
        // is open; otherwise the pointer is null and the assertion ends the step.
        auto* pen = dynamic_cast<TNZPenForm*>(QApplication::activeModalWidget() ? page->PointPenButton->Components(0)
                                                                                : nullptr);
        ASSERT_NE(pen, nullptr);
        pen->WidthEdit->SetText("4");
        pen->OkButton->Click();
    });
    page->PointPenButton->Click();
    EXPECT_EQ(First->Points()->Pen()->Width(), 4);
}

namespace {

// A key as the keyboard gives it: to the widget that has the focus.
void PressOnFocus(int Code, const char* Text = "")
{
    // Looked up for each key, since the key before may have moved the focus, as Tab does.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QKeyEvent press(QEvent::KeyPress, Code, Qt::NoModifier, QString::fromLatin1(Text));
    // sendEvent delivers the key before it returns, so callers can check its effect on the next
    // line.
    QApplication::sendEvent(focused, &press);
    QKeyEvent release(QEvent::KeyRelease, Code, Qt::NoModifier, QString::fromLatin1(Text));
    QApplication::sendEvent(focused, &release);
}

// The dialog's window on the screen, active, with the focus in Control.
void FocusOnScreen(TForm* Dialog, TWidgetControl* Control)
{
    // In a modal test the dialog is already visible; elsewhere it is shown here without a modal
    // loop.
    if (!Dialog->Widget()->isVisible()) Dialog->Widget()->show();
    QApplication::setActiveWindow(Dialog->Widget());
    Control->SetFocus();
    // Lets the pending activation and focus events run, as the focus widget may not be up to date
    // before that.
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), Control->Widget());
}

} // namespace

TEST_F(ChannelsPage, UpThenReturnInTheWidthEditKeepsTheSteppedWidth)
{
    auto* page = Show(new TNZScopeChannelForm(Dialog, Scope, 1));
    // The starting width makes the result readable: one step up from 1 gives the 2 expected at the
    // end.
    ASSERT_EQ(Second->Width(), 1);
    WhenShown([&] {
        FocusOnScreen(Dialog, page->WidthEdit);
        PressOnFocus(Qt::Key_Up);
        PressOnFocus(Qt::Key_Return, "\r");
    });
    EXPECT_EQ(Dialog->ShowModal(), mrOk); // no digit typed: OK stays the default
    EXPECT_EQ(page->WidthEdit->Text(), "2");
    EXPECT_EQ(Second->Width(), 2);
}

TEST_F(ChannelsPage, UpAndDownStepAFocusedNumberEditWithinOneTo500)
{
    auto* page = Show(new TNZScopeChannelForm(Dialog, Scope, 1));
    // These read the stored value back from the channel, so each case checks both the text and
    // what was written.
    const auto width = [this] { return Second->Width(); };
    const auto size = [this] { return static_cast<int>(Second->Points()->Size()); };
    const struct {
        TEdit* Edit;
        std::function<int()> Written;
        const char* Start;
        int Key;
        const char* Expected;
    } cases[] = {
        {page->WidthEdit, width, "1", Qt::Key_Up, "2"},         {page->WidthEdit, width, "1", Qt::Key_Down, "1"},
        {page->WidthEdit, width, "40", Qt::Key_Down, "39"},     {page->PointsSizeEdit, size, "500", Qt::Key_Up, "500"},
        {page->PointsSizeEdit, size, "499", Qt::Key_Up, "500"}, {page->PointsSizeEdit, size, "7", Qt::Key_Down, "6"},
    };
    // The limits of 1 and 500 belong to stepping: 500 stays 500 on Up and 1 stays 1 on Down,
    // although typed text may store a width up to 2000.
    for (const auto& c : cases) {
        FocusOnScreen(Dialog, c.Edit);
        // Each case sets its own start text, so the value left by the case before does not matter.
        c.Edit->SetText(c.Start);
        PressOnFocus(c.Key);
        EXPECT_EQ(c.Edit->Text(), c.Expected) << "from " << c.Start;
        EXPECT_EQ(c.Written(), std::stoi(c.Expected)) << "from " << c.Start;
    }
}

TEST_F(ChannelsPage, TabStopsOnEachNumberEditButNotOnItsArrows)
{
    auto* page = Show(new TNZScopeChannelForm(Dialog, Scope, 0));
    FocusOnScreen(Dialog, page->ChannelsListBox);
    std::vector<QWidget*> stops{QApplication::focusWidget()};
    // The bound ends the walk if Tab never returns to the list; the assertion after the loop then
    // fails instead of the test hanging.
    for (int i = 0; i < 60; ++i) {
        PressOnFocus(Qt::Key_Tab, "\t");
        if (QApplication::focusWidget() == stops.front()) break;
        stops.push_back(QApplication::focusWidget());
    }
    ASSERT_EQ(QApplication::focusWidget(), stops.front()) << "Tab comes round to the list again";
    // An up-down's arrow would be a child widget of it, so no stop may lie inside either of the
    // two up-downs.
    for (QWidget* stop : stops)
        for (TUpDown* updown : {page->WidthUpDown, page->PointSizeUpDown})
            EXPECT_FALSE(updown->Widget()->isAncestorOf(stop)) << "a stop on an up-down's arrow";
    const auto after = [&](TWidgetControl* Control) -> QWidget* {
        // Gives null for a control that is not a stop or is the last one, which makes the
        // comparisons below fail rather than read past the end.
        const auto it = std::find(stops.begin(), stops.end(), Control->Widget());
        return it == stops.end() || it + 1 == stops.end() ? nullptr : *(it + 1);
    };
    EXPECT_EQ(after(page->NameEdit), page->ModeComboBox->Widget());
    // The width edit leads straight to the colour button, with nothing of its up-down in between.
    EXPECT_EQ(after(page->WidthEdit), page->ColorButton->Widget());
    EXPECT_EQ(after(page->PointsSizeEdit), page->PointsUseChannelColorCheckBox->Widget());
}

TEST(ChannelsPageEmpty, AScopeWithoutChannelsEditsNothing)
{
    // A plain fixture object is used because ChannelsPage would add two channels.
    pagefix::ScopePage s;
    auto* page = s.Show(new TNZScopeChannelForm(s.Dialog, s.Scope, 0));
    EXPECT_EQ(page->ChannelsListBox->Count(), 0);
    EXPECT_TRUE(page->NameEdit->Enabled());
    // The edit still holds its initial text, as there was no channel to load a name from.
    EXPECT_EQ(page->NameEdit->Text(), "NameEdit");
    EXPECT_EQ(page->WidthEdit->Text(), "1");
    EXPECT_EQ(page->PointsSizeEdit->Text(), "1");
    // With no channel selected these changes have no target; they must neither fail nor create a
    // channel.
    page->WidthEdit->SetText("9");
    page->ModeComboBox->SetItemIndex(1);
    page->NameEdit->SendKey('\r');
    EXPECT_EQ(s.Scope->Channels()->Count(), 0);
}
