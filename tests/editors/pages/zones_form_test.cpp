// test-labels: gui
// test-app: gui
// The "Zones" page: zones added and removed, corner points added, removed
// and renamed, coordinates written from both edits, and the paged link
// editor shown for the selected, checked channel on the "Channels" tab.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "editors/links/paged_link_form.h"
#include "editors/pages/zones_form.h"
#include "scope/channels/channel_collection.h"
#include "scope/elements/zones/display_zone.h"
#include "scope/axes/scope_axes.h"
#include "tests/editors/pages/page_fixture.h"
#include "tests/support/user_locale.h"

using namespace platform;

namespace {

// Works the zones page as a user would and compares its lists and edits with the zones stored in
// the scope. Some tests fill a zone's points directly in the scope; the page does not show those
// until the zone's row is clicked, which loads the zone again and selects its first point.
// Points() collects the rows of the point list for comparison as a whole. The locale fixture
// repeats the coordinate checks for different number formats, with Type() sending real key events
// to the Qt line edit.
struct ZonesPage : pagefix::ScopePage, ::testing::Test {
    ZonesPage() { Scope->Channels()->Add()->SetName("A"); }
    TNZDisplayZone* Zone(int i) const { return Scope->Zones()->GetItem(i); }
    static std::vector<std::string> Points(TNZDisplayZonesForm* Page)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < Page->PointsListBox->Count(); ++i)
            rows.push_back(Page->PointsListBox->Strings(i));
        return rows;
    }
};

// Prepares the same scope as ZonesPage, but takes a parameter, so its test runs once for each
// locale it is instantiated with.
struct ZonesPageInLocale : pagefix::ScopePage, testsupport::EveryNumberLocale {
    ZonesPageInLocale() { Scope->Channels()->Add()->SetName("A"); }
};

// Types AText at the end of AEdit's text, one key event per character, as
// the keyboard sends them.
void Type(TEdit* AEdit, const std::string& AText)
{
    auto* line = static_cast<QLineEdit*>(AEdit->Widget());
    // Moves the caret to the end without selecting, so the typed text is appended and replaces
    // nothing.
    line->end(false);
    for (const QChar c : QString::fromStdString(AText)) {
        // Qt's key codes for ASCII letters are those of the capitals, so 'e' is sent as Key_E
        // while its text stays "e". A separator outside ASCII has no such code and is carried by
        // the event's text alone.
        const int code = c.unicode() < 128 ? int{c.toUpper().unicode()} : int{Qt::Key_unknown};
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(c));
        // sendEvent delivers at once, so the edit has handled this character before the next one
        // is sent.
        QApplication::sendEvent(line, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString(c));
        QApplication::sendEvent(line, &release);
    }
}

} // namespace

// The coordinate edits show the locale's separator and read back what they
// show, typing on included; a number typed with '.' reads too.
TEST_P(ZonesPageInLocale, CoordinatesShowTheSeparatorAndReadBackWhatTheyShow)
{
    auto* page = Show(new TNZDisplayZonesForm(Dialog, Scope, 0));
    Dialog->AddButton->Click();
    TNZDisplayZone* zone = Scope->Zones()->GetItem(0);
    zone->Points()->AddPoint(-0.125, 2.5);
    // The point was added behind the page's back; clicking the row loads the zone again and fills
    // the edits.
    page->ZonesListBox->Click(0);
    EXPECT_EQ(page->XEdit->Text(), Shown("-0.125"));
    EXPECT_EQ(page->YEdit->Text(), Shown("2.5"));
    // Reads the stored point anew at every call, so each check sees the latest write.
    const auto point = [&] { return std::pair{zone->Points()->GetItem(0)->X(), zone->Points()->GetItem(0)->Y()}; };

    Type(page->YEdit, "1"); // after the shown 2.5
    EXPECT_EQ(page->YEdit->Text(), Shown("2.51"));
    EXPECT_EQ(point(), std::pair(-0.125, 2.51));

    // Type() appends, so without emptying the edit the old "-0.125" would stay in front of the new
    // number.
    page->XEdit->SetText("");
    Type(page->XEdit, Shown("-7.75"));
    EXPECT_EQ(page->XEdit->Text(), Shown("-7.75"));
    EXPECT_EQ(point(), std::pair(-7.75, 2.51));

    page->XEdit->SetText("");
    // 0.5e1 is 0.5 times 10, stored as 5.0, while the edit keeps the text as it was typed.
    Type(page->XEdit, "0.5e1");
    EXPECT_EQ(page->XEdit->Text(), "0.5e1");
    EXPECT_EQ(point(), std::pair(5.0, 2.51));
}

