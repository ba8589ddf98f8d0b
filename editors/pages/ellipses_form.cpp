#include "editors/pages/ellipses_form.h"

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
#include "editors/links/element_channel_link_form.h"
#include "editors/links/points_form.h"
#include "scope/core/scope_control.h"
#include "scope/elements/zones/display_zone.h"

using namespace platform;
using editors::Place;

const TClassInfo& TNZDisplayEllipsesForm::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayEllipsesForm>("TNZDisplayEllipsesForm").Build();
    return info;
}

namespace {

TTabSheet* AddSheet(TComponent* Owner, TPageControl* Pages, const char* Caption)
{
    auto* sheet = new TTabSheet(Owner);
    sheet->SetPageControl(Pages);
    sheet->SetCaption(Caption);
    return sheet;
}

} // namespace

TNZDisplayEllipsesForm::TNZDisplayEllipsesForm(TComponent* AOwner, TNZScope* AScope, int AZoneIndex)
    : TNZPropertyPageForm(AOwner), FScope(AScope), FEllipses(AScope->Ellipses())
{
    SetCaption("Ellipses");
    SetBounds(0, 0, 485, 323);
    TNZDisplayEllipticZones* ellipses = FEllipses;
    FItems = {
        [ellipses] { return ellipses->Count(); },
        [ellipses](int i) { return TNZPageRow{ellipses->GetItem(i)->Name(), ellipses->GetItem(i)->Visible()}; },
        [ellipses] { ellipses->Add()->SetIsDynamic(true); },
        [ellipses](int i) { return ellipses->GetItem(i)->IsDynamic(); },
        [ellipses](int i) { ellipses->Delete(i); },
    };

    ZonesPanel = Place<TPanel>(this, this, 0, 0, 161, 323);
    ZonesPanel->SetAlign(alLeft);
    ZonesListBox = Place<TCheckListBox>(this, ZonesPanel, 4, 4, 153, 315);
    ZonesListBox->SetAlign(alClient);
    GroupBox1 = Place<TPanel>(this, this, 312, 0, 173, 323);
    GroupBox1->SetCaption(" Channlels ");
    GroupBox1->SetAlign(alRight);
    ChannelsListBox = Place<TCheckListBox>(this, GroupBox1, 2, 15, 169, 306);
    ChannelsListBox->SetAlign(alClient);
    VisibleCheckBox = editors::PlaceCheckBox(this, this, 168, 8, "&Visible");
    NameEdit = Place<TEdit>(this, this, 168, 44, 137, 21);
    Label5 = editors::PlaceLabel(this, 168, 29, "&Name", NameEdit);
    PointPenButton = editors::PlaceButton(this, this, 168, 73, "&Pen...");
    PointPenButton->SetWidth(65);
    PointBrushButton = editors::PlaceButton(this, this, 240, 73, "&Brush...");
    PointBrushButton->SetWidth(65);
    XAxisComboBox = Place<TComboBox>(this, this, 200, 107, 105, 21);
    Label6 = editors::PlaceLabel(this, 166, 110, "&X Axis", XAxisComboBox);
    YAxisComboBox = Place<TComboBox>(this, this, 200, 135, 105, 21);
    Label7 = editors::PlaceLabel(this, 166, 138, "&Y Axis", YAxisComboBox);
    PageControl = Place<TPageControl>(this, this, 160, 160, 149, 161);
    TabSheet1 = AddSheet(this, PageControl, "Ellipse");
    HighlightingTabSheet = AddSheet(this, PageControl, "Highlighting");
    PointsTabSheet = AddSheet(this, PageControl, "Points");
    PageControl->SetActivePageIndex(0);
    const auto corner = [this](int Left, int Top, const char* Caption, const char* Text) {
        TEdit* edit = Place<TEdit>(this, TabSheet1, Left, Top + 14, 65, 21);
        edit->SetText(Text);
        editors::PlaceLabel(this, TabSheet1, Left, Top, Caption, edit);
        edit->OnChange.Bind(this, &TNZDisplayEllipsesForm::DititalEditChange);
        edit->OnExit.Bind(this, &TNZDisplayEllipsesForm::DititalEditExit);
        edit->OnKeyDown.Bind(this, &TNZDisplayEllipsesForm::DititalEditKeyDown);
        edit->OnKeyPress.Bind(this, &TNZDisplayEllipsesForm::DititalEditKeyPress);
        return edit;
    };
    X1Edit = corner(3, 4, "X1:", "X1Edit");
    Y1Edit = corner(73, 4, "Y1:", "Y1Edit");
    X2Edit = corner(3, 44, "X2:", "X2Edit");
    Y2Edit = corner(73, 44, "Y2:", "Y2Edit");

    ZonesListBox->OnClickCheck.Bind(this, &TNZDisplayEllipsesForm::ZonesListBoxClickCheck);
    VisibleCheckBox->OnClick.Bind(this, &TNZDisplayEllipsesForm::VisibleCheckBoxClick);
    NameEdit->OnChange.Bind(this, &TNZDisplayEllipsesForm::NameEditChange);
    NameEdit->OnExit.Bind(this, &TNZDisplayEllipsesForm::NameEditExit);
    NameEdit->OnKeyPress.Bind(this, &TNZDisplayEllipsesForm::NameEditKeyPress);
    PointPenButton->OnClick.Bind(this, &TNZDisplayEllipsesForm::PointPenButtonClick);
    PointBrushButton->OnClick.Bind(this, &TNZDisplayEllipsesForm::PointBrushButtonClick);
    XAxisComboBox->OnChange.Bind(this, &TNZDisplayEllipsesForm::XAxisComboBoxChange);
    YAxisComboBox->OnChange.Bind(this, &TNZDisplayEllipsesForm::YAxisComboBoxChange);
    ChannelsListBox->OnClickCheck.Bind(this, &TNZDisplayEllipsesForm::ChannelsListBoxClickCheck);
    ChannelsListBox->OnClick.Bind(this, &TNZDisplayEllipsesForm::ChannelsListBoxClick);
    ChannelsListBox->OnDblClick.Bind(this, &TNZDisplayEllipsesForm::ChannelsListBoxClick);
    ChannelsListBox->OnMouseUp.Bind(this, &TNZDisplayEllipsesForm::ChannelsListBoxClick);

    FLinkForm = new TNZScopeElementChannelLinkForm(this);
    FLinkForm->SetParent(HighlightingTabSheet);
    FLinkForm->SetBounds(0, 0, FLinkForm->Width(), FLinkForm->Height());
    FLinkForm->OnChange.Bind(this, &TNZDisplayEllipsesForm::HighlightingChange);
    FLinkForm->SetVisible(true);
    HighlightingTabSheet->SetPageControl(nullptr);
    FChannelPointsForm = new TNZScopePointsForm(this, EnableOKCallback());
    FChannelPointsForm->SetParent(PointsTabSheet);
    FChannelPointsForm->SetBounds(0, 0, FChannelPointsForm->Width(), FChannelPointsForm->Height());
    FChannelPointsForm->SetVisible(true);
    PointsTabSheet->SetPageControl(nullptr);

    FInUpdate = true;
    FillRows(ZonesListBox, {});
    SetEnabledState(this, FItems);
    FillAxisLists(FScope, XAxisComboBox, YAxisComboBox);
    for (int i = 0; i < FScope->Channels()->Count(); ++i) ChannelsListBox->Add(FScope->Channels()->GetItem(i)->Name());
    FillRows(ZonesListBox, PageRows(FItems));
    ZonesListBox->SetItemIndex(FItems.Count() > 0 ? AZoneIndex : -1);
    ZonesListBox->OnClick.Bind(this, &TNZDisplayEllipsesForm::ZonesListBoxClick);
    FInUpdate = false;
    ZonesListBoxClick(this);
}

