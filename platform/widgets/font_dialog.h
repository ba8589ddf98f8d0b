#pragma once
// TFontDialog: the class library's font dialog. Execute shows the chooser
// preset with Font and returns true, with Font set, when the user confirms;
// a cancelled dialog leaves Font as it was. The chooser is replaceable
// (TDialogChooser<TFont>), so programs without a user can answer it.

#include "platform/classes/component.h"
#include "platform/graphics/font.h"
#include "platform/widgets/chooser.h"

namespace platform {

class TFontDialog : public TComponent {
    PLATFORM_CLASS(TFontDialog, TComponent)
public:
    explicit TFontDialog(TComponent* AOwner) : TComponent(AOwner) {}

    // The dialog's own font; SetFont copies Value into it.
    TFont* Font() { return &FFont; }
    void SetFont(TFont* Value) { FFont.Assign(Value); }
    bool Execute();

private:
    TFont FFont;
};

} // namespace platform