INSTANTIATE_FOR_EVERY_NUMBER_LOCALE(ZonesPageInLocale);

TEST_F(ZonesPage, ANewZoneHasNoPointsAndItsPointsCanBeAdded)
{
    auto* page = Show(new TNZDisplayZonesForm(Dialog, Scope, 0));
    EXPECT_FALSE(page->NameEdit->Enabled());
    Dialog->AddButton->Click();
    EXPECT_EQ(page->NameEdit->Text(), "Zone1");
    EXPECT_EQ(page->PointsListBox->Count(), 0);
    EXPECT_FALSE(page->XEdit->Enabled());
    EXPECT_EQ(page->XEdit->Text(), "");
    EXPECT_TRUE(page->AddButton->Enabled());
    EXPECT_FALSE(page->RemoveButton->Enabled());
    page->AddButton->Click();
    EXPECT_EQ(Points(page), (std::vector<std::string>{"Point[0]"}));
    EXPECT_FALSE(page->RemoveButton->Enabled()); // until the zone is loaded again
    page->AddButton->Click();
    page->AddButton->Click();
    page->ZonesListBox->Click(0);
    EXPECT_TRUE(page->RemoveButton->Enabled());
    // Loading the zone selects its first point, and adding another one below leaves that selection
    // alone.
    EXPECT_EQ(page->PointsListBox->ItemIndex(), 0);
    page->AddButton->Click();
    EXPECT_EQ(Points(page), (std::vector<std::string>{"Point[0]", "Point[1]", "Point[2]", "Point[3]"}));
    EXPECT_EQ(page->PointsListBox->ItemIndex(), 0);
    EXPECT_EQ(Zone(0)->Points()->Count(), 4);
    EXPECT_EQ(Zone(0)->Points()->GetItem(3)->X(), 0.0);
}

TEST_F(ZonesPage, RemovingAPointRenamesTheRest)
{
    auto* page = Show(new TNZDisplayZonesForm(Dialog, Scope, 0));
    Dialog->AddButton->Click();
    for (int i = 0; i < 4; ++i)
        Zone(0)->Points()->Add();
    // Each X equals the point's index, so the X edit tells which point is selected after a
    // removal.
    for (int i = 0; i < 4; ++i)
        Zone(0)->Points()->GetItem(i)->SetX(i);
    page->ZonesListBox->Click(0);
    page->PointsListBox->Click(1);
    // The X values 0, 1, 2, 3 become 0, 2, 3. Row 1 stays selected and now holds the point with X
    // 2, under the name "Point[1]".
    page->RemoveButton->Click();
    EXPECT_EQ(Points(page), (std::vector<std::string>{"Point[0]", "Point[1]", "Point[2]"}));
    EXPECT_EQ(page->PointsListBox->ItemIndex(), 1);
    EXPECT_EQ(page->XEdit->Text(), "2");
    page->PointsListBox->Click(2);
    // This removes the last row, so index 2 no longer exists and the selection falls back to 1.
    page->RemoveButton->Click();
    EXPECT_EQ(page->PointsListBox->ItemIndex(), 1);
    EXPECT_EQ(Zone(0)->Points()->Count(), 2);
}