TNZDisplayEllipticZone* TNZDisplayEllipsesForm::Selected() const
{
    const int row = ZonesListBox->ItemIndex();
    return row >= 0 && row < FEllipses->Count() ? FEllipses->GetItem(row) : nullptr;
}

void TNZDisplayEllipsesForm::ZonesListBoxClick(TObject*)
{
    TNZDisplayEllipticZone* ellipse = Selected();
    if (!ellipse) {
        if (Dialog()) Dialog()->RemoveButton->SetEnabled(false);
        return;
    }
    FInUpdate = true;
    NameEdit->SetText(ellipse->Name());
    VisibleCheckBox->SetChecked(ellipse->Visible());
    XAxisComboBox->SetItemIndex(ellipse->GetXAxisIndex());
    YAxisComboBox->SetItemIndex(ellipse->GetYAxisIndex());
    X1Edit->SetText(FormatEditReal(ellipse->Point1()->X()));
    Y1Edit->SetText(FormatEditReal(ellipse->Point1()->Y()));
    X2Edit->SetText(FormatEditReal(ellipse->Point2()->X()));
    Y2Edit->SetText(FormatEditReal(ellipse->Point2()->Y()));
    if (Dialog()) Dialog()->RemoveButton->SetEnabled(ellipse->IsDynamic());
    editors::UpdateChannelChecks(ChannelsListBox, ellipse->Channels(), FScope->Channels());
    FInUpdate = false;
}

void TNZDisplayEllipsesForm::DititalEditKeyPress(TObject*, char& Key) { RealEditKeyPress(Key, EnableOKCallback()); }

void TNZDisplayEllipsesForm::DititalEditKeyDown(TObject*, std::uint16_t& Key)
{
    if (Key == 46) EnableOK(false);
}

void TNZDisplayEllipsesForm::DititalEditExit(TObject*) { EnableOK(true); }

void TNZDisplayEllipsesForm::DititalEditChange(TObject* Sender)
{
    if (FInUpdate) return;
    if (auto* edit = dynamic_cast<TEdit*>(Sender)) CleanRealEdit(edit);
    EnableOK(false);
    TNZDisplayEllipticZone* ellipse = Selected();
    if (!ellipse) return;
    ellipse->Point1()->SetX(EditTextToReal(X1Edit->Text()));
    ellipse->Point1()->SetY(EditTextToReal(Y1Edit->Text()));
    ellipse->Point2()->SetX(EditTextToReal(X2Edit->Text()));
    ellipse->Point2()->SetY(EditTextToReal(Y2Edit->Text()));
}

