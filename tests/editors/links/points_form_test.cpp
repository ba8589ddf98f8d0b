// test-labels: gui
// test-app: gui
// The points editor writes straight into the bound points object, nothing
// while unbound and no size before it was first shown; the paged editor
// reports the highlighting editor's changes as its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/links/paged_link_form.h"
#include "editors/links/points_form.h"
#include "scope/channels/scope_points.h"
#include "tests/editors/pages/page_fixture.h"

using namespace platform;

namespace {

// Drives the points editor by calling its setters and handlers directly, then reads the points
// object back to see what each control wrote. Members initialize in order, so Oks and Points exist
// before Form is built with a callback that appends to Oks. Tests move the editor through its
// states with SetPoints, which binds or unbinds it, and FormShow, which stands for being shown.
// The last test uses its own page fixture instead, to check the editor that holds the highlighting
// and points editors on two pages.
struct PointsEditor : pagefix::ScopePage, ::testing::Test {
    std::vector<bool> Oks;
    TNZScopePoints Points{Scope};
    TNZScopePointsForm* Form = new TNZScopePointsForm(Dialog, [this](bool Value) { Oks.push_back(Value); });
};

} // namespace

TEST_F(PointsEditor, UnboundItWritesNothing)
{
    EXPECT_EQ(Form->PointsShapeComboBox->Items(),
              (std::vector<std::string>{"Circle", "Square", "Diamond", "Plus", "Cross", "Star"}));
    Form->FormShow(Form);
    Form->PointsShapeComboBox->SetItemIndex(psStar);
    Form->PointsVisibleCheckBox->SetChecked(true);
    Form->PointsSizeEdit->SetText("");
    Form->SetPoints(&Points);
    // Unbinding must cut the link at once: the "9" typed below may not reach the object that was
    // bound a moment ago.
    Form->SetPoints(nullptr);
    Form->PointsSizeEdit->SetText("9");
    Form->PointsUseChannelColorCheckBox->SetChecked(!Points.UseChannelColor());
    EXPECT_EQ(Points.Shape(), psCircle);
    EXPECT_FALSE(Points.Visible());
    EXPECT_NE(Points.Size(), 9u);
}

TEST_F(PointsEditor, TheSizeIsWrittenOnlyOnceShown)
{
    Points.SetSize(5);
    Points.SetShape(psCross);
    Form->SetPoints(&Points);
    EXPECT_EQ(Form->PointsSizeEdit->Text(), "5");
    EXPECT_EQ(Form->PointsShapeComboBox->ItemIndex(), int(psCross));
    // The edit takes the text, but the points keep 5 until FormShow, which then replaces the
    // unsaved "8" with the stored 5.
    Form->PointsSizeEdit->SetText("8");
    EXPECT_EQ(Points.Size(), 5u);
    Form->FormShow(Form);
    EXPECT_EQ(Form->PointsSizeEdit->Text(), "5"); // shown: loaded again
    // The stored size is raised to 1, yet the text stays "0", so the user's typing is not
    // rewritten under the caret.
    Form->PointsSizeEdit->SetText("0");
    EXPECT_EQ(Points.Size(), 1u);
    EXPECT_EQ(Form->PointsSizeEdit->Text(), "0");
    Form->PointsSizeEdit->SetText("");
    EXPECT_EQ(Points.Size(), 1u);
    // The letter is dropped from the text first, and the remaining "12" is what gets written.
    Form->PointsSizeEdit->SetText("1x2");
    EXPECT_EQ(Form->PointsSizeEdit->Text(), "12");
    EXPECT_EQ(Points.Size(), 12u);
    Form->PointsSizeEdit->SetText("700");
    EXPECT_EQ(Points.Size(), 700u);
    Form->PointsVisibleCheckBox->SetChecked(true);
    EXPECT_TRUE(Points.Visible());
    Form->PointsShapeComboBox->SetItemIndex(psSquare);
    EXPECT_EQ(Points.Shape(), psSquare);
}

TEST_F(PointsEditor, TypingADigitTakesTheDefaultFromOk)
{
    Form->SetPoints(&Points);
    char key = '3';
    Form->PointsSizeEditKeyPress(Form, key);
    key = 'q';
    Form->PointsSizeEditKeyPress(Form, key);
    EXPECT_EQ(key, 0);
    key = '\r';
    Form->PointsSizeEditKeyPress(Form, key);
    EXPECT_EQ(key, 0);
    key = 27;
    Form->PointsSizeEditKeyPress(Form, key);
    EXPECT_EQ(key, 27);
    Form->PointsSizeEdit->DoExit();
    // Five events leave four entries: the digit reports false, the swallowed 'q' reports nothing,
    // and Return, Escape and leaving the edit report true.
    EXPECT_EQ(Oks, (std::vector<bool>{false, true, true, true}));
}

TEST(PagedLinkEditor, ForwardsAndReportsHighlightingChangesOnce)
{
    pagefix::ScopePage s;
    auto* paged = new TNZScopeElementChannelLinkPagedForm(s.Dialog, [](bool) {});
    EXPECT_EQ(paged->PageControl->PageCount(), 2);
    EXPECT_EQ(paged->PageControl->Pages(0)->Caption(), "Highlighting");
    EXPECT_EQ(paged->PageControl->Pages(1)->Caption(), "Points");
    int changes = 0;
    paged->OnChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, paged);
        ++changes;
    };
    paged->SetChannelColor(clRed);
    EXPECT_EQ(paged->GetChannelColor(), clRed);
    EXPECT_EQ(changes, 0);
    paged->ChannelColorForm()->EnabledCheckBox->SetChecked(true);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(paged->GetChannelEnabled());
    pagefix::AnswerColor color;
    paged->ChannelColorForm()->ChannelColorButton->Click(); // cancelled
    EXPECT_EQ(changes, 1);
    // Confirming the colour already set still counts as a change, and the count going from 1 to 2
    // shows it is passed on just once.
    color.Answer = clRed;
    paged->ChannelColorForm()->ChannelColorButton->Click();
    EXPECT_EQ(changes, 2);
    TNZScopePoints points(s.Scope);
    paged->SetPoints(&points);
    EXPECT_EQ(paged->ChannelPointsForm()->Points(), &points);
}
