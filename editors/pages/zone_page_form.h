#pragma once
// TNZZonePageForm: what the "Zones" and "Ellipses" pages share, both listing
// the items of a zone collection: the item list with the selected item's
// name, visibility, pen, brush and axes; the real-number edits' OK
// protocol; the channel list, whose checks are the item's channel links;
// the selected link's highlighting; and the dialog's Add and Remove (items
// added in the dialog may be removed again, the stored ones never). A page
// places its own controls, then binds the shared ones and fills the lists
// here; it loads and stores the fields only its kind of item has, and shows
// the selected channel's link in its own way.

#include "editors/frame/element_list.h"
#include "editors/frame/property_page_form.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/list_box.h"

class TNZScope;
class TNZBasicDisplayZone;
class TNZBasicDisplayZones;
class TNZDisplayZoneChannelLink;
class TNZScopeElementChannelLinkForm;

class TNZZonePageForm : public TNZPropertyPageForm {
    PLATFORM_CLASS(TNZZonePageForm, TNZPropertyPageForm)
public:
    platform::TCheckListBox* ZonesListBox = nullptr;
    platform::TCheckBox* VisibleCheckBox = nullptr;
    platform::TEdit* NameEdit = nullptr;
    platform::TBitBtn* PointPenButton = nullptr;
    platform::TBitBtn* PointBrushButton = nullptr;
    platform::TComboBox* XAxisComboBox = nullptr;
    platform::TComboBox* YAxisComboBox = nullptr;
    platform::TCheckListBox* ChannelsListBox = nullptr;

    void PageActivated() override;
    void AddItem() override;
    void RemoveItem() override;

    void ZonesListBoxClick(platform::TObject* Sender);
    void ZonesListBoxClickCheck(platform::TObject* Sender);
    void VisibleCheckBoxClick(platform::TObject* Sender);
    void NameEditChange(platform::TObject* Sender);
    void NameEditExit(platform::TObject* Sender);
    void NameEditKeyPress(platform::TObject* Sender, char& Key);
    void PointPenButtonClick(platform::TObject* Sender);
    void PointBrushButtonClick(platform::TObject* Sender);
    void XAxisComboBoxChange(platform::TObject* Sender);
    void YAxisComboBoxChange(platform::TObject* Sender);
    void DititalEditChange(platform::TObject* Sender);
    void DititalEditExit(platform::TObject* Sender);
    void DititalEditKeyDown(platform::TObject* Sender, std::uint16_t& Key);
    void DititalEditKeyPress(platform::TObject* Sender, char& Key);
    void ChannelsListBoxClickCheck(platform::TObject* Sender);
    void ChannelsListBoxClick(platform::TObject* Sender);
    void HighlightingChange(platform::TObject* Sender);

protected:
    TNZZonePageForm(platform::TComponent* AOwner, TNZScope* AScope, TNZBasicDisplayZones* AZones);

    // The labels of the shared fields, which the pages publish under their own names.
    struct TItemFieldLabels {
        platform::TLabel* Name;
        platform::TLabel* XAxis;
        platform::TLabel* YAxis;
    };
    // Places the shared fields of the selected item (visibility, name, pen and
    // brush, the two axes) beside the item list; the pen and brush buttons at
    // APenTop, the axes below them.
    TItemFieldLabels PlaceItemFields(int APenTop);

    TNZBasicDisplayZone* SelectedZone() const;
    TNZDisplayZoneChannelLink* GetSelectedLink() const;
    // The shared controls' events, once the page has placed them.
    void BindZoneEvents();
    // A real-number edit of the item's own fields, with the OK protocol.
    void BindRealEdit(platform::TEdit* AEdit);
    // The item, axis and channel lists filled; row AIndex selected and loaded.
    void FillLists(int AIndex);

    // The fields only this kind of item has, loaded while FInUpdate is set
    // (AZone is nil when no row is selected), and stored from the edits.
    virtual void LoadItem(TNZBasicDisplayZone* AZone) = 0;
    virtual void StoreRealEdits(TNZBasicDisplayZone* AZone) = 0;
    // Shows the selected channel's link, or that there is none.
    virtual void UpdateLinkForm() = 0;
    // Shows ALink's highlighting in the page's highlighting editor.
    void ShowLinkHighlighting(TNZDisplayZoneChannelLink* ALink);

    TNZScope* FScope;
    TNZBasicDisplayZones* FZones;
    bool FInUpdate = false;
    TNZPageItems FItems;
    // The editor of the selected link's highlighting, wherever the page
    // embeds it; set by the page when it makes it.
    TNZScopeElementChannelLinkForm* FHighlightingForm = nullptr;
};
