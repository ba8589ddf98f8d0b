#pragma once
// TNZScopeChannelLinkFormUnit: the "Channel Links" page: links that join two
// of the scope's channels and fill the space between them, as a zone or as
// bars, with a brush. Add needs at least two channels; links added in a
// dialog may be removed again, the stored ones never.

#include "editors/frame/element_list.h"
#include "editors/frame/property_page_form.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/list_box.h"

class TNZScope;
class TNZDisplayChannelLink;

class TNZScopeChannelLinkFormUnit : public TNZPropertyPageForm {
    PLATFORM_CLASS(TNZScopeChannelLinkFormUnit, TNZPropertyPageForm)
public:
    TNZScopeChannelLinkFormUnit(platform::TComponent* AOwner, TNZScope* AScope, int ALinkIndex);

    platform::TPanel* Panel1;
    platform::TCheckListBox* ChannelLinksCheckBox;
    platform::TCheckBox* VisibleCheckBox;
    platform::TLabel* Label2;
    platform::TEdit* NameEdit;
    platform::TLabel* Label5;
    platform::TComboBox* FirstChannelComboBox;
    platform::TLabel* Label6;
    platform::TComboBox* SecondChannelComboBox;
    platform::TLabel* Label1;
    platform::TComboBox* ModeComboBox;
    platform::TLabel* Label3;
    platform::TEdit* WidthEdit;
    platform::TUpDown* WidthUpDown;
    platform::TBitBtn* PointBrushButton;

    void PageActivated() override;
    void AddItem() override;
    void RemoveItem() override;

    void ChannelLinksCheckBoxClick(platform::TObject* Sender);
    void ChannelLinksCheckBoxClickCheck(platform::TObject* Sender);
    void VisibleCheckBoxClick(platform::TObject* Sender);
    void NameEditChange(platform::TObject* Sender);
    void NameEditKeyPress(platform::TObject* Sender, char& Key);
    void NameEditExit(platform::TObject* Sender);
    void FirstChannelComboBoxChange(platform::TObject* Sender);
    void SecondChannelComboBoxChange(platform::TObject* Sender);
    void ModeComboBoxChange(platform::TObject* Sender);
    void WidthEditChange(platform::TObject* Sender);
    void WidthEditKeyPress(platform::TObject* Sender, char& Key);
    void WidthEditExit(platform::TObject* Sender);
    void PointBrushButtonClick(platform::TObject* Sender);

private:
    TNZDisplayChannelLink* Selected() const;
    void Load() { ChannelLinksCheckBoxClick(this); }

    bool FInUpdate = false;
    TNZScope* FScope;
    TNZPageItems FItems;
};
