/*
 * Edits the channels of a scope: name, drawing mode, shade, width, colour, point marks and the two
 * axes. The constructor fills the choice lists first and the channel list last, because loading a
 * channel selects positions in those lists. ChannelsListBoxClick copies the selected channel into
 * the controls under FInUpdate, and the handlers write changes back to that channel or its points
 * object. Names wait for a commit, while the numbers are written as they are typed. The colour,
 * pen and brush buttons open their own editors and have the page reloaded afterwards.
 */
#include "editors/pages/channels_form.h"

#include <string>
#include <vector>

#include "data/common/enum_names.h"
#include "editors/dialogs/brush_form.h"
#include "editors/dialogs/dialog_parts.h"
#include "editors/dialogs/edit_in_place.h"
#include "editors/dialogs/pen_form.h"
#include "editors/frame/axis_lists.h"
#include "editors/frame/edit_rules.h"
#include "editors/frame/page_pattern.h"
#include "scope/channels/channel_collection.h"
#include "scope/channels/scope_channel.h"
#include "scope/core/scope_control.h"

using namespace platform;
using editors::Place;

const TClassInfo& TNZScopeChannelForm::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopeChannelForm>("TNZScopeChannelForm").Build();
    return info;
}

namespace {

// Gives the value names of an enum as combo box items. The handlers cast an item's position
// straight to the enum, so position and value must agree.
template <class E>
std::vector<std::string> EnumItems(bool ASplitWords = false)
{
    std::vector<std::string> names;
    EnumNamesToStrings(TypeInfoOf<E>::Get(), names, true, ASplitWords);
    return names;
}

// Places an edit with its up-down directly to the right, returns the edit and hands the up-down
// back through the reference. The arrows add 16 to the width: for the channel width 168 + 129 + 16
// = 313, the same right edge as the 145 wide combo boxes at 168. The point size ends at 48 + 81 +
// 16 = 145, in line with the shape list.
TEdit* PlaceNumberEdit(TWidgetControl* Form, TWidgetControl* Parent, int Left, int Top, int Width, TUpDown*& UpDown)
{
    auto* edit = Place<TEdit>(Form, Parent, Left, Top, Width, 21);
    UpDown = Place<TUpDown>(Form, Parent, Left + Width, Top, 16, 21);
    // The limits are set before the position, so that the starting value 1 already lies in the
    // range 1 to 500.
    UpDown->SetMin(1);
    UpDown->SetMax(500);
    UpDown->SetPosition(1);
    UpDown->SetAssociate(edit);
    return edit;
}

} // namespace

