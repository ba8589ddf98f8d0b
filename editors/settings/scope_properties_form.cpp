#include "editors/settings/scope_properties_form.h"

#include <memory>

#include "editors/frame/property_page_form.h"
#include "editors/settings/scope_pages.h"
#include "scope/core/scope_control.h"

using namespace platform;

const TClassInfo& TNZScopePropertiesForm::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopePropertiesForm>("TNZScopePropertiesForm").Build();
    return info;
}

int StartTabIndex(TNZScopePropertiesStartPage APage, const bool (&Present)[spspYAxes + 1])
{
    int tab = 0;
    for (int page = 0; page < APage; ++page)
        if (Present[page]) ++tab;
    return tab;
}

TNZScopePropertiesForm::TNZScopePropertiesForm(TComponent* AOwner, TNZScopePropertiesStartPage APage, int AItemIndex)
    : TJQCommonPropertiesForm(AOwner)
{
    // The OK kind: still the default button with the OK result, but no
    // longer the cancel button, so Escape reaches the focused control.
    OkButton->SetCancel(false);
    SetClientWidth(80);
    SetClientHeight(80);

    auto* scope = dynamic_cast<TNZScope*>(AOwner);
    bool present[spspYAxes + 1] = {};
    if (scope) {
        for (const TNZScopePageMaker& maker : ScopePageMakers()) {
            const int index = maker.Page == APage ? AItemIndex : 0;
            TNZPropertyPageForm* page = maker.Make(this, scope, index);
            if (!page) continue;
            FPages[maker.Page] = page;
            present[maker.Page] = true;
            AddPage(page);
        }
    }
    // Chosen from code, the tab fires no change; the page hears of it below.
    const TNotifyEvent onChange = PageControl->OnChange;
    PageControl->OnChange = nullptr;
    PageControl->SetActivePageIndex(StartTabIndex(APage, present));
    PageControl->OnChange = onChange;
    if (TNZPropertyPageForm* page = ActivePageForm()) page->PageActivated();
}

TNZPropertyPageForm* TNZScopePropertiesForm::Page(TNZScopePropertiesStartPage APage) const { return FPages[APage]; }

namespace {

// The display's view of the dialog: placed by the display, shown modally,
// freed when the display lets go of it.
class ScopeDialog : public INZScopePropertiesForm {
public:
    explicit ScopeDialog(TNZScopePropertiesForm* Form) : FForm(Form) {}
    ~ScopeDialog() override { delete FForm; }
    int Width() const override { return FForm->Width(); }
    void SetDesignedPosition(int Left, int Top) override
    {
        FForm->SetBounds(Left, Top, FForm->Width(), FForm->Height());
    }
    int ShowModal() override { return FForm->ShowModal(); }

private:
    TNZScopePropertiesForm* FForm;
};

} // namespace

void RegisterScopePropertiesForm()
{
    SetScopePropertiesFormFactory([](TComponent* AOwner, TNZScopePropertiesStartPage APage, int AItemIndex) {
        return std::unique_ptr<INZScopePropertiesForm>(
            new ScopeDialog(new TNZScopePropertiesForm(AOwner, APage, AItemIndex)));
    });
}
