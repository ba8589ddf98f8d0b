#pragma once
// A scope and a "Settings" frame that owns the pages under test; the frame
// goes first, so no page outlives what it edits. Colour and font dialogs
// answer from the test.

#include <optional>

#include "editors/frame/common_properties_form.h"
#include "platform/widgets/color_dialog.h"
#include "platform/widgets/font_dialog.h"
#include "scope/channels/channel_collection.h"
#include "scope/core/scope_control.h"

namespace pagefix {

struct ScopePage {
    platform::TComponent Owner{nullptr};
    TNZScope* Scope = new TNZScope(&Owner);
    TJQCommonPropertiesForm* Dialog = new TJQCommonPropertiesForm(nullptr);

    ~ScopePage() { delete Dialog; }
    // A new scope starts with one channel; the pages' tests make their own.
    ScopePage() { Scope->Channels()->Clear(); }
    ScopePage(const ScopePage&) = delete;

    // Puts APage into the frame's tab and makes it the active page.
    template <class P>
    P* Show(P* APage)
    {
        Dialog->AddPage(APage);
        APage->PageActivated();
        return APage;
    }
};

// The colour dialog answers Answer (cancel while empty).
struct AnswerColor {
    std::optional<platform::TColor> Answer;
    platform::TColorDialog::TChooser Previous = platform::TColorDialog::SetChooser([this](platform::TColor& Color) {
        if (!Answer) return false;
        Color = *Answer;
        return true;
    });
    ~AnswerColor() { platform::TColorDialog::SetChooser(Previous); }
};

// The font dialog answers with a font of the given size (cancel while 0).
struct AnswerFont {
    int Size = 0;
    platform::TDialogChooser<platform::TFont>::TChooser Previous =
        platform::TDialogChooser<platform::TFont>::Set([this](platform::TFont& Font) {
            if (Size == 0) return false;
            Font.SetSize(Size);
            return true;
        });
    ~AnswerFont() { platform::TDialogChooser<platform::TFont>::Set(Previous); }
};

} // namespace pagefix
