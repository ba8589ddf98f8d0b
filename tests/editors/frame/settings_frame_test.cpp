// test-labels: gui
// test-app: gui
// The "Settings" frame and the page base: page growth, routing of tab
// changes, Add and Remove to the active page, the enabling helpers and the
// OK protocol with Enter and Escape.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "editors/frame/common_properties_form.h"
#include "editors/frame/edit_rules.h"
#include "editors/frame/property_page_form.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"
#include "tests/editors/modal_step.h"

using namespace platform;

namespace {

// A page that records what the frame asks of it and has one name edit
// following the OK protocol.
class RecordingPage : public TNZPropertyPageForm {
public:
    // The pages of a test share one log by reference, so it also shows the order of calls across
    // pages.
    RecordingPage(TJQCommonPropertiesForm* Owner, const std::string& Name, int W, int H, std::vector<std::string>& Log)
        : TNZPropertyPageForm(Owner), FName(Name), FLog(Log)
    {
        SetCaption(Name);
        SetClientWidth(W);
        SetClientHeight(H);
        Edit = new TEdit(this);
        Edit->SetParent(this);
        // Set before OnChange is attached, so building the page does not take the default away
        // from OK.
        Edit->SetText("old");
        Edit->OnChange = [this](TObject*) { EnableOK(false); };
        Edit->OnKeyPress = [this](TObject*, char& Key) {
            if (Key == 27) {
                // SetText fires OnChange, which calls EnableOK(false), so EnableOK(true) has to
                // come after it; the other way round OK would stay without the default.
                Edit->SetText("old");
                EnableOK(true);
            }
        };
    }
    void PageActivated() override
    {
        // The base call disables Add and Remove, which the tab change test checks; a page that
        // wants them must enable them after it.
        TNZPropertyPageForm::PageActivated();
        FLog.push_back(FName + " activated");
    }
    void AddItem() override { FLog.push_back(FName + " add"); }
    void RemoveItem() override { FLog.push_back(FName + " remove"); }

    TEdit* Edit;

private:
    std::string FName;
    std::vector<std::string>& FLog;
};

struct Frame : ::testing::Test {
    TJQCommonPropertiesForm* Form = new TJQCommonPropertiesForm(nullptr);
    std::vector<std::string> Log;
    // Form goes first, with its pages; the log they refer to is a member and is destroyed after
    // this body.
    ~Frame() override { delete Form; }
};

} // namespace

TEST_F(Frame, StoredLayout)
{
    EXPECT_EQ(Form->Caption(), "Settings");
    EXPECT_EQ(Form->ClientWidth(), 495);
    EXPECT_EQ(Form->ClientHeight(), 310);
    EXPECT_EQ(Form->PageControl->Height(), 269);
    EXPECT_EQ(Form->OkButton->Caption(), "OK");
    EXPECT_TRUE(Form->OkButton->Default());
    // OK is the cancel button as well as the default one, which is why Escape can end the dialog
    // with mrOk.
    EXPECT_TRUE(Form->OkButton->Cancel());
    EXPECT_EQ(Form->AddButton->Caption(), "Add");
    EXPECT_EQ(Form->RemoveButton->Caption(), "Remove");
}

TEST_F(Frame, GrowsToFitEachPageAndNeverShrinks)
{
    auto* small = new RecordingPage(Form, "Small", 100, 100, Log);
    Form->AddPage(small);
    EXPECT_EQ(Form->ClientWidth(), 495);
    EXPECT_EQ(Form->ClientHeight(), 310);

    auto* wide = new RecordingPage(Form, "Wide", 600, 200, Log);
    Form->AddPage(wide);
    TTabSheet* sheet = Form->PageControl->Pages(1);
    // The tab's inner width reaches the page's 600, while the page's height of 200 already fits
    // and leaves the form at 310.
    EXPECT_EQ(sheet->ClientWidth(), 600);
    EXPECT_EQ(Form->ClientHeight(), 310);

    auto* tall = new RecordingPage(Form, "Tall", 300, 400, Log);
    Form->AddPage(tall);
    // A narrower page does not take back the width gained for the one before; just the height
    // grows, to 400.
    EXPECT_EQ(sheet->ClientWidth(), 600);
    EXPECT_EQ(Form->PageControl->Pages(2)->ClientHeight(), 400);
    EXPECT_EQ(tall->Width(), 600); // filling its tab
    EXPECT_EQ(Form->PageControl->Pages(2)->Caption(), "Tall");
    EXPECT_EQ(Form->PageControl->PageCount(), 3);
}

TEST_F(Frame, TabChangesAddAndRemoveGoToTheActivePage)
{
    Form->AddPage(new RecordingPage(Form, "A", 100, 100, Log));
    Form->AddPage(new RecordingPage(Form, "B", 100, 100, Log));
    // Enabled by hand, so that the disabling on the tab change can be seen.
    Form->AddButton->SetEnabled(true);
    Form->AddButton->Click();
    Form->PageControl->SetActivePageIndex(1);
    EXPECT_FALSE(Form->AddButton->Enabled()); // the base disables both
    EXPECT_FALSE(Form->RemoveButton->Enabled());
    // Click called from code reaches the page although the button is disabled. The log has no "A
    // activated" either: adding the first page does not report an activation.
    Form->RemoveButton->Click();
    EXPECT_EQ(Log, (std::vector<std::string>{"A add", "B activated", "B remove"}));
}

