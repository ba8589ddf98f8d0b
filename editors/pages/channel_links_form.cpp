/*
 * Edits the channel links of a scope through a list and a set of fields for the selected link.
 * FItems wraps the link collection in callbacks, so the shared page helpers can count, show, add
 * and remove links without knowing their type. Load copies the selected link into the fields with
 * FInUpdate set, and the change handlers test that flag to tell a load from an edit. Visibility,
 * channels, mode and width go to the link at once, while a name waits until it is committed. The
 * dialog's Add and Remove buttons follow the number of channels and the selected link.
 */
#include "editors/pages/channel_links_form.h"

#include <string>
#include <vector>

#include "data/common/enum_names.h"
#include "editors/dialogs/brush_form.h"
#include "editors/dialogs/dialog_parts.h"
#include "editors/frame/common_properties_form.h"
#include "editors/frame/edit_rules.h"
#include "editors/frame/page_pattern.h"
#include "scope/core/scope_control.h"
#include "scope/elements/channel_links/display_channel_link.h"

using namespace platform;
using editors::Place;

const TClassInfo& TNZScopeChannelLinkFormUnit::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopeChannelLinkFormUnit>("TNZScopeChannelLinkFormUnit").Build();
    return info;
}

TNZScopeChannelLinkFormUnit::TNZScopeChannelLinkFormUnit(TComponent* AOwner, TNZScope* AScope, int ALinkIndex)
    : TNZPropertyPageForm(AOwner), FScope(AScope)
{
    SetCaption("Channel Links");
    SetBounds(0, 0, 339, 303);
    TNZDisplayChannelLinks* links = FScope->ChannelLinks();
    // The callbacks are matched by position: count, row, add, the test for removable, delete. They
    // capture the collection pointer itself, so the collection has to outlive this page.
    FItems = {
        [links] { return links->Count(); },
        [links](int i) {
            return TNZPageRow{links->GetItem(i)->Name(), links->GetItem(i)->Visible()};
        },
        [links] { links->Add()->SetIsDynamic(true); },
        [links](int i) { return links->GetItem(i)->IsDynamic(); },
        [links](int i) { links->Delete(i); },
    };

    Panel1 = Place<TPanel>(this, this, 0, 0, 161, 303);
    Panel1->SetAlign(alLeft);
    ChannelLinksCheckBox = Place<TCheckListBox>(this, Panel1, 4, 4, 153, 295);
    ChannelLinksCheckBox->SetAlign(alClient);
    VisibleCheckBox = editors::PlaceCheckBox(this, this, 176, 16, "&Visible");
    NameEdit = Place<TEdit>(this, this, 174, 64, 155, 21);
    Label2 = editors::PlaceLabel(this, 174, 46, "&Name", NameEdit);
    FirstChannelComboBox = Place<TComboBox>(this, this, 176, 120, 153, 21);
    Label5 = editors::PlaceLabel(this, 176, 102, "&First Channel", FirstChannelComboBox);
    SecondChannelComboBox = Place<TComboBox>(this, this, 176, 168, 153, 21);
    Label6 = editors::PlaceLabel(this, 176, 150, "&Second Channel", SecondChannelComboBox);
    ModeComboBox = Place<TComboBox>(this, this, 176, 224, 153, 21);
    Label1 = editors::PlaceLabel(this, 176, 206, "&Mode", ModeComboBox);
    WidthEdit = Place<TEdit>(this, this, 176, 272, 57, 21);
    WidthEdit->SetText("1");
    WidthUpDown = Place<TUpDown>(this, this, 233, 272, 16, 21);
    // These limits apply to the arrows: stepping stays within 1 to 500.
    WidthUpDown->SetMin(1);
    WidthUpDown->SetMax(500);
    WidthUpDown->SetPosition(1);
    WidthUpDown->SetAssociate(WidthEdit);
    Label3 = editors::PlaceLabel(this, 176, 254, "&Width", WidthEdit);
    PointBrushButton = editors::PlaceButton(this, this, 264, 270, "&Brush...", 65);

    // Bound after the width edit got its initial "1", so that text does not arrive as a user's
    // change.
    ChannelLinksCheckBox->OnClickCheck.Bind(this, &TNZScopeChannelLinkFormUnit::ChannelLinksCheckBoxClickCheck);
    VisibleCheckBox->OnClick.Bind(this, &TNZScopeChannelLinkFormUnit::VisibleCheckBoxClick);
    NameEdit->OnChange.Bind(this, &TNZScopeChannelLinkFormUnit::NameEditChange);
    NameEdit->OnKeyPress.Bind(this, &TNZScopeChannelLinkFormUnit::NameEditKeyPress);
    NameEdit->OnExit.Bind(this, &TNZScopeChannelLinkFormUnit::NameEditExit);
    ModeComboBox->OnChange.Bind(this, &TNZScopeChannelLinkFormUnit::ModeComboBoxChange);
    WidthEdit->OnChange.Bind(this, &TNZScopeChannelLinkFormUnit::WidthEditChange);
    WidthEdit->OnKeyPress.Bind(this, &TNZScopeChannelLinkFormUnit::WidthEditKeyPress);
    WidthEdit->OnExit.Bind(this, &TNZScopeChannelLinkFormUnit::WidthEditExit);
    PointBrushButton->OnClick.Bind(this, &TNZScopeChannelLinkFormUnit::PointBrushButtonClick);

    // A mode's position in this list is cast to TNZScopeChannelLinkMode later, so the names must
    // stay in the order of the enum values.
    std::vector<std::string> modes;
    EnumNamesToStrings(TypeInfoOf<TNZScopeChannelLinkMode>::Get(), modes, true, false);
    ModeComboBox->SetItems(modes);
    // FItems has to be filled before this call and the next, as both work through its callbacks.
    SetEnabledState(this, FItems);
    FillRows(ChannelLinksCheckBox, PageRows(FItems));
    // Both combo boxes list the channels in collection order, so a position in them is the channel
    // index that the link stores.
    std::vector<std::string> channels;
    for (int i = 0; i < FScope->Channels()->Count(); ++i)
        channels.push_back(FScope->Channels()->GetItem(i)->Name());
    FirstChannelComboBox->SetItems(channels);
    SecondChannelComboBox->SetItems(channels);
    FirstChannelComboBox->OnChange.Bind(this, &TNZScopeChannelLinkFormUnit::FirstChannelComboBoxChange);
    SecondChannelComboBox->OnChange.Bind(this, &TNZScopeChannelLinkFormUnit::SecondChannelComboBoxChange);
    // Bound after the rows are filled, so filling the list does not load a link before the channel
    // lists are ready.
    ChannelLinksCheckBox->OnClick.Bind(this, &TNZScopeChannelLinkFormUnit::ChannelLinksCheckBoxClick);
    // With no links the selection becomes -1, Selected() returns null, and Load just turns Remove
    // off where there is a dialog.
    ChannelLinksCheckBox->SetItemIndex(FItems.Count() > 0 ? ALinkIndex : -1);
    Load();
}

