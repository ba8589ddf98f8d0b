// test-labels: gui
// test-app: gui
// Every form of the settings dialog as a user sees it: drawn in the forms'
// stored font through the one face mapping, every caption whole within its
// control, no control lying over a sibling or a group box's title, and the
// row of tabs whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>

#include "data/common/nz_display_brush.h"
#include "editors/dialogs/brush_form.h"
#include "editors/dialogs/pen_form.h"
#include "editors/pages/cursors_form.h"
#include "editors/pages/zones_form.h"
#include "editors/settings/scope_properties_form.h"
#include "platform/graphics/font.h"
#include "scope/markers/marker_group.h"
#include "tests/editors/settings/assembled_scope.h"
#include "tests/support/pictures.h"

using namespace platform;

namespace {

// The text a caption shows: "&&" is one '&', a single '&' marks the next
// letter and takes no room.
QString Shown(const QString& Caption)
{
    QString out;
    for (int i = 0; i < Caption.size(); ++i) {
        // Skips the marker and keeps what follows: "&Add" gives "Add" and "A && B" gives "A & B".
        // A lone '&' at the very end has nothing to mark and is kept.
        if (Caption[i] == '&' && i + 1 < Caption.size()) ++i;
        out += Caption[i];
    }
    return out;
}

// Measures in the widget's own font, so a control drawn in another font is judged by what it
// really shows.
int TextWidth(const QWidget* W, const QString& Caption)
{
    return QFontMetrics(W->font()).horizontalAdvance(Shown(Caption));
}

// The rectangle is in the box's own coordinates, the same ones its children's geometry uses, so
// the two can be compared directly.
QRect GroupTitle(const QGroupBox* Box)
{
    QStyleOptionGroupBox option;
    option.initFrom(Box);
    option.text = Box->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return Box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, Box);
}

// The room the style leaves for a button's caption (and picture).
QRect ButtonContents(const QAbstractButton* Button, QStyle::SubElement Element)
{
    QStyleOptionButton option;
    // initFrom fills in only the general widget state; caption and icon must be added by hand for
    // the style to take them into account.
    option.initFrom(Button);
    option.text = Button->text();
    option.icon = Button->icon();
    option.iconSize = Button->iconSize();
    return Button->style()->subElementRect(Element, &option, Button);
}

// Names a control by class, position in its parent and size, in the form "Class(8,40 75x25)".
std::string Describe(TWidgetControl* C)
{
    const QRect r = C->Widget()->geometry();
    return C->ClassName() + "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
           std::to_string(r.width()) + "x" + std::to_string(r.height()) + ")";
}

// Walks a tree of controls and gathers faults as text instead of failing at the first, so one run
// reports them all. Forms records the class of each form reached, which lets the test notice one
// that was never visited. Stored is the default font that every control is compared with.
struct Walk {
    std::vector<std::string> Faults;
    std::set<std::string> Forms;
    QFont Stored = TFont().ToQFont();

    void Fault(const std::string& Path, const std::string& What) { Faults.push_back(Path + ": " + What); }

