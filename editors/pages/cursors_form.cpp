/*
 * Shows the scope's cursors in a check list and edits the selected one in place, with the channels
 * it marks in a second check list. CursorListBoxClick() loads the controls under FInUpdate, which
 * keeps the change handlers from writing back what is being loaded. A change in the channel list
 * goes on to UpdateLinkForm(), which creates, retargets or deletes the embedded link editor to
 * match GetSelectedLink(). OK is switched off while a name or a link field is being edited and on
 * again when that ends.
 */
#include "editors/pages/cursors_form.h"

#include <string>
#include <vector>

#include "data/common/enum_names.h"
#include "editors/dialogs/dialog_parts.h"
#include "editors/frame/axis_lists.h"
#include "editors/frame/channel_links.h"
#include "editors/frame/common_properties_form.h"
#include "editors/frame/page_pattern.h"
#include "editors/links/cursor_channel_link_form.h"
#include "scope/core/scope_control.h"
#include "scope/elements/cursors/display_cursor.h"

using namespace platform;
using editors::Place;

const TClassInfo& TNZScopeCursorsForm::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopeCursorsForm>("TNZScopeCursorsForm").Build();
    return info;
}

// Fills the lists before CursorListBox gets its OnClick handler, then selects a row and loads it
// by hand. With four cursors and ACusorIndex 2 the third row is selected; with none the row is -1
// and Selected() gives null.
TNZScopeCursorsForm::TNZScopeCursorsForm(TComponent* AOwner, TNZScope* AScope, int ACusorIndex)
    : TNZPropertyPageForm(AOwner), FScope(AScope)
{
    SetCaption("Cursors");
    SetBounds(0, 0, 488, 309);
    TNZDisplayCursors* cursors = FScope->Cursors();
    // Each row carries the cursor's visibility as its check mark. SetIsDynamic(true) marks an
    // added cursor, and that mark is what later enables Remove for it.
    FItems = {
        [cursors] { return cursors->Count(); },
        [cursors](int i) {
            return TNZPageRow{cursors->GetItem(i)->Name(), cursors->GetItem(i)->Visible()};
        },
        [cursors] { cursors->Add()->SetIsDynamic(true); },
        [cursors](int i) { return cursors->GetItem(i)->IsDynamic(); },
        [cursors](int i) { cursors->Delete(i); },
    };

    Panel1 = Place<TPanel>(this, this, 0, 0, 488, 309);
    Panel1->SetAlign(alClient);
    CursorListBox = Place<TCheckListBox>(this, Panel1, 4, 4, 145, 301);
    CursorListBox->SetAlign(alLeft);
    GroupBox1 = Place<TPanel>(this, Panel1, 327, 4, 157, 301);
    GroupBox1->SetCaption(" Channlels ");
    GroupBox1->SetAlign(alRight);
    ChannelsListBox = Place<TCheckListBox>(this, GroupBox1, 2, 15, 153, 284);
    ChannelsListBox->SetAlign(alClient);
    HostPanel = Place<TPanel>(this, Panel1, 149, 4, 178, 301);
    HostPanel->SetAlign(alClient);
    VisibleCheckBox = editors::PlaceCheckBox(this, HostPanel, 6, 0, "&Visible");
    Panel3 = Place<TPanel>(this, HostPanel, 61, 4, 41, 25);
    ColorPaintBox = Place<TPaintBox>(this, Panel3, 0, 0, 41, 25);
    ColorPaintBox->SetAlign(alClient);
    PointColorButton = editors::PlaceButton(this, HostPanel, 106, 4, "&Color...");
    NameEdit = Place<TEdit>(this, HostPanel, 6, 40, 165, 21);
    Label1 = editors::PlaceLabel(this, HostPanel, 6, 23, "&Name", NameEdit);
    KindComboBox = Place<TComboBox>(this, HostPanel, 40, 68, 131, 21);
    Label2 = editors::PlaceLabel(this, HostPanel, 6, 71, "&Kind", KindComboBox);
    XAxisComboBox = Place<TComboBox>(this, HostPanel, 40, 95, 131, 21);
    Label5 = editors::PlaceLabel(this, HostPanel, 6, 98, "&X Axis", XAxisComboBox);
    YAxisComboBox = Place<TComboBox>(this, HostPanel, 40, 123, 131, 21);
    Label3 = editors::PlaceLabel(this, HostPanel, 6, 126, "&Y Axis", YAxisComboBox);
    ColorDialog = new TColorDialog(this);

    CursorListBox->OnClickCheck.Bind(this, &TNZScopeCursorsForm::CursorListBoxClickCheck);
    VisibleCheckBox->OnClick.Bind(this, &TNZScopeCursorsForm::VisibleCheckBoxClick);
    PointColorButton->OnClick.Bind(this, &TNZScopeCursorsForm::PointColorButtonClick);
    NameEdit->OnChange.Bind(this, &TNZScopeCursorsForm::NameEditChange);
    NameEdit->OnExit.Bind(this, &TNZScopeCursorsForm::NameEditExit);
    NameEdit->OnKeyPress.Bind(this, &TNZScopeCursorsForm::NameEditKeyPress);
    KindComboBox->OnChange.Bind(this, &TNZScopeCursorsForm::KindComboBoxChange);
    XAxisComboBox->OnChange.Bind(this, &TNZScopeCursorsForm::XAxisComboBoxChange);
    YAxisComboBox->OnChange.Bind(this, &TNZScopeCursorsForm::YAxisComboBoxChange);
    ChannelsListBox->OnClickCheck.Bind(this, &TNZScopeCursorsForm::ChannelsListBoxClickCheck);
    // Three events lead to the same handler; repeats do no harm, since UpdateLinkForm() keeps an
    // editor it already has and only hands it the link.
    ChannelsListBox->OnClick.Bind(this, &TNZScopeCursorsForm::LinksListBoxClick);
    ChannelsListBox->OnDblClick.Bind(this, &TNZScopeCursorsForm::LinksListBoxClick);
    ChannelsListBox->OnMouseUp.Bind(this, &TNZScopeCursorsForm::LinksListBoxClick);

    std::vector<std::string> kinds;
    EnumNamesToStrings(TypeInfoOf<TNZDisplayCursorKind>::Get(), kinds, true, false);
    KindComboBox->SetItems(kinds);
    FillAxisLists(FScope, XAxisComboBox, YAxisComboBox);
    FillRows(CursorListBox, {});
    SetEnabledState(this, FItems);
    FillRows(CursorListBox, PageRows(FItems));
    for (int i = 0; i < FScope->Channels()->Count(); ++i)
        ChannelsListBox->Add(FScope->Channels()->GetItem(i)->Name());
    CursorListBox->OnClick.Bind(this, &TNZScopeCursorsForm::CursorListBoxClick);
    CursorListBox->SetItemIndex(FItems.Count() > 0 ? ACusorIndex : -1);
    UpdateLinkForm();
    CursorListBoxClick(this);
}

