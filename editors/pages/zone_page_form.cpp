/*
 * Holds the behaviour shared by pages that list zones. A page places its controls, calls
 * BindZoneEvents and then FillLists; from then on ZonesListBoxClick is the one place that copies
 * the selected zone into the controls, and selecting, adding, removing and activating the page
 * lead to it. FInUpdate marks such a load, so that change handlers do not write values back.
 * Fields particular to one kind of zone go through the virtual LoadItem and StoreRealEdits, and
 * the selected channel's link through UpdateLinkForm.
 */
#include "editors/pages/zone_page_form.h"

#include "editors/dialogs/brush_form.h"
#include "editors/dialogs/dialog_parts.h"
#include "editors/dialogs/edit_in_place.h"
#include "editors/dialogs/pen_form.h"
#include "editors/frame/axis_lists.h"
#include "editors/frame/channel_links.h"
#include "editors/frame/common_properties_form.h"
#include "editors/frame/edit_rules.h"
#include "editors/frame/page_pattern.h"
#include "editors/links/element_channel_link_form.h"
#include "scope/core/scope_control.h"
#include "scope/elements/zones/display_zone.h"

using namespace platform;

const TClassInfo& TNZZonePageForm::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZZonePageForm>("TNZZonePageForm").Build();
    return info;
}

TNZZonePageForm::TNZZonePageForm(TComponent* AOwner, TNZScope* AScope, TNZBasicDisplayZones* AZones)
    : TNZPropertyPageForm(AOwner), FScope(AScope), FZones(AZones)
{
    // The functions are matched to the members of TNZPageItems by position, so their order
    // matters: count, row, add, may be removed, delete. They hold the collection's pointer, which
    // must stay valid as long as the page uses them. Adding marks the new zone as dynamic, and
    // that mark is what later enables Remove for it.
    FItems = {
        [AZones] { return AZones->Count(); },
        [AZones](int i) {
            return TNZPageRow{AZones->GetZone(i)->Name(), AZones->GetZone(i)->Visible()};
        },
        [AZones] { static_cast<TNZBasicDisplayZone*>(AZones->Add())->SetIsDynamic(true); },
        [AZones](int i) { return AZones->GetZone(i)->IsDynamic(); },
        [AZones](int i) { AZones->Delete(i); },
    };
}

// The axis rows follow the buttons: with APenTop 73 the combo boxes are at 107 and 135 and their
// labels 3 lower, at 110 and 138. The name edit, the brush button and the combo boxes all end at
// 305.
TNZZonePageForm::TItemFieldLabels TNZZonePageForm::PlaceItemFields(int APenTop)
{
    using editors::Place;
    TItemFieldLabels labels{};
    VisibleCheckBox = editors::PlaceCheckBox(this, this, 168, 8, "&Visible");
    NameEdit = Place<TEdit>(this, this, 168, 44, 137, 21);
    labels.Name = editors::PlaceLabel(this, 168, 29, "&Name", NameEdit);
    PointPenButton = editors::PlaceButton(this, this, 168, APenTop, "&Pen...");
    PointPenButton->SetWidth(65);
    PointBrushButton = editors::PlaceButton(this, this, 240, APenTop, "&Brush...");
    PointBrushButton->SetWidth(65);
    XAxisComboBox = Place<TComboBox>(this, this, 200, APenTop + 34, 105, 21);
    labels.XAxis = editors::PlaceLabel(this, 166, APenTop + 37, "&X Axis", XAxisComboBox);
    YAxisComboBox = Place<TComboBox>(this, this, 200, APenTop + 62, 105, 21);
    labels.YAxis = editors::PlaceLabel(this, 166, APenTop + 65, "&Y Axis", YAxisComboBox);
    return labels;
}

// Uses the controls without null tests, so both lists and the shared fields must be placed first.
// The item list's OnClick is left out on purpose, as FillLists binds it after the first selection.
void TNZZonePageForm::BindZoneEvents()
{
    ZonesListBox->OnClickCheck.Bind(this, &TNZZonePageForm::ZonesListBoxClickCheck);
    VisibleCheckBox->OnClick.Bind(this, &TNZZonePageForm::VisibleCheckBoxClick);
    NameEdit->OnChange.Bind(this, &TNZZonePageForm::NameEditChange);
    NameEdit->OnExit.Bind(this, &TNZZonePageForm::NameEditExit);
    NameEdit->OnKeyPress.Bind(this, &TNZZonePageForm::NameEditKeyPress);
    PointPenButton->OnClick.Bind(this, &TNZZonePageForm::PointPenButtonClick);
    PointBrushButton->OnClick.Bind(this, &TNZZonePageForm::PointBrushButtonClick);
    XAxisComboBox->OnChange.Bind(this, &TNZZonePageForm::XAxisComboBoxChange);
    YAxisComboBox->OnChange.Bind(this, &TNZZonePageForm::YAxisComboBoxChange);
    ChannelsListBox->OnClickCheck.Bind(this, &TNZZonePageForm::ChannelsListBoxClickCheck);
    // Click, double click and mouse up lead to the same handler, so UpdateLinkForm may run several
    // times for one action and must bear being repeated.
    ChannelsListBox->OnClick.Bind(this, &TNZZonePageForm::ChannelsListBoxClick);
    ChannelsListBox->OnDblClick.Bind(this, &TNZZonePageForm::ChannelsListBoxClick);
    ChannelsListBox->OnMouseUp.Bind(this, &TNZZonePageForm::ChannelsListBoxClick);
}

