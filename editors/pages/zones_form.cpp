#include "editors/pages/zones_form.h"

#include <string>

#include "editors/dialogs/brush_form.h"
#include "editors/dialogs/dialog_parts.h"
#include "editors/dialogs/edit_in_place.h"
#include "editors/dialogs/pen_form.h"
#include "editors/frame/axis_lists.h"
#include "editors/frame/channel_links.h"
#include "editors/frame/common_properties_form.h"
#include "editors/frame/edit_rules.h"
#include "editors/frame/page_pattern.h"
#include "editors/links/paged_link_form.h"
#include "scope/core/scope_control.h"
#include "scope/elements/zones/display_zone.h"

using namespace platform;
using editors::Place;

const TClassInfo& TNZDisplayZonesForm::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayZonesForm>("TNZDisplayZonesForm").Build();
    return info;
}

namespace {

std::string PointRow(int Index) { return "Point[" + std::to_string(Index) + "]"; }

} // namespace

TNZDisplayZonesForm::TNZDisplayZonesForm(TComponent* AOwner, TNZScope* AScope, int AZoneIndex)
    : TNZPropertyPageForm(AOwner), FScope(AScope), FZones(AScope->Zones())
{
    SetCaption("Zones");
    SetBounds(0, 0, 487, 264);
    TNZDisplayZones* zones = FZones;
    FItems = {
        [zones] { return zones->Count(); },
        [zones](int i) { return TNZPageRow{zones->GetItem(i)->Name(), zones->GetItem(i)->Visible()}; },
        [zones] { zones->Add()->SetIsDynamic(true); },
        [zones](int i) { return zones->GetItem(i)->IsDynamic(); },
        [zones](int i) { zones->Delete(i); },
    };

    Panel1 = Place<TPanel>(this, this, 0, 0, 161, 264);
    Panel1->SetAlign(alLeft);
    ZonesListBox = Place<TCheckListBox>(this, Panel1, 4, 4, 153, 256);
    ZonesListBox->SetAlign(alClient);
    PageControl = Place<TPageControl>(this, this, 312, 0, 175, 264);
    PageControl->SetAlign(alRight);
    TabSheet1 = new TTabSheet(this);
    TabSheet1->SetPageControl(PageControl);
    TabSheet1->SetCaption("&Points");
    TabSheet2 = new TTabSheet(this);
    TabSheet2->SetPageControl(PageControl);
    TabSheet2->SetCaption("&Channels");
    PageControl->SetActivePageIndex(0);
    Panel3 = Place<TPanel>(this, TabSheet1, 0, 200, 167, 35);
    Panel3->SetAlign(alBottom);
    PointsListBox = Place<TListBox>(this, TabSheet1, 0, 0, 167, 200);
    PointsListBox->SetAlign(alClient);
    AddButton = editors::PlaceButton(this, Panel3, 6, 6, "Add");
    RemoveButton = editors::PlaceButton(this, Panel3, 90, 6, "Remove");
    ChannelsListBox = Place<TCheckListBox>(this, TabSheet2, 0, 0, 167, 235);
    ChannelsListBox->SetAlign(alClient);

    VisibleCheckBox = editors::PlaceCheckBox(this, this, 168, 8, "&Visible");
    NameEdit = Place<TEdit>(this, this, 168, 44, 137, 21);
    Label1 = editors::PlaceLabel(this, 168, 29, "&Name", NameEdit);
    PointPenButton = editors::PlaceButton(this, this, 168, 71, "&Pen...");
    PointPenButton->SetWidth(65);
    PointBrushButton = editors::PlaceButton(this, this, 240, 71, "&Brush...");
    PointBrushButton->SetWidth(65);
    XAxisComboBox = Place<TComboBox>(this, this, 200, 105, 105, 21);
    Label5 = editors::PlaceLabel(this, 166, 108, "&X Axis", XAxisComboBox);
    YAxisComboBox = Place<TComboBox>(this, this, 200, 133, 105, 21);
    Label4 = editors::PlaceLabel(this, 166, 136, "&Y Axis", YAxisComboBox);
    PointGroupBox = Place<TPanel>(this, this, 160, 160, 145, 81);
    PointGroupBox->SetCaption(" Point ");
    XEdit = Place<TEdit>(this, PointGroupBox, 24, 20, 105, 21);
    XEdit->SetText("XEdit");
    Label2 = editors::PlaceLabel(this, PointGroupBox, 8, 22, "X:", XEdit);
    YEdit = Place<TEdit>(this, PointGroupBox, 24, 48, 105, 21);
    YEdit->SetText("YEdit");
    Label3 = editors::PlaceLabel(this, PointGroupBox, 8, 50, "Y:", YEdit);

    ZonesListBox->OnClickCheck.Bind(this, &TNZDisplayZonesForm::ZonesListBoxClickCheck);
    VisibleCheckBox->OnClick.Bind(this, &TNZDisplayZonesForm::VisibleCheckBoxClick);
    NameEdit->OnChange.Bind(this, &TNZDisplayZonesForm::NameEditChange);
    NameEdit->OnExit.Bind(this, &TNZDisplayZonesForm::NameEditExit);
    NameEdit->OnKeyPress.Bind(this, &TNZDisplayZonesForm::NameEditKeyPress);
    PointPenButton->OnClick.Bind(this, &TNZDisplayZonesForm::PointPenButtonClick);
    PointBrushButton->OnClick.Bind(this, &TNZDisplayZonesForm::PointBrushButtonClick);
    XAxisComboBox->OnChange.Bind(this, &TNZDisplayZonesForm::XAxisComboBoxChange);
    YAxisComboBox->OnChange.Bind(this, &TNZDisplayZonesForm::YAxisComboBoxChange);
    PointsListBox->OnClick.Bind(this, &TNZDisplayZonesForm::PointsListBoxClick);
    AddButton->OnClick.Bind(this, &TNZDisplayZonesForm::AddButtonClick);
    RemoveButton->OnClick.Bind(this, &TNZDisplayZonesForm::RemoveButtonClick);
    for (TEdit* edit : {XEdit, YEdit}) {
        edit->OnChange.Bind(this, &TNZDisplayZonesForm::DititalEditChange);
        edit->OnExit.Bind(this, &TNZDisplayZonesForm::DititalEditExit);
        edit->OnKeyDown.Bind(this, &TNZDisplayZonesForm::DititalEditKeyDown);
        edit->OnKeyPress.Bind(this, &TNZDisplayZonesForm::DititalEditKeyPress);
    }
    PageControl->OnChange.Bind(this, &TNZDisplayZonesForm::PageControlChange);
    ChannelsListBox->OnClickCheck.Bind(this, &TNZDisplayZonesForm::ChannelsListBoxClickCheck);
    ChannelsListBox->OnClick.Bind(this, &TNZDisplayZonesForm::ChannelsListBoxClick);
    ChannelsListBox->OnDblClick.Bind(this, &TNZDisplayZonesForm::ChannelsListBoxClick);
    ChannelsListBox->OnMouseUp.Bind(this, &TNZDisplayZonesForm::ChannelsListBoxClick);

    FLinkForm = new TNZScopeElementChannelLinkPagedForm(this, EnableOKCallback());
    FLinkForm->SetParent(this);
    FLinkForm->SetBounds(PointGroupBox->Left(), PointGroupBox->Top(), FLinkForm->Width(), FLinkForm->Height());
    FLinkForm->OnChange.Bind(this, &TNZDisplayZonesForm::HighlightingChange);
    FLinkForm->SetVisible(false);

    FillRows(ZonesListBox, {});
    SetEnabledState(this, FItems);
    FillAxisLists(FScope, XAxisComboBox, YAxisComboBox);
    for (int i = 0; i < FScope->Channels()->Count(); ++i) ChannelsListBox->Add(FScope->Channels()->GetItem(i)->Name());
    FillRows(ZonesListBox, PageRows(FItems));
    ZonesListBox->SetItemIndex(FItems.Count() > 0 ? AZoneIndex : -1);
    ZonesListBox->OnClick.Bind(this, &TNZDisplayZonesForm::ZonesListBoxClick);
    ZonesListBoxClick(this);
}

