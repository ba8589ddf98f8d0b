/*
 * Edits the marker groups of a scope, one list row per group. Selecting a row runs
 * GroupListBoxClick, which copies the group into the controls while FInUpdate is set; the control
 * handlers then write changes straight back to the selected group. The name is the exception,
 * since it is committed only on leaving the edit or through its key handler. Handlers that a load
 * could trigger either go through Editable or test FInUpdate, apart from the visibility ones. Text
 * edits also switch the dialog's OK off while typing and on again on exit.
 */
#include "editors/pages/marker_groups_form.h"

#include <string>
#include <vector>

#include "data/common/enum_names.h"
#include "editors/dialogs/brush_form.h"
#include "editors/dialogs/dialog_parts.h"
#include "editors/dialogs/edit_in_place.h"
#include "editors/dialogs/pen_form.h"
#include "editors/frame/edit_rules.h"
#include "editors/frame/element_list.h"
#include "editors/frame/page_pattern.h"
#include "editors/frame/placeholders.h"
#include "scope/core/scope_control.h"
#include "scope/markers/marker_group.h"

using namespace platform;
using editors::Place;

const TClassInfo& TNZScopeMerkerGroupsForm::StaticClassInfo()
{
    // The class info is built on the first call and shared by later ones.
    static const TClassInfo& info = TClassBuilder<TNZScopeMerkerGroupsForm>("TNZScopeMerkerGroupsForm").Build();
    return info;
}

// Box and Button are references to the form's own pointers, which this method fills in. Line is a
// plain function pointer, so the lambdas passed for it must capture nothing. It is called at each
// click with the group selected at that moment, so one pair of handlers serves all groups.
void TNZScopeMerkerGroupsForm::PlaceCrosshair(int Top, const char* Caption, TCheckBox*& Box, TBitBtn*& Button,
                                              TNZDisplayMarkerCrosshairLine* (*Line)(TNZDisplayMarkerGroup*))
{
    // The check box sits 4 lower than its button: the row at 16 has the button at 16 and the box
    // at 20.
    Box = editors::PlaceCheckBox(this, GroupBox2, 11, Top + 4, Caption);
    Button = editors::PlaceButton(this, GroupBox2, 71, Top, "&Pen...", 66);
    TCheckBox* box = Box;
    // Editable gives null during a load, so setting the check box from the group does not write
    // the line back. The handler holds a copy of the pointer and does not depend on the parameter
    // after this method returns.
    Box->OnClick = [this, box, Line](TObject*) {
        if (TNZDisplayMarkerGroup* group = Editable()) Line(group)->SetVisible(box->Checked());
    };
    Button->OnClick = [this, Line](TObject*) {
        if (TNZDisplayMarkerGroup* group = Selected())
            editors::EditInPlace<TNZPenForm>(PointPenButton, Line(group)->Pen(), [this] { Load(); });
    };
}

