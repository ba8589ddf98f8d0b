/*
 * Builds the page that edits a scope's elliptic zones on top of the shared zone page code. The
 * constructor places the controls, binds them through the base class and ends by filling the
 * lists, which loads the chosen row through LoadItem. Edits travel the other way: a change in a
 * corner edit reaches StoreRealEdits through the base class's change handler. UpdateLinkForm
 * follows the channel list and attaches or detaches two of the tabs.
 */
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
    // With 73 as the pen top, the Y axis combo box starts at 73 + 62 = 135 and ends at 156, just
    // above the page control at 160.
    const TItemFieldLabels labels = PlaceItemFields(73);
    Label5 = labels.Name;
    Label6 = labels.XAxis;
    Label7 = labels.YAxis;
    // One pixel right of its stored place, clear of the list's panel.
    PageControl = Place<TPageControl>(this, this, 161, 160, 149, 161);
    TabSheet1 = editors::PlaceSheet(this, PageControl, "Ellipse");
    HighlightingTabSheet = editors::PlaceSheet(this, PageControl, "Highlighting");
    PointsTabSheet = editors::PlaceSheet(this, PageControl, "Points");
    PageControl->SetActivePageIndex(0);
    // The edit sits 14 below its label, so the row at 4 ends at 18 + 21 = 39, above the next row
    // at 44. The text is set before BindRealEdit, so this first text cannot reach the change
    // handler.
    const auto corner = [this](int left, int top, const char* caption, const char* text) {
        TEdit* edit = Place<TEdit>(this, TabSheet1, left, top + 14, 65, 21);
        edit->SetText(text);
        editors::PlaceLabel(this, TabSheet1, left, top, caption, edit);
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
    FHighlightingForm = FLinkForm;
    // A sheet without a page control shows no tab; UpdateLinkForm attaches it once there is a
    // link.
    HighlightingTabSheet->SetPageControl(nullptr);
    FChannelPointsForm = new TNZScopePointsForm(this, EnableOKCallback());
    editors::Embed(FChannelPointsForm, PointsTabSheet);
    PointsTabSheet->SetPageControl(nullptr);

    // Must stay last: it calls LoadItem, which needs the corner edits. The virtual call reaches
    // this class's override because the base constructor has already finished.
    FillLists(AZoneIndex);
}

void TNZDisplayEllipsesForm::LoadItem(TNZBasicDisplayZone* AZone)
{
    // The cast is unchecked and relies on the base class having been given the scope's Ellipses
    // collection; a null zone stays null and leaves the edits as they are.
    auto* ellipse = static_cast<TNZDisplayEllipticZone*>(AZone);
    if (!ellipse) return;
    X1Edit->SetText(FormatEditReal(ellipse->Point1()->X()));
    Y1Edit->SetText(FormatEditReal(ellipse->Point1()->Y()));
    X2Edit->SetText(FormatEditReal(ellipse->Point2()->X()));
    Y2Edit->SetText(FormatEditReal(ellipse->Point2()->Y()));
}

// Writes all four coordinates whichever edit changed. AZone must not be null; the base class calls
// this only with a selected zone.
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
        ShowLinkHighlighting(link);
    } else {
        HighlightingTabSheet->SetPageControl(nullptr);
        PointsTabSheet->SetPageControl(nullptr);
        // Lets go of the former link's points, so the points form does not go on editing them.
        FChannelPointsForm->SetPoints(nullptr);
    }
}