TNZDisplayZone* TNZDisplayZonesForm::Selected() const
{
    const int row = ZonesListBox->ItemIndex();
    return row >= 0 && row < FZones->Count() ? FZones->GetItem(row) : nullptr;
}

void TNZDisplayZonesForm::FillPoints(int ASelect)
{
    const TNotifyEvent onClick = PointsListBox->OnClick;
    PointsListBox->OnClick = nullptr;
    PointsListBox->BeginUpdate();
    PointsListBox->Clear();
    if (TNZDisplayZone* zone = Selected())
        for (int i = 0; i < zone->Points()->Count(); ++i) PointsListBox->Add(PointRow(i));
    PointsListBox->SetItemIndex(ASelect);
    PointsListBox->EndUpdate();
    PointsListBox->OnClick = onClick;
}

void TNZDisplayZonesForm::ZonesListBoxClick(TObject*)
{
    TNZDisplayZone* zone = Selected();
    if (!zone) {
        if (Dialog()) Dialog()->RemoveButton->SetEnabled(false);
        AddButton->SetEnabled(false);
        RemoveButton->SetEnabled(false);
        return;
    }
    FInUpdate = true;
    NameEdit->SetText(zone->Name());
    VisibleCheckBox->SetChecked(zone->Visible());
    XAxisComboBox->SetItemIndex(zone->GetXAxisIndex());
    YAxisComboBox->SetItemIndex(zone->GetYAxisIndex());
    FillPoints(zone->Points()->Count() > 0 ? 0 : -1);
    RemoveButton->SetEnabled(PointsListBox->Count() > 0);
    PointsListBoxClick(this);
    AddButton->SetEnabled(true);
    if (Dialog()) Dialog()->RemoveButton->SetEnabled(zone->IsDynamic());
    editors::UpdateChannelChecks(ChannelsListBox, zone->Channels(), FScope->Channels());
    FInUpdate = false;
}