    // Picks the measure by the Qt type of the widget. Widgets of other types, and group boxes
    // without a title, pass unmeasured.
    void Caption(QWidget* W, const std::string& Path)
    {
        const auto fits = [&](const QString& Text, int Room) {
            if (TextWidth(W, Text) > Room)
                Fault(Path, "\"" + Text.toStdString() + "\" needs " + std::to_string(TextWidth(W, Text)) + " px, has " +
                                std::to_string(Room));
        };
        if (auto* label = qobject_cast<QLabel*>(W)) {
            fits(label->text(), label->contentsRect().width());
            if (QFontMetrics(W->font()).height() > label->contentsRect().height())
                Fault(Path, "\"" + label->text().toStdString() + "\" is cut at the bottom");
        } else if (auto* radio = qobject_cast<QRadioButton*>(W)) {
            fits(radio->text(), ButtonContents(radio, QStyle::SE_RadioButtonContents).width());
        } else if (auto* box = qobject_cast<QCheckBox*>(W)) {
            fits(box->text(), ButtonContents(box, QStyle::SE_CheckBoxContents).width());
        } else if (auto* button = qobject_cast<QPushButton*>(W)) {
            // An icon takes its width plus 4 px from the caption: with 80 px of contents and a 16
            // px icon, 60 px remain.
            const int picture = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            fits(button->text(), ButtonContents(button, QStyle::SE_PushButtonContents).width() - picture);
        } else if (auto* group = qobject_cast<QGroupBox*>(W); group && !group->title().isEmpty()) {
            const QRect title = GroupTitle(group);
            // QRect::right() is the last pixel inside, so in a box 100 px wide a title may reach
            // 99 but not 100.
            if (title.left() < 0 || title.right() >= group->width())
                Fault(Path, "title \"" + group->title().toStdString() + "\" is cut");
        }
    }

    // Checks that each tab lies within the bar and that its caption is no wider than the tab. In a
    // bar 300 px wide, a tab ending at pixel 320 is reported.
    void Tabs(QTabBar* Bar, const std::string& Path)
    {
        for (int i = 0; i < Bar->count(); ++i) {
            const QRect tab = Bar->tabRect(i);
            if (tab.left() < 0 || tab.right() >= Bar->width())
                Fault(Path, "tab \"" + Bar->tabText(i).toStdString() + "\" lies outside the row of tabs");
            if (TextWidth(Bar, Bar->tabText(i)) > tab.width())
                Fault(Path, "tab \"" + Bar->tabText(i).toStdString() + "\" is cut");
        }
    }

    // Checks the control's font, caption and tabs, then its visible children against the title and
    // each other, and finally descends into those children. Path grows with each level, so a fault
    // tells where in the tree it was found.
    void Control(TWidgetControl* C, const std::string& Path)
    {
        QWidget* w = C->Widget();
        if (dynamic_cast<TForm*>(C)) Forms.insert(C->ClassName());
        // Families are compared after Qt has resolved them, since the requested name may be
        // replaced by an installed face.
        if (QFontInfo(w->font()).family() != QFontInfo(Stored).family() || w->font().pixelSize() != Stored.pixelSize())
            Fault(Path, "drawn in " + QFontInfo(w->font()).family().toStdString() + " " +
                            std::to_string(w->font().pixelSize()) + " px, not in the stored font");
        Caption(w, Path);
        // Only direct children are taken; a bar deeper down belongs to a control that the
        // recursion visits itself.
        for (QTabBar* bar : w->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
            Tabs(bar, Path);

        std::vector<TWidgetControl*> shown;
        // A hidden control may share its place with a visible one, so it takes no part in the
        // overlap checks and is not descended into.
        for (int i = 0; i < C->ControlCount(); ++i)
            if (C->Controls(i)->Visible()) shown.push_back(C->Controls(i));
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const QRect a = shown[i]->Widget()->geometry();
            if (auto* group = qobject_cast<QGroupBox*>(w);
                group && !group->title().isEmpty() && a.intersects(GroupTitle(group)))
                Fault(Path,
                      "child " + Describe(shown[i]) + " covers the title \"" + group->title().toStdString() + "\"");
            // Starting at i + 1 compares each pair once and never a control with itself.
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const QRect b = shown[j]->Widget()->geometry();
                // Only a partial overlap is a fault; a control lying wholly within a sibling is
                // accepted.
                if (a.intersects(b) && !a.contains(b) && !b.contains(a))
                    Fault(Path, "children " + Describe(shown[i]) + " and " + Describe(shown[j]) + " overlap");
            }
        }
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // The index keeps siblings without a name, or of the same class, apart in the path.
            const std::string name = shown[i]->Name().empty() ? shown[i]->ClassName() : shown[i]->Name();
            Control(shown[i], Path + "/" + name + "#" + std::to_string(i));
        }
    }
};

