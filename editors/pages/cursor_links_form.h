/*
 * Declares a page that shows one cursor link at a time and edits it in place. Its handlers look
 * the link up anew through Selected() or Editable() rather than keeping a pointer, so a removed
 * link is not reached through an old one. Load() feeds the controls from the selected link, and
 * FItems gives the shared list helpers access to the scope's links.
 */
#pragma once
// TNZScopeCursorLinksForm: the "Cursor Links" page: links between a begin
// and an end cursor, with the measurement line drawn between them (visible,
// pen mode, style, colour), its label (visible, text with placeholders,
// font) and the selection filling the area between them. Add needs at least
// two cursors; links added in a dialog may be removed again.

#include "editors/frame/element_list.h"
#include "editors/frame/property_page_form.h"
#include "platform/controls/popup_menu.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/color_dialog.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/font_dialog.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/paint_box.h"

class TNZScope;
class TNZDisplayCursorLink;

class TNZScopeCursorLinksForm : public TNZPropertyPageForm {
    PLATFORM_CLASS(TNZScopeCursorLinksForm, TNZPropertyPageForm)
public:
    // AScope is kept as a plain pointer and used by later events, so it must outlive the page.
    // ACusorIndex is the row to select first and is ignored when there are no links.
    TNZScopeCursorLinksForm(platform::TComponent* AOwner, TNZScope* AScope, int ACusorIndex);

    platform::TPanel* Panel1;
    platform::TListBox* CursorLinksListBox;
    platform::TLabel* Label2;
    platform::TEdit* NameEdit;
    platform::TLabel* Label5;
    platform::TComboBox* BeginCursorComboBox;
    platform::TLabel* Label6;
    platform::TComboBox* EndCursorComboBox;
    platform::TPanel* GroupBox1;
    platform::TCheckBox* MeasurementVisibleCheckBox;
    platform::TLabel* Label3;
    platform::TComboBox* MeasurementModeComboBox;
    platform::TLabel* Label4;
    platform::TComboBox* MeasurementStyleComboBox;
    platform::TPanel* Panel4;
    platform::TPaintBox* MeasurementColorPaintBox;
    platform::TBitBtn* BitBtn1;
    platform::TPanel* GroupBox2;
    platform::TCheckBox* LabelVisibleCheckBox;
    platform::TBitBtn* BitBtn3;
    platform::TLabel* Label1;
    platform::TEdit* LabelEdit;
    platform::TButton* SpeedButton;
    platform::TPanel* GroupBox3;
    platform::TCheckBox* SelectionVisibleCheckBox;
    platform::TBitBtn* PointBrushButton;
    platform::TFontDialog* FontDialog;
    platform::TColorDialog* ColorDialog;
    platform::TPopupMenu* PopupMenu;

    void PageActivated() override;
    void AddItem() override;
    void RemoveItem() override;

    void CursorLinksListBoxClick(platform::TObject* Sender);
    void NameEditChange(platform::TObject* Sender);
    void NameEditExit(platform::TObject* Sender);
    void NameEditKeyPress(platform::TObject* Sender, char& Key);
    void BeginCursorComboBoxChange(platform::TObject* Sender);
    void EndCursorComboBoxChange(platform::TObject* Sender);
    void MeasurementVisibleCheckBoxClick(platform::TObject* Sender);
    void LabelVisibleCheckBoxClick(platform::TObject* Sender);
    void SelectionVisibleCheckBoxClick(platform::TObject* Sender);
    void MeasurementModeComboBoxChange(platform::TObject* Sender);
    void MeasurementStyleComboBoxChange(platform::TObject* Sender);
    void BitBtn1Click(platform::TObject* Sender);
    void BitBtn3Click(platform::TObject* Sender);
    void LabelEditChange(platform::TObject* Sender);
    void LabelEditExit(platform::TObject* Sender);
    void LabelEditKeyPress(platform::TObject* Sender, char& Key);
    void SpeedButtonClick(platform::TObject* Sender);
    void PointBrushButtonClick(platform::TObject* Sender);

private:
    // Null without a selected row or when the row is past the last link; callers must test it.
    TNZDisplayCursorLink* Selected() const;
    // Handlers that write on a control's change event use this one, so that loading does not write
    // back.
    TNZDisplayCursorLink* Editable() const { return FInUpdate ? nullptr : Selected(); }
    // Call Load() afterwards, as the new lists need the link's begin and end rows set again.
    void FillCursorLists();
    void Load() { CursorLinksListBoxClick(this); }

    TNZScope* FScope;
    // True only inside CursorLinksListBoxClick().
    bool FInUpdate = false;
    // Callbacks for counting, showing, adding, testing and deleting links, set once in the
    // constructor.
    TNZPageItems FItems;
};