void TNZDisplayZonesForm::PointsListBoxClick(TObject*)
{
    TNZDisplayZone* zone = Selected();
    const int point = PointsListBox->ItemIndex();
    if (zone && point >= 0 && point < zone->Points()->Count()) {
        const bool loading = FInUpdate;
        FInUpdate = true;
        XEdit->SetEnabled(true);
        XEdit->SetText(FormatEditReal(zone->Points()->GetItem(point)->X()));
        YEdit->SetEnabled(true);
        YEdit->SetText(FormatEditReal(zone->Points()->GetItem(point)->Y()));
        FInUpdate = loading;
    } else {
        XEdit->SetText("");
        YEdit->SetText("");
        XEdit->SetEnabled(false);
        YEdit->SetEnabled(false);
    }
}

void TNZDisplayZonesForm::AddButtonClick(TObject*)
{
    TNZDisplayZone* zone = Selected();
    if (!zone) return;
    const int rows = PointsListBox->Count();
    zone->Points()->Add();
    PointsListBox->Add(PointRow(rows));
}

void TNZDisplayZonesForm::RemoveButtonClick(TObject*)
{
    TNZDisplayZone* zone = Selected();
    const int point = PointsListBox->ItemIndex();
    if (!zone || point < 0 || point >= zone->Points()->Count()) return;
    zone->Points()->Delete(point);
    const int next = point < PointsListBox->Count() - 1 ? point : point - 1;
    FillPoints(next);
    PointsListBoxClick(this);
}

void TNZDisplayZonesForm::DititalEditKeyPress(TObject*, char& Key) { RealEditKeyPress(Key, EnableOKCallback()); }

void TNZDisplayZonesForm::DititalEditKeyDown(TObject*, std::uint16_t& Key)
{
    if (Key == 46) EnableOK(false);
}

void TNZDisplayZonesForm::DititalEditExit(TObject*) { EnableOK(true); }

void TNZDisplayZonesForm::DititalEditChange(TObject* Sender)
{
    if (FInUpdate) return;
    if (auto* edit = dynamic_cast<TEdit*>(Sender)) CleanRealEdit(edit);
    EnableOK(false);
    TNZDisplayZone* zone = Selected();
    const int point = PointsListBox->ItemIndex();
    if (!zone || point < 0 || point >= zone->Points()->Count()) return;
    zone->Points()->GetItem(point)->SetX(EditTextToReal(XEdit->Text()));
    zone->Points()->GetItem(point)->SetY(EditTextToReal(YEdit->Text()));
}

void TNZDisplayZonesForm::ZonesListBoxClickCheck(TObject*)
{
    if (!Selected()) return;
    ItemListClickCheck(
        ZonesListBox, VisibleCheckBox, [this](bool Value) { Selected()->SetVisible(Value); },
        [this] { return Selected()->Visible(); });
}

