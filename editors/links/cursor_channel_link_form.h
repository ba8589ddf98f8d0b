#pragma once
// TNZScopeCursorChannelLinkForm: the editor of one cursor's link to a
// channel, docked under the cursor's controls on the "Cursors" page: the
// value point (channel colour, size, shape, pen, brush) and the label
// (visibility, text with placeholders, font). Every change writes all five
// values of the bound link at once. OnEditEnter / OnEditExit tell the page
// when a number is being typed, so that Enter does not close the dialog.

#include "platform/controls/popup_menu.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/font_dialog.h"
#include "platform/widgets/form.h"
#include "platform/widgets/page_control.h"

class TNZDisplayCursorChannelLink;

class TNZScopeCursorChannelLinkForm : public platform::TForm {
    PLATFORM_CLASS(TNZScopeCursorChannelLinkForm, platform::TForm)
public:
    TNZScopeCursorChannelLinkForm(platform::TComponent* AOwner, TNZDisplayCursorChannelLink* ALink);

    platform::TPanel* LinkGroupBox;
    platform::TPageControl* PageControl1;
    platform::TTabSheet* TabSheet1;
    platform::TCheckBox* UseChannelCheckBox;
    platform::TLabel* Label7;
    platform::TEdit* PointsSizeEdit;
    platform::TUpDown* PointSizeUpDown;
    platform::TLabel* Label4;
    platform::TComboBox* ShapeComboBox;
    platform::TBitBtn* PointPenButton;
    platform::TBitBtn* PointBrushButton;
    platform::TTabSheet* TabSheet3;
    platform::TCheckBox* LabelVisibleCheckBox;
    platform::TLabel* Label1;
    platform::TEdit* LabelEdit;
    platform::TButton* SpeedButton;
    platform::TBitBtn* BitBtn2;
    platform::TFontDialog* FontDialog;
    platform::TPopupMenu* PopupMenu;

    TNZDisplayCursorChannelLink* Link() const { return FLink; }
    // Binds another link and loads it.
    void SetLink(TNZDisplayCursorChannelLink* ALink);

    platform::TNotifyEvent OnEditEnter;
    platform::TNotifyEvent OnEditExit;

    void LinkSettingsChange(platform::TObject* Sender);
    void PointsSizeEditKeyPress(platform::TObject* Sender, char& Key);
    void LabelEditExit(platform::TObject* Sender);
    void BitBtn2Click(platform::TObject* Sender);
    void SpeedButtonClick(platform::TObject* Sender);
    void PointPenButtonClick(platform::TObject* Sender);
    void PointBrushButtonClick(platform::TObject* Sender);

private:
    void LoadLink();
    void Tell(const platform::TNotifyEvent& Event)
    {
        if (Event) Event(this);
    }

    TNZDisplayCursorChannelLink* FLink;
    bool FInLinkUpdate = false;
};