TEST_F(Frame, EscapeInAnEditBeingTypedInRevertsItAndRestoresTheDefault)
{
    auto* page = new RecordingPage(Form, "A", 100, 100, Log);
    Form->AddPage(page);
    page->Edit->DoEnter();
    page->Edit->SendKey('x');
    EXPECT_EQ(page->Edit->Text(), "oldx");
    EXPECT_FALSE(Form->OkButton->Default());
    page->Edit->SendKey(27);
    // Escape was used up by the edit, so the dialog is still open and the result is mrNone.
    EXPECT_EQ(page->Edit->Text(), "old");
    EXPECT_TRUE(Form->OkButton->Default());
    EXPECT_EQ(Form->ModalResult(), mrNone);
    // With OK the default again, Escape reaches the cancel button: OK.
    page->Edit->SendKey(27);
    EXPECT_EQ(Form->ModalResult(), mrOk);
}

TEST_F(Frame, ModalRunEndsWithOkOnEnterAndCancelOnTheCloseBox)
{
    Form->AddPage(new RecordingPage(Form, "A", 100, 100, Log));
    // Set up before ShowModal, which does not return until the dialog is closed; the step then
    // runs inside it.
    WhenShown([this] {
        char key = '\r';
        Form->DialogKey(key);
    });
    EXPECT_EQ(Form->ShowModal(), mrOk);
    SettleModalSteps();
    WhenShown([this] { Form->Close(); });
    // The same form is shown twice, so this also checks that the mrOk of the first run does not
    // carry over.
    EXPECT_EQ(Form->ShowModal(), mrCancel);
}

TEST_F(Frame, EnablingHelpersReachEveryChild)
{
    auto* page = new RecordingPage(Form, "A", 100, 100, Log);
    auto* panel = new TPanel(page);
    // The edit and the combo box sit inside the panel, not directly on the page, and the helpers
    // are called on the panel alone, so they must reach its children.
    panel->SetParent(page);
    auto* edit = new TEdit(page);
    edit->SetParent(panel);
    edit->SetText("12");
    auto* combo = new TComboBox(page);
    combo->SetParent(panel);
    combo->SetItems({"a", "b"});
    combo->SetItemIndex(1);
    int changes = 0;
    // Attached after the starting values are set, so the count begins at zero for the helper's own
    // work.
    edit->OnChange = TNotifyEvent([&](TObject*) { ++changes; });
    combo->OnChange = TNotifyEvent([&](TObject*) { ++changes; });
    TNZPropertyPageForm::DisableControl(panel);
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(changes, 0) << "emptied by the page, not changed by the user";
    edit->SetText("3");
    EXPECT_EQ(changes, 1) << "the handler is attached again";
    EXPECT_FALSE(panel->Enabled());
    EXPECT_FALSE(edit->Enabled());
    EXPECT_EQ(combo->ItemIndex(), -1);
    TNZPropertyPageForm::EnableControl(panel);
    EXPECT_TRUE(panel->Enabled());
    EXPECT_TRUE(edit->Enabled());
    EXPECT_TRUE(combo->Enabled());
    page->EnableOK(false);
    EXPECT_FALSE(Form->OkButton->Default());
    // The callback must act on the same OK button as a direct call to EnableOK.
    page->EnableOKCallback()(true);
    EXPECT_TRUE(Form->OkButton->Default());
}

TEST(EditNumbers, PointDecimalWhateverTheLocale)
{
    // Copied into a string, because a later setlocale call may overwrite the buffer that the
    // returned pointer refers to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // may be missing; the rules must not depend on it
    // A value that no parse below yields: a failed parse must leave it as it was, while " 1.5 "
    // with its outer spaces is accepted and replaces it.
    double value = 7;
    EXPECT_FALSE(ParseEditReal("1,5", value));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(ParseEditReal(" 1.5 ", value));
    EXPECT_EQ(value, 1.5);
    EXPECT_EQ(FormatEditReal(1.5), "1.5");
    EXPECT_EQ(FormatEditReal(-0.125), "-0.125");
    // Formatting must keep enough digits for 0.1 to come back as exactly the same double.
    EXPECT_TRUE(ParseEditReal(FormatEditReal(0.1), value));
    EXPECT_EQ(value, 0.1);
    EXPECT_FALSE(ParseEditReal("", value));
    EXPECT_FALSE(ParseEditReal("1.5x", value));
    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // checks above are EXPECTs, which do not return early and skip this.
    std::setlocale(LC_ALL, saved.c_str());
    // An empty text counts as 1, not 0, while a typed 0 is kept.
    EXPECT_EQ(EditTextToInt(""), 1);
    EXPECT_EQ(EditTextToInt("0"), 0);
    EXPECT_EQ(DigitsOnly("1a2"), "12");
}
