#include "editors/pages/ellipses_form.h"

#include <string>

#include "editors/dialogs/dialog_parts.h"
#include "editors/frame/edit_rules.h"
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

TNZDisplayEllipsesForm::TNZDisplayEllipsesForm(TComponent* AOwner, TNZScope* AScope, int AZoneIndex)
    : TNZZonePageForm(AOwner, AScope, AScope->Ellipses())
{
    SetCaption("Ellipses");
    SetBounds(0, 0, 485, 323);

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
    // One pixel right of its stored place, clear of the list's panel.
    PageControl = Place<TPageControl>(this, this, 161, 160, 149, 161);
    TabSheet1 = editors::PlaceSheet(this, PageControl, "Ellipse");
    HighlightingTabSheet = editors::PlaceSheet(this, PageControl, "Highlighting");
    PointsTabSheet = editors::PlaceSheet(this, PageControl, "Points");
    PageControl->SetActivePageIndex(0);
    const auto corner = [this](int Left, int Top, const char* Caption, const char* Text) {
        TEdit* edit = Place<TEdit>(this, TabSheet1, Left, Top + 14, 65, 21);
        edit->SetText(Text);
        editors::PlaceLabel(this, TabSheet1, Left, Top, Caption, edit);
        BindRealEdit(edit);
        return edit;
    };
    X1Edit = corner(3, 4, "X1:", "X1Edit");
    Y1Edit = corner(73, 4, "Y1:", "Y1Edit");
    X2Edit = corner(3, 44, "X2:", "X2Edit");
    Y2Edit = corner(73, 44, "Y2:", "Y2Edit");

    BindZoneEvents();

    FLinkForm = new TNZScopeElementChannelLinkForm(this);
    editors::Embed(FLinkForm, HighlightingTabSheet);
    FLinkForm->OnChange.Bind(this, &TNZDisplayEllipsesForm::HighlightingChange);
    HighlightingTabSheet->SetPageControl(nullptr);
    FChannelPointsForm = new TNZScopePointsForm(this, EnableOKCallback());
    editors::Embed(FChannelPointsForm, PointsTabSheet);
    PointsTabSheet->SetPageControl(nullptr);

    FillLists(AZoneIndex);
}

void TNZDisplayEllipsesForm::LoadItem(TNZBasicDisplayZone* AZone)
{
    auto* ellipse = static_cast<TNZDisplayEllipticZone*>(AZone);
    if (!ellipse) return;
    X1Edit->SetText(FormatEditReal(ellipse->Point1()->X()));
    Y1Edit->SetText(FormatEditReal(ellipse->Point1()->Y()));
    X2Edit->SetText(FormatEditReal(ellipse->Point2()->X()));
    Y2Edit->SetText(FormatEditReal(ellipse->Point2()->Y()));
}

void TNZDisplayEllipsesForm::StoreRealEdits(TNZBasicDisplayZone* AZone)
{
    auto* ellipse = static_cast<TNZDisplayEllipticZone*>(AZone);
    ellipse->Point1()->SetX(EditTextToReal(X1Edit->Text()));
    ellipse->Point1()->SetY(EditTextToReal(Y1Edit->Text()));
    ellipse->Point2()->SetX(EditTextToReal(X2Edit->Text()));
    ellipse->Point2()->SetY(EditTextToReal(Y2Edit->Text()));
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

void TNZDisplayEllipsesForm::LinkFormHighlighting(TColor& AColor, bool& AEnabled) const
{
    AColor = FLinkForm->GetChannelColor();
    AEnabled = FLinkForm->GetChannelEnabled();
}
