/*
 * Edits the links between pairs of scope cursors: a list on the left picks a link, and the
 * controls on the right change it in place. CursorLinksListBoxClick() is the single loading path;
 * Load() reaches it after an add, a removal or a change of cursor. While it runs, FInUpdate makes
 * Editable() give null, so control events raised by loading write nothing. The label text goes to
 * the link at once, while the name waits for Enter or for leaving the field.
 */
#include "editors/pages/cursor_links_form.h"

#include <string>
#include <vector>

#include "data/common/enum_names.h"
#include "editors/dialogs/brush_form.h"
#include "editors/dialogs/dialog_parts.h"
#include "editors/frame/common_properties_form.h"
#include "editors/frame/page_pattern.h"
#include "editors/frame/placeholders.h"
#include "scope/core/scope_control.h"
#include "scope/elements/cursors/cursor_link.h"

using namespace platform;
using editors::Place;

const TClassInfo& TNZScopeCursorLinksForm::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopeCursorLinksForm>("TNZScopeCursorLinksForm").Build();
    return info;
}

namespace {

// Gives the names of an enum's values for a combo box. The mode and style handlers cast the row
// number straight to the enum, and loading uses the enum value as the row, so the names must stand
// in value order, from zero and without gaps.
template <class E>
std::vector<std::string> EnumItems()
{
    std::vector<std::string> names;
    EnumNamesToStrings(TypeInfoOf<E>::Get(), names, true, false);
    return names;
}

} // namespace