TNZDisplayCursor* TNZScopeCursorsForm::Selected() const
{
    const int row = CursorListBox->ItemIndex();
    return row >= 0 && row < FScope->Cursors()->Count() ? FScope->Cursors()->GetItem(row) : nullptr;
}

void TNZScopeCursorsForm::CursorListBoxClick(TObject*)
{
    TNZDisplayCursor* cursor = Selected();
    if (!cursor) {
        if (Dialog()) Dialog()->RemoveButton->SetEnabled(false);
        return;
    }
    // KindComboBoxChange() and the axis handlers test this flag; without it, setting a row here
    // could write to the cursor while it is still being read.
    FInUpdate = true;
    NameEdit->SetText(cursor->Name());
    KindComboBox->SetItemIndex(cursor->Kind());
    VisibleCheckBox->SetChecked(cursor->Visible());
    ColorPaintBox->SetColor(cursor->Color());
    XAxisComboBox->SetItemIndex(cursor->GetXAxisIndex());
    YAxisComboBox->SetItemIndex(cursor->GetYAxisIndex());
    // Remove follows the selected row: a cursor without the dynamic mark keeps it disabled.
    if (Dialog()) Dialog()->RemoveButton->SetEnabled(cursor->IsDynamic());
    UpdateChannelChecks();
    FInUpdate = false;
}

// Without a cursor the helper gets a null link collection. The editors:: prefix is needed because
// this member hides the free function's name.
void TNZScopeCursorsForm::UpdateChannelChecks()
{
    TNZDisplayCursor* cursor = Selected();
    editors::UpdateChannelChecks(ChannelsListBox, cursor ? cursor->Channels() : nullptr, FScope->Channels());
}

void TNZScopeCursorsForm::CursorListBoxClickCheck(TObject*)
{
    // Both callbacks use Selected() without a test of their own, so a missing row has to be ruled
    // out first.
    if (!Selected()) return;
    ItemListClickCheck(
        CursorListBox, VisibleCheckBox, [this](bool Value) { Selected()->SetVisible(Value); },
        [this] { return Selected()->Visible(); });
}

void TNZScopeCursorsForm::VisibleCheckBoxClick(TObject*)
{
    if (!Selected()) return;
    VisibleCheckBoxClicked(VisibleCheckBox, CursorListBox, [this](bool Value) { Selected()->SetVisible(Value); });
}