TNZScopeChannelForm::TNZScopeChannelForm(TComponent* AOwner, TNZScope* AScope, int AChannelIndex)
    : TNZPropertyPageForm(AOwner), FScope(AScope)
{
    SetCaption("Channels");
    SetBounds(0, 0, 482, 272);
    Panel1 = Place<TPanel>(this, this, 0, 0, 161, 272);
    Panel1->SetAlign(alLeft);
    ChannelsListBox = Place<TCheckListBox>(this, Panel1, 4, 4, 153, 264);
    ChannelsListBox->SetAlign(alClient);
    VisibleCheckBox = editors::PlaceCheckBox(this, this, 168, 8, "&Visible");
    NameEdit = Place<TEdit>(this, this, 168, 46, 145, 21);
    NameEdit->SetText("NameEdit");
    // Labels are placed after their controls, because PlaceLabel takes the control the label
    // belongs to.
    Label1 = editors::PlaceLabel(this, 168, 27, "&Name", NameEdit);
    ModeComboBox = Place<TComboBox>(this, this, 168, 94, 145, 21);
    Label2 = editors::PlaceLabel(this, 168, 75, "&Mode", ModeComboBox);
    ShadeComboBox = Place<TComboBox>(this, this, 168, 142, 145, 21);
    Label3 = editors::PlaceLabel(this, 168, 123, "&Shade", ShadeComboBox);
    WidthEdit = PlaceNumberEdit(this, this, 168, 190, 129, WidthUpDown);
    Label6 = editors::PlaceLabel(this, 168, 171, "&Width", WidthEdit);
    ColorPanel = Place<TPanel>(this, this, 168, 238, 41, 21);
    ColorPaintBox = Place<TPaintBox>(this, ColorPanel, 0, 0, 41, 21);
    ColorPaintBox->SetAlign(alClient);
    ColorButton = editors::PlaceButton(this, this, 224, 236, "&Color...");
    GroupBox1 = Place<TPanel>(this, this, 320, 8, 153, 153);
    GroupBox1->SetCaption(" &Points ");
    PointsVisibleCheckBox = editors::PlaceCheckBox(this, GroupBox1, 8, 16, "&Visible");
    PointsShapeComboBox = Place<TComboBox>(this, GroupBox1, 48, 34, 97, 21);
    Label4 = editors::PlaceLabel(this, GroupBox1, 8, 37, "&Shape", PointsShapeComboBox);
    PointsSizeEdit = PlaceNumberEdit(this, GroupBox1, 48, 64, 81, PointSizeUpDown);
    Label7 = editors::PlaceLabel(this, GroupBox1, 10, 69, "&Size", PointsSizeEdit);
    PointsUseChannelColorCheckBox = editors::PlaceCheckBox(this, GroupBox1, 8, 94, "&Use Channel Color");
    PointPenButton = editors::PlaceButton(this, GroupBox1, 7, 118, "&Pen...", 66);
    PointBrushButton = editors::PlaceButton(this, GroupBox1, 80, 118, "&Brush...", 65);
    XAxisComboBox = Place<TComboBox>(this, this, 320, 190, 145, 21);
    Label5 = editors::PlaceLabel(this, 320, 171, "&X Axis", XAxisComboBox);
    YAxisComboBox = Place<TComboBox>(this, this, 320, 238, 145, 21);
    Label8 = editors::PlaceLabel(this, 320, 219, "&Y Axis", YAxisComboBox);
    ColorDialog = new TColorDialog(this);

    // Handlers are bound once the placeholder texts are in place, so those texts do not reach
    // them.
    ChannelsListBox->OnClickCheck.Bind(this, &TNZScopeChannelForm::ChannelsListBoxClickCheck);
    VisibleCheckBox->OnClick.Bind(this, &TNZScopeChannelForm::VisibleCheckBoxClick);
    NameEdit->OnChange.Bind(this, &TNZScopeChannelForm::NameEditChange);
    NameEdit->OnKeyPress.Bind(this, &TNZScopeChannelForm::NameEditKeyPress);
    NameEdit->OnExit.Bind(this, &TNZScopeChannelForm::NameEditExit);
    ModeComboBox->OnChange.Bind(this, &TNZScopeChannelForm::ModeComboBoxChange);
    ShadeComboBox->OnChange.Bind(this, &TNZScopeChannelForm::ShadeComboBoxChange);
    // The channel width and the point size share their three handlers; WidthEditChange uses Sender
    // to tell which of the two was typed in.
    for (TEdit* edit : {WidthEdit, PointsSizeEdit}) {
        edit->OnChange.Bind(this, &TNZScopeChannelForm::WidthEditChange);
        edit->OnKeyPress.Bind(this, &TNZScopeChannelForm::WidthEditKeyPress);
        edit->OnExit.Bind(this, &TNZScopeChannelForm::WidthEditExit);
    }
    ColorButton->OnClick.Bind(this, &TNZScopeChannelForm::ColorButtonClick);
    PointsVisibleCheckBox->OnClick.Bind(this, &TNZScopeChannelForm::PointsVisibleCheckBoxClick);
    PointsShapeComboBox->OnChange.Bind(this, &TNZScopeChannelForm::PointsShapeComboBoxChange);
    PointsUseChannelColorCheckBox->OnClick.Bind(this, &TNZScopeChannelForm::PointsUseChannelColorCheckBoxClick);
    PointPenButton->OnClick.Bind(this, &TNZScopeChannelForm::PointPenButtonClick);
    PointBrushButton->OnClick.Bind(this, &TNZScopeChannelForm::PointBrushButtonClick);
    XAxisComboBox->OnChange.Bind(this, &TNZScopeChannelForm::XAxisComboBoxChange);
    YAxisComboBox->OnChange.Bind(this, &TNZScopeChannelForm::YAxisComboBoxChange);

    // The lists must be filled before the first channel is loaded below, since loading selects
    // their items by position.
    ModeComboBox->SetItems(EnumItems<TNZScopeChannelMode>());
    ShadeComboBox->SetItems(EnumItems<TNZChannelShadeMode>());
    PointsShapeComboBox->SetItems(EnumItems<TNZScopePointsShape>());
    FillAxisLists();
    // The click handler is bound after the choice lists are ready and before the rows go in, so
    // the selection made by FillItemList can load its channel.
    ChannelsListBox->OnClick.Bind(this, &TNZScopeChannelForm::ChannelsListBoxClick);
    std::vector<TNZPageRow> rows;
    for (int i = 0; i < FScope->Channels()->Count(); ++i) {
        TNZDisplayChannel* channel = FScope->Channels()->GetItem(i);
        rows.push_back({channel->Name(), channel->Visible()});
    }
    // Rows are added in collection order, so the row number is the channel index that Selected()
    // uses.
    FillItemList(ChannelsListBox, rows, AChannelIndex);
}