// Sets up the item callbacks first, then the controls, their events, the list contents and the
// first load. SetEnabledState(), PageRows() and FItems.Count() need the callbacks, so FItems must
// be assigned before them.
TNZScopeCursorLinksForm::TNZScopeCursorLinksForm(TComponent* AOwner, TNZScope* AScope, int ACusorIndex)
    : TNZPropertyPageForm(AOwner), FScope(AScope)
{
    SetCaption("Cursor Links");
    SetBounds(0, 0, 489, 326);
    TNZDisplayCursorLinks* links = FScope->CursorLinks();
    // The callbacks keep the pointer taken from CursorLinks() and read the collection on each
    // call, so the collection object has to stay in place while the page lives. A link added here
    // is marked dynamic, and that mark is what later enables Remove for it.
    FItems = {
        [links] { return links->Count(); },
        [links](int i) {
            return TNZPageRow{links->GetItem(i)->Name(), true};
        },
        [links] { links->Add()->SetIsDynamic(true); },
        [links](int i) { return links->GetItem(i)->IsDynamic(); },
        [links](int i) { links->Delete(i); },
    };

    Panel1 = Place<TPanel>(this, this, 0, 0, 161, 326);
    Panel1->SetAlign(alLeft);
    CursorLinksListBox = Place<TListBox>(this, Panel1, 4, 4, 153, 318);
    CursorLinksListBox->SetAlign(alClient);
    NameEdit = Place<TEdit>(this, this, 174, 24, 155, 21);
    Label2 = editors::PlaceLabel(this, 174, 9, "&Name", NameEdit);
    BeginCursorComboBox = Place<TComboBox>(this, this, 336, 24, 145, 21);
    Label5 = editors::PlaceLabel(this, 336, 8, "Be&gin Cursor", BeginCursorComboBox);
    EndCursorComboBox = Place<TComboBox>(this, this, 336, 72, 145, 21);
    Label6 = editors::PlaceLabel(this, 336, 56, "&End Cursor", EndCursorComboBox);
    GroupBox1 = Place<TPanel>(this, this, 168, 56, 161, 153);
    GroupBox1->SetCaption(" Measurment ");
    MeasurementVisibleCheckBox = editors::PlaceCheckBox(this, GroupBox1, 10, 18, "&Visible");
    MeasurementModeComboBox = Place<TComboBox>(this, GroupBox1, 41, 50, 112, 21);
    Label3 = editors::PlaceLabel(this, GroupBox1, 10, 52, "&Mode", MeasurementModeComboBox);
    MeasurementStyleComboBox = Place<TComboBox>(this, GroupBox1, 41, 80, 112, 21);
    Label4 = editors::PlaceLabel(this, GroupBox1, 10, 83, "&Style", MeasurementStyleComboBox);
    Panel4 = Place<TPanel>(this, GroupBox1, 16, 113, 41, 25);
    MeasurementColorPaintBox = Place<TPaintBox>(this, Panel4, 0, 0, 41, 25);
    MeasurementColorPaintBox->SetAlign(alClient);
    BitBtn1 = editors::PlaceButton(this, GroupBox1, 67, 113, "&Color...");
    GroupBox2 = Place<TPanel>(this, this, 168, 216, 313, 97);
    GroupBox2->SetCaption(" Label ");
    LabelVisibleCheckBox = editors::PlaceCheckBox(this, GroupBox2, 10, 18, "&Visible");
    BitBtn3 = editors::PlaceButton(this, GroupBox2, 226, 19, "&Font...");
    LabelEdit = Place<TEdit>(this, GroupBox2, 10, 64, 269, 21);
    LabelEdit->SetText("LabelEdit");
    Label1 = editors::PlaceLabel(this, GroupBox2, 10, 48, "&Label", LabelEdit);
    SpeedButton = Place<TButton>(this, GroupBox2, 279, 64, 23, 22);
    SpeedButton->SetCaption("...");
    GroupBox3 = Place<TPanel>(this, this, 336, 120, 145, 89);
    GroupBox3->SetCaption(" Selection ");
    SelectionVisibleCheckBox = editors::PlaceCheckBox(this, GroupBox3, 10, 18, "&Visible");
    PointBrushButton = editors::PlaceButton(this, GroupBox3, 36, 50, "&Brush...");
    FontDialog = new TFontDialog(this);
    ColorDialog = new TColorDialog(this);
    PopupMenu = new TPopupMenu(this);
    FillPlaceholderMenu(PopupMenu, LabelEdit, {{"Value", "%V"}, {"%", "%%"}});

    // The two cursor combo boxes are left out of these bindings because FillCursorLists() attaches
    // their handlers after filling them.
    NameEdit->OnChange.Bind(this, &TNZScopeCursorLinksForm::NameEditChange);
    NameEdit->OnExit.Bind(this, &TNZScopeCursorLinksForm::NameEditExit);
    NameEdit->OnKeyPress.Bind(this, &TNZScopeCursorLinksForm::NameEditKeyPress);
    MeasurementVisibleCheckBox->OnClick.Bind(this, &TNZScopeCursorLinksForm::MeasurementVisibleCheckBoxClick);
    MeasurementModeComboBox->OnChange.Bind(this, &TNZScopeCursorLinksForm::MeasurementModeComboBoxChange);
    MeasurementStyleComboBox->OnChange.Bind(this, &TNZScopeCursorLinksForm::MeasurementStyleComboBoxChange);
    BitBtn1->OnClick.Bind(this, &TNZScopeCursorLinksForm::BitBtn1Click);
    LabelVisibleCheckBox->OnClick.Bind(this, &TNZScopeCursorLinksForm::LabelVisibleCheckBoxClick);
    BitBtn3->OnClick.Bind(this, &TNZScopeCursorLinksForm::BitBtn3Click);
    LabelEdit->OnChange.Bind(this, &TNZScopeCursorLinksForm::LabelEditChange);
    LabelEdit->OnExit.Bind(this, &TNZScopeCursorLinksForm::LabelEditExit);
    LabelEdit->OnKeyPress.Bind(this, &TNZScopeCursorLinksForm::LabelEditKeyPress);
    SpeedButton->OnClick.Bind(this, &TNZScopeCursorLinksForm::SpeedButtonClick);
    SelectionVisibleCheckBox->OnClick.Bind(this, &TNZScopeCursorLinksForm::SelectionVisibleCheckBoxClick);
    PointBrushButton->OnClick.Bind(this, &TNZScopeCursorLinksForm::PointBrushButtonClick);

    MeasurementModeComboBox->SetItems(EnumItems<TPenMode>());
    MeasurementStyleComboBox->SetItems(EnumItems<TPenStyle>());
    FillRows(CursorLinksListBox, {});
    SetEnabledState(this, FItems);
    FillRows(CursorLinksListBox, PageRows(FItems));
    FillCursorLists();
    CursorLinksListBox->OnClick.Bind(this, &TNZScopeCursorLinksForm::CursorLinksListBoxClick);
    // With three links and ACusorIndex 1 the second row is selected; with no links the row is -1,
    // Selected() gives null and no link is loaded.
    CursorLinksListBox->SetItemIndex(FItems.Count() > 0 ? ACusorIndex : -1);
    Load();
}

