/*
 * Puts a highlighting editor and a points editor on two tabs and passes on the changes of the
 * first. The points editor writes into its points object itself, so its changes do not come
 * through OnChange.
 */
#include "editors/links/paged_link_form.h"

#include "editors/dialogs/dialog_parts.h"

using namespace platform;

const TClassInfo& TNZScopeElementChannelLinkPagedForm::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZScopeElementChannelLinkPagedForm>("TNZScopeElementChannelLinkPagedForm").Build();
    return info;
}

TNZScopeElementChannelLinkPagedForm::TNZScopeElementChannelLinkPagedForm(TComponent* AOwner,
                                                                         TNZPropertyPageEnableOK AOnEnableOK)
    : TForm(AOwner)
{
    SetBounds(0, 0, 154, 162);
    PageControl = editors::Place<TPageControl>(this, this, 0, 0, 153, 161);
    HighlightingTabSheet = editors::PlaceSheet(this, PageControl, "Highlighting");
    PointsTabSheet = editors::PlaceSheet(this, PageControl, "Points");
    PageControl->SetActivePageIndex(0);

    FChannelColorForm = new TNZScopeElementChannelLinkForm(this);
    editors::Embed(FChannelColorForm, HighlightingTabSheet);
    FChannelPointsForm = new TNZScopePointsForm(this, std::move(AOnEnableOK));
    editors::Embed(FChannelPointsForm, PointsTabSheet);
    // OnChange is looked up when the event fires, not now, so the page may assign it after
    // construction. The sender becomes this form instead of the inner editor.
    FChannelColorForm->OnChange = [this](TObject*) {
        if (OnChange) OnChange(this);
    };
}
