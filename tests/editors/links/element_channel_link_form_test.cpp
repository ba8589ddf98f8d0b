// test-labels: gui
// test-app: gui
// The highlighting editor shows what it is given and reports the user's
// colour choices and check-box clicks; a cancelled colour dialog reports
// nothing.
#include <gtest/gtest.h>

#include <optional>

#include "editors/links/element_channel_link_form.h"

using namespace platform;

namespace {

struct AnswerColor {
    std::optional<TColor> Answer;
    TColor Preset = clNone;
    TColorDialog::TChooser Previous = TColorDialog::SetChooser([this](TColor& Color) {
        Preset = Color;
        if (!Answer) return false;
        Color = *Answer;
        return true;
    });
    ~AnswerColor() { TColorDialog::SetChooser(Previous); }
};

} // namespace

TEST(ElementChannelLinkForm, ShowsAndReportsHighlighting)
{
    TNZScopeElementChannelLinkForm form(nullptr);
    int changes = 0;
    form.OnChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &form);
        ++changes;
    };
    form.SetChannelColor(clRed);
    EXPECT_EQ(form.GetChannelColor(), clRed);
    EXPECT_EQ(changes, 0);
    form.SetChannelEnabled(true); // the check box reports the change as a click
    EXPECT_TRUE(form.GetChannelEnabled());
    EXPECT_EQ(changes, 1);

    AnswerColor answer;
    form.ChannelColorButton->Click();
    EXPECT_EQ(answer.Preset, clRed);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(form.GetChannelColor(), clRed);

    answer.Answer = clRed; // the same colour confirmed still reports
    form.ChannelColorButton->Click();
    EXPECT_EQ(changes, 2);
    answer.Answer = clLime;
    form.ChannelColorButton->Click();
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(form.GetChannelColor(), clLime);
    EXPECT_EQ(form.ColorPaintBox->Color(), clLime);
}
