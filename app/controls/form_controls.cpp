/*
 * Registers the label, track bar and progress bar classes for RegisterUnit1.
 */
#include "app/controls/form_controls.h"

#include "platform/classes/class_registry.h"

namespace kelvane {

void RegisterFormControls() { platform::RegisterClasses<TLabel, TTrackBar, TProgressBar>(); }

} // namespace kelvane
