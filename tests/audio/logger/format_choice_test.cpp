// test-labels: gui
// test-app: gui
// Choosing a candidate's format: the chooser starts on GSM 6.10 mono 8000 Hz
// for an empty candidate and on the candidate's own format otherwise; a choice
// is stored as its record, a cancel changes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>

#include <cstring>
#include <vector>

#include "audio/logger/kr_wave_logger.h"
#include "platform/acm/codec_formats.h"
#include "platform/acm_chooser/format_chooser.h"
#include "platform/base/wave_format.h"
#include "platform/widgets/chooser.h"
#include "tests/editors/modal_step.h"

namespace {

using platform::acm::TChosenFormat;
using Chooser = platform::TDialogChooser<TChosenFormat>;

// Installs an answer for the test's length; it records the preset it saw.
class Answer {
public:
    explicit Answer(std::vector<std::uint8_t> Choice, bool Accept = true)
    {
        // Set hands back the chooser that was installed before, which is kept for the destructor.
        FPrevious = Chooser::Set([this, Choice, Accept](TChosenFormat& Format) {
            // Recorded before the answer is applied, and on a cancel as well, so a test can check
            // the starting format in both cases.
            Presets.push_back(Format.Record);
            if (Accept) Format.Record = Choice;
            return Accept;
        });
    }
    // Restores the earlier chooser so that later tests do not call into a destroyed object.
    ~Answer() { Chooser::Set(std::move(FPrevious)); }
    std::vector<std::vector<std::uint8_t>> Presets;

private:
    Chooser::TChooser FPrevious;
};

class FormatChoice : public ::testing::Test {
protected:
    void SetUp() override { logger_ = platform::Create<TKRWaveLogger>(nullptr); }
    void TearDown() override { platform::Free(logger_); }
    // Points into the logger made in SetUp, whose list starts with one empty candidate; it is not
    // to be freed here.
    TKRAudioCompressionItem* Item() const { return logger_->Compression()->Compressions()->Items(0); }
    TKRWaveLogger* logger_ = nullptr;
};

TEST_F(FormatChoice, AnEmptyCandidateStartsOnGsmMono8000AndStoresTheChoice)
{
    const auto ima = platform::acm::MakeFormat(platform::kWaveFormatImaAdpcm, 22050, 2);
    // More than the 18 bytes of the basic record, so that losing the extra bytes would be noticed.
    ASSERT_GT(ima.size(), 18u);
    Answer answer(ima);
    ASSERT_TRUE(Item()->ShowDialog());
    ASSERT_EQ(answer.Presets.size(), 1u);
    const auto& preset = answer.Presets[0];
    // The preset has room for the largest format, because the choice is written back into the same
    // record.
    ASSERT_EQ(preset.size(), platform::acm::MaxFormatSize());
    const std::uint8_t gsmStart[18] = {49, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0, 0, 0};
    EXPECT_EQ(std::memcmp(preset.data(), gsmStart, sizeof gsmStart), 0);
    // The unused tail must be zero rather than leftover memory.
    for (std::size_t i = sizeof gsmStart; i < preset.size(); ++i)
        ASSERT_EQ(preset[i], 0) << "byte " << i;
    EXPECT_EQ(Item()->Format()->FormatData(), ima) << "the record with its extra bytes is stored";
    EXPECT_NE(Item()->GetDisplayName().find(" [ Stereo, 22050 Hz  ] "), std::string::npos) << Item()->GetDisplayName();
}

TEST_F(FormatChoice, AStoredCandidateStartsOnItsOwnFormatAndACancelKeepsIt)
{
    const auto alaw = platform::acm::MakeFormat(platform::kWaveFormatALaw, 11025, 1);
    Item()->Format()->SetFormat(alaw.data(), static_cast<int>(alaw.size()));
    Answer answer({}, false);
    EXPECT_FALSE(Item()->ShowDialog());
    ASSERT_EQ(answer.Presets.size(), 1u);
    // Compares only the length of the stored format, as the preset may be longer than the record
    // it starts with.
    EXPECT_TRUE(std::equal(alaw.begin(), alaw.end(), answer.Presets[0].begin()));
    EXPECT_EQ(Item()->Format()->FormatData(), alaw);
}

// The dialog itself: it opens on the preset's tag and format, and OK takes
// the format selected in it.
TEST_F(FormatChoice, TheDialogOpensOnThePresetAndTakesTheSelectedFormat)
{
    const auto gsmFormats = platform::acm::EnumerateFormats(platform::kWaveFormatGsm610);
    // At least two formats are needed, or the step to the next one would pick the same format
    // again.
    ASSERT_GT(gsmFormats.size(), 1u);
    platform::acm::FormatTagDetails gsm;
    ASSERT_EQ(platform::acm::GetFormatTagDetails(platform::kWaveFormatGsm610, gsm), platform::acm::kOk);
    QString shownTag;
    std::vector<std::uint8_t> shownFormat;
    // Stays -1 if the step below gives up early: an ASSERT inside the lambda leaves only the
    // lambda, so the test checks this value afterwards.
    int picked = -1;
    // Arranged before ShowDialog, which blocks in the modal dialog until this step closes it.
    WhenShown([&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* tags = dialog->findChild<QComboBox*>("formatTag");
        auto* formats = dialog->findChild<QComboBox*>("formatAttributes");
        ASSERT_TRUE(tags && formats);
        EXPECT_EQ(dialog->font().pixelSize(), 11) << "the forms' stored font";
        shownTag = tags->currentText();
        // Relies on the combo box listing the formats in the same order as EnumerateFormats.
        shownFormat = gsmFormats[static_cast<std::size_t>(formats->currentIndex())].format;
        // Moves to the next entry and wraps at the end: with 4 formats, index 3 goes to 0.
        picked = (formats->currentIndex() + 1) % formats->count();
        formats->setCurrentIndex(picked);
        dialog->accept();
    });
    ASSERT_TRUE(Item()->ShowDialog());
    EXPECT_EQ(shownTag.toStdString(), gsm.name);
    EXPECT_EQ(shownFormat, platform::acm::MakeFormat(platform::kWaveFormatGsm610, 8000, 1));
    ASSERT_GE(picked, 0);
    EXPECT_EQ(Item()->Format()->FormatData(), gsmFormats[static_cast<std::size_t>(picked)].format);

    SettleModalSteps();
    const auto before = Item()->Format()->FormatData();
    // Closing the window without accepting it counts as a cancel, so the stored format must stay.
    WhenShown([] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(Item()->ShowDialog());
    EXPECT_EQ(Item()->Format()->FormatData(), before);
}

} // namespace
