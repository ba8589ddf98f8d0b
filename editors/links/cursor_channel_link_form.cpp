/*
 * Shows one cursor channel link on two tabs and writes the user's changes straight back into it.
 * LoadLink copies the link into the controls; LinkSettingsChange, bound to their change events,
 * copies the controls into the link. FInLinkUpdate keeps the two directions apart, so loading does
 * not write back. Pen, brush and font go through dialogs instead. The link is used without a null
 * test, so a valid one must be bound while the form is in use.
 */
#include "editors/links/cursor_channel_link_form.h"

#include <string>
#include <vector>

#include "data/common/enum_names.h"
#include "editors/dialogs/brush_form.h"
#include "editors/dialogs/dialog_parts.h"
#include "editors/dialogs/edit_in_place.h"
#include "editors/dialogs/pen_form.h"
#include "editors/frame/edit_rules.h"
#include "editors/frame/placeholders.h"
#include "scope/elements/cursors/display_cursor.h"

using namespace platform;
using editors::Place;

const TClassInfo& TNZScopeCursorChannelLinkForm::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZScopeCursorChannelLinkForm>("TNZScopeCursorChannelLinkForm").Build();
    return info;
}

// The controls get their starting values before any handler is bound, because the handlers write
// to FLink, which is already set. LoadLink comes last and replaces those values with the link's
// own.
TNZScopeCursorChannelLinkForm::TNZScopeCursorChannelLinkForm(TComponent* AOwner, TNZDisplayCursorChannelLink* ALink)
    : TForm(AOwner), FLink(ALink)
{
    SetBounds(0, 0, 179, 170);
    LinkGroupBox = Place<TPanel>(this, this, 0, 0, 179, 170);
    LinkGroupBox->SetCaption(" Channel Link ");
    LinkGroupBox->SetAlign(alClient);
    PageControl1 = Place<TPageControl>(this, LinkGroupBox, 2, 15, 175, 153);
    PageControl1->SetAlign(alClient);
    TabSheet1 = editors::PlaceSheet(this, PageControl1, "Point");
    TabSheet3 = editors::PlaceSheet(this, PageControl1, "Label");
    PageControl1->SetActivePageIndex(0);

    UseChannelCheckBox = editors::PlaceCheckBox(this, TabSheet1, 5, 2, "&Use Channel Color");
    PointsSizeEdit = Place<TEdit>(this, TabSheet1, 48, 24, 97, 21);
    PointsSizeEdit->SetText("1");
    PointSizeUpDown = Place<TUpDown>(this, TabSheet1, 145, 24, 16, 21);
    // The arrows step between 1 and 500; typed text takes another way, through EditTextToInt in
    // LinkSettingsChange.
    PointSizeUpDown->SetMin(1);
    PointSizeUpDown->SetMax(500);
    PointSizeUpDown->SetPosition(1);
    PointSizeUpDown->SetAssociate(PointsSizeEdit);
    Label7 = editors::PlaceLabel(this, TabSheet1, 10, 27, "&Size", PointsSizeEdit);
    ShapeComboBox = Place<TComboBox>(this, TabSheet1, 48, 56, 113, 21);
    Label4 = editors::PlaceLabel(this, TabSheet1, 8, 59, "S&hape", ShapeComboBox);
    // 72 wide, so the two buttons at their places stay apart.
    PointPenButton = editors::PlaceButton(this, TabSheet1, 10, 91, "&Pen...", 72);
    PointBrushButton = editors::PlaceButton(this, TabSheet1, 83, 91, "&Brush...", 72);
    LabelVisibleCheckBox = editors::PlaceCheckBox(this, TabSheet3, 10, 10, "&Visible");
    LabelEdit = Place<TEdit>(this, TabSheet3, 2, 56, 135, 21);
    LabelEdit->SetText("LabelEdit");
    Label1 = editors::PlaceLabel(this, TabSheet3, 2, 40, "&Label", LabelEdit);
    SpeedButton = Place<TButton>(this, TabSheet3, 137, 56, 23, 22);
    SpeedButton->SetCaption("...");
    BitBtn2 = editors::PlaceButton(this, TabSheet3, 35, 91, "&Font...");
    FontDialog = new TFontDialog(this);
    PopupMenu = new TPopupMenu(this);
    // Choosing "X Axis" puts %X at the caret of LabelEdit, whose OnChange then stores the whole
    // text in the link.
    FillPlaceholderMenu(PopupMenu, LabelEdit, {{"X Axis", "%X"}, {"Y Axis", "%Y"}, {"Default", "%D"}, {"%", "%%"}});

    std::vector<std::string> shapes;
    EnumNamesToStrings(TypeInfoOf<TNZDisplayMarkerShape>::Get(), shapes, true, true);
    // The items must follow the enum's values from zero up, since LoadLink and LinkSettingsChange
    // convert between item index and shape by a plain cast.
    ShapeComboBox->SetItems(shapes);

    UseChannelCheckBox->OnClick.Bind(this, &TNZScopeCursorChannelLinkForm::LinkSettingsChange);
    PointsSizeEdit->OnChange.Bind(this, &TNZScopeCursorChannelLinkForm::LinkSettingsChange);
    // The size edit shares LabelEditExit: leaving either edit only raises OnEditExit, as the text
    // was already stored while it changed.
    PointsSizeEdit->OnExit.Bind(this, &TNZScopeCursorChannelLinkForm::LabelEditExit);
    PointsSizeEdit->OnKeyPress.Bind(this, &TNZScopeCursorChannelLinkForm::PointsSizeEditKeyPress);
    ShapeComboBox->OnChange.Bind(this, &TNZScopeCursorChannelLinkForm::LinkSettingsChange);
    PointPenButton->OnClick.Bind(this, &TNZScopeCursorChannelLinkForm::PointPenButtonClick);
    PointBrushButton->OnClick.Bind(this, &TNZScopeCursorChannelLinkForm::PointBrushButtonClick);
    LabelVisibleCheckBox->OnClick.Bind(this, &TNZScopeCursorChannelLinkForm::LinkSettingsChange);
    LabelEdit->OnChange.Bind(this, &TNZScopeCursorChannelLinkForm::LinkSettingsChange);
    LabelEdit->OnExit.Bind(this, &TNZScopeCursorChannelLinkForm::LabelEditExit);
    SpeedButton->OnClick.Bind(this, &TNZScopeCursorChannelLinkForm::SpeedButtonClick);
    BitBtn2->OnClick.Bind(this, &TNZScopeCursorChannelLinkForm::BitBtn2Click);
    LoadLink();
}