TEST_F(ZonesPage, BothCoordinatesAreWrittenWhicheverEditChanged)
{
    auto* page = Show(new TNZDisplayZonesForm(Dialog, Scope, 0));
    Dialog->AddButton->Click();
    Zone(0)->Points()->AddPoint(0, 2.5);
    page->ZonesListBox->Click(0);
    EXPECT_EQ(page->YEdit->Text(), "2.5");
    // "1e3" is read as 1000. The untouched Y edit is written along with it, so Y must still come
    // out as 2.5.
    page->XEdit->SetText("1e3");
    EXPECT_EQ(Zone(0)->Points()->GetItem(0)->X(), 1000.0);
    EXPECT_EQ(Zone(0)->Points()->GetItem(0)->Y(), 2.5);
    EXPECT_FALSE(Dialog->OkButton->Default());
    page->XEdit->SendKey('a'); // swallowed
    EXPECT_EQ(page->XEdit->Text(), "1e3");
    page->XEdit->SetText("");
    EXPECT_EQ(Zone(0)->Points()->GetItem(0)->X(), 0.0);
    page->YEdit->SetText("-1,5"); // the comma is no part of a number here
    EXPECT_EQ(page->YEdit->Text(), "-15");
    EXPECT_EQ(Zone(0)->Points()->GetItem(0)->Y(), -15.0);
}

TEST_F(ZonesPage, ThePagedEditorShowsTheCheckedChannelsLink)
{
    auto* page = Show(new TNZDisplayZonesForm(Dialog, Scope, 0));
    Dialog->AddButton->Click();
    // The second tab holds the channels. Opening it hides the point controls, but the link editor
    // waits until a channel is checked.
    page->PageControl->SetActivePageIndex(1);
    EXPECT_FALSE(page->PointGroupBox->Visible());
    EXPECT_FALSE(page->LinkForm()->Visible());
    page->ChannelsListBox->ClickCheck(0);
    ASSERT_EQ(Zone(0)->Channels()->Count(), 1);
    EXPECT_TRUE(page->LinkForm()->Visible());
    TNZDisplayZoneChannelLink* link = Zone(0)->Channels()->GetItem(0);
    pagefix::AnswerColor color;
    color.Answer = clAqua;
    page->LinkForm()->ChannelColorForm()->ChannelColorButton->Click();
    EXPECT_EQ(link->Highlighting()->Color(), clAqua);
    // Flips the present state, so the check box changes whatever the link's default is.
    page->LinkForm()->ChannelColorForm()->EnabledCheckBox->SetChecked(!link->Highlighting()->Enabled());
    EXPECT_EQ(link->Highlighting()->Enabled(), page->LinkForm()->GetChannelEnabled());
    page->LinkForm()->ChannelPointsForm()->PointsShapeComboBox->SetItemIndex(psPlus);
    EXPECT_EQ(link->Points()->Shape(), psPlus);
    page->PageControl->SetActivePageIndex(0);
    EXPECT_TRUE(page->PointGroupBox->Visible());
    EXPECT_FALSE(page->LinkForm()->Visible());

    // Removing the zone frees its links: the points editor lets go first.
    Dialog->RemoveButton->Click();
    EXPECT_EQ(page->LinkForm()->ChannelPointsForm()->Points(), nullptr);
    EXPECT_FALSE(page->NameEdit->Enabled());
    EXPECT_EQ(page->NameEdit->Text(), "");
    EXPECT_FALSE(page->LinkForm()->Visible());
}

TEST_F(ZonesPage, AnotherAxisChangesTheXAxisIndexOnly)
{
    // The scope is given the address of this local axis, so it must be taken out of the scope
    // before the test returns.
    TNZScopeXAxis extra(Scope);
    Scope->XAxis()->AddAdditionalAxis(&extra);
    {
        auto* page = Show(new TNZDisplayZonesForm(Dialog, Scope, 0));
        Dialog->AddButton->Click();
        // Index 0 is the scope's own axis and 1 the additional one.
        page->XAxisComboBox->SetItemIndex(1);
        EXPECT_EQ(Zone(0)->GetXAxisIndex(), 1);
        EXPECT_EQ(Zone(0)->GetYAxisIndex(), 0);
        Dialog->RemoveButton->Click();
    }
    // The frame and its page go before the axis is taken away. Dialog is then set to null because
    // the fixture's destructor deletes it again, which does nothing for a null pointer.
    delete Dialog;
    Dialog = nullptr;
    Scope->XAxis()->RemoveAdditionalAxis(&extra);
}