TNZScopeMerkerGroupsForm::TNZScopeMerkerGroupsForm(TComponent* AOwner, TNZScope* AScope, int AGroupIndex)
    : TNZPropertyPageForm(AOwner), FScope(AScope)
{
    SetCaption("Marker Groups");
    SetBounds(0, 0, 482, 304);
    Panel1 = Place<TPanel>(this, this, 0, 0, 161, 304);
    Panel1->SetAlign(alLeft);
    GroupListBox = Place<TCheckListBox>(this, Panel1, 4, 4, 153, 296);
    GroupListBox->SetAlign(alClient);
    VisibleCheckBox = editors::PlaceCheckBox(this, this, 168, 8, "&Visible");
    NameEdit = Place<TEdit>(this, this, 168, 50, 153, 21);
    Label1 = editors::PlaceLabel(this, 168, 35, "&Name", NameEdit);
    ShapeComboBox = Place<TComboBox>(this, this, 168, 96, 153, 21);
    Label2 = editors::PlaceLabel(this, 168, 81, "&Shape", ShapeComboBox);
    SizeEdit = Place<TEdit>(this, this, 168, 142, 137, 21);
    SizeEdit->SetText("1");
    WidthUpDown = Place<TUpDown>(this, this, 305, 142, 16, 21);
    // The up-down covers sizes 1 to 500 and starts at 1, the same value as the text already in
    // SizeEdit. Associating the two lets the load set the position alone and have the edit follow.
    WidthUpDown->SetMin(1);
    WidthUpDown->SetMax(500);
    WidthUpDown->SetPosition(1);
    WidthUpDown->SetAssociate(SizeEdit);
    Label6 = editors::PlaceLabel(this, 168, 127, "Si&ze", SizeEdit);
    PointPenButton = editors::PlaceButton(this, this, 176, 177, "&Pen...", 65);
    PointBrushButton = editors::PlaceButton(this, this, 256, 177, "&Brush...", 65);
    GroupBox1 = Place<TPanel>(this, this, 168, 216, 161, 81);
    GroupBox1->SetCaption(" Labels ");
    LabelVisibleCheckBox = editors::PlaceCheckBox(this, GroupBox1, 8, 16, "&Visible");
    BitBtn3 = editors::PlaceButton(this, GroupBox1, 88, 13, "&Font...", 65);
    LabelEdit = Place<TEdit>(this, GroupBox1, 8, 44, 121, 21);
    LabelEdit->SetText("LabelEdit");
    SpeedButton = Place<TButton>(this, GroupBox1, 130, 43, 23, 22);
    SpeedButton->SetCaption("...");
    GroupBox2 = Place<TPanel>(this, this, 327, 37, 146, 177);
    GroupBox2->SetCaption(" Crosshairs ");
    PlaceCrosshair(16, "Top", CheckBoxCrosshairTop, TopCrosshairPenButton,
                   [](TNZDisplayMarkerGroup* g) { return g->CrosshairLines()->Top(); });
    PlaceCrosshair(58, "Left", CheckBoxCrosshairLeft, LeftCrosshairPenButton,
                   [](TNZDisplayMarkerGroup* g) { return g->CrosshairLines()->Left(); });
    PlaceCrosshair(101, "Right", CheckBoxCrosshairRight, RightCrosshairPenButton,
                   [](TNZDisplayMarkerGroup* g) { return g->CrosshairLines()->Right(); });
    PlaceCrosshair(144, "Bottom", CheckBoxCrosshairBottom, BottomCrosshairPenButton,
                   [](TNZDisplayMarkerGroup* g) { return g->CrosshairLines()->Bottom(); });
    PopupMenu = new TPopupMenu(this);
    // Each pair is a menu caption and its placeholder code; since % starts a code, a literal
    // percent sign is written as %%.
    FillPlaceholderMenu(PopupMenu, LabelEdit, {{"X Axis", "%X"}, {"Y Axis", "%Y"}, {"%", "%%"}});
    FontDialog = new TFontDialog(this);

    GroupListBox->OnClickCheck.Bind(this, &TNZScopeMerkerGroupsForm::GroupListBoxClickCheck);
    VisibleCheckBox->OnClick.Bind(this, &TNZScopeMerkerGroupsForm::VisibleCheckBoxClick);
    NameEdit->OnChange.Bind(this, &TNZScopeMerkerGroupsForm::NameEditChange);
    NameEdit->OnExit.Bind(this, &TNZScopeMerkerGroupsForm::NameEditExit);
    NameEdit->OnKeyPress.Bind(this, &TNZScopeMerkerGroupsForm::NameEditKeyPress);
    ShapeComboBox->OnChange.Bind(this, &TNZScopeMerkerGroupsForm::ShapeComboBoxChange);
    SizeEdit->OnChange.Bind(this, &TNZScopeMerkerGroupsForm::SizeEditChange);
    SizeEdit->OnExit.Bind(this, &TNZScopeMerkerGroupsForm::SizeEditExit);
    SizeEdit->OnKeyPress.Bind(this, &TNZScopeMerkerGroupsForm::SizeEditKeyPress);
    PointPenButton->OnClick.Bind(this, &TNZScopeMerkerGroupsForm::PointPenButtonClick);
    PointBrushButton->OnClick.Bind(this, &TNZScopeMerkerGroupsForm::PointBrushButtonClick);
    LabelVisibleCheckBox->OnClick.Bind(this, &TNZScopeMerkerGroupsForm::LabelVisibleCheckBoxClick);
    BitBtn3->OnClick.Bind(this, &TNZScopeMerkerGroupsForm::BitBtn3Click);
    LabelEdit->OnChange.Bind(this, &TNZScopeMerkerGroupsForm::LabelEditChange);
    // The label edit shares the size edit's exit handler, which does nothing but switch OK on
    // again.
    LabelEdit->OnExit.Bind(this, &TNZScopeMerkerGroupsForm::SizeEditExit);
    LabelEdit->OnKeyPress.Bind(this, &TNZScopeMerkerGroupsForm::LabelEditKeyPress);
    SpeedButton->OnClick.Bind(this, &TNZScopeMerkerGroupsForm::SpeedButtonClick);

    // A combo box row is cast to and from TNZDisplayMarkerShape elsewhere in this form, so the
    // names must stay in the order of the enum's values, starting at 0, with none left out or
    // sorted.
    std::vector<std::string> shapes;
    EnumNamesToStrings(TypeInfoOf<TNZDisplayMarkerShape>::Get(), shapes, true, true);
    ShapeComboBox->SetItems(shapes);
    if (FScope->MarkerGroups()->Count() == 0) SetPageControlsEnabled(this, false);
    // The constructor makes no load call of its own, so the click handler has to be in place
    // before the list is filled and AGroupIndex is passed on as the row to select.
    GroupListBox->OnClick.Bind(this, &TNZScopeMerkerGroupsForm::GroupListBoxClick);
    std::vector<TNZPageRow> rows;
    for (int i = 0; i < FScope->MarkerGroups()->Count(); ++i)
        rows.push_back({FScope->MarkerGroups()->GetItem(i)->Name(), FScope->MarkerGroups()->GetItem(i)->Visible()});
    FillItemList(GroupListBox, rows, AGroupIndex);
}