// The leading :: is needed: inside the class the plain name would find this member, which takes no
// arguments, and not the shared function.
void TNZScopeChannelForm::FillAxisLists() { ::FillAxisLists(FScope, XAxisComboBox, YAxisComboBox); }

// Returns null without a selection and for a row past the last channel. With three channels, rows
// 0 to 2 are valid and row 3 gives null.
TNZScopeChannel* TNZScopeChannelForm::Selected() const
{
    const int row = ChannelsListBox->ItemIndex();
    return row >= 0 && row < FScope->Channels()->Count() ? FScope->Channels()->GetItem(row) : nullptr;
}

// Copies the selected channel and its points into the controls. Without a channel it returns early
// and leaves them as they are.
void TNZScopeChannelForm::ChannelsListBoxClick(TObject*)
{
    TNZScopeChannel* channel = Selected();
    if (!channel) return;
    // The flag matters most for the two number edits, whose handler writes both values together.
    // Going from a channel with point size 4 to one with size 8, setting the width text would
    // otherwise write the old 4 into the new channel before its own size is read.
    FInUpdate = true;
    NameEdit->SetText(channel->Name());
    ModeComboBox->SetItemIndex(channel->ChannelMode());
    ShadeComboBox->SetItemIndex(channel->ShadeMode());
    VisibleCheckBox->SetChecked(channel->Visible());
    ColorPaintBox->SetColor(channel->Color());
    WidthEdit->SetText(std::to_string(channel->Width()));
    WidthUpDown->SetPosition(channel->Width());
    TNZScopePoints* points = channel->Points();
    PointsVisibleCheckBox->SetChecked(points->Visible());
    PointsShapeComboBox->SetItemIndex(points->Shape());
    PointsUseChannelColorCheckBox->SetChecked(points->UseChannelColor());
    PointsSizeEdit->SetText(std::to_string(points->Size()));
    // The size is unsigned in the points object, while the up-down takes an int.
    PointSizeUpDown->SetPosition(static_cast<int>(points->Size()));
    // The axis lists are selected by the channel's axis indices, so their item order has to match
    // the axis numbering of the scope.
    XAxisComboBox->SetItemIndex(channel->XAxisIndex());
    YAxisComboBox->SetItemIndex(channel->YAxisIndex());
    FInUpdate = false;
}

// Hands the helper a setter and a getter for the selected channel. Both look the channel up when
// they are called.
void TNZScopeChannelForm::ChannelsListBoxClickCheck(TObject*)
{
    ItemListClickCheck(
        ChannelsListBox, VisibleCheckBox, [this](bool Value) { Selected()->SetVisible(Value); },
        [this] { return Selected()->Visible(); });
}

void TNZScopeChannelForm::VisibleCheckBoxClick(TObject*)
{
    // The lambda uses Selected() unchecked, so a click without a channel has to end here.
    if (!Selected()) return;
    VisibleCheckBoxClicked(VisibleCheckBox, ChannelsListBox, [this](bool Value) { Selected()->SetVisible(Value); });
}

// Typing a name just turns OK off, and a load does not. The channel gets the name from the key
// press or exit handler.
void TNZScopeChannelForm::NameEditChange(TObject*)
{
    if (!FInUpdate) EnableOK(false);
}

// The helper gets the stored name as well as the setter, and the callback through which it can
// change the OK state.
void TNZScopeChannelForm::NameEditKeyPress(TObject*, char& Key)
{
    ::NameEditKeyPress(
        Key, NameEdit, ChannelsListBox, [this] { return Selected()->Name(); },
        [this](const std::string& Name) { Selected()->SetName(Name); }, EnableOKCallback());
}

// Moving the focus away commits a typed name, so it is not lost when the user goes on to another
// control without pressing a key to confirm it.
void TNZScopeChannelForm::NameEditExit(TObject*)
{
    CommitNameEdit(
        NameEdit, ChannelsListBox, [this](const std::string& Name) { Selected()->SetName(Name); }, EnableOKCallback());
}

