#pragma once
// The standard controls the main form places, as the form's stored
// description gives them: labels, a progress bar and track bars. They are
// the platform's form controls (the same bounds, alignment, font, AutoSize
// and input as every dialog's); the form names them here.

#include "platform/widgets/track_bar.h"
#include "platform/widgets/widget_control.h"

namespace kelvane {

using platform::TLabel;
using platform::TProgressBar;
using platform::TTickMark;
using platform::TTrackBar;
using platform::TTrackBarOrientation;
using platform::tmBoth;
using platform::tmBottomRight;
using platform::tmTopLeft;
using platform::trHorizontal;
using platform::trVertical;

// Makes the controls' classes known to the form reader.
void RegisterFormControls();

} // namespace kelvane