// A list row is used directly as the group's index, so the rows must keep the collection's order.
// With three groups, rows 0 to 2 give a group, while -1 (no selection) and 3 give null.
TNZDisplayMarkerGroup* TNZScopeMerkerGroupsForm::Selected() const
{
    const int row = GroupListBox->ItemIndex();
    return row >= 0 && row < FScope->MarkerGroups()->Count() ? FScope->MarkerGroups()->GetItem(row) : nullptr;
}

// Loads the selected group into the controls and also serves as Load after a pen or brush dialog.
// Without a selection the controls keep what they show.
void TNZScopeMerkerGroupsForm::GroupListBoxClick(TObject*)
{
    TNZDisplayMarkerGroup* group = Selected();
    if (!group) return;
    // Keeps the change handlers from taking the values loaded below for user input, which would
    // store them again and switch OK off.
    FInUpdate = true;
    NameEdit->SetText(group->Name());
    ShapeComboBox->SetItemIndex(static_cast<int>(group->Shape()));
    VisibleCheckBox->SetChecked(group->Visible());
    // The position is a whole number, so any fraction of the size is dropped on display. The group
    // keeps its own value, because SizeEditChange returns early during the load.
    WidthUpDown->SetPosition(static_cast<int>(group->Size()));
    LabelVisibleCheckBox->SetChecked(group->Labels()->Visible());
    LabelEdit->SetText(group->Labels()->Text());
    CheckBoxCrosshairTop->SetChecked(group->CrosshairLines()->Top()->Visible());
    CheckBoxCrosshairLeft->SetChecked(group->CrosshairLines()->Left()->Visible());
    CheckBoxCrosshairRight->SetChecked(group->CrosshairLines()->Right()->Visible());
    CheckBoxCrosshairBottom->SetChecked(group->CrosshairLines()->Bottom()->Visible());
    FInUpdate = false;
}

void TNZScopeMerkerGroupsForm::GroupListBoxClickCheck(TObject*)
{
    // The two lambdas below use Selected without a test, so the case of no selection has to end
    // here.
    if (!Selected()) return;
    ItemListClickCheck(
        GroupListBox, VisibleCheckBox, [this](bool Value) { Selected()->SetVisible(Value); },
        [this] { return Selected()->Visible(); });
}

