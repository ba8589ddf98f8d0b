#pragma once
// Ending the modal dialogs that are open, for a program asked to end while
// the user has one open. A dialog made without a parent window (the scope's
// settings dialog) is a window of its own: closing the main window does not
// end the program while it is shown, and its modal run keeps the main
// form's close from ever returning to the program's loop.

namespace platform {

// Closes every open modal dialog, the innermost first, as its close box
// does (so each modal run returns with its cancel result once control gets
// back to it); a dialog that refuses the close is hidden, which ends its
// modal run all the same. Main thread.
void CloseModalDialogs();

} // namespace platform