void TNZScopeCursorsForm::NameEditChange(TObject*)
{
    if (!FInUpdate) EnableOK(false);
}

// Leaving the field commits the name through the shared helper. The callback looks up Selected()
// when it runs, so the name goes to the row current at that moment.
void TNZScopeCursorsForm::NameEditExit(TObject*)
{
    CommitNameEdit(
        NameEdit, CursorListBox, [this](const std::string& Name) { Selected()->SetName(Name); }, EnableOKCallback());
}

void TNZScopeCursorsForm::NameEditKeyPress(TObject*, char& Key)
{
    ::NameEditKeyPress(
        Key, NameEdit, CursorListBox, [this] { return Selected()->Name(); },
        [this](const std::string& Name) { Selected()->SetName(Name); }, EnableOKCallback());
}

void TNZScopeCursorsForm::KindComboBoxChange(TObject*)
{
    // Row -1 must not be cast to a kind. Row 0 becomes enum value 0, so the names listed in the
    // constructor must follow the values' order without gaps.
    if (TNZDisplayCursor* cursor = Selected(); cursor && !FInUpdate && KindComboBox->ItemIndex() >= 0)
        cursor->SetKind(static_cast<TNZDisplayCursorKind>(KindComboBox->ItemIndex()));
}

void TNZScopeCursorsForm::XAxisComboBoxChange(TObject*)
{
    if (TNZDisplayCursor* cursor = Selected(); cursor && !FInUpdate) cursor->SetXAxisIndex(XAxisComboBox->ItemIndex());
}

void TNZScopeCursorsForm::YAxisComboBoxChange(TObject*)
{
    if (TNZDisplayCursor* cursor = Selected(); cursor && !FInUpdate) cursor->SetYAxisIndex(YAxisComboBox->ItemIndex());
}

void TNZScopeCursorsForm::PointColorButtonClick(TObject*)
{
    if (TNZDisplayCursor* cursor = Selected()) editors::PickColor(ColorDialog, ColorPaintBox, cursor);
}

void TNZScopeCursorsForm::ChannelsListBoxClickCheck(TObject*)
{
    TNZDisplayCursor* cursor = Selected();
    if (!cursor) return;
    // The check is applied first because it can change which link exists, and UpdateLinkForm()
    // picks the editor's link from that result.
    editors::ApplyChannelCheck(ChannelsListBox, cursor->Channels(), FScope->Channels());
    UpdateLinkForm();
}

void TNZScopeCursorsForm::LinksListBoxClick(TObject*) { UpdateLinkForm(); }

TNZDisplayCursorChannelLink* TNZScopeCursorsForm::GetSelectedLink() const
{
    TNZDisplayCursor* cursor = Selected();
    return cursor ? editors::SelectedChannelLink(ChannelsListBox, cursor->Channels(), FScope->Channels()) : nullptr;
}

// Keeps at most one link editor, matched to the selected link. Call it after anything that changes
// the chosen channel or its check, so that the editor does not hold on to a link that is gone.
void TNZScopeCursorsForm::UpdateLinkForm()
{
    TNZDisplayCursorChannelLink* link = GetSelectedLink();
    if (!link) {
        delete FScopeChannelLinkForm;
        // Cleared after the delete because LinkForm() hands this pointer out and the next call
        // tests it to choose between reuse and creation.
        FScopeChannelLinkForm = nullptr;
    } else if (FScopeChannelLinkForm) {
        FScopeChannelLinkForm->SetLink(link);
    } else {
        FScopeChannelLinkForm = new TNZScopeCursorChannelLinkForm(this, link);
        // The editor reports the start and end of an edit, and the page holds OK back in between.
        FScopeChannelLinkForm->OnEditEnter = [this](TObject*) { EnableOK(false); };
        FScopeChannelLinkForm->OnEditExit = [this](TObject*) { EnableOK(true); };
        FScopeChannelLinkForm->SetParent(HostPanel);
        FScopeChannelLinkForm->SetAlign(alBottom);
        FScopeChannelLinkForm->SetVisible(true);
    }
}

void TNZScopeCursorsForm::PageActivated()
{
    if (Dialog()) Dialog()->AddButton->SetEnabled(true);
    CursorListBoxClick(this);
}

void TNZScopeCursorsForm::AddItem()
{
    AddPageItem(this, CursorListBox, FItems);
    CursorListBoxClick(this);
}

void TNZScopeCursorsForm::RemoveItem()
{
    // UpdateLinkForm() goes along as a callback so that the embedded editor can be matched to the
    // new state as part of the removal; the controls are not reloaded when the helper returns
    // false.
    if (!RemovePageItem(this, CursorListBox, FItems, [this] { UpdateLinkForm(); })) return;
    CursorListBoxClick(this);
}