// Does not test FInUpdate: a click raised by a load carries the visibility just read from the same
// group, so storing it changes nothing.
void TNZScopeMerkerGroupsForm::VisibleCheckBoxClick(TObject*)
{
    if (!Selected()) return;
    VisibleCheckBoxClicked(VisibleCheckBox, GroupListBox, [this](bool Value) { Selected()->SetVisible(Value); });
}

// Only switches OK off; the new name reaches the group in NameEditExit or NameEditKeyPress.
void TNZScopeMerkerGroupsForm::NameEditChange(TObject*)
{
    if (!FInUpdate) EnableOK(false);
}

// The setter looks up the selected group when it is called, so a row must be selected by then.
void TNZScopeMerkerGroupsForm::NameEditExit(TObject*)
{
    CommitNameEdit(
        NameEdit, GroupListBox, [this](const std::string& Name) { Selected()->SetName(Name); }, EnableOKCallback());
}

// The leading :: picks the free function; without it the name would resolve to this member, which
// takes other arguments.
void TNZScopeMerkerGroupsForm::NameEditKeyPress(TObject*, char& Key)
{
    ::NameEditKeyPress(
        Key, NameEdit, GroupListBox, [this] { return Selected()->Name(); },
        [this](const std::string& Name) { Selected()->SetName(Name); }, EnableOKCallback());
}

void TNZScopeMerkerGroupsForm::ShapeComboBoxChange(TObject*)
{
    // An index of -1 means that no shape is chosen and must not be cast to the enum.
    if (TNZDisplayMarkerGroup* group = Editable(); group && ShapeComboBox->ItemIndex() >= 0)
        group->SetShape(static_cast<TNZDisplayMarkerShape>(ShapeComboBox->ItemIndex()));
}

void TNZScopeMerkerGroupsForm::SizeEditChange(TObject*)
{
    if (FInUpdate) return;
    // The size comes from the cleaned text, and is stored at each change rather than on exit.
    const int size = CleanNumericEdit(SizeEdit);
    EnableOK(false);
    if (TNZDisplayMarkerGroup* group = Selected()) group->SetSize(size);
}

void TNZScopeMerkerGroupsForm::SizeEditKeyPress(TObject*, char& Key) { NumericEditKeyPress(Key, EnableOKCallback()); }

void TNZScopeMerkerGroupsForm::SizeEditExit(TObject*) { EnableOK(true); }

void TNZScopeMerkerGroupsForm::LabelVisibleCheckBoxClick(TObject*)
{
    if (TNZDisplayMarkerGroup* group = Editable()) group->Labels()->SetVisible(LabelVisibleCheckBox->Checked());
}

// Stores the text at each keystroke, unlike the name, so leaving the edit only has to switch OK
// on.
void TNZScopeMerkerGroupsForm::LabelEditChange(TObject*)
{
    TNZDisplayMarkerGroup* group = Editable();
    if (!group) return;
    EnableOK(false);
    group->Labels()->SetText(LabelEdit->Text());
}

void TNZScopeMerkerGroupsForm::LabelEditKeyPress(TObject*, char& Key)
{
    ::LabelEditKeyPress(Key, LabelEdit, EnableOKCallback());
}

void TNZScopeMerkerGroupsForm::SpeedButtonClick(TObject*) { PopupBelow(PopupMenu, SpeedButton); }

void TNZScopeMerkerGroupsForm::BitBtn3Click(TObject*)
{
    if (TNZDisplayMarkerGroup* group = Selected()) editors::PickFont(FontDialog, group->Labels());
}

// Selected is enough here, since a load does not touch the buttons. Load is handed over as the
// callback so that the controls can be refreshed from the group.
void TNZScopeMerkerGroupsForm::PointPenButtonClick(TObject*)
{
    if (TNZDisplayMarkerGroup* group = Selected())
        editors::EditInPlace<TNZPenForm>(Owner(), group->Pen(), [this] { Load(); });
}

void TNZScopeMerkerGroupsForm::PointBrushButtonClick(TObject*)
{
    if (TNZDisplayMarkerGroup* group = Selected())
        editors::EditInPlace<TNZBrushForm>(Owner(), group->Brush(), [this] { Load(); });
}