// Lists the cursor names in collection order, so a row number is also the cursor index that a link
// stores.
void TNZScopeCursorLinksForm::FillCursorLists()
{
    // This also runs outside a load, when FInUpdate is false and Editable() would hand out the
    // link. With the handlers detached, a change event raised by replacing the items cannot
    // overwrite the link's cursor indexes.
    BeginCursorComboBox->OnChange = nullptr;
    EndCursorComboBox->OnChange = nullptr;
    std::vector<std::string> names;
    for (int i = 0; i < FScope->Cursors()->Count(); ++i)
        names.push_back(FScope->Cursors()->GetItem(i)->Name());
    BeginCursorComboBox->SetItems(names);
    EndCursorComboBox->SetItems(names);
    BeginCursorComboBox->OnChange.Bind(this, &TNZScopeCursorLinksForm::BeginCursorComboBoxChange);
    EndCursorComboBox->OnChange.Bind(this, &TNZScopeCursorLinksForm::EndCursorComboBoxChange);
}

TNZDisplayCursorLink* TNZScopeCursorLinksForm::Selected() const
{
    const int row = CursorLinksListBox->ItemIndex();
    // Both ends are checked: -1 means no row, and row 2 with only two links is past the end; both
    // give null.
    return row >= 0 && row < FScope->CursorLinks()->Count() ? FScope->CursorLinks()->GetItem(row) : nullptr;
}

// The cursors may have changed since the lists were filled, so the names are refreshed before
// Load() selects the link's begin and end rows in them.
void TNZScopeCursorLinksForm::PageActivated()
{
    FillCursorLists();
    // A link joins two cursors: one cursor leaves Add disabled, two enable it.
    if (Dialog()) Dialog()->AddButton->SetEnabled(FScope->Cursors()->Count() >= 2);
    Load();
}

void TNZScopeCursorLinksForm::CursorLinksListBoxClick(TObject*)
{
    TNZDisplayCursorLink* link = Selected();
    if (!link) {
        if (Dialog()) Dialog()->RemoveButton->SetEnabled(false);
        return;
    }
    // Setting text, checks or rows can raise the handlers bound in the constructor. Without this
    // flag LabelEditChange() would turn OK off and write to the link being read.
    FInUpdate = true;
    TNZScopeMeasurementLine* line = link->MeasurementLine();
    NameEdit->SetText(link->Name());
    MeasurementVisibleCheckBox->SetChecked(line->Visible());
    SelectionVisibleCheckBox->SetChecked(link->Selection()->Visible());
    LabelVisibleCheckBox->SetChecked(line->MeasurementLabel()->Visible());
    MeasurementModeComboBox->SetItemIndex(line->Mode());
    MeasurementStyleComboBox->SetItemIndex(line->Style());
    MeasurementColorPaintBox->SetColor(line->Color());
    LabelEdit->SetText(line->MeasurementLabel()->Text());
    BeginCursorComboBox->SetItemIndex(link->BeginCursorIndex());
    EndCursorComboBox->SetItemIndex(link->EndCursorIndex());
    if (Dialog()) Dialog()->RemoveButton->SetEnabled(link->IsDynamic());
    FInUpdate = false;
}

void TNZScopeCursorLinksForm::NameEditChange(TObject*)
{
    if (!FInUpdate) EnableOK(false);
}

// Writes the name to the link and to its list row, so the two stay in step. OK is released even
// without a selected link.
void TNZScopeCursorLinksForm::NameEditExit(TObject*)
{
    if (TNZDisplayCursorLink* link = Selected()) {
        link->SetName(NameEdit->Text());
        CursorLinksListBox->SetStrings(CursorLinksListBox->ItemIndex(), NameEdit->Text());
    }
    EnableOK(true);
}

void TNZScopeCursorLinksForm::NameEditKeyPress(TObject*, char& Key)
{
    if (Key == '\r') {
        NameEditExit(this);
        Key = 0;
    } else if (Key == 27) {
        // Escape puts the stored name back. SetText() can raise NameEditChange(), which turns OK
        // off, so EnableOK(true) has to come last.
        if (TNZDisplayCursorLink* link = Selected()) NameEdit->SetText(link->Name());
        NameEdit->SelectAll();
        EnableOK(true);
    }
}