void TNZScopeChannelForm::ModeComboBoxChange(TObject*)
{
    // An index of -1 means no item is chosen; it matches no mode, so it is not cast.
    if (TNZScopeChannel* channel = Editable(); channel && ModeComboBox->ItemIndex() >= 0)
        channel->SetChannelMode(static_cast<TNZScopeChannelMode>(ModeComboBox->ItemIndex()));
}

void TNZScopeChannelForm::ShadeComboBoxChange(TObject*)
{
    if (TNZScopeChannel* channel = Editable(); channel && ShadeComboBox->ItemIndex() >= 0)
        channel->SetShadeMode(static_cast<TNZChannelShadeMode>(ShadeComboBox->ItemIndex()));
}

// Serves both number edits. The edit that sent the event is cleaned first, then both texts are
// read and written. Typing 3 as the width while the size edit shows 5 therefore sets width 3 and
// writes size 5 again.
void TNZScopeChannelForm::WidthEditChange(TObject* Sender)
{
    if (FInUpdate) return;
    // The cleaning comes before the texts are read below, so the numbers are taken from the
    // cleaned text.
    if (auto* edit = dynamic_cast<TEdit*>(Sender)) CleanNumericEdit(edit);
    TNZScopeChannel* channel = Selected();
    if (!channel) return;
    channel->SetWidth(EditTextToInt(WidthEdit->Text()));
    channel->Points()->SetSize(static_cast<std::uint32_t>(EditTextToInt(PointsSizeEdit->Text())));
}

void TNZScopeChannelForm::WidthEditKeyPress(TObject*, char& Key) { NumericEditKeyPress(Key, EnableOKCallback()); }

// Both numbers were written while they were typed, so leaving the edit just turns OK on again.
void TNZScopeChannelForm::WidthEditExit(TObject*) { EnableOK(true); }

void TNZScopeChannelForm::ColorButtonClick(TObject*)
{
    TNZScopeChannel* channel = Selected();
    if (!channel) return;
    // The dialog starts from the channel's present colour; cancelling it leaves the channel
    // untouched.
    ColorDialog->SetColor(channel->Color());
    if (!ColorDialog->Execute()) return;
    channel->SetColor(ColorDialog->Color());
    // The colour swatch is not set here but left to the reload, which has to come after the new
    // colour is stored.
    Reload();
}

void TNZScopeChannelForm::PointsVisibleCheckBoxClick(TObject*)
{
    // The point marks belong to the channel, so the setting goes through its points object.
    // Nothing is written when Editable() gives no channel.
    if (TNZScopeChannel* channel = Editable()) channel->Points()->SetVisible(PointsVisibleCheckBox->Checked());
}

void TNZScopeChannelForm::PointsShapeComboBoxChange(TObject*)
{
    // As with the mode, the list position is the enum value, and -1 is left out.
    if (TNZScopeChannel* channel = Editable(); channel && PointsShapeComboBox->ItemIndex() >= 0)
        channel->Points()->SetShape(static_cast<TNZScopePointsShape>(PointsShapeComboBox->ItemIndex()));
}

void TNZScopeChannelForm::PointsUseChannelColorCheckBoxClick(TObject*)
{
    if (TNZScopeChannel* channel = Editable())
        channel->Points()->SetUseChannelColor(PointsUseChannelColorCheckBox->Checked());
}

// Edits the pen of the channel's points in place, next to the button. The callback captures this
// form, so it must not run after the form is destroyed.
void TNZScopeChannelForm::PointPenButtonClick(TObject*)
{
    if (TNZScopeChannel* channel = Selected())
        editors::EditInPlace<TNZPenForm>(PointPenButton, channel->Points()->Pen(), [this] { Reload(); });
}

// Works like the pen button, with the brush of the same points object.
void TNZScopeChannelForm::PointBrushButtonClick(TObject*)
{
    if (TNZScopeChannel* channel = Selected())
        editors::EditInPlace<TNZBrushForm>(PointBrushButton, channel->Points()->Brush(), [this] { Reload(); });
}

// The position in the list is stored as the axis index, the reverse of what loading a channel
// does.
void TNZScopeChannelForm::XAxisComboBoxChange(TObject*)
{
    if (TNZScopeChannel* channel = Editable()) channel->SetXAxisIndex(XAxisComboBox->ItemIndex());
}

void TNZScopeChannelForm::YAxisComboBoxChange(TObject*)
{
    // The Y list has its own numbering, separate from the X list, so position 1 here is Y axis
    // index 1.
    if (TNZScopeChannel* channel = Editable()) channel->SetYAxisIndex(YAxisComboBox->ItemIndex());
}