// Set any initial text before calling this, because a later change would run the change handler
// and be stored in the selected zone.
void TNZZonePageForm::BindRealEdit(TEdit* AEdit)
{
    AEdit->OnChange.Bind(this, &TNZZonePageForm::DititalEditChange);
    AEdit->OnExit.Bind(this, &TNZZonePageForm::DititalEditExit);
    AEdit->OnKeyDown.Bind(this, &TNZZonePageForm::DititalEditKeyDown);
    AEdit->OnKeyPress.Bind(this, &TNZZonePageForm::DititalEditKeyPress);
}

// Meant to be called once, at the end of the page's constructor, when the controls that LoadItem
// uses exist and the virtual call can reach the page's override.
void TNZZonePageForm::FillLists(int AIndex)
{
    // Filling the axis lists must not write the axes of an item.
    FInUpdate = true;
    FillRows(ZonesListBox, {});
    SetEnabledState(this, FItems);
    FillAxisLists(FScope, XAxisComboBox, YAxisComboBox);
    // Names are appended without clearing the list, so a second call would show each channel
    // twice.
    for (int i = 0; i < FScope->Channels()->Count(); ++i)
        ChannelsListBox->Add(FScope->Channels()->GetItem(i)->Name());
    FillRows(ZonesListBox, PageRows(FItems));
    // An empty collection gets -1, no selection, whatever AIndex is.
    ZonesListBox->SetItemIndex(FItems.Count() > 0 ? AIndex : -1);
    // Bound only after the row is set, so the selection above does not start a load of its own;
    // the direct call below does it once, with the lists complete.
    ZonesListBox->OnClick.Bind(this, &TNZZonePageForm::ZonesListBoxClick);
    FInUpdate = false;
    ZonesListBoxClick(this);
}

// Row and zone index are the same number; no selection, or a row past the end of the collection,
// gives null.
TNZBasicDisplayZone* TNZZonePageForm::SelectedZone() const
{
    const int row = ZonesListBox->ItemIndex();
    return row >= 0 && row < FZones->Count() ? FZones->GetZone(row) : nullptr;
}

void TNZZonePageForm::ZonesListBoxClick(TObject*)
{
    TNZBasicDisplayZone* zone = SelectedZone();
    if (!zone) {
        // FillLists runs this from the page's constructor, when there may be no dialog yet, hence
        // the test. PageActivated runs it again to set the button.
        if (Dialog()) Dialog()->RemoveButton->SetEnabled(false);
        LoadItem(nullptr);
        return;
    }
    FInUpdate = true;
    NameEdit->SetText(zone->Name());
    VisibleCheckBox->SetChecked(zone->Visible());
    XAxisComboBox->SetItemIndex(zone->GetXAxisIndex());
    YAxisComboBox->SetItemIndex(zone->GetYAxisIndex());
    LoadItem(zone);
    // Only zones added through this page's Add function or otherwise marked dynamic can be
    // removed.
    if (Dialog()) Dialog()->RemoveButton->SetEnabled(zone->IsDynamic());
    editors::UpdateChannelChecks(ChannelsListBox, zone->Channels(), FScope->Channels());
    FInUpdate = false;
}

void TNZZonePageForm::DititalEditKeyPress(TObject*, char& Key) { RealEditKeyPress(Key, EnableOKCallback()); }

void TNZZonePageForm::DititalEditKeyDown(TObject*, std::uint16_t& Key)
{
    // Switches OK off already at key down for this one key code; other keys are left to the key
    // press and change handlers.
    if (Key == 46) EnableOK(false);
}

void TNZZonePageForm::DititalEditExit(TObject*) { EnableOK(true); }

// Cleans the text first so that StoreRealEdits reads the cleaned form. That call stores all of the
// page's real edits, not just the sender. OK stays off until the edit is left.
void TNZZonePageForm::DititalEditChange(TObject* Sender)
{
    if (FInUpdate) return;
    if (auto* edit = dynamic_cast<TEdit*>(Sender)) CleanRealEdit(edit);
    EnableOK(false);
    if (TNZBasicDisplayZone* zone = SelectedZone()) StoreRealEdits(zone);
}

