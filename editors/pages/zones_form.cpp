/*
 * Builds the zones page and keeps the selected zone, its list of corner points and the X and Y
 * edits in step. LoadItem fills the point list, then calls the list's click handler, which loads
 * the edits; StoreRealEdits carries the edited numbers back into the zone. Rows and points share
 * their indices, so the handlers take a point's index straight from the list. The active tab
 * decides whether the point edits or the channel link editor takes the shared place in the middle.
 */
#include "editors/pages/zones_form.h"

#include <string>

#include "editors/dialogs/dialog_parts.h"
#include "editors/frame/common_properties_form.h"
#include "editors/frame/edit_rules.h"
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

// Numbered from zero, so the third point reads Point[2]. The text depends on the position, so rows
// behind a removed point need new text.
std::string PointRow(int index) { return "Point[" + std::to_string(index) + "]"; }

} // namespace

TNZDisplayZonesForm::TNZDisplayZonesForm(TComponent* AOwner, TNZScope* AScope, int AZoneIndex)
    : TNZZonePageForm(AOwner, AScope, AScope->Zones())
{
    SetCaption("Zones");
    SetBounds(0, 0, 487, 264);

    Panel1 = Place<TPanel>(this, this, 0, 0, 161, 264);
    Panel1->SetAlign(alLeft);
    ZonesListBox = Place<TCheckListBox>(this, Panel1, 4, 4, 153, 256);
    ZonesListBox->SetAlign(alClient);
    PageControl = Place<TPageControl>(this, this, 312, 0, 175, 264);
    PageControl->SetAlign(alRight);
    TabSheet1 = editors::PlaceSheet(this, PageControl, "&Points");
    TabSheet2 = editors::PlaceSheet(this, PageControl, "&Channels");
    PageControl->SetActivePageIndex(0);
    Panel3 = Place<TPanel>(this, TabSheet1, 0, 200, 167, 35);
    Panel3->SetAlign(alBottom);
    PointsListBox = Place<TListBox>(this, TabSheet1, 0, 0, 167, 200);
    PointsListBox->SetAlign(alClient);
    AddButton = editors::PlaceButton(this, Panel3, 6, 6, "Add");
    RemoveButton = editors::PlaceButton(this, Panel3, 90, 6, "Remove");
    ChannelsListBox = Place<TCheckListBox>(this, TabSheet2, 0, 0, 167, 235);
    ChannelsListBox->SetAlign(alClient);

    const TItemFieldLabels labels = PlaceItemFields(71);
    Label1 = labels.Name;
    Label5 = labels.XAxis;
    Label4 = labels.YAxis;
    // One pixel right of its stored place, clear of the list's panel.
    PointGroupBox = Place<TPanel>(this, this, 161, 160, 145, 81);
    PointGroupBox->SetCaption(" Point ");
    XEdit = Place<TEdit>(this, PointGroupBox, 24, 20, 105, 21);
    XEdit->SetText("XEdit");
    Label2 = editors::PlaceLabel(this, PointGroupBox, 8, 22, "X:", XEdit);
    YEdit = Place<TEdit>(this, PointGroupBox, 24, 48, 105, 21);
    YEdit->SetText("YEdit");
    Label3 = editors::PlaceLabel(this, PointGroupBox, 8, 50, "Y:", YEdit);

    BindZoneEvents();
    PointsListBox->OnClick.Bind(this, &TNZDisplayZonesForm::PointsListBoxClick);
    AddButton->OnClick.Bind(this, &TNZDisplayZonesForm::AddButtonClick);
    RemoveButton->OnClick.Bind(this, &TNZDisplayZonesForm::RemoveButtonClick);
    BindRealEdit(XEdit);
    BindRealEdit(YEdit);
    PageControl->OnChange.Bind(this, &TNZDisplayZonesForm::PageControlChange);

    FLinkForm = new TNZScopeElementChannelLinkPagedForm(this, EnableOKCallback());
    FLinkForm->SetParent(this);
    // Same corner as PointGroupBox but its own size: the two take turns in one place, and
    // UpdateLinkForm shows at most one of them.
    FLinkForm->SetBounds(PointGroupBox->Left(), PointGroupBox->Top(), FLinkForm->Width(), FLinkForm->Height());
    FLinkForm->OnChange.Bind(this, &TNZDisplayZonesForm::HighlightingChange);
    FHighlightingForm = FLinkForm->ChannelColorForm();
    FLinkForm->SetVisible(false);

    // Comes last because the loading overrides use the point list, the edits and FLinkForm, which
    // must all exist by then.
    FillLists(AZoneIndex);
}