void TNZDisplayEllipsesForm::ZonesListBoxClickCheck(TObject*)
{
    if (!Selected()) return;
    ItemListClickCheck(
        ZonesListBox, VisibleCheckBox, [this](bool Value) { Selected()->SetVisible(Value); },
        [this] { return Selected()->Visible(); });
}

void TNZDisplayEllipsesForm::VisibleCheckBoxClick(TObject*)
{
    if (!Selected()) return;
    VisibleCheckBoxClicked(VisibleCheckBox, ZonesListBox, [this](bool Value) { Selected()->SetVisible(Value); });
}

void TNZDisplayEllipsesForm::NameEditChange(TObject*)
{
    if (!FInUpdate) EnableOK(false);
}

void TNZDisplayEllipsesForm::NameEditExit(TObject*)
{
    CommitNameEdit(NameEdit, ZonesListBox, [this](const std::string& Name) { Selected()->SetName(Name); },
                   EnableOKCallback());
}

void TNZDisplayEllipsesForm::NameEditKeyPress(TObject*, char& Key)
{
    ::NameEditKeyPress(
        Key, NameEdit, ZonesListBox, [this] { return Selected()->Name(); },
        [this](const std::string& Name) { Selected()->SetName(Name); }, EnableOKCallback());
}

void TNZDisplayEllipsesForm::XAxisComboBoxChange(TObject*)
{
    if (TNZDisplayEllipticZone* e = Selected(); e && !FInUpdate) e->SetXAxisIndex(XAxisComboBox->ItemIndex());
}

void TNZDisplayEllipsesForm::YAxisComboBoxChange(TObject*)
{
    if (TNZDisplayEllipticZone* e = Selected(); e && !FInUpdate) e->SetYAxisIndex(YAxisComboBox->ItemIndex());
}

void TNZDisplayEllipsesForm::PointPenButtonClick(TObject*)
{
    if (TNZDisplayEllipticZone* e = Selected())
        editors::EditInPlace<TNZPenForm>(Owner(), e->Pen(), [this] { ZonesListBoxClick(this); });
}

void TNZDisplayEllipsesForm::PointBrushButtonClick(TObject*)
{
    if (TNZDisplayEllipticZone* e = Selected())
        editors::EditInPlace<TNZBrushForm>(Owner(), e->Brush(), [this] { ZonesListBoxClick(this); });
}

void TNZDisplayEllipsesForm::ChannelsListBoxClickCheck(TObject*)
{
    TNZDisplayEllipticZone* e = Selected();
    if (!e) return;
    editors::ApplyChannelCheck(ChannelsListBox, e->Channels(), FScope->Channels());
    UpdateLinkForm();
}

void TNZDisplayEllipsesForm::ChannelsListBoxClick(TObject*) { UpdateLinkForm(); }

TNZDisplayZoneChannelLink* TNZDisplayEllipsesForm::GetSelectedLink() const
{
    TNZDisplayEllipticZone* e = Selected();
    return e ? editors::SelectedChannelLink(ChannelsListBox, e->Channels(), FScope->Channels()) : nullptr;
}

void TNZDisplayEllipsesForm::UpdateLinkForm()
{
    if (TNZDisplayZoneChannelLink* link = GetSelectedLink()) {
        if (!HighlightingTabSheet->PageControl()) HighlightingTabSheet->SetPageControl(PageControl);
        if (!PointsTabSheet->PageControl()) PointsTabSheet->SetPageControl(PageControl);
        FChannelPointsForm->SetPoints(link->Points());
        FLinkForm->SetChannelColor(link->Highlighting()->Color());
        FLinkForm->SetChannelEnabled(link->Highlighting()->Enabled());
    } else {
        HighlightingTabSheet->SetPageControl(nullptr);
        PointsTabSheet->SetPageControl(nullptr);
        FChannelPointsForm->SetPoints(nullptr);
    }
}

void TNZDisplayEllipsesForm::HighlightingChange(TObject*)
{
    if (TNZDisplayZoneChannelLink* link = GetSelectedLink()) {
        link->Highlighting()->SetColor(FLinkForm->GetChannelColor());
        link->Highlighting()->SetEnabled(FLinkForm->GetChannelEnabled());
    }
}

void TNZDisplayEllipsesForm::PageActivated()
{
    if (Dialog()) Dialog()->AddButton->SetEnabled(true);
    ZonesListBoxClick(this);
}

void TNZDisplayEllipsesForm::AddItem()
{
    AddPageItem(this, ZonesListBox, FItems);
    ZonesListBoxClick(this);
}

void TNZDisplayEllipsesForm::RemoveItem()
{
    if (RemovePageItem(this, ZonesListBox, FItems, [this] { UpdateLinkForm(); })) ZonesListBoxClick(this);
}
