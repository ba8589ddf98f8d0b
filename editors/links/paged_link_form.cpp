#include "editors/links/paged_link_form.h"

#include "editors/dialogs/dialog_parts.h"

using namespace platform;

const TClassInfo& TNZScopeElementChannelLinkPagedForm::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZScopeElementChannelLinkPagedForm>("TNZScopeElementChannelLinkPagedForm").Build();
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

void Embed(TForm* Editor, TWidgetControl* Parent)
{
    Editor->SetParent(Parent);
    Editor->SetBounds(0, 0, Editor->Width(), Editor->Height());
    Editor->SetVisible(true);
}

} // namespace

TNZScopeElementChannelLinkPagedForm::TNZScopeElementChannelLinkPagedForm(TComponent* AOwner,
                                                                         TNZPropertyPageEnableOK AOnEnableOK)
    : TForm(AOwner)
{
    SetBounds(0, 0, 154, 162);
    PageControl = editors::Place<TPageControl>(this, this, 0, 0, 153, 161);
    HighlightingTabSheet = AddSheet(this, PageControl, "Highlighting");
    PointsTabSheet = AddSheet(this, PageControl, "Points");
    PageControl->SetActivePageIndex(0);

    FChannelColorForm = new TNZScopeElementChannelLinkForm(this);
    Embed(FChannelColorForm, HighlightingTabSheet);
    FChannelPointsForm = new TNZScopePointsForm(this, std::move(AOnEnableOK));
    Embed(FChannelPointsForm, PointsTabSheet);
    FChannelColorForm->OnChange = [this](TObject*) {
        if (OnChange) OnChange(this);
    };
}
