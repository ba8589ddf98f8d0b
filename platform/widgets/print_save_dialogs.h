#pragma once
// The standard print and save dialogs, each modal over its owner's window.

#include <string>

#include "platform/controls/win_control.h"
#include "platform/widgets/printer.h"

namespace platform {

// Lets the user set up Printer; true when confirmed.
bool ExecutePrintDialog(TPrinter& Printer, TWinControl* Owner);

// Asks for a file to save: Filter in the class library's form
// ("Bitmap (*.bmp)|*.bmp|JPEG ..."), DefaultExt without its point added to a
// name typed without one, FileName preset when not empty. True with
// FileName set when the user confirmed.
bool ExecuteSaveDialog(const std::string& Filter, const std::string& DefaultExt, std::string& FileName,
                       TWinControl* Owner);

} // namespace platform