void TNZScopeCursorLinksForm::BeginCursorComboBoxChange(TObject*)
{
    // Loading the page selects the link's cursors: nothing to write back.
    if (TNZDisplayCursorLink* link = Editable()) {
        link->SetBeginCursorIndex(BeginCursorComboBox->ItemIndex());
        // Reloads so that the controls show what the link holds after the change, not just what
        // was picked.
        Load();
    }
}

void TNZScopeCursorLinksForm::EndCursorComboBoxChange(TObject*)
{
    // Loading the page selects the link's cursors: nothing to write back.
    if (TNZDisplayCursorLink* link = Editable()) {
        link->SetEndCursorIndex(EndCursorComboBox->ItemIndex());
        Load();
    }
}

void TNZScopeCursorLinksForm::MeasurementVisibleCheckBoxClick(TObject*)
{
    if (TNZDisplayCursorLink* link = Editable())
        link->MeasurementLine()->SetVisible(MeasurementVisibleCheckBox->Checked());
}

void TNZScopeCursorLinksForm::LabelVisibleCheckBoxClick(TObject*)
{
    if (TNZDisplayCursorLink* link = Editable())
        link->MeasurementLine()->MeasurementLabel()->SetVisible(LabelVisibleCheckBox->Checked());
}

void TNZScopeCursorLinksForm::SelectionVisibleCheckBoxClick(TObject*)
{
    if (TNZDisplayCursorLink* link = Editable()) link->Selection()->SetVisible(SelectionVisibleCheckBox->Checked());
}

void TNZScopeCursorLinksForm::MeasurementModeComboBoxChange(TObject*)
{
    // Row -1 means nothing is chosen and must not be cast to an enum value; row 1 becomes
    // static_cast<TPenMode>(1).
    if (TNZDisplayCursorLink* link = Editable(); link && MeasurementModeComboBox->ItemIndex() >= 0)
        link->MeasurementLine()->SetMode(static_cast<TPenMode>(MeasurementModeComboBox->ItemIndex()));
}

void TNZScopeCursorLinksForm::MeasurementStyleComboBoxChange(TObject*)
{
    if (TNZDisplayCursorLink* link = Editable(); link && MeasurementStyleComboBox->ItemIndex() >= 0)
        link->MeasurementLine()->SetStyle(static_cast<TPenStyle>(MeasurementStyleComboBox->ItemIndex()));
}

void TNZScopeCursorLinksForm::BitBtn1Click(TObject*)
{
    if (TNZDisplayCursorLink* link = Selected())
        editors::PickColor(ColorDialog, MeasurementColorPaintBox, link->MeasurementLine());
}

void TNZScopeCursorLinksForm::BitBtn3Click(TObject*)
{
    if (TNZDisplayCursorLink* link = Selected())
        editors::PickFont(FontDialog, link->MeasurementLine()->MeasurementLabel());
}

// Unlike the name, the label text reaches the link with each change; OK stays off until the edit
// ends.
void TNZScopeCursorLinksForm::LabelEditChange(TObject*)
{
    TNZDisplayCursorLink* link = Editable();
    if (!link) return;
    EnableOK(false);
    link->MeasurementLine()->MeasurementLabel()->SetText(LabelEdit->Text());
}

void TNZScopeCursorLinksForm::LabelEditExit(TObject*) { EnableOK(true); }

// Hands the key to the free function of the same name; the leading :: is needed because this
// member hides it.
void TNZScopeCursorLinksForm::LabelEditKeyPress(TObject*, char& Key)
{
    ::LabelEditKeyPress(Key, LabelEdit, EnableOKCallback());
}

void TNZScopeCursorLinksForm::SpeedButtonClick(TObject*) { PopupBelow(PopupMenu, SpeedButton); }

void TNZScopeCursorLinksForm::PointBrushButtonClick(TObject*)
{
    TNZDisplayCursorLink* link = Selected();
    if (!link) return;
    TNZBrushForm dialog(Owner(), link->Selection()->Brush());
    dialog.ShowModal();
}

void TNZScopeCursorLinksForm::AddItem()
{
    AddPageItem(this, CursorLinksListBox, FItems);
    Load();
}

void TNZScopeCursorLinksForm::RemoveItem()
{
    // Reloads only when the helper reports a removal; otherwise the controls still match the
    // selected link.
    if (RemovePageItem(this, CursorLinksListBox, FItems)) Load();
}
