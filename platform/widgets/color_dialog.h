#pragma once
// TColorDialog: the class library's colour dialog. Execute shows the
// chooser preset with Color and returns true, with Color set, when the user
// confirms. The chooser is replaceable process-wide, so that programs
// without a user (tests) can answer it.

#include "platform/classes/component.h"
#include "platform/graphics/colors.h"
#include "platform/widgets/chooser.h"

namespace platform {

class TColorDialog : public TComponent {
    PLATFORM_CLASS(TColorDialog, TComponent)
public:
    explicit TColorDialog(TComponent* AOwner) : TComponent(AOwner) {}

    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    bool Execute();

    // Given the preset colour, sets the chosen one and returns true, or
    // returns false when cancelled. An empty chooser restores the standard
    // dialog; the previous chooser is returned.
    using TChooser = TDialogChooser<TColor>::TChooser;
    static TChooser SetChooser(TChooser Chooser) { return TDialogChooser<TColor>::Set(std::move(Chooser)); }

private:
    TColor FColor = clBlack;
};

} // namespace platform
