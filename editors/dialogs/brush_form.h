#pragma once
// TNZBrushForm: the "Brush" dialog. It edits the display brush it is given
// in place (style and colour), telling OnChange after every change, so the
// caller and the display follow at once. It has only OK: closing it in any
// way keeps what was changed.

#include "data/common/nz_display_brush.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/color_dialog.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/form.h"
#include "platform/widgets/paint_box.h"

class TNZBrushForm : public platform::TForm {
    PLATFORM_CLASS(TNZBrushForm, platform::TForm)
public:
    TNZBrushForm(platform::TComponent* AOwner, TNZDisplayBrush* ABrush);

    platform::TLabel* Label4;
    platform::TComboBox* BrushStyleComboBox;
    platform::TLabel* Label5;
    platform::TPanel* Panel2;
    platform::TPaintBox* ColorPaintBox;
    platform::TBitBtn* PointColorButton;
    platform::TBitBtn* OkButton;
    platform::TColorDialog* ColorDialog;

    platform::TNotifyEvent OnChange;

    void PointColorButtonClick(platform::TObject* Sender);
    void BrushStyleComboBoxChange(platform::TObject* Sender);

private:
    TNZDisplayBrush* FBrush;
};