void TNZZonePageForm::ZonesListBoxClickCheck(TObject*)
{
    // Guards the lambdas below, which use SelectedZone without a test.
    if (!SelectedZone()) return;
    ItemListClickCheck(
        ZonesListBox, VisibleCheckBox, [this](bool visible) { SelectedZone()->SetVisible(visible); },
        [this] { return SelectedZone()->Visible(); });
}

void TNZZonePageForm::VisibleCheckBoxClick(TObject*)
{
    if (!SelectedZone()) return;
    VisibleCheckBoxClicked(VisibleCheckBox, ZonesListBox,
                           [this](bool visible) { SelectedZone()->SetVisible(visible); });
}

void TNZZonePageForm::NameEditChange(TObject*)
{
    if (!FInUpdate) EnableOK(false);
}

// The list box is passed along with the edit because the name is shown in both.
void TNZZonePageForm::NameEditExit(TObject*)
{
    CommitNameEdit(
        NameEdit, ZonesListBox, [this](const std::string& Name) { SelectedZone()->SetName(Name); }, EnableOKCallback());
}

void TNZZonePageForm::NameEditKeyPress(TObject*, char& Key)
{
    ::NameEditKeyPress(
        Key, NameEdit, ZonesListBox, [this] { return SelectedZone()->Name(); },
        [this](const std::string& Name) { SelectedZone()->SetName(Name); }, EnableOKCallback());
}

// The combo box row is the zone's axis index, just as ZonesListBoxClick selects it. FInUpdate
// keeps filling the list or loading a zone from changing the axis.
void TNZZonePageForm::XAxisComboBoxChange(TObject*)
{
    if (TNZBasicDisplayZone* zone = SelectedZone(); zone && !FInUpdate) zone->SetXAxisIndex(XAxisComboBox->ItemIndex());
}

void TNZZonePageForm::YAxisComboBoxChange(TObject*)
{
    if (TNZBasicDisplayZone* zone = SelectedZone(); zone && !FInUpdate) zone->SetYAxisIndex(YAxisComboBox->ItemIndex());
}

// The callback reloads the selected zone into the controls through the usual click path.
void TNZZonePageForm::PointPenButtonClick(TObject*)
{
    if (TNZBasicDisplayZone* zone = SelectedZone())
        editors::EditInPlace<TNZPenForm>(Owner(), zone->Pen(), [this] { ZonesListBoxClick(this); });
}

void TNZZonePageForm::PointBrushButtonClick(TObject*)
{
    if (TNZBasicDisplayZone* zone = SelectedZone())
        editors::EditInPlace<TNZBrushForm>(Owner(), zone->Brush(), [this] { ZonesListBoxClick(this); });
}

void TNZZonePageForm::ChannelsListBoxClickCheck(TObject*)
{
    TNZBasicDisplayZone* zone = SelectedZone();
    if (!zone) return;
    // The check has to be applied to the zone's links before UpdateLinkForm looks for the selected
    // channel's link.
    editors::ApplyChannelCheck(ChannelsListBox, zone->Channels(), FScope->Channels());
    UpdateLinkForm();
}

void TNZZonePageForm::ChannelsListBoxClick(TObject*) { UpdateLinkForm(); }

TNZDisplayZoneChannelLink* TNZZonePageForm::GetSelectedLink() const
{
    TNZBasicDisplayZone* zone = SelectedZone();
    return zone ? editors::SelectedChannelLink(ChannelsListBox, zone->Channels(), FScope->Channels()) : nullptr;
}

// Bound by the page to its highlighting editor. Copies colour and enabled state together into the
// selected link, and does nothing when there is none.
void TNZZonePageForm::HighlightingChange(TObject*)
{
    if (TNZDisplayZoneChannelLink* link = GetSelectedLink()) {
        link->Highlighting()->SetColor(FHighlightingForm->GetChannelColor());
        link->Highlighting()->SetEnabled(FHighlightingForm->GetChannelEnabled());
    }
}

// ALink must not be null, and the page must have set FHighlightingForm, which starts as null.
void TNZZonePageForm::ShowLinkHighlighting(TNZDisplayZoneChannelLink* ALink)
{
    FHighlightingForm->SetChannelColor(ALink->Highlighting()->Color());
    FHighlightingForm->SetChannelEnabled(ALink->Highlighting()->Enabled());
}

// Add is available whatever is selected, while the reload sets Remove according to the selected
// zone.
void TNZZonePageForm::PageActivated()
{
    if (Dialog()) Dialog()->AddButton->SetEnabled(true);
    ZonesListBoxClick(this);
}

void TNZZonePageForm::AddItem()
{
    AddPageItem(this, ZonesListBox, FItems);
    ZonesListBoxClick(this);
}

void TNZZonePageForm::RemoveItem()
{
    // Reloads only if something was removed. UpdateLinkForm is passed along so that the page can
    // drop a link that belonged to the removed zone.
    if (RemovePageItem(this, ZonesListBox, FItems, [this] { UpdateLinkForm(); })) ZonesListBoxClick(this);
}
