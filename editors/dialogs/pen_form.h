#pragma once
// TNZPenForm: the "Pen" dialog. It edits the pen it is given in place
// (mode, style, width, colour), telling OnChange after every change made
// by the user; loading the controls writes nothing. The width is whatever
// the edit holds (digits only; empty means 1): the up-down's 1..500 limits
// only its arrows.

#include "platform/graphics/pen.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/color_dialog.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/form.h"
#include "platform/widgets/paint_box.h"

class TNZPenForm : public platform::TForm {
    PLATFORM_CLASS(TNZPenForm, platform::TForm)
public:
    TNZPenForm(platform::TComponent* AOwner, platform::TPen* APen);

    platform::TLabel* Label4;
    platform::TComboBox* PenModeComboBox;
    platform::TLabel* Label1;
    platform::TComboBox* PenStyleComboBox;
    platform::TLabel* Label7;
    platform::TEdit* WidthEdit;
    platform::TUpDown* PointSizeUpDown;
    platform::TLabel* Label5;
    platform::TPanel* Panel2;
    platform::TPaintBox* ColorPaintBox;
    platform::TBitBtn* PointColorButton;
    platform::TBitBtn* OkButton;
    platform::TColorDialog* ColorDialog;

    platform::TNotifyEvent OnChange;

    void PointColorButtonClick(platform::TObject* Sender);
    void PenStyleComboBoxChange(platform::TObject* Sender);
    void PenModeComboBoxChange(platform::TObject* Sender);
    void WidthEditChange(platform::TObject* Sender);
    void WidthEditKeyPress(platform::TObject* Sender, char& Key);

private:
    platform::TPen* FPen;
    bool FInUpdate = false;
};
