/*
 * Builds a tabbed frame and forwards its button clicks and tab changes to the page in the active
 * tab. AddPage puts each page into a sheet of its own, and PageOf later finds it again as that
 * sheet's first control, so no separate list of pages has to be kept in step. When there is no
 * active page, the action is dropped. FormShortCut handles Escape apart from this, while an edit
 * holds the default away from OK.
 */
#include "editors/frame/common_properties_form.h"

#include <algorithm>

#include "editors/dialogs/dialog_parts.h"
#include "editors/frame/property_page_form.h"
#include "platform/widgets/edit.h"

using namespace platform;

const TClassInfo& TJQCommonPropertiesForm::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TJQCommonPropertiesForm>("TJQCommonPropertiesForm")
                                        .Method("PageControlChange", &TJQCommonPropertiesForm::PageControlChange)
                                        .Method("AddButtonClick", &TJQCommonPropertiesForm::AddButtonClick)
                                        .Method("RemoveButtonClick", &TJQCommonPropertiesForm::RemoveButtonClick)
                                        .Method("FormShortCut", &TJQCommonPropertiesForm::FormShortCut)
                                        .Build();
    return info;
}

TJQCommonPropertiesForm::TJQCommonPropertiesForm(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Settings");
    SetBounds(100, 100, 495, 310);
    OnShortCut.Bind(this, &TJQCommonPropertiesForm::FormShortCut);

    PageControl = new TPageControl(this);
    PageControl->SetParent(this);
    PageControl->SetAlign(alClient);
    PageControl->OnChange.Bind(this, &TJQCommonPropertiesForm::PageControlChange);

    Panel1 = new TPanel(this);
    // The bottom edge, 269 + 41 = 310, is the form's height set above.
    Panel1->SetBounds(0, 269, 495, 41);
    Panel1->SetParent(this);
    Panel1->SetAlign(alBottom);

    Panel2 = new TPanel(this);
    Panel2->SetBounds(394, 0, 101, 41);
    Panel2->SetParent(Panel1);
    // Aligned right inside the bottom panel, so OK stays at the right edge when AddPage widens the
    // frame, while Add and Remove stay at the left.
    Panel2->SetAlign(alRight);

    const auto button = [this](TWidgetControl* Parent, int Left, const char* Caption) {
        return editors::PlaceButton(this, Parent, Left, Parent == Panel2 ? 6 : 8, Caption);
    };
    OkButton = button(Panel2, 19, "OK");
    OkButton->SetDefault(true);
    OkButton->SetCancel(true);
    OkButton->SetModalResult(mrOk);
    AddButton = button(Panel1, 8, "Add");
    AddButton->OnClick.Bind(this, &TJQCommonPropertiesForm::AddButtonClick);
    RemoveButton = button(Panel1, 88, "Remove");
    RemoveButton->OnClick.Bind(this, &TJQCommonPropertiesForm::RemoveButtonClick);
}

void TJQCommonPropertiesForm::AddPage(TNZPropertyPageForm* APage)
{
    auto* sheet = new TTabSheet(this);
    sheet->SetPageControl(PageControl);
    // The frame's client width less the sheet's is what the tabs and borders take up, so the sheet
    // must already belong to the page control. If those are 495 and 487, the extra is 8: a page
    // 600 wide widens the frame to 608, and one 400 wide leaves it at 495.
    SetClientWidth(std::max(ClientWidth(), APage->ClientWidth() + ClientWidth() - sheet->ClientWidth()));
    SetClientHeight(std::max(ClientHeight(), APage->ClientHeight() + ClientHeight() - sheet->ClientHeight()));
    // The page moves in only after its size has been read, because alClient then stretches it to
    // the sheet.
    APage->SetParent(sheet);
    APage->SetAlign(alClient);
    APage->SetVisible(true);
    sheet->SetCaption(APage->Caption());
    // The row of tabs is never cut: the frame grows to show every caption.
    SetClientWidth(std::max(ClientWidth(), PageControl->TabsWidth() + ClientWidth() - PageControl->Width()));
}

TNZPropertyPageForm* TJQCommonPropertiesForm::PageOf(TTabSheet* Sheet)
{
    // The page must stay the sheet's first control; a control inserted before it would make the
    // cast give null, and the buttons would do nothing on that tab.
    return Sheet && Sheet->ControlCount() > 0 ? dynamic_cast<TNZPropertyPageForm*>(Sheet->Controls(0)) : nullptr;
}

TNZPropertyPageForm* TJQCommonPropertiesForm::ActivePageForm() const { return PageOf(PageControl->ActivePage()); }

void TJQCommonPropertiesForm::PageControlChange(TObject*)
{
    if (TNZPropertyPageForm* page = ActivePageForm()) page->PageActivated();
}

void TJQCommonPropertiesForm::AddButtonClick(TObject*)
{
    if (TNZPropertyPageForm* page = ActivePageForm()) page->AddItem();
}

void TJQCommonPropertiesForm::RemoveButtonClick(TObject*)
{
    if (TNZPropertyPageForm* page = ActivePageForm()) page->RemoveItem();
}

void TJQCommonPropertiesForm::FormShortCut(std::uint16_t Key, bool& Handled)
{
    // Key 27 is Escape. While OK is the default nobody is in the middle of typing, so the key is
    // left to the cancel button.
    if (OkButton->Default() || Key != 27) return;
    // Set before the focus is looked at, so this Escape is consumed even when no edit with a key
    // handler has the focus.
    Handled = true;
    if (auto* edit = dynamic_cast<TEdit*>(ActiveControl()); edit && edit->OnKeyPress) {
        // The handler takes the key by reference and may change it, so it gets a local copy. One
        // built on NumericEditKeyPress or RealEditKeyPress makes OK the default again, and the
        // next Escape then takes the normal way.
        char key = 27;
        edit->OnKeyPress(edit, key);
    }
}