// The cast is unchecked and relies on the constructor having given the base the scope's Zones().
// No selection stays null.
TNZDisplayZone* TNZDisplayZonesForm::Selected() const { return static_cast<TNZDisplayZone*>(SelectedZone()); }

void TNZDisplayZonesForm::FillPoints(int ASelect)
{
    // Taken off while the rows change, so that the handler cannot run on a half-built list. The
    // edits are therefore not refreshed here, and callers follow up with PointsListBoxClick.
    const TNotifyEvent onClick = PointsListBox->OnClick;
    PointsListBox->OnClick = nullptr;
    PointsListBox->BeginUpdate();
    PointsListBox->Clear();
    if (TNZDisplayZone* zone = Selected())
        for (int i = 0; i < zone->Points()->Count(); ++i)
            PointsListBox->Add(PointRow(i));
    PointsListBox->SetItemIndex(ASelect);
    PointsListBox->EndUpdate();
    PointsListBox->OnClick = onClick;
}

void TNZDisplayZonesForm::LoadItem(TNZBasicDisplayZone* AZone)
{
    auto* zone = static_cast<TNZDisplayZone*>(AZone);
    if (!zone) {
        AddButton->SetEnabled(false);
        RemoveButton->SetEnabled(false);
        return;
    }
    // A zone without points passes -1; the click handler called below then empties and disables
    // the edits.
    FillPoints(zone->Points()->Count() > 0 ? 0 : -1);
    RemoveButton->SetEnabled(PointsListBox->Count() > 0);
    PointsListBoxClick(this);
    AddButton->SetEnabled(true);
}

void TNZDisplayZonesForm::PointsListBoxClick(TObject*)
{
    TNZDisplayZone* zone = Selected();
    const int point = PointsListBox->ItemIndex();
    if (zone && point >= 0 && point < zone->Points()->Count()) {
        // The earlier value is put back instead of false, so a call made while the flag is already
        // set does not end the outer update early.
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
    // Counted before the add, this is the new point's index: with three rows the new one is
    // Point[3]. Earlier rows keep their numbers, so appending is enough.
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
    // The list still has its old row count here. Of four rows, removing row 1 selects row 1 again,
    // now the following point; removing row 3 selects row 2; removing a sole row gives -1.
    const int next = point < PointsListBox->Count() - 1 ? point : point - 1;
    FillPoints(next);
    PointsListBoxClick(this);
}

void TNZDisplayZonesForm::StoreRealEdits(TNZBasicDisplayZone* AZone)
{
    auto* zone = static_cast<TNZDisplayZone*>(AZone);
    const int point = PointsListBox->ItemIndex();
    // Without a selected point there is nowhere to store the numbers. Otherwise both coordinates
    // are written, whichever edit was changed.
    if (point < 0 || point >= zone->Points()->Count()) return;
    zone->Points()->GetItem(point)->SetX(EditTextToReal(XEdit->Text()));
    zone->Points()->GetItem(point)->SetY(EditTextToReal(YEdit->Text()));
}

void TNZDisplayZonesForm::PageControlChange(TObject*) { UpdateLinkForm(); }

void TNZDisplayZonesForm::UpdateLinkForm()
{
    TNZDisplayZoneChannelLink* link = GetSelectedLink();
    if (link) {
        ShowLinkHighlighting(link);
        FLinkForm->SetPoints(link->Points());
    } else {
        // Lets go of the previous link's points, so the hidden editor does not keep working on
        // them.
        FLinkForm->SetPoints(nullptr);
    }
    PointGroupBox->SetVisible(PageControl->ActivePage() == TabSheet1);
    // Needs a link as well as the tab: on the Channels tab without a link, both this form and the
    // point group are hidden.
    FLinkForm->SetVisible(link && PageControl->ActivePage() == TabSheet2);
}
