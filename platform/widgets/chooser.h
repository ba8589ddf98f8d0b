#pragma once
// The replaceable chooser behind the class library's common dialogs: a
// process-wide answer to "show the dialog preset with this value", so that
// programs without a user (tests) can answer it. Empty: the standard dialog.

#include <functional>
#include <utility>

namespace platform {

template <class T>
class TDialogChooser {
public:
    // Given the preset value, sets the chosen one and returns true, or
    // returns false when cancelled.
    using TChooser = std::function<bool(T&)>;

    // Installs Chooser (empty restores the standard dialog); returns the
    // previous one.
    static TChooser Set(TChooser Chooser)
    {
        TChooser previous = std::move(Slot());
        Slot() = std::move(Chooser);
        return previous;
    }
    // Runs the installed chooser, else Standard.
    static bool Run(T& Value, bool (*Standard)(T&)) { return Slot() ? Slot()(Value) : Standard(Value); }

private:
    static TChooser& Slot()
    {
        static TChooser chooser;
        return chooser;
    }
};

} // namespace platform
