// A popup menu that records where it is shown instead of opening, for the
// tests of the context-menu gesture.
#pragma once

#include <string>
#include <vector>

#include "platform/controls/popup_menu.h"

namespace recording_menu {

using Log = std::vector<std::string>;

inline std::string At(const std::string& What, int X, int Y)
{
    return What + " " + std::to_string(X) + "," + std::to_string(Y);
}

// Logs "menu X,Y", or "menu of <control> X,Y" when it names the control it
// pops up for (one menu shared by several controls).
class TRecordingMenu : public platform::TPopupMenu {
public:
    enum class Naming { None, PopupComponent };
    TRecordingMenu(platform::TComponent* AOwner, Log* ALog, Naming ANaming = Naming::None)
        : platform::TPopupMenu(AOwner), FLog(ALog), FNaming(ANaming)
    {}
    void Popup(int X, int Y) override
    {
        const std::string what =
            FNaming == Naming::PopupComponent ? "menu of " + PopupComponent()->Name() : std::string("menu");
        FLog->push_back(At(what, X, Y));
    }

private:
    Log* FLog;
    Naming FNaming;
};

} // namespace recording_menu
