// test-labels: gui
// test-app: gui
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "platform/widgets/device_choice.h"
#include "platform/widgets/device_list_form.h"

namespace {

// Texts come in row order, so comparing the result with a vector checks the order of the entries
// too.
std::vector<std::string> Entries(const TRQDeviceListForm& form)
{
    std::vector<std::string> out;
    for (int i = 0; i < form.ListBox()->count(); ++i)
        out.push_back(form.ListBox()->item(i)->text().toStdString());
    return out;
}

// Runs `act` on the dialog once its modal loop runs; a dialog that `act` left
// open is rejected, so a failing test never hangs in the modal loop.
template <class Act>
void WhenShown(TRQDeviceListForm& form, Act act)
{
    // A zero timer started before Execute fires only when the modal loop handles events. With the
    // form as its context, it is dropped if the form is destroyed first.
    QTimer::singleShot(0, &form, [&form, act] {
        EXPECT_TRUE(form.isVisible()) << "the dialog is not shown modally";
        act();
        if (form.isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            form.reject();
        }
    });
}

} // namespace

TEST(DeviceListForm, LayoutAndEntries)
{
    TRQDeviceListForm form(nullptr);
    EXPECT_EQ("Devices", form.windowTitle().toStdString());
    EXPECT_EQ(QSize(330, 252), form.size());
    EXPECT_EQ(QSize(200, 160), form.minimumSize());
    // The forms' stored font: 11 pixels in the stand-in of "MS Sans Serif".
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_EQ(QFontInfo(form.font()).family().toStdString(), "Liberation Sans");
    EXPECT_EQ((std::vector<std::string>{"None", "Default"}), Entries(form));
    const QImage picture = form.grab().toImage();
    EXPECT_EQ(QSize(330, 252), picture.size());
    // The list sits above the button panel: its bottom edge is 41 pixels above the form's.
    form.show();
    // The form is shown first so that its layout has placed the list. QRect::bottom() is the last
    // row inside the rectangle, so one is added to get the edge: 211.
    EXPECT_EQ(252 - 41, form.ListBox()->geometry().bottom() + 1);
    form.hide();

    // The two flags switch the "None" and "Default" entries separately; with both off there is
    // nothing to preselect and the selection is empty.
    TRQDeviceListForm onlyDefault(nullptr, false, true);
    EXPECT_EQ(std::vector<std::string>{"Default"}, Entries(onlyDefault));
    TRQDeviceListForm empty(nullptr, false, false);
    EXPECT_TRUE(Entries(empty).empty());
    empty.Preselect("Default");
    EXPECT_EQ("", empty.GetSelection());
}

TEST(DeviceListForm, PreselectionIgnoresLetterCase)
{
    TRQDeviceListForm form(nullptr);
    form.ListBox()->addItem("Speakers");
    const std::pair<const char*, const char*> cases[] = {
        {"DEFAULT", "Default"}, {"speakers", "Speakers"}, {"Headphones", "None"}, {"", "None"}};
    // The cases share one form, so "Headphones" follows a selected "Speakers": an unknown name
    // goes to "None" and does not keep the earlier row.
    for (const auto& [name, expected] : cases) {
        form.Preselect(name);
        EXPECT_EQ(expected, form.GetSelection()) << name;
    }
}

TEST(DeviceListForm, ExecuteReturnsTheChoice)
{
    TRQDeviceListForm form(nullptr);
    form.ListBox()->addItem("Speakers");
    WhenShown(form, [&] {
        // Row 2 is "Speakers", added after the two built-in entries. It replaces the preselected
        // "Default".
        form.ListBox()->setCurrentRow(2);
        form.Buttons()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(form.Execute("default"));
    EXPECT_EQ("Speakers", form.GetSelection());

    WhenShown(form, [&] { form.Buttons()->button(QDialogButtonBox::Cancel)->click(); });
    // With two arguments the first is the title and the second the name to preselect.
    EXPECT_FALSE(form.Execute("Output", "None"));
    EXPECT_EQ("Output", form.windowTitle().toStdString());

    WhenShown(form, [&] {
        EXPECT_EQ("Default", form.GetSelection());
        // Emitting the signal acts as a double click on "Default", which must close the dialog as
        // OK does.
        emit form.ListBox()->itemDoubleClicked(form.ListBox()->item(1));
    });
    EXPECT_TRUE(form.Execute("DEFAULT"));
}

TEST(DeviceListForm, ChooseDeviceStoresThePickOnlyOnOk)
{
    struct Case {
        bool ok;
        int row;
        const char* expected;
    };
    // The list is "None", "Default", "Speakers", "Headphones".
    const Case cases[] = {{true, 3, "Headphones"}, {true, 0, "None"}, {false, 3, "speakers"}};
    for (const Case& c : cases) {
        std::string name = "speakers";
        std::string preselected;
        // ChooseDevice makes its own dialog, so the test can reach it only as the active modal
        // widget, from a timer that fires inside the modal loop.
        QTimer::singleShot(0, [&] {
            auto* form = dynamic_cast<TRQDeviceListForm*>(QApplication::activeModalWidget());
            if (!form) {
                ADD_FAILURE() << "no modal dialog";
                return;
            }
            // Read before the row is changed, to catch what the dialog opened with.
            preselected = form->GetSelection();
            form->ListBox()->setCurrentRow(c.row);
            if (c.ok)
                form->accept();
            else
                form->reject();
        });
        EXPECT_EQ(c.ok, platform::ChooseDevice({"Speakers", "Headphones"}, name)) << c.row;
        EXPECT_EQ("Speakers", preselected);
        // On cancel the name keeps the caller's spelling, "speakers", although the preselected
        // entry reads "Speakers".
        EXPECT_EQ(c.expected, name) << c.row;
    }
}
