// test-labels: gui
// test-app: gui
// The "X Axes" and "Y Axes" pages: one row per axis of the direction, the
// caption list following the label as it is typed, the scale mode, the
// visibility and the label's font written into the axis at once.
#include <gtest/gtest.h>

#include "editors/pages/axes_form.h"
#include "scope/axes/display_axis.h"
#include "scope/axes/scope_axes.h"
#include "tests/editors/pages/page_fixture.h"

using namespace platform;

namespace {

struct AxesPage : pagefix::ScopePage, ::testing::Test {};

} // namespace

TEST_F(AxesPage, AScopeWithoutAdditionalAxesShowsOneRowPerTab)
{
    Scope->YAxis()->AxisLabel()->SetText("Y Axis");
    auto* x = Show(new TNZScopeXAxesForm(Dialog, Scope, 0));
    auto* y = Show(new TNZScopeYAxesForm(Dialog, Scope, 0));
    EXPECT_EQ(x->Caption(), "X Axes");
    EXPECT_EQ(y->Caption(), "Y Axes");
    ASSERT_EQ(x->AxisListBox->Count(), 1);
    ASSERT_EQ(y->AxisListBox->Count(), 1);
    EXPECT_EQ(y->AxisListBox->Strings(0), "Y Axis");
    EXPECT_EQ(x->AxisListBox->Strings(0), Scope->XAxis()->GetAxisLabelText());
    EXPECT_EQ(y->LabelEdit->Text(), "Y Axis");
    EXPECT_FALSE(Dialog->AddButton->Enabled());
    EXPECT_FALSE(Dialog->RemoveButton->Enabled());
}

TEST_F(AxesPage, TheLabelTextIsWrittenAsTypedAndTheRowFollowsTheCaption)
{
    Scope->YAxis()->AxisLabel()->SetText("Volts");
    Scope->XAxis()->AxisLabel()->SetText("Time");
    auto* y = Show(new TNZScopeYAxesForm(Dialog, Scope, 0));
    y->LabelEdit->DoEnter(); // keys reach the focused edit
    y->LabelEdit->SetText("");
    EXPECT_EQ(Scope->YAxis()->AxisLabel()->Text(), "");
    EXPECT_EQ(y->AxisListBox->Strings(0), "");
    EXPECT_FALSE(Dialog->OkButton->Default());
    y->LabelEdit->SendKey('A');
    EXPECT_EQ(Scope->YAxis()->AxisLabel()->Text(), "A");
    y->LabelEdit->SendKey(27); // Escape keeps what was typed
    EXPECT_EQ(Scope->YAxis()->AxisLabel()->Text(), "A");
    EXPECT_TRUE(Dialog->OkButton->Default());

    auto* x = Show(new TNZScopeXAxesForm(Dialog, Scope, 0));
    x->LabelEdit->SetText("");
    EXPECT_EQ(Scope->XAxis()->AxisLabel()->Text(), "");
    // Without a label the X axis names itself.
    EXPECT_EQ(x->AxisListBox->Strings(0), Scope->XAxis()->GetAxisLabelText());
    EXPECT_FALSE(x->AxisListBox->Strings(0).empty());
}

TEST_F(AxesPage, ScaleModeVisibilityLabelVisibilityAndFontWriteThrough)
{
    auto* x = Show(new TNZScopeXAxesForm(Dialog, Scope, 0));
    x->ScaleModeComboBox->SetItemIndex(2);
    EXPECT_EQ(Scope->XAxis()->GetScaleMode(), smLogDecascale);
    x->ScaleModeComboBox->SetItemIndex(0);
    EXPECT_EQ(Scope->XAxis()->GetScaleMode(), smLinear);

    x->AxisListBox->ClickCheck(0); // the user unchecks the row
    EXPECT_FALSE(Scope->XAxis()->Visible());
    EXPECT_FALSE(x->VisibleCheckBox->Checked());
    x->VisibleCheckBox->SetChecked(true);
    EXPECT_TRUE(Scope->XAxis()->Visible());
    EXPECT_TRUE(x->AxisListBox->Checked(0));

    x->LabelVisibleCheckBox->SetChecked(!Scope->XAxis()->AxisLabel()->Visible());
    EXPECT_EQ(Scope->XAxis()->AxisLabel()->Visible(), x->LabelVisibleCheckBox->Checked());

    pagefix::AnswerFont font;
    x->BitBtn3->Click(); // cancelled
    EXPECT_NE(Scope->XAxis()->AxisLabel()->Font()->Size(), 31);
    font.Size = 31;
    x->BitBtn3->Click();
    EXPECT_EQ(Scope->XAxis()->AxisLabel()->Font()->Size(), 31);
}

TEST_F(AxesPage, OpensAtTheGivenAdditionalAxis)
{
    TNZScopeXAxis x1(Scope), x2(Scope);
    Scope->XAxis()->AddAdditionalAxis(&x1);
    Scope->XAxis()->AddAdditionalAxis(&x2);
    x2.AxisLabel()->SetText("Second");
    x2.SetScaleMode(smLogarithmic);
    {
        auto* x = Show(new TNZScopeXAxesForm(Dialog, Scope, 2));
        ASSERT_EQ(x->AxisListBox->Count(), 3);
        EXPECT_EQ(x->AxisListBox->ItemIndex(), 2);
        EXPECT_EQ(x->LabelEdit->Text(), "Second");
        EXPECT_EQ(x->ScaleModeComboBox->ItemIndex(), 1);
        x->AxisListBox->Click(1);
        x->LabelEdit->SetText("First");
        EXPECT_EQ(x1.AxisLabel()->Text(), "First");
        EXPECT_EQ(x2.AxisLabel()->Text(), "Second");
    }
    delete Dialog; // the pages go before the axes they show
    Dialog = nullptr;
    Scope->XAxis()->RemoveAdditionalAxis(&x1);
    Scope->XAxis()->RemoveAdditionalAxis(&x2);
}