// Nothing is flushed to the previous link, since its changes were written as they were made.
void TNZScopeCursorChannelLinkForm::SetLink(TNZDisplayCursorChannelLink* ALink)
{
    FLink = ALink;
    LoadLink();
}

void TNZScopeCursorChannelLinkForm::LoadLink()
{
    // Without the flag, the first setter to fire a change event would make LinkSettingsChange
    // write all values, including those still shown for the previous link, into the new one.
    FInLinkUpdate = true;
    LabelVisibleCheckBox->SetChecked(FLink->ChannelLabel()->Visible());
    LabelEdit->SetText(FLink->ChannelLabel()->Text());
    UseChannelCheckBox->SetChecked(FLink->UseChannelColor());
    PointsSizeEdit->SetText(std::to_string(FLink->Size()));
    PointSizeUpDown->SetPosition(static_cast<int>(FLink->Size()));
    ShapeComboBox->SetItemIndex(static_cast<int>(FLink->Shape()));
    FInLinkUpdate = false;
}

void TNZScopeCursorChannelLinkForm::LinkSettingsChange(TObject*)
{
    if (FInLinkUpdate) return;
    // One changed control rewrites the other values too, so the controls must already mirror the
    // link; LoadLink sees to that.
    FLink->ChannelLabel()->SetVisible(LabelVisibleCheckBox->Checked());
    FLink->ChannelLabel()->SetText(LabelEdit->Text());
    FLink->SetUseChannelColor(UseChannelCheckBox->Checked());
    // Runs on each change of the text, so a half-typed number reaches the link as well.
    FLink->SetSize(static_cast<std::uint32_t>(EditTextToInt(PointsSizeEdit->Text(), 3)));
    // An index of -1 means that no shape is selected; the link then keeps its shape instead of
    // getting a value outside the enum.
    if (ShapeComboBox->ItemIndex() >= 0)
        FLink->SetShape(static_cast<TNZDisplayMarkerShape>(ShapeComboBox->ItemIndex()));
}

void TNZScopeCursorChannelLinkForm::PointsSizeEditKeyPress(TObject*, char& Key)
{
    // The key step reports true when typing is done and false while it goes on; this becomes
    // OnEditExit or OnEditEnter, so the form needs no knowledge of the dialog's OK button.
    NumericEditKeyPress(Key, [this](bool Done) { Tell(Done ? OnEditExit : OnEditEnter); });
}

void TNZScopeCursorChannelLinkForm::LabelEditExit(TObject*) { Tell(OnEditExit); }

void TNZScopeCursorChannelLinkForm::BitBtn2Click(TObject*) { editors::PickFont(FontDialog, FLink->ChannelLabel()); }

void TNZScopeCursorChannelLinkForm::SpeedButtonClick(TObject*) { PopupBelow(PopupMenu, SpeedButton); }

void TNZScopeCursorChannelLinkForm::PointPenButtonClick(TObject*)
{
    // The pen is handed over directly. The callback is the same write-back step the controls use,
    // so it stores the values they show once more.
    editors::EditInPlace<TNZPenForm>(Owner(), FLink->Pen(), [this] { LinkSettingsChange(this); });
}

void TNZScopeCursorChannelLinkForm::PointBrushButtonClick(TObject*)
{
    editors::EditInPlace<TNZBrushForm>(Owner(), FLink->Brush(), [this] { LinkSettingsChange(this); });
}