// Checks the row against the current number of links, so a row left over from a longer list gives
// null instead of an index past the end. With two links, row 2 gives null.
TNZDisplayChannelLink* TNZScopeChannelLinkFormUnit::Selected() const
{
    const int row = ChannelLinksCheckBox->ItemIndex();
    return row >= 0 && row < FScope->ChannelLinks()->Count() ? FScope->ChannelLinks()->GetItem(row) : nullptr;
}

void TNZScopeChannelLinkFormUnit::PageActivated()
{
    // A link joins two channels, so Add is off below two. The channels are counted again at each
    // activation, and Load then sets Remove for the selected link.
    if (Dialog()) Dialog()->AddButton->SetEnabled(FScope->Channels()->Count() >= 2);
    Load();
}

// Loads the selected link; Load() calls this directly, so it also serves as the refresh after an
// edit. Without a link the fields keep their contents.
void TNZScopeChannelLinkFormUnit::ChannelLinksCheckBoxClick(TObject*)
{
    TNZDisplayChannelLink* link = Selected();
    if (!link) {
        if (Dialog()) Dialog()->RemoveButton->SetEnabled(false);
        return;
    }
    // Without the flag, filling the fields would look like typing: the name edit would turn OK
    // off, and a combo box handler could call Load again from inside this load.
    FInUpdate = true;
    NameEdit->SetText(link->Name());
    ModeComboBox->SetItemIndex(link->ChannelLinkMode());
    VisibleCheckBox->SetChecked(link->Visible());
    WidthEdit->SetText(std::to_string(link->Width()));
    WidthUpDown->SetPosition(link->Width());
    FirstChannelComboBox->SetItemIndex(link->FirstChannelIndex());
    SecondChannelComboBox->SetItemIndex(link->SecondChannelIndex());
    // Links created through Add are marked dynamic, and Remove is offered for those alone.
    if (Dialog()) Dialog()->RemoveButton->SetEnabled(link->IsDynamic());
    FInUpdate = false;
}