// Two elements of every kind and a marker group, so that every page and
// every embedded editor is built.
struct Dialogs : settingsfix::AssembledScope, ::testing::Test {
    // The group must be there before the dialog is built, since the "Marker Groups" tab exists
    // only for a scope that has one.
    Dialogs() { Scope->MarkerGroups()->Add(); }
};

} // namespace

TEST_F(Dialogs, EveryPageAndEditorShowsEveryCaptionWholeWithoutOverlaps)
{
    TNZScopePropertiesForm dialog(Scope, spspChannels, 0);
    // The link editors show for a linked channel: link the first one.
    const auto linkFirstChannel = [](TCheckListBox* Channels) {
        Channels->SetItemIndex(0);
        Channels->SetChecked(0, true);
        // The handlers are called directly, OnClickCheck before OnClick, so the link is made
        // before the selection is handled.
        if (Channels->OnClickCheck) Channels->OnClickCheck(Channels);
        if (Channels->OnClick) Channels->OnClick(Channels);
    };
    auto* cursors = dynamic_cast<TNZScopeCursorsForm*>(dialog.Page(spspCursors));
    auto* zones = dynamic_cast<TNZDisplayZonesForm*>(dialog.Page(spspZoneGroups));
    ASSERT_TRUE(cursors && zones);
    linkFirstChannel(cursors->ChannelsListBox);
    // The zones page shows its link editor only while the channels tab is active.
    zones->PageControl->SetActivePage(zones->TabSheet2);
    linkFirstChannel(zones->ChannelsListBox);
    ASSERT_EQ(dialog.PageControl->PageCount(), 9);

    // Brush and pen are declared before the forms that hold their addresses, so they are destroyed
    // after them.
    TNZDisplayBrush brush;
    TPen pen;
    TNZBrushForm brushForm(nullptr, &brush);
    TNZPenForm penForm(nullptr, &pen);

    Walk walk;
    for (TWidgetControl* form : std::initializer_list<TWidgetControl*>{&dialog, &brushForm, &penForm}) {
        // Laid out and drawn as on the screen, one picture per page.
        form->Widget()->show();
        if (form == &dialog) {
            for (int i = 0; i < dialog.PageControl->PageCount(); ++i) {
                // Each page is made active in turn, so all have been laid out before the walk
                // measures them.
                dialog.PageControl->SetActivePageIndex(i);
                std::string name = "settings_" + dialog.PageControl->Pages(i)->Caption();
                // Turns a caption with spaces into a plain picture name, such as
                // "settings_Channel_Links".
                std::replace(name.begin(), name.end(), ' ', '_');
                testsupport::SavePicture(form->Widget()->grab().toImage(), name);
            }
        } else {
            testsupport::SavePicture(form->Widget()->grab().toImage(), form->ClassName());
        }
        // The walk runs between show and hide, while the sizes are those of the form on the
        // screen.
        walk.Control(form, form->ClassName());
        form->Widget()->hide();
    }
    for (const std::string& f : walk.Faults)
        ADD_FAILURE() << f;
    // An unvisited form would yield no faults and pass unnoticed, so each expected class must have
    // been reached.
    for (const char* form :
         {"TNZScopeChannelForm", "TNZScopeChannelLinkFormUnit", "TNZScopeMerkerGroupsForm", "TNZDisplayZonesForm",
          "TNZDisplayEllipsesForm", "TNZScopeCursorsForm", "TNZScopeCursorLinksForm", "TNZScopeCursorChannelLinkForm",
          "TNZScopeElementChannelLinkPagedForm", "TNZScopeElementChannelLinkForm", "TNZScopePointsForm", "TNZBrushForm",
          "TNZPenForm"})
        EXPECT_TRUE(walk.Forms.count(form)) << form << " was not walked";
}