void TNZDisplayZonesForm::VisibleCheckBoxClick(TObject*)
{
    if (!Selected()) return;
    VisibleCheckBoxClicked(VisibleCheckBox, ZonesListBox, [this](bool Value) { Selected()->SetVisible(Value); });
}

void TNZDisplayZonesForm::NameEditChange(TObject*)
{
    if (!FInUpdate) EnableOK(false);
}

void TNZDisplayZonesForm::NameEditExit(TObject*)
{
    CommitNameEdit(NameEdit, ZonesListBox, [this](const std::string& Name) { Selected()->SetName(Name); },
                   EnableOKCallback());
}

void TNZDisplayZonesForm::NameEditKeyPress(TObject*, char& Key)
{
    ::NameEditKeyPress(
        Key, NameEdit, ZonesListBox, [this] { return Selected()->Name(); },
        [this](const std::string& Name) { Selected()->SetName(Name); }, EnableOKCallback());
}

void TNZDisplayZonesForm::XAxisComboBoxChange(TObject*)
{
    if (TNZDisplayZone* zone = Selected(); zone && !FInUpdate) zone->SetXAxisIndex(XAxisComboBox->ItemIndex());
}

void TNZDisplayZonesForm::YAxisComboBoxChange(TObject*)
{
    if (TNZDisplayZone* zone = Selected(); zone && !FInUpdate) zone->SetYAxisIndex(YAxisComboBox->ItemIndex());
}

void TNZDisplayZonesForm::PointPenButtonClick(TObject*)
{
    if (TNZDisplayZone* zone = Selected())
        editors::EditInPlace<TNZPenForm>(Owner(), zone->Pen(), [this] { ZonesListBoxClick(this); });
}

void TNZDisplayZonesForm::PointBrushButtonClick(TObject*)
{
    if (TNZDisplayZone* zone = Selected())
        editors::EditInPlace<TNZBrushForm>(Owner(), zone->Brush(), [this] { ZonesListBoxClick(this); });
}

void TNZDisplayZonesForm::ChannelsListBoxClickCheck(TObject*)
{
    TNZDisplayZone* zone = Selected();
    if (!zone) return;
    editors::ApplyChannelCheck(ChannelsListBox, zone->Channels(), FScope->Channels());
    UpdateLinkForm();
}

void TNZDisplayZonesForm::ChannelsListBoxClick(TObject*) { UpdateLinkForm(); }

void TNZDisplayZonesForm::PageControlChange(TObject*) { UpdateLinkForm(); }

TNZDisplayZoneChannelLink* TNZDisplayZonesForm::GetSelectedLink() const
{
    TNZDisplayZone* zone = Selected();
    return zone ? editors::SelectedChannelLink(ChannelsListBox, zone->Channels(), FScope->Channels()) : nullptr;
}

void TNZDisplayZonesForm::UpdateLinkForm()
{
    TNZDisplayZoneChannelLink* link = GetSelectedLink();
    if (link) {
        FLinkForm->SetChannelColor(link->Highlighting()->Color());
        FLinkForm->SetChannelEnabled(link->Highlighting()->Enabled());
        FLinkForm->SetPoints(link->Points());
    } else {
        FLinkForm->SetPoints(nullptr);
    }
    PointGroupBox->SetVisible(PageControl->ActivePage() == TabSheet1);
    FLinkForm->SetVisible(link && PageControl->ActivePage() == TabSheet2);
}

void TNZDisplayZonesForm::HighlightingChange(TObject*)
{
    if (TNZDisplayZoneChannelLink* link = GetSelectedLink()) {
        link->Highlighting()->SetColor(FLinkForm->GetChannelColor());
        link->Highlighting()->SetEnabled(FLinkForm->GetChannelEnabled());
    }
}

void TNZDisplayZonesForm::PageActivated()
{
    if (Dialog()) Dialog()->AddButton->SetEnabled(true);
    ZonesListBoxClick(this);
}

void TNZDisplayZonesForm::AddItem()
{
    AddPageItem(this, ZonesListBox, FItems);
    ZonesListBoxClick(this);
}

void TNZDisplayZonesForm::RemoveItem()
{
    if (RemovePageItem(this, ZonesListBox, FItems, [this] { UpdateLinkForm(); })) ZonesListBoxClick(this);
}