// The new link changes the list and possibly the selection, so the fields are loaded again
// afterwards.
void TNZScopeChannelLinkFormUnit::AddItem()
{
    AddPageItem(this, ChannelLinksCheckBox, FItems);
    Load();
}

void TNZScopeChannelLinkFormUnit::RemoveItem()
{
    // The fields are reloaded only when the helper reports a removal; otherwise the selected link
    // is still the one shown.
    if (RemovePageItem(this, ChannelLinksCheckBox, FItems)) Load();
}

void TNZScopeChannelLinkFormUnit::ChannelLinksCheckBoxClickCheck(TObject*)
{
    // The lambdas below use Selected() without a check, so a missing selection has to be caught
    // here.
    if (!Selected()) return;
    ItemListClickCheck(
        ChannelLinksCheckBox, VisibleCheckBox, [this](bool Value) { Selected()->SetVisible(Value); },
        [this] { return Selected()->Visible(); });
}

void TNZScopeChannelLinkFormUnit::VisibleCheckBoxClick(TObject*)
{
    if (FInUpdate || !Selected()) return;
    VisibleCheckBoxClicked(VisibleCheckBox, ChannelLinksCheckBox,
                           [this](bool Value) { Selected()->SetVisible(Value); });
}

// The name is not written while it is typed. OK goes off until the name is committed from the key
// press or exit handler.
void TNZScopeChannelLinkFormUnit::NameEditChange(TObject*)
{
    if (!FInUpdate) EnableOK(false);
}

void TNZScopeChannelLinkFormUnit::NameEditKeyPress(TObject*, char& Key)
{
    ::NameEditKeyPress(
        Key, NameEdit, ChannelLinksCheckBox, [this] { return Selected()->Name(); },
        [this](const std::string& Name) { Selected()->SetName(Name); }, EnableOKCallback());
}

// Leaving the edit commits the name through the helper, which gets the setter and the callback for
// the OK state.
void TNZScopeChannelLinkFormUnit::NameEditExit(TObject*)
{
    CommitNameEdit(
        NameEdit, ChannelLinksCheckBox, [this](const std::string& Name) { Selected()->SetName(Name); },
        EnableOKCallback());
}

void TNZScopeChannelLinkFormUnit::FirstChannelComboBoxChange(TObject*)
{
    // Loading the page selects the link's channels: nothing to write back.
    if (TNZDisplayChannelLink* link = Selected(); link && !FInUpdate) {
        link->SetFirstChannelIndex(FirstChannelComboBox->ItemIndex());
        // Loading again makes both combo boxes show the indices the link holds after the change,
        // whichever of them was used.
        Load();
    }
}

void TNZScopeChannelLinkFormUnit::SecondChannelComboBoxChange(TObject*)
{
    // Loading the page selects the link's channels: nothing to write back.
    if (TNZDisplayChannelLink* link = Selected(); link && !FInUpdate) {
        link->SetSecondChannelIndex(SecondChannelComboBox->ItemIndex());
        Load();
    }
}

void TNZScopeChannelLinkFormUnit::ModeComboBoxChange(TObject*)
{
    // A position of -1 means that nothing is chosen and must not be cast to a mode.
    if (TNZDisplayChannelLink* link = Selected(); link && !FInUpdate && ModeComboBox->ItemIndex() >= 0)
        link->SetChannelLinkMode(static_cast<TNZScopeChannelLinkMode>(ModeComboBox->ItemIndex()));
}

void TNZScopeChannelLinkFormUnit::WidthEditChange(TObject*)
{
    // The return comes before the cleaning, so a width being loaded is left as it was set.
    if (FInUpdate) return;
    const int width = CleanNumericEdit(WidthEdit);
    if (TNZDisplayChannelLink* link = Selected()) link->SetWidth(width);
}

void TNZScopeChannelLinkFormUnit::WidthEditKeyPress(TObject*, char& Key)
{
    NumericEditKeyPress(Key, EnableOKCallback());
}

// The width has already reached the link at each change, so leaving the edit has nothing to commit
// and just turns OK on.
void TNZScopeChannelLinkFormUnit::WidthEditExit(TObject*) { EnableOK(true); }

void TNZScopeChannelLinkFormUnit::PointBrushButtonClick(TObject*)
{
    TNZDisplayChannelLink* link = Selected();
    if (!link) return;
    // The dialog works on the link's own brush. It is modal and lives on the stack, so it is gone
    // when this handler returns.
    TNZBrushForm dialog(Owner(), link->Brush());
    if (dialog.ShowModal() == mrOk) Load();
}
